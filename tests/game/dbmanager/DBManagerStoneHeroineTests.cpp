// The data-table manager's stone item, stone enchant and heroine picture tables through the
// downloaded-binary flow and the built-in XML flow, their getters and the heroine queries; the
// stone rows' derived members.
#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Misc/ResourceManager.h"
#include "game/dbmanager/DBManagerTables.h"
#include "game/tables/TableHolders.h"
#include "tests/game/dbmanager/DBManagerTestSupport.h"

namespace dbtest
{
namespace
{
using game::DBManager;
using game::eDB;

std::vector<std::pair<eDB, std::string>> StoneAndHeroineTables()
{
    // Item 3001 fills only skill column 2, and item 3101 only columns 1 and 3, which exercises the
    // closing up of gaps. The Selena rows alternate between types 1 and 2 under ids 0 and 5001, so
    // a filter by type has to skip rows and a lookup by id meets two candidates.
    return {
        {eDB::ITEM,
         R"(<Items><Item It_ID="3001" It_na_id="vorn_3001" It_Value="4" It_rare="2" It_Element="wind" It_Skill_id2="12" It_Selling_Price="300" It_Base_Exp="5" It_Need_Exp="50" It_Icon_image="icon_a" It_Icon_word="3" It_Evolution="3101"/><Item It_ID="3101" It_Value="5" It_rare="3" It_Skill_id1="7" It_Skill_id3="9" It_Icon_image="icon_u"/></Items>)"},
        {eDB::ITEM_ENCHANT,
         R"(<Enchants><Enchant Sp_Rank="4" Sp_Cost_Gold="1000" Sp_enc_sum="8" Sp_combine_cost="200" Sp_Fail_revision="3" Sp_Option_refresh_cost="90"/><Enchant Sp_Rank="7" Sp_Cost_Gold="5000"/></Enchants>)"},
        {eDB::SELENA,
         R"(<Selenas><Selena Sn_Type="1" Sn_id="0" Sn_Image_am="man_am" Sn_Image_pm="man_pm" Sn_Face="man_face"/><Selena Sn_Type="2" Sn_id="0" Sn_Image_am="eve_am" Sn_Image_pm="eve_pm" Sn_Face="eve_face"/><Selena Sn_Type="1" Sn_id="5001" Sn_Image_am="a" Sn_Image_pm="b" Sn_Face="c"/><Selena Sn_Type="2" Sn_id="5001" Sn_Image_am="d" Sn_Image_pm="e" Sn_Face="f"/></Selenas>)"},
    };
}

// Reads the rows through their face names, which are unique in the fixture, so one comparison
// shows which rows came back and in what order.
std::vector<std::string> Faces(game::RowsOf<game::Selena>* rows)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < rows->get_Count(); ++i)
        out.push_back(TextOf(rows->get_Item(i)->get_Sn_Face()));
    return out;
}

