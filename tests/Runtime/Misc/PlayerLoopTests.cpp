// One pass of the player loop: the order of its steps (recorded through the module hooks and the
// service entries), re-entry, a lost device, fixed steps, presenting, pause and focus messages.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Runs PlayerLoop one pass at a time and checks which steps ran, in what order and with what
// statistics. The entries of gPlayerLoopCallbacks and gPlayerLoopServices and the device overrides
// append to gSteps, log lines go to gLog, and game time comes from gNow, so a pass gives the same
// result each time. The fixture empties both tables and resets the loop state around each test; a
// test then calls InstallRecorders or sets just the entries it needs. The statistics tests measure
// real time instead, with Spin as a step of known length.
std::vector<std::string> gSteps;
std::vector<std::string> gLog;
// In seconds. It stands still until a test moves it, so passes run back to back see the same time.
double gNow = 0.0;
double VirtualNow()
{
    return gNow;
}

bool CaptureLog(LogType, const char* format, va_list args)
{
    // Longer lines are cut to 1023 characters; vsnprintf still ends them with a NUL.
    char buffer[1024];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    gLog.push_back(buffer);
    return true;
}

// A device whose state the test chooses. The frame overrides note their step and then call the
// base class, which keeps counting presented frames.
class RecordingDevice : public RecordingGfxDevice
{
public:
    bool IsValidState() override { return valid; }
    // Decides what becomes of a pass when valid is false: false skips the pass, true lets it run
    // without the steps that need a valid device.
    bool HandleInvalidState() override { return recovers; }
    void BeginFrame() override
    {
        gSteps.push_back("BeginFrame");
        RecordingGfxDevice::BeginFrame();
    }
    void EndFrame() override
    {
        gSteps.push_back("EndFrame");
        RecordingGfxDevice::EndFrame();
    }
    void PresentFrame() override
    {
        gSteps.push_back("Present");
        // Copied during the present because the loop clears the statistics afterwards; a test
        // reading them after the pass would find zeros.
        presentedStats = ::GetFrameStats();
        RecordingGfxDevice::PresentFrame();
    }
    // Counts the calls only and does not forward them to the base class.
    void ResetFrameStats() override { ++resets; }
    bool valid = true;
    bool recovers = false;
    int resets = 0;
    FrameStats presentedStats; // what the shell is handed with the present
};

// A recorder per slot: each pushes its own name.
#define RECORD(NAME) [] { gSteps.push_back(NAME); }

