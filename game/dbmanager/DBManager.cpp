// The manager's table list, its two load flows, the completion of the binary flow, the getters and
// the memory warning.
#include "game/dbmanager/DBManager.h"

#include <type_traits>

#include "game/core/NeighbourServices.h"
#include "game/dbmanager/DBManagerTables.h"
#include "game/player/ClubManager.h"
#include "game/player/FlagManager.h" // HandleGenerator
#include "game/player/MatchTables.h"
#include "game/player/PlayerState.h"
#include "game/tables/LeagueTables.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// ---- How rows join a container

template <class K, class Row> void AddRows(Dictionary<K, brask::Ref<Row>>* target, RowList* rows)
{
    // KeyRows refuses a key repeated within the file; then no key may be one the container holds.
    KeyedRows<Row>* fresh = KeyRows<Row>(rows);
    // The whole batch is checked before anything is added, so a refused file leaves the container
    // as it was. Adding while checking would leave part of the file behind.
    fresh->ForEach([&](const K& key, const brask::Ref<Row>&) {
        if (target->ContainsKey(key))
        {
            // The row class supplies the key's text, since K may be an enum or another type that
            // has no text form of its own here.
            const std::string message = std::string("An item with the same key has already been added. Key: ") +
                                        Row::kRowClass.keyText(fresh->get_Item(key).Get());
            brask::Throw<System::ArgumentException>(message.c_str());
        }
    });
    // No key can clash any more: KeyRows has ruled out repeats within the file and the pass above
    // has ruled out keys already held.
    fresh->ForEach([&](const K& key, const brask::Ref<Row>& row) { target->Add(key, row); });
}

// The overload for tables kept as lists. Rows are appended in file order with no key check, so
// loading the same file twice would hold its rows twice. The getters that take a position depend
// on this order.
template <class Row> void AddRows(List<brask::Ref<Row>>* target, RowList* rows)
{
    for (int32_t i = 0; i < rows->get_Count(); ++i)
        target->Add(static_cast<Row*>(rows->get_Item(i).Get()));
}

// Finds the row type of a container type. The primary template has no body, so a manager field
// that is neither a dictionary nor a list of row references fails to compile when it is put in the
// table list.
template <class Container> struct RowOfContainer;
template <class K, class Row> struct RowOfContainer<Dictionary<K, brask::Ref<Row>>>
{
    using type = Row;
};
template <class Row> struct RowOfContainer<List<brask::Ref<Row>>>
{
    using type = Row;
};
// Works the row type out from a pointer to a manager field: the field's Get() gives a container
// pointer, the pointer is stripped, and RowOfContainer names the row. For M::m_Boxs, a
// KeyedRows<Box>, the result is Box.
template <auto Field>
using FieldRow =
    typename RowOfContainer<std::remove_pointer_t<decltype((std::declval<DBManager*>()->*Field).Get())>>::type;

// One instance exists for each field named in a table entry, and all share one plain signature, so
// TableDef can hold a function pointer without knowing the row type. The field is read when rows
// arrive, not when the list is built, so MakeFields must have made the container by then. The
// argument's type picks the dictionary or the list overload of AddRows.
template <auto Field> void AddTo(DBManager* manager, RowList* rows)
{
    AddRows((manager->*Field).Get(), rows);
}

// Takes the row class and the adding function from the same field, so an entry cannot read rows of
// one class and add them to a container of another.
template <auto Field> constexpr TableDef Table(eDB db, const char* file)
{
    return {db, file, &FieldRow<Field>::kRowClass, &AddTo<Field>};
}
using M = DBManager;
// In eDB order.
const TableDef kTables[] = {
    Table<&M::m_ProhibitList>(eDB::PROHIBIT, "Prohibits"),
    Table<&M::m_Positions>(eDB::POSITION, "Positions"),
    Table<&M::m_Characters>(eDB::CHARACTER, "Characters"),
    Table<&M::m_Skills>(eDB::SKILL, "Skills"),
    Table<&M::m_Texts>(eDB::TEXT, "Texts"),
    Table<&M::m_TextCharacters>(eDB::TEXTCHARACTER, "TextCharacters"),
    Table<&M::m_GameChapters>(eDB::CHAPTER, "Chapters"),
    Table<&M::schapters>(eDB::SCHAPTER, "SChapters"),
    Table<&M::hchapters>(eDB::HCHAPTER, "HChapters"),
    Table<&M::h2chapters>(eDB::H2CHAPTER, "H2Chapters"),
    Table<&M::m_GameMatch>(eDB::MATCH, "Matchs"),
    Table<&M::smatchs>(eDB::SMATCH, "SMatchs"),
    Table<&M::hmatchs>(eDB::HMATCH, "HMatchs"),
    Table<&M::h2matchs>(eDB::H2MATCH, "H2Matchs"),
    Table<&M::rmatchs>(eDB::RMATCH, "RMatchs"),
    Table<&M::m_Boxs>(eDB::BOX, "Boxs"),
    Table<&M::m_BoxItems>(eDB::BOXITEM, "Boxitems"),
    Table<&M::m_Drops>(eDB::DROP, "Drops"),
    Table<&M::m_Evolutions>(eDB::EVOLUTION, "Evolutions"),
    Table<&M::m_Ranks>(eDB::RANK, "Ranks"),
    Table<&M::m_Missions>(eDB::MISSION, "Missions"),
    Table<&M::m_SMissions>(eDB::SMISSION, "SMissions"),
    Table<&M::m_CMissions>(eDB::CMISSION, "CMissions"),
    Table<&M::m_Tutorials>(eDB::TUTORIAL_MAN, "Tutorials"),
    Table<&M::m_Tutorial2s>(eDB::TUTORIAL_WOMAN, "Tutorial2s"),
    Table<&M::m_TriggerTutorials>(eDB::TRIGGERTUTORIAL_MAN, "TriggerTutorials"),
    Table<&M::m_TriggerTutorial2s>(eDB::TRIGGERTUTORIAL_WOMAN, "TriggerTutorial2s"),
    Table<&M::m_Transfers>(eDB::TRANSFER, "Transfers"),
    Table<&M::m_HeroinManList>(eDB::HEROIN_MAN, "Heroins"),
    Table<&M::m_HeroinWomanList>(eDB::HEROIN_WOMAN, "Heroin2s"),
    Table<&M::m_VeventList>(eDB::VEVENT, "Vevents"),
    Table<&M::m_Collections>(eDB::COLLECTION, "Collections"),
    Table<&M::m_CRewardList>(eDB::CREWARD, "CRewards"),
    Table<&M::m_LtCharacterList>(eDB::LTCHARACTER, "LtCharacters"),
    Table<&M::m_PurchaseGoldList>(eDB::GOLD, "Golds"),
    Table<&M::m_Crystals>(eDB::CRYSTAL, "crystals"),
    Table<&M::m_Packages>(eDB::PACKAGE, "packages"),
    Table<&M::m_GachaEvents>(eDB::GACHA_EVENT, "GachaEvents"),
    Table<&M::m_GERCs>(eDB::GERC, "GERCs"),
    Table<&M::m_GEGCs>(eDB::GEGC, "GEGCs"),
    Table<&M::m_GEBCs>(eDB::GEBC, "GEBCs"),
    Table<&M::m_GEYCs>(eDB::GEYC, "GEYCs"),
    Table<&M::m_GEPCs>(eDB::GEPC, "GEPCs"),
    Table<&M::m_GRCs>(eDB::GRC, "GRCs"),
    Table<&M::m_GGCs>(eDB::GGC, "GGCs"),
    Table<&M::m_GBCs>(eDB::GBC, "GBCs"),
    Table<&M::m_GYCs>(eDB::GYC, "GYCs"),
    Table<&M::m_GPCs>(eDB::GPC, "GPCs"),
    Table<&M::m_Items>(eDB::ITEM, "Items"),
    Table<&M::m_PVPRewards>(eDB::PVPREWARD, "PvpRewardLinks"),
    Table<&M::m_StEvents>(eDB::STEVENT, "StEvents"),
    Table<&M::m_DailyEventAList>(eDB::DAILYEVENT_A, "DailyeventAs"),
    Table<&M::m_DailyEventBList>(eDB::DAILYEVENT_B, "DailyeventBs"),
    Table<&M::m_BuffItems>(eDB::BUFFITEM, "BuffItems"),
    Table<&M::m_TaEvents>(eDB::TEAM_AFFECTION, "TaEvents"),
    Table<&M::m_ArenaBonuses>(eDB::ARENABONUS, "ArenaBonuss"),
    Table<&M::m_PVPseasons>(eDB::PVPSEASON, "Pvpseasons"),
    Table<&M::m_ItemCollections>(eDB::ITEM_COLLECTION, "ItemCollections"),
    Table<&M::m_Selenas>(eDB::SELENA, "Selenas"),
    Table<&M::m_ItemAddOpts>(eDB::ITEM_ADDOPTS, "ItemAddOpts"),
    Table<&M::m_Enchants>(eDB::ITEM_ENCHANT, "Enchants"),
    Table<&M::m_EventBoxs>(eDB::EVENTBOX, "EventBoxs"),
    Table<&M::m_JustEncs>(eDB::JUSTENCS, "Justencs"),
    Table<&M::m_QuietDailyEventList>(eDB::RETURNUSER, "ReturnUsers"),
    Table<&M::m_VipStores>(eDB::VIP_STORE, "Vipstores"),
    Table<&M::m_SelectItemList>(eDB::SELECT, "Selects"),
    Table<&M::m_CharacterChs>(eDB::CHARACTER_CH, "CharacterChs"),
    Table<&M::m_EffectDBs>(eDB::EFFECT_DB, "EffectDBs"),
    Table<&M::m_TextStorys>(eDB::TEXTSTORY, "TextStorys"),
    Table<&M::m_CharacterSkins>(eDB::CHARACTER_SKIN, "CharacterSkins"),
    Table<&M::m_dicClubRanks>(eDB::CLUB_RANK, "ClubRanks"),
    Table<&M::m_dicClubSkills>(eDB::CLUB_SKILL, "ClubSkills"),
    Table<&M::m_dicClubUsers>(eDB::CLUB_USER, "ClubUsers"),
    Table<&M::cmatchAs>(eDB::CMATCH_A, "CMatchAs"),
    Table<&M::cmatchBs>(eDB::CMATCH_B, "CMatchBs"),
};
// This proves the number of entries, not their order. TableOf indexes by the enum's value, so a
// new table must go in at the position its enumerator has in eDB.
static_assert(std::size(kTables) == static_cast<size_t>(eDB::MAX));

