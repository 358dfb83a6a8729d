#pragma once
#include <string>

// The global graphics-capabilities record. The device back end fills it at start-up; code that
// adapts to the device reads it afterwards. Only the fields read so far are present.
struct GraphicsCaps
{
    // The shader level scripts read as SystemInfo.graphicsShaderLevel (30: shader model 3.0); set by
    // the device back end, 0 until one is created.
    int shaderCaps = 0;
    // What the driver says of itself (GL_RENDERER, GL_VENDOR, GL_VERSION) and the driver's own
    // version text (empty where the interface has none); empty until a device exists.
    std::string rendererString;
    std::string vendorString;
    std::string fixedVersionString;
    std::string driverVersionString;
    // Video memory in megabytes (0 where the device does not tell).
    float videoMemoryMB = 0.0f;
    bool hasNativeDepthTexture = false;
    bool hasNativeShadowMap = false;

    // OpenGL ES capabilities, from the GL queries of the GLES back end.
    struct GLES
    {
        // GL_MAX_VARYING_VECTORS; 0 until a GLES device has been created.
        int maxVaryings = 0;
    };
    GLES gles;
};

extern GraphicsCaps gGraphicsCaps;
