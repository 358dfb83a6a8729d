/*
 * Draws one card's state as a thumbnail, an ATB bar, a sort badge and a clock. Setting the card
 * loads the thumbnail and refreshes the rest once, and later calls of UpdateItemInfo redraw from
 * the card's current values. The clock has four cases, tested in order: dead, no skill cool time,
 * cool time complete, and still cooling. The widgets are optional, and a missing one is skipped.
 */
#include "game/battle-ui/CBattlePresentSituationItem.h"

#include <algorithm>
#include <string>

#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/player/HeldCards.h"
#include "game/resources/ResourceManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Quaternion.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::Vector3;

void Show(KestoEngine::Component* part, bool shown)
{
    if (part != nullptr)
        part->get_gameObject()->SetActive(shown);
}

void SetText(zunda::UILabel* label, const std::string& text)
{
    if (label != nullptr)
        label->set_text(brask::String::New(text));
}

void Turn(KestoEngine::Transform* hand, float degrees)
{
    if (hand != nullptr)
        hand->set_localRotation(KestoEngine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

float PrintedWidth(zunda::UILabel* label)
{
    return label->get_relativeSize().x * label->get_transform()->get_localScale().x;
}
} // namespace

void CBattlePresentSituationItem::set_CardInfo(Card* value)
{
    m_CardInfo = value;
    SetItemInfo();
    // Sort 0 hides the badge until a later update passes a place.
    UpdateItemInfo(false, 0);
}

void CBattlePresentSituationItem::SetItemInfo()
{
    if (SprThumbnail.Get() != nullptr && m_CardInfo.Get() != nullptr)
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(SprThumbnail.Get(), RawOf(m_CardInfo->data), true,
                                                                nullptr);
}

// Call it after both texts are set, because the widths are measured from them. Each label moves by
// half the other's width: with a number 40 wide and a unit 20 wide, the centres are at -10 and 20,
// so centred labels span -30 to 10 and 10 to 30, and the pair is centred on 0.
void CBattlePresentSituationItem::PlaceSideBySide(zunda::UILabel* number, zunda::UILabel* unit)
{
    if (number == nullptr || unit == nullptr)
        return;
    const float wN = PrintedWidth(number);
    const float wU = PrintedWidth(unit);
    number->get_transform()->set_localPosition(Vector3(-wU / 2.0f, 0.0f, -2.0f));
    unit->get_transform()->set_localPosition(Vector3(wN / 2.0f, -10.0f, -2.0f));
}

void CBattlePresentSituationItem::UpdateItemInfo(bool /*bEnable*/, int32_t nSort)
{
    Card* c = m_CardInfo.Get();
    if (c == nullptr)
        return;
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    // 1.
    if (ProgressATB.Get() != nullptr)
        ProgressATB->set_sliderValue(static_cast<float>(c->get_ATB()) / static_cast<float>(Card::c_nMaxATB));
    // 2.
    Show(ParentSort.Get(), nSort != 0);
    SetText(LabelSort.Get(), std::to_string(nSort));
    // 3.
    Show(ParentMinuteHand.Get(), true);
    // The dead and no-skill cases below hide the box, so it is shown again here before the case is
    // chosen; the cooling and completed cases rely on that.
    Show(SprRoundBox.Get(), true);
    // 4.
    if (c->IsDie())
    {
        Show(ParentDeath.Get(), true);
        Show(SprRoundBox.Get(), false);
        SetText(LabelTime.Get(), "");
        SetText(LabelTimeType.Get(), "");
        std::string unit;
        // Without a manager the number is 0 and the unit stays empty.
        const int32_t number = engine != nullptr ? engine->GetDeathTimeString(c->m_nDeadTick, unit) : 0;
        SetText(LabelDeathTime.Get(), std::to_string(number));
        SetText(LabelDeathTimeType.Get(), unit);
        PlaceSideBySide(LabelDeathTime.Get(), LabelDeathTimeType.Get());
        const int32_t t = engine != nullptr ? engine->IncRoundTick : BattlePlayManager::c_nIncRoundTick;
        // With 100 ticks to a round, a dead tick of 150 gives f = 0.75: three quarters of the red
        // ring and the hand at -90 degrees. At tick 0 the ring is empty and the hand has reached
        // -360.
        const float f = static_cast<float>(c->m_nDeadTick) / (2.0f * static_cast<float>(t));
        if (SprDeathRed.Get() != nullptr)
            SprDeathRed->set_fillAmount(f);
        Turn(ParentMinuteHand.Get(), -360.0f * (1.0f - f));
        return;
    }
    // 5.
    Show(ParentDeath.Get(), false);
    const int32_t max = c->get_MaxSkillATB();
    const int32_t cur = c->get_SkillATB();
    // A maximum below 1 means there is no cool time to show, and leaving here also keeps the
    // division below away from zero.
    if (max < 1)
    {
        SetText(LabelTime.Get(), "");
        SetText(LabelTimeType.Get(), "");
        Show(ParentMinuteHand.Get(), false);
        Show(SprRoundBox.Get(), false);
        return;
    }
    // Both counts are integers, so they are cast before dividing; 30 of 120 would otherwise give 0
    // instead of 0.25.
    const float ratio = static_cast<float>(cur) / static_cast<float>(max);
    if (ratio >= 1.0f)
    {
        SetText(LabelTime.Get(), "");
        SetText(LabelTimeType.Get(), "");
        Show(ParentMinuteHand.Get(), false);
        // The box stays active but empty: a ratio of 1.25 would give -0.25, which is raised to 0.
        if (SprRoundBox.Get() != nullptr)
            SprRoundBox->set_fillAmount(std::max(0.0f, 1.0f - ratio));
        return;
    }
    Show(ParentMinuteHand.Get(), true);
    std::string unit;
    const int32_t number = engine != nullptr ? engine->GetCoolTimeString(cur, max, unit) : 0;
    SetText(LabelTime.Get(), std::to_string(number));
    SetText(LabelTimeType.Get(), unit);
    PlaceSideBySide(LabelTime.Get(), LabelTimeType.Get());
    // The hand and the box run against each other: at ratio 0.25 the hand stands at -90 degrees
    // and the box is still three quarters full.
    Turn(ParentMinuteHand.Get(), -360.0f * ratio);
    if (SprRoundBox.Get() != nullptr)
        SprRoundBox->set_fillAmount(1.0f - ratio);
}

// Shows or hides the badge apart from its number. UpdateItemInfo switches the same object, so the
// later of the two calls decides what is seen.
void CBattlePresentSituationItem::InitTeamInfoByLineMove(bool bEnable, int32_t /*nSort*/)
{
    if (ParentSort.Get() == nullptr)
        return;
    ParentSort->get_gameObject()->SetActive(bEnable);
    auto* fade = ParentSort->GetComponent<zunda::TweenAlpha>();
    if (bEnable)
    {
        if (fade != nullptr)
            fade->set_tweenFactor(0.0f);
        return;
    }
    // A card with LinePush set keeps its badge even when the caller asks to hide it, and its fade
    // starts over.
    if (m_CardInfo.Get() != nullptr && m_CardInfo->LinePush)
    {
        ParentSort->get_gameObject()->SetActive(true);
        if (fade != nullptr)
        {
            fade->set_tweenFactor(0.0f);
            fade->Reset();
        }
    }
}

void CBattlePresentSituationItem::Register(brask::ClassBuilder<CBattlePresentSituationItem>& c)
{
    using Self = CBattlePresentSituationItem;
    c.Name("", "CBattlePresentSituationItem")
        .Field("LabelTime", &Self::LabelTime)
        .Field("LabelTimeType", &Self::LabelTimeType)
        .Field("ProgressATB", &Self::ProgressATB)
        .Field("ParentDeath", &Self::ParentDeath)
        .Field("LabelDeathTime", &Self::LabelDeathTime)
        .Field("LabelDeathTimeType", &Self::LabelDeathTimeType)
        .Field("SprDeathRed", &Self::SprDeathRed)
        .Field("ParentMinuteHand", &Self::ParentMinuteHand)
        .Field("ParentSort", &Self::ParentSort)
        .Field("LabelSort", &Self::LabelSort)
        .Field("SprRoundBox", &Self::SprRoundBox)
        .Field("SprThumbnail", &Self::SprThumbnail)
        .Field("m_CardInfo", &Self::m_CardInfo)
        .Method("get_CardInfo", &Self::get_CardInfo)
        .Method("set_CardInfo", &Self::set_CardInfo)
        .Method("UpdateItemInfo", &Self::UpdateItemInfo)
        .Method("InitTeamInfoByLineMove", &Self::InitTeamInfoByLineMove);
}
} // namespace game
