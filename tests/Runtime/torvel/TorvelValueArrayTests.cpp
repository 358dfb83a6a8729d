// Value arrays, masks and their blends: creation from a constant, the mask operations, the
// copies through index maps, weighted blends with defaults, layers, subtraction and loops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Runtime/torvel/generic/lsb.h"
#include "Runtime/torvel/generic/valuearray.h"
#include "Runtime/torvel/math/vecmath.h"

using math::float4;
using namespace torvel;

namespace
{
// One value of each kind, plus a second float and a trigger.
struct Arrays : ::testing::Test
{
    // Order matters here: the value types go in before the mask is made, because the mask takes
    // its count of each kind from the constant. The ids run from 100 to 106 in value order.
    Arrays() : allocator(kMemAnimation)
    {
        constant = CreateValueArrayConstant(kFloatType, 7, allocator);
        // All seven values begin as floats and the loop below then gives each its own kind.
        const std::uint32_t types[] = {kFloatType,      kFloatType, kInt32Type,  kPositionType,
                                       kQuaternionType, kScaleType, kTriggerType};
        // The index is a slot within the value's own kind, not a position in the constant. The two
        // floats take slots 0 and 1, and every other kind starts again at 0.
        const std::uint32_t indices[] = {0, 1, 0, 0, 0, 0, 0};
        for (std::uint32_t i = 0; i < 7; ++i)
        {
            constant->m_ValueArray[i].m_Type = types[i];
            constant->m_ValueArray[i].m_Index = indices[i];
            constant->m_ValueArray[i].m_ID = 100 + i;
        }
        mask = CreateValueArrayMask(constant, allocator);
        // A new mask has its flags false, so without this call the masked operations in the tests
        // would skip every value.
        SetValueMask(mask, true);
    }
    ~Arrays() override
    {
        // Arrays registered in the list belong to the fixture, so a test must not destroy them
        // itself. Masks and constants a test makes on its own are not covered here.
        for (ValueArray* a : arrays)
            DestroyValueArray(a, allocator);
        DestroyValueArrayMask(mask, allocator);
        DestroyValueArrayConstant(constant, allocator);
    }
    // Makes an array laid out by the shared constant and fills every kind but the boolean, which
    // keeps its initial value. The array is registered for destruction, so callers only borrow the
    // pointer.
    ValueArray* New(float f, std::int32_t i, float4 p, float4 q, float4 s)
    {
        ValueArray* a = CreateValueArray(constant, allocator);
        a->m_FloatValues[0] = f;
        // The second float differs from the first, so a copy from the wrong slot shows up: New(3,
        // ...) holds 3 and 6.
        a->m_FloatValues[1] = 2 * f;
        a->m_IntValues[0] = i;
        a->m_PositionValues[0] = p;
        a->m_QuaternionValues[0] = q;
        a->m_ScaleValues[0] = s;
        arrays.push_back(a);
        return a;
    }
    memory::TorvelAllocator allocator;
    ValueArrayConstant* constant;
    ValueArrayMask* mask;
    std::vector<ValueArray*> arrays;
};

void ExpectNear(const float4& a, const float4& b, float tolerance = 1e-5f)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "lane " << i;
}
// A unit rotation about the y axis, with w last: (0, 0.5, 0, 1) divided by its length 1.118 is
// about (0, 0.447, 0, 0.894).
const float4 kTurn = math::normalize(float4(0, 0.5f, 0, 1));
} // namespace

