/*
 * Keeps a rooted handle to each design table and answers row lookups from them. The Set functions
 * store the container they are given, and the getters cast the handle's target back to that
 * container type on each call. While a table is unset, the row getters answer null, but GetText by
 * hash and GetGachaTable raise. Setting the characters or the texts also hands a lookup function
 * to the services layer, which reads back through the same handles; Reset drops the tables and
 * withdraws both functions.
 */
#include "game/tables/TableHolders.h"

#include "game/tables/LeagueTables.h"

#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/tables/CharacterTables.h" // eChPositionExt
#include "scripting-api/services/Debug.h"

#include <algorithm>
#include <vector>

namespace game::TableHolders
{
namespace
{
// The holders are never destroyed: a table still held when the process exits is not released
// after the runtime and its allocator have gone.
struct Holders
{
    // A handle that has not been set has a null target, which is what the getters test for. The
    // handles carry no row type, so each table's setter and getter must agree on the container.
    brask::GCHandle characters, evolutions, skins, positions, texts, characterChs, effectDBs, collections, drops;
    brask::GCHandle skills, items, enchants, selenas, justencs, itemAddOpts, boxes, boxItems, crystals;
    brask::GCHandle buffItems, gachaTables, stEvents, sMissions, pvpRewardLinks, arenaBonuses;
};
// Must stay above the references below: they bind to its fields during static initialisation,
// which runs in declaration order within a file.
Holders& s_Holders = *new Holders();
// Assigning to one of these references writes to the field in Holders; it never rebinds the
// reference.
brask::GCHandle& s_Characters = s_Holders.characters;
brask::GCHandle& s_Evolutions = s_Holders.evolutions;
brask::GCHandle& s_Skins = s_Holders.skins;
brask::GCHandle& s_Positions = s_Holders.positions;
brask::GCHandle& s_Texts = s_Holders.texts;
brask::GCHandle& s_CharacterChs = s_Holders.characterChs;
brask::GCHandle& s_EffectDBs = s_Holders.effectDBs;
brask::GCHandle& s_Collections = s_Holders.collections;
brask::GCHandle& s_Drops = s_Holders.drops;
brask::GCHandle& s_Skills = s_Holders.skills;
brask::GCHandle& s_Items = s_Holders.items;
brask::GCHandle& s_Enchants = s_Holders.enchants;
brask::GCHandle& s_Selenas = s_Holders.selenas;
brask::GCHandle& s_Justencs = s_Holders.justencs;
brask::GCHandle& s_ItemAddOpts = s_Holders.itemAddOpts;
brask::GCHandle& s_Boxes = s_Holders.boxes;
brask::GCHandle& s_BoxItems = s_Holders.boxItems;
brask::GCHandle& s_Crystals = s_Holders.crystals;
brask::GCHandle& s_BuffItems = s_Holders.buffItems;
brask::GCHandle& s_GachaTables = s_Holders.gachaTables;
brask::GCHandle& s_StEvents = s_Holders.stEvents;
brask::GCHandle& s_SMissions = s_Holders.sMissions;
brask::GCHandle& s_PvpRewardLinks = s_Holders.pvpRewardLinks;
brask::GCHandle& s_ArenaBonuses = s_Holders.arenaBonuses;

// Counts calls, not rows visited, and is raised whether or not a row is found. The text lookups,
// GetCollectionTeamName, GetSelenas and PvpRewardLinkCount do not add to it, while GetGachaTable
// adds one for each row through GetCharacter. Reset leaves it alone, so take a difference to
// measure a stretch of work.
uint64_t s_Lookups = 0;

// The shared path of the keyed getters. Row has to be the type the matching Set function stored,
// because the cast from the handle's target is unchecked.
template <class Row> Row* Find(brask::GCHandle& holder, KeyOf<Row> key)
{
    ++s_Lookups;
    auto* rows = static_cast<KeyedRows<Row>*>(holder.Target());
    // The key is tested first because get_Item raises KeyNotFoundException for an absent key,
    // while these getters promise null.
    if (rows == nullptr || !rows->ContainsKey(key))
        return nullptr;
    return rows->get_Item(key);
}
// The first product in file order that `wanted` accepts, as the data-table manager finds it.
template <class Pred> crystal* FirstCrystal(Pred wanted)
{
    ++s_Lookups;
    auto* rows = static_cast<KeyedRows<crystal>*>(s_Crystals.Target());
    crystal* first = nullptr;
    if (rows != nullptr)
        rows->ForEach([&](const KeyOf<crystal>&, const brask::Ref<crystal>& row) {
            // The walk cannot be stopped from inside, so the test on `first` keeps later matches
            // from replacing it and spares them the call to `wanted`.
            if (first == nullptr && row != nullptr && wanted(row.Get()))
                first = row.Get();
        });
    return first;
}
} // namespace

void SetCharacters(KeyedRows<Character>* rows)
{
    // The assignment replaces the previous handle, so this file no longer roots the earlier table.
    s_Characters = brask::GCHandle(rows);
    // The sound manager's voice lines name a character by its row's sound id.
    bool (*lookup)(int32_t, services::CharacterSound&) = [](int32_t id, services::CharacterSound& found) {
        // The lambda captures nothing, which lets it become a plain function pointer. It finds the
        // table when called, so it reads whichever one is set at that moment.
        Character* row = GetCharacter(id);
        // On false, `found` is left as the caller passed it.
        if (row == nullptr)
            return false;
        found.soundId = row->get_Ch_Sound_ID();
        found.isManager = eChPositionExt::IsManager(row->get_Ch_Position());
        return true;
    };
    // Setting a null table withdraws the lookup instead of leaving one that could find nothing.
    services::SetCharacterSoundLookup(rows != nullptr ? lookup : nullptr);
}

void SetEvolutions(KeyedRows<Evolution>* rows)
{
    s_Evolutions = brask::GCHandle(rows);
}

void SetCharacterSkins(KeyedRows<CharacterSkin>* rows)
{
    s_Skins = brask::GCHandle(rows);
}

void SetPositions(KeyedRows<Position>* rows)
{
    s_Positions = brask::GCHandle(rows);
}

void SetTexts(KeyedRows<Text>* rows)
{
    s_Texts = brask::GCHandle(rows);
    // The parameter type selects the string overload of GetText, which falls back to the id and
    // makes no Symbol.
    brask::String* (*lookup)(brask::String*) = [](brask::String* id) { return GetText(id); };
    services::SetTextLookup(rows != nullptr ? lookup : nullptr);
}

void SetCharacterChs(KeyedRows<CharacterCh>* rows)
{
    s_CharacterChs = brask::GCHandle(rows);
}

void SetEffectDBs(KeyedRows<EffectDB>* rows)
{
    s_EffectDBs = brask::GCHandle(rows);
}

void SetCollections(KeyedRows<Collection>* rows)
{
    s_Collections = brask::GCHandle(rows);
}

void SetDrops(KeyedRows<Drop>* rows)
{
    s_Drops = brask::GCHandle(rows);
}

void SetSkills(KeyedRows<Skill>* rows)
{
    s_Skills = brask::GCHandle(rows);
}

void SetItems(KeyedRows<Item>* rows)
{
    s_Items = brask::GCHandle(rows);
}

void SetEnchants(KeyedRows<Enchant>* rows)
{
    s_Enchants = brask::GCHandle(rows);
}

void SetSelenas(System::Collections::Generic::List<brask::Ref<Selena>>* rows)
{
    s_Selenas = brask::GCHandle(rows);
}

Skill* GetSkill(int32_t id)
{
    return Find<Skill>(s_Skills, id);
}

void SetJustencs(KeyedRows<Justenc>* rows)
{
    s_Justencs = brask::GCHandle(rows);
}

void SetItemAddOpts(KeyedRows<ItemAddOpt>* rows)
{
    s_ItemAddOpts = brask::GCHandle(rows);
}

ItemAddOpt* GetItemAddOpt(int32_t id)
{
    return Find<ItemAddOpt>(s_ItemAddOpts, id);
}

// Keyed by the starting level rather than by a row id, so the table holds at most one definite
// enchant per level.
Justenc* GetJustenc(int32_t stateStart)
{
    return Find<Justenc>(s_Justencs, stateStart);
}

Item* GetItem(int32_t id)
{
    return Find<Item>(s_Items, id);
}

Enchant* GetEnchant(int32_t rank)
{
    return Find<Enchant>(s_Enchants, rank);
}

System::Collections::Generic::List<brask::Ref<Selena>>* GetSelenas()
{
    // Hands out the held list itself, not a copy: a change made by the caller shows to every later
    // reader.
    return static_cast<System::Collections::Generic::List<brask::Ref<Selena>>*>(s_Selenas.Target());
}

CharacterCh* GetCharacterCh(int32_t chainId)
{
    return Find<CharacterCh>(s_CharacterChs, chainId);
}

EffectDB* GetEffectDB(eCnEffect effect)
{
    return Find<EffectDB>(s_EffectDBs, effect);
}

Collection* GetCollection(int32_t id)
{
    return Find<Collection>(s_Collections, id);
}

// The table is keyed by collection id, not by character, so this has to walk the rows. A character
// listed in several collections gets the team of the first.
brask::String* GetCollectionTeamName(int32_t charNum)
{
    auto* rows = static_cast<KeyedRows<Collection>*>(s_Collections.Target());
    Collection* found = nullptr;
    if (rows != nullptr)
        rows->ForEach([&](const int32_t&, const brask::Ref<Collection>& row) {
            // Once a row is found, HasPlayer is not asked again, though the walk runs on to the
            // end.
            if (found == nullptr && row != nullptr && row->HasPlayer(charNum))
                found = row.Get();
        });
    // The team name goes through GetText, so a collection whose text is missing shows its symbol's
    // id. Only a character without a collection gives the empty string.
    return found != nullptr ? GetText(found->get_Col_Team_Id_Symbol()) : brask::String::New("");
}

Drop* GetDrop(int32_t id)
{
    return Find<Drop>(s_Drops, id);
}

brask::String* GetText(Symbol* id)
{
    // The Safe helpers accept a null symbol, so an absent id needs no test of its own here.
    const int32_t hash = SymbolExt::GetHashCodeSafe(id);
    auto* rows = static_cast<KeyedRows<Text>*>(s_Texts.Target());
    // Tested before calling the hash form, which raises for an unknown hash where this form must
    // show the id.
    if (rows == nullptr || !rows->ContainsKey(hash))
        return SymbolExt::GetStrSafe(id);
    // A row read without the language's column holds no text for it (an empty one is a text): the
    // id shows, as for an id without a row, rather than nothing for the caller to print.
    brask::String* text = GetText(hash);
    return text != nullptr ? text : SymbolExt::GetStrSafe(id);
}

// The strict form the other two build on: they check for the row first and replace a null result
// with the id. Call it directly only with a hash known to be in the table.
brask::String* GetText(int32_t idHash)
{
    auto* rows = static_cast<KeyedRows<Text>*>(s_Texts.Target());
    if (rows == nullptr)
        brask::Throw<System::Collections::Generic::KeyNotFoundException>(
            "The given key was not present in the dictionary.");
    Text* row = rows->get_Item(idHash);
    // The language is read on each call, so a change in the options takes effect at the next
    // lookup without the table being set again.
    switch (OptionManager::get_Instance()->get_KnownLanguage())
    {
        case eLanguage::en: return row->get_Text_Content_en();
        case eLanguage::fr: return row->get_Text_Content_fr();
        case eLanguage::de: return row->get_Text_Content_de();
        case eLanguage::ja: return row->get_Text_Content_ja();
        case eLanguage::zh_CN: return row->get_Text_Content_zh_CN();
        case eLanguage::zh_TW: return row->get_Text_Content_zh_TW();
        // Any language without a case of its own reads the plain Text_Content column.
        default: return row->get_Text_Content();
    }
}

brask::String* GetText(brask::String* id)
{
    if (id == nullptr)
        brask::Throw<System::ArgumentNullException>("Value cannot be null.\nParameter name: id");
    // As a symbol of the id would be looked up, without making one: the labels that ask for their
    // text every frame or fixed step leave no symbol behind for the collector.
    const int32_t hash = Symbol::Hash(id);
    auto* rows = static_cast<KeyedRows<Text>*>(s_Texts.Target());
    // Returns the caller's own string object, so a label holding plain text instead of an id shows
    // that text unchanged.
    if (rows == nullptr || !rows->ContainsKey(hash))
        return id;
    brask::String* text = GetText(hash);
    return text != nullptr ? text : id;
}

CharacterSkin* GetCharacterSkin(int32_t id)
{
    return Find<CharacterSkin>(s_Skins, id);
}

Position* GetPosition(eChExpertPosition position)
{
    return Find<Position>(s_Positions, position);
}

Character* GetCharacter(int32_t id)
{
    return Find<Character>(s_Characters, id);
}

Evolution* GetEvolution(int32_t id)
{
    return Find<Evolution>(s_Evolutions, id);
}

uint64_t LookupCount()
{
    return s_Lookups;
}

void SetBoxes(KeyedRows<Box>* rows)
{
    s_Boxes = brask::GCHandle(rows);
}

void SetBoxItems(KeyedRows<Boxitem>* rows)
{
    s_BoxItems = brask::GCHandle(rows);
}

void SetCrystals(KeyedRows<crystal>* rows)
{
    s_Crystals = brask::GCHandle(rows);
}

Box* GetBox(int32_t id)
{
    return Find<Box>(s_Boxes, id);
}

Boxitem* GetBoxItem(int32_t id)
{
    return Find<Boxitem>(s_BoxItems, id);
}

crystal* GetPurchaseCashBeginnerPackage()
{
    return FirstCrystal([](crystal* row) { return row->get_IsBeginnerPackage(); });
}

crystal* GetPurchaseCashGiftBox()
{
    return FirstCrystal([](crystal* row) { return row->get_IsGiftBox(); });
}

using GachaTableMap =
    System::Collections::Generic::Dictionary<eGachaTable,
                                             brask::Ref<System::Collections::Generic::List<brask::Ref<GachaTable>>>>;

void SetGachaTables(GachaTableMap* tables)
{
    s_GachaTables = brask::GCHandle(tables);
}

// Two passes: the rows are first resolved to characters and filtered by rarity, then copied to a
// new list that belongs to the caller. A character named by two rows appears twice.
System::Collections::Generic::List<brask::Ref<Character>>* GetGachaTable(eGachaTable table, int32_t rarity, bool orMore)
{
    auto* tables = static_cast<GachaTableMap*>(s_GachaTables.Target());
    if (tables == nullptr)
        brask::Throw<System::Collections::Generic::KeyNotFoundException>("no gacha tables");
    // Raises KeyNotFoundException when the dictionary has no entry for this table; an entry
    // holding a null list gives an empty result instead.
    System::Collections::Generic::List<brask::Ref<GachaTable>>* rows = tables->get_Item(table);
    std::vector<Character*> found;
    for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
    {
        GachaTable* row = rows->get_Item(i).Get();
        Character* character = GetCharacter(row->get_Gacha_CardID());
        // Checked before the rarity filter, so one bad row fails the request whatever rarity was
        // asked for.
        if (character == nullptr)
        {
            const std::string message = std::string(EnumName(table)) + " row " + std::to_string(row->get_Gacha_ID()) +
                                        ": Gacha_CardID " + std::to_string(row->get_Gacha_CardID()) +
                                        " names no character";
            KestoEngine::Debug::LogError(brask::String::New(message));
            brask::Throw<System::InvalidOperationException>(message.c_str());
        }
        const int32_t value = character->get_Ch_Value();
        // With rarity 3, orMore false keeps only characters of value 3, while orMore true keeps 3,
        // 4 and 5.
        if (value == rarity || (orMore && value >= rarity))
            found.push_back(character);
    }
    // The sort must be stable so that characters of equal value stay in table order: values 3, 5,
    // 4, 5 become 5, 5, 4, 3, with the two fives in their row order. A single rarity needs no
    // sorting.
    if (orMore)
        std::stable_sort(found.begin(), found.end(),
                         [](Character* a, Character* b) { return a->get_Ch_Value() > b->get_Ch_Value(); });
    auto* list = System::Collections::Generic::List<brask::Ref<Character>>::New();
    for (Character* character : found)
        list->Add(character);
    return list;
}

void SetSMissions(KeyedRows<SMission>* rows)
{
    s_SMissions = brask::GCHandle(rows);
}

SMission* GetSMission(int32_t id)
{
    return Find<SMission>(s_SMissions, id);
}

void SetStEvents(KeyedRows<StEvent>* rows)
{
    s_StEvents = brask::GCHandle(rows);
}

StEvent* GetStEvent(int32_t id)
{
    return Find<StEvent>(s_StEvents, id);
}

void SetBuffItems(System::Collections::Generic::List<brask::Ref<BuffItem>>* rows)
{
    s_BuffItems = brask::GCHandle(rows);
}

// The rows are kept as a list, not by key, so several may share a buff id; the order of the list
// decides which one answers.
BuffItem* GetBuffItem(int32_t buffId)
{
    ++s_Lookups;
    auto* rows = static_cast<System::Collections::Generic::List<brask::Ref<BuffItem>>*>(s_BuffItems.Target());
    if (rows == nullptr)
        return nullptr;
    for (int32_t i = 0; i < rows->get_Count(); ++i)
    {
        BuffItem* row = rows->get_Item(i).Get();
        if (row != nullptr && row->get_buff_id() == buffId)
            return row;
    }
    return nullptr;
}

// The list counterpart of the cast in Find, equally unchecked. It gives null while the table is
// unset, so callers test before reading the count.
template <class Row> System::Collections::Generic::List<brask::Ref<Row>>* ListIn(brask::GCHandle& holder)
{
    return static_cast<System::Collections::Generic::List<brask::Ref<Row>>*>(holder.Target());
}

void SetPvpRewardLinks(System::Collections::Generic::List<brask::Ref<PvpRewardLink>>* rows)
{
    s_PvpRewardLinks = brask::GCHandle(rows);
}

void SetArenaBonuses(System::Collections::Generic::List<brask::Ref<ArenaBonus>>* rows)
{
    s_ArenaBonuses = brask::GCHandle(rows);
}

PvpRewardLink* GetPvpRewardLink(int32_t index)
{
    ++s_Lookups;
    auto* rows = ListIn<PvpRewardLink>(s_PvpRewardLinks);
    // The index is a position in the list, not an id. With three rows, 0 to 2 answer and -1 or 3
    // give null instead of reaching get_Item.
    return rows != nullptr && index >= 0 && index < rows->get_Count() ? rows->get_Item(index).Get() : nullptr;
}

int32_t PvpRewardLinkCount()
{
    auto* rows = ListIn<PvpRewardLink>(s_PvpRewardLinks);
    return rows != nullptr ? rows->get_Count() : 0;
}

// Matches the chain exactly: a number that falls between two rows or beyond the last gives null,
// not the nearest row.
ArenaBonus* GetArenaBonus(int32_t chain)
{
    ++s_Lookups;
    auto* rows = ListIn<ArenaBonus>(s_ArenaBonuses);
    for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
    {
        ArenaBonus* row = rows->get_Item(i).Get();
        if (row != nullptr && row->get_AB_chain() == chain)
            return row;
    }
    return nullptr;
}

ArenaBonus* GetMaxArenaBonus()
{
    ++s_Lookups;
    auto* rows = ListIn<ArenaBonus>(s_ArenaBonuses);
    // Takes the last row without comparing chains, so it is the maximum only while the list is in
    // ascending order. Nothing here sorts it.
    return rows != nullptr && rows->get_Count() > 0 ? rows->get_Item(rows->get_Count() - 1).Get() : nullptr;
}

// Empty handles release the roots; the tables themselves are not cleared, so other holders keep
// their rows. A new holder needs a line here as well, or its table outlives the reset.
void Reset()
{
    s_PvpRewardLinks = brask::GCHandle();
    s_ArenaBonuses = brask::GCHandle();
    s_BuffItems = brask::GCHandle();
    s_GachaTables = brask::GCHandle();
    s_StEvents = brask::GCHandle();
    s_SMissions = brask::GCHandle();
    s_Boxes = brask::GCHandle();
    s_BoxItems = brask::GCHandle();
    s_Crystals = brask::GCHandle();
    s_Justencs = brask::GCHandle();
    s_ItemAddOpts = brask::GCHandle();
    s_Skills = brask::GCHandle();
    s_Items = brask::GCHandle();
    s_Enchants = brask::GCHandle();
    s_Selenas = brask::GCHandle();
    s_Characters = brask::GCHandle();
    s_Evolutions = brask::GCHandle();
    s_Skins = brask::GCHandle();
    s_Positions = brask::GCHandle();
    s_Texts = brask::GCHandle();
    s_CharacterChs = brask::GCHandle();
    s_EffectDBs = brask::GCHandle();
    s_Collections = brask::GCHandle();
    s_Drops = brask::GCHandle();
    s_Skills = brask::GCHandle();
    // The services layer keeps its own function pointers, which clearing the handles does not
    // touch.
    services::SetTextLookup(nullptr);
    services::SetCharacterSoundLookup(nullptr);
}
} // namespace game::TableHolders
