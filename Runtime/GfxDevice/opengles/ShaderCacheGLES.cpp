/*
 * Turns the cache on once the driver and device pass a set of checks, then maps shader text pairs
 * to files and moves binaries in and out of them. InitBinaryShadersSupportGLES has to run first:
 * while g_ShaderCachePathGLES is null, reads report a miss and writes do nothing. Both directions
 * build the path with CacheFilePath, so a pair is looked up under the name it was stored under.
 */
#include "Runtime/GfxDevice/opengles/ShaderCacheGLES.h"

#include <cstdint> // uint64_t
#include <cstdio>  // snprintf
#include <cstring> // memcpy
#include <string>

#include <xxhash.h> // XXH3_128bits

#include "Runtime/File/ApplicationFolders.h" // GetTemporaryCachePathApplicationSpecific
#include "Runtime/File/File.h"               // IsDirectoryCreated, CreateDirectory, file reads and writes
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
    // Starts at 0 so that a query that writes nothing keeps the cache off.
    GLint formats = 0;
    gGL.GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0)
        return false;
    // Without a temporary cache folder the files would land in the file system's root.
    const std::string temporaryCache = GetTemporaryCachePathApplicationSpecific();
    if (temporaryCache.empty())
        return false;
    s_ShaderCachePath = temporaryCache + "/KestoShaderCache/";
    // The pointer aliases the string's buffer, so it has to be taken after the assignment and
    // again whenever s_ShaderCachePath changes.
    g_ShaderCachePathGLES = s_ShaderCachePath.c_str();
    if (!IsDirectoryCreated(s_ShaderCachePath))
        CreateDirectory(s_ShaderCachePath);
    return true;
}

namespace
{
// Needs a non-null g_ShaderCachePathGLES, since a std::string cannot be built from null; both
// callers test it first.
std::string CacheFilePath(const std::string& vertex, const std::string& fragment)
{
    return std::string(g_ShaderCachePathGLES) + GetShaderCacheFileNameGLES(vertex, fragment);
}
} // namespace

std::string GetShaderCacheFileNameGLES(const std::string& vertex, const std::string& fragment)
{
    XXH3_state_t* state = XXH3_createState();
    XXH3_128bits_reset(state);
    for (const std::string* text : {&vertex, &fragment})
    {
        // The length goes in ahead of the text as a fixed 8 bytes. The pair "ab", "c" is hashed as
        // 2, ab, 1, c and the pair "a", "bc" as 1, a, 2, bc, though both join to abc.
        const uint64_t length = text->size();
        XXH3_128bits_update(state, &length, sizeof(length));
        XXH3_128bits_update(state, text->data(), text->size());
    }
    const XXH128_hash_t hash = XXH3_128bits_digest(state);
    XXH3_freeState(state);
    // Two halves of 16 digits and the terminator; zero padding keeps the length fixed when a half
    // has leading zeros.
    char name[33];
    snprintf(name, sizeof(name), "%016llx%016llx", static_cast<unsigned long long>(hash.high64),
             static_cast<unsigned long long>(hash.low64));
    return name;
}

bool ReadShaderCacheFileGLES(const std::string& vertex, const std::string& fragment, unsigned& format,
                             std::string& binary)
{
    if (g_ShaderCachePathGLES == nullptr)
        return false;
    std::string data;
    // A file of exactly 4 bytes passes and yields an empty binary. On failure neither format nor
    // binary is changed.
    if (!ReadStringFromFile(&data, CacheFilePath(vertex, fragment)) || data.size() < sizeof(uint32_t))
        return false;
    uint32_t stored = 0;
    memcpy(&stored, data.data(), sizeof(stored));
    format = stored;
    binary.assign(data, sizeof(stored), std::string::npos);
    return true;
}

void WriteShaderCacheFileGLES(const std::string& vertex, const std::string& fragment, unsigned format,
                              const std::string& binary)
{
    if (g_ShaderCachePathGLES == nullptr)
        return;
    const uint32_t stored = format;
    // A 100-byte binary makes a 104-byte file; the reader skips the same 4 bytes.
    std::string data(sizeof(stored), '\0');
    memcpy(data.data(), &stored, sizeof(stored));
    data += binary;
    // A folder that cannot be written leaves the program uncached, without a report.
    File file;
    if (file.Open(CacheFilePath(vertex, fragment), File::kWritePermission, File::kSilentReturnOnOpenFail))
        file.Write(data.data(), int(data.size()));
}
