// The animator component: parameter writes, the FK-and-move phase with its script and physics
// messages, culling by contained renderers, the time each update mode takes, the data set's
// life cycle and the manager's lists, the override controller's clip tables and the stored form.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/RootMotionData.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/torvel/animation/avatar.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/HumanoidCrowd.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/StartupClock.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestRenderer.h"
#include "tests/Support/TriggerControllers.h"
#include "tests/Support/TransferBytes.h"

namespace
{
// A component standing in for scripts and physics on an animator's game object: it handles
// "OnAnimatorMove" and "OnAnimatorIK" when asked (the supported-messages bits 64 and 128) and
// "OnAnimatorMoveBuiltin", and writes what it hears into one log.
constexpr int ClassID_AnimatorCallbackProbe = 14;
// Shared by the probes of a test, so the order of entries is the order of calls across animators.
// SetUp empties it, and loops that compare it in several passes clear it themselves.
std::vector<std::string> gHeard;

class AnimatorCallbackProbe : public Component
{
    REGISTER_DERIVED_CLASS(AnimatorCallbackProbe, Component)

public:
    AnimatorCallbackProbe(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    // The game object keeps the combined mask of its components, so a changed flag takes effect
    // after SetSupportedMessagesDirty. "OnAnimatorMoveBuiltin" has no bit here: a probe hears it
    // with both flags off.
    int CalculateSupportedMessages() override { return (handlesMove ? 64 : 0) | (handlesIK ? 128 : 0); }
    static void InitializeClass();
    static void CleanupClass() {}

    bool handlesMove = false;
    bool handlesIK = false;
    // Marks the built-in motion handled, as a body that applies it does.
    bool appliesBuiltin = false;
    // Where OnAnimatorMove puts the transform.
    bool movesTo = false;
    // Read by HearMove only while movesTo is set.
    Vector3f moveTarget{0, 0, 0};
    std::string name;
    RootMotionData lastMotion;
};

IMPLEMENT_CLASS_HAS_INIT(AnimatorCallbackProbe)

void HearMove(void* receiver, int, MessageData&)
{
    auto& probe = *static_cast<AnimatorCallbackProbe*>(receiver);
    gHeard.push_back("move " + probe.name);
    // Moves the object in the middle of the update, as a script would. The animator then takes its
    // avatar's place from the transform.
    if (probe.movesTo)
        probe.GetGameObject().GetTransformPtr()->SetPosition(probe.moveTarget);
}
void HearIK(void* receiver, int, MessageData& data)
{
    auto& probe = *static_cast<AnimatorCallbackProbe*>(receiver);
    // The message carries the layer index, so the log shows which layers had an IK pass and in
    // what order.
    gHeard.push_back("ik " + probe.name + " " + std::to_string(data.GetData<int>()));
}
void HearBuiltin(void* receiver, int, MessageData& data)
{
    auto& probe = *static_cast<AnimatorCallbackProbe*>(receiver);
    // The message carries a pointer to the sender's struct. Setting didApply below therefore
    // reaches the animator, which then leaves the transform alone.
    RootMotionData* motion = data.GetData<RootMotionData*>();
    gHeard.push_back("builtin " + probe.name);
    probe.lastMotion = *motion;
    if (probe.appliesBuiltin)
        motion->didApply = true;
}

void AnimatorCallbackProbe::InitializeClass()
{
    // The last argument is the type of the message's data: none for the move, an int for IK and
    // the motion struct for the built-in move. It has to agree with what the handler takes out
    // through GetData.
    GameObject::RegisterMessageHandler(ClassID_AnimatorCallbackProbe, kAnimatorMove, &HearMove, 0);
    GameObject::RegisterMessageHandler(ClassID_AnimatorCallbackProbe, kAnimatorIK, &HearIK, ClassID_int);
    GameObject::RegisterMessageHandler(ClassID_AnimatorCallbackProbe, kAnimatorMoveBuiltin, &HearBuiltin,
                                       ClassID_AnimatorMotion);
}

void StartEngine()
{
    // SetUp calls this for each test, but the start-up and the registration of the two test
    // components happen once per process.
    StartEngineClassesWithMessagesOnce([] {
        RegisterClass_AnimatorCallbackProbe();
        RegisterTestRenderer();
    });
}

std::uint32_t Crc(const char* text)
{
    // The CRC-32 that zlib computes from a start value of 0 over the bytes without the terminator.
    // Parameter IDs are made this way, and Animator::StringToHash must give the same number.
    return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(text), std::strlen(text)));
}

const std::uint32_t kGo = Crc("Go");
const std::uint32_t kSpeed = Crc("Speed");
const std::uint32_t kFlag = Crc("Flag");
const std::uint32_t kCurved = Crc("Curved");
constexpr float kGoDuration = 0.25f;
// A transition takes 0.25 / (1/64) = 16 frames. Both values are exact in binary, so the tests can
// expect exact positions.
constexpr float kFrame = 1.0f / 64;

// A dense 64 Hz second holding the child "Box" (or, with rootCurve, the animator's own object) at
// local (x, 0, 0) and the animator's parameter "Curved" at 1.
std::vector<GenericBinding> HoldBindings(bool rootCurve = false)
{
    // The order of the bindings fixes the order of the values a clip supplies: three floats for
    // the position, then one for "Curved". An empty path means the animator's own object.
    return {triggercontrollers::PositionBinding(rootCurve ? "" : "Box"),
            triggercontrollers::FieldBinding("", ClassID(Animator), kCurved)};
}
void BuildHoldClip(AnimationClip& clip, float x)
{
    clip.Reset();
    // Four values per sample, matching HoldBindings: x, y, z and the parameter. The sample index
    // is ignored, which makes the clip constant.
    triggercontrollers::BuildDenseClip(clip, HoldBindings(), [x](int) { return std::vector<float>{x, 0, 0, 1}; });
}

// States A (the clip at lowX) and B (at highX); A goes to B on the trigger "Go". The controller
// has `layers` layers, of which the odd ones have no IK pass, and the parameters "Speed",
// "Flag" and "Curved" after the trigger.
struct Assets : triggercontrollers::GoAssets
{
    explicit Assets(float lowX = -32, float highX = 32, bool rootCurve = false, int layers = 1)
        : GoAssets(HoldBindings(rootCurve),
                   [lowX, highX](int which, int) {
                       return std::vector<float>{which == 0 ? lowX : highX, 0, 0, 1};
                   },
                   kGoDuration, std::size_t(layers),
                   {{kSpeed, torvel::kFloatType}, {kFlag, torvel::kBoolType}, {kCurved, torvel::kFloatType}})
    {
        // The controller's constant is edited in place after the base class has built it. This
        // must happen before an animator uses the controller. With three layers, 0 and 2 keep
        // their IK pass and 1 loses it.
        torvel::animation::ControllerConstant& constant = *controller->GetAsset();
        for (int l = 0; l < layers; ++l)
            constant.m_LayerArray[l]->m_IKPass = l % 2 == 0;
    }
};

class AnimatorWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The classes must be registered before managers or components are created, and the
        // manager is reset before the test adds its first animator.
        StartEngine();
        InstallFrameManagers();
        AnimatorManager::ResetForTests();
        gHeard.clear();
    }
    void TearDown() override
    {
        // Holds the root objects, whose children are destroyed with them. The assets a test
        // declares in its body are already gone by now.
        for (GameObject* go : m_Objects)
            DestroyObjectHighLevel(go);
        AnimatorManager::ResetForTests();
    }

    // "name" with an animator on the controller (none for null) and a child "Box".
    Animator* MakeAnimator(const char* name, RuntimeAnimatorController* controller, int cullingMode = 0,
                           int updateMode = 0, Avatar* avatar = nullptr)
    {
        GameObject* go = NewGameObjectWithTransform(name);
        m_Objects.push_back(go);
        // Made before the animator, so that the path "Box" can be bound, and as the first child,
        // which Box() below relies on.
        NewGameObjectWithTransform("Box", true, go);
        auto* animator = static_cast<Animator*>(AddComponent(*go, ClassID(Animator)));
        animator->SetCullingMode(cullingMode);
        animator->SetUpdateMode(updateMode);
        animator->SetAvatar(avatar);
        animator->SetRuntimeAnimatorController(controller);
        // The load comes last, when culling mode, update mode, avatar and controller are set. It
        // puts the animator in the list for its mode.
        animator->AwakeFromLoad(kDefaultAwakeFromLoad);
        return animator;
    }
    static Transform& Box(Animator& animator) { return animator.GetGameObject().GetTransformPtr()->GetChild(0); }
    static float BoxX(Animator& animator) { return Box(animator).GetLocalPosition().x; }
    static AnimatorCallbackProbe* Probe(Animator& animator, const char* name)
    {
        // Leaves the object's message mask as it is. A test that sets handlesMove or handlesIK
        // afterwards must call SupportedMessagesChanged, or the animator will not see the flag.
        auto* probe =
            static_cast<AnimatorCallbackProbe*>(AddComponent(animator.GetGameObject(), ClassID_AnimatorCallbackProbe));
        probe->name = name;
        return probe;
    }
    static void SupportedMessagesChanged(Animator& animator) { animator.GetGameObject().SetSupportedMessagesDirty(); }
    static void Step(std::vector<Animator*> animators, float dt = kFrame, float unscaled = 0)
    {
        // One frame in its two phases: the first call evaluates the animators, fires the moves and
        // applies root motion, and the second retargets, runs IK and writes the transforms.
        // Calling them apart lets a test change something in between.
        Animator::UpdateAvatars(animators.data(), animators.size(), dt, true, false, unscaled);
        Animator::UpdateAvatars(animators.data(), animators.size(), dt, false, true, unscaled);
    }

    std::vector<GameObject*> m_Objects;
};

// ---------------------------------------------------------------------------------------------
// Parameters

TEST_F(AnimatorWorld, ParameterWritesAnswerByWhatTheParameterIs)
{
    Assets assets;
    Animator* animator = MakeAnimator("Dancer", assets.controller);
    Animator* bare = MakeAnimator("Bare", nullptr);
    ASSERT_TRUE(animator->HasControllerState());
    const struct
    {
        const char* what;
        Animator* animator;
        std::uint32_t id;
        // "Curved" is a float and the write below is a boolean, yet the expected answer is that a
        // curve controls it. The curve therefore takes precedence over the type mismatch that
        // "Speed" reports.
        GetSetValueResult expected;
    } cases[] = {
        {"a trigger", animator, kGo, kParameterIsDone},
        {"a boolean", animator, kFlag, kParameterIsDone},
        {"a float", animator, kSpeed, kParameterMismatchFailure},
        {"an unknown name", animator, Crc("Nothing"), kParameterDoesNotExist},
        {"a parameter a clip curve drives", animator, kCurved, kParameterIsControlledByCurve},
        {"no controller", bare, kGo, kAnimatorNotInitialized},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.animator->SetValue(c.id, true)) << c.what;
    // The accepted write has to reach the stored parameter as well as return success.
    EXPECT_TRUE(animator->GetBool(kFlag));
}

TEST_F(AnimatorWorld, FailedWritesAreReportedByNameAsWarnings)
{
    Animator* animator = MakeAnimator("Dancer", nullptr);
    const struct
    {
        GetSetValueResult result;
        const char* text;
    } cases[] = {
        {kParameterIsControlledByCurve, "Parameter 'Jump' is controlled by a curve."},
        {kParameterDoesNotExist, "Parameter 'Jump' does not exist."},
        {kParameterMismatchFailure, "Parameter type 'Jump' does not match."},
    };
    for (const auto& c : cases)
    {
        // A fresh capture for each case, so the count of 1 concerns this case's message and not an
        // earlier one.
        LogCapture log;
        animator->ValidateParameterString(c.result, "Jump");
        EXPECT_EQ(1, LogCapture::Count(c.text)) << LogCapture::All();
    }
    LogCapture log;
    // Success and a missing controller are both silent, so neither of these calls may add to the
    // log.
    animator->ValidateParameterString(kParameterIsDone, "Jump");
    animator->ValidateParameterString(kAnimatorNotInitialized, "Jump");
    EXPECT_EQ(0u, LogCapture::Size());
}

TEST_F(AnimatorWorld, ATriggerResetBeforeTheFrameStaysFalseAndTheStateStays)
{
    Assets assets;
    Animator* animator = MakeAnimator("Dancer", assets.controller);
    Step({animator});
    EXPECT_EQ(-32.0f, BoxX(*animator));
    // Set and reset fall between two frames, so the state machine never sees the trigger as true.
    EXPECT_EQ(kParameterIsDone, animator->SetTrigger(int(kGo)));
    EXPECT_EQ(kParameterIsDone, animator->ResetTrigger(int(kGo)));
    // 20 frames are more than the 17 a transition needs to start and finish, so one started by
    // mistake would have left the box at 32.
    for (int f = 0; f < 20; ++f)
        Step({animator});
    EXPECT_FALSE(animator->GetBool(kGo));
    EXPECT_EQ(-32.0f, BoxX(*animator)) << "no transition started";
}

TEST_F(AnimatorWorld, TheTriggerMovesTheBoxOverTheTransitionAndIsConsumed)
{
    Assets assets;
    Animator* animator = MakeAnimator("Dancer", assets.controller);
    Step({animator});
    ASSERT_EQ(kParameterIsDone, animator->SetTrigger(Animator::StringToHash("Go")));
    // The frame that takes the trigger starts the blend at weight zero, so the box has not moved
    // yet. Movement begins with the next frame.
    Step({animator});
    EXPECT_EQ(-32.0f, BoxX(*animator)) << "the transition starts at the first state";
    // Each frame adds a sixteenth of the 64 units: k = 1 gives -28, k = 8 gives 0 and k = 16 gives
    // 32, the end of the transition.
    for (int k = 1; k <= 16; ++k)
    {
        Step({animator});
        EXPECT_EQ(-32.0f + 4.0f * float(k), BoxX(*animator)) << "frame " << k;
    }
    EXPECT_FALSE(animator->GetBool(kGo));
}

