// The card detail's skills page (the ace skill, the specialize slots and the carousel of the
// selected slot's skill at every level) and a manager card's panel (active skill with its cool
// time, talent skill, evolution panel, story).
#include <stdexcept>
#include <string>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardScreenServices.h"
#include "game/cards/SkillInfoBehaviour.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/SkillTables.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "game/ui-widgets/controls/UIGridExt.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UITweener.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

void Show(GameObject* obj, bool shown)
{
    if (brask::IsAlive(obj))
        obj->SetActive(shown);
}

// A null string becomes an empty one, so missing texts can go straight into formatting and
// parsing.
std::string Utf8(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : "";
}

} // namespace

// One handler serves all the slots. It is looked up by name and by its single argument, so a
// change to the name or the parameter count of OnTapSpecializeSlot must be repeated here.
void CardInfoPopup::BindSpecializeSlots()
{
    if (m_SpecializeSlots == nullptr)
        return;
    BraskMethod* tap = brask_class_get_method_from_name(GetClass(), "OnTapSpecializeSlot", 1);
    for (const brask::Ref<SpecializeSlotBehaviour>& slot : *m_SpecializeSlots)
        if (brask::IsAlive(slot.Get()))
            slot->OnClickFunc = System::MulticastDelegate::Create(brask::ClassOf<System::Action>(), this, tap);
}

// Finds the tapped slot's position by identity, because OnClickSpecializeSlot needs the index to
// pick the matching arrow. A slot outside the list is ignored.
void CardInfoPopup::OnTapSpecializeSlot(SpecializeSlotBehaviour* slot)
{
    if (m_SpecializeSlots == nullptr)
        return;
    for (int32_t i = 0; i < m_SpecializeSlots->get_Count(); ++i)
        if (m_SpecializeSlots->get_Item(i).Get() == slot)
        {
            OnClickSpecializeSlot(slot, i);
            return;
        }
}

// Fills the ace skill labels, then the slots, then selects the first slot that has a skill, which
// fills the carousel. Without a card the page keeps what it showed before.
void CardInfoPopup::RenderSkill()
{
    InvenCard* card = m_Card.Get();
    if (card == nullptr)
        return;
    // 1.
    Skill* ace = card->get_AceSkill();
    // Without an ace skill the name and description are blanked rather than left, so the previous
    // card's text does not remain, and the "not exist" label is shown instead.
    if (brask::IsAlive(m_AceEffNameLabel.Get()))
        m_AceEffNameLabel->set_text(
            ace != nullptr ? brask::String::New(FormatValues(
                                 "[{0}] {1}", Utf8(TableHolders::GetText(brask::String::New("ui_method_ace_title"))),
                                 Utf8(TableHolders::GetText(ace->get_Sk_na_id_Symbol()))))
                           : brask::String::New(""));
    if (brask::IsAlive(m_AceEffDescLabel.Get()))
        m_AceEffDescLabel->set_text(ace != nullptr ? ace->GetDescStr(card->get_Lv(), 1) : brask::String::New(""));
    if (brask::IsAlive(m_AceEffNotExistLabel.Get()))
        Show(static_cast<GameObject*>(m_AceEffNotExistLabel->get_gameObject()), ace == nullptr);
    // 2., 3.
    m_CurSkFocusedObj = nullptr;
    SpecializeSlotBehaviour* first = nullptr;
    if (m_SpecializeSlots != nullptr)
        for (int32_t i = 0; i < m_SpecializeSlots->get_Count(); ++i)
        {
            SpecializeSlotBehaviour* slot = m_SpecializeSlots->get_Item(i).Get();
            if (!brask::IsAlive(slot))
                continue;
            // The loop index is both the slot's place in the list and the card's specialize index,
            // so the order of the list matters. Empty slots get SetData too, which replaces the
            // previous card's skill.
            Skill* skill = card->GetSpecializedSkill(i);
            slot->SetData(skill, card->GetSpecializeLv(i), card->get_Lv(), false, std::nullopt, nullptr);
            if (first == nullptr && skill != nullptr)
                first = slot;
        }
    // Done after the loop, when each live slot has its new data, since the selection reads the
    // slot's skill and level. With slots holding none, A and B, the slot at index 1 is clicked.
    if (first != nullptr)
        first->OnClick();
    // 4.
    const bool anySkill = first != nullptr;
    // The carousel, the button that opens the specialize popup and the spin effect share one
    // condition: at least one live slot has a skill.
    Show(m_CurSkObj.Get(), anySkill);
    if (brask::IsAlive(m_OpenSpecializePopupBtn.Get()))
        Show(static_cast<GameObject*>(m_OpenSpecializePopupBtn->get_gameObject()), anySkill);
    Show(m_CurSkSpinEffObj.Get(), anySkill);
    // 5.
    if (brask::IsAlive(m_OpenSpecializePopupBtn.Get()))
        UIButtonExt::SetEnableWithLabel(m_OpenSpecializePopupBtn.Get(), IsOwnedCard(), true);
    // 6.
    if (m_LeftRightArrowObjs != nullptr)
        for (const brask::Ref<GameObject>& arrow : *m_LeftRightArrowObjs)
            if (brask::IsAlive(arrow.Get()))
                for (const brask::Ref<zunda::UITweener>& tween :
                     *arrow->GetComponentsInChildren<zunda::UITweener>(false))
                {
                    tween->Play(true);
                    tween->Reset();
                }
}

