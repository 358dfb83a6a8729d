#pragma once
// DBManager: the single owner of the game's design data. Its sections:
//   - eDB and eBinaryLoad: the tables of the load flows (their index into m_arLoadComplete) and
//     the modes of the built-in flow;
//   - the table containers, dictionaries by the rows' Key or lists in file order;
//   - the two load flows: AllLoadResourceXml (built-in XML assets, parsed or turned into binary
//     row files first, in one call) and LoadAllBinary (the downloaded binary row files, one
//     coroutine per table under MAX_multyLoadCnt load slots, completed by CheckCompleteAllLoad);
//   - the per-table procedures they share (DBManagerLoad.cpp): WriteBinary, LoadResourceBinary,
//     LoadBinary with its MD5 check and re-download, and the XML loaders;
//   - texts and the word filter (DBManagerTexts.cpp), row getters, the memory warning.
//
// Every table load fills a fresh set of rows and adds them to its container only when the whole
// file has been read and no key repeats, so a failed attempt leaves the container as it was.
// Tables whose row classes are not part of this build have no container yet: their flags stay
// false and the binary flow's completion names the first of them.
//
// The manager's containers are also the tables the rows' own lookups read (TableHolders): the
// text lookup of GetText is TableHolders::GetText, which the game layer's services::GetText
// reaches as well.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/Chapter.h" // eCONTENT
#include "game/core/Singleton.h"
#include "game/data/RowLoader.h"
#include "game/tables/BoxesRows.gen.h"
#include "game/tables/ChainsRows.gen.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/ClubsRows.gen.h"
#include "game/tables/ColosseumRows.gen.h"
#include "game/tables/CollectionsRows.gen.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/EventsRows.gen.h"
#include "game/tables/EvolutionsRows.gen.h"
#include "game/tables/GachaRows.gen.h"
#include "game/tables/HeroinsRows.gen.h"
#include "game/tables/LeaguesRows.gen.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/MissionsRows.gen.h"
#include "game/tables/PositionsRows.gen.h"
#include "game/tables/PresentationRows.gen.h"
#include "game/tables/ProhibitsRows.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/tables/SelenasRows.gen.h"
#include "game/tables/ScenarioTables.h"
#include "game/tables/SkillsRows.gen.h"
#include "game/tables/StonesRows.gen.h"
#include "game/tables/TextTables.h"
#include "game/tables/TransfersRows.gen.h"
#include "game/tables/TutorialsRows.gen.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class Object;
}

namespace game
{
enum class eBinaryLoad : int32_t
{
    NOTHING = 0,
    CREATE_AND_LOAD = 1,
    LOAD = 2,
    MAX = 3,
};

// The player's default card, which picks the story scenarios.
enum class eDEFAULTCARD : int32_t
{
    NOTHING = 0,
    MAN = 1,
    WOMAN = 2,
    MAX = 3,
};

enum class eDB : int32_t
{
    PROHIBIT = 0,
    POSITION = 1,
    CHARACTER = 2,
    SKILL = 3,
    TEXT = 4,
    TEXTCHARACTER = 5,
    CHAPTER = 6,
    SCHAPTER = 7,
    HCHAPTER = 8,
    H2CHAPTER = 9,
    MATCH = 10,
    SMATCH = 11,
    HMATCH = 12,
    H2MATCH = 13,
    RMATCH = 14,
    BOX = 15,
    BOXITEM = 16,
    DROP = 17,
    EVOLUTION = 18,
    RANK = 19,
    MISSION = 20,
    SMISSION = 21,
    CMISSION = 22,
    TUTORIAL_MAN = 23,
    TUTORIAL_WOMAN = 24,
    TRIGGERTUTORIAL_MAN = 25,
    TRIGGERTUTORIAL_WOMAN = 26,
    TRANSFER = 27,
    HEROIN_MAN = 28,
    HEROIN_WOMAN = 29,
    VEVENT = 30,
    COLLECTION = 31,
    CREWARD = 32,
    LTCHARACTER = 33,
    GOLD = 34,
    CRYSTAL = 35,
    PACKAGE = 36,
    GACHA_EVENT = 37,
    GERC = 38,
    GEGC = 39,
    GEBC = 40,
    GEYC = 41,
    GEPC = 42,
    GRC = 43,
    GGC = 44,
    GBC = 45,
    GYC = 46,
    GPC = 47,
    ITEM = 48,
    PVPREWARD = 49,
    STEVENT = 50,
    DAILYEVENT_A = 51,
    DAILYEVENT_B = 52,
    BUFFITEM = 53,
    TEAM_AFFECTION = 54,
    ARENABONUS = 55,
    PVPSEASON = 56,
    ITEM_COLLECTION = 57,
    SELENA = 58,
    ITEM_ADDOPTS = 59,
    ITEM_ENCHANT = 60,
    EVENTBOX = 61,
    JUSTENCS = 62,
    RETURNUSER = 63,
    VIP_STORE = 64,
    SELECT = 65,
    CHARACTER_CH = 66,
    EFFECT_DB = 67,
    TEXTSTORY = 68,
    CHARACTER_SKIN = 69,
    CLUB_RANK = 70,
    CLUB_SKILL = 71,
    CLUB_USER = 72,
    CMATCH_A = 73,
    CMATCH_B = 74,
    MAX = 75,
};
// The member's name ("CHARACTER_SKIN"); "MAX" for MAX and anything outside the table list.
const char* eDBName(eDB db);

// The triggered tutorials' kinds.
enum class eTUTORIAL_TRIGGER : int32_t
{
    STONE = 1,
    MANAGER = 2,
    CHAIN = 4,
    SCOUT = 8,
};

template <class Row> using RowsOf = System::Collections::Generic::List<brask::Ref<Row>>;
using StringList = System::Collections::Generic::List<brask::Ref<brask::String>>;
class DBTableReload;

class DBManager : public SingletonBehaviour<DBManager>
{
    BRASK_CLASS(DBManager, SingletonBehaviour<DBManager>)
public:
    using ByteArray = brask::Array<uint8_t>;

