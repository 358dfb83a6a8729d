// What the Metal device can do: fixed values for the GPUs Metal runs on, the renderer named after
// the shell's device.
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/metal/MetalSupport.h"
#include "Runtime/Utilities/LogAssert.h"

// Except for the renderer name, nothing is queried from the device. Format table entries not named
// here aren't touched, so they keep whatever they held before the call.
void GraphicsCaps::InitMetal()
{
    printf_console("Initializing Metal device caps\n");
    shaderCaps = 30;
    maxLights = 8;
    hasAnisoFilter = true;
    maxAnisoLevel = 16;
    // The three texture limits are assigned together so that they stay equal.
    maxTexImageUnits = maxTexCoords = maxTexUnits = 16;
    maxMRTs = 4;
    maxTextureSize = maxCubeMapSize = maxRenderTextureSize = 4096;
    hasMipLevelBias = hasMipMaxLevel = hasBlendMinMax = true;
    hasBlendSquare = hasSeparateAlphaBlend = hasBlendSub = true;
    npot = npotRT = 2;
    supportsTextureFormat[14] = true;
    // Both format loops include their upper bound: this one sets entries 30 to 33, the next 41 to
    // 47.
    for (int format = 30; format <= 33; ++format)
        supportsTextureFormat[format] = true;
    for (int format = 41; format <= 47; ++format)
        supportsTextureFormat[format] = true;
    hasNativeDepthTexture = hasPackedDepthStencil = hasNativeShadowMap = hasHalfFloatVertexAttributes = true;
    hasSRGBReadWrite = true;
    hasCameraDepthTexture = true;
    // The list has gaps on purpose of indexing: 7, 9 and 10 aren't written, so a plain range from
    // 0 to 19 would mark more formats as supported.
    for (int format : {0, 1, 2, 3, 4, 5, 6, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        supportsRenderTextureFormat[format] = true;
    hasMultiSample = hasMipMappedRenderTextures = has3DTexture = true;
    disableSoftShadows = false;
    hasRenderToTexture = hasRenderToCubemap = true;
    hasTwoSidedStencil = true;
    hasStencil = hasRenderTargetStencil = true;
    hasRenderLoopFlag0 = hasRenderLoopFlag1 = false;
    // Neither screen-space shadow collection nor RGBM lightmaps on this device.
    hasShadowCollectorPass = hasRGBMLightmaps = false;
    hasNativeClears = false;
    videoMemoryMB = 128.0F;
    std::shared_ptr<MTLDevice> device = metal::ShellDevice();
    // With no shell device the name becomes an empty string instead of dereferencing null.
    rendererString = device ? device->name() : std::string();
    vendorString = "Apple";
    fixedVersionString = driverVersionString = driverLibraryString = "Metal";
}
