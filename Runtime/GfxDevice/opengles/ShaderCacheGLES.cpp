#include "Runtime/GfxDevice/opengles/ShaderCacheGLES.h"

#include <string>

#include "Runtime/File/ApplicationFolders.h" // GetTemporaryCachePathApplicationSpecific
#include "Runtime/File/File.h"               // IsDirectoryCreated, CreateDirectory
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h"

const char* g_ShaderCachePathGLES = nullptr;

namespace
{
// Owns the text g_ShaderCachePathGLES points at.
std::string s_ShaderCachePath;
} // namespace

bool InitBinaryShadersSupportGLES()
{
    const std::string& renderer = gGraphicsCaps.rendererString;
    // Drivers on these GPUs hand out binaries that do not load back.
    if (renderer.find("Immersion") != std::string::npos || renderer.find("GC1000") != std::string::npos)
        return false;
    if (gExtFuncGLES == nullptr || gExtFuncGLES->glGetProgramBinary == nullptr ||
        gExtFuncGLES->glProgramBinary == nullptr)
        return false;
    GLint formats = 0;
    gGL.GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0)
        return false;
    s_ShaderCachePath = GetTemporaryCachePathApplicationSpecific() + "/KestoShaderCache/";
    g_ShaderCachePathGLES = s_ShaderCachePath.c_str();
    if (!IsDirectoryCreated(s_ShaderCachePath))
        CreateDirectory(s_ShaderCachePath);
    return true;
}