    // The word filter's replacement text.
    static constexpr const char* CLEAN_WORD = "***";
    // The most binary table loads in progress at one time.
    static constexpr int32_t MAX_multyLoadCnt = 5;
    // The default of m_MaxTableDownloads.
    static constexpr int32_t c_DefaultMaxTableDownloads = 3;

    // ---- Load flows
    // The built-in flow: every table from its XML asset "DB/" + name, by the mode; synchronous.
    // A second call of either flow does nothing.
    void AllLoadResourceXml(eBinaryLoad eResourceLoad, System::Action* EndLoadAction);
    // The downloaded-binary flow: one load coroutine per table; returns at once.
    void LoadAllBinary(System::Action* EndLoadAction);
    // Completes the binary flow once every flag is set: merges, derived tables, the end action.
    void CheckCompleteAllLoad();
    // Loaded tables / 75.
    float GetRateLoadXml();
    // A file that still failed after m_MaxTableDownloads downloads, or that the patch list does
    // not name (the content download would never fetch it nor call back), is given up: its load
    // waits until RetryGivenUpLoads asks for it again (the patch scene offers that in its notice),
    // so the load never stops without a word.
    bool HasGivenUpLoads();
    // Some given-up file is one the patch list does not name: asking for it again cannot help,
    // since the content download fetches only what the list names.
    bool HasUnlistedGivenUpLoads();
    // Fetches every given-up file again, each with a fresh count of downloads.
    void RetryGivenUpLoads();
    bool get_IsLoaded() const { return m_IsLoaded; }
    int32_t get_DailyPackageCount() const { return m_DailyPackageCount; }

