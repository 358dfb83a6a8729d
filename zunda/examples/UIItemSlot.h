#pragma once
// The example inventory's item slots: a slot shows an item (its icon, name and colour), lets it be
// picked up by a click or a drag onto the cursor and takes the carried item on a click or a drop,
// and describes its item in the tooltip. UIEquipmentSlot shows a slot of an equipment,
// UIStorageSlot one place of a storage grid (UIItemStorage).
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/ClassLibrary.h" // List
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UIWidget.h"
#include "zunda/examples/InvEquipment.h"
#include "zunda/examples/InvGameItem.h"

namespace KestoEngine
{
class AudioClip;
}

namespace zunda
{
// Shows nothing and refuses every item itself: UIEquipmentSlot and UIStorageSlot say what they show.
class UIItemSlot : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIItemSlot, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<UISprite> icon;
    brask::Ref<UIWidget> background;
    brask::Ref<UILabel> label;
    brask::Ref<KestoEngine::AudioClip> grabSound;
    brask::Ref<KestoEngine::AudioClip> placeSound;
    brask::Ref<KestoEngine::AudioClip> errorSound;
    brask::Ref<InvGameItem> mItem;
    brask::Ref<brask::String> mText;
    // The item carried on the cursor, shared by every slot.
    static inline brask::StaticRef<InvGameItem> mDraggedItem;

    void Ctor();
    // The item this slot shows.
    virtual InvGameItem* get_observedItem() { return nullptr; }
    // Puts item in; returns the item it displaced (the item itself when it was refused).
    virtual InvGameItem* Replace(InvGameItem* item) { return item; }

    void Update();
    void OnClick();
    void OnDrag(KestoEngine::Vector2 delta);
    void OnDrop(KestoEngine::GameObject* go);
    void OnTooltip(bool show);
    // The tooltip's text for item: its name in its colour, level and slot, its stats and its
    // description; none without a designed item.
    static brask::String* TooltipText(InvGameItem* item);

    static void ResetForTests() { mDraggedItem = nullptr; }

private:
    void UpdateCursor();
};

class UIEquipmentSlot : public UIItemSlot
{
    BRASK_CLASS(UIEquipmentSlot, UIItemSlot)
public:
    brask::Ref<InvEquipment> equipment;
    InvBaseItem::Slot slot;

    void Ctor() { UIItemSlot::Ctor(); }
    InvGameItem* get_observedItem() override;
    InvGameItem* Replace(InvGameItem* item) override;
};

class UIItemStorage;

class UIStorageSlot : public UIItemSlot
{
    BRASK_CLASS(UIStorageSlot, UIItemSlot)
public:
    brask::Ref<UIItemStorage> storage;
    int32_t slot;

    void Ctor() { UIItemSlot::Ctor(); }
    InvGameItem* get_observedItem() override;
    InvGameItem* Replace(InvGameItem* item) override;
};

// A grid of storage places: at start it lays `maxItemCount` slots from `template` out in rows of
// `maxColumns` (at most `maxRows` rows) and sizes the background over the rows it reached.
class UIItemStorage : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIItemStorage, KestoEngine::ZedaDurerurod)
public:
    using ItemList = System::Collections::Generic::List<brask::Ref<InvGameItem>>;

    int32_t maxItemCount;
    int32_t maxRows;
    int32_t maxColumns;
    brask::Ref<KestoEngine::GameObject> template_;
    brask::Ref<UIWidget> background;
    int32_t spacing;
    int32_t padding;
    brask::Ref<ItemList> mItems;

    void Ctor();
    // The places, padded with empty ones up to maxItemCount.
    ItemList* get_items();
    InvGameItem* GetItem(int32_t slot);
    // Puts item into a place below maxItemCount and returns what was there; beyond, the item
    // comes back.
    InvGameItem* Replace(int32_t slot, InvGameItem* item);
    void Start();
};
} // namespace zunda
