#pragma once
// One pass of the engine (PlayerLoop) in its fixed order, the player's pause and focus state,
// the target frame rate, the present bookkeeping and the frame statistics.
#include <cstdint>

enum PlayerPause
{
    kPlayerRunning = 0,
    kPlayerPausing = 1,
    kPlayerPaused = 2,
};

// Durations in machine-clock ticks, summed over a pass and cleared when a frame is presented.
struct FrameStats
{
    uint64_t fixedBehaviourTime = 0;
    uint64_t fixedPhysicsTime = 0;
    uint64_t behaviourTime = 0;
    uint64_t delayedCallTime = 0;
    uint64_t skinningTime = 0;
    uint64_t animationTime = 0;
    uint64_t renderTime = 0;
    int32_t fixedStepCount = 0;
};

// Slots the optional modules fill at start-up; the loop calls a slot when it is set.
struct PlayerLoopCallbacks
{
    typedef void (*Callback)();
    Callback AnimatorFixedUpdateRetargetIKWrite = nullptr;
    Callback AnimatorUpdateRetargetIKWrite = nullptr;
    Callback AnimatorUpdateFKMove = nullptr;
    Callback AnimatorFixedUpdateFKMove = nullptr;
    Callback PhysicsFixedUpdate = nullptr;
    Callback PhysicsUpdate = nullptr;
    Callback PhysicsRefreshWhenPaused = nullptr;
    Callback PhysicsSkinnedClothUpdate = nullptr;
    Callback PhysicsResetInterpolatedTransformPosition = nullptr;
    Callback Physics2DUpdate = nullptr;
    Callback Physics2DFixedUpdate = nullptr;
    Callback NavMeshUpdate = nullptr;
    Callback LegacyFixedAnimationUpdate = nullptr;
    Callback LegacyAnimationUpdate = nullptr;
    Callback CanvasManagerEmitWorldGeometry = nullptr;
    Callback CanvasmanagerEmitScreenSpaceCameraGeometry = nullptr;
    Callback CanvasManagerRenderOverlays = nullptr;
    Callback UpdateCanvasRectTransform = nullptr;
    Callback AlignCanvasRectTransformWithCamera = nullptr;
    Callback WillRenderCanvases = nullptr;
};
extern PlayerLoopCallbacks gPlayerLoopCallbacks;

// The engine services a pass calls that live in other areas. Each area installs its entries at
// start-up; an empty entry is skipped, so the loop runs with whatever the player contains.
struct PlayerLoopServices
{
    typedef void (*Callback)();
    Callback updateSubstances = nullptr;     // procedural textures
    Callback processMouseInWindow = nullptr; // screen manager's mouse-inside tracking
    Callback updateWebStreams = nullptr;     // every open web stream
    Callback updatePreloadManager = nullptr; // main-thread integration of finished loads
    Callback notifyInvisibleRenderers = nullptr;
    Callback garbageCollectRenderBuffers = nullptr; // render buffers unused for 15 frames
    Callback garbageCollectTextMeshes = nullptr;
    Callback processInput = nullptr;             // input manager's per-frame processing
    void (*runDelayedCalls)(int mask) = nullptr; // the delayed-call manager's run of a kind
    Callback deliverPlatformEvents = nullptr;
    Callback audioFixedUpdate = nullptr;
    Callback fixedBehaviourUpdate = nullptr; // script FixedUpdate
    Callback sendQueuedGUIEvents = nullptr;
    bool (*guiUsedMouse)() = nullptr;
    void (*sendMouseEvents)(int mouseUsed, int one) = nullptr; // SendMouseEvents.DoSendMouseEvents
    Callback behaviourUpdate = nullptr;                        // script Update
    Callback beginParticleUpdate = nullptr;
    Callback lateBehaviourUpdate = nullptr; // script LateUpdate
    Callback audioUpdate = nullptr;
    Callback updateLegacyParticleEmitters = nullptr;
    Callback endParticleUpdate = nullptr;
    Callback updateAllRenderers = nullptr;
    Callback updateSkinnedMeshes = nullptr;
    Callback deliverScriptMessages = nullptr; // messages queued from native code
    Callback updateManagerUpdate = nullptr;   // the per-frame update list
    Callback updateVideoTextures = nullptr;
    Callback renderOffscreenCameras = nullptr;
    Callback renderCameras = nullptr;
    Callback repaintGUI = nullptr;
    Callback clearIntermediateRenderers = nullptr;
    bool (*applyRequestedResolution)() = nullptr; // true when the resolution changed
    Callback clearGUIEvents = nullptr;
    Callback advanceFontFrame = nullptr;
    Callback handleShadersWithErrors = nullptr;
    Callback runGameCenterCallbacks = nullptr;
    Callback memoryFrameMaintenance = nullptr;
    // Pause and focus.
    void (*setAudioPause)(bool paused) = nullptr;
    Callback resetInputAfterPause = nullptr;
    Callback resetInput = nullptr;
    Callback markCursorOutsideAndForbidLock = nullptr;
    // "OnApplicationPause" / "OnApplicationFocus" / "OnApplicationQuit" to every object; the
    // argument is 0 or 1 for the boolean messages, -1 for none.
    void (*sendMessageToEveryone)(const char* message, int argument) = nullptr;
    // Tells the shell the target frame rate changed.
    void (*framerateChanged)(int targetFrameRate) = nullptr;
};
extern PlayerLoopServices gPlayerLoopServices;

// One pass; false when it was skipped for an invalid graphics device.
// The hook event, when given, is told after the renderers are updated and after the update list.
typedef void (*PlayerLoopHookEvent)();
bool PlayerLoop(bool batchMode, bool performRendering, PlayerLoopHookEvent hookEvent);
void PlayerRender(bool present);
void PresentAndSync();
void PresentAfterDraw(int presentMode);

void SetPlayerPause(PlayerPause state);
PlayerPause GetPlayerPause();
// Stores the state without any of SetPlayerPause's effects (the quit path).
void SetPlayerPauseState(PlayerPause state);
void SetPlayerFocus(bool focus);

int GetTargetFrameRate();
int GetTargetFrameRateFromScripting();
void SetTargetFrameRate(int rate);

FrameStats& GetFrameStats();
// The statistics of the pass whose frame is presented, as they were when the pass asked for the
// present: the threaded device presents on its worker while the next pass fills GetFrameStats().
FrameStats GetPresentedFrameStats();
bool IsPresentPending();

// The render event a script or the device raises (the device's InsertCustomMarker reaches it through
// the hook the player's start-up installs). Each native plug-in with a render-event callback would
// get `marker` between the real device's BeforePluginRender and AfterPluginRender; this player loads
// no native plug-ins, so a render event changes nothing.
void PluginsRenderMarker(int marker);

// Back to the start state: running, no pass, nothing pending, target frame rate -1, statistics
// cleared, the focus-message switch recomputed on next use (tests and process restart).
void ResetPlayerLoopState();
