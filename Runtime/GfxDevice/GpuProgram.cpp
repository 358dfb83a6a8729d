/*
 * Sorts shader program text by its leading characters, decides whether a renderer can run it, and
 * builds it through a factory registered per kind. CreateGpuProgram classifies the text, checks it
 * against the real device's renderer and passes it to MakeProgram. Errors and other by-products
 * gather in a CreateGpuProgramOutput, which owns them until they are released. The factory table
 * and the first-use flag are globals shared by all callers, so a factory has to be registered
 * before its kind of program can be made.
 */
#include "Runtime/GfxDevice/GpuProgram.h"

#include <cstring> // strncmp, strlen

#include "External/fennic/Library/FennicErrors.h" // ShaderErrors
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format

namespace
{
// The comparison is case-sensitive, and a text shorter than the prefix does not match. Neither
// pointer may be null.
bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

const char* const kDesktopGLPrefixes[] = {"!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0", "!!GLSL"};
const char* const kOtherPlatformPrefixes[] = {
    "vs_1_1",      "vs_2_0", "vs_3_0",  "ps_2_0",     "ps_3_0",     "vs_4_0_level_9", "ps_4_0_level_9", "vs_dx11",
    "vs_4_0",      "vs_5_0", "ps_dx11", "ps_4_0",     "ps_5_0",     "gs_4_0",         "gs_5_0",         "hs_5_0",
    "ds_5_0",      "vs_360", "ps_360",  "sce_vp_rsx", "sce_fp_rsx", "agal_vs",        "agal_ps",        "sce_vp_psp2",
    "sce_fp_psp2", "sce_vs", "sce_ps",  "sce_hs",     "sce_ds",     "sce_gs"};

template <size_t N> bool StartsWithAny(const char* text, const char* const (&prefixes)[N])
{
    for (const char* prefix : prefixes)
        if (StartsWith(text, prefix))
            return true;
    return false;
}

// The prefix lengths the program objects are made without.
const size_t kGLES3PrefixLength = 7; // "!!GLES3"
// GetGpuProgramKind has already matched the prefix when these lengths are used, so substr never
// starts beyond the end of the text.
const size_t kGLESPrefixLength = 6;  // "!!GLES"
// How much of an unknown text the report quotes.
const size_t kQuotedCharacters = 10;

GpuProgramFactory g_Factories[kGpuProgramFactoryCount] = {};
bool g_BuiltOnFirstUse = false;

bool IsGLES20Renderer(GfxDeviceRenderer renderer)
{
    return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Desktop;
}

void AddError(CreateGpuProgramOutput& output, const std::string& message)
{
    // Errors of program creation carry no line and are no warnings.
    output.CreateShaderErrors().AddShaderError(message, -1, false, false);
}

// Without a registered factory the result is null and no error is added to the output.
GpuProgram* MakeProgram(GpuProgramFactoryKind kind, const std::string& source, CreateGpuProgramOutput& output)
{
    return g_Factories[kind] != nullptr ? g_Factories[kind](source, output) : nullptr;
}
} // namespace

// Frees whatever was not released; released or never created members are null, and deleting null
// does nothing.
CreateGpuProgramOutput::~CreateGpuProgramOutput()
{
    delete m_Params;
    delete m_ShaderErrors;
    delete m_ChannelAssigns;
}

// Made on the first call; later calls return the same object, so several writers add to one set.
// The reference is valid until this output is destroyed, unless ReleaseParams hands the object
// over.
GpuProgramParameters& CreateGpuProgramOutput::CreateParams()
{
    if (m_Params == nullptr)
        m_Params = new GpuProgramParameters;
    return *m_Params;
}

ChannelAssigns& CreateGpuProgramOutput::CreateChannelAssigns()
{
    if (m_ChannelAssigns == nullptr)
        m_ChannelAssigns = new ChannelAssigns;
    return *m_ChannelAssigns;
}

ShaderErrors& CreateGpuProgramOutput::CreateShaderErrors()
{
    if (m_ShaderErrors == nullptr)
        m_ShaderErrors = new ShaderErrors;
    return *m_ShaderErrors;
}

// The caller takes ownership and must delete the result, which is null when nothing was created.
// Clearing the member keeps the destructor from freeing it too, and a later CreateParams starts a
// new object.
GpuProgramParameters* CreateGpuProgramOutput::ReleaseParams()
{
    GpuProgramParameters* params = m_Params;
    m_Params = nullptr;
    return params;
}

ChannelAssigns* CreateGpuProgramOutput::ReleaseChannelAssigns()
{
    ChannelAssigns* channels = m_ChannelAssigns;
    m_ChannelAssigns = nullptr;
    return channels;
}

ShaderErrors* CreateGpuProgramOutput::ReleaseShaderErrors()
{
    ShaderErrors* errors = m_ShaderErrors;
    m_ShaderErrors = nullptr;
    return errors;
}

