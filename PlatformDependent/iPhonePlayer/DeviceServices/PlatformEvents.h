#pragma once
// Platform callbacks that must reach scripts (the display list changed, an advertisement banner
// was clicked or loaded, an interstitial advertisement loaded, the camera permission was
// answered) only raise a flag here; the player loop delivers the raised ones once per pass, after
// the input processing and before the fixed steps, so no script runs inside a platform callback.
// Main thread only.
#include <string>

struct NSError;

enum PlatformEvent
{
    kPlatformEventDisplaysUpdated = 0,
    kPlatformEventAdBannerWasClicked,
    kPlatformEventAdBannerWasLoaded,
    kPlatformEventAdInterstitialWasLoaded,
    kPlatformEventCameraAuthorization,
    kPlatformEventCount,
};

namespace iphone
{
void ShouldFireDisplaysUpdated();
void ShouldFireAdBannerWasClicked();
void ShouldFireAdBannerWasLoaded();
void ShouldFireAdInterstitialWasLoaded();
void ShouldFireAVCaptureAuth();

// In the fixed order of PlatformEvent: each raised event goes to `deliver`, and every flag is
// cleared after its check, raised or not (also when `deliver` is null).
void DeliverPlatformEvents(void (*deliver)(PlatformEvent event));

// A failed remote-notification registration: the error's localized description (its user-info
// entry "NSLocalizedDescription"), or "unknown error", becomes the remote-notification error.
void OnProcessRemoteNotificationError(const NSError& error);
} // namespace iphone

// The remote-notification error the scripts read. Keeps the last error until the notification
// service takes it over.
class iPhoneRemoteNotification
{
public:
    static void SetError(const std::string& error);
    static const std::string& GetError();
};

// Hands the camera-permission answer on: marks the question answered and completes the pending
// request operation, if any (the camera capture keeps it).
void FireAVCaptureAuth();
