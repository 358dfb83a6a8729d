/*
 * Keeps a material's values in two forms: the saved properties, which are serialized, and a
 * property sheet built for the current shader, which passes are applied with. BuildProperties
 * makes the sheet from the shader's defaults and the saved values; setters then write the sheet
 * and, for floats, colours and textures, an existing saved entry as well. Hashes of the sheet's
 * values are derived last, so the keyword set and the sheet must be ready before them. Applying a
 * pass adds the material's keywords to the global set for that call only.
 */
#include "Runtime/Shaders/Material.h"

#include <algorithm>

#include "External/fennic/Library/fennic.h" // GetShaderTagID, GetShaderTagName
#include "External/fennic/Library/intshader.h"
#include "External/fennic/Library/pass.h"
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/shaderstate.h" // ComputeStateBlockValuesHash
#include "External/fennic/Library/subshader.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h" // PropertyNamesSet
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(Material)
IMPLEMENT_OBJECT_SERIALIZE(Material)

namespace
{
Material* s_DefaultMaterial = nullptr;
// Held as a reference and resolved on each use; when it no longer resolves, a new material is
// made.
PPtr<Material> s_DefaultDiffuseMaterial;

const char* const kInstanceSuffix = " (Instance)";

bool LinearColors(const Fennic::PropertySheet& sheet, Fennic::FastPropertyName name)
{
    // The same test as in KestoPropertySheet::AssignDefinedPropertiesTo, so a colour set directly
    // and one laid over a new sheet end up with equal values.
    return GetActiveColorSpace() == kLinearColorSpace && sheet.GetColorTag(name);
}

// Whether a property list sorted by name contains the name.
bool SortedListHas(const std::vector<int>& sorted, int name)
{
    // Needs ascending order; in an unsorted list a name that is present could be missed.
    return std::binary_search(sorted.begin(), sorted.end(), name);
}

// The global keyword set with the material's keywords added, for the length of one pass
// application; restored on every way out.
class ScopedMaterialKeywords
{
public:
    explicit ScopedMaterialKeywords(const ShaderKeywordSet& keywords) : m_Saved(g_ShaderKeywords)
    {
        // The masks are joined, so keywords enabled globally stay on beside the material's own.
        g_ShaderKeywords.SetMask(m_Saved.GetMask() | keywords.GetMask());
    }
    ~ScopedMaterialKeywords() { g_ShaderKeywords = m_Saved; }
    // A copy would restore the global set a second time, at the wrong moment.
    ScopedMaterialKeywords(const ScopedMaterialKeywords&) = delete;
    ScopedMaterialKeywords& operator=(const ScopedMaterialKeywords&) = delete;

private:
    ShaderKeywordSet m_Saved;
};
} // namespace

Material::Material(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

Material::~Material()
{
    ReleasePropertySheet();
    InvalidateDisplayLists();
}

template <class TransferFunction> void Material::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    // Has to run before m_SavedProperties is transferred below, so that the written data also
    // lists declared properties that were never set.
    if (transfer.IsWriting())
        AddDefaultShaderPropertiesToSavedProperties();
    Super::Transfer(transfer);
    transfer.Transfer(m_Shader, "m_Shader");
    // Keywords and queue hold no references, so a remap visits only the base class, the shader and
    // the saved textures.
    if (!transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
        transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
    }
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}

void Material::ReleasePropertySheet()
{
    if (m_PropertySheet != nullptr)
    {
        // The sheet is reference-counted and may outlive this call in other hands, so its pointer
        // back to the material is cleared before the reference is given up.
        m_PropertySheet->SetOwner(nullptr);
        m_PropertySheet->Release();
        // Makes repeated calls harmless and lets a null pointer mean that no sheet is built.
        m_PropertySheet = nullptr;
    }
}

void Material::Reset()
{
    Super::Reset();
    m_CustomRenderQueue = -1;
    ReleasePropertySheet();
    m_PropertiesChanged = true;
    m_SavedProperties.Clear();
    // With neither an assigned nor a default shader there is nothing to build from, and the
    // material stays without a sheet.
    if (m_ShaderTarget.Resolve(m_Shader) == nullptr && Shader::GetDefault() == nullptr)
        return;
    BuildShaderKeywordSet();
    BuildProperties();
}

