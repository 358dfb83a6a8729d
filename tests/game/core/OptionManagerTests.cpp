// OptionManager over the player preferences and the device's preferred language: language and
// voice defaults, stored switches, the forced server and the per-account keys.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "tests/Support/LogCapture.h"

using game::eLanguage;
using game::eServer;
using game::OptionManager;
using ScriptPrefs = KestoEngine::PlayerPrefs;

namespace
{
brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}
// The default text tells a key that was never stored from one that was.
std::string Pref(const char* key)
{
    return Utf8(ScriptPrefs::GetString(S(key), S("(missing)")));
}

// Preferences, singleton and services are shared by the whole process, so each test starts by
// clearing them. The device is Korean unless a test says otherwise.
class Options : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        ::PlayerPrefs::DeleteAll();
        game::Singleton<OptionManager>::ResetForTests();
        game::services::ResetForTests();
        uikit::SetPreferredLanguages({"ko-KR"});
    }
    void TearDown() override
    {
        uikit::SetPreferredLanguages({});
        ::PlayerPrefs::DeleteAll();
    }
    // Creates the manager on first use, not in SetUp, so a test can store preferences beforehand.
    // The underscore is needed because a member function cannot carry the class's own name.
    static OptionManager* Options_() { return OptionManager::get_Instance(); }
};

TEST_F(Options, FirstStartFollowsTheDeviceLanguage)
{
    struct Case
    {
        const char* device;
        eLanguage language;
        const char* ment;
        std::string community;
    };
    // Japanese falls back to English. The two Chinese rows differ by script and region: zh-Hant-TW
    // gets the community page of its own, zh-Hans-CN the global one.
    const Case cases[] = {
        {"ko-KR", eLanguage::ko, "on", OptionManager::c_CommunityURL},
        {"ja-JP", eLanguage::en, "off", OptionManager::c_CommunityURL_global},
        {"zh-Hant-TW", eLanguage::zh_TW, "off", OptionManager::c_CommunityURL_global_cn},
        {"zh-Hans-CN", eLanguage::zh_CN, "off", OptionManager::c_CommunityURL_global},
        {"fr-FR", eLanguage::fr, "off", OptionManager::c_CommunityURL_global},
    };
    for (const Case& c : cases)
    {
        // Each row repeats the reset of SetUp; otherwise the "on" stored by the Korean row would
        // be read back by the Japanese one, which expects "off".
        SCOPED_TRACE(c.device);
        ::PlayerPrefs::DeleteAll();
        game::Singleton<OptionManager>::ResetForTests();
        uikit::SetPreferredLanguages({c.device});
        OptionManager* options = Options_();
        options->InitializeLang();
        options->InitializeSound();
        EXPECT_EQ(options->Language, c.language);
        // The default is written to the preferences as well as held in the manager, so both are
        // checked.
        EXPECT_EQ(Pref("OptionMent"), c.ment);
        EXPECT_EQ(options->get_SndMentOn(), std::string(c.ment) == "on");
        EXPECT_EQ(Utf8(options->GetCommunityURL()), c.community);
        EXPECT_FALSE(options->IsLanguageSaved()) << "nothing stored before the first login";
    }
}

// The switches are stored before the manager exists, so Initialize() has to read them and not its
// defaults.
TEST_F(Options, StoredSwitchesAndMissingOnes)
{
    ScriptPrefs::SetString(S("OptionMent"), S("off"));
    ScriptPrefs::SetString(S("OptionEff"), S("off"));
    ScriptPrefs::SetString(S("OptionPush"), S("off"));
    OptionManager* options = Options_();
    options->Initialize();
    EXPECT_FALSE(options->get_SndMentOn()) << "stays off on a Korean device";
    EXPECT_TRUE(options->SndBGMOn) << "a missing switch reads on";
    EXPECT_FALSE(options->SndEffOn);
    EXPECT_TRUE(options->PushOn) << "push is switched on at every start";
    // The stored "off" is overwritten, not just passed over.
    EXPECT_EQ(Pref("OptionPush"), "on");

    // Saving writes through at once; no second Initialize() is needed to see "off".
    options->SaveOptionValue(game::eOPTION::VIBRATION, false);
    EXPECT_EQ(Pref("OptionVibration"), "off");
    EXPECT_EQ(Utf8(OptionManager::GetOptionSave(game::eOPTION::MAX)), "");
    EXPECT_TRUE(OptionManager::IsOn(S("")));
    EXPECT_FALSE(OptionManager::IsOn(S("On")));
}

// With FirstLogin at 1 the two initializers also store what they chose, where the first-start test
// above leaves the language unsaved.
TEST_F(Options, FirstLoginStoresTheDefaults)
{
    ScriptPrefs::SetInt(S("FirstLogin"), 1);
    LogCapture log;
    OptionManager* options = Options_();
    options->InitializeLang();
    options->InitializeServer();
    EXPECT_TRUE(options->IsLanguageSaved());
    // The default -1 keeps a missing key from passing as server 0, which is live_ko.
    EXPECT_EQ(ScriptPrefs::GetInt(S("OptionServer"), -1), 0);
    EXPECT_EQ(log.Count("SaveServerValue live_ko"), 1) << log.All();
}

// SpecServer at -1 means no forced server. IsServerSaved() holds for either a forced server or a
// stored one, so each is tried without the other.
TEST_F(Options, ServerSavedAndServerKinds)
{
    OptionManager* options = Options_();
    options->SpecServer = -1;
    EXPECT_FALSE(options->IsServerSaved());
    options->SpecServer = static_cast<int32_t>(eServer::review);
    EXPECT_TRUE(options->IsServerSaved()) << "a forced server counts as saved";
    EXPECT_TRUE(options->get_IsReviewServer());
    // Lifts the forced server again, so the next answers can only come from the saved value.
    options->SpecServer = -1;
    options->SaveServerValue(eServer::dev_global);
    EXPECT_TRUE(options->IsServerSaved());
    EXPECT_TRUE(options->get_IsGlobalServer());
    EXPECT_FALSE(options->get_IsKoreaServer());
}

// A key is the server's letter, the user handle and the caller's key joined by underscores:
// live_ko, 77 and 5 give "K_77_5". The handle is 0 until the account is known. Number and text
// keys have the same form.
TEST_F(Options, PerAccountKeys)
{
    OptionManager* options = Options_();
    options->Server = eServer::live_ko;
    EXPECT_EQ(Utf8(options->GetPlayerPrefsKey(5)), "K_0_5") << "before the account data";
    game::services::SetUserHandle(77);
    EXPECT_EQ(Utf8(options->GetPlayerPrefsKey(5)), "K_77_5");
    options->Server = eServer::live_global;
    game::services::SetUserHandle(123456);
    EXPECT_EQ(Utf8(options->GetPlayerPrefsKey(S("QuestCnt"))), "G_123456_QuestCnt");
}
} // namespace
