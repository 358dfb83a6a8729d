// The data-table manager's derived tables and queries over one small world loaded through the
// built-in flow: ranks, tutorials and heroines by the player's choices, daily events, buffs and
// arena bonuses, gacha candidates, collections, characters and shop rows; and the data errors that
// stop a load from completing.
#include <string>
#include <vector>

#include "Runtime/Misc/ResourceManager.h"
#include "game/core/NeighbourServices.h"
#include "game/dbmanager/DBManagerTables.h"
#include "game/player/PlayerState.h"
#include "tests/game/dbmanager/DBManagerTestSupport.h"

namespace dbtest
{
namespace
{
using game::DBManager;
using game::eDB;

std::string Utf8(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string("<null>");
}

const std::string kValues = R"( TT_TValue1="" TT_TValue2="" TT_TValue3="" TT_TValue4="" TT_TValue5="")";

std::string Trigger(const char* element, int trigger, int step)
{
    return std::string("<") + element + " TT_TriggerType=\"" + std::to_string(trigger) + "\" TT_Step=\"" +
           std::to_string(step) + "\"" + kValues + "/>";
}

// Characters 1..6 of values 4, 5, 6, 4, 3, 5; character 6 is the image 900 of season 7; skin 700
// of character 2 (season 3).
std::vector<std::pair<eDB, std::string>> World()
{
    std::string triggers = "<TriggerTutorials>" + Trigger("TriggerTutorial", 4, 3) + Trigger("TriggerTutorial", 2, 9) +
                           Trigger("TriggerTutorial", 4, 7) + "</TriggerTutorials>";
    std::string womanTriggers = "<TriggerTutorial2s>";
    for (int step = 1; step <= 15; ++step)
        womanTriggers += Trigger("TriggerTutorial2", 4, step);
    womanTriggers += "</TriggerTutorial2s>";
    return {
        {eDB::CHARACTER, R"(<Characters>
            <Character Ch_ID="1" Ch_Value="4" Ch_Season="1"/><Character Ch_ID="2" Ch_Value="5" Ch_Season="3"/>
            <Character Ch_ID="3" Ch_Value="6" Ch_Season="1"/><Character Ch_ID="4" Ch_Value="4" Ch_Season="2"/>
            <Character Ch_ID="5" Ch_Value="3" Ch_Season="1"/><Character Ch_ID="6" Ch_Value="5" Ch_Season="7" Ch_Image_ID="900"/>
            </Characters>)"},
        {eDB::CHARACTER_SKIN, R"(<CharacterSkins><CharacterSkin skin_id="700" base_id="2" Ch_Season="9"/>
            <CharacterSkin skin_id="701" base_id="2"/></CharacterSkins>)"},
        {eDB::TEXT, R"(<Texts><Text Text_ID="team_red" Text_Content="Red Team"/></Texts>)"},
        {eDB::CHAPTER,
         R"(<Chapters><Chapter chapter_id="101" chapter_num="3"/><Chapter chapter_id="102" chapter_num="1"/>
            <Chapter chapter_id="103" chapter_num="2"/></Chapters>)"},
        {eDB::HCHAPTER, R"(<HChapters><HChapter chapter_id="201" chapter_num="1"/></HChapters>)"},
        {eDB::RANK, R"(<Ranks><Rank Pl_Rank="1" Pl_Req_Exp="10"/><Rank Pl_Rank="2" Pl_Req_Exp="20"/>
            <Rank Pl_Rank="3" Pl_Req_Exp="40"/></Ranks>)"},
        {eDB::SMISSION, R"(<SMissions><SMission mission_id="30"/><SMission mission_id="20"/></SMissions>)"},
        {eDB::TUTORIAL_MAN, "<Tutorials><Tutorial TT_Step=\"1\"" + kValues + "/></Tutorials>"},
        {eDB::TUTORIAL_WOMAN,
         "<Tutorial2s><Tutorial2 TT_Step=\"5\"" + kValues + "/><Tutorial2 TT_Step=\"6\"" + kValues + "/></Tutorial2s>"},
        {eDB::TRIGGERTUTORIAL_MAN, triggers},
        {eDB::TRIGGERTUTORIAL_WOMAN, womanTriggers},
        {eDB::HEROIN_MAN, R"(<Heroins><Heroin hI_ID="1"/><Heroin hI_ID="2"/></Heroins>)"},
        {eDB::HEROIN_WOMAN, R"(<Heroin2s><Heroin2 hI_ID="9"/></Heroin2s>)"},
        {eDB::DAILYEVENT_A, R"(<DailyeventAs><DailyeventA Index="1" Value="100"/></DailyeventAs>)"},
        {eDB::DAILYEVENT_B, R"(<DailyeventBs><DailyeventB Index="1" Value="200"/></DailyeventBs>)"},
        {eDB::COLLECTION, R"(<Collections>
            <Collection Col_ID="1" Col_order="3" Col_Color="fire" Col_Team_Id="team_red" Col_Player1_N="2" Col_Player2_N="4"/>
            <Collection Col_ID="2" Col_order="1" Col_Color="fire" Col_Player1_N="5"/>
            <Collection Col_ID="3" Col_order="2" Col_Color="wind" Col_Player1_N="2"/>
            <Collection Col_ID="4" Col_order="1" Col_Color="fire"/></Collections>)"},
        {eDB::LTCHARACTER, R"(<LtCharacters><LtCharacter Lt_character_index="1" Lt_character_id="1"/>
            <LtCharacter Lt_character_index="2" Lt_character_id="2"/></LtCharacters>)"},
        {eDB::CRYSTAL, R"(<crystals>
            <crystal crystal_id="9" crystal_type="1" crystal_product_iOS="p9"/>
            <crystal crystal_id="3" crystal_type="3" crystal_product_iOS="p3"/>
            <crystal crystal_id="5" crystal_type="1" crystal_product_iOS="p5"/>
            <crystal crystal_id="7" crystal_type="4" crystal_product_iOS="P5"/></crystals>)"},
        {eDB::PACKAGE, R"(<packages><package package_id="1" package_loop_time="1"/><package package_id="2"/>
            <package package_id="3" package_loop_time="24"/></packages>)"},
        {eDB::GRC, R"(<GRCs><GRC Gacha_ID="1" Gacha_CardID="1"/><GRC Gacha_ID="2" Gacha_CardID="2"/>
            <GRC Gacha_ID="3" Gacha_CardID="3"/><GRC Gacha_ID="4" Gacha_CardID="4"/><GRC Gacha_ID="5" Gacha_CardID="6"/>
            <GRC Gacha_ID="6" Gacha_CardID="5"/></GRCs>)"},
        {eDB::BUFFITEM, R"(<BuffItems><BuffItem buff_id="5" buff_type="1" buff_target="1"/>
            <BuffItem buff_id="6" buff_type="2" buff_target="3"/><BuffItem buff_id="5" buff_type="2" buff_target="3"/></BuffItems>)"},
        {eDB::ARENABONUS,
         R"(<ArenaBonuss><ArenaBonus AB_chain="1" AB_Bonus_Buff="71"/><ArenaBonus AB_chain="2" AB_Bonus_Buff="72"/>
            <ArenaBonus AB_chain="5" AB_Bonus_Buff="75"/><ArenaBonus AB_chain="7" AB_Bonus_Buff="77"/></ArenaBonuss>)"},
        {eDB::EVENTBOX,
         R"(<EventBoxs><EventBox Eb_ID="1" Eb_Category="4"/><EventBox Eb_ID="2" Eb_Category="4"/></EventBoxs>)"},
        {eDB::ITEM, R"(<Items><Item It_ID="1" It_rare="2" It_Evolution="3"/><Item It_ID="3" It_rare="3"/>
            <Item It_ID="2" It_rare="1" It_Evolution="1"/><Item It_ID="4" It_rare="2"/></Items>)"},
        {eDB::SELECT, R"(<Selects><Select Sl_id="1" Sl_category="2"/><Select Sl_id="2" Sl_category="1"/>
            <Select Sl_id="3" Sl_category="2"/></Selects>)"},
    };
}

std::vector<int32_t> Ids(System::Collections::Generic::List<brask::Ref<game::Character>>* list)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        out.push_back(list->get_Item(i)->get_Ch_ID());
    return out;
}

class DBManagerLookupTest : public DBManagerTest
{
protected:
    void SetUp() override
    {
        DBManagerTest::SetUp();
        for (const auto& [table, xml] : World())
            XmlAsset(game::TableOf(table).file, xml);
        EndProbe* probe = nullptr;
        manager->AllLoadResourceXml(game::eBinaryLoad::NOTHING, EndAction(probe));
        ASSERT_EQ(probe->m_Calls, 1);
    }
    void TearDown() override
    {
        game::PlayerState::ResetForTests();
        DBManagerTest::TearDown();
    }
};
} // namespace