void Material::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Comes before BuildProperties, which ends by hashing passes with this keyword set.
    BuildShaderKeywordSet();
    ReleasePropertySheet();
    m_PropertiesChanged = true;
    BuildProperties();
}

int Material::GetRuntimeMemorySize() const
{
    int size = Super::GetRuntimeMemorySize();
    if (m_PropertySheet != nullptr)
        size += m_PropertySheet->GetMemoryUsage();
    return size;
}

Material* Material::CreateObjectFromCode(AwakeFromLoadMode mode)
{
    Material* material = static_cast<Material*>(Object::Produce(ClassID(Material)));
    // Reset clears the saved values and sets the queue to -1. No shader is assigned yet, so any
    // sheet built here and in AwakeFromLoad is for the default shader.
    material->Reset();
    material->AwakeFromLoad(mode);
    return material;
}

Material* Material::CreateMaterial(Shader& shader, int hideFlags, bool)
{
    Material* material = CreateObjectFromCode();
    material->SetHideFlags(hideFlags);
    material->SetName(shader.GetName());
    material->m_Shader = PPtr<Shader>(&shader);
    // Replaces the sheet that CreateObjectFromCode built for the default shader.
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterial(const Material& source, int hideFlags, bool)
{
    Material* material = CreateObjectFromCode();
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.AddNewSerializedProps(source.m_SavedProperties);
    material->BuildProperties();
    return material;
}

Material* Material::GetDefault()
{
    // Made on first use and kept. It has no shader assigned, so GetShader answers with the default
    // one.
    if (s_DefaultMaterial == nullptr)
    {
        s_DefaultMaterial = CreateObjectFromCode();
        s_DefaultMaterial->SetHideFlags(kHideAndDontSave);
    }
    return s_DefaultMaterial;
}

Material* Material::GetDefaultDiffuseMaterial()
{
    if (Material* material = s_DefaultDiffuseMaterial.Resolve())
        return material;
    Shader* shader = nullptr;
    // Tries the mapper's "Diffuse" shader first, then the default shader.
    if (ScriptMapper* mapper = GetScriptMapperPtr())
        shader = mapper->FindShader("Diffuse");
    if (shader == nullptr)
        shader = Shader::GetDefault();
    // Nothing is stored in this case, so a later call tries again once a shader is available.
    if (shader == nullptr)
        return nullptr;
    Material* material = CreateMaterial(*shader, kHideAndDontSave);
    s_DefaultDiffuseMaterial = PPtr<Material>(material);
    return material;
}

void Material::ResetDefaultsForTests()
{
    // Only forgets the materials; the objects themselves are not destroyed here.
    s_DefaultMaterial = nullptr;
    s_DefaultDiffuseMaterial = PPtr<Material>();
}

Material* Material::GetInstantiatedMaterial(Material* material, Object& owner, bool allowOutsidePlay)
{
    if (material == nullptr)
        material = GetDefaultDiffuseMaterial();
    if (material == nullptr)
        return nullptr;
    // The material is already this owner's copy, so repeated calls with the returned material do
    // not create further ones.
    if (material->m_OwnerInstanceID == owner.GetInstanceID())
        return material;
    // Only reports: the copy is made all the same.
    if (!allowOutsidePlay && !IsWorldPlaying())
        DebugStringToFile("Instantiating material due to calling renderer.material during edit mode. This will leak "
                          "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
                          0, __FILE__, __LINE__, kError, owner.GetInstanceID());

    // A procedural material is copied as an ordinary material until procedural textures exist.
    Material* copy = CreateObjectFromCode();
    // Drops the sheet built for the default shader. If the source has no sheet, the copy has none
    // either and does not keep one that fits another shader.
    copy->ReleasePropertySheet();
    // "Wood" becomes "Wood (Instance)"; copying that one for another owner adds the suffix again.
    copy->SetName((std::string(material->GetName()) + kInstanceSuffix).c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_OwnerInstanceID = owner.GetInstanceID();
    if (material->m_PropertySheet != nullptr)
    {
        // The instance gets a sheet of its own, so changing its properties does not alter the
        // source material.
        copy->m_PropertySheet = new Fennic::PropertySheet(*material->m_PropertySheet);
        copy->m_PropertySheet->SetOwner(copy);
    }
    copy->m_CustomRenderQueue = material->m_CustomRenderQueue;
    // Assigned whole rather than merged, which also removes the default shader's values added at
    // creation.
    copy->m_SavedProperties = material->m_SavedProperties;
    copy->m_ShaderKeywords = material->m_ShaderKeywords;
    copy->m_ShaderKeywordSet = material->m_ShaderKeywordSet;
    // Shader, keywords and sheet match the source, so its hashes hold for the copy and need not be
    // computed again.
    copy->m_ShadowCasterHash = material->m_ShadowCasterHash;
    copy->m_ShadowCollectorHash = material->m_ShadowCollectorHash;
    copy->m_StateKeyHash = material->m_StateKeyHash;
    return copy;
}

void Material::SetShader(Shader* shader)
{
    m_Shader = PPtr<Shader>(shader);
    // Without a shader the reference is cleared and nothing is rebuilt; GetShader then falls back
    // to the default shader.
    if (shader == nullptr)
        return;
    // Saved values that the new shader does not declare stay saved and apply again when a shader
    // that declares them returns.
    BuildProperties();
    InvalidateDisplayLists();
}

Shader* Material::GetShader() const
{
    // The fallback applies only here. Code that resolves m_ShaderTarget directly, such as the
    // hashes and GetTag, sees the assigned shader or none.
    if (Shader* shader = m_ShaderTarget.Resolve(m_Shader))
        return shader;
    return Shader::GetDefault();
}

void Material::SetShaderKeywords(const std::vector<std::string>& keywords)
{
    m_ShaderKeywords = keywords;
    // The set must be current before UpdateHashes, which passes it to the shadow passes' hashes.
    BuildShaderKeywordSet();
    UpdateHashes();
}

void Material::BuildShaderKeywordSet()
{
    // Starts from empty, so keywords no longer in the list are switched off.
    m_ShaderKeywordSet.Reset();
    for (const std::string& name : m_ShaderKeywords)
        m_ShaderKeywordSet.Enable(keywords::Create(name));
}

int Material::GetActualRenderQueue() const
{
    // Zero is a valid custom queue; a negative value, such as the -1 from Reset, means the shader
    // decides.
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    const Shader* shader = GetShader();
    const Fennic::IntShader* form = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
    return form != nullptr ? form->GetRenderQueue() : static_cast<int>(Fennic::IntShader::kDefaultRenderQueue);
}

int Material::GetPassCount()
{
    Shader* shader = GetShader();
    // Counts the passes of the active sub-shader only, and gives 0 when there is no shader at all.
    return shader != nullptr ? shader->GetPassCount(shader->GetActiveSubShaderIndex()) : 0;
}

std::string Material::GetTag(const std::string& tag, bool currentSubShaderOnly, const std::string& defaultValue)
{
    Shader* shader = m_ShaderTarget.Resolve(m_Shader);
    const Fennic::IntShader* form = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
    if (form == nullptr || form->GetSubShaderCount() == 0)
        return defaultValue;
    // Tags and their values are both kept as ids: the tag's text becomes an id, and the id found
    // is turned back into text. A negative result means the tag is absent.
    const int value = form->GetTag(Fennic::GetShaderTagID(tag), currentSubShaderOnly);
    return value >= 0 ? Fennic::GetShaderTagName(value) : defaultValue;
}

void Material::BuildProperties()
{
    // Released before the shader is examined, so a shader without a parsed form leaves the
    // material with no sheet instead of an outdated one.
    ReleasePropertySheet();
    Shader* shader = GetShader();
    const Fennic::IntShader* form = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
    if (form == nullptr)
        return;
    m_PropertySheet = form->MakeProperties();
    m_PropertySheet->SetOwner(this);
    // Gives each declared float, colour and texture a saved entry. The setters only update entries
    // that exist, so without this step their values would not be saved.
    if (const Fennic::PropertySheet* defaults = form->GetDefaultProperties())
        m_SavedProperties.AddNewFennicProps(*defaults);
    m_SavedProperties.AssignDefinedPropertiesTo(*m_PropertySheet);
    // Last, because the hashes are computed from the finished sheet's values.
    UpdateHashes();
}

void Material::ClearProperties()
{
    // The saved properties keep their values, so the sheet can be built again from them.
    ReleasePropertySheet();
    m_PropertiesChanged = true;
}

void Material::AddDefaultShaderPropertiesToSavedProperties()
{
    // BuildProperties has already added the defaults when it made a sheet, so the work is needed
    // only without one.
    if (m_PropertySheet != nullptr)
        return;
    Shader* shader = m_ShaderTarget.Resolve(m_Shader);
    const Fennic::IntShader* form = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
    if (form != nullptr && form->GetDefaultProperties() != nullptr)
        m_SavedProperties.AddNewFennicProps(*form->GetDefaultProperties());
}

void Material::CopyPropertiesFromMaterial(Material& other)
{
    m_SavedProperties = other.m_SavedProperties;
    ReleasePropertySheet();
    // The source may not have built its sheet yet, and there would be nothing to copy.
    other.EnsurePropertySheet();
    if (other.m_PropertySheet != nullptr)
    {
        // A separate copy, so later changes to one material do not show in the other.
        m_PropertySheet = new Fennic::PropertySheet(*other.m_PropertySheet);
        m_PropertySheet->SetOwner(this);
    }
    m_PropertiesChanged = true;
    // The shader is not copied, so the hashes combine this material's own shader and keywords with
    // the copied values.
    UpdateHashes();
}

const Fennic::PropertySheet* Material::GetProperties()
{
    EnsurePropertySheet();
    return m_PropertySheet;
}

Fennic::PropertySheet* Material::EnsureWritableSheet()
{
    EnsurePropertySheet();
    // Every caller is about to change a value; the flag makes the next SetPass drop the display
    // lists.
    m_PropertiesChanged = true;
    return m_PropertySheet;
}

bool Material::HasProperty(Name name)
{
    EnsurePropertySheet();
    return m_PropertySheet != nullptr && m_PropertySheet->HasProperty(name);
}

void Material::SetColor(Name name, const ColorRGBAf& color)
{
    // The saved colour is stored as given, while the sheet below may receive its linear form. A
    // name without a saved entry is not added.
    auto saved = m_SavedProperties.m_Colors.find(name);
    if (saved != m_SavedProperties.m_Colors.end())
        saved->second = color;
    if (Fennic::PropertySheet* sheet = EnsureWritableSheet())
    {
        if (LinearColors(*sheet, name))
            sheet->SetVector(name, GammaToLinearSpace(color.r), GammaToLinearSpace(color.g),
                             GammaToLinearSpace(color.b), color.a);
        else
            sheet->SetVector(name, color.r, color.g, color.b, color.a);
    }
    // Follows the write to the sheet, since the hashes read the new value from there.
    UpdateHashesOnPropertyChange(name);
}

void Material::SetColorIndexed(Name name, int component, float value)
{
    // Checked before the saved colour is touched, as component is used as a raw index into its
    // four floats.
    if (component < 0 || component > 3)
        return;
    auto saved = m_SavedProperties.m_Colors.find(name);
    if (saved != m_SavedProperties.m_Colors.end())
        saved->second.GetPtr()[component] = value;
    if (Fennic::PropertySheet* sheet = EnsureWritableSheet())
        sheet->SetVectorIndexed(name, component, LinearColors(*sheet, name) ? GammaToLinearSpace(value) : value);
    UpdateHashesOnPropertyChange(name);
}

ColorRGBAf Material::GetColor(Name name)
{
    // Reads the sheet rather than the saved colours, so a vector that was never saved is found
    // too.
    EnsurePropertySheet();
    if (m_PropertySheet == nullptr)
        return ColorRGBAf(0, 0, 0, 0);
    auto found = m_PropertySheet->GetVectorMap().find(name);
    if (found == m_PropertySheet->GetVectorMap().end())
        return ColorRGBAf(0, 0, 0, 0);
    const Vector4f& v = found->second;
    // Reverses the conversion made by SetColor, so callers get back the colour they set, apart
    // from rounding. Alpha was not converted there and is not here.
    if (LinearColors(*m_PropertySheet, name))
        return ColorRGBAf(LinearToGammaSpace(v.x), LinearToGammaSpace(v.y), LinearToGammaSpace(v.z), v.w);
    return ColorRGBAf(v.x, v.y, v.z, v.w);
}

void Material::SetFloat(Name name, float value)
{
    auto saved = m_SavedProperties.m_Floats.find(name);
    if (saved != m_SavedProperties.m_Floats.end())
        saved->second = value;
    if (Fennic::PropertySheet* sheet = EnsureWritableSheet())
        sheet->SetFloat(name, value);
    UpdateHashesOnPropertyChange(name);
}

float Material::GetFloat(Name name)
{
    EnsurePropertySheet();
    if (m_PropertySheet == nullptr)
        return 0.0F;
    auto found = m_PropertySheet->GetFloatsMap().find(name);
    // A name the sheet lacks reads as 0, the same as a stored 0; HasProperty tells the two apart.
    return found != m_PropertySheet->GetFloatsMap().end() ? found->second : 0.0F;
}

void Material::SetMatrix(Name name, const Matrix4x4f& matrix)
{
    // There is no saved map for matrices: the 16 floats live in the sheet alone and are lost when
    // it is rebuilt, for example by SetShader.
    if (Fennic::PropertySheet* sheet = EnsureWritableSheet())
        sheet->SetValueProp(name, 16, matrix.GetPtr());
    UpdateHashesOnPropertyChange(name);
}

void Material::SetTexture(Name name, Texture* texture)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Texture = PPtr<Texture>(texture);
    Shader* shader = m_ShaderTarget.Resolve(m_Shader);
    // The sheet is touched only when the assigned shader itself has a parsed form. A material
    // running on the default shader changes just its saved entry.
    if (shader != nullptr && shader->GetShaderLabShader() != nullptr)
    {
        if (Fennic::PropertySheet* sheet = EnsureWritableSheet())
            sheet->SetTexture(name, texture);
    }
    UpdateHashesOnPropertyChange(name);
}

Texture* Material::GetTexture(Name name)
{
    // Building the sheet can add the shader's declared textures to the saved map, so it comes
    // before the look-up.
    EnsurePropertySheet();
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    return saved != m_SavedProperties.m_TexEnvs.end() ? saved->second.m_Texture.Resolve() : nullptr;
}

void Material::SetTextureOffset(Name name, const Vector2f& offset)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Offset = offset;
    // Scale and offset have separate calls, so setting one leaves the other in the sheet as it
    // was.
    if (Fennic::PropertySheet* sheet = EnsureWritableSheet())
        sheet->SetTextureOffset(name, offset.x, offset.y);
    UpdateHashesOnPropertyChange(name);
}

