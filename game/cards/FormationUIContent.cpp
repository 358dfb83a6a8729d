/*
 * Runs one place of a formation: the card it holds, its markers, and the test whether another card
 * would fit the cost limit. The setters that change a place first make sure Start has run, since
 * Start hides the markers and would otherwise undo what was set. Ace, lock and cost-over have no
 * field of their own; the active flag of the marker's object is the state, and the getters read it
 * back. CalcCost and UncheckCost are a pair: the first can raise the cost-over mark and the used
 * state, the second takes both back. A marker that is missing is skipped.
 */
#include "game/cards/FormationUIContent.h"

#include <cctype>
#include <string>

#include "game/cards/ChainViews.h"
#include "game/core/ScreenBasics.h"
#include "game/player/InvenCard.h"
#include "game/player/TeamFormation.h"
#include "game/tables/ChainsRows.gen.h" // eCnEffect, EffectDB
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
void ShowWidget(zunda::UIWidget* widget, bool shown)
{
    if (brask::IsAlive(widget))
        brask::Ref<KestoEngine::GameObject>(widget->get_gameObject())->SetActive(shown);
}

// Reads back what ShowWidget wrote. A missing widget counts as not shown, so a state kept in a
// missing marker reads false even after it was set to true.
bool Shown(zunda::UIWidget* widget)
{
    return brask::IsAlive(widget) && brask::Ref<KestoEngine::GameObject>(widget->get_gameObject())->get_activeSelf();
}

// A tween played forward from its start value.
void PlayFromStart(zunda::UITweener* tween)
{
    if (!brask::IsAlive(tween))
        return;
    tween->Play(true);
    tween->Reset();
}