// Makes a slot the selected one: moves the spin effect and the arrow to it, then refills the
// carousel. A slot without a skill is refused, so tapping it leaves the previous selection in
// place.
void CardInfoPopup::OnClickSpecializeSlot(SpecializeSlotBehaviour* slot, int32_t idx)
{
    // 1.
    if (!brask::IsAlive(slot) || slot->get_SkillInfo() == nullptr || m_Card == nullptr)
        return;
    // 2.
    if (brask::IsAlive(m_CurSkSpinEffObj.Get()))
    {
        brask::Ref<Transform> spin = m_CurSkSpinEffObj->get_transform();
        spin->set_parent(static_cast<Transform*>(slot->get_transform()));
        // Set after the change of parent, because a local position is measured from the parent:
        // zero now means the origin of the new slot.
        spin->set_localPosition(KestoEngine::Vector3::zero());
        m_CurSkSpinEffObj->SetActive(true);
    }
    if (m_CurSkArrowObjs != nullptr)
        for (int32_t i = 0; i < m_CurSkArrowObjs->get_Count(); ++i)
            Show(m_CurSkArrowObjs->get_Item(i).Get(), i == idx);
    // 3. The scratch card carries the card's passive skills afresh.
    m_CardForCalcGameStat =
        CardScreens().scratchCardWithSkills != nullptr ? CardScreens().scratchCardWithSkills(m_Card.Get()) : nullptr;
    // 4. Each entry shows the slot's skill at its own level.
    if (m_CurSkInfoList == nullptr)
        return;
    // The position in the list is the level shown, so the entry at 3 describes the skill at level
    // 3, whatever level the slot has reached.
    for (int32_t j = 0; j < m_CurSkInfoList->get_Count(); ++j)
        if (SkillInfoBehaviour* entry = m_CurSkInfoList->get_Item(j).Get(); brask::IsAlive(entry))
            entry->SetSkill(slot->get_SkillInfo(), m_Card->get_Lv(), j, std::nullopt, m_CardForCalcGameStat.Get());
    // 5.
    const int32_t lv = slot->get_SkLv();
    // The carousel opens on the slot's current level: with 6 entries and level 3, the entry at 3
    // gets the focus. A level outside the list leaves the focus unchanged, while a destroyed entry
    // clears it.
    if (lv >= 0 && lv < m_CurSkInfoList->get_Count())
    {
        SkillInfoBehaviour* focused = m_CurSkInfoList->get_Item(lv).Get();
        m_CurSkFocusedObj = brask::IsAlive(focused) ? static_cast<GameObject*>(focused->get_gameObject()) : nullptr;
        if (brask::IsAlive(m_CurSkGrid.Get()) && m_CurSkFocusedObj != nullptr)
            UIGridExt::SetFocus(m_CurSkGrid.Get(), m_CurSkFocusedObj.Get(), false);
    }
}

// The focused entry's level is read from its object name, so the names must be numbers that match
// the list positions: "3" gives 3. Gives -1 when nothing is focused or the name does not start
// with a number.
int32_t CardInfoPopup::GetCurSkFocusedObjIdx()
{
    if (!brask::IsAlive(m_CurSkFocusedObj.Get()))
        return -1;
    try
    {
        return std::stoi(Utf8(m_CurSkFocusedObj->get_name()));
    }
    catch (const std::logic_error&)
    {
        return -1; // an entry not named by its level
    }
}

// The list must exist and idx must lie inside it; both arrow handlers check this before calling. A
// destroyed entry leaves the focus where it was.
void CardInfoPopup::FocusCurSk(int32_t idx)
{
    SkillInfoBehaviour* entry = m_CurSkInfoList->get_Item(idx).Get();
    if (!brask::IsAlive(entry))
        return;
    m_CurSkFocusedObj = static_cast<GameObject*>(entry->get_gameObject());
    if (brask::IsAlive(m_CurSkGrid.Get()))
        UIGridExt::SetFocus(m_CurSkGrid.Get(), m_CurSkFocusedObj.Get(), true);
}

