/*
 * Builds a small inventory from one constant table in two steps that must run in order. Awake
 * turns the rows into base items in the database, and Start looks those items up again by id16 and
 * wraps each in a generated item for the storage. The row index ties everything together, since it
 * also picks the model and the storage slot.
 */
#include "zunda/examples/ExampleItems.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/examples/InvGameItem.h"

namespace zunda
{
using KestoEngine::Color;
using Slot = InvBaseItem::Slot;
using Stat = InvStat::Identifier;
using Quality = InvGameItem::Quality;

// Keep each id16 unique, because GetItem returns the first match. Reordering rows also changes
// which model and storage slot each one gets.
const ExampleItemRow kExampleItemTable[kExampleItemCount] = {
    {1, "Sword", Slot::Weapon, "ball", Color(0.9f, 0.9f, 1.0f, 1), Stat::Damage, 10, Quality::Epic, 20},
    {2, "Buckler", Slot::Shield, "wifi_on", Color(0.8f, 0.6f, 0.3f, 1), Stat::Armor, 10, Quality::Legendary, 50},
    {3, "Boots", Slot::Boots, "wifi_off", Color(0.5f, 0.4f, 0.3f, 1), Stat::Agility, 4, Quality::Superior, 25},
};

void ExampleItems::Awake()
{
    // A database that already holds items is left as it is, so a second Awake adds no duplicates.
    if (!brask::IsAlive(database.Get()) || database->items == nullptr || database->items->get_Count() > 0)
        return;
    for (int i = 0; i < kExampleItemCount; ++i)
    {
        const ExampleItemRow& row = kExampleItemTable[i];
        InvBaseItem* item = InvBaseItem::New();
        item->id16 = row.id16;
        item->name = brask::String::New(row.name);
        item->slot = row.slot;
        item->color = row.color;
        item->iconAtlas = database->iconAtlas;
        item->iconName = brask::String::New(row.icon);
        item->stats->Add(InvStat::New(row.stat, row.amount, InvStat::Modifier::Added));
        if (models != nullptr && static_cast<size_t>(i) < models->Length())
            item->attachment = (*models)[static_cast<size_t>(i)];
        database->items->Add(item);
    }
    // The flag is static and makes the next get_list search for databases again instead of using
    // its cached array.
    InvDatabase::mIsDirty = true;
}

void ExampleItems::Start()
{
    if (!brask::IsAlive(database.Get()) || !brask::IsAlive(storage.Get()))
        return;
    for (int i = 0; i < kExampleItemCount; ++i)
    {
        const ExampleItemRow& row = kExampleItemTable[i];
        InvBaseItem* base = database->GetItem(row.id16);
        // A missing id leaves its slot untouched without shifting the rest: without id16 2, Boots
        // still goes to slot 2.
        if (base == nullptr)
            continue;
        InvGameItem* item = InvGameItem::New(row.id16, base);
        item->quality = row.quality;
        item->itemLevel = row.level;
        storage->Replace(i, item);
    }
}

void ExampleItems::Register(brask::ClassBuilder<ExampleItems>& c)
{
    c.Name("", "ExampleItems")
        .Field("database", &ExampleItems::database)
        .Field("storage", &ExampleItems::storage)
        .Field("models", &ExampleItems::models)
        .Constructor(&ExampleItems::Ctor)
        .Method("Awake", &ExampleItems::Awake)
        .Method("Start", &ExampleItems::Start);
}
} // namespace zunda
