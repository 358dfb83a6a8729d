/*
 * Turns shader text into a run-time form and keeps that form valid through loading, failed
 * programs, changes of the detail limit and device loss. Parse builds the form or puts the error
 * shader's form in its place, and PostLoad then prepares it and caches its shadow passes, so the
 * two run in that order. The error form is one object shared by pointer: comparing with
 * s_DefaultParsedShader tells both whether a shader fell back and whether its form may be deleted.
 * When forms are dropped in bulk, the materials' display lists are invalidated afterwards.
 */
#include "Runtime/Shaders/Shader.h"

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/ParserState.h"  // g_LastParsedShaderName
#include "External/fennic/Library/SLParserData.h" // ParserShader
#include "External/fennic/Library/ShaderParser.h"
#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/subshader.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h" // FindFennicShader
#include "Runtime/Shaders/ShaderServices.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format

IMPLEMENT_CLASS_HAS_INIT(Shader)
IMPLEMENT_OBJECT_SERIALIZE(Shader)

namespace
{
const char* const kErrorShaderName = "Internal-ErrorShader.shader";
const char* const kClearShaderName = "Internal-Clear.shader";

// The error shader's form, shared by every shader that fell back to it.
Fennic::IntShader* s_DefaultParsedShader = nullptr;
// Both built-in shaders are cached as plain pointers; the destructor clears them, so a later
// request looks the shader up again.
Shader* s_ErrorShader = nullptr;
Shader* s_ClearShader = nullptr;
// Instance ids of shaders whose programs failed at draw time.
std::vector<int> s_ShadersWithErrors;
BuiltinShaderSource s_BuiltinShaderSource = nullptr;

Shader* FindBuiltinShader(const char* name)
{
    return s_BuiltinShaderSource != nullptr ? s_BuiltinShaderSource(name) : nullptr;
}

// Messages the parse collected; the form alone does not say why a sub-shader or pass went.
void PrintShaderErrors(const std::string& shaderName, const ShaderErrors& errors)
{
    for (const ShaderErrors::ShaderError& error : errors.GetErrors())
        printf_console("Shader %s in '%s': %s at line %d\n", error.warning ? "warning" : "error", shaderName.c_str(),
                       error.message.c_str(), error.line);
}
} // namespace

void SetBuiltinShaderSource(BuiltinShaderSource source)
{
    s_BuiltinShaderSource = source;
}

BuiltinShaderSource GetBuiltinShaderSource()
{
    return s_BuiltinShaderSource;
}

Shader::Shader(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    // If there is still no default form after this call, m_Shader starts out null, which PostLoad
    // accepts.
    if (s_DefaultParsedShader == nullptr)
        Fennic::InitFennic();
    m_Shader = s_DefaultParsedShader;
    // On the loading thread this is left out: AwakeFromLoadThreaded drops the shared form again,
    // and AwakeFromLoad does the parse and PostLoad later.
    if (mode != kCreateObjectFromLoadingThread)
        PostLoad();
}

Shader::~Shader()
{
    DestroyOwnForm();
    if (s_ErrorShader == this)
        s_ErrorShader = nullptr;
    if (s_ClearShader == this)
        s_ClearShader = nullptr;
}

void Shader::DestroyOwnForm()
{
    // The default form may be in use by many shaders, so only the pointer to it is dropped; any
    // other form belongs to this shader alone.
    if (m_Shader != nullptr && m_Shader != s_DefaultParsedShader)
        delete m_Shader;
    m_Shader = nullptr;
    // The cached passes were found inside the form and must not outlive it.
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
}

template <class TransferFunction> void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    // A remap pass deals only with object references, and those are done by now; the flag holds
    // none.
    if (transfer.IsRemapPPtrTransfer())
        return;
    // Files hold built shaders: their references are fixed, whatever this one was.
    bool baked = transfer.IsWriting() ? true : m_ShaderIsBaked;
    // Writing goes through a local, so saving an unbaked shader stores true while the shader in
    // memory stays unbaked.
    transfer.Transfer(baked, "m_ShaderIsBaked");
    if (transfer.IsReading())
        m_ShaderIsBaked = baked;
    transfer.Align();
}

