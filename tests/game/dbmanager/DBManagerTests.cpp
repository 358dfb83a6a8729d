// The data-table manager: the built-in flow in its three modes, the downloaded-binary flow under
// its load slots with the digest check and the bounded re-download, the completion's merges,
// texts, the word filter and the memory warning.
#include <algorithm>
#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/KestoSendMessage.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "game/core/Util.h"
#include "game/dbmanager/DBManagerTables.h"
#include "game/core/Cipher.h"
#include "game/player/PlayerState.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/assets/AssetBundle.h"
#include "zunda/ZundaTools.h"
#include "tests/Support/StoredBundles.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/dbmanager/DBManagerTestSupport.h"
#include "tools/webstream/AssetBundleWriter.h"
#include "tools/webstream/WebStreamWriter.h"

namespace dbtest
{
namespace
{
using game::DBManager;
using game::eDB;

// The second row holds six different values (2, 25, 21, 4, 11, 42), so a test that reads it column
// by column notices two columns read in the wrong order. In the first row Pl_Req_Exp and
// Pl_Max_Friend are both 10 and would hide such a mix-up.
const char* kRanks = R"(<?xml version="1.0" encoding="utf-8"?>
<Ranks>
  <Rank Pl_Rank="1" Pl_Req_Exp="10" Pl_Max_St="20" Pl_Max_Sp="3" Pl_Max_Friend="10" Pl_Max_Cost="40"/>
  <Rank Pl_Rank="2" Pl_Req_Exp="25" Pl_Max_St="21" Pl_Max_Sp="4" Pl_Max_Friend="11" Pl_Max_Cost="42"/>
</Ranks>)";

// Each language column has its own wording, so the text that comes back tells which column was
// read. Tests compare these strings exactly and count two rows.
const char* kTexts = R"(<Texts>
  <Text Text_ID="tx_hello" Text_Content="annyeong" Text_Content_en="hello" Text_Content_fr="bonjour" Text_Content_de="hallo" Text_Content_ja="konnichiwa" Text_Content_zh_CN="ni hao" Text_Content_zh_TW="nei hou"/>
  <Text Text_ID="tx_bye" Text_Content="annyeong-hi" Text_Content_en="bye" Text_Content_fr="au revoir" Text_Content_de="tschuess" Text_Content_ja="sayonara" Text_Content_zh_CN="zaijian" Text_Content_zh_TW="joigin"/>
</Texts>)";

// The capital in "Bar" is deliberate: a load has to keep a word's spelling as written, even though
// the word filter ignores letter case.
const char* kProhibits = R"(<Prohibits>
  <Prohibit Prohibit_ID="1" Prohibit_Word="foo" Prohibit_sort="1"/>
  <Prohibit Prohibit_ID="2" Prohibit_Word="Bar" Prohibit_sort="2"/>
</Prohibits>)";

// Builds one text row with the same content in all seven language columns, so a lookup gives that
// content whatever language is set. The id and content go into the XML unescaped and must not
// contain quotes, ampersands or angle brackets.
std::string TextRow(const std::string& id, const std::string& content)
{
    // The row has to begin with exactly "<Text": EveryTable() cuts those five characters off with
    // substr(5) and puts another element name in front, as in "<TextCharacter" followed by the
    // attributes.
    std::string row = "<Text Text_ID=\"" + id + "\"";
    for (const char* column : {"Text_Content", "Text_Content_en", "Text_Content_fr", "Text_Content_de",
                               "Text_Content_ja", "Text_Content_zh_CN", "Text_Content_zh_TW"})
        row += std::string(" ") + column + "=\"" + content + "\"";
    return row + "/>";
}

