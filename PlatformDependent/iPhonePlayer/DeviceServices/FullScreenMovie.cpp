#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovie.h"

#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovieContext.h"

#include <any>

#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/File/PlatformFolders.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"

namespace
{
bool gPlaying = false;
MoviePlayerContext* gCurrent = nullptr;
// The contexts alive: one while scheduled or showing; the finished one until its start step or
// its last observation has run.
std::shared_ptr<MoviePlayerContext> gHeld;
MoviePresentation gPresentation;
void (*gSetPlayerPause)(int) = nullptr;

const int kPlayerPaused = 2;
const int kPlayerRunning = 0;

void SetPause(int state)
{
    if (gSetPlayerPause != nullptr)
        gSetPlayerPause(state);
}

bool StatusBarHiddenSetting()
{
    std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle != nullptr ? bundle->objectForInfoDictionaryKey("UIStatusBarHidden") : nullptr;
    if (value == nullptr)
        return false;
    if (const bool* flag = std::any_cast<bool>(value))
        return *flag;
    return false;
}
} // namespace

void CancelMovieView::touchesEnded(const UITouchSet&, UIEvent*)
{
    // Held while it goes: the context's reference may be the last one.
    std::shared_ptr<objc::Object> self = shared_from_this();
    removeFromSuperview();
    if (moviePlayerContext != nullptr)
        moviePlayerContext->stop();
}

MoviePlayerContext::~MoviePlayerContext()
{
    if (movieController != nullptr)
        finish();
}

bool MoviePlayerContext::isPlaying()
{
    return gPlaying;
}

MoviePlayerContext* MoviePlayerContext::currentPlayingContext()
{
    return gCurrent;
}

void MoviePlayerContext::actuallyStartTheMovie(const std::string& movieURL)
{
    if (gCurrent != this)
        return; // stopped before it started
    movieController = gPresentation.createController != nullptr ? gPresentation.createController(movieURL) : nullptr;
    moviePlayer = movieController != nullptr && movieController->moviePlayer() != nullptr
                      ? movieController->moviePlayerShared()
                      : nullptr;
    UIViewController* root = gPresentation.rootViewController != nullptr ? gPresentation.rootViewController() : nullptr;
    if (movieController == nullptr || moviePlayer == nullptr || root == nullptr)
    {
        // Nothing to show: the movie ends on the next pass and the game goes on, as when the
        // platform reports a playback that failed.
        movieController.reset();
        moviePlayer.reset();
        std::weak_ptr<MoviePlayerContext> self = gHeld;
        NSRunLoop::mainRunLoop().performAfterDelay(0, [self] {
            std::shared_ptr<MoviePlayerContext> context = self.lock();
            if (context != nullptr && gCurrent == context.get())
                context->finish();
        });
        return;
    }
    moviePlayer->backgroundView()->setBackgroundColor(
        {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a});
    moviePlayer->setControlStyle(movieControlMode);
    moviePlayer->setScalingMode(scalingMode);
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, MPMoviePlayerPlaybackDidFinishNotification, moviePlayer.get(),
                       [this](const NSNotification&) { moviePlayBackDidFinish(); });
    center.addObserver(this, MPMoviePlayerDidExitFullscreenNotification, moviePlayer.get(),
                       [this](const NSNotification&) { moviePlayBackDidFinish(); });
    if (ios60orNewer)
        center.addObserver(this, AVAudioSessionRouteChangeNotification, nullptr,
                           [this](const NSNotification&) { audioRouteChanged(); });
    root->presentViewController(movieController, true, nullptr);
    moviePlayer->play();
    if (cancelOnTouch)
    {
        UIApplication* application = UIApplication::sharedApplication();
        std::vector<UIWindow*> windows = application != nullptr ? application->windows() : std::vector<UIWindow*>();
        if (!windows.empty())
        {
            auxView = std::make_shared<CancelMovieView>(windows[0]->frame());
            auxView->setBackgroundColor({0, 0, 0, 0});
            auxView->moviePlayerContext = this;
            auxView->movieStartTime = float(CACurrentMediaTime());
            windows[0]->addSubview(auxView);
        }
    }
}

void MoviePlayerContext::moviePlayBackDidFinish()
{
    // The observation may hold the last reference to this context.
    std::shared_ptr<MoviePlayerContext> keep = gCurrent == this ? gHeld : nullptr;
    finish();
    if (UIApplication* application = UIApplication::sharedApplication())
        application->setStatusBarHidden(StatusBarHiddenSetting());
}

void MoviePlayerContext::audioRouteChanged()
{
    // A change of route (headphones pulled) pauses the platform's player: the movie plays on.
    if (moviePlayer != nullptr)
        moviePlayer->play();
}