// Indexed by the value of eDB as kTables is, so it must follow the same order.
// CheckCompleteAllLoad logs these names for a table that is still outstanding; a misplaced name
// would point at the wrong table.
constexpr const char* kNames[] = {
    "PROHIBIT",
    "POSITION",
    "CHARACTER",
    "SKILL",
    "TEXT",
    "TEXTCHARACTER",
    "CHAPTER",
    "SCHAPTER",
    "HCHAPTER",
    "H2CHAPTER",
    "MATCH",
    "SMATCH",
    "HMATCH",
    "H2MATCH",
    "RMATCH",
    "BOX",
    "BOXITEM",
    "DROP",
    "EVOLUTION",
    "RANK",
    "MISSION",
    "SMISSION",
    "CMISSION",
    "TUTORIAL_MAN",
    "TUTORIAL_WOMAN",
    "TRIGGERTUTORIAL_MAN",
    "TRIGGERTUTORIAL_WOMAN",
    "TRANSFER",
    "HEROIN_MAN",
    "HEROIN_WOMAN",
    "VEVENT",
    "COLLECTION",
    "CREWARD",
    "LTCHARACTER",
    "GOLD",
    "CRYSTAL",
    "PACKAGE",
    "GACHA_EVENT",
    "GERC",
    "GEGC",
    "GEBC",
    "GEYC",
    "GEPC",
    "GRC",
    "GGC",
    "GBC",
    "GYC",
    "GPC",
    "ITEM",
    "PVPREWARD",
    "STEVENT",
    "DAILYEVENT_A",
    "DAILYEVENT_B",
    "BUFFITEM",
    "TEAM_AFFECTION",
    "ARENABONUS",
    "PVPSEASON",
    "ITEM_COLLECTION",
    "SELENA",
    "ITEM_ADDOPTS",
    "ITEM_ENCHANT",
    "EVENTBOX",
    "JUSTENCS",
    "RETURNUSER",
    "VIP_STORE",
    "SELECT",
    "CHARACTER_CH",
    "EFFECT_DB",
    "TEXTSTORY",
    "CHARACTER_SKIN",
    "CLUB_RANK",
    "CLUB_SKILL",
    "CLUB_USER",
    "CMATCH_A",
    "CMATCH_B",
};
// As above, only the count is checked here; a swapped pair of names would still compile.
static_assert(std::size(kNames) == static_cast<size_t>(eDB::MAX));

// This table has no enumerator of its own. It carries eDB::MAX instead, stands outside kTables,
// and so has no completion flag and no part in the load rate.
const TableDef kUpdateHeroins = Table<&M::m_UpdateHeroinList>(eDB::MAX, "Updateheroins");

// The order of the tables in both flows (the binary flow starts its coroutines in it); the
// player's card handles and current team are refreshed where kRefresh stands. The built-in flow
// merges each sub-table into its target right after it loads and builds the derived tables once
// after the last table (each reads only tables loaded before it).
constexpr eDB kRefresh = eDB::MAX;
// The order carries dependencies. TEXT comes before TEXTCHARACTER and TEXTSTORY, and MATCH before
// its variants, because the built-in flow merges each of those on the spot. The refresh stands
// after the character, chapter and match tables.
constexpr eDB kTableOrder[] = {
    eDB::PROHIBIT,
    eDB::POSITION,
    eDB::CHARACTER,
    eDB::CHARACTER_SKIN,
    eDB::SKILL,
    eDB::TEXT,
    eDB::TEXTCHARACTER,
    eDB::CHAPTER,
    eDB::SCHAPTER,
    eDB::HCHAPTER,
    eDB::H2CHAPTER,
    eDB::MATCH,
    eDB::SMATCH,
    eDB::HMATCH,
    eDB::H2MATCH,
    eDB::RMATCH,
    eDB::CMATCH_A,
    eDB::CMATCH_B,
    kRefresh,
    eDB::BOX,
    eDB::BOXITEM,
    eDB::DROP,
    eDB::EVOLUTION,
    eDB::RANK,
    eDB::MISSION,
    eDB::SMISSION,
    eDB::CMISSION,
    eDB::TUTORIAL_MAN,
    eDB::TUTORIAL_WOMAN,
    eDB::TRIGGERTUTORIAL_MAN,
    eDB::TRIGGERTUTORIAL_WOMAN,
    eDB::TRANSFER,
    eDB::HEROIN_MAN,
    eDB::HEROIN_WOMAN,
    eDB::DAILYEVENT_A,
    eDB::DAILYEVENT_B,
    eDB::RETURNUSER,
    eDB::VEVENT,
    eDB::COLLECTION,
    eDB::CREWARD,
    eDB::LTCHARACTER,
    eDB::GOLD,
    eDB::CRYSTAL,
    eDB::PACKAGE,
    eDB::GACHA_EVENT,
    eDB::GERC,
    eDB::GEGC,
    eDB::GEBC,
    eDB::GEYC,
    eDB::GEPC,
    eDB::GRC,
    eDB::GGC,
    eDB::GBC,
    eDB::GYC,
    eDB::GPC,
    eDB::ITEM,
    eDB::ITEM_COLLECTION,
    eDB::ITEM_ADDOPTS,
    eDB::ITEM_ENCHANT,
    eDB::PVPREWARD,
    eDB::STEVENT,
    eDB::BUFFITEM,
    eDB::TEAM_AFFECTION,
    eDB::ARENABONUS,
    eDB::PVPSEASON,
    eDB::SELENA,
    eDB::EVENTBOX,
    eDB::JUSTENCS,
    eDB::VIP_STORE,
    eDB::SELECT,
    eDB::CHARACTER_CH,
    eDB::EFFECT_DB,
    eDB::TEXTSTORY,
    eDB::CLUB_RANK,
    eDB::CLUB_SKILL,
    eDB::CLUB_USER,
};
// The one extra entry is kRefresh. Like the checks above this is a count only: a table listed
// twice in place of another would pass, and the one left out would never be loaded by the loops.
static_assert(std::size(kTableOrder) == static_cast<size_t>(eDB::MAX) + 1);

