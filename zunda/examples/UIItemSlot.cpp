/*
 * Lets the player carry items between slots, and lays out the grid of a storage. UIItemSlot
 * handles display, clicks, drags and tooltips; UIEquipmentSlot and UIStorageSlot supply
 * get_observedItem and Replace, which reach the InvEquipment or UIItemStorage that owns the items.
 * A picked-up item leaves its owner and stays in mDraggedItem until a Replace accepts it, and
 * UpdateCursor shows it on the cursor after each such change. Update notices a changed item by
 * polling, so the owners don't have to notify their slots.
 */
#include "zunda/examples/UIItemSlot.h"

#include <string>

#include "scripting-api/audio/AudioSource.h" // AudioClip
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Shapes.h"
#include "zunda/UICamera.h"
#include "zunda/UITooltip.h"
#include "zunda/ZundaTools.h"
#include "zunda/examples/UICursor.h"

namespace zunda
{
using KestoEngine::Color;

namespace
{
void Play(KestoEngine::AudioClip* clip)
{
    if (clip != nullptr)
        ZundaTools::PlaySound(clip);
}

// Lets a missing string count as empty when texts are joined.
std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}
} // namespace

void UIItemSlot::Ctor()
{
    mText = brask::String::New("");
}

// Redraws only when a different item is observed. A new quality or level on the same item doesn't
// refresh the label or colours by itself.
void UIItemSlot::Update()
{
    InvGameItem* item = get_observedItem();
    if (mItem.Get() == item)
        return;
    mItem = item;
    InvBaseItem* base = item != nullptr ? item->get_baseItem() : nullptr;
    if (brask::IsAlive(label.Get()))
    {
        // Saves the label's own text before it is first overwritten, to show it again whenever the
        // slot is empty.
        if (mText == nullptr || mText->Length() == 0)
            mText = label->get_text();
        label->set_text(item != nullptr ? item->get_name() : mText.Get());
    }
    if (brask::IsAlive(icon.Get()))
    {
        // An empty slot, an unknown designed item and a missing atlas all hide the icon.
        if (base == nullptr || !brask::IsAlive(base->iconAtlas.Get()))
            icon->set_enabled(false);
        else
        {
            icon->set_atlas(base->iconAtlas.Get());
            icon->set_spriteName(base->iconName.Get());
            icon->set_enabled(true);
            icon->MakePixelPerfect();
        }
    }
    if (brask::IsAlive(background.Get()))
        background->set_color(item != nullptr ? item->get_color() : Color(1, 1, 1, 1));
}

// A click puts down the carried item if there is one, and otherwise picks up the slot's item.
// mItem is what the last Update saw.
void UIItemSlot::OnClick()
{
    if (mDraggedItem != nullptr)
    {
        OnDrop(nullptr);
        return;
    }
    if (mItem == nullptr)
        return;
    // Replacing with null takes the item out of its owner and returns it, so from here
    // mDraggedItem holds it.
    mDraggedItem = Replace(nullptr);
    if (mDraggedItem != nullptr)
        Play(grabSound.Get());
    UpdateCursor();
}

void UIItemSlot::OnDrag(KestoEngine::Vector2 /*delta*/)
{
    // Drag events repeat while the pointer moves. Once the first has picked up the item, this test
    // makes the later ones do nothing.
    if (mDraggedItem != nullptr || mItem == nullptr)
        return;
    if (UICamera::currentTouch != nullptr)
        UICamera::currentTouch->clickNotification = UICamera::ClickNotification::BasedOnDelta;
    mDraggedItem = Replace(nullptr);
    Play(grabSound.Get());
    UpdateCursor();
}

// Offers the carried item to the slot and goes on carrying whatever comes back. Getting the same
// item back means a refusal, a different one was swapped out, and null means the item was placed
// in an empty slot.
void UIItemSlot::OnDrop(KestoEngine::GameObject* /*go*/)
{
    InvGameItem* carried = mDraggedItem.Get();
    InvGameItem* back = Replace(carried);
    if (back == carried)
        Play(errorSound.Get());
    else if (back != nullptr)
        Play(grabSound.Get());
    else
        Play(placeSound.Get());
    // After a refusal this is still the carried item, so a drop on the wrong slot doesn't lose it.
    mDraggedItem = back;
    UpdateCursor();
}

void UIItemSlot::UpdateCursor()
{
    InvGameItem* carried = mDraggedItem.Get();
    InvBaseItem* base = carried != nullptr ? carried->get_baseItem() : nullptr;
    // An item without a designed item has no icon, so the cursor keeps its own look although
    // something is carried.
    if (base != nullptr)
        UICursor::Set(base->iconAtlas.Get(), base->iconName.Get());
    else
        UICursor::Clear();
}