TEST(AnimatorHash, StringToHashIsZlibsCrc32)
{
    // A plain TEST has no fixture to start the engine for it.
    StartEngine();
    for (const char* name : {"Go", "Speed", "", "Base Layer.Run", "ÜberJump"})
        EXPECT_EQ(int(Crc(name)), Animator::StringToHash(name)) << name;
    // A null name is accepted and gives 0 instead of being read.
    EXPECT_EQ(0, Animator::StringToHash(nullptr));
}

// ---------------------------------------------------------------------------------------------
// Order and root motion

TEST_F(AnimatorWorld, EveryAnimatorIsEvaluatedBeforeAnyMoves)
{
    Assets assets;
    Animator* a = MakeAnimator("A", assets.controller);
    Animator* b = MakeAnimator("B", assets.controller);
    for (Animator* animator : {a, b})
    {
        Probe(*animator, animator->GetName())->handlesMove = true;
        SupportedMessagesChanged(*animator);
    }
    Step({a, b});
    EXPECT_EQ((std::vector<std::string>{"move A", "move B"}), gHeard);
    EXPECT_EQ(-32.0f, BoxX(*a));
    EXPECT_EQ(-32.0f, BoxX(*b));
}

// The animator keeps its object's message mask: a handler there before the animator came, one
// added after its data set was built and one turned off again are all heard as they are now.
TEST_F(AnimatorWorld, OnAnimatorMoveGoesToTheHandlersTheObjectHasNow)
{
    Assets assets;
    // Before: the object handles "OnAnimatorMove" when the animator joins it, so the mask does
    // not change then.
    GameObject* go = NewGameObjectWithTransform("Early");
    m_Objects.push_back(go);
    NewGameObjectWithTransform("Box", true, go);
    auto* early = static_cast<AnimatorCallbackProbe*>(AddComponent(*go, ClassID_AnimatorCallbackProbe));
    early->name = "early";
    early->handlesMove = true;
    // The mask is settled before the animator is added, so no later change of mask can tell the
    // animator about this handler.
    go->SetSupportedMessagesDirty();
    auto* a = static_cast<Animator*>(AddComponent(*go, ClassID(Animator)));
    a->SetRuntimeAnimatorController(assets.controller);
    a->AwakeFromLoad(kDefaultAwakeFromLoad);
    // After: the handler comes once the data set is built.
    Animator* b = MakeAnimator("Late", assets.controller);
    // One step with no second handler present, so that the animator of "Late" has a built data set
    // before its handler is added.
    Step({a, b});
    ASSERT_TRUE(b->HasControllerState());
    AnimatorCallbackProbe* late = Probe(*b, "late");
    late->handlesMove = true;
    SupportedMessagesChanged(*b);

    struct Case
    {
        bool earlyHandles, lateHandles;
        std::vector<std::string> heard;
    };
    // The early handler goes on, off, off, on and the late one on, on, off, off. This covers a
    // handler being turned off and one coming back. "early" is heard first because its animator is
    // first in the list.
    const Case cases[] = {
        {true, true, {"move early", "move late"}},
        {false, true, {"move late"}},
        {false, false, {}},
        {true, false, {"move early"}},
    };
    for (const Case& c : cases)
    {
        early->handlesMove = c.earlyHandles;
        late->handlesMove = c.lateHandles;
        // Both objects are marked in every case, since either flag may have changed. The log is
        // cleared afterwards so that it holds this case's step alone.
        go->SetSupportedMessagesDirty();
        SupportedMessagesChanged(*b);
        gHeard.clear();
        Step({a, b});
        EXPECT_EQ(c.heard, gHeard) << c.earlyHandles << c.lateHandles;
    }
}

TEST_F(AnimatorWorld, AScriptMovingTheObjectSuppressesBuiltinMotionAndIsReadBack)
{
    humanoidcrowd::SharedAssets humanoid;
    for (bool script : {false, true})
    {
        gHeard.clear();
        Animator* animator = MakeAnimator(script ? "Scripted" : "Builtin", humanoid.controller, 0, 0, humanoid.avatar);
        ASSERT_TRUE(animator->HasControllerState());
        AnimatorCallbackProbe* probe = Probe(*animator, "P");
        // movesTo is set in both passes, but it matters only in the scripted one. Without
        // handlesMove the animator offers the built-in motion and HearMove does not run.
        probe->handlesMove = script;
        probe->movesTo = true;
        probe->moveTarget = Vector3f(5, 0, 2);
        SupportedMessagesChanged(*animator);
        Step({animator});
        if (script)
        {
            EXPECT_EQ((std::vector<std::string>{"move P"}), gHeard);
            // The handler put the object at (5, 0, 2) during the step. The avatar's stored place
            // must match, or the next frame would continue from the old position.
            const math::float4& t = animator->GetDataSet().m_AvatarMemory->m_AvatarX.t;
            EXPECT_EQ(5.0f, t.x) << "the transform was read back";
            EXPECT_EQ(2.0f, t.z);
        }
        else
            EXPECT_EQ((std::vector<std::string>{"builtin P"}), gHeard);
    }
}

TEST_F(AnimatorWorld, ABodyApplyingTheBuiltinMotionKeepsTheTransform)
{
    humanoidcrowd::SharedAssets humanoid;
    for (bool applies : {false, true})
    {
        Animator* animator = MakeAnimator("Body", humanoid.controller, 0, 0, humanoid.avatar);
        Probe(*animator, "Rigidbody")->appliesBuiltin = applies;
        Transform& transform = *animator->GetGameObject().GetTransformPtr();
        // Must come before the avatar's place is written. Moving the transform copies its position
        // into m_AvatarX, so in the other order the 3 would replace the 9 and both outcomes would
        // look alike.
        transform.SetPosition(Vector3f(3, 0, 0));
        // The avatar stands elsewhere: whoever applies the motion decides where the object goes.
        animator->GetDataSet().m_AvatarMemory->m_AvatarX.t = math::float4(9, 0, 0, 0);
        // If the probe marks the motion applied, the transform keeps its 3. Otherwise the animator
        // moves the object to the avatar's place at 9.
        Step({animator});
        if (applies)
            EXPECT_EQ(3.0f, transform.GetPosition().x);
        else
            EXPECT_NEAR(9.0f, transform.GetPosition().x, 1e-3f);
    }
}

TEST_F(AnimatorWorld, RootCurvesMoveAGenericRigWithoutARootMotionSource)
{
    // Both clips hold x at 7, and the position curve is bound to the animator's own object instead
    // of the child.
    Assets assets(7, 7, true);
    Animator* animator = MakeAnimator("Rig", assets.controller);
    Probe(*animator, "P");
    Step({animator});
    EXPECT_EQ(7.0f, animator->GetGameObject().GetTransformPtr()->GetLocalPosition().x);
    // The curve reaches the transform through the ordinary write. It does not count as root
    // motion, so there is no delta and the probe hears nothing.
    EXPECT_EQ(Vector3f(0, 0, 0), animator->GetDeltaPosition()) << "no root-motion source";
    EXPECT_TRUE(gHeard.empty()) << "no built-in motion is offered";
}

