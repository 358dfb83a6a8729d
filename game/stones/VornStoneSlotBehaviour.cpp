/*
 * Sets up one stone slot from the values SetData is given and passes touches on to the card
 * detail. SetData stores the element, index and stone first, then sets the button, background,
 * glow and lock from them, so later calls depend on its last run. The touch handler and the button
 * caption read that stored state and the lock object's active flag. Missing scene references are
 * passed over, so a partly wired slot still works.
 */
#include "game/stones/VornStoneSlotBehaviour.h"

#include <algorithm> // none_of
#include <cctype>    // islower, toupper, tolower
#include <string>

#include "game/player/ScreenServices.h" // CardInfoScreen
#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/tables/CharactersRows.gen.h" // eChElement
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
void Show(KestoEngine::GameObject* obj, bool shown)
{
    if (brask::IsAlive(obj))
        obj->SetActive(shown);
}
} // namespace

brask::String* VornStoneSlotBehaviour::GetBgSprName(eChElement element)
{
    // A value without a member name falls back to its number: 7 would give "7_itemSlot", since
    // digits hold no lower-case letter and skip the recasing.
    const char* member = EnumName(element);
    std::string name = member != nullptr ? member : std::to_string(static_cast<int32_t>(element));
    const bool allUpper = std::none_of(name.begin(), name.end(), [](char ch) { return std::islower(ch) != 0; });
    if (!allUpper)
        for (size_t i = 0; i < name.size(); ++i)
            name[i] = static_cast<char>(i == 0 ? std::toupper(name[i]) : std::tolower(name[i]));
    return brask::String::New(name + "_itemSlot");
}

void VornStoneSlotBehaviour::ShowBg(eChElement element)
{
    if (brask::IsAlive(m_Bg.Get()))
        m_Bg->set_spriteName(GetBgSprName(element));
}

void VornStoneSlotBehaviour::ShowGlow(bool on)
{
    if (!brask::IsAlive(m_Effect.Get()))
        return;
    if (on)
    {
        m_Effect->Reset();
        return;
    }
    m_Effect->set_enabled(false);
    Show(m_Effect->get_gameObject(), false);
}

void VornStoneSlotBehaviour::SetData(eChElement element, VornStone* stone, uint8_t slotIdx, bool lastOpen,
                                     bool stoneEnable)
{
    // With stoneEnable false the element passed in is dropped and nothing is stored. The code
    // below and OnClickSlot test this field and not the argument.
    Element = static_cast<int32_t>(stoneEnable ? element : eChElement::nothing);
    SlotIdx = slotIdx;
    // Stored before any ShowEquipBtn call, because the caption is chosen from m_StoneInfo.
    m_StoneInfo = stone;
    if (brask::IsAlive(m_Stone.Get()))
        m_Stone->set_StoneInfo(stone);
    const bool empty = stone == nullptr;
    if (slotIdx != LAST_SLOT_IDX)
    {
        const bool hasElement = Element != static_cast<int32_t>(eChElement::nothing);
        ShowEquipBtn(empty && hasElement);
        ShowBg(get_Element());
        ShowGlow(hasElement);
        return;
    }
    // A card that holds no stones shows its extra slot bare, without even the lock. Element stays
    // nothing here, so touches are ignored.
    if (!stoneEnable)
    {
        ShowEquipBtn(false);
        ShowBg(eChElement::nothing);
        ShowGlow(false);
        Show(m_LastSlotLock.Get(), false);
        return;
    }
    // MAX replaces whatever element was passed in, which makes the slot touchable and lets
    // OnClickSlot know it as the extra one.
    Element = static_cast<int32_t>(eChElement::MAX);
    ShowEquipBtn(empty && lastOpen);
    ShowGlow(true);
    ShowBg(eChElement::MAX);
    // Empty and not open: lock shown, button hidden. Holding a stone and not open: no lock, so the
    // slot still takes touches.
    Show(m_LastSlotLock.Get(), empty && !lastOpen);
}

// SetData shows the button on empty slots only, so the caption for a slot that holds a stone
// appears through this call.
void VornStoneSlotBehaviour::SetEquipBtnState(bool activeF)
{
    ShowEquipBtn(activeF);
}

void VornStoneSlotBehaviour::ShowEquipBtn(bool activeF)
{
    if (!brask::IsAlive(m_EquipBtnObj.Get()))
        return;
    // The label is looked up on first use and kept; while the child is not found, each call tries
    // again.
    if (m_EquipBtnLabel == nullptr)
        if (KestoEngine::Transform* label = brask::Ref<KestoEngine::Transform>(m_EquipBtnObj->get_transform())
                                                ->Find(brask::String::New("EquipBtnLabel")))
            m_EquipBtnLabel =
                brask::Ref<KestoEngine::GameObject>(label->get_gameObject())->GetComponent<zunda::UILabel>();
    m_EquipBtnObj->SetActive(activeF);
    if (activeF && brask::IsAlive(m_EquipBtnLabel.Get()))
        m_EquipBtnLabel->set_text(TableHolders::GetText(
            brask::String::New(m_StoneInfo != nullptr ? "ui_item_select_bt_empty" : "ui_item_select_bt_equip")));
}

bool VornStoneSlotBehaviour::GetEquipBtnState()
{
    return brask::IsAlive(m_EquipBtnObj.Get()) && m_EquipBtnObj->get_activeSelf();
}

bool VornStoneSlotBehaviour::LockShown()
{
    return brask::IsAlive(m_LastSlotLock.Get()) && m_LastSlotLock->get_activeSelf();
}

void VornStoneSlotBehaviour::OnClickSlot()
{
    if (!brask::IsAlive(m_Parent.Get()) || Element == static_cast<int32_t>(eChElement::nothing))
        return;
    // The lock is judged by what is on screen, not by a stored flag; with no lock object the touch
    // goes through.
    if (Element == static_cast<int32_t>(eChElement::MAX) && LockShown())
        return;
    if (CardInfoScreen* detail = CardInfoScreen::get_Instance())
        detail->OnClickVornStoneSlot(SlotIdx);
}

void VornStoneSlotBehaviour::Register(brask::ClassBuilder<VornStoneSlotBehaviour>& c)
{
    using Self = VornStoneSlotBehaviour;
    c.Name("", "VornStoneSlotBehaviour")
        .Field("m_Parent", &Self::m_Parent)
        .Field("m_Bg", &Self::m_Bg)
        .Field("m_LastSlotLock", &Self::m_LastSlotLock)
        .Field("m_EquipBtnObj", &Self::m_EquipBtnObj)
        .Field("m_Stone", &Self::m_Stone)
        .Field("m_Effect", &Self::m_Effect)
        .Field("m_EquipBtnLabel", &Self::m_EquipBtnLabel, BRASK_FIELD_PRIVATE)
        .Field("m_StoneInfo", &Self::m_StoneInfo, BRASK_FIELD_PRIVATE)
        .Field("Element", &Self::Element)
        .Field("SlotIdx", &Self::SlotIdx)
        .Method("SetData", &Self::SetData)
        .Method("SetEquipBtnState", &Self::SetEquipBtnState)
        .Method("GetEquipBtnState", &Self::GetEquipBtnState)
        .Method("OnClickSlot", &Self::OnClickSlot)
        .Method("get_StoneInfo", &Self::get_StoneInfo);
}
} // namespace game
