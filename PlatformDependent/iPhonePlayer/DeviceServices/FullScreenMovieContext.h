#pragma once
// The playing context of a full-screen movie, its cancel view, and what the movie needs of the
// app shell (FullScreenMovie.h has the requests).
#include <memory>
#include <string>

#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovie.h"
#include "stand-ins/uikit/MediaPlayer.h"

struct MovieColor
{
    float r = 0, g = 0, b = 0, a = 0;
};

struct MoviePlayerContext;

// The clear view over the window that ends a movie on a touch.
class CancelMovieView : public UIView
{
    KESTO_OBJC_CLASS(CancelMovieView, UIView)
public:
    CancelMovieView() = default;
    explicit CancelMovieView(const CGRect& frame) : UIView(frame) {}
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    MoviePlayerContext* moviePlayerContext = nullptr;
    float movieStartTime = 0; // seconds since start-up when it was made
};

// One playing movie.
struct MoviePlayerContext
{
    ~MoviePlayerContext();
    std::string url; // "file://<bundle>/<location>" or the URL as given
    MovieColor backgroundColor;
    long movieControlMode = 0; // platform: 2 full-screen controls, 1 embedded, 0 none
    long scalingMode = 0;      // platform scaling modes 0 to 3
    bool cancelOnTouch = false;
    std::shared_ptr<MPMoviePlayerController> moviePlayer;
    std::shared_ptr<MPMoviePlayerViewController> movieController;
    std::shared_ptr<CancelMovieView> auxView;

    void actuallyStartTheMovie(const std::string& movieURL);
    void moviePlayBackDidFinish();
    void audioRouteChanged();
    void moviePreloadDidFinish() {}
    void stop() { finish(); }
    void finish();

    static bool isPlaying();
    static MoviePlayerContext* currentPlayingContext();
};

// What the movie needs of the app shell, which installs it when it starts: the movie controller
// for a URL (with its class's orientation support in place; null when the platform makes none)
// and the game's root view controller that presents it.
struct MoviePresentation
{
    std::shared_ptr<MPMoviePlayerViewController> (*createController)(const std::string& url) = nullptr;
    UIViewController* (*rootViewController)() = nullptr;
};
void SetMoviePresentation(const MoviePresentation& presentation);