void Material::SetTextureScale(Name name, const Vector2f& scale)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Scale = scale;
    if (Fennic::PropertySheet* sheet = EnsureWritableSheet())
        sheet->SetTextureScale(name, scale.x, scale.y);
    UpdateHashesOnPropertyChange(name);
}

void Material::SetTextureScaleAndOffsetIndexed(Name name, int index, float value)
{
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
    {
        KestoPropertySheet::KestoTexEnv& env = saved->second;
        // Order of the index: 0 and 1 are scale x and y, 2 and 3 are offset x and y, so index 2
        // writes m_Offset.x.
        float* slots[4] = {&env.m_Scale.x, &env.m_Scale.y, &env.m_Offset.x, &env.m_Offset.y};
        if (index >= 0 && index < 4)
            *slots[index] = value;
    }
    if (Fennic::PropertySheet* sheet = EnsureWritableSheet())
        sheet->SetTextureScaleAndOffsetIndexed(name, index, value);
    UpdateHashesOnPropertyChange(name);
}

Vector2f Material::GetTextureOffset(Name name)
{
    EnsurePropertySheet();
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    // An unknown texture reads as unmoved, and GetTextureScale likewise answers (1, 1): together
    // they leave coordinates unchanged.
    return saved != m_SavedProperties.m_TexEnvs.end() ? saved->second.m_Offset : Vector2f(0, 0);
}