// Adds every row of `source` to `target` under its key, in the source's order; a key the target
// holds raises ArgumentException (the rows before it stay).
template <class K, class From, class To>
void Merge(Dictionary<K, brask::Ref<From>>* source, Dictionary<K, brask::Ref<To>>* target)
{
    // ReleaseSubTables sets the chapter and match sub-tables to null, so a null source counts as
    // an empty one.
    if (source == nullptr)
        return;
    // The pointer passed on must convert from From* to To*, so a sub-table's row class has to
    // derive from the target's, as SChapter must from Chapter. No new row is made: source and
    // target refer to the same object, which is why the source can be cleared afterwards.
    source->ForEach([&](const K& key, const brask::Ref<From>& row) { target->Add(key, row.Get()); });
}

// The chapter_id of the last row in value order; 0 for none.
template <class Row> int32_t LastChapterId(KeyedRows<Row>* chapters)
{
    // Each visit overwrites the one before, so the result is the id of the row visited last and
    // not the largest id. Rows visited as 3, 9, 7 give 7.
    int32_t last = 0;
    if (chapters != nullptr)
        chapters->ForEach([&](const int32_t&, const brask::Ref<Row>& row) { last = row->get_chapter_id(); });
    return last;
}

// The story scenarios of a starting card, as the player's record asks for them.
void LoadScenariosOfCard(int32_t defaultCard)
{
    // A plain function with an int32_t parameter, so that it can be installed as the services'
    // scenario loader in MakeFields; the cast back to the enum is made here.
    DBManager::get_Instance()->LoadScenarioXml(static_cast<eDEFAULTCARD>(defaultCard));
}

// Seconds between memory-warning unloads.
constexpr double kMemoryWarningInterval = 3.0;
} // namespace

// The name is meant for logs, so a value outside the table range gives "MAX" instead of raising.
// TableOf, by contrast, refuses the same value.
const char* eDBName(eDB db)
{
    const auto i = static_cast<size_t>(db);
    return i < std::size(kNames) ? kNames[i] : "MAX";
}

// eDB::MAX is refused as well, so the load loops must deal with kRefresh, which has that value,
// before they look a table up.
const TableDef& TableOf(eDB db)
{
    const auto i = static_cast<size_t>(db);
    if (i >= std::size(kTables))
        brask::Throw<System::ArgumentOutOfRangeException>("The table index is not one of the manager's tables.");
    return kTables[i];
}

// The only way to reach this entry: it carries eDB::MAX, which TableOf rejects.
const TableDef& UpdateHeroinTable()
{
    return kUpdateHeroins;
}

// ---- Lifecycle

namespace
{
// Match progress and the mode and shop replies read design rows through the process's manager.
const MatchTables::Lookups kMatchTableLookups = {
    [](int32_t id) -> Match* {
        // The lambdas fill the Lookups struct by position, so their order must match its members.
        // Each fetches the manager anew on every call and holds no pointer to it, so the set stays
        // usable when one manager is replaced by another; without a manager the answer is null,
        // false or 0.
        DBManager* db = DBManager::get_Instance();
        return db != nullptr ? db->GetGameMatch(id) : nullptr;
    },
    [](int32_t id, eCONTENT content, eSTORYMODE mode) -> Chapter* {
        DBManager* db = DBManager::get_Instance();
        return db != nullptr ? db->GetGameChapter(id, content, mode) : nullptr;
    },
    [](int32_t id) -> Chapter* {
        DBManager* db = DBManager::get_Instance();
        // Takes an id alone, unlike the lookup before it, which also needs the content and the
        // story mode.
        return db != nullptr ? db->GetAllNormalGameChapter(id) : nullptr;
    },
    [](eCONTENT content, eSTORYMODE mode) -> MatchTables::ChapterList* {
        DBManager* db = DBManager::get_Instance();
        return db != nullptr ? db->GetGameChapterList(content, mode) : nullptr;
    },
    [](int32_t id) {
        DBManager* db = DBManager::get_Instance();
        // The array is made in MakeFields, so a manager can exist before it does; both are tested.
        if (db == nullptr || db->arLastChapterId == nullptr)
            return false;
        // Compares with the three slots that SetLastChapterIds fills, one for each chapter table
        // it reads.
        for (int32_t last : *db->arLastChapterId)
            if (last == id)
                return true;
        return false;
    },
    // Without the level table (or past it) a view shows no experience rather than failing.
    [](int32_t level) {
        DBManager* db = DBManager::get_Instance();
        try
        {
            // Only the script runtime's exceptions are turned into 0. Any other C++ exception
            // passes through to the caller.
            return db != nullptr ? db->GetTotalReqExp(level) : 0;
        }
        catch (const brask::ScriptException&)
        {
            return 0;
        }
    },
    [] {
        DBManager* db = DBManager::get_Instance();
        try
        {
            // A null row and a raised script exception both end as rank 0, so the caller cannot
            // tell a missing table from an absent top row.
            Rank* top = db != nullptr ? db->GetMaxRank() : nullptr;
            return top != nullptr ? top->get_Pl_Rank() : 0;
        }
        catch (const brask::ScriptException&)
        {
            return 0;
        }
    },
    // The mode and shop replies' league seasons, VIP store and packages.
    [](int32_t id) -> Pvpseason* {
        DBManager* db = DBManager::get_Instance();
        return db != nullptr ? db->GetPVPSeasonInfo(id) : nullptr;
    },
    [](int32_t id) -> Vipstore* {
        DBManager* db = DBManager::get_Instance();
        return db != nullptr ? db->GetVipStore(id) : nullptr;
    },
    [](int32_t id) -> package* {
        DBManager* db = DBManager::get_Instance();
        return db != nullptr ? db->GetPackage(id) : nullptr;
    },
    [](int32_t id) -> Transfer* {
        DBManager* db = DBManager::get_Instance();
        return db != nullptr ? db->GetTransfer(id) : nullptr;
    },
    [](int32_t id) -> BuffItem* {
        DBManager* db = DBManager::get_Instance();
        return db != nullptr ? db->GetBuffItem(id) : nullptr;
    },
};
// The club rules read the member grades and club levels through the process's manager.
const ClubManager::Lookups kClubLookups = {
    [](int32_t grade) -> ClubUser* {
        // Filled by position like the match lookups above, with the same null answer when there is
        // no manager.
        DBManager* db = DBManager::get_Instance();
        return db != nullptr ? db->GetClubUser(grade) : nullptr;
    },
    [](int32_t level) -> ClubRank* {
        DBManager* db = DBManager::get_Instance();
        return db != nullptr ? db->GetClubRank(level) : nullptr;
    },
};
} // namespace

