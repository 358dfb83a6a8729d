// Animators stepped by the player loop on a virtual clock, beside the physics module: built-in root
// motion handed to a rigid body, a script that moves the object itself, the fixed-step list once per
// fixed step, and a paused time scale.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/torvel/animation/avatar.h"
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"
#include "tests/Support/HumanoidCrowd.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TriggerControllers.h"

namespace
{
// A power of two, so repeated sums of the step stay exact in floating point and positions can be
// compared with EXPECT_EQ. A quarter-second transition takes 0.25 * 64 = 16 steps, so the 64 units
// from -32 to 32 pass at 4 per step.
constexpr float kStep = 1.0f / 64;
const std::uint32_t kGo = triggercontrollers::GoID();

// States A and B on the trigger "Go" (a quarter second), their clips holding the child "Box" at
// local x -32 and 32.
struct BoxController : triggercontrollers::GoAssets
{
    BoxController()
        : GoAssets({triggercontrollers::PositionBinding("Box")}, [](int which, int) {
              // The three floats are the local x, y and z of the one binding. The second argument
              // is ignored, so a clip holds one value throughout and any movement of the box comes
              // from the blend between the states.
              return std::vector<float>{which == 0 ? -32.0f : 32.0f, 0, 0};
          })
    {
    }
};

class AnimatorPlayerLoop : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        AnimatorManager::ResetForTests();
    }
    void TearDown() override
    {
        // Reverses SetUp: the animator manager is reset before the base fixture is torn down.
        AnimatorManager::ResetForTests();
        PhysicsTest::TearDown();
    }
    Animator* AddAnimator(GameObject& go, RuntimeAnimatorController* controller, Avatar* avatar = nullptr,
                          int updateMode = 0)
    {
        auto* animator = static_cast<Animator*>(AddComponent(go, ClassID(Animator)));
        animator->SetUpdateMode(updateMode);
        animator->SetAvatar(avatar);
        animator->SetRuntimeAnimatorController(controller);
        // Comes after the setters, so the load sees the final mode, avatar and controller. The
        // mode decides which of the manager's lists the animator joins.
        animator->AwakeFromLoad(kDefaultAwakeFromLoad);
        return animator;
    }
};

TEST_F(AnimatorPlayerLoop, TheHooksOfTheAnimatorsClassStartUpDriveTheLists)
{
    EXPECT_NE(nullptr, gPlayerLoopCallbacks.AnimatorUpdateFKMove);
    EXPECT_NE(nullptr, gPlayerLoopCallbacks.AnimatorUpdateRetargetIKWrite);
    EXPECT_NE(nullptr, gPlayerLoopCallbacks.AnimatorFixedUpdateFKMove);
    EXPECT_NE(nullptr, gPlayerLoopCallbacks.AnimatorFixedUpdateRetargetIKWrite);
    BoxController assets;
    GameObject* dancer = NewObject("Dancer", Vector3f(0, 0, 0));
    GameObject* box = NewObject("Box", Vector3f(0, 0, 0), dancer);
    AddAnimator(*dancer, assets.controller);
    StartClock();
    // The test never calls the animator's update itself, so the box can reach state A's x of -32
    // only if the player loop's callbacks drive the lists.
    Frame(kStep);
    EXPECT_EQ(-32.0f, box->GetTransformPtr()->GetLocalPosition().x) << "the frame list ran";
}

TEST_F(AnimatorPlayerLoop, BuiltinRootMotionGoesToTheRigidBodyInsteadOfTheTransform)
{
    humanoidcrowd::SharedAssets humanoid;
    for (bool body : {false, true})
    {
        GameObject* walker = NewObject(body ? "WithBody" : "WithoutBody", Vector3f(3, 0, 0));
        // Gravity and forces do not move a kinematic body, so they cannot disturb the x of 3 that
        // the check below compares against.
        if (body)
            AddBody(*walker)->SetIsKinematic(true);
        Animator* animator = AddAnimator(*walker, humanoid.controller, humanoid.avatar);
        ASSERT_TRUE(animator->HasControllerState());
        StartClock();
        // The avatar stands elsewhere: whoever applies the motion decides where the object goes.
        animator->GetDataSet().m_AvatarMemory->m_AvatarX.t = math::float4(9, 0, 0, 0);
        Frame(kFixedStep);
        const float x = walker->GetTransformPtr()->GetPosition().x;
        if (body)
            EXPECT_NEAR(3.0f, x, 1e-3f) << "the body applied the motion";
        else
            EXPECT_NEAR(9.0f, x, 1e-3f) << "the animator set the transform";
        // Destroyed within the pass, so that the next pass runs its frame without this walker.
        DestroyObjectHighLevel(walker);
    }
}

