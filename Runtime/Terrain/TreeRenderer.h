#pragma once
// The trees of one terrain for one camera. Their batches, billboards and scene nodes come later:
// the renderer keeps its place and lightmap and draws nothing yet.
#include <vector>

#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class Light;
class TreeDatabase;

class TreeRenderer
{
public:
    TreeRenderer(TreeDatabase& database, const Vector3f& position, int lightmapIndex)
        : m_Database(database), m_Position(position), m_LightmapIndex(lightmapIndex)
    {
    }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    const Vector3f& GetPosition() const { return m_Position; }

    void Render(Camera&, const std::vector<Light*>&, float, float, float, int, int) {}
    void ReloadTrees() {}
    void CollectTreeRenderers(ITerrainManager::SceneNodeArray&, dynamic_array<AABB>&) {}

private:
    TreeDatabase& m_Database;
    Vector3f m_Position;
    int m_LightmapIndex;
};
