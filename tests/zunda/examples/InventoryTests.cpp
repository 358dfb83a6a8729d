// The toolkit's example inventory: the stats a generated item derives from its designed item
// (quality and level), the stat orders, the databases of a scene and their id lookups, and the
// equipment with its attachment points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "Runtime/Animation/PlaceholderClasses.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CloneObjectBindings.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Shaders/Shader.h"
#include "scripting-api/animation/Animation.h"
#include "scripting-api/bindings/MathBindings.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/AnimationClipFixtures.h"
#include "tests/Support/QuadWidget.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/examples/InvDatabase.h"
#include "zunda/examples/InvEquipment.h"
#include "zunda/examples/InvGameItem.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UICamera.h"
#include "zunda/UITable.h"
#include "zunda/examples/DragDrop.h"
#include "zunda/examples/ExampleBehaviours.h"
#include "zunda/examples/UICursor.h"
#include "zunda/examples/UIItemSlot.h"
#include "zunda/examples/ExampleClasses.h"

namespace zundatest
{
namespace
{
using zunda::InvBaseItem;
using zunda::InvDatabase;
using zunda::InvEquipment;
using zunda::InvGameItem;
using zunda::InvStat;
using Id = InvStat::Identifier;
using Mod = InvStat::Modifier;
using Quality = InvGameItem::Quality;
using Slot = InvBaseItem::Slot;

// A null string comes back as a printable word, so a test can compare a name that is absent
// instead of dereferencing it.
std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : "<none>";
}

// "Armor +30", "Damage +12%", "Health -8" for each stat, in order.
std::vector<std::string> Lines(InvBaseItem::StatList* stats)
{
    // The list's own order is kept, because the tests check the order of the stats as well as
    // their amounts.
    std::vector<std::string> lines;
    for (int32_t i = 0; i < stats->get_Count(); ++i)
    {
        InvStat* s = stats->get_Item(i).Get();
        // std::to_string already writes the minus sign, so a plus is added by hand for positive
        // amounts alone: 30 gives "+30", -8 gives "-8" and 0 would give a plain "0".
        lines.push_back(Text(InvStat::GetName(s->id)) + " " + (s->amount > 0 ? "+" : "") + std::to_string(s->amount) +
                        (s->modifier == Mod::Percent ? "%" : ""));
    }
    return lines;
}

// The example keeps its database list, dragged item, cursor and drag root in statics, so they
// would outlive a test. The fixture clears them before and after each test and builds items and
// databases in code, which leaves every test with just the objects it creates itself.
class ZundaInventory : public ZundaWorld
{
protected:
    // gtest may enter this more than once, for instance with --gtest_repeat. The base set-up runs
    // each time, while the class registrations sit in the initialiser of a static local and so run
    // once per process.
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        // Colliders take part in the drag and drop.
        static bool registered = [] {
            LogCapture quiet;
            KestoEngine::RegisterPhysicsInternalCalls();
            KestoEngine::RegisterPhysicsScriptingClasses();
            KestoEngine::RegisterAnimationInternalCalls();
            KestoEngine::RegisterAnimationScriptingClasses();
            RegisterMathInternalCalls();
            zunda::RegisterExampleClasses(); // the example's items, made by class name
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        // The base world comes up first, since the bindings and the example's statics are set on
        // top of it.
        ZundaWorld::SetUp();
        InstallCloningIntoBindings(); // attaching a model instantiates it, as in the player
        InvDatabase::ResetForTests();
        zunda::UIItemSlot::ResetForTests();
        zunda::UICursor::ResetForTests();
        zunda::DragDropRoot::ResetForTests();
    }
    void TearDown() override
    {
        // The order is the reverse of SetUp: the statics are cleared while the world their objects
        // belong to still exists, and the world goes last.
        InvDatabase::ResetForTests();
        zunda::UIItemSlot::ResetForTests();
        zunda::UICursor::ResetForTests();
        zunda::DragDropRoot::ResetForTests();
        ZundaWorld::TearDown();
    }
    // Builds a designed item. The id16 is the lower 16 bits of the full item id; the upper bits
    // come from the database that holds the item, so the same id16 may appear in two databases.
    // Stats are added in the given order and repeats are kept, which the merging test relies on.
    static InvBaseItem* Designed(int32_t id16, const char* name, Slot slot,
                                 const std::vector<std::tuple<Id, int32_t, Mod>>& stats = {})
    {
        InvBaseItem* item = InvBaseItem::New();
        item->id16 = id16;
        item->name = brask::String::New(name);
        item->slot = slot;
        for (const auto& [id, amount, modifier] : stats)
            item->stats->Add(InvStat::New(id, amount, modifier));
        return item;
    }
    // Makes a generated item with a chosen quality and level, so that the expected numbers can be
    // worked out by hand.
    static InvGameItem* Made(InvBaseItem* base, Quality quality, int32_t level)
    {
        // The designed item is passed in directly, so no database is needed to resolve it. The id
        // has nothing in its upper half and therefore names database 0: a test that has to resolve
        // such an item again by id must put it in a database with that number.
        InvGameItem* item = InvGameItem::New(base->id16, base);
        item->quality = quality;
        item->itemLevel = level;
        return item;
    }
    // Each database gets a scene object of its own, and its id is the upper half of the ids of the
    // items it holds: item 5 of database 2 is (2 << 16) | 5 = 131077.
    static InvDatabase* Database(int32_t id, const std::vector<InvBaseItem*>& items)
    {
        InvDatabase* db = NewObject(("Database" + std::to_string(id)).c_str())->AddComponent<InvDatabase>();
        db->databaseID = id;
        for (InvBaseItem* item : items)
            db->items->Add(item);
        return db;
    }
};

// The expected numbers are a quality factor times a level factor. With x = level / 50, the level
// factor equals the average of x and x squared: level 25 gives (0.5 + 0.25) / 2 = 0.375, and level
// 50 gives exactly 1.
TEST_F(ZundaInventory, QualityAndLevelGiveTheStatMultiplier)
{
    struct Case
    {
        Quality quality;
        int32_t level;
        float multiplier;
    };
    // Worn at level 10 shows both factors: x is 0.2, the level factor (0.2 + 0.04) / 2 = 0.12, and
    // 0.9 for the quality makes 0.108. Epic at level 1 has (0.02 + 0.0004) / 2 = 0.0102 times 2.5.
    // The end marker of the enum is included to pin down that it yields 0, like Broken.
    const Case cases[] = {
        {Quality::Legendary, 50, 3.0f},     {Quality::Sturdy, 25, 0.375f}, {Quality::Broken, 50, 0.0f},
        {Quality::Cursed, 50, -1.0f},       {Quality::Worn, 10, 0.108f},   {Quality::Epic, 1, 2.5f * 0.0102f},
        {Quality::_LastDoNotUse, 50, 0.0f},
    };
    // One designed item serves all cases, because quality and level belong to the generated item.
    InvBaseItem* base = Designed(1, "Sword", Slot::Weapon);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Text(InvGameItem::QualityName(c.quality)) + " " + std::to_string(c.level));
        EXPECT_NEAR(c.multiplier, Made(base, c.quality, c.level)->get_statMultiplier(), 1e-5);
    }
}

