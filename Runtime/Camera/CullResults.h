#pragma once
// One camera's culling output, what the render sequence draws from: per renderer group the
// indices of the visible nodes, the visible nodes themselves with their placement copied from the
// renderers, the active lights and per-object light lists (filled by light culling), the
// parameters culling ran with, and the shadow cull data. Every array lives in temporary memory for
// one camera render; the render manager makes a fresh CullResults for every camera it renders.
//
// Sections: renderer groups and index lists; culling parameters; visible nodes; the results.
#include <cstddef> // size_t
#include <cstdint>

#include "Runtime/Camera/BaseRenderer.h" // TransformInfo
#include "Runtime/Camera/LightCulling.h" // ActiveLights
#include "Runtime/Camera/Scene.h"        // SceneNode
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class Camera;
class Shader;

// -- Renderer groups and index lists ------------------------------------------------------------

// Always five groups, always in this order.
enum CullingGroup
{
    kStaticRenderers = 0,             // nodes of the occlusion data's objects
    kDynamicRenderers = 1,            // every other scene node
    kSceneIntermediateRenderers = 2,  // the scene's one-frame renderers
    kCameraIntermediateRenderers = 3, // the camera's one-frame renderers
    kTreeRenderers = 4,               // terrain tree renderers
    kVisibleListCount = 5,
};

struct RendererCullData
{
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    size_t rendererCount = 0;
    // The scene's compact culling records of the same nodes (null for groups without them): the
    // frustum pass reads these instead of the boxes and nodes.
    const SceneCullNode* cullNodes = nullptr;
};

// Visible indices of one group, filtered in place.
struct IndexList
{
    int* indices = nullptr;
    int size = 0;
    int reservedSize = 0;

    int& operator[](int i) { return indices[i]; }
    int operator[](int i) const { return indices[i]; }
};

void InitIndexList(IndexList& list, int capacity);
struct UmbraTomeData;
void DestroyIndexList(IndexList& list);

struct CullingOutput
{
    IndexList visible[kVisibleListCount];
    // The occlusion kit's visibility record; none without occlusion data.
    void* umbraVisibility = nullptr;
};

// Five lists sized by the group counts.
void CreateCullingOutput(const RendererCullData* groups, CullingOutput& output);
void DestroyCullingOutput(CullingOutput& output);

// -- Culling parameters -------------------------------------------------------------------------

enum LayerCullMode
{
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,
    kLayerCullSpherical = 2,
};

struct CullingParameters
{
    static constexpr int kMaxPlanes = 10;
    static constexpr int kLayerCount = 32;

    Vector3f lodPosition = Vector3f::zero;
    float lodFieldOfView = 0.0F;
    float orthoSize = 0.0F;
    int cameraPixelHeight = 0;
    // The first six: left, right, bottom, top, near, far.
    Plane cullingPlanes[kMaxPlanes];
    int cullingPlaneCount = 0;
    uint32_t cullingMask = 0;
    float layerFarCullDistances[kLayerCount] = {};
    int layerCull = kLayerCullNone;
    bool isOrthographic = false;
    Vector3f lightDir = Vector3f::zero;
    Matrix4x4f worldToClipMatrix = Matrix4x4f::identity;
    Vector3f position = Vector3f::zero;
};

struct SceneCullingParameters : CullingParameters
{
    RendererCullData renderers[kVisibleListCount];
    const uint8_t* lodMasks = nullptr;
    int lodMaskCount = 0;
    bool useOcclusionCulling = false;
    bool useShadowCasterCulling = false;
    bool useLightOcclusionCulling = false;
    bool excludeLightmappedShadowCasters = false;
    bool cullPerObjectLights = false;
    bool cullLights = false;
    int renderPath = 0;
    CullingOutput* sceneVisibilityForShadowCulling = nullptr;
    // The occlusion data record (tome and its second pointer) and the kit's objects.
    const void* umbraTome = nullptr;
    const void* umbraTomeData = nullptr;
    void* umbraDebugRenderer = nullptr;
    void* umbraQuery = nullptr;
    int umbraDebugFlags = 0;
};

// -- Visible nodes ------------------------------------------------------------------------------

// A visible renderer with its placement as the renderer had it after the culling callbacks.
struct VisibleNode : TransformInfo
{
    BaseRenderer* renderer = nullptr;
    float lodFade = 0.0F;
};

// The replacement shader a camera renders with, and the tag that selects its sub-shader.
struct ShaderReplaceData
{
    Shader* replacementShader = nullptr;
    int replacementTagID = 0;
    bool replacementTagSet = false;
};

// What shadow-caster culling and the shadow maps need of the camera that culled (filled by
// SetupShadowCullData, Runtime/Camera/ShadowCulling.h).
struct ShadowCullData
{
    Camera* camera = nullptr;
    Matrix4x4f shadowClipInverse;
    // The world-to-clip matrix, or the implicit projection times world-to-camera when the
    // camera's projection is not a plain perspective from its position.
    Matrix4x4f shadowClipMatrix;
    Matrix4x4f worldToClipMatrix;
    Vector3f position = Vector3f::zero;
    Vector3f viewDir = Vector3f::zero;
    float viewWidth = 0.0F;
    float viewHeight = 0.0F;
    float layerCullDistances[32] = {};
    bool layerCullSpherical = false;
    float baseFarDistance = 0.0F;
    // The frustum with its far plane at the camera's far clip, and at the shadow distance.
    Plane cameraCullPlanes[6];
    Plane shadowCullPlanes[6];
    // The spherical shadow range of the stable fit.
    Vector3f shadowCullCenter = Vector3f::zero;
    float shadowCullRadius = 0.0F;
    float shadowCullSquareRadius = 0.0F;
    bool useSphereCulling = false;
    // min(far clip, the shadow distance for rendering).
    float shadowFar = 0.0F;
    float projectionNear = 0.0F;
    float projectionFar = 0.0F;
    float farPlaneScale = 0.0F;
    // The camera's culling results when occlusion data is in use, else null.
    const class CullResults* cullResults = nullptr;
    const SceneCullingParameters* sceneCullParameters = nullptr;
    ShaderReplaceData shaderReplaceData;
};

// -- The results --------------------------------------------------------------------------------

class CullResults
{
public:
    CullResults();
    ~CullResults();
    CullResults(const CullResults&) = delete;
    CullResults& operator=(const CullResults&) = delete;

    // Creates the five index lists for these groups (their counts are the capacities); with
    // occlusion data also the kit's visibility record, whose object list writes into group 0's.
    void Init(const RendererCullData* groups, const UmbraTomeData* occlusion = nullptr);
    // Frees the shadow cull data of an earlier cull into these results.
    void ReleaseShadowCullData();

    CullingOutput sceneCullingOutput;
    dynamic_array<VisibleNode> nodes;
    ActiveLights activeLights;
    // The lights of node i are entries perObjectLightOffsets[i] up to perObjectLightOffsets[i + 1].
    dynamic_array<uint32_t> perObjectLightIndices;
    dynamic_array<uint32_t> perObjectLightOffsets;
    dynamic_array<int> shadowedLights;
    SceneCullingParameters sceneCullParameters;
    dynamic_array<uint8_t> lodMasks;
    dynamic_array<float> lodFades;
    dynamic_array<SceneNode> treeSceneNodes;
    dynamic_array<AABB> treeBoundingBoxes;
    ShadowCullData* shadowCullData = nullptr; // owned
    ShaderReplaceData shaderReplaceData;
    bool isValid = false; // culled, ready to render
};
