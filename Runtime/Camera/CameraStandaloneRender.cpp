// A camera rendered on request, outside the frame's camera order: scripts call it from any phase,
// so it opens a device frame itself when none is open and gives back the render state it found.
#include "Runtime/Camera/Camera.h"

#include <optional>

#include "External/fennic/Library/fennic.h" // GetShaderTagID
#include "External/fennic/Library/pass.h"   // grab passes
#include "Runtime/Camera/CameraUtil.h"      // DeviceMVPMatricesState
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace
{
// What a standalone render changes and puts back: the active target, the viewport, the
// matrices and the render manager's current camera.
class SavedRenderState
{
public:
    explicit SavedRenderState(GfxDevice* device) : m_Device(device)
    {
        if (RenderManager* manager = GetRenderManagerPtr())
            m_Camera = manager->GetCurrentCameraPtr();
        if (m_Device == nullptr)
            return;
        m_Target = RenderTexture::GetActive();
        m_Device->GetViewport(m_Viewport);
        m_Matrices.emplace(*m_Device);
    }
    ~SavedRenderState()
    {
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->SetCurrentCamera(m_Camera);
        if (m_Device == nullptr)
            return;
        RenderTexture::SetActive(m_Target);
        m_Device->SetViewport(m_Viewport[0], m_Viewport[1], m_Viewport[2], m_Viewport[3]);
        m_Matrices.reset();
    }
    SavedRenderState(const SavedRenderState&) = delete;
    SavedRenderState& operator=(const SavedRenderState&) = delete;

private:
    GfxDevice* m_Device;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Target = nullptr;
    int m_Viewport[4] = {};
    std::optional<DeviceMVPMatricesState> m_Matrices;
};
} // namespace

void Camera::StandaloneRender(int renderFlags, Shader* replacementShader, const std::string& replacementTag)
{
    RenderManager::UpdateAllRenderers();
    GfxDevice* device = IsGfxDevice() ? &GetGfxDevice() : nullptr;
    std::optional<SavedRenderState> saved;
    if ((renderFlags & kRenderFlagDontRestoreRenderState) == 0)
        saved.emplace(device);

    CameraCullingParameters params;
    params.cullingCamera = this;
    params.cullFlag = CameraCullingParameters::kCullFlagNeedsLighting |
                      CameraCullingParameters::kCullFlagForceEvenIfCameraIsNotActive;
    if (GetUseOcclusionCulling())
        params.cullFlag |= CameraCullingParameters::kCullFlagOcclusionCull;
    if (replacementShader != nullptr)
    {
        params.replacementShader = replacementShader;
        params.replacementTagID = Fennic::GetShaderTagID(replacementTag);
        params.replacementTagSet = !replacementTag.empty();
    }
    CullResults results;
    CustomCull(params, results);

    bool openedFrame = false;
    if (device != nullptr && !device->IsInsideFrame())
    {
        device->BeginFrame();
        openedFrame = true;
    }
    if (device == nullptr || device->IsValidState())
    {
        int flags = renderFlags | kRenderFlagStandalone;
        if (replacementShader != nullptr)
            flags |= kRenderFlagExplicitShaderReplace;
        Render(results, flags);
        // Grab textures live for one camera's render.
        Fennic::Pass::ClearGrabPassFrameState();
    }
    saved.reset();
    if (openedFrame)
        device->EndFrame();
}