TEST_F(AnimatorWorld, ADescendantWithItsOwnControlledAnimatorIsLeftToIt)
{
    Assets assets;
    const struct
    {
        const char* what;
        bool innerAnimator;
        bool innerController;
        float expected;
    } cases[] = {
        {"no animator below", false, false, -32},
        {"an animator below without a controller", true, false, -32},
        {"an animator below with a controller", true, true, 0},
    };
    for (const auto& c : cases)
    {
        // Assembled by hand because the inner animator has to be on "Box" before the outer one is
        // loaded and binds its paths, which MakeAnimator leaves no room for.
        GameObject* go = NewGameObjectWithTransform("Outer");
        m_Objects.push_back(go);
        GameObject* box = NewGameObjectWithTransform("Box", true, go);
        if (c.innerAnimator)
        {
            auto* inner = static_cast<Animator*>(AddComponent(*box, ClassID(Animator)));
            inner->SetRuntimeAnimatorController(c.innerController ? assets.controller : nullptr);
        }
        auto* outer = static_cast<Animator*>(AddComponent(*go, ClassID(Animator)));
        outer->SetRuntimeAnimatorController(assets.controller);
        outer->AwakeFromLoad(kDefaultAwakeFromLoad);
        // Only the outer animator is stepped. In the last case nobody writes the box, and it keeps
        // its initial x of 0. An inner animator without a controller does not take the box away
        // from the outer one.
        Step({outer});
        EXPECT_EQ(c.expected, box->GetTransformPtr()->GetLocalPosition().x) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// Culling and time

TEST_F(AnimatorWorld, OnlyCullingModeOneHidesAnAnimatorWithoutRenderers)
{
    Assets assets;
    // Mode 2 and the out-of-range -3 count as visible, like 0. Only the exact value 1 makes
    // visibility depend on renderers.
    for (int mode : {0, 1, 2, -3})
        EXPECT_EQ(mode != 1, MakeAnimator("Culled", assets.controller, mode)->IsVisible()) << "mode " << mode;
}

TEST_F(AnimatorWorld, CulledWithoutRenderersTheStateMachineRunsButNothingIsWritten)
{
    Assets assets;
    Animator* animator = MakeAnimator("Dancer", assets.controller, Animator::kCullingBasedOnRenderers);
    EXPECT_FALSE(animator->IsVisible());
    // No clip produces 100, so a single write to the box would show.
    Box(*animator).SetLocalPosition(Vector3f(100, 0, 0));
    animator->SetTrigger(int(kGo));
    // 24 frames exceed the 17 of a whole transition, so the box would have travelled from -32 to
    // 32 if poses were written while culled.
    for (int f = 0; f < 24; ++f)
        Step({animator});
    EXPECT_EQ(100.0f, BoxX(*animator)) << "never written";
    EXPECT_FALSE(animator->GetBool(kGo)) << "the state machine consumed the trigger";
}

TEST_F(AnimatorWorld, BecomingVisiblePosesAtOnceOnlyWhileTimeRuns)
{
    Assets assets;
    // Time stands still except for Advance, which makes the frame's delta an exact number.
    ScopedStartupClock clock(10);
    TimeManager& time = GetTimeManager();
    for (bool running : {true, false})
    {
        // Paused: a time scale of 0 gives the frame a delta time of 0.
        time.SetTimeScale(running ? 1.0f : 0.0f);
        // The updates before Advance settle the time manager after the reset, so the last one
        // measures exactly one frame. The ASSERT below confirms it: 1/64 s when running and 0 when
        // paused.
        time.ResetTime();
        time.Update();
        time.Update();
        clock.Advance(kFrame);
        time.Update();
        ASSERT_EQ(running ? kFrame : 0.0f, time.GetDeltaTime());
        Animator* animator = MakeAnimator("Dancer", assets.controller, Animator::kCullingBasedOnRenderers);
        // A renderer added to the animator's own object joins the list.
        auto* renderer = static_cast<TestRenderer*>(AddComponent(animator->GetGameObject(), ClassID_TestRenderer));
        ASSERT_EQ(1u, animator->GetContainedRenderers().size()) << "the added renderer joined";
        Step({animator});
        EXPECT_EQ(0.0f, BoxX(*animator)) << "culled";
        // No step follows this call. When time runs, the pose must come from the visibility change
        // itself. When paused, the box stays at 0 although the animator now counts as visible.
        renderer->RendererBecameVisible();
        EXPECT_TRUE(animator->IsVisible());
        EXPECT_EQ(running ? -32.0f : 0.0f, BoxX(*animator)) << (running ? "posed at once" : "only the flag");
    }
    time.SetTimeScale(1);
}

TEST_F(AnimatorWorld, DestroyingTheOnlyVisibleOfTwoRenderersHidesTheAnimator)
{
    Assets assets;
    Animator* animator = MakeAnimator("Dancer", assets.controller, Animator::kCullingBasedOnRenderers);
    TestRenderer* renderers[2];
    for (TestRenderer*& renderer : renderers)
    {
        GameObject* mesh = NewGameObjectWithTransform("Mesh", true, &animator->GetGameObject());
        renderer = static_cast<TestRenderer*>(AddComponent(*mesh, ClassID_TestRenderer));
    }
    // Collects the renderers below the animator. These two were added on child objects after the
    // animator was loaded.
    animator->InitializeVisibilityCulling();
    ASSERT_EQ(2u, animator->GetContainedRenderers().size());
    renderers[0]->RendererBecameVisible();
    ASSERT_TRUE(animator->IsVisible());
    // The renderer that goes is the one that kept the animator visible. It has to leave the list
    // and the visibility has to be worked out again from the remaining one, which has not been
    // seen yet.
    DestroyObjectHighLevel(&renderers[0]->GetGameObject());
    EXPECT_FALSE(animator->IsVisible());
    EXPECT_EQ(1u, animator->GetContainedRenderers().size());
    renderers[1]->RendererBecameVisible();
    EXPECT_TRUE(animator->IsVisible());
}

TEST_F(AnimatorWorld, IKPassesCallTheScriptPerLayerInOrder)
{
    humanoidcrowd::SharedAssets humanoid;
    // Three layers over the humanoid: IK passes on 0 and 2.
    Assets three(0, 0, false, 3);
    for (bool handles : {true, false})
    {
        gHeard.clear();
        Animator* animator = MakeAnimator("Ik", three.controller, 0, 0, humanoid.avatar);
        ASSERT_TRUE(animator->HasControllerState());
        AnimatorCallbackProbe* probe = Probe(*animator, "P");
        probe->handlesIK = handles;
        probe->appliesBuiltin = true;
        SupportedMessagesChanged(*animator);
        Step({animator});
        // Layer 1 has no IK pass and is missing from the log. The built-in move belongs to the
        // first phase and comes before the IK calls.
        const std::vector<std::string> expected =
            handles ? std::vector<std::string>{"builtin P", "ik P 0", "ik P 2"} : std::vector<std::string>{"builtin P"};
        EXPECT_EQ(expected, gHeard);
    }
}

TEST_F(AnimatorWorld, AFrameOpensOneGroupPerStepAndTwoPerLayerRound)
{
    humanoidcrowd::SharedAssets humanoid;
    Assets three(0, 0, false, 3);
    Assets one;
    Animator* body = MakeAnimator("Body", three.controller, 0, 0, humanoid.avatar);
    Animator* generic = MakeAnimator("Generic", one.controller);
    // The counter keeps running, so the test compares the difference over one step.
    const int before = Animator::GetJobGroupCountForTests();
    Step({body, generic});
    // FK and move; retarget, IK and end, write; two per layer round over the largest layer
    // count; the last write.
    EXPECT_EQ(1 + 3 + 2 * 3 + 1, Animator::GetJobGroupCountForTests() - before);
}

TEST_F(AnimatorWorld, EachUpdateModeTakesItsTime)
{
    Assets assets;
    // The two deltas differ in every row, so the result tells which one was taken. Mode 7 is out
    // of range and uses the game delta, as normal mode does.
    const struct
    {
        int mode;
        float dt, unscaled, expected;
    } cases[] = {
        {Animator::kUpdateNormal, 0, 0.03f, 0},
        {Animator::kUpdateUnscaledTime, 0, 0.03f, 0.03f},
        {Animator::kUpdateAnimatePhysics, 0.02f, 0.03f, 0.02f},
        {7, 0.01f, 0.03f, 0.01f},
    };
    for (const auto& c : cases)
    {
        Animator* animator = MakeAnimator("Timed", assets.controller, 0, c.mode);
        Animator* list[] = {animator};
        // The first phase is enough, since it stores the frame's delta in the avatar's input.
        Animator::UpdateAvatars(list, 1, c.dt, true, false, c.unscaled);
        EXPECT_EQ(c.expected, animator->GetDataSet().m_AvatarInput->m_DeltaTime) << "mode " << c.mode;
    }
}

TEST_F(AnimatorWorld, TheFrameStepsRunWhenGameTimeOrRealTimeAtScaleZeroAdvances)
{
    Assets assets;
    ScopedStartupClock clock(20);
    TimeManager& time = GetTimeManager();
    AnimatorManager& manager = *GetAnimatorManager();
    const struct
    {
        const char* what;
        float scale;
        double advance;
        bool runs;
    } cases[] = {
        {"game time advances", 1, kFrame, true},
        {"paused, real time advances", 0, kFrame, true},
        {"paused, real time stands", 0, 0, false},
    };
    for (const auto& c : cases)
    {
        Animator* animator = MakeAnimator("Timed", assets.controller);
        // A marker no clip produces: afterwards -32 means the phases ran and 100 means they were
        // skipped.
        Box(*animator).SetLocalPosition(Vector3f(100, 0, 0));
        time.SetTimeScale(c.scale);
        time.ResetTime();
        time.Update();
        time.Update();
        clock.Advance(c.advance);
        time.Update();
        EXPECT_EQ(c.runs, ShouldUpdateAnimator()) << c.what;
        // The manager decides by itself whether to run. Its two steps are called in every case,
        // and the last case must leave the box alone.
        manager.UpdateFKMove();
        manager.UpdateRetargetIKWrite();
        EXPECT_EQ(c.runs ? -32.0f : 100.0f, BoxX(*animator)) << c.what;
        // Takes the animator out of the frame list, so the next case's calls drive only the
        // animator made there.
        animator->SetEnabled(false);
    }
    time.SetTimeScale(1);
}

TEST_F(AnimatorWorld, TheFixedStepListRunsOncePerFixedStep)
{
    Assets assets;
    Animator* animator = MakeAnimator("Physical", assets.controller, 0, Animator::kUpdateAnimatePhysics);
    AnimatorManager& manager = *GetAnimatorManager();
    ASSERT_EQ(1u, manager.GetFixedList().size());
    ASSERT_EQ(0u, manager.GetFrameList().size());
    GetTimeManager().SetFixedDeltaTime(1.0f / 64);
    animator->SetTrigger(int(kGo));
    // The first pair of calls consumes the trigger and starts the blend at weight zero. The loop
    // then gives -28, -24 and -20.
    manager.FixedUpdateFKMove();
    manager.FixedUpdateRetargetIKWrite();
    for (int k = 1; k <= 3; ++k)
    {
        manager.FixedUpdateFKMove();
        manager.FixedUpdateRetargetIKWrite();
        EXPECT_EQ(-32.0f + 4.0f * float(k), BoxX(*animator)) << "fixed step " << k;
    }
}

TEST_F(AnimatorWorld, SixtyFourAnimatorsOnFourWorkersEndBitForBitAsOnNone)
{
    Assets generic;
    humanoidcrowd::SharedAssets humanoid;
    auto run = [&](int workers) {
        // Built per run and destroyed when the lambda returns, so the two runs differ only in the
        // number of workers.
        JobScheduler scheduler(workers, 16);
        std::vector<Animator*> animators;
        for (int i = 0; i < 64; ++i)
        {
            Animator* animator = i % 2 == 0 ? MakeAnimator("Generic", generic.controller)
                                            : MakeAnimator("Humanoid", humanoid.controller, 0, 0, humanoid.avatar);
            animator->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(float(i), 0, 0));
            humanoidcrowd::SetFloat(*animator, humanoidcrowd::kX, 0.03f * float(i));
            animators.push_back(animator);
        }
        for (int f = 0; f < 30; ++f)
        {
            // By frame 3 the animators have settled in their first state. The generic ones start
            // their transition here and finish it at frame 19, well inside the 30 frames.
            if (f == 3)
                for (Animator* animator : animators)
                    animator->SetTrigger(int(kGo));
            humanoidcrowd::UpdateAnimators(animators, kFrame, &scheduler);
        }
        std::vector<float> state;
        for (Animator* animator : animators)
        {
            const Transform& transform = *animator->GetGameObject().GetTransformPtr();
            for (const Transform* t : {&transform, static_cast<const Transform*>(&transform.GetChild(0))})
            {
                const Vector3f p = t->GetLocalPosition();
                const Quaternionf q = t->GetLocalRotation();
                // Seven floats for each of two transforms. With 64 animators a run yields 64 * 2 *
                // 7 = 896 values, always in the same order.
                state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            }
        }
        for (GameObject* go : m_Objects)
            DestroyObjectHighLevel(go);
        // The objects are already destroyed, so the list is emptied to keep the next run and
        // TearDown from destroying them again.
        m_Objects.clear();
        return state;
    };
    const std::vector<float> none = run(0);
    const std::vector<float> four = run(4);
    ASSERT_EQ(none.size(), four.size());
    // Compares bits, not values: a 0 against a -0 would count as a difference although == calls
    // them equal.
    EXPECT_EQ(0, std::memcmp(none.data(), four.data(), none.size() * sizeof(float)));
}

// ---------------------------------------------------------------------------------------------
// The data set and the lists

TEST_F(AnimatorWorld, ReloadingAfterAModeChangeMovesTheAnimatorBetweenLists)
{
    Assets assets;
    AnimatorManager& manager = *GetAnimatorManager();
    Animator* animator = MakeAnimator("Mover", assets.controller, 0, Animator::kUpdateAnimatePhysics);
    EXPECT_NE(-1, animator->GetFixedListIndex());
    const struct
    {
        int mode;
        bool fixed;
    } modes[] = {{0, false}, {1, true}, {2, false}, {3, false}, {1, true}, {-4, false}};
    // Mode 1 goes to the fixed-step list. The others, including the out-of-range 3 and -4, go to
    // the frame list, and the two sizes together stay at one, so the animator is never in both.
    for (const auto& m : modes)
    {
        animator->SetUpdateMode(m.mode);
        // The move between the lists is checked after this reload, not after SetUpdateMode alone.
        animator->AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_EQ(m.fixed ? 1u : 0u, manager.GetFixedList().size()) << "mode " << m.mode;
        EXPECT_EQ(m.fixed ? 0u : 1u, manager.GetFrameList().size()) << "mode " << m.mode;
    }
    animator->SetEnabled(false);
    EXPECT_EQ(0u, manager.GetFixedList().size() + manager.GetFrameList().size());
    EXPECT_TRUE(animator->HasControllerState()) << "disabling keeps the data set";
}

TEST_F(AnimatorWorld, RemovingFromAListMovesTheLastAnimatorIntoTheGap)
{
    Assets assets;
    AnimatorManager& manager = *GetAnimatorManager();
    Animator* a = MakeAnimator("A", assets.controller);
    Animator* b = MakeAnimator("B", assets.controller);
    Animator* c = MakeAnimator("C", assets.controller);
    // The list goes from A, B, C to C, B. The removal does not shift the rest, so the order is not
    // kept, and the moved animator must have its stored index updated or its own removal would hit
    // the wrong slot.
    a->SetEnabled(false);
    ASSERT_EQ(2u, manager.GetFrameList().size());
    EXPECT_EQ(c, manager.GetFrameList()[0]);
    EXPECT_EQ(0, c->GetFrameListIndex());
    EXPECT_EQ(1, b->GetFrameListIndex());
    EXPECT_EQ(-1, a->GetFrameListIndex());
}

TEST_F(AnimatorWorld, AnAnimatorDestroyedOnItsOwnLeavesTheList)
{
    Assets assets;
    AnimatorManager& manager = *GetAnimatorManager();
    Animator* a = MakeAnimator("A", assets.controller);
    Animator* b = MakeAnimator("B", assets.controller);
    ASSERT_EQ(2u, manager.GetFrameList().size());
    GameObject& go = a->GetGameObject();
    // Detached from its game object first and then destroyed alone. The object lives on until
    // TearDown, so the animator must leave the list by its own destruction.
    go.RemoveComponentAtIndex(go.GetComponentIndex(a));
    DestroySingleObject(a);
    ASSERT_EQ(1u, manager.GetFrameList().size());
    EXPECT_EQ(b, manager.GetFrameList()[0]);
    // Stepping the remaining animator shows that it still plays after the removal.
    Step({b});
    EXPECT_EQ(-32.0f, BoxX(*b));
}

TEST_F(AnimatorWorld, TheAvatarPlaceFollowsTheTransformWhenItMoves)
{
    Assets assets;
    Animator* animator = MakeAnimator("Mover", assets.controller);
    GameObject* parent = NewGameObjectWithTransform("Parent");
    m_Objects.push_back(parent);
    parent->GetTransformPtr()->SetLocalScale(Vector3f(2, 2, 2));
    Transform& transform = *animator->GetGameObject().GetTransformPtr();
    // A reference into the live data set. The checks below see each change of the transform as it
    // happens, without a step in between.
    const math::xform& x = animator->GetDataSet().m_AvatarMemory->m_AvatarX;
    transform.SetPosition(Vector3f(1, 2, 3));
    EXPECT_EQ(1.0f, x.t.x);
    EXPECT_EQ(3.0f, x.t.z);
    EXPECT_EQ(0.0f, x.t.w);
    // Already of unit length, 0.36 + 0.64 = 1, so normalising it would not change the expected
    // components.
    transform.SetRotationSafe(Quaternionf(0, 0.6f, 0, 0.8f));
    EXPECT_FLOAT_EQ(0.6f, x.q.y);
    EXPECT_FLOAT_EQ(0.8f, x.q.w);
    // The local scale of 1 is kept under a parent scaled by 2, so the world scale becomes 2.
    transform.SetParent(parent->GetTransformPtr(), SetParentOption::KeepLocalPose);
    EXPECT_FLOAT_EQ(2.0f, x.s.x) << "the lossy world scale";
    EXPECT_EQ(1.0f, x.s.w);
}

TEST_F(AnimatorWorld, ClearingTwiceIsHarmlessAndTheNextUseRebuilds)
{
    Assets assets;
    Animator* animator = MakeAnimator("Dancer", assets.controller);
    animator->ClearObject();
    // The first call has already released the data set, so this one must cope with null pointers.
    animator->ClearObject();
    EXPECT_EQ(nullptr, animator->GetDataSet().m_AvatarMemory);
    EXPECT_TRUE(animator->Prepare());
}

TEST_F(AnimatorWorld, TheDataSetLivesInOneBlockWhateverItWasBuiltAfter)
{
    Assets assets;
    // The first build holds the avatar part only; the controller's build outgrows its size.
    Animator* animator = MakeAnimator("Dancer", nullptr);
    animator->SetRuntimeAnimatorController(assets.controller);
    ASSERT_TRUE(animator->Prepare());
    for (int rebuild = 0; rebuild < 2; ++rebuild)
    {
        // The first pass checks the block after it had to grow for the controller, and the second
        // checks it after a clear and a fresh build.
        SCOPED_TRACE(rebuild);
        const Animator::TorvelDataSet& d = animator->GetDataSet();
        const torvel::memory::ChainedAllocator& block = animator->GetDataSetAllocator();
        EXPECT_EQ(1u, block.GetBlockCount());
        const std::vector<const void*> parts = {
            d.m_AvatarConstant,  d.m_AvatarInput,        d.m_AvatarOutput,           d.m_AvatarMemory,
            d.m_AvatarWorkspace, d.m_AnimationSetMemory, d.m_GenericBindingConstant, d.m_AvatarBindingConstant};
        // The addresses are compared as integers because < on pointers into different objects
        // gives no specified order. The smallest being non-null shows that none of the eight is
        // null.
        const auto [low, high] = std::minmax_element(parts.begin(), parts.end(), [](const void* a, const void* b) {
            return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
        });
        ASSERT_NE(nullptr, *low);
        // All the parts lie within the used size of one block. A part allocated elsewhere would
        // normally stretch this distance beyond it.
        EXPECT_LT(reinterpret_cast<std::uintptr_t>(*high) - reinterpret_cast<std::uintptr_t>(*low),
                  block.GetUsedSize());
        animator->ClearObject();
        EXPECT_EQ(0u, block.GetBlockCount()) << "clearing gives the block back";
        ASSERT_TRUE(animator->Prepare());
    }
    Step({animator});
    EXPECT_EQ(kParameterIsDone, animator->SetTrigger(int(kGo)));
    // The trigger is taken in the first frame and the blend ends 16 frames later, so after 20
    // frames the box rests at 32.
    for (int f = 0; f < 20; ++f)
        Step({animator});
    EXPECT_EQ(32.0f, BoxX(*animator)) << "the rebuilt data set plays";
}

TEST_F(AnimatorWorld, AnAvatarChangeClearsAndTheNextFrameReseedsTheAvatarPlace)
{
    Assets assets;
    auto* avatar = static_cast<Avatar*>(Object::Produce(ClassID(Avatar)));
    avatar->Reset();
    Animator* animator = MakeAnimator("Dancer", assets.controller, 0, 0, avatar);
    ASSERT_TRUE(animator->HasControllerState());
    animator->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(4, 5, 6));
    // Stands for a reload of the avatar. The animator points into the avatar's data, so it has to
    // be cleared at once and not at its next step.
    avatar->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FALSE(animator->HasControllerState()) << "the avatar's users heard it";
    // The step rebuilds the data set, and the new avatar memory starts from the transform's
    // position, (4, 5, 6), instead of the origin.
    Step({animator});
    ASSERT_TRUE(animator->HasControllerState());
    const math::float4& t = animator->GetDataSet().m_AvatarMemory->m_AvatarX.t;
    EXPECT_EQ(4.0f, t.x);
    EXPECT_EQ(6.0f, t.z);
    DestroySingleObject(avatar);
    EXPECT_FALSE(animator->HasControllerState()) << "a destroyed avatar clears as well";
}

