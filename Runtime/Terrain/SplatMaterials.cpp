/*
 * Builds and refreshes the materials a terrain is drawn with, from the layers, alphamaps and base
 * map of its terrain data. GetMaterials and GetSplatBaseMaterial both start in LoadSplatShaders,
 * which chooses the shaders and discards the materials when the template changes. Materials are
 * made when first needed and kept between calls, and the passes in use are bound to the splat
 * database's current textures on each GetMaterials call. A template's properties are copied in
 * before the terrain's own textures are set, because the copy could otherwise replace them.
 */
#include "Runtime/Terrain/SplatMaterials.h"

#include <algorithm>
#include <string>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Hidden, not saved, not editable.
constexpr int kHiddenMaterialFlags = 13;

const char* const kSplatNameStrings[4] = {"_Splat0", "_Splat1", "_Splat2", "_Splat3"};
const char* const kSplatNormalNameStrings[4] = {"_Normal0", "_Normal1", "_Normal2", "_Normal3"};

Shader* FindShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

// A missing shader gives no material, so callers must test the result for null.
Material* NewMaterial(Shader* shader)
{
    return shader != nullptr ? Material::CreateMaterial(*shader, kHiddenMaterialFlags) : nullptr;
}
} // namespace

void SplatMaterials::Cleanup()
{
    // With the base-map shader null, the early return in LoadSplatShaders cannot be taken, so the
    // next call looks the shaders up again.
    m_BaseMapShader = nullptr;
    m_SplatShaders[0] = m_SplatShaders[1] = nullptr;
    for (Material*& material : m_Materials)
    {
        if (material != nullptr)
            DestroySingleObject(material);
        material = nullptr;
    }
    if (m_BaseMaterial != nullptr)
        DestroySingleObject(m_BaseMaterial);
    m_BaseMaterial = nullptr;
    m_Template = nullptr;
}

void SplatMaterials::LoadSplatShaders(Material* materialTemplate)
{
    // The template is compared by pointer. A base-map shader that is still null means no lookup
    // has succeeded yet, so it is tried again even for the same template.
    if (m_BaseMapShader != nullptr && materialTemplate == m_Template)
        return;
    if (materialTemplate != m_Template)
    {
        // The old materials were made from the previous template's shaders and cannot be kept.
        // Cleanup also nulls m_Template, so the new one must be stored after it.
        Cleanup();
        m_Template = materialTemplate;
    }
    if (materialTemplate != nullptr)
        if (Shader* shader = materialTemplate->GetShader())
        {
            m_SplatShaders[0] = shader;
            m_SplatShaders[1] = shader->GetDependency("AddPassShader");
            m_BaseMapShader = shader->GetDependency("BaseMapShader");
        }
    // Each shader falls back separately: a template whose shader names no add-pass dependency
    // still keeps its own first pass.
    if (m_BaseMapShader == nullptr)
        m_BaseMapShader = FindShader("Diffuse");
    if (m_SplatShaders[0] == nullptr)
        m_SplatShaders[0] = FindShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    if (m_SplatShaders[1] == nullptr)
        m_SplatShaders[1] = FindShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    // With both pass shaders missing, the error is logged once for the call. Diffuse then fills
    // the empty entries, so a later call that finds them set does not report again.
    bool reported = false;
    for (Shader*& shader : m_SplatShaders)
    {
        if (shader != nullptr)
            continue;
        shader = FindShader("Diffuse");
        if (!reported)
            ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse "
                        "shader in Graphics settings.");
        reported = true;
    }
}

void SplatMaterials::SetupSplat(Material& material, int slot, int index, bool withNormalMap)
{
    const Material::Name texture(kSplatNameStrings[slot]);
    const Material::Name normal(kSplatNormalNameStrings[slot]);
    // A shader need not declare these properties, the Diffuse fallback being one candidate, so
    // each slot is written only where the material has it.
    const bool hasTexture = material.HasProperty(texture);
    const bool hasNormal = withNormalMap && material.HasProperty(normal);
    TerrainData* data = m_TerrainData.Resolve();
    const std::vector<SplatPrototype>* splats =
        data != nullptr ? &data->GetSplatDatabase()->GetSplatPrototypes() : nullptr;
    if (splats != nullptr && index >= 0 && index < static_cast<int>(splats->size()))
    {
        const SplatPrototype& splat = (*splats)[static_cast<size_t>(index)];
        const Vector3f size = data->GetHeightmap().GetSize();
        // The scale is the number of repeats across the terrain: a 600 unit width with 15 unit
        // tiles gives 40. The offset below turns terrain units into repeats, so 3 units give 3 /
        // 600 * 40 = 0.2 of a tile. The terrain's z extent pairs with the tile's y.
        const Vector2f scale(size.x / splat.tileSize.x, size.z / splat.tileSize.y);
        if (hasTexture)
        {
            material.SetTexture(texture, splat.texture.Resolve());
            material.SetTextureScale(texture, scale);
            material.SetTextureOffset(
                texture, Vector2f(splat.tileOffset.x / size.x * scale.x, splat.tileOffset.y / size.z * scale.y));
        }
        if (hasNormal)
            material.SetTexture(normal, splat.normalMap.Resolve());
        return;
    }
    // An index past the layers empties the slot, so a texture bound by an earlier call does not
    // stay visible.
    if (hasTexture)
        material.SetTexture(texture, nullptr);
    if (hasNormal)
        material.SetTexture(normal, nullptr);
}

