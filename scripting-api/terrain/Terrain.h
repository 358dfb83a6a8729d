#pragma once
// KestoEngine.Terrain: the script component of a terrain. It owns the native terrain instance,
// made on first need from the component's own fields, which stay the truth for every display
// setting: a read compares the field with the instance and writes the field back when they
// differ. It also answers which terrains are active, samples heights, edits trees and links
// neighbouring terrains.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "scripting-api/physics/Collider.h" // TerrainData
#include "scripting-api/rendering/Material.h"

namespace KestoEngine
{
enum class TerrainChangedFlags : int32_t
{
    NoChange = 0,
    Heightmap = 1,
    TreeInstances = 2,
    DelayedHeightmapUpdate = 4,
    FlushEverythingImmediately = 8,
    RemoveDirtyDetailsImmediately = 16,
    WillBeDestroyed = 256,
};

enum class TerrainRenderFlags : int32_t
{
    heightmap = 1,
    trees = 2,
    details = 4,
    all = 7,
};

// One tree as the engine reads it: position inside the terrain (0..1), scales, colours, the
// prototype index.
struct TreeInstance
{
    BRASK_STRUCT(TreeInstance)
    Vector3 m_Position;
    float m_WidthScale;
    float m_HeightScale;
    Color32 m_Color;
    Color32 m_LightmapColor;
    int32_t m_Index;
    float m_TemporaryDistance;
};

class Terrain : public ZedaDurerurod
{
    BRASK_CLASS(Terrain, ZedaDurerurod)
public:
    brask::Ref<TerrainData> m_TerrainData;
    float m_TreeDistance;
    float m_TreeBillboardDistance;
    float m_TreeCrossFadeLength;
    int32_t m_TreeMaximumFullLODCount;
    float m_DetailObjectDistance;
    float m_DetailObjectDensity;
    float m_HeightmapPixelError;
    float m_SplatMapDistance;
    int32_t m_HeightmapMaximumLOD;
    bool m_CastShadows;
    int32_t m_LightmapIndex;
    int32_t m_LightmapSize;
    bool m_DrawTreesAndFoliage;
    bool m_CollectDetailPatches;
    brask::Ref<Material> m_MaterialTemplate;
    intptr_t m_TerrainInstance;

    // The script constructor: the settings' defaults.
    void Ctor();

    TerrainData* get_terrainData();
    void set_terrainData(TerrainData* value);
    float get_treeDistance();
    void set_treeDistance(float value);
    float get_treeBillboardDistance();
    void set_treeBillboardDistance(float value);
    float get_treeCrossFadeLength();
    void set_treeCrossFadeLength(float value);
    int32_t get_treeMaximumFullLODCount();
    void set_treeMaximumFullLODCount(int32_t value);
    float get_detailObjectDistance();
    void set_detailObjectDistance(float value);
    float get_detailObjectDensity();
    void set_detailObjectDensity(float value);
    float get_heightmapPixelError();
    void set_heightmapPixelError(float value);
    int32_t get_heightmapMaximumLOD();
    void set_heightmapMaximumLOD(int32_t value);
    float get_basemapDistance();
    void set_basemapDistance(float value);
    float get_splatmapDistance() { return get_basemapDistance(); }
    void set_splatmapDistance(float value) { set_basemapDistance(value); }
    bool get_castShadows();
    void set_castShadows(bool value);
    int32_t get_lightmapIndex();
    void set_lightmapIndex(int32_t value);
    int32_t get_lightmapSize();
    void set_lightmapSize(int32_t value);
    bool get_drawTreesAndFoliage();
    void set_drawTreesAndFoliage(bool value);
    bool get_collectDetailPatches();
    void set_collectDetailPatches(bool value);
    Material* get_materialTemplate();
    void set_materialTemplate(Material* value);
    TerrainRenderFlags get_editorRenderFlags();
    void set_editorRenderFlags(TerrainRenderFlags value);

    float SampleHeight(Vector3 worldPosition);
    void AddTreeInstance(TreeInstance instance);
    // Null neighbours are passed as none.
    void SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom);
    Vector3 GetPosition();
    void Flush();
    void RemoveTrees(Vector2 position, float radius, int32_t prototypeIndex);
    void ApplyDelayedHeightmapModification();

    // The most recently enabled terrain still enabled, or null; every enabled terrain in order.
    static Terrain* get_activeTerrain();
    static brask::Array<brask::Ref<Terrain>>* get_activeTerrains();
    // A new game object "Terrain" with a terrain and a terrain collider sharing `assignTerrain`.
    static GameObject* CreateTerrainGameObject(TerrainData* assignTerrain);
    // Re-registers every active terrain with its terrain data; one without data is disabled.
    static void ReconnectTerrainData();

    // Engine messages.
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnTerrainChanged(TerrainChangedFlags flags);
    void SetLightmapIndex(int32_t value);
    void ShiftLightmapIndex(int32_t offset);

    // The native instance, made from the fields when missing.
    intptr_t get_InstanceObject();

private:
    template <class T, class Slots> T Synced(T& field, Slots& slots);
    template <class T, class Slots> T* SyncedReference(brask::Ref<T>& field, Slots& slots);
    template <class Field, class T, class Slots> void Store(Field& field, T value, Slots& slots);
};

// The native bodies of the internal calls (before the runtime starts), and the classes (once it
// runs).
void RegisterTerrainInternalCalls();
void RegisterTerrainScriptingClasses();
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::TerrainChangedFlags)
BRASK_ENUM(KestoEngine::TerrainRenderFlags)
