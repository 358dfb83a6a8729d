/*
 * Keeps one set of three renderers for each camera that draws the terrain, in a vector that
 * GetRenderer searches and extends for the current camera. The manager's cull calls
 * UpdatePosition, GarbageCollectRenderers, FlushDirty and then GetRenderer, so outdated entries go
 * before a new one is made. Most changes reported through OnTerrainChanged wait in m_DirtyFlags
 * until FlushDirty, while tree edits go to the tree database first and then straight to the live
 * renderers.
 */
#include "Runtime/Terrain/TerrainInstance.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Math/Vector2.h"

// Defined here, where the three renderer types are complete: the header only declares them, and
// unique_ptr needs the full type to destroy its object.
TerrainInstance::Renderer::Renderer() = default;
TerrainInstance::Renderer::Renderer(Renderer&&) noexcept = default;
TerrainInstance::Renderer& TerrainInstance::Renderer::operator=(Renderer&&) noexcept = default;
// The resets fix the order by hand. Left to the language, the members would go in reverse of their
// declaration: details, trees, patches.
TerrainInstance::Renderer::~Renderer()
{
    // Trees, patches, details.
    trees.reset();
    terrain.reset();
    details.reset();
}

namespace
{
int CurrentFrame()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFrameCount() : 0;
}
} // namespace

TerrainInstance::TerrainInstance(GameObject* gameObject) : m_GameObject(gameObject) {}

TerrainInstance::~TerrainInstance()
{
    Flush();
}

void TerrainInstance::OnEnable()
{
    if (TerrainData* data = GetTerrainData())
        data->AddUser(m_GameObject);
}

void TerrainInstance::OnDisable()
{
    if (TerrainData* data = GetTerrainData())
        data->RemoveUser(m_GameObject);
}

Vector3f TerrainInstance::GetPosition() const
{
    const Transform* transform = m_GameObject != nullptr ? m_GameObject->GetTransformPtr() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0F, 0.0F, 0.0F);
}

int TerrainInstance::GetLayer() const
{
    return m_GameObject != nullptr ? m_GameObject->GetLayer() : 0;
}

// The renderers are given the position when they are built, so a moved terrain drops them and
// GetRenderer builds new ones. The comparison is exact: the smallest move counts.
bool TerrainInstance::UpdatePosition()
{
    const Vector3f position = GetPosition();
    if (position.x == m_LastPosition.x && position.y == m_LastPosition.y && position.z == m_LastPosition.z)
        return false;
    m_LastPosition = position;
    Flush();
    return true;
}

void TerrainInstance::Flush()
{
    m_Renderers.clear();
}

void TerrainInstance::GarbageCollectRenderers()
{
    // The unsigned difference stays right when the frame counter wraps. An entry last used in
    // frame 50 is kept in frame 150 (age 100) and dropped in frame 151.
    const uint32_t frame = static_cast<uint32_t>(CurrentFrame());
    m_Renderers.erase(std::remove_if(m_Renderers.begin(), m_Renderers.end(),
                                     [frame](const Renderer& r) {
                                         return r.camera == nullptr ||
                                                frame - static_cast<uint32_t>(r.lastUsedFrame) > 100u;
                                     }),
                      m_Renderers.end());
}

void TerrainInstance::FlushDirty()
{
    const uint32_t flags = m_DirtyFlags;
    for (Renderer& r : m_Renderers)
    {
        // Reads only the nodes' errors again; the patch meshes stay as they are.
        if ((flags & TerrainData::DelayedHeightmapUpdate) != 0)
            r.terrain->ReloadPrecomputedError();
        if ((flags & (TerrainData::Heightmap | TerrainData::TreeInstances)) != 0)
            r.trees->ReloadTrees();
        if ((flags & TerrainData::Heightmap) != 0)
        {
            r.details->ReloadAllDetails();
            r.terrain->ReloadAll();
        }
    }
    // Cleared even when there are no entries, since a renderer made later is built from the
    // terrain data as it is then.
    m_DirtyFlags = 0;
}

// The result points into m_Renderers and holds only until an entry is added or removed. Finding an
// entry also stamps it with the current frame, which keeps GarbageCollectRenderers from dropping
// it.
TerrainInstance::Renderer* TerrainInstance::GetRenderer()
{
    RenderManager* renderManager = GetRenderManagerPtr();
    Camera* camera = renderManager != nullptr ? renderManager->GetCurrentCameraPtr() : nullptr;
    // The layer is a bit number: layer 8 tests bit 256 of the camera's mask.
    if (camera == nullptr || (camera->GetCullingMask() & (1u << GetLayer())) == 0)
        return nullptr;
    const int frame = CurrentFrame();
    for (Renderer& r : m_Renderers)
    {
        if (r.camera != camera)
            continue;
        if (r.terrain->GetTerrainData() != nullptr)
        {
            r.lastUsedFrame = frame;
            return &r;
        }
        // The entry's terrain data no longer resolves. Flush empties the vector being walked, so
        // the loop has to end here, and r must not be used again.
        Flush();
        break;
    }
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return nullptr;
    const Vector3f position = GetPosition();
    Renderer entry;
    entry.camera = camera;
    entry.terrain = std::make_unique<TerrainRenderer>(m_GameObject != nullptr ? m_GameObject->GetInstanceID() : 0,
                                                      m_TerrainData, position, m_LightmapIndex);
    entry.trees = std::make_unique<TreeRenderer>(data->GetTreeDatabase(), position, m_LightmapIndex);
    entry.details = std::make_unique<DetailRenderer>(m_TerrainData, position, m_LightmapIndex);
    entry.lastUsedFrame = frame;
    // Growing the vector moves the entries but not the renderers they own, so pointers to a
    // TerrainRenderer held by neighbours stay good.
    m_Renderers.push_back(std::move(entry));
    return &m_Renderers.back();
}

