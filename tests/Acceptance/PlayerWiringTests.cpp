// The player's own wiring: the player starts as the shell starts it (generated play data, the app
// shell on the virtual clock), and each row checks, through that player, the effect of one loop
// callback or service the engine's start-up installs (Runtime/Misc/Player.cpp). A row fails when
// its installation is missing, whatever the loop tests install for themselves.
//
// Installations without a row: those whose provider does nothing yet, so no effect can show (the
// renderer steps, video textures, the update list, the temporary allocators' part of
// the memory upkeep, whose per-thread stacks are not reached through it, and resetInput /
// resetInputAfterPause, empty on this platform); the audio module's per-pass steps, whose effect needs a playing
// source; those checked through the player elsewhere (the scripts' mouse events in AcceptanceInputTests; the script
// execution order and the bundle script check in AcceptanceStartupTests).
#include <gtest/gtest.h>

#include <functional>

#include "Classes/KestoAppController.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/CameraCapture.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/PlatformEvents.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "stand-ins/raknet/RakPeerInterface.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/PlayerWiringScripts.h"
#include "tools/builders/PlayDataBuilders.h"

namespace
{
using accept::GetWiringCounts;
using accept::RunPasses;
using accept::WiringCounts;

// The player is launched once and never restarted between rows, so whatever a row leaves behind,
// such as a pause, a held touch or a live object, is there for the next one.
class PlayerWiring : public ::testing::Test
{
protected:
    // One player for the suite, with the probe behaviour started (its Start runs in the pass after
    // it was added and starts the coroutine).
    static void SetUpTestSuite()
    {
        // The order matters: the script classes can be prepared only in a running player, and the
        // probe can be added by name only once its class is prepared.
        ASSERT_TRUE(accept::LaunchPlayer());
        accept::PrepareTestScripts();
        ASSERT_TRUE(accept::AddWiringProbe());
        // After these two passes the probe's Start is behind it, so the first row already sees the
        // steady count of one step per pass.
        ASSERT_TRUE(RunPasses(2));
    }
};

// The interval is the number of screen refreshes per callback. On a display of 60 refreshes a
// second, 2 means 30 frames a second.
long DisplayLinkFrameInterval()
{
    return GetAppController()->displayLink()->frameInterval();
}

// The point is the same for each touch; the finger number is what ties an ended touch to the one
// that began. Scripts see the touch in the pass that follows, so a row runs one before it looks.
void Touch(int finger, UITouchPhase phase)
{
    uikit::SendTouches({{finger, phase, CGPoint{10, 10}}});
}

// The two texts serve only the failure message; check does the work and reports through the test
// macros, so it returns nothing.
struct Row
{
    const char* installed; // what the start-up installs
    const char* effect;    // what the player then does
    std::function<void()> check;
};

// The rows run in the order of the array, on the same player. A new row should take its own
// snapshot, and should end with the app active, no finger down and its objects removed.
TEST_F(PlayerWiring, EachInstalledCallbackAndServiceWorksThroughThePlayer)
{
    const Row rows[] = {
        {"behaviourUpdate", "scripts' Update runs once per pass",
         [] {
             // A copy, so it keeps the old numbers while the passes below move the shared counters
             // on.
             const WiringCounts before = GetWiringCounts();
             ASSERT_TRUE(RunPasses(3));
             EXPECT_EQ(before.updates + 3, GetWiringCounts().updates);
         }},
        {"lateBehaviourUpdate", "scripts' LateUpdate runs once per pass",
         [] {
             const WiringCounts before = GetWiringCounts();
             ASSERT_TRUE(RunPasses(3));
             EXPECT_EQ(before.lateUpdates + 3, GetWiringCounts().lateUpdates);
         }},
        {"fixedBehaviourUpdate", "scripts' FixedUpdate runs as fixed steps fall due",
         [] {
             // Three passes of 1/30 s hold five steps of 0.02 s, give or take the one in progress.
             const WiringCounts before = GetWiringCounts();
             ASSERT_TRUE(RunPasses(3));
             EXPECT_GE(GetWiringCounts().fixedUpdates - before.fixedUpdates, 4);
             EXPECT_LE(GetWiringCounts().fixedUpdates - before.fixedUpdates, 6);
         }},
        {"runDelayedCalls", "a coroutine's null yield resumes in the next pass",
         [] {
             // Exactly three is expected: a yield that resumed within the same pass would give
             // more, and delayed calls that never ran would give none.
             const WiringCounts before = GetWiringCounts();
             ASSERT_TRUE(RunPasses(3));
             EXPECT_EQ(before.coroutineSteps + 3, GetWiringCounts().coroutineSteps);
         }},
        {"sendMessageToEveryone", "pausing and resuming the app tells the scripts",
         [] {
             const WiringCounts before = GetWiringCounts();
             // Resigning and becoming active come as a pair; without the second call the player
             // would stay paused and the later rows would get no passes.
             uikit::ResignActive();
             uikit::BecomeActive();
             ASSERT_TRUE(RunPasses(1));
             EXPECT_EQ(before.pauses + 1, GetWiringCounts().pauses);
             EXPECT_EQ(before.resumes + 1, GetWiringCounts().resumes);
         }},
        {"memoryFrameMaintenance", "script objects the collector found unreachable are finalized by the next pass",
         [] {
             // Until a finalizer has run, its object and all it references stay in the heap.
             const int before = accept::FinalizedObjects();
             // With 50 objects the lower bound of 45 still leaves room for five that the scan
             // keeps alive, while a missing finalizer step would give 0.
             accept::DropFinalizableObjects(50);
             EXPECT_EQ(before, accept::FinalizedObjects()); // the collector runs none itself
             ASSERT_TRUE(RunPasses(1));
             // Conservative scanning may keep one or two alive through a stale word.
             EXPECT_GE(accept::FinalizedObjects() - before, 45);
         }},
        {"deliverScriptMessages", "a message native code queues reaches the script in the next pass",
         [] {
             const WiringCounts before = GetWiringCounts();
             accept::QueueWireMessage();
             // Checked before any pass, which shows that the message was queued and not delivered
             // by the sending call.
             EXPECT_EQ(before.wireMessages, GetWiringCounts().wireMessages) << "nothing is delivered off the loop";
             ASSERT_TRUE(RunPasses(1));
             EXPECT_EQ(before.wireMessages + 1, GetWiringCounts().wireMessages);
         }},
        {"delayed destroy and the bindings' destroy service", "Object.Destroy takes the object at the next pass",
         [] {
             // Asserted, because the later "does not exist" would also hold for an object that was
             // never made.
             ASSERT_TRUE(accept::MakeDoomedObject());
             accept::DestroyDoomedObjectFromScript();
             EXPECT_TRUE(accept::DoomedObjectExists()) << "the rest of the frame still sees it";
             ASSERT_TRUE(RunPasses(1));
             EXPECT_FALSE(accept::DoomedObjectExists());
         }},
        {"the bindings' clone service and the script-field transfer",
         "Object.Instantiate copies a game object with its script behaviour's fields",
         [] {
             EXPECT_EQ(7, accept::CloneCarrierFromScript(7));
             // Destroy takes effect at the next pass, so this pass clears away the original and
             // its clone before the next row.
             ASSERT_TRUE(RunPasses(1));
         }},
        {"the movie player's pause callback", "a full-screen movie pauses the player until it ends",
         [] {
             accept::StartMovie();
             EXPECT_TRUE(accept::PlayerPaused());
             // Taken once the movie has started, so that any Update counted from here on would
             // have run under it.
             const WiringCounts before = GetWiringCounts();
             // Ticks drive the shell directly. RunPasses would not fit here, as no pass is
             // expected to happen while the player is paused.
             uikit::RunTicks(3);
             EXPECT_EQ(before.updates, GetWiringCounts().updates) << "no pass runs under the movie";
             accept::FinishMovie();
             EXPECT_FALSE(accept::PlayerPaused());
             // After the movie it is enough that updates run again, so the check below asks for
             // more than before and not for an exact number.
             ASSERT_TRUE(RunPasses(2));
             EXPECT_GT(GetWiringCounts().updates, before.updates);
         }},
        {"the shell's input step and processInput",
         "a touch reaches Input.GetMouseButton(0), Input.touchCount and the Fire1 axis",
         [] {
             // The finger stays down over the whole pass, so the probe's Update reads the button,
             // the touch count and the axis while the touch is held.
             Touch(7, UITouchPhaseBegan);
             ASSERT_TRUE(RunPasses(1));
             EXPECT_TRUE(GetWiringCounts().mouseButton0);
             EXPECT_EQ(1, GetWiringCounts().touchCount);
             EXPECT_EQ(1.0f, GetWiringCounts().fire1) << "mouse 0 drives Fire1 to 1 within a pass";
             // Lifting the finger is part of the check and also the clean-up: the button, the
             // touch count and the axis must all be back at zero for the rows that follow.
             Touch(7, UITouchPhaseEnded);
             ASSERT_TRUE(RunPasses(2));
             EXPECT_FALSE(GetWiringCounts().mouseButton0);
             EXPECT_EQ(0, GetWiringCounts().touchCount);
             EXPECT_EQ(0.0f, GetWiringCounts().fire1);
         }},
        {"clearGUIEvents", "the GUI events input processing queued are gone at the end of the pass",
         [] {
             // Both phases are sent before the pass, so a whole tap is handled in one. The probe's
             // reading shows that events did wait during Update; without it, the empty queue at
             // the end would prove nothing.
             Touch(8, UITouchPhaseBegan);
             Touch(8, UITouchPhaseEnded);
             ASSERT_TRUE(RunPasses(1));
             EXPECT_GE(GetWiringCounts().guiEvents, 1) << "the tap's mouse-down waited during Update";
             EXPECT_EQ(0, accept::QueuedGUIEvents());
         }},
        {"markCursorOutsideAndForbidLock", "a script told of a pause finds the cursor outside the window",
         [] {
             // Starts from a cursor known to be inside; otherwise a flag that was already false
             // would let the row pass without the callback.
             ASSERT_TRUE(RunPasses(1));
             ASSERT_TRUE(accept::CursorInsideWindow());
             uikit::ResignActive();
             // No pass is run in between: the script hears of the pause while the app resigns, and
             // by then the cursor must already be marked outside.
             EXPECT_FALSE(GetWiringCounts().cursorInsideAtPause);
             uikit::BecomeActive();
             ASSERT_TRUE(RunPasses(1));
         }},
        {"setAudioPause", "the audio manager pauses with the player and resumes with it",
         [] {
             ASSERT_FALSE(accept::AudioPaused());
             uikit::ResignActive();
             // Read straight after resigning, since the audio manager pauses together with the
             // player and does not wait for a pass.
             EXPECT_TRUE(accept::AudioPaused());
             uikit::BecomeActive();
             EXPECT_FALSE(accept::AudioPaused());
             ASSERT_TRUE(RunPasses(1));
         }},
        {"processMouseInWindow", "each pass finds the mouse (at a touch on the screen) inside the window",
         [] {
             // The tap leaves the mouse at its point (10, 10), which is on the screen. It has
             // ended before the flag is tested, so no touch is needed for the result.
             Touch(9, UITouchPhaseBegan);
             Touch(9, UITouchPhaseEnded);
             ASSERT_TRUE(RunPasses(1));
             // Cleared by hand, so a true afterwards can come only from the next pass and not from
             // an earlier one.
             accept::SetCursorInsideWindow(false);
             ASSERT_TRUE(RunPasses(1));
             EXPECT_TRUE(accept::CursorInsideWindow());
         }},
        {"notifyInvisibleRenderers",
         "a renderer no camera saw in a pass hears that it became invisible at the start of the next",
         [] {
             ASSERT_TRUE(accept::AddWatchedRenderer());
             // The first of three passes: here the camera sees the renderer, in the second it no
             // longer does, and the start of the third sends the notice. So the invisible count is
             // still 0 after the second pass and 1 after the third.
             ASSERT_TRUE(RunPasses(1));
             EXPECT_EQ(1, accept::WatchedRendererNotices().visible);
             accept::MoveWatchedRendererBehind();
             ASSERT_TRUE(RunPasses(1));
             EXPECT_EQ(0, accept::WatchedRendererNotices().invisible) << "not before the next pass starts";
             ASSERT_TRUE(RunPasses(1));
             EXPECT_EQ(1, accept::WatchedRendererNotices().invisible);
             // Still 1: becoming visible is told once and not repeated for each pass in view.
             EXPECT_EQ(1, accept::WatchedRendererNotices().visible);
             accept::RemoveWatchedRenderer();
             ASSERT_TRUE(RunPasses(1));
         }},
        {"beginParticleUpdate and endParticleUpdate",
         "a play-on-awake particle system emits each pass, and once stopped leaves the update list with its "
         "last particle",
         [] {
             ASSERT_TRUE(accept::AddWiringParticles());
             // Three passes of 1/30 s make 0.1 s, in which 30 a second gives 3 particles. The
             // check asks for 2, so one may be late or already dead.
             ASSERT_TRUE(RunPasses(3));
             EXPECT_GE(accept::WiringParticles().particles, 2) << "30 a second over three passes of 1/30 s";
             EXPECT_TRUE(accept::WiringParticles().listed);
             accept::StopWiringParticles();
             EXPECT_GT(accept::WiringParticles().particles, 0) << "stopping keeps the live particles";
             // A particle lives 0.1 s: three passes; the system is unlisted in the pass it empties.
             ASSERT_TRUE(RunPasses(5));
             EXPECT_EQ(0, accept::WiringParticles().particles);
             EXPECT_FALSE(accept::WiringParticles().listed);
             EXPECT_FALSE(accept::WiringParticles().playing);
             accept::RemoveWiringParticles();
             ASSERT_TRUE(RunPasses(1));
         }},
        {"garbageCollectRenderBuffers", "the render-buffer pool counts one frame per pass",
         [] {
             // The pool has been counting since the launch, so only the difference over the three
             // passes can be compared.
             const int before = accept::RenderBufferFrames();
             ASSERT_TRUE(RunPasses(3));
             EXPECT_EQ(before + 3, accept::RenderBufferFrames());
         }},
        {"updateWebStreams", "a decoded web stream becomes loadable in the next pass",
         [] {
             ASSERT_TRUE(accept::OpenFedWebStream());
             // The decoding has already finished here, so a stream that is not yet loadable shows
             // that the pass has to take over its progress.
             EXPECT_FALSE(accept::WebStreamLoadable()) << "progress waits for a pass";
             EXPECT_EQ(0, accept::WebStreamLevelsDone());
             ASSERT_TRUE(RunPasses(1));
             EXPECT_TRUE(accept::WebStreamLoadable());
             EXPECT_EQ(1, accept::WebStreamLevelsDone());
             // Gives back the reference that OpenFedWebStream took, so the stream does not stay
             // with the player for the remaining rows.
             accept::CloseWebStream();
         }},
        {"deliverPlatformEvents", "a platform event raised between passes is delivered by the next pass",
         [] {
             // Clears an answer that may be left from before, which would otherwise make the last
             // check true without any delivery.
             ResetAVCaptureAuthForTests();
             iphone::ShouldFireAVCaptureAuth();
             EXPECT_FALSE(IsAVCaptureAuthAnswered()) << "nothing runs inside the platform callback";
             ASSERT_TRUE(RunPasses(1));
             EXPECT_TRUE(IsAVCaptureAuthAnswered());
         }},
        {"framerateChanged", "Application.targetFrameRate sets the display link's frame interval",
         [] {
             // Remembered from the start-up rate of 30, so the end of the row can show that the
             // same interval comes back.
             const long before = DisplayLinkFrameInterval();
             accept::SetTargetFrameRateFromScript(60);
             // With 60 refreshes a second the interval is 60 divided by the rate: 60 / 60 = 1,
             // then 60 / 20 = 3, and 60 / 30 = 2 at the end. It changes at once, without a pass.
             EXPECT_EQ(1, DisplayLinkFrameInterval());
             accept::SetTargetFrameRateFromScript(20);
             EXPECT_EQ(3, DisplayLinkFrameInterval());
             // Back to the start's 30 frames a second.
             accept::SetTargetFrameRateFromScript(30);
             EXPECT_EQ(before, DisplayLinkFrameInterval());
         }},
        {"the DateTime.Now source on the shell's clock", "DateTime.Now moves on exactly as the shell's clock does",
         [] {
             // A minute of virtual time: the system clock would have moved by the milliseconds
             // the passes take.
             const int64_t nowBefore = System::DateTime::get_Now().get_Ticks();
             // Read next to DateTime.Now with no pass in between, so both differences cover the
             // same stretch of virtual time.
             const double clockBefore = CACurrentMediaTime();
             uikit::AdvanceClock(60.0);
             ASSERT_TRUE(RunPasses(1));
             const double clockMoved = CACurrentMediaTime() - clockBefore;
             // At least 60 and not exactly 60, because the pass may move the clock on by its own
             // share.
             ASSERT_GE(clockMoved, 60.0);
             // A tick is 100 ns, so a minute is 600,000,000 ticks. The allowance of 2 ticks covers
             // only the rounding from seconds in floating point to whole ticks.
             EXPECT_NEAR(clockMoved * System::DateTime::kTicksPerSecond,
                         double(System::DateTime::get_Now().get_Ticks() - nowBefore), 2.0);
         }},
        {"the network manager from mainData", "the idle manager runs every pass and opens no socket",
         [] {
             NetworkManager* manager = GetNetworkManagerPtr();
             ASSERT_NE(nullptr, manager);
             EXPECT_TRUE(manager->IsPersistent()) << "loaded from mainData, not created from code";
             EXPECT_EQ(15.0f, manager->GetSendRate());
             // The one listed prefab, resolved to the resources' "NetPrefab" with its two views.
             ASSERT_EQ(1u, manager->GetAssetToPrefab().size());
             // The size was asserted to be 1 just before, so begin() is valid and is the only
             // entry; on an empty map it could not be read.
             const KestoGUID guid = manager->GetAssetToPrefab().begin()->first;
             GameObject* prefab = manager->GetAssetToPrefab().begin()->second;
             EXPECT_EQ(KestoGUID(builders::kNetPrefabGUID[0], builders::kNetPrefabGUID[1], builders::kNetPrefabGUID[2],
                                 builders::kNetPrefabGUID[3]),
                       guid);
             // Asserted, as the name and the components are read through this pointer next.
             ASSERT_NE(nullptr, prefab);
             EXPECT_STREQ("NetPrefab", prefab->GetName());
             int views = 0;
             // Goes through all components and counts those whose class is NetworkView, since a
             // lookup by type would find one view and miss the second.
             for (int i = 0; i < prefab->GetComponentCount(); ++i)
                 views += prefab->GetComponentClassIDAtIndex(i) == ClassID(NetworkView) ? 1 : 0;
             EXPECT_EQ(2, views);
             // Thirty passes of 1/30 s are one second, room for fifteen sends at the rate of 15
             // checked above, so a manager that opened a socket by itself would have had time to
             // do so.
             ASSERT_TRUE(RunPasses(30));
             EXPECT_FALSE(manager->GetPeer()->IsActive());
             EXPECT_EQ(0, manager->GetPort());
             EXPECT_FALSE(manager->IsServer() || manager->IsClient());
         }},
        {"the master-server interface from mainData", "it sits in its slot, idle, with the default master server",
         [] {
             MasterServerInterface* master = GetMasterServerInterfacePtr();
             ASSERT_NE(nullptr, master);
             EXPECT_TRUE(master->IsPersistent()) << "loaded from mainData, not created from code";
             // The passes come before the checks, so the interface is seen to stay idle while the
             // loop runs and not merely right after loading.
             ASSERT_TRUE(RunPasses(5));
             EXPECT_FALSE(master->GetPeer()->IsActive());
             EXPECT_EQ(23466, master->GetMasterServerAddress().port);
             EXPECT_EQ(10, master->GetUpdateRate());
         }},
    };
    for (const Row& row : rows)
    {
        // Lives for one turn of the loop, so each failure message names the row it came from.
        SCOPED_TRACE(::testing::Message() << row.installed << ": " << row.effect);
        // A failed ASSERT returns from the row's own lambda and not from this loop, so the
        // remaining rows still run. They start from the state in which the failed row stopped, so
        // the first failure is the one to look at.
        row.check();
    }
}
} // namespace