// Fills both tables with the names the expected lists use; several services get a shorter name
// than their field, so behaviourUpdate shows up as Update. It has to run after the tables were
// emptied, and it leaves framerateChanged alone.
void InstallRecorders()
{
    PlayerLoopCallbacks& c = gPlayerLoopCallbacks;
    c.AnimatorFixedUpdateRetargetIKWrite = RECORD("AnimatorFixedUpdateRetargetIKWrite");
    c.AnimatorUpdateRetargetIKWrite = RECORD("AnimatorUpdateRetargetIKWrite");
    c.AnimatorUpdateFKMove = RECORD("AnimatorUpdateFKMove");
    c.AnimatorFixedUpdateFKMove = RECORD("AnimatorFixedUpdateFKMove");
    c.PhysicsFixedUpdate = RECORD("PhysicsFixedUpdate");
    c.PhysicsUpdate = RECORD("PhysicsUpdate");
    c.PhysicsRefreshWhenPaused = RECORD("PhysicsRefreshWhenPaused");
    c.PhysicsSkinnedClothUpdate = RECORD("PhysicsSkinnedClothUpdate");
    c.PhysicsResetInterpolatedTransformPosition = RECORD("PhysicsResetInterpolatedTransformPosition");
    c.Physics2DUpdate = RECORD("Physics2DUpdate");
    c.Physics2DFixedUpdate = RECORD("Physics2DFixedUpdate");
    c.NavMeshUpdate = RECORD("NavMeshUpdate");
    c.LegacyFixedAnimationUpdate = RECORD("LegacyFixedAnimationUpdate");
    c.LegacyAnimationUpdate = RECORD("LegacyAnimationUpdate");
    c.CanvasManagerEmitWorldGeometry = RECORD("CanvasManagerEmitWorldGeometry");
    c.CanvasmanagerEmitScreenSpaceCameraGeometry = RECORD("CanvasmanagerEmitScreenSpaceCameraGeometry");
    c.CanvasManagerRenderOverlays = RECORD("CanvasManagerRenderOverlays");
    c.UpdateCanvasRectTransform = RECORD("UpdateCanvasRectTransform");
    c.AlignCanvasRectTransformWithCamera = RECORD("AlignCanvasRectTransformWithCamera");
    c.WillRenderCanvases = RECORD("WillRenderCanvases");

    PlayerLoopServices& s = gPlayerLoopServices;
    s.updateSubstances = RECORD("Substances");
    s.processMouseInWindow = RECORD("MouseInWindow");
    s.updateWebStreams = RECORD("WebStreams");
    s.updatePreloadManager = RECORD("Preload");
    s.notifyInvisibleRenderers = RECORD("NotifyInvisible");
    s.garbageCollectRenderBuffers = RECORD("RenderBufferGC");
    s.garbageCollectTextMeshes = RECORD("TextMeshGC");
    s.processInput = RECORD("ProcessInput");
    // The mask becomes part of the name because one entry serves several points of a pass: 4 after
    // the input, 1 in the fixed step, 2 after both Update and LateUpdate, 32 at the end of
    // rendering.
    s.runDelayedCalls = [](int mask) { gSteps.push_back("Delayed" + std::to_string(mask)); };
    s.deliverPlatformEvents = RECORD("PlatformEvents");
    s.audioFixedUpdate = RECORD("AudioFixedUpdate");
    s.fixedBehaviourUpdate = RECORD("FixedUpdate");
    s.sendQueuedGUIEvents = RECORD("GUIEvents");
    s.guiUsedMouse = [] { return true; };
    s.sendMouseEvents = [](int used, int one) {
        gSteps.push_back("MouseEvents(" + std::to_string(used) + "," + std::to_string(one) + ")");
    };
    s.behaviourUpdate = RECORD("Update");
    s.beginParticleUpdate = RECORD("BeginParticles");
    s.lateBehaviourUpdate = RECORD("LateUpdate");
    s.audioUpdate = RECORD("AudioUpdate");
    s.updateLegacyParticleEmitters = RECORD("LegacyParticles");
    s.endParticleUpdate = RECORD("EndParticles");
    s.updateAllRenderers = RECORD("Renderers");
    s.updateSkinnedMeshes = RECORD("Skinning");
    s.deliverScriptMessages = RECORD("ScriptMessages");
    s.updateManagerUpdate = RECORD("UpdateManager");
    s.updateVideoTextures = RECORD("VideoTextures");
    s.renderOffscreenCameras = RECORD("OffscreenCameras");
    s.renderCameras = RECORD("Cameras");
    s.repaintGUI = RECORD("GUIRepaint");
    s.clearIntermediateRenderers = RECORD("ClearIntermediate");
    s.applyRequestedResolution = [] {
        gSteps.push_back("Resolution");
        // False means that no new resolution was applied; true would make the pass drop a pending
        // frame.
        return false;
    };
    s.clearGUIEvents = RECORD("ClearGUIEvents");
    s.advanceFontFrame = RECORD("FontFrame");
    s.handleShadersWithErrors = RECORD("ShaderErrors");
    s.memoryFrameMaintenance = RECORD("MemoryMaintenance");
    s.runGameCenterCallbacks = RECORD("GameCenter");
    s.sendMessageToEveryone = [](const char* message, int argument) {
        // The argument is recorded too, so pausing and resuming differ: OnApplicationPause(1) and
        // OnApplicationPause(0).
        gSteps.push_back(std::string(message) + "(" + std::to_string(argument) + ")");
    };
}

class PlayerLoopTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite. The classes must be registered before Make can produce
    // objects by their class ID.
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        ManagerContextInitializeClasses();
    }
    void SetUp() override
    {
        gNow = 10.0;
        // Set before the time manager is made, so that any time it reads on creation is already
        // the virtual one.
        SetTimeSinceStartupSource(&VirtualNow);
        gSteps.clear();
        gLog.clear();
        SetLogEntryHandler(&CaptureLog);
        ResetPlayerLoopState();
        // Fresh tables are enough for a pass to run, so a test may set one entry and leave the
        // rest.
        gPlayerLoopCallbacks = PlayerLoopCallbacks();
        gPlayerLoopServices = PlayerLoopServices();
        m_Time = Make<TimeManager>(ManagerContext::kTimeManager);
        m_Input = Make<InputManager>(ManagerContext::kInputManager);
        m_Build = Make<BuildSettings>(ManagerContext::kBuildSettings);
        m_Build->m_Version = "4.6.1f1";
        // Comes after the version is written, so that the load step sees it. The test with old
        // data repeats this pair of lines.
        m_Build->AwakeFromLoad(kDidLoadFromDisk);
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        // The device is a member of the fixture and dies with it, so the global pointer has to be
        // taken away first.
        SetGfxDevice(nullptr);
        gPlayerLoopCallbacks = PlayerLoopCallbacks();
        gPlayerLoopServices = PlayerLoopServices();
        // The casts give the braced list a single element type; with three different pointer types
        // the loop would not compile.
        for (Object* o : {static_cast<Object*>(m_Time), static_cast<Object*>(m_Input), static_cast<Object*>(m_Build)})
            DestroySingleObject(o);
        SetLogEntryHandler(nullptr);
        SetTimeSinceStartupSource(nullptr);
        ResetPlayerLoopState();
    }
    // Produces an object by its class ID and enters it in the manager context, where the loop code
    // looks for it. The slot has to match the type, since nothing here checks it. TearDown
    // destroys the three managers made this way.
    template <class T> T* Make(int slot)
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID));
        SetManagerPtrInContext(slot, object);
        return object;
    }

    TimeManager* m_Time = nullptr;
    InputManager* m_Input = nullptr;
    BuildSettings* m_Build = nullptr;
    // A member, so each test starts with a valid device and a reset count of 0.
    RecordingDevice m_Device;
};

TEST_F(PlayerLoopTest, StepsRunInTheirOrder)
{
    InstallRecorders();
    // The first pass after a reset: time stands still and one free fixed step runs.
    ASSERT_TRUE(PlayerLoop(false, true, [] { gSteps.push_back("Hook"); }));
    // The whole list is compared, so a missing, extra or moved step fails. Some names repeat by
    // design: LegacyAnimationUpdate runs in the fixed step and again after Update, Delayed2 after
    // both Update and LateUpdate, and Hook after Renderers and after UpdateManager. Recorders that
    // are not listed, such as LegacyFixedAnimationUpdate and PhysicsRefreshWhenPaused, must stay
    // silent in this pass.
    const std::vector<std::string> expected = {
        "Substances", "MouseInWindow", "WebStreams", "Preload", "NotifyInvisible", "RenderBufferGC", "TextMeshGC",
        "UpdateCanvasRectTransform", "ProcessInput", "Delayed4", "PlatformEvents",
        // the fixed step
        "PhysicsResetInterpolatedTransformPosition", "AudioFixedUpdate", "FixedUpdate", "AnimatorFixedUpdateFKMove",
        "LegacyAnimationUpdate", "PhysicsFixedUpdate", "Physics2DFixedUpdate", "AnimatorFixedUpdateRetargetIKWrite",
        "Delayed1",
        // after the fixed steps
        "PhysicsUpdate", "Physics2DUpdate", "GUIEvents", "MouseEvents(1,1)", "NavMeshUpdate", "Update", "Delayed2",
        "AnimatorUpdateFKMove", "LegacyAnimationUpdate", "AnimatorUpdateRetargetIKWrite", "BeginParticles",
        "LateUpdate", "Delayed2", "AudioUpdate", "LegacyParticles", "PhysicsSkinnedClothUpdate", "EndParticles",
        "Renderers", "Hook", "Skinning", "ScriptMessages", "UpdateManager", "Hook", "VideoTextures",
        "AlignCanvasRectTransformWithCamera", "WillRenderCanvases", "CanvasManagerEmitWorldGeometry",
        "CanvasmanagerEmitScreenSpaceCameraGeometry",
        // rendering
        "BeginFrame", "OffscreenCameras", "Cameras", "CanvasManagerRenderOverlays", "GUIRepaint", "Delayed32",
        "EndFrame", "Present",
        // end of the pass
        "ClearIntermediate", "Resolution", "ClearGUIEvents", "FontFrame", "ShaderErrors", "MemoryMaintenance",
        "GameCenter"};
    EXPECT_EQ(expected, gSteps);
    EXPECT_EQ(0, GetFrameStats().fixedStepCount) << "presenting clears the statistics";
    EXPECT_EQ(1, m_Device.resets) << "present mode 1 resets the device statistics at the end";
    EXPECT_FALSE(IsPresentPending());
}

