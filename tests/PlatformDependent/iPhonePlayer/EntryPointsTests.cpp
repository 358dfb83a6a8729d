// The player's entry points that decide on their own, before any app or settings exist: the
// target frame rate the display link follows, the anti-aliasing count, the rendering-interface
// support without and with player settings, the display list handed on, and extension queries
// without a device.
#include <gtest/gtest.h>

#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "tests/Support/NoShellCallbacks.h"

namespace
{
TEST(EntryPoints, TargetFrameRateIsMappedIntoOneToSixty)
{
    const struct
    {
        int rate, fps;
    } cases[] = {{-1, 30}, {0, 30}, {1, 1}, {45, 45}, {60, 60}, {61, 60}, {120, 60}};
    for (const auto& c : cases)
    {
        SetTargetFrameRate(c.rate);
        EXPECT_EQ(c.fps, KestoGetTargetFPS()) << c.rate;
    }
    SetTargetFrameRate(-1);
}

TEST(EntryPoints, WithoutSettingsTheDefaultsHold)
{
    const struct
    {
        int requested, answered;
    } samples[] = {{-3, 0}, {0, 0}, {2, 2}, {4, 4}, {8, 4}};
    for (const auto& c : samples)
        EXPECT_EQ(c.answered, KestoGetDesiredMSAASampleCount(c.requested)) << c.requested;
    for (int api : {2, 3, 4})
        EXPECT_TRUE(KestoIsRenderingAPISupported(api)) << "automatic (-1) allows " << api;
    EXPECT_FALSE(KestoHasRenderingAPIExtension("GL_OES_depth24")) << "no device, no extensions";
    EXPECT_FALSE(KestoHasRenderingAPIExtension(nullptr));
}

// The player settings' interface number is the highest one the build allows.
TEST(EntryPoints, RenderingInterfaceSupportFollowsThePlayerSettings)
{
    RegisterAllClasses();
    Object::InitializeAllClasses();
    ManagerContextInitializeClasses();
    auto* settings = static_cast<PlayerSettings*>(Object::Produce(ClassID(PlayerSettings)));
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
    const struct
    {
        int target;
        bool allows[3]; // interfaces 2, 3, 4
    } cases[] = {
        {-1, {true, true, true}}, {2, {true, false, false}}, {3, {true, true, false}}, {4, {true, true, true}}};
    for (const auto& c : cases)
    {
        settings->targetIOSGraphics = c.target;
        for (int api = 2; api <= 4; ++api)
            EXPECT_EQ(c.allows[api - 2], KestoIsRenderingAPISupported(api)) << c.target << " asked for " << api;
    }
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
    DestroySingleObject(settings);
}

std::vector<std::vector<DisplayConnection*>> gPublished;

TEST(EntryPoints, UpdateDisplayListHandsOnTheAvailableScreens)
{
    InitializeDisplays(640, 1136);
    SetDisplayListChangedCallback([](const std::vector<DisplayConnection*>& list) { gPublished.push_back(list); });
    KestoUpdateDisplayList();
    ASSERT_EQ(1u, gPublished.size());
    ASSERT_EQ(1u, gPublished[0].size()) << "one main screen: one display";
    EXPECT_EQ(640u, gPublished[0][0]->systemWidth);
    DisplayConnection* external = ConnectDisplay(1920, 1080);
    KestoUpdateDisplayList();
    ASSERT_EQ(3u, gPublished.size());
    EXPECT_EQ((std::vector<DisplayConnection*>{GetMainDisplay(), external}), gPublished[2]);
    EXPECT_EQ(nullptr, KestoDisplayManager_GetDisplayDeviceAt(0));
    EXPECT_EQ(nullptr, KestoDisplayManager_GetDisplayDeviceAt(1));
    SetDisplayListChangedCallback(nullptr);
    InitializeDisplays(640, 1136);
}
} // namespace