// A lookup without side effects: no entry is made and lastUsedFrame is left alone. The manager
// uses it to reach neighbouring terrains without building renderers for them.
TerrainRenderer* TerrainInstance::GetTerrainRendererDontCreate()
{
    RenderManager* renderManager = GetRenderManagerPtr();
    Camera* camera = renderManager != nullptr ? renderManager->GetCurrentCameraPtr() : nullptr;
    if (camera == nullptr || (camera->GetCullingMask() & (1u << GetLayer())) == 0)
        return nullptr;
    for (Renderer& r : m_Renderers)
        if (r.camera == camera)
            return r.terrain.get();
    return nullptr;
}

void TerrainInstance::SetLightmapIndex(int index)
{
    m_LightmapIndex = index;
    for (Renderer& r : m_Renderers)
    {
        r.terrain->SetLightmapIndex(index);
        r.trees->SetLightmapIndex(index);
        r.details->SetLightmapIndex(index);
    }
}

void TerrainInstance::SetDetailObjectDensity(float density)
{
    // Clamped before the comparison, so asking for 1.5 when 1 is stored costs no rebuild.
    density = std::clamp(density, 0.0F, 1.0F);
    if (density == m_DetailObjectDensity)
        return;
    m_DetailObjectDensity = density;
    for (Renderer& r : m_Renderers)
        r.details->ReloadAllDetails();
}

void TerrainInstance::ApplyDelayedHeightmapModification()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    std::vector<int> changed;
    data->GetHeightmap().RecomputeInvalidPatches(changed);
    if (changed.empty())
        return;
    for (Renderer& r : m_Renderers)
    {
        // New errors steer the next choice of levels and new boxes its distances; the meshes are
        // kept. A node whose error is infinite gets new vertices at each draw, which stops once a
        // finite error is read here.
        r.terrain->ReloadPrecomputedError();
        r.terrain->ReloadBounds();
        r.details->ReloadAllDetails();
    }
}

void TerrainInstance::AddTreeInstance(const TreeInstance& tree)
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    TreeDatabase& database = data->GetTreeDatabase();
    // Has to be read before AddTree, after which the list is no longer empty.
    const bool wasEmpty = database.GetInstances().empty();
    if (!database.AddTree(tree))
        return;
    const Vector3f position = GetPosition();
    for (Renderer& r : m_Renderers)
    {
        // A renderer made over no trees may be inert: the first tree gets a new one.
        if (wasEmpty)
            r.trees = std::make_unique<TreeRenderer>(database, position, m_LightmapIndex);
        else
            r.trees->InjectTree(database.GetInstances().back());
    }
}

void TerrainInstance::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex)
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    if (data->GetTreeDatabase().RemoveTrees(position, radius, prototypeIndex) == 0)
        return;
    for (Renderer& r : m_Renderers)
        r.trees->RemoveTrees(Vector3f(position.x, position.y, 0.0F), radius, prototypeIndex);
}

// Dirty details are reloaded at once. A full flush then drops the entries and returns without
// recording this call's flags, as new renderers start from the current data; other flags add up
// until FlushDirty.
void TerrainInstance::OnTerrainChanged(int flags)
{
    if ((flags & TerrainData::RemoveDirtyDetailsImmediately) != 0)
        for (Renderer& r : m_Renderers)
            r.details->ReloadDirtyDetails();
    if ((flags & TerrainData::FlushEverythingImmediately) != 0)
    {
        Flush();
        return;
    }
    m_DirtyFlags |= static_cast<uint32_t>(flags);
}

// The parameters run left, top, right, bottom, unlike the enum, hence the named indices. The
// pointers are not owned, null means no neighbour, and the other terrains are not told.
void TerrainInstance::SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right,
                                   TerrainInstance* bottom)
{
    m_Neighbors[kLeft] = left;
    m_Neighbors[kTop] = top;
    m_Neighbors[kRight] = right;
    m_Neighbors[kBottom] = bottom;
}

float TerrainInstance::SampleHeight(const Vector3f& point) const
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return 0.0F;
    const Vector3f t = GetPosition();
    const Vector3f s = data->GetHeightmap().GetSize();
    // The point becomes a fraction of the terrain's size: with the terrain at x = 100 and 2000
    // wide, x = 600 gives 0.25. The range is not checked here.
    return data->GetHeightmap().GetInterpolatedHeight((point.x - t.x) / s.x, (point.z - t.z) / s.z);
}
