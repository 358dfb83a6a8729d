// Name ids, the reserved keyword table, the allocators, the bit set and the rotation conventions
// (Euler angles and joint degrees of freedom), against zlib and a double-precision reference.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Animation/PlaceholderClasses.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Misc/EngineInitialization.h"
#include "Runtime/torvel/bitset.h"
#include "Runtime/torvel/crc32.h"
#include "Runtime/torvel/keyword.h"
#include "Runtime/torvel/math/axes.h"
#include "Runtime/torvel/memory.h"

using math::float4;

namespace
{
// The length comes from strlen, so the terminator is left out of the checksum. The expected ids
// therefore cover exactly the visible bytes of a name, starting from zlib's seed of 0.
std::uint32_t ZlibCrc(const char* text)
{
    return std::uint32_t(::crc32(0L, reinterpret_cast<const Bytef*>(text), uInt(std::strlen(text))));
}

// Double-precision Hamilton product and rotation, the reference for the float helpers.
struct dquat
{
    double x, y, z, w;
};
// In a·b the right factor acts first when the result turns a vector. The Euler and rotation tests
// below rely on that order when they build their references.
dquat Mul(dquat a, dquat b)
{
    return {a.w * b.x + b.w * a.x + a.y * b.z - a.z * b.y, a.w * b.y + b.w * a.y + a.z * b.x - a.x * b.z,
            a.w * b.z + b.w * a.z + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// The axis may have any length except zero, because dividing by n makes it unit. For (0, 1, 1) and
// 0.3 radians, n is 1.4142 and s is sin(0.15) / 1.4142 = 0.1057, so the result is (0, 0.1057,
// 0.1057, 0.9888).
dquat AxisAngle(double ax, double ay, double az, double angle)
{
    const double n = std::sqrt(ax * ax + ay * ay + az * az);
    const double s = std::sin(angle / 2) / n;
    return {ax * s, ay * s, az * s, std::cos(angle / 2)};
}
// Narrowing happens after the double-precision work is finished, so the reference carries one
// rounding per lane and no accumulated float error.
float4 ToF(dquat q)
{
    return float4(float(q.x), float(q.y), float(q.z), float(q.w));
}
// The same rotation: q and −q are equal.
void ExpectSameRotation(const float4& a, const float4& b, float tolerance)
{
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so the tolerance is not an angle. A tolerance of 1e-6 still admits about 0.0028 radians. An
    // input that is not of unit length can fail here too.
    const float d = std::fabs(math::dot(a, b));
    EXPECT_NEAR(d, 1.0f, tolerance) << a.x << " " << a.y << " " << a.z << " " << a.w << " vs " << b.x << " " << b.y
                                    << " " << b.z << " " << b.w;
}
} // namespace

TEST(TorvelNameIds, EveryReservedKeyIsZlibsCrcOfItsName)
{
    const torvel::ReserveKeyword* table = torvel::ReserveKeywordTable();
    for (int i = 0; i < torvel::eLastString; ++i)
    {
        // This has to be an ASSERT: the next line passes the pointer to strlen, which must not
        // receive null.
        ASSERT_NE(table[i].m_Keyword, nullptr) << i;
        EXPECT_EQ(table[i].m_ID, ZlibCrc(table[i].m_Keyword)) << table[i].m_Keyword;
        // The loop index serves both as table position and as enumerator value, so the enum and
        // the table must keep the same order.
        EXPECT_EQ(torvel::CRCKey(torvel::eString(i)), table[i].m_ID);
    }
    // The loop above would still pass if an entry and its enumerator moved together. These literal
    // positions and names catch such a renumbering.
    EXPECT_STREQ(table[43].m_Keyword, "GravityWeight");
    EXPECT_EQ(torvel::CRCKey(torvel::eGravityWeight), ZlibCrc("GravityWeight"));
    EXPECT_STREQ(table[67].m_Keyword, "LeftFoot.WeightT");
    EXPECT_EQ(torvel::CRCKey(torvel::eLeftFootWeightT), ZlibCrc("LeftFoot.WeightT"));
    EXPECT_STREQ(table[0].m_Keyword, "T");
    EXPECT_STREQ(table[102].m_Keyword, "DynamicCurve");
    EXPECT_EQ(torvel::ReserveKeywordTable(), table);
}

TEST(TorvelNameIds, ConcurrentFirstCallsSeeOneFilledTable)
{
    std::vector<std::thread> threads;
    // The vector gets its full size before a thread starts, so each thread writes its own element
    // and nothing reallocates. The lambda copies i because the loop variable changes while threads
    // run.
    std::vector<const torvel::ReserveKeyword*> seen(4);
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&seen, i] { seen[i] = torvel::ReserveKeywordTable(); });
    // Joining first makes the threads' writes to seen visible here and ends their use of it before
    // the vector is destroyed.
    for (std::thread& t : threads)
        t.join();
    for (const torvel::ReserveKeyword* table : seen)
    {
        EXPECT_EQ(table, seen[0]);
        // An entry far into the table is read, so a pointer handed out before filling had got that
        // far would show up as a wrong id.
        EXPECT_EQ(table[102].m_ID, ZlibCrc("DynamicCurve"));
    }
}

