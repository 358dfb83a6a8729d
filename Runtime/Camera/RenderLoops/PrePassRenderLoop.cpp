/*
 * Draws objects with deferred lighting in three steps that share the camera's depth and stencil. A
 * base pass fills a normals buffer and marks each pixel's stencil with what lights need to know
 * about the object; each light is then drawn as a mesh or quad into a light buffer, with the
 * stencil test choosing its pixels; a final pass draws the objects again and reads that buffer.
 * DoPrePassRenderLoop runs the steps in this order and returns objects without a deferred
 * sub-shader in leftovers. The values RenderBasePass writes and the masks RenderLight tests have
 * to change together.
 */
#include "Runtime/Camera/RenderLoops/PrePassRenderLoop.h"

#include <algorithm> // std::sort
#include <cmath>     // std::fabs
#include <cstring>   // std::memset, std::memcpy

#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/fennic.h" // g_GlobalAllowShaderStencil
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/subshader.h"
#include "External/fennic/Library/texenv.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/BatchRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderLoops/DepthTextures.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h" // SetLightShadowProps
#include "Runtime/Camera/RenderLoops/ObjectDrawSetup.h"
#include "Runtime/Camera/RenderLoops/ReplacementRenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h" // shader channels
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Graphics/GeneratedTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Stencil bits of the base pass.
constexpr int kStencilDeferred = 128;
// Set on objects that are neither lightmapped nor, where probes are in use, probe-lit. Lights with
// a lightmapping mode compare this bit to tell the two kinds of object apart.
constexpr int kStencilNotLightmapped = 64;
// Set on objects that lie wholly beyond the shadow distance. The second pass of a light with two
// passes requires it to be clear.
constexpr int kStencilBeyondShadows = 32;
// Scratch bit of one light at a time: the marking draw inverts it and the shading draw sets it
// back to zero, so the next light finds it clear.
constexpr int kStencilLightVolume = 16;
// 239 is 255 - 16: every bit but kStencilLightVolume. The low four bits (8, 4, 2, 1) are left for
// the layers that MakeLightingLayers picks.
constexpr uint8_t kBaseWriteMask = 239;
constexpr int kPathDeferred = 3; // the shaders' deferred-lighting sub-shader slot
constexpr int kRendererOneFrame = 9;
constexpr int kLightAreaType = 3;

struct Names
{
    Fennic::FastPropertyName lightBuffer{"_LightBuffer"};
    Fennic::FastPropertyName depthNormals{"_CameraDepthNormalsTexture"};
    Fennic::FastPropertyName lightPos{"_LightPos"};
    Fennic::FastPropertyName lightDir{"_LightDir"};
    Fennic::FastPropertyName lightColor{"_LightColor"};
    Fennic::FastPropertyName lightTexture0{"_LightTexture0"};
    Fennic::FastPropertyName lightAsQuad{"_LightAsQuad"};
    Fennic::FastPropertyName shadowMapTexture{"_ShadowMapTexture"};
    Fennic::FastPropertyName lightTextureB0{"_LightTextureB0"};
    Fennic::FastPropertyName cameraDepth{"_CameraDepthTexture"};
    Fennic::FastPropertyName cameraNormals{"_CameraNormalsTexture"};
    int lightMatrix0 = BuiltinMatrixIndex("_LightMatrix0");
    int world2Shadow = BuiltinMatrixIndex("_World2Shadow");
    int lightShadowData = BuiltinVectorIndex("_LightShadowData");
    int lightmapFade = BuiltinVectorIndex("kesto_LightmapFade");
    int shadowFadeCenterAndType = BuiltinVectorIndex("kesto_ShadowFadeCenterAndType");
    int ambient = BuiltinVectorIndex("kesto_Ambient");
    ShaderKeyword hdrKeyword = keywords::Create("HDR_LIGHT_PREPASS_ON");
};
// The static is filled on the first call, which comes from within a render, so none of these
// lookups runs during static initialisation.
const Names& GetNames()
{
    static const Names names;
    return names;
}

// The loop's built-in materials and meshes, found once and kept for the process.
struct Resources
{
    // The lookup flags are set before the lookup itself, so a failed one is not repeated each
    // frame: the null stays until one of the test functions at the end resets the flag.
    bool lightLookedUp = false;
    bool combineLookedUp = false;
    bool reportedMissing = false;
    Material* light = nullptr;
    Material* collect = nullptr;
    Material* combine = nullptr;
    Mesh* meshes[3] = {}; // icosahedron, icosphere, pyramid
    Mesh* testMeshes[3] = {};
};
Resources gResources;

// Gives null when the script mapper or the shader is missing. The callers keep that null, so each
// use has to allow for it.
Material* MakeBuiltinMaterial(const char* shaderName)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader(shaderName) : nullptr;
    return shader != nullptr ? Material::CreateMaterial(*shader, 13) : nullptr;
}

// True when the light material and the three meshes exist; otherwise lights are not drawn, which
// is reported once.
bool MakeLightResources()
{
    Resources& r = gResources;
    if (!r.lightLookedUp)
    {
        r.lightLookedUp = true;
        r.light = MakeBuiltinMaterial("Hidden/Internal-PrePassLighting");
        r.collect = MakeBuiltinMaterial("Hidden/Internal-PrePassCollectShadows");
        static const char* const kMeshNames[3] = {"icosahedron.fbx", "icosphere.fbx", "pyramid.fbx"};
        for (int i = 0; i < 3; ++i)
        {
            // A mesh supplied by a test wins; the built-in mesh service is asked just for the
            // slots left null.
            r.meshes[i] = r.testMeshes[i];
            if (r.meshes[i] == nullptr && GetLightingServices().builtinMesh != nullptr)
                r.meshes[i] = GetLightingServices().builtinMesh(kMeshNames[i]);
        }
    }
    // The collect material is not required here. Without it a directional light's shadow map is
    // handed to the lighting shader directly instead of being gathered into a screen texture
    // first.
    const bool complete =
        r.light != nullptr && r.meshes[0] != nullptr && r.meshes[1] != nullptr && r.meshes[2] != nullptr;
    if (!complete && !r.reportedMissing)
    {
        r.reportedMissing = true;
        DebugStringToFile("The deferred lighting shader or its light meshes could not be made; deferred lights are not "
                          "drawn",
                          0, __FILE__, __LINE__, kError);
    }
    return complete;
}

// Has a lookup flag of its own, so the shader is not searched for until a camera asks for the
// depth-normals texture.
Material* CombineMaterial()
{
    if (!gResources.combineLookedUp)
    {
        gResources.combineLookedUp = true;
        gResources.combine = MakeBuiltinMaterial("Hidden/Internal-CombineDepthNormals");
    }
    return gResources.combine;
}

// The test is a negated "min <= max", so an inverted box counts as empty and so does one holding a
// NaN. A box of a single point, with min equal to max, does not.
bool IsEmpty(const MinMaxAABB& box)
{
    return !(box.m_Min.x <= box.m_Max.x && box.m_Min.y <= box.m_Max.y && box.m_Min.z <= box.m_Max.z);
}