TEST_F(Arrays, CreationCountsKindsAndInitialises)
{
    // Made directly rather than through New, which would overwrite the initial values checked
    // below.
    ValueArray* a = CreateValueArray(constant, allocator);
    arrays.push_back(a);
    EXPECT_EQ(a->m_FloatCount, 2u);
    EXPECT_EQ(a->m_BoolCount, 1u) << "a trigger is a boolean";
    EXPECT_EQ(a->m_QuaternionValues[0], float4(0, 0, 0, 1));
    EXPECT_EQ(a->m_ScaleValues[0], float4(1, 1, 1, 1));
    EXPECT_EQ(a->m_PositionValues[0], float4(0, 0, 0, 0));
    EXPECT_EQ(mask->m_BoolCount, 0u) << "masks carry no boolean flags";
    EXPECT_TRUE(mask->m_BoolValues.IsNull());

    // Value 1 already has id 101, so values 1 and 4 now share it. The search must give 1, while an
    // unknown id and a null constant both give -1.
    constant->m_ValueArray[4].m_ID = 101;
    EXPECT_EQ(FindValueIndex(constant, 101), 1) << "the first of two values with one id";
    EXPECT_EQ(FindValueIndex(constant, 999), -1);
    EXPECT_EQ(FindValueIndex(nullptr, 101), -1);

    // Copies only the leading values, here float, float and int, so entry 2 is the last one and
    // must be the int.
    ValueArrayConstant* copy = CreateValueArrayConstantCopy(constant, 3, allocator);
    EXPECT_EQ(copy->m_Count, 3u);
    EXPECT_EQ(copy->m_ValueArray[2].m_Type, std::uint32_t(kInt32Type));
    DestroyValueArrayConstant(copy, allocator);
    // A count of zero still gives a constant that has to be destroyed, but its value pointer is
    // null.
    ValueArrayConstant* empty = CreateValueArrayConstantCopy(constant, 0, allocator);
    EXPECT_TRUE(empty->m_ValueArray.IsNull());
    DestroyValueArrayConstant(empty, allocator);
    DestroyValueArray(nullptr, allocator);
}

TEST_F(Arrays, MaskOperations)
{
    // The new mask is all false, so once the next line runs float slot 1 is its only set flag. The
    // fixture's mask starts all true, and the AND therefore leaves just that one flag.
    ValueArrayMask* other = CreateValueArrayMask(constant, allocator);
    other->m_FloatValues[1] = true;
    AndValueMask(mask, other);
    EXPECT_FALSE(mask->m_FloatValues[0]);
    EXPECT_TRUE(mask->m_FloatValues[1]);
    EXPECT_FALSE(mask->m_PositionValues[0]);
    InvertValueMask(mask);
    EXPECT_TRUE(mask->m_FloatValues[0]);
    EXPECT_FALSE(mask->m_FloatValues[1]);
    OrValueMask(mask, other);
    EXPECT_TRUE(mask->m_FloatValues[1]);
    // The first argument is the one written. After the inversion and the OR the int flag of mask
    // was true, so finding it false shows that it was replaced, not merged.
    CopyValueMask(mask, other);
    EXPECT_FALSE(mask->m_IntValues[0]);
    DestroyValueArrayMask(other, allocator);
}

// A mask and its flags are one allocation: every kind's flags lie right after the mask, apart,
// false at first, and the mask is given back in one piece (the allocator frees for real).
TEST_F(Arrays, MaskIsOnePieceWithItsFlagsBehindIt)
{
    ValueArrayMask* fresh = CreateValueArrayMask(constant, allocator);
    ASSERT_NE(fresh, nullptr);
    // One past the mask object is the first byte after it, where the flags must begin.
    const auto* begin = reinterpret_cast<const std::uint8_t*>(fresh + 1);
    // Two floats, one int, one position, one quaternion and one scale; booleans have no flags.
    const auto* end = begin + 6;
    struct Kind
    {
        const char* name;
        std::uint32_t count;
        const bool* flags;
    };
    const Kind kinds[] = {{"position", fresh->m_PositionCount, fresh->m_PositionValues.Get()},
                          {"quaternion", fresh->m_QuaternionCount, fresh->m_QuaternionValues.Get()},
                          {"scale", fresh->m_ScaleCount, fresh->m_ScaleValues.Get()},
                          {"float", fresh->m_FloatCount, fresh->m_FloatValues.Get()},
                          {"int", fresh->m_IntCount, fresh->m_IntValues.Get()}};
    // Addresses of the flags met so far. Six different one-byte flags inside a range of six bytes
    // must fill it with no gap and no overlap.
    std::vector<const bool*> seen;
    for (const Kind& kind : kinds)
    {
        // Stops the test on null, since the loop below reads through this pointer.
        ASSERT_NE(kind.flags, nullptr) << kind.name;
        const auto* first = reinterpret_cast<const std::uint8_t*>(kind.flags);
        EXPECT_GE(first, begin) << kind.name;
        // The end is one past the last flag, so the last kind may reach it exactly.
        EXPECT_LE(first + kind.count, end) << kind.name;
        for (std::uint32_t i = 0; i < kind.count; ++i)
        {
            EXPECT_FALSE(kind.flags[i]) << kind.name << " " << i;
            for (const bool* other : seen)
                EXPECT_NE(other, kind.flags + i) << kind.name << " shares a flag";
            seen.push_back(kind.flags + i);
        }
    }
    EXPECT_EQ(seen.size(), 6u);
    // Setting one kind leaves its neighbours alone.
    fresh->m_QuaternionValues[0] = true;
    EXPECT_FALSE(fresh->m_PositionValues[0]);
    EXPECT_FALSE(fresh->m_ScaleValues[0]);
    DestroyValueArrayMask(fresh, allocator);
    DestroyValueArrayMask(nullptr, allocator);
}

