// Triangle strips unrolled into lists (degenerate positions skipped, odd positions swapped) and
// triangle lists joined into one strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "Runtime/Filters/Mesh/TriangleStrips.h"

namespace
{
// Each strip goes through the counter and both Destripify forms, and all three must agree: the
// count equals the expected indices divided by 3, the vector form appends, and the pointer form
// fills a buffer of exactly the expected size.
TEST(TriangleStrips, StripsUnrollIntoTrianglesThatKeepTheirWinding)
{
    struct Case
    {
        const char* name;
        std::vector<uint16_t> strip;
        std::vector<uint32_t> triangles;
    };
    // In {0, 1, 2, 2, 3, 4} positions 1 and 2 repeat an index and drop out, yet still count
    // towards parity: position 3 is odd, so 2 3 4 comes out as 3 2 4.
    const Case cases[] = {
        {"two triangles", {0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        {"degenerate joins skipped", {0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}},
        {"two entries", {0, 1}, {}},
        {"nothing", {}, {}},
        {"all degenerate", {5, 5, 5, 5}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const uint32_t count = uint32_t(c.strip.size());
        EXPECT_EQ(int(c.triangles.size() / 3), CountTrianglesInStrip(c.strip.data(), count));
        std::vector<uint32_t> list = {99};
        Destripify(c.strip.data(), count, list);
        std::vector<uint32_t> expected = {99};
        expected.insert(expected.end(), c.triangles.begin(), c.triangles.end());
        EXPECT_EQ(expected, list) << "appended behind what the list held";
        std::vector<uint16_t> out(c.triangles.size());
        Destripify(c.strip.data(), count, out.data(), uint32_t(out.size()));
        EXPECT_TRUE(std::equal(out.begin(), out.end(), c.triangles.begin()));
    }
}

// The triangles of a list as rotation-independent keys, so two lists with the same triangles in
// the same winding compare equal.
std::vector<std::array<uint32_t, 3>> Canonical(const std::vector<uint32_t>& list)
{
    std::vector<std::array<uint32_t, 3>> out;
    // Written as i + 2 < size because size is unsigned: size - 2 would wrap round on an empty
    // list.
    for (size_t i = 0; i + 2 < list.size(); i += 3)
    {
        std::array<uint32_t, 3> t = {list[i], list[i + 1], list[i + 2]};
        // Brings the smallest index to the front without mirroring: 2 1 3 becomes 1 3 2, which
        // still differs from 1 2 3, so a flipped winding shows.
        std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
        out.push_back(t);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(TriangleStrips, StripifyJoinsAListIntoOneStripWithTheSameTriangles)
{
    // A 3 x 2 grid of quads.
    std::vector<uint32_t> triangles;
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 3; ++x)
        {
            // Rows hold 4 vertices, so the last quad (x 2, y 1) has the corners 6, 7, 11 and 10.
            const uint32_t a = y * 4 + x, b = a + 1, c = a + 5, d = a + 4;
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    // Starts with stale entries, so leftovers from the caller would show up as extra triangles.
    std::vector<uint32_t> strip(50, 7);
    ASSERT_TRUE(Stripify(triangles.data(), uint32_t(triangles.size()), strip));
    EXPECT_EQ(strip.size(), strip.capacity());
    std::vector<uint16_t> strip16(strip.begin(), strip.end());
    std::vector<uint32_t> back;
    Destripify(strip16.data(), uint32_t(strip16.size()), back);
    EXPECT_EQ(Canonical(triangles), Canonical(back));

    // The strip still holds the joined result here, so the failing call must be what empties it.
    EXPECT_FALSE(Stripify(triangles.data(), 0, strip));
    EXPECT_TRUE(strip.empty());
}
} // namespace