// Follows one designed item through scaling, merging, dropping of zeros and sorting, as
// CalculateStats returns it.
TEST_F(ZundaInventory, StatsAreScaledMergedAndOrderedArmourFirst)
{
    // The stats are deliberately out of order. Strength appears twice with the same modifier, so
    // the two have to merge, and Health is just 1, so a small factor rounds it to nothing.
    InvBaseItem* base = Designed(1, "Plate", Slot::Body,
                                 {{Id::Strength, 5, Mod::Added},
                                  {Id::Crit, 2, Mod::Added},
                                  {Id::Armor, 10, Mod::Added},
                                  {Id::Strength, 3, Mod::Added},
                                  {Id::Damage, 4, Mod::Percent},
                                  {Id::Health, 1, Mod::Added}});
    struct Case
    {
        const char* name;
        Quality quality;
        int32_t level;
        std::vector<std::string> lines;
    };
    // All levels are 50, so the quality factor alone scales the stats. Legendary turns the
    // strengths 5 and 3 into 24 in one line. The Damaged numbers fit a factor of a quarter: armor
    // 10 becomes 2.5 and then 3, crit 2 becomes 0.5 and then 1, while health 1 becomes 0.25,
    // rounds to 0 and has no line.
    const Case cases[] = {
        {"legendary: three times, the two strengths merged",
         Quality::Legendary,
         50,
         {"Armor +30", "Damage +12%", "Strength +24", "Crit +6", "Health +3"}},
        {"cursed: every bonus a penalty, penalties after bonuses",
         Quality::Cursed,
         50,
         {"Armor -10", "Damage -4%", "Strength -8", "Crit -2", "Health -1"}},
        {"damaged: halves round away from zero, zeros dropped",
         Quality::Damaged,
         50,
         {"Armor +3", "Damage +1%", "Strength +2", "Crit +1"}},
        {"broken: every stat gone", Quality::Broken, 50, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // CalculateStats is compared as text, so a wrong order, a missed merge and a wrong amount
        // all show up in the same readable difference.
        EXPECT_EQ(c.lines, Lines(Made(base, c.quality, c.level)->CalculateStats()));
    }
    // The id resolves to nothing here, and the result must still be an empty list and not null,
    // since Lines reads its count straight away.
    EXPECT_EQ(std::vector<std::string>{}, Lines(InvGameItem::New(12345)->CalculateStats())) << "no designed item";
}

// Checks the two comparison functions directly, apart from the scaling and merging of
// CalculateStats.
TEST_F(ZundaInventory, StatOrdersPutTheirSlotsStatFirst)
{
    // The mix covers the rules that compete with each other: a fixed and a percent bonus for the
    // same stat, a penalty for a leading stat, and a penalty for an ordinary one. Scaling is not
    // involved, so the amounts appear unchanged in the expected lines.
    InvBaseItem::StatList* stats = InvBaseItem::StatList::New();
    for (const auto& [id, amount, modifier] : std::vector<std::tuple<Id, int32_t, Mod>>{{Id::Health, -2, Mod::Added},
                                                                                        {Id::Mana, 3, Mod::Percent},
                                                                                        {Id::Strength, 1, Mod::Added},
                                                                                        {Id::Damage, 2, Mod::Percent},
                                                                                        {Id::Armor, 5, Mod::Added},
                                                                                        {Id::Damage, -1, Mod::Added},
                                                                                        {Id::Damage, 4, Mod::Added}})
        stats->Add(InvStat::New(id, amount, modifier));
    // Sorts a copy of the pointers and leaves the source list alone, so both comparisons start
    // from the same order and the second result does not depend on the first.
    const auto sorted = [stats](int32_t (*compare)(InvStat*, InvStat*)) {
        std::vector<InvStat*> list;
        for (int32_t i = 0; i < stats->get_Count(); ++i)
            list.push_back(stats->get_Item(i).Get());
        // The comparison returns a signed number, and std::stable_sort wants a yes or no: a
        // negative result means that a goes before b. Stats that compare as equal keep the order
        // in which they were added.
        std::stable_sort(list.begin(), list.end(), [compare](InvStat* a, InvStat* b) { return compare(a, b) < 0; });
        InvBaseItem::StatList* out = InvBaseItem::StatList::New();
        for (InvStat* s : list)
            out->Add(s);
        return Lines(out);
    };
    // Armor leads, followed by damage. Within damage the fixed +4 stands before +2%, although it
    // was added later, and the penalty comes last. Damage -1 still precedes Strength +1, so being
    // a leading stat outweighs being a penalty, while the ordinary Health -2 drops to the end.
    EXPECT_EQ((std::vector<std::string>{"Armor +5", "Damage +4", "Damage +2%", "Damage -1", "Strength +1", "Mana +3%",
                                        "Health -2"}),
              sorted(&InvStat::CompareArmor));
    // With the weapon order just the two leading stats change places; the order inside damage and
    // among the rest stays as it was.
    EXPECT_EQ((std::vector<std::string>{"Damage +4", "Damage +2%", "Damage -1", "Armor +5", "Strength +1", "Mana +3%",
                                        "Health -2"}),
              sorted(&InvStat::CompareWeapon));
    // A stat compared with itself has to give 0. Otherwise a sort would be told that an element
    // goes before itself, which breaks the ordering that sorting functions require.
    EXPECT_EQ(0, InvStat::CompareArmor(stats->get_Item(0).Get(), stats->get_Item(0).Get()));
}

TEST_F(ZundaInventory, NamesColoursAndDescriptions)
{
    InvBaseItem* base = Designed(1, "Sword", Slot::Weapon);
    EXPECT_EQ("Legendary Sword", Text(Made(base, Quality::Legendary, 50)->get_name()));
    // The item is made without a designed item and no database exists in this test, so the name is
    // null and not a quality standing alone.
    EXPECT_EQ("<none>", Text(InvGameItem::New(4242)->get_name())) << "an id no database resolves";
    const KestoEngine::Color legendary = Made(base, Quality::Legendary, 50)->get_color();
    // The colour is given in hex in the tooltip, FF9000, and as fractions here: 0x90 is 144, and
    // 144 / 255 is about 0.565. The tolerance of a thousandth is finer than one step of 1 / 255,
    // so a neighbouring colour value would fail.
    EXPECT_NEAR(1.0f, legendary.r, 1e-3);
    EXPECT_NEAR(0x90 / 255.0f, legendary.g, 1e-3);
    EXPECT_NEAR(0.0f, legendary.b, 1e-3);
    EXPECT_NEAR(1.0f, legendary.a, 1e-3);
    // Level 1 is used on purpose: the colour depends on the quality and is not dimmed by a low
    // level.
    EXPECT_NEAR(0.4f, Made(base, Quality::Broken, 1)->get_color().r, 1e-6);
    EXPECT_EQ("Armor protects from damage", Text(InvStat::GetDescription(Id::Armor)));
    // Null is the answer for a stat without a description, so callers have to check before they
    // use the text.
    EXPECT_EQ(nullptr, InvStat::GetDescription(Id::Other));
    EXPECT_EQ("Constitution", Text(InvStat::GetName(Id::Constitution)));
}

TEST_F(ZundaInventory, DatabasesResolveThirtyTwoBitIdsNamesAndItems)
{
    // Sword and Shield share the id16 5 but go into different databases, so a lookup that ignored
    // the upper half of the id would return the wrong one of them.
    InvBaseItem* sword = Designed(5, "Sword", Slot::Weapon);
    InvBaseItem* shield = Designed(5, "Shield", Slot::Shield);
    InvBaseItem* boots = Designed(7, "Boots", Slot::Boots);
    // Stray is left out of both databases at first. It stands for an item without a full id and
    // later for one that a new database brings in.
    InvBaseItem* stray = Designed(9, "Stray", Slot::Trinket);
    Database(1, {sword, boots});
    Database(2, {shield});
    // The id is split into two halves: (1 << 16) | 5 is 65541, which means database 1 and item 5.
    // With 2 in the upper half the same lower half leads to the shield.
    EXPECT_EQ(sword, InvDatabase::FindByID((1 << 16) | 5));
    EXPECT_EQ(shield, InvDatabase::FindByID((2 << 16) | 5));
    EXPECT_EQ(nullptr, InvDatabase::FindByID((3 << 16) | 5)) << "no such database";
    EXPECT_EQ(nullptr, InvDatabase::FindByID((1 << 16) | 6)) << "no such item";
    EXPECT_EQ(boots, InvDatabase::FindByName(brask::String::New("Boots")));
    EXPECT_EQ(nullptr, InvDatabase::FindByName(brask::String::New("boots"))) << "exact names only";
    // The reverse lookup puts the full id together again from the database's number and the item's
    // id16.
    EXPECT_EQ((2 << 16) | 5, InvDatabase::FindItemID(shield));
    // The missing item gives -1 and not 0, because 0 is a possible id: item 0 of database 0.
    EXPECT_EQ(-1, InvDatabase::FindItemID(stray));
    // A generated item finds its designed item by id the first time it is asked.
    EXPECT_EQ(boots, InvGameItem::New((1 << 16) | 7)->get_baseItem());
    // A database added later is found: adding one marks the list dirty.
    Database(3, {stray});
    // Earlier lookups have already used the list of databases, so this one succeeds only if the
    // list is built again after the new one was added.
    EXPECT_EQ(stray, InvDatabase::FindByID((3 << 16) | 9));
}

// Equip and Replace return the item the caller is left with: null if the slot was empty, the
// former item if one was displaced, or the same item if it was refused. A caller that ignores the
// result loses that item.
TEST_F(ZundaInventory, EquipmentTakesItemsOfItsSlotsAndAttachesTheirModels)
{
    KestoEngine::GameObject* character = NewObject("Character");
    KestoEngine::GameObject* hand = NewObject("Hand", character);
    // The offset makes the attachment visible in numbers: a model placed at the hand has local
    // position 0 but world position 1, 2, 3.
    hand->get_transform()->set_localPosition(KestoEngine::Vector3(1, 2, 3));
    hand->AddComponent<zunda::InvAttachmentPoint>()->slot = Slot::Weapon;
    InvEquipment* equipment = character->AddComponent<InvEquipment>();

    InvBaseItem* sword = Designed(1, "Sword", Slot::Weapon);
    // The sword alone has a model; the axe goes without, which must not stop it from being
    // equipped.
    sword->attachment = NewObject("SwordModel");
    InvBaseItem* axe = Designed(2, "Axe", Slot::Weapon);
    // An item with the slot None belongs nowhere on the character, so equipping it has to fail
    // with a message.
    InvBaseItem* ring = Designed(3, "Ring", Slot::None);
    InvGameItem* first = Made(sword, Quality::Sturdy, 10);
    InvGameItem* second = Made(axe, Quality::Sturdy, 10);

    EXPECT_EQ(nullptr, equipment->Equip(first)) << "the slot was empty";
    EXPECT_TRUE(equipment->HasEquipped(first));
    EXPECT_TRUE(equipment->HasEquipped(Slot::Weapon));
    EXPECT_FALSE(equipment->HasEquipped(Slot::Shield));
    EXPECT_EQ(first, equipment->GetItem(Slot::Weapon));
    ASSERT_EQ(1, hand->get_transform()->get_childCount()) << "the sword's model at the hand";
    KestoEngine::Transform* model = hand->get_transform()->GetChild(0);
    // The local x is 0 and the world x is 1, which shows that the model was parented to the hand
    // and took over its place instead of keeping its own.
    EXPECT_FLOAT_EQ(0, model->get_localPosition().x);
    EXPECT_FLOAT_EQ(1, model->get_position().x);

    EXPECT_EQ(first, equipment->Equip(second)) << "the axe displaces the sword";
    EXPECT_EQ(second, equipment->GetItem(Slot::Weapon));
    // Here the returned item is the one passed in, which means refusal. The next check makes sure
    // that the failed attempt did not take the axe out of the weapon slot.
    EXPECT_EQ(second, equipment->Replace(Slot::Shield, second)) << "not an item of that slot";
    EXPECT_EQ(second, equipment->GetItem(Slot::Weapon));

    InvGameItem* ringItem = Made(ring, Quality::Sturdy, 1);
    EXPECT_EQ(ringItem, equipment->Equip(ringItem));
    EXPECT_TRUE(LogCapture::Contains("Can't equip \"Sturdy Ring\" because it doesn't specify an item slot"))
        << LogCapture::All();

    // The item has neither a designed item nor a database that knows 777. It comes back like the
    // ring, but the message names the id because there is no name to show.
    InvGameItem* unknown = InvGameItem::New(777);
    EXPECT_EQ(unknown, equipment->Equip(unknown));
    EXPECT_TRUE(LogCapture::Contains("Can't resolve the item ID of 777")) << LogCapture::All();

    // Unequip hands the item back to the caller, and the slot reads as empty from then on.
    EXPECT_EQ(second, equipment->Unequip(Slot::Weapon));
    EXPECT_EQ(nullptr, equipment->GetItem(Slot::Weapon));
    EXPECT_FALSE(equipment->HasEquipped(Slot::Weapon));
    // None and null are accepted quietly: asking for the slot None gives null, and equipping null
    // returns null.
    EXPECT_EQ(nullptr, equipment->GetItem(Slot::None));
    EXPECT_EQ(nullptr, equipment->Equip(nullptr));
}
TEST_F(ZundaInventory, TheTooltipDescribesNameLevelStatsAndDescription)
{
    // One fixed and one percent stat cover both ways a line is written. The slot's enum name
    // appears in the text as it is, here Shoulders.
    InvBaseItem* helm =
        Designed(1, "Helm", Slot::Shoulders, {{Id::Armor, 10, Mod::Added}, {Id::Crit, 2, Mod::Percent}});
    helm->description = brask::String::New("Shiny");
    struct Case
    {
        const char* name;
        Quality quality;
        std::string text;
    };
    // The text is made of lines joined by a newline: name in the quality's colour, level and slot,
    // one line per stat, then the description. At level 50 Legendary gives 10 * 3 = 30 and 2 * 3 =
    // 6%. With Broken all stats become 0 and are dropped, so the description follows the level
    // line directly.
    const Case cases[] = {
        {"legendary", Quality::Legendary,
         "[FF9000]Legendary Helm[-]\n[AFAFAF]Level 50 Shoulders\n[00FF00]+30 Armor[-]\n[00FF00]+6% Crit[-]\n"
         "[FF9900]Shiny"},
        {"cursed: red penalties without a plus", Quality::Cursed,
         "[FF0000]Cursed Helm[-]\n[AFAFAF]Level 50 Shoulders\n[FF0000]-10 Armor[-]\n[FF0000]-2% Crit[-]\n"
         "[FF9900]Shiny"},
        {"broken: no stat lines", Quality::Broken, "[663333]Broken Helm[-]\n[AFAFAF]Level 50 Shoulders\n[FF9900]Shiny"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, Text(zunda::UIItemSlot::TooltipText(Made(helm, c.quality, 50))));
    }
    // The designed item is shared, so this change comes after the loop whose cases expect the
    // description. Without it the text must end at the last stat and leave no trailing newline.
    helm->description = nullptr;
    EXPECT_EQ("[FFFFFF]Sturdy Helm[-]\n[AFAFAF]Level 50 Shoulders\n[00FF00]+10 Armor[-]\n[00FF00]+2% Crit[-]",
              Text(zunda::UIItemSlot::TooltipText(Made(helm, Quality::Sturdy, 50))))
        << "no description line";
    // Null stands for no tooltip at all, both for an item that does not resolve and for no item.
    EXPECT_EQ(nullptr, zunda::UIItemSlot::TooltipText(InvGameItem::New(99))) << "no designed item";
    EXPECT_EQ(nullptr, zunda::UIItemSlot::TooltipText(nullptr));
}

TEST_F(ZundaInventory, StorageLaysOutItsSlotsUpToTheItemCount)
{
    // The template carries the slot component already; the storage clones the object and then
    // fills in the storage and slot number of each copy.
    KestoEngine::GameObject* slotTemplate = NewObject("SlotTemplate");
    slotTemplate->AddComponent<zunda::UIStorageSlot>();
    struct Case
    {
        const char* name;
        int32_t count, rows, columns;
        int32_t made;
        KestoEngine::Vector3 background;
    };
    // The background covers the columns and rows times 128 plus 20, a margin of 10 on each side.
    // Five items in a 4 by 4 grid reach into the second row, so the size is 20 + 512 = 532 by 20 +
    // 256 = 276. In the second case 2 rows of 3 hold 6 slots, although 20 items are allowed.
    const Case cases[] = {
        {"5 of 4 × 4: two rows reached", 5, 4, 4, 5, {20 + 4 * 128, 20 + 2 * 128, 0}},
        {"the grid is full before the count", 20, 2, 3, 6, {20 + 3 * 128, 20 + 2 * 128, 0}},
        {"one slot", 1, 4, 4, 1, {20 + 128, 20 + 128, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KestoEngine::GameObject* grid = NewObject("Storage");
        KestoEngine::GameObject* back = NewObject("Background");
        zunda::UIItemStorage* storage = grid->AddComponent<zunda::UIItemStorage>();
        storage->maxItemCount = c.count;
        storage->maxRows = c.rows;
        storage->maxColumns = c.columns;
        storage->template_ = slotTemplate;
        storage->background = back->AddComponent<QuadWidget>();
        // Start is called by hand after the fields are set, since it builds the grid from them.
        storage->Start();
        ASSERT_EQ(c.made, grid->get_transform()->get_childCount());
        for (int32_t i = 0; i < c.made; ++i)
        {
            KestoEngine::Transform* placed = grid->get_transform()->GetChild(i);
            zunda::UIStorageSlot* slot = placed->get_gameObject()->GetComponent<zunda::UIStorageSlot>();
            ASSERT_NE(nullptr, slot);
            EXPECT_EQ(storage, slot->storage.Get());
            EXPECT_EQ(i, slot->slot);
            // Slots run from left to right and then down, each placed by its centre. Slot 4 of the
            // 4-column grid is column 0, row 1: x is 10 + 0.5 * 128 = 74 and y is -10 - 1.5 * 128
            // = -202. The division for the row is an integer division, so the 0.5 is added
            // afterwards.
            EXPECT_FLOAT_EQ(10 + (i % c.columns + 0.5f) * 128, placed->get_localPosition().x);
            EXPECT_FLOAT_EQ(-10 - (i / c.columns + 0.5f) * 128, placed->get_localPosition().y);
        }
        const KestoEngine::Vector3 size = back->get_transform()->get_localScale();
        EXPECT_FLOAT_EQ(c.background.x, size.x);
        EXPECT_FLOAT_EQ(c.background.y, size.y);
        // The item list follows the item count and not the number of slots made, so in the full
        // grid it has 20 places for 6 slots.
        EXPECT_EQ(c.count, storage->get_items()->get_Count()) << "padded with empty places";
    }
    // This storage keeps its default item count and is never started, which shows that storing
    // works without any slot objects. Index 7 is still accepted and index 8 is not.
    zunda::UIItemStorage* storage = NewObject("Loose")->AddComponent<zunda::UIItemStorage>();
    InvGameItem* item = InvGameItem::New(1);
    EXPECT_EQ(nullptr, storage->Replace(7, item));
    EXPECT_EQ(item, storage->GetItem(7));
    // As with the equipment, getting the same item back means it was not stored.
    EXPECT_EQ(item, storage->Replace(8, item)) << "beyond the item count the item comes back";
    EXPECT_EQ(nullptr, storage->GetItem(8));
}

// Walks one item from the storage to the cursor, past a slot that refuses it, into the equipment
// and back. At each stop the item is in one place only: taking it up empties its source, and
// dropping it empties the cursor.
TEST_F(ZundaInventory, ADraggedItemGoesIntoItsSlotAndAnotherSlotRefusesIt)
{
    InvBaseItem* sword = Designed(1, "Sword", Slot::Weapon);
    // The database has the number 0 because Made gives the item an id whose upper half is 0.
    Database(0, {sword});
    InvGameItem* item = Made(sword, Quality::Epic, 20);
    zunda::UIItemStorage* storage = NewObject("Storage")->AddComponent<zunda::UIItemStorage>();
    storage->Replace(0, item);
    zunda::UIStorageSlot* from = NewObject("StorageSlot")->AddComponent<zunda::UIStorageSlot>();
    from->storage = storage;
    from->slot = 0;
    InvEquipment* equipment = NewObject("Character")->AddComponent<InvEquipment>();
    zunda::UIEquipmentSlot* shield = NewObject("ShieldSlot")->AddComponent<zunda::UIEquipmentSlot>();
    shield->equipment = equipment;
    shield->slot = Slot::Shield;
    zunda::UIEquipmentSlot* weapon = NewObject("WeaponSlot")->AddComponent<zunda::UIEquipmentSlot>();
    weapon->equipment = equipment;
    weapon->slot = Slot::Weapon;
    QuadWidget* background = NewObject("Back")->AddComponent<QuadWidget>();
    from->background = background;

    // The slot colours its background in Update, so Update has to run after each change before the
    // colour is checked.
    from->Update();
    EXPECT_NEAR(0x96 / 255.0f, background->get_color().r, 1e-3) << "the epic colour behind the item";
    from->OnDrag(KestoEngine::Vector2(4, 0));
    EXPECT_EQ(item, zunda::UIItemSlot::mDraggedItem.Get()) << "on the cursor";
    EXPECT_EQ(nullptr, storage->GetItem(0)) << "the storage place is empty";
    from->Update();
    EXPECT_NEAR(1.0f, background->get_color().r, 1e-6) << "white again";

    // The refusal leaves the item on the cursor and does not send it back to the storage, so the
    // player can try another slot.
    shield->OnDrop(nullptr);
    EXPECT_EQ(item, zunda::UIItemSlot::mDraggedItem.Get()) << "a shield slot refuses a sword";
    EXPECT_EQ(nullptr, equipment->GetItem(Slot::Shield));

    weapon->OnDrop(nullptr);
    EXPECT_EQ(nullptr, zunda::UIItemSlot::mDraggedItem.Get());
    EXPECT_EQ(item, equipment->GetItem(Slot::Weapon));

    // A click picks it up again and a click on the storage slot puts it back.
    weapon->Update();
    weapon->OnClick();
    EXPECT_EQ(item, zunda::UIItemSlot::mDraggedItem.Get());
    // Clicking works in both directions: with an empty cursor it picks up the slot's item, and
    // with a loaded one it puts the item down.
    from->OnClick();
    EXPECT_EQ(item, storage->GetItem(0));
    EXPECT_EQ(nullptr, zunda::UIItemSlot::mDraggedItem.Get());
}
TEST_F(ZundaInventory, EquipItemsEquipsTheResolvableIdsAtStartAndGoes)
{
    InvBaseItem* sword = Designed(1, "Sword", Slot::Weapon);
    // Narrow limits that differ from each other let the test see that the generated level respects
    // the range of the designed item.
    sword->minItemLevel = 3;
    sword->maxItemLevel = 7;
    Database(1, {sword});
    KestoEngine::GameObject* character = NewObject("Character");
    zunda::EquipItems* equip = character->AddComponent<zunda::EquipItems>();
    // The first id is item 1 of database 1, that is 65537. The second has 0 in its upper half and
    // no database 0 exists, so it is reported while the first is still equipped.
    equip->itemIDs = brask::Array<int32_t>::New(2);
    (*equip->itemIDs)[0] = (1 << 16) | 1;
    (*equip->itemIDs)[1] = 999;
    equip->Start();
    InvEquipment* equipment = character->GetComponent<InvEquipment>();
    ASSERT_NE(nullptr, equipment) << "added for the items";
    InvGameItem* item = equipment->GetItem(Slot::Weapon);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(sword, item->get_baseItem());
    // The level and quality are checked as ranges because the test does not fix which values are
    // picked; both ends, 3 and 7, are allowed.
    EXPECT_GE(item->itemLevel, 3);
    EXPECT_LE(item->itemLevel, 7);
    EXPECT_LT(static_cast<int32_t>(item->quality), 12);
    EXPECT_TRUE(LogCapture::Contains("Can't resolve the item ID of 999")) << LogCapture::All();
    // The component is still looked up after the frame has ended, since an object destroyed during
    // a frame goes away at its end.
    EndOfFrame();
    EXPECT_EQ(nullptr, character->GetComponent<zunda::EquipItems>()) << "it goes once done";
}

TEST_F(ZundaInventory, EquipRandomItemNeedsAnEquipmentAndItems)
{
    // The steps remove one obstacle at a time: no equipment, then an equipment with an empty
    // database, then a database with an item.
    zunda::EquipRandomItem* button = NewObject("Button")->AddComponent<zunda::EquipRandomItem>();
    button->OnClick(); // no equipment: nothing
    InvEquipment* equipment = NewObject("Character")->AddComponent<InvEquipment>();
    button->equipment = equipment;
    InvDatabase* empty = Database(0, {});
    button->OnClick();
    EXPECT_FALSE(equipment->HasEquipped(Slot::Shield)) << "an empty first database gives nothing";
    // The empty database has to be gone before the next one is added, because the button draws
    // from the first database. The destruction takes effect at the end of the frame, and the reset
    // then discards the remembered list.
    KestoEngine::Object::Destroy(empty->get_gameObject());
    EndOfFrame();
    InvDatabase::ResetForTests();
    // A single item makes the random choice certain. Its id16 of 0 in database 0 also gives the
    // full id 0, which must count as a valid id.
    Database(0, {Designed(0, "Buckler", Slot::Shield)});
    button->OnClick();
    ASSERT_TRUE(equipment->HasEquipped(Slot::Shield));
    EXPECT_EQ("Buckler", Text(equipment->GetItem(Slot::Shield)->get_baseItem()->name.Get()));
}

TEST_F(ZundaInventory, ShaderQualityWritesTheShaderLevelOnlyWhenTheQualityChanges)
{
    // The value 777 serves as a marker: if it is still there after Update, nothing was written,
    // and if it has become 100, Update wrote the level for quality 0.
    zunda::ShaderQuality* quality = NewObject("Quality")->AddComponent<zunda::ShaderQuality>();
    ::Shader::SetGLobalMaximumShaderLOD(777);
    quality->Update();
    EXPECT_EQ(100, ::Shader::GetGlobalMaximumShaderLOD()) << "quality level 0 differs from the starting 600";
    ::Shader::SetGLobalMaximumShaderLOD(777);
    quality->Update();
    EXPECT_EQ(777, ::Shader::GetGlobalMaximumShaderLOD()) << "no change, no write";
}

TEST_F(ZundaInventory, PanningWithARangeUnderATenthWorksWithATenthAndKeepsIt)
{
    // Three ranges lie below a tenth, among them 0 and a negative one, and all become 0.1; the -2
    // is not turned into 2. The 0.5 is large enough and stays as it is.
    const struct
    {
        float range, kept;
    } cases[] = {{0.0f, 0.1f}, {-2.0f, 0.1f}, {0.05f, 0.1f}, {0.5f, 0.5f}};
    // The pointer is read from the input manager.
    auto* input = static_cast<InputManager*>(::Object::Produce(ClassID(InputManager)));
    input->Reset();
    SetManagerPtrInContext(ManagerContext::kInputManager, input);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.range);
        zunda::PanWithMouse* pan = NewObject("Pan")->AddComponent<zunda::PanWithMouse>();
        pan->range = c.range;
        pan->Start();
        // The first Update already divides the pointer's offset by the range, so with 0 the
        // rotation would become infinite or not a number.
        pan->Update();
        EXPECT_FLOAT_EQ(c.kept, pan->range);
        EXPECT_TRUE(std::isfinite(pan->mRot.x) && std::isfinite(pan->mRot.y)) << "no division by the range 0";
    }
    // The context lets go of the input manager before it is destroyed, so it never holds a pointer
    // to a dead object.
    SetManagerPtrInContext(ManagerContext::kInputManager, nullptr);
    DestroySingleObject(input);
}

TEST_F(ZundaInventory, TwoIdleBreaksAlternateStartingWithTheSecondAndNoAnimationIsReported)
{
    KestoEngine::GameObject* idler = NewObject("Idler");
    // The object stays inactive while the clips are attached, so the animation has all three of
    // them when it is switched on.
    idler->SetActive(false);
    KestoEngine::Animation* animation = idler->AddComponent<KestoEngine::Animation>();
    animfixtures::AttachClips(*static_cast<::Animation*>(EngineObject(animation)),
                              {animfixtures::NewLegacyClip("idle", 1.0f), animfixtures::NewLegacyClip("idleA", 0.5f),
                               animfixtures::NewLegacyClip("idleB", 0.5f)});
    idler->SetActive(true);
    zunda::PlayIdleAnimations* idle = idler->AddComponent<zunda::PlayIdleAnimations>();
    idle->Start();
    // The clip "idle" is the base pose and is not counted as a break, which leaves idleA and
    // idleB.
    ASSERT_EQ(2, idle->mBreaks->get_Count());
    EXPECT_TRUE(animation->IsPlaying(brask::String::New("idle")));
    std::vector<std::string> breaks;
    for (int i = 0; i < 4; ++i)
    {
        idle->mNextBreak = -1.0f; // the break is due
        idle->Update();
        // mLastIndex tells which break was just chosen. With two breaks the choice may not repeat
        // the last one, so the indices go 1, 0, 1, 0.
        breaks.push_back(Text(idle->mBreaks->get_Item(idle->mLastIndex)->get_name()));
        // Each break clip lasts 0.5 seconds, so a smaller waiting time would start the next break
        // before this one is over.
        EXPECT_GT(idle->mNextBreak, 0.5f) << "the next one waits for this one's end at least";
    }
    EXPECT_EQ((std::vector<std::string>{"idleB", "idleA", "idleB", "idleA"}), breaks);
    EXPECT_TRUE(animation->IsPlaying(brask::String::New("idleA")));

    // Without an Animation component Start reports the object by name and returns without failing.
    NewObject("Still")->AddComponent<zunda::PlayIdleAnimations>()->Start();
    EXPECT_TRUE(LogCapture::Contains("\"Still\" has no Animation component")) << LogCapture::All();
}

TEST_F(ZundaInventory, ASelectionColoursTheWidgetByTheColoursName)
{
    QuadWidget* widget = NewObject("Swatch")->AddComponent<QuadWidget>();
    zunda::SetColorOnSelection* selection = widget->get_gameObject()->AddComponent<zunda::SetColorOnSelection>();
    // Red is recognised by its green part going to 0.
    selection->OnSelectionChange(brask::String::New("Red"));
    EXPECT_FLOAT_EQ(0.0f, widget->get_color().g);
    // An unknown name and null must leave the widget red, which is why red at 1 and green at 0 are
    // both checked afterwards.
    selection->OnSelectionChange(brask::String::New("Purple"));
    selection->OnSelectionChange(nullptr);
    EXPECT_FLOAT_EQ(1.0f, widget->get_color().r) << "other values change nothing";
    EXPECT_FLOAT_EQ(0.0f, widget->get_color().g);
    selection->OnSelectionChange(brask::String::New("Cyan"));
    EXPECT_FLOAT_EQ(0.0f, widget->get_color().r);
}
TEST_F(ZundaInventory, ADraggedItemJoinsTheContainerItIsDroppedOnOrGoesBack)
{
    // The camera's touch id and last hit are statics that this test sets by hand, so they are
    // reset here and again at the end.
    zunda::UICamera::ResetForTests();
    KestoEngine::GameObject* dragRoot = NewObject("DragRoot");
    // Awake is called directly to make this object the parent for dragged items before any drag
    // begins.
    dragRoot->AddComponent<zunda::DragDropRoot>()->Awake();
    KestoEngine::GameObject* table = NewObject("Table");
    zunda::UITable* layout = table->AddComponent<zunda::UITable>();
    // Home and Container both hang under the table, so a drop on the container and a return home
    // each change what the table has to lay out.
    KestoEngine::GameObject* home = NewObject("Home", table);
    KestoEngine::GameObject* container = NewObject("Container", table);
    container->AddComponent<zunda::DragDropContainer>();
    KestoEngine::Collider* containerBox = container->AddComponent<KestoEngine::BoxCollider>();
    KestoEngine::GameObject* ground = NewObject("Ground");
    KestoEngine::Collider* groundBox = ground->AddComponent<KestoEngine::BoxCollider>();

    struct Case
    {
        const char* name;
        int32_t touch;
        KestoEngine::Collider* under;
        KestoEngine::GameObject* parentAfter;
        bool dragged;
    };
    // The touch ids -2 and -3 do not drag, while -1 and 0 do. The first case is released over the
    // container on purpose: the item must stay home although the target would accept it, because
    // no drag took place.
    const Case cases[] = {
        {"the right button drags nothing, even released over a container", -2, containerBox, home, false},
        {"the middle button drags nothing", -3, groundBox, home, false},
        {"dropped on a container: its child", -1, containerBox, container, true},
        {"dropped elsewhere: back home", 0, groundBox, home, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KestoEngine::GameObject* itemObject = NewObject("Item", home);
        itemObject->AddComponent<KestoEngine::BoxCollider>();
        // All three coordinates differ from 0, so it can be seen that the item keeps its place
        // when it is not dragged and that the z of 7 is cleared when it is.
        itemObject->get_transform()->set_localPosition(KestoEngine::Vector3(5, 6, 7));
        zunda::DragDropItem* item = itemObject->AddComponent<zunda::DragDropItem>();
        item->Awake();
        zunda::UICamera::currentTouchID = c.touch;
        // The flag is cleared for each case, so that finding it set at the end can only come from
        // this case's press, drag and release.
        layout->repositionNow = false;
        item->OnPress(true);
        EXPECT_FALSE(itemObject->get_collider() != nullptr &&
                     static_cast<KestoEngine::Collider*>(itemObject->get_collider())->get_enabled())
            << "its own collider is off while pressed";
        item->OnDrag(KestoEngine::Vector2(3, 4));
        if (c.dragged)
        {
            EXPECT_EQ(dragRoot->get_transform(), itemObject->get_transform()->get_parent()) << "under the drag root";
            EXPECT_FLOAT_EQ(0, itemObject->get_transform()->get_localPosition().z);
            // The first drag moves the item under the drag root, which changes what its local
            // position refers to. The exact step of 3 and 4 is therefore measured on the second
            // drag, between two positions with the same parent.
            const KestoEngine::Vector3 before = itemObject->get_transform()->get_localPosition();
            item->OnDrag(KestoEngine::Vector2(3, 4));
            EXPECT_FLOAT_EQ(before.x + 3, itemObject->get_transform()->get_localPosition().x);
            EXPECT_FLOAT_EQ(before.y + 4, itemObject->get_transform()->get_localPosition().y);
        }
        else
        {
            EXPECT_EQ(home->get_transform(), itemObject->get_transform()->get_parent());
            EXPECT_FLOAT_EQ(5, itemObject->get_transform()->get_localPosition().x);
        }
        // This stands in for the camera's ray: the release looks at the last hit to find out what
        // lies under the pointer, so it has to be set before OnPress(false).
        zunda::UICamera::lastHit.m_Collider = c.under;
        item->OnPress(false);
        EXPECT_EQ(c.parentAfter->get_transform(), itemObject->get_transform()->get_parent());
        EXPECT_EQ(c.dragged, layout->repositionNow) << "the table lays its items out again after a drop";
        // The collider comes back on after each release, even without a drag; otherwise the item
        // could not be pressed again.
        EXPECT_TRUE(static_cast<KestoEngine::Collider*>(itemObject->get_collider())->get_enabled());
    }
    // The static would otherwise go on pointing at a collider of this test's scene.
    zunda::UICamera::lastHit.m_Collider = nullptr;
    zunda::UICamera::ResetForTests();
}
} // namespace
} // namespace zundatest