bool Shader::MainThreadCleanup()
{
    // The shared form is left out because other shaders may still draw with it. The form itself is
    // deleted later, in the destructor.
    if (m_Shader != nullptr && m_Shader != s_DefaultParsedShader)
        m_Shader->MainThreadCleanup();
    return true;
}

void Shader::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Objects loaded together are awakened in turn: a shader awakened earlier that names this one
    // (its fallback, a used pass) has parsed it already and holds passes of that form. Parsing the
    // same text again would leave that shader sharing passes this one no longer has.
    const bool parsed = m_AwakePending && m_ParsedWhileAwakePending;
    // Both flags are cleared before the parse below, since Parse copies the pending flag. A later
    // awake without a new threaded load then parses the text again.
    m_AwakePending = false;
    m_ParsedWhileAwakePending = false;
    if (parsed)
        return;
    Parse(m_Script.data(), m_Script.size());
    PostLoad();
}

void Shader::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    m_AwakePending = true;
    m_ParsedWhileAwakePending = false;
    // The form set by the constructor only stood in for the real one. Dropping it and asking for a
    // parse lets a shader awakened earlier get the real form on demand. With no default form both
    // pointers are null, so the branch is taken as well.
    if (m_Shader == s_DefaultParsedShader)
    {
        m_Shader = nullptr;
        m_ShadowCasterPass = nullptr;
        m_ShadowCollectorPass = nullptr;
        m_NeedsParsing = true;
    }
}

bool Shader::SetScript(const std::string& text)
{
    SetScriptDontDirty(text);
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    Parse(m_Script.data(), m_Script.size());
    PostLoad();
    // A failed parse leaves the default form here. If that form is missing too, both sides are
    // null and the result is still false.
    return m_Shader != s_DefaultParsedShader;
}

void Shader::Parse(const char* text, size_t length)
{
    // Cleared before the parser runs: if two shaders name each other, the inner lookup finds this
    // one no longer waiting, and the recursion ends.
    m_NeedsParsing = false;
    // Tells AwakeFromLoad that the text was parsed between the threaded load and the awake.
    m_ParsedWhileAwakePending = m_AwakePending;
    // The old form goes before the new one is built, so a lookup that reaches this shader during
    // the parse sees no form of its own.
    if (m_Shader != s_DefaultParsedShader)
        DestroyOwnForm();

    ShaderErrors errors;
    Fennic::ParserShader* parsed = nullptr;
    const int renderer = IsGfxDevice() ? GetGfxDevice().GetRenderer() : 0;
    // The dependency list is passed by reference: lookups made during the parse of an unbaked
    // shader add the shaders they find to it.
    Fennic::IntShader* form =
        Fennic::ParseShader(text, length, m_Dependencies, m_ShaderIsBaked, &parsed, errors, renderer, this);
    // The intermediate result is not kept; deleting null is harmless when the parser produced
    // none.
    delete parsed;

    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    // Read straight after the parser returns, before another parse can overwrite the global. It is
    // taken for failed parses too, so the messages below can name the shader.
    m_ParsedName = Fennic::g_LastParsedShaderName;
    PrintShaderErrors(m_ParsedName, errors);

    // Without fixed-function hardware an active sub-shader may need a programmable pass to draw at
    // all. The default form must exist to lend one, and the count is tested before the active
    // sub-shader is asked for.
    if (form != nullptr && !gGraphicsCaps.hasFixedFunction && s_DefaultParsedShader != nullptr &&
        form->GetSubShaderCount() > 0 && form->GetActiveSubShader().NeedsDefaultPass())
    {
        printf_console("WARNING: Shader ");
        printf_console("Unsupported: '%s' - Inserting default pass.\n", m_ParsedName.c_str());
        form->GetActiveSubShader().InsertDefaultPass(s_DefaultParsedShader->GetActiveSubShader().GetPass(0));
    }

    if (form == nullptr)
    {
        printf_console("WARNING: Shader ");
        printf_console("Unsupported: '%s' - Setting to default shader.\n", m_ParsedName.c_str());
        // This may store null when no default form exists yet; PostLoad and the accessors below
        // handle that.
        m_Shader = s_DefaultParsedShader;
        return;
    }
    if (form->GetSubShaderCount() == 0)
    {
        printf_console("ERROR: Shader ");
        printf_console("%s - Has No SubShaders - Setting to default shader.\n", m_ParsedName.c_str());
        // Built at its full length: a long name is not cut short.
        DebugStringToFile(Format("No valid subshaders in '%s'.shader", m_ParsedName.c_str()), 0, __FILE__, __LINE__,
                          kError, GetInstanceID());
        // Nothing else holds this form yet, so it is freed here and never reaches m_Shader.
        delete form;
        m_Shader = s_DefaultParsedShader;
        return;
    }
    m_Shader = form;
}