    // ---- Per-table procedures (DBManagerLoad.cpp)
    // The rows of the table's XML asset (a text asset handle) written as a binary row file at
    // `path`, enciphered. The error of a parse, a row or the file reaches the caller.
    void WriteBinary(eDB table, KestoEngine::Object* xmlAsset, brask::String* path);
    // The table from "{dataPath}/{path}/{FileName}.scab"; errors reach the caller.
    void LoadResourceBinaryFile(brask::String* FileName, eDB table, brask::String* path);
    void LoadResourceBinary(brask::String* TotalPath, eDB table, eDB eDBType);
    // The load coroutine of a downloaded table.
    brask::Enumerator LoadBinaryFile(brask::String* filename, eDB eDBType);
    // One attempt: true when the table was filled; false when a new download has been asked for.
    bool LoadBinary(brask::String* filename, eDB eDBType);
    // The table from its XML asset; nothing when the asset is missing. Errors reach the caller.
    void LoadResourceXml(KestoEngine::Object* xmlAsset, eDB table);
    // The table "path/xmlFileName" of the built-in resources, by m_eResourceLoad.
    void LoadResourceXml(brask::String* xmlFileName, eDB table, brask::String* path);
    // The table from the XML asset of a downloaded bundle: starts its load coroutine, which shares
    // the binary flow's load slots and fetches the bundle (LoadXmlAsset) or the file when missing.
    void LoadXml(brask::String* xmlFileName, eDB DBType);
    brask::Enumerator XmlLoadCoroutine(brask::String* xmlFileName, eDB DBType);
    // Fetches a downloaded XML bundle: checks the stored bytes against the patch list (a mismatch
    // unloads it and downloads the file again), deciphers them, opens the bundle and registers it
    // under the hash of its name.
    brask::Enumerator LoadXmlAsset(brask::String* xmlFileName);
    // The parsed rows of a table's XML asset (the rows so far stay in the list when it fails).
    RowList* CustomParseXml(eDB table, KestoEngine::Object* xmlAsset);
    // The table from XML text; `name` names the text in the error line. Errors reach the caller.
    void LoadResourceXmlText(eDB table, const std::string& name, std::string_view xml);

    // ---- Story scenarios (DBManagerScenario.cpp)
    // The story events of the default card's scenarios into m_StoryEventList, which is emptied
    // first: "MainStoryK" (MAN) or "MainStoryN" (WOMAN), then always "MainStoryC".
    void LoadScenarioXml(eDEFAULTCARD eDefaultCard);
    // The same files into `list`, their roots of class `rootClass`: every name is listed in
    // CompleteCheckXmlList first, then each file is loaded (at once when its bundle is registered).
    void LoadScenarioXml(eDEFAULTCARD eCard, BraskClass* rootClass, ScenarioMatchList* list);
    // Starts LoadTreeXmlCoroutine: the tree file of a downloaded bundle, its rows added to the
    // list (or dictionary) when the root is of class `rootClass`.
    void LoadTreeXml(brask::String* xmlFileName, BraskClass* rootClass, ScenarioMatchList* list);
    void LoadTreeXml(brask::String* xmlFileName, BraskClass* rootClass, ScenarioMatchDictionary* dic);
    // Takes the bundle (fetching it, or downloading the file when it cannot be had: the download's
    // completion loads it again), parses its main asset, releases the bundle, takes the name off
    // CompleteCheckXmlList and, when that empties during a tutorial, moves the tutorial on.
    brask::Enumerator LoadTreeXmlCoroutine(brask::String* xmlFileName, BraskClass* rootClass, brask::Object* target);
    // Parses a tree asset; a root of class `rootClass` that is a TagHeadList (TagHeadDictionary)
    // adds its rows to the list (dictionary). Nothing when the asset is missing; errors go on.
    void LoadResourceTreeXml(KestoEngine::Object* xmlAsset, BraskClass* rootClass, ScenarioMatchList* list);
    void LoadResourceTreeXml(KestoEngine::Object* xmlAsset, BraskClass* rootClass, ScenarioMatchDictionary* dic);
    // Appends every story event of the match base id, in list order.
    void GetScenarioMatchList(int32_t nKey, ScenarioMatchList* refList);
    // The first story event of the match base id at the moment (eSE_TIME), or null.
    ScenarioMatch* GetScenarioMatch(int32_t nKey, int32_t nEventTime);

    // ---- Patch screen
    void LoadUpdateSceneTextXML(KestoEngine::Object* xmlAsset);
    void LoadUpdateSceneHeroinXML(KestoEngine::Object* xmlAsset);
    void LoadUpdateSceneXml();
    // The patch-screen heroine line at idx modulo the row count.
    Updateheroin* GetUpdateHeroinIndex(int32_t idx);

    // ---- Texts and the word filter (DBManagerTexts.cpp)
    brask::String* GetText(Symbol* id_sym);
    brask::String* GetText(brask::String* id);
    brask::String* GetText(int32_t id_hash);
    bool IsProhibited(brask::String* str, bool title, bool contents);
    brask::String* RemoveProhibited(brask::String* str, bool title, bool contents);

    // ---- Memory warning ("ReceivedMemoryWarning" from the shell)
    void ReceivedMemoryWarning(brask::String* msg);

