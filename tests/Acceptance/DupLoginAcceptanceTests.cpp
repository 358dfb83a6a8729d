// The duplicate-login popup in the running player: the game's build started as the player starts
// it, its patch scene waiting at its download prompt, and the player's game connection on the
// loopback game server. The server reports a login elsewhere: the popup shows its message, and a
// tap on its button ends it, resets the connection and leads through the loading scene to the
// login scene. A program of its own: the scene it leaves is the one the other box tests use. And
// the server-stop notice the login reply shows, copied from the stored prefab, counts down.
#include <gtest/gtest.h>

#include "tests/Acceptance/AccountRepliesEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/Acceptance/RewardBoxesEngineSide.h"
#include "tests/game/messages/FrameBuilder.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ra = replyaccept;
namespace rw = rewardaccept;

constexpr uint16_t kScDupLogin = 142;

class DupLoginInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite() { LaunchGameBuild(); }
    static void TearDownTestSuite()
    {
        ra::Disconnect();
        StopContentServer();
    }
};

TEST_F(DupLoginInThePlayer, ADuplicateLoginsPopupLeadsBackToTheLogin)
{
    ASSERT_TRUE(accept::RunPassesUntil([] { return rw::RewardBoxReady(); })) << "no message boxes in the patch scene";
    ASSERT_TRUE(ra::Connect()) << "the player did not connect to the loopback game server";
    ASSERT_TRUE(accept::RunPassesUntil([] { return ra::Keyed(); })) << "the connection was never keyed";
    ra::Push({FrameBuilder(kScDupLogin).Finish()});
    ASSERT_TRUE(accept::RunPassesUntil([] { return rw::DupLoginPopupShown(); }))
        << "the duplicate-login popup never showed its message";
    // Drawn: nearly every glyph of the message stands out of the box in the presented frame.
    ASSERT_TRUE(accept::RunPasses(2));
    const rw::TextInk ink = rw::DupLoginMessageInk();
    ASSERT_GT(ink.quads, 0) << "the message has no glyphs";
    EXPECT_GE(ink.inked * 10, ink.quads * 9) << ink.inked << " of " << ink.quads << " glyphs drawn";

    rw::TapDupLoginButton();
    EXPECT_TRUE(rw::LoginSceneAsked());
    EXPECT_TRUE(accept::RunPassesUntil([] { return rw::DupLoginPopupGone(); })) << "the popup stayed";
    ASSERT_TRUE(accept::RunPassesUntil([] { return rw::LoginSceneUp(); })) << "the login scene never came";
    // The login scene holds the message boxes too.
    EXPECT_TRUE(accept::RunPassesUntil([] { return rw::RewardBoxReady(); })) << "no message boxes in the login scene";
}

TEST_F(DupLoginInThePlayer, TheServerStopNoticeOfTheStoredPrefabCountsDown)
{
    ASSERT_TRUE(accept::RunPassesUntil([] { return rw::RewardBoxReady() || rw::LoginSceneUp(); }))
        << "neither the patch scene's boxes nor the login scene";
    // An hour and a half ahead: the hour shown is 01.
    rw::ShowServerStopNotice(90);
    EXPECT_TRUE(accept::RunPassesUntil([] { return rw::ServerStopNoticeCountsDown("01"); }))
        << "no maintenance notice counting down from the stored prefab";
}
} // namespace