// The mask's short pointer holds targets near it and refuses far ones as null, never as a wrong
// address.
TEST(NearOffsetPtr, HoldsNearTargetsAndRefusesFarOnes)
{
    struct Holder
    {
        NearOffsetPtr<int> pointer;
        int values[4] = {1, 2, 3, 4};
    };
    Holder holder;
    EXPECT_TRUE(holder.pointer.IsNull());
    holder.pointer.Set(&holder.values[2]);
    ASSERT_FALSE(holder.pointer.IsNull());
    EXPECT_EQ(holder.pointer.Get(), &holder.values[2]);
    // Indexing counts from the target: the pointer stands at values[2], so [1] reads values[3],
    // which is 4.
    EXPECT_EQ(holder.pointer[1], 4);
    holder.pointer.Set(nullptr);
    EXPECT_TRUE(holder.pointer.IsNull());

    const std::intptr_t here = reinterpret_cast<std::intptr_t>(&holder.pointer);
    // The first distance is one above the largest signed 32-bit number and the second is 4 below
    // the smallest. The low 32 bits of the third are all zero, so merely cutting it down would
    // lose it unnoticed.
    const std::intptr_t distances[] = {std::intptr_t(1) << 31, -(std::intptr_t(1) << 31) - 4, std::intptr_t(1) << 40};
    for (std::intptr_t distance : distances)
    {
        // A near target goes in first, so that the null seen below comes from refusing the far one
        // and is not left over from the previous step.
        holder.pointer.Set(&holder.values[0]);
        // The address is only made up from a number and must never be read through.
        holder.pointer.Set(reinterpret_cast<int*>(here + distance));
        EXPECT_TRUE(holder.pointer.IsNull()) << distance;
    }
}

TEST_F(Arrays, CopiesThroughIndexMapsAndMasks)
{
    ValueArray* source = New(3, 7, float4(1, 2, 3, 0), kTurn, float4(2, 2, 2, 1));
    ValueArray* destination = New(0, 0, float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1));
    // Destination value 0 (float slot 0) takes source value 1 (float slot 1); value 2 (int) takes
    // source value 3, a position: kinds differ, nothing is copied.
    const std::int32_t index[7] = {1, -1, 3, 3, -1, -1, -1};
    // The map has one entry per destination value, naming the source value, and -1 leaves the
    // destination as it was. Entry 3 pairs position with position, so that copy does take place.
    ValueArrayCopy(constant, source, constant, destination, index);
    EXPECT_EQ(destination->m_FloatValues[0], 6.0f);
    EXPECT_EQ(destination->m_IntValues[0], 0);
    EXPECT_EQ(destination->m_PositionValues[0], source->m_PositionValues[0]);

    ValueArray* reverse = New(0, 0, float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1));
    // Source value 0 (float slot 0) goes to destination value 1 (float slot 1).
    const std::int32_t reverseIndex[7] = {1, -1, -1, -1, -1, -1, -1};
    // Here the map is read the other way: the entry's place is the source value and its content
    // the destination value. Read as in the plain copy, the same map would have put 6 into float
    // slot 0.
    ValueArrayReverseCopy(constant, source, constant, reverse, reverseIndex);
    EXPECT_EQ(reverse->m_FloatValues[1], 3.0f);

    ValueArray* masked = New(0, 0, float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1));
    // Set to true so that a boolean copied by mistake would be noticed in the destination, where
    // it is false.
    source->m_BoolValues[0] = true;
    SetValueMask(mask, false);
    mask->m_IntValues[0] = true;
    ValueArrayCopy(source, masked, mask);
    EXPECT_EQ(masked->m_IntValues[0], 7);
    EXPECT_EQ(masked->m_FloatValues[0], 0.0f);
    EXPECT_FALSE(masked->m_BoolValues[0]) << "the mask has no boolean flags";
}