// One small file for every table whose row class this build has; the sub-tables' keys differ from
// their targets' so the completion's merges succeed.
std::vector<std::pair<eDB, std::string>> EveryTable()
{
    // Ids are chosen so that related tables can be joined in one map: matches use 1101, 5101,
    // 6101, 6201 and 7101, and the text ids differ between the three text tables. The completion
    // test looks several of these up by number, so a changed id here has to be changed there too.
    return {
        {eDB::PROHIBIT, kProhibits},
        {eDB::POSITION, R"(<Positions><Position position="ST" positionH="FW" positionW="1" ATK="0.5"/></Positions>)"},
        {eDB::CHARACTER, R"(<Characters><Character Ch_ID="10101" Ch_Number="10101"/></Characters>)"},
        {eDB::SKILL, R"(<Skills><Skill Sk_ID="77" Sk_effect_type="" Sk_icon="icon"/></Skills>)"},
        {eDB::TEXT, kTexts},
        {eDB::TEXTCHARACTER,
         "<TextCharacters><TextCharacter" + TextRow("tc_name", "Kim").substr(5) + "</TextCharacters>"},
        {eDB::CHAPTER,
         R"(<Chapters><Chapter chapter_id="101" chapter_explanation=""/><Chapter chapter_id="102" chapter_explanation=""/></Chapters>)"},
        {eDB::SCHAPTER, R"(<SChapters><SChapter chapter_id="9001" chapter_explanation=""/></SChapters>)"},
        {eDB::HCHAPTER,
         R"(<HChapters><HChapter chapter_id="201" chapter_explanation=""/><HChapter chapter_id="205" chapter_explanation=""/></HChapters>)"},
        {eDB::H2CHAPTER, R"(<H2Chapters><H2Chapter chapter_id="301" chapter_explanation=""/></H2Chapters>)"},
        {eDB::MATCH, R"(<Matchs><Match match_notice="" match_id="1101" match_background="bg"/></Matchs>)"},
        {eDB::SMATCH, R"(<SMatchs><SMatch match_notice="" match_id="5101" match_background="bg"/></SMatchs>)"},
        {eDB::HMATCH, R"(<HMatchs><HMatch match_notice="" match_id="6101" match_background="bg"/></HMatchs>)"},
        {eDB::H2MATCH, R"(<H2Matchs><H2Match match_notice="" match_id="6201" match_background="bg"/></H2Matchs>)"},
        {eDB::RMATCH, R"(<RMatchs><RMatch match_notice="" match_id="7101" match_background="bg"/></RMatchs>)"},
        {eDB::BOX, R"(<Boxs><Box Box_id="1" Box_Drop1="2"/></Boxs>)"},
        {eDB::BOXITEM, R"(<Boxitems><Boxitem Box_id="1"/></Boxitems>)"},
        {eDB::DROP, R"(<Drops><Drop Drop_id="2" Drop_Card001="10101"/></Drops>)"},
        {eDB::EVOLUTION, R"(<Evolutions><Evolution Evol_ID="1"/></Evolutions>)"},
        {eDB::RANK, kRanks},
        {eDB::MISSION, R"(<Missions><Mission mission_id="11"/></Missions>)"},
        {eDB::SMISSION, R"(<SMissions><SMission mission_id="21"/></SMissions>)"},
        {eDB::CMISSION, R"(<CMissions><CMission cmission_id="31"/></CMissions>)"},
        {eDB::TUTORIAL_MAN,
         R"(<Tutorials><Tutorial TT_Step="1" TT_TValue1="" TT_TValue2="" TT_TValue3="" TT_TValue4="" TT_TValue5=""/></Tutorials>)"},
        {eDB::TUTORIAL_WOMAN,
         R"(<Tutorial2s><Tutorial2 TT_Step="1" TT_TValue1="" TT_TValue2="" TT_TValue3="" TT_TValue4="" TT_TValue5=""/></Tutorial2s>)"},
        {eDB::TRIGGERTUTORIAL_MAN,
         R"(<TriggerTutorials><TriggerTutorial TT_TriggerType="1" TT_TValue1="" TT_TValue2="" TT_TValue3="" TT_TValue4="" TT_TValue5=""/></TriggerTutorials>)"},
        {eDB::TRIGGERTUTORIAL_WOMAN,
         R"(<TriggerTutorial2s><TriggerTutorial2 TT_TriggerType="2" TT_TValue1="" TT_TValue2="" TT_TValue3="" TT_TValue4="" TT_TValue5=""/></TriggerTutorial2s>)"},
        {eDB::TRANSFER, R"(<Transfers><Transfer Trans_ID="61"/></Transfers>)"},
        {eDB::HEROIN_MAN, R"(<Heroins><Heroin hI_ID="1" mc_illust_face="f" snd_voice="v"/></Heroins>)"},
        {eDB::HEROIN_WOMAN, R"(<Heroin2s><Heroin2 hI_ID="1" mc_illust_face="f" snd_voice="v"/></Heroin2s>)"},
        {eDB::VEVENT, R"(<Vevents><Vevent Index="1" count="0"/></Vevents>)"},
        {eDB::DAILYEVENT_A, R"(<DailyeventAs><DailyeventA Index="1"/></DailyeventAs>)"},
        {eDB::DAILYEVENT_B, R"(<DailyeventBs><DailyeventB Index="1"/></DailyeventBs>)"},
        {eDB::COLLECTION, R"(<Collections><Collection Col_ID="41" Col_Color="fire"/></Collections>)"},
        {eDB::ITEM, R"(<Items><Item It_ID="3001" It_Icon_image="icon"/></Items>)"},
        {eDB::SELENA,
         R"(<Selenas><Selena Sn_Type="1" Sn_id="0" Sn_Image_am="a" Sn_Image_pm="p" Sn_Face="f"/></Selenas>)"},
        {eDB::ITEM_ENCHANT, R"(<Enchants><Enchant Sp_Rank="4"/></Enchants>)"},
        {eDB::CHARACTER_CH, R"(<CharacterChs><CharacterCh Cn_ID="51" Cn_Effect_A="AFF"/></CharacterChs>)"},
        {eDB::EFFECT_DB, R"(<EffectDBs><EffectDB Effect_Type="FRI" Effect_Condition="1"/></EffectDBs>)"},
        {eDB::TEXTSTORY, "<TextStorys><TextStory" + TextRow("ts_line", "Go").substr(5) + "</TextStorys>"},
        {eDB::CHARACTER_SKIN,
         R"(<CharacterSkins><CharacterSkin skin_id="501" base_id="10101" package_start_day="" package_end_day=""/></CharacterSkins>)"},
        {eDB::CMATCH_A, R"(<CMatchAs><CMatchA match_id="8001" match_background="bg"/></CMatchAs>)"},
        {eDB::CMATCH_B, R"(<CMatchBs><CMatchB match_id="8101" match_background="bg"/></CMatchBs>)"},
        {eDB::CREWARD, R"(<CRewards><CReward creward_index="1"/></CRewards>)"},
        {eDB::LTCHARACTER, R"(<LtCharacters><LtCharacter Lt_character_index="1"/></LtCharacters>)"},
        {eDB::GOLD, R"(<Golds><Gold Gold_id="1"/></Golds>)"},
        {eDB::CRYSTAL,
         R"(<crystals><crystal crystal_id="1" crystal_product="" crystal_product_dunel="" crystal_price_iOS="" crystal_product_iOS=""/></crystals>)"},
        {eDB::PACKAGE, R"(<packages><package package_id="1"/></packages>)"},
        {eDB::GACHA_EVENT, R"(<GachaEvents><GachaEvent Gacha_id="1" Gacha_banner=""/></GachaEvents>)"},
        {eDB::GERC, R"(<GERCs><GERC Gacha_ID="1" Gacha_CardID="10101"/></GERCs>)"},
        {eDB::GEGC, R"(<GEGCs><GEGC Gacha_ID="1" Gacha_CardID="10101"/></GEGCs>)"},
        {eDB::GEBC, R"(<GEBCs><GEBC Gacha_ID="1" Gacha_CardID="10101"/></GEBCs>)"},
        {eDB::GEYC, R"(<GEYCs><GEYC Gacha_ID="1" Gacha_CardID="10101"/></GEYCs>)"},
        {eDB::GEPC, R"(<GEPCs><GEPC Gacha_ID="1" Gacha_CardID="10101"/></GEPCs>)"},
        {eDB::GRC, R"(<GRCs><GRC Gacha_ID="1" Gacha_CardID="10101"/></GRCs>)"},
        {eDB::GGC, R"(<GGCs><GGC Gacha_ID="1" Gacha_CardID="10101"/></GGCs>)"},
        {eDB::GBC, R"(<GBCs><GBC Gacha_ID="1" Gacha_CardID="10101"/></GBCs>)"},
        {eDB::GYC, R"(<GYCs><GYC Gacha_ID="1" Gacha_CardID="10101"/></GYCs>)"},
        {eDB::GPC, R"(<GPCs><GPC Gacha_ID="1" Gacha_CardID="10101"/></GPCs>)"},
        {eDB::ITEM_COLLECTION, R"(<ItemCollections><ItemCollection It_Col_Line="1"/></ItemCollections>)"},
        {eDB::ITEM_ADDOPTS, R"(<ItemAddOpts><ItemAddOpt Add_ID="1" Add_Sk_Tooltip=""/></ItemAddOpts>)"},
        {eDB::PVPREWARD,
         R"(<PvpRewardLinks><PvpRewardLink Pr_index="1" Pr_Reward_GP_Text="" Pr_Reward_Gold_Text="" Pr_Reward_Item_Text=""/></PvpRewardLinks>)"},
        {eDB::STEVENT,
         R"(<StEvents><StEvent ST_Id="1" ST_text1="" ST_text2="" ST_text3="" ST_text4="" ST_text5="" ST_text6=""/></StEvents>)"},
        {eDB::BUFFITEM, R"(<BuffItems><BuffItem buff_id="1"/></BuffItems>)"},
        {eDB::TEAM_AFFECTION, R"(<TaEvents><TaEvent Ta_Id="1"/></TaEvents>)"},
        {eDB::ARENABONUS, R"(<ArenaBonuss><ArenaBonus AB_chain="1"/></ArenaBonuss>)"},
        {eDB::PVPSEASON, R"(<Pvpseasons><Pvpseason Pr_index="1"/></Pvpseasons>)"},
        {eDB::EVENTBOX, R"(<EventBoxs><EventBox Eb_ID="1" Eb_Icon=""/></EventBoxs>)"},
        {eDB::JUSTENCS, R"(<Justencs><Justenc Je_state_start="1"/></Justencs>)"},
        {eDB::RETURNUSER, R"(<ReturnUsers><ReturnUser Index="1"/></ReturnUsers>)"},
        {eDB::VIP_STORE, R"(<Vipstores><Vipstore Vip_category="1"/></Vipstores>)"},
        {eDB::SELECT, R"(<Selects><Select Sl_id="1" Sl_category="1"/></Selects>)"},
        {eDB::CLUB_RANK, R"(<ClubRanks><ClubRank Club_lv="1"/></ClubRanks>)"},
        {eDB::CLUB_SKILL, R"(<ClubSkills><ClubSkill Club_build_id="2"/></ClubSkills>)"},
        {eDB::CLUB_USER, R"(<ClubUsers><ClubUser Club_user_grade="1"/></ClubUsers>)"},
    };
}

