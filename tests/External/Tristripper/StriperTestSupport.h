#pragma once
// Index lists the strip builder's tests and benchmarks feed it.
#include <cstdint>
#include <vector>

// A grid of w × h quads, each split into two counter-clockwise triangles.
inline std::vector<std::uint32_t> Grid(int w, int h)
{
    std::vector<std::uint32_t> indices;
    const std::uint32_t stride = w + 1;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const std::uint32_t a = y * stride + x, b = a + 1, c = a + stride, d = c + 1;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    }
    return indices;
}
