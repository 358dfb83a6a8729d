#include "game/stones/VornStoneSlotBehaviour.h"

#include "game/player/ScreenServices.h" // CardInfoScreen
#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/tables/CharactersRows.gen.h" // eChElement
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
const char* YesNo(bool value)
{
    return value ? "true" : "false";
}

void Show(KestoEngine::GameObject* obj, bool shown)
{
    if (brask::IsAlive(obj))
        obj->SetActive(shown);
}
} // namespace

std::vector<std::string>& VornStoneSlotBehaviour::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void VornStoneSlotBehaviour::SetData(eChElement element, VornStone* stone, uint8_t slotIdx, bool lastOpen,
                                     bool stoneEnable)
{
    Calls().push_back("SetData " + std::to_string(slotIdx) + " " + std::to_string(static_cast<int32_t>(element)) + " " +
                      (stone != nullptr ? std::to_string(stone->get_ID()) : std::string("none")) + " " +
                      YesNo(lastOpen) + " " + YesNo(stoneEnable));
    Element = static_cast<int32_t>(stoneEnable ? element : eChElement::nothing);
    SlotIdx = slotIdx;
    m_StoneInfo = stone;
    if (brask::IsAlive(m_Stone.Get()))
        m_Stone->set_StoneInfo(stone);
    const bool empty = stone == nullptr;
    if (slotIdx != LAST_SLOT_IDX)
    {
        ShowEquipBtn(empty && Element != static_cast<int32_t>(eChElement::nothing));
        return;
    }
    if (!stoneEnable)
    {
        ShowEquipBtn(false);
        Show(m_LastSlotLock.Get(), false);
        return;
    }
    Element = static_cast<int32_t>(eChElement::MAX);
    ShowEquipBtn(empty && lastOpen);
    Show(m_LastSlotLock.Get(), empty && !lastOpen);
}

void VornStoneSlotBehaviour::SetEquipBtnState(bool activeF)
{
    Calls().push_back("SetEquipBtnState " + std::to_string(SlotIdx) + " " + YesNo(activeF));
    ShowEquipBtn(activeF);
}

void VornStoneSlotBehaviour::ShowEquipBtn(bool activeF)
{
    if (!brask::IsAlive(m_EquipBtnObj.Get()))
        return;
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
        .Field("m_LastSlotLock", &Self::m_LastSlotLock)
        .Field("m_EquipBtnObj", &Self::m_EquipBtnObj)
        .Field("m_Stone", &Self::m_Stone)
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
