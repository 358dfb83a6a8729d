/*
 * Replays a card's experience gain on one result row. SetData must run first: it builds a copy of
 * the card, winds it back by the gain and stores the start and end experience and the level-up
 * flag. StartPerform then activates the gain label, whose fade-in tween calls back into
 * StartGaugeInc through the handler set in Awake. The coroutine started there winds the copy
 * forward frame by frame, redraws the gauge from it, and calls StartLvUpPerform at the end if the
 * flag is set.
 */
#include "game/battle-ui/BattleClearCardContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/cards/CardListUIContent.h"
#include "game/player/CardListUIContentData.h" // eSortCategory
#include "game/player/InvenCard.h"
#include "scripting-api/application/TimeAndRandom.h" // Time
#include "scripting-api/bindings/ScriptingFormat.h"  // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace game
{
namespace
{
// A null card or one without character info gives eChElement::nothing, so callers can pass the
// result on unchecked.
eChElement FirstElement(InvenCard* card)
{
    Character* info = card != nullptr ? card->get_CharInfo() : nullptr;
    return info != nullptr ? info->get_Ch_Element() : eChElement::nothing;
}

eChPosition PositionOf(InvenCard* card)
{
    Character* info = card != nullptr ? card->get_CharInfo() : nullptr;
    return info != nullptr ? info->get_Ch_Position() : eChPosition::NONE;
}

InvenCard* CardOf(CardListUIContent* content)
{
    return content != nullptr ? content->get_CardInfo() : nullptr;
}
} // namespace

void BattleClearCardContent::Awake()
{
    // Without a label no handler is set, and the gauge then runs only if StartGaugeInc is called
    // directly.
    if (m_ExpLabel == nullptr)
        return;
    // The handler is given by name, so the string must stay equal to the one used in Register.
    if (zunda::TweenAlpha* fade =
            brask::Ref<KestoEngine::GameObject>(m_ExpLabel->get_gameObject())->GetComponent<zunda::TweenAlpha>())
        fade->onFinished = zunda::UITweener::OnFinished::Create(this, "StartGaugeIncByTween");
}

// With a null card or no content the row keeps its earlier values. Example: a card now at 500 with
// a gain of 60 is set back to 440, so the gauge runs from 440 to 500.
void BattleClearCardContent::SetData(InvenCard* card, int32_t exp, eChPosition pos)
{
    if (card == nullptr || m_CardContent == nullptr)
        return;
    InvenCard* copy = InvenCard::New(card, true);
    m_CardContent->set_CardInfo(copy);
    // Both values are read before the rollback below, which changes the copy's experience and
    // level.
    const uint16_t previousLv = copy->get_Lv();
    const bool isMax = copy->get_IsMaxLv();
    if (!isMax && !InvenCard::IsExtraCardID(copy->get_ID(), pos, FirstElement(card)))
    {
        copy->set_Exp(copy->get_Exp() - exp);
        // The level has to follow the reduced experience before it is compared with previousLv and
        // printed.
        copy->RecalcLv();
    }
    m_IsLvUp = copy->get_Lv() < previousLv;
    m_CardContent->PrintCategory(eSortCategory::LV);
    if (m_ExpProgressBar != nullptr)
        m_ExpProgressBar->set_sliderValue(copy->get_ExpRate());
    m_prevExp = copy->get_Exp();
    // At maximum level start and end are equal, so the gauge stands still, though the label still
    // shows the gain.
    m_targetExp = isMax ? m_prevExp : m_prevExp + exp;
    if (m_ExpLabel != nullptr)
        m_ExpLabel->set_text(brask::String::New(FormatValues("+{0}", exp)));
}

void BattleClearCardContent::StartPerform()
{
    InvenCard* card = CardOf(m_CardContent.Get());
    if (card == nullptr)
        return;
    // Returning here leaves the label as it is, so this call starts no fade and therefore no
    // gauge.
    if (card->get_ID() == InvenCard::GetIDByPosition(PositionOf(card), FirstElement(card)))
        return;
    if (m_ExpLabel != nullptr)
        brask::Ref<KestoEngine::GameObject>(m_ExpLabel->get_gameObject())->SetActive(true);
}

void BattleClearCardContent::StartGaugeInc()
{
    StartCoroutine(GaugeIncRoutine());
}

void BattleClearCardContent::StartLvUpPerform()
{
    if (m_LvUpObj != nullptr)
        m_LvUpObj->SetActive(true);
    if (m_LightSpr != nullptr)
        m_LightSpr->SetActive(true);
}

// The rate is the share of GaugeIncTime that has passed. Going from 440 to 500, at 0.375 s the
// rate is 0.5 and the card holds 470.
brask::Enumerator BattleClearCardContent::GaugeIncRoutine()
{
    co_yield KestoEngine::WaitForSeconds::New(c_fGaugeWait);
    // The clock starts after the wait, so c_fGaugeWait takes nothing from the fill time.
    m_StartTime = KestoEngine::Time::get_time();
    co_yield nullptr;
    for (;;)
    {
        // The cap at 1 keeps a late frame from overshooting the target and also ends the loop.
        const float rate = std::min((KestoEngine::Time::get_time() - m_StartTime) / GaugeIncTime, 1.0f);
        // The card is fetched again each frame because the content may hold another one after a
        // yield. With none, the time still runs out and the loop ends.
        brask::Ref<InvenCard> card = CardOf(m_CardContent.Get());
        if (card != nullptr)
        {
            const uint16_t before = card->get_Lv();
            const float exp = static_cast<float>(m_prevExp) + static_cast<float>(m_targetExp - m_prevExp) * rate;
            card->set_Exp(static_cast<int32_t>(std::floor(exp)));
            // The level text is redrawn only in a frame where the level rises.
            if (card->get_Lv() > before)
                m_CardContent->PrintCategory(eSortCategory::LV);
            if (m_ExpProgressBar != nullptr)
                m_ExpProgressBar->set_sliderValue(card->get_ExpRate());
        }
        if (rate >= 1.0f)
            break;
        co_yield nullptr;
    }
    if (m_IsLvUp)
        StartLvUpPerform();
}

void BattleClearCardContent::Register(brask::ClassBuilder<BattleClearCardContent>& c)
{
    c.Name("", "BattleClearCardContent")
        .Field("m_CardContent", &BattleClearCardContent::m_CardContent)
        .Field("m_ExpLabel", &BattleClearCardContent::m_ExpLabel)
        .Field("m_ExpProgressBar", &BattleClearCardContent::m_ExpProgressBar)
        .Field("m_LvUpObj", &BattleClearCardContent::m_LvUpObj)
        .Field("m_LightSpr", &BattleClearCardContent::m_LightSpr)
        .Field("m_StartTime", &BattleClearCardContent::m_StartTime)
        .Field("m_prevExp", &BattleClearCardContent::m_prevExp)
        .Field("m_targetExp", &BattleClearCardContent::m_targetExp)
        .Field("m_IsLvUp", &BattleClearCardContent::m_IsLvUp)
        .Method("Awake", &BattleClearCardContent::Awake)
        .Method("StartPerform", &BattleClearCardContent::StartPerform)
        .Method("StartGaugeInc", &BattleClearCardContent::StartGaugeInc)
        .Method("StartGaugeIncByTween", &BattleClearCardContent::StartGaugeIncByTween)
        .Method("StartLvUpPerform", &BattleClearCardContent::StartLvUpPerform);
}
} // namespace game
