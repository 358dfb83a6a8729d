// The camera's culling: the culling flags, the "OnPreCull" message, the frustum planes and
// per-layer distances, the renderer groups culling walks, the shadow cull data, then scene culling
// into the camera's results.
#include "Runtime/Camera/Camera.h"

#include <cmath>

#include "External/fennic/Library/fennic.h" // GetShaderTagID
#include "External/fennic/Library/intshader.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/RenderSeams.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The run-time shader's rendering-path slot of the deferred-lighting path.
constexpr int kDeferredSubShaderPath = 3;
} // namespace

// The one instance is built on the first call and handed out by reference, so what the player
// installs here is what every later caller reads. Each hook stays null until installed, so test it
// before calling, as CalculateRenderingPath does.
CameraSettingsHooks& GetCameraSettingsHooks()
{
    static CameraSettingsHooks hooks;
    return hooks;
}

// Copies one distance for each of the 32 layers. The array parameter is really a pointer, so the
// compiler doesn't check the length: the caller must supply 32 floats.
void Camera::SetLayerCullDistances(const float distances[32])
{
    std::copy(distances, distances + 32, m_LayerCullDistances);
}

void Camera::SetReplacementShader(Shader* shader, const std::string& replacementTag)
{
    m_ReplacementShader = shader;
    m_ReplacementTag = replacementTag;
    // Generation 0 marks the cached tag id as stale. The next CustomCull that uses the camera's
    // own replacement shader then looks up the new tag.
    m_ReplacementTagGeneration = 0;
}

Shader* Camera::GetReplacementShader() const
{
    return m_ReplacementShader.Resolve();
}

// The fallbacks chain, so their order matters: the deferred test can produce the forward path,
// which the next test may lower again. An orthographic camera set to 2 becomes 1, and with
// shaderCaps below 20 ends at 0. Swapping the tests would leave it at 1 on such a device.
int Camera::CalculateRenderingPath() const
{
    int path = m_RenderingPath;
    if (path == kRenderPathUsePlayerSettings)
    {
        const CameraSettingsHooks& hooks = GetCameraSettingsHooks();
        path = hooks.runtimeRenderingPath != nullptr ? hooks.runtimeRenderingPath() : kRenderPathForward;
    }
    if (path == kRenderPathPrePass &&
        (!gGraphicsCaps.hasPrePassRenderLoop || GetOrthographic() || !RenderTexture::IsEnabled()))
        path = kRenderPathForward;
    if (path == kRenderPathForward && gGraphicsCaps.shaderCaps < 20)
        path = kRenderPathVertex;
    return path;
}

void Camera::CalculateFrustumPlanes(Plane planes[6], const Matrix4x4f& worldToClip, float farClip,
                                    float& baseFarDistance, bool implicitNearFar) const
{
    ExtractProjectionPlanes(worldToClip, planes);
    if (!implicitNearFar)
    {
        // The extracted far plane's constant minus the far distance leaves the constant of a
        // parallel plane through the camera, the same quantity the implicit branch returns as
        // -along. Adding a distance to it gives a plane that far in front of the camera.
        baseFarDistance = planes[5].distance - farClip;
        return;
    }
    // Exact near and far planes from the camera's position and view axis, free of the precision
    // the projection loses far away.
    Vector3f back = GetCameraToWorldMatrix().GetAxisZ();
    // The axis is normalized so that the plane constants below are in world units. One shorter
    // than 1e-5 becomes zero instead of being divided by a tiny length.
    const float length = Magnitude(back);
    back = length < 1e-5F ? Vector3f::zero : back / length;
    const Vector3f position = GetPosition();
    const float along = Dot(position, back);
    // The view looks against the Z axis, and a point is inside where normal · point + distance is
    // positive. For a camera at z = 10 with back = (0, 0, 1), near 1 and far 100, along is 10: the
    // near plane keeps z up to 9, the far plane keeps z down to -90, and baseFarDistance is -10.
    planes[4] = Plane(-back, along - GetNear());
    planes[5] = Plane(back, -along + farClip);
    baseFarDistance = -along;
}