void DBManager::RefreshHandleAndTeam()
{
    // Cards built on the device from now on get handles above every held card's.
    HandleGenerator::Instance().Refresh();
    // The current team goes back to the static index (1), which is stored as the player's choice.
    PlayerState::Instance().teams.set_CurTeamIdx(TeamFormations::CurTeamIdxStatic());
}

// Makes the containers and hands them to the code that reads them. Awake, both load flows and
// several getters call it, so whichever runs first does the work and the later calls return at
// once. Containers start empty; the loads fill them in place.
void DBManager::MakeFields()
{
    // This one array stands for the whole set: if it exists, the fields below are taken as made.
    // Running the block twice would replace filled containers with empty ones.
    if (m_arLoadComplete != nullptr)
        return;
    // Three slots, in the order SetLastChapterIds writes them: m_GameChapters, hchapters,
    // h2chapters.
    arLastChapterId = brask::Array<int32_t>::New(3);
    CompleteCheckXmlList = StringList::New();
    // One flag per table, indexed by eDB. The download counts below have one entry more, so that
    // eDB::MAX is a valid index there too.
    m_arLoadComplete = brask::Array<bool>::New(static_cast<uintptr_t>(eDB::MAX));
    m_arDownloadCount = brask::Array<int32_t>::New(static_cast<uintptr_t>(eDB::MAX) + 1);
    m_GivenUpLoads = System::Collections::Generic::List<brask::Ref<DBTableReload>>::New();
    m_Positions = KeyedRows<Position>::New();
    m_Characters = KeyedRows<Character>::New();
    m_CharacterSkins = KeyedRows<CharacterSkin>::New();
    m_Skills = KeyedRows<Skill>::New();
    m_Texts = KeyedRows<Text>::New();
    m_TextCharacters = KeyedRows<TextCharacter>::New();
    m_TextStorys = KeyedRows<TextStory>::New();
    m_GameChapters = KeyedRows<Chapter>::New();
    m_SpecialGameChapters = KeyedRows<Chapter>::New();
    m_ChallengeGameChapters = KeyedRows<Chapter>::New();
    m_HellGameChapters = KeyedRows<Chapter>::New();
    m_GameMatch = KeyedRows<Match>::New();
    m_Evolutions = KeyedRows<Evolution>::New();
    // A RowsOf container keeps file order and accepts repeated keys, while a KeyedRows container
    // refuses them. Changing a field from one to the other changes which AddRows overload its
    // table entry uses, and so what happens to a file with a repeated key.
    m_Ranks = RowsOf<Rank>::New();
    m_Missions = KeyedRows<Mission>::New();
    m_SMissions = KeyedRows<SMission>::New();
    m_CMissions = KeyedRows<CMission>::New();
    m_Collections = KeyedRows<Collection>::New();
    m_CharacterChs = KeyedRows<CharacterCh>::New();
    m_EffectDBs = KeyedRows<EffectDB>::New();
    m_Items = KeyedRows<Item>::New();
    m_Enchants = KeyedRows<Enchant>::New();
    m_Selenas = RowsOf<Selena>::New();
    m_Boxs = KeyedRows<Box>::New();
    m_BoxItems = KeyedRows<Boxitem>::New();
    m_Drops = KeyedRows<Drop>::New();
    m_Tutorials = RowsOf<Tutorial>::New();
    m_Tutorial2s = RowsOf<Tutorial2>::New();
    m_TriggerTutorials = RowsOf<TriggerTutorial>::New();
    m_TriggerTutorial2s = RowsOf<TriggerTutorial2>::New();
    m_Transfers = KeyedRows<Transfer>::New();
    m_HeroinManList = RowsOf<Heroin>::New();
    m_HeroinWomanList = RowsOf<Heroin2>::New();
    m_DailyEventAList = RowsOf<DailyeventA>::New();
    m_DailyEventBList = RowsOf<DailyeventB>::New();
    m_VeventList = RowsOf<Vevent>::New();
    m_UpdateHeroinList = RowsOf<Updateheroin>::New();
    m_ProhibitList = RowsOf<Prohibit>::New();
    // No table entry names this field, so rows do not reach it through AddTo.
    m_StoryEventList = ScenarioMatchList::New();
    // The sub-tables from here to cmatchBs are staging places: their rows are merged into the
    // chapter and match containers above. The binary flow then drops them, the built-in flow keeps
    // them.
    schapters = KeyedRows<SChapter>::New();
    hchapters = KeyedRows<HChapter>::New();
    h2chapters = KeyedRows<H2Chapter>::New();
    smatchs = KeyedRows<SMatch>::New();
    hmatchs = KeyedRows<HMatch>::New();
    h2matchs = KeyedRows<H2Match>::New();
    rmatchs = KeyedRows<RMatch>::New();
    cmatchAs = KeyedRows<CMatchA>::New();
    cmatchBs = KeyedRows<CMatchB>::New();
    m_QuietDailyEventList = RowsOf<ReturnUser>::New();
    m_CRewardList = RowsOf<CReward>::New();
    m_LtCharacterList = RowsOf<LtCharacter>::New();
    m_PurchaseGoldList = RowsOf<Gold>::New();
    m_Crystals = KeyedRows<crystal>::New();
    m_Packages = KeyedRows<package>::New();
    m_GachaEvents = KeyedRows<GachaEvent>::New();
    m_GERCs = RowsOf<GERC>::New();
    m_GEGCs = RowsOf<GEGC>::New();
    m_GEBCs = RowsOf<GEBC>::New();
    m_GEYCs = RowsOf<GEYC>::New();
    m_GEPCs = RowsOf<GEPC>::New();
    m_GRCs = RowsOf<GRC>::New();
    m_GGCs = RowsOf<GGC>::New();
    m_GBCs = RowsOf<GBC>::New();
    m_GYCs = RowsOf<GYC>::New();
    m_GPCs = RowsOf<GPC>::New();
    m_ItemCollections = RowsOf<ItemCollection>::New();
    m_ItemAddOpts = KeyedRows<ItemAddOpt>::New();
    m_PVPRewards = RowsOf<PvpRewardLink>::New();
    m_StEvents = KeyedRows<StEvent>::New();
    m_BuffItems = RowsOf<BuffItem>::New();
    m_TaEvents = KeyedRows<TaEvent>::New();
    m_ArenaBonuses = RowsOf<ArenaBonus>::New();
    m_PVPseasons = KeyedRows<Pvpseason>::New();
    m_EventBoxs = RowsOf<EventBox>::New();
    m_JustEncs = KeyedRows<Justenc>::New();
    m_VipStores = KeyedRows<Vipstore>::New();
    m_SelectItemList = RowsOf<Select>::New();
    m_dicClubRanks = KeyedRows<ClubRank>::New();
    m_dicClubSkills = KeyedRows<ClubSkill>::New();
    m_dicClubUsers = KeyedRows<ClubUser>::New();
    // These four group rows, each key holding a list. No table entry names them, so no file is
    // added to them directly.
    m_CharacterSkinListByBaseID = Dictionary<int32_t, brask::Ref<RowsOf<CharacterSkin>>>::New();
    m_CollectionListByElement = Dictionary<eColElement, brask::Ref<RowsOf<Collection>>>::New();
    m_GachaTables = Dictionary<eGachaTable, brask::Ref<RowsOf<GachaTable>>>::New();
    m_SelectItemDic = Dictionary<int32_t, brask::Ref<RowsOf<Select>>>::New();
    // Starting the clock here means that a memory warning within the first three seconds is
    // skipped.
    lstTime = System::DateTime::get_Now();
    // A positive limit set beforehand is kept; zero or a negative number falls back to the
    // default.
    if (m_MaxTableDownloads <= 0)
        m_MaxTableDownloads = c_DefaultMaxTableDownloads;
    // The rows' own lookups read these containers from now on.
    TableHolders::SetPositions(m_Positions);
    // The holders receive the container objects, still empty at this point, and not the manager's
    // fields. A container named in these calls must therefore be filled or cleared in place;
    // assigning a new one to the field would leave the holder on the old one.
    TableHolders::SetCharacters(m_Characters);
    TableHolders::SetCharacterSkins(m_CharacterSkins);
    TableHolders::SetEvolutions(m_Evolutions);
    TableHolders::SetTexts(m_Texts);
    TableHolders::SetCollections(m_Collections);
    TableHolders::SetCharacterChs(m_CharacterChs);
    TableHolders::SetEffectDBs(m_EffectDBs);
    TableHolders::SetDrops(m_Drops);
    TableHolders::SetSkills(m_Skills);
    TableHolders::SetItems(m_Items);
    TableHolders::SetEnchants(m_Enchants);
    TableHolders::SetJustencs(m_JustEncs);
    TableHolders::SetItemAddOpts(m_ItemAddOpts);
    TableHolders::SetBoxes(m_Boxs);
    TableHolders::SetBoxItems(m_BoxItems);
    TableHolders::SetCrystals(m_Crystals);
    TableHolders::SetBuffItems(m_BuffItems);
    TableHolders::SetGachaTables(m_GachaTables);
    TableHolders::SetStEvents(m_StEvents);
    TableHolders::SetSMissions(m_SMissions);
    TableHolders::SetSelenas(m_Selenas);
    TableHolders::SetPvpRewardLinks(m_PVPRewards);
    TableHolders::SetArenaBonuses(m_ArenaBonuses);
    // These three hooks belong to the process and not to this object, and ResetForTests has to
    // take them out again.
    services::SetScenarioLoader(&LoadScenariosOfCard);
    MatchTables::Install(&kMatchTableLookups);
    ClubManager::Install(&kClubLookups);
}

