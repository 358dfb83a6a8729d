#include "Runtime/Misc/PlayerLoop.h"

#include <chrono>
#include <cmath>
#include <mutex>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

PlayerLoopCallbacks gPlayerLoopCallbacks;
PlayerLoopServices gPlayerLoopServices;

namespace
{
PlayerPause gPlayerPause = kPlayerRunning;
bool gInsidePlayerLoop = false;
bool gPresentPending = false;
bool gPresentedAfterDraw = false;
int gFocusMessageSwitch = -1; // -1: not computed yet
int gTargetFrameRate = -1;
FrameStats gFrameStats;
// The copy the present reads, taken on the main thread before each present.
std::mutex gPresentedStatsMutex;
FrameStats gPresentedFrameStats;

void PresentWithStats()
{
    {
        std::lock_guard<std::mutex> lock(gPresentedStatsMutex);
        gPresentedFrameStats = gFrameStats;
    }
    GetGfxDevice().PresentFrame();
}

uint64_t Ticks()
{
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Adds the duration of its scope to a statistic: two clock reads, no allocation.
class TimedScope
{
public:
    explicit TimedScope(uint64_t& sum) : m_Sum(sum), m_Start(Ticks()) {}
    ~TimedScope() { m_Sum += Ticks() - m_Start; }

private:
    uint64_t& m_Sum;
    uint64_t m_Start;
};

inline void Call(PlayerLoopCallbacks::Callback callback)
{
    if (callback != nullptr)
        callback();
}

void RunDelayedCalls(int mask)
{
    if (gPlayerLoopServices.runDelayedCalls != nullptr)
        gPlayerLoopServices.runDelayedCalls(mask);
}

bool TextFieldInput()
{
    InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetTextFieldInput();
}

// Whether the data's engine version is later than the last one without the focus message.
bool FocusMessageSwitch()
{
    if (gFocusMessageSwitch == -1)
    {
        BuildSettings* build = GetBuildSettingsPtr();
        gFocusMessageSwitch = build != nullptr && build->GetNumericVersion() > GetNumericVersion("2.6.1f3") ? 1 : 0;
    }
    return gFocusMessageSwitch == 1;
}

struct InLoopGuard
{
    InLoopGuard() { gInsidePlayerLoop = true; }
    ~InLoopGuard() { gInsidePlayerLoop = false; }
};
} // namespace

bool PlayerLoop(bool batchMode, bool performRendering, PlayerLoopHookEvent hookEvent)
{
    // 1. Re-entry.
    if (gInsidePlayerLoop)
    {
        ErrorString("PlayerLoop called recursively!");
        return true;
    }
    InLoopGuard guard;
    const PlayerLoopServices& s = gPlayerLoopServices;
    const PlayerLoopCallbacks& c = gPlayerLoopCallbacks;
    GfxDevice* device = IsGfxDevice() ? &GetGfxDevice() : nullptr;

    // 2. Lost device.
    if (device != nullptr && !device->IsValidState())
    {
        gPresentPending = false;
        if (!device->HandleInvalidState())
        {
            LogString("Skipped frame because GfxDevice is in invalid state (device lost)");
            return false;
        }
    }

    // 3-5.
    Call(s.updateSubstances);
    if (!batchMode)
        Call(s.processMouseInWindow);
    const int presentMode = device != nullptr ? device->GetPresentMode() : 1;
    if (presentMode == 0)
    {
        if (gPresentPending)
            PresentAndSync();
        if (device != nullptr)
            device->ResetFrameStats();
    }

    // 6. Time.
    TimeManager* time = GetTimeManagerPtr();
    if (time != nullptr)
        time->Update();

    // 7-9. Loading progress and caches.
    Call(s.updateWebStreams);
    Call(s.updatePreloadManager);
    if (performRendering)
        Call(s.notifyInvisibleRenderers);
    Call(s.garbageCollectRenderBuffers);
    Call(s.garbageCollectTextMeshes);
    Call(c.UpdateCanvasRectTransform);

    // 10-11. Input and the first delayed calls.
    Call(s.processInput);
    {
        TimedScope timed(gFrameStats.delayedCallTime);
        RunDelayedCalls(4);
    }

    // 12-13.
    if (time != nullptr && std::fabs(time->GetTimeScale()) < 1e-6f)
        Call(c.PhysicsRefreshWhenPaused);
    Call(s.deliverPlatformEvents);

    // 14. Fixed steps.
    int fixedSteps = 0;
    while (time != nullptr && time->StepFixedTime())
    {
        if (fixedSteps == 0)
            Call(c.PhysicsResetInterpolatedTransformPosition);
        ++fixedSteps;
        Call(s.audioFixedUpdate);
        {
            TimedScope timed(gFrameStats.fixedBehaviourTime);
            Call(s.fixedBehaviourUpdate);
        }
        {
            TimedScope timed(gFrameStats.animationTime);
            Call(c.AnimatorFixedUpdateFKMove);
            Call(c.LegacyAnimationUpdate);
        }
        {
            TimedScope timed(gFrameStats.fixedPhysicsTime);
            Call(c.PhysicsFixedUpdate);
            Call(c.Physics2DFixedUpdate);
        }
        Call(c.AnimatorFixedUpdateRetargetIKWrite);
        {
            TimedScope timed(gFrameStats.delayedCallTime);
            RunDelayedCalls(1);
        }
    }
    gFrameStats.fixedStepCount = fixedSteps;

    // 15.
    Call(c.PhysicsUpdate);
    Call(c.Physics2DUpdate);

    // 16-18. GUI events and the scripts' mouse events.
    const bool textFieldInputBefore = TextFieldInput();
    Call(s.sendQueuedGUIEvents);
    BuildSettings* build = GetBuildSettingsPtr();
    if (build != nullptr && build->usesOnMouseEvents && s.sendMouseEvents != nullptr)
        s.sendMouseEvents(s.guiUsedMouse != nullptr && s.guiUsedMouse() ? 1 : 0, 1);
    Call(c.NavMeshUpdate);

    // 19-20. Update.
    {
        TimedScope timed(gFrameStats.behaviourTime);
        Call(s.behaviourUpdate);
    }
    {
        TimedScope timed(gFrameStats.delayedCallTime);
        RunDelayedCalls(2);
    }
    {
        TimedScope timed(gFrameStats.animationTime);
        Call(c.AnimatorUpdateFKMove);
        Call(c.LegacyAnimationUpdate);
        Call(c.AnimatorUpdateRetargetIKWrite);
    }

    // 21. Network managers.
    for (int slot : {int(ManagerContext::kNetworkManager), int(ManagerContext::kMasterServerInterface)})
    {
        if (GameManager* manager = static_cast<GameManager*>(GetManagerPtrFromContext(slot)))
            manager->NetworkUpdate();
    }

    // 22-25. Particles, LateUpdate, audio.
    Call(s.beginParticleUpdate);
    {
        TimedScope timed(gFrameStats.behaviourTime);
        Call(s.lateBehaviourUpdate);
    }
    {
        TimedScope timed(gFrameStats.delayedCallTime);
        RunDelayedCalls(2);
    }
    Call(s.audioUpdate);
    Call(s.updateLegacyParticleEmitters);
    const bool deviceValid = device == nullptr || device->IsValidState();
    if (performRendering && deviceValid)
        Call(c.PhysicsSkinnedClothUpdate);
    Call(s.endParticleUpdate);

    // 26-31. Renderers, skinning, script messages, the update list, video, canvases.
    Call(s.updateAllRenderers);
    if (hookEvent != nullptr)
        hookEvent();
    if (performRendering && deviceValid)
    {
        TimedScope timed(gFrameStats.skinningTime);
        Call(s.updateSkinnedMeshes);
    }
    Call(s.deliverScriptMessages);
    Call(s.updateManagerUpdate);
    if (hookEvent != nullptr)
        hookEvent();
    if (performRendering && deviceValid)
        Call(s.updateVideoTextures);
    Call(c.AlignCanvasRectTransformWithCamera);
    Call(c.WillRenderCanvases);
    Call(c.CanvasManagerEmitWorldGeometry);
    Call(c.CanvasmanagerEmitScreenSpaceCameraGeometry);

    // 32. Rendering and presenting.
    if (performRendering && !batchMode)
    {
        TimedScope timed(gFrameStats.renderTime);
        PlayerRender(false);
        RunDelayedCalls(32);
        if (device != nullptr)
            device->EndFrame();
        PresentAfterDraw(presentMode);
    }

    // 33-34.
    Call(s.clearIntermediateRenderers);
    if (s.applyRequestedResolution != nullptr && s.applyRequestedResolution())
    {
        gPresentPending = false;
        gPresentedAfterDraw = false;
    }

    // 35-36. End of the input frame.
    if (InputManager* input = GetInputManagerPtr())
        input->InputEndFrame();
    Call(s.clearGUIEvents);
    Call(s.advanceFontFrame);
    Call(s.handleShadersWithErrors);
    if (!textFieldInputBefore && TextFieldInput())
    {
        if (InputManager* input = GetInputManagerPtr())
            input->ResetInputAxes();
    }

    // 37-39.
    Call(s.memoryFrameMaintenance);
    Call(s.runGameCenterCallbacks);
    if (presentMode == 1 && device != nullptr)
        device->ResetFrameStats();
    // 40. The frame's log lines reach the console file.
    FlushConsole();
    return true;
}

void PlayerRender(bool present)
{
    const PlayerLoopServices& s = gPlayerLoopServices;
    if (IsGfxDevice())
    {
        GfxDevice& device = GetGfxDevice();
        if (!device.IsInsideFrame())
            device.BeginFrame();
        if (!device.IsValidState() && !device.HandleInvalidState())
        {
            LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
            return;
        }
    }
    Call(s.renderOffscreenCameras);
    Call(s.renderCameras);
    Call(gPlayerLoopCallbacks.CanvasManagerRenderOverlays);
    Call(s.repaintGUI);
    gPresentPending = true;
    if (present && IsGfxDevice())
    {
        GetGfxDevice().EndFrame();
        PresentWithStats();
        gPresentPending = false;
    }
}

void PresentAndSync()
{
    if (IsGfxDevice())
        PresentWithStats();
    gPresentPending = false;
    gFrameStats = FrameStats();
}

void PresentAfterDraw(int presentMode)
{
    if (presentMode == 1)
        PresentAndSync();
    else if (presentMode == 0 && !gPresentedAfterDraw)
        PresentAndSync();
    gPresentedAfterDraw = true;
}

void SetPlayerPause(PlayerPause state)
{
    if (state == gPlayerPause || (gPlayerPause == kPlayerPaused && state == kPlayerPausing))
        return;
    if (GetBuildSettingsPtr() == nullptr)
        return;
    const PlayerLoopServices& s = gPlayerLoopServices;
    if (s.setAudioPause != nullptr)
        s.setAudioPause(state != kPlayerRunning);
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetPause(state != kPlayerRunning);
    if (state == kPlayerPaused)
    {
        Call(s.markCursorOutsideAndForbidLock);
        gPlayerPause = kPlayerPaused;
    }
    else if (state == kPlayerPausing)
    {
        gPlayerPause = kPlayerPausing;
        return;
    }
    else
    {
        Call(s.resetInputAfterPause);
        gPlayerPause = kPlayerRunning;
    }
    if (s.sendMessageToEveryone != nullptr)
        s.sendMessageToEveryone("OnApplicationPause", state == kPlayerPaused ? 1 : 0);
}

PlayerPause GetPlayerPause()
{
    return gPlayerPause;
}

void SetPlayerPauseState(PlayerPause state)
{
    gPlayerPause = state;
}

void SetPlayerFocus(bool focus)
{
    if (GetBuildSettingsPtr() == nullptr)
        return;
    const PlayerLoopServices& s = gPlayerLoopServices;
    if (!focus)
        Call(s.resetInput);
    if (FocusMessageSwitch() && s.sendMessageToEveryone != nullptr)
        s.sendMessageToEveryone("OnApplicationFocus", focus ? 1 : 0);
}

int GetTargetFrameRate()
{
    return gTargetFrameRate;
}

int GetTargetFrameRateFromScripting()
{
    return gTargetFrameRate;
}

void SetTargetFrameRate(int rate)
{
    gTargetFrameRate = rate;
    if (gPlayerLoopServices.framerateChanged != nullptr)
        gPlayerLoopServices.framerateChanged(rate);
}

FrameStats& GetFrameStats()
{
    return gFrameStats;
}

FrameStats GetPresentedFrameStats()
{
    std::lock_guard<std::mutex> lock(gPresentedStatsMutex);
    return gPresentedFrameStats;
}

void PluginsRenderMarker(int marker)
{
    (void)marker; // no native plug-in has a render-event callback to call
}

bool IsPresentPending()
{
    return gPresentPending;
}

void ResetPlayerLoopState()
{
    gPlayerPause = kPlayerRunning;
    gInsidePlayerLoop = false;
    gPresentPending = false;
    gPresentedAfterDraw = false;
    gFocusMessageSwitch = -1;
    gTargetFrameRate = -1;
    gFrameStats = FrameStats();
}
