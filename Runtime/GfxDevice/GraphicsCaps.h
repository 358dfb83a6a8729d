#pragma once
// The global graphics-capabilities record, gGraphicsCaps. It starts with conservative defaults;
// when the device is created its back end fills it, and SharedCapsPostInitialize derives the flags
// that depend on several others. Rendering, shaders, textures and the device read it afterwards;
// it is written on the main thread during start-up only.
//
// Sections: driver strings and limits; texture and render-texture support; depth, stencil and
// shadows; derived flags; the OpenGL ES block; start-up functions and the extension search.
#include <string>

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // the render-texture format numbers

enum
{
    kTexFormatTotalCount = 60,
};

struct GraphicsCaps
{
    GraphicsCaps();

    // Driver strings: GL_RENDERER (sent by the hardware report as "gfxname"), GL_VENDOR
    // ("gfxvendor"), GL_VERSION (the OpenGL ES 2.0 back end looks for "OpenGL ES 2" in it), the
    // full version and the driver's own texts; empty until a device exists.
    std::string rendererString;
    std::string vendorString;
    std::string fixedVersionString;
    std::string driverVersionString;
    std::string driverLibraryString;

    // The shader level scripts read as SystemInfo.graphicsShaderLevel (20; every back end sets 30).
    int shaderCaps = 20;
    // Megabytes; sizes shadow maps.
    float videoMemoryMB = 16.0F;
    // Most fixed-function lights per draw.
    int maxLights = 8;
    int maxAnisoLevel = 1;
    int maxTexImageUnits = 8;
    int maxTexCoords = 1;
    // Fixed-function texture stages (RGBM lightmaps need 3 or more).
    int maxTexUnits = 1;
    int maxTextureSize = 256;
    int maxCubeMapSize = 64;
    int maxRenderTextureSize = 128;
    int maxMRTs = 1;
    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    // A pass without vertex or fragment program is usable.
    bool hasFixedFunction = true;
    bool hasMultiSampleAutoResolve = false;
    bool hasMultiSample = false;
    bool hasBlendSquare = false;
    bool hasSeparateAlphaBlend = false;
    bool hasBlendSub = false;
    bool hasBlendMinMax = false;
    bool hasBlendLogicOps = false; // logical operations as blend operations

    // Per texture format number: formats 0 to 14 until the device says otherwise.
    bool supportsTextureFormat[kTexFormatTotalCount];
    // Per render-texture format number: the default and default HDR formats.
    bool supportsRenderTextureFormat[kRTFormatCount];
    // Non-power-of-two textures and render textures: 0 none, 1 restricted, 2 full.
    int npot = 0;
    int npotRT = 0;
    // The device clears natively whatever the viewport (false: partial clears draw a quad).
    bool hasNativeClears = true;
    bool hasRenderToTexture = false;
    bool hasRenderToCubemap = false;
    bool hasRenderTargetStencil = false;
    bool hasMipMappedRenderTextures = false;
    // Mip-mapped cube and volume render textures are excluded even when the others have mips.
    bool buggyMipMappedCubemapRenderTextures = false;
    bool buggyMipMapped3DRenderTextures = false;
    // Rendering into volume textures.
    bool hasRenderTo3DTexture = false;
    // The depth buffer of a colour render texture can be sampled as a texture (unless the
    // restriction flag is set).
    bool hasReadableDepthOfColorRT = false;
    bool buggyReadableDepthOfColorRT = false;
    bool hasImageLoading = false;
    // Volume (3D) textures can be sampled.
    bool has3DTexture = false;

    // Depth, stencil and shadows.
    bool hasNativeDepthTexture = false;
    bool hasNativeShadowMap = false;
    bool hasStencilInDepthTexture = false;
    bool hasPackedDepthStencil = false;
    bool hasTwoSidedStencil = false;
    bool hasCameraDepthTexture = false;
    bool has24BitDepth = false;
    bool hasNonLinearDepth = false;
    // Directional shadows collected in screen space with cascades (every back end clears it).
    bool hasShadowCollectorPass = true;
    bool hasStencil = false;
    // Lightmaps decode as RGBM (every back end clears it).
    bool hasRGBMLightmaps = true;
    bool hasGrabPass = true;
    bool hasHalfFloatVertexAttributes = false;
    bool needsVertexColorSwizzle = false;
    bool hasSRGBReadWrite = false;
    bool hasSoftShadows = false;
    bool disableSoftShadows = false;
    bool buggyShadowMapBilinearSampling = false;
    bool buggySpotNativeShadowMap = false;
    // Two render-loop flags.
    bool hasRenderLoopFlag0 = false;
    bool hasRenderLoopFlag1 = false;