// The fields are made before the prohibited-word check is installed, so a check that arrives
// straight afterwards finds its containers.
void DBManager::Awake()
{
    SingletonBehaviour<DBManager>::Awake();
    MakeFields();
    // The boxes that send the player's texts (mail, greeting) check them through the services.
    services::SetProhibitedCheck([](brask::String* text, bool title, bool contents) {
        // The lambda captures nothing and looks the instance up at each call, so it does not
        // outlive its manager with a stale pointer. The Ref holds the manager during the check.
        // With no manager no text counts as prohibited.
        brask::Ref<DBManager> db = s_Instance.Get();
        return db != nullptr && db->IsProhibited(text, title, contents);
    });
}

// Undoes Awake and MakeFields in turn. The owning game object has to go first, while s_Instance
// can still name it; the base class is reset next, and the hooks and holders last.
void DBManager::ResetForTests()
{
    if (s_Instance != nullptr)
    {
        brask::Ref<KestoEngine::GameObject> owner = s_Instance->get_gameObject();
        // The owner is destroyed along with the component, so the object that carried the manager
        // does not stay behind for the next test.
        if (owner != nullptr)
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(owner.Get()));
    }
    SingletonBehaviour<DBManager>::ResetForTests();
    // From here each hook set by Awake or MakeFields is cleared, so that the next test begins
    // without lookups into the old tables.
    services::SetProhibitedCheck(nullptr);
    TableHolders::Reset();
    services::SetScenarioLoader(nullptr);
    MatchTables::Install(nullptr);
    ClubManager::Install(nullptr);
}

// ---- Load flows

float DBManager::GetRateLoadXml()
{
    // Makes the flag array if need be, so the division below never has a missing array or a zero
    // length.
    MakeFields();
    int32_t loaded = 0;
    for (bool flag : *m_arLoadComplete)
        loaded += flag ? 1 : 0;
    // With 75 tables, 30 raised flags give 0.4. The share counts tables and not bytes, so a large
    // table moves it no further than a small one. In the binary flow a table without a row class
    // keeps its flag down and the share under 1.
    return static_cast<float>(loaded) / static_cast<float>(m_arLoadComplete->Length());
}

// Loads the built-in tables one after another within this call. Each sub-table is merged as soon
// as it is read; the derived tables follow, then all flags go up and the end action runs. It
// shares m_IsLoaded with LoadAllBinary, so only the first of the two flows to be started does any
// loading.
void DBManager::AllLoadResourceXml(eBinaryLoad eResourceLoad, System::Action* EndLoadAction)
{
    MakeFields();
    m_EndLoadAction = EndLoadAction;
    m_eResourceLoad = eResourceLoad;
    if (m_IsLoaded)
        return;
    KestoEngine::Debug::Log(S("AllLoadResourceXml"));
    // Set before the first table is read, so a call made from inside the load returns at the test
    // above and does not start over.
    m_IsLoaded = true;
    brask::String* folder = S("DB");
    for (eDB db : kTableOrder)
    {
        // Must come before TableOf, which raises for this value.
        if (db == kRefresh)
        {
            RefreshHandleAndTeam();
            continue;
        }
        const TableDef& table = TableOf(db);
        if (table.rowClass == nullptr)
            continue;
        LoadResourceXml(S(table.file), db, folder);
        switch (db)
        {
            case eDB::TEXTCHARACTER:
                // Merge raises on a key already held, so a text id must be unique across the three
                // text files. The emptied container stays in its field, and the rows live on in
                // m_Texts.
                Merge(m_TextCharacters.Get(), m_Texts.Get());
                m_TextCharacters->Clear();
                break;
            case eDB::TEXTSTORY:
                Merge(m_TextStorys.Get(), m_Texts.Get());
                m_TextStorys->Clear();
                break;
            // The three chapter variants go to three separate containers, so the same chapter id
            // may appear in each. Their sub-tables are not cleared, and SetLastChapterIds reads
            // two of them at the end of this flow.
            case eDB::SCHAPTER: Merge(schapters.Get(), m_SpecialGameChapters.Get()); break;
            case eDB::HCHAPTER: Merge(hchapters.Get(), m_ChallengeGameChapters.Get()); break;
            case eDB::H2CHAPTER: Merge(h2chapters.Get(), m_HellGameChapters.Get()); break;
            // The match variants all share m_GameMatch with the MATCH table, so an id must be
            // unique across the seven files. Id 500 in both Matchs and SMatchs would raise
            // ArgumentException and end the load here.
            case eDB::SMATCH: Merge(smatchs.Get(), m_GameMatch.Get()); break;
            case eDB::HMATCH: Merge(hmatchs.Get(), m_GameMatch.Get()); break;
            case eDB::H2MATCH: Merge(h2matchs.Get(), m_GameMatch.Get()); break;
            case eDB::RMATCH: Merge(rmatchs.Get(), m_GameMatch.Get()); break;
            case eDB::CMATCH_A: Merge(cmatchAs.Get(), m_GameMatch.Get()); break;
            case eDB::CMATCH_B: Merge(cmatchBs.Get(), m_GameMatch.Get()); break;
            default: break;
        }
    }
    // Waits for the last table, because the derived tables may draw on rows from several files,
    // the merged ones included.
    BuildDerivedTables();
    // Raises every flag, also for a table that the loop skipped, so the rate reads 1 and
    // CheckCompleteAllLoad finds nothing outstanding.
    for (bool& flag : *m_arLoadComplete)
        flag = true;
    // Taken before it runs, so the end action runs once even if it starts a load itself.
    brask::Ref<System::Action> end = m_EndLoadAction;
    m_EndLoadAction = nullptr;
    // A caller may pass no action; the load itself is complete either way.
    if (end != nullptr)
        end->Invoke();
    // Works here because this flow leaves hchapters and h2chapters in place; after a release both
    // would count as empty and give 0.
    SetLastChapterIds();
}