// Builds one marked-up string: coloured name, level and slot, one line per stat, then the
// description. An Armor bonus of 8 becomes "[00FF00]+8 Armor[-]" and a percentage penalty of 3 on
// Mana "[FF0000]-3% Mana[-]". Null when there is no designed item.
brask::String* UIItemSlot::TooltipText(InvGameItem* item)
{
    InvBaseItem* base = item != nullptr ? item->get_baseItem() : nullptr;
    if (base == nullptr)
        return nullptr;
    std::string t = "[" + Text(ZundaTools::EncodeColor(item->get_color())) + "]" + Text(item->get_name()) + "[-]\n";
    t += "[AFAFAF]Level " + std::to_string(item->itemLevel) + " " + Text(InvBaseItem::SlotName(base->slot));
    InvBaseItem::StatList* stats = item->CalculateStats();
    for (int32_t i = 0; i < stats->get_Count(); ++i)
    {
        InvStat* stat = stats->get_Item(i).Get();
        // CalculateStats can leave a zero where merged bonuses and penalties cancel out.
        if (stat->amount == 0)
            continue;
        // to_string writes the minus itself, while the plus of a bonus has to be added.
        if (stat->amount < 0)
            t += "\n[FF0000]" + std::to_string(stat->amount);
        else
            t += "\n[00FF00]+" + std::to_string(stat->amount);
        if (stat->modifier == InvStat::Modifier::Percent)
            t += "%";
        t += " " + Text(InvStat::GetName(stat->id)) + "[-]";
    }
    if (base->description != nullptr && base->description->Length() > 0)
        t += "\n[FF9900]" + Text(base->description.Get());
    return brask::String::New(t.c_str());
}

void UIItemSlot::OnTooltip(bool show)
{
    // Null text serves both for hiding the tooltip and for a slot with nothing to describe.
    UITooltip::ShowText(show ? TooltipText(mItem.Get()) : nullptr);
}

void UIItemSlot::Register(brask::ClassBuilder<UIItemSlot>& c)
{
    c.Name("", "UIItemSlot")
        .Field("icon", &UIItemSlot::icon)
        .Field("background", &UIItemSlot::background)
        .Field("label", &UIItemSlot::label)
        .Field("grabSound", &UIItemSlot::grabSound)
        .Field("placeSound", &UIItemSlot::placeSound)
        .Field("errorSound", &UIItemSlot::errorSound)
        .Field("mItem", &UIItemSlot::mItem, BRASK_FIELD_PRIVATE)
        .Field("mText", &UIItemSlot::mText, BRASK_FIELD_PRIVATE)
        .Constructor(&UIItemSlot::Ctor)
        .Method("get_observedItem", &UIItemSlot::get_observedItem)
        .Method("Replace", &UIItemSlot::Replace)
        .Method("Update", &UIItemSlot::Update)
        .Method("OnClick", &UIItemSlot::OnClick)
        .Method("OnDrag", &UIItemSlot::OnDrag)
        .Method("OnDrop", &UIItemSlot::OnDrop)
        .Method("OnTooltip", &UIItemSlot::OnTooltip);
}

InvGameItem* UIEquipmentSlot::get_observedItem()
{
    return brask::IsAlive(equipment.Get()) ? equipment->GetItem(slot) : nullptr;
}

// With the equipment gone the item is handed back, which OnDrop takes as a refusal, so it stays
// carried.
InvGameItem* UIEquipmentSlot::Replace(InvGameItem* item)
{
    return brask::IsAlive(equipment.Get()) ? equipment->Replace(slot, item) : item;
}

void UIEquipmentSlot::Register(brask::ClassBuilder<UIEquipmentSlot>& c)
{
    c.Name("", "UIEquipmentSlot")
        .Field("equipment", &UIEquipmentSlot::equipment)
        .Field("slot", &UIEquipmentSlot::slot)
        .Constructor(&UIEquipmentSlot::Ctor);
}

InvGameItem* UIStorageSlot::get_observedItem()
{
    return brask::IsAlive(storage.Get()) ? storage->GetItem(slot) : nullptr;
}

// Follows the same rule as the equipment slot: without a storage the item goes back to the caller.
InvGameItem* UIStorageSlot::Replace(InvGameItem* item)
{
    return brask::IsAlive(storage.Get()) ? storage->Replace(slot, item) : item;
}

