#pragma once
// The grass and detail meshes of one terrain for one camera. Their patch meshes come later: the
// renderer keeps its place and lightmap and draws nothing yet.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class TerrainData;

class DetailRenderer
{
public:
    DetailRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex)
        : m_TerrainData(terrainData), m_Position(position), m_LightmapIndex(lightmapIndex)
    {
    }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    int GetLightmapIndex() const { return m_LightmapIndex; }

    void Render(Camera&, float, int, float, bool) {}
    void ReloadAllDetails() {}
    void ReloadDirtyDetails() {}

private:
    PPtr<TerrainData> m_TerrainData;
    Vector3f m_Position;
    int m_LightmapIndex;
};
