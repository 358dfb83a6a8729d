#pragma once
// Real-time shadow maps: the shadow keywords, the cascade split distances, the map of one
// shadow-casting light for one camera (its size from the screen and the device's video memory,
// the light's projection fitted per cascade, six cube faces for point lights, one perspective
// view for spot lights, the casters drawn sorted by material, mesh and depth with their shadow-
// caster passes), the cascade shader values, the shadow fade and the blur of a screen-space
// shadow texture. Main thread only.
#include <cstdint>

#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Math/Vector4.h"

class Camera;
class Light;
class RenderTexture;
struct ActiveLight;

// The camera's shadow culling record with one light's cascade splits.
struct ShadowCameraData : ShadowCullData
{
    ShadowCameraData() = default;
    explicit ShadowCameraData(const ShadowCullData& data) : ShadowCullData(data) {}
    int splitCount = 1;
    float splitDistances[5] = {};
    float splitPercentages[5] = {};
    Vector4f splitSpheres[4];
    int shadowSizeShift = 0;
};

// The 14 depth bits of the casters' and receivers' sort keys: z / w of p under the matrix, clamped
// below at 0, times 16383; 0x3FFF beyond the far plane (z / w above 1).
uint32_t QuantizeShadowSortDepth(const Matrix4x4f& worldToClip, const Vector3f& p);

bool CheckPlatformSupportsShadows();
bool GetSoftShadowsEnabled();
// "SHADOWS_OFF" on, the other six shadow keywords off.
void SetNoShadowsKeywords();
// lightType: 0 spot, 1 directional, 2 point; shadowType: 0 none, 1 hard, 2 soft.
void SetShadowsKeywords(int lightType, int shadowType, bool screen, bool softShadows);
void CalculatePSSMDistances(float nearPlane, float shadowFarPlane, int splitCount, float* outDistances,
                            float* outPercentages);

// The light's shadow map for the camera, none when no map could be made; outShadowMatrices has
// room for four. The caller gives the texture back to the pool.
RenderTexture* RenderShadowMaps(ShadowCameraData& cameraData, const ActiveLight& activeLight,
                                const MinMaxAABB& receiverBounds, Matrix4x4f* outShadowMatrices);
void RenderCasters(int cascadeIndex, ShadowCasters& casters, ShadowCasterParts& parts, const ShadowCameraData& data);
void SetCascadedShadowShaderParams(const Matrix4x4f* matrices, const float* splitDistances,
                                   const Vector4f* splitSpheres);
bool CalculateLightShadowFade(const Camera& camera, float shadowStrength, Vector4f& outFade,
                              Vector4f& outFadeCenterAndType);
RenderTexture* BlurScreenShadowMap(RenderTexture* screenShadowMap, int shadowType, float cameraFar, float softness,
                                   float softnessFade);

// The screen factor of the soft-shadow blur for a viewport of that size (1 to 2).
float ShadowBlurScreenFactor(int viewportWidth, int viewportHeight);
// The side of a light's map before the memory budget. maxSize: the device's limit for the kind.
int CalculateShadowMapSize(int lightType, float videoMemoryMB, int maxSize, float cameraPixelWidth,
                           float cameraPixelHeight, float screenRectWidth, float screenRectHeight, int sizeShift);

// Shadow-caster pass set-ups made so far (benchmarks and tests).
int GetShadowCasterPassSetupCount();
// Forgets the blur materials (tests).
void ResetShadowMaterialsForTests();
