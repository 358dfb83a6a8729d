// What the OpenGL ES 2.0 device can do: extension tests, queried limits, fixed values and GPU
// family rules, and the probe that tries rendering into a colour format.
#include <algorithm> // clamp

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h" // iphone::
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/KestoGLES20Ext.h"
// After the GL table's header, which brings the OpenGL ES 3.0 declarations it builds on.
#include <GLES2/gl2ext.h> // the extension enumerants

namespace
{
// Tries whether a colour format can be rendered to: an 8x8 texture of it with a 16-bit depth
// renderbuffer on a framebuffer of its own; the bindings found are restored at the end.
class FBColorFormatCheckerGLES2
{
public:
    // Saves the framebuffer and renderbuffer bindings before replacing them, since the destructor
    // has no other record of them. The depth storage is made once and shared by all formats tried;
    // the texture gets its image in CheckFormatSupported. The 2D texture binding is not saved, and
    // a check leaves it at zero.
    FBColorFormatCheckerGLES2()
    {
        gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &m_OldFramebuffer);
        gGL.GetIntegerv(GL_RENDERBUFFER_BINDING, &m_OldRenderbuffer);
        gGL.GenFramebuffers(1, &m_Framebuffer);
        gGL.BindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        gGL.GenRenderbuffers(1, &m_Renderbuffer);
        gGL.BindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        gGL.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
        gGL.GenTextures(1, &m_Texture);
    }

    // Order matters: detaching acts on the bound framebuffer, so it comes while the probe's own is
    // still bound. The old bindings return before the deletes, because deleting a bound
    // framebuffer or renderbuffer would reset that binding to zero.
    ~FBColorFormatCheckerGLES2()
    {
        gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        gGL.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_OldFramebuffer));
        gGL.DeleteFramebuffers(1, &m_Framebuffer);
        gGL.BindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(m_OldRenderbuffer));
        gGL.DeleteRenderbuffers(1, &m_Renderbuffer);
        gGL.DeleteTextures(1, &m_Texture);
    }

    // A copy would delete the same GL names a second time in its destructor.
    FBColorFormatCheckerGLES2(const FBColorFormatCheckerGLES2&) = delete;
    FBColorFormatCheckerGLES2& operator=(const FBColorFormatCheckerGLES2&) = delete;

    // Can be called repeatedly on one probe: each call redefines the image of the same texture and
    // attaches it again. The answer is framebuffer completeness alone; nothing is drawn.
    bool CheckFormatSupported(GLint internalFormat, GLenum format, GLenum type)
    {
        gGL.BindTexture(GL_TEXTURE_2D, m_Texture);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The size equals that of the depth renderbuffer, because OpenGL ES 2.0 calls a
        // framebuffer with attachments of different sizes incomplete.
        gGL.TexImage2D(GL_TEXTURE_2D, 0, internalFormat, 8, 8, 0, format, type, nullptr);
        gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
        gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Renderbuffer);
        const bool complete = gGL.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gGL.BindTexture(GL_TEXTURE_2D, 0);
        return complete;
    }

private:
    // Signed because GetIntegerv writes GLint; the destructor casts the names back to GLuint.
    GLint m_OldFramebuffer = 0;
    GLint m_OldRenderbuffer = 0;
    GLuint m_Framebuffer = 0;
    GLuint m_Renderbuffer = 0;
    GLuint m_Texture = 0;
};

// The device generation whose GPU drops colour-mask changes on multisampled targets (on the
// system versions below).
const int kColorMaskOnMSAABrokenGeneration = 10;
} // namespace

