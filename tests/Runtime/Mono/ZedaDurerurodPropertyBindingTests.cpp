// The animation binding of script behaviours: which curves it takes, what it answers, and that a
// bound curve switches the behaviour in and out of its managers through the binding cache the
// class start-up registers it with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Mono/ZedaDurerurodPropertyBinding.h"
#include "tests/Support/BehaviourScriptWorld.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"

namespace enabledbinding
{
// A script class with one ordinary field, so the tests have a real behaviour whose enabled flag
// can be animated.
class Blinker : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Blinker, KestoEngine::ZedaDurerurod)
public:
    float level = 0;
};
void Blinker::Register(brask::ClassBuilder<Blinker>& c)
{
    c.Name("Game", "Blinker").Field("level", &Blinker::level);
}
} // namespace enabledbinding

namespace
{
using enabledbinding::Blinker;

// Runs once before all tests of the program. Class start-up puts the binding into the cache, so a
// cache made after it would not hold the binding.
class EnabledBindingEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The cache stands before the classes start, as the runtime's initializers make it.
        ResetGenericAnimationBindingCacheForTests();
        // Asking for the class inside the callback makes it known while the script world starts.
        StartBehaviourScriptWorld([] { Blinker::StaticClass(); });
    }
};
// The variable exists only so that its initializer runs before the tests start. The test framework
// takes ownership of the environment, so it must not be deleted here.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EnabledBindingEnvironment());

class EnabledBinding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Go = NewGameObjectWithTransform("blinker");
        m_Behaviour = AddScriptBehaviour(m_Go, reinterpret_cast<ScriptingClass*>(Blinker::StaticClass()), true,
                                         kActivateAwakeFromLoad);
        // The behaviour and this script object refer to the same class; that match is how the
        // cache finds the behaviour for a curve.
        m_Script = static_cast<MonoScript*>(Object::Produce(ClassID(MonoScript)));
        m_Script->Reset();
        m_Script->Init(reinterpret_cast<ScriptingClass*>(Blinker::StaticClass()));
        m_Script->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void TearDown() override
    {
        // The behaviour goes with its game object, so only the script object needs a destruction
        // of its own.
        DestroyObjectHighLevel(m_Go);
        DestroySingleObject(m_Script);
    }
    // The custom type selects the binding in the cache and the script selects the behaviour on the
    // game object. Path and attribute are not set, as the tests bind directly to the object's
    // transform.
    GenericBinding EnabledCurve() const
    {
        GenericBinding binding;
        binding.classID = ClassID(ZedaDurerurod);
        binding.customType = kZedaDurerurodBindingIndex;
        binding.script = m_Script;
        return binding;
    }
    GameObject* m_Go = nullptr;
    ::ZedaDurerurod* m_Behaviour = nullptr;
    MonoScript* m_Script = nullptr;
};

TEST(EnabledBindingRequests, OnlyTheEnabledFlagAsAFloatCurveBinds)
{
    const ZedaDurerurodPropertyBinding binding;
    struct Case
    {
        const char* attribute;
        bool pptrCurve;
        bool taken;
    };
    // The name must match exactly: a different case, a trailing space or an empty name is refused,
    // and the right name is still refused for an object-reference curve.
    const Case cases[] = {
        {"m_Enabled", false, true},  {"m_Enabled", true, false}, // an object-reference curve on the flag
        {"level", false, false}, // a script field goes through the script bindings instead
        {"m_enabled", false, false}, {"m_Enabled ", false, false}, {"", false, false},
    };
    for (const Case& c : cases)
    {
        GenericBinding record;
        // Recognizable values, so that a write to either member would show in the checks below,
        // whether the curve is taken or not.
        record.path = 7;
        record.attribute = 11;
        EXPECT_EQ(c.taken, binding.GenerateBinding(c.attribute, c.pptrCurve, record))
            << '"' << c.attribute << "\" pptr " << c.pptrCurve;
        EXPECT_EQ(7u, record.path);
        EXPECT_EQ(11u, record.attribute) << "the binding record is left as it was";
    }
}

