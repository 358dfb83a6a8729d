#include "Classes/PlayerMain.h"

#include <csignal>
#include <cstdio>
#include <mutex>

#include "Classes/KestoAppController.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "stand-ins/brask/BraskApi.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/EAGL.h"
#include "tools/playdata/probe/RegisterPlayProbe.h"

namespace
{
void (*s_GamePrepare)() = nullptr;

// Loading the OpenGL ES driver takes about as long as the engine's start-up before its first
// context: the two run side by side, from a set-up thread started once a process. It starts after
// the trampoline, the last to change the environment (setenv is not safe beside the driver's
// getenv). The script runtime is set up before it, and its collections are held off until the
// set-up ends: both scan the data of the loaded libraries, which the driver's loading writes.
void StartDriverSetUp()
{
    if (uikit::GetDeviceProfile().hasFramework("Metal"))
        return;
    static std::once_flag started;
    std::call_once(started, [] {
        brask_gc_hold_collections();
        uikit::StartEGLSetUp(&brask_gc_release_collections);
    });
}
} // namespace

void KestoSetGamePrepare(void (*prepare)())
{
    s_GamePrepare = prepare;
}

bool KestoPlayerPrepare(int argc, char* argv[])
{
    KestoInitTrampoline();
    StartDriverSetUp();
    if (KestoParseCommandLine(argc, argv) == 0)
        return false;
    KestoInitializeScriptingBackend();
    RegisterMonoModules();
    game::RegisterPlayProbe(); // the play data's first scene uses the probe script
    if (s_GamePrepare != nullptr)
        s_GamePrepare();
    NSLog("-> registered mono modules %p\n", static_cast<const void*>("KestoAppController"));
    RegisterFeatures();
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

int KestoPlayerMain(int argc, char* argv[])
{
    if (!KestoPlayerPrepare(argc, argv))
    {
        uikit::WaitForEGLSetUp();
        return -1;
    }
    UIApplicationMain(argc, argv, nullptr, "KestoAppController");
    // A run that ended before its first context leaves no driver set-up behind it: whoever runs
    // next in this process may change the environment the driver reads, and the process may exit.
    uikit::WaitForEGLSetUp();
    // The run loop ends when the application is terminated (the end of a headless run): the app
    // has paused and saved its preferences, and the player then shuts down as its quit does.
    if (kestoAppReady)
        KestoCleanupForQuit();
    return 0;
}
