/*
 * Lets tests steer and read the engine through plain functions that mostly forward to its managers
 * and globals. Install hooks the player loop's service table, and the hooks write to file-level
 * counters that Passes and Messages read back. The screenshot helpers share one owned device:
 * InstallReadbackDevice comes first, then a renderer and a queued request, and
 * RemoveReadbackDevice undoes all of it.
 */
#include "tests/Classes/EngineProbe.h"

#include <cstdlib>

#include "Runtime/BaseClasses/BaseObject.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/HostGfxDevice.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Misc/KestoSendMessage.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/input/Input.h"

namespace probe
{
namespace
{
int gPasses = 0;
int gQuitOnPass = 0;
std::vector<std::string> gMessages;
} // namespace

void QuitPlayer(int exitCode)
{
    // Shut-down comes before std::exit, so exit handlers and static destructors run with the
    // engine already cleaned up.
    KestoCleanupForQuit();
    std::exit(exitCode);
}

void Install(int quitOnPass)
{
    gPasses = 0;
    gQuitOnPass = quitOnPass;
    gMessages.clear();
    // The count rises before behaviourUpdate compares it, so gPasses already includes the running
    // pass: with Install(5) the quit is requested inside the fifth pass.
    gPlayerLoopServices.updateSubstances = [] { ++gPasses; };
    gPlayerLoopServices.behaviourUpdate = [] {
        if (gQuitOnPass != 0 && gPasses == gQuitOnPass)
            GetInputManager().QuitApplication();
    };
    // Each message is kept as name and argument, for example "OnApplicationPause(1)", so tests can
    // compare order and values as plain strings.
    gPlayerLoopServices.sendMessageToEveryone = [](const char* message, int argument) {
        gMessages.push_back(std::string(message) + "(" + std::to_string(argument) + ")");
    };
}

int Passes()
{
    return gPasses;
}

// Returns the live list, not a copy, so a test can clear it between steps.
std::vector<std::string>& Messages()
{
    return gMessages;
}

double GameTime()
{
    return GetTimeManager().GetCurTime();
}
bool EngineServicesConnected()
{
    const ScriptingEngineServices& services = GetScriptingEngineServices();
    return services.cloneObject != nullptr && services.instantiateObject != nullptr &&
           services.destroyObjectHighLevel != nullptr && services.dontDestroyOnLoad != nullptr;
}

bool EngineScriptClassesFound()
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr)
        return false;
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    return common.monoObject != nullptr && common.vector3 != nullptr && common.systemObject != nullptr &&
           manager->ClassIDToScriptingClass(ClassID(Object)) == common.monoObject;
}

size_t QueuedScriptMessages()
{
    return WebScripting::Get().GetQueuedCount();
}

void SetRequestedOrientation(int orientation)
{
    InitScreenManager();
    GetScreenManager().RequestOrientation(orientation);
}

void SetEnabledOrientations(int bits)
{
    InitScreenManager();
    // Clears the low four bits first, so the given bits replace the earlier choice instead of
    // adding to it: 8 after 3 leaves 8, not 11.
    GetScreenManager().SetIsOrientationEnabled(15, false);
    GetScreenManager().SetIsOrientationEnabled(bits, true);
}

int ReportedViewOrientation()
{
    return g_ViewInfo.currentOrientation;
}

std::string BundleCacheRoot()
{
    return GetPlatformCachePath();
}

double DelayedCallTime()
{
    return GetDelayedCallCurTime();
}
int ShaderLevel()
{
    return gGraphicsCaps.shaderCaps;
}

std::vector<int> ScriptDisplayWidths()
{
    std::vector<int> widths;
    // A null display list yields an empty vector.
    if (auto* displays = KestoEngine::Display::get_displays())
        for (uintptr_t i = 0; i < displays->Length(); ++i)
            widths.push_back((*displays)[i].Get()->get_systemWidth());
    return widths;
}
bool CursorInsideWindowAt(float x, float y)
{
    GetInputManager().SetMousePosition(x, y);
    gPlayerLoopServices.processMouseInWindow();
    return GetScreenManager().GetCursorInsideWindow();
}

int ScreenWidth()
{
    return GetScreenManager().GetWidth();
}

int ScreenHeight()
{
    return GetScreenManager().GetHeight();
}
int ReportedViewWidth()
{
    return g_ViewInfo.viewWidth;
}

int ReportedViewHeight()
{
    return g_ViewInfo.viewHeight;
}

void UsePlayerSettings(int accelerometerFrequency)
{
    // Class registration happens once per process and DropPlayerSettings doesn't undo it, so a
    // later call only produces a new settings object.
    static bool registered = false;
    if (!registered)
    {
        registered = true;
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    // Settings already in the context are kept, and just their frequency changes.
    if (GetPlayerSettingsPtr() == nullptr)
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, Object::Produce(ClassID(PlayerSettings)));
    GetPlayerSettings().accelerometerFrequency = accelerometerFrequency;
}

void DropPlayerSettings()
{
    if (PlayerSettings* settings = GetPlayerSettingsPtr())
    {
        // The context lets go of the pointer before the object is destroyed, so no lookup can
        // return a dead one.
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
        DestroySingleObject(settings);
    }
}

void SetTargetIOSGraphics(int api)
{
    GetPlayerSettings().targetIOSGraphics = api;
}

namespace
{
class ReadbackDevice : public HostGfxDevice
{
public:
    // ReadPixels returns nothing, so success is taken from the GL error state. The caller's buffer
    // needs width * height * 4 bytes, 1024 for 16 x 16.
    bool CaptureScreenshot(int left, int bottom, int width, int height, unsigned char* rgba32) override
    {
        gGL.ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
        return gGL.GetError() == GL_NO_ERROR;
    }
};
ReadbackDevice* gReadbackDevice = nullptr;
} // namespace

void InstallReadbackDevice()
{
    // Removing any earlier device first keeps a single owned one and makes repeated installs leak
    // nothing.
    RemoveReadbackDevice();
    gReadbackDevice = new ReadbackDevice();
    SetGfxDevice(gReadbackDevice);
}

void RemoveReadbackDevice()
{
    if (gReadbackDevice == nullptr)
        return;
    // Pending captures finish while the device still exists; it is then detached from the engine
    // before being deleted.
    FinishAllCaptureScreenshot();
    SetGfxDevice(nullptr);
    delete gReadbackDevice;
    gReadbackDevice = nullptr;
    // The request, renderer and window rectangle are reset too, so the next test doesn't inherit
    // them.
    GetScreenshotRequest() = {};
    gPlayerLoopServices.renderCameras = nullptr;
    RenderManager::SetWindowRect({});
}

void QueueScreenshot(const std::string& path, int superSize, int windowWidth, int windowHeight)
{
    RenderManager::SetWindowRect({0.0F, 0.0F, float(windowWidth), float(windowHeight)});
    // Replaces whatever request was there, so one screenshot is queued at a time.
    GetScreenshotRequest() = {superSize, path};
}

bool ScreenshotQueued()
{
    return IsScreenshotQueued();
}

void SetCameraRenderer(void (*renderer)())
{
    gPlayerLoopServices.renderCameras = renderer;
}

void FinishScreenshots()
{
    FinishAllCaptureScreenshot();
}
} // namespace probe
