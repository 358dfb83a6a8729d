// Clip sampling and state machines in the running player, on what the persistent manager loads
// from make-animation-fixtures' "torvel-states.kesto": the jump controller driven frame by frame
// by the controller driver, the streamed clip sampled against the direct cubic, and the walk's
// root motion composed over three cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/math/vecmath.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/TorvelStatesFixtures.h"
#include "tests/Support/TestFolders.h"

namespace accept
{
// This suite adds no script types of its own, so the hook is empty.
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using namespace torvel::animation;

// Worked out on first use and then kept, so the writer's command line, LoadScene and Resolve all
// name the same folder.
const std::string& FixtureFolder()
{
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}

// Goes the way a serialized reference does: the scene's path and the path id give an instance ID,
// and the PPtr carrying it is resolved to the object. The path is built by the same expression
// SetUpTestSuite hands to LoadScene. Callers assert that the result is not null before using it.
template <class T> T* Resolve(int pathID)
{
    const std::string path = (std::filesystem::path(FixtureFolder()) / accept::kTorvelStatesScene).string();
    PPtr<T> object;
    object.SetInstanceID(GetPersistentManager().GetInstanceIDFromPathAndFileID(path, pathID));
    return object.Resolve();
}

class PlayerTorvelStates : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_ANIMATION_FIXTURES) + " " + FixtureFolder();
        // The order matters: the player starts only when the writer exited with 0, and the scene
        // is loaded only in a started player. After a failure s_Launched stays false and SetUp
        // fails each test with its message.
        s_Written = std::system(command.c_str()) == 0;
        s_Launched = s_Written && accept::LaunchPlayer(accept::DeviceOptions(), false);
        if (s_Launched)
            accept::LoadScene((std::filesystem::path(FixtureFolder()) / accept::kTorvelStatesScene).string());
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }
    static inline bool s_Written = false;
    static inline bool s_Launched = false;
};
} // namespace

TEST_F(PlayerTorvelStates, JumpTriggerBlendsIntoTheJumpStateOverSixteenFrames)
{
    AnimatorController* controller = Resolve<AnimatorController>(accept::kJumpControllerPathID);
    AnimationClip* clip = Resolve<AnimationClip>(accept::kJumpClipPathID);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(controller->GetControllerConstant(), nullptr);
    ASSERT_NE(clip->GetMuscleClip(), nullptr);
    ASSERT_EQ(controller->GetAnimationClips().size(), 1u);
    // Comparing instance IDs shows that the controller's clip reference leads to the very object
    // found by path id, not to a second copy.
    EXPECT_EQ(controller->GetAnimationClips()[0].GetInstanceID(), clip->GetInstanceID());
    torvel::memory::ChainedAllocator allocator(1 << 14);
    // The instance is built from the constant and the muscle clip the player loaded, so the frames
    // below exercise the serialized data and not a freshly built fixture.
    torvelcontrollers::Instance* instance =
        torvelcontrollers::BuildInstance(allocator, *controller->GetControllerConstant(), {clip->GetMuscleClip()});
    // A power of two, so sums of frames are exact in a float. The 0.25 s transition takes exactly
    // 0.25 * 64 = 16 of them.
    const float frame = 1.0f / 64;
    for (int i = 0; i < 10; ++i)
        instance->Evaluate(frame);
    EXPECT_FALSE(instance->Machine().m_InTransition);
    EXPECT_NEAR(instance->Output().m_Left.m_Time, 10.0f / 64, 1e-6);

    // A reference into the instance, not a copy: setting it fires the trigger, and the later
    // checks on it see when the machine clears it.
    bool& jump = instance->Bool(accept::JumpParameterID());
    jump = true;
    // The frame that takes the transition only opens it: the blend is still 0 and the trigger
    // still set. The sixteen blending frames are counted from the next one.
    instance->Evaluate(frame);
    EXPECT_TRUE(instance->Machine().m_InTransition);
    EXPECT_EQ(instance->Machine().m_NextStateIndex, 1u);
    EXPECT_EQ(instance->Output().m_BlendFactor, 0.0f);
    EXPECT_TRUE(jump);
    // Frame 8 gives a blend of 8/16 = 0.5 with Run still current. Frame 16 reaches 1, and in that
    // same frame Jump becomes current, the transition ends and the trigger is cleared.
    for (int i = 1; i <= 16; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(jump);
        instance->Evaluate(frame);
        EXPECT_FLOAT_EQ(instance->Output().m_BlendFactor, float(i) / 16);
        EXPECT_EQ(instance->Machine().m_CurrentStateIndex, i < 16 ? 0u : 1u);
        EXPECT_EQ(instance->Machine().m_InTransition, i < 16);
        EXPECT_EQ(jump, i < 16);
    }
    // One frame more shows that the cleared trigger starts nothing again and the machine stays in
    // Jump, which has no transitions.
    instance->Evaluate(frame);
    EXPECT_FALSE(jump);
    EXPECT_EQ(instance->Machine().m_CurrentStateIndex, 1u);
}

