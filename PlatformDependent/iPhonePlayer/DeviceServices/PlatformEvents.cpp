/*
 * Turns platform callbacks into flags that wait for the player loop: a raise sets its event's
 * flag, and a later delivery pass hands the raised events to the caller's function. Raising an
 * event twice before a pass still gives one delivery. The last remote-notification error text is
 * kept here too, apart from the flags.
 */
#include "PlatformDependent/iPhonePlayer/DeviceServices/PlatformEvents.h"

#include <any>

#include "stand-ins/uikit/UIKit.h"

namespace
{
unsigned char gRaised[kPlatformEventCount] = {};
std::string gRemoteNotificationError;
} // namespace

namespace iphone
{
void ShouldFireDisplaysUpdated()
{
    gRaised[kPlatformEventDisplaysUpdated] = 1;
}

void ShouldFireAdBannerWasClicked()
{
    gRaised[kPlatformEventAdBannerWasClicked] = 1;
}

void ShouldFireAdBannerWasLoaded()
{
    gRaised[kPlatformEventAdBannerWasLoaded] = 1;
}

void ShouldFireAdInterstitialWasLoaded()
{
    gRaised[kPlatformEventAdInterstitialWasLoaded] = 1;
}

void ShouldFireAVCaptureAuth()
{
    gRaised[kPlatformEventCameraAuthorization] = 1;
}

void DeliverPlatformEvents(void (*deliver)(PlatformEvent event))
{
    // A callback that raises a higher index is heard in this same pass: 3 raised during 1 is
    // delivered, 0 waits.
    for (int i = 0; i < kPlatformEventCount; ++i)
    {
        const bool raised = gRaised[i] != 0;
        // Cleared before the call: a callback that raises the event again is heard next pass.
        gRaised[i] = 0;
        if (raised && deliver != nullptr)
            deliver(static_cast<PlatformEvent>(i));
    }
}

void OnProcessRemoteNotificationError(const NSError& error)
{
    std::string description = "unknown error";
    // The pointer form of any_cast gives null for an entry of another type, which then keeps the
    // default text instead of throwing.
    auto found = error.userInfo.find("NSLocalizedDescription");
    if (found != error.userInfo.end())
        if (const auto* text = std::any_cast<std::string>(&found->second); text != nullptr && !text->empty())
            description = *text;
    iPhoneRemoteNotification::SetError(description);
}
} // namespace iphone

void iPhoneRemoteNotification::SetError(const std::string& error)
{
    gRemoteNotificationError = error;
}

const std::string& iPhoneRemoteNotification::GetError()
{
    return gRemoteNotificationError;
}