TweenAlphaGroup* FlashOf(KestoEngine::GameObject* obj)
{
    return brask::IsAlive(obj) ? obj->GetComponent<TweenAlphaGroup>() : nullptr;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative char values.
// A null name gives an empty string.
std::string LowerName(const char* name)
{
    std::string out = name != nullptr ? name : "";
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

std::string FormationUIContent::BgSprName(eChPosition pos, bool dummy)
{
    // For a position whose member name is FW this gives "CA_formation_fw_dummy" with dummy set and
    // "CA_formation_fw" without.
    return "CA_formation_" + LowerName(EnumName(pos)) + (dummy ? "_dummy" : "");
}

std::string FormationUIContent::BonusSprName(int32_t bonus)
{
    return FormatValues("bonusCap_{0}plus", bonus);
}

// Lets a setter be used before Start has been called from outside. A later call of Start then
// returns at once and leaves the place as it was filled.
void FormationUIContent::StartIfNeeded()
{
    if (!m_IsStarted)
        Start();
}

void FormationUIContent::Start()
{
    if (m_IsStarted)
        return;
    m_IsStarted = true;
    PrintText(S(""));
    if (brask::IsAlive(m_Bg.Get()))
    {
        m_Bg->set_spriteName(S(BgSprName(m_Position, true)));
        // The focus frame gets its picture only when the place has a background of its own as
        // well.
        if (brask::IsAlive(m_BgFocusOn.Get()))
            m_BgFocusOn->set_spriteName(S(BgSprName(m_Position, false)));
    }
    if (brask::IsAlive(m_FocusOnObj.Get()))
        m_FocusOnObj->SetActive(false);
    ShowWidget(m_AceMark.Get(), false);
    ShowWidget(m_LockIcon.Get(), false);
    if (brask::IsAlive(m_ParentWeatherImmunity.Get()))
        brask::Ref<KestoEngine::GameObject>(m_ParentWeatherImmunity->get_gameObject())->SetActive(false);
}

// Setting a card also takes the ace mark away, even when the same card is set again, so
// set_IsAce(true) has to come after this call. The weather immunity parent is only hidden here,
// for an empty place; with a card it stays as the base class leaves it.
void FormationUIContent::set_CardInfo(InvenCard* value)
{
    StartIfNeeded();
    CardListUIContent::set_CardInfo(value);
    ShowWidget(m_AceMark.Get(), false);
    if (value == nullptr && brask::IsAlive(m_ParentWeatherImmunity.Get()))
        brask::Ref<KestoEngine::GameObject>(m_ParentWeatherImmunity->get_gameObject())->SetActive(false);
    // Team 5's support place names itself while it is empty.
    brask::Ref<KestoEngine::Transform> pvp = brask::Ref<KestoEngine::Transform>(get_transform())->Find(S("LabelPVP"));
    if (pvp != nullptr)
        brask::Ref<KestoEngine::GameObject>(pvp->get_gameObject())->SetActive(value == nullptr);
}

bool FormationUIContent::get_IsAce()
{
    return Shown(m_AceMark.Get());
}

void FormationUIContent::set_IsAce(bool value)
{
    StartIfNeeded();
    // An empty place cannot be the ace: without a card the mark is hidden whatever the value.
    ShowWidget(m_AceMark.Get(), value && m_CardInfo != nullptr);
}

bool FormationUIContent::get_IsLock()
{
    return Shown(m_LockIcon.Get());
}

void FormationUIContent::set_IsLock(bool value)
{
    StartIfNeeded();
    ShowWidget(m_LockIcon.Get(), value);
}

bool FormationUIContent::get_IsCostOver()
{
    return brask::IsAlive(m_CostOverObj.Get()) && m_CostOverObj->get_activeSelf();
}

// Switching the focus on again while it is on restarts the fade. Switching it off while it is off
// still clears the cost mark, because CalcCost can raise that mark on a place that was never
// focused.
void FormationUIContent::set_IsFocused(bool value)
{
    StartIfNeeded();
    if (!value)
    {
        UncheckCost();
        if (!m_IsFocused)
            return;
    }
    if (brask::IsAlive(m_FocusOnObj.Get()))
    {
        zunda::TweenAlpha* fade = m_FocusOnObj->GetComponent<zunda::TweenAlpha>();
        if (value)
        {
            m_FocusOnObj->SetActive(true);
            PlayFromStart(fade);
        }
        else
        {
            if (fade != nullptr)
            {
                // Full alpha is restored before the fade stops, so the highlight does not keep a
                // half-faded value.
                fade->set_alpha(1.0f);
                fade->set_enabled(false);
            }
            m_FocusOnObj->SetActive(false);
        }
    }
    m_IsFocused = value;
}

// Without a cost-over mark CalcCost never marks the place used, so there is nothing of its doing
// to take back and the base class is not called either.
void FormationUIContent::UncheckCost()
{
    if (!brask::IsAlive(m_CostOverObj.Get()))
        return;
    CardListUIContent::UncheckCost();
    if (TweenAlphaGroup* flash = FlashOf(m_CostOverObj.Get()))
        flash->set_enabled(false);
    set_IsUsed(false);
}

bool FormationUIContent::CalcCost(int32_t remainCost, int32_t inputCost)
{
    if (!brask::IsAlive(m_CostOverObj.Get()))
        return true;
    const int32_t own =
        m_CardInfo != nullptr && m_CardInfo->get_CharInfo() != nullptr ? m_CardInfo->get_CharInfo()->get_Ch_Cost() : 0;
    // The place's own card would leave, so its cost is freed. With 5 remaining, an own card of 4
    // and a new card of 12, over is 12 - 5 - 4 = 3: the mark shows 3 and the answer is false. With
    // an own card of 7 over is 0 and the card fits. An empty place frees 0.
    const int32_t over = inputCost - remainCost - own;
    TweenAlphaGroup* flash = FlashOf(m_CostOverObj.Get());
    if (over > 0)
    {
        m_CostOverObj->SetActive(true);
        brask::Ref<KestoEngine::Transform> value =
            brask::Ref<KestoEngine::Transform>(m_CostOverObj->get_transform())->Find(S("ValueLabel"));
        if (value != nullptr)
            if (zunda::UILabel* label =
                    brask::Ref<KestoEngine::GameObject>(value->get_gameObject())->GetComponent<zunda::UILabel>())
                label->set_text(S(std::to_string(over)));
        PlayFromStart(flash);
        set_IsUsed(true);
        return false;
    }
    if (flash != nullptr)
        flash->set_enabled(false);
    m_CostOverObj->SetActive(false);
    set_IsUsed(false);
    return true;
}

void FormationUIContent::CheckPositionBonus(Character* charInfo)
{
    // The conversion to a whole number comes before the test below, so a value under 1 counts as
    // no bonus and hides the mark. A bonus of 2 selects the picture "bonusCap_2plus".
    const int32_t bonus =
        charInfo != nullptr ? static_cast<int32_t>(charInfo->GetPositionBonus(m_Position, m_Index)) : 0;
    if (!brask::IsAlive(m_BonusOn.Get()))
        return;
    if (bonus <= 0)
    {
        ShowWidget(m_BonusOn.Get(), false);
        return;
    }
    ShowWidget(m_BonusOn.Get(), true);
    m_BonusOn->set_spriteName(S(BonusSprName(bonus)));
}

void FormationUIContent::ClearChainEff()
{
    chainviews::ClearEffectIcons(m_ChainEffGrid.Get());
}

void FormationUIContent::UpdateChainEff(TeamFormation* team)
{
    // The old icons go first, before the early return, so a place that has lost its card does not
    // keep them.
    ClearChainEff();
    if (m_CardInfo == nullptr || !brask::IsAlive(m_ChainEffGrid.Get()))
        return;
    // Calculated before the icons are shown: ShowEffectIcons receives the grid and the card but
    // not the team, so the team's influence has to reach it through the card.
    m_CardInfo->CalcChainEff(team, nullptr, nullptr, true, true);
    chainviews::ShowEffectIcons(m_ChainEffGrid.Get(), m_CardInfo.Get());
}

// CalcCost needs the cast because the header also brings in the base class's CalcCost; the cast
// picks the overload with two costs.
void FormationUIContent::Register(brask::ClassBuilder<FormationUIContent>& c)
{
    using Self = FormationUIContent;
    c.Name("", "FormationUIContent")
        .Field("m_Bg", &Self::m_Bg)
        .Field("m_FocusOnObj", &Self::m_FocusOnObj)
        .Field("m_BgFocusOn", &Self::m_BgFocusOn)
        .Field("m_BonusOn", &Self::m_BonusOn)
        .Field("m_AceMark", &Self::m_AceMark)
        .Field("m_LockIcon", &Self::m_LockIcon)
        .Field("m_ChainEffGrid", &Self::m_ChainEffGrid)
        .Field("m_Position", &Self::m_Position)
        .Field("m_Index", &Self::m_Index)
        .Field("m_IsStarted", &Self::m_IsStarted, BRASK_FIELD_PRIVATE)
        .Field("m_IsFocused", &Self::m_IsFocused, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("get_IsFocused", &Self::get_IsFocused)
        .Method("set_IsFocused", &Self::set_IsFocused)
        .Method("get_IsAce", &Self::get_IsAce)
        .Method("set_IsAce", &Self::set_IsAce)
        .Method("get_IsLock", &Self::get_IsLock)
        .Method("set_IsLock", &Self::set_IsLock)
        .Method("get_IsCostOver", &Self::get_IsCostOver)
        .Method("CalcCost", static_cast<bool (Self::*)(int32_t, int32_t)>(&Self::CalcCost))
        .Method("CheckPositionBonus", &Self::CheckPositionBonus)
        .Method("ClearChainEff", &Self::ClearChainEff);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterFormationUIContentClasses()
{
    brask::ClassOf<FormationUIContent>();
}
} // namespace game
