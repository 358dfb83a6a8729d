// The typed preferences store: reads answer only values of their own type, "@" and "_" name one
// key, the file round trip keeps types, a corrupt file is reported and ignored, a refusing store
// answers false.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"

namespace
{
class PlayerPrefsStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = testfolders::TestFolder();
        PlayerPrefs::SetPreferencesFile("");
        PlayerPrefs::SetRefuseWrites(false);
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override
    {
        PlayerPrefs::SetPreferencesFile("");
        PlayerPrefs::SetRefuseWrites(false);
        PlayerPrefs::DeleteAll();
    }
    std::string Path(const char* name) const { return (m_Dir / name).string(); }
    std::filesystem::path m_Dir;
};

TEST_F(PlayerPrefsStore, ReadsAnswerOnlyTheTypeThatWasStored)
{
    PlayerPrefs::SetInt("int", 7);
    PlayerPrefs::SetFloat("float", 0.1f);
    PlayerPrefs::SetString("text", "12");
    struct Case
    {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    const Case cases[] = {
        {"int", 7, -1.0f, "dflt"},
        {"float", -1, 0.1f, "dflt"},
        {"text", -1, -1.0f, "12"},
        {"missing", -1, -1.0f, "dflt"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.asInt, PlayerPrefs::GetInt(c.key, -1)) << c.key;
        EXPECT_EQ(c.asFloat, PlayerPrefs::GetFloat(c.key, -1.0f)) << c.key;
        EXPECT_EQ(c.asString, PlayerPrefs::GetString(c.key, "dflt")) << c.key;
    }
    EXPECT_EQ(0, PlayerPrefs::GetInt("missing"));
    EXPECT_EQ("", PlayerPrefs::GetString("missing"));
}

TEST_F(PlayerPrefsStore, AtSignAndUnderscoreNameOneKey)
{
    PlayerPrefs::SetInt("user@mail", 3);
    EXPECT_EQ(3, PlayerPrefs::GetInt("user_mail"));
    EXPECT_TRUE(PlayerPrefs::HasKey("user@mail"));
    EXPECT_TRUE(PlayerPrefs::HasKey("user_mail"));
    PlayerPrefs::DeleteKey("user_mail");
    EXPECT_FALSE(PlayerPrefs::HasKey("user@mail"));
    PlayerPrefs::DeleteKey("never stored"); // nothing happens
    EXPECT_FALSE(PlayerPrefs::HasKey("never stored"));
}

TEST_F(PlayerPrefsStore, FileRoundTripKeepsTypesAndValues)
{
    const std::string file = Path("prefs.json");
    PlayerPrefs::SetPreferencesFile(file);
    PlayerPrefs::SetInt("level", -2147483647 - 1);
    PlayerPrefs::SetFloat("volume", 0.3f);
    PlayerPrefs::SetString("name", "K\xC3\xA9sto \"quoted\"");
    ASSERT_TRUE(PlayerPrefs::Sync());

    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetPreferencesFile(file); // a new run reads the file back
    EXPECT_EQ(-2147483647 - 1, PlayerPrefs::GetInt("level"));
    EXPECT_EQ(0.3f, PlayerPrefs::GetFloat("volume"));
    EXPECT_EQ(-5, PlayerPrefs::GetInt("volume", -5)) << "a float stays a float after the round trip";
    EXPECT_EQ("K\xC3\xA9sto \"quoted\"", PlayerPrefs::GetString("name"));
}

TEST_F(PlayerPrefsStore, NumbersWrittenByThePlatformReadByTypeCode)
{
    // Values stored by other writers keep their platform type codes: long long and char count as
    // integers, double as a float, a boolean as neither.
    const std::string file = Path("platform.json");
    std::ofstream(file) << R"({"q": {"type": "q", "value": 40}, "c": {"type": "c", "value": 1},
                              "d": {"type": "d", "value": 2.5}, "B": {"type": "B", "value": 1}})";
    PlayerPrefs::SetPreferencesFile(file);
    EXPECT_EQ(40, PlayerPrefs::GetInt("q"));
    EXPECT_EQ(1, PlayerPrefs::GetInt("c"));
    EXPECT_EQ(2.5f, PlayerPrefs::GetFloat("d"));
    EXPECT_EQ(-1, PlayerPrefs::GetInt("d", -1));
    EXPECT_EQ(-1, PlayerPrefs::GetInt("B", -1));
    EXPECT_EQ(-1.0f, PlayerPrefs::GetFloat("B", -1.0f));
    EXPECT_TRUE(PlayerPrefs::HasKey("B"));
}

TEST_F(PlayerPrefsStore, CorruptFileIsReportedAndIgnored)
{
    const char* contents[] = {"{not json", "[1, 2]", R"({"k": {"type": "i"}})", R"({"k": {"type": "i", "value": "x"}})",
                              ""};
    for (const char* content : contents)
    {
        const std::string file = Path("corrupt.json");
        std::ofstream(file, std::ios::trunc) << content;
        PlayerPrefs::SetInt("stale", 1);
        LogCapture log;
        PlayerPrefs::SetPreferencesFile(file);
        EXPECT_FALSE(PlayerPrefs::HasKey("stale")) << content;
        EXPECT_EQ(1, log.Count("corrupt")) << "content: " << content;
        PlayerPrefs::SetInt("fresh", 2);
        EXPECT_TRUE(PlayerPrefs::Sync());
        PlayerPrefs::SetPreferencesFile(file);
        EXPECT_EQ(2, PlayerPrefs::GetInt("fresh")) << "the next sync writes a sound file";
    }
}

TEST_F(PlayerPrefsStore, RefusingStoreAnswersFalseAndKeepsTheOldValue)
{
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::SetRefuseWrites(true);
    EXPECT_FALSE(PlayerPrefs::SetInt("k", 2));
    EXPECT_FALSE(PlayerPrefs::SetFloat("k", 2.0f));
    EXPECT_FALSE(PlayerPrefs::SetString("k", "2"));
    EXPECT_EQ(1, PlayerPrefs::GetInt("k"));
    PlayerPrefs::SetRefuseWrites(false);
    EXPECT_TRUE(PlayerPrefs::SetInt("k", 2));
}

TEST_F(PlayerPrefsStore, SyncToAnUnwritableFolderFailsWithoutLosingValues)
{
    PlayerPrefs::SetPreferencesFile(Path("no-such-folder/prefs.json"));
    PlayerPrefs::SetInt("k", 5);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Sync());
    EXPECT_EQ(1, log.Count("Could not write the player preferences"));
    EXPECT_EQ(5, PlayerPrefs::GetInt("k"));
}
} // namespace