TEST_F(DBManagerLookupTest, RanksMissionsAndChaptersByPlace)
{
    EXPECT_EQ(manager->GetRank(2)->get_Pl_Req_Exp(), 20);
    EXPECT_EQ(manager->GetRank(9)->get_Pl_Rank(), 3);
    EXPECT_EQ(manager->GetMaxRank()->get_Pl_Rank(), 3);
    EXPECT_EQ(manager->GetTotalReqExp(1), 0);
    EXPECT_EQ(manager->GetTotalReqExp(3), 30);
    // Ranks above the table repeat the last row's value.
    EXPECT_EQ(manager->GetTotalReqExp(6), 30 + 40 * 3);
    EXPECT_THROW(manager->GetRank(0), brask::ScriptException);

    EXPECT_EQ(manager->GetSMissionIdx(0)->get_mission_id(), 30);
    EXPECT_EQ(manager->GetSMissionIdx(1)->get_mission_id(), 20);
    EXPECT_EQ(manager->GetSMissionIdx(2), nullptr);
    EXPECT_EQ(manager->GetSMissionIdx(-1), nullptr);
    EXPECT_EQ(manager->GetSMissionCount(), 2);

    game::RowsOf<game::Chapter>* chapters =
        manager->GetGameChapterList(game::eCONTENT::NORMAL, game::eSTORYMODE::NORMAL);
    ASSERT_EQ(chapters->get_Count(), 3);
    EXPECT_EQ((std::vector<int32_t>{chapters->get_Item(0)->get_chapter_id(), chapters->get_Item(1)->get_chapter_id(),
                                    chapters->get_Item(2)->get_chapter_id()}),
              (std::vector<int32_t>{102, 103, 101}));
    EXPECT_EQ(manager->GetGameChapterCount(game::eCONTENT::NORMAL, game::eSTORYMODE::NORMAL), 3);
    EXPECT_EQ(manager->GetGameChapter(201, game::eCONTENT::NORMAL, game::eSTORYMODE::CHALLENGE)->get_chapter_num(), 1);
    EXPECT_EQ(manager->GetGameChapter(201, game::eCONTENT::NORMAL, game::eSTORYMODE::NORMAL), nullptr);
    EXPECT_EQ(manager->GetAllNormalGameChapter(201)->get_chapter_id(), 201);
    EXPECT_EQ(manager->GetAllNormalGameChapter(301), nullptr);
    // An empty dictionary has no last chapter.
    EXPECT_THROW(manager->GetGameChapterCount(game::eCONTENT::NORMAL, game::eSTORYMODE::HELL), brask::ScriptException);
    EXPECT_EQ(manager->GetChapterDic(game::eCONTENT::PVP, game::eSTORYMODE::NORMAL), nullptr);
    EXPECT_EQ(manager->GetChapterDic(game::eCONTENT::NORMAL, game::eSTORYMODE::HELL),
              manager->m_HellGameChapters.Get());
    EXPECT_EQ(manager->GetChapterDic(game::eCONTENT::SPECIAL, game::eSTORYMODE::HELL),
              manager->m_SpecialGameChapters.Get());
    EXPECT_EQ(manager->GetGameChapterCount(game::eCONTENT::COLOSSEUM, game::eSTORYMODE::NORMAL), 0);
    EXPECT_EQ(manager->GetGameChapterList(game::eCONTENT::COLOSSEUM, game::eSTORYMODE::NORMAL), nullptr);
}

