#pragma once
// Full-screen movies over the game. The player pauses while a movie plays and only one plays at
// a time. One run-loop pass after the request the playing context has the game's root view
// controller present the movie's controller (with the colour, controls and scaling asked for),
// lays a cancel view over the window when a touch cancels the movie, and listens for the end of
// the movie, the player leaving full screen and audio route changes. The movie ends when it has
// played, the player leaves full screen, a touch on the cancel view ends it or the app resigns
// active; the player resumes when the controller's view has disappeared.
#include <memory>
#include <string>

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

// Plays the movie (a URL when the path contains "://", else a file of the application); always
// answers true. Colour channels are 8-bit.
bool PlayFullScreenMovie(const std::string& path, const unsigned char color[4], int controlMode, int scalingMode);
// When idle and `path` is not empty: hides the on-screen keyboard, pauses the player and starts a
// context; otherwise nothing.
void PlayMovie(const std::string& path, const unsigned char color[4], int controlMode, int scalingMode, bool isURL);

bool IsMoviePlaying();
// The current context; null when idle.
const MoviePlayerContext* GetCurrentMovieContext();

// The movie ends (played to the end, the player left full screen).
void MoviePlayBackDidFinish();
// A touch on the cancel view, when there is one.
void MovieTouchEnded();
// The app resigns active: stops the movie if one plays.
void KestoStopVideoIfPlaying();

// Ends any movie and forgets the contexts, the presentation and the pause callback (tests).
void ResetFullScreenMovieForTests();

// How the player is paused and resumed (the player installs SetPlayerPause; none: nothing).
void SetMoviePlayerPauseCallback(void (*setPlayerPause)(int state));
typedef void MoviePlayerPauseCallback(int state);
MoviePlayerPauseCallback* GetMoviePlayerPauseCallback();
