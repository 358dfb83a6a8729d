// A camera's depth textures, drawn before its scene when its depth-texture mode asks for them,
// and stereoscopic rendering of one camera as two eyes.
#include "Runtime/Camera/Camera.h"

#include <cmath> // std::tan

#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/fennic.h" // g_GlobalProperties
#include "External/fennic/Library/properties.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/Camera/LightingServices.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderLoops/DepthTextures.h"
#include "Runtime/Camera/RenderLoops/ReplacementRenderLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
const ShaderKeyword& SoftParticlesKeyword()
{
    // Created on the first call and reused after that, so the name is looked up once and not
    // during static initialisation.
    static const ShaderKeyword keyword = keywords::Create("SOFTPARTICLES_ON");
    return keyword;
}
} // namespace

// m_DepthTextureMode is a bit mask: 1 asks for the depth texture, 2 for the depth and normals
// texture. The texture steps are skipped by early returns, so the keyword has to be right before
// each of them. Both textures are drawn from the culling results passed in, without culling again.
void Camera::UpdateDepthTextures(const CullResults& results)
{
    // The keyword is global, so a value left by the camera before would otherwise survive the
    // early returns below.
    g_ShaderKeywords.Disable(SoftParticlesKeyword());
    const bool softParticles = GetCurrentLightingQuality().softParticles;
    const bool deferred = CalculateRenderingPath() == kRenderPathPrePass;
    if (softParticles && deferred)
        g_ShaderKeywords.Enable(SoftParticlesKeyword());

    // A copy is adjusted, so the mode set on the camera stays as it was asked for. In the deferred
    // path with hasCameraDepthTexture, mode 3 becomes 2 and then 0, and nothing is drawn here.
    // Without that capability mode 0 becomes 1, so the depth texture is drawn even though nobody
    // asked for it.
    int mode = m_DepthTextureMode;
    if (deferred)
    {
        // The deferred path draws normals itself and gives the depth texture where it can.
        if (gGraphicsCaps.hasCameraDepthTexture)
            mode &= ~1;
        else
            mode |= 1;
        mode &= ~2;
    }
    if (mode == 0 || gGraphicsCaps.shaderCaps < 20 || !RenderTexture::IsEnabled() ||
        !gGraphicsCaps.supportsRenderTextureFormat[kRTFormatDepth])
        return;
    // Outside the deferred path soft particles are switched on only when the depth texture was
    // asked for, because they have no other source of scene depth here.
    if ((mode & 1) != 0 && softParticles)
        g_ShaderKeywords.Enable(SoftParticlesKeyword());
    if (!IsValidToRender())
        return;
    if ((mode & 1) != 0)
        RenderDepthTexture(results, m_DepthTexture, kRTFormatDepth, GetCameraDepthTextureShader(),
                           ColorRGBAf(1.0F, 1.0F, 1.0F, 1.0F), "_CameraDepthTexture");
    if ((mode & 2) != 0)
        RenderDepthTexture(results, m_DepthNormalsTexture, kRTFormatARGB32, GetCameraDepthNormalsTextureShader(),
                           ColorRGBAf(0.5F, 0.5F, 1.0F, 1.0F), "_CameraDepthNormalsTexture");
    // RenderDepthTexture leaves its own texture active. On these three renderers the camera's
    // target is made active again; on the others a depth texture drawn above is still the active
    // target on return.
    const int renderer = GetGfxDevice().GetRenderer();
    if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Desktop ||
        renderer == kGfxRendererOpenGLES30)
        RenderTexture::SetActive(m_CurrentTargetTexture);
}

// rt refers to the camera's own member, so the buffer taken here stays with the camera until the
// next call or CleanupDepthTextures. A null shader returns before anything is touched; a failed
// allocation leaves the member null.
void Camera::RenderDepthTexture(const CullResults& results, RenderTexture*& rt, RenderTextureFormat format,
                                Shader* shader, const ColorRGBAf& clearColor, const char* propertyName)
{
    if (shader == nullptr)
        return;
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    // The buffer of an earlier call goes back to the pool first, so each member holds at most one.
    if (rt != nullptr && pool != nullptr)
        pool->ReleaseTempBuffer(rt);
    // Linear read and write, because the texels hold data and not colours and must not go through
    // a gamma conversion.
    rt = pool != nullptr ? pool->GetTempBuffer(-1, -1, kDepthFormat16, format, 0, kRTReadWriteLinear, 1) : nullptr;
    if (rt == nullptr)
        return;
    // Filtering would blend the depths of neighbouring texels into a value that belongs to neither
    // surface.
    rt->SetFilterMode(kTexFilterNearest);
    RenderTexture::SetActive(rt);
    const float colour[4] = {clearColor.r, clearColor.g, clearColor.b, clearColor.a};
    // The clear must follow SetActive to reach the new buffer. Pixels that no object covers keep
    // the clear colour, which for the depth texture is white, the farthest depth.
    GraphicsHelper::Clear(kGfxClearAll, colour, 1.0F, 0);
    // The flags leave out kRenderFlagSetRenderTarget, as the target has just been chosen above.
    SetupRender(0);
    RenderSceneShaderReplacement(results.nodes, shader, "RenderType");
    GfxDevice& device = GetGfxDevice();
    device.SetNormalizationBackface(kNormalizationDisabled, false);
    // Published under a global name, so shaders drawn later can sample it without a material
    // setting it.
    if (Fennic::g_GlobalProperties != nullptr)
        Fennic::g_GlobalProperties->SetTexture(Fennic::FastPropertyName(propertyName), rt);
}