    // ---- Row getters: the row under the key, or null
    Position* GetPosition(eChExpertPosition pos);
    Character* GetCharacter(int32_t id);
    CharacterSkin* GetCharacterSkin(int32_t id);
    Skill* GetSkill(int32_t id);
    Chapter* GetSpecialGameChapter(int32_t id);
    Match* GetGameMatch(int32_t id);
    Evolution* GetEvolution(int32_t id);
    Mission* GetMission(int32_t key);
    SMission* GetSMission(int32_t key);
    CMission* GetCMission(int32_t key);
    Collection* GetCollection(int32_t id);
    CharacterCh* GetCharacterCh(int32_t id);
    EffectDB* GetEffectDB(eCnEffect effectType);
    Item* GetItem(int32_t id);
    // Every heroine picture set, in file order (the container itself).
    RowsOf<Selena>* GetSelenaList() { return m_Selenas; }
    // A new list of the picture sets of that default card (Sn_Type), in file order.
    RowsOf<Selena>* GetSelenaList(uint8_t defaultcard);
    // The first picture set with that id, or null.
    Selena* GetSelenaInfo(int32_t nID);
    // Card boxes and item boxes are separate lookups: one id may name one of each.
    Box* GetBox(int32_t id);
    Boxitem* GetBoxItem(int32_t id);
    Drop* GetDrop(int32_t id);
    Transfer* GetTransfer(int32_t id);
    // Colosseum, Vorn stone, league and arena, shop, gacha, scout, team-affection, loading-screen
    // and club tables.
    ItemAddOpt* GetItemAddOpt(int32_t id);
    Justenc* GetDefinteEnchantInfo(int32_t enchant);
    TaEvent* GetTaEvent(int32_t nKey);
    crystal* GetPurchaseCash(int32_t id);
    package* GetPackage(int32_t id);
    GachaEvent* GetGachaEvent(int32_t id);
    Pvpseason* GetPVPSeasonInfo(int32_t id);
    StEvent* GetStEvent(int32_t id);
    Vipstore* GetVipStore(int32_t id);
    ClubRank* GetClubRank(int32_t nRank);
    ClubSkill* GetClubSkill(int32_t nBuild);
    ClubUser* GetClubUser(int32_t nGrade);
    // The rows at a list position; a position outside the list raises ArgumentOutOfRangeException.
    CReward* GetCReward(int32_t index);
    Gold* GetPurchaseGold(int32_t index);
    PvpRewardLink* GetPVPRewardItem(int32_t nIndex);
    ReturnUser* GetQuietDailyEvent(int32_t idx);
    RowsOf<Gold>* GetPurchaseGoldList() { return m_PurchaseGoldList; }
    RowsOf<ItemCollection>* get_ItemCollections() { return m_ItemCollections; }
    // The select goods of a category, in file order; null for a category without rows.
    RowsOf<Select>* GetSelectItems(int32_t category);
    // A character's skins in file order; null for a character without skins.
    RowsOf<CharacterSkin>* GetCharacterSkinList(int32_t base_id);
    System::Collections::Generic::Dictionary<int32_t, brask::Ref<RowsOf<CharacterSkin>>>*
    get_CharacterSkinListByBaseID()
    {
        return m_CharacterSkinListByBaseID;
    }
    // The friend-invitation rewards, in file order.
    RowsOf<Vevent>* get_VeventList() { return m_VeventList; }
    KeyedRows<Character>* get_Characters() { return m_Characters; }
    KeyedRows<CharacterSkin>* get_CharacterSkins() { return m_CharacterSkins; }
    KeyedRows<Skill>* get_Skills() { return m_Skills; }
    int32_t GetTotalChracterCount() { return m_Characters->get_Count(); }
    // The keyed lookup every getter uses: the row, or null; never adds.
    template <class Row> static Row* GetData(KeyOf<Row> id, KeyedRows<Row>* dic)
    {
        brask::Ref<Row> row;
        return dic != nullptr && dic->TryGetValue(id, row) ? row.Get() : nullptr;
    }

    // ---- Derived tables and lookups (DBManagerLookups.cpp). Built once by the load flow that
    // completes; a data error (a collection's element outside 1..7, an evolution target or a gacha
    // card without its row) raises, naming the row, and the load does not complete.
    void BuildCharacterSkinListByBaseID();
    void BuildCollectionListByElement();
    void BuildGachaTables();
    void CalcDailyPackageCount();
    void BuildSelectItems();