// Sorting by instance ID gives null materials a fixed place (0) and does not depend on where
// materials lie in memory.
int InstanceIDOf(const Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

// Orders indices, not objects. Layer, order and queue come first because they decide what is drawn
// over what; lightmap, static batch and material follow, to bring objects that can share state
// next to each other; distance decides just among those that remain equal. Objects equal in every
// key may come out in any order, as std::sort is not stable.
struct RenderPrePassObjectSorter
{
    const RenderObjectList* objects;
    bool operator()(int ia, int ib) const
    {
        const RenderObjectData& a = (*objects)[ia];
        const RenderObjectData& b = (*objects)[ib];
        if (SortingLayerOf(a.globalLayeringData) != SortingLayerOf(b.globalLayeringData))
            return SortingLayerOf(a.globalLayeringData) < SortingLayerOf(b.globalLayeringData);
        if (SortingOrderOf(a.globalLayeringData) != SortingOrderOf(b.globalLayeringData))
            return SortingOrderOf(a.globalLayeringData) < SortingOrderOf(b.globalLayeringData);
        if (a.queueIndex != b.queueIndex)
            return a.queueIndex < b.queueIndex;
        if (a.lightmapIndex != b.lightmapIndex)
            return a.lightmapIndex < b.lightmapIndex;
        // The larger batch index goes first. What matters for BeginObject is that members of one
        // static batch end up adjacent, since a batch can be continued from the directly preceding
        // objects alone.
        if (a.staticBatchIndex != b.staticBatchIndex)
            return a.staticBatchIndex > b.staticBatchIndex;
        const int ma = InstanceIDOf(a.material), mb = InstanceIDOf(b.material);
        if (ma != mb)
            return ma < mb;
        if (a.distance != b.distance)
            return a.distance > b.distance;
        return a.distanceSortPriority > b.distanceSortPriority;
    }
};

// Front and back faces get the same settings because light volumes are drawn with either side
// culled, or neither. Clearing the structure first gives a fixed value to whatever is not assigned
// below.
GfxStencilState MakeStencil(bool enable, uint8_t readMask, uint8_t writeMask, int func, int pass, int fail, int zfail)
{
    GfxStencilState s;
    std::memset(&s, 0, sizeof(s));
    s.stencilEnable = enable;
    s.readMask = readMask;
    s.writeMask = writeMask;
    s.stencilFuncFront = s.stencilFuncBack = func;
    s.stencilPassOpFront = s.stencilPassOpBack = pass;
    s.stencilFailOpFront = s.stencilFailOpBack = fail;
    s.stencilZFailOpFront = s.stencilZFailOpBack = zfail;
    return s;
}

const DeviceRasterState* RasterState(GfxDevice& device, int cullMode)
{
    GfxRasterState s;
    std::memset(&s, 0, sizeof(s));
    s.cullMode = cullMode;
    return device.CreateRasterState(s);
}

const DeviceDepthState* DepthState(GfxDevice& device, bool write, int func)
{
    GfxDepthState s;
    std::memset(&s, 0, sizeof(s));
    s.depthWrite = write;
    s.depthFunc = func;
    return device.CreateDepthState(s);
}

// One and zero as blend factors mean plain overwriting. A mask of 0 lets a draw touch the stencil
// without changing colour; 15 lets all four channels through again.
const DeviceBlendState* ColorWrites(GfxDevice& device, unsigned mask)
{
    GfxBlendState s;
    std::memset(&s, 0, sizeof(s));
    s.srcBlend = s.srcBlendAlpha = kBlendOne;
    s.dstBlend = s.dstBlendAlpha = kBlendZero;
    s.renderTargetWriteMask = mask;
    return device.CreateBlendState(s);
}

// A temporary buffer of the pool, point filtered when asked.
RenderTexture* TempBuffer(int width, int height, DepthBufferFormat depth, RenderTextureFormat format, unsigned flags,
                          bool pointFiltered)
{
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    // The buffers are linear, so normals and summed light go in and come out without an sRGB
    // conversion. The result is null when there is no pool.
    RenderTexture* rt =
        pool != nullptr ? pool->GetTempBuffer(width, height, depth, format, flags, kRTReadWriteLinear, 1) : nullptr;
    if (rt != nullptr && pointFiltered)
        rt->SetFilterMode(kTexFilterNearest);
    return rt;
}

// For buffers that were not passed to AddRenderLoopTempBuffer. In this code a buffer goes to one
// or the other, not to both.
void GiveBack(RenderTexture* rt)
{
    if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
        pool->ReleaseTempBuffer(rt);
}

// Binds rt's colour surface with the depth surface of the camera target (the back buffer's when
// the camera draws to the screen).
void BindWithCameraDepth(RenderTexture* rt, RenderTexture* cameraTarget, unsigned flags)
{
    GfxDevice& device = GetGfxDevice();
    // The texture has to exist before its surface handle is read below.
    if (rt != nullptr && !rt->IsCreated())
        rt->Create();
    RenderSurfaceHandle color = rt != nullptr ? rt->GetColorSurfaceHandle() : RenderSurfaceHandle();
    // Sharing the camera's own depth surface is what carries the stencil marks and depth from the
    // base pass over to the light passes, although the colour target changes in between.
    RenderSurfaceHandle depth = cameraTarget != nullptr ? cameraTarget->GetDepthSurfaceHandle()
                                                        : RenderSurfaceHandle(device.GetBackBufferDepthSurface());
    RenderTexture::SetActive(1, &color, depth, &rt, 0, kCubeFaceUnknown, flags);
}

RenderSurfaceHandle CameraDepthSurface(RenderTexture* cameraTarget)
{
    return cameraTarget != nullptr ? cameraTarget->GetDepthSurfaceHandle()
                                   : RenderSurfaceHandle(GetGfxDevice().GetBackBufferDepthSurface());
}

// Clears colour alone. The light buffer is cleared while the camera's depth surface is bound with
// it, and the stencil marks in there have to survive.
void ClearColor(float r, float g, float b, float a)
{
    const float colour[4] = {r, g, b, a};
    GraphicsHelper::Clear(kGfxClearColor, colour, 1.0F, 0);
}

// Without render settings the ambient light is black. In linear mode the three colour channels are
// converted and alpha is left as it is.
ColorRGBAf AmbientFor(bool linear)
{
    RenderSettings* settings = GetRenderSettingsPtr();
    if (settings == nullptr)
        return ColorRGBAf(0.0F, 0.0F, 0.0F, 0.0F);
    ColorRGBAf c = settings->GetAmbientLight();
    if (linear)
        c = ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
    return c;
}

// The camera-space point of the viewport position (u, v) on the near (ndcZ -1) or far (+1) plane.
Vector3f ViewportToCameraSpace(const Camera& camera, float u, float v, float ndcZ)
{
    // Undoes the projection alone, so the result is relative to the camera and not in world space.
    // (u, v) = (0.5, 0.5) becomes (0, 0) in clip space, the middle of the view, and u = 1 becomes
    // 1, its right edge. If the perspective divide fails, the zero vector is returned.
    Matrix4x4f inverse = camera.GetProjectionMatrix();
    inverse.Invert_Full();
    Vector3f out;
    if (!inverse.PerspectiveMultiplyPoint3(Vector3f(2.0F * u - 1.0F, 2.0F * v - 1.0F, ndcZ), out))
        return Vector3f::zero;
    return out;
}

// An index already chosen for the object is used as it is; -1 there means "not chosen", and the
// shader is asked for its deferred sub-shader. A result of -1 means the object cannot be drawn
// deferred. The base, depth and final passes all decide through this function, so they agree on
// which objects take part.
int DeferredSubShader(const RenderObjectData& ro)
{
    if (ro.subShaderIndex != -1)
        return ro.subShaderIndex;
    const Fennic::IntShader* form = ro.shader != nullptr ? ro.shader->GetShaderLabShader() : nullptr;
    return form != nullptr ? form->GetSubShaderWithRenderPath(kPathDeferred) : -1;
}

// What a statically batched object must share with the previous one to continue its batch.
struct BatchKey
{
    int transformType = -1;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    float invScale = 0.0F;
    float lodFade = 0.0F;
    uint32_t customHash = 0;
    int lightmapIndex = -1;
    Vector4f lightmapST;
    // False until a first object has been seen, so that one starts a batch whatever its values
    // are.
    bool valid = false;
};

// The state of one run, made on the stack by DoPrePassRenderLoop. The base and final passes walk
// the same sorted order. Draws added to batchRenderer may still be pending, so it has to be
// flushed before any device state they depend on changes and before another target is bound.
struct PrePassRenderLoop
{
    // Both pointers are borrowed from the caller and have to be set before any of the methods
    // below is called.
    RenderLoopContext* context = nullptr;
    RenderObjectList* objects = nullptr;
    BatchRenderer batchRenderer;
    dynamic_array<int> order{kMemTempAlloc};

    // Continues the static batch or flushes and starts one; sets the object's scale and custom
    // properties. The object's key.
    BatchKey BeginObject(const RenderObjectData& ro, int subShader, bool finalPass, BatchKey& previous,
                         int& batchCount);
    RenderTexture* RenderBasePass(RenderTexture* cameraTarget, const LightingLayers& layers,
                                  RenderObjectList& leftovers, MinMaxAABB& receiverBounds);
    void RenderLighting(ActiveLights& lights, RenderTexture* cameraTarget, TextureID depthTextureID,
                        RenderTexture* normalsBuffer, RenderTexture*& lightBuffer, const Vector4f& fade,
                        const LightingLayers& layers, MinMaxAABB& receiverBounds, RenderTexture** screenShadowTexture);
    RenderTexture* RenderLight(ShadowCameraData& cameraData, int shadowQuality, int lightmapsMode,
                               RenderTexture*& lightBuffer, RenderTexture* cameraTarget,
                               const DeviceStencilState* defaultStencil, const MinMaxAABB& receiverBounds,
                               const Matrix4x4f savedMatrices[3], const Vector4f& fade, const LightingLayers& layers,
                               const ActiveLight& light, bool isMainLight);
    void RenderLightGeom(const ActiveLight& light, const Vector3f& position, const Matrix4x4f& lightMatrix,
                         bool asQuad);
    void RenderFinalPass(RenderTexture* cameraTarget, RenderTexture* lightBuffer, bool hdr, bool linear);
};

bool ContinuesBatch(const BatchKey& previous, const BatchKey& key, bool final)
{
    if (!previous.valid)
        return false;
    if (key.transformType != previous.transformType || key.material != previous.material ||
        key.shader != previous.shader || key.subShader != previous.subShader ||
        std::fabs(key.invScale - previous.invScale) >= 1e-6F || key.customHash != previous.customHash)
        return false;
    // The base pass tolerates a fade difference below 1/16, while the final pass wants equal fades
    // and the same lightmap placement. Fades of 0.50 and 0.55 can thus share a batch in the base
    // pass but not in the final one.
    if (!final)
        return std::fabs(key.lodFade - previous.lodFade) < 0.0625F;
    return std::fabs(key.lodFade - previous.lodFade) < 1e-6F && key.lightmapIndex == previous.lightmapIndex &&
           key.lightmapST == previous.lightmapST;
}

BatchKey KeyOf(const RenderObjectData& ro, int subShader)
{
    const VisibleNode& node = *ro.visibleNode;
    BatchKey key;
    key.valid = true;
    key.transformType = node.transformType;
    key.material = ro.material;
    key.shader = ro.shader;
    key.subShader = subShader;
    key.invScale = node.invScale;
    key.lodFade = node.lodFade;
    key.customHash = node.renderer->GetCustomPropertiesHash();
    key.lightmapIndex = ro.lightmapIndex;
    // Members of a static batch get the identity placement (scale 1, offset 0), so they compare
    // equal here; their renderers' own values could split the batch.
    key.lightmapST = ro.staticBatchIndex != 0 ? Vector4f(1.0F, 1.0F, 0.0F, 0.0F) : node.renderer->GetLightmapST();
    return key;
}

// Has to run before the object's passes are set up. Afterwards batchCount is 0 for the first
// object of a batch, 1 for the second and so on; an object with no static batch index starts anew
// each time.
BatchKey PrePassRenderLoop::BeginObject(const RenderObjectData& ro, int subShader, bool finalPass, BatchKey& previous,
                                        int& batchCount)
{
    const VisibleNode& node = *ro.visibleNode;
    const BatchKey key = KeyOf(ro, subShader);
    // While a batch continues, previous stays the key of its first object, so small fade steps
    // cannot add up. With fades 0.50, 0.55 and 0.60 in the base pass, the third differs from the
    // first by 0.10 and starts a new batch.
    if (ro.staticBatchIndex != 0 && ContinuesBatch(previous, key, finalPass))
        ++batchCount;
    else
    {
        // Flushed first, because the scale and custom properties set below would otherwise reach
        // draws still waiting with the old values.
        batchRenderer.Flush();
        previous = key;
        batchCount = 0;
    }
    SetObjectScale(GetGfxDevice(), node.lodFade, node.invScale);
    node.renderer->ApplyCustomProperties(*ro.material, ro.shader, subShader);
    return key;
}

RenderTexture* PrePassRenderLoop::RenderBasePass(RenderTexture* cameraTarget, const LightingLayers& layers,
                                                 RenderObjectList& leftovers, MinMaxAABB& receiverBounds)
{
    GfxDevice& device = GetGfxDevice();
    Camera& camera = *context->camera;
    device.SetNormalizationBackface(kNormalizationDisabled, false);
    // Where the depth test passes, the reference value replaces the stencil; elsewhere the old
    // value stays. Each pixel thus ends up with the mark of its nearest deferred object.
    const DeviceStencilState* stencil = device.CreateStencilState(
        MakeStencil(true, 255, kBaseWriteMask, kFuncAlways, kStencilOpReplace, kStencilOpKeep, kStencilOpKeep));

    RenderTexture* normals = TempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0, true);
    // A camera that does not clear goes on with the depth already in its target. So just the
    // normals are cleared, and the depth contents are not declared disposable when the surface is
    // bound.
    const bool colourOnly = camera.GetClearFlags() == Camera::kDontClear;
    BindWithCameraDepth(normals, cameraTarget,
                        colourOnly ? RenderTexture::kFlagDontRestoreColor
                                   : RenderTexture::kFlagDontRestoreColor | RenderTexture::kFlagDontRestoreDepth);
    // The render loop holds the buffer from here on. It is read in the lighting step and handed
    // out as the depth texture, so it must not be given back here.
    AddRenderLoopTempBuffer(context->renderLoop, normals);
    const float black[4] = {0.0F, 0.0F, 0.0F, 0.0F};
    GraphicsHelper::Clear(colourOnly ? kGfxClearColor : kGfxClearAll, black, 1.0F, 0);
    device.SetViewMatrix(context->worldToCamera.GetPtr());

    // With probes (outside dual lightmaps), probe-lit objects are not marked as unlit.
    const LightProbes* probes = GetLightProbes();
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    const bool useProbes = probes != nullptr && !probes->GetData().positions.empty() &&
                           (lightmapSettings == nullptr || lightmapSettings->GetLightmapsMode() != 1);
    const LightingServices& lighting = GetLightingServices();
    leftovers.reserve(objects->size() / 16);
    // Without shadow culling data the distance is 0, so objects wholly in front of the camera are
    // treated as beyond the shadows.
    const float shadowDistance = context->shadowCullData != nullptr ? context->shadowCullData->shadowFar : 0.0F;
    const Matrix4x4f& view = context->worldToCamera;
    // The absolute view-direction row turns a box's half size into its reach along the view axis.
    // Looking along z, an extent of (1, 2, 3) reaches 3; an object at 52 with a shadow distance of
    // 50 starts at 49 and still counts as within it.
    const Vector3f row2(std::fabs(view.Get(2, 0)), std::fabs(view.Get(2, 1)), std::fabs(view.Get(2, 2)));

    BatchKey previous;
    int batchCount = 0;
    // -1 equals no pass index and no stencil value, so the first object sets up everything.
    int lastPass = -1, lastStencil = -1, lastSetStencil = -1;
    const ChannelAssigns* channels = nullptr;
    for (int index : order)
    {
        RenderObjectData& ro = (*objects)[index];
        const VisibleNode& node = *ro.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        const Vector3f e = node.worldAABB.GetExtent();
        const float along = ro.distanceAlongView;
        const bool withinShadow =
            !(along > shadowDistance && along - (row2.x * e.x + row2.y * e.y + row2.z * e.z) > shadowDistance);
        const bool receives = withinShadow && renderer.GetReceiveShadows();

        const int subShader = DeferredSubShader(ro);
        // Such objects still widen the receiver bounds, since they may be drawn later with the
        // same light's shadows. They are skipped before BeginObject, so they do not interrupt a
        // running batch.
        if (subShader == -1)
        {
            if (receives)
                receiverBounds.Encapsulate(MinMaxAABB(node.worldAABB));
            leftovers.push_back(ro);
            continue;
        }
        BeginObject(ro, subShader, false, previous, batchCount);
        const bool lightmapped = renderer.IsLightmappedForRendering();

        // The starting mark is 128 + 64 = 192; a probe-lit object drops to 128, as a lightmapped
        // one does below. Examples: a lightmapped object beyond the shadow distance gets 128 + 32
        // = 160, and a plain nearby object on a layer with stencil bit 3 gets 192 + 8 = 200.
        int base = kStencilDeferred | kStencilNotLightmapped;
        if (useProbes && renderer.GetRendererType() != kRendererOneFrame && lighting.isProbeLit != nullptr &&
            lighting.isProbeLit(renderer))
            base = kStencilDeferred;
        int value = (lightmapped ? kStencilDeferred : base) | (withinShadow ? 0 : kStencilBeyondShadows);
        const int layer = renderer.GetLayer();
        // Layers that no light excludes have -1 here and add nothing to the mark.
        if (layer >= 0 && layer < 32 && layers.layerToStencilBit[layer] >= 0)
            value |= 1 << layers.layerToStencilBit[layer];

        const Fennic::SubShader& sub = ro.shader->GetShaderLabShader()->GetSubShader(subShader);
        const int passCount = sub.GetValidPassCount();
        for (int p = 0; p < passCount; ++p)
        {
            if (sub.GetPass(p)->GetLightMode() != Fennic::kPassPrePassBase)
                continue;
            const bool same = p == lastPass && value == lastStencil;
            // Draws already collected belong to the old pass and stencil value, so they go out
            // before either changes.
            if (!same)
                batchRenderer.Flush();
            // The pass is set for the first two objects of a batch and on any change of pass or
            // stencil. From the third object on (batchCount 2) the channels of the last set-up are
            // used again.
            if (!same || batchCount <= 1)
            {
                if (value != lastSetStencil)
                {
                    device.SetStencilState(stencil, value);
                    lastSetStencil = value;
                }
                channels = ro.material->SetPassWithShader(p, ro.shader, subShader);
            }
            lastPass = p;
            lastStencil = value;
            if (receives)
                receiverBounds.Encapsulate(MinMaxAABB(node.worldAABB));
            // Null channels mean that the pass could not be set, and the object is left out of
            // this pass.
            if (channels != nullptr)
                batchRenderer.Add(&renderer, ro.subsetIndex, channels, node.worldMatrix, node.transformType);
        }
    }
    // The last batch has to be drawn while the normals buffer is still the bound target.
    batchRenderer.Flush();
    return normals;
}