TEST_F(PlayerTorvelStates, StreamedClipSamplesTheDirectCubicInAndOutOfOrder)
{
    AnimationClip* clip = Resolve<AnimationClip>(accept::kStreamedClipPathID);
    ASSERT_NE(clip, nullptr);
    ClipMuscleConstant* muscle = clip->GetMuscleClip();
    ASSERT_NE(muscle, nullptr);
    ASSERT_EQ(GetClipCurveCount(*muscle), accept::kStreamedCurves);
    const std::vector<torvelclips::StreamKey> keys = accept::StreamedKeys();
    torvel::memory::ChainedAllocator allocator(1 << 14);
    ClipMemory* memory = CreateClipMemory(*muscle->m_Clip, accept::kStreamedCurves, allocator);
    ClipOutput* output = CreateClipOutput(accept::kStreamedCurves, allocator);
    // The fixed seed repeats the same times on each run, so a failure can be reproduced. The upper
    // bound keeps the samples inside the clip's 4 seconds.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> within(0.0f, 3.99f);
    std::vector<float> times(200);
    for (float& t : times)
        t = within(random);
    std::vector<float> ordered = times;
    std::sort(ordered.begin(), ordered.end());
    // One ClipMemory serves both passes. The second starts from what the latest ordered sample
    // left there and then jumps back and forth, so a result that leaned on rising times would
    // differ from the cubic.
    for (const std::vector<float>* run : {&ordered, &times})
        for (float t : *run)
        {
            ClipInput input;
            input.m_Time = t;
            EvaluateClip(*muscle->m_Clip, input, *memory, *output);
            // The expected value is computed from the keys themselves, without going through the
            // encoded stream.
            for (std::uint32_t c = 0; c < accept::kStreamedCurves; ++c)
                ASSERT_NEAR(output->m_Values[c], torvelclips::DirectCubic(keys, c, t), 1e-6)
                    << "curve " << c << " at " << t << (run == &ordered ? " in order" : " out of order");
        }
}

TEST_F(PlayerTorvelStates, WalkRootMotionComposesThreeMetresOverThreeCycles)
{
    AnimationClip* clip = Resolve<AnimationClip>(accept::kWalkClipPathID);
    ASSERT_NE(clip, nullptr);
    ClipMuscleConstant* muscle = clip->GetMuscleClip();
    ASSERT_NE(muscle, nullptr);
    ASSERT_TRUE(muscle->m_LoopTime);
    ASSERT_FALSE(HasMotionCurves(*muscle));
    torvel::memory::ChainedAllocator allocator(1 << 14);
    const std::int32_t curves = std::int32_t(GetClipCurveCount(*muscle));
    ClipMemory* memory = CreateClipMemory(*muscle->m_Clip, curves, allocator);
    ClipOutput* output = CreateClipOutput(curves, allocator);
    math::xform avatar;
    torvel::human::HumanPose pose;
    MotionOutput motion;
    // 96 steps of 1/32 s make 3 s, three cycles of the walk. The input times keep rising past the
    // clip's end and are not wrapped here.
    for (int step = 0; step < 96; ++step)
    {
        ClipMuscleInput input;
        input.m_PreviousTime = float(step) / 32;
        input.m_Time = float(step + 1) / 32;
        // Comes before the sampling at the current time: it fills motion from the previous time,
        // and EvaluateClipMuscle below receives that same motion to complete the step.
        EvaluateClipMusclePrevTime(*muscle, input, motion, *memory);
        float normalized, cycles;
        ClipInput clipInput;
        // Brings the rising time back into the clip: in step 40 the time 41/32 is sampled at 9/32
        // of the second cycle.
        clipInput.m_Time = ComputeClipTime(input.m_Time, muscle->m_StartTime, muscle->m_StopTime, muscle->m_CycleOffset,
                                           muscle->m_LoopTime, false, normalized, cycles);
        EvaluateClip(*muscle->m_Clip, clipInput, *memory, *output);
        EvaluateClipMuscle(*muscle, input, output->m_Values, motion, pose, *memory);
        // Holds at the loop's seam too, where a plain difference of wrapped positions would jump
        // back by almost a metre.
        ASSERT_NEAR(math::length3(motion.m_DX.t), 1.0f / 32, 1e-5) << "step " << step;
        // Each step's delta is multiplied on the right, so it is applied in the frame the avatar
        // has reached so far.
        avatar = math::xformMul(avatar, motion.m_DX);
    }
    // 96 steps of 1/32 m add up to 3 m. The tolerance is wider than that of a single step because
    // rounding gathers over the product.
    EXPECT_NEAR(avatar.t.z, 3.0f, 1e-4);
    EXPECT_NEAR(avatar.t.x, 0.0f, 1e-4);
    EXPECT_NEAR(avatar.t.y, 0.0f, 1e-4);
}
