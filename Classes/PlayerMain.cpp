#include "Classes/PlayerMain.h"

#include <csignal>
#include <cstdio>

#include "Classes/KestoAppController.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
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
    // The run loop ends when the application is terminated (the end of a headless run): the app
    // has paused and saved its preferences, and the player then shuts down as its quit does.
    if (kestoAppReady)
        KestoCleanupForQuit();
    return 0;
}