TEST_F(AnimatorWorld, WithoutAControllerConstantOnlyTheAvatarPartIsBuilt)
{
    auto* empty = static_cast<AnimatorController*>(Object::Produce(ClassID(AnimatorController)));
    // A reset controller without built data: the reference is valid, but there is no constant to
    // play.
    empty->Reset();
    Animator* animator = MakeAnimator("Empty", empty);
    EXPECT_NE(nullptr, animator->GetDataSet().m_AvatarMemory);
    EXPECT_TRUE(animator->GetDataSet().m_OwnsAvatarConstant) << "the default avatar";
    // Prepare reports whether the animator can play, not whether anything was built. The avatar
    // part exists here and the answer is still false.
    EXPECT_FALSE(animator->Prepare());
    EXPECT_NE(-1, animator->GetFrameListIndex()) << "a controller reference admits it to the list";
    // An animator that is listed but cannot play must get through both phases without touching the
    // missing controller state.
    Step({animator});
    EXPECT_EQ(kAnimatorNotInitialized, animator->SetTrigger(int(kGo)));
    DestroySingleObject(empty);
}

TEST_F(AnimatorWorld, AnAnimatorDeactivatedBetweenThePhasesIsSkippedByTheWrite)
{
    Assets assets;
    Animator* a = MakeAnimator("A", assets.controller);
    Animator* b = MakeAnimator("B", assets.controller);
    Box(*a).SetLocalPosition(Vector3f(100, 0, 0));
    std::vector<Animator*> list = {a, b};
    Animator::UpdateAvatars(list.data(), list.size(), kFrame, true, false, 0);
    // The same list goes to both phases, so the second still contains A, whose data set is gone by
    // then.
    a->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_FALSE(a->HasControllerState());
    Animator::UpdateAvatars(list.data(), list.size(), kFrame, false, true, 0);
    EXPECT_EQ(100.0f, BoxX(*a)) << "the cleared animator was skipped";
    EXPECT_EQ(-32.0f, BoxX(*b));
}

