// Keyframed curves: evaluation, the segment caches, wrap modes, key insertion and the layouts.
#include "Runtime/Math/AnimationCurve.h"
#include "tests/Runtime/Math/CurveTestTransfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Plays several parts below: the bounds of an empty range, a slope that makes a segment a step,
// and the start time of a cache that holds nothing.
const float kInf = std::numeric_limits<float>::infinity();

KeyframeTpl<float> Key(float time, float value, float inSlope = 0.0F, float outSlope = 0.0F)
{
    // Slopes are left at zero unless given, so a short Key(time, value) is flat on both sides.
    KeyframeTpl<float> k(time, value);
    k.inSlope = inSlope;
    k.outSlope = outSlope;
    return k;
}

AnimationCurve MakeCurve(std::initializer_list<KeyframeTpl<float>> keys, int pre = kWrapClamp, int post = kWrapClamp)
{
    AnimationCurve c;
    // AddKey returns the new index, or -1 for a time already taken, so a duplicate in a test's key
    // list fails here and not in some later check.
    for (const KeyframeTpl<float>& k : keys)
        EXPECT_GE(c.AddKey(k), 0);
    c.SetPreInfinity(pre);
    c.SetPostInfinity(post);
    return c;
}

// Changes the key values behind the cache's back: a later evaluation that still gives the old
// answer was served from the cache.
void PoisonKeys(AnimationCurve& c)
{
    // Writing through GetKey leaves the caches as they are. Each value rises by the same 100 and
    // slopes stay put, so a segment computed afresh lies exactly 100 higher everywhere.
    for (int i = 0; i < c.GetKeyCount(); ++i)
        c.GetKey(i).value += 100.0F;
}
} // namespace

TEST(AnimationCurve, EmptyAndSingleKeyCurves)
{
    AnimationCurve empty;
    EXPECT_EQ(0.0F, empty.Evaluate(3.0F));
    // An empty range is inverted, with its start above its end.
    EXPECT_EQ(kInf, empty.GetRange().first);
    EXPECT_EQ(-kInf, empty.GetRange().second);
    EXPECT_EQ(0.0F, empty.EvaluateClamp(1.0F));
    EXPECT_EQ(4.0F, empty.WrapTime(4.0F));

    // One key spans a range of length zero, which cannot be wrapped. The two modes must therefore
    // have no effect: each time maps to 2 and gives 7.
    AnimationCurve one = MakeCurve({Key(2.0F, 7.0F)}, kWrapPingPong, kWrapRepeat);
    for (float t : {-10.0F, 2.0F, 2.5F, 100.0F})
    {
        EXPECT_EQ(7.0F, one.Evaluate(t)) << t;
        EXPECT_EQ(7.0F, one.EvaluateClamp(t)) << t;
        float out = 0.0F;
        one.EvaluateWithoutCache(t, out);
        EXPECT_EQ(7.0F, out) << t;
        EXPECT_EQ(2.0F, one.WrapTime(t)) << t;
    }
}

TEST(AnimationCurve, HermiteSegmentAndStep)
{
    // Slopes of 1 between (0, 0) and (1, 1) turn the cubic into a straight line, so the value
    // equals the time.
    AnimationCurve linear = MakeCurve({Key(0, 0, 1, 1), Key(1, 1, 1, 1)});
    EXPECT_FLOAT_EQ(0.5F, linear.Evaluate(0.5F));
    EXPECT_FLOAT_EQ(0.25F, linear.EvaluateClamp(0.25F));

    // An infinite out-slope holds the left value right up to the next key: 0.999 still gives 0.
    AnimationCurve stepped = MakeCurve({Key(0, 0, 1, kInf), Key(1, 1, 1, 1)});
    for (float t : {0.0F, 0.3F, 0.999F})
    {
        EXPECT_EQ(0.0F, stepped.Evaluate(t)) << t;
        // Starts at -1 so that an output left unwritten cannot pass for the expected 0.
        float out = -1.0F;
        stepped.EvaluateWithoutCache(t, out);
        EXPECT_EQ(0.0F, out) << t;
    }
    // The right key's in-slope steps the segment as well.
    AnimationCurve steppedRight = MakeCurve({Key(0, 3, 0, 0), Key(1, 1, kInf, 0)});
    EXPECT_EQ(3.0F, steppedRight.Evaluate(0.7F));
}

