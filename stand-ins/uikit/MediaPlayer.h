#pragma once
// The platform's movie player, headless: a movie player of a content URL plays the stand-in's
// media file (MediaAssets.h) on the shell's clock and posts its notifications on the default
// centre. A file movie plays for its duration and then posts playback-did-finish; one that cannot
// be opened (missing file, not a media file, a URL the stand-in cannot stream) posts it on the
// next run-loop pass with the error reason. The movie player's view controller holds one player.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "stand-ins/uikit/MediaAssets.h"
#include "stand-ins/uikit/UIKit.h"

extern const char* const MPMoviePlayerPlaybackDidFinishNotification;
extern const char* const MPMoviePlayerDidExitFullscreenNotification;
extern const char* const MPMoviePlayerLoadStateDidChangeNotification;
// The reason in a finish's user info (an int64_t): 0 ended, 1 error, 2 the user exited.
extern const char* const MPMoviePlayerPlaybackDidFinishReasonUserInfoKey;
// The audio session's route change (headphones plugged or pulled).
extern const char* const AVAudioSessionRouteChangeNotification;

enum MPMoviePlaybackState : long
{
    MPMoviePlaybackStateStopped = 0,
    MPMoviePlaybackStatePlaying = 1,
    MPMoviePlaybackStatePaused = 2,
};

class MPMoviePlayerController : public objc::Object
{
    KESTO_OBJC_CLASS(MPMoviePlayerController, objc::Object)
public:
    explicit MPMoviePlayerController(std::string contentURL);
    ~MPMoviePlayerController() override;
    const std::string& contentURL() const { return m_URL; }
    // The asset, when the URL is a file the stand-in can open.
    const std::optional<uikit::MediaAsset>& asset() const { return m_Asset; }
    UIView* backgroundView() { return m_BackgroundView.get(); }
    UIView* view() { return m_View.get(); }
    void setControlStyle(long style) { m_ControlStyle = style; }
    long controlStyle() const { return m_ControlStyle; }
    void setScalingMode(long mode) { m_ScalingMode = mode; }
    long scalingMode() const { return m_ScalingMode; }

    void prepareToPlay() {}
    // Plays from the current position; the finish comes when the rest of the movie has played.
    void play();
    void pause();
    void stop();
    MPMoviePlaybackState playbackState() const { return m_State; }
    // Seconds played.
    double currentPlaybackTime() const;
    // How many times play ran (tests see a player resumed after a route change).
    int playCount() const { return m_PlayCount; }

    // Test hook: the user leaves full screen with the player's own controls.
    void userExitsFullscreen();

private:
    void scheduleFinish(double delay, long reason);
    void cancelFinish();
    std::string m_URL;
    std::optional<uikit::MediaAsset> m_Asset;
    std::shared_ptr<UIView> m_BackgroundView;
    std::shared_ptr<UIView> m_View;
    long m_ControlStyle = 1;
    long m_ScalingMode = 1;
    MPMoviePlaybackState m_State = MPMoviePlaybackStateStopped;
    double m_Played = 0;    // seconds played before the current run
    double m_StartedAt = 0; // clock time of the current run
    uint64_t m_Finish = 0;  // the pending finish, 0 when none
    bool m_Failed = false;
    int m_PlayCount = 0;
};

// The view controller of a movie player (initWithContentURL:).
class MPMoviePlayerViewController : public UIViewController
{
    KESTO_OBJC_CLASS(MPMoviePlayerViewController, UIViewController)
public:
    MPMoviePlayerViewController() = default;
    // Makes the controller's player; an empty URL makes none.
    void initWithContentURL(const std::string& url);
    MPMoviePlayerController* moviePlayer() const { return m_Player.get(); }
    const std::shared_ptr<MPMoviePlayerController>& moviePlayerShared() const { return m_Player; }

private:
    std::shared_ptr<MPMoviePlayerController> m_Player;
};

namespace uikit
{
// Scenario: the audio route changes (posts AVAudioSessionRouteChangeNotification).
void SimulateAudioRouteChange();
// Players alive now (tests check nothing leaks).
int LiveMoviePlayerCount();
} // namespace uikit