void CardInfoPopup::OnCurSkLeftClick()
{
    const int32_t k = GetCurSkFocusedObjIdx();
    // The test k >= 1 stops at the first entry and also covers the -1 of a missing focus. The
    // upper test is needed because k comes from a name, not from the list.
    if (k >= 1 && m_CurSkInfoList != nullptr && k - 1 < m_CurSkInfoList->get_Count())
        FocusCurSk(k - 1);
}

void CardInfoPopup::OnCurSkRightClick()
{
    const int32_t k = GetCurSkFocusedObjIdx();
    // With 6 entries, k = 4 moves to 5 and k = 5 stays. The -1 has to be excluded by itself, as it
    // would pass the upper test and focus entry 0.
    if (k != -1 && m_CurSkInfoList != nullptr && k < m_CurSkInfoList->get_Count() - 1)
        FocusCurSk(k + 1);
}

void CardInfoPopup::BindCurSkDrag()
{
    if (brask::IsAlive(m_CurSkScrollPanel.Get()))
        m_CurSkScrollPanel->onDragFinished =
            zunda::UIDraggablePanel::OnDragFinished::Create(this, "OnCurSkDragFinished");
}

// Settles the carousel after a free drag and records the entry it came to rest on, so the arrow
// buttons continue from there.
void CardInfoPopup::OnCurSkDragFinished()
{
    const int32_t k = GetCurSkFocusedObjIdx();
    if (k == -1 || m_CurSkInfoList == nullptr || !brask::IsAlive(m_CurSkGrid.Get()))
        return;
    // A drag of 50 or more leaves the focused entry, except past the first or the last.
    brask::Ref<AdjustCriterionInfo> rule =
        AdjustCriterionInfo::New(m_CurSkFocusedObj.Get(), 50.0f, k < 1, k + 1 >= m_CurSkInfoList->get_Count());
    // A null result keeps the earlier focus, so the index stays usable for the next click or drag.
    if (GameObject* nearest = UIGridExt::Adjust(m_CurSkGrid.Get(), false, rule.Get(), nullptr))
        m_CurSkFocusedObj = nearest;
}

void CardInfoPopup::OnClickPrismSlotInfoBtn()
{
    Show(m_PrismSlotInfoPopupObj.Get(), true);
}

void CardInfoPopup::OnClickPrismSlotPopup()
{
    Show(m_PrismSlotInfoPopupObj.Get(), false);
}

// Skills and the evolution panel are drawn from the card itself; only the story depends on the
// character row, and without a row the label keeps its earlier text.
void CardInfoPopup::RenderManager()
{
    InvenCard* card = m_Card.Get();
    if (card == nullptr)
        return;
    // 1.-3.
    SkillInfoBehaviour::PrintManagerSkills(card, m_ActiveSkillInfo.Get(), m_ActiveSkillCoolTimeLabel.Get(),
                                           m_PassiveSkillInfo.Get());
    Character* row = card->get_CharInfo();
    // 4.
    RenderEvolutionAt(m_EvolutionManagerTrans.Get());
    // 5.
    // 5. The story starts at its top and can be dragged by its text.
    if (brask::IsAlive(m_ManagerStoryScrollPanel.Get()))
        m_ManagerStoryScrollPanel->ResetPosition();
    if (brask::IsAlive(m_ManagerStoryLabel.Get()) && row != nullptr)
    {
        m_ManagerStoryLabel->set_text(TableHolders::GetText(row->get_Ch_Story_Symbol()));
        // The collider goes on the label's parent, not on the label; a label without a parent gets
        // none.
        brask::Ref<Transform> parent = brask::Ref<Transform>(m_ManagerStoryLabel->get_transform())->get_parent();
        if (parent != nullptr)
            zunda::ZundaTools::AddWidgetCollider(static_cast<GameObject*>(parent->get_gameObject()));
    }
}

void CardInfoPopup::RegisterSkillParts(brask::ClassBuilder<CardInfoPopup>& c)
{
    using Self = CardInfoPopup;
    // OnCurSkDragFinished has to be registered under exactly this name, since BindCurSkDrag refers
    // to it by the same text.
    c.Field("m_CurSkScrollPanel", &Self::m_CurSkScrollPanel)
        .Field("m_PrismSlotInfoPopupObj", &Self::m_PrismSlotInfoPopupObj)
        .Field("m_CardForCalcGameStat", &Self::m_CardForCalcGameStat, BRASK_FIELD_PRIVATE)
        .Field("m_ManagerStoryScrollPanel", &Self::m_ManagerStoryScrollPanel)
        .Method("OnCurSkDragFinished", &Self::OnCurSkDragFinished)
        .Method("OnClickPrismSlotInfoBtn", &Self::OnClickPrismSlotInfoBtn)
        .Method("OnClickPrismSlotPopup", &Self::OnClickPrismSlotPopup);
}
} // namespace game