void PrePassRenderLoop::RenderFinalPass(RenderTexture* cameraTarget, RenderTexture* lightBuffer, bool hdr, bool linear)
{
    GfxDevice& device = GetGfxDevice();
    const Names& names = GetNames();
    device.SetNormalizationBackface(kNormalizationDisabled, false);
    if (cameraTarget != nullptr && !cameraTarget->IsCreated())
        cameraTarget->Create();
    RenderTexture::SetActive(cameraTarget);
    // Conversion to sRGB on writing is wanted just for linear rendering without HDR, and then just
    // if the target stores sRGB; the back buffer is taken to do so.
    device.SetSRGBWrite(!hdr && linear && (cameraTarget == nullptr || cameraTarget->GetSRGBReadWrite()));
    context->camera->ClearNoSkybox(true);

    if (Fennic::g_GlobalProperties != nullptr)
    {
        Texture* buffer = lightBuffer;
        if (buffer == nullptr)
            buffer = hdr ? static_cast<Texture*>(builtintex::GetBlackTexture())
                         : static_cast<Texture*>(builtintex::GetWhiteTexture());
        Fennic::g_GlobalProperties->SetTextureWithPlacement(names.lightBuffer, buffer, Vector2f(1.0F, 1.0F),
                                                            Vector2f(0.0F, 0.0F));
    }
    if (hdr)
        g_ShaderKeywords.Enable(names.hdrKeyword);
    else
        g_ShaderKeywords.Disable(names.hdrKeyword);

    const ColorRGBAf ambient = AmbientFor(linear);
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    const LightProbes* probes = GetLightProbes();
    const bool withProbes = probes != nullptr && !probes->GetData().positions.empty();
    const LightingServices& lighting = GetLightingServices();
    BatchKey previous;
    int batchCount = 0;
    int lastPass = -1;
    const ChannelAssigns* channels = nullptr;
    for (int index : order)
    {
        RenderObjectData& ro = (*objects)[index];
        const int subShader = DeferredSubShader(ro);
        // The base pass has already put these objects into leftovers, for other loops to draw.
        if (subShader == -1)
            continue;
        const VisibleNode& node = *ro.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        const BatchKey key = BeginObject(ro, subShader, true, previous, batchCount);
        const Fennic::SubShader& sub = ro.shader->GetShaderLabShader()->GetSubShader(subShader);
        const int passCount = sub.GetValidPassCount();
        for (int p = 0; p < passCount; ++p)
        {
            if (sub.GetPass(p)->GetLightMode() != Fennic::kPassPrePassFinal)
                continue;
            const bool passChanged = p != lastPass;
            if (passChanged)
                batchRenderer.Flush();
            if (passChanged || batchCount <= 1)
            {
                // Uses the placement from the key and not the renderer's own, so that members of a
                // static batch get the identity. Lightmap and harmonics are written before the
                // pass is set up with them.
                if (lightmaps != nullptr)
                    SetupObjectLightmaps(*lightmaps, ro.lightmapIndex, key.lightmapST, false);
                // Nine coefficients for each of three colours, starting from zero: the probes'
                // light is added first, then the ambient on top. An ambient of 0.2 adds 0.709 to
                // the constant term, and that term's basis value of 0.2821 brings it back to 0.2
                // when the shader sums them.
                float sh[9][3] = {};
                if (withProbes && renderer.GetRendererType() != kRendererOneFrame && lighting.isProbeLit != nullptr &&
                    lighting.addLightProbes != nullptr && lighting.isProbeLit(renderer))
                    lighting.addLightProbes(renderer, node.worldAABB, &sh[0][0]);
                // Ambient as the constant harmonic: ambient × 2√π.
                sh[0][0] += ambient.r * 3.5449078F;
                sh[0][1] += ambient.g * 3.5449078F;
                sh[0][2] += ambient.b * 3.5449078F;
                SetSHConstants(sh, device.GetBuiltinParamValues());
                channels = ro.material->SetPassWithShader(p, ro.shader, subShader);
            }
            lastPass = p;
            if (channels != nullptr)
                batchRenderer.Add(&renderer, ro.subsetIndex, channels, node.worldMatrix, node.transformType);
        }
    }
    // The flush comes before sRGB writing is turned off, because the pending draws still need the
    // conversion.
    batchRenderer.Flush();
    device.SetSRGBWrite(false);
}