// ---------------------------------------------------------------------------------------------
// Override controller

class OverrideClips : public AnimatorWorld
{
protected:
    AnimationClip* Clip(const char* name, float x = 1)
    {
        auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
        BuildHoldClip(*clip, x);
        clip->SetName(name);
        // The fixture owns the clips. An animator or override controller that plays one does not
        // free it.
        m_Clips.push_back(clip);
        return clip;
    }
    void TearDown() override
    {
        // The clips go before the base class destroys the game objects. Override controllers are
        // destroyed by the tests themselves, before this runs.
        for (AnimationClip* clip : m_Clips)
            DestroySingleObject(clip);
        AnimatorWorld::TearDown();
    }
    std::vector<AnimationClip*> m_Clips;
};

TEST_F(OverrideClips, TheFirstMatchingRowSubstitutesEveryListingOfTheClip)
{
    Assets assets;
    AnimationClip* low = assets.clips[0];
    AnimationClip* high = assets.clips[1];
    AnimationClip* first = Clip("First");
    AnimationClip* second = Clip("Second");
    // The base lists the low clip twice.
    assets.controller->SetAnimationClips(
        {PPtr<AnimationClip>(low), PPtr<AnimationClip>(high), PPtr<AnimationClip>(low)});
    auto* override = static_cast<AnimatorOverrideController*>(Object::Produce(ClassID(AnimatorOverrideController)));
    override->Reset();
    override->SetController(assets.controller);
    // Of the two rows for the low clip, the first wins. The high clip's row has no replacement.
    // The last row would turn "Second" into "First", but the base does not list "Second", so it
    // has no effect.
    override->GetClips().push_back({PPtr<AnimationClip>(low), PPtr<AnimationClip>(first)});
    override->GetClips().push_back({PPtr<AnimationClip>(low), PPtr<AnimationClip>(second)});
    override->GetClips().push_back({PPtr<AnimationClip>(high), PPtr<AnimationClip>()});
    override->GetClips().push_back({PPtr<AnimationClip>(second), PPtr<AnimationClip>(first)});
    // The base lists low, high, low. Played clips come out as first, high, first, and registered
    // ones as first, null, first: a null replacement falls back to the base clip for playing only.
    const std::vector<PPtr<AnimationClip>> played = override->GetAnimationClips();
    const std::vector<PPtr<AnimationClip>> registered = override->GetAnimationClipsToRegister();
    ASSERT_EQ(3u, played.size());
    ASSERT_EQ(3u, registered.size());
    EXPECT_EQ(first, played[0].Resolve());
    EXPECT_EQ(high, played[1].Resolve()) << "a null replacement plays the base clip";
    EXPECT_EQ(first, played[2].Resolve());
    EXPECT_EQ(first, registered[0].Resolve());
    EXPECT_EQ(0, registered[1].GetInstanceID()) << "the stored null is registered";
    EXPECT_EQ(first, registered[2].Resolve());
    // The override controller has no state machine of its own and passes on the base's constant.
    EXPECT_EQ(assets.controller->GetAsset(), override->GetAsset());
    DestroySingleObject(override);
}

