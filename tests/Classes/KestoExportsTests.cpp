// The C functions the game's scripts call: the language index table, and each export answering
// from the device, the bundle and the maker's push module.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/KestoExports.h"
#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"
#include "platform/services/QelPush.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/UIKit.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
// Runs the exports against simulated state: a test plants languages, network, URL schemes or
// bundle values, calls the C function and compares its answer or the push records it leaves. The
// shell, those records and the active-user exports are shared by the whole process, so the fixture
// resets them before and after its tests. The language table needs none of this, because it hands
// its strings straight to the mapping.
class KestoExportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetShell();
        qel::ResetRecords();
        qel::ResetActiveUserExports();
    }
    void TearDown() override
    {
        uikit::ResetShell();
        qel::ResetRecords();
        qel::ResetActiveUserExports();
    }
};

// Simplified Chinese (5) is recognised by the script "Hans" or by the region CN or SG; the other
// "zh" rows, bare "zh" included, give 6. Letter case counts for the region but not for the script:
// "ZH-hans" gives 5, "zh-cn" gives 6. Unlisted languages and the empty string share index 1 with
// English.
TEST(PreferredLocalize, MapsThePreferredLanguageToTheGamesLanguageIndex)
{
    const struct
    {
        const char* language;
        int index;
    } cases[] = {
        {"zh-Hans", 5},    {"zh-Hans-CN", 5}, {"zh-CN", 5},   {"zh_SG", 5},  {"zh-Hans-SG", 5}, {"zh-Hant", 6},
        {"zh-Hant-TW", 6}, {"zh-TW", 6},      {"zh-HK", 6},   {"zh", 6},     {"zh-Hant-HK", 6}, {"en", 1},
        {"en-GB", 1},      {"pt-BR", 1},      {"es", 1},      {"es-419", 1}, {"ko-KR", 0},      {"ja-JP", 4},
        {"fr-CA", 2},      {"de", 3},         {"ZH-hans", 5}, {"", 1},       {"ru-RU", 1},      {"zh-cn", 6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(c.index, PreferredLocalizeIndex(c.language));
    }
}

TEST_F(KestoExportsTest, PreferredLocalizeReadsTheFirstPreferredLanguage)
{
    uikit::DeviceProfile profile;
    // The two entries map to different indexes, 6 and 1, so the answer shows which one was read.
    profile.languages = {"zh-Hant-TW", "en"};
    uikit::ResetShell(profile);
    EXPECT_EQ(6, Call_PreferredLocalize());
    uikit::SetPreferredLanguages({});
    EXPECT_EQ(1, Call_PreferredLocalize()) << "no preferred language";
}

TEST_F(KestoExportsTest, DeviceAnswersFollowTheProfile)
{
    // The restricted answer is the inverse of the payments flag. The companion scheme matches in
    // either letter case but must match whole: "Velmora" alone does not count.
    const struct
    {
        const char* name;
        const char* network;
        bool payments;
        std::vector<std::string> schemes;
        int wifi;
        int restricted;
        bool companion;
    } cases[] = {
        {"wifi", "wifi", true, {}, 2, 0, false},
        {"cellular", "cellular", false, {"velmorasub"}, 1, 1, true},
        {"no network", "none", true, {"VelmoraSub", "other"}, 0, 0, true},
        {"other apps only", "none", true, {"Velmora", "fb"}, 0, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        uikit::DeviceProfile profile;
        profile.network = c.network;
        profile.paymentsAllowed = c.payments;
        profile.urlSchemes = c.schemes;
        uikit::ResetShell(profile);
        EXPECT_EQ(c.wifi, Call_IsWifiConnect());
        EXPECT_EQ(c.restricted, Call_IsInAppRestricted());
        EXPECT_EQ(c.companion, Call_IsAppInstalled());
    }
}

TEST_F(KestoExportsTest, LocalPushesAreScheduledThroughThePushModule)
{
    // The second argument reaches neither the message nor the sound name, and the next call shows
    // that it may be null.
    Call_RegistLocalPush(7, "ignored", "", 60);
    Call_RegistLocalPush(8, nullptr, "Your stamina is full", 3600);
    ASSERT_EQ(2u, qel::ScheduledLocalPushes().size());
    // Taken by value, so it does not depend on the record that is cancelled below.
    const qel::LocalPush empty = qel::ScheduledLocalPushes().at(7);
    EXPECT_EQ("", empty.message);
    EXPECT_EQ("", empty.soundName) << "the platform's default sound";
    EXPECT_EQ(60, empty.delaySeconds);
    EXPECT_EQ("Your stamina is full", qel::ScheduledLocalPushes().at(8).message);
    UIApplication::sharedApplication()->registerUserNotificationSettings(7); // as the shell does at launch
    Call_UnRegistLocalPush(7);
    // Id 99 was never scheduled; cancelling it must leave the other entries alone.
    Call_UnRegistLocalPush(99);
    EXPECT_EQ(1u, qel::ScheduledLocalPushes().count(8));
    EXPECT_EQ(1u, qel::ScheduledLocalPushes().size());
}

TEST_F(KestoExportsTest, BundleVersionIsACopyTheCallerFrees)
{
    EXPECT_EQ(nullptr, Call_GetBundleVersion());
    uikit::SetInfoValue("CFBundleShortVersionString", std::string("1.4.2"));
    char* first = Call_GetBundleVersion();
    char* second = Call_GetBundleVersion();
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("1.4.2", first);
    // Different addresses show that each call allocates anew, so both results have to be freed.
    EXPECT_NE(first, second);
    std::free(first);
    std::free(second);
}

TEST_F(KestoExportsTest, CStringCopyAndLog)
{
    EXPECT_EQ(nullptr, cStringCopy(nullptr));
    // The last letter is two UTF-8 bytes, so the copy must keep bytes outside ASCII.
    const char* text = "caf\xc3\xa9";
    char* copy = cStringCopy(text);
    EXPECT_STREQ(text, copy);
    EXPECT_NE(text, copy);
    std::free(copy);

    std::vector<std::string> lines;
    SetNSLogSink([&](const std::string& line) { lines.push_back(line); });
    Call_Log("hello");
    Call_Log(nullptr);
    // The sink holds a reference to the local vector and must be gone before the test returns.
    SetNSLogSink({});
    EXPECT_EQ((std::vector<std::string>{"Call_Log: hello\n", "Call_Log: \n"}), lines);
}

TEST_F(KestoExportsTest, ModuleViewWithoutAnAppIsNone)
{
    Qel_SetModuleView();
    EXPECT_EQ(nullptr, qel::UserAgreeHostView());
}
} // namespace
