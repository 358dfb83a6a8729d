#pragma once
// A shader asset: its description text, the run-time form parsed from it (Fennic::IntShader), the
// shaders it was linked against and the first shadow caster and collector passes of the form.
//
// The class also keeps the process-wide shader policy: the built-in error shader
// ("Internal-ErrorShader.shader"), whose form - the default parsed shader - stands in for every
// shader that cannot be used; the screen-clear shader; the list of shaders whose programs failed
// at draw time, switched to the error shader once per camera and player-loop pass; the global
// maximum level of detail; and the reload of every shader after the device lost its resources.
//
// A shader's form is one of: its own (after a good parse), the default parsed shader (a failed
// parse, a shader marked with errors, or one made before its text was parsed), or none with
// NeedsParse set (dropped on the loading thread or by DeleteAllShaders; parsed again on demand).
#include <string>
#include <vector>

#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

class ChannelAssigns;
namespace Fennic
{
class IntShader;
class Pass;
class PropertySheet;
} // namespace Fennic

class Shader : public TextAsset
{
    REGISTER_DERIVED_CLASS(Shader, TextAsset)
    DECLARE_OBJECT_SERIALIZE()

public:
    typedef std::vector<PPtr<Shader>> Dependencies;

    Shader(MemLabelId label, ObjectCreationMode mode);
    ~Shader() override;

    bool MainThreadCleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    // The name declared in the text.
    const char* GetName() const override { return m_ParsedName.c_str(); }
    const std::string& GetScriptClassName() const override { return m_ParsedName; }
    // Stores the text (not marking the object changed), parses and loads it; true when the shader
    // got a form of its own.
    bool SetScript(const std::string& text) override;
    using TextAsset::SetScript;

    // Builds the form from the text; the caller runs PostLoad after it.
    void Parse(const char* text, size_t length);
    // Chooses the form's sub-shaders and finds its shadow passes.
    void PostLoad();

    bool IsSupported() const;
    Fennic::IntShader* GetShaderLabShader() const { return m_Shader; }
    bool NeedsParse() const { return m_NeedsParsing; }
    Dependencies& GetDependencies() { return m_Dependencies; }
    bool GetShaderIsBaked() const { return m_ShaderIsBaked; }
    void SetShaderIsBaked(bool baked) { m_ShaderIsBaked = baked; }

    // A new sheet of the shader's declared defaults (the caller owns it); null without a form.
    Fennic::PropertySheet* MakeProperties() const;
    // Applies the pass; the channel wiring the draw uses, null when there is nothing to apply.
    const ChannelAssigns* SetPass(int subShaderIndex, int passIndex, unsigned stateKey,
                                  const Fennic::PropertySheet* properties);
    int GetActiveSubShaderIndex() const;
    int GetPassCount(int subShaderIndex) const;
    Fennic::Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    Fennic::Pass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }
    // Null when the sub-shader casts no shadows; else its own caster pass, else the shader's.
    Fennic::Pass* GetShadowCasterPassToUse(int subShaderIndex) const;
    Fennic::Pass* GetShadowCollectorPassToUse(int subShaderIndex) const;
    // The first sub-shader whose tag has the value; -1 when none.
    int GetSubShaderWithTagValue(int tagId, int valueId) const;
    // The shader named by the text's dependency line of that name; null when none.
    Shader* GetDependency(const std::string& name);

    // The first pass of any sub-shader whose light mode tag names the mode (any case); null when none.
    static Fennic::Pass* FindLightModePass(const Fennic::IntShader* form, int lightMode);

    // The error shader (null when the built-in resource is missing); its form becomes the default
    // parsed shader. Materials without a shader draw with it.
    static Shader* GetDefault();
    static void LoadDefaultShaders();
    static Shader* GetScreenClearShader();
    static Fennic::IntShader* GetDefaultParsedShader();
    // Queues the shader for the error shader (0 for null).
    static void MarkShaderHasErrors(Shader* shader);
    static void HandleShadersWithErrors();
    static void SetGLobalMaximumShaderLOD(int lod);
    static int GetGlobalMaximumShaderLOD();
    static void DeleteAllShaders(std::vector<int>& ids);
    static void RecreateAllShaders(std::vector<int>& ids);
    static void ReloadAllShaders();
    static void InvalidateAllDisplayLists();
    static void UnloadDefaultFennicShader();

    // Class set-up gives the shader library the shader assets' lookups; clean-up takes them back.
    static void InitializeClass();
    static void CleanupClass();

    // Tests: forgets the error list and the cached built-in shaders (the default form with them).
    static void ResetForTests();

private:
    void DestroyOwnForm();

    std::string m_ParsedName;
    Fennic::IntShader* m_Shader = nullptr;
    Fennic::Pass* m_ShadowCasterPass = nullptr;
    Fennic::Pass* m_ShadowCollectorPass = nullptr;
    Dependencies m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsParsing = false;
    // Read on the loading thread and not awakened yet; parsed meanwhile (on demand, by a shader
    // awakened before it that names it).
    bool m_AwakePending = false;
    bool m_ParsedWhileAwakePending = false;
};

void RegisterClass_Shader();