TEST_F(Arrays, BlendWeightsDefaultsAndIntegers)
{
    ValueArray* defaults = New(10, 1, float4(10, 0, 0, 0), float4(0, 0, 0, 1), float4(3, 3, 3, 3));
    ValueArray* a = New(1, 5, float4(1, 0, 0, 0), kTurn, float4(1, 1, 1, 1));
    ValueArray* b = New(2, 6, float4(0, 2, 0, 0), kTurn, float4(2, 2, 2, 2));
    ValueArray* out = New(0, 0, float4(), float4(), float4());
    const ValueArray* inputs[] = {a, b};

    struct Case
    {
        float wa, wb;
        float expectedFloat;
        std::int32_t expectedInt;
    };
    // 0.8 in all takes 0.2 of the defaults; 1 or more ignores them; equal weights: first's int.
    const Case cases[] = {
        {0.4f, 0.4f, 0.4f * 1 + 0.4f * 2 + 0.2f * 10, 5}, {0.5f, 0.5f, 1.5f, 5}, {0.2f, 0.9f, 0.2f + 1.8f, 6}};
    // The weighted sums come to 3.2, 1.5 and 2.0. In the last case the weights total 1.1 and the
    // sum is not divided by that total. The integer is not mixed but taken from the input with the
    // largest weight.
    for (const Case& c : cases)
    {
        const float weights[] = {c.wa, c.wb};
        ValueArrayBlend(defaults, out, inputs, weights, 2, mask);
        EXPECT_NEAR(out->m_FloatValues[0], c.expectedFloat, 1e-5) << c.wa << " " << c.wb;
        EXPECT_EQ(out->m_IntValues[0], c.expectedInt);
    }
    const float eight[] = {0.4f, 0.4f};
    ValueArrayBlend(defaults, out, inputs, eight, 2, mask);
    // The missing weight of 0.2 applies to the other kinds too: x is 0.4 * 1 + 0.2 * 10 = 2.4, and
    // each scale lane is 0.4 * 1 + 0.4 * 2 + 0.2 * 3 = 1.8.
    ExpectNear(out->m_PositionValues[0], float4(0.4f + 2, 0.8f, 0, 0));
    ExpectNear(out->m_ScaleValues[0], float4(1.2f + 0.6f, 1.2f + 0.6f, 1.2f + 0.6f, 1.2f + 0.6f));

    // One input of weight 1 without defaults reproduces it.
    const ValueArray* one[] = {a};
    const float full[] = {1};
    // Defaults may be null here because a total weight of 1 leaves no share for them to fill.
    ValueArrayBlend(nullptr, out, one, full, 1, mask);
    ExpectNear(out->m_QuaternionValues[0], kTurn);
    EXPECT_EQ(out->m_FloatValues[0], 1.0f);
}

TEST_F(Arrays, LayersOverrideAndAdd)
{
    ValueArray* defaults = New(10, 1, float4(10, 0, 0, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1));
    ValueArray* layer = New(2, 9, float4(0, 4, 0, 0), kTurn, float4(2, 2, 2, 2));
    ValueArray* out = New(0, 3, float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1));
    // A true flag means the value has not been written yet, so its base comes from the defaults.
    // ValueArrayAdd clears the flag, and later layers then build on what is in the output.
    ValueArrayMask* written = CreateValueArrayMask(constant, allocator);

    struct Case
    {
        float weight;
        bool additive;
        float expectedFloat;
        std::int32_t expectedInt;
    };
    // An override mixes, as in 0.25 * 2 + 0.75 * 10 = 8, while an additive layer adds its weighted
    // value to the base, as in 10 + 0.75 * 2 = 11.5. The integer cannot be mixed: it is still the
    // default's 1 at weight 0.5 and the layer's 9 at 0.75.
    const Case cases[] = {{1.0f, false, 2, 9}, {0.25f, false, 0.25f * 2 + 0.75f * 10, 1},
                          {0.5f, false, 6, 1}, {0.0f, true, 10, 1},
                          {0.5f, true, 11, 1}, {0.75f, true, 11.5f, 9}};
    for (const Case& c : cases)
    {
        SetValueMask(written, true); // nothing written yet: the base is the defaults
        ValueArrayAdd(defaults, layer, mask, c.weight, c.additive, out, written);
        EXPECT_NEAR(out->m_FloatValues[0], c.expectedFloat, 1e-5) << c.weight << " " << c.additive;
        EXPECT_EQ(out->m_IntValues[0], c.expectedInt) << c.weight << " " << c.additive;
        // The flags are cleared even by the layer of weight 0, which then leaves the default 10 in
        // the output.
        EXPECT_FALSE(written->m_FloatValues[0]);
        EXPECT_FALSE(written->m_IntValues[0]);
    }
    // A second layer starts from what the first wrote.
    SetValueMask(written, true);
    ValueArrayAdd(defaults, layer, mask, 1.0f, false, out, written);
    // The flags are deliberately not set again between the two calls. The first leaves 2 in the
    // float and the second adds 0.5 * 2, giving 3; starting from the defaults again would give 11.
    ValueArrayAdd(defaults, layer, mask, 0.5f, true, out, written);
    EXPECT_NEAR(out->m_FloatValues[0], 3.0f, 1e-6);
    ExpectNear(out->m_PositionValues[0], float4(0, 6, 0, 0));
    ExpectNear(out->m_QuaternionValues[0], math::normalize(math::quatMul(kTurn, math::quatWeight(kTurn, 0.5f))));
    DestroyValueArrayMask(written, allocator);
}