// The first table whose row class this build lacks, or null: its flag stays false.
const game::TableDef* FirstAbsentTable()
{
    // Goes through the tables in enum order, so the result is the absent table with the lowest
    // number. The binary flow test relies on that order, because the manager is expected to log
    // the first table that is not loaded.
    for (int i = 0; i < static_cast<int>(eDB::MAX); ++i)
        if (game::TableOf(static_cast<eDB>(i)).rowClass == nullptr)
            return &game::TableOf(static_cast<eDB>(i));
    return nullptr;
}

// Counts the tables marked as loaded. The binary flow test calls it after each frame to compare
// the count with the reported rate and to see how many tables one frame finished.
int Flags(DBManager* m)
{
    return static_cast<int>(std::count(m->m_arLoadComplete->begin(), m->m_arLoadComplete->end(), true));
}

// Marks all tables as loaded without loading them. Tests use it to bring CheckCompleteAllLoad() to
// its merges and end action even when a table without a row class would keep its own flag false.
void SetAllFlags(DBManager* m)
{
    // The loop variable has to be a reference; a plain bool would change copies and leave the
    // manager's flags as they were.
    for (bool& flag : *m->m_arLoadComplete)
        flag = true;
}
} // namespace

// ---- Built-in flow

TEST_F(DBManagerTest, CreateAndLoadWritesEncipheredFilesThatLoadAgainWithEveryColumn)
{
    // Every table of this build is written; a missing asset would end the write with an error.
    for (const auto& [table, xml] : EveryTable())
        XmlAsset(game::TableOf(table).file, xml);
    EndProbe* probe = nullptr;
    EXPECT_EQ(manager->GetRateLoadXml(), 0.0f);
    // No frame is run in this test: the built-in flow writes, loads and calls the end action
    // before this call returns, so the probe and the rate can be checked at once.
    manager->AllLoadResourceXml(game::eBinaryLoad::CREATE_AND_LOAD, EndAction(probe));
    EXPECT_EQ(probe->m_Calls, 1);
    EXPECT_EQ(manager->GetRateLoadXml(), 1.0f);
    EXPECT_TRUE(LogCapture::Contains("Create Complete BinaryFile : " + DataPath("DB/Bin/Ranks.scab")));
    for (const char* name : {"Ranks", "Texts", "Prohibits"})
    {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> file = ReadFile(DataPath(std::string("DB/Bin/") + name + ".scab"));
        // The size has to be asserted first, because the next check builds a string from the first
        // eight bytes and would read past the end of a shorter file.
        ASSERT_GE(file.size(), 8u);
        // A file that starts with this plain text would have been written without enciphering, and
        // the loader takes such a file as it is.
        EXPECT_NE(std::string(file.begin(), file.begin() + 8), "KestoWeb");
    }

    // A fresh manager loads the built files in mode LOAD without any XML asset.
    m_Resources->GetContainer().clear();
    // With the resource container emptied and the manager replaced, the rows checked below can
    // come only from the .scab files written above. The manager pointer has to be fetched again,
    // since the old one belongs to the manager that was reset.
    DBManager::ResetForTests();
    manager = DBManager::get_Instance();
    // A null end action is allowed here; the load still runs to its end before the call returns.
    manager->AllLoadResourceXml(game::eBinaryLoad::LOAD, nullptr);
    ASSERT_EQ(manager->m_Ranks->get_Count(), 2);
    // The list keeps the order of the rows in the file, so index 1 is the second row, the one
    // whose values all differ.
    game::Rank* second = manager->m_Ranks->get_Item(1);
    EXPECT_EQ(second->get_Pl_Rank(), 2);
    EXPECT_EQ(second->get_Pl_Req_Exp(), 25);
    EXPECT_EQ(second->get_Pl_Max_St(), 21);
    EXPECT_EQ(second->get_Pl_Max_Sp(), 4);
    EXPECT_EQ(second->get_Pl_Max_Friend(), 11);
    EXPECT_EQ(second->get_Pl_Max_Cost(), 42);
    ASSERT_EQ(manager->m_ProhibitList->get_Count(), 2);
    game::Prohibit* bar = manager->m_ProhibitList->get_Item(1);
    EXPECT_EQ(bar->get_Prohibit_ID(), 2);
    EXPECT_EQ(TextOf(bar->get_Prohibit_Word()), "Bar");
    EXPECT_EQ(bar->get_Prohibit_sort(), 2);
    // Texts are keyed by the hash of their id, not by the id string, so a direct look into the
    // table has to hash the id first.
    game::Text* hello = manager->m_Texts->get_Item(game::Symbol::Hash(Str("tx_hello")));
    EXPECT_EQ(TextOf(hello->get_Text_Content()), "annyeong");
    EXPECT_EQ(TextOf(hello->get_Text_Content_en()), "hello");
    EXPECT_EQ(TextOf(hello->get_Text_Content_fr()), "bonjour");
    EXPECT_EQ(TextOf(hello->get_Text_Content_de()), "hallo");
    EXPECT_EQ(TextOf(hello->get_Text_Content_ja()), "konnichiwa");
    EXPECT_EQ(TextOf(hello->get_Text_Content_zh_CN()), "ni hao");
    EXPECT_EQ(TextOf(hello->get_Text_Content_zh_TW()), "nei hou");
}

TEST_F(DBManagerTest, ASecondLoadOfEitherFlowDoesNothing)
{
    // Ranks is the only resource the test stores. In mode NOTHING the load still completes and
    // runs its end action, unlike the mode that writes files, where a missing asset is an error.
    XmlAsset("Ranks", kRanks);
    EndProbe* first = nullptr;
    manager->AllLoadResourceXml(game::eBinaryLoad::NOTHING, EndAction(first));
    ASSERT_EQ(manager->m_Ranks->get_Count(), 2);
    EndProbe* again = nullptr;
    // The refused call drops its end action instead of running it at once, so a caller must not
    // wait for the action of a second load.
    manager->AllLoadResourceXml(game::eBinaryLoad::NOTHING, EndAction(again));
    EndProbe* binary = nullptr;
    manager->LoadAllBinary(EndAction(binary));
    // The binary flow works in coroutines, so a wrongly started second load would show only after
    // some frames. The frames are run before the probes are read.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(first->m_Calls, 1);
    EXPECT_EQ(again->m_Calls, 0);
    EXPECT_EQ(binary->m_Calls, 0);
    // Ranks is a list that accepts repeated keys, so a second load would not fail but would leave
    // four rows. The count is what shows that nothing was added.
    EXPECT_EQ(manager->m_Ranks->get_Count(), 2);
}

