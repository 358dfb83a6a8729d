// KestoEngine.AnimationCurve over its engine curve: made by either constructor (the runtime's
// default constructor too, which the script serializer runs), keys copied and sorted with keys of
// one time kept, evaluation, and the curve's life: freed once, then "GetRef" from Evaluate.
#include <string>
#include <vector>

#include "Runtime/Math/AnimationCurve.h"
#include "ScriptTestSupport.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/MathBindings.h"
#include "scripting-api/math/AnimationCurve.h"

void RegisterAllStrippedInternalCalls();

namespace
{
using KestoEngine::AnimationCurve;
using KestoEngine::Keyframe;

class ScriptCurves : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartScriptRuntimeOnce();
        RegisterAllStrippedInternalCalls();
    }
    static AnimationCurve::KeyArray* Keys(const std::vector<Keyframe>& keys)
    {
        auto* array = AnimationCurve::KeyArray::New(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
            array->Data()[i] = keys[i];
        return array;
    }
    static const ::AnimationCurve& Engine(AnimationCurve* curve)
    {
        return *reinterpret_cast<const ::AnimationCurve*>(curve->m_Ptr);
    }
};

TEST_F(ScriptCurves, EitherConstructorMakesTheEngineCurveAtOnce)
{
    AnimationCurve* empty = AnimationCurve::New(nullptr);
    ASSERT_NE(0, empty->m_Ptr) << "made by the constructor, before any use";
    EXPECT_EQ(0, Engine(empty).GetKeyCount());
    EXPECT_EQ(kWrapClamp, Engine(empty).GetPreInfinity());
    EXPECT_EQ(kWrapClamp, Engine(empty).GetPostInfinity());
    EXPECT_EQ(0.0f, empty->Evaluate(3.0f));

    // The runtime's default constructor, as the script serializer runs it on a field's new curve:
    // the serializer then fills the engine curve the constructor made.
    auto* defaulted = static_cast<AnimationCurve*>(brask_object_new(AnimationCurve::StaticClass()));
    ASSERT_EQ(0, defaulted->m_Ptr);
    BraskObject* exception = nullptr;
    brask_runtime_object_init_exception(defaulted, &exception);
    EXPECT_EQ(nullptr, exception);
    ASSERT_NE(0, defaulted->m_Ptr);
    EXPECT_EQ(0, defaulted->get_length());
}

TEST_F(ScriptCurves, KeysAreCopiedAndSortedByTimeKeepingKeysOfOneTime)
{
    struct Case
    {
        const char* name;
        std::vector<Keyframe> keys;
        std::vector<float> sortedTimes;
        float valueSum; // every key's value kept
    };
    const Case cases[] = {
        {"times 1, 0, 0.5", {{1, 10, 0, 0}, {0, 0, 0, 0}, {0.5f, 5, 0, 0}}, {0, 0.5f, 1}, 15},
        {"two keys at 1", {{1, 3, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}}, {0, 1, 1}, 4},
        {"already sorted", {{0, 0, 0, 0}, {2, 4, 0, 0}}, {0, 2}, 4},
        {"one key", {{4, 7, 0, 0}}, {4}, 7},
        {"none", {}, {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (bool throughSetter : {false, true})
        {
            SCOPED_TRACE(throughSetter ? "keys set later" : "keys given to the constructor");
            AnimationCurve::KeyArray* given = Keys(c.keys);
            AnimationCurve* curve = AnimationCurve::New(throughSetter ? nullptr : given);
            if (throughSetter)
                curve->set_keys(given);
            // The curve holds copies: changing the array afterwards changes nothing.
            if (given->Length() > 0)
                given->Data()[0].m_Value = 99;
            ASSERT_EQ(int32_t(c.sortedTimes.size()), curve->get_length());
            AnimationCurve::KeyArray* read = curve->get_keys();
            ASSERT_EQ(c.sortedTimes.size(), read->Length());
            float sum = 0;
            for (size_t i = 0; i < c.sortedTimes.size(); ++i)
            {
                EXPECT_EQ(c.sortedTimes[i], read->Data()[i].m_Time) << "key " << i;
                sum += read->Data()[i].m_Value;
            }
            EXPECT_EQ(c.valueSum, sum);
        }
    }
}

TEST_F(ScriptCurves, UnsortedKeysEvaluateAsTheSortedCurve)
{
    AnimationCurve* unsorted = AnimationCurve::New(Keys({{1, 10, 20, 0}, {0, 0, 0, 5}, {0.5f, 3, 8, 8}}));
    AnimationCurve* sorted = AnimationCurve::New(Keys({{0, 0, 0, 5}, {0.5f, 3, 8, 8}, {1, 10, 20, 0}}));
    for (float t : {-1.0f, 0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f, 2.0f})
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(sorted->Evaluate(t), unsorted->Evaluate(t));
    }
    // At the keys the curve passes through them; outside it clamps.
    EXPECT_FLOAT_EQ(3.0f, unsorted->Evaluate(0.5f));
    EXPECT_FLOAT_EQ(0.0f, unsorted->Evaluate(-1.0f));
    EXPECT_FLOAT_EQ(10.0f, unsorted->Evaluate(2.0f));
    EXPECT_GT(unsorted->Evaluate(0.75f), 3.0f);
    EXPECT_LT(unsorted->Evaluate(0.75f), 10.0f);
}

TEST_F(ScriptCurves, AFreedCurveRaisesGetRefFromEvaluateAndIsFreedOnce)
{
    AnimationCurve* curve = AnimationCurve::New(Keys({{0, 1, 0, 0}}));
    const size_t held = HeldAnimationCurveCount();
    ASSERT_LE(1u, held);
    curve->Finalize();
    EXPECT_EQ(0, curve->m_Ptr);
    EXPECT_EQ(held - 1, HeldAnimationCurveCount());
    curve->Finalize(); // a second release does nothing
    EXPECT_EQ(held - 1, HeldAnimationCurveCount());
    EXPECT_EQ((Raised{"System.NullReferenceException", "GetRef"}), CatchScriptException([&] { curve->Evaluate(0); }));

    // A curve object that no constructor ran has none either.
    auto* bare = static_cast<AnimationCurve*>(brask_object_new(AnimationCurve::StaticClass()));
    EXPECT_EQ((Raised{"System.NullReferenceException", "GetRef"}), CatchScriptException([&] { bare->Evaluate(0); }));
    EXPECT_EQ((Raised{"System.NullReferenceException", "GetRef"}),
              CatchScriptException([] { AnimationCurve_CUSTOM_Evaluate(nullptr, 0); }));
}

TEST_F(ScriptCurves, EveryKeyResolvesWithAndWithoutItsParameterList)
{
    const char* const keys[][2] = {
        {"KestoEngine.AnimationCurve::Init", "(KestoEngine.Keyframe[])"},
        {"KestoEngine.AnimationCurve::Cleanup", "()"},
        {"KestoEngine.AnimationCurve::Evaluate", "(single)"},
    };
    for (const auto& key : keys)
    {
        SCOPED_TRACE(key[0]);
        const void* bare = InternalCalls::Resolve(key[0]);
        EXPECT_NE(nullptr, bare);
        EXPECT_EQ(bare, InternalCalls::Resolve((std::string(key[0]) + key[1]).c_str()));
    }
}
} // namespace
