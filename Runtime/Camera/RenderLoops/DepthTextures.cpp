#include "Runtime/Camera/RenderLoops/DepthTextures.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/ReplacementRenderLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
Shader* FindSupported(const char* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader(name) : nullptr;
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

void DrawInto(Camera& camera, RenderTexture* texture, bool wholeTarget, RenderObjectList& objects, Shader* shader,
              bool opaquePass)
{
    if (wholeTarget)
        RenderTexture::SetActive(texture);
    else
    {
        RenderTexture* target = camera.GetCurrentTargetTexture();
        RenderSurfaceHandle colour = texture->GetColorSurfaceHandle();
        RenderSurfaceHandle depth = target != nullptr ? target->GetDepthSurfaceHandle()
                                                      : RenderSurfaceHandle(GetGfxDevice().GetBackBufferDepthSurface());
        RenderTexture::SetActive(1, &colour, depth, &texture);
    }
    RenderSceneShaderReplacement(objects, shader, "RenderType");
    camera.SetupRender(opaquePass ? Camera::kRenderFlagSetRenderTarget
                                  : Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagSetRenderTargetFinal);
}
} // namespace

Shader* GetCameraDepthTextureShader()
{
    return FindSupported("Hidden/Camera-DepthTexture");
}

Shader* GetCameraDepthNormalsTextureShader()
{
    return FindSupported("Hidden/Camera-DepthNormalTexture");
}

void UpdateCameraDepthTextures(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                               RenderObjectList& objects, bool depthWasResolved, bool skipDepth, bool opaquePass)
{
    if (depthTexture == nullptr || objects.empty())
        return;
    const int mode = camera.GetDepthTextureMode();
    if (gGraphicsCaps.hasCameraDepthTexture && !skipDepth && (mode & 1) != 0)
        if (Shader* shader = GetCameraDepthTextureShader())
            DrawInto(camera, depthTexture, depthWasResolved, objects, shader, opaquePass);
    if (depthNormalsTexture != nullptr && (mode & 2) != 0)
        if (Shader* shader = GetCameraDepthNormalsTextureShader())
            DrawInto(camera, depthNormalsTexture, false, objects, shader, opaquePass);
}