TEST(AnimationCurve, CachedEvaluationAgreesWithUncachedForAllWrapModes)
{
    struct Case
    {
        int pre, post;
    } cases[] = {{kWrapClamp, kWrapClamp},
                 {kWrapRepeat, kWrapRepeat},
                 {kWrapPingPong, kWrapPingPong},
                 {kWrapRepeat, kWrapClamp},
                 {7, 7}};
    for (const Case& c : cases)
    {
        // The range starts at 1, not 0, and its segments have lengths 1, 0.5 and 1.5, so a wrap
        // that forgets the start time or a wrong segment choice shows up.
        AnimationCurve curve =
            MakeCurve({Key(1, 0, 0, 2), Key(2, 3, -1, 0.5F), Key(2.5F, -1, 4, 4), Key(4, 2, 0, 0)}, c.pre, c.post);
        // Times run from -8.22 to 13.7, which is about three lengths of the range 1 to 4 on either
        // side.
        for (int i = -60; i <= 100; ++i)
        {
            const float t = i * 0.137F;
            float expected = 0.0F;
            curve.EvaluateWithoutCache(t, expected);
            // From the last key on, a clamped end must give that key's value, 2, so the
            // expectation is fixed here instead of being taken from the uncached call.
            if (c.post == kWrapClamp && t >= 4.0F)
                expected = 2.0F;
            EXPECT_NEAR(expected, curve.Evaluate(t), 2e-3F) << "t " << t << " modes " << c.pre << "," << c.post;
        }
    }
}

TEST(AnimationCurve, RepeatCachesTheRepeatedSegment)
{
    // The range 1 to 3 is 2 long, so time 4 wraps to 2. The cache keeps the segment moved by that
    // lap, 3 to 5, and can then serve unwrapped times.
    AnimationCurve c = MakeCurve({Key(1, 0, 1, 1), Key(3, 2, 1, 1)}, kWrapRepeat, kWrapRepeat);
    const float at2 = c.Evaluate(2.0F);
    const float at4 = c.Evaluate(4.0F);
    EXPECT_FLOAT_EQ(at2, at4);
    EXPECT_FLOAT_EQ(3.0F, c.GetEvaluationCache().time);
    EXPECT_FLOAT_EQ(5.0F, c.GetEvaluationCache().timeEnd);

    const float expected41 = c.Evaluate(2.1F); // same copy position one lap earlier
    // Time 2.1 lies outside the cached 3 to 5, so evaluating at 4 again makes the cache cover 4.1
    // before the keys are changed.
    c.Evaluate(4.0F);
    PoisonKeys(c);
    EXPECT_FLOAT_EQ(expected41, c.Evaluate(4.1F)); // served from the cache
    c.InvalidateCache();
    EXPECT_FLOAT_EQ(expected41 + 100.0F, c.Evaluate(4.1F));
}