void Camera::CleanupDepthTextures()
{
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    // The loop runs over the addresses of the members, so that the camera's own pointers become
    // null and a second call releases nothing twice.
    for (RenderTexture** rt : {&m_DepthTexture, &m_DepthNormalsTexture})
    {
        if (*rt != nullptr && pool != nullptr)
            pool->ReleaseTempBuffer(*rt);
        *rt = nullptr;
    }
}

// ---- Stereo ---------------------------------------------------------------------------------------

bool Camera::GetStereoEnabled() const
{
    // A camera that draws into a texture has a single image to fill, whatever the screen does.
    if (GetTargetTexture() != nullptr)
        return false;
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr && screen->IsStereoscopic();
}

// Half the eye separation, scaled from the convergence distance down to the near plane and divided
// by half the near plane's width. With separation 0.2, convergence 10, a 90 degree field of view
// and aspect 1 this gives -0.01. The near distance cancels out, but it must not be zero, nor may
// the convergence or the aspect.
float Camera::GetStereoProjectionShift() const
{
    const float nearClip = m_NearClip;
    const float halfFov = m_FieldOfView * 0.5F / 360.0F * 2.0F * 3.14159265358979F;
    return -(0.5F * m_StereoSeparation * nearClip / m_StereoConvergence) / (nearClip * std::tan(halfFov) * m_Aspect);
}

// Culls both eyes, then draws both, then puts the camera's matrices back. The matrices are changed
// on the camera itself, so everything saved at the top has to be restored at the end, even when
// nothing is drawn.
void Camera::RenderStereo(int renderFlags)
{
    const Matrix4x4f view = GetWorldToCameraMatrix();
    const Matrix4x4f projection = GetProjectionMatrix();
    const bool implicitView = m_ImplicitWorldToCamera;
    const bool implicitProjection = m_ImplicitProjection;
    const bool implicitSkybox = m_ImplicitSkyboxProjection;
    const Matrix4x4f skybox = m_SkyboxProjectionMatrix;
    const float shift = GetStereoProjectionShift();

    Matrix4x4f eyeView[2], eyeProjection[2];
    CullResults results[2];
    for (int eye = 0; eye < 2; ++eye)
    {
        // -1 for eye 0 and +1 for eye 1, so the eyes get offsets of equal size and opposite sign.
        const float s = float(2 * eye - 1);
        eyeView[eye] = view;
        eyeView[eye].Get(0, 3) += s * 0.5F * m_StereoSeparation;
        eyeProjection[eye] = projection;
        eyeProjection[eye].Get(0, 2) += s * shift;
        SetWorldToCameraMatrix(eyeView[eye]);
        SetProjectionMatrix(eyeProjection[eye]);
        Cull(results[eye]);
    }
    // Asked after culling, whose callbacks can disable the camera.
    if (GetEnabled())
    {
        GfxDevice& device = GetGfxDevice();
        for (int eye = 0; eye < 2; ++eye)
        {
            device.SetStereoTarget(static_cast<StereoscopicEye>(eye));
            // The culling loop ended with the second eye's matrices set, so each eye needs its own
            // again.
            SetWorldToCameraMatrix(eyeView[eye]);
            SetProjectionMatrix(eyeProjection[eye]);
            // The left eye keeps the one-frame renderers for the right eye.
            Render(results[eye], eye == 0 ? renderFlags | kRenderFlagKeepIntermediateRenderers : renderFlags);
        }
        device.SetStereoTarget(kStereoscopicEyeLeft);
    }
    SetProjectionMatrix(projection);
    SetWorldToCameraMatrix(view);
    // The skybox matrix and the implicit flags come after the two setters, so that whatever the
    // setters do to them is overwritten.
    m_SkyboxProjectionMatrix = skybox;
    m_ImplicitWorldToCamera = implicitView;
    m_ImplicitProjection = implicitProjection;
    m_ImplicitSkyboxProjection = implicitSkybox;
    SetDirty(true, true);
}
