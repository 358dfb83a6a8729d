#pragma once
// The material: a shader, the shader keywords it enables, an optional render queue of its own and
// the property values saved with the asset. At run time it owns a property sheet built from the
// shader's declared defaults overlaid with the saved values, and three hashes (shadow caster,
// shadow collector, render-state key) that let the render loops batch and pick render-state
// objects without comparing values. Every draw sets one of its passes first.
//
// Changes never recompute on the spot: the sheet is built by the first operation that needs it.
#include <string>
#include <vector>

#include "Runtime/BaseClasses/KeptPPtrTarget.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Shaders/KestoPropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"

class ChannelAssigns;
class Shader;
class Texture;
namespace Fennic
{
class PropertySheet;
class Pass;
} // namespace Fennic

class Material : public NamedObject
{
    REGISTER_DERIVED_CLASS(Material, NamedObject)
    DECLARE_OBJECT_SERIALIZE()

public:
    typedef Fennic::FastPropertyName Name;

    // Per-sub-shader draw data; nothing fills it yet, it is only released.
    struct CachedSubShader
    {
        std::vector<void*> deviceObjects;
    };

    Material(MemLabelId label, ObjectCreationMode mode);
    ~Material() override;

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    int GetRuntimeMemorySize() const override;

    // A material made at run time: id, Reset, AwakeFromLoad.
    static Material* CreateObjectFromCode(AwakeFromLoadMode mode = kInstantiateOrCreateFromCodeAwakeFromLoad);
    // Named after the shader; neither form copies keywords or the custom render queue.
    static Material* CreateMaterial(Shader& shader, int hideFlags, bool unused = false);
    static Material* CreateMaterial(const Material& source, int hideFlags, bool unused = false);
    // Made on first use (hide flags 13, no shader).
    static Material* GetDefault();
    // "Diffuse" from the name registry (else the default shader); made again when destroyed.
    static Material* GetDefaultDiffuseMaterial();
    // The owner's own copy of the material (the default diffuse material without one).
    static Material* GetInstantiatedMaterial(Material* material, Object& owner, bool allowOutsidePlay);

    // With a shader: takes it and rebuilds. With none: only forgets it (the sheet stays).
    void SetShader(Shader* shader);
    // The shader, or the default shader when none.
    Shader* GetShader() const;
    PPtr<Shader> GetShaderPPtr() const { return m_Shader; }
    void SetShaderKeywords(const std::vector<std::string>& keywords);
    const std::vector<std::string>& GetShaderKeywords() const { return m_ShaderKeywords; }
    void BuildShaderKeywordSet();
    const ShaderKeywordSet& GetShaderKeywordSet() const { return m_ShaderKeywordSet; }
    int GetActualRenderQueue() const;
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int queue) { m_CustomRenderQueue = queue; }
    int GetPassCount();
    std::string GetTag(const std::string& tag, bool currentSubShaderOnly, const std::string& defaultValue);

    void BuildProperties();
    void ClearProperties();
    void AddDefaultShaderPropertiesToSavedProperties();
    void CopyPropertiesFromMaterial(Material& other);
    bool HasProperty(Name name);
    void SetColor(Name name, const ColorRGBAf& color);
    void SetColorIndexed(Name name, int component, float value);
    ColorRGBAf GetColor(Name name);
    void SetFloat(Name name, float value);
    float GetFloat(Name name);
    void SetMatrix(Name name, const Matrix4x4f& matrix);
    void SetTexture(Name name, Texture* texture);
    Texture* GetTexture(Name name);
    void SetTextureOffset(Name name, const Vector2f& offset);
    void SetTextureScale(Name name, const Vector2f& scale);
    void SetTextureScaleAndOffsetIndexed(Name name, int index, float value);
    Vector2f GetTextureOffset(Name name);
    Vector2f GetTextureScale(Name name);
    void ApplyMaterialPropertyDrawers() {}

    void UpdateHashes();
    void UpdateHashesOnPropertyChange(Name name);
    uint32_t GetShadowCasterHash() const { return m_ShadowCasterHash; }
    uint32_t GetShadowCollectorHash() const { return m_ShadowCollectorHash; }
    uint32_t GetStateKeyHash() const { return m_StateKeyHash; }

    // Each returns the channel wiring the draw uses; null when nothing was applied.
    const ChannelAssigns* SetPass(int pass, int subShader = 0, bool unused = true);
    const ChannelAssigns* SetPassWithShader(int pass, Shader* shader, int subShader);
    const ChannelAssigns* SetShadowCasterPass(int subShader);
    const ChannelAssigns* SetShadowCasterPassWithShader(Shader* shader, int subShader);
    const ChannelAssigns* SetShadowCollectorPass(int subShader);
    const ChannelAssigns* SetShadowCollectorPassWithShader(Shader* shader, int subShader);
    void InvalidateDisplayLists();

    // The built sheet (made first when missing); null while the shader has no form.
    const Fennic::PropertySheet* GetProperties();
    const Fennic::PropertySheet* GetPropertiesIfBuilt() const { return m_PropertySheet; }
    KestoPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    const KestoPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    bool GetPropertiesChanged() const { return m_PropertiesChanged; }
    // A texture the sheet shows changed its UV scale or mip bias.
    void MarkPropertiesChanged() { m_PropertiesChanged = true; }
    int GetOwnerInstanceID() const { return m_OwnerInstanceID; }

    // Tests: forgets the default materials (destroyed with the other objects).
    static void ResetDefaultsForTests();

private:
    void EnsurePropertySheet()
    {
        if (m_PropertySheet == nullptr)
            BuildProperties();
    }
    void ReleasePropertySheet();
    Fennic::PropertySheet* EnsureWritableSheet();
    const ChannelAssigns* ApplyPassWithKeywords(Shader* shader, int subShader, int pass);
    typedef Fennic::Pass* (Shader::*ShadowPassToUse)(int subShader) const;
    // The shadow pass of the sub-shader of `shader` (the material's shader or the default shader
    // when null), applied with the material's keywords, key and sheet.
    const ChannelAssigns* ApplyShadowPass(Shader* shader, ShadowPassToUse passToUse, int subShader);

    PPtr<Shader> m_Shader;
    // The shader the render loops ask for with every object they draw; every look-up of m_Shader
    // goes through it.
    KeptPPtrTarget<Shader> m_ShaderTarget;
    Fennic::PropertySheet* m_PropertySheet = nullptr;
    bool m_PropertiesChanged = true;
    std::vector<CachedSubShader> m_CachedSubShaders;
    int m_CustomRenderQueue = -1;
    int m_OwnerInstanceID = 0;
    KestoPropertySheet m_SavedProperties;
    std::vector<std::string> m_ShaderKeywords;
    ShaderKeywordSet m_ShaderKeywordSet;
    uint32_t m_ShadowCollectorHash = 0;
    uint32_t m_ShadowCasterHash = 0;
    uint32_t m_StateKeyHash = 0;
};

void RegisterClass_Material();