TEST_F(DBManagerLookupTest, TutorialsAndHeroinesFollowThePlayersChoices)
{
    struct Case
    {
        int32_t defaultCard;
        int32_t tutorials;
        int32_t firstStep;
        int32_t chainStep;
    };
    // The man's triggers: (4, 3), (2, 9), (4, 7); the woman's: trigger 4 steps 1 to 15.
    const Case cases[] = {{0, 1, 1, 407}, {1, 1, 1, 407}, {2, 2, 5, 415}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.defaultCard);
        game::PlayerState::Instance().assets.AssetInfo().set_DefaultCard(static_cast<uint8_t>(c.defaultCard));
        EXPECT_EQ(manager->MaxTutorialListCount(), c.tutorials);
        EXPECT_EQ(manager->GetTutorialListData(0)->get_TT_Step(), c.firstStep);
        EXPECT_EQ(manager->MaxTriggerStep(game::eTUTORIAL_TRIGGER::CHAIN), c.chainStep);
        EXPECT_EQ(manager->MaxTriggerStep(game::eTUTORIAL_TRIGGER::SCOUT), 0);
        EXPECT_THROW(manager->GetTriggerTutorialListData(manager->MaxTriggerTutorialListCount()),
                     brask::ScriptException);
    }
    game::PlayerState::Instance().assets.AssetInfo().set_DefaultCard(1);
    EXPECT_EQ(manager->MaxTriggerStep(game::eTUTORIAL_TRIGGER::MANAGER), 209);

    int32_t idx = 1;
    EXPECT_EQ(manager->GetHeroineByIdx(idx)->get_hI_ID(), 2);
    EXPECT_EQ(idx, 1);
    idx = 2;
    EXPECT_EQ(manager->GetHeroineByIdx(idx)->get_hI_ID(), 1);
    EXPECT_EQ(idx, 0);
    // The player's own heroine type is the woman.
    game::PlayerState::Instance().assets.AssetInfo().set_DefaultCard(2);
    idx = 1;
    EXPECT_EQ(manager->GetHeroineByIdx(idx)->get_hI_ID(), 9);
    EXPECT_EQ(idx, 0);
}

