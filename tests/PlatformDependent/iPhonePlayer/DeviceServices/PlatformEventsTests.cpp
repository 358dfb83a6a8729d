// Platform events raised between two passes: delivered once each, in their fixed order, every
// flag cleared whether or not anything heard it; the remote-notification error's description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/PlatformEvents.h"
#include "stand-ins/uikit/UIKit.h"

namespace
{
std::vector<PlatformEvent> gDelivered;
void Record(PlatformEvent event)
{
    gDelivered.push_back(event);
}

TEST(PlatformEvents, RaisedEventsAreDeliveredOnceInTheirFixedOrder)
{
    iphone::DeliverPlatformEvents(nullptr);
    gDelivered.clear();
    iphone::ShouldFireAVCaptureAuth();
    iphone::ShouldFireAdBannerWasLoaded();
    iphone::ShouldFireAdBannerWasClicked();
    iphone::ShouldFireDisplaysUpdated();
    iphone::ShouldFireDisplaysUpdated();
    iphone::DeliverPlatformEvents(&Record);
    const std::vector<PlatformEvent> expected = {kPlatformEventDisplaysUpdated, kPlatformEventAdBannerWasClicked,
                                                 kPlatformEventAdBannerWasLoaded, kPlatformEventCameraAuthorization};
    EXPECT_EQ(expected, gDelivered);
    gDelivered.clear();
    iphone::DeliverPlatformEvents(&Record);
    EXPECT_TRUE(gDelivered.empty()) << "every flag is cleared by the delivery";

    // Without anyone to hear them the flags are cleared all the same.
    iphone::ShouldFireAdInterstitialWasLoaded();
    iphone::DeliverPlatformEvents(nullptr);
    iphone::DeliverPlatformEvents(&Record);
    EXPECT_TRUE(gDelivered.empty());
}

TEST(PlatformEvents, RemoteNotificationErrorTakesTheLocalizedDescription)
{
    struct Case
    {
        const char* name;
        NSDictionary userInfo;
        std::string expected;
    };
    const Case cases[] = {
        {"described", {{"NSLocalizedDescription", std::string("no network")}}, "no network"},
        {"no description", {}, "unknown error"},
        {"not a text", {{"NSLocalizedDescription", 5.0}}, "unknown error"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NSError error;
        error.userInfo = c.userInfo;
        iphone::OnProcessRemoteNotificationError(error);
        EXPECT_EQ(c.expected, iPhoneRemoteNotification::GetError());
    }
}
} // namespace