Vector2f Material::GetTextureScale(Name name)
{
    EnsurePropertySheet();
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    return saved != m_SavedProperties.m_TexEnvs.end() ? saved->second.m_Scale : Vector2f(1, 1);
}

void Material::UpdateHashes()
{
    // Cleared first, so the early return below leaves no hashes from an earlier shader or sheet.
    m_ShadowCasterHash = 0;
    m_ShadowCollectorHash = 0;
    m_StateKeyHash = 0;
    Shader* shader = m_ShaderTarget.Resolve(m_Shader);
    Fennic::IntShader* form = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
    if (form == nullptr || m_PropertySheet == nullptr)
        return;
    if (const Fennic::Pass* caster = shader->GetShadowCasterPass())
        m_ShadowCasterHash = caster->ComputePassValuesHash(m_ShaderKeywordSet, m_PropertySheet, shader);
    if (const Fennic::Pass* collector = shader->GetShadowCollectorPass())
        m_ShadowCollectorHash = collector->ComputePassValuesHash(m_ShaderKeywordSet, m_PropertySheet, shader);
    m_StateKeyHash = Fennic::ComputeStateBlockValuesHash(form->GetPropsAffectingStateBlocks(), m_PropertySheet);
    // The key is only useful with state blocks behind it, so they are requested as soon as it is
    // known and before a pass is applied with it.
    form->CreateStateBlocksForKey(m_StateKeyHash, m_PropertySheet);
}