TEST_F(DBManagerTest, TheLoadPutsTheCurrentTeamBackToTheFirstAndStoresIt)
{
    // The player state is shared by the whole process. It is reset here and again at the end, so
    // that the team index set by this test does not reach other tests.
    game::PlayerState::ResetForTests();
    game::TeamFormationManager& teams = game::PlayerState::Instance().teams;
    // The index is moved off 1 first, so the 1 expected after the load can only have been set by
    // the load.
    teams.set_CurTeamIdx(3);
    XmlAsset("Ranks", kRanks);
    EndProbe* done = nullptr;
    manager->AllLoadResourceXml(game::eBinaryLoad::NOTHING, EndAction(done));
    EXPECT_EQ(teams.CurTeamIdx(), 1);
    // A separate object has to read the index back from storage. This shows that the load saved
    // the change and did not only set it on the shared team manager.
    game::TeamFormationManager fresh;
    fresh.LoadCurTeamIdx();
    EXPECT_EQ(fresh.CurTeamIdx(), 1);
    game::PlayerState::ResetForTests();
}

TEST_F(DBManagerTest, KeyedTablesRefuseARepeatedKeyAndListsKeepBoth)
{
    // The two rows share the key 4 and differ in cost, so neither is a plain copy of the other;
    // the key alone must cause the refusal.
    const std::string twoOnOneKey =
        R"(<Evolutions><Evolution Evol_ID="4" Evol_Cost="1"/><Evolution Evol_ID="4" Evol_Cost="2"/></Evolutions>)";
    const std::string ranksOnOneKey =
        R"(<Ranks><Rank Pl_Rank="7" Pl_Req_Exp="1"/><Rank Pl_Rank="7" Pl_Req_Exp="2"/></Ranks>)";
    // Built from XML...
    EXPECT_THROW(manager->LoadResourceXml(XmlAsset("Evolutions", twoOnOneKey, false), eDB::EVOLUTION),
                 brask::ScriptException);
    // The first row was valid on its own, yet it is not kept: a keyed table takes either all rows
    // of a file or none.
    EXPECT_EQ(manager->m_Evolutions->get_Count(), 0);
    manager->LoadResourceXml(XmlAsset("Ranks", ranksOnOneKey, false), eDB::RANK);
    ASSERT_EQ(manager->m_Ranks->get_Count(), 2);
    // The second row, with experience 2, is still behind the first, so the list neither replaces
    // nor reorders rows with the same rank.
    EXPECT_EQ(manager->m_Ranks->get_Item(1)->get_Pl_Req_Exp(), 2);
    // ... and from a built binary row file, whose error reaches the caller.
    const std::string path = testfolders::TestPath("Evolutions.scab");
    // Writing does not check for repeated keys. The file is created with both rows, and the error
    // comes only when it is loaded into the keyed table.
    manager->WriteBinary(eDB::EVOLUTION, XmlAsset("Evolutions", twoOnOneKey, false), Str(path));
    EXPECT_THROW(manager->LoadResourceBinary(Str(path), eDB::EVOLUTION, eDB::MAX), brask::ScriptException);
    EXPECT_EQ(manager->m_Evolutions->get_Count(), 0);
}

TEST_F(DBManagerTest, ALoadAddsToTheTextsAlreadyHeldAndRefusesAKeyTheyHold)
{
    // Puts one text into the same table that the full load fills later, so the count after that
    // load is 1 + 2 = 3.
    manager->LoadUpdateSceneTextXML(
        XmlAsset("UpdateTexts", "<Texts>" + TextRow("patch_title", "Patch") + "</Texts>", false));
    manager->LoadResourceXml(XmlAsset("Texts", kTexts, false), eDB::TEXT);
    EXPECT_EQ(manager->m_Texts->get_Count(), 3);
    // A file holding a key already present adds none of its rows.
    const std::string clash = "<Texts>" + TextRow("tx_new", "n") + TextRow("patch_title", "again") + "</Texts>";
    // The new id stands before the repeated one in the file. A loader that added rows one by one
    // would leave "tx_new" behind and the count would be 4; it has to stay 3.
    EXPECT_THROW(manager->LoadResourceXml(XmlAsset("Texts", clash, false), eDB::TEXT), brask::ScriptException);
    EXPECT_EQ(manager->m_Texts->get_Count(), 3);
    // The text already held wins over the one in the refused file: "Patch" stays and "again" is
    // never seen.
    EXPECT_EQ(TextOf(manager->GetText(Str("patch_title"))), "Patch");
}

// ---- Binary flow

TEST_F(DBManagerTest, TheBinaryFlowLoadsEveryTableUnderFiveSlotsAndNamesTheFirstMissingOne)
{
    // The files are put straight into the persistent folder and the test lists none of them, so
    // there is no digest to match. A file that is present but not listed still loads, and no
    // download is expected.
    for (const auto& [table, xml] : EveryTable())
        WriteFile(PersistentPath(game::TableOf(table).file), BinaryTable(table, xml));
    EndProbe* probe = nullptr;
    manager->LoadAllBinary(EndAction(probe));
    // LoadAllBinary() only starts the work. No table is loaded until the coroutines get their
    // first frame, so the rate is still 0 here.
    EXPECT_EQ(manager->GetRateLoadXml(), 0.0f);
    EXPECT_TRUE(LogCapture::Contains("LoadAllXml"));
    int most = 0;
    int lastFlags = 0;
    // With at most five tables finished in a frame, 75 tables need 15 frames or more, so 60 leaves
    // room for tables that take several frames.
    for (int frame = 0; frame < 60; ++frame)
    {
        Frame();
        most = std::max(most, manager->multyLoadCnt);
        const int flags = Flags(manager);
        // The rate is the number of set flags divided by 75; for example, 15 loaded tables give
        // 0.2. It has to follow the flags in each frame, not only at the end.
        EXPECT_NEAR(manager->GetRateLoadXml(), flags / 75.0f, 1e-6f);
        // A frame cannot finish more tables than there are load slots, so a larger jump would mean
        // that loads ran without taking a slot.
        EXPECT_LE(flags - lastFlags, DBManager::MAX_multyLoadCnt);
        lastFlags = flags;
    }
    // The highest count has to equal the limit: a smaller value would mean that the slots are not
    // all used, a larger one that the limit is not kept. The zero below shows that each slot was
    // given back.
    EXPECT_EQ(most, DBManager::MAX_multyLoadCnt);
    EXPECT_EQ(manager->multyLoadCnt, 0);
    EXPECT_EQ(Flags(manager), static_cast<int>(EveryTable().size()));
    for (const auto& [table, xml] : EveryTable())
        EXPECT_TRUE((*manager->m_arLoadComplete)[static_cast<int>(table)]) << game::eDBName(table);
    // A table without its row class in this build keeps its flag false and the end action waits.
    LogCapture::Lines().clear();
    // Called by hand after the log was cleared, so the count below covers only the message of this
    // one call and not those of earlier frames.
    manager->CheckCompleteAllLoad();
    // What is expected depends on the build: with an absent table the completion logs that table's
    // name and holds the end action back, otherwise the action has run exactly once.
    if (const game::TableDef* absent = FirstAbsentTable())
    {
        EXPECT_EQ(LogCapture::Count(game::eDBName(absent->db)), 1) << LogCapture::All();
        EXPECT_EQ(probe->m_Calls, 0);
    }
    else
        EXPECT_EQ(probe->m_Calls, 1);
    EXPECT_TRUE(content.downloads.empty());
    EXPECT_EQ(TextOf(manager->GetText(Str("tx_bye"))), "annyeong-hi");
    EXPECT_NE(manager->GetCharacter(10101), nullptr);
    EXPECT_NE(manager->GetEffectDB(game::eCnEffect::FRI), nullptr);
    // Both ways of asking have to give the same row object, not an equal copy, so the pointers are
    // compared.
    EXPECT_EQ(game::TableHolders::GetCharacterCh(51), manager->GetCharacterCh(51));
}