TEST(AnimationCurve, ClampCachesConstantsOnBothSides)
{
    AnimationCurve c = MakeCurve({Key(0, 5, 0, 0), Key(1, 9, 0, 0)});
    EXPECT_EQ(5.0F, c.Evaluate(-3.0F));
    // The constant is cached from 1000 before the requested time, -3 - 1000, up to the first key
    // at 0.
    EXPECT_FLOAT_EQ(-1003.0F, c.GetEvaluationCache().time);
    EXPECT_EQ(0.0F, c.GetEvaluationCache().timeEnd);
    PoisonKeys(c);
    // The sum is -3.5. The first key now holds 105, so a 5 can only come from the cache.
    EXPECT_EQ(5.0F, c.Evaluate(-3.0F + 999.0F - 999.5F)); // within [t - 1000, first)
    EXPECT_EQ(5.0F, c.Evaluate(-1002.0F));

    c.InvalidateCache();
    EXPECT_EQ(109.0F, c.Evaluate(1.0F)); // t >= end clamps with the last value
    // Past the last key the constant holds for good, so the cached stretch has no end.
    EXPECT_EQ(kInf, c.GetEvaluationCache().timeEnd);

    // The clamp cache ignores the wrap modes and caches the same way.
    AnimationCurve r = MakeCurve({Key(0, 5, 0, 0), Key(1, 9, 0, 0)}, kWrapRepeat, kWrapRepeat);
    // Under repeat, time 10 would wrap to 0 and give 5; the 9 shows that clamping won.
    EXPECT_EQ(9.0F, r.EvaluateClamp(10.0F));
    EXPECT_EQ(5.0F, r.EvaluateClamp(-10.0F));
    EXPECT_FLOAT_EQ(-1010.0F, r.GetClampCache().time);
    PoisonKeys(r);
    EXPECT_EQ(5.0F, r.EvaluateClamp(-1009.0F));
}

TEST(AnimationCurve, PingPongWrapsWithoutTheCache)
{
    // The value equals the time on 0 to 2, and one trip there and back takes 4. So 3 reflects to
    // 1, 5 is 1 after a full trip, and -1.5 mirrors to 1.5.
    AnimationCurve c = MakeCurve({Key(0, 0, 1, 1), Key(2, 2, 1, 1)}, kWrapPingPong, kWrapPingPong);
    EXPECT_FLOAT_EQ(1.0F, c.WrapTime(3.0F));
    EXPECT_FLOAT_EQ(1.0F, c.WrapTime(5.0F));
    EXPECT_FLOAT_EQ(1.5F, c.WrapTime(-1.5F));
    EXPECT_FLOAT_EQ(1.0F, c.Evaluate(3.0F));
    EXPECT_EQ(kInf, c.GetEvaluationCache().time); // never filled
    EXPECT_FLOAT_EQ(0.5F, c.Evaluate(-4.5F));
    EXPECT_EQ(kInf, c.GetEvaluationCache().time);

    // An unknown mode wraps like repeat but is not cached either.
    AnimationCurve u = MakeCurve({Key(0, 0, 1, 1), Key(2, 2, 1, 1)}, 7, 7);
    // Repeat takes 2.5 to 0.5, where ping-pong would give 1.5.
    EXPECT_FLOAT_EQ(0.5F, u.Evaluate(2.5F));
    EXPECT_EQ(kInf, u.GetEvaluationCache().time);

    // Each side uses its own mode: 0.5 repeats to 0.5 + 2 = 2.5, 10 clamps to 3, and 2 is inside
    // and stays.
    AnimationCurve r = MakeCurve({Key(1, 0), Key(3, 0)}, kWrapRepeat, kWrapClamp);
    EXPECT_FLOAT_EQ(2.5F, r.WrapTime(0.5F));
    EXPECT_FLOAT_EQ(3.0F, r.WrapTime(10.0F));
    EXPECT_FLOAT_EQ(2.0F, r.WrapTime(2.0F));
}

TEST(AnimationCurve, TinySegmentRaisesDx)
{
    // The keys are 0.00001 apart, below the smallest length of 0.0001 that the coefficients are
    // worked out with. Without that floor, dividing by the cubed length would give huge numbers.
    AnimationCurve c = MakeCurve({Key(0, 0, 0, 0), Key(0.00001F, 1, 0, 0)});
    AnimationCurve::Cache cache;
    c.CalculateCacheData(cache, 0, 1, 0.0F);
    const float dx = 0.0001F;
    // With flat slopes and a rise of 1, the cubic's leading terms are -2/dx³ and 3/dx².
    EXPECT_FLOAT_EQ(-2.0F / (dx * dx * dx), cache.coeff[0]);
    EXPECT_FLOAT_EQ(3.0F / (dx * dx), cache.coeff[1]);
    // Only the length used in the division is raised; the segment still ends at the real key.
    EXPECT_FLOAT_EQ(0.00001F, cache.timeEnd);
}

