/*
 * Holds one item per slot in an array and shows the equipped items' models at the attachment
 * points below the character. Equip and both Unequip overloads end in Replace, which swaps the
 * array entry and then lets every point of that slot exchange its model through Attach. The return
 * value tells the caller which item is now without a place: the displaced one, the refused one, or
 * none. The array and the list of points are both created on first use, so the queries accept a
 * missing array as nothing equipped.
 */
#include "zunda/examples/InvEquipment.h"

#include <string>

#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Mesh.h" // Renderer
#include "scripting-api/services/Debug.h"

namespace zunda
{
using KestoEngine::GameObject;

// Remembers the prefab it was last given, so a repeated call with the same one keeps the existing
// instance and returns it. A null prefab removes the model and leaves the point empty.
GameObject* InvAttachmentPoint::Attach(GameObject* prefab)
{
    if (mPrefab.Get() != prefab)
    {
        mPrefab = prefab;
        if (mChild != nullptr)
            KestoEngine::Object::Destroy(mChild.Get());
        mChild = nullptr;
        if (prefab != nullptr)
        {
            KestoEngine::Transform* t = get_transform();
            auto* child = static_cast<GameObject*>(
                KestoEngine::Object::Instantiate(prefab, t->get_position(), t->get_rotation()));
            KestoEngine::Transform* ct = child->get_transform();
            // The parent comes first because the local position, rotation and scale set below are
            // relative to it. They put the instance exactly on the point, whatever placement the
            // prefab was saved with.
            ct->set_parent(t);
            ct->set_localPosition(KestoEngine::Vector3::zero());
            ct->set_localRotation(KestoEngine::Quaternion::identity());
            ct->set_localScale(KestoEngine::Vector3::one());
            mChild = child;
        }
    }
    return mChild.Get();
}

void InvAttachmentPoint::Register(brask::ClassBuilder<InvAttachmentPoint>& c)
{
    c.Name("", "InvAttachmentPoint")
        .Field("slot", &InvAttachmentPoint::slot)
        .Field("mPrefab", &InvAttachmentPoint::mPrefab, BRASK_FIELD_PRIVATE)
        .Field("mChild", &InvAttachmentPoint::mChild, BRASK_FIELD_PRIVATE)
        .Constructor(&InvAttachmentPoint::Ctor)
        .Method("Attach", &InvAttachmentPoint::Attach);
}

// Refuses by returning the very item it was given, so a caller can compare the two pointers to
// tell a refusal from a swap. A null item empties the slot. All checks come before the first
// change to the array or the models.
InvGameItem* InvEquipment::Replace(InvBaseItem::Slot slot, InvGameItem* item)
{
    InvBaseItem* base = item != nullptr ? item->get_baseItem() : nullptr;
    if (slot == InvBaseItem::Slot::None)
    {
        if (item != nullptr)
        {
            brask::String* name = item->get_name();
            KestoEngine::Debug::LogWarning(
                brask::String::New(("Can't equip \"" + (name != nullptr ? name->ToUTF8() : std::string()) +
                                    "\" because it doesn't specify an item slot")
                                       .c_str()));
        }
        return item;
    }
    // Only an item with a known designed item can fail this test. One whose designed item can't be
    // found goes into the slot, and the points of that slot are cleared.
    if (base != nullptr && base->slot != slot)
        return item;
    if (mItems == nullptr)
        mItems = ItemArray::New(static_cast<size_t>(InvBaseItem::Slot::_LastDoNotUse));
    // None takes no entry in the array, so the slot with value 3 is kept at index 2.
    const size_t index = static_cast<size_t>(slot) - 1;
    if (index >= mItems->Length())
        return item;
    // Held in a reference of its own because the next line overwrites the array's entry.
    brask::Ref<InvGameItem> previous = (*mItems)[index];
    (*mItems)[index] = item;
    // The points are gathered once and kept, so points added below the character after the first
    // swap take no part.
    if (mAttachments == nullptr)
        mAttachments = GetComponentsInChildren<InvAttachmentPoint>();
    // There is no break after a match: several points may share a slot, and each gets its own
    // instance of the model.
    for (size_t i = 0; i < mAttachments->Length(); ++i)
    {
        InvAttachmentPoint* point = (*mAttachments)[i].Get();
        if (point == nullptr || point->slot != slot)
            continue;
        // Without a designed item or an attachment prefab this passes null, which removes the
        // previous item's model. The colour below is set only where there is an instance with a
        // renderer and a material.
        GameObject* attached = point->Attach(base != nullptr ? base->attachment.Get() : nullptr);
        if (base != nullptr && attached != nullptr)
            if (auto* renderer = static_cast<KestoEngine::Renderer*>(attached->get_renderer()))
                if (KestoEngine::Material* material = renderer->get_material())
                    material->set_color(base->color);
    }
    return previous.Get();
}

// Takes the slot from the designed item. An item whose id can't be resolved is logged and handed
// back, so the caller still has it.
InvGameItem* InvEquipment::Equip(InvGameItem* item)
{
    if (item == nullptr)
        return nullptr;
    if (InvBaseItem* base = item->get_baseItem())
        return Replace(base->slot, item);
    KestoEngine::Debug::LogWarning(
        brask::String::New(("Can't resolve the item ID of " + std::to_string(item->get_baseItemID())).c_str()));
    return item;
}

// Empties the slot this item is designed for and returns what was in it. An item without a
// designed item names no slot and comes back itself.
InvGameItem* InvEquipment::Unequip(InvGameItem* item)
{
    if (item == nullptr)
        return nullptr;
    InvBaseItem* base = item->get_baseItem();
    return base != nullptr ? Replace(base->slot, nullptr) : item;
}

InvGameItem* InvEquipment::Unequip(InvBaseItem::Slot slot)
{
    return Replace(slot, nullptr);
}

// Compares references, so another item of the same design doesn't count. The loop condition also
// covers a null item and a missing array, both of which give false.
bool InvEquipment::HasEquipped(InvGameItem* item)
{
    for (size_t i = 0; item != nullptr && mItems != nullptr && i < mItems->Length(); ++i)
        if ((*mItems)[i].Get() == item)
            return true;
    return false;
}

// Goes by the slot of each held item's design and not by the index, so an entry without a designed
// item is passed over.
bool InvEquipment::HasEquipped(InvBaseItem::Slot slot)
{
    for (size_t i = 0; mItems != nullptr && i < mItems->Length(); ++i)
    {
        InvGameItem* item = (*mItems)[i].Get();
        InvBaseItem* base = item != nullptr ? item->get_baseItem() : nullptr;
        if (base != nullptr && base->slot == slot)
            return true;
    }
    return false;
}

InvGameItem* InvEquipment::GetItem(InvBaseItem::Slot slot)
{
    // None is sorted out before the subtraction below, which is meant for real slots only.
    if (slot == InvBaseItem::Slot::None || mItems == nullptr)
        return nullptr;
    const size_t index = static_cast<size_t>(slot) - 1;
    return index < mItems->Length() ? (*mItems)[index].Get() : nullptr;
}

void InvEquipment::Register(brask::ClassBuilder<InvEquipment>& c)
{
    // Unequip and HasEquipped each have two overloads, so the signature must be spelled out to
    // choose the function registered.
    c.Name("", "InvEquipment")
        .Field("mItems", &InvEquipment::mItems, BRASK_FIELD_PRIVATE)
        .Field("mAttachments", &InvEquipment::mAttachments, BRASK_FIELD_PRIVATE)
        .Constructor(&InvEquipment::Ctor)
        .Method("get_equippedItems", &InvEquipment::get_equippedItems)
        .Method("Replace", &InvEquipment::Replace)
        .Method("Equip", &InvEquipment::Equip)
        .Method("Unequip", brask::Overload<InvGameItem*(InvGameItem*)>(&InvEquipment::Unequip))
        .Method("Unequip", brask::Overload<InvGameItem*(InvBaseItem::Slot)>(&InvEquipment::Unequip))
        .Method("HasEquipped", brask::Overload<bool(InvGameItem*)>(&InvEquipment::HasEquipped))
        .Method("HasEquipped", brask::Overload<bool(InvBaseItem::Slot)>(&InvEquipment::HasEquipped))
        .Method("GetItem", &InvEquipment::GetItem);
}
} // namespace zunda
