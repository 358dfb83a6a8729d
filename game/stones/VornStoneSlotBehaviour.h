#pragma once
// VornStoneSlotBehaviour: one stone slot of a card in the card detail (slots 0 to 3 belong to the
// character's elements, slot 4 is the extra slot). SetData gives the slot its element, its stone,
// its background by element, the glow of a usable slot, the lock of the closed extra slot and its
// equip button; a touch on a usable slot goes to the card detail with the slot's index.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class UISpriteAnimationInstant;
class VornStone;
class VornStoneBehaviour;
enum class eChElement : int32_t;

class VornStoneSlotBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VornStoneSlotBehaviour, KestoEngine::ZedaDurerurod)
public:
    static constexpr uint8_t LAST_SLOT_IDX = 4;

    // Scene references: the card screen that owns the slot, its background, the lock of the closed
    // extra slot, the equip button (its child "EquipBtnLabel" carries the caption), the stone view
    // and the glow of a usable slot.
    brask::Ref<KestoEngine::ZedaDurerurod> m_Parent;
    brask::Ref<zunda::UISprite> m_Bg;
    brask::Ref<KestoEngine::GameObject> m_LastSlotLock;
    brask::Ref<KestoEngine::GameObject> m_EquipBtnObj;
    brask::Ref<VornStoneBehaviour> m_Stone;
    brask::Ref<UISpriteAnimationInstant> m_Effect;
    // State.
    brask::Ref<zunda::UILabel> m_EquipBtnLabel;
    brask::Ref<VornStone> m_StoneInfo;
    int32_t Element; // eChElement; the extra slot of a card that holds stones is MAX
    uint8_t SlotIdx;

    // The background sprite of an element: "{0}_itemSlot" with the member name in title case
    // ("Fire_itemSlot"); a name all in upper case stays as it is ("MAX_itemSlot").
    static brask::String* GetBgSprName(eChElement element);
    void SetData(eChElement element, VornStone* stone, uint8_t slotIdx, bool lastOpen, bool stoneEnable);
    // The caption reads "ui_item_select_bt_empty" on a slot with a stone (the button takes it off),
    // else "ui_item_select_bt_equip".
    void SetEquipBtnState(bool activeF);
    bool GetEquipBtnState();
    // Ignored without an owner, on a slot without element and on the locked extra slot; otherwise
    // the card detail gets the slot's index.
    void OnClickSlot();
    VornStone* get_StoneInfo() { return m_StoneInfo.Get(); }
    eChElement get_Element() const { return static_cast<eChElement>(Element); }
    uint8_t get_SlotIdx() const { return SlotIdx; }
    bool LockShown();

private:
    // The equip button shown or hidden, with its caption.
    void ShowEquipBtn(bool activeF);
    // The background of the element.
    void ShowBg(eChElement element);
    // The glow restarted, or stopped and hidden.
    void ShowGlow(bool on);
};
} // namespace game