void Shader::PostLoad()
{
    if (m_Shader == nullptr)
    {
        m_ShadowCasterPass = nullptr;
        m_ShadowCollectorPass = nullptr;
        return;
    }
    // A form without sub-shaders is never kept (Parse replaces it), but a shader made before the
    // error shader exists may hold none at all.
    if (m_Shader->GetSubShaderCount() > 0)
        m_Shader->PostLoad();
    // The search covers the whole form, not just the active sub-shader. A shader on the default
    // form gets the error shader's shadow passes, if it has any.
    m_ShadowCasterPass = FindLightModePass(m_Shader, Fennic::kPassShadowCaster);
    m_ShadowCollectorPass = FindLightModePass(m_Shader, Fennic::kPassShadowCollector);
}

Fennic::Pass* Shader::FindLightModePass(const Fennic::IntShader* form, int lightMode)
{
    if (form == nullptr)
        return nullptr;
    // Looked up on the first call and kept for later ones.
    static const int kLightModeTag = Fennic::GetShaderTagID("LIGHTMODE");
    // The mode indexes the table unchecked, so it has to be one of the pass light mode constants.
    const char* const wanted = Fennic::kPassLightModeTypeNames[lightMode];
    for (int s = 0; s < form->GetSubShaderCount(); ++s)
    {
        const Fennic::SubShader& subShader = form->GetSubShader(s);
        for (int p = 0; p < subShader.GetValidPassCount(); ++p)
        {
            Fennic::Pass* pass = subShader.GetPass(p);
            const int value = pass->GetTag(kLightModeTag);
            // A negative value means the pass gives no usable light mode, and it must not be used
            // to ask for a tag name.
            if (value >= 0 && StrICmp(Fennic::GetShaderTagName(value).c_str(), wanted) == 0)
                return pass;
        }
    }
    return nullptr;
}

bool Shader::IsSupported() const
{
    // Also true for a shader whose form was dropped and awaits its parse, because null differs
    // from an existing default form. It does not promise that a form is present.
    return m_Shader != s_DefaultParsedShader;
}

Fennic::PropertySheet* Shader::MakeProperties() const
{
    return m_Shader != nullptr ? m_Shader->MakeProperties() : nullptr;
}

const ChannelAssigns* Shader::SetPass(int subShaderIndex, int passIndex, unsigned stateKey,
                                      const Fennic::PropertySheet* properties)
{
    if (m_Shader == nullptr || subShaderIndex < 0 || subShaderIndex >= m_Shader->GetSubShaderCount())
        return nullptr;
    Fennic::SubShader& subShader = m_Shader->GetSubShader(subShaderIndex);
    // Indices count valid passes from 0: with two valid passes, 0 and 1 are applied and 2 gives
    // null.
    if (passIndex < 0 || passIndex >= subShader.GetValidPassCount())
        return nullptr;
    return subShader.GetPass(passIndex)->ApplyPass(stateKey, properties, this);
}

int Shader::GetActiveSubShaderIndex() const
{
    // Without a form the index is 0, and GetPassCount(0) then returns 0, so a loop over the passes
    // does not run.
    return m_Shader != nullptr ? m_Shader->GetActiveSubShaderIndex() : 0;
}

int Shader::GetPassCount(int subShaderIndex) const
{
    if (m_Shader == nullptr || subShaderIndex < 0 || subShaderIndex >= m_Shader->GetSubShaderCount())
        return 0;
    return m_Shader->GetSubShader(subShaderIndex).GetValidPassCount();
}

