// The player's own wiring: the player starts as the shell starts it (generated play data, the app
// shell on the virtual clock), and each row checks, through that player, the effect of one loop
// callback or service the engine's start-up installs (Runtime/Misc/Player.cpp). A row fails when
// its installation is missing, whatever the loop tests install for themselves.
#include <gtest/gtest.h>

#include <functional>

#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/PlayerWiringScripts.h"

namespace
{
using accept::GetWiringCounts;
using accept::RunPasses;
using accept::WiringCounts;

class PlayerWiring : public ::testing::Test
{
protected:
    // One player for the suite, with the probe behaviour started (its Start runs in the pass after
    // it was added and starts the coroutine).
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(accept::LaunchPlayer());
        accept::PrepareTestScripts();
        ASSERT_TRUE(accept::AddWiringProbe());
        ASSERT_TRUE(RunPasses(2));
    }
};

struct Row
{
    const char* installed; // what the start-up installs
    const char* effect;    // what the player then does
    std::function<void()> check;
};

TEST_F(PlayerWiring, EachInstalledCallbackAndServiceWorksThroughThePlayer)
{
    const Row rows[] = {
        {"behaviourUpdate", "scripts' Update runs once per pass",
         [] {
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
             const WiringCounts before = GetWiringCounts();
             ASSERT_TRUE(RunPasses(3));
             EXPECT_EQ(before.coroutineSteps + 3, GetWiringCounts().coroutineSteps);
         }},
        {"sendMessageToEveryone", "pausing and resuming the app tells the scripts",
         [] {
             const WiringCounts before = GetWiringCounts();
             uikit::ResignActive();
             uikit::BecomeActive();
             ASSERT_TRUE(RunPasses(1));
             EXPECT_EQ(before.pauses + 1, GetWiringCounts().pauses);
             EXPECT_EQ(before.resumes + 1, GetWiringCounts().resumes);
         }},
        {"deliverScriptMessages", "a message native code queues reaches the script in the next pass",
         [] {
             const WiringCounts before = GetWiringCounts();
             accept::QueueWireMessage();
             EXPECT_EQ(before.wireMessages, GetWiringCounts().wireMessages) << "nothing is delivered off the loop";
             ASSERT_TRUE(RunPasses(1));
             EXPECT_EQ(before.wireMessages + 1, GetWiringCounts().wireMessages);
         }},
        {"delayed destroy and the bindings' destroy service", "Object.Destroy takes the object at the next pass",
         [] {
             ASSERT_TRUE(accept::MakeDoomedObject());
             accept::DestroyDoomedObjectFromScript();
             EXPECT_TRUE(accept::DoomedObjectExists()) << "the rest of the frame still sees it";
             ASSERT_TRUE(RunPasses(1));
             EXPECT_FALSE(accept::DoomedObjectExists());
         }},
        {"the movie player's pause callback", "a full-screen movie pauses the player until it ends",
         [] {
             accept::StartMovie();
             EXPECT_TRUE(accept::PlayerPaused());
             const WiringCounts before = GetWiringCounts();
             uikit::RunTicks(3);
             EXPECT_EQ(before.updates, GetWiringCounts().updates) << "no pass runs under the movie";
             accept::FinishMovie();
             EXPECT_FALSE(accept::PlayerPaused());
             ASSERT_TRUE(RunPasses(2));
             EXPECT_GT(GetWiringCounts().updates, before.updates);
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(::testing::Message() << row.installed << ": " << row.effect);
        row.check();
    }
}
} // namespace
