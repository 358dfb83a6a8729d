#include "Classes/PlayerMain.h"

#include <csignal>
#include <cstdio>

#include "Classes/KestoAppController.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/EAGL.h"
#include "tools/playdata/probe/RegisterPlayProbe.h"

namespace
{
void (*s_GamePrepare)() = nullptr;
}

void KestoSetGamePrepare(void (*prepare)())
{
    s_GamePrepare = prepare;
}

bool KestoPlayerPrepare(int argc, char* argv[])
{
    KestoInitTrampoline();
    // Loading the OpenGL ES driver takes about as long as the engine's start-up before its first
    // context: the two run side by side. It starts after the trampoline, whose setenv must not
    // run beside the driver's getenv calls (the environment is not safe to change under another
    // thread's reading: the player crashed at start now and then).
    if (!uikit::GetDeviceProfile().hasFramework("Metal"))
        uikit::StartEGLSetUp();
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
        return -1;
    UIApplicationMain(argc, argv, nullptr, "KestoAppController");
    // A run that ended before its first context leaves no driver set-up behind it: whoever runs
    // next in this process may change the environment the driver reads.
    if (!uikit::GetDeviceProfile().hasFramework("Metal"))
        uikit::IsEGLAvailable();
    // The run loop ends when the application is terminated (the end of a headless run): the app
    // has paused and saved its preferences, and the player then shuts down as its quit does.
    if (kestoAppReady)
        KestoCleanupForQuit();
    return 0;
}
