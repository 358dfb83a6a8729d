#pragma once
// The hidden materials one terrain renderer draws its patches with: up to 32 splat passes of four
// layers each (the first from the first-pass shader, the others from the add-pass shader, one
// render queue apart) and the base-map material for far patches. Made from the built-in terrain
// shaders, or from a material template's shader and its dependencies, and kept in step with the
// terrain data's layers and alphamaps.
#include "Runtime/BaseClasses/BaseObject.h"

class Material;
class Shader;
class TerrainData;

class SplatMaterials
{
public:
    static constexpr int kMaxPasses = 32;

    explicit SplatMaterials(PPtr<TerrainData> terrainData) : m_TerrainData(terrainData) {}
    ~SplatMaterials() { Cleanup(); }
    SplatMaterials(const SplatMaterials&) = delete;
    SplatMaterials& operator=(const SplatMaterials&) = delete;

    void LoadSplatShaders(Material* materialTemplate);
    // The pass materials set up for this frame; count gets the passes in use.
    Material** GetMaterials(Material* materialTemplate, int& count);
    Material* GetSplatBaseMaterial(Material* materialTemplate);
    // Binds layer `index` (none past the layers) to texture slot `slot` of a pass material.
    void SetupSplat(Material& material, int slot, int index, bool withNormalMap);
    // Forgets the shaders and the template and destroys every material.
    void Cleanup();

    Shader* GetBaseMapShader() const { return m_BaseMapShader; }
    Shader* GetFirstPassShader() const { return m_SplatShaders[0]; }
    Shader* GetAddPassShader() const { return m_SplatShaders[1]; }

private:
    PPtr<TerrainData> m_TerrainData;
    Shader* m_BaseMapShader = nullptr;
    Shader* m_SplatShaders[2] = {nullptr, nullptr};
    Material* m_Materials[kMaxPasses] = {};
    Material* m_BaseMaterial = nullptr;
    Material* m_Template = nullptr;
};