    // Chapters: the dictionary of a content and story mode (null for any other), its row under an
    // id, its chapters sorted, and the chapter_num of the last of them (0 without a dictionary).
    KeyedRows<Chapter>* GetChapterDic(eCONTENT contentType, eSTORYMODE eMode);
    Chapter* GetGameChapter(int32_t id, eCONTENT contentType, eSTORYMODE eMode);
    Chapter* GetAllNormalGameChapter(int32_t id);
    RowsOf<Chapter>* GetGameChapterList(eCONTENT contentType, eSTORYMODE eMode);
    int32_t GetGameChapterCount(eCONTENT contentType, eSTORYMODE eMode);
    // Ranks: row i is rank i + 1; a rank above the table reads the last row.
    Rank* GetRank(int32_t rank);
    Rank* GetMaxRank();
    int32_t GetTotalReqExp(int32_t nRank);
    // Sponsor missions by their place in file order; null outside the table.
    SMission* GetSMissionIdx(int32_t idx);
    int32_t GetSMissionCount();
    // Tutorials of the player's default card (2: the second set).
    Tutorial* GetTutorialListData(int32_t index);
    int32_t MaxTutorialListCount();
    TriggerTutorial* GetTriggerTutorialListData(int32_t index);
    int32_t MaxTriggerTutorialListCount();
    // The largest trigger * 100 + step among the trigger's rows; 0 without rows.
    int32_t MaxTriggerStep(eTUTORIAL_TRIGGER eTrigger);
    // The heroine line at idx of the main heroine's list; idx not below its length becomes 0.
    Heroin* GetHeroineByIdx(int32_t& idx);
    // Daily events: type 0 the A list, any other the B list; null at or past the list's end.
    Dailyevent* GetDailyEvent(int32_t type, int32_t idx);
    EventBox* GetEventBoxInfo(int32_t categoryID);
    BuffItem* GetBuffItem(int32_t nKey);
    // The buff id of the first row of the type aimed at target 3; 0 for none.
    int32_t GetDummyBuffItemID(int32_t buffType);
    ArenaBonus* GetArenaBonus(int32_t nKey);
    ArenaBonus* GetMaxArenaBonus();
    // The characters of a gacha table of the rarity (orMore: at least it, highest first).
    System::Collections::Generic::List<brask::Ref<Character>>* GetGachaTable(eGachaTable table, int32_t rarity,
                                                                             bool orMore);
    static int32_t DescendingRarity(Character* a, Character* b);
    RowsOf<Collection>* GetCollectionList(eColElement element);
    int32_t GetTotalCollectionCardCount();
    // The text of the team of the first collection holding the card; "" for none.
    brask::String* GetCollectionTeamName(int32_t charNum);
    Character* GetImageCharacter(int32_t nFileID);
    // The season of the character whose high-resolution texture is nFileID (a skin's base
    // character for a skin id); logs "Character Not Found is {0}" and answers 0 for neither.
    int32_t GetHighTextureSeason(int32_t nFileID);
    // A random row of the loading-tip character table; null when it has no row.
    LtCharacter* GetRandomLtCharacter();
    // Every stone item, in file order.
    brask::Array<brask::Ref<Item>>* GetItems();
    crystal* GetPurchaseCash(brask::String* pid);
    crystal* GetPurchaseCashGiftBox();
    crystal* GetPurchaseCashBeginnerPackage();
    RowsOf<crystal>* GetPurchaseCashNormalItems();
    brask::Array<brask::Ref<brask::String>>* GetPurchaseCashPIDList();

    void Awake();
    // Makes the containers (Awake does it too).
    void Init() override { MakeFields(); }
    // Forgets the manager (its game object is destroyed) and the tables it handed to the rows'
    // lookups, so a test starts as a fresh process would.
    static void ResetForTests();