Fennic::Pass* Shader::GetShadowCasterPassToUse(int subShaderIndex) const
{
    // An index outside the form falls back to the shader-wide pass instead of null.
    if (m_Shader == nullptr || subShaderIndex < 0 || subShaderIndex >= m_Shader->GetSubShaderCount())
        return m_ShadowCasterPass;
    const Fennic::SubShader& subShader = m_Shader->GetSubShader(subShaderIndex);
    // Tested before the passes, so a sub-shader that casts no shadows gets null even when the
    // shader has a caster pass elsewhere.
    if (!subShader.CastsShadows())
        return nullptr;
    if (subShader.GetShadowCasterPassIndex() >= 0)
        return subShader.GetPass(subShader.GetShadowCasterPassIndex());
    return m_ShadowCasterPass;
}

Fennic::Pass* Shader::GetShadowCollectorPassToUse(int subShaderIndex) const
{
    if (m_Shader == nullptr || subShaderIndex < 0 || subShaderIndex >= m_Shader->GetSubShaderCount())
        return m_ShadowCollectorPass;
    const Fennic::SubShader& subShader = m_Shader->GetSubShader(subShaderIndex);
    // A negative index means the sub-shader has no collector pass of its own. Unlike the caster
    // case, CastsShadows plays no part here.
    if (subShader.GetShadowCollectorPassIndex() >= 0)
        return subShader.GetPass(subShader.GetShadowCollectorPassIndex());
    return m_ShadowCollectorPass;
}

int Shader::GetSubShaderWithTagValue(int tagId, int valueId) const
{
    if (m_Shader == nullptr)
        return -1;
    for (int i = 0; i < m_Shader->GetSubShaderCount(); ++i)
        if (m_Shader->GetSubShader(i).GetTag(tagId) == valueId)
            return i;
    return -1;
}

Shader* Shader::GetDependency(const std::string& name)
{
    if (m_Shader == nullptr)
        return nullptr;
    const std::string* shaderName = m_Shader->GetDependency(name);
    if (shaderName == nullptr || shaderName->empty())
        return nullptr;
    // The result is not cached. The lookup may parse the found shader and, when this one is
    // unbaked, add it to the dependencies.
    return FindFennicShader(*shaderName, m_Dependencies, m_ShaderIsBaked);
}

Shader* Shader::GetDefault()
{
    if (s_ErrorShader == nullptr)
    {
        s_ErrorShader = FindBuiltinShader(kErrorShaderName);
        // The form is shared, not copied. Shaders made before this point with a null form are not
        // updated here.
        if (s_ErrorShader != nullptr)
            s_DefaultParsedShader = s_ErrorShader->m_Shader;
    }
    return s_ErrorShader;
}

void Shader::LoadDefaultShaders()
{
    GetDefault();
}

Shader* Shader::GetScreenClearShader()
{
    // A missing built-in leaves the cache null, so the next call asks the source again.
    if (s_ClearShader == nullptr)
        s_ClearShader = FindBuiltinShader(kClearShaderName);
    return s_ClearShader;
}

Fennic::IntShader* Shader::GetDefaultParsedShader()
{
    return s_DefaultParsedShader;
}

void Shader::MarkShaderHasErrors(Shader* shader)
{
    // Ids are stored instead of pointers, so a shader destroyed before the list is handled just
    // fails to resolve. Duplicates are allowed.
    s_ShadersWithErrors.push_back(shader != nullptr ? shader->GetInstanceID() : 0);
}

void Shader::HandleShadersWithErrors()
{
    if (s_ShadersWithErrors.empty())
        return;
    for (int id : s_ShadersWithErrors)
    {
        Shader* shader = PPtr<Shader>::FromInstanceID(id).Resolve();
        // A shader marked twice already has the default form at its second entry and is skipped.
        if (shader == nullptr || shader->m_Shader == s_DefaultParsedShader)
            continue;
        shader->DestroyOwnForm();
        // No PostLoad follows, so the shadow passes cleared by DestroyOwnForm stay null.
        shader->m_Shader = s_DefaultParsedShader;
    }
    s_ShadersWithErrors.clear();
    InvalidateAllDisplayLists();
}

void Shader::SetGLobalMaximumShaderLOD(int lod)
{
    if (lod == Fennic::g_GlobalMaximumShaderLOD)
        return;
    // Set before the loop because each form chooses its sub-shaders again in PostLoad.
    Fennic::g_GlobalMaximumShaderLOD = lod;
    std::vector<Object*> shaders;
    Object::FindObjectsOfType(ClassID(Shader), &shaders);
    for (Object* object : shaders)
    {
        // Only the form is prepared again. The shader's cached shadow passes can stay, since they
        // were searched for across all sub-shaders.
        Fennic::IntShader* form = static_cast<Shader*>(object)->m_Shader;
        if (form != nullptr && form->GetSubShaderCount() > 0)
            form->PostLoad();
    }
}

