#pragma once
// The scenes make-metal-fixtures writes for the Metal device's acceptance against the OpenGL ES
// player. Every camera clears with a solid colour into a render texture of the scene (ARGB32, no
// anti-aliasing).
namespace accept
{
// "metal-clear.kesto": the camera "Clear Camera" into a 16 x 16 target, clearing to (1, 0, 0, 1);
// nothing else.
constexpr const char* kMetalClearScene = "metal-clear.kesto";
constexpr int kMetalClearSize = 16;

// "metal-bands.kesto": ten cameras "Band 0" … "Band 9" into one 4 x 100 target; band i clears
// rows 10i to 10i + 9 counted from the top (its normalised rectangle starts at y = 0.9 - 0.1i, 0.1
// high) to kMetalBandColour(i).
constexpr const char* kMetalBandsScene = "metal-bands.kesto";
constexpr int kMetalBandWidth = 4;
constexpr int kMetalBandHeight = 100;
constexpr int kMetalBands = 10;
struct BandColour
{
    int r, g, b;
};
constexpr BandColour kMetalBandColour(int i)
{
    return {i * 20, 255 - i * 20, i * 7};
}

// "metal-renderers.kesto": the camera "Stats Camera" at (0, 0, -10) looking along +z into a 64 x 64
// target, and three mesh renderers, each with a material of its own on one fixed-function lit
// shader (so no two are batched together): grids of 1, 4 and 9
// unit columns (two triangles each, 2 (columns + 1) vertices), 28 triangles and 34 vertices in
// all.
constexpr const char* kMetalRenderersScene = "metal-renderers.kesto";
constexpr int kMetalGridColumns[3] = {1, 4, 9};
} // namespace accept
