// The account platform's test application in the running player: a --plugin-scene
// "AccountApplication" build over the loopback platform host (https under the test CA, through the
// account module's exports), which reports the device as not registered. The first scene's
// account sends the player to "TitleGuestScene", whose title text stands at the top; a tap on
// "Guest Create" asks the host for a guest; the debug window then begins with the guest's state and
// the host's guest id, drawn on its black box; "Play Game" and then "Back" return to the guest
// screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/plugin-tests/DebugWindow.h"
#include "game/plugin-tests/Game.h"
#include "game/plugin-tests/TitleGuest.h"
#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/smeld/Smeld.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Component.h" // TypeOf
#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlatformDevice.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/servers/LoopbackPlatformHost.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using servers::LoopbackPlatformHost;
const char kKey[] = "Rk7mPq2vXc9LtB4nWz8hJs3yGd6aFe1Q";
const char kDid[] = "4711042";
const char kAuthCookie[] = "dovra2auth";
constexpr float kWidth = 1136, kHeight = 640;

template <class T> T* Find()
{
    return static_cast<T*>(
        static_cast<brask::Object*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<T>())));
}

std::string DebugText()
{
    return game::DebugWindow::debugString != nullptr ? game::DebugWindow::debugString->ToUTF8() : std::string();
}

// The pixels of the presented frame within a box given in screen fractions whose red is far above
// the scenes' clear colour's (0.15): white text drawn there.
int LightPixelsIn(const CAEAGLLayer::Frame& frame, float x0, float y0, float x1, float y1)
{
    int light = 0;
    for (int y = static_cast<int>(y0 * frame.height); y < static_cast<int>(y1 * frame.height); ++y)
        for (int x = static_cast<int>(x0 * frame.width); x < static_cast<int>(x1 * frame.width); ++x)
            light += frame.pixel(x, y)[0] > 160 ? 1 : 0;
    return light;
}

// A tap at the centre of a button rectangle given in screen fractions (the screens' layout).
void TapAt(float x, float y, float width, float height)
{
    const CGPoint at{(x + width / 2) * kWidth, (y + height / 2) * kHeight};
    uikit::SendTouches({{0, UITouchPhaseBegan, at}});
    ASSERT_TRUE(accept::RunPasses(2));
    uikit::SendTouches({{0, UITouchPhaseEnded, at}});
    ASSERT_TRUE(accept::RunPasses(2));
}

class AccountApplicationInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Host = accept::NewPlatformHost(kAuthCookie, kDid);
        accept::DeviceOptions device = accept::PlatformDevice(*s_Host, kKey, kAuthCookie);
        device.infoJson = {{"HostTable", R"({"api.nerrow.test": "127.0.0.1", "web.nerrow.test": "127.0.0.1"})"}};
        device.screenWidth = kWidth;
        device.screenHeight = kHeight;
        device.screenScale = 1;
        device.pluginScene = "AccountApplication";
        s_Launched = accept::LaunchPlayer(device);
    }
    static void TearDownTestSuite()
    {
        Smeld::resetForTesting();
        ActiveUser::resetForTesting();
        delete s_Host;
        s_Host = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }

    static size_t CallsOf(const std::string& path)
    {
        size_t n = 0;
        for (const auto& call : s_Host->PlatformCalls())
            n += call.path == path ? 1 : 0;
        return n;
    }

    static inline LoopbackPlatformHost* s_Host = nullptr;
    static inline bool s_Launched = false;
};

TEST_F(AccountApplicationInThePlayer, AGuestIsCreatedShownInTheDebugWindowAndTheGameScreenLeadsBack)
{
    ASSERT_TRUE(accept::RunPassesUntil([] { return Find<game::TitleGuest>() != nullptr; }))
        << "the unregistered device never reached \"TitleGuestScene\"; debug text: " << DebugText();
    EXPECT_EQ(CallsOf("device/registered"), 1u);
    ASSERT_TRUE(accept::RunPasses(3));
    // The screen's title, "Title Guest" in the built-in font, white and centred at 95 % of the
    // height (5 % from the top); the clear colour's red is 0.15 and nothing else stands there.
    {
        const CAEAGLLayer::Frame* titled = labelaccept::PresentedFrame();
        ASSERT_NE(titled, nullptr);
        EXPECT_GT(LightPixelsIn(*titled, 0.45f, 0.02f, 0.55f, 0.08f), 20) << "the screen's title is drawn";
        EXPECT_EQ(LightPixelsIn(*titled, 0.7f, 0.02f, 0.8f, 0.08f), 0) << "beside it the clear colour";
    }

    TapAt(0.1f, 0.1f, 0.35f, 0.12f); // "Guest Create"
    ASSERT_TRUE(accept::RunPassesUntil([] { return CallsOf("guest/create") > 0; })) << "no guest was asked for";
    const std::string expected = "STATE : GUEST\nLOGIN : TRUE\nGUEST_ID : 5000";
    ASSERT_TRUE(accept::RunPassesUntil([&] { return DebugText().rfind(expected, 0) == 0; })) << DebugText();
    ASSERT_TRUE(accept::RunPasses(2));
    // The debug window's black box, below its text, in the frame.
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(frame, nullptr);
    const uint8_t* pixel = frame->pixel(static_cast<int>(0.75f * kWidth), static_cast<int>(0.87f * kHeight));
    EXPECT_LT(pixel[0] + pixel[1] + pixel[2], 30) << "the debug window's box is black";

    TapAt(0.1f, 0.3f, 0.35f, 0.12f); // "Play Game"
    ASSERT_TRUE(accept::RunPassesUntil([] { return Find<game::Game>() != nullptr; })) << "no game screen";
    ASSERT_TRUE(accept::RunPasses(3));
    TapAt(0.1f, 0.1f, 0.25f, 0.1f); // "Back"
    ASSERT_TRUE(accept::RunPassesUntil([] { return Find<game::TitleGuest>() != nullptr; }))
        << "\"Back\" did not return to the guest screen";
}
} // namespace
