#pragma once
// One terrain in a scene: its terrain data and drawing settings, its neighbouring terrains, and
// one set of renderers (patches, trees, details) per camera that looks at it. The terrain
// component owns it, pushes its settings into it and registers it with the terrain manager while
// enabled; the manager culls and submits it for each camera.
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class DetailRenderer;
class GameObject;
class Material;
class TerrainData;
class TerrainRenderer;
class TreeRenderer;

// Which parts are drawn.
enum TerrainRenderFlags
{
    kTerrainRenderHeightmap = 1,
    kTerrainRenderTrees = 2,
    kTerrainRenderDetails = 4,
    kTerrainRenderAll = 7,
};

class TerrainInstance
{
public:
    struct Renderer
    {
        Camera* camera = nullptr;
        std::unique_ptr<TerrainRenderer> terrain;
        std::unique_ptr<TreeRenderer> trees;
        std::unique_ptr<DetailRenderer> details;
        int lastUsedFrame = 0;
        Renderer();
        Renderer(Renderer&&) noexcept;
        Renderer& operator=(Renderer&&) noexcept;
        ~Renderer();
    };

    explicit TerrainInstance(GameObject* gameObject);
    ~TerrainInstance();
    TerrainInstance(const TerrainInstance&) = delete;
    TerrainInstance& operator=(const TerrainInstance&) = delete;

    void OnEnable();
    void OnDisable();
    Vector3f GetPosition() const;
    // Destroys every renderer entry (trees, patches, details).
    void Flush();
    // Drops the entries of cameras gone or unused for more than 100 frames.
    void GarbageCollectRenderers();
    // Applies the changes the terrain data reported since the last cull.
    void FlushDirty();
    // The current camera's entry, made when missing; null when the camera does not see the layer or
    // there is no terrain data.
    Renderer* GetRenderer();
    TerrainRenderer* GetTerrainRendererDontCreate();
    void SetLightmapIndex(int index);
    void SetLightmapSize(int) {}
    void SetDetailObjectDensity(float density);
    void ApplyDelayedHeightmapModification();
    void OnTerrainChanged(int flags);
    void SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right, TerrainInstance* bottom);
    // The height above the terrain's own origin under the point.
    float SampleHeight(const Vector3f& point) const;

    // The position the renderers were built at: a change rebuilds them.
    bool UpdatePosition();
    TerrainData* GetTerrainData() const { return m_TerrainData.Resolve(); }
    void SetTerrainData(PPtr<TerrainData> data) { m_TerrainData = data; }
    GameObject* GetGameObject() const { return m_GameObject; }
    int GetLayer() const;
    std::vector<Renderer>& GetRenderers() { return m_Renderers; }
    TerrainInstance* GetNeighbor(int direction) const { return m_Neighbors[direction]; }

    PPtr<TerrainData> m_TerrainData;
    float m_HeightmapPixelError = 5.0F;
    int m_HeightmapMaximumLOD = 0;
    float m_SplatMapDistance = 1000.0F;
    int m_LightmapIndex = -1;
    int m_LightmapSize = 1024;
    float m_TreeDistance = 5000.0F;
    float m_TreeBillboardDistance = 50.0F;
    float m_TreeCrossFadeLength = 5.0F;
    int m_TreeMaximumFullLODCount = 50;
    float m_DetailObjectDistance = 80.0F;
    float m_DetailObjectDensity = 1.0F;
    bool m_CastShadows = true;
    bool m_DrawTreesAndFoliage = true;
    bool m_CollectDetailPatches = true;
    PPtr<Material> m_MaterialTemplate;
    uint32_t m_RenderFlags = kTerrainRenderAll;
    uint32_t m_DirtyFlags = 0;

    // The neighbour directions: left -x, right +x, bottom -z, top +z.
    enum NeighborDirection
    {
        kLeft = 0,
        kRight = 1,
        kBottom = 2,
        kTop = 3,
    };

private:
    Vector3f m_LastPosition = Vector3f(0.0F, 0.0F, 0.0F);
    GameObject* m_GameObject;
    TerrainInstance* m_Neighbors[4] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<Renderer> m_Renderers;
};