TEST_F(DBManagerLookupTest, EventsBuffsAndArenaBonusesTakeTheFirstMatchingRow)
{
    EXPECT_EQ(manager->GetDailyEvent(0, 0)->get_Value(), 100);
    EXPECT_EQ(manager->GetDailyEvent(5, 0)->get_Value(), 200);
    EXPECT_EQ(manager->GetDailyEvent(1, 1), nullptr);
    EXPECT_THROW(manager->GetDailyEvent(0, -1), brask::ScriptException);
    EXPECT_EQ(manager->GetEventBoxInfo(4)->get_Eb_ID(), 1);
    EXPECT_EQ(manager->GetEventBoxInfo(5), nullptr);

    EXPECT_EQ(manager->GetBuffItem(5)->get_buff_type(), 1);
    EXPECT_EQ(manager->GetBuffItem(8), nullptr);
    EXPECT_EQ(manager->GetDummyBuffItemID(2), 6);
    // The experience buff's only row is not aimed at target 3.
    EXPECT_EQ(manager->GetDummyBuffItemID(1), 0);

    EXPECT_EQ(manager->GetArenaBonus(5)->get_AB_Bonus_Buff(), 75);
    EXPECT_EQ(manager->GetArenaBonus(4), nullptr);
    EXPECT_EQ(manager->GetMaxArenaBonus()->get_AB_chain(), 7);
}