// Issues the geometry alone; material, blend, raster, depth and stencil states are the caller's.
// RenderLight can therefore use it both to mark the stencil and to shade, and both draws cover
// exactly the same pixels.
void PrePassRenderLoop::RenderLightGeom(const ActiveLight& active, const Vector3f& position,
                                        const Matrix4x4f& lightMatrix, bool asQuad)
{
    GfxDevice& device = GetGfxDevice();
    const Light& light = *active.light;
    const PrePassLightGeometry geometry = asQuad ? kLightGeometryQuad : ChooseLightGeometry(active);
    if (geometry != kLightGeometryQuad)
    {
        ChannelAssigns channels;
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        if (device.GetRenderer() == kGfxRendererMetal)
            channels.Bind(kShaderChannelNormal, kVertexCompNormal);
        Matrix4x4f matrix;
        Mesh* mesh = nullptr;
        const float range = light.GetRange();
        if (geometry == kLightGeometryPyramid)
        {
            // range / cot is range times the tangent of half the spot angle, the half width of the
            // cone at its far end. For range 10, a 90 degree spot has cot 1 and gives 10; a 60
            // degree spot has cot 1.732 and gives 5.77.
            const float cot = light.GetCotanHalfSpotAngle();
            matrix = lightMatrix;
            matrix.Scale(Vector3f(range / cot, range / cot, range));
            mesh = gResources.meshes[2];
        }
        else
        {
            // A point light shines alike in all directions, so its mesh takes the position and
            // range but no rotation.
            matrix.SetTranslate(position);
            matrix.Scale(Vector3f(range, range, range));
            mesh = gResources.meshes[geometry == kLightGeometryIcosphere ? 1 : 0];
        }
        if (mesh != nullptr)
            DrawUtil::DrawMesh(channels, *mesh, matrix, -1);
        return;
    }
    const Camera& camera = *context->camera;
    // Puts the matrices back when the function returns; the orthographic ones loaded next would
    // otherwise stay on for the following light.
    DeviceMVPMatricesState saved(device);
    LoadFullScreenOrthoMatrix(0.0F, camera.GetFar(), true, device);
    // The rectangle is in viewport units from 0 to 1. It serves both as the quad's corners and as
    // the input for the view rays below, so the two stay in step.
    const Rectf& r = active.screenRect;
    const float corners[4][2] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    device.ImmediateBegin(kPrimitiveQuads);
    for (const auto& c : corners)
    {
        // The normal slot carries the camera-space point on the near plane under each corner.
        // Interpolated over the quad, it gives each pixel its view ray, from which a position can
        // be rebuilt with the depth. The factor 1.001 moves the point just past the near plane.
        const Vector3f n = ViewportToCameraSpace(camera, c[0], c[1], -1.0F) * 1.001F;
        device.ImmediateNormal(n.x, n.y, n.z);
        device.ImmediateVertex(c[0], c[1], 0.0F);
    }
    device.ImmediateEnd();
}