// Starts one coroutine per table and returns without waiting for them. Merging, derived tables and
// the end action are left to CheckCompleteAllLoad, which acts only when every flag is up.
void DBManager::LoadAllBinary(System::Action* EndLoadAction)
{
    MakeFields();
    // Stored before the m_IsLoaded test, so a second call during a load starts nothing but
    // replaces the action that will run at its end.
    m_EndLoadAction = EndLoadAction;
    if (m_IsLoaded)
        return;
    KestoEngine::Debug::Log(S("LoadAllXml"));
    m_IsLoaded = true;
    for (eDB db : kTableOrder)
    {
        if (db == kRefresh)
        {
            RefreshHandleAndTeam();
            continue;
        }
        // A table without its row class cannot be read: its flag stays false, and the
        // completion check names it.
        if (TableOf(db).rowClass == nullptr)
            continue;
        // Coroutines may finish in another order than they were started in. For that reason
        // nothing is merged in this loop, unlike in the built-in flow.
        StartCoroutine(LoadBinaryFile(S(TableOf(db).file), db));
    }
    // Covers the case where all flags are up by the time the loop ends; otherwise it logs the
    // first table still missing and returns.
    CheckCompleteAllLoad();
}

// The gate at the end of the binary flow, built to be called repeatedly: it returns early while a
// table is missing and completes the load once. The steps after the gate depend on their order,
// since each reads what the next one changes.
void DBManager::CheckCompleteAllLoad()
{
    MakeFields();
    for (int32_t i = 0; i < static_cast<int32_t>(eDB::MAX); ++i)
    {
        // Stops at the first lowered flag in eDB order, so the log names one table even when
        // several are missing. With SKILL and BOX both outstanding it prints only SKILL.
        if (!(*m_arLoadComplete)[i])
        {
            KestoEngine::Debug::Log(S(eDBName(static_cast<eDB>(i))));
            return;
        }
    }
    // The waiting action doubles as the mark that completion is still due. It is cleared below, so
    // a further call ends here; without this a second merge would meet its own keys in the targets
    // and raise. Merging and release therefore happen only while an action is waiting.
    if (m_EndLoadAction == nullptr)
        return;
    // From the chapter sub-tables, before they are merged.
    SetLastChapterIds();
    // The derived tables are built on the merged containers, so merging comes first. The release
    // comes last, as merging still needs the sub-tables.
    MergeSubTables();
    BuildDerivedTables();
    ReleaseSubTables();
    brask::Ref<System::Action> end = m_EndLoadAction;
    // Cleared before the call, so an action that comes back into CheckCompleteAllLoad is not run
    // again. The local Ref keeps it alive in the meantime.
    m_EndLoadAction = nullptr;
    end->Invoke();
}

// Slot 0 belongs to m_GameChapters, 1 to hchapters and 2 to h2chapters; schapters has no slot. An
// empty or null table gives 0, so this must run before ReleaseSubTables.
void DBManager::SetLastChapterIds()
{
    (*arLastChapterId)[0] = LastChapterId(m_GameChapters.Get());
    (*arLastChapterId)[1] = LastChapterId(hchapters.Get());
    (*arLastChapterId)[2] = LastChapterId(h2chapters.Get());
}

// The binary flow's counterpart to the switch in AllLoadResourceXml, with the same sources and
// targets; a new sub-table needs a line in both. It may run only once per load, because Merge
// raises on keys already held. If a merge raises, the ones before it stay done.
void DBManager::MergeSubTables()
{
    Merge(schapters.Get(), m_SpecialGameChapters.Get());
    Merge(hchapters.Get(), m_ChallengeGameChapters.Get());
    Merge(h2chapters.Get(), m_HellGameChapters.Get());
    Merge(smatchs.Get(), m_GameMatch.Get());
    Merge(hmatchs.Get(), m_GameMatch.Get());
    Merge(h2matchs.Get(), m_GameMatch.Get());
    Merge(rmatchs.Get(), m_GameMatch.Get());
    Merge(cmatchAs.Get(), m_GameMatch.Get());
    Merge(cmatchBs.Get(), m_GameMatch.Get());
    Merge(m_TextCharacters.Get(), m_Texts.Get());
    Merge(m_TextStorys.Get(), m_Texts.Get());
}

// The rows survive, as the merged containers refer to them. The two text tables are emptied but
// stay in their fields, while the others become null, which Merge and LastChapterId read as empty.
// None of these containers was given to TableHolders, so no holder is left with a dropped one.
void DBManager::ReleaseSubTables()
{
    m_TextCharacters->Clear();
    m_TextStorys->Clear();
    schapters = nullptr;
    hchapters = nullptr;
    h2chapters = nullptr;
    smatchs = nullptr;
    hmatchs = nullptr;
    h2matchs = nullptr;
    rmatchs = nullptr;
    cmatchAs = nullptr;
    cmatchBs = nullptr;
}

// ---- Getters

Position* DBManager::GetPosition(eChExpertPosition pos)
{
    return GetData<Position>(pos, m_Positions);
}
Character* DBManager::GetCharacter(int32_t id)
{
    return GetData<Character>(id, m_Characters);
}
CharacterSkin* DBManager::GetCharacterSkin(int32_t id)
{
    return GetData<CharacterSkin>(id, m_CharacterSkins);
}
Skill* DBManager::GetSkill(int32_t id)
{
    return GetData<Skill>(id, m_Skills);
}
// Reads the merged container and not schapters, so in the binary flow a row appears here only
// after completion has merged it.
Chapter* DBManager::GetSpecialGameChapter(int32_t id)
{
    return GetData<Chapter>(id, m_SpecialGameChapters);
}
// Covers ordinary matches and the variants alike, since all are merged into one container. In the
// binary flow the variants are missing until completion; before that only rows from the MATCH
// table can be found.
Match* DBManager::GetGameMatch(int32_t id)
{
    return GetData<Match>(id, m_GameMatch);
}
Evolution* DBManager::GetEvolution(int32_t id)
{
    return GetData<Evolution>(id, m_Evolutions);
}
Mission* DBManager::GetMission(int32_t key)
{
    return GetData<Mission>(key, m_Missions);
}
SMission* DBManager::GetSMission(int32_t key)
{
    return GetData<SMission>(key, m_SMissions);
}
CMission* DBManager::GetCMission(int32_t key)
{
    return GetData<CMission>(key, m_CMissions);
}

