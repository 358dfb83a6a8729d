#pragma once
// A camera's render loop: each frame it turns the culled renderers into one entry per renderer and
// material slot, splits them by render queue into an opaque and a transparent list, draws the
// opaque list with the camera's rendering path, the skybox, and the transparent list, and gives
// back the temporary render textures its passes borrowed.
//
// The paths' own loops (forward, vertex lit, deferred lighting) are installed into the slots of
// RenderLoopPaths by the code that provides them; an empty slot draws nothing for its path (the
// forward path's pending clear still happens).
//
// Sections: the per-frame context and entry records; the loop; the path slots; the frame calls.
#include <cstdint>

#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

struct ActiveLights;
class Camera;
class CullResults;
class Material;
class RenderTexture;
class Shader;
struct ShaderReplaceData;
struct ShadowCullData;
struct VisibleNode;
struct RenderLoop;

// Render queues up to this one draw with the opaque geometry.
constexpr int kQueueOpaqueLast = 2500;
constexpr int kQueueOpaqueEnd = 2501;
constexpr int kQueueTransparentEnd = 5000;

// The frame's state every path's loop reads.
struct RenderLoopContext
{
    Camera* camera = nullptr;
    CullResults* cullResults = nullptr;
    ShadowCullData* shadowCullData = nullptr;
    Matrix4x4f worldToCamera;
    float cameraViewport[4] = {};
    Vector3f cameraPosition;
    // Distances along the view axis instead of squared distances to the camera.
    bool sortOrthographic = false;
    bool skipCameraRenderables = false;
    bool renderingShaderReplace = false;
    // The queue range of the pass being drawn (start inclusive, end exclusive).
    int renderQueueStart = 0;
    int renderQueueEnd = 0;
    RenderLoop* renderLoop = nullptr;
};

// One visible renderer and material slot.
struct RenderObjectData
{
    Material* material = nullptr;
    int16_t queueIndex = 0;
    int16_t subsetIndex = 0;
    // The replacement sub-shader, or -1 to let the path choose.
    int16_t subShaderIndex = -1;
    int16_t sourceMaterialIndex = 0;
    uint16_t lightmapIndex = 0xFF;
    uint16_t distanceSortPriority = 0;
    uint32_t staticBatchIndex = 0;
    float distance = 0.0F;
    // Positive in front of the camera.
    float distanceAlongView = 0.0F;
    VisibleNode* visibleNode = nullptr;
    Shader* shader = nullptr;
    // Sorting-layer value in the low 16 bits, sorting order in the high 16 bits, both signed.
    uint32_t globalLayeringData = 0;
};

typedef dynamic_array<RenderObjectData> RenderObjectList;

// The sorting-layer value and the sorting order of an entry's layering data.
inline int16_t SortingLayerOf(uint32_t layering)
{
    return static_cast<int16_t>(layering & 0xFFFF);
}
inline int16_t SortingOrderOf(uint32_t layering)
{
    return static_cast<int16_t>(layering >> 16);
}

struct RenderLoop
{
    static constexpr int kMaxTempBuffers = 8;

    explicit RenderLoop(Camera& camera);
    RenderLoop(const RenderLoop&) = delete;
    RenderLoop& operator=(const RenderLoop&) = delete;

    // Fills the context from the camera and empties the lists (their storage stays).
    void PrepareFrame(bool skipCameraRenderables, bool renderingShaderReplace);

    RenderLoopContext context;
    RenderObjectList opaqueObjects;
    RenderObjectList transparentObjects;
    ImageFilters imageFilters;
    RenderTexture* tempBuffers[kMaxTempBuffers] = {};
    int tempBufferCount = 0;
};

RenderLoop* CreateRenderLoop(Camera& camera);
ImageFilters& GetRenderLoopImageFilters(RenderLoop& loop);
void DeleteRenderLoop(RenderLoop* loop);

// -- Path slots --------------------------------------------------------------------------------
// linear: the active colour space is linear; clearPending: clear the camera before drawing (the
// opaque list of the forward and vertex-lit paths).
struct RenderLoopPaths
{
    void (*forwardShader)(RenderLoopContext& context, RenderObjectList& objects, bool opaque,
                          bool noCrossObjectBatching, RenderTexture* screenShadowTexture, ActiveLights* lights,
                          bool linear, bool clearPending) = nullptr;
    void (*forwardVertex)(RenderLoopContext& context, RenderObjectList& objects, bool opaque, ActiveLights* lights,
                          bool linear, bool clearPending) = nullptr;
    // Draws what has a deferred sub-shader; appends the rest to leftovers.
    void (*prePass)(RenderLoopContext& context, RenderObjectList& objects, RenderObjectList& leftovers,
                    RenderTexture*& depthTexture, RenderTexture*& depthNormalsTexture,
                    RenderTexture*& screenShadowTexture, ActiveLights* lights, bool linear,
                    bool* depthWasResolved) = nullptr;
};
const RenderLoopPaths& GetRenderLoopPaths();
// Installs the paths' loops (a copy is kept).
void SetRenderLoopPaths(const RenderLoopPaths& paths);

// -- Entries ------------------------------------------------------------------------------------
// The shader, sub-shader and queue one material slot draws with under the frame's replacement
// data: without a replacement shader the material's shader and sub-shader -1; with one but no tag
// sub-shader 0; with a tag the replacement sub-shader whose tag value matches the material
// shader's. False when the slot is not drawn (the material's shader lacks the tag, or no
// replacement sub-shader has its value). The queue is the material's custom queue when it has one.
bool ResolveRenderObjectShader(Material& material, const ShaderReplaceData& replace, Shader*& shader,
                               int& subShaderIndex, int& queue);

// -- Frame calls -------------------------------------------------------------------------------
// The whole per-camera draw. path: 0 vertex lit, 1 forward, 2 deferred lighting.
void DoRenderLoop(RenderLoop& loop, int path, CullResults& results, bool skipCameraRenderables);
// Runs the camera's image filters between the opaque and the transparent geometry (afterOpaque)
// or at the end of the camera, grabbing the screen first when the camera composites there.
void RenderImageFilters(RenderLoop& loop, RenderTexture* target, bool afterOpaque);
// Lends a temporary texture to the loop until CleanupAfterRenderLoop. A loop holds at most
// kMaxTempBuffers per frame: one more is reported and given back to the pool at once.
void AddRenderLoopTempBuffer(RenderLoop* loop, RenderTexture* texture);
// Gives every lent texture back to the pool and forgets the frame's grab textures.
void CleanupAfterRenderLoop(RenderLoop& loop);
