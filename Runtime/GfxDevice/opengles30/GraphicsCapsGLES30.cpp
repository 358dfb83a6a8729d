// What the OpenGL ES 3.0 device can do: mostly fixed by the version, the rest from extensions,
// limits and the GPU family.
#include <algorithm> // min

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles30/KestoGLES30Ext.h"

namespace
{
const int kMaxColorAttachmentsGLES3 = 4;
} // namespace

void GraphicsCaps::InitGLES30()
{
    InitCommonExtensionsGLES3(this);
    InitCapsTextureUnitsGLES(*this);
    GLint attachments = 0;
    gGL.GetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &attachments);
    maxMRTs = std::min(attachments, kMaxColorAttachmentsGLES3);
    gGL.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    gGL.GetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &maxCubeMapSize);
    gGL.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderTextureSize);

    hasMipLevelBias = hasMipMaxLevel = true;
    hasBlendSquare = hasSeparateAlphaBlend = hasBlendSub = hasBlendMinMax = true;
    hasImageLoading = false;
    hasMipMappedRenderTextures = false;
    supportsRenderTextureFormat[21] = true;
    npot = npotRT = 2;
    hasRenderToTexture = hasRenderToCubemap = true;
    // Volume textures are core in OpenGL ES 3.0.
    has3DTexture = true;
    hasRenderLoopFlag0 = hasRenderLoopFlag1 = false;
    // Neither screen-space shadow collection nor RGBM lightmaps on this device.
    hasShadowCollectorPass = hasRGBMLightmaps = false;

    InitCapsCompressedFormatsGLES(*this);
    supportsTextureFormat[34] = true;
    for (int format = 41; format <= 47; ++format)
        supportsTextureFormat[format] = true;
    const bool astc = QueryExtension("GL_KHR_texture_compression_astc_ldr");
    for (int format = 48; format <= 59; ++format)
        supportsTextureFormat[format] = astc;

    for (int format : {0, 1, 3, 4, 5, 6, 7, 8, 16, 17, 18, 19})
        supportsRenderTextureFormat[format] = true;
    supportsRenderTextureFormat[10] = false;
    if (QueryExtension("GL_EXT_color_buffer_float"))
    {
        for (int format : {2, 9, 11, 12, 13, 14, 15})
            supportsRenderTextureFormat[format] = true;
    }
    else if (QueryExtension("GL_EXT_color_buffer_half_float"))
    {
        for (int format : {2, 13, 15})
            supportsRenderTextureFormat[format] = true;
    }

    // Half-float textures are filterable in OpenGL ES 3.0 core (the 2.0 device needs an extension
    // for it); without this flag half-float render textures would be sampled with point filtering.
    gles.hasLinearHalfFloatFiltering = true;
    hasTwoSidedStencil = hasHalfFloatVertexAttributes = hasNativeShadowMap = true;
    hasPackedDepthStencil = gles.hasPackedDepthStencilAttachment = true;
    // Stencil buffers, in render textures too, are core.
    hasStencil = hasRenderTargetStencil = true;
    hasNativeDepthTexture = hasCameraDepthTexture = true;
    needsVertexColorSwizzle = hasSRGBReadWrite = hasSoftShadows = false;

    // Mapping streams and bone buffers misbehaves on Adreno; there it keeps the common value.
    if (!gles.isAdrenoGpu)
        gles.allowMapBufferForStreams = gles.allowMapBufferForBones = true;
    gles.hasTransformFeedbackSkinning = true;
    gles.allowUniformBufferBones = !gles.isAdrenoGpu;
    gles.useDynamicStreamsInBuffers = false;
    gles.isEmulator = rendererString.find("Mali OpenGL ES Emulator") != std::string::npos;
    gGL.GetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &gles.maxUniformBlockSize);
    gGL.GetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &gles.maxVertexUniformComponents);
}