Collection* DBManager::GetCollection(int32_t id)
{
    return GetData<Collection>(id, m_Collections);
}
CharacterCh* DBManager::GetCharacterCh(int32_t id)
{
    return GetData<CharacterCh>(id, m_CharacterChs);
}
EffectDB* DBManager::GetEffectDB(eCnEffect effectType)
{
    return GetData<EffectDB>(effectType, m_EffectDBs);
}

Item* DBManager::GetItem(int32_t id)
{
    return GetData<Item>(id, m_Items);
}

// Builds a new list at each call, so a caller may change the list without touching the table,
// though the rows in it are the table's own. With no matching row the list is empty, not null.
// Unlike the getters by position further down it does not call MakeFields, so the manager must
// have been set up.
RowsOf<Selena>* DBManager::GetSelenaList(uint8_t defaultcard)
{
    RowsOf<Selena>* list = RowsOf<Selena>::New();
    for (int32_t i = 0; i < m_Selenas->get_Count(); ++i)
        if (Selena* row = m_Selenas->get_Item(i); row->get_Sn_Type() == defaultcard)
            list->Add(row);
    return list;
}

Selena* DBManager::GetSelenaInfo(int32_t nID)
{
    // The table is a list and has no index by id, so each call walks it from the start. If an id
    // is repeated, the first row in file order wins; if there is none, the result is null.
    for (int32_t i = 0; i < m_Selenas->get_Count(); ++i)
        if (Selena* row = m_Selenas->get_Item(i); row->get_Sn_id() == nID)
            return row;
    return nullptr;
}
Box* DBManager::GetBox(int32_t id)
{
    return GetData<Box>(id, m_Boxs);
}
Boxitem* DBManager::GetBoxItem(int32_t id)
{
    return GetData<Boxitem>(id, m_BoxItems);
}
Drop* DBManager::GetDrop(int32_t id)
{
    return GetData<Drop>(id, m_Drops);
}
Transfer* DBManager::GetTransfer(int32_t id)
{
    return GetData<Transfer>(id, m_Transfers);
}

ItemAddOpt* DBManager::GetItemAddOpt(int32_t id)
{
    return GetData<ItemAddOpt>(id, m_ItemAddOpts);
}
Justenc* DBManager::GetDefinteEnchantInfo(int32_t enchant)
{
    return GetData<Justenc>(enchant, m_JustEncs);
}
TaEvent* DBManager::GetTaEvent(int32_t nKey)
{
    return GetData<TaEvent>(nKey, m_TaEvents);
}
// Looks in the crystal table, by key. GetPurchaseGold below reads another table, and by position.
crystal* DBManager::GetPurchaseCash(int32_t id)
{
    return GetData<crystal>(id, m_Crystals);
}
package* DBManager::GetPackage(int32_t id)
{
    return GetData<package>(id, m_Packages);
}
GachaEvent* DBManager::GetGachaEvent(int32_t id)
{
    return GetData<GachaEvent>(id, m_GachaEvents);
}
Pvpseason* DBManager::GetPVPSeasonInfo(int32_t id)
{
    return GetData<Pvpseason>(id, m_PVPseasons);
}
StEvent* DBManager::GetStEvent(int32_t id)
{
    return GetData<StEvent>(id, m_StEvents);
}
Vipstore* DBManager::GetVipStore(int32_t id)
{
    return GetData<Vipstore>(id, m_VipStores);
}
ClubRank* DBManager::GetClubRank(int32_t nRank)
{
    return GetData<ClubRank>(nRank, m_dicClubRanks);
}
ClubSkill* DBManager::GetClubSkill(int32_t nBuild)
{
    return GetData<ClubSkill>(nBuild, m_dicClubSkills);
}
ClubUser* DBManager::GetClubUser(int32_t nGrade)
{
    return GetData<ClubUser>(nGrade, m_dicClubUsers);
}
// The argument is a position and not a key: 0 is the first row of the file. An index outside the
// list raises in get_Item instead of giving null, so callers need to stay within the row count.
CReward* DBManager::GetCReward(int32_t index)
{
    // Called so that an early request finds an empty list, whose get_Item raises a range error,
    // and not a null field.
    MakeFields();
    return m_CRewardList->get_Item(index);
}
Gold* DBManager::GetPurchaseGold(int32_t index)
{
    MakeFields();
    return m_PurchaseGoldList->get_Item(index);
}
// By position in file order, as GetCReward is; reordering the rows of the file changes what an
// index means.
PvpRewardLink* DBManager::GetPVPRewardItem(int32_t nIndex)
{
    MakeFields();
    return m_PVPRewards->get_Item(nIndex);
}
// Again a position in the list, which is filled from the ReturnUsers file.
ReturnUser* DBManager::GetQuietDailyEvent(int32_t idx)
{
    MakeFields();
    return m_QuietDailyEventList->get_Item(idx);
}

// Lets an ever-growing counter walk round the list: with 3 rows, idx 7 gives row 7 % 3 = 1. The
// remainder keeps the sign of idx, so the argument has to be zero or more to land on a row.
Updateheroin* DBManager::GetUpdateHeroinIndex(int32_t idx)
{
    MakeFields();
    const int32_t count = m_UpdateHeroinList->get_Count();
    // The runtime's remainder by zero raises; C++'s would be undefined.
    if (count == 0)
        brask::Throw<System::DivideByZeroException>("Attempted to divide by zero.");
    return m_UpdateHeroinList->get_Item(idx % count);
}

// ---- Memory warning

void DBManager::ReceivedMemoryWarning(brask::String* msg)
{
    // lstTime is first set in MakeFields, so the comparison below needs it to have run.
    MakeFields();
    const System::DateTime now = System::DateTime::get_Now();
    // Unloading unused assets is costly and warnings can come in bursts, so they are thinned out.
    // After an unload at 0 s, a warning at 2 s is skipped and one at 4 s unloads again; a gap of
    // exactly 3 s also passes.
    if ((now - lstTime).get_TotalSeconds() < kMemoryWarningInterval)
    {
        KestoEngine::Debug::Log(S("ReceivedMemoryWarning Skip"));
        return;
    }
    // Moved only when an unload follows. If skipped warnings moved it too, a steady stream less
    // than three seconds apart would hold off unloading for good.
    lstTime = now;
    KestoEngine::Debug::Log(S("ReceivedMemoryWarning "));
    KestoEngine::Resources::UnloadUnusedAssets();
}

// Starts again the load that this object describes, with m_Kind choosing the loader and the fields
// it needs. The XML kind is a direct call, while the others start a coroutine on the manager, so
// returning from Run does not mean that the rows are there.
void DBTableReload::Run()
{
    // Fetched when the reload runs and not kept from when it was recorded, so the coroutine is
    // started on the manager that is current at that moment.
    DBManager* manager = DBManager::get_Instance();
    if (m_Kind == kTree)
        manager->StartCoroutine(manager->LoadTreeXmlCoroutine(m_FileName, m_RootClass, m_Target));
    else if (m_Kind == kXml)
        manager->LoadXml(m_FileName, m_Table);
    else if (m_Kind == kBundle)
        manager->StartCoroutine(manager->LoadXmlAsset(m_FileName));
    else
        manager->StartCoroutine(manager->LoadBinaryFile(m_FileName, m_Table));
}