void Camera::CalculateCustomCullingParameters(CullingParameters& params, const Plane* planes, int planeCount) const
{
    params.lodPosition = params.position = GetPosition();
    params.lodFieldOfView = GetFov();
    params.orthoSize = GetOrthographicSize();
    params.cameraPixelHeight = static_cast<int>(GetCameraRect(true).height);
    // Planes beyond kMaxPlanes are dropped, so the copy below stays within the fixed array.
    params.cullingPlaneCount = std::min(planeCount, int(CullingParameters::kMaxPlanes));
    for (int i = 0; i < params.cullingPlaneCount; ++i)
        params.cullingPlanes[i] = planes[i];
    // Layer culling is switched off here, so a caller that wants it must choose its mode after
    // this call, as CalculateCullingParameters does.
    params.layerCull = kLayerCullNone;
    params.isOrthographic = GetOrthographic();
    params.cullingMask = GetCullingMask();
    params.worldToClipMatrix = GetWorldToClipMatrix();
}

void Camera::CalculateCullingParameters(CullingParameters& params) const
{
    params.worldToClipMatrix = GetWorldToClipMatrix();
    params.position = GetPosition();
    Plane planes[6];
    float baseFar = 0.0F;
    // Only a view derived from the transform gets the exact near and far planes. With an explicit
    // view matrix, the planes taken from worldToClip are kept, so they agree with that matrix.
    CalculateFrustumPlanes(planes, params.worldToClipMatrix, GetFar(), baseFar, IsImplicitWorldToCamera());
    CalculateCustomCullingParameters(params, planes, 6);
    if (m_LayerCullSpherical)
    {
        // Spherical distances are radii around the camera, so they are copied unchanged, including
        // 0 for layers without a distance of their own.
        std::copy(m_LayerCullDistances, m_LayerCullDistances + 32, params.layerFarCullDistances);
        params.layerCull = kLayerCullSpherical;
    }
    else
    {
        // Planar distances become plane constants that stand in for the far plane's. With baseFar
        // -10 and far 100, a layer distance of 50 gives 40, and a distance of 0 gives 90, which is
        // the far plane's own constant.
        for (int i = 0; i < 32; ++i)
            params.layerFarCullDistances[i] =
                baseFar + (m_LayerCullDistances[i] != 0.0F ? m_LayerCullDistances[i] : GetFar());
        params.layerCull = kLayerCullPlanar;
    }
}

