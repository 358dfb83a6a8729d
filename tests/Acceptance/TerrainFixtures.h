#pragma once
// The files make-terrain-fixtures writes for the terrain acceptance, and the heights they hold.
#include <cmath>
#include <cstdint>

namespace accept
{
// "terrain-hills.kesto": a scene file holding the terrain data "Hills" (path id 10): 65 x 65
// samples (two levels), 2 units apart, 100 units high, sample (x, y) = TerrainHillsSample(x, y),
// patch errors computed; one splat layer on an 8 x 8 white texture and its alphamap.
// "terrain-hills.bytes": the terrain data's heightmap record as the writer wrote it.
constexpr const char* kTerrainHillsScene = "terrain-hills.kesto";
constexpr const char* kTerrainHillsBytes = "terrain-hills.bytes";
constexpr int kTerrainHillsLevels = 2;
constexpr int kTerrainHillsSide = 65;
constexpr float kTerrainHillsSpacing = 2.0F;
constexpr float kTerrainHillsHeight = 100.0F;

inline int16_t TerrainHillsSample(int x, int y)
{
    const double pi = 3.14159265358979;
    const double h =
        40 * std::sin(2 * pi * x / 32.0) * std::cos(2 * pi * y / 32.0) + 20 * std::sin(2 * pi * (x + y) / 13.0);
    return static_cast<int16_t>(std::lround((h + 50.0) / 100.0 * 32766.0));
}
} // namespace accept