// Adds one light to the light buffer, in one or two passes. It expects that buffer to be the
// active target if it exists already, and leaves it active for the next light. The result is null
// except for the main light with shadows, whose screen shadow texture then belongs to the caller.
RenderTexture* PrePassRenderLoop::RenderLight(ShadowCameraData& cameraData, int shadowQuality, int lightmapsMode,
                                              RenderTexture*& lightBuffer, RenderTexture* cameraTarget,
                                              const DeviceStencilState* defaultStencil,
                                              const MinMaxAABB& receiverBounds, const Matrix4x4f savedMatrices[3],
                                              const Vector4f& fade, const LightingLayers& layers,
                                              const ActiveLight& active, bool isMainLight)
{
    GfxDevice& device = GetGfxDevice();
    const Names& names = GetNames();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    Camera& camera = *context->camera;
    const Light& light = *active.light;
    const int type = light.GetType();
    const bool hdr = camera.GetUsingHDR();
    const bool dual = lightmapsMode == kDualLightmapsMode;
    Material& material = *gResources.light;

    // Area lights are handled as mode 2 whatever their settings say; a light without lightmapping
    // actually in use is mode 0. This value chooses the passes and stencil masks further down.
    const int lmMode = type == kLightAreaType ? 2 : (light.GetActuallyLightmapped() ? light.GetLightmappingMode() : 0);
    const Vector3f position = light.GetWorldPosition();
    const Vector3f direction = light.GetWorldDirection();
    Matrix4x4f lightToWorld = light.GetWorldToLocalMatrix();
    lightToWorld.Invert_Full();

    // The buffer is made by the first light that needs it. It starts as "no light", white without
    // HDR and black with it, in line with the textures RenderFinalPass falls back to. If none can
    // be had, this light is skipped and the next one tries again.
    if (lightBuffer == nullptr)
    {
        lightBuffer =
            TempBuffer(-1, -1, kDepthFormatNone, hdr ? device.GetDefaultHDRRTFormat() : kRTFormatARGB32, 0, true);
        if (lightBuffer == nullptr)
            return nullptr;
        BindWithCameraDepth(lightBuffer, cameraTarget, RenderTexture::kFlagDontRestoreColor);
        if (hdr)
            ClearColor(0.0F, 0.0F, 0.0F, 0.0F);
        else
            ClearColor(1.0F, 1.0F, 1.0F, 1.0F);
    }

    light.SetLightKeyword();
    ColorRGBAf colour = light.GetColor();
    if (GetActiveColorSpace() == kLinearColorSpace)
        colour = ColorRGBAf(GammaToLinearSpace(colour.r), GammaToLinearSpace(colour.g), GammaToLinearSpace(colour.b),
                            colour.a);
    // Intensity is applied after the conversion to linear, or it would be bent by the gamma curve
    // too. A channel of 0.5 at intensity 1 becomes 1.0 in gamma mode, and 0.214 * 2 = 0.428 in
    // linear mode.
    const float scale = 2.0F * light.GetIntensity();
    colour = ColorRGBAf(colour.r * scale, colour.g * scale, colour.b * scale, colour.a * scale);

    // The light's texture matrix.
    const Matrix4x4f& worldToLight = light.GetWorldToLocalMatrix();
    Matrix4x4f textureMatrix = worldToLight;
    Matrix4x4f half;
    half.SetTranslate(Vector3f(0.5F, 0.5F, 0.0F));
    // The product is read from right to left: into light space, scaled by the cookie size, then
    // shifted so that the light's axis falls on the middle of the texture. With a cookie size of
    // 10, x = 5 gives 0.5 + 0.5 = 1, its edge.
    if (type == kLightDirectional)
    {
        Matrix4x4f s;
        s.SetScale(Vector3f(1.0F / light.GetCookieSize(), 1.0F / light.GetCookieSize(), 0.0F));
        textureMatrix = half * s * worldToLight;
    }
    else if (type == kLightSpot)
    {
        // The shift by 0.5 is applied to projected coordinates, where it is multiplied by w. After
        // the divide in the shader it is a plain 0.5, which puts the cone's axis at the middle of
        // the cookie.
        Matrix4x4f projection;
        projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), 0.0F, light.GetRange());
        Matrix4x4f s;
        s.SetScale(Vector3f(-0.5F, -0.5F, 1.0F));
        textureMatrix = half * projection * s * worldToLight;
    }
    values.SetMatrixParam(names.lightMatrix0, textureMatrix);

    Texture* cookie = light.GetCookie();
    if (cookie == nullptr && type == kLightSpot)
        if (RenderSettings* settings = GetRenderSettingsPtr())
            cookie = settings->GetDefaultSpotCookie();
    // The material is shared by all lights, so a spot light writes this slot even when it has no
    // texture; otherwise an earlier light's cookie would remain in it.
    if (cookie != nullptr || type == kLightSpot)
        material.SetTexture(names.lightTexture0, cookie);

    // A volume that crosses both clip planes would lose its front and its back faces, so neither
    // side could be relied on to cover the light's pixels. A quad over its screen rectangle does.
    const bool asQuad = (active.touchesNearPlane && active.touchesFarPlane) || type == kLightDirectional;
    if (Fennic::PropertySheet* globals = Fennic::g_GlobalProperties)
    {
        globals->SetFloat(names.lightAsQuad, asQuad ? 1.0F : 0.0F);
        const float range = light.GetRange();
        // 1 / range² lets the shader turn a squared distance into a falloff coordinate without a
        // square root. For range 10 the factor is 0.01: distance 5 gives 0.25, and distance 10
        // gives 1, the end of the light.
        globals->SetVector(names.lightPos, position.x, position.y, position.z, 1.0F / (range * range));
        globals->SetVector(names.lightDir, direction.x, direction.y, direction.z, 0.0F);
        globals->SetVector(names.lightColor, colour.r, colour.g, colour.b, colour.a);
    }
    material.SetTexture(names.lightTextureB0, builtintex::GetAttenuationTexture());

    // Shadows.
    RenderTexture* screenShadow = nullptr;
    const ShadowSettings& shadows = light.GetShadowSettings();
    bool shadowed = false;
    // With empty receiver bounds there is nothing for a shadow to fall on, so no map is rendered.
    if (active.shadowEntry != nullptr && !IsEmpty(receiverBounds) && shadowQuality != 0)
    {
        const int hardOnly = 1;
        // Quality 1 reduces every shadowing light to type 1. A light of type 2 becomes 1 there and
        // skips the blur below, while at quality 2 it keeps its 2.
        const int shadowType = shadowQuality == hardOnly && light.GetShadows() != 0 ? 1 : light.GetShadows();
        SetShadowsKeywords(type, shadowType, false, true);
        device.SetViewMatrix(context->worldToCamera.GetPtr());
        // The light passes' stencil test must not apply while casters are drawn into the shadow
        // map.
        device.SetStencilState(defaultStencil, 0);
        device.IgnoreNextUnresolveOnCurrentRenderTarget();
        Matrix4x4f cascades[4];
        RenderTexture* shadowMap = RenderShadowMaps(cameraData, active, receiverBounds, cascades);
        if (shadowMap != nullptr)
        {
            shadowed = true;
            values.SetVectorParam(names.lightShadowData, Vector4f(1.0F - shadows.m_Strength, 0.0F, 0.0F, 0.0F));
            if (type != kLightPoint)
                values.SetMatrixParam(names.world2Shadow, cascades[0]);
            RenderTexture* shadow = shadowMap;
            // A directional light's cascades are gathered into one screen-sized texture first, so
            // the lighting shader reads its shadow by screen position and need not choose a
            // cascade.
            if (type == kLightDirectional)
            {
                SetCascadedShadowShaderParams(cascades, cameraData.splitDistances, cameraData.splitSpheres);
                SetShadowsKeywords(kLightDirectional, shadowType, false, false);
                RenderTexture* collected = TempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0, false);
                if (collected != nullptr && gResources.collect != nullptr)
                {
                    RenderTexture::SetActive(collected);
                    ClearColor(1.0F, 0.0F, 1.0F, 0.0F);
                    LoadFullScreenOrthoMatrix(-1.0F, 100.0F, false, device);
                    gResources.collect->SetTexture(names.shadowMapTexture, shadowMap);
                    gResources.collect->SetPass(0);
                    const float quad[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                    device.ImmediateBegin(kPrimitiveQuads);
                    for (const auto& q : quad)
                    {
                        // As with the light quad, the normals carry view rays, but here to the far
                        // plane: a depth that runs from 0 to 1 up to the far plane can be
                        // multiplied straight onto them.
                        const Vector3f n = ViewportToCameraSpace(camera, q[0], q[1], 1.0F);
                        device.ImmediateNormal(n.x, n.y, n.z);
                        device.ImmediateTexCoordAll(q[0], q[1], 0.0F);
                        device.ImmediateVertex(q[0], q[1], 0.1F);
                    }
                    device.ImmediateEnd();
                    // The map has been read by now and goes back to the pool. From here on the
                    // screen texture is the one shadow buffer this light holds.
                    GiveBack(shadowMap);
                    SetShadowsKeywords(kLightDirectional, shadowType, true, true);
                    shadow = collected;
                    if (shadowType == 2 && GetSoftShadowsEnabled())
                        shadow = BlurScreenShadowMap(collected, 2, camera.GetFar(), shadows.m_Softness,
                                                     shadows.m_SoftnessFade);
                }
                else
                {
                    // Without a target or material for gathering, the map itself is used, and a
                    // screen buffer that was obtained goes back unused.
                    if (collected != nullptr)
                        GiveBack(collected);
                    shadow = shadowMap;
                }
            }
            SetLightShadowProps(camera, light, shadow, cascades[0], false);
            values.SetVectorParam(names.lightShadowData, Vector4f(1.0F - shadows.m_Strength, 0.0F, 0.0F, 0.0F));
            material.SetTexture(names.shadowMapTexture, shadow);
            screenShadow = shadow;
        }
        // Runs whether or not a map came back, since the attempt may have changed the target and
        // the matrices. The light buffer is bound again with its earlier contents kept in mind, so
        // it is not cleared here.
        BindWithCameraDepth(lightBuffer, cameraTarget, RenderTexture::kFlagDontRestoreColor);
        device.SetProjectionMatrix(savedMatrices[2]);
        device.SetViewMatrix(savedMatrices[0].GetPtr());
        SetClippingPlaneShaderProps(device);
        device.SetNormalizationBackface(kNormalizationDisabled, false);
    }
    // Also covers a shadow map that could not be rendered: the shadow keywords were switched on
    // before the attempt and would otherwise stay on.
    if (!shadowed)
        SetNoShadowsKeywords();

    // Passes by the light's lightmapping: (offset) per pass.
    int offsets[2] = {0, 0};
    // Mode 0 lights every deferred pixel in one pass. Mode 1 outside dual lightmaps lights just
    // the objects without lightmaps. The remaining cases take two passes, first those objects and
    // then the lightmapped ones within the shadow distance.
    int passCount = 1;
    if (lmMode == 0)
        offsets[0] = 0;
    else if (lmMode == 1 && !dual)
        offsets[0] = kStencilNotLightmapped;
    else
    {
        passCount = 2;
        offsets[0] = kStencilNotLightmapped;
        offsets[1] = 0;
    }

    // Marking suits just a volume that neither clip plane cuts, because it counts on both the
    // front and the back faces being drawn. It also needs a single pass: shading sets the mark
    // back to zero, so a second pass would find none.
    const bool mark = !active.touchesNearPlane && !active.touchesFarPlane && lmMode == 0 &&
                      (type == kLightSpot || type == kLightPoint);
    int layerBits = 0;
    const uint32_t mask = light.GetCullingMask();
    // Collects the stencil bits of the layers this light leaves out. They join the read mask below
    // but not the reference value, so a pixel that carries one of them fails the test.
    if (mask != 0xFFFFFFFFu)
        for (int layer = 0; layer < 32; ++layer)
            if ((mask & (1u << layer)) == 0 && layers.layerToStencilBit[layer] >= 0)
                layerBits |= 1 << layers.layerToStencilBit[layer];

    if (mark)
    {
        if (Material* plain = Material::GetDefault())
            plain->SetPass(0);
        device.SetBlendState(ColorWrites(device, 0), 0.0F);
        device.SetRasterState(RasterState(device, kCullOff));
        device.SetDepthState(DepthState(device, false, kFuncLEqual));
        // With culling off, each face that lies behind the scene's surface inverts bit 16. A
        // surface inside the volume hides the back face alone: one inversion, and the bit is set.
        // A surface in front of the volume hides both faces and one behind it hides none, so there
        // the bit stays clear. The write mask protects the other bits.
        device.SetStencilState(device.CreateStencilState(MakeStencil(true, 255, kStencilLightVolume,
                                                                     layerBits != 0 ? kFuncNotEqual : kFuncAlways,
                                                                     kStencilOpKeep, kStencilOpKeep, kStencilOpInvert)),
                               layerBits | 0xC0);
        RenderLightGeom(active, position, lightToWorld, asQuad);
        // Colour writing comes back on before shading, which would otherwise leave the light
        // buffer untouched.
        device.SetBlendState(ColorWrites(device, 15), 0.0F);
    }

    // The camera may be inside such a volume, with its front faces cut away by the near plane.
    const bool nearOnly =
        active.touchesNearPlane && !active.touchesFarPlane && (type == kLightSpot || type == kLightPoint);
    for (int p = 0; p < passCount; ++p)
    {
        const bool first = lmMode == 0 || p == 0;
        // The fade's z and w go to one of two places: in the first pass to the shadow data, with
        // zeros here, and in the second pass the other way round.
        values.SetVectorParam(names.lightmapFade,
                              Vector4f(fade.x, fade.y, first ? 0.0F : fade.z, first ? 0.0F : fade.w));
        values.SetVectorParam(names.lightShadowData, Vector4f(1.0F - shadows.m_Strength, fade.y, first ? fade.z : 0.0F,
                                                              first ? fade.w : 0.0F));
        // The strong negative bias holds cookie lookups on the sharpest mip levels. Coordinates
        // rebuilt from depth jump at object edges, where the automatic choice would pick a far too
        // small level and draw visible outlines.
        if (const Fennic::PropertySheet* sheet = material.GetProperties())
            if (Fennic::TexEnv* env = sheet->GetTexEnv(names.lightTexture0))
                env->TextureMipBiasChanged(-8.0F);
        // The pass is set before the raster and depth states below, because it brings states of
        // its own that would replace them. Pass 1 is used for HDR if the shader has one.
        material.SetPass(material.GetPassCount() >= 2 && hdr ? 1 : 0);

        // For a light with two passes, the first compares mask 0xC0 with 192 and takes objects
        // without lightmaps. The second compares 0xE0 with 128 and takes lightmapped ones within
        // the shadow distance: a mark of 160, lightmapped but beyond it, fails because 160 is not
        // 128.
        int readMask = layerBits | (first ? (lmMode != 0 ? 0xC0 : 0x80) : (lmMode != 0 ? 0xE0 : 0xA0));
        int reference = offsets[p] + kStencilDeferred;
        GfxStencilState s = MakeStencil(true, 0, 0, kFuncEqual, kStencilOpKeep, kStencilOpKeep, kStencilOpKeep);
        // Shading is limited to pixels the volume draw marked. All three stencil results write
        // zero, so the bit is removed from the pixels this draw covers, lit or not, before the
        // next light.
        if (mark)
        {
            readMask |= kStencilLightVolume;
            reference |= kStencilLightVolume;
            s.writeMask = kStencilLightVolume;
            s.stencilPassOpFront = s.stencilPassOpBack = kStencilOpZero;
            s.stencilFailOpFront = s.stencilFailOpBack = kStencilOpZero;
            s.stencilZFailOpFront = s.stencilZFailOpBack = kStencilOpZero;
        }
        s.readMask = static_cast<uint8_t>(readMask);
        device.SetStencilState(device.CreateStencilState(s), reference);
        // If the near plane cuts the volume, its back faces are drawn where they lie behind the
        // scene's surface. Otherwise the front faces are drawn where they lie in front of it.
        // Either way a pixel is shaded at most once per convex volume, so light is not added
        // twice.
        if (nearOnly)
        {
            device.SetRasterState(RasterState(device, kCullFront));
            device.SetDepthState(DepthState(device, false, kFuncGreater));
        }
        else
        {
            device.SetRasterState(RasterState(device, kCullBack));
            device.SetDepthState(DepthState(device, false, kFuncLEqual));
        }
        RenderLightGeom(active, position, lightToWorld, asQuad);
    }

    // A light's shadow buffer goes back to the pool as soon as it has been used, so many shadowed
    // lights need few buffers. The main light's is kept for the caller.
    if (screenShadow != nullptr && !isMainLight)
    {
        GiveBack(screenShadow);
        return nullptr;
    }
    return isMainLight ? screenShadow : nullptr;
}