TEST(AnimationCurve, FindIndexUsesTheHintAndFallsBack)
{
    // Key i sits at time i, so the expected left index is the whole part of the time.
    AnimationCurve c;
    for (int i = 0; i < 10; ++i)
        c.AddKey(Key(float(i), float(i)));
    AnimationCurve::Cache hint;
    struct Case
    {
        int hint;
        float t;
        int lhs, rhs;
    } cases[] = {
        {2, 4.5F, 4, 5},  // two keys forward
        {2, 8.5F, 8, 9},  // too far forward: binary search
        {6, 4.5F, 4, 5},  // two keys back
        {9, 0.5F, 0, 1},  // too far back
        {-1, 3.0F, 3, 4}, // no hint
        {42, 7.2F, 7, 8}, // stale hint past the keys
        {0, 9.0F, 9, 9},  // last key
    };
    // A wrong hint may cost a search but must not change the answer. At the last key there is no
    // segment to the right, so both indices are 9.
    for (const Case& k : cases)
    {
        hint.index = k.hint;
        // -5 is no valid index, so an output that is never written fails the comparison.
        int lhs = -5, rhs = -5;
        c.FindIndexForSampling(hint, k.t, lhs, rhs);
        EXPECT_EQ(k.lhs, lhs) << k.hint << " " << k.t;
        EXPECT_EQ(k.rhs, rhs) << k.hint << " " << k.t;
    }
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRefusesDuplicates)
{
    AnimationCurve c;
    EXPECT_EQ(0, c.AddKey(Key(2, 20)));
    EXPECT_EQ(0, c.AddKey(Key(1, 10)));
    EXPECT_EQ(2, c.AddKey(Key(3, 30)));
    EXPECT_EQ(1, c.AddKey(Key(1.5F, 15)));
    // Evaluates first, so that the empty cache checked below is the work of the refused AddKey.
    c.Evaluate(1.2F);
    EXPECT_EQ(-1, c.AddKey(Key(1.5F, 99)));
    ASSERT_EQ(4, c.GetKeyCount());
    EXPECT_EQ(15.0F, c.GetKey(1).value);
    EXPECT_EQ(kInf, c.GetEvaluationCache().time); // invalidated even when refused
    const float expect[] = {1, 1.5F, 2, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expect[i], c.GetKey(i).time);
    EXPECT_EQ(1.0F, c.GetRange().first);
    EXPECT_EQ(3.0F, c.GetRange().second);
}

TEST(AnimationCurve, ScaleCurveTime)
{
    // Slopes are value per time, so stretching time by 2 halves them: 4 becomes 2, and 2 becomes
    // 1.
    AnimationCurve c = MakeCurve({Key(0, 0, 2, 2), Key(1, 1, 4, 4)});
    c.Evaluate(0.5F);
    ScaleCurveTime(c, 2.0F);
    EXPECT_EQ(2.0F, c.GetKey(1).time);
    EXPECT_EQ(2.0F, c.GetKey(1).inSlope);
    EXPECT_EQ(1.0F, c.GetKey(0).outSlope);
    EXPECT_EQ(kInf, c.GetEvaluationCache().time);
}