TEST_F(DBManagerLookupTest, GachaCandidatesByRarity)
{
    // Table rows name characters 1, 2, 3, 4, 6, 5 of values 4, 5, 6, 4, 5, 3.
    EXPECT_EQ(Ids(manager->GetGachaTable(game::eGachaTable::GRCs, 4, false)), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(Ids(manager->GetGachaTable(game::eGachaTable::GRCs, 5, true)), (std::vector<int32_t>{3, 2, 6}));
    EXPECT_EQ(Ids(manager->GetGachaTable(game::eGachaTable::GRCs, 4, true)), (std::vector<int32_t>{3, 2, 6, 1, 4}));
    EXPECT_EQ(manager->GetGachaTable(game::eGachaTable::GERCs, 4, true)->get_Count(), 0);
    EXPECT_EQ(DBManager::DescendingRarity(manager->GetCharacter(3), manager->GetCharacter(2)), -1);
    EXPECT_EQ(DBManager::DescendingRarity(manager->GetCharacter(2), manager->GetCharacter(6)), 1);

    // A card id without its character is a data error naming the row.
    manager->m_GRCs->get_Item(1)->set_Gacha_CardID(99);
    manager->BuildGachaTables();
    EXPECT_THROW(manager->GetGachaTable(game::eGachaTable::GRCs, 4, false), brask::ScriptException);
    EXPECT_TRUE(LogCapture::Contains("GRCs row 2: Gacha_CardID 99 names no character")) << LogCapture::All();
}

TEST_F(DBManagerLookupTest, CollectionsCharactersAndSkins)
{
    auto ids = [](game::RowsOf<game::Collection>* list) {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < list->get_Count(); ++i)
            out.push_back(list->get_Item(i)->get_Col_ID());
        return out;
    };
    // Sorted by Col_order; rows of one order keep their file order.
    EXPECT_EQ(ids(manager->GetCollectionList(game::eColElement::fire)), (std::vector<int32_t>{2, 4, 1}));
    EXPECT_EQ(ids(manager->GetCollectionList(game::eColElement::wind)), (std::vector<int32_t>{3}));
    EXPECT_EQ(manager->GetCollectionList(game::eColElement::vornstone)->get_Count(), 0);
    EXPECT_EQ(manager->GetTotalCollectionCardCount(), 4);
    EXPECT_EQ(Utf8(manager->GetCollectionTeamName(4)), "Red Team");
    EXPECT_EQ(Utf8(manager->GetCollectionTeamName(77)), "");

    EXPECT_EQ(manager->GetCharacterSkinList(2)->get_Count(), 2);
    EXPECT_EQ(manager->GetCharacterSkinList(2)->get_Item(1)->get_skin_id(), 701);
    EXPECT_EQ(manager->GetCharacterSkinList(1), nullptr);

    EXPECT_EQ(manager->GetImageCharacter(900)->get_Ch_ID(), 6);
    struct Case
    {
        int32_t fileId;
        int32_t season;
    };
    // An image id, a skin id (its base character's season, not the skin's), a character id, none.
    const Case cases[] = {{900, 7}, {700, 3}, {4, 2}, {555, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(manager->GetHighTextureSeason(c.fileId), c.season) << c.fileId;
    EXPECT_EQ(LogCapture::Count("Character Not Found is 555"), 1);

    const int32_t drawn = manager->GetRandomLtCharacter()->get_Lt_character_id();
    EXPECT_TRUE(drawn == 1 || drawn == 2) << drawn;
}

TEST_F(DBManagerLookupTest, StonesEvolvingIntoUniqueStonesAreLinkedBothWays)
{
    auto* items = manager->GetItems();
    ASSERT_EQ(items->Length(), 4u);
    EXPECT_EQ((std::vector<int32_t>{(*items)[0]->get_It_ID(), (*items)[1]->get_It_ID(), (*items)[2]->get_It_ID(),
                                    (*items)[3]->get_It_ID()}),
              (std::vector<int32_t>{1, 3, 2, 4}));
    game::Item* rare = manager->GetItem(1);
    game::Item* unique = manager->GetItem(3);
    EXPECT_EQ(rare->get_EvolUniqueItem(), unique);
    EXPECT_EQ(unique->get_BaseRareItem(), rare);
    // A common stone evolving into a rare one, and a stone that does not evolve, stay unlinked.
    EXPECT_EQ(manager->GetItem(2)->get_EvolUniqueItem(), nullptr);
    EXPECT_EQ(rare->get_BaseRareItem(), nullptr);
    EXPECT_EQ(manager->GetItem(4)->get_EvolUniqueItem(), nullptr);
}

TEST_F(DBManagerLookupTest, ShopRowsSelectGoodsAndDailyPackages)
{
    EXPECT_EQ(manager->GetPurchaseCash(Str("p5"))->get_crystal_id(), 5);
    EXPECT_EQ(manager->GetPurchaseCash(Str("P5"))->get_crystal_id(), 7);
    EXPECT_EQ(manager->GetPurchaseCash(Str("p6")), nullptr);
    EXPECT_EQ(manager->GetPurchaseCashGiftBox()->get_crystal_id(), 3);
    EXPECT_EQ(manager->GetPurchaseCashBeginnerPackage()->get_crystal_id(), 7);
    game::RowsOf<game::crystal>* normal = manager->GetPurchaseCashNormalItems();
    ASSERT_EQ(normal->get_Count(), 2);
    EXPECT_EQ(normal->get_Item(0)->get_crystal_id(), 5);
    EXPECT_EQ(normal->get_Item(1)->get_crystal_id(), 9);
    auto* pids = manager->GetPurchaseCashPIDList();
    ASSERT_EQ(pids->Length(), 4u);
    EXPECT_EQ(Utf8((*pids)[0]), "p9");
    EXPECT_EQ(Utf8((*pids)[3]), "P5");

    EXPECT_EQ(manager->get_DailyPackageCount(), 2);
    ASSERT_NE(manager->GetSelectItems(2), nullptr);
    EXPECT_EQ(manager->GetSelectItems(2)->get_Count(), 2);
    EXPECT_EQ(manager->GetSelectItems(2)->get_Item(1)->get_Sl_id(), 3);
    EXPECT_EQ(manager->GetSelectItems(3), nullptr);
}

TEST_F(DBManagerTest, DataErrorsOfTheDerivedTablesStopTheLoadNamingTheRow)
{
    struct Case
    {
        const char* file;
        const char* xml;
        const char* line;
    };
    const Case cases[] = {
        {"Collections",
         R"(<Collections><Collection Col_ID="1" Col_Color="fire"/><Collection Col_ID="8" Col_Color="9"/></Collections>)",
         "Collection 8: Col_Color 9 is no element (1 to 7)"},
        {"Items", R"(<Items><Item It_ID="1" It_Evolution="0"/><Item It_ID="5" It_Evolution="6"/></Items>)",
         "Item 5: It_Evolution 6 names no item"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        DBManager::ResetForTests();
        m_Resources->GetContainer().clear();
        manager = DBManager::get_Instance();
        XmlAsset(c.file, c.xml);
        EndProbe* probe = nullptr;
        EXPECT_THROW(manager->AllLoadResourceXml(game::eBinaryLoad::NOTHING, EndAction(probe)), brask::ScriptException);
        EXPECT_EQ(probe->m_Calls, 0);
        EXPECT_TRUE(LogCapture::Contains(c.line)) << LogCapture::All();
    }
}
} // namespace dbtest