TEST_F(OverrideClips, AnAnimatorPlaysTheSubstitutedClipsAndLetsGoBeforeTheyAreRebuilt)
{
    Assets assets;
    AnimationClip* replacement = Clip("Replacement", 12);
    auto* override = static_cast<AnimatorOverrideController*>(Object::Produce(ClassID(AnimatorOverrideController)));
    override->Reset();
    override->SetController(assets.controller);
    // Replaces the clip of state A only, so without a trigger the box stands at the replacement's
    // 12 instead of -32.
    override->GetClips().push_back({PPtr<AnimationClip>(assets.clips[0]), PPtr<AnimationClip>(replacement)});
    override->AwakeFromLoad(kDidLoadFromDisk);
    Animator* animator = MakeAnimator("Dancer", override);
    ASSERT_TRUE(animator->HasControllerState());
    Step({animator});
    EXPECT_EQ(12.0f, BoxX(*animator));
    // The replacement is loaded again: the override controller drops its bindings, and the
    // animator that holds them clears first.
    replacement->AwakeFromLoad(kDidLoadFromDisk);
    // Dropping the bindings must clear the animators that use them first, or their data sets would
    // point into freed memory.
    override->ClearAsset();
    EXPECT_FALSE(animator->HasControllerState());
    Step({animator});
    EXPECT_TRUE(animator->HasControllerState()) << "rebuilt on next use";
    // Destroying the controller has the same effect on its users as clearing it: the animator
    // gives up its data set while it is still alive itself.
    DestroySingleObject(override);
    EXPECT_FALSE(animator->HasControllerState());
}