TEST_F(PlayerLoopTest, PassWithoutFixedStepStillRunsTheAfterStepHooks)
{
    PlayerLoop(false, true, nullptr); // the free step
    PlayerLoop(false, true, nullptr); // 0.02: one step
    // Installed only now, so that gSteps holds nothing from the two passes before.
    InstallRecorders();
    // Half of a 0.02 step, so no further fixed step is due in the next pass.
    gNow += 0.01;
    PlayerLoop(false, true, nullptr);
    auto has = [](const char* step) { return std::find(gSteps.begin(), gSteps.end(), step) != gSteps.end(); };
    EXPECT_FALSE(has("FixedUpdate"));
    EXPECT_FALSE(has("PhysicsFixedUpdate"));
    EXPECT_FALSE(has("Delayed1"));
    EXPECT_TRUE(has("PhysicsUpdate"));
    EXPECT_TRUE(has("Physics2DUpdate"));
    // The refresh belongs to a time scale of zero; a pass that merely has no step due must not
    // trigger it.
    EXPECT_FALSE(has("PhysicsRefreshWhenPaused"));
    EXPECT_EQ(0, GetFrameStats().fixedStepCount);
}

TEST_F(PlayerLoopTest, TimeScaleZeroRefreshesPhysicsEveryPass)
{
    InstallRecorders();
    // Set before the first pass, so that one counts as well: three passes, three refreshes.
    m_Time->SetTimeScale(0.0f);
    for (int i = 0; i < 3; ++i)
        PlayerLoop(false, true, nullptr);
    EXPECT_EQ(3, std::count(gSteps.begin(), gSteps.end(), "PhysicsRefreshWhenPaused"));
}

TEST_F(PlayerLoopTest, NestedPassIsRefused)
{
    // Static because the lambda captures nothing. The start value -1 would show that the nested
    // call was never reached.
    static int inner = -1;
    gPlayerLoopServices.behaviourUpdate = [] { inner = PlayerLoop(false, true, nullptr) ? 1 : 0; };
    gPlayerLoopServices.processInput = RECORD("ProcessInput");
    EXPECT_TRUE(PlayerLoop(false, true, nullptr));
    // The refused pass also returns true, so the result does not tell the two apart; the single
    // ProcessInput below does.
    EXPECT_EQ(1, inner);
    EXPECT_EQ(1, std::count(gSteps.begin(), gSteps.end(), "ProcessInput")) << "the nested pass did nothing";
    ASSERT_EQ(1u, gLog.size());
    EXPECT_NE(std::string::npos, gLog[0].find("PlayerLoop called recursively!"));
    gSteps.clear();
    EXPECT_TRUE(PlayerLoop(false, true, nullptr)) << "the guard is cleared after the pass";
    EXPECT_EQ(1, std::count(gSteps.begin(), gSteps.end(), "ProcessInput"));
}

