/*
 * Holds the process-wide capabilities record, gives it cautious format defaults, and derives the
 * deferred-lighting flag from fields that must already be filled. Extension questions are answered
 * from a cached copy of the driver's list, which has to be reset when the context changes.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

GraphicsCaps gGraphicsCaps;
GraphicsCaps::GLES* g_GraphicsCapsGLES = &gGraphicsCaps.gles;

namespace
{
// Below this much memory the deferred path is not offered.
const int kDeferredLightingMinimumMemoryMB = 450;

std::string s_Extensions;
bool s_ExtensionsRead = false;
} // namespace

GraphicsCaps::GraphicsCaps()
{
    for (int format = 0; format < kTexFormatTotalCount; ++format)
        supportsTextureFormat[format] = format <= 14;
    for (int format = 0; format < kRTFormatCount; ++format)
        supportsRenderTextureFormat[format] = format == kRTFormatDefault || format == kRTFormatDefaultHDR;
}

void GraphicsCaps::SharedCapsPostInitialize()
{
    SharedCapsPostInitialize(systeminfo::GetPhysicalMemoryMB());
}

void GraphicsCaps::SharedCapsPostInitialize(int physicalMemoryMB)
{
    // 449 MB fails and 450 passes; 0 passes too, because it means the amount could not be told.
    const bool enoughMemory = physicalMemoryMB >= kDeferredLightingMinimumMemoryMB || physicalMemoryMB == 0;
    hasPrePassRenderLoop = shaderCaps >= 30 && hasRenderToTexture && supportsRenderTextureFormat[kRTFormatDepth] &&
                           hasRenderTargetStencil && hasStencil && enoughMemory;
}

std::string GraphicsCaps::CheckGPUSupported()
{
    return std::string();
}

bool QueryExtension(const char* name)
{
    if (!s_ExtensionsRead)
    {
        const GLubyte* list = gGL.GetString != nullptr ? gGL.GetString(GL_EXTENSIONS) : nullptr;
        if (list == nullptr)
            return false;
        // A copy: the driver's text lives only as long as its context.
        s_Extensions = reinterpret_cast<const char*>(list);
        // A separate flag is needed because a driver may return a valid but empty list, which an
        // emptiness test on s_Extensions would read again on each question.
        s_ExtensionsRead = true;
    }
    return FindGLExtension(s_Extensions.c_str(), name);
}

void ResetQueriedExtensions()
{
    s_Extensions.clear();
    s_ExtensionsRead = false;
}
