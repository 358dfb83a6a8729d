#pragma once
// The files make-procedural-fixtures writes for the procedural-texture acceptance.
namespace accept
{
// A package "Quads" of one graph "Quad" (a colour input "colour" = (1, 0, 1, 1) read by output
// 10, a colour input "tint" = (0, 0, 0, 1) read by output 11, both 16 x 16), and two generated
// materials "Procedural A" and "Procedural B" of that graph, each with the texture of output 10
// in Format 1 (RGBA32) and that of output 11 in Format 0 (PVRTC_RGBA4).
constexpr const char* kProceduralScene = "procedural.kesto";
// The same package again and one material "Procedural Cached" of that graph with loading
// behaviour kLoadGenerateCached and a hash whose first byte is 0x42.
constexpr const char* kProceduralCachedScene = "procedural-cached.kesto";
// One generated material "Procedural First" like those above, stored before the package and the
// textures it references.
constexpr const char* kProceduralMaterialFirstScene = "procedural-material-first.kesto";
// A bundle whose main asset is one generated material "Procedural Bundled" like those above, with
// its package and textures in the bundle.
constexpr const char* kProceduralBundle = "procedural.bundle";
constexpr unsigned kProceduralColourOutput = 10, kProceduralTintOutput = 11;
} // namespace accept
