#pragma once
// The shader name registry: the global manager that maps shader names to shader objects, read from
// the global settings and never changed at run time, with the table of legacy shader names and
// their current names. Lookups of shaders by name go through it.
#include <map>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

class Shader;

// Two halves: the stored map from shader to name (ordered by instance id) and the name index
// rebuilt from it after every read (several shaders may share a name).
class NameToObjectMap
{
public:
    typedef std::map<PPtr<Shader>, std::string> ObjectToName;
    typedef std::multimap<std::string, PPtr<Shader>> NameToObject;

    static const char* GetTypeString() { return "NameToObjectMap"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // The last shader of that name that resolves and is not hidden-and-unsaved; a hidden one only
    // when no other resolves; null when none resolves.
    Shader* Find(const std::string& name) const;
    // Registers a shader (settings builders; the running system only reads the stored map).
    void Add(Shader* shader, const std::string& name);
    // By reference: a shader of another file that need not be loaded.
    void Add(PPtr<Shader> shader, const std::string& name);
    void RebuildNameIndex();

    const ObjectToName& GetObjectToName() const { return m_ObjectToName; }

private:
    ObjectToName m_ObjectToName;
    NameToObject m_NameToObject;
};

template <class TransferFunction> void NameToObjectMap::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ObjectToName, "m_ObjectToName");
    if (transfer.IsReading())
        RebuildNameIndex();
}

class ScriptMapper : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ScriptMapper, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    ScriptMapper(MemLabelId label, ObjectCreationMode mode);

    // The shader of that name; else, for a legacy name, the shader of its current name; else null.
    // Found shaders are not parsed on the way.
    Shader* FindShader(const std::string& name) const;
    // Settings builders register the shaders the build ships.
    void AddShader(Shader* shader, const std::string& name) { m_Shaders.Add(shader, name); }
    void AddShader(PPtr<Shader> shader, const std::string& name) { m_Shaders.Add(shader, name); }
    const NameToObjectMap& GetShaders() const { return m_Shaders; }

    // The registry must not keep unreferenced shaders alive.
    bool ShouldIgnoreInGarbageDependencyTracking() override { return true; }

private:
    NameToObjectMap m_Shaders;
};

ScriptMapper& GetScriptMapper();
ScriptMapper* GetScriptMapperPtr();

// The current name of a legacy shader name (exact, case-sensitive); null for any other name.
const char* GetNonLegacyShaderName(const std::string& name);

// The lookup of a shader named while another shader is parsed. A baked shader (its references
// fixed when it was built) searches only its dependencies, matching a legacy name by its current
// name too; an unbaked one asks the registry and records what it found in its dependencies once.
// The found shader is parsed first when it waits for a parse; the name of the shader being parsed
// is kept across the lookup.
Shader* FindFennicShader(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked);
// Parses the shader now when it waits for a parse (keeping the name of the shader being parsed).
void ParseShaderIfNeeded(Shader* shader);

void RegisterClass_ScriptMapper();
