/*
 * Holds the shader library's process-wide state and manages its life. InitFennic creates the
 * global property sheet and the default texture environments; CleanupFennic releases them and goes
 * on to StaticDestroyFennic, which empties the tables. The tag table hands out small numbers for
 * texts, and its generation counter tells holders of such numbers when they have become stale.
 */
#include "External/fennic/Library/fennic.h"

#include <climits> // INT_MAX
#include <map>

#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/ParserState.h"
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/texenv.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Word.h" // StrICmp

namespace Fennic
{
PropertySheet* g_GlobalProperties = nullptr;
int g_GlobalMaximumShaderLOD = INT_MAX;
int g_GlobalFogMode = kFogDisabled;
bool g_GlobalAllowShaderStencil = true;

namespace
{
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a.c_str(), b.c_str()) < 0; }
};
// Of texts that differ only in letter case the first registered is kept.
std::map<std::string, int, CaseInsensitiveLess> s_ShaderTagIDs;
uint64_t s_ShaderTagGeneration = 1;

TexEnv* s_DefaultTexEnvs = nullptr;
bool s_FennicInitialized = false;

RegisterRuntimeInitializeAndCleanup s_FennicCallbacks(&StaticInitializeFennic, &StaticDestroyFennic);

TexEnv* MakeDefaultTexEnvs()
{
    // Environment i has no texture and both dimensions i.
    return new TexEnv[kTexDimCount]{
        {kTexDimNone, kTexDimNone}, {kTexDim1D, kTexDim1D},     {kTexDim2D, kTexDim2D},
        {kTexDim3D, kTexDim3D},     {kTexDimCUBE, kTexDimCUBE}, {kTexDimAny, kTexDimAny},
    };
}
} // namespace

void InitFennic()
{
    if (s_FennicInitialized)
        return;
    s_FennicInitialized = true;
    g_GlobalMaximumShaderLOD = INT_MAX;
    g_GlobalProperties = new PropertySheet;
    s_DefaultTexEnvs = MakeDefaultTexEnvs();
}

void CleanupFennic()
{
    // The global is set to null before the release, so no code run by the release can reach the
    // sheet through it, and a second clean-up finds nothing to free.
    PropertySheet* sheet = g_GlobalProperties;
    g_GlobalProperties = nullptr;
    if (sheet != nullptr)
        sheet->Release();
    delete[] s_DefaultTexEnvs;
    s_DefaultTexEnvs = nullptr;
    StaticDestroyFennic();
    ResetParserLeftovers();
}

void ResetFennicForTests()
{
    CleanupFennic();
    // CleanupFennic leaves the flag set, which would turn the next InitFennic into a no-op.
    s_FennicInitialized = false;
}

void StaticInitializeFennic() {}

void StaticDestroyFennic()
{
    CleanupFastPropertyNames();
    s_ShaderTagIDs.clear();
    // Ids restart at 0 after the clearing, so an id kept from before could now stand for another
    // tag.
    ++s_ShaderTagGeneration;
    keywords::Cleanup();
}

int GetShaderTagID(const std::string& tag)
{
    const auto found = s_ShaderTagIDs.find(tag);
    if (found != s_ShaderTagIDs.end())
        return found->second;
    // Entries are never removed singly, so the size is the next free id: the first tag gets 0, the
    // second 1.
    const int id = static_cast<int>(s_ShaderTagIDs.size());
    s_ShaderTagIDs.emplace(tag, id);
    return id;
}

uint64_t GetShaderTagTableGeneration()
{
    return s_ShaderTagGeneration;
}

std::string GetShaderTagName(int id)
{
    for (const auto& entry : s_ShaderTagIDs)
        if (entry.second == id)
            return entry.first;
    return "<unknown tag>";
}

TexEnv& GetDefaultTexEnv(TextureDimension dimension)
{
    // The value indexes the array directly, so one outside the known range must be mapped first.
    const int index = dimension >= kTexDimNone && dimension < kTexDimCount ? dimension : kTexDimAny;
    if (s_DefaultTexEnvs != nullptr)
        return s_DefaultTexEnvs[index];
    // Lookups made outside the library's life still get an environment that draws the default.
    static TexEnv* const s_Outside = MakeDefaultTexEnvs();
    return s_Outside[index];
}
} // namespace Fennic