void Material::UpdateHashesOnPropertyChange(Name name)
{
    Shader* shader = m_ShaderTarget.Resolve(m_Shader);
    Fennic::IntShader* form = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
    if (form == nullptr || m_PropertySheet == nullptr)
        return;
    // Only hashes that depend on the changed property are recomputed. A colour that neither shadow
    // pass nor any state block uses costs just the look-ups.
    if (const Fennic::Pass* caster = shader->GetShadowCasterPass())
        if (SortedListHas(caster->GetUsedProperties().names, name.index))
            m_ShadowCasterHash = caster->ComputePassValuesHash(m_ShaderKeywordSet, m_PropertySheet, shader);
    if (const Fennic::Pass* collector = shader->GetShadowCollectorPass())
        if (SortedListHas(collector->GetUsedProperties().names, name.index))
            m_ShadowCollectorHash = collector->ComputePassValuesHash(m_ShaderKeywordSet, m_PropertySheet, shader);
    const std::vector<int>& stateProps = form->GetPropsAffectingStateBlocks();
    // Searched from end to end, so this list need not be sorted, unlike the passes' name lists
    // above.
    if (std::find(stateProps.begin(), stateProps.end(), name.index) != stateProps.end())
    {
        m_StateKeyHash = Fennic::ComputeStateBlockValuesHash(stateProps, m_PropertySheet);
        form->CreateStateBlocksForKey(m_StateKeyHash, m_PropertySheet);
    }
}

