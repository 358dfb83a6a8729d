// The engine's xorshift128 generator: seeding, the word stream and the float draw.
#include "Runtime/Utilities/Rand.h"

#include <gtest/gtest.h>

namespace
{
TEST(RandTest, SeedingFollowsTheRecurrence)
{
    const struct
    {
        const char* name;
        uint32_t seed;
        Rand expected;
    } cases[] = {
        {"zero", 0, Rand(0u, 1u, 0x6C078966u, 0x714ACB3Fu)},
        {"one", 1,
         Rand(1u, 1812433254u, 1812433254u * 1812433253u + 1u, (1812433254u * 1812433253u + 1u) * 1812433253u + 1u)},
        {"all bits", 0xFFFFFFFFu,
         Rand(0xFFFFFFFFu, 0xFFFFFFFFu * 1812433253u + 1u, (0xFFFFFFFFu * 1812433253u + 1u) * 1812433253u + 1u,
              ((0xFFFFFFFFu * 1812433253u + 1u) * 1812433253u + 1u) * 1812433253u + 1u)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, Rand(c.seed));
        Rand reseeded(12345);
        reseeded.SetSeed(c.seed);
        EXPECT_EQ(c.expected, reseeded);
    }
}

TEST(RandTest, DrawShiftsTheWordsAndReturnsTheNewLast)
{
    Rand r(0);
    const uint32_t t = 0u ^ (0u << 11);
    const uint32_t w = 0x714ACB3Fu ^ (0x714ACB3Fu >> 19) ^ t ^ (t >> 8);
    EXPECT_EQ(w, r.Get());
    EXPECT_EQ(Rand(1u, 0x6C078966u, 0x714ACB3Fu, w), r);
}

TEST(RandTest, FloatCoversZeroToOneInclusive)
{
    EXPECT_EQ(0.0f, Rand::GetFloatFromInt(0));
    EXPECT_EQ(0.0f, Rand::GetFloatFromInt(0xFF800000u)) << "only the low 23 bits count";
    EXPECT_EQ(1.0f, Rand::GetFloatFromInt(0x7FFFFFu));
    EXPECT_EQ(1.0f, Rand::GetFloatFromInt(0xFFFFFFFFu));
    EXPECT_LT(Rand::GetFloatFromInt(0x7FFFFEu), 1.0f);
    Rand a(7), b(7);
    EXPECT_EQ(Rand::GetFloatFromInt(a.Get()), b.GetFloat());
}
} // namespace
