/*
 * Turns a parsed shader tree into the runtime shader and chooses what it draws with.
 * CreateFromParsedShader builds the default properties and the shader's own sub-shaders, appends
 * copies of the fallback's, then links, which removes the unsupported ones. PostLoad runs on the
 * finished list and picks the active sub-shader, one sub-shader per render path and the render
 * queue. Other shaders are reached only through the callbacks in s_Services. List order matters
 * throughout, since earlier sub-shaders are preferred.
 */
#include "External/fennic/Library/intshader.h"

#include <cctype>  // toupper
#include <cstdlib> // strtol

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/ParserState.h" // g_LastParsedShaderName
#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/fennic.h" // g_GlobalMaximumShaderLOD, tags
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/subshader.h"
#include "External/fennic/Library/texenv.h"
#include "Runtime/BaseClasses/BaseObject.h" // PPtr: the dependency list is emptied here
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // StrICmp

namespace Fennic
{
namespace
{
// The self-fallback warning is about the whole shader: no line.
const int kWholeShaderLine = 0;

// Both callbacks may be null: without findShader each lookup counts as not found, and without
// getIntShader a fallback that was found adds no sub-shaders.
ShaderServices s_Services;

struct QueueName
{
    const char* name;
    int value;
};
// No name here is the beginning of another, so the order of the entries does not affect the prefix
// match.
const QueueName kQueueNames[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000},
};

// Finding a shader may parse it, which overwrites the name the messages quote.
Shader* FindShaderKeepingLastName(const std::string& name, ShaderPtrVector& dependencies, bool useStoredDependencies)
{
    if (s_Services.findShader == nullptr)
        return nullptr;
    const std::string lastParsed = g_LastParsedShaderName;
    Shader* shader = s_Services.findShader(name, dependencies, useStoredDependencies);
    g_LastParsedShaderName = lastParsed;
    return shader;
}

// Returns a new sheet that the shader keeps and gives up with Release in its destructor. Float and
// range properties use only the first of the parsed values.
PropertySheet* MakeDefaultProperties(const std::vector<ParserProperty>& properties)
{
    PropertySheet* sheet = new PropertySheet();
    for (const ParserProperty& property : properties)
    {
        const FastPropertyName name(property.name.c_str());
        switch (property.type)
        {
            case kParserPropColor:
                sheet->SetColorTag(name);
                sheet->SetVector(name, property.values);
                break;
            case kParserPropVector: sheet->SetVector(name, property.values); break;
            case kParserPropFloat:
            case kParserPropRange: sheet->SetFloat(name, property.values[0]); break;
            case kParserPropTexture: sheet->DeclareTextureProperty(name, property.texture); break;
            default: break;
        }
    }
    return sheet;
}
} // namespace

void SetShaderServices(const ShaderServices& services)
{
    s_Services = services;
}

const ShaderServices& GetShaderServices()
{
    return s_Services;
}

// Accepts a queue name in any letter case, alone or followed by a signed number: "Geometry+10"
// gives 2000 + 10 = 2010 and "Transparent-20" gives 2980. When the result is false, `value` is
// left as it was.
bool ParseQueueAndOffset(const std::string& text, int& value)
{
    std::string upper = text;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const QueueName& queue : kQueueNames)
    {
        const std::string name = queue.name;
        if (upper.compare(0, name.size(), name) != 0)
            continue;
        if (upper.size() == name.size())
        {
            value = queue.value;
            return true;
        }
        const char* start = upper.c_str() + name.size();
        char* end = nullptr;
        const long offset = std::strtol(start, &end, 10);
        // strtol leaves `end` at `start` when it read no number, so "GeometryX" is not taken for
        // the plain queue. Text after a number is ignored.
        if (end != start)
        {
            value = queue.value + static_cast<int>(offset);
            return true;
        }
    }
    return false;
}

// The result tells whether the tag is present, not whether its text was understood. An undefined
// queue is reported and still gives true with `value` unchanged, so callers set their default
// beforehand.
bool ReadQueueTag(const std::map<int, int>& tags, int& value)
{
    const auto found = tags.find(GetShaderTagID("QUEUE"));
    if (found == tags.end())
        return false;
    const std::string text = GetShaderTagName(found->second);
    if (!ParseQueueAndOffset(text, value))
        ErrorString(("Undefined Queue: '" + text + "'").c_str());
    return true;
}

IntShader::IntShader() = default;

// The sub-shaders are owned through raw pointers, and those taken from a fallback are this
// shader's own copies, so all of them are deleted here.
IntShader::~IntShader()
{
    if (m_DefaultProperties != nullptr)
        m_DefaultProperties->Release();
    for (SubShader* subShader : m_SubShaders)
        delete subShader;
}

