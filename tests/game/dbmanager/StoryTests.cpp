// The story texts and the story scenarios of the data-table manager: the story-text rows and their
// merge into the texts, the scenario trees read from downloaded bundles into the story events, and
// the tutorial step that waits for them.
#include <string>
#include <vector>

#include "game/dbmanager/DBManagerTables.h"
#include "tests/game/dbmanager/DBManagerTestSupport.h"

namespace dbtest
{
namespace
{
using game::DBManager;
using game::eDB;

std::string TextOf(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string("<null>");
}

std::string StoryRow(const std::string& id, const std::string& content)
{
    std::string row = "<TextStory Text_ID=\"" + id + "\"";
    for (const char* column : {"Text_Content", "Text_Content_en", "Text_Content_fr", "Text_Content_de",
                               "Text_Content_ja", "Text_Content_zh_CN", "Text_Content_zh_TW"})
        row += std::string(" ") + column + "=\"" + content + "\"";
    return row + "/>";
}
} // namespace

using StoryTest = DBManagerTest;

TEST_F(StoryTest, AStoryTextReadsBackAsOneAndOnceMergedAnswersTheTextLookup)
{
    const std::string xml = "<TextStorys>" + StoryRow("st_open_1", "Kick off!") + "</TextStorys>";
    const std::vector<uint8_t> file = BinaryTable(eDB::TEXTSTORY, xml);
    WriteFile(PersistentPath("TextStorys"), file);
    ASSERT_TRUE(manager->LoadBinary(Str("TextStorys"), eDB::TEXTSTORY)) << LogCapture::All();
    ASSERT_EQ(manager->m_TextStorys->get_Count(), 1);
    brask::Ref<game::TextStory> row;
    ASSERT_TRUE(manager->m_TextStorys->TryGetValue(game::Symbol::Hash(Str("st_open_1")), row));
    EXPECT_EQ(brask_object_get_class(row.Get()), game::TextStory::StaticClass());
    // Not a text until the completion merges it.
    EXPECT_EQ(manager->m_Texts->get_Count(), 0);

    EndProbe* probe = nullptr;
    manager->m_EndLoadAction = EndAction(probe);
    for (bool& flag : *manager->m_arLoadComplete)
        flag = true;
    manager->CheckCompleteAllLoad();
    EXPECT_EQ(probe->m_Calls, 1);
    EXPECT_EQ(TextOf(manager->GetText(Str("st_open_1"))), "Kick off!");
    EXPECT_EQ(manager->m_TextStorys->get_Count(), 0);
}
} // namespace dbtest
