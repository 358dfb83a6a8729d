// The keyword registry: built-in indices, new names in order, the 64-keyword limit and clean-up.
#include <string>

#include <gtest/gtest.h>

#include "Runtime/Shaders/ShaderKeywords.h"

// Checks the keyword registry, which gives each name an index, and the bit set that takes those
// indices. Built-in names hold 0 to 18, and new names count up from 19 in the order they are first
// asked for, with upper and lower case kept apart. The registry outlives a single test, so the
// fixture clears it on both sides; otherwise names left by one test would shift the indices the
// next expects.
class ShaderKeywords : public ::testing::Test
{
protected:
    void SetUp() override { keywords::Cleanup(); }
    void TearDown() override { keywords::Cleanup(); }
};

TEST_F(ShaderKeywords, BuiltinsKeepTheirIndicesAndNewNamesFollow)
{
    struct Case
    {
        const char* name;
        int index;
    };
    // In this order: the first call creates the registry, later ones register new names.
    const Case cases[] = {
        {"SPOT", 0},  {"POINT_COOKIE", 4}, {"SHADOWS_OFF", 5}, {"HDR_LIGHT_PREPASS_ON", 18},
        {"spot", 19}, {"MY_KEYWORD", 20},  {"SPOT", 0},        {"spot", 19},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.index, keywords::Create(c.name));
    }
}

TEST_F(ShaderKeywords, TheSixtyFifthNameGetsSixtyFourAndNamesNoBit)
{
    // The 19 built-ins and these 45 names fill indices 0 to 63 exactly.
    for (int i = 0; i < 45; ++i)
        ASSERT_EQ(19 + i, keywords::Create("EXTRA_" + std::to_string(i)));
    const ShaderKeyword overflow = keywords::Create("ONE_TOO_MANY");
    EXPECT_EQ(64, overflow);
    EXPECT_EQ(64, keywords::Create("ONE_TOO_MANY")) << "nothing was registered";
    EXPECT_EQ(30, keywords::Create("EXTRA_11")) << "earlier names keep their index";

    ShaderKeywordSet set;
    set.Enable(3);
    set.Enable(63);
    const ShaderKeywordSet before = set;
    // Bit 63 is the last one, so index 64 must leave the set unchanged.
    set.Enable(overflow);
    EXPECT_EQ(before, set);
    set.Disable(overflow);
    EXPECT_EQ(before, set);
    EXPECT_FALSE(set.IsEnabled(overflow));
    EXPECT_TRUE(set.IsEnabled(63));
}

TEST_F(ShaderKeywords, CleanupStartsAgainWithTheBuiltins)
{
    EXPECT_EQ(19, keywords::Create("FIRST_NEW"));
    keywords::Cleanup();
    EXPECT_EQ(5, keywords::Create("SHADOWS_OFF"));
    EXPECT_EQ(19, keywords::Create("SECOND_NEW"));
}