TEST_F(Arrays, SubtractionAndLoop)
{
    ValueArray* a = New(3, 4, float4(1, 2, 3, 0), kTurn, float4(2, 3, 4, 1));
    ValueArray* same = New(3, 4, float4(1, 2, 3, 0), kTurn, float4(2, 3, 4, 1));
    // The result goes into the second array. Equal inputs give zero for floats, positions and also
    // scales, whereas the rotation becomes the identity quaternion.
    ValueArraySub(*a, *same, mask);
    EXPECT_EQ(same->m_FloatValues[0], 0.0f);
    EXPECT_EQ(same->m_PositionValues[0], float4(0, 0, 0, 0));
    ExpectNear(same->m_QuaternionValues[0], float4(0, 0, 0, 1));
    EXPECT_EQ(same->m_ScaleValues[0], float4(0, 0, 0, 0));
    EXPECT_EQ(same->m_IntValues[0], 4) << "integers are not touched";

    ValueArray* start = New(1, 0, float4(0, 0, 0, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1));
    ValueArray* stop = New(3, 0, float4(2, 0, 0, 0), kTurn, float4(2, 2, 2, 2));
    ValueArray* out = New(5, 0, float4(1, 1, 1, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1));
    // Adds the weighted step from stop back to start onto what the output already holds: the float
    // becomes 5 - 1 = 4 and position x becomes 1 - 1 = 0. As start has no rotation, the rotation
    // step is the inverse of kTurn at half weight.
    ValueArrayLoop(*start, *stop, *out, 0.5f, *mask);
    EXPECT_NEAR(out->m_FloatValues[0], 5 + (1 - 3) * 0.5f, 1e-6);
    ExpectNear(out->m_PositionValues[0], float4(0, 1, 1, 0));
    ExpectNear(out->m_ScaleValues[0], float4(0.5f, 0.5f, 0.5f, 0.5f));
    ExpectNear(out->m_QuaternionValues[0], math::quatWeight(math::quatConj(kTurn), 0.5f));
}

TEST(TorvelLsb, WeightAndBlendTransforms)
{
    const math::xform x(float4(2, 4, 6, 0), math::normalize(float4(0.4f, 0, 0, 1)), float4(3, 3, 3, 3));
    const math::xform half = lsb::xformWeight(x, 0.5f);
    EXPECT_EQ(half.t, float4(1, 2, 3, 0));
    EXPECT_EQ(half.s, float4(1, 1, 1, 1));
    // With a rotation of (x, 0, 0, w) in the first transform this one is (x, 0, 0, -w), and the
    // dot product x * x - w * w is negative. Blended without a sign flip, the w parts would cancel
    // and leave a half turn about x.
    const math::xform b(float4(4, 4, 6, 0), math::quatConj(x.q) * -1.0f, float4(1, 1, 1, 1));
    const math::xform blend = lsb::xformBlend(x, b, 0.5f);
    EXPECT_EQ(blend.t, float4(3, 4, 6, 0));
    EXPECT_EQ(blend.s, float4(2, 2, 2, 2));
    // b.q lies on the far hemisphere: aligned first, the blend lands at the identity.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(blend.q[i], 0.0f, 1e-6);
    // Half of the distance between the ones and the threes is added: 1 + 2 * 0.5 = 2.
    EXPECT_EQ(lsb::scaleLoop(float4(1, 1, 1, 1), float4(3, 3, 3, 3), float4(1, 1, 1, 1), 0.5f), float4(2, 2, 2, 2));
}
