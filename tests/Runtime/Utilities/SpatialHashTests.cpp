// The collision-plane cache: cells, direction codes, keys and the map's replace/find.
#include "External/MurmurHash/MurmurHash2.h"
#include "Runtime/Utilities/SpatialHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
typedef PlaneColliderCache_dense_hashmap Cache;
} // namespace

TEST(PlaneColliderCache, CellsAreFlooredAndTallerInY)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        Vector3f p;
        float size;
        std::int32_t x, y, z;
    } cases[] = {
        {Vector3f(0.4F, 0, 0), 1, 0, 0, 0},   {Vector3f(0.6F, 0, 0), 1, 0, 0, 0},
        {Vector3f(-0.1F, 0, 0), 1, -1, 0, 0}, {Vector3f(0, 3.9F, 0), 1, 0, 0, 0},
        {Vector3f(0, 0.1F, 0), 1, 0, 0, 0},   {Vector3f(0, 4.0F, -2.5F), 1, 0, 1, -3},
        {Vector3f(5, -0.5F, 5), 2, 2, -1, 2}, {Vector3f(1e30F, -1e30F, nan), 1, 2147483647, -2147483647 - 1, 0},
    };
    for (const Case& c : cases)
    {
        std::int32_t cell[3];
        Cache::ComputeCell(c.p, c.size, cell);
        EXPECT_EQ(c.x, cell[0]) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_EQ(c.y, cell[1]) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_EQ(c.z, cell[2]) << c.p.x << "," << c.p.y << "," << c.p.z;
    }
}

TEST(PlaneColliderCache, DirectionCodes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        Vector3f d;
        int code;
    } cases[] = {
        {Vector3f(1, 1, 0), 0},   {Vector3f(1, 0.5F, 0), 0}, {Vector3f(0, 0, 0), 1},  {Vector3f(0, -2, 1), 3},
        {Vector3f(-3, 1, 1), 1},  {Vector3f(0, 2, 1), 2},    {Vector3f(0, 1, -2), 5}, {Vector3f(0.1F, 0, 2), 4},
        {Vector3f(nan, 0, 0), 3}, {Vector3f(1, 1, 1), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, Cache::DirectionCode(c.d)) << c.d.x << "," << c.d.y << "," << c.d.z;
}

TEST(PlaneColliderCache, KeyIsTheCellHashXorTheDirection)
{
    // Cell (-1, 2, 3): the twelve bytes are the three words little-endian.
    const unsigned char bytes[12] = {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 3, 0, 0, 0};
    const std::uint64_t h = MurmurHash64A(bytes, 12, 0xDEADBEEF186726FEull);
    EXPECT_EQ(h ^ 5u, Cache::ComputeKey(Vector3f(-0.5F, 8.5F, 3.2F), Vector3f(0, 0, -1), 1.0F));
    EXPECT_EQ(h, Cache::ComputeKey(Vector3f(-0.5F, 8.5F, 3.2F), Vector3f(1, 0, 0), 1.0F));
    EXPECT_EQ(0x12345678u, Cache::UInt64HashFunctor()(0x1234567800000009ull));
}

TEST(PlaneColliderCache, ReplaceOverwritesAndFindMatchesCellAndDirection)
{
    Cache cache;
    const Vector3f right(1, 0, 0);
    EXPECT_TRUE(cache.Replace(Vector3f(0.4F, 0, 0), right, Plane(0, 1, 0, 2), 1, 2, 1.0F));
    EXPECT_TRUE(cache.Replace(Vector3f(0.6F, 3.9F, 0), right, Plane(1, 0, 0, 5), 3, 4, 1.0F));
    EXPECT_EQ(1u, cache.size());

    Plane p;
    int t1 = 0, t2 = 0;
    ASSERT_TRUE(cache.Find(Vector3f(0.1F, 0.1F, 0.9F), Vector3f(2, 1, 0), p, t1, t2, 1.0F));
    EXPECT_EQ(1.0F, p.normal.x);
    EXPECT_EQ(5.0F, p.distance);
    EXPECT_EQ(3, t1);
    EXPECT_EQ(4, t2);

    // Same cell, other direction; other cell, same direction: misses leave outputs untouched.
    Plane untouched(7, 7, 7, 7);
    int u1 = -9, u2 = -9;
    EXPECT_FALSE(cache.Find(Vector3f(0.5F, 0, 0), Vector3f(-1, 0, 0), untouched, u1, u2, 1.0F));
    EXPECT_FALSE(cache.Find(Vector3f(1.5F, 0, 0), right, untouched, u1, u2, 1.0F));
    EXPECT_EQ(7.0F, untouched.distance);
    EXPECT_EQ(-9, u1);

    cache.clear();
    EXPECT_EQ(0u, cache.size());
    EXPECT_FALSE(cache.Find(Vector3f(0.5F, 0, 0), right, p, t1, t2, 1.0F));
}

TEST(PlaneColliderCache, ManyCellsAllRetrievable)
{
    Cache cache;
    for (int i = 0; i < 2000; ++i)
    {
        const Vector3f pos(float(i % 20) - 10.0F, float(i / 400) * 4.0F, float((i / 20) % 20) - 10.0F);
        const Vector3f dir = (i % 2) ? Vector3f(0, 0, 1) : Vector3f(0, -1, 0);
        EXPECT_TRUE(cache.Replace(pos, dir, Plane(0, 1, 0, float(i)), i, -i, 1.0F));
    }
    for (int i = 0; i < 2000; ++i)
    {
        const Vector3f pos(float(i % 20) - 10.0F + 0.5F, float(i / 400) * 4.0F + 1.0F, float((i / 20) % 20) - 10.0F);
        const Vector3f dir = (i % 2) ? Vector3f(0, 0, 1) : Vector3f(0, -1, 0);
        Plane p;
        int t1 = 0, t2 = 0;
        ASSERT_TRUE(cache.Find(pos, dir, p, t1, t2, 1.0F)) << i;
        EXPECT_EQ(i, t1);
        EXPECT_EQ(float(i), p.distance);
    }
}

TEST(PlaneColliderCache, MarkerCellsAreHandledSafely)
{
    Cache cache;
    Plane p(0, 0, 1, 3);
    int t1 = 0, t2 = 0;
    // The origin cell moving +x has the key the map would use as its deleted marker: it is stored.
    ASSERT_TRUE(cache.Replace(Vector3f(0.5F, 0.5F, 0.5F), Vector3f(1, 0, 0), p, 11, 12, 1.0F));
    ASSERT_TRUE(cache.Find(Vector3f(0.2F, 0.2F, 0.2F), Vector3f(1, 0, 0), p, t1, t2, 1.0F));
    EXPECT_EQ(11, t1);

    // The saturated cell moving +x equals the empty-bucket marker: refused, never stored.
    const Vector3f far(1e30F, 1e30F, 1e30F);
    EXPECT_FALSE(cache.Replace(far, Vector3f(1, 0, 0), p, 1, 1, 1.0F));
    EXPECT_FALSE(cache.Find(far, Vector3f(1, 0, 0), p, t1, t2, 1.0F));
    EXPECT_TRUE(cache.Replace(far, Vector3f(-1, 0, 0), p, 1, 1, 1.0F));
    EXPECT_EQ(2u, cache.size());
}
