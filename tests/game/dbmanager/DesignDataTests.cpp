// The content set of every design-data table (tools/content) through both load flows: the binary
// flow over the enciphered files with their digests in the patch list, and the built-in flow over
// the same tables as XML resources.
#include <string>
#include <vector>

#include "game/dbmanager/DBManagerTables.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/EvolutionsRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/SkillsRows.gen.h"
#include "tests/game/dbmanager/DBManagerTestSupport.h"
#include "tools/content/ContentBuilder.h"
#include "tools/content/ContentDesignData.h"
#include "tools/content/ContentTables.h"
#include "tools/content/RankRows.h"
#include "tests/Support/TestFolders.h"

namespace dbtest
{
namespace
{
using game::DBManager;
using game::eDB;

std::string ClassNameOf(brask::Object* row)
{
    return row != nullptr ? brask_class_get_name(row->GetClass()) : "<null>";
}

// The tables of the set whose row classes this build lacks.
std::vector<std::string> TablesWithoutRowClass()
{
    std::vector<std::string> absent;
    for (const content::DesignTable& entry : content::DesignTables())
        if (game::TableOf(entry.table).rowClass == nullptr)
            absent.push_back(game::TableOf(entry.table).file);
    return absent;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string all;
    for (const std::string& name : names)
        all += (all.empty() ? "" : ", ") + name;
    return all;
}

// What a completed load of the set answers: the colosseum matches among the game matches, the
// special chapter, the merged texts.
void ExpectTheSetAnswers(DBManager* m)
{
    EXPECT_EQ(ClassNameOf(m->GetGameMatch(8101)), "CMatchA");
    EXPECT_EQ(ClassNameOf(m->GetGameMatch(8201)), "CMatchB");
    EXPECT_EQ(ClassNameOf(m->GetGameMatch(6201)), "H2Match");
    EXPECT_EQ(ClassNameOf(m->GetSpecialGameChapter(9002)), "SChapter");
    // The fire collections in Col_order, not in file order.
    game::RowsOf<game::Collection>* fire = m->GetCollectionList(game::eColElement::fire);
    ASSERT_NE(fire, nullptr);
    std::vector<int32_t> order;
    for (int32_t i = 0; i < fire->get_Count(); ++i)
        order.push_back(fire->get_Item(i)->get_Col_ID());
    EXPECT_EQ(order, (std::vector<int32_t>{45, 42, 41, 46}));
    EXPECT_EQ(m->GetText(brask::String::New("st_n_win"))->ToUTF8(), "We won.");
    EXPECT_EQ(m->GetText(brask::String::New("tx_ch_10101"))->ToUTF8(), "Kim");
    // Every player's card has a cost to show on its face (a manager's face shows none).
    const std::string& characters = content::DesignTableXml(eDB::CHARACTER);
    const std::string idColumn = "Ch_ID=\"";
    int players = 0;
    for (size_t at = characters.find(idColumn); at != std::string::npos; at = characters.find(idColumn, at + 1))
    {
        const int32_t id = std::stoi(characters.substr(at + idColumn.size()));
        game::Character* row = m->GetCharacter(id);
        ASSERT_NE(row, nullptr) << id;
        if (game::eChPositionExt::IsManager(row->get_Ch_Position()))
            continue;
        ++players;
        EXPECT_GT(row->get_Ch_Cost(), 0) << id;
    }
    EXPECT_GT(players, 0);
    // Every story, special and colosseum match that names its rival's ace names the skill that ace
    // plays, an ace skill with a name to show under the rival's ace in the match's menu.
    int aces = 0;
    for (eDB table : {eDB::MATCH, eDB::SMATCH, eDB::CMATCH_A, eDB::CMATCH_B})
    {
        const std::string& matches = content::DesignTableXml(table);
        const std::string matchColumn = " match_id=\"";
        for (size_t at = matches.find(matchColumn); at != std::string::npos; at = matches.find(matchColumn, at + 1))
        {
            const int32_t id = std::stoi(matches.substr(at + matchColumn.size()));
            SCOPED_TRACE(id);
            game::Match* row = m->GetGameMatch(id);
            ASSERT_NE(row, nullptr);
            if (row->get_match_player_ace() == 0)
                continue;
            ++aces;
            game::Skill* skill = m->GetSkill(row->get_match_player_ace_skill());
            ASSERT_NE(skill, nullptr);
            EXPECT_EQ(skill->get_Sk_Type(), game::eSkType::ace);
            EXPECT_NE(m->GetText(skill->get_Sk_na_id_Symbol())->ToUTF8(), skill->get_Sk_na_id()->ToUTF8());
        }
    }
    EXPECT_GT(aces, 0);
    // Every level's row gives the level-up popup's four maxima, each at least the level before's,
    // the friends and battle points growing.
    for (int32_t level = 2; level <= content::kTopRank; ++level)
    {
        SCOPED_TRACE(level);
        game::Rank* before = m->GetRank(level - 1);
        game::Rank* rank = m->GetRank(level);
        ASSERT_NE(before, nullptr);
        ASSERT_NE(rank, nullptr);
        EXPECT_GT(before->get_Pl_Max_Friend(), 0);
        EXPECT_GT(before->get_Pl_Max_Sp(), 0);
        EXPECT_GT(rank->get_Pl_Max_Friend(), before->get_Pl_Max_Friend());
        EXPECT_GT(rank->get_Pl_Max_Sp(), before->get_Pl_Max_Sp());
        EXPECT_GE(rank->get_Pl_Max_St(), before->get_Pl_Max_St());
        EXPECT_GE(rank->get_Pl_Max_Cost(), before->get_Pl_Max_Cost());
    }
}
} // namespace

using DesignDataTest = DBManagerTest;

TEST_F(DesignDataTest, TheWholeSetLoadsThroughTheBinaryFlowOnceAndTheBuiltInFlowAlike)
{
    ASSERT_EQ(content::DesignTables().size(), static_cast<size_t>(eDB::MAX));
    ASSERT_TRUE(TablesWithoutRowClass().empty()) << Joined(TablesWithoutRowClass());

    // ---- Binary: the enciphered files in the persistent folder, their digests in the patch list.
    for (const content::DesignTable& entry : content::DesignTables())
    {
        const std::string name = game::TableOf(entry.table).file;
        const content::TableFile file =
            content::BuildTable(entry.table, entry.xml, testfolders::TestPath("table.scab"));
        WriteFile(PersistentPath(name), file.stored);
        content.hashes[name] = content::Md5Hex(file.deciphered);
    }
    EndProbe* binary = nullptr;
    manager->LoadAllBinary(EndAction(binary));
    for (int frame = 0; frame < 120; ++frame)
        Frame();
    EXPECT_TRUE(content.downloads.empty()) << Joined(content.downloads);
    for (const content::DesignTable& entry : content::DesignTables())
        EXPECT_TRUE((*manager->m_arLoadComplete)[static_cast<int>(entry.table)]) << game::TableOf(entry.table).file;
    EXPECT_EQ(manager->multyLoadCnt, 0);
    EXPECT_EQ(binary->m_Calls, 1);
    ExpectTheSetAnswers(manager);
    // Completed: a later check runs nothing again.
    manager->CheckCompleteAllLoad();
    EXPECT_EQ(binary->m_Calls, 1);

    // ---- Built in: the same tables as the XML resources "DB/<table>".
    DBManager::ResetForTests();
    manager = DBManager::get_Instance();
    for (const content::DesignTable& entry : content::DesignTables())
        XmlAsset(game::TableOf(entry.table).file, entry.xml);
    EndProbe* builtIn = nullptr;
    manager->AllLoadResourceXml(game::eBinaryLoad::NOTHING, EndAction(builtIn));
    EXPECT_EQ(builtIn->m_Calls, 1);
    ExpectTheSetAnswers(manager);
}
} // namespace dbtest
