// The UI helpers' title casing under the "en-US" rules: words start upper case, the rest of a
// word goes lower case, and words written all in upper case stay as they are.
#include <gtest/gtest.h>

#include "game/ui-widgets/UIUtil.h"
#include "stand-ins/brask/TextInfo.h"
#include "tests/game/data/ScriptTexts.h"

namespace
{
class UIUtilTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { brask_init("BRASK Root Domain"); }
};
} // namespace

TEST_F(UIUtilTest, ConvertToTitleCase)
{
    struct Case
    {
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"active", "Active"},
        {"weather", "Weather"},
        {"", ""},
        {"hello wORLD", "Hello World"},
        {"NASA rocket", "NASA Rocket"}, // an acronym stays
        {"don't stop", "Don't Stop"},   // an apostrophe between letters keeps the word
        {"'quoted' words", "'Quoted' Words"},
        {"up-to-date,yes", "Up-To-Date,Yes"},
        {"3rd place", "3Rd Place"}, // a digit is no letter: the word starts after it
        {"\xC3\xA9t\xC3\xA9 \xC3\x80 la", "\xC3\x89t\xC3\xA9 \xC3\x80 La"}, // été À la
        {"stra\xC3\x9F"
         "e",
         "Stra\xC3\x9F"
         "e"}, // ß has no single capital
        {"  two  spaces ", "  Two  Spaces "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextOf(game::UIUtil::ConvertToTitleCase(S(c.text))), c.title);
    }
    EXPECT_EQ(game::UIUtil::get_m_TextInfo(), game::UIUtil::get_m_TextInfo());
    EXPECT_THROW(game::UIUtil::ConvertToTitleCase(nullptr), brask::ScriptException);
}