void ExpectRows(DBManager* m)
{
    game::Item* rare = m->GetItem(3001);
    ASSERT_NE(rare, nullptr);
    EXPECT_EQ(TextOf(rare->get_It_na_id()), "vorn_3001");
    EXPECT_EQ(rare->get_It_Element(), game::eChElement::wind);
    // Only the second skill column was given: the list closes up.
    EXPECT_EQ(rare->m_It_Skill_ids->get_Count(), 1);
    // The getters go by position in the closed-up list, not by column: the value 12 from
    // It_Skill_id2 comes out of get_It_Skill_id1, and the position past the end reads as 0.
    EXPECT_EQ(rare->get_It_Skill_id1(), 12);
    EXPECT_EQ(rare->get_It_Skill_id2(), 0);
    EXPECT_EQ((std::vector<int32_t>{rare->get_It_Selling_Price(), rare->get_It_Base_Exp(), rare->get_It_Need_Exp(),
                                    rare->get_It_Icon_word(), rare->get_It_Evolution()}),
              (std::vector<int32_t>{300, 5, 50, 3, 3101}));
    EXPECT_EQ(TextOf(rare->get_It_Icon_image()), "icon_a");
    // The name is derived from It_Icon_word, with the number padded to two digits: 3 becomes
    // runic_03.
    EXPECT_EQ(TextOf(rare->get_It_Icon_word_Name()), "runic_03");
    EXPECT_EQ(TextOf(rare->get_RarityTxtID()), "vorn_rare_rare");
    EXPECT_FALSE(rare->get_IsUnique());
    game::Item* unique = m->GetItem(3101);
    ASSERT_NE(unique, nullptr);
    // Uniqueness follows from rarity: this row has It_rare 3, while item 3001 with 2 is not
    // unique.
    EXPECT_TRUE(unique->get_IsUnique());
    // The row has no It_Icon_word, so no name is built from a zero.
    EXPECT_EQ(TextOf(unique->get_It_Icon_word_Name()), "<null>");
    // Columns 1 and 3 were given, so 9 moves up from the third place to the second.
    EXPECT_EQ((std::vector<int32_t>{unique->get_It_Skill_id1(), unique->get_It_Skill_id2()}),
              (std::vector<int32_t>{7, 9}));
    EXPECT_EQ(m->GetItem(3999), nullptr);
    // This compares pointers: the holder must return the very row the manager owns, not a copy of
    // it.
    EXPECT_EQ(game::TableHolders::GetItem(3001), rare);

    // Enchant rows are found by Sp_Rank, so 4 is the rank and not a position in the list.
    game::Enchant* four = game::TableHolders::GetEnchant(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ((std::vector<int32_t>{four->get_Sp_Cost_Gold(), four->get_Sp_enc_sum(), four->get_Sp_combine_cost(),
                                    four->get_Sp_Fail_revision(), four->get_Sp_Option_refresh_cost()}),
              (std::vector<int32_t>{1000, 8, 200, 3, 90}));
    EXPECT_EQ(m->m_Enchants->get_Count(), 2);

    // With no argument every row comes back in file order. With a type, the matching rows keep
    // that order, and an unknown type gives an empty list, not null.
    EXPECT_EQ(Faces(m->GetSelenaList()), (std::vector<std::string>{"man_face", "eve_face", "c", "f"}));
    EXPECT_EQ(Faces(m->GetSelenaList(2)), (std::vector<std::string>{"eve_face", "f"}));
    EXPECT_EQ(m->GetSelenaList(3)->get_Count(), 0);
    ASSERT_NE(m->GetSelenaInfo(5001), nullptr);
    EXPECT_EQ(m->GetSelenaInfo(5001)->get_Sn_Type(), 1) << "the first row with the id";
    EXPECT_EQ(m->GetSelenaInfo(4), nullptr);
}
} // namespace

TEST_F(DBManagerTest, TheBinaryFlowFillsTheStoneAndHeroineTables)
{
    for (const auto& [table, xml] : StoneAndHeroineTables())
        StoreBinaryTable(table, xml);
    EndProbe* probe = nullptr;
    manager->LoadAllBinary(EndAction(probe));
    // The load runs in steps driven by the delayed calls, so nothing can be checked until enough
    // frames have passed.
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    // Indexes are eDB values, as the cast for the failure message shows.
    for (int table : {48, 58, 60})
        EXPECT_TRUE((*manager->m_arLoadComplete)[table]) << game::eDBName(static_cast<eDB>(table));
    ExpectRows(manager);
}

TEST_F(DBManagerTest, CreateAndLoadWritesAndReadsTheStoneAndHeroineFiles)
{
    manager->m_eResourceLoad = game::eBinaryLoad::CREATE_AND_LOAD;
    for (const auto& [table, xml] : StoneAndHeroineTables())
    {
        SCOPED_TRACE(game::TableOf(table).file);
        XmlAsset(game::TableOf(table).file, xml);
        manager->LoadResourceXml(Str(game::TableOf(table).file), table, Str("DB"));
    }
    // Checked once while the XML assets are still registered, then again below from the written
    // files alone, so a column lost in writing or reading shows up.
    ExpectRows(manager);

    // The container is emptied before the reload, so a table that fell back to its XML would find
    // no asset and fail the checks.
    m_Resources->GetContainer().clear();
    DBManager::ResetForTests();
    manager = DBManager::get_Instance();
    manager->m_eResourceLoad = game::eBinaryLoad::LOAD;
    for (const auto& [table, xml] : StoneAndHeroineTables())
        manager->LoadResourceXml(Str(game::TableOf(table).file), table, Str("DB"));
    ExpectRows(manager);
}
} // namespace dbtest