IntShader* IntShader::CreateFromParsedShader(const ParserShader& parsed, ShaderPtrVector& dependencies,
                                             bool useStoredDependencies, ShaderErrors& errors, Shader* owner)
{
    if (!useStoredDependencies)
        dependencies.clear();
    IntShader* shader = new IntShader();
    // A shader naming itself keeps an empty fallback name, which makes ResolveFallback return at
    // once.
    if (!parsed.fallback.empty() && parsed.fallback == parsed.name)
        errors.AddShaderError("can't fallback to the same shader name '" + parsed.name + "'", kWholeShaderLine, true);
    else
        shader->m_FallbackName = parsed.fallback;
    shader->m_ExtraName = parsed.extraName;
    shader->m_Dependencies = parsed.dependencies;
    shader->m_DefaultProperties = MakeDefaultProperties(parsed.properties);

    for (const std::unique_ptr<ParserSubShader>& parsedSub : parsed.subShaders)
    {
        SubShader* subShader =
            SubShader::CreateFromParsedSubShader(*parsedSub, dependencies, useStoredDependencies, errors, owner);
        if (subShader != nullptr)
            shader->m_SubShaders.push_back(subShader);
    }
    // The fallback's sub-shaders go behind the shader's own, so they are preferred last. Linking
    // has to follow, because it tests and prepares the appended ones too.
    shader->ResolveFallback(parsed, owner, dependencies, useStoredDependencies, errors);
    shader->LinkShader(dependencies, useStoredDependencies, errors);
    return shader;
}

void IntShader::ResolveFallback(const ParserShader&, Shader*, ShaderPtrVector& dependencies, bool useStoredDependencies,
                                ShaderErrors&)
{
    if (m_FallbackName.empty())
        return;
    Shader* fallback = FindShaderKeepingLastName(m_FallbackName, dependencies, useStoredDependencies);
    IntShader* form =
        fallback != nullptr && s_Services.getIntShader != nullptr ? s_Services.getIntShader(fallback) : nullptr;
    if (fallback == nullptr)
    {
        printf_console("Shader '%s': fallback shader '%s' not found\n", g_LastParsedShaderName.c_str(),
                       m_FallbackName.c_str());
        return;
    }
    // A fallback still waiting for its own parse (a cycle of fallbacks) contributes nothing.
    if (form == nullptr || form == this)
        return;
    for (const SubShader* subShader : form->m_SubShaders)
        m_SubShaders.push_back(SubShader::CreateFromSubShader(*subShader));
}

// Missing dependencies are only printed and do not stop the build. The list may end up empty,
// which ParseShader checks for.
void IntShader::LinkShader(ShaderPtrVector& dependencies, bool useStoredDependencies, ShaderErrors&)
{
    for (const std::pair<std::string, std::string>& dependency : m_Dependencies)
        if (FindShaderKeepingLastName(dependency.second, dependencies, useStoredDependencies) == nullptr)
            printf_console("Shader '%s': dependency '%s' shader '%s' not found\n", g_LastParsedShaderName.c_str(),
                           dependency.first.c_str(), dependency.second.c_str());

    // Walking from the back keeps the remaining indices valid: erasing entry 1 of 3 moves entry 2
    // down to 1, and that one has already been tested.
    for (int i = static_cast<int>(m_SubShaders.size()) - 1; i >= 0; --i)
        if (!m_SubShaders[i]->IsSubShaderSupported(m_DefaultProperties))
        {
            delete m_SubShaders[i];
            m_SubShaders.erase(m_SubShaders.begin() + i);
        }

    // Done after the removal, so dropped sub-shaders add nothing to the set of properties that
    // affect state blocks.
    for (SubShader* subShader : m_SubShaders)
    {
        subShader->CollectChannels(m_DefaultProperties);
        for (int p = 0; p < subShader->GetValidPassCount(); ++p)
            subShader->GetPass(p)->GetState().FindPropsAffectingStateBlocks(m_DefaultProperties,
                                                                            m_PropsAffectingStateBlocks);
    }
}

