#include "Runtime/Camera/GraphicsHelperClear.h"

#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/BaseClasses/BaseObject.h" // PPtr, kHideAndDontSave
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace GraphicsHelper
{
namespace
{
// The clear shader has one pass per combination of the colour, depth and stencil bits.
constexpr int kClearPassCount = 8;
// The quad lies at the far end of the full-screen orthographic projection.
constexpr float kQuadNear = -1.0F;
constexpr float kQuadFar = 100.0F;

// The size of the bound colour target; the back buffer is as large as the screen.
void CurrentTargetSize(GfxDevice& device, int& width, int& height)
{
    const RenderSurfaceHandle color = device.GetActiveRenderColorSurface(0);
    width = height = 0;
    if (color.object != nullptr && !color.object->backBuffer)
    {
        width = color.object->width;
        height = color.object->height;
        return;
    }
    if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        width = screen->GetWidth();
        height = screen->GetHeight();
    }
}

// The screen-clear shader's material, made once and kept for the process.
Material* ClearMaterial(Shader& shader)
{
    static PPtr<Material> material;
    Material* existing = material.Resolve();
    if (existing == nullptr || existing->GetShader() != &shader)
    {
        // A clear shader loaded again replaces the one the material was made with.
        if (existing != nullptr)
            DestroySingleObject(existing);
        existing = Material::CreateMaterial(shader, kHideAndDontSave);
        material = existing;
    }
    return existing;
}
} // namespace

void Clear(unsigned clearFlags, const float color[4], float depth, int stencil)
{
    GfxDevice& device = GetGfxDevice();
    int viewport[4];
    device.GetViewport(viewport);
    int width = 0, height = 0;
    CurrentTargetSize(device, width, height);
    const bool wholeTarget = viewport[0] == 0 && viewport[1] == 0 && viewport[2] == width && viewport[3] == height;
    if (gGraphicsCaps.hasNativeClears || wholeTarget)
        device.Clear(clearFlags, color, depth, stencil);
    else
        ClearByDrawingQuad(clearFlags, color, depth, stencil);
}

void ClearByDrawingQuad(unsigned clearFlags, const float color[4], float, int)
{
    Shader* shader = Shader::GetScreenClearShader();
    const Fennic::IntShader* form = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
    if (form == nullptr || form->GetActiveSubShader().GetValidPassCount() != kClearPassCount)
        return;
    Material* material = ClearMaterial(*shader);
    if (material->SetPass(static_cast<int>(clearFlags & kGfxClearAll), form->GetActiveSubShaderIndex()) == nullptr)
        return;

    GfxDevice& device = GetGfxDevice();
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    {
        DeviceMVPMatricesState savedMatrices(device);
        LoadFullScreenOrthoMatrix(kQuadNear, kQuadFar, false, device);
        device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
        device.ImmediateBegin(kPrimitiveQuads);
        device.ImmediateColor(color[0], color[1], color[2], color[3]);
        device.ImmediateVertex(0.0F, 0.0F, -kQuadFar);
        device.ImmediateVertex(0.0F, 1.0F, -kQuadFar);
        device.ImmediateVertex(1.0F, 1.0F, -kQuadFar);
        device.ImmediateVertex(1.0F, 0.0F, -kQuadFar);
        device.ImmediateEnd();
    }
    device.SetWireframe(wireframe);
}
} // namespace GraphicsHelper