TEST_F(PlayerLoopTest, TheLinesLoggedInAPassAreInTheConsoleFileAtItsEnd)
{
    // The console file is read without flushing it: its text is what the console wrote through.
    SetLogEntryHandler(nullptr);
    char* buffer = nullptr;
    size_t size = 0;
    // A memory stream updates buffer and size only when it is flushed or closed. The test does
    // neither before it reads them, so what it finds was flushed by the pass.
    FILE* console = open_memstream(&buffer, &size);
    SetConsoleFile(console);
    // The error goes through at once; the plain line just after it waits in the stream's buffer.
    gPlayerLoopServices.behaviourUpdate = [] {
        ErrorString("pass error");
        printf_console("pass line\n");
    };
    EXPECT_TRUE(PlayerLoop(false, true, nullptr));
    // Has to be read before fclose, which would flush the rest and hide a line left waiting. With
    // a size of 0 the buffer may still be null, so it is not touched.
    const std::string written = size == 0 ? std::string() : std::string(buffer, size);
    // The console goes back to stdout before the stream is closed, so that it never holds a closed
    // file.
    SetConsoleFile(stdout);
    fclose(console);
    // The caller owns the buffer of a memory stream and may free it only after fclose.
    free(buffer);
    EXPECT_NE(written.find("pass error"), std::string::npos) << written;
    EXPECT_NE(written.find("pass line\n"), std::string::npos) << written;
}

TEST_F(PlayerLoopTest, LostDeviceSkipsThePass)
{
    InstallRecorders();
    m_Device.valid = false;
    // The check comes before everything else in the pass: no step is recorded, and the frame count
    // below stays 0.
    EXPECT_FALSE(PlayerLoop(false, true, nullptr));
    EXPECT_TRUE(gSteps.empty());
    ASSERT_EQ(1u, gLog.size());
    EXPECT_NE(std::string::npos, gLog[0].find("Skipped frame because GfxDevice is in invalid state (device lost)"));
    EXPECT_EQ(0, m_Time->GetFrameCount());

    // The device stays invalid; only its answer to HandleInvalidState changes.
    m_Device.recovers = true; // handled: the pass runs, without the steps that need a valid device
    gLog.clear();
    EXPECT_TRUE(PlayerLoop(false, true, nullptr));
    EXPECT_EQ(0, std::count(gSteps.begin(), gSteps.end(), "Skinning"));
    EXPECT_EQ(0, std::count(gSteps.begin(), gSteps.end(), "VideoTextures"));
    EXPECT_EQ(1, std::count(gSteps.begin(), gSteps.end(), "Update"));
}

TEST_F(PlayerLoopTest, WithoutRenderingNothingIsDrawnOrPresented)
{
    InstallRecorders();
    // The second argument switches rendering off. The steps listed below drop out with it, among
    // them skinning and video textures, which come before the drawing itself.
    PlayerLoop(false, false, nullptr);
    for (const char* step : {"NotifyInvisible", "Skinning", "VideoTextures", "Cameras", "Present", "Delayed32"})
        EXPECT_EQ(0, std::count(gSteps.begin(), gSteps.end(), step)) << step;
    EXPECT_EQ(0u, m_Device.GetPresentedFrameCount());
    EXPECT_EQ(1, GetFrameStats().fixedStepCount) << "the free step after a reset; nothing presented cleared it";
}

TEST_F(PlayerLoopTest, ResolutionChangeDropsThePendingFrame)
{
    gPlayerLoopServices.applyRequestedResolution = [] { return true; };
    PlayerRender(false);
    // Rendering outside a pass leaves its frame waiting to be presented.
    EXPECT_TRUE(IsPresentPending());
    m_Device.EndFrame();
    // With rendering off this pass presents nothing, so the pending frame goes away because the
    // resolution entry returned true.
    PlayerLoop(false, false, nullptr);
    EXPECT_FALSE(IsPresentPending());
}