    // ---- Fields
    brask::Ref<brask::Array<int32_t>> arLastChapterId;
    brask::Ref<StringList> CompleteCheckXmlList;
    brask::Ref<System::Action> m_EndLoadAction;
    eBinaryLoad m_eResourceLoad;
    brask::Ref<brask::Array<bool>> m_arLoadComplete;
    brask::Ref<KeyedRows<Position>> m_Positions;
    brask::Ref<KeyedRows<Character>> m_Characters;
    brask::Ref<KeyedRows<CharacterSkin>> m_CharacterSkins;
    brask::Ref<KeyedRows<Skill>> m_Skills;
    brask::Ref<KeyedRows<Text>> m_Texts;
    brask::Ref<KeyedRows<TextCharacter>> m_TextCharacters;
    brask::Ref<KeyedRows<TextStory>> m_TextStorys;
    brask::Ref<KeyedRows<Chapter>> m_GameChapters;
    brask::Ref<KeyedRows<Chapter>> m_SpecialGameChapters;
    brask::Ref<KeyedRows<Chapter>> m_ChallengeGameChapters;
    brask::Ref<KeyedRows<Chapter>> m_HellGameChapters;
    brask::Ref<KeyedRows<Match>> m_GameMatch;
    brask::Ref<KeyedRows<Evolution>> m_Evolutions;
    brask::Ref<RowsOf<Rank>> m_Ranks;
    brask::Ref<KeyedRows<Mission>> m_Missions;
    brask::Ref<KeyedRows<SMission>> m_SMissions;
    brask::Ref<KeyedRows<CMission>> m_CMissions;
    brask::Ref<KeyedRows<Collection>> m_Collections;
    brask::Ref<KeyedRows<CharacterCh>> m_CharacterChs;
    brask::Ref<KeyedRows<EffectDB>> m_EffectDBs;
    brask::Ref<KeyedRows<Item>> m_Items;
    brask::Ref<KeyedRows<Enchant>> m_Enchants;
    brask::Ref<RowsOf<Selena>> m_Selenas;
    brask::Ref<KeyedRows<Box>> m_Boxs;
    brask::Ref<KeyedRows<Boxitem>> m_BoxItems;
    brask::Ref<KeyedRows<Drop>> m_Drops;
    brask::Ref<RowsOf<Tutorial>> m_Tutorials;
    brask::Ref<RowsOf<Tutorial2>> m_Tutorial2s;
    brask::Ref<RowsOf<TriggerTutorial>> m_TriggerTutorials;
    brask::Ref<RowsOf<TriggerTutorial2>> m_TriggerTutorial2s;
    brask::Ref<KeyedRows<Transfer>> m_Transfers;
    brask::Ref<RowsOf<Heroin>> m_HeroinManList;
    brask::Ref<RowsOf<Heroin2>> m_HeroinWomanList;
    brask::Ref<RowsOf<DailyeventA>> m_DailyEventAList;
    brask::Ref<RowsOf<DailyeventB>> m_DailyEventBList;
    brask::Ref<RowsOf<Vevent>> m_VeventList;
    brask::Ref<RowsOf<Updateheroin>> m_UpdateHeroinList;
    brask::Ref<RowsOf<Prohibit>> m_ProhibitList;
    brask::Ref<ScenarioMatchList> m_StoryEventList;
    brask::Ref<KeyedRows<SChapter>> schapters;
    brask::Ref<KeyedRows<HChapter>> hchapters;
    brask::Ref<KeyedRows<H2Chapter>> h2chapters;
    brask::Ref<KeyedRows<SMatch>> smatchs;
    brask::Ref<KeyedRows<HMatch>> hmatchs;
    brask::Ref<KeyedRows<H2Match>> h2matchs;
    brask::Ref<KeyedRows<RMatch>> rmatchs;
    brask::Ref<KeyedRows<CMatchA>> cmatchAs;
    brask::Ref<KeyedRows<CMatchB>> cmatchBs;
    brask::Ref<RowsOf<ReturnUser>> m_QuietDailyEventList;
    brask::Ref<RowsOf<CReward>> m_CRewardList;
    brask::Ref<RowsOf<LtCharacter>> m_LtCharacterList;
    brask::Ref<RowsOf<Gold>> m_PurchaseGoldList;
    brask::Ref<KeyedRows<crystal>> m_Crystals;
    brask::Ref<KeyedRows<package>> m_Packages;
    brask::Ref<KeyedRows<GachaEvent>> m_GachaEvents;
    brask::Ref<RowsOf<GERC>> m_GERCs;
    brask::Ref<RowsOf<GEGC>> m_GEGCs;
    brask::Ref<RowsOf<GEBC>> m_GEBCs;
    brask::Ref<RowsOf<GEYC>> m_GEYCs;
    brask::Ref<RowsOf<GEPC>> m_GEPCs;
    brask::Ref<RowsOf<GRC>> m_GRCs;
    brask::Ref<RowsOf<GGC>> m_GGCs;
    brask::Ref<RowsOf<GBC>> m_GBCs;
    brask::Ref<RowsOf<GYC>> m_GYCs;
    brask::Ref<RowsOf<GPC>> m_GPCs;
    brask::Ref<RowsOf<ItemCollection>> m_ItemCollections;
    brask::Ref<KeyedRows<ItemAddOpt>> m_ItemAddOpts;
    brask::Ref<RowsOf<PvpRewardLink>> m_PVPRewards;
    brask::Ref<KeyedRows<StEvent>> m_StEvents;
    brask::Ref<RowsOf<BuffItem>> m_BuffItems;
    brask::Ref<KeyedRows<TaEvent>> m_TaEvents;
    brask::Ref<RowsOf<ArenaBonus>> m_ArenaBonuses;
    brask::Ref<KeyedRows<Pvpseason>> m_PVPseasons;
    brask::Ref<RowsOf<EventBox>> m_EventBoxs;
    brask::Ref<KeyedRows<Justenc>> m_JustEncs;
    brask::Ref<KeyedRows<Vipstore>> m_VipStores;
    brask::Ref<RowsOf<Select>> m_SelectItemList;
    brask::Ref<KeyedRows<ClubRank>> m_dicClubRanks;
    brask::Ref<KeyedRows<ClubSkill>> m_dicClubSkills;
    brask::Ref<KeyedRows<ClubUser>> m_dicClubUsers;
    brask::Ref<System::Collections::Generic::Dictionary<int32_t, brask::Ref<RowsOf<CharacterSkin>>>>
        m_CharacterSkinListByBaseID;
    brask::Ref<System::Collections::Generic::Dictionary<eColElement, brask::Ref<RowsOf<Collection>>>>
        m_CollectionListByElement;
    brask::Ref<System::Collections::Generic::Dictionary<eGachaTable, brask::Ref<RowsOf<GachaTable>>>> m_GachaTables;
    brask::Ref<System::Collections::Generic::Dictionary<int32_t, brask::Ref<RowsOf<Select>>>> m_SelectItemDic;
    int32_t multyLoadCnt;
    System::DateTime lstTime;
    bool m_IsLoaded;
    int32_t m_DailyPackageCount;
    // How often one downloaded table may be fetched again after failing; then the table is given
    // up with a logged error. A setting of the manager's object (0 or less: the default).
    int32_t m_MaxTableDownloads;
    // Downloads asked for so far, per eDB (MAX: bundles).
    brask::Ref<brask::Array<int32_t>> m_arDownloadCount;
    // The reloads of the files given up, until they are asked for again.
    brask::Ref<System::Collections::Generic::List<brask::Ref<DBTableReload>>> m_GivenUpLoads;

private:
    void MakeFields();
    void SetLastChapterIds();
    void MergeSubTables();
    void ReleaseSubTables();
    // The seams where the derived tables are built and the player's card handles and current team
    // are refreshed; the areas that own them fill these in.
    void RefreshHandleAndTeam();
    void BuildDerivedTables();
    // Asks the content download for the file again; its completion runs the reload of `kind`
    // (a tree file's reload adds to `target` under roots of `rootClass`).
    void RequestDownload(brask::String* filename, eDB eDBType, int32_t kind, brask::Object* target = nullptr,
                         BraskClass* rootClass = nullptr);
};

// A pending re-load of one downloaded table or bundle: the content download's completion runs it.
class DBTableReload : public brask::Object
{
    BRASK_CLASS(DBTableReload, brask::Object)
public:
    static constexpr int32_t kBinary = 0; // LoadBinaryFile again
    static constexpr int32_t kXml = 1;    // LoadXml again
    static constexpr int32_t kBundle = 2; // LoadXmlAsset again
    static constexpr int32_t kTree = 3;   // LoadTreeXml again

    brask::Ref<brask::String> m_FileName;
    eDB m_Table;
    int32_t m_Kind;
    brask::Ref<brask::Object> m_Target; // a tree file's list or dictionary
    BraskClass* m_RootClass;
    void Run();
};
} // namespace game