TEST_F(DBManagerTest, TheCompletionMergesTheSubTablesOnceAndStopsAtARepeatedKey)
{
    for (const auto& [table, xml] : EveryTable())
        WriteFile(PersistentPath(game::TableOf(table).file), BinaryTable(table, xml));
    EndProbe* probe = nullptr;
    manager->LoadAllBinary(EndAction(probe));
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    // Without this, a table lacking its row class would stop the completion before the merges that
    // this test is about.
    SetAllFlags(manager);
    manager->CheckCompleteAllLoad();
    // The second call must not merge again, since the target tables would then already hold the
    // keys, and it must not run the end action a second time.
    manager->CheckCompleteAllLoad();
    EXPECT_EQ(probe->m_Calls, 1);
    // Id 6201 comes from the H2MATCH file and 1101 from the MATCH file. Finding both through
    // GetGameMatch() shows that the sub-table was merged into the main one.
    EXPECT_NE(manager->GetGameMatch(6201), nullptr);
    EXPECT_NE(manager->GetGameMatch(1101), nullptr);
    EXPECT_NE(manager->GetSpecialGameChapter(9001), nullptr);
    // Ordinary chapters stay out of the special ones: 101 comes from the CHAPTER file, while 9001
    // above comes from SCHAPTER.
    EXPECT_EQ(manager->GetSpecialGameChapter(101), nullptr);
    EXPECT_EQ(TextOf(manager->GetText(Str("tc_name"))), "Kim");
    EXPECT_EQ(TextOf(manager->GetText(Str("ts_line"))), "Go");
    // The story texts were moved into the common text table, where "ts_line" was just found, and
    // their own table is left empty.
    EXPECT_EQ(manager->m_TextStorys->get_Count(), 0);
    // The highest chapter id is kept for each of three chapter tables. The ids 201 and 205 leave a
    // gap, so the result 205 shows that an id is stored and not a count of rows.
    EXPECT_EQ((*manager->arLastChapterId)[0], 102);
    EXPECT_EQ((*manager->arLastChapterId)[1], 205);
    EXPECT_EQ((*manager->arLastChapterId)[2], 301);
    EXPECT_EQ(manager->smatchs, nullptr);

    // A sub-table whose key the target holds ends the completion before the end action.
    DBManager::ResetForTests();
    manager = DBManager::get_Instance();
    // The same key is put into the main table and into a sub-table that has not been merged yet,
    // so the merge is bound to meet it.
    manager->m_GameMatch->Add(7101, game::Match::New());
    manager->rmatchs->Add(7101, game::RMatch::New());
    EndProbe* clash = nullptr;
    // No load was started on this manager, so the end action is set directly; otherwise there
    // would be nothing to show that it was not run.
    manager->m_EndLoadAction = EndAction(clash);
    SetAllFlags(manager);
    EXPECT_THROW(manager->CheckCompleteAllLoad(), brask::ScriptException);
    EXPECT_EQ(clash->m_Calls, 0);
}

TEST_F(DBManagerTest, AFileThatFailsItsCheckIsDownloadedAgainAndLoadsOnceGood)
{
    const std::vector<uint8_t> good = BinaryTable(eDB::TEXT, kTexts);
    std::vector<uint8_t> wrong = good;
    // Changes bits of the last byte only. The length stays the same, so the file can be told from
    // the good one only by its content, which is what the digest covers.
    wrong.back() ^= 0x5A;
    const std::string digest = Digest(good);
    std::string upper = digest;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char ch) { return std::toupper(ch); });

    // An upper-case expected value does not match the same content.
    content.hashes["Texts"] = upper;
    content.served["Texts"] = good;
    WriteFile(PersistentPath("Texts"), good);
    // Starts the coroutine for one table directly, without LoadAllBinary(), so the slot count and
    // the downloads seen below belong to this table alone.
    manager->StartCoroutine(manager->LoadBinaryFile(Str("Texts"), eDB::TEXT));
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_FALSE((*manager->m_arLoadComplete)[static_cast<int>(eDB::TEXT)]);
    ASSERT_EQ(content.downloads, std::vector<std::string>{"DownLoadObjectTexts"});
    // The slot is given back while the download is still pending. If it were held, slow downloads
    // would block the loading of other tables.
    EXPECT_EQ(manager->multyLoadCnt, 0);
    EXPECT_EQ(manager->m_Texts->get_Count(), 0);

    // The patch list now names the good file; the download's completion loads it.
    content.hashes["Texts"] = digest;
    // Overwrites the stored file, which would by now match the corrected digest. Only the bytes
    // written by the download can make the load succeed.
    WriteFile(PersistentPath("Texts"), wrong);
    content.CompleteDownloads();
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_TRUE((*manager->m_arLoadComplete)[static_cast<int>(eDB::TEXT)]);
    EXPECT_EQ(manager->m_Texts->get_Count(), 2);
}

