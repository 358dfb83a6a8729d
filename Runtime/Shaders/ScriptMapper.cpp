/*
 * Resolves shader names to shader objects, either through the global registry or, for a baked
 * shader, through that shader's own dependency list. The registry keeps a stored map and a name
 * index derived from it, so a change to the map has to be followed by a rebuild before the next
 * lookup. Lookups nest: finding a shader while another is being parsed can start a further parse.
 * The global name of the last parsed shader is therefore saved before such work and put back
 * afterwards.
 */
#include "Runtime/Shaders/ScriptMapper.h"

#include <algorithm>
#include <iterator> // std::begin, std::end

#include "External/fennic/Library/ParserState.h" // g_LastParsedShaderName
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Shader.h"

IMPLEMENT_CLASS(ScriptMapper)
IMPLEMENT_OBJECT_SERIALIZE(ScriptMapper)

namespace
{
struct LegacyShaderName
{
    // Compared whole with the requested name: " Diffuse" with its leading space matches an entry,
    // "Diffuse" matches none.
    const char* legacy;
    const char* current;
};

// Searched in this order; leading spaces are part of the legacy names.
const LegacyShaderName kLegacyShaderNames[] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
};
} // namespace

void NameToObjectMap::RebuildNameIndex()
{
    // In map order: shaders of one name are listed by increasing instance id.
    m_NameToObject.clear();
    // A multimap inserts an equal key after those already there, so each name's range keeps the
    // order of the map. Find depends on that order when it prefers the last match.
    for (const auto& [shader, name] : m_ObjectToName)
        m_NameToObject.insert({name, shader});
}

void NameToObjectMap::Add(Shader* shader, const std::string& name)
{
    Add(PPtr<Shader>(shader), name);
}

void NameToObjectMap::Add(PPtr<Shader> shader, const std::string& name)
{
    // A shader has one name: adding it again replaces the old name, and the full rebuild drops the
    // old name from the index.
    m_ObjectToName[shader] = name;
    RebuildNameIndex();
}

Shader* NameToObjectMap::Find(const std::string& name) const
{
    Shader* found = nullptr;
    auto range = m_NameToObject.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
    {
        Shader* shader = it->second.Resolve();
        if (shader == nullptr)
            continue;
        // The first shader that resolves is taken whatever its flags; later ones replace it only
        // when not hidden. Hidden A then visible B gives B, visible A then hidden B gives A, and
        // two hidden ones give the first. The flags are compared for equality, so a shader with
        // other flags, or only some of these, counts as visible.
        if (found == nullptr || shader->GetHideFlags() != kHideAndDontSave)
            found = shader;
    }
    return found;
}

ScriptMapper::ScriptMapper(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

template <class TransferFunction> void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Shaders, "m_Shaders");
}

Shader* ScriptMapper::FindShader(const std::string& name) const
{
    // An exact match wins, so a shader registered under a legacy name is found before the table is
    // consulted.
    if (Shader* shader = m_Shaders.Find(name))
        return shader;
    // The translation is applied once: " Glossy" is looked up again as "Specular", and that result
    // is not translated further.
    if (const char* current = GetNonLegacyShaderName(name))
        return m_Shaders.Find(current);
    return nullptr;
}

ScriptMapper* GetScriptMapperPtr()
{
    return static_cast<ScriptMapper*>(GetManagerPtrFromContext(ManagerContext::kScriptMapper));
}

ScriptMapper& GetScriptMapper()
{
    // The manager must already exist in the context; callers that may run without it use the
    // pointer form and test for null.
    return *GetScriptMapperPtr();
}

const char* GetNonLegacyShaderName(const std::string& name)
{
    // The returned pointer is to a string literal in the table, so it stays valid for the life of
    // the program.
    for (const LegacyShaderName& entry : kLegacyShaderNames)
        if (name == entry.legacy)
            return entry.current;
    return nullptr;
}

void ParseShaderIfNeeded(Shader* shader)
{
    if (shader == nullptr || !shader->NeedsParse())
        return;
    // Shader::Parse takes a shader's name from this global once the parser has run. Without the
    // copy, an outer parse that triggered this one would finish under the inner shader's name.
    const std::string parsing = Fennic::g_LastParsedShaderName;
    shader->Parse(shader->GetScript().data(), shader->GetScript().size());
    shader->PostLoad();
    Fennic::g_LastParsedShaderName = parsing;
}

Shader* FindFennicShader(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked)
{
    // Looking up may parse other shaders, which overwrites the name of the one being parsed.
    const std::string parsing = Fennic::g_LastParsedShaderName;
    Shader* result = nullptr;
    if (baked)
    {
        // Null when the name is not a legacy one; the loop then compares with the requested name
        // alone.
        const char* current = GetNonLegacyShaderName(name);
        // A copy: parsing a dependency may not change the list, but the walk stays safe if it did.
        const std::vector<PPtr<Shader>> candidates = dependencies;
        for (const PPtr<Shader>& candidate : candidates)
        {
            Shader* shader = candidate.Resolve();
            if (shader == nullptr)
                continue;
            // GetName returns the name found by the parse, so a waiting candidate has to be parsed
            // before it can be compared. Candidates ahead of the match are parsed too.
            ParseShaderIfNeeded(shader);
            const std::string parsedName = shader->GetName();
            // List order decides: for " Glossy" the first dependency named either " Glossy" or
            // "Specular" is taken, even when a later one has the exact name.
            if (parsedName == name || (current != nullptr && parsedName == current))
            {
                result = shader;
                break;
            }
        }
    }
    else if (ScriptMapper* mapper = GetScriptMapperPtr())
    {
        result = mapper->FindShader(name);
    }
    Fennic::g_LastParsedShaderName = parsing;

    if (result == nullptr)
        return nullptr;
    // Does nothing for a baked match, which the loop has parsed already; a shader from the
    // registry may still be waiting.
    ParseShaderIfNeeded(result);
    if (!baked && std::find(dependencies.begin(), dependencies.end(), PPtr<Shader>(result)) == dependencies.end())
        dependencies.push_back(PPtr<Shader>(result));
    return result;
}
