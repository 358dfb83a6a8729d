#include "PlatformDependent/iPhonePlayer/DeviceServices/FullScreenMovie.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>

#include "PlatformDependent/iPhonePlayer/DeviceServices/Keyboard.h"
#include "Runtime/File/PlatformFolders.h"
#include "stand-ins/uikit/Foundation.h" // NSLog
#include "stand-ins/uikit/RunLoop.h"

namespace
{
std::unique_ptr<MoviePlayerContext> gCurrent;
// Counts the movies started, so that a finish meant for one movie never ends a later one.
uint64_t gMovieNumber = 0;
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
    const std::string file = isURL ? std::string() : context->url.substr(std::strlen("file://"));
    gCurrent = std::move(context);
    const uint64_t number = ++gMovieNumber;
    if (gSetPlayerPause != nullptr)
        gSetPlayerPause(kPlayerPaused);
    // A movie file the app does not ship cannot play: the platform's player reports the playback
    // finished (with an error) on the main queue right after it was asked, and the game goes on
    // instead of staying paused for good.
    std::error_code error;
    if (!isURL && !std::filesystem::is_regular_file(file, error))
    {
        NSLog("The movie %s is not in the app; its playback ends at once", file.c_str());
        DispatchAsyncMain([number] {
            if (number == gMovieNumber)
                Finish();
        });
    }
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
