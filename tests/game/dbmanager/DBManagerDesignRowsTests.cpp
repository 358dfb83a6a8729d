// The data-table manager over the colosseum, Vorn-stone, league and arena, shop, gacha, scout,
// team-affection, loading-screen and club tables: their containers and getters through both load
// flows, the colosseum matches merged into the match table, and the list getters' refusal of a
// position outside the list.
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Misc/ResourceManager.h"
#include "game/dbmanager/DBManagerTables.h"
#include "tests/game/dbmanager/DBManagerTestSupport.h"

namespace dbtest
{
namespace
{
using game::DBManager;
using game::eDB;

std::string ColosseumMatch(const char* element, int id, int number)
{
    return std::string("<") + element + " match_id=\"" + std::to_string(id) + "\" match_na_id=\"cm_" +
           std::to_string(id) +
           "\" match_background=\"bg\" match_type=\"MAT\" match_player_g_lv=\"30\" match_player_g=\"301\" "
           "match_time_boost=\"1.5\" match_number=\"" +
           std::to_string(number) +
           "\" match_req_bp=\"5\" match_hero_lv=\"40\" match_hero=\"401\" match_player_exp=\"9\"/>";
}

const std::string kLanguages =
    R"( Text_Content_en="" Text_Content_fr="" Text_Content_de="" Text_Content_ja="" Text_Content_zh_CN="" Text_Content_zh_TW="")";

// One or two rows of every table, with the normal matches and texts the merges join.
std::vector<std::pair<eDB, std::string>> DesignTables()
{
    return {
        {eDB::MATCH, R"(<Matchs><Match match_id="1" match_na_id="m_1" match_background="bg"/></Matchs>)"},
        {eDB::TEXT, "<Texts><Text Text_ID=\"hello\" Text_Content=\"Hello\"" + kLanguages + "/></Texts>"},
        {eDB::CMATCH_A,
         "<CMatchAs>" + ColosseumMatch("CMatchA", 8001, 1) + ColosseumMatch("CMatchA", 8002, 2) + "</CMatchAs>"},
        {eDB::CMATCH_B, "<CMatchBs>" + ColosseumMatch("CMatchB", 8101, 1) + "</CMatchBs>"},
        {eDB::CREWARD,
         R"(<CRewards><CReward creward_index="9" creward_content="CRY" creward_value="300" creward_min="-1" creward_max="1"/><CReward creward_index="4" creward_content="CRY" creward_value="50" creward_min="10" creward_max="20"/></CRewards>)"},
        {eDB::LTCHARACTER,
         R"(<LtCharacters><LtCharacter Lt_character_index="1" Lt_character_id="301" Lt_character_text_id="lt_1"/></LtCharacters>)"},
        {eDB::GOLD, R"(<Golds><Gold Gold_id="3" Gold_number="1000" Gold_price="10"/></Golds>)"},
        {eDB::CRYSTAL,
         R"(<crystals><crystal crystal_id="11" crystal_text_id="c11" crystal_package_id="12" crystal_price_text="p11" crystal_product="s" crystal_type="7" crystal_product_dunel="d" crystal_price_iOS="0.99" crystal_product_iOS="ios.11"/></crystals>)"},
        {eDB::PACKAGE,
         R"(<packages><package package_id="12" package_loop_time="1" package_number1="4" package_number2="5"/></packages>)"},
        {eDB::GACHA_EVENT,
         R"(<GachaEvents><GachaEvent Gacha_id="12" Gacha_main_red="301" Gacha_table="GRCs" Gacha_table_5="g5" Gacha_table_4="g4" Gacha_table_3="g3" Gacha_Bonus_Color="bc" Gacha_Bonus_main="bm" Gacha_banner="bn" Gacha_Color="fire"/></GachaEvents>)"},
        {eDB::GERC, R"(<GERCs><GERC Gacha_ID="1" Gacha_CardID="301"/></GERCs>)"},
        {eDB::GPC, R"(<GPCs><GPC Gacha_ID="1" Gacha_CardID="302"/><GPC Gacha_ID="1" Gacha_CardID="303"/></GPCs>)"},
        {eDB::ITEM_COLLECTION,
         R"(<ItemCollections><ItemCollection It_Col_Line="2" It_Col_Line_uq4="9004"/></ItemCollections>)"},
        {eDB::ITEM_ADDOPTS,
         R"(<ItemAddOpts><ItemAddOpt Add_ID="7" Add_Sk_ID="6001" Add_Sk_Tooltip="tip"/></ItemAddOpts>)"},
        {eDB::JUSTENCS,
         R"(<Justencs><Justenc Je_state_start="4" Je_element_id="301" Je_material_number="2" Je_state_result="5"/></Justencs>)"},
        {eDB::PVPREWARD,
         R"(<PvpRewardLinks><PvpRewardLink Pr_index="1" Pr_require="0" Pr_Reward_GP_Text="a" Pr_Reward_Gold_Text="b" Pr_Reward_Item_Text="c"/><PvpRewardLink Pr_index="2" Pr_require="100" Pr_Reward_GP_Text="a" Pr_Reward_Gold_Text="b" Pr_Reward_Item_Text="c"/></PvpRewardLinks>)"},
        {eDB::STEVENT,
         R"(<StEvents><StEvent ST_Id="3" ST_banner1="301" ST_text1="a" ST_text2="b" ST_text3="c" ST_banner2="302" ST_text4="d" ST_text5="e" ST_text6="f"/></StEvents>)"},
        {eDB::BUFFITEM,
         R"(<BuffItems><BuffItem buff_id="5" buff_type="1" buff_time="72" buff_target="1"/><BuffItem buff_id="5" buff_type="2" buff_time="24" buff_target="3"/></BuffItems>)"},
        {eDB::TEAM_AFFECTION,
         R"(<TaEvents><TaEvent Ta_Id="2" Ta_Q_TextId="q" Ta_A1_Image="1" Ta_A1_TextId="x" Ta_A2_Image="2" Ta_A2_TextId="y" Ta_A3_Image="3" Ta_A3_TextId="z"/></TaEvents>)"},
        {eDB::ARENABONUS,
         R"(<ArenaBonuss><ArenaBonus AB_chain="1" AB_Bonus_Buff="71" AB_Bonus_Text="ab1"/><ArenaBonus AB_chain="7" AB_Bonus_Buff="77" AB_Bonus_Text="ab7"/></ArenaBonuss>)"},
        {eDB::PVPSEASON,
         R"(<Pvpseasons><Pvpseason Pr_index="5" Pr_season="2" Pr_cost3="33" Pr_reward7="707"/></Pvpseasons>)"},
        {eDB::EVENTBOX,
         R"(<EventBoxs><EventBox Eb_ID="1" Eb_Category="4" Eb_Name_Text="eb" Eb_Icon="ic"/></EventBoxs>)"},
        {eDB::RETURNUSER, R"(<ReturnUsers><ReturnUser Index="1" Content="GOLD" Value="700"/></ReturnUsers>)"},
        {eDB::VIP_STORE,
         R"(<Vipstores><Vipstore Vip_category="2" Vip_category_name="v" Vip_type="select" Vip_id="3" Vip_cost="9"/></Vipstores>)"},
        {eDB::SELECT,
         R"(<Selects><Select Sl_id="1" Sl_category="3" Sl_category_type="character" Sl_goods_id="301"/></Selects>)"},
        {eDB::CLUB_RANK, R"(<ClubRanks><ClubRank Club_lv="2" Club_exp="100" Club_member="20"/></ClubRanks>)"},
        {eDB::CLUB_SKILL,
         R"(<ClubSkills><ClubSkill Club_build_id="2" Club_skill_id="91" Club_skill_lv_3="2.5"/></ClubSkills>)"},
        {eDB::CLUB_USER, R"(<ClubUsers><ClubUser Club_user_grade="4" Club_user_exp="600"/></ClubUsers>)"},
    };
}

// The rows as the manager holds them; `merged`: the sub-tables have been merged.
void ExpectDesignRows(DBManager* m, bool merged)
{
    if (merged)
    {
        game::Match* a = m->GetGameMatch(8002);
        ASSERT_NE(a, nullptr);
        EXPECT_STREQ(brask_class_get_name(a->GetClass()), "CMatchA");
        EXPECT_EQ(static_cast<game::CMatch*>(a)->get_match_number(), 2);
        EXPECT_EQ(a->get_match_time_boost(), 1.5f);
        ASSERT_NE(m->GetGameMatch(8101), nullptr);
        EXPECT_STREQ(brask_class_get_name(m->GetGameMatch(8101)->GetClass()), "CMatchB");
        EXPECT_EQ(static_cast<game::CMatch*>(m->GetGameMatch(8101))->get_match_hero(), 401);
        EXPECT_NE(m->GetGameMatch(1), nullptr);
        EXPECT_EQ(TextOf(m->GetText(brask::String::New("hello"))), "Hello");
    }
    EXPECT_EQ(m->GetCReward(0)->get_creward_index(), 9);
    EXPECT_EQ(m->GetCReward(1)->get_creward_min(), 10);
    EXPECT_EQ(m->m_LtCharacterList->get_Item(0)->get_Lt_character_id(), 301);
    EXPECT_EQ(m->GetPurchaseGold(0)->get_Gold_number(), 1000);
    EXPECT_EQ(m->GetPurchaseGoldList()->get_Count(), 1);
    ASSERT_NE(m->GetPurchaseCash(11), nullptr);
    EXPECT_TRUE(m->GetPurchaseCash(11)->get_Is1YearPackage());
    EXPECT_EQ(TextOf(m->GetPurchaseCash(11)->get_product_id()), "ios.11");
    ASSERT_NE(m->GetPackage(12), nullptr);
    EXPECT_EQ(m->GetPackage(12)->get_package_number2(), 5);
    ASSERT_NE(m->GetGachaEvent(12), nullptr);
    EXPECT_EQ(m->GetGachaEvent(12)->get_Gacha_table(), game::eGachaTable::GRCs);
    EXPECT_EQ(m->GetGachaEvent(12)->get_Gacha_Color(), game::eChElement::fire);
    EXPECT_EQ(m->m_GERCs->get_Count(), 1);
    EXPECT_EQ(m->m_GPCs->get_Count(), 2);
    EXPECT_EQ(m->get_ItemCollections()->get_Item(0)->get_It_Col_Line_uq4(), 9004);
    EXPECT_EQ(TextOf(m->GetItemAddOpt(7)->get_Add_Sk_Tooltip()), "tip");
    EXPECT_EQ(m->GetDefinteEnchantInfo(4)->get_Je_state_result(), 5);
    EXPECT_EQ(m->GetPVPRewardItem(1)->get_Pr_require(), 100);
    EXPECT_EQ(TextOf(m->GetStEvent(3)->get_ST_text6()), "f");
    EXPECT_EQ(m->m_BuffItems->get_Count(), 2);
    EXPECT_EQ(TextOf(m->GetTaEvent(2)->get_Ta_A3_TextId()), "z");
    EXPECT_EQ(m->m_ArenaBonuses->get_Item(1)->get_AB_Bonus_Buff(), 77);
    EXPECT_EQ(m->GetPVPSeasonInfo(5)->get_Pr_cost3(), 33);
    EXPECT_EQ(m->m_EventBoxs->get_Item(0)->get_Eb_Category(), 4);
    EXPECT_EQ(m->GetQuietDailyEvent(0)->get_Value(), 700);
    EXPECT_EQ(m->GetVipStore(2)->get_Vip_type(), game::eVipType::select);
    EXPECT_EQ(m->m_SelectItemList->get_Item(0)->get_Sl_goods_id(), 301);
    EXPECT_EQ(m->GetClubRank(2)->get_Club_member(), 20);
    EXPECT_EQ(m->GetClubSkill(2)->get_Club_skill_lv_3(), 2.5f);
    EXPECT_EQ(m->GetClubUser(4)->get_Club_user_exp(), 600);
    EXPECT_EQ(m->GetClubUser(5), nullptr);
    EXPECT_EQ(m->GetPackage(13), nullptr);
}
} // namespace

TEST_F(DBManagerTest, TheBinaryFlowFillsTheDesignTablesAndMergesTheColosseumMatches)
{
    for (const auto& [table, xml] : DesignTables())
        StoreBinaryTable(table, xml);
    EndProbe* probe = nullptr;
    manager->LoadAllBinary(EndAction(probe));
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    for (const auto& [table, xml] : DesignTables())
        EXPECT_TRUE((*manager->m_arLoadComplete)[static_cast<int>(table)]) << game::eDBName(table);
    ExpectDesignRows(manager, false);
    EXPECT_EQ(probe->m_Calls, 0);
    // The tables of no file here count as loaded: the completion merges and ends once.
    for (int i = 0; i < static_cast<int>(eDB::MAX); ++i)
        (*manager->m_arLoadComplete)[i] = true;
    manager->CheckCompleteAllLoad();
    EXPECT_EQ(probe->m_Calls, 1);
    EXPECT_EQ(manager->cmatchAs, nullptr);
    EXPECT_EQ(manager->cmatchBs, nullptr);
    ExpectDesignRows(manager, true);
}

TEST_F(DBManagerTest, TheBuiltInFlowsFillTheDesignTablesFromXmlAndFromWrittenFiles)
{
    for (const auto& [table, xml] : DesignTables())
        XmlAsset(game::TableOf(table).file, xml);
    EndProbe* probe = nullptr;
    manager->AllLoadResourceXml(game::eBinaryLoad::NOTHING, EndAction(probe));
    EXPECT_EQ(probe->m_Calls, 1);
    ExpectDesignRows(manager, true);

    // Each table written as a binary row file and read back; a fresh manager reads the files
    // without any XML asset.
    DBManager::ResetForTests();
    manager = DBManager::get_Instance();
    manager->m_eResourceLoad = game::eBinaryLoad::CREATE_AND_LOAD;
    for (const auto& [table, xml] : DesignTables())
        manager->LoadResourceXml(Str(game::TableOf(table).file), table, Str("DB"));
    ExpectDesignRows(manager, false);
    m_Resources->GetContainer().clear();
    DBManager::ResetForTests();
    manager = DBManager::get_Instance();
    manager->m_eResourceLoad = game::eBinaryLoad::LOAD;
    for (const auto& [table, xml] : DesignTables())
        manager->LoadResourceXml(Str(game::TableOf(table).file), table, Str("DB"));
    ExpectDesignRows(manager, false);
}

TEST_F(DBManagerTest, ListGettersRefuseAPositionOutsideTheirList)
{
    for (const auto& [table, xml] : DesignTables())
        if (table == eDB::CREWARD || table == eDB::GOLD)
            manager->LoadResourceXml(XmlAsset(game::TableOf(table).file, xml, false), table);
    struct Case
    {
        const char* name;
        std::function<void()> get;
    };
    const Case cases[] = {
        {"GetCReward(2)", [&] { manager->GetCReward(2); }},
        {"GetCReward(-1)", [&] { manager->GetCReward(-1); }},
        {"GetPurchaseGold(1)", [&] { manager->GetPurchaseGold(1); }},
        {"GetPVPRewardItem(0)", [&] { manager->GetPVPRewardItem(0); }},
        {"GetQuietDailyEvent(0)", [&] { manager->GetQuietDailyEvent(0); }},
    };
    for (const Case& c : cases)
        EXPECT_THROW(c.get(), brask::ScriptException) << c.name;
    EXPECT_EQ(manager->GetCReward(1)->get_creward_value(), 50);
}
} // namespace dbtest