void PrePassRenderLoop::RenderLighting(ActiveLights& lights, RenderTexture* cameraTarget, TextureID depthTextureID,
                                       RenderTexture* normalsBuffer, RenderTexture*& lightBuffer, const Vector4f& fade,
                                       const LightingLayers& layers, MinMaxAABB& receiverBounds,
                                       RenderTexture** screenShadowTexture)
{
    GfxDevice& device = GetGfxDevice();
    const Names& names = GetNames();
    Camera& camera = *context->camera;
    *screenShadowTexture = nullptr;
    const int shadowQuality = GetCurrentLightingQuality().shadows;
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    const int lightmapsMode = lightmaps != nullptr ? lightmaps->GetLightmapsMode() : kSingleLightmapsMode;
    // A copy for this run, so that what shadow rendering stores in it, such as the cascade splits,
    // does not reach the culling data.
    ShadowCameraData cameraData;
    if (context->shadowCullData != nullptr)
        cameraData = ShadowCameraData(*context->shadowCullData);
    // Empty bounds are left alone so that RenderLight still recognises them as empty. Others grow
    // a little, to keep flat receivers from having no thickness.
    if (!IsEmpty(receiverBounds))
        receiverBounds.Expand(0.01F);

    const bool resources = MakeLightResources();

    if (Fennic::PropertySheet* globals = Fennic::g_GlobalProperties)
    {
        if (gGraphicsCaps.hasCameraDepthTexture && normalsBuffer != nullptr)
        {
            // The depth is known just by its texture ID, so its size is taken from the normals
            // buffer.
            const int w = normalsBuffer->GetWidth(), h = normalsBuffer->GetHeight();
            globals->SetRectTextureID(names.cameraDepth, depthTextureID, w, h, 1.0F / float(w), 1.0F / float(h), 1.0F,
                                      1.0F);
        }
        globals->SetTexture(names.cameraNormals, normalsBuffer);
    }

    // Light volumes drawn as wires would light nothing but the pixels along their edges. The old
    // setting is put back at the end.
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    device.SetNormalizationBackface(kNormalizationDisabled, false);
    const DeviceStencilState* defaultStencil = device.CreateStencilState(
        MakeStencil(false, 255, 255, kFuncAlways, kStencilOpKeep, kStencilOpKeep, kStencilOpKeep));
    // Index 0 holds the view, 1 the world and 2 the projection matrix. RenderLight relies on this
    // order when it restores the camera after drawing a shadow map.
    Matrix4x4f saved[3];
    std::memcpy(saved[0].GetPtr(), device.GetViewMatrix(), sizeof(float) * 16);
    std::memcpy(saved[1].GetPtr(), device.GetWorldMatrix(), sizeof(float) * 16);
    std::memcpy(saved[2].GetPtr(), device.GetProjectionMatrix(), sizeof(float) * 16);
    {
        DeviceMVPMatricesState matrices(device);
        device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());

        if (resources)
        {
            const int count = static_cast<int>(lights.lights.size());
            // When the list begins with the main light, entry 0 is left for after the loop. It is
            // then drawn with isMainLight set, so that its shadow texture outlives the lighting
            // step.
            const int first = lights.mainLightFirst ? 1 : 0;
            for (int i = first; i < count; ++i)
            {
                const ActiveLight& active = lights.lights[i];
                if (!active.onScreen)
                    continue;
                RenderLight(cameraData, shadowQuality, lightmapsMode, lightBuffer, cameraTarget, defaultStencil,
                            receiverBounds, saved, fade, layers, active, false);
            }
            if (lights.mainLightFirst && count > 0)
            {
                RenderTexture* shadow =
                    RenderLight(cameraData, shadowQuality, lightmapsMode, lightBuffer, cameraTarget, defaultStencil,
                                receiverBounds, saved, fade, layers, lights.lights[0], true);
                if (shadow != nullptr)
                {
                    // The render loop takes charge of the texture here, and the caller gets a
                    // pointer that it must not release.
                    AddRenderLoopTempBuffer(context->renderLoop, shadow);
                    *screenShadowTexture = shadow;
                }
            }
        }
        // The last light's shadow keywords would otherwise still be on in the final pass.
        SetNoShadowsKeywords();
        const bool dual = lightmapsMode == kDualLightmapsMode;
        // Replaces the per-light values with those for the final pass: with dual lightmaps the
        // real fade in z and w, in other modes a constant 1.
        device.GetBuiltinParamValues().SetVectorParam(
            names.lightmapFade, Vector4f(fade.x, fade.y, dual ? fade.z : 1.0F, dual ? fade.w : 1.0F));
        device.SetStencilState(defaultStencil, 0);

        // No light was drawn. A 16 by 16 buffer is enough, as it holds a single colour, the "no
        // light" value that RenderLight clears to as well.
        if (lightBuffer == nullptr)
        {
            lightBuffer = TempBuffer(16, 16, kDepthFormatNone, kRTFormatARGB32, 0, false);
            if (lightBuffer != nullptr)
            {
                RenderTexture::SetActive(lightBuffer);
                if (camera.GetUsingHDR())
                    ClearColor(0.0F, 0.0F, 0.0F, 0.0F);
                else
                    ClearColor(1.0F, 1.0F, 1.0F, 1.0F);
                device.IgnoreNextUnresolveOnRS(CameraDepthSurface(cameraTarget));
            }
        }
    }
    device.SetWireframe(wireframe);
}
} // namespace

