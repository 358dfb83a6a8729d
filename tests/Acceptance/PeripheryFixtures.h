#pragma once
// The files make-periphery-fixtures writes for the projector, flare, halo and compute acceptance.
// Every scene's camera renders into its own 64 x 64 texture, clearing to black.
namespace accept
{
constexpr int kPeripheryTargetSize = 64;

// "projector.kesto": the orthographic camera "Projector Camera" (size 1, at (0, 0, -10) looking
// along +z, so a unit is 32 pixels). "Plane" at the origin: a quad of half-size 1 (the whole view)
// in kPlaneColour, opaque (queue 2000). "Ignored": a quad from (0, 0) to (0.5, 0.5) at z = -1 on
// layer kIgnoredLayer in kIgnoredColour. "Projector" at (0, 0, -5) looking along +z, orthographic of
// size 0.5 (its frustum covers x and y from -0.5 to 0.5: pixels 16 to 47), near 0.1, far 20,
// ignoring kIgnoredLayer, whose material's shader (queue 2000) paints kProjectedColour where
// "_Projector" maps a vertex into [0, 1]² and nothing elsewhere.
constexpr const char* kProjectorScene = "projector.kesto";
constexpr int kPlaneColour[3] = {128, 128, 128};
constexpr int kIgnoredColour[3] = {0, 255, 0};
constexpr int kProjectedColour[3] = {255, 0, 0};
constexpr int kIgnoredLayer = 8;

// "flare.kesto": the perspective camera "Flare Camera" at the origin looking along +z with a flare
// layer. "Flare Source" at (0, 0, 10): a point lens flare of fade speed 3 with the flare "Sun"
// (kFlareElements elements of sizes 20 and 10 on a white 8 x 8 texture, the second at position 1). "Blocker" at (0, 0,
// 5): a box collider of size (2, 2, 0.2) between them.
constexpr const char* kFlareScene = "flare.kesto";
constexpr int kFlareElements = 2;

// "halo.kesto": the perspective camera "Halo Camera" (60 degrees) at the origin looking along +z.
// "Halo" at (0, 0, 10): a halo of size 1 in white.
constexpr const char* kHaloScene = "halo.kesto";

// "lod.kesto": the perspective camera "LOD Camera" (60 degrees) at (0, 0, -4) looking along +z.
// "LOD Group" at (0, 0, 0): a LOD group of size kLODGroupSize with levels (0.6, 0.3, 0.1), each
// level drawn by one quad of half-size 1 at the origin ("LOD 0" to "LOD 2") in kLODColours[level].
constexpr const char* kLODScene = "lod.kesto";
constexpr float kLODGroupSize = 4.0F;
constexpr float kLODHeights[3] = {0.6F, 0.3F, 0.1F};
constexpr int kLODColours[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// "oneframe.kesto": "Camera A" and "Camera B", both at (0, 0, -10) looking along +z (60 degrees),
// each into its own target. "Adder": a disabled mesh renderer with the quad of half-size 1 (its
// mesh filter's) and two flat-colour materials, kSceneOneFrameColour then kCameraOneFrameColour,
// for the one-frame renderers the test script adds.
constexpr const char* kOneFrameScene = "oneframe.kesto";
constexpr int kSceneOneFrameColour[3] = {255, 0, 0};
constexpr int kCameraOneFrameColour[3] = {0, 255, 0};

// "occlusion.kesto": "Occlusion Camera" (60 degrees) at the origin looking along +z. Two rooms
// along +z joined by a door at z = 5 ("Door", an occlusion portal, closed): "Near Box" at
// (-1, 0, 3), a quad of half-size 0.5 in kNearRoomColour, in the near room around the camera;
// "Far Box" at (2, 0, 10), a quad of half-size 1 in kFarRoomColour, in the far room. The scene
// settings hold the rooms, the door and both boxes baked. "Screen Camera", on screen, draws
// nothing. "occlusion-old.kesto": the same scene
// with the data baked in an older layout, which the player refuses.
constexpr const char* kOcclusionScene = "occlusion.kesto";
constexpr const char* kOldOcclusionScene = "occlusion-old.kesto";
constexpr int kNearRoomColour[3] = {255, 255, 0};
constexpr int kFarRoomColour[3] = {0, 255, 255};

// "compute.assets": the compute shader of the content builders (two kernels, constant buffers
// of 16, 64 and 48 bytes) at path id 1.
constexpr const char* kComputeFile = "compute.assets";
} // namespace accept