TEST(TorvelNameIds, IdsAndPathsMatchZlib)
{
    EXPECT_EQ(torvel::processCRC32(""), 0u);
    // The last name has bytes above 0x7F. They would pick the wrong table entry if a signed char
    // were extended without first being cut to eight bits.
    for (const char* name : {"a", "Hips", "Armature/Hips/Spine", "with space", "\xc3\xa9t\xc3\xa9"})
        EXPECT_EQ(torvel::processCRC32(name), ZlibCrc(name)) << name;

    torvel::crc32 root;
    // The flag says that the parent is the root, so no separator is added and the result is the
    // checksum of "a" alone. With false, the next calls hash a '/' before the name and continue
    // from the parent's checksum without needing its text.
    const torvel::crc32 a = torvel::AppendPathCRC32(root, true, "a");
    EXPECT_EQ(a.checksum(), ZlibCrc("a"));
    const torvel::crc32 ab = torvel::AppendPathCRC32(a, false, "b");
    EXPECT_EQ(ab.checksum(), ZlibCrc("a/b"));
    EXPECT_EQ(torvel::AppendPathCRC32(ab, false, "Spine").checksum(), ZlibCrc("a/b/Spine"));
}

TEST(TorvelNameIds, SharedTableHoldsZlibsEntries)
{
    const z_crc_t* reference = get_crc_table();
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(torvel::crc32_table::table.entries[i], std::uint32_t(reference[i])) << i;
}

TEST(TorvelNameIds, AnimatorClassRegistrationMarksTheTableFilled)
{
    // The engine's own start-up, as the player runs it.
    InitializeEngineNoGraphics(&RegisterAllClasses);
    EXPECT_TRUE(torvel::crc32_table::is_initialized());
}

TEST(TorvelAllocators, ConstructInPlaceAndEngineAllocators)
{
    // The buffer itself is 16-byte aligned, so the offsets expected below are also the aligned
    // addresses: a request at offset 0 needs no padding.
    alignas(16) unsigned char buffer[64];
    torvel::memory::InPlaceAllocator inPlace(buffer, sizeof(buffer));
    void* first = inPlace.Allocate(10, 16);
    EXPECT_EQ(first, buffer);
    // The first block ends at offset 10 and alignment 16 moves the second to 16. It ends at 24,
    // which leaves 64 − 24 = 40 bytes.
    void* second = inPlace.Allocate(8, 16);
    EXPECT_EQ(second, buffer + 16);
    EXPECT_EQ(inPlace.Allocate(41, 4), nullptr); // 40 bytes left
    // The refused request for 41 bytes must not have moved the offset, or these 40 would no longer
    // fit. Offset 24 is already a multiple of 4, so no padding is lost.
    EXPECT_NE(inPlace.Allocate(40, 4), nullptr);
    EXPECT_EQ(inPlace.Allocate(1, 1), nullptr);

    torvel::memory::TorvelAllocator engine(kMemAnimation);
    math::Axes* axes = engine.Construct<math::Axes>(16);
    ASSERT_NE(axes, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(axes) % 16, 0u);
    // The default type is 3, and the default limits are inverted, with the maximum at −1. The axes
    // tests further down depend on both defaults.
    EXPECT_EQ(axes->m_Type, 3u);
    EXPECT_EQ(axes->m_Limit.m_Max, float4(-1, -1, -1, -1));
    engine.Deallocate(axes);
    engine.Deallocate(nullptr);

    unsigned char small[8];
    torvel::memory::InPlaceAllocator full(small, sizeof(small));
    // An Axes object does not fit in 8 bytes. Construct has to pass the failed allocation on as
    // null instead of running the constructor at that address.
    EXPECT_EQ(full.Construct<math::Axes>(16), nullptr);
}