// After the bound the table waits, reported as given up, until it is asked for again: then it is
// fetched with a fresh count and loads once the file is sound.
TEST_F(DBManagerTest, ATableThatCannotBeLoadedWaitsUntilAskedAgainInsteadOfForEver)
{
    // A table whose downloads never pass is fetched a bounded number of times; one the patch list
    // does not name is never asked of the content download, which would not call back for it.
    // Either way the table is given up, and once the content is right the retry loads it.
    struct Case
    {
        const char* name;
        bool listed;
        // Downloads expected before the table is given up; the retry at the end of the case adds
        // exactly one more.
        int downloads;
        const char* logged;
    };
    // The log text contains the number 3, which has to agree with c_DefaultMaxTableDownloads.
    // Whoever changes that constant has to change this text as well.
    const Case cases[] = {
        {"its digest never matches", true, DBManager::c_DefaultMaxTableDownloads, "failed to load after 3 downloads"},
        {"not in the patch list", false, 0, "the patch list does not name it"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DBManager::ResetForTests();
        manager = DBManager::get_Instance();
        LogCapture::Lines().clear();
        content.downloads.clear();
        content.hashes.erase("Ranks");
        // The fake content and the folder are shared by both cases. The first case ends with a
        // good file on disk, and if it stayed there the second case would load at once instead of
        // giving up.
        std::remove(PersistentPath("Ranks").c_str());
        // The served bytes are a correct table in both cases. What keeps the table from loading is
        // the patch list alone, so correcting the list is enough for the retry to work.
        content.served["Ranks"] = BinaryTable(eDB::RANK, kRanks);
        if (c.listed)
        {
            content.hashes["Ranks"] = "00000000000000000000000000000000";
            WriteFile(PersistentPath("Ranks"), content.served["Ranks"]);
        }
        manager->StartCoroutine(manager->LoadBinaryFile(Str("Ranks"), eDB::RANK));
        // Ten rounds are well above the limit of three downloads, so a manager that kept asking
        // would show more downloads than expected. Each round first lets the load fail and ask,
        // then completes what it asked for.
        for (int round = 0; round < 10; ++round)
        {
            for (int i = 0; i < 4; ++i)
                Frame();
            content.CompleteDownloads();
        }
        EXPECT_EQ(static_cast<int>(content.downloads.size()), c.downloads);
        // Giving up is reported once and not in each of the remaining rounds.
        EXPECT_EQ(LogCapture::Count(c.logged), 1) << LogCapture::All();
        EXPECT_EQ(manager->m_Ranks->get_Count(), 0);
        EXPECT_FALSE((*manager->m_arLoadComplete)[static_cast<int>(eDB::RANK)]);
        EXPECT_EQ(manager->multyLoadCnt, 0);
        EXPECT_TRUE(manager->HasGivenUpLoads());

        content.hashes["Ranks"] = Digest(content.served["Ranks"]);
        // The retry asks for the file at once, before any frame is run, and takes the table off
        // the given-up list. The total is then 3 + 1 = 4 for the listed case and 0 + 1 = 1 for the
        // other.
        manager->RetryGivenUpLoads();
        EXPECT_FALSE(manager->HasGivenUpLoads());
        ASSERT_EQ(static_cast<int>(content.downloads.size()), c.downloads + 1);
        content.CompleteDownloads();
        for (int i = 0; i < 4; ++i)
            Frame();
        EXPECT_TRUE((*manager->m_arLoadComplete)[static_cast<int>(eDB::RANK)]);
        EXPECT_GT(manager->m_Ranks->get_Count(), 0);
        EXPECT_EQ(manager->multyLoadCnt, 0);
    }
}

// Each case calls LoadBinary() directly and checks three things together: the returned result,
// whether a new download was asked for, and that a failed file leaves no rows behind.
TEST_F(DBManagerTest, BrokenDownloadedFilesLeaveTheTableAsItWas)
{
    const std::vector<uint8_t> ranks = BinaryTable(eDB::RANK, kRanks);
    // A plain (not enciphered) file whose first row begins with "KestoWeb": the 4-byte id "Kest",
    // then a word whose length byte is "o" (111) and whose text begins "Web".
    std::vector<uint8_t> plain = {'K', 'e', 's', 't', 'o', 'W', 'e', 'b'};
    // The length byte says 111: the three letters of "Web" plus these 108 make the word complete.
    // The four bytes that follow are the number 1, low byte first, and end the row at 120 bytes in
    // all.
    plain.insert(plain.end(), 108, 'x');
    plain.insert(plain.end(), {1, 0, 0, 0});
    struct Case
    {
        const char* name;
        // The bytes to store as the file; an empty vector means that no file is written at all.
        std::vector<uint8_t> bytes;
        bool loads;
    };
    // In the shortened file the first rank is still complete and only the last three bytes of the
    // second are gone. The table has to stay empty all the same, so rows may be added only after
    // the whole file was read.
    const Case cases[] = {
        {"missing file", {}, false},
        {"fewer than 8 bytes", {1, 2, 3}, false},
        {"a row cut short", std::vector<uint8_t>(ranks.begin(), ranks.end() - 3), false},
        {"the enciphered table", ranks, true},
        {"a plain file starting KestoWeb is read as it is", plain, true},
    };
    // The file has to be listed, because a table the patch list does not name is never downloaded,
    // and the failing cases expect one download each.
    content.hashes["File"] = ""; // listed without a digest: nothing to check against
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DBManager::ResetForTests();
        manager = DBManager::get_Instance();
        content.downloads.clear();
        std::remove(PersistentPath("File").c_str());
        if (!c.bytes.empty())
            WriteFile(PersistentPath("File"), c.bytes);
        // The plain file holds a row of the prohibited words and the other files hold ranks, so
        // the table is chosen by comparing the bytes.
        const eDB table = c.bytes == plain ? eDB::PROHIBIT : eDB::RANK;
        ++manager->multyLoadCnt; // the slot the coroutine would hold
        EXPECT_EQ(manager->LoadBinary(Str("File"), table), c.loads);
        EXPECT_EQ(content.downloads.size(), c.loads ? 0u : 1u);
        if (table == eDB::RANK)
        {
            EXPECT_EQ(manager->m_Ranks->get_Count(), c.loads ? 2 : 0);
        }
        else
        {
            ASSERT_EQ(manager->m_ProhibitList->get_Count(), 1);
            // The word comes back with its full 111 characters. Had the file been deciphered
            // although it was plain, neither the length nor the text would have survived.
            EXPECT_EQ(TextOf(manager->m_ProhibitList->get_Item(0)->get_Prohibit_Word()), "Web" + std::string(108, 'x'));
        }
    }
}

TEST_F(DBManagerTest, DownloadedXmlBundlesFillTheirTableAndAreFetchedWhenMissing)
{
    const auto flag = [&](eDB table) { return (*manager->m_arLoadComplete)[static_cast<int>(table)]; };
    // A loaded bundle: its main asset fills the table and the bundle is released by that name.
    content.bundles[game::Symbol::Hash(Str("Ranks"))] = brask::GCHandle(XmlBundle("Ranks", kRanks));
    // LoadXml() starts its own coroutine, so it is called without StartCoroutine(); the table is
    // filled in the frames that follow.
    manager->LoadXml(Str("Ranks"), eDB::RANK);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(manager->m_Ranks->get_Count(), 2);
    EXPECT_TRUE(flag(eDB::RANK));
    EXPECT_EQ(content.destroyed, std::vector<std::string>{"Ranks"});
    EXPECT_EQ(manager->multyLoadCnt, 0);

    // Neither a loaded bundle nor stored bytes: the file is downloaded, and the download's
    // completion loads the table again.
    content.hashes["Prohibits"] = "";
    manager->LoadXml(Str("Prohibits"), eDB::PROHIBIT);
    for (int i = 0; i < 4; ++i)
        Frame();
    // Downloads are recorded under the name of the object they are attached to, which is
    // "DownLoadObject" followed by the file name.
    EXPECT_EQ(content.downloads, std::vector<std::string>{"DownLoadObjectProhibits"});
    EXPECT_FALSE(flag(eDB::PROHIBIT));
    EXPECT_EQ(manager->multyLoadCnt, 0);
    // The fake download does not open bundles, so the test puts the loaded bundle in place itself.
    // This has to happen before the completion runs, because the completion looks for it when it
    // loads the table again.
    content.bundles[game::Symbol::Hash(Str("Prohibits"))] = brask::GCHandle(XmlBundle("Prohibits", kProhibits));
    content.CompleteDownloads();
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_TRUE(flag(eDB::PROHIBIT));
    EXPECT_EQ(manager->m_ProhibitList->get_Count(), 2);
}

