// A camera rendered on request, outside the frame's camera order: scripts call it from any phase,
// so it opens a device frame itself when none is open and gives back the render state it found.
#include "Runtime/Camera/Camera.h"

#include <cstring> // std::memcpy

#include "External/fennic/Library/fennic.h" // GetShaderTagID
#include "External/fennic/Library/pass.h"   // grab passes
#include "Runtime/Camera/CameraUtil.h"      // SetClippingPlaneShaderProps
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace
{
// Filled in by other code through GetCameraCanvasHooks. A hook may stay null, and StandaloneRender
// tests each one before calling it.
CameraCanvasHooks gCanvasHooks;

// Turns a saved ID back into an object. Null for ID 0, for an object that no longer exists and for
// one of another type, so the cast is made only after the type check.
template <class T> T* ObjectFromID(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = Object::IDToPointer(instanceID);
    return object != nullptr && object->IsDerivedFrom<T>() ? static_cast<T*>(object) : nullptr;
}
} // namespace

CameraCanvasHooks& GetCameraCanvasHooks()
{
    return gCanvasHooks;
}

// The camera and the texture are kept as instance IDs and not as pointers, because either may be
// destroyed before RestoreRenderState runs. ID 0 stands for none.
void Camera::StoreRenderState(CameraRenderOldState& state)
{
    // Reset first, so that without a device the remaining fields hold their defaults and nothing
    // from an earlier use.
    state = CameraRenderOldState();
    RenderManager* manager = GetRenderManagerPtr();
    const Camera* current = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr;
    state.cameraID = current != nullptr ? current->GetInstanceID() : 0;
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    device.GetViewport(state.viewport);
    const RenderTexture* active = RenderTexture::GetActive();
    state.activeRenderTextureID = active != nullptr ? active->GetInstanceID() : 0;
    std::memcpy(state.view.GetPtr(), device.GetViewMatrix(), sizeof(float) * 16);
    std::memcpy(state.world.GetPtr(), device.GetWorldMatrix(), sizeof(float) * 16);
    std::memcpy(state.projection.GetPtr(), device.GetProjectionMatrix(), sizeof(float) * 16);
}

void Camera::RestoreRenderState(const CameraRenderOldState& state)
{
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = ObjectFromID<Camera>(state.cameraID);
    if (manager != nullptr)
        manager->SetCurrentCamera(camera);
    if (!IsGfxDevice())
        return;
    // Runs ahead of the saved values below, so that these win over whatever the setup puts on the
    // device.
    if (camera != nullptr)
        camera->SetupRender(0);
    GfxDevice& device = GetGfxDevice();
    // A texture destroyed in the meantime gives null, the same as when none was active.
    RenderTexture::SetActive(ObjectFromID<RenderTexture>(state.activeRenderTextureID));
    device.SetViewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    device.SetProjectionMatrix(state.projection);
    device.SetViewMatrix(state.view.GetPtr());
    device.SetWorldMatrix(state.world.GetPtr());
    // The plane values are computed from the device's projection and view, so they can be
    // refreshed only after both are back.
    SetClippingPlaneShaderProps(device);
}

void Camera::StandaloneCull(Shader* replacementShader, const std::string& replacementTag, CullResults& results)
{
    CameraCullingParameters params;
    params.cullingCamera = this;
    // The force flag lets a script render a camera that is not active.
    params.cullFlag = CameraCullingParameters::kCullFlagNeedsLighting |
                      CameraCullingParameters::kCullFlagForceEvenIfCameraIsNotActive;
    if (GetUseOcclusionCulling())
        params.cullFlag |= CameraCullingParameters::kCullFlagOcclusionCull;
    if (replacementShader != nullptr)
    {
        params.replacementShader = replacementShader;
        params.replacementTagID = Fennic::GetShaderTagID(replacementTag);
        // Records whether a tag was given at all, since the ID alone does not say so. Without a
        // replacement shader the tag is ignored.
        params.replacementTagSet = !replacementTag.empty();
    }
    CustomCull(params, results);
}

// Makes this camera current and sets up its target and matrices without culling or drawing. It
// saves nothing, so a caller that needs the old state must use StoreRenderState first and
// RestoreRenderState afterwards.
void Camera::StandaloneSetup()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(this);
    SetupRender(kRenderFlagStandalone | kRenderFlagSetRenderTarget);
}

// Brings renderers and canvases up to date, culls, renders and restores. The updates come before
// culling, so that the results hold the placement and canvas geometry of this moment and not of
// the last frame.
void Camera::StandaloneRender(int renderFlags, Shader* replacementShader, const std::string& replacementTag)
{
    RenderManager::UpdateAllRenderers();
    if (gCanvasHooks.alignCanvasesWithCameras != nullptr)
        gCanvasHooks.alignCanvasesWithCameras();
    if (gCanvasHooks.willRenderCanvases != nullptr)
        gCanvasHooks.willRenderCanvases();
    if (gCanvasHooks.emitGeometryForCamera != nullptr)
        gCanvasHooks.emitGeometryForCamera(*this);

    const bool restore = (renderFlags & kRenderFlagDontRestoreRenderState) == 0;
    CameraRenderOldState saved;
    // Must come before SetCurrentCamera below, or this camera would be saved as the one to return
    // to.
    if (restore)
        StoreRenderState(saved);
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(this);
    // The aspect shapes the projection, so it has to be settled before culling builds the frustum.
    ResetAspectIfImplicit();

    CullResults results;
    StandaloneCull(replacementShader, replacementTag, results);

    GfxDevice* device = IsGfxDevice() ? &GetGfxDevice() : nullptr;
    // Remembers who opened the frame. When called inside a running frame this stays false, and the
    // frame is left for its owner to end.
    bool openedFrame = false;
    if (device != nullptr && !device->IsInsideFrame())
    {
        device->BeginFrame();
        openedFrame = true;
    }
    if (device != nullptr && !device->IsValidState())
    {
        // Nothing can be drawn on a device in this state.
        if (openedFrame)
            device->EndFrame();
        return;
    }
    int flags = renderFlags | kRenderFlagStandalone;
    if (replacementShader != nullptr)
        flags |= kRenderFlagExplicitShaderReplace;
    Render(results, flags);
    // Grab textures live for one camera's render.
    Fennic::Pass::ClearGrabPassFrameState();
    // Done while the frame is still open, because restoring sets state on the device.
    if (restore)
        RestoreRenderState(saved);
    if (openedFrame)
        device->EndFrame();
}
