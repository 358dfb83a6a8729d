#pragma once
// The equipment of an example character: one item per equipment slot, and the points on the
// character's model where an equipped item's model is attached (InvAttachmentPoint, one slot
// each).
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/examples/InvGameItem.h"

namespace zunda
{
class InvAttachmentPoint : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(InvAttachmentPoint, KestoEngine::ZedaDurerurod)
public:
    InvBaseItem::Slot slot;
    brask::Ref<KestoEngine::GameObject> mPrefab;
    brask::Ref<KestoEngine::GameObject> mChild;

    void Ctor() {}
    // Replaces the attached model by an instance of prefab (none: nothing attached) placed at
    // this point; returns what is attached now.
    KestoEngine::GameObject* Attach(KestoEngine::GameObject* prefab);
};

class InvEquipment : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(InvEquipment, KestoEngine::ZedaDurerurod)
public:
    using ItemArray = brask::Array<brask::Ref<InvGameItem>>;
    using PointArray = brask::Array<brask::Ref<InvAttachmentPoint>>;

    brask::Ref<ItemArray> mItems;
    brask::Ref<PointArray> mAttachments;

    void Ctor() {}
    ItemArray* get_equippedItems() { return mItems.Get(); }
    // Puts item into slot and returns the item it displaced; an item of another slot, or any item
    // for slot None, comes back unchanged.
    InvGameItem* Replace(InvBaseItem::Slot slot, InvGameItem* item);
    InvGameItem* Equip(InvGameItem* item);
    InvGameItem* Unequip(InvGameItem* item);
    InvGameItem* Unequip(InvBaseItem::Slot slot);
    bool HasEquipped(InvGameItem* item);
    bool HasEquipped(InvBaseItem::Slot slot);
    InvGameItem* GetItem(InvBaseItem::Slot slot);
};
} // namespace zunda