GpuProgramKind GetGpuProgramKind(const char* text)
{
    if (StartsWithAny(text, kDesktopGLPrefixes))
        return kGpuProgramDesktopGL;
    // Has to be tested before "!!GLES", which is also a prefix of it. In the other order
    // "!!GLES3abc" would count as kGpuProgramGLES and be refused on an OpenGL ES 3.0 device.
    if (StartsWith(text, "!!GLES3"))
        return kGpuProgramGLES3;
    if (StartsWith(text, "!!GLES"))
        return kGpuProgramGLES;
    if (StartsWith(text, "!!ATIfs1.0"))
        return kGpuProgramATIfs;
    if (StartsWithAny(text, kOtherPlatformPrefixes))
        return kGpuProgramOtherPlatform;
    if (StartsWith(text, "metal_vs") || StartsWith(text, "metal_fs"))
        return kGpuProgramMetal;
    return kGpuProgramUnknown;
}

bool CheckGpuProgramUsable(const char* text, GfxDeviceRenderer renderer)
{
    // With no known interface every text passes, even the kinds the switch below refuses for all
    // renderers.
    if (renderer == kGfxRendererNone)
        return true;
    switch (GetGpuProgramKind(text))
    {
        case kGpuProgramDesktopGL:
        case kGpuProgramOtherPlatform: return false;
        case kGpuProgramATIfs:
            printf_console("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
            return false;
        case kGpuProgramGLES3: return renderer == kGfxRendererOpenGLES30;
        case kGpuProgramGLES: return IsGLES20Renderer(renderer);
        case kGpuProgramMetal: return renderer == kGfxRendererMetal;
        // Unrecognized text passes here; CreateGpuProgram is where it gets reported.
        case kGpuProgramUnknown: return true;
    }
    return true;
}

bool CheckGpuProgramUsable(const char* text)
{
    // Shaders are also parsed where no device exists (tools, the player before graphics start):
    // no program can run there.
    if (!IsGfxDevice())
        return false;
    return CheckGpuProgramUsable(text, GetGfxDevice().GetRenderer());
}

// Returns null for text the renderer cannot run, and in that case adds no error to the output.
// Only empty or unrecognized text records one, so a null result alone does not mean that an error
// is waiting there.
GpuProgram* CreateGpuProgram(const std::string& text, CreateGpuProgramOutput& output)
{
    const GfxDeviceRenderer renderer = GetRealGfxDevice().GetRenderer();
    switch (GetGpuProgramKind(text.c_str()))
    {
        case kGpuProgramDesktopGL:
        case kGpuProgramOtherPlatform: return nullptr;
        case kGpuProgramGLES3:
            if (renderer != kGfxRendererOpenGLES30)
                return nullptr;
            // The factory gets the source without its marker: "!!GLES3abc" arrives as "abc". Both
            // OpenGL ES kinds share this factory.
            return MakeProgram(kGpuProgramFactoryGLSL, text.substr(kGLES3PrefixLength), output);
        case kGpuProgramGLES:
            if (!IsGLES20Renderer(renderer))
                return nullptr;
            return MakeProgram(kGpuProgramFactoryGLSL, text.substr(kGLESPrefixLength), output);
        case kGpuProgramATIfs:
            printf_console("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
            return nullptr;
        case kGpuProgramMetal:
            if (renderer != kGfxRendererMetal)
                return nullptr;
            // Metal text is passed whole, with its "metal_vs" or "metal_fs" start still in place.
            return MakeProgram(kGpuProgramFactoryMetal, text, output);
        case kGpuProgramUnknown: break;
    }
    // This marker must be the entire text. It gives a console line but no shader error, whereas
    // other unknown text is quoted up to ten characters: "foobarbazqux" is reported as "foobarbazq
    // ...".
    if (text == "!!error")
        printf_console("Shader had programs with errors, disabling subshader\n");
    else if (text.empty())
        AddError(output, "Empty program string");
    else
        AddError(output, Format("Unrecognized program string: %s ...", text.substr(0, kQuotedCharacters).c_str()));
    return nullptr;
}

// Replaces any earlier factory of that kind, and null removes it. The kind indexes the table
// unchecked, so it must be below kGpuProgramFactoryCount.
void SetGpuProgramFactory(GpuProgramFactoryKind kind, GpuProgramFactory factory)
{
    g_Factories[kind] = factory;
}

GpuProgramFactory GetGpuProgramFactory(GpuProgramFactoryKind kind)
{
    return g_Factories[kind];
}

// Only stores the choice for whoever asks through the getter; CreateGpuProgram does not look at it
// and calls the factory at once either way.
void SetGpuProgramsBuiltOnFirstUse(bool onFirstUse)
{
    g_BuiltOnFirstUse = onFirstUse;
}

bool GetGpuProgramsBuiltOnFirstUse()
{
    return g_BuiltOnFirstUse;
}