TEST_F(AnimatorPlayerLoop, AScriptHandlingTheMoveKeepsTheBodyOutOfIt)
{
    humanoidcrowd::SharedAssets humanoid;
    GameObject* walker = NewObject("Scripted", Vector3f(3, 0, 0));
    Rigidbody* body = AddBody(*walker);
    body->SetIsKinematic(true);
    // The recorder stands for a script that handles "OnAnimatorMove".
    AddRecorder(*walker)->supportedBits = 64;
    // Writing the recorder's field does not tell the game object about it. The object has to be
    // marked before it collects its message mask again and finds bit 64.
    walker->SetSupportedMessagesDirty();
    Animator* animator = AddAnimator(*walker, humanoid.controller, humanoid.avatar);
    StartClock();
    animator->GetDataSet().m_AvatarMemory->m_AvatarX.t = math::float4(9, 0, 0, 0);
    Frame(kFixedStep);
    // The recorder hears the move but does not move the object, so x stays at 3. The avatar's
    // place, set to 9 above, is then overwritten from the transform and ends at 3 too.
    EXPECT_NEAR(3.0f, walker->GetTransformPtr()->GetPosition().x, 1e-3f);
    EXPECT_NEAR(3.0f, animator->GetDataSet().m_AvatarMemory->m_AvatarX.t.x, 1e-3f) << "the transform was read back";
}

TEST_F(AnimatorPlayerLoop, TheFixedStepListAdvancesOncePerFixedStep)
{
    BoxController assets;
    m_Time->SetFixedDeltaTime(kStep);
    GameObject* dancer = NewObject("Dancer", Vector3f(0, 0, 0));
    GameObject* box = NewObject("Box", Vector3f(0, 0, 0), dancer);
    Animator* animator = AddAnimator(*dancer, assets.controller, nullptr, Animator::kUpdateAnimatePhysics);
    ASSERT_NE(-1, animator->GetFixedListIndex());
    StartClock();
    // Set before the counted steps. The first of them starts the transition at weight zero, which
    // is why the expected value below uses steps - 1.
    ASSERT_EQ(kParameterIsDone, animator->SetTrigger(int(kGo)));
    int steps = 0;
    // Frames of zero, one and several fixed steps.
    for (double seconds : {0.0, 0.005, 0.02, 0.05, 0.0, 0.03, 0.04, 0.1, 0.1})
    {
        Frame(seconds);
        steps += GetFrameStats().fixedStepCount;
        // After 5 steps the box stands at -32 + 4 * 4 = -16, and after 17 at 32. The minimum holds
        // it there for further steps, when state B plays alone.
        const float expected = steps == 0 ? -32.0f : std::min(32.0f, -32.0f + 4.0f * float(steps - 1));
        EXPECT_EQ(expected, box->GetTransformPtr()->GetLocalPosition().x) << "after " << steps << " fixed steps";
    }
    // Guards the loop itself: the box needs 17 steps to arrive at 32. The frames add up to 0.345
    // s, about 22 steps of 1/64 s.
    EXPECT_GT(steps, 16);
}

TEST_F(AnimatorPlayerLoop, AtTimeScaleZeroOnlyTheUnscaledModeAdvances)
{
    BoxController assets;
    GameObject* scaled = NewObject("Scaled", Vector3f(0, 0, 0));
    GameObject* unscaled = NewObject("Unscaled", Vector3f(0, 0, 0));
    Animator* a = AddAnimator(*scaled, assets.controller, nullptr, Animator::kUpdateNormal);
    Animator* b = AddAnimator(*unscaled, assets.controller, nullptr, Animator::kUpdateUnscaledTime);
    StartClock();
    Frame(kStep);
    // One frame has run at normal speed, so both animators are already playing when game time
    // stops.
    m_Time->SetTimeScale(0);
    Frame(kStep);
    EXPECT_EQ(0.0f, m_Time->GetDeltaTime());
    EXPECT_EQ(0.0f, a->GetDataSet().m_AvatarInput->m_DeltaTime);
    EXPECT_NEAR(kStep, b->GetDataSet().m_AvatarInput->m_DeltaTime, 1e-6f) << "the frame's real-time delta";
    m_Time->SetTimeScale(1);
}
} // namespace
