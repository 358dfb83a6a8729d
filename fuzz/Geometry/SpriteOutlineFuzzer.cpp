// Fuzz target: a sprite texture's alpha traced into outlines and triangulated, as the outlines of
// two-dimensional polygon colliders are made from loaded sprites. The first bytes choose the
// picture's size (1 to 40 on each side), the alpha tolerance, the growth, the detail (negative:
// automatic), hole detection and the simplification mode; the rest are the alpha values, repeated
// to fill the picture. Whatever the bytes, every path lies in the picture's box grown by the
// growth and the offset, and the triangles index their vertices.
#include <cmath>
#include <cstdio>
#include <vector>

#include "Runtime/Geometry/SpriteMeshGenerator.h"
#include "fuzz/Common/FuzzTarget.h"

namespace
{
size_t g_WithPaths = 0; // inputs that gave at least one path
size_t g_WithHoles = 0; // inputs that gave a hole
const size_t kHeader = 6;
} // namespace

void KestoFuzzInitialize() {}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    if (size < kHeader + 1)
        return;
    const int width = 1 + data[0] % 40, height = 1 + data[1] % 40;
    const uint8_t tolerance = data[2];
    const unsigned extrude = data[3] % 6;
    const float detail = data[4] >= 200 ? -1.0F : float(data[4]) / 199.0F;
    const bool holes = (data[5] & 1) != 0;
    const int mode = (data[5] & 2) != 0 ? 1 : 0;
    std::vector<ColorRGBA32> pixels(size_t(width) * size_t(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = ColorRGBA32(255, 255, 255, data[kHeader + i % (size - kHeader)]);

    SpriteMeshGenerator generator;
    generator.MakeShape(pixels.data(), width, height, detail, tolerance, holes, extrude, 1.0F, mode);
    const float margin = float(extrude) + 2.0F;
    for (size_t p = 0; p < generator.GetPathCount(); ++p)
    {
        const SpriteMeshGenerator::path& path = generator.GetPath(p);
        g_WithHoles += path.IsHole() ? 1 : 0;
        for (const SpriteMeshGenerator::vertex& v : path.GetVertices())
            if (!std::isfinite(v.p.x) || !std::isfinite(v.p.y) || v.p.x < -margin || v.p.y < -margin ||
                v.p.x > float(width) + margin || v.p.y > float(height) + margin)
                __builtin_trap();
        generator.GetOptimizedPath(p);
    }
    g_WithPaths += generator.GetPathCount() > 0 ? 1 : 0;
    dynamic_array<Vector2f> vertices;
    dynamic_array<int> indices;
    generator.Decompose(vertices, indices);
    if (indices.size() % 3 != 0)
        __builtin_trap();
    for (int index : indices)
        if (index < 0 || size_t(index) >= vertices.size())
            __builtin_trap();
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    // A ring 16 × 16 with holes on, cost-based simplification.
    std::vector<uint8_t> ring = {15, 15, 0, 0, 100, 3};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ring.push_back(x >= 4 && x < 12 && y >= 4 && y < 12 ? 0 : 255);
    seeds.push_back(ring);
    // A disc 24 × 24, automatic detail, farthest-point simplification, growth 2.
    std::vector<uint8_t> disc = {23, 23, 10, 2, 255, 1};
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            disc.push_back((x - 11.5F) * (x - 11.5F) + (y - 11.5F) * (y - 11.5F) < 81 ? 200 : 0);
    seeds.push_back(disc);
    // Speckles 9 × 7 from a short repeated pattern.
    seeds.push_back({8, 6, 127, 1, 40, 3, 0, 255, 255, 0, 128, 0, 255});
    return seeds;
}

bool KestoFuzzReplayReached()
{
    if (g_WithPaths > 0 && g_WithHoles > 0)
        return true;
    std::fprintf(stderr, "%zu inputs gave paths, %zu holes\n", g_WithPaths, g_WithHoles);
    return false;
}
