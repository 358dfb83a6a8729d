/*
 * Turns keyword names into bit numbers through one file-wide map, where a new name takes the map's
 * current size as its number. Create starts the map when there is none, Initialize fills it
 * through Create, and Cleanup drops it and raises the count that tells holders of old numbers to
 * look them up again.
 */
#include "Runtime/Shaders/ShaderKeywords.h"

#include "Runtime/Shaders/ShaderKeywordRegistry.h"

#include <map> // the registry, in byte-wise name order

ShaderKeywordSet g_ShaderKeywords;

namespace
{
typedef std::map<std::string, ShaderKeyword> KeywordMap;
KeywordMap* s_KeywordMap = nullptr;
uint64_t s_Generation = 0;

// Other code keeps these numbers: the light kinds are the first five, in this order.
const char* const kBuiltinKeywords[kBuiltinShaderKeywordCount] = {
    "SPOT",           "DIRECTIONAL",      "DIRECTIONAL_COOKIE",    "POINT",
    "POINT_COOKIE",   "SHADOWS_OFF",      "SHADOWS_DEPTH",         "SHADOWS_SCREEN",
    "SHADOWS_CUBE",   "SHADOWS_SOFT",     "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE",
    "LIGHTMAP_OFF",   "LIGHTMAP_ON",      "DIRLIGHTMAP_OFF",       "DIRLIGHTMAP_ON",
    "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON",
};
} // namespace

namespace keywords
{
void Initialize()
{
    if (s_KeywordMap != nullptr)
        return;
    // Set before the loop, because Create calls Initialize whenever the map is null.
    s_KeywordMap = new KeywordMap;
    for (const char* name : kBuiltinKeywords)
        Create(name);
}

void Cleanup()
{
    delete s_KeywordMap;
    s_KeywordMap = nullptr;
    ++s_Generation;
}

uint64_t RegistryGeneration()
{
    return s_Generation;
}

ShaderKeyword Create(const std::string& name)
{
    if (s_KeywordMap == nullptr)
        Initialize();
    const auto found = s_KeywordMap->find(name);
    if (found != s_KeywordMap->end())
        return found->second;
    if (s_KeywordMap->size() >= kMaxShaderKeywords)
        return kMaxShaderKeywords;
    // The built-ins take 0 to 18, so the first other name gets 19.
    const ShaderKeyword index = static_cast<ShaderKeyword>(s_KeywordMap->size());
    s_KeywordMap->emplace(name, index);
    return index;
}
} // namespace keywords
