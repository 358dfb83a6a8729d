#pragma once
// Full-screen movies over the game. The player pauses while a movie plays and only one plays at
// a time. One run-loop pass after the request the playing context has the game's root view
// controller present the movie's controller (with the colour, controls and scaling asked for),
// lays a cancel view over the window when a touch cancels the movie, and listens for the end of
// the movie, the player leaving full screen and audio route changes. The movie ends when it has
// played, the player leaves full screen, a touch on the cancel view ends it or the app resigns
// active; the player resumes when the controller's view has disappeared. The context and the
// shell's presentation are in FullScreenMovieContext.h.
#include <string>

struct MoviePlayerContext;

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