int Shader::GetGlobalMaximumShaderLOD()
{
    return Fennic::g_GlobalMaximumShaderLOD;
}

void Shader::DeleteAllShaders(std::vector<int>& ids)
{
    ids.clear();
    Object::FindAllDerivedObjects(ClassID(Shader), &ids);
    for (int id : ids)
    {
        Shader* shader = PPtr<Shader>::FromInstanceID(id).Resolve();
        // Shaders on the default form keep it, but their ids stay in the list, so
        // RecreateAllShaders gives those that failed before another try.
        if (shader == nullptr || shader->m_Shader == s_DefaultParsedShader)
            continue;
        shader->DestroyOwnForm();
        // A lookup that comes before RecreateAllShaders can parse the shader on demand.
        shader->m_NeedsParsing = true;
    }
    InvalidateAllDisplayLists();
}

void Shader::RecreateAllShaders(std::vector<int>& ids)
{
    for (int id : ids)
    {
        Shader* shader = PPtr<Shader>::FromInstanceID(id).Resolve();
        // The error shader's form is the default form, which DeleteAllShaders kept. Parsing it
        // here would give it a separate form while the others went on using the old one.
        if (shader == nullptr || shader == s_ErrorShader)
            continue;
        shader->Parse(shader->m_Script.data(), shader->m_Script.size());
        shader->PostLoad();
    }
    std::vector<Object*> materials;
    Object::FindObjectsOfType(ClassID(Material), &materials);
    // Done in a second loop, once every listed shader has its new form.
    for (Object* material : materials)
        static_cast<Material*>(material)->UpdateHashes();
}

void Shader::ReloadAllShaders()
{
    std::vector<int> ids;
    // Fills the list that the next step works through, so the order is fixed.
    DeleteAllShaders(ids);
    RecreateAllShaders(ids);
}

void Shader::InvalidateAllDisplayLists()
{
    std::vector<Object*> materials;
    Object::FindObjectsOfType(ClassID(Material), &materials);
    for (Object* material : materials)
        static_cast<Material*>(material)->InvalidateDisplayLists();
}

void Shader::UnloadDefaultFennicShader()
{
    delete s_DefaultParsedShader;
    s_DefaultParsedShader = nullptr;
    if (s_ErrorShader != nullptr)
    {
        // The default pointer is null by now. If the error shader kept its old pointer, its
        // destructor would take the form for its own and delete it a second time.
        s_ErrorShader->m_Shader = nullptr;
        s_ErrorShader->m_ShadowCasterPass = nullptr;
        s_ErrorShader->m_ShadowCollectorPass = nullptr;
    }
}

void Shader::ResetForTests()
{
    // Comes first because it needs s_ErrorShader to clear that shader's pointers.
    UnloadDefaultFennicShader();
    s_ShadersWithErrors.clear();
    s_ErrorShader = nullptr;
    s_ClearShader = nullptr;
    s_DefaultParsedShader = nullptr;
}

void Shader::InitializeClass()
{
    InstallShaderServices();
}

void Shader::CleanupClass()
{
    s_ShadersWithErrors.clear();
    // An empty table replaces the callbacks, so the library no longer holds pointers to these
    // functions.
    Fennic::SetShaderServices(Fennic::ShaderServices());
}

void InstallShaderServices()
{
    Fennic::ShaderServices services;
    services.findShader = &FindFennicShader;
    // A shader waiting for its parse gives null here as well; this callback does not start one.
    services.getIntShader = [](Shader* shader) { return shader != nullptr ? shader->GetShaderLabShader() : nullptr; };
    services.getDefaultShader = &Shader::GetDefault;
    services.markShaderHasErrors = &Shader::MarkShaderHasErrors;
    services.markMaterialChanged = [](Material* material) { material->MarkPropertiesChanged(); };
    Fennic::SetShaderServices(services);
}

void CleanupShaders()
{
    // The form is a library object, so it is deleted before the library cleans up.
    Shader::UnloadDefaultFennicShader();
    Fennic::CleanupFennic();
}