TEST_F(OverrideClips, AReloadedTableIsPlayedByTheNextFrame)
{
    Assets assets;
    AnimationClip* first = Clip("First", 1);
    AnimationClip* second = Clip("Second", 2);
    auto* override = static_cast<AnimatorOverrideController*>(Object::Produce(ClassID(AnimatorOverrideController)));
    override->Reset();
    override->SetController(assets.controller);
    override->GetClips().push_back({PPtr<AnimationClip>(assets.clips[0]), PPtr<AnimationClip>(first)});
    override->AwakeFromLoad(kDidLoadFromDisk);
    Animator* animator = MakeAnimator("Dancer", override);
    Step({animator});
    EXPECT_EQ(1.0f, BoxX(*animator));
    // Edits the stored row in place. The animator still holds bindings to the old clip until the
    // load below makes its users clear, and the next step then builds with the new one and gives
    // 2.
    override->GetClips()[0].m_OverrideClip = second;
    override->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FALSE(animator->HasControllerState()) << "the users heard the load";
    Step({animator});
    EXPECT_EQ(2.0f, BoxX(*animator));
    DestroySingleObject(override);
}

TEST_F(OverrideClips, WithoutABaseControllerTheTableIsEmptied)
{
    AnimationClip* clip = Clip("Any");
    auto* override = static_cast<AnimatorOverrideController*>(Object::Produce(ClassID(AnimatorOverrideController)));
    override->Reset();
    // The row is valid in itself, so the table can only end up empty because the controller has no
    // base.
    override->GetClips().push_back({PPtr<AnimationClip>(clip), PPtr<AnimationClip>(clip)});
    EXPECT_EQ(nullptr, override->GetAsset());
    EXPECT_EQ("", override->StringFromID(kGo));
    EXPECT_TRUE(override->GetAnimationClips().empty());
    // Without a base, each query answers with null or an empty result instead of following the
    // missing controller.
    EXPECT_EQ(nullptr, override->GetAnimationSetBindings());
    EXPECT_TRUE(override->GetClips().empty());
    DestroySingleObject(override);
}

TEST_F(OverrideClips, TheStoredTableRoundTrips)
{
    AnimationClip* a = Clip("A");
    AnimationClip* b = Clip("B");
    auto* written = static_cast<AnimatorOverrideController*>(Object::Produce(ClassID(AnimatorOverrideController)));
    written->Reset();
    written->SetName("Over");
    written->GetClips().push_back({PPtr<AnimationClip>(a), PPtr<AnimationClip>(b)});
    // The expected layout: the aligned name, the absent base controller as two zeros, the number
    // of rows, then the row's original and replacement. A reference takes two ints, the instance
    // ID and a 0.
    std::vector<uint8_t> expected;
    PutAlignedString(expected, "Over");
    PutInt(expected, 0);
    PutInt(expected, 0);
    PutInt(expected, 1);
    for (AnimationClip* clip : {a, b})
    {
        PutInt(expected, clip->GetInstanceID());
        PutInt(expected, 0);
    }
    const std::vector<UInt8> bytes = WriteToBytes(*written);
    EXPECT_EQ(expected, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    auto* read = static_cast<AnimatorOverrideController*>(Object::Produce(ClassID(AnimatorOverrideController)));
    ReadBackFromBytes(*read, bytes);
    ASSERT_EQ(1u, read->GetClips().size());
    // The reference is resolved by the instance ID that was read back, so it finds the same clip
    // object that was written.
    EXPECT_EQ(b, read->GetClips()[0].m_OverrideClip.Resolve());
    DestroySingleObject(read);
    DestroySingleObject(written);
}

// ---------------------------------------------------------------------------------------------
// Stored form

TEST_F(AnimatorWorld, TheStoredFormIsVersionThreeWithItsAlignments)
{
    Assets assets;
    auto* avatar = static_cast<Avatar*>(Object::Produce(ClassID(Avatar)));
    avatar->Reset();
    // Not attached to a game object, which is why the expected bytes start with an empty
    // reference.
    auto* written = static_cast<Animator*>(Object::Produce(ClassID(Animator)));
    written->Reset();
    written->SetAvatar(avatar);
    written->SetRuntimeAnimatorController(assets.controller);
    written->SetCullingMode(1);
    written->SetUpdateMode(2);
    written->SetApplyRootMotion(false);
    written->SetHasTransformHierarchy(false);
    written->SetAllowConstantClipSamplingOptimization(false);
    std::vector<uint8_t> expected;
    PutInt(expected, 0); // m_GameObject
    PutInt(expected, 0);
    // One byte of value and three of padding, so the references after it start on a multiple of
    // four.
    expected.insert(expected.end(), {1, 0, 0, 0}); // m_Enabled, aligned
    PutInt(expected, avatar->GetInstanceID());
    PutInt(expected, 0);
    PutInt(expected, assets.controller->GetInstanceID());
    PutInt(expected, 0);
    PutInt(expected, 1);
    PutInt(expected, 2);
    expected.insert(expected.end(), {0, 0, 0, 0}); // m_ApplyRootMotion, aligned
    expected.insert(expected.end(), {0, 0});       // the last two, not aligned
    const std::vector<UInt8> bytes = WriteToBytes(*written);
    EXPECT_EQ(expected, std::vector<uint8_t>(bytes.begin(), bytes.end()));

    // The last six bytes are root motion, three of padding, transform hierarchy and clip sampling.
    // This turns on the last flag and the next line the first, while the hierarchy flag between
    // them stays 0. A reader that skipped the padding would mix them up.
    expected[expected.size() - 1] = 1;
    expected[expected.size() - 6] = 1;
    auto* read = static_cast<Animator*>(Object::Produce(ClassID(Animator)));
    ReadBackFromBytes(*read, std::vector<UInt8>(expected.begin(), expected.end()));
    EXPECT_EQ(avatar, read->GetAvatar());
    EXPECT_EQ(assets.controller, read->GetRuntimeAnimatorController());
    EXPECT_EQ(1, read->GetCullingMode());
    EXPECT_EQ(2, read->GetUpdateMode());
    EXPECT_TRUE(read->GetApplyRootMotion());
    EXPECT_FALSE(read->GetHasTransformHierarchy());
    EXPECT_TRUE(read->GetAllowConstantClipSamplingOptimization());
    read->Reset();
    EXPECT_EQ(0, read->GetCullingMode());
    EXPECT_TRUE(read->GetHasTransformHierarchy());
    EXPECT_TRUE(read->GetAllowConstantClipSamplingOptimization()) << "reset leaves it";
    // The animators go before the avatar that they refer to.
    DestroySingleObject(read);
    DestroySingleObject(written);
    DestroySingleObject(avatar);
}
} // namespace