const ChannelAssigns* Material::ApplyPassWithKeywords(Shader* shader, int subShader, int pass)
{
    // Lives until the function returns, so the shader picks its programs under the combined
    // keywords, and the global set is restored on the null return too.
    ScopedMaterialKeywords keywords(m_ShaderKeywordSet);
    if (shader == nullptr)
        return nullptr;
    EnsurePropertySheet();
    return shader->SetPass(subShader, pass, m_StateKeyHash, m_PropertySheet);
}

const ChannelAssigns* Material::SetPass(int pass, int subShader, bool)
{
    ScopedMaterialKeywords keywords(m_ShaderKeywordSet);
    Shader* shader = GetShader();
    EnsurePropertySheet();
    // Property changes since the last call make cached display lists outdated.
    // InvalidateDisplayLists also clears the flag, so this happens once per batch of changes.
    if (m_PropertiesChanged)
        InvalidateDisplayLists();
    if (shader == nullptr)
        return nullptr;
    // The key is read after EnsurePropertySheet, because building the sheet recomputes it.
    return shader->SetPass(subShader, pass, m_StateKeyHash, m_PropertySheet);
}

const ChannelAssigns* Material::SetPassWithShader(int pass, Shader* shader, int subShader)
{
    // The material's own shader takes the full route, which also handles display lists; another
    // shader is applied with this material's sheet and state key.
    if (shader == m_ShaderTarget.Resolve(m_Shader))
        return SetPass(pass, subShader);
    return ApplyPassWithKeywords(shader, subShader, pass);
}