TEST_F(DBManagerTest, AStoredBundleThatFailsItsDigestIsUnloadedAndDownloadedAgain)
{
    content.bundleBytes["Skills"] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    content.hashes["Skills"] = "0123456789abcdef0123456789abcdef";
    // Runs only the step that fetches the bundle, without a table to fill, so one frame is enough
    // to see the stored bytes being refused.
    manager->StartCoroutine(manager->LoadXmlAsset(Str("Skills")));
    Frame();
    EXPECT_EQ(content.destroyed, std::vector<std::string>{"Skills"});
    EXPECT_EQ(content.downloads, std::vector<std::string>{"DownLoadObjectSkills"});
    // The refused bytes were never opened and registered as a bundle. The check comes before the
    // opening, so a damaged file does not get that far.
    EXPECT_TRUE(content.bundles.empty());
}

using testsupport::BundleLoading;

TEST_F(DBManagerTest, AStoredBundleIsOpenedFromMemoryAndFillsItsTable)
{
    BundleLoading loading;
    // Looks the flag up through the fixture's manager at each call, so it stays correct after the
    // loop below replaces the manager.
    const auto flag = [&](eDB table) { return (*manager->m_arLoadComplete)[static_cast<int>(table)]; };
    struct Case
    {
        const char* name;
        const char* file; // the bundle's inner file, one per case so both can be open in one process
        bool enciphered;  // stored through the asset cipher, deciphered before it is opened
        bool listed;      // the patch list names the stored bytes' digest
    };
    const Case cases[] = {
        {"as built, listed with its digest", "CAB-ranks-plain", false, true},
        {"enciphered, not listed", "CAB-ranks-enciphered", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::DBManager::ResetForTests();
        manager = game::DBManager::get_Instance();
        // The fake content lives as long as the test, so bundles, names and hashes of the first
        // case have to be removed before the second one starts.
        content.bundles.clear();
        content.destroyed.clear();
        content.hashes.clear();
        std::vector<uint8_t> stored = testsupport::StoredTextBundle(c.file, "Ranks", kRanks);
        brask::Ref<game::ByteArray> bytes = game::ByteArray::New(stored.size());
        std::copy(stored.begin(), stored.end(), bytes->Data());
        if (c.enciphered)
        {
            // The cipher returns another array, so the stored bytes are copied again from it. Both
            // variables then hold the same content, which matters because one is stored and the
            // other is used for the digest.
            bytes = game::Cipher::EncrpytAsset(bytes.Get());
            stored.assign(bytes->Data(), bytes->Data() + bytes->Length());
        }
        content.bundleBytes["Ranks"] = stored;
        if (c.listed)
            content.hashes["Ranks"] = TextOf(game::Util::GetMD5Value(bytes.Get()));

        manager->LoadXml(Str("Ranks"), eDB::RANK);
        // The bundle is read on the loading thread and integrated on the main thread; a frame of the
        // coroutines then sees the request done.
        for (int i = 0; i < 10 && !flag(eDB::RANK); ++i)
        {
            // Waiting comes before the frame: the coroutine only looks at whether the request is
            // done, and a frame run too early would find it still open.
            GetPreloadManager().WaitForAllAsyncOperationsToComplete();
            Frame();
        }
        EXPECT_TRUE(flag(eDB::RANK)) << LogCapture::All();
        EXPECT_TRUE(content.downloads.empty());
        EXPECT_EQ(manager->multyLoadCnt, 0);
        ASSERT_EQ(manager->m_Ranks->get_Count(), 2);
        EXPECT_EQ(manager->m_Ranks->get_Item(1)->get_Pl_Max_Cost(), 42);
        // The table is read, so the bundle is released by its asset's name.
        EXPECT_EQ(content.destroyed, std::vector<std::string>{"Ranks"});
        ASSERT_EQ(content.bundles.size(), 1u);
        // The fake only notes the name when a bundle is destroyed, so the real bundle is still
        // open at this point and the test has to unload it itself, together with its assets.
        static_cast<KestoEngine::AssetBundle*>(content.bundles.begin()->second.Target())->Unload(true);
    }
}

// ---- Texts and the word filter

TEST_F(DBManagerTest, GetTextAnswersInTheOptionsLanguageAndServesTheGameLayer)
{
    manager->LoadResourceXml(XmlAsset("Texts", kTexts, false), eDB::TEXT);
    struct Case
    {
        const char* name;
        game::eLanguage language;
        const char* id;
        const char* text;
    };
    // Each case names a column by its distinct text. The language value 9 has no column and falls
    // back to the default one, while a missing id comes back as its own text, so a gap in the
    // table shows up on screen as the id.
    const Case cases[] = {
        {"Korean: the default column", game::eLanguage::ko, "tx_hello", "annyeong"},
        {"French", game::eLanguage::fr, "tx_hello", "bonjour"},
        {"Traditional Chinese", game::eLanguage::zh_TW, "tx_bye", "joigin"},
        {"a value outside 0-6: the default column", static_cast<game::eLanguage>(9), "tx_bye", "annyeong-hi"},
        {"a missing id is the id itself", game::eLanguage::en, "no_such_text", "no_such_text"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The language is read when a text is asked for, not when the table is loaded, so one load
        // serves all cases.
        game::OptionManager::get_Instance()->Language = c.language;
        EXPECT_EQ(TextOf(manager->GetText(Str(c.id))), c.text);
        EXPECT_EQ(TextOf(manager->GetText(game::Symbol::New(Str(c.id)))), c.text);
        EXPECT_EQ(TextOf(game::services::GetText(Str(c.id))), c.text);
    }
    // The cast selects the overload for symbols; a bare nullptr would fit the string overload as
    // well and would not compile.
    EXPECT_EQ(TextOf(manager->GetText(static_cast<game::Symbol*>(nullptr))), "undefined");
    // A string or symbol that is not found can be answered with its own id. A hash cannot be
    // turned back into a text, so this overload throws instead.
    EXPECT_THROW(manager->GetText(game::Symbol::Hash(Str("no_such_text"))), brask::ScriptException);
}

// The sort value decides where a word counts: the cases show 1 for titles and contents, 2 for
// titles only and 3 for contents only.
TEST_F(DBManagerTest, TheWordFilterMasksEveryCaseAndHonoursWhereAWordApplies)
{
    // The empty word and "**" are there to be ignored. An empty word would match at any position,
    // and a word made of stars would match text that has already been masked. The last word is
    // given by character references so that letters outside ASCII are covered.
    manager->LoadResourceXml(XmlAsset("Prohibits", R"(<Prohibits>
  <Prohibit Prohibit_ID="1" Prohibit_Word="foo" Prohibit_sort="1"/>
  <Prohibit Prohibit_ID="2" Prohibit_Word="Bar" Prohibit_sort="2"/>
  <Prohibit Prohibit_ID="3" Prohibit_Word="baz" Prohibit_sort="3"/>
  <Prohibit Prohibit_ID="4" Prohibit_Word="" Prohibit_sort="1"/>
  <Prohibit Prohibit_ID="5" Prohibit_Word="**" Prohibit_sort="1"/>
  <Prohibit Prohibit_ID="6" Prohibit_Word="&#xC9;t&#xE9;" Prohibit_sort="1"/>
</Prohibits>)",
                                      false),
                             eDB::PROHIBIT);
    struct Case
    {
        const char* name;
        const char* text;
        bool title;
        bool contents;
        bool prohibited;
        const char* masked;
    };
    // The mask has one star for each character, not for each byte: the accented word takes five
    // bytes in UTF-8 but becomes three stars. "xbazx" shows that a word is also found inside a
    // longer one.
    const Case cases[] = {
        {"sort 1 in three letter cases", "Foo foo FOO", false, true, true, "*** *** ***"},
        {"sort 2 as a title", "a BAR here", true, false, true, "a *** here"},
        {"sort 2 as contents", "a BAR here", false, true, false, "a BAR here"},
        {"sort 3 as a title", "baz", true, false, false, "baz"},
        {"sort 3 as contents", "xbazx", false, true, true, "x***x"},
        {"no listed word", "clean text", true, false, false, "clean text"},
        {"Latin-1 letters fold too", "\xC3\xA9T\xC3\x89!", false, true, true, "***!"},
        {"stars alone are never a word", "***", false, true, false, "***"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both functions get the same text and flags and have to agree: when nothing is
        // prohibited, the text comes back unchanged.
        EXPECT_EQ(manager->IsProhibited(Str(c.text), c.title, c.contents), c.prohibited);
        EXPECT_EQ(TextOf(manager->RemoveProhibited(Str(c.text), c.title, c.contents)), c.masked);
    }
}

TEST_F(DBManagerTest, ThePatchScreenLinesWrapAround)
{
    // Without any lines there is nothing to wrap around to, so even index 0 is an error.
    EXPECT_THROW(manager->GetUpdateHeroinIndex(0), brask::ScriptException);
    manager->LoadUpdateSceneHeroinXML(XmlAsset("Updateheroins", R"(<Updateheroins>
  <Updateheroin hI_ID="1" mc_script="tip_1" mc_illust_face="face_a" snd_voice="v1"/>
  <Updateheroin hI_ID="2" mc_script="tip_2" mc_illust_face="face_b" snd_voice="v2"/>
  <Updateheroin hI_ID="3" mc_script="tip_3" mc_illust_face="face_c" snd_voice="v3"/>
</Updateheroins>)",
                                               false));
    EXPECT_EQ(manager->GetUpdateHeroinIndex(1)->get_hI_ID(), 2);
    // The index wraps by the number of lines: 7 divided by 3 leaves 1, which is the second line.
    // Negative indexes are not wrapped and throw, as the last check shows.
    EXPECT_EQ(TextOf(manager->GetUpdateHeroinIndex(7)->get_mc_script()), "tip_2");
    EXPECT_THROW(manager->GetUpdateHeroinIndex(-1), brask::ScriptException);
}

// ---- The toolkit's file helpers the downloaded tables are read with

TEST_F(DBManagerTest, ToolkitFilesAreSavedLoadedAndDeletedInThePersistentFolder)
{
    brask::Ref<game::ByteArray> bytes = game::ByteArray::New(3);
    bytes->Data()[0] = 'a';
    // A zero byte in the middle shows that files are handled by length; code that treated them as
    // C strings would stop after the first byte.
    bytes->Data()[1] = 0;
    bytes->Data()[2] = 'z';
    // A file that does not exist gives null and no exception, so callers have to test the result
    // before using it.
    EXPECT_EQ(zunda::ZundaTools::Load(Str("Ranks")), nullptr);
    ASSERT_TRUE(zunda::ZundaTools::Save(Str("Ranks"), bytes.Get(), nullptr));
    EXPECT_EQ(ReadFile(PersistentPath("Ranks")), (std::vector<uint8_t>{'a', 0, 'z'}));
    game::ByteArray* back = zunda::ZundaTools::Load(Str("Ranks"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(back->Data(), back->Data() + back->Length()), (std::vector<uint8_t>{'a', 0, 'z'}));
    // Saving null deletes the file and counts as success; the next load then gives null as it did
    // at the start.
    ASSERT_TRUE(zunda::ZundaTools::Save(Str("Ranks"), nullptr, nullptr));
    EXPECT_EQ(zunda::ZundaTools::Load(Str("Ranks")), nullptr);
    // A name that leads out of the persistent folder is refused with false, even though the bytes
    // are valid.
    EXPECT_FALSE(zunda::ZundaTools::Save(Str("../outside"), bytes.Get(), nullptr));
}

// ---- Memory warning

TEST_F(DBManagerTest, MemoryWarningsFromTheShellUnloadAtMostOnceInThreeSeconds)
{
    struct Step
    {
        // Counted from the step before, not from the start: the steps take place 2.0, 3.5 and 4.5
        // seconds after the manager was created. The last is skipped because only one second has
        // passed since the unload at 3.5.
        double secondsLater;
        const char* line;
    };
    // From the manager's creation: too early, then due, then one second after the last unload.
    const Step steps[] = {
        {2.0, "ReceivedMemoryWarning Skip"}, {1.5, "ReceivedMemoryWarning "}, {1.0, "ReceivedMemoryWarning Skip"}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.secondsLater);
        // The clock moves only when the test moves it, so the three-second limit is tested without
        // waiting. It has to be set before the message is delivered.
        s_NowTicks += static_cast<int64_t>(s.secondsLater * System::DateTime::kTicksPerSecond);
        LogCapture::Lines().clear();
        // Sending only queues the message; the handler runs when the queue is processed on the
        // next line. The message finds its receiver by the object name "DBManager".
        KestoSendMessage("DBManager", "ReceivedMemoryWarning", "");
        ProcessKestoSendMessages();
        ASSERT_EQ(LogCapture::Size(), 1u) << LogCapture::All();
        EXPECT_NE(LogCapture::Lines()[0].find(s.line), std::string::npos) << LogCapture::All();
        // The line for a real unload is also the beginning of the skip line, so finding it is not
        // enough. Its trailing blank marks that step, and the extra check makes sure that the word
        // "Skip" did not follow.
        if (std::string(s.line).back() == ' ')
        {
            EXPECT_EQ(LogCapture::Count("Skip"), 0);
        }
    }
}
} // namespace dbtest
