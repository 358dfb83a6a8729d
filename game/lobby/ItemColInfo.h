#pragma once
// ItemColInfo: one stone slot of a collection row: the stone of an item at level 1, a glow that
// replays a second after it ends for rare (rarity 2) stones, and the tap that hands the item to
// the collection book.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // MulticastDelegate

namespace game
{
class Item;
class UISpriteAnimationInstant;
class VornStoneBehaviour;

class ItemColInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ItemColInfo, KestoEngine::ZedaDurerurod)
public:
    // The rarity whose stones glow.
    static constexpr int32_t kGlowRarity = 2;
    static constexpr float kGlowAlpha = 0.5f;
    static constexpr float kGlowRest = 1.0f;
    brask::Ref<VornStoneBehaviour> m_VornStone;
    brask::Ref<UISpriteAnimationInstant> m_GlowAni;
    brask::Ref<Item> m_Item;
    // Called with the item when the slot is tapped (a one-argument delegate); may be empty.
    brask::Ref<System::MulticastDelegate> m_PopupOpenAction;

    Item* get_ItemInfo() { return m_Item.Get(); }
    void set_ItemInfo(Item* value);
    System::MulticastDelegate* get_PopupOpenAction() { return m_PopupOpenAction.Get(); }
    void set_PopupOpenAction(System::MulticastDelegate* value) { m_PopupOpenAction = value; }
    void OnClickItemCollection();
    // The glow's finish: it plays again after its rest.
    void ReplayGlow();
};
} // namespace game
