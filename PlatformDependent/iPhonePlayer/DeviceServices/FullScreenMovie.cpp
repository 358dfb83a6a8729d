#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovie.h"

#include <memory>

#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "Runtime/File/PlatformFolders.h"

namespace
{
std::unique_ptr<MoviePlayerContext> gCurrent;
void (*gSetPlayerPause)(int) = nullptr;

const int kPlayerRunning = 0;
const int kPlayerPaused = 2;

void Finish()
{
    if (!gCurrent)
        return;
    gCurrent.reset();
    // The player resumes once the movie's view is gone, which here is at once.
    if (gSetPlayerPause != nullptr)
        gSetPlayerPause(kPlayerRunning);
}
} // namespace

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
    if (gCurrent || path.empty())
        return;
    auto context = std::make_unique<MoviePlayerContext>();
    if (isURL)
        context->url = path;
    else
    {
        // Relative names play from the bundle's "Data/Raw/"; absolute ones are also taken inside
        // the bundle.
        const std::string location = path[0] == '/' ? path : "Data/Raw/" + path;
        std::string bundle = GetApplicationFolder();
        if (!bundle.empty() && bundle.back() == '/')
            bundle.pop_back();
        context->url = "file://" + bundle + (location[0] == '/' ? "" : "/") + location;
    }
    context->backgroundColor = {color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, color[3] / 255.0f};
    // Control modes Full, Minimal, CancelOnInput, Hidden.
    static const int kControlStyle[4] = {2, 1, 0, 0};
    context->movieControlStyle = controlMode >= 0 && controlMode < 4 ? kControlStyle[controlMode] : 0;
    context->scalingMode = scalingMode >= 0 && scalingMode <= 3 ? scalingMode : 0;
    context->cancelOnTouch = controlMode == 2;
    KestoKeyboard_Hide();
    gCurrent = std::move(context);
    if (gSetPlayerPause != nullptr)
        gSetPlayerPause(kPlayerPaused);
}

bool IsMoviePlaying()
{
    return gCurrent != nullptr;
}
const MoviePlayerContext* GetCurrentMovieContext()
{
    return gCurrent.get();
}

void MoviePlayBackDidFinish()
{
    Finish();
}

void MovieTouchEnded()
{
    if (gCurrent && gCurrent->cancelOnTouch)
        Finish();
}

void KestoStopVideoIfPlaying()
{
    Finish();
}
