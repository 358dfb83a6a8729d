#pragma once
// The scenes make-shadow-fixtures writes for the shadow, skybox and image-filter acceptance. Every
// camera renders into its own 64 x 64 texture.
namespace accept
{
constexpr int kShadowTargetSize = 64;

// "shadow.kesto": the orthographic camera "Shadow Camera" (size 3, at (0, 5, 0) looking down, its
// up along +z: x and z map to pixels as 32 + 32/3 per unit) clearing to black. "Ground": a quad in
// the y = 0 plane from (-5, -5) to (5, 5) in x and z, "Caster": a quad from (-1, -1) to (1, 1) in x
// and z at y = 3, both in the scene's copy of "Diffuse" tinted kGroundColour. "Sun": a directional
// light turned 60 degrees about x (shining down and towards +z), hard shadows of strength 0.75:
// the caster's shadow falls on the ground from z = 0.73 to 2.73.
constexpr const char* kShadowScene = "shadow.kesto";
constexpr int kGroundColour[3] = {200, 200, 200};
constexpr float kShadowStrength = 0.75F;

// "skybox.kesto": the perspective camera "Sky Camera" (60 degrees) at the origin clearing with its
// skybox, with a "Skybox" component whose material has six passes of the flat colours
// kFaceColours (pass i colours face i: +z, -z, +x, -x, +y, -y). "Spare Sky": a disabled game
// object whose skybox component holds a one-pass material of kSettingsSkyColour.
constexpr const char* kSkyboxScene = "skybox.kesto";
constexpr int kFaceColours[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
constexpr int kSettingsSkyColour[3] = {64, 128, 192};
// "halfres.kesto": the on-screen orthographic camera "Screen Camera" (size 1, at (0, 0, -10)
// looking along +z) clearing to black, and "Left Half": a quad from x = -100 to 0 (the whole left
// half of any screen) in kLeftHalfColour.
constexpr const char* kHalfResolutionScene = "halfres.kesto";
constexpr int kLeftHalfColour[3] = {255, 255, 255};
// "filter.kesto": the orthographic camera "Filter Camera" (size 1, at (0, 0, -10) looking along
// +z) clearing to kFilterBackground. "Opaque": a quad over the left half of its view in
// kFilterOpaqueColour (queue 2000); "Transparent": a quad over the top right quarter in
// kFilterTransparentColour (queue 3000). "Invert Holder": a disabled game object whose skybox
// component holds "Invert", a one-pass material that writes 1 - "_MainTex".
constexpr const char* kFilterScene = "filter.kesto";
constexpr int kFilterBackground[3] = {30, 60, 90};
constexpr int kFilterOpaqueColour[3] = {200, 100, 50};
constexpr int kFilterTransparentColour[3] = {10, 240, 120};
// "spot.kesto" and "point.kesto": the shadow scene's camera ("Local Camera"), ground and caster in
// "Test/Local Lit" (black in the base pass; kGroundColour, darkened by the light's shadow, in each
// additive pass), under one light "Lamp" at (0, 8, 0) with hard shadows of strength 0.75: a spot
// light of 60 degrees pointing down, or a point light of range 20. The caster's shadow on the ground
// spans x and z from -1.6 to 1.6 (the caster hides -1 to 1).
constexpr const char* kSpotScene = "spot.kesto";
constexpr const char* kPointScene = "point.kesto";
} // namespace accept