void GraphicsCaps::InitGLES20()
{
    // Must come first: it fills gExtFuncGLES2, whose pointers are tested further down, and sets
    // the half-float pixel type that the probe uses.
    InitCommonExtensionsGLES2(this);
    InitCapsTextureUnitsGLES(*this);
    gGL.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    gGL.GetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &maxCubeMapSize);
    gGL.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderTextureSize);

    hasMipLevelBias = QueryExtension("GL_EXT_texture_lod_bias");
    hasMipMaxLevel = QueryExtension("GL_APPLE_texture_max_level");
    gles.hasAppleTextureMaxLevel = hasMipMaxLevel;
    hasBlendSquare = hasSeparateAlphaBlend = hasBlendSub = true;
    hasBlendMinMax = QueryExtension("GL_EXT_blend_minmax");

    hasImageLoading = false;
    hasMipMappedRenderTextures = true;
    supportsRenderTextureFormat[21] = false;
    // Textures and render textures share one level: 2 when either extension is present, otherwise
    // 1.
    npot = npotRT = QueryAnyExtension({"GL_OES_texture_npot", "GL_ARB_texture_non_power_of_two"}) ? 2 : 1;
    hasRenderToTexture = hasRenderToCubemap = true;
    hasRenderLoopFlag0 = hasRenderLoopFlag1 = false;
    // Neither screen-space shadow collection nor RGBM lightmaps on this device.
    hasShadowCollectorPass = hasRGBMLightmaps = false;

    InitCapsCompressedFormatsGLES(*this);
    // Comes after the call above so that these three values stand whatever that call stored.
    supportsTextureFormat[5] = supportsTextureFormat[8] = supportsTextureFormat[9] = false;
    supportsTextureFormat[34] = QueryExtension("GL_OES_compressed_ETC1_RGB8_texture");

    // Format 0 is taken as given, and format 16 below needs just the extension; the other colour
    // formats go through the probe.
    supportsRenderTextureFormat[0] = true;
    const bool rg = QueryExtension("GL_EXT_texture_rg");
    supportsRenderTextureFormat[16] = rg;
    {
        // The inner scope ends the probe's life before the remaining queries, so its destructor
        // has put the framebuffer bindings back by then.
        FBColorFormatCheckerGLES2 probe;
        supportsRenderTextureFormat[4] = probe.CheckFormatSupported(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
        supportsRenderTextureFormat[5] = probe.CheckFormatSupported(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
        supportsRenderTextureFormat[6] = probe.CheckFormatSupported(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
        // Two extensions are needed, one to create float textures and one to render into them.
        // Without both, entries 11, 12 and 14 keep the value they had.
        if (QueryExtension("GL_OES_texture_float") && QueryExtension("GL_EXT_color_buffer_float"))
        {
            supportsRenderTextureFormat[11] = probe.CheckFormatSupported(GL_RGBA, GL_RGBA, GL_FLOAT);
            if (rg)
            {
                supportsRenderTextureFormat[14] = probe.CheckFormatSupported(GL_RED_EXT, GL_RED_EXT, GL_FLOAT);
                supportsRenderTextureFormat[12] = probe.CheckFormatSupported(GL_RG_EXT, GL_RG_EXT, GL_FLOAT);
            }
        }
        if (QueryExtension("GL_OES_texture_half_float") && QueryExtension("GL_EXT_color_buffer_half_float"))
        {
            // The OES enumerant set by InitCommonExtensionsGLES2; its value differs from the
            // GL_HALF_FLOAT of OpenGL ES 3.0.
            const GLenum half = gles.halfFloatPixelType;
            supportsRenderTextureFormat[2] = probe.CheckFormatSupported(GL_RGBA, GL_RGBA, half);
            if (rg)
            {
                supportsRenderTextureFormat[15] = probe.CheckFormatSupported(GL_RED_EXT, GL_RED_EXT, half);
                supportsRenderTextureFormat[13] = probe.CheckFormatSupported(GL_RG_EXT, GL_RG_EXT, half);
            }
        }
    }

    const bool packed = QueryExtension("GL_OES_packed_depth_stencil");
    hasPackedDepthStencil = gles.hasPackedDepthStencilAttachment = hasTwoSidedStencil = packed;
    // Stencil, in render textures too, comes with packed depth-stencil storage.
    hasStencil = hasRenderTargetStencil = packed;
    // Takes back the attachment flag alone; hasPackedDepthStencil and the stencil flags stay as
    // set. It has to precede the camera depth test below: an Adreno GPU with packed depth-stencil
    // and depth textures but no cube map depth extension ends with hasNativeDepthTexture true and
    // hasCameraDepthTexture false.
    if (gles.isAdrenoGpu && !QueryExtension("GL_OES_depth_texture_cube_map"))
        gles.hasPackedDepthStencilAttachment = false;

    hasNativeDepthTexture = QueryAnyExtension({"GL_OES_depth_texture", "GL_GOOGLE_depth_texture"});
    supportsRenderTextureFormat[kRTFormatDepth] = hasNativeDepthTexture;
    hasCameraDepthTexture = hasNativeDepthTexture && gles.hasPackedDepthStencilAttachment;
    has24BitDepth = gles.hasDepth24 = QueryExtension("GL_OES_depth24");
    hasNativeShadowMap = QueryExtension("GL_EXT_shadow_samplers");
    supportsRenderTextureFormat[kRTFormatShadowMap] = hasNativeShadowMap;
    supportsRenderTextureFormat[8] = supportsRenderTextureFormat[10] = false;

    hasHalfFloatVertexAttributes = QueryExtension("GL_OES_vertex_half_float");
    needsVertexColorSwizzle = false;
    hasSRGBReadWrite = QueryExtension("GL_EXT_sRGB") && QueryExtension("GL_NV_sRGB_formats");
    hasSoftShadows = true;
    hasNonLinearDepth = gles.hasNVDepthNonlinear = QueryExtension("GL_NV_depth_nonlinear");

    // Both the extension and the pointers are required, since callers go through the table and a
    // null entry would crash. Either way of mapping needs the same unmap entry.
    gles.hasMapbuffer = QueryExtension("GL_OES_mapbuffer") && gExtFuncGLES2.glMapBuffer != nullptr &&
                        gExtFuncGLES2.glUnmapBuffer != nullptr;
    gles.hasMapbufferRange = QueryExtension("GL_EXT_map_buffer_range") && gExtFuncGLES2.glMapBufferRange != nullptr &&
                             gExtFuncGLES2.glUnmapBuffer != nullptr;

    if (QueryExtension("GL_NV_draw_buffers") && QueryExtension("GL_NV_fbo_color_attachments") &&
        gExtFuncGLES2.glDrawBuffers != nullptr)
    {
        gles.hasDrawBuffers = true;
        // Starts from the present maxMRTs so that a query that fails and writes nothing keeps that
        // value. The clamp turns 8 into 4 and 0 into 1; four is also the size of the draw buffer
        // list in GetFBOFromAttachments.
        GLint attachments = maxMRTs;
        gGL.GetIntegerv(GL_MAX_DRAW_BUFFERS_NV, &attachments);
        maxMRTs = std::clamp(attachments, 1, 4);
    }
    else
    {
        gles.hasDrawBuffers = false;
    }

    // Device generation and system version range must both match.
    gles.buggyColorMaskOnMSAA = iphone::GetDeviceGeneration() == kColorMaskOnMSAABrokenGeneration &&
                                iphone::isIOSVersionOrNewerButBefore("4.3", "5.0");
    gles.skipWeakAlphaTest = gles.isPvrGpu || gles.isAdrenoGpu;
    gles.hasDiscardFramebuffer =
        QueryExtension("GL_EXT_discard_framebuffer") && gExtFuncGLES2.glDiscardFramebuffer != nullptr;
    gles.hasLinearHalfFloatFiltering = QueryExtension("GL_OES_texture_half_float_linear");

    gles.useClientSideDynamicGeometry = true;
    gles.hasCustomIndexDraw = true;
    // An Adreno GPU whose version string names a later OpenGL ES is not flagged, even when it runs
    // this back end.
    gles.buggyTextureReupload = gles.isAdrenoGpu && fixedVersionString.find("OpenGL ES 2") != std::string::npos;
    gles.emulateEmptyColorMask = false;
}
