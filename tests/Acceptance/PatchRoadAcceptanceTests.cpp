// The player's own start-up road: the game's build (make-play-data --game) whose first scene is the
// splash, launched as the player launches it, with the content server's base address in the app's
// "Info.json". The splash plays its movie (not shipped: it ends at once), fades its logo in and
// loads "UpdatePatch"; the patch scene asks the loopback content server for the app-info file,
// prompts for the packs, fetches and unpacks them and reads the forced server's patch list. The
// content server listens on a port of its own, so parallel runs do not meet.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "zunda/UILabel.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/services/Application.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/content/ContentBuilder.h"
#include "tools/servers/LoopbackContentServer.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
constexpr int kPacks = 20;
// The splash's logo fades in for 1 s, and "UpdatePatch" is asked for 1.5 s after.
constexpr double kSplashSeconds = 2.5;

bool JournalHas(const std::string& line)
{
    return accept::FindLine(accept::JournalLines(), line) >= 0;
}

// The scene's one-button notice while it shows, else null.
game::MsgBoxYNBehaviour* ShownNotice()
{
    auto* notice = static_cast<game::MsgBoxYNBehaviour*>(
        KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<game::MsgBoxYNBehaviour>()));
    return notice != nullptr && notice->IsShown() ? notice : nullptr;
}

class PatchRoad : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Content = new servers::LoopbackContentServer(0);
        s_Content->ServeTree(content::FirstStartTree(kPacks));
        accept::DeviceOptions device;
        device.gameScenes = true;
        device.infoTexts = {{"UpdateURL", s_Content->BaseUrl()}};
        s_Launched = s_Content->Listening() && accept::LaunchPlayer(device);
    }
    static void TearDownTestSuite()
    {
        delete s_Content;
        s_Content = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }

    static servers::LoopbackContentServer* s_Content;
    static bool s_Launched;
};
servers::LoopbackContentServer* PatchRoad::s_Content = nullptr;
bool PatchRoad::s_Launched = false;

TEST_F(PatchRoad, SplashLeadsToThePatchSceneWhichChecksAndDownloadsFromTheContentServer)
{
    const char* appInfo = content::ContentTree::kAppInfoPath;
    const char* patchList = content::ContentTree::kPatchReviewPath;

    // The splash's movie is not in the app: its end comes at once and the player goes on.
    ASSERT_TRUE(accept::RunPassesUntil([] { return JournalHas("Loading scene UpdatePatch"); }))
        << "the splash never asked for the patch scene";
    std::vector<std::string> lines = accept::JournalLines();
    const int splashDone = accept::FindLine(lines, "Loading scene UpdatePatch");
    EXPECT_EQ(-1, accept::FindLine(lines, "CheckServerAppInfo")) << "the patch scene comes after the splash";
    EXPECT_NEAR(kSplashSeconds, accept::TimeOfPass(lines, accept::PassOfLine(lines, splashDone)), 0.1)
        << "the logo fades in, then the scene waits 1.5 s";

    // A fresh install: the app-info file names 20 packs of version 0.49 above the local 0, so the
    // scene asks before downloading them.
    ASSERT_TRUE(accept::RunPassesUntil([] { return ShownNotice() != nullptr; }))
        << "no prompt after the app-info check";
    EXPECT_TRUE(JournalHas("CheckServerAppInfo"));
    EXPECT_EQ(1, s_Content->RequestCount(appInfo));
    game::MsgBoxYNBehaviour* prompt = ShownNotice();
    EXPECT_EQ("ui_wifi_title", prompt->get_TitleID()->ToUTF8());
    // The scene's own text table gives the title its text.
    EXPECT_EQ("Download", prompt->m_TitleLabel->get_text()->ToUTF8());
    EXPECT_EQ(0, s_Content->RequestCount(content::ContentTree::ZipPackPath(1))) << "nothing fetched before the answer";
    prompt->OnClickYesBtn();

    // Every pack once, then the patch list of the forced server.
    ASSERT_TRUE(accept::RunPassesUntil([&] { return s_Content->RequestCount(patchList) > 0; }))
        << "the patch list was never asked for";
    for (int n = 1; n <= kPacks; ++n)
        EXPECT_EQ(1, s_Content->RequestCount(content::ContentTree::ZipPackPath(n))) << "pack " << n;
    EXPECT_EQ(kPacks, KestoEngine::PlayerPrefs::GetInt(brask::String::New("NewZipCount"), 0));
    // Unpacked into the app's documents folder, which the app's container holds from the start.
    const std::string documents = KestoEngine::Application::get_persistentDataPath()->ToUTF8();
    for (int n : {1, kPacks})
        EXPECT_TRUE(std::filesystem::is_regular_file(documents + "/FirstStart_" + std::to_string(n) + ".txt")) << n;
    EXPECT_EQ(0, s_Content->RequestCount(content::ContentTree::kPatchLivePath)) << "the forced server's list only";
    lines = accept::JournalLines();
    EXPECT_LT(accept::FindLine(lines, "CheckServerAppInfo"), accept::FindLine(lines, "CheckServerInfo"));
    EXPECT_EQ(nullptr, ShownNotice()) << "no error notice on the way";
}
} // namespace