LightingLayers MakeLightingLayers(const uint32_t* cullingMasks, int count)
{
    LightingLayers layers;
    uint32_t all = 0xFFFFFFFFu;
    // Keeps the layers that all lights include. A mask of 0 is taken as "everything", so a light
    // that is switched off this way does not use up stencil bits.
    for (int i = 0; i < count; ++i)
        all &= cullingMasks[i] == 0 ? 0xFFFFFFFFu : cullingMasks[i];
    layers.layerMask = ~all;
    int next = 3;
    for (int layer = 0; layer < 32; ++layer)
    {
        layers.layerToStencilBit[layer] = -1;
        if ((layers.layerMask & (1u << layer)) == 0)
            continue;
        // Bits are handed out from 3 down to 0, to lower layers first. If the masks leave out
        // layer 8 alone, layerMask is 0x100 and layer 8 gets bit 3, stencil value 8. From the
        // fifth such layer on the entry stays -1, though the layer is still counted.
        if (next >= 0)
            layers.layerToStencilBit[layer] = next--;
        ++layers.layerCount;
    }
    return layers;
}

PrePassLightGeometry ChooseLightGeometry(const ActiveLight& light)
{
    const int type = light.light != nullptr ? light.light->GetType() : kLightDirectional;
    // The first half is the condition RenderLight uses for asQuad. A missing light has been given
    // the directional type above, so it gets the quad as well.
    if ((light.touchesNearPlane && light.touchesFarPlane) || type == kLightDirectional)
        return kLightGeometryQuad;
    // The rounder mesh follows the sphere more closely and wastes fewer pixels, which pays off for
    // a light taller than a quarter of the view; smaller ones get the cheaper mesh.
    if (type == kLightPoint)
        return light.screenRect.height > 0.25F ? kLightGeometryIcosphere : kLightGeometryIcosahedron;
    if (type == kLightSpot)
        return kLightGeometryPyramid;
    return kLightGeometryQuad;
}

