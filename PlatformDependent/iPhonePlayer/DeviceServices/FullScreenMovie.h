#pragma once
// Full-screen movies over the game. The player pauses while a movie plays; only one plays at a
// time. The platform's movie player is not on this machine: the playing context records what the
// platform would be asked to show, and ends when the movie finishes, a touch cancels it (control
// mode CancelOnInput) or the app resigns active. A movie file the app does not ship ends on the
// main queue right after the request, as the platform reports a playback that failed.
#include <string>

struct MovieColor
{
    float r = 0, g = 0, b = 0, a = 0;
};

// What one playing movie asked of the platform.
struct MoviePlayerContext
{
    std::string url; // "file://<bundle>/<location>" or the URL as given
    MovieColor backgroundColor;
    int movieControlStyle = 0; // platform: 2 full-screen controls, 1 embedded, 0 none
    int scalingMode = 0;       // platform scaling modes 0 to 3
    bool cancelOnTouch = false;
};

// Plays the movie (a URL when the path contains "://", else a file of the application); always
// answers true. Colour channels are 8-bit.
bool PlayFullScreenMovie(const std::string& path, const unsigned char color[4], int controlMode, int scalingMode);
// When idle and `path` is not empty: hides the on-screen keyboard, pauses the player and starts a
// context; otherwise nothing.
void PlayMovie(const std::string& path, const unsigned char color[4], int controlMode, int scalingMode, bool isURL);

bool IsMoviePlaying();
// The current context; null when idle.
const MoviePlayerContext* GetCurrentMovieContext();

// The movie ends (played to the end, the player left full screen): the context goes and the
// player resumes.
void MoviePlayBackDidFinish();
// A touch on the cancel cover: ends the movie when its control mode cancels on input.
void MovieTouchEnded();
// The app resigns active: stops the movie if one plays.
void KestoStopVideoIfPlaying();

// How the player is paused and resumed (the player installs SetPlayerPause; none: nothing).
void SetMoviePlayerPauseCallback(void (*setPlayerPause)(int state));
typedef void MoviePlayerPauseCallback(int state);
MoviePlayerPauseCallback* GetMoviePlayerPauseCallback();