// Registers the file name, the target and Run under the names given as strings. The kind, the
// table and the root class are not listed, so they are not visible as fields by name.
void DBTableReload::Register(brask::ClassBuilder<DBTableReload>& c)
{
    c.Name("", "DBTableReload")
        .Field("m_FileName", &DBTableReload::m_FileName)
        .Field("m_Target", &DBTableReload::m_Target)
        .Method("Run", &DBTableReload::Run);
}

// The strings are the names known to the runtime and are separate from the member pointers beside
// them, so renaming a C++ member does not change its registered name. GetText has several
// overloads; Overload picks the one that takes a single string, as a bare member pointer would be
// ambiguous.
void DBManager::Register(brask::ClassBuilder<DBManager>& c)
{
    c.Name("", "DBManager")
        .Field("arLastChapterId", &DBManager::arLastChapterId)
        .Field("CompleteCheckXmlList", &DBManager::CompleteCheckXmlList)
        .Field("m_EndLoadAction", &DBManager::m_EndLoadAction)
        .Field("m_arLoadComplete", &DBManager::m_arLoadComplete)
        .Field("m_Positions", &DBManager::m_Positions, BRASK_FIELD_PRIVATE)
        .Field("m_Characters", &DBManager::m_Characters, BRASK_FIELD_PRIVATE)
        .Field("m_CharacterSkins", &DBManager::m_CharacterSkins, BRASK_FIELD_PRIVATE)
        .Field("m_Skills", &DBManager::m_Skills, BRASK_FIELD_PRIVATE)
        .Field("m_Texts", &DBManager::m_Texts, BRASK_FIELD_PRIVATE)
        .Field("m_TextCharacters", &DBManager::m_TextCharacters, BRASK_FIELD_PRIVATE)
        .Field("m_TextStorys", &DBManager::m_TextStorys, BRASK_FIELD_PRIVATE)
        .Field("m_GameChapters", &DBManager::m_GameChapters, BRASK_FIELD_PRIVATE)
        .Field("m_SpecialGameChapters", &DBManager::m_SpecialGameChapters, BRASK_FIELD_PRIVATE)
        .Field("m_ChallengeGameChapters", &DBManager::m_ChallengeGameChapters, BRASK_FIELD_PRIVATE)
        .Field("m_HellGameChapters", &DBManager::m_HellGameChapters, BRASK_FIELD_PRIVATE)
        .Field("m_GameMatch", &DBManager::m_GameMatch, BRASK_FIELD_PRIVATE)
        .Field("m_Evolutions", &DBManager::m_Evolutions, BRASK_FIELD_PRIVATE)
        .Field("m_Ranks", &DBManager::m_Ranks, BRASK_FIELD_PRIVATE)
        .Field("m_Missions", &DBManager::m_Missions, BRASK_FIELD_PRIVATE)
        .Field("m_SMissions", &DBManager::m_SMissions, BRASK_FIELD_PRIVATE)
        .Field("m_CMissions", &DBManager::m_CMissions, BRASK_FIELD_PRIVATE)
        .Field("m_Collections", &DBManager::m_Collections, BRASK_FIELD_PRIVATE)
        .Field("m_CharacterChs", &DBManager::m_CharacterChs, BRASK_FIELD_PRIVATE)
        .Field("m_EffectDBs", &DBManager::m_EffectDBs, BRASK_FIELD_PRIVATE)
        .Field("m_Items", &DBManager::m_Items, BRASK_FIELD_PRIVATE)
        .Field("m_Enchants", &DBManager::m_Enchants, BRASK_FIELD_PRIVATE)
        .Field("m_Selenas", &DBManager::m_Selenas, BRASK_FIELD_PRIVATE)
        .Field("m_Boxs", &DBManager::m_Boxs, BRASK_FIELD_PRIVATE)
        .Field("m_BoxItems", &DBManager::m_BoxItems, BRASK_FIELD_PRIVATE)
        .Field("m_Drops", &DBManager::m_Drops, BRASK_FIELD_PRIVATE)
        .Field("m_Tutorials", &DBManager::m_Tutorials, BRASK_FIELD_PRIVATE)
        .Field("m_Tutorial2s", &DBManager::m_Tutorial2s, BRASK_FIELD_PRIVATE)
        .Field("m_TriggerTutorials", &DBManager::m_TriggerTutorials, BRASK_FIELD_PRIVATE)
        .Field("m_TriggerTutorial2s", &DBManager::m_TriggerTutorial2s, BRASK_FIELD_PRIVATE)
        .Field("m_Transfers", &DBManager::m_Transfers, BRASK_FIELD_PRIVATE)
        .Field("m_HeroinManList", &DBManager::m_HeroinManList, BRASK_FIELD_PRIVATE)
        .Field("m_HeroinWomanList", &DBManager::m_HeroinWomanList, BRASK_FIELD_PRIVATE)
        .Field("m_DailyEventAList", &DBManager::m_DailyEventAList, BRASK_FIELD_PRIVATE)
        .Field("m_DailyEventBList", &DBManager::m_DailyEventBList, BRASK_FIELD_PRIVATE)
        .Field("m_VeventList", &DBManager::m_VeventList, BRASK_FIELD_PRIVATE)
        .Field("m_UpdateHeroinList", &DBManager::m_UpdateHeroinList, BRASK_FIELD_PRIVATE)
        .Field("m_ProhibitList", &DBManager::m_ProhibitList, BRASK_FIELD_PRIVATE)
        .Field("m_StoryEventList", &DBManager::m_StoryEventList, BRASK_FIELD_PRIVATE)
        .Field("schapters", &DBManager::schapters, BRASK_FIELD_PRIVATE)
        .Field("hchapters", &DBManager::hchapters, BRASK_FIELD_PRIVATE)
        .Field("h2chapters", &DBManager::h2chapters, BRASK_FIELD_PRIVATE)
        .Field("smatchs", &DBManager::smatchs, BRASK_FIELD_PRIVATE)
        .Field("hmatchs", &DBManager::hmatchs, BRASK_FIELD_PRIVATE)
        .Field("h2matchs", &DBManager::h2matchs, BRASK_FIELD_PRIVATE)
        .Field("rmatchs", &DBManager::rmatchs, BRASK_FIELD_PRIVATE)
        .Field("multyLoadCnt", &DBManager::multyLoadCnt, BRASK_FIELD_PRIVATE)
        .Field("m_MaxTableDownloads", &DBManager::m_MaxTableDownloads)
        .Field("m_arDownloadCount", &DBManager::m_arDownloadCount, BRASK_FIELD_PRIVATE)
        .Field("m_GivenUpLoads", &DBManager::m_GivenUpLoads, BRASK_FIELD_PRIVATE)
        .Method("Awake", &DBManager::Awake)
        .Method("CheckCompleteAllLoad", &DBManager::CheckCompleteAllLoad)
        .Method("GetRateLoadXml", &DBManager::GetRateLoadXml)
        .Method("HasGivenUpLoads", &DBManager::HasGivenUpLoads)
        .Method("HasUnlistedGivenUpLoads", &DBManager::HasUnlistedGivenUpLoads)
        .Method("RetryGivenUpLoads", &DBManager::RetryGivenUpLoads)
        .Method("GetText", brask::Overload<brask::String*(brask::String*)>(&DBManager::GetText))
        .Method("IsProhibited", &DBManager::IsProhibited)
        .Method("RemoveProhibited", &DBManager::RemoveProhibited)
        .Method("ReceivedMemoryWarning", &DBManager::ReceivedMemoryWarning);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterDBManagerClasses()
{
    // Asks for DBManager's class object, which is described by its Register method above.
    brask::ClassOf<DBManager>();
}
} // namespace game