    // Derived by SharedCapsPostInitialize: the camera's deferred path falls back to forward
    // without it.
    bool hasPrePassRenderLoop = false;

    // OpenGL ES capabilities, from the GL queries of the GLES back ends.
    struct GLES
    {
        int maxAttributes = 0;
        // GL_MAX_VARYING_VECTORS; 0 until a GLES device has been created.
        int maxVaryings = 0;
        int maxSamples = 0;
        unsigned maxSamplesEnum = 0;
        int maxVertexTextureUnits = 0;
        unsigned halfFloatVertexType = 0;
        unsigned halfFloatPixelType = 0;
        bool isPvrGpu = false;
        bool isMaliGpu = false;
        bool isAdrenoGpu = false;
        bool isTegraGpu = false;
        bool isIntelGpu = false;
        bool hasBinaryShaders = false;
        bool hasUniformBuffers = false;
        bool hasDebugMarkers = false;
        bool hasDebugOutput = false;
        bool hasHighpFragment = false;
        bool hasQualcommAlphaTest = false;
        bool isES3 = false;
        bool hasMSAA = false;
        bool msaaAutoResolve = false;
        bool hasAppleMSAA = false;
        bool hasMSRenderToTexture = false;
        bool hasAppleTextureMaxLevel = false;
        bool hasDepth24 = false;
        bool hasNVDepthNonlinear = false;
        bool hasDrawBuffers = false;
        // Depth and stencil packed in one framebuffer attachment.
        bool hasPackedDepthStencilAttachment = false;
        bool hasDiscardFramebuffer = false;
        bool clearDroppedContents = false;
        bool hasMapbuffer = false;
        bool hasMapbufferRange = false;
        bool useMapBufferForUpload = false;
        bool useDynamicStreamsInBuffers = false;
        bool useClientSideDynamicGeometry = false;
        bool hasCustomIndexDraw = false;
        bool hasLinearHalfFloatFiltering = false;
        bool buggyColorMaskOnMSAA = false;
        bool emulateEmptyColorMask = false;
        bool skipWeakAlphaTest = false;
        bool buggyTextureReupload = false;
        bool rebindAndClearAtFrameStart = false;
        bool allowMapBufferForStreams = false;
        bool allowMapBufferForBones = false;
        bool allowUniformBufferBones = false;
        bool hasTransformFeedbackSkinning = false;
        bool isEmulator = false;
        int maxUniformBlockSize = 0;
        int maxVertexUniformComponents = 0;
    };
    GLES gles;

    // Once the back end has filled the record: deferred lighting needs shader level 30, render
    // textures, the depth render-texture format, stencil in render textures, stencil, and at least
    // 450 MB of memory (0: unknown, allowed). The first form asks the device for its memory.
    void SharedCapsPostInitialize();
    void SharedCapsPostInitialize(int physicalMemoryMB);

    // Fill the record for the OpenGL ES 2.0 or 3.0 device being made, from the current context
    // (defined with those back ends; the device factories call them).
    void InitGLES20();
    void InitGLES30();
    // Fill the record for the Metal device being made on the shell's Metal device (defined with
    // the Metal back end).
    void InitMetal();

    // The reason the GPU cannot run the engine, or empty; empty for every device of the player.
    static std::string CheckGPUSupported();
};

extern GraphicsCaps gGraphicsCaps;
// The OpenGL ES block of gGraphicsCaps.
extern GraphicsCaps::GLES* g_GraphicsCapsGLES;

// Whether the current OpenGL context lists the extension. The list is read on the first question
// after a device was created and kept as a copy (asked again while the context has none).
bool QueryExtension(const char* name);
// Forgets the kept extension list (the device calls it when it creates or destroys a context).
void ResetQueriedExtensions();
// Whether name is a whole word of the space-separated list (defined with the GL function table,
// which resolves extension entry points by the same test).
bool FindGLExtension(const char* extensions, const char* name);
