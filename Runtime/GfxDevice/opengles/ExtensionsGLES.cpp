/*
 * Looks up OpenGL ES entry points by name and turns the driver's answers into the capability
 * record that both ES back ends start from. The lookups go through one GL table, and an entry the
 * driver lacks stays null so that callers can test it. Order matters: gExtFuncGLES has to point at
 * a filled table before InitCapsCommonGLES runs, because a debug or alpha-test feature is reported
 * only when its entry points were found. The texture unit and format steps need just the extension
 * list and the driver's limits.
 */
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h"

#include <algorithm> // clamp
#include <cstring>   // strncmp, strchr, strlen

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h" // GetPhysicalMemoryMB
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/LogAssert.h" // printf_console, DebugTextLineByLine
// After the GL table's header, which brings the OpenGL ES 3.0 declarations it builds on.
#include <GLES2/gl2ext.h> // GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT

ExtFuncGLES* gExtFuncGLES = nullptr;

void* GetGLExtProcAddress(const char* name)
{
    // Every call goes through the project's GL table, whose current filling (the driver, or a
    // fake one in tests) decides what exists.
    return GetGLProcAddress(name);
}

void* GetGLExtProcAddressWithSuffixes(const std::string& name)
{
    // The empty suffix comes first, so a core entry point wins over an extension's: for
    // "glMapBuffer" the tries are glMapBuffer, glMapBufferKHR, glMapBufferOES and so on, ending at
    // the first hit.
    static const char* const kSuffixes[] = {"", "KHR", "OES", "EXT", "NV"};
    for (const char* suffix : kSuffixes)
    {
        if (void* address = GetGLExtProcAddress((name + suffix).c_str()))
            return address;
    }
    return nullptr;
}

