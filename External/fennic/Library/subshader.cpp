/*
 * Builds a sub-shader from its parsed form or by sharing another's passes, tests it against the
 * device and works out the facts used to choose it for rendering. The pass array holds one
 * reference per entry, while a separate count says how many entries are in use and can be lower
 * than the array size. The support test may remove entries and a default pass may go in at the
 * front. PostLoad stores shadow passes as positions in the array, so it has to run after those
 * changes.
 */
#include "External/fennic/Library/subshader.h"

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/ParserState.h" // g_LastParsedShaderName
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/fennic.h" // GetShaderTagID
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // StrICmp

namespace Fennic
{
namespace
{
// A use-pass with nothing found leaves the error on no line.
const int kNoLine = -1;

// An absent tag (-1) matches nothing and is never looked up as a name. The comparison ignores
// case, so "true" and "True" are equal.
bool TagValueIs(int valueId, const char* text)
{
    return valueId != -1 && StrICmp(GetShaderTagName(valueId).c_str(), text) == 0;
}

// Appends the named passes of the first sub-shader of the shader the use-pass names; false when
// none was appended (bad name, shader not found, no pass of that name).
bool ResolveUsePass(const std::string& fullName, SubShader& into, ShaderPtrVector& dependencies,
                    bool useStoredDependencies, ShaderErrors& errors)
{
    // The last slash splits the name, since shader names may hold slashes themselves: "A/B/BASE"
    // gives shader "A/B" and pass "BASE". A slash at position 0 would leave an empty shader name
    // and is rejected.
    const size_t slash = fullName.rfind('/');
    if (slash == std::string::npos || slash == 0)
    {
        errors.AddShaderError("UsePass: unable to separate shader/passname part in '" + fullName + "'", kNoLine, false);
        return false;
    }
    const std::string shaderName = fullName.substr(0, slash);
    const std::string passName = fullName.substr(slash + 1);
    const ShaderServices& services = GetShaderServices();
    if (services.findShader == nullptr || services.getIntShader == nullptr)
        return false;
    // Finding the shader may parse it, which overwrites the name the messages quote.
    const std::string lastParsed = g_LastParsedShaderName;
    Shader* shader = services.findShader(shaderName, dependencies, useStoredDependencies);
    g_LastParsedShaderName = lastParsed;
    IntShader* form = shader != nullptr ? services.getIntShader(shader) : nullptr;
    // From here on a failure adds no error in this function; the caller only sees false.
    if (form == nullptr || form->GetSubShaderCount() == 0)
        return false;
    std::vector<Pass*> found;
    // Each pass found comes with its own reference, which AddPass below takes over, so neither
    // loop needs a further Retain or Release.
    form->GetSubShader(0).FindNamedPasses(passName, found);
    for (Pass* pass : found)
        into.AddPass(pass);
    return !found.empty();
}
} // namespace

SubShader::~SubShader()
{
    for (Pass* pass : m_Passes)
        pass->Release();
}

void SubShader::AddPass(Pass* pass)
{
    // No Retain here: the caller's reference becomes the array's. The count is reset to the array
    // size, which would bring back passes the support test has counted out, so passes are appended
    // before that test.
    m_Passes.push_back(pass);
    m_PassCount = static_cast<int>(m_Passes.size());
}

void SubShader::RemovePassAt(int index)
{
    m_Passes[index]->Release();
    m_Passes.erase(m_Passes.begin() + index);
    // Decremented rather than set from the array size, because shadow passes may already be
    // counted out. With 4 entries and a count of 3, a removal leaves 3 entries and a count of 2.
    --m_PassCount;
}

int SubShader::GetTag(int tagId) const
{
    const auto found = m_Tags.find(tagId);
    return found != m_Tags.end() ? found->second : -1;
}

SubShader* SubShader::CreateFromParsedSubShader(const ParserSubShader& parsed, ShaderPtrVector& dependencies,
                                                bool useStoredDependencies, ShaderErrors& errors, Shader* owner)
{
    SubShader* subShader = new SubShader();
    // Only a first estimate: a use-pass can append several passes of the same name.
    subShader->m_Passes.reserve(parsed.passes.size());
    for (const std::unique_ptr<ParserBasePass>& parsedPass : parsed.passes)
    {
        switch (parsedPass->type)
        {
            case kParserPassNormal:
                subShader->AddPass(Pass::CreateFromParsedPass(static_cast<const ParserPass&>(*parsedPass), errors,
                                                              subShader->m_Properties, owner));
                break;
            case kParserPassUse:
                if (!ResolveUsePass(static_cast<const ParserUsePass&>(*parsedPass).name, *subShader, dependencies,
                                    useStoredDependencies, errors))
                {
                    // The destructor releases the passes gathered so far, including those shared
                    // from other shaders.
                    delete subShader;
                    return nullptr;
                }
                break;
            case kParserPassGrab:
                subShader->AddPass(Pass::CreateFromParsedPass(static_cast<const ParserGrabPass&>(*parsedPass)));
                break;
            default: break;
        }
    }
    subShader->m_Tags = parsed.tags;
    subShader->m_LOD = parsed.lod;
    return subShader;
}

SubShader* SubShader::CreateFromSubShader(const SubShader& source)
{
    SubShader* copy = new SubShader();
    copy->m_Passes = source.m_Passes;
    // The copied pointers need references of their own, because both sub-shaders release every
    // entry when destroyed.
    for (Pass* pass : copy->m_Passes)
        pass->Retain();
    copy->m_PassCount = static_cast<int>(copy->m_Passes.size());
    copy->m_Tags = source.m_Tags;
    copy->m_Channels = source.m_Channels;
    copy->m_LOD = source.m_LOD;
    copy->m_CastsShadows = source.m_CastsShadows;
    copy->m_ShadowCasterPass = source.m_ShadowCasterPass;
    copy->m_ShadowCollectorPass = source.m_ShadowCollectorPass;
    return copy;
}

// An unsupported shadow pass never fails the sub-shader. With fixed function, any other
// unsupported pass fails it at once, unless it is tagged VertexLMRGBM and is dropped silently.
// Without fixed function such passes are removed with a warning, and the sub-shader then survives
// only if nothing but shadow passes remain, in which case it asks for a default pass. One normal
// pass left over still means false.
bool SubShader::IsSubShaderSupported(const PropertySheet* defaultProps)
{
    if (m_Passes.empty())
        return true;
    const int lightModeTag = GetShaderTagID("LIGHTMODE");
    bool removedWithWarning = false;
    for (int i = 0; i < static_cast<int>(m_Passes.size());)
    {
        Pass& pass = *m_Passes[i];
        if (pass.IsPassSupported(defaultProps))
        {
            ++i;
            continue;
        }
        if (pass.IsShadowPass())
        {
            // Counted out of use only; the pass stays in the array.
            --m_PassCount;
            ++i;
            continue;
        }
        if (gGraphicsCaps.hasFixedFunction)
        {
            if (!TagValueIs(pass.GetTag(lightModeTag), "VertexLMRGBM"))
                return false;
            // The index stays put, as the next pass has moved into this slot.
            RemovePassAt(i);
            continue;
        }
        printf_console("WARNING: Shader ");
        printf_console("Unsupported: '%s' - Pass '%s' removed.\n", g_LastParsedShaderName.c_str(),
                       pass.GetName().c_str());
        // Comes after the message, because removal gives up the array's reference and the pass may
        // not outlive it.
        RemovePassAt(i);
        removedWithWarning = true;
    }
    if (!removedWithWarning)
        return true;
    if (m_Passes.empty())
    {
        printf_console("WARNING: Shader ");
        printf_console("Unsupported: '%s' - All passes removed\n", g_LastParsedShaderName.c_str());
        return false;
    }
    bool onlyShadowPasses = true;
    for (const Pass* pass : m_Passes)
        if (!pass->IsShadowPass())
            onlyShadowPasses = false;
    if (onlyShadowPasses)
    {
        m_NeedsDefaultPass = true;
        return true;
    }
    printf_console("WARNING: Shader ");
    printf_console("Unsupported: '%s' - Has unsupported passes\n", g_LastParsedShaderName.c_str());
    return false;
}

void SubShader::PostLoad()
{
    m_PathFlags = 0;
    m_SupportsFullForwardShadows = false;
    bool hasAlwaysPass = false;
    const int shadowSupportTag = GetShaderTagID("SHADOWSUPPORT");
    for (Pass* pass : m_Passes)
    {
        switch (pass->SetupPassOptions())
        {
            case kPassVertex: m_PathFlags |= kPathVertexLit; break;
            case kPassVertexLM:
            case kPassVertexLMRGBM: m_PathFlags |= kPathVertexLitLightmapped; break;
            case kPassForwardBase: m_PathFlags |= kPathForward; break;
            case kPassPrePassBase:
            case kPassPrePassFinal: m_PathFlags |= kPathDeferred; break;
            // Sets no path bit, so additive passes alone do not make the sub-shader serve the
            // forward path.
            case kPassForwardAdd:
                m_HasForwardAddPass = true;
                if (pass->GetState().GetSupportsFullForwardShadows() || pass->GetTag(shadowSupportTag) != -1)
                    m_SupportsFullForwardShadows = true;
                break;
            case kPassAlways: hasAlwaysPass = true; break;
            default: break;
        }
    }
    // Always-passes count only when no other pass set a path bit. One always-pass alone gives 1 |
    // 4 = 5; next to a forward base pass the flags stay 4.
    if (m_PathFlags == 0 && hasAlwaysPass)
        m_PathFlags = kPathVertexLit | kPathForward;
    m_ShadowCasterPass = FindLightModePass(*this, kPassShadowCaster);
    m_ShadowCollectorPass = FindLightModePass(*this, kPassShadowCollector);
    if (TagValueIs(GetTag(GetShaderTagID("ForceNoShadowCasting")), "true"))
        m_CastsShadows = false;
    m_RenderQueue = -1;
    ReadQueueTag(m_Tags, m_RenderQueue);
}

void SubShader::FindNamedPasses(const std::string& name, std::vector<Pass*>& out) const
{
    // The name match is case-sensitive, unlike the tag comparisons. Each match is retained for the
    // caller, who must release it or hand it on.
    for (Pass* pass : m_Passes)
        if (pass->GetName() == name)
        {
            pass->Retain();
            out.push_back(pass);
        }
}

void SubShader::CollectChannels(const PropertySheet* sheet)
{
    // Cleared first, so a repeated call gives the union for the given sheet and not a mix with
    // earlier results.
    m_Channels = 0;
    for (Pass* pass : m_Passes)
        m_Channels |= pass->CollectPassChannels(sheet);
}

void SubShader::InsertDefaultPass(Pass* pass)
{
    // The caller keeps its own reference, unlike with AddPass. Every other pass moves up one
    // index, so shadow pass positions found earlier would be off by one.
    pass->Retain();
    m_Passes.insert(m_Passes.begin(), pass);
    ++m_PassCount;
}

void SubShader::MainThreadCleanup()
{
    // The passes stay in the array with their references. A pass shared by several sub-shaders is
    // cleaned up through each of them.
    for (Pass* pass : m_Passes)
        pass->MainThreadCleanup();
}

// The pass type indexes the table of light mode names, so it must be a valid entry there. A pass
// without the tag never matches.
int FindLightModePass(const SubShader& subShader, int passType)
{
    const int lightModeTag = GetShaderTagID("LIGHTMODE");
    for (int i = 0; i < subShader.GetValidPassCount(); ++i)
        if (TagValueIs(subShader.GetPass(i)->GetTag(lightModeTag), kPassLightModeTypeNames[passType]))
            return i;
    return -1;
}
} // namespace Fennic