const ChannelAssigns* Material::ApplyShadowPass(Shader* shader, ShadowPassToUse passToUse, int subShader)
{
    ScopedMaterialKeywords keywords(m_ShaderKeywordSet);
    // Callers pass null to mean the material's own shader, or the default one when none is
    // assigned.
    if (shader == nullptr)
        shader = GetShader();
    if (shader == nullptr)
        return nullptr;
    // The member pointer chooses between the caster and the collector look-up, so both kinds share
    // this code.
    Fennic::Pass* pass = (shader->*passToUse)(subShader);
    EnsurePropertySheet();
    // A sub-shader without the pass applies nothing.
    if (pass == nullptr)
        return nullptr;
    return pass->ApplyPass(m_StateKeyHash, m_PropertySheet, shader);
}

const ChannelAssigns* Material::SetShadowCasterPass(int subShader)
{
    return ApplyShadowPass(nullptr, &Shader::GetShadowCasterPassToUse, subShader);
}

const ChannelAssigns* Material::SetShadowCasterPassWithShader(Shader* shader, int subShader)
{
    // Another shader, or none, is taken as it is; the material's own is its plain form.
    if (shader == nullptr || shader == m_ShaderTarget.Resolve(m_Shader))
        return shader == nullptr ? nullptr : SetShadowCasterPass(subShader);
    // The pass comes from the given shader, while values, keywords and state key are still this
    // material's.
    return ApplyShadowPass(shader, &Shader::GetShadowCasterPassToUse, subShader);
}

const ChannelAssigns* Material::SetShadowCollectorPass(int subShader)
{
    return ApplyShadowPass(nullptr, &Shader::GetShadowCollectorPassToUse, subShader);
}

const ChannelAssigns* Material::SetShadowCollectorPassWithShader(Shader* shader, int subShader)
{
    // The same rule as for the caster: null applies nothing, and the material's own shader goes
    // through the plain form.
    if (shader == nullptr || shader == m_ShaderTarget.Resolve(m_Shader))
        return shader == nullptr ? nullptr : SetShadowCollectorPass(subShader);
    return ApplyShadowPass(shader, &Shader::GetShadowCollectorPassToUse, subShader);
}

void Material::InvalidateDisplayLists()
{
    // No draw data is cached per sub-shader yet; the slots are only emptied.
    m_CachedSubShaders.clear();
    // Marks the changes as handled; the next EnsureWritableSheet sets the flag again.
    m_PropertiesChanged = false;
}

// Procedural materials store the material's fields first.
template void Material::Transfer(StreamedBinaryRead<false>&);
// Transfer's body is defined in this source file, so the forms used elsewhere have to be
// instantiated here; a new kind of transfer needs its own line.
template void Material::Transfer(StreamedBinaryWrite<false>&);
template void Material::Transfer(ProxyTransfer&);
template void Material::Transfer(RemapPPtrTransfer&);