TEST(TorvelBitset, WordsAndBits)
{
    torvel::bitset<59u> mask;
    mask.set(0);
    mask.set(31);
    mask.set(32);
    mask.set(58);
    EXPECT_EQ(mask.word(0), 0x80000001u);
    // Words hold 32 bits, so bit 32 is bit 0 of the second word and bit 58 is bit 58 − 32 = 26.
    EXPECT_EQ(mask.word(1), (1u << 0) | (1u << 26));
    EXPECT_TRUE(mask.test(58));
    EXPECT_FALSE(mask.test(57));
    const torvel::bitset<59u> full(true);
    EXPECT_EQ(full.word(0), 0xFFFFFFFFu);
    // Of the second word, 59 − 32 = 27 bits belong to the set. Filling must leave the upper five
    // clear, and all() must still report true without them.
    EXPECT_EQ(full.word(1), (1u << 27) - 1);
    EXPECT_TRUE(full.all());
}

TEST(TorvelMath, ProductRotationAndTransformsMatchTheDoubleReference)
{
    const dquat a = AxisAngle(1, 2, 3, 0.7), b = AxisAngle(-2, 0.5, 1, 1.9);
    const float4 fa = ToF(a), fb = ToF(b);
    const float4 product = math::quatMul(fa, fb);
    const float4 reference = ToF(Mul(a, b));
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(product[i], reference[i], 1e-6);

    // b applied first: rotating by a·b is rotating by b, then by a.
    const float4 v(0.3f, -1.2f, 2.5f, 0);
    const float4 twice = math::quatMulVec(fa, math::quatMulVec(fb, v));
    const float4 once = math::quatMulVec(product, v);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(once[i], twice[i], 1e-5);
    EXPECT_EQ(once.w, 0.0f);

    // Global = parent · local, and the inverse composition gives the local back.
    const math::xform parent(float4(1, 2, 3, 0), fa, float4(2, 2, 2, 1));
    const math::xform local(float4(0.5f, -1, 0.25f, 0), fb, float4(1, 1, 1, 1));
    const math::xform global = math::xformMul(parent, local);
    const math::xform back = math::xformInvMul(parent, global);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(back.t[i], local.t[i], 1e-5);
    EXPECT_EQ(back.t.w, 0.0f);
    ExpectSameRotation(back.q, local.q, 1e-6f);

    // Zero quaternions normalise to the identity rather than to non-numbers.
    EXPECT_EQ(math::normalize(float4(0, 0, 0, 0)), math::quatIdentity());
    // A zero vector has no direction to turn from, so the arc falls back to the identity as well.
    EXPECT_EQ(math::quatArcRotate(float4(0, 0, 0, 0), float4(1, 0, 0, 0)), math::quatIdentity());
}

TEST(TorvelMath, EulerAnglesRoundTripAndMatchTheAxisProducts)
{
    const float4 angles(0.4f, -0.3f, 1.1f, 0);
    // The reference is Z·Y·X, so the x angle is applied first and the z angle last.
    const dquat reference =
        Mul(AxisAngle(0, 0, 1, angles.z), Mul(AxisAngle(0, 1, 0, angles.y), AxisAngle(1, 0, 0, angles.x)));
    const float4 q = math::euler2Quat(angles);
    ExpectSameRotation(q, ToF(reference), 1e-6f);
    // Another triple can describe the same rotation. The round trip returns these numbers because
    // y stays within ±π/2, and x and z within ±π.
    const float4 back = math::quat2Euler(q);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(back[i], angles[i], 1e-5);
}