// Fills results.sceneCullParameters for one cull. The groups point into arrays owned by the scene,
// the intermediate renderers and results itself, so those must not be resized or moved until
// culling is done.
void Camera::PrepareSceneCullingParameters(const CameraCullingParameters& cameraParams, int renderPath,
                                           CullResults& results) const
{
    Kesto::Scene& scene = Kesto::GetScene();
    SceneCullingParameters& params = results.sceneCullParameters;
    RendererCullData* groups = params.renderers;
    groups[kStaticRenderers] = {scene.GetStaticBoundingBoxes(), scene.GetStaticSceneNodes(),
                                static_cast<size_t>(scene.GetStaticObjectCount()), scene.GetStaticCullNodes()};
    groups[kDynamicRenderers] = {scene.GetDynamicBoundingBoxes(), scene.GetDynamicSceneNodes(),
                                 static_cast<size_t>(scene.GetDynamicObjectCount()), scene.GetDynamicCullNodes()};
    const IntermediateRenderers& sceneOneFrame = scene.GetIntermediateRenderers();
    groups[kSceneIntermediateRenderers] = {sceneOneFrame.GetBoundingBoxes(), sceneOneFrame.GetSceneNodes(),
                                           sceneOneFrame.GetRendererCount()};
    const IntermediateRenderers& cameraOneFrame = m_IntermediateRenderers;
    groups[kCameraIntermediateRenderers] = {cameraOneFrame.GetBoundingBoxes(), cameraOneFrame.GetSceneNodes(),
                                            cameraOneFrame.GetRendererCount()};
    // Emptied first because results may be reused: without a terrain manager, the group would
    // otherwise keep the previous cull's trees.
    groups[kTreeRenderers] = RendererCullData();
    if (ITerrainManager* terrains = GetITerrainManager())
    {
        terrains->CollectTreeRenderers(results.treeSceneNodes, results.treeBoundingBoxes);
        // The pointers are taken only after collection, since filling the vectors can reallocate
        // them.
        groups[kTreeRenderers] = {results.treeBoundingBoxes.data(), results.treeSceneNodes.data(),
                                  results.treeSceneNodes.size()};
    }
    // Occlusion data only when the camera asks for it and the scene has a query over it.
    const UmbraTomeData* occlusion = (cameraParams.cullFlag & CameraCullingParameters::kCullFlagOcclusionCull) != 0 &&
                                             scene.GetUmbraQuery() != nullptr
                                         ? &scene.GetUmbraTome()
                                         : nullptr;
    results.Init(groups, occlusion);

    CalculateCullingParameters(params);
    params.useOcclusionCulling = occlusion != nullptr;
    params.useShadowCasterCulling = params.useLightOcclusionCulling = params.useOcclusionCulling;
    params.umbraTome = occlusion != nullptr ? occlusion->tome : nullptr;
    params.umbraTomeData = occlusion != nullptr ? occlusion->second : nullptr;
    // Set even when occlusion is off for this cull; useOcclusionCulling and the tome pointers
    // carry that decision.
    params.umbraQuery = const_cast<Umbra::QueryExt*>(scene.GetUmbraQuery());
    params.cullLights = (cameraParams.cullFlag & CameraCullingParameters::kCullFlagNeedsLighting) != 0;
    // Points into the same results object, so shadow culling can use the visibility this cull
    // produces.
    params.sceneVisibilityForShadowCulling = &results.sceneCullingOutput;
    params.umbraDebugRenderer = cameraParams.umbraDebugRenderer;
    params.umbraDebugFlags = cameraParams.umbraDebugFlags;
    params.renderPath = renderPath;
    if (renderPath == kRenderPathPrePass)
    {
        params.excludeLightmappedShadowCasters = false;
        // Renderers with a material whose shader cannot draw in the deferred path gather
        // forward lights; without any, no per-object light lists are built.
        bool anyNeedsForward = false;
        // The flag lives on the renderer and outlasts a cull, so an earlier answer is cleared
        // before the materials are examined again.
        for (int g = 0; g < kVisibleListCount; ++g)
            for (size_t i = 0; i < groups[g].rendererCount; ++i)
                if (BaseRenderer* renderer = groups[g].nodes[i].renderer)
                    renderer->SetNeedsForwardLights(false);
        for (int g = 0; g < kVisibleListCount; ++g)
            for (size_t i = 0; i < groups[g].rendererCount; ++i)
            {
                BaseRenderer* renderer = groups[g].nodes[i].renderer;
                if (renderer == nullptr)
                    continue;
                for (int slot = 0; slot < renderer->GetMaterialCount(); ++slot)
                {
                    Material* material = renderer->GetMaterial(slot).Resolve();
                    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
                    Fennic::IntShader* parsed = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
                    // A negative index means the shader has no sub-shader for the deferred path.
                    // One such material is enough, so the remaining slots are skipped. Slots with
                    // no material or no parsed shader do not count.
                    if (parsed != nullptr && parsed->GetSubShaderWithRenderPath(kDeferredSubShaderPath) < 0)
                    {
                        renderer->SetNeedsForwardLights(true);
                        anyNeedsForward = true;
                        break;
                    }
                }
            }
        params.cullPerObjectLights = anyNeedsForward;
    }
    else
    {
        // Dual lightmaps are not drawn in forward on this device's paths.
        params.excludeLightmappedShadowCasters = renderPath == kRenderPathForward;
        params.cullPerObjectLights = true;
    }
    // One level mask and fade per LOD group record for this camera.
    LODGroupManager& lods = GetLODGroupManager();
    const int lodCount = lods.GetLODGroupCount();
    // The new elements hold no meaningful values until CalculateLODMasks writes them. That call
    // reads params, so it must come after CalculateCullingParameters, and the data pointer is
    // stored only after the resize.
    results.lodMasks.resize_uninitialized(lodCount);
    results.lodFades.resize_uninitialized(lodCount);
    lods.CalculateLODMasks(params, results.lodMasks.data(), results.lodFades.data());
    params.lodMasks = results.lodMasks.data();
    params.lodMaskCount = lodCount;
}

