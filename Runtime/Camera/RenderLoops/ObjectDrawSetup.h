#pragma once
// What the render loops set up for each object they draw, besides its world matrix
// (SetupObjectMatrix, Runtime/Camera/BaseRenderer.h): its scale and level-of-detail fade, its
// lightmap with the matching lightmap keywords, and whether a pass may draw under the current
// quality level's render options.
class GfxDevice;
class LightmapSettings;
class Material;
class Vector4f;

// Render option bits a pass may require (the current quality level's switches).
enum RenderOptions
{
    kRenderOptionSoftVegetation = 1,
};

// "kesto_Scale" = (0, 0, lodFade, invScale) and the device's inverse scale; "ENABLE_LOD_FADE" is on
// unless lodFade is exactly 0.999.
void SetObjectScale(GfxDevice& device, float lodFade, float invScale);

// The current quality level's options.
int GetCurrentRenderOptions();
// Whether every option pass passIndex of the material shader's active sub-shader requires is on.
bool CheckShouldRenderPass(int passIndex, Material& material);

// Binds lightmap lightmapIndex (its textures, "kesto_LightmapST" and, with setMatrix,
// "kesto_LightmapMatrix") and turns "LIGHTMAP_ON" and, in directional mode, "DIRLIGHTMAP_ON" on;
// false, with "LIGHTMAP_OFF" and "DIRLIGHTMAP_OFF" on, when the index names no lightmap (255 is
// none) or its texture is missing.
bool SetupObjectLightmaps(const LightmapSettings& settings, unsigned lightmapIndex, const Vector4f& scaleOffset,
                          bool setMatrix);