TEST_F(PlayerLoopTest, PauseAndFocusMessages)
{
    InstallRecorders();
    gSteps.clear();
    SetPlayerPause(kPlayerPaused);
    SetPlayerPause(kPlayerPaused);
    // Neither the repeated pause nor this request changes a player that is already paused, so of
    // the four calls only the first and the last send a message.
    SetPlayerPause(kPlayerPausing);
    EXPECT_EQ(kPlayerPaused, GetPlayerPause());
    SetPlayerPause(kPlayerRunning);
    EXPECT_EQ((std::vector<std::string>{"OnApplicationPause(1)", "OnApplicationPause(0)"}), gSteps);

    gSteps.clear();
    // Losing the focus is a change even as the first call after a reset, so it is sent.
    SetPlayerFocus(false);
    SetPlayerFocus(true);
    EXPECT_EQ((std::vector<std::string>{"OnApplicationFocus(0)", "OnApplicationFocus(1)"}), gSteps);
}

TEST_F(PlayerLoopTest, OldDataNeverHearsOfFocusAndNoBuildSettingsMeansNoPause)
{
    InstallRecorders();
    m_Build->m_Version = "2.6.1f3";
    m_Build->AwakeFromLoad(kDidLoadFromDisk);
    // Starts the loop state afresh after the version change, so nothing remembered under the other
    // version can decide the result.
    ResetPlayerLoopState();
    gSteps.clear();
    // The recorders are installed, so an empty list means that no message was sent, not that
    // nobody listened.
    SetPlayerFocus(true);
    EXPECT_TRUE(gSteps.empty());

    SetManagerPtrInContext(ManagerContext::kBuildSettings, nullptr);
    SetPlayerPause(kPlayerPaused);
    // Without build settings the request is refused as a whole: the state stays running and no
    // message goes out.
    EXPECT_EQ(kPlayerRunning, GetPlayerPause());
    EXPECT_TRUE(gSteps.empty());
    // Puts the context back as SetUp left it; TearDown destroys the object through m_Build in
    // either case.
    SetManagerPtrInContext(ManagerContext::kBuildSettings, m_Build);
}

TEST_F(PlayerLoopTest, TargetFrameRateTellsTheShell)
{
    // Static so that the lambda, which captures nothing, can write to it.
    static int told = 0;
    gPlayerLoopServices.framerateChanged = [](int rate) { told = rate; };
    // The value while no target has been set.
    EXPECT_EQ(-1, GetTargetFrameRate());
    SetTargetFrameRate(45);
    EXPECT_EQ(45, GetTargetFrameRateFromScripting());
    EXPECT_EQ(45, told);
}
// A step that takes a known time on the machine clock the statistics read. Long enough that an
// empty timed step, even preempted on a loaded machine, stays well below it.
const std::chrono::steady_clock::duration kSpin = std::chrono::milliseconds(40);
// Counted in the clock's own ticks, the unit the statistics are compared in. On a clock that ticks
// in nanoseconds, 40 ms are 40,000,000.
const uint64_t kSpinTicks = static_cast<uint64_t>(kSpin.count());
// Waits by polling the clock and so never returns before 40 ms have passed; the time measured
// around it cannot fall short of kSpinTicks.
void Spin()
{
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < kSpin)
    {
    }
}

