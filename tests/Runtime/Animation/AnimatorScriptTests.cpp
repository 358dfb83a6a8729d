// Animators and the script behaviours of their game objects: every animator of a list fires its
// clips' events before any of them moves, a script's "OnAnimatorMove" takes the place of the
// built-in motion, and a script that turns its object off in an
// event drops that animator from the rest of the update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/torvel/crc32.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "tests/Support/BehaviourScriptWorld.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"
#include "tests/Support/TriggerControllers.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace animatorscripts
{
using RecordedFrames::Record;

::GameObject* OwnerOf(const KestoEngine::ZedaDurerurod& script)
{
    // Goes from the script object to its engine-side component by instance ID, and from there to
    // the game object. The lookup is not checked for null, so the component must still exist when
    // a method calls this.
    return static_cast<::ZedaDurerurod*>(::Object::IDToPointer(script.GetInstanceID()))->GetGameObjectPtr();
}

// Records the events and callbacks of its object, each under the object's name.
class Dancer : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Dancer, KestoEngine::ZedaDurerurod)
public:
    void Hit() { Record(std::string("event ") + OwnerOf(*this)->GetName()); }
    void OnAnimatorMove() { Record(std::string("move ") + OwnerOf(*this)->GetName()); }
    void OnAnimatorIK(int32_t layer) { Record(std::string("ik ") + std::to_string(layer)); }
    void Leave()
    {
        // Recorded before the deactivation, because turning the object off clears its animator
        // while the update that fired the event is still running.
        Record(std::string("leave ") + OwnerOf(*this)->GetName());
        OwnerOf(*this)->Deactivate(kNormalDeactivate);
    }
};

void Dancer::Register(brask::ClassBuilder<Dancer>& c)
{
    // Events and engine messages reach a method through the name registered here. "Hit" and
    // "Leave" must match the strings passed to EventController, and registering "OnAnimatorMove"
    // is what makes this script take over the motion.
    c.Name("Game", "Dancer")
        .Method("Hit", &Dancer::Hit)
        .Method("OnAnimatorMove", &Dancer::OnAnimatorMove)
        .Method("OnAnimatorIK", &Dancer::OnAnimatorIK)
        .Method("Leave", &Dancer::Leave);
}

// Only the event; the object's motion stays built-in.
class Listener : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Listener, KestoEngine::ZedaDurerurod)
public:
    void Hit() { Record(std::string("event ") + OwnerOf(*this)->GetName()); }
};

void Listener::Register(brask::ClassBuilder<Listener>& c)
{
    // With no "OnAnimatorMove" registered, the object's message mask lacks bit 64 and the animator
    // does not call the script for the move.
    c.Name("Game", "Listener").Method("Hit", &Listener::Hit);
}
} // namespace animatorscripts

namespace
{
using namespace animatorscripts;
using Seq = std::vector<std::string>;
// One frame is 0.015625 s, longer than the event time of 0.01 s, so the first step passes the
// event and the second starts behind it.
constexpr float kFrame = 1.0f / 64;

class AnimatorScriptEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Runs once, before the first test. Both script classes are named in the callback so that
        // they exist before Make asks for them.
        StartBehaviourScriptWorld([] {
            Dancer::StaticClass();
            Listener::StaticClass();
        });
    }
};
// GoogleTest takes ownership of these objects. It sets environments up in the order they were
// added and tears them down in reverse, so the collecting one below finishes before this one.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new AnimatorScriptEnvironment());
const ::testing::Environment* const kCollect = ::testing::AddGlobalTestEnvironment(new CollectScriptObjectsAtTheEnd());

// One state playing a clip that holds the child "Box" at x 5 and calls `event` at 0.01 s.
struct EventController
{
    AnimationClip* clip = nullptr;
    AnimatorController* controller = nullptr;

    explicit EventController(const char* event)
    {
        clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
        clip->Reset();
        triggercontrollers::BuildDenseClip(*clip, {triggercontrollers::PositionBinding("Box")}, [](int) {
            return std::vector<float>{5, 0, 0};
        });
        // The event has to be in the clip before AwakeFromLoad, so that the load already sees it.
        AnimationEvent hit;
        hit.time = 0.01f;
        hit.functionName = event;
        clip->GetEvents().push_back(hit);
        clip->AwakeFromLoad(kDefaultAwakeFromLoad);
        controller = static_cast<AnimatorController*>(Object::Produce(ClassID(AnimatorController)));
        controller->Reset();
        triggercontrollers::BuildOneStateController(*controller, clip);
        controller->AwakeFromLoad(kDidLoadFromDisk);
    }
    ~EventController()
    {
        // The controller goes before the clip it plays. This runs at the end of the test body,
        // ahead of the fixture's TearDown, so the animators are still alive when their controller
        // is destroyed.
        DestroySingleObject(controller);
        DestroySingleObject(clip);
    }
};

class AnimatorScripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordedFrames::ResetFrames();
        AnimatorManager::ResetForTests();
    }
    void TearDown() override
    {
        for (GameObject* go : m_Objects)
            DestroyObjectHighLevel(go);
        AnimatorManager::ResetForTests();
        // The script objects are garbage collected. Collecting up to the oldest generation and
        // running the finalizers, after the game objects are gone, keeps one test's scripts from
        // lingering into the next.
        brask_gc_collect(brask_gc_max_generation());
        brask_gc_invoke_finalizers();
    }
    template <class Script> Animator* Make(const char* name, RuntimeAnimatorController* controller)
    {
        GameObject* go = NewGameObjectWithTransform(name);
        m_Objects.push_back(go);
        // The child must exist before the animator binds the path "Box", and it must be the first
        // child because BoxX reads child 0.
        NewGameObjectWithTransform("Box", true, go);
        // Added ahead of the animator, so the object already answers for the script's messages
        // when the animator joins it.
        AddScriptBehaviour(go, reinterpret_cast<ScriptingClass*>(Script::StaticClass()), true, kActivateAwakeFromLoad);
        auto* animator = static_cast<Animator*>(AddComponent(*go, ClassID(Animator)));
        animator->SetRuntimeAnimatorController(controller);
        animator->AwakeFromLoad(kDefaultAwakeFromLoad);
        return animator;
    }
    static Seq Recorded()
    {
        Seq plain;
        // A recorded tag may carry a suffix from '@' on, which is cut off. Without an '@', find
        // returns npos and substr keeps the whole tag.
        for (const std::string& tag : RecordedFrames::gEvents)
            plain.push_back(tag.substr(0, tag.find('@')));
        return plain;
    }
    static void Step(std::vector<Animator*> animators)
    {
        // The first call runs the FK-and-move phase, where events and moves fire, and the second
        // retargets, runs IK and writes the transforms. Both get the same list, so an animator
        // cleared in the first must be skipped by the second.
        Animator::UpdateAvatars(animators.data(), animators.size(), kFrame, true, false, 0);
        Animator::UpdateAvatars(animators.data(), animators.size(), kFrame, false, true, 0);
    }
    static float BoxX(Animator& animator)
    {
        return animator.GetGameObject().GetTransformPtr()->GetChild(0).GetLocalPosition().x;
    }

    std::vector<GameObject*> m_Objects;
};

TEST_F(AnimatorScripts, EveryAnimatorFiresItsEventsBeforeAnyMoves)
{
    EventController assets("Hit");
    Animator* a = Make<Dancer>("A", assets.controller);
    Animator* b = Make<Dancer>("B", assets.controller);
    Step({a, b});
    // Both events come before both moves. If each animator were finished in turn, the log would
    // read "event A", "move A", "event B", "move B".
    EXPECT_EQ((Seq{"event A", "event B", "move A", "move B"}), Recorded());
    EXPECT_EQ(5.0f, BoxX(*a));
    EXPECT_EQ(5.0f, BoxX(*b));
    RecordedFrames::gEvents.clear();
    // This step covers clip time 0.015625 to 0.03125 s, which no longer contains the event at 0.01
    // s.
    Step({a, b});
    EXPECT_EQ((Seq{"move A", "move B"}), Recorded()) << "the event lies behind the clip time now";
}

TEST_F(AnimatorScripts, AScriptWithoutTheMoveMethodHearsOnlyItsEvents)
{
    EventController assets("Hit");
    Animator* listener = Make<Listener>("L", assets.controller);
    Step({listener});
    EXPECT_EQ((Seq{"event L"}), Recorded());
    EXPECT_EQ(0, listener->GetGameObject().GetSupportedMessages() & 64);
}

TEST_F(AnimatorScripts, AnEventThatTurnsItsObjectOffDropsTheAnimatorFromTheRestOfTheUpdate)
{
    EventController leaving("Leave");
    EventController staying("Hit");
    Animator* a = Make<Dancer>("A", leaving.controller);
    Animator* b = Make<Dancer>("B", staying.controller);
    Step({a, b});
    // There is no "move A", since the event cleared that animator. B comes later in the same list
    // and still gets its event, its move and its write.
    EXPECT_EQ((Seq{"leave A", "event B", "move B"}), Recorded());
    EXPECT_FALSE(a->HasControllerState());
    EXPECT_EQ(0.0f, BoxX(*a)) << "never written";
    EXPECT_EQ(5.0f, BoxX(*b));
}
} // namespace