void UIStorageSlot::Register(brask::ClassBuilder<UIStorageSlot>& c)
{
    c.Name("", "UIStorageSlot")
        .Field("storage", &UIStorageSlot::storage)
        .Field("slot", &UIStorageSlot::slot)
        .Constructor(&UIStorageSlot::Ctor);
}

// ---- UIItemStorage ---------------------------------------------------------------------------

void UIItemStorage::Ctor()
{
    // The item count also limits the grid: 4 rows of 4 columns have 16 places, but with 8 items
    // only two rows are filled.
    maxItemCount = 8;
    maxRows = 4;
    maxColumns = 4;
    spacing = 128;
    padding = 10;
    mItems = ItemList::New();
}

// Pads the list with empty entries up to maxItemCount, so each slot below that has an entry to
// read or set. The list is never shortened: after maxItemCount is lowered, GetItem still reads the
// entries beyond it, but Replace refuses those slots.
UIItemStorage::ItemList* UIItemStorage::get_items()
{
    if (mItems == nullptr)
        mItems = ItemList::New();
    while (mItems->get_Count() < maxItemCount)
        mItems->Add(nullptr);
    return mItems.Get();
}

InvGameItem* UIItemStorage::GetItem(int32_t slot)
{
    ItemList* list = get_items();
    return slot >= 0 && slot < list->get_Count() ? list->get_Item(slot).Get() : nullptr;
}

InvGameItem* UIItemStorage::Replace(int32_t slot, InvGameItem* item)
{
    if (slot < 0 || slot >= maxItemCount)
        return item;
    // Fetching the list through get_items after the range check guarantees that the entry exists
    // for get_Item and set_Item.
    ItemList* list = get_items();
    brask::Ref<InvGameItem> previous = list->get_Item(slot);
    list->set_Item(slot, item);
    return previous.Get();
}

// Creates the slots row by row from the template and stops at maxItemCount. Without a template
// nothing is built, though the items can still be used through GetItem and Replace.
void UIItemStorage::Start()
{
    if (template_ == nullptr)
        return;
    using KestoEngine::Vector3;
    int32_t count = 0;
    KestoEngine::Bounds bounds(Vector3(0, 0, 0), Vector3(0, 0, 0));
    const float s = static_cast<float>(spacing), p = static_cast<float>(padding);
    for (int32_t y = 0; y < maxRows && count < maxItemCount; ++y)
        for (int32_t x = 0; x < maxColumns && count < maxItemCount; ++x)
        {
            KestoEngine::GameObject* go = ZundaTools::AddChild(get_gameObject(), template_.Get());
            // The centre of the cell, with rows running downwards. With spacing 128 and padding 10
            // the first slot is at (74, -74) and the next at (202, -74).
            go->get_transform()->set_localPosition(
                Vector3(p + (static_cast<float>(x) + 0.5f) * s, -p - (static_cast<float>(y) + 0.5f) * s, 0.0f));
            if (UIStorageSlot* placed = go->GetComponent<UIStorageSlot>())
            {
                // Ties the new slot to this storage and to its index in the list. With 4 columns,
                // the slot at x = 1, y = 1 gets index 5.
                placed->storage = this;
                placed->slot = count;
            }
            // The box starts at the origin and grows to each cell's far corner plus padding for
            // both sides. Eight slots in 4 columns reach (532, -276), so the background is scaled
            // to 532 by 276.
            bounds.Encapsulate(
                Vector3(p * 2.0f + static_cast<float>(x + 1) * s, -p * 2.0f - static_cast<float>(y + 1) * s, 0.0f));
            ++count;
        }
    if (brask::IsAlive(background.Get()))
        background->get_transform()->set_localScale(bounds.size());
}

void UIItemStorage::Register(brask::ClassBuilder<UIItemStorage>& c)
{
    // The field is registered as "template", a reserved word in C++, hence the underscore on the
    // member.
    c.Name("", "UIItemStorage")
        .Field("maxItemCount", &UIItemStorage::maxItemCount)
        .Field("maxRows", &UIItemStorage::maxRows)
        .Field("maxColumns", &UIItemStorage::maxColumns)
        .Field("template", &UIItemStorage::template_)
        .Field("background", &UIItemStorage::background)
        .Field("spacing", &UIItemStorage::spacing)
        .Field("padding", &UIItemStorage::padding)
        .Field("mItems", &UIItemStorage::mItems, BRASK_FIELD_PRIVATE)
        .Constructor(&UIItemStorage::Ctor)
        .Method("get_items", &UIItemStorage::get_items)
        .Method("GetItem", &UIItemStorage::GetItem)
        .Method("Replace", &UIItemStorage::Replace)
        .Method("Start", &UIItemStorage::Start);
}
} // namespace zunda