// Chooses by level of detail first and by render path second. For example, with levels 400, 200
// and 100 and a limit of 300, sub-shader 0 is passed over and sub-shader 1 becomes active,
// whatever paths it serves.
void IntShader::PostLoad()
{
    for (SubShader* subShader : m_SubShaders)
        subShader->PostLoad();
    // The code below indexes the list with the active sub-shader, so an empty list must leave
    // here.
    if (m_SubShaders.empty())
        return;

    // A maximum of -1 means that the shader has no limit of its own and follows the global one.
    const int limit = m_MaximumShaderLOD == -1 ? g_GlobalMaximumShaderLOD : m_MaximumShaderLOD;
    int active = -1;
    for (int path = 0; path < kRenderPathCount; ++path)
    {
        m_RenderPathSubShader[path] = -1;
        for (int j = 0; j < static_cast<int>(m_SubShaders.size()); ++j)
        {
            if (m_SubShaders[j]->GetLOD() > limit)
                continue;
            // Set once, to the first sub-shader within the limit; later paths do not change it.
            if (active == -1)
                active = j;
            // Bit `path` of the flags marks a sub-shader that serves this path, and the first
            // match in list order wins.
            if ((m_SubShaders[j]->GetPathFlags() & (1u << path)) != 0)
            {
                m_RenderPathSubShader[path] = j;
                break;
            }
        }
    }
    // A forward sub-shader serves only when no vertex-lit one comes before it; a deferred one only
    // when no vertex-lit or forward one does.
    const int kForwardPath = 2;
    for (int path = kForwardPath; path < kRenderPathCount; ++path)
    {
        if (m_RenderPathSubShader[path] == -1)
            continue;
        // With path 0 at sub-shader 0 and path 2 at sub-shader 1, path 2 goes back to -1. If both
        // use the same sub-shader, both stay.
        for (int earlier = 0; earlier < path; ++earlier)
            if (m_RenderPathSubShader[earlier] != -1 && m_RenderPathSubShader[earlier] < m_RenderPathSubShader[path])
            {
                m_RenderPathSubShader[path] = -1;
                break;
            }
    }
    // When every sub-shader exceeds the limit, the first one is active all the same, while the
    // path entries remain -1.
    m_ActiveSubShader = active == -1 ? 0 : active;

    // The default goes in first because ReadQueueTag leaves it alone when the tag is absent or
    // undefined.
    m_RenderQueue = kDefaultRenderQueue;
    const SubShader& activeSub = *m_SubShaders[m_ActiveSubShader];
    ReadQueueTag(activeSub.GetTags(), m_RenderQueue);
    const int projectorValue = activeSub.GetTag(GetShaderTagID("IGNOREPROJECTOR"));
    // The tag table returns the spelling registered first, perhaps "TRUE" for a shader that wrote
    // "true", so the comparison must ignore case.
    m_IgnoreProjector = projectorValue != -1 && StrICmp(GetShaderTagName(projectorValue).c_str(), "true") == 0;
}

// Gives the id of the tag's value, or -1 when there is none. Without `activeOnly`, the first
// sub-shader that has the tag decides, even one above the level-of-detail limit.
int IntShader::GetTag(int tagId, bool activeOnly) const
{
    if (m_SubShaders.empty())
        return -1;
    if (activeOnly)
        return m_SubShaders[m_ActiveSubShader]->GetTag(tagId);
    for (const SubShader* subShader : m_SubShaders)
    {
        const int value = subShader->GetTag(tagId);
        if (value != -1)
            return value;
    }
    return -1;
}

const std::string* IntShader::GetDependency(const std::string& name) const
{
    for (const std::pair<std::string, std::string>& dependency : m_Dependencies)
        if (dependency.first == name)
            return &dependency.second;
    return nullptr;
}

// A sub-shader's own queue comes before the shader's, which PostLoad took from the active
// sub-shader. The index is not checked and must be in range.
int IntShader::GetRenderQueue(int subShaderIndex) const
{
    const int own = m_SubShaders[subShaderIndex]->GetRenderQueue();
    return own != -1 ? own : m_RenderQueue;
}

// Each call makes a new sheet, which passes to the caller.
PropertySheet* IntShader::MakeProperties() const
{
    return m_DefaultProperties != nullptr ? new PropertySheet(*m_DefaultProperties) : new PropertySheet();
}

// Covers every sub-shader in the list, not just the active one, but only passes of the normal
// type.
void IntShader::CreateStateBlocksForKey(uint32_t stateKey, const PropertySheet* sheet)
{
    for (SubShader* subShader : m_SubShaders)
        for (int p = 0; p < subShader->GetValidPassCount(); ++p)
            if (subShader->GetPass(p)->GetPassType() == Pass::kPassNormal)
                subShader->GetPass(p)->GetState().BuildDeviceStates(stateKey, sheet);
}

void IntShader::MainThreadCleanup()
{
    for (SubShader* subShader : m_SubShaders)
        subShader->MainThreadCleanup();
}
} // namespace Fennic