TEST(AnimationCurve, VectorAndQuaternionClampAndStepRules)
{
    AnimationCurveVec3 v;
    KeyframeTpl<Vector3f> a(0.0F, Vector3f(0, 0, 0)), b(1.0F, Vector3f(2, 4, 6));
    a.outSlope = Vector3f(2, kInf, 6); // y is stepped, x and z are straight lines
    b.inSlope = Vector3f(2, 4, 6);
    v.GetKeys().push_back(a);
    v.GetKeys().push_back(b);
    // Pushing into the key array bypasses AddKey, so the caller has to keep the keys in time order
    // and reset the caches.
    v.InvalidateCache();
    Vector3f mid = v.EvaluateClamp(0.5F);
    EXPECT_FLOAT_EQ(1.0F, mid.x);
    EXPECT_FLOAT_EQ(0.0F, mid.y);
    EXPECT_FLOAT_EQ(3.0F, mid.z);
    Vector3f after = v.EvaluateClamp(5.0F);
    EXPECT_EQ(4.0F, after.y);

    AnimationCurveQuat q;
    KeyframeTpl<Quaternionf> qa(0.0F, Quaternionf(0, 0, 0, 1)), qb(1.0F, Quaternionf(1, 0, 0, 0));
    // Both slopes equal the difference between the keys over a length of 1, so each component runs
    // in a straight line.
    qa.outSlope = Quaternionf(1, 0, 0, -1);
    qb.inSlope = Quaternionf(1, 0, 0, -1);
    q.GetKeys().push_back(qa);
    q.GetKeys().push_back(qb);
    q.InvalidateCache();
    Quaternionf half = q.EvaluateClamp(0.5F);
    EXPECT_FLOAT_EQ(0.5F, half.x); // not renormalised
    EXPECT_FLOAT_EQ(0.5F, half.w);
    // z is 0 at both keys, yet its infinite slope also holds x and w at the left key. The vector
    // curve above steps each component separately.
    q.GetKey(1).inSlope.z = kInf; // one stepped component steps all four
    q.InvalidateCache();
    half = q.EvaluateClamp(0.5F);
    EXPECT_EQ(0.0F, half.x);
    EXPECT_EQ(1.0F, half.w);
    EXPECT_EQ(0.0F, q.EvaluateClamp(-2.0F).x);
}

TEST(AnimationCurve, TransferLayoutAndRoundTrip)
{
    AnimationCurve c = MakeCurve({Key(0, 1, 2, 3), Key(4, 5, 6, 7)}, kWrapPingPong, kWrapRepeat);
    TestWriteTransfer w;
    c.Transfer(w);
    const std::vector<std::string> names = {"m_Curve", "size",     "data",          "time",          "value",
                                            "inSlope", "outSlope", "data",          "time",          "value",
                                            "inSlope", "outSlope", "m_PreInfinity", "m_PostInfinity"};
    EXPECT_EQ(names, w.names);
    // 44 bytes: a 32-bit count, two keys of four floats, and two 4-byte wrap modes.
    EXPECT_EQ(4u + 2 * 16 + 8, w.bytes.size());

    // The target starts with another key and has been evaluated, so the read must replace the keys
    // and drop cached state.
    AnimationCurve read = MakeCurve({Key(9, 9)});
    read.Evaluate(9.5F);
    TestReadTransfer r(w.bytes);
    read.Transfer(r);
    EXPECT_EQ(kInf, read.GetEvaluationCache().time);
    EXPECT_EQ(kInf, read.GetClampCache().time);
    ASSERT_EQ(2, read.GetKeyCount());
    EXPECT_EQ(6.0F, read.GetKey(1).inSlope);
    EXPECT_EQ(kWrapPingPong, read.GetPreInfinity());
    EXPECT_EQ(kWrapRepeat, read.GetPostInfinity());

    // Copies carry the caches along with keys and modes.
    c.Evaluate(1.0F);
    AnimationCurve copy = c;
    EXPECT_EQ(c.GetEvaluationCache().time, copy.GetEvaluationCache().time);
    EXPECT_EQ(c.GetEvaluationCache().index, copy.GetEvaluationCache().index);
}
