#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/File/PathNameUtility.h"
#include "Runtime/GfxDevice/GfxDeviceGLES.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Utilities/Argv.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// A failed start-up step: one console line, then the process ends with exit code 1.
[[noreturn]] void FailStartup(const char* message)
{
    printf_console("   %s\n", message);
    std::exit(1);
}

void PresentContextGLES()
{
    PresentContext_KestoCallback(nullptr);
}

void FramerateChanged(int rate)
{
    FramerateChange_KestoCallback(rate);
}

// The first scene: "mainData" through the preload manager (main-data mode), waited for.
void LoadMainData()
{
    PreloadLevelOperation* operation = PreloadLevelOperation::LoadLevel(
        kMainData, "sharedassets0.assets", 0, PreloadLevelOperation::kLoadMainData, true);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    if (operation != nullptr)
        operation->Release();
}

void UpdatePreloading()
{
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->UpdatePreloading();
}

// The least engine start-up without graphics: every class of the player registered and
// initialized, then the manager context's slot classes.
bool InitializeEngineNoGraphics()
{
    static bool classesInitialized = false;
    if (!classesInitialized)
    {
        classesInitialized = true;
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    return InitializeEngineNoGraphicsMinimal();
}
} // namespace

void KestoInitializeScriptingBackend()
{
    InitializeScriptingBackend();
}

int KestoParseCommandLine(int argc, char* argv[])
{
    RuntimeInitialize();
    SetupArgv(argc, const_cast<const char**>(argv));
    return 1;
}

void KestoInitApplicationNoGraphics(const char* bundlePath)
{
    const std::string dataFolder = AppendPathName(bundlePath, "Data");
    const std::string scriptFolder = AppendPathName(dataFolder, "Managed");
    if (!InitializeBraskFromMain(scriptFolder, scriptFolder))
        FailStartup("BRASK intialization failed");
    gPlayerLoopServices.framerateChanged = &FramerateChanged;
    if (gPlayerEngineHooks.initializeEngineNoGraphics == nullptr)
        gPlayerEngineHooks.initializeEngineNoGraphics = &InitializeEngineNoGraphics;
    if (gPlayerEngineHooks.loadMainData == nullptr)
        gPlayerEngineHooks.loadMainData = &LoadMainData;
    if (gPlayerLoopServices.updatePreloadManager == nullptr)
        gPlayerLoopServices.updatePreloadManager = &UpdatePreloading;
    if (gPlayerEngineHooks.onQuit == nullptr)
        gPlayerEngineHooks.onQuit = &StopPreloadManager;
    PreloadShellServices shell = GetPreloadShellServices();
    shell.loadLevelFromThread = &PlayerLoadLevelFromThread;
    SetPreloadShellServices(shell);
    if (!PlayerInitEngineNoGraphics(dataFolder, bundlePath))
        FailStartup("engine intialization failed");
}

void KestoInitApplicationGraphics()
{
    if (!InitializeGfxDevice(KestoSelectedRenderingAPI(), &PresentContextGLES))
        FailStartup("gfx device intialization failed");
    GfxInited_KestoCallback();
    if (!PlayerInitEngineGraphics(false))
        FailStartup("gfx intialization failed");
}

void KestoLoadApplication()
{
    PlayerLoadFirstLevel();
    if (IsGfxDevice())
        GetGfxDevice().BeginFrameStats();
}

void KestoPlayerLoop()
{
    if (GetPlayerPause() != kPlayerRunning)
        return;
    PlayerLoop(false, true, nullptr);
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr && input->ShouldQuit())
    {
        PlayerCleanup(true, true);
        RuntimeCleanup();
        std::fflush(stdout);
        std::exit(0);
    }
}

void KestoForcedPlayerLoop()
{
    PlayerLoop(false, true, nullptr);
}

void KestoInputProcess()
{
    if (GetPlayerPause() != kPlayerRunning)
        return;
}

void KestoPause(int pause)
{
    SetPlayerPause(pause != 0 ? kPlayerPaused : kPlayerRunning);
}

bool KestoIsPaused()
{
    return GetPlayerPause() == kPlayerPaused;
}

void KestoSetPlayerFocus(int focus)
{
    SetPlayerFocus(focus != 0);
}

bool KestoIsRenderingAPISupported(int api)
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    const int target = settings != nullptr ? settings->targetIOSGraphics : -1;
    return target == -1 || target >= api;
}

int KestoGetTargetFPS()
{
    const int rate = GetTargetFrameRate();
    if (rate <= 0)
        return 30;
    return std::min(rate, 60);
}

bool KestoUse32bitDisplayBuffer()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings == nullptr || settings->use32BitDisplayBuffer;
}

bool KestoUse24bitDepthBuffer()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings == nullptr || settings->use24BitDepthBuffer;
}

bool KestoUseAnimatedAutorotation()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings == nullptr || settings->useOSAutorotation;
}

int KestoGetTargetResolution()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->targetResolution : 0;
}

int KestoGetAccelerometerFrequency()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->accelerometerFrequency : 60;
}

int KestoGetDesiredMSAASampleCount(int defaultSampleCount)
{
    QualitySettings* quality = GetQualitySettingsPtr();
    const int count = quality != nullptr ? quality->GetCurrent().antiAliasing : defaultSampleCount;
    return std::clamp(count, 0, 4);
}

void KestoRequestRenderingResolution(unsigned width, unsigned height)
{
    printf_console("Requesting Resolution: %ux%u\n", width, height);
}

void KestoFinishRendering()
{
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
}

void KestoSetDefaultFBO(unsigned framebuffer, int width, int height)
{
    if (GfxDeviceGLES* device = GetGfxDeviceGLES())
        device->SetDefaultFBO(framebuffer, width, height);
}