Material** SplatMaterials::GetMaterials(Material* materialTemplate, int& count)
{
    LoadSplatShaders(materialTemplate);
    TerrainData* data = m_TerrainData.Resolve();
    const int c = data != nullptr ? static_cast<int>(data->GetSplatDatabase()->GetSplatPrototypes().size()) : 0;
    // At least one pass is set up even without layers or terrain data, and layers past 128 (32
    // passes of four) are ignored. Five layers give i = 0 to 4: pass 0 with four slots, then pass
    // 1 with one.
    const int n = std::min(std::max(c, 1), 4 * kMaxPasses);
    count = 0;
    for (int i = 0; i < n; ++i)
    {
        const int pass = i / 4;
        Material*& material = m_Materials[pass];
        if (i % 4 == 0)
        {
            if (material == nullptr)
            {
                material = NewMaterial(i <= 3 ? m_SplatShaders[0] : m_SplatShaders[1]);
                // count still holds the number of passes completed before this one, so the caller
                // can draw those.
                if (material == nullptr)
                    return m_Materials;
                // Raising the queue by the pass number makes the add passes draw after the first:
                // from a base of 2000, pass 2 gets 2002. This happens only when the material is
                // made.
                const int queue = material->GetActualRenderQueue() + pass;
                if (queue != material->GetCustomRenderQueue())
                    material->SetCustomRenderQueue(queue);
            }
            if (m_Template != nullptr)
            {
                material->CopyPropertiesFromMaterial(*m_Template);
                material->SetShaderKeywords(m_Template->GetShaderKeywords());
            }
            const Material::Name mainTex("_MainTex");
            if (material->HasProperty(mainTex))
                material->SetTexture(mainTex, data != nullptr ? data->GetSplatDatabase()->GetBasemap() : nullptr);
            count = pass + 1;
            if (material->GetTag("SplatCount", false, "") != "4")
                return m_Materials; // such a material draws alone, without control and splat textures
            // c is 0 when there is no terrain data, so this test also keeps data from being used
            // while null.
            Texture* control = pass < c ? data->GetSplatDatabase()->GetAlphaTexture(pass) : nullptr;
            material->SetTexture(Material::Name("_Control"), control);
        }
        if (material != nullptr)
            SetupSplat(*material, i - 4 * pass, i, true);
    }
    return m_Materials;
}

Material* SplatMaterials::GetSplatBaseMaterial(Material* materialTemplate)
{
    LoadSplatShaders(materialTemplate);
    TerrainData* data = m_TerrainData.Resolve();
    Texture2D* basemap = data != nullptr ? data->GetSplatDatabase()->GetBasemap() : nullptr;
    const Material::Name mainTex("_MainTex");
    // A material whose base map is gone, or was not there when it was made, is dropped and made
    // again with the current one. Otherwise, without a template, the material keeps the texture it
    // was given at creation.
    if (m_BaseMaterial != nullptr && m_BaseMaterial->GetTexture(mainTex) == nullptr)
    {
        DestroySingleObject(m_BaseMaterial);
        m_BaseMaterial = nullptr;
    }
    if (m_BaseMaterial == nullptr)
    {
        m_BaseMaterial = NewMaterial(m_BaseMapShader);
        if (m_BaseMaterial == nullptr)
            return nullptr;
        m_BaseMaterial->SetTexture(mainTex, basemap);
    }
    if (m_Template != nullptr)
    {
        m_BaseMaterial->CopyPropertiesFromMaterial(*m_Template);
        m_BaseMaterial->SetShaderKeywords(m_Template->GetShaderKeywords());
        // The copy may have brought in the template's own main texture, so the base map is set
        // again after it.
        m_BaseMaterial->SetTexture(mainTex, basemap);
    }
    return m_BaseMaterial;
}
