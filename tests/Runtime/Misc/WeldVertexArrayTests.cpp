// Welding duplicate vertices: kept vertices compacted to the front, the remap, rewritten indices,
// signed zeros that merge, NaNs that never do, and influences compared by first weight and bones.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Misc/WeldVertexArray.h"

namespace
{
template <class T> dynamic_array<T> Array(std::initializer_list<T> values)
{
    dynamic_array<T> out;
    for (const T& v : values)
        out.push_back(v);
    return out;
}
template <class T> std::vector<T> Vec(const dynamic_array<T>& a)
{
    return std::vector<T>(a.begin(), a.end());
}

TEST(WeldVertexArray, DuplicatesMergeIntoTheFirstAndIndicesFollowTheRemap)
{
    const Vector3f a(1, 2, 3), b(4, 5, 6), c(7, 8, 9);
    dynamic_array<Vector3f> positions = Array({a, b, a, c});
    dynamic_array<uint16_t> indices = Array<uint16_t>({0, 1, 2, 2, 1, 3});
    dynamic_array<uint16_t> remap;
    EXPECT_TRUE(WeldVertexArray(positions, indices, remap));
    EXPECT_EQ((std::vector<Vector3f>{a, b, c}), Vec(positions));
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 0, 2}), Vec(remap));
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 0, 0, 1, 2}), Vec(indices));
}

TEST(WeldVertexArray, PositionsMergeOnlyWhenTheyCompareEqualAsFloats)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        Vector3f first, second;
        bool merged;
    };
    const Case cases[] = {
        {"signed zeros", Vector3f(0.0F, 1, -0.0F), Vector3f(-0.0F, 1, 0.0F), true},
        {"a NaN component", Vector3f(nan, 1, 2), Vector3f(nan, 1, 2), false},
        {"one ulp apart", Vector3f(1, 1, 1), Vector3f(std::nextafter(1.0F, 2.0F), 1, 1), false},
        {"nothing to merge", Vector3f(1, 1, 1), Vector3f(2, 2, 2), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Distinct vertices between the pair make a table of many slots, so equal positions must
        // hash alike to meet.
        dynamic_array<Vector3f> positions = Array({c.first});
        for (int i = 0; i < 62; ++i)
            positions.push_back(Vector3f(float(i + 10), -3, float(i)));
        positions.push_back(c.second);
        const uint16_t last = uint16_t(positions.size() - 1);
        dynamic_array<uint16_t> indices = Array<uint16_t>({last, 0});
        dynamic_array<uint16_t> remap;
        EXPECT_EQ(c.merged, WeldVertexArray(positions, indices, remap));
        EXPECT_EQ(c.merged ? 63u : 64u, positions.size());
        EXPECT_EQ(c.merged ? 0 : last, remap[last]);
        EXPECT_EQ((std::vector<uint16_t>{uint16_t(c.merged ? 0 : last), 0}), Vec(indices))
            << "unchanged when nothing merged";
    }
}

TEST(WeldVertexArray, InfluencesMergeOnFirstWeightAndBoneIndicesOnly)
{
    struct Case
    {
        const char* name;
        BoneInfluence second;
        bool merged;
    };
    const BoneInfluence first = {{0.5F, 0.25F, 0.25F, 0}, {1, 2, 3, 0}};
    const Case cases[] = {
        {"first weights 0.0000005 apart, other weights differ", {{0.5000005F, 0.1F, 0.4F, 0}, {1, 2, 3, 0}}, true},
        {"first weights 0.00001 apart", {{0.50001F, 0.25F, 0.25F, 0}, {1, 2, 3, 0}}, false},
        {"a bone index differs", {{0.5F, 0.25F, 0.25F, 0}, {1, 2, 3, 4}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        dynamic_array<Vector3f> positions = Array({Vector3f(1, 1, 1), Vector3f(1, 1, 1)});
        dynamic_array<BoneInfluence> influences = Array({first, c.second});
        dynamic_array<uint16_t> indices = Array<uint16_t>({0, 1});
        dynamic_array<uint16_t> remap;
        EXPECT_EQ(c.merged, WeldVertexArray(positions, influences, indices, remap));
        EXPECT_EQ(positions.size(), influences.size());
        EXPECT_EQ(0.5F, influences[0].weight[0]);
    }
}

TEST(WeldVertexArray, ManyVerticesInAGridKeepEveryDistinctPosition)
{
    dynamic_array<Vector3f> positions;
    dynamic_array<uint16_t> indices;
    for (int copy = 0; copy < 3; ++copy)
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
            {
                indices.push_back(uint16_t(positions.size()));
                positions.push_back(Vector3f(float(x), float(y), 0));
            }
    dynamic_array<uint16_t> remap;
    ASSERT_TRUE(WeldVertexArray(positions, indices, remap));
    ASSERT_EQ(400u, positions.size());
    for (size_t i = 0; i < indices.size(); ++i)
        EXPECT_EQ(uint16_t(i % 400), indices[i]) << i;
}
} // namespace