// The textures handed out through the reference parameters are registered with the render loop, so
// the caller may read them but must not give them back. Any of them can be null on return.
void DoPrePassRenderLoop(RenderLoopContext& context, RenderObjectList& objects, RenderObjectList& leftovers,
                         RenderTexture*& depthTexture, RenderTexture*& depthNormalsTexture,
                         RenderTexture*& screenShadowTexture, ActiveLights* activeLights, bool linear,
                         bool* depthWasResolved)
{
    depthTexture = nullptr;
    depthNormalsTexture = nullptr;
    screenShadowTexture = nullptr;
    if (depthWasResolved != nullptr)
        *depthWasResolved = false;
    // Stands in for a missing list. The code below just reads it, so one shared empty list will
    // do.
    static ActiveLights s_NoLights;
    ActiveLights& lights = activeLights != nullptr ? *activeLights : s_NoLights;
    GfxDevice& device = GetGfxDevice();
    const Names& names = GetNames();
    Camera& camera = *context.camera;

    PrePassRenderLoop loop;
    loop.context = &context;
    loop.objects = &objects;
    loop.order.resize_uninitialized(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        loop.order[i] = static_cast<int>(i);
    // Sorting indices leaves the caller's list in its own order and moves ints instead of whole
    // object records.
    std::sort(loop.order.begin(), loop.order.end(), RenderPrePassObjectSorter{&objects});

    Vector4f fade, fadeCenterAndType;
    CalculateLightShadowFade(camera, 1.0F, fade, fadeCenterAndType);
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    values.SetVectorParam(names.lightmapFade, fade);
    values.SetVectorParam(names.shadowFadeCenterAndType, fadeCenterAndType);
    const ColorRGBAf ambient = AmbientFor(linear);
    values.SetVectorParam(names.ambient, Vector4f(ambient.r, ambient.g, ambient.b, ambient.a));

    RenderTexture* cameraTarget = camera.GetCurrentTargetTexture();
    if (cameraTarget != nullptr && !cameraTarget->IsCreated())
        cameraTarget->Create();

    // The layers the scene's lights exclude.
    dynamic_array<uint32_t> masks(kMemTempAlloc);
    // Takes every light the manager knows, not just the visible ones, so a layer keeps its stencil
    // bit while the camera moves.
    if (LightManager* manager = GetLightManagerPtr())
    {
        LightManager::Lights& all = manager->GetAllLights();
        for (LightManager::Lights::Node* node = all.begin(); node != all.end(); node = node->GetNext())
            masks.push_back(node->GetData()->GetCullingMask());
    }
    const LightingLayers layers = MakeLightingLayers(masks.data(), static_cast<int>(masks.size()));
    // Off from the base pass until lighting has ended, as the loop sets the stencil itself in
    // between and shader passes must not write over its marks.
    Fennic::g_GlobalAllowShaderStencil = false;
    MinMaxAABB receiverBounds;

    RenderTexture* normals = loop.RenderBasePass(cameraTarget, layers, leftovers, receiverBounds);
    depthTexture = normals;

    const int renderer = device.GetRenderer();
    TextureID depthID = cameraTarget != nullptr ? cameraTarget->GetSecondaryTextureID() : TextureID();
    // These name the target for the forward objects' depth further down: the normals buffer with
    // the camera's depth surface, unless the separate depth texture replaces all three.
    RenderSurfaceHandle depthColorSurface =
        normals != nullptr ? normals->GetColorSurfaceHandle() : RenderSurfaceHandle();
    RenderSurfaceHandle depthSurface = CameraDepthSurface(cameraTarget);
    RenderTexture* depthOwner = normals;
    if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Desktop)
    {
        // This device cannot sample the scene's depth buffer: the deferred objects draw their
        // depth once more into a texture of their own.
        RenderTexture* separate = TempBuffer(-1, -1, kDepthFormat24, kRTFormatDepth, 0, true);
        if (separate != nullptr)
        {
            AddRenderLoopTempBuffer(context.renderLoop, separate);
            RenderTexture::SetActive(separate);
            const float black[4] = {0.0F, 0.0F, 0.0F, 0.0F};
            GraphicsHelper::Clear(kGfxClearAll, black, 1.0F, 0);
            device.SetViewMatrix(context.worldToCamera.GetPtr());
            // Goes through the same objects with the same base passes as before, but draws each
            // one directly. Nothing is batched, so nothing has to be flushed before the target
            // changes.
            for (int index : loop.order)
            {
                RenderObjectData& ro = objects[index];
                const int subShader = DeferredSubShader(ro);
                if (subShader == -1)
                    continue;
                const VisibleNode& node = *ro.visibleNode;
                SetObjectScale(device, node.lodFade, node.invScale);
                node.renderer->ApplyCustomProperties(*ro.material, ro.shader, subShader);
                const Fennic::SubShader& sub = ro.shader->GetShaderLabShader()->GetSubShader(subShader);
                for (int p = 0; p < sub.GetValidPassCount(); ++p)
                {
                    if (sub.GetPass(p)->GetLightMode() != Fennic::kPassPrePassBase)
                        continue;
                    const ChannelAssigns* channels = ro.material->SetPassWithShader(p, ro.shader, subShader);
                    if (channels == nullptr)
                        continue;
                    SetupObjectMatrix(node.worldMatrix, node.transformType);
                    node.renderer->Render(ro.subsetIndex, *channels);
                }
            }
            depthTexture = separate;
            if (depthWasResolved != nullptr)
                *depthWasResolved = true;
            depthID = separate->GetTextureID();
            depthColorSurface = separate->GetColorSurfaceHandle();
            depthSurface = separate->GetDepthSurfaceHandle();
            depthOwner = separate;
        }
    }

    // Forward objects that receive the main directional light's shadows, or all of them when the
    // camera asked for a depth texture, go into the depth buffer too.
    const Light* main = lights.mainLightFirst && !lights.lights.empty() ? lights.lights[0].light : nullptr;
    const bool mainShadowed = main != nullptr && main->GetType() == kLightDirectional && main->GetShadows() != 0;
    Shader* depthShader = GetCameraDepthTextureShader();
    if (gGraphicsCaps.hasCameraDepthTexture && (mainShadowed || (camera.GetDepthTextureMode() & 1) != 0) &&
        !leftovers.empty() && depthShader != nullptr)
    {
        RenderObjectList narrowed(kMemTempAlloc);
        RenderObjectList* toDraw = &leftovers;
        // If the camera did not ask for the depth texture, it is needed just for the main light's
        // shadows, so objects that cannot receive them are left out. The copies go into a list of
        // their own, and leftovers stays complete for the caller.
        if ((camera.GetDepthTextureMode() & 1) == 0)
        {
            narrowed.reserve(leftovers.size() / 4);
            for (const RenderObjectData& ro : leftovers)
            {
                const Fennic::IntShader* form = ro.shader != nullptr ? ro.shader->GetShaderLabShader() : nullptr;
                if (ro.visibleNode->renderer->GetReceiveShadows() && form != nullptr &&
                    form->GetSubShaderWithRenderPath(2) != -1)
                    narrowed.push_back(ro);
            }
            toDraw = &narrowed;
        }
        if (!toDraw->empty())
        {
            // Has to happen before the depth is resolved and lighting starts, or the main light's
            // gathered shadows would miss these objects.
            RenderTexture::SetActive(1, &depthColorSurface, depthSurface, &depthOwner);
            RenderSceneShaderReplacement(*toDraw, depthShader, "RenderType");
        }
    }

    if (renderer == kGfxRendererOpenGLES30)
    {
        RenderTexture* resolved = TempBuffer(
            -1, -1, cameraTarget != nullptr ? cameraTarget->GetDepthFormat() : kDepthFormat24, kRTFormatDepth, 4, true);
        if (resolved != nullptr)
        {
            if (!resolved->IsCreated())
                resolved->Create();
            AddRenderLoopTempBuffer(context.renderLoop, resolved);
            // The copy is taken after both the deferred and the forward depth have been drawn, and
            // before lighting samples it through depthID.
            device.ResolveDepthIntoTexture(resolved->GetColorSurfaceHandle(), resolved->GetDepthSurfaceHandle());
            depthTexture = resolved;
            depthID = resolved->GetTextureID();
            if (depthWasResolved != nullptr)
                *depthWasResolved = true;
        }
    }

    RenderTexture* lightBuffer = nullptr;
    loop.RenderLighting(lights, cameraTarget, depthID, normals, lightBuffer, fade, layers, receiverBounds,
                        &screenShadowTexture);
    Fennic::g_GlobalAllowShaderStencil = true;

    // The stencil cannot be cleared earlier, since the lights still test its marks. It is cleared
    // ahead of the final pass, in which shaders may use the stencil again.
    if (camera.GetClearStencilAfterLightingPass())
    {
        if (cameraTarget != nullptr)
            RenderTexture::SetActive(cameraTarget);
        const float black[4] = {0.0F, 0.0F, 0.0F, 0.0F};
        GraphicsHelper::Clear(kGfxClearStencil, black, 1.0F, 0);
    }

    loop.RenderFinalPass(cameraTarget, lightBuffer, camera.GetUsingHDR(), linear);

    if (lightBuffer != nullptr)
    {
        device.SetSurfaceFlags(lightBuffer->GetColorSurfaceHandle(), 0, ~3u);
        device.SetSurfaceFlags(lightBuffer->GetDepthSurfaceHandle(), 0, ~3u);
        // Handed to the render loop after the final pass, which was the last step here to read it.
        AddRenderLoopTempBuffer(context.renderLoop, lightBuffer);
    }

    // Built just on request. If the material or the buffer cannot be had, depthNormalsTexture
    // keeps the null it was given at the start.
    if ((camera.GetDepthTextureMode() & 2) != 0)
    {
        Material* combine = CombineMaterial();
        RenderTexture* combined =
            combine != nullptr ? TempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0, true) : nullptr;
        if (combined != nullptr)
        {
            RenderTexture::SetActive(combined);
            ClearColor(0.5F, 0.5F, 1.0F, 1.0F);
            ImageFilters::Blit(nullptr, combined, combine, 0, false);
            AddRenderLoopTempBuffer(context.renderLoop, combined);
            if (Fennic::g_GlobalProperties != nullptr)
                Fennic::g_GlobalProperties->SetTexture(names.depthNormals, combined);
            depthNormalsTexture = combined;
            // The blit leaves the combined texture bound, so the camera's target is made active
            // again for whatever draws next.
            RenderTexture::SetActive(cameraTarget);
        }
    }
    // Shadow maps, quads and blits have used other matrices in between; later loops get the
    // camera's view back.
    device.SetViewMatrix(context.worldToCamera.GetPtr());
    device.SetNormalizationBackface(kNormalizationDisabled, false);
}

// Reads the current table, changes one entry and writes it back, so the other paths that are
// installed stay as they are.
void InstallPrePassRenderLoop()
{
    RenderLoopPaths paths = GetRenderLoopPaths();
    paths.prePass = &DoPrePassRenderLoop;
    SetRenderLoopPaths(paths);
}

// Forgets the materials and meshes without destroying them and clears the lookup and report flags,
// so the next run searches again. The test meshes are carried over, as assigning a fresh Resources
// would drop them.
void ResetPrePassResourcesForTests()
{
    Mesh* test[3] = {gResources.testMeshes[0], gResources.testMeshes[1], gResources.testMeshes[2]};
    gResources = Resources();
    for (int i = 0; i < 3; ++i)
        gResources.testMeshes[i] = test[i];
}

// Clearing the flag makes the next MakeLightResources call pick the new meshes up. A null leaves
// that slot to the built-in mesh service. The pointers are borrowed, so the meshes have to outlive
// their use here.
void SetPrePassLightMeshesForTests(Mesh* icosahedron, Mesh* icosphere, Mesh* pyramid)
{
    gResources.testMeshes[0] = icosahedron;
    gResources.testMeshes[1] = icosphere;
    gResources.testMeshes[2] = pyramid;
    gResources.lightLookedUp = false;
}