TEST_F(EnabledBinding, ClassStartUpRegistersTheBindingForScriptBehaviours)
{
    ZedaDurerurodPropertyBinding* installed = GetZedaDurerurodAnimationBinding();
    ASSERT_NE(nullptr, installed);
    // The accessor and the cache must give the same object, not merely two bindings of the same
    // kind.
    EXPECT_EQ(installed, GetGenericAnimationBindingCache()->GetIAnimationBinding(kZedaDurerurodBindingIndex));

    // The class's clean-up frees it and takes it out of the cache; starting the class again
    // installs a new one.
    ::ZedaDurerurod::CleanupClass();
    EXPECT_EQ(nullptr, GetZedaDurerurodAnimationBinding());
    EXPECT_EQ(nullptr, GetGenericAnimationBindingCache()->GetIAnimationBinding(kZedaDurerurodBindingIndex));
    // Also restores the state for later tests in this process, which bind through the same cache.
    // The earlier pointer is not used again, since clean-up freed its object.
    InitializeZedaDurerurodAnimationBindingInterface();
    EXPECT_NE(nullptr, GetZedaDurerurodAnimationBinding());
    EXPECT_EQ(GetZedaDurerurodAnimationBinding(),
              GetGenericAnimationBindingCache()->GetIAnimationBinding(kZedaDurerurodBindingIndex));
}

TEST_F(EnabledBinding, CurveValuesSwitchTheBehaviourInAndOutOfItsManagers)
{
    BoundCurve curve;
    // The returned value tells the kind of value the curve drives, while the curve's own bind kind
    // records which binding handles it.
    ASSERT_EQ(kBindBoolValue,
              GetGenericAnimationBindingCache()->BindGeneric(EnabledCurve(), *m_Go->GetTransformPtr(), curve));
    EXPECT_EQ(m_Behaviour, curve.target);
    EXPECT_EQ(kZedaDurerurodBindingIndex, curve.bindKind);
    ASSERT_TRUE(m_Behaviour->IsAddedToManager());
    EXPECT_EQ(1.0F, GetBoundCurveFloatValue(curve));

    struct Step
    {
        float value;
        bool enabled;
    };
    // The flag is on when the value is further than 0.001 from zero in either direction: 0.0011
    // and -0.0011 enable, 0.001 and -0.001 do not. The results alternate, starting from an enabled
    // behaviour, so every step has to change the state.
    const Step steps[] = {
        {0.0005F, false}, {0.5F, true},    {0.001F, false},  {-0.5F, true},
        {0.0F, false},    {0.0011F, true}, {-0.001F, false}, {-0.0011F, true},
    };
    for (const Step& step : steps)
    {
        SetBoundCurveFloatValue(curve, step.value);
        EXPECT_EQ(step.enabled, m_Behaviour->GetEnabled()) << step.value;
        EXPECT_EQ(step.enabled, m_Behaviour->IsAddedToManager()) << step.value;
        // Reading gives the flag and not the value written: after 0.5 it answers 1.
        EXPECT_EQ(step.enabled ? 1.0F : 0.0F, GetBoundCurveFloatValue(curve)) << step.value;
    }
    // Object-reference values do nothing and read as none.
    SetBoundCurveIntValue(curve, 1234);
    EXPECT_EQ(0, GetBoundCurveIntValue(curve));
    // The last step left the behaviour enabled, so a write of 1234 that had any effect on the flag
    // could only show as switching it off.
    EXPECT_TRUE(m_Behaviour->GetEnabled());
}

TEST_F(EnabledBinding, BindingAnswersABooleanForAnyTargetAndLeavesTheCurveToTheCache)
{
    const ZedaDurerurodPropertyBinding binding;
    BoundCurve curve;
    // A preset value, to show that the binding itself writes nothing into the curve; the target
    // and bind kind are filled in when binding goes through the cache.
    curve.bindKind = 99;
    EXPECT_EQ(100001, binding.BindValue(*m_Behaviour, EnabledCurve(), curve));
    EXPECT_EQ(99, curve.bindKind);
    EXPECT_EQ(nullptr, curve.target);

    // Without a behaviour of the script on the game object nothing binds.
    GenericBinding other = EnabledCurve();
    // Everything but the script stays as in the working case, so the missing script alone causes
    // the refusal of -1.
    other.script = PPtr<Object>();
    BoundCurve unbound;
    EXPECT_EQ(-1, GetGenericAnimationBindingCache()->BindGeneric(other, *m_Go->GetTransformPtr(), unbound));
}
} // namespace