// Leaves the replacement shader null, so CustomCull uses the camera's own, and does not set the
// force flag, so an inactive or disabled camera is not culled.
void Camera::Cull(CullResults& results)
{
    NotifyRenderSeam(RenderSeam::kCull, this);
    CameraCullingParameters params;
    params.cullingCamera = this;
    params.cullFlag = CameraCullingParameters::kCullFlagNeedsLighting;
    if (GetUseOcclusionCulling())
        params.cullFlag |= CameraCullingParameters::kCullFlagOcclusionCull;
    CustomCull(params, results);
}

// The early returns leave results as they were passed in; isValid is set only after CullScene has
// run.
void Camera::CustomCull(const CameraCullingParameters& params, CullResults& results)
{
    if (m_IsCulling)
    {
        DebugStringToFile("Recursive culling with the same camera is not possible.", 0, "", __LINE__, kError,
                          GetInstanceID());
        return;
    }
    if (!IsValidToRender())
        return;
    if (GameObject* go = GetGameObjectPtr())
    {
        MessageData none;
        go->SendMessageAny(kPreCull, none);
    }
    const bool force = (params.cullFlag & CameraCullingParameters::kCullFlagForceEvenIfCameraIsNotActive) != 0;
    // Tested after the message, so a handler that disables the camera also stops this cull, unless
    // it is forced.
    if (!force && !(IsActive() && GetEnabled()))
        return;

    // Must be cleared on every way out from here on; a return added below without doing so would
    // make this camera refuse all later culls.
    m_IsCulling = true;
    if (GetCullingMask() != 0)
        if (ITerrainManager* terrains = GetITerrainManager())
            terrains->CullAllTerrains(static_cast<int>(GetCullingMask()));
    // Bounds are brought up to date before PrepareSceneCullingParameters hands the bounding boxes
    // to culling.
    Kesto::GetScene().RecalculateDirtyBounds();
    PrepareSceneCullingParameters(params, CalculateRenderingPath(), results);

    ShaderReplaceData& replace = results.shaderReplaceData;
    if (params.replacementShader != nullptr)
    {
        replace.replacementShader = params.replacementShader;
        replace.replacementTagID = params.replacementTagID;
        replace.replacementTagSet = params.replacementTagSet;
    }
    else
    {
        replace.replacementShader = GetReplacementShader();
        const uint64_t generation = Fennic::GetShaderTagTableGeneration();
        // The id is looked up once per generation of the tag table. If it was taken at generation
        // 3, culls reuse it until the table reports another generation.
        if (m_ReplacementTagGeneration != generation)
        {
            m_ReplacementTagID = Fennic::GetShaderTagID(m_ReplacementTag);
            m_ReplacementTagGeneration = generation;
        }
        replace.replacementTagID = m_ReplacementTagID;
        replace.replacementTagSet = !m_ReplacementTag.empty();
    }

    // Results culled before hold the record of that cull: it goes before this cull's.
    results.ReleaseShadowCullData();
    if (results.sceneCullParameters.cullLights)
    {
        // The record is built by placement new in temporary memory, so it cannot be released with
        // a plain delete. From the assignment below, results holds it until ReleaseShadowCullData.
        void* memory = KESTO_MALLOC(kMemTempAlloc, sizeof(ShadowCullData));
        ShadowCullData* shadow = new (memory) ShadowCullData();
        // Needs the finished culling parameters and replacement data, so it follows both, and it
        // precedes CullScene, which receives the record through results.
        SetupShadowCullData(*this, GetPosition(), replace, &results.sceneCullParameters, *shadow);
        // With occlusion data the casters are culled against this camera's visibility.
        if (results.sceneCullParameters.umbraTome != nullptr)
            shadow->cullResults = &results;
        results.shadowCullData = shadow;
    }

    CullScene(results.sceneCullParameters, results);
    results.isValid = true;
    m_IsCulling = false;
}