void MoviePlayerContext::finish()
{
    const bool wasCurrent = gCurrent == this;
    if (wasCurrent)
        gCurrent = nullptr;
    if (auxView != nullptr)
    {
        auxView->moviePlayerContext = nullptr;
        auxView->removeFromSuperview();
        auxView.reset();
    }
    if (moviePlayer != nullptr)
    {
        moviePlayer->pause();
        moviePlayer->stop();
        NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
        center.removeObserver(this, MPMoviePlayerPlaybackDidFinishNotification);
        center.removeObserver(this, MPMoviePlayerDidExitFullscreenNotification);
        center.removeObserver(this, AVAudioSessionRouteChangeNotification);
        moviePlayer.reset();
    }
    if (movieController == nullptr && wasCurrent)
    {
        // Nothing was shown (the start step has not run, or made no controller): no view will
        // disappear, so the player resumes here instead of staying paused.
        SetPause(kPlayerRunning);
    }
    else if (movieController != nullptr)
    {
        // The player resumes when the controller's view has disappeared.
        std::shared_ptr<MPMoviePlayerViewController> controller = std::move(movieController);
        movieController.reset();
        UIViewController* root =
            gPresentation.rootViewController != nullptr ? gPresentation.rootViewController() : nullptr;
        if (root != nullptr)
            root->dismissViewControllerAnimated(true, nullptr);
        else if (controller->presentingViewController() != nullptr)
            controller->dismissViewControllerAnimated(true, nullptr);
    }
    if (wasCurrent)
        gPlaying = false;
    if (gHeld.get() == this)
    {
        // Released after the current call returns.
        std::shared_ptr<MoviePlayerContext> released = std::move(gHeld);
        gHeld.reset();
        DispatchAsyncMain([released] {});
    }
}

void SetMoviePresentation(const MoviePresentation& presentation)
{
    gPresentation = presentation;
}

void SetMoviePlayerPauseCallback(void (*setPlayerPause)(int))
{
    gSetPlayerPause = setPlayerPause;
}

MoviePlayerPauseCallback* GetMoviePlayerPauseCallback()
{
    return gSetPlayerPause;
}

bool PlayFullScreenMovie(const std::string& path, const unsigned char color[4], int controlMode, int scalingMode)
{
    PlayMovie(path, color, controlMode, scalingMode, path.find("://") != std::string::npos);
    return true;
}

void PlayMovie(const std::string& path, const unsigned char color[4], int controlMode, int scalingMode, bool isURL)
{
    if (gPlaying || path.empty())
        return;
    std::string url;
    if (isURL)
        url = path;
    else
    {
        // Relative names play from the bundle's "Data/Raw/"; absolute ones are also taken inside
        // the bundle.
        const std::string location = path[0] == '/' ? path : "Data/Raw/" + path;
        std::string bundle = GetApplicationFolder();
        if (!bundle.empty() && bundle.back() == '/')
            bundle.pop_back();
        url = "file://" + bundle + (location[0] == '/' ? "" : "/") + location;
    }
    KestoKeyboard_Hide();

    auto context = std::make_shared<MoviePlayerContext>();
    context->url = url;
    context->backgroundColor = {color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, color[3] / 255.0f};
    // Control modes Full, Minimal, CancelOnInput, Hidden.
    static const long kControlStyle[4] = {2, 1, 0, 0};
    context->movieControlMode = controlMode >= 0 && controlMode < 4 ? kControlStyle[controlMode] : 0;
    context->scalingMode = scalingMode >= 0 && scalingMode <= 3 ? scalingMode : 0;
    context->cancelOnTouch = controlMode == 2;
    // initAndPlay: the flag, the current context, the pause; the movie starts after this pass.
    gPlaying = true;
    gHeld = context;
    gCurrent = context.get();
    SetPause(kPlayerPaused);
    std::weak_ptr<MoviePlayerContext> weak = context;
    NSRunLoop::mainRunLoop().performAfterDelay(0, [weak, url] {
        if (std::shared_ptr<MoviePlayerContext> started = weak.lock())
            started->actuallyStartTheMovie(url);
    });
}

bool IsMoviePlaying()
{
    return MoviePlayerContext::isPlaying();
}

const MoviePlayerContext* GetCurrentMovieContext()
{
    return MoviePlayerContext::currentPlayingContext();
}

void MoviePlayBackDidFinish()
{
    if (MoviePlayerContext* context = MoviePlayerContext::currentPlayingContext())
        context->moviePlayBackDidFinish();
}

void MovieTouchEnded()
{
    MoviePlayerContext* context = MoviePlayerContext::currentPlayingContext();
    if (context != nullptr && context->auxView != nullptr)
        context->auxView->touchesEnded({}, nullptr);
}

void KestoStopVideoIfPlaying()
{
    if (MoviePlayerContext* context = MoviePlayerContext::currentPlayingContext())
        context->stop();
}

void ResetFullScreenMovieForTests()
{
    KestoStopVideoIfPlaying();
    gHeld.reset();
    gCurrent = nullptr;
    gPlaying = false;
    gPresentation = MoviePresentation();
    gSetPlayerPause = nullptr;
}