namespace
{
// Pre- and post-rotations, a flipped y sign and limits that differ between the two sides are all
// set, so a conversion that skips one of them is less likely to pass unnoticed.
math::Axes MakeAxes(std::uint32_t type)
{
    math::Axes axes;
    axes.m_Type = type;
    axes.m_PreQ = ToF(AxisAngle(0, 1, 1, 0.3));
    axes.m_PostQ = ToF(AxisAngle(1, 0, 1, -0.2));
    axes.m_Sgn = float4(1, -1, 1, 1);
    axes.m_Limit = math::Limit(float4(-1.2f, -0.8f, -1.5f, 0), float4(0.9f, 1.1f, 0.7f, 0));
    return axes;
}
} // namespace

TEST(TorvelAxes, DoFRoundTripPerType)
{
    struct Case
    {
        std::uint32_t type;
        float4 dof;
    };
    // Type 3 is inverse to itself only under −1/1 (or inverted) limits.
    const Case cases[] = {{1, float4(0.3f, -0.5f, 0.6f, 0)},
                          {2, float4(-0.7f, 0.2f, -0.4f, 0)},
                          {0, float4(0.1f, 0.8f, -0.9f, 0)},
                          {3, float4(0.4f, -0.6f, 0.2f, 0)}};
    for (const Case& c : cases)
    {
        math::Axes axes = MakeAxes(c.type);
        if (c.type == 3)
            axes.m_Limit = math::Limit(float4(-1, -1, -1, 0), float4(1, 1, 1, 0));
        const float4 q = math::FromAxes(axes, c.dof);
        const float4 back = math::ToAxes(axes, q);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], c.dof[i], 2e-4) << "type " << c.type << " lane " << i;
        EXPECT_EQ(back.w, 0.0f);
    }
}

TEST(TorvelAxes, ZeroDoFAndZeroLimits)
{
    for (std::uint32_t type : {1u, 2u, 3u, 0u})
    {
        const math::Axes axes = MakeAxes(type);
        const float4 q = math::FromAxes(axes, float4(0, 0, 0, 0));
        // With zero DoF the signs and limits have nothing to act on. What remains is the
        // pre-rotation times the inverse of the post-rotation, the same for the four types.
        ExpectSameRotation(q, math::normalize(math::quatMul(axes.m_PreQ, math::quatConj(axes.m_PostQ))), 1e-6f);
    }
    // A zero limit on a side gives DoF 0 there, and DoF on that side gives angle 0.
    math::Axes axes;
    axes.m_Type = 0;
    axes.m_Limit = math::Limit(float4(0, -1, -1, 0), float4(1, 1, 1, 0));
    // A turn of −0.5 about x falls on the negative side, where the limit was just set to 0.
    const float4 q = ToF(AxisAngle(1, 0, 0, -0.5));
    EXPECT_EQ(math::ToAxes(axes, q).x, 0.0f);
    const float4 fromNegative = math::FromAxes(axes, float4(-0.7f, 0, 0, 0));
    ExpectSameRotation(fromNegative, math::quatIdentity(), 1e-7f);
    // Default (inverted) limits give raw angles in radians.
    const math::Axes plain;
    math::Axes raw = plain;
    raw.m_Type = 0;
    EXPECT_NEAR(math::ToAxes(raw, ToF(AxisAngle(0, 0, 1, 0.9))).z, 0.9f, 1e-5);
    // w exactly 0 converts through 1e-6: angles near π, never a division by zero.
    const float4 half = math::ToAxes(raw, float4(1, 0, 0, 0));
    EXPECT_TRUE(std::isfinite(half.x));
    // The sign is left open because +π and −π about x are the same turn.
    EXPECT_NEAR(std::fabs(half.x), 3.14159f, 1e-3);
}
