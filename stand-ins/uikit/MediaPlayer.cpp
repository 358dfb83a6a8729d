/*
 * Plays a movie by the clock alone: the position is computed from the time passed, and the end is
 * one delayed action on the main run loop. Starting schedules that action for the rest of the
 * movie, pausing or stopping cancels it, and when it fires the player goes back to the start and
 * posts the finish notification. m_Finish holds the pending action, so there is at most one per
 * player.
 */
#include "stand-ins/uikit/MediaPlayer.h"

#include <cstdint>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/RunLoop.h"

const char* const MPMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
const char* const MPMoviePlayerDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";
const char* const MPMoviePlayerLoadStateDidChangeNotification = "MPMoviePlayerLoadStateDidChangeNotification";
const char* const MPMoviePlayerPlaybackDidFinishReasonUserInfoKey = "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";
const char* const AVAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";

namespace
{
int gLivePlayers = 0;
}

MPMoviePlayerController::MPMoviePlayerController(std::string contentURL)
    : m_URL(std::move(contentURL)), m_BackgroundView(std::make_shared<UIView>()), m_View(std::make_shared<UIView>())
{
    ++gLivePlayers;
    const std::string path = uikit::FileURLPath(m_URL);
    if (!path.empty())
        m_Asset = uikit::LoadMediaAsset(path);
    m_Failed = !m_Asset.has_value();
}

MPMoviePlayerController::~MPMoviePlayerController()
{
    // The pending action captures this, so it must be cancelled before the player goes away.
    cancelFinish();
    --gLivePlayers;
}

double MPMoviePlayerController::currentPlaybackTime() const
{
    // m_Played covers the earlier runs: 3 s before a pause and 1.5 s since resuming give 4.5.
    return m_State == MPMoviePlaybackStatePlaying ? m_Played + (CACurrentMediaTime() - m_StartedAt) : m_Played;
}

void MPMoviePlayerController::play()
{
    // Counted before the early return, so a call on a player already playing counts too.
    ++m_PlayCount;
    if (m_State == MPMoviePlaybackStatePlaying)
        return;
    m_State = MPMoviePlaybackStatePlaying;
    m_StartedAt = CACurrentMediaTime();
    // A player without an asset still enters the playing state and reports its error later, from
    // the run loop rather than inside play. With an asset, 10 s long and paused at 4, the finish
    // is due in 6 s.
    if (m_Failed)
        scheduleFinish(0, 1);
    else
        scheduleFinish(std::max(0.0, m_Asset->duration - m_Played), 0);
}

void MPMoviePlayerController::pause()
{
    if (m_State != MPMoviePlaybackStatePlaying)
        return;
    // Read before the state changes, since currentPlaybackTime adds the current run only while
    // playing.
    m_Played = currentPlaybackTime();
    m_State = MPMoviePlaybackStatePaused;
    cancelFinish();
}

void MPMoviePlayerController::stop()
{
    cancelFinish();
    m_State = MPMoviePlaybackStateStopped;
    m_Played = 0;
}

void MPMoviePlayerController::userExitsFullscreen()
{
    NSNotificationCenter::defaultCenter().postNotificationName(MPMoviePlayerDidExitFullscreenNotification, this);
}

void MPMoviePlayerController::scheduleFinish(double delay, long reason)
{
    cancelFinish();
    m_Finish = NSRunLoop::mainRunLoop().performAfterDelay(delay, [this, reason] {
        // Everything is reset before the post, so an observer may call play again from the
        // notification and start from zero.
        m_Finish = 0;
        m_State = MPMoviePlaybackStateStopped;
        m_Played = 0;
        NSDictionary info;
        info[MPMoviePlayerPlaybackDidFinishReasonUserInfoKey] = int64_t(reason);
        NSNotificationCenter::defaultCenter().postNotificationName(MPMoviePlayerPlaybackDidFinishNotification, this,
                                                                   info);
    });
}

void MPMoviePlayerController::cancelFinish()
{
    if (m_Finish != 0)
        NSRunLoop::mainRunLoop().cancelPerform(m_Finish);
    m_Finish = 0;
}

void MPMoviePlayerViewController::initWithContentURL(const std::string& url)
{
    if (!url.empty())
        m_Player = std::make_shared<MPMoviePlayerController>(url);
}

namespace uikit
{
void SimulateAudioRouteChange()
{
    NSNotificationCenter::defaultCenter().postNotificationName(AVAudioSessionRouteChangeNotification, nullptr);
}

int LiveMoviePlayerCount()
{
    return gLivePlayers;
}
} // namespace uikit
