#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/Argv.h"
#include "Runtime/Utilities/CopyPaste.h"
#include "Runtime/Utilities/GlobalPreferences.h"
#include "Runtime/Utilities/PlayerPrefs.h"

namespace
{
typedef std::vector<std::string> Strings;
}

TEST(Argv, OptionsAndValues)
{
    struct Case
    {
        std::vector<const char*> args;
        const char* option;
        bool present;
        Strings values;
    } cases[] = {
        {{"app", "-BatchMode"}, "batchmode", true, {}},
        {{"app", "-fmoddebuglevel", "3", "4", "-x"}, "fmoddebuglevel", true, {"3", "4"}},
        {{"app", "-fmoddebuglevel"}, "fmoddebuglevel", true, {}},
        {{"app", "-a", "1", "-a", "2"}, "a", true, {"1"}}, // the first match counts
        {{"app", "a", "1"}, "a", false, {}},               // options need the dash
        {{"app", "--a", "1"}, "a", false, {}},             // exactly one dash
        {{"-app", "v"}, "app", true, {"v"}},               // the program path is an argument too
        {{"app", "-fmodprofiler"}, "fmoddebuglevel", false, {}},
        {{}, "batchmode", false, {}},
    };
    for (Case& c : cases)
    {
        SetupArgv(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(HasARGV(c.option), c.present) << c.option;
        EXPECT_EQ(GetValuesForARGV(c.option), c.values) << c.option;
        EXPECT_EQ(GetFirstValueForARGV(c.option), c.values.empty() ? "" : c.values[0]) << c.option;
        EXPECT_EQ(GetArgc(), static_cast<int>(c.args.size()));
    }
}

TEST(Argv, HumanControlFollowsBatchModeAndAutomated)
{
    struct Case
    {
        std::vector<const char*> args;
        bool human;
    } cases[] = {
        {{"app"}, true},
        {{"app", "-BatchMode"}, false},
        {{"app", "-AUTOMATED"}, false},
        {{"app", "-batchmodes"}, true},
    };
    for (Case& c : cases)
    {
        SetupArgv(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(IsHumanControllingUs(), c.human) << c.args.back();
    }
    SetupArgv(0, nullptr);
}

TEST(GlobalPreferences, BoolValuesAreExactYesOrNo)
{
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(GetGlobalBoolPreference("StatsDone", false));
    EXPECT_TRUE(GetGlobalBoolPreference("StatsDone", true));
    EXPECT_EQ(GetGlobalPreference("StatsDone"), "");
    SetGlobalBoolPreference("StatsDone", true);
    EXPECT_EQ(PlayerPrefs::GetString("StatsDone"), "yes");
    EXPECT_TRUE(GetGlobalBoolPreference("StatsDone", false));
    SetGlobalBoolPreference("StatsDone", false);
    EXPECT_EQ(GetGlobalPreference("StatsDone"), "no");
    EXPECT_FALSE(GetGlobalBoolPreference("StatsDone", true));
    SetGlobalPreference("StatsDone", "Yes"); // the comparison is exact
    EXPECT_FALSE(GetGlobalBoolPreference("StatsDone", false));
    EXPECT_TRUE(GetGlobalBoolPreference("StatsDone", true));
    PlayerPrefs::DeleteAll();
}

TEST(PlayerPrefs, StringsWithDefaults)
{
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(PlayerPrefs::GetString("G_1_2", "fallback"), "fallback");
    EXPECT_FALSE(PlayerPrefs::HasKey("G_1_2"));
    PlayerPrefs::SetString("G_1_2", "");
    EXPECT_TRUE(PlayerPrefs::HasKey("G_1_2"));
    EXPECT_EQ(PlayerPrefs::GetString("G_1_2", "fallback"), "") << "a stored empty text is not the default";
    PlayerPrefs::SetString("G_1_2", "v2");
    EXPECT_EQ(PlayerPrefs::GetString("G_1_2"), "v2");
    PlayerPrefs::DeleteKey("G_1_2");
    EXPECT_EQ(PlayerPrefs::GetString("G_1_2", "d"), "d");
}

TEST(CopyPaste, BufferStartsEmptyAndIsReplaced)
{
    EXPECT_EQ(GetCopyBuffer(), "");
    SetCopyBuffer("first");
    SetCopyBuffer("second");
    EXPECT_EQ(GetCopyBuffer(), "second");
    SetCopyBuffer("");
}
