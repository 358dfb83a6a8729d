#pragma once
// Shadow-caster culling: the per-camera shadow culling record, the culling planes of one light
// (the frustum planes the light lies behind plus silhouette planes through the frustum's edges),
// the scene culling with them filtered by layer, cast-shadows flag, per-layer distance and light
// volume, the drawable parts of the survivors' shadow-caster passes, and the cascades each caster
// of a directional light is visible in. Main thread only; every array lives for one call.
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Utilities/dynamic_array.h"

class Camera;
class Light;
class Material;
class Shader;
class Transform;

struct ShadowCasterCull
{
    static constexpr int kMaxPlanes = 10;
    Plane planes[kMaxPlanes];
    int count = 0;
};

struct ShadowCullContext
{
    const ShadowCullData* cullData = nullptr;
    bool excludeLightmapped = false;
    uint32_t layerMask = 0;
};

struct ShadowCasterPartData
{
    int subMeshIndex = 0;
    int subShaderIndex = 0;
    Shader* shader = nullptr;
    Material* material = nullptr;
};

struct ShadowCasterData
{
    const SceneNode* node = nullptr;
    AABB worldAABB;
    int partsStart = 0;
    int partsEnd = 0;
    // Bit k: visible in cascade k.
    int visibleCascades = 1;
};

typedef dynamic_array<ShadowCasterData> ShadowCasters;
typedef dynamic_array<ShadowCasterPartData> ShadowCasterParts;

// One cascade of a directional light's map.
struct ShadowCascadeInfo
{
    bool enabled = false;
    Matrix4x4f lightMatrix;
    Matrix4x4f viewMatrix;
    Matrix4x4f projMatrix;
    Matrix4x4f worldToClipMatrix;
    Matrix4x4f shadowMatrix;
    Vector3f outerSphereCentre = Vector3f::zero;
    float outerSphereRadius = -1e9F;
    float splitNear = 0.0F;
    float splitFar = 0.0F;
    float nearPlane = 0.0F;
    float farPlane = 0.0F;
};

// Light types as the shadow code reads them.
enum ShadowLightType
{
    kShadowLightSpot = 0,
    kShadowLightDirectional = 1,
    kShadowLightPoint = 2,
};

void SetupShadowCullData(Camera& camera, const Vector3f& cameraPos, const ShaderReplaceData& replaceData,
                         const SceneCullingParameters* params, ShadowCullData& out);
bool CalculateSphericalShadowRange(const Camera& camera, Vector3f& outCenter, float& outRadius);
bool IsObjectWithinShadowRange(const ShadowCullData& data, const AABB& worldBox);
// The camera hook's shadow distance, else the quality level's.
float GetShadowDistanceForRendering();
// 0 when the field of view is 180 degrees or more, 0.4 at 0 degrees.
float CalculateShadowSphereOffset(const Camera& camera);

// lightVec: the light's forward direction for directional lights, its position otherwise.
// alreadyTested (six flags, may be null) leaves those frustum planes out.
void CalculateShadowCasterCull(const Plane* frustumPlanes, const Matrix4x4f& clipInverse, const Vector3f& cameraPos,
                               float nearFraction, float farFraction, int lightType, const Vector3f& lightVec,
                               ShadowCasterCull& out, const bool* alreadyTested);
void CalculateShadowCasterCull(const Plane* frustumPlanes, const Matrix4x4f& clipInverse, const Vector3f& cameraPos,
                               float nearFraction, float farFraction, int lightType, const Transform& light,
                               ShadowCasterCull& out);
int AddShadowCasterCullPlane(const Plane* frustumPlanes, const Matrix4x4f& clipInverse, const Vector3f& cameraPos,
                             float nearFraction, float farFraction, int plane1, int plane2, int plane3, int lightType,
                             const Vector3f& lightVec, Plane& out);

void CullShadowCasters(const Light& light, const ShadowCullData& data, bool excludeLightmapped, CullingOutput& output);
bool CullCastersCommon(const ShadowCullContext& context, const SceneNode& node, const AABB& box);
void GenerateShadowCasterParts(const Light& light, const ShadowCullData& data, const CullingOutput& output,
                               MinMaxAABB& casterBounds, ShadowCasters& casters, ShadowCasterParts& parts);
void CullDirectionalCascades(ShadowCasters& casters, const ShadowCascadeInfo* cascades, int cascadeCount,
                             const Quaternionf& lightRotation, const Vector3f& lightDir, const ShadowCullData& data);