// Each timed step adds its duration to its own statistic and to no other (an empty timed step
// costs only its two clock reads); untimed steps add nothing. Rendering is off so that no present
// clears the statistics before they are read.
TEST_F(PlayerLoopTest, FrameStatisticsSumTheirOwnSteps)
{
    using Stat = uint64_t FrameStats::*;
    // One row per step. The pointer to member names the statistic that has to grow, so a single
    // loop can check both that one and the others.
    const struct
    {
        const char* step;
        void (*install)();
        Stat stat; // null: no statistic
    } cases[] = {
        {"FixedUpdate", [] { gPlayerLoopServices.fixedBehaviourUpdate = &Spin; }, &FrameStats::fixedBehaviourTime},
        {"PhysicsFixedUpdate", [] { gPlayerLoopCallbacks.PhysicsFixedUpdate = &Spin; }, &FrameStats::fixedPhysicsTime},
        {"Physics2DFixedUpdate", [] { gPlayerLoopCallbacks.Physics2DFixedUpdate = &Spin; },
         &FrameStats::fixedPhysicsTime},
        {"AnimatorFixedUpdateFKMove", [] { gPlayerLoopCallbacks.AnimatorFixedUpdateFKMove = &Spin; },
         &FrameStats::animationTime},
        {"AnimatorUpdateRetargetIKWrite", [] { gPlayerLoopCallbacks.AnimatorUpdateRetargetIKWrite = &Spin; },
         &FrameStats::animationTime},
        {"Update", [] { gPlayerLoopServices.behaviourUpdate = &Spin; }, &FrameStats::behaviourTime},
        {"LateUpdate", [] { gPlayerLoopServices.lateBehaviourUpdate = &Spin; }, &FrameStats::behaviourTime},
        {"delayed calls", [] { gPlayerLoopServices.runDelayedCalls = [](int) { Spin(); }; },
         &FrameStats::delayedCallTime},
        {"audio (untimed)", [] { gPlayerLoopServices.audioUpdate = &Spin; }, nullptr},
        {"physics after the steps (untimed)", [] { gPlayerLoopCallbacks.PhysicsUpdate = &Spin; }, nullptr},
    };
    // Skinning and render time belong to no row, so they must stay low in each case. A new timed
    // statistic has to be added here to be checked.
    const Stat all[] = {&FrameStats::fixedBehaviourTime, &FrameStats::fixedPhysicsTime, &FrameStats::behaviourTime,
                        &FrameStats::delayedCallTime,    &FrameStats::skinningTime,     &FrameStats::animationTime,
                        &FrameStats::renderTime};
    for (const auto& c : cases)
    {
        gPlayerLoopCallbacks = PlayerLoopCallbacks();
        gPlayerLoopServices = PlayerLoopServices();
        // Together with the emptied tables and the restarted time this keeps the duration of one
        // case out of the next.
        ResetPlayerLoopState();
        m_Time->ResetTime(); // one free fixed step
        // Must follow the emptying of the tables, which would wipe the entry again.
        c.install();
        ASSERT_TRUE(PlayerLoop(false, false, nullptr)) << c.step;
        const FrameStats& stats = GetFrameStats();
        EXPECT_EQ(1, stats.fixedStepCount) << c.step;
        for (Stat stat : all)
        {
            // A null statistic equals no entry of the list, so for untimed steps each statistic
            // has to stay below the limit.
            if (stat == c.stat)
            {
                // Only a lower bound, because a step may run more than once: the delayed calls run
                // with masks 4, 1, 2 and 2, about 160 ms in all.
                EXPECT_GE(stats.*stat, kSpinTicks) << c.step;
            }
            else
            {
                EXPECT_LT(stats.*stat, kSpinTicks) << c.step;
            }
        }
    }
}

// With rendering, the shell is handed the pass's statistics (skinning included) at the present,
// after which they start again; the render step's own duration is added once it has ended.
TEST_F(PlayerLoopTest, PresentHandsOnThePassStatisticsAndClearsThem)
{
    gPlayerLoopServices.fixedBehaviourUpdate = &Spin;
    gPlayerLoopServices.updateSkinnedMeshes = &Spin;
    // The repaint lies between BeginFrame and EndFrame, so its 40 ms count as render time. The two
    // steps above run before rendering and are complete at the present.
    gPlayerLoopServices.repaintGUI = &Spin;
    ASSERT_TRUE(PlayerLoop(false, true, nullptr));
    EXPECT_EQ(1u, m_Device.GetPresentedFrameCount());
    // Taken from the copy the device made during the present; the live statistics are already
    // cleared here.
    EXPECT_GE(m_Device.presentedStats.fixedBehaviourTime, kSpinTicks);
    EXPECT_GE(m_Device.presentedStats.skinningTime, kSpinTicks);
    EXPECT_EQ(1, m_Device.presentedStats.fixedStepCount);
    const FrameStats& after = GetFrameStats();
    EXPECT_EQ(0u, after.fixedBehaviourTime);
    EXPECT_EQ(0u, after.skinningTime);
    EXPECT_EQ(0, after.fixedStepCount);
    // Not zero like the others, because this time is added after the clearing.
    EXPECT_GE(after.renderTime, kSpinTicks);
}
} // namespace