namespace
{
template <class F> void Load(F& entry, const char* name)
{
    // The entry is overwritten even when the lookup fails, so filling a table a second time leaves
    // no pointer from the earlier context behind.
    entry = reinterpret_cast<F>(GetGLExtProcAddress(name));
}

template <class F> void LoadFirst(F& entry, const char* name, const char* fallback)
{
    Load(entry, name);
    if (entry == nullptr)
        Load(entry, fallback);
}

std::string DriverString(GLenum name)
{
    // Both a missing glGetString and a null answer end as "<unknown>", since building a
    // std::string from a null pointer is undefined.
    const GLubyte* text = gGL.GetString != nullptr ? gGL.GetString(name) : nullptr;
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string("<unknown>");
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
} // namespace

void ExtFuncGLES_InitCommonExt(ExtFuncGLES* table)
{
    Load(table->glPushGroupMarkerEXT, "glPushGroupMarkerEXT");
    Load(table->glPopGroupMarkerEXT, "glPopGroupMarkerEXT");
    Load(table->glAlphaFuncQCOM, "glAlphaFuncQCOM");
    LoadFirst(table->glQueryCounter, "glQueryCounterEXT", "glQueryCounterNV");
    LoadFirst(table->glGetQueryObjectui64v, "glGetQueryObjectui64vEXT", "glGetQueryObjectui64vNV");
    Load(table->glDebugMessageControl, "glDebugMessageControlKHR");
    Load(table->glDebugMessageCallback, "glDebugMessageCallbackKHR");
    // The unsuffixed pair only when neither KHR name exists, so the two never come from different
    // families.
    if (table->glDebugMessageControl == nullptr && table->glDebugMessageCallback == nullptr)
    {
        Load(table->glDebugMessageControl, "glDebugMessageControl");
        Load(table->glDebugMessageCallback, "glDebugMessageCallback");
    }
}

std::string DriverVersionFromGLESVersion(const char* version)
{
    static const char kNotAvailable[] = "n/a";
    if (version == nullptr || !StartsWith(version, "OpenGL"))
        return kNotAvailable;
    // Walks the string one space at a time. For "OpenGL ES 3.0 Driver 12", second stops before
    // "ES", third before "3.0" and rest before "Driver 12", which is what is returned. "OpenGL ES
    // 3.0" alone has no space after the number and gives "n/a".
    const char* second = std::strchr(version, ' ');
    if (second == nullptr || !StartsWith(second + 1, "ES"))
        return kNotAvailable;
    const char* third = std::strchr(second + 1, ' ');
    if (third == nullptr || third[1] < '0' || third[1] > '9')
        return kNotAvailable;
    const char* rest = std::strchr(third + 1, ' ');
    if (rest == nullptr)
        return kNotAvailable;
    return rest + 1;
}

float VideoMemoryMBFromPhysicalMemory(int physicalMemoryMB)
{
    // 3000 MB doubles up to 4096 and reports 1024; exactly 1024 stays 1024 and reports 256. Zero
    // or a negative size leaves 1, which the shift turns into 0. The bound at 1u << 31 stops the
    // doubling before the bit is shifted out, which would make the loop endless.
    unsigned rounded = 1;
    while (rounded < static_cast<unsigned>(physicalMemoryMB > 0 ? physicalMemoryMB : 0) && rounded < (1u << 31))
        rounded <<= 1;
    return static_cast<float>(rounded >> 2);
}

void InitCapsCommonGLES(GraphicsCaps* caps)
{
    caps->rendererString = DriverString(GL_RENDERER);
    caps->vendorString = DriverString(GL_VENDOR);
    caps->fixedVersionString = DriverString(GL_VERSION);
    caps->driverVersionString = DriverVersionFromGLESVersion(caps->fixedVersionString.c_str());

    caps->videoMemoryMB = VideoMemoryMBFromPhysicalMemory(systeminfo::GetPhysicalMemoryMB());

    GraphicsCaps::GLES& gles = caps->gles;
    gGL.GetIntegerv(GL_MAX_VERTEX_ATTRIBS, &gles.maxAttributes);
    gGL.GetIntegerv(GL_MAX_VARYING_VECTORS, &gles.maxVaryings);
    gGL.GetIntegerv(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, &gles.maxVertexTextureUnits);
    // The caller decides hasMSAA, and may choose another enum for the sample limit, before this
    // runs. Without MSAA the query is skipped and maxSamples keeps its value.
    if (gles.maxSamplesEnum == 0)
        gles.maxSamplesEnum = GL_MAX_SAMPLES;
    if (gles.hasMSAA)
        gGL.GetIntegerv(gles.maxSamplesEnum, &gles.maxSamples);

    const std::string& renderer = caps->rendererString;
    gles.isMaliGpu = renderer.find("Mali") != std::string::npos;
    gles.isAdrenoGpu = renderer.find("Adreno") != std::string::npos;
    gles.isTegraGpu = renderer.find("Tegra") != std::string::npos;
    gles.isIntelGpu = renderer.find("Intel") != std::string::npos;
    // Every device of the player has a PowerVR GPU, whatever the renderer string says.
    gles.isPvrGpu = true;

    gles.rebindAndClearAtFrameStart = true;

    // An extension in the list is not enough: the flag also needs the pointers, so code that sees
    // it set can call them without a null test.
    gles.hasDebugMarkers = QueryExtension("GL_EXT_debug_marker") && gExtFuncGLES != nullptr &&
                           gExtFuncGLES->glPushGroupMarkerEXT != nullptr &&
                           gExtFuncGLES->glPopGroupMarkerEXT != nullptr;
    gles.hasQualcommAlphaTest =
        QueryExtension("GL_QCOM_alpha_test") && gExtFuncGLES != nullptr && gExtFuncGLES->glAlphaFuncQCOM != nullptr;
    gles.hasDebugOutput = QueryExtension("GL_KHR_debug") && gExtFuncGLES != nullptr &&
                          gExtFuncGLES->glDebugMessageControl != nullptr &&
                          gExtFuncGLES->glDebugMessageCallback != nullptr;

    gles.useMapBufferForUpload = false;
    gles.useDynamicStreamsInBuffers = false;

    printf_console("Renderer: %s\n", caps->rendererString.c_str());
    printf_console("Vendor:   %s\n", caps->vendorString.c_str());
    printf_console("Version:  %s\n", caps->fixedVersionString.c_str());
    const GLubyte* extensions = gGL.GetString(GL_EXTENSIONS);
    if (extensions != nullptr)
        DebugTextLineByLine(reinterpret_cast<const char*>(extensions));
    else
        printf_console("glGetString(GL_EXTENSIONS) - failure\n");

    g_GraphicsCapsGLES = &caps->gles;
}

bool QueryAnyExtension(std::initializer_list<const char*> names)
{
    // An empty list gives false.
    for (const char* name : names)
        if (QueryExtension(name))
            return true;
    return false;
}

void InitCapsTextureUnitsGLES(GraphicsCaps& caps)
{
    caps.shaderCaps = 30;
    caps.maxLights = 4;
    caps.hasAnisoFilter = QueryExtension("GL_EXT_texture_filter_anisotropic");
    caps.maxAnisoLevel = 1;
    if (caps.hasAnisoFilter)
        gGL.GetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &caps.maxAnisoLevel);
    // glGetIntegerv leaves its output alone when it fails, so the preset 32 survives in that case.
    // A driver reporting 80 units is cut to 32.
    GLint units = 32;
    gGL.GetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    units = std::clamp(units, 1, 32);
    caps.maxTexUnits = caps.maxTexImageUnits = caps.maxTexCoords = units;
}

void InitCapsCompressedFormatsGLES(GraphicsCaps& caps)
{
    caps.supportsTextureFormat[14] = QueryAnyExtension(
        {"GL_APPLE_texture_format_BGRA8888", "GL_EXT_texture_format_BGRA8888", "GL_IMG_texture_format_BGRA8888"});
    // The general extension turns on entries 10, 11 and 12 together; each of the narrower ones
    // turns on just its own entry.
    const bool s3tc = QueryExtension("GL_EXT_texture_compression_s3tc");
    caps.supportsTextureFormat[10] = s3tc || QueryExtension("GL_EXT_texture_compression_dxt1");
    caps.supportsTextureFormat[11] =
        s3tc || QueryAnyExtension({"GL_CHROMIUM_texture_compression_dxt3", "GL_ANGLE_texture_compression_dxt3"});
    caps.supportsTextureFormat[12] =
        s3tc || QueryAnyExtension({"GL_CHROMIUM_texture_compression_dxt5", "GL_ANGLE_texture_compression_dxt5"});
    const bool pvrtc = QueryExtension("GL_IMG_texture_compression_pvrtc");
    // One extension covers the four consecutive entries 30 to 33, so they are always equal.
    for (int format = 30; format <= 33; ++format)
        caps.supportsTextureFormat[format] = pvrtc;
    const bool atc = QueryAnyExtension({"GL_AMD_compressed_ATC_texture", "GL_ATI_texture_compression_atitc"});
    caps.supportsTextureFormat[35] = caps.supportsTextureFormat[36] = atc;
    caps.supportsTextureFormat[2] = false;
}
