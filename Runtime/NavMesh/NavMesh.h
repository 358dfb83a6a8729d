#pragma once
// A scene's baked navigation mesh: the tile set as raw bytes and the terrains whose heights the
// mesh follows. `Create` turns the bytes into the live tile mesh, its query object and, when the
// mesh needs one, the height query.
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"
#include "Runtime/Serialize/SerializeTraits.h"

class dtNavMeshQuery;

struct HeightmapData
{
    DECLARE_SERIALIZE(HeightmapData)
    Vector3f position;        // the terrain's corner in world space
    PPtr<Object> terrainData; // the terrain's data asset
};

// Heights of ground polygons from the detail triangles and the listed terrains, whichever lies
// nearer to the point raised by the tile's walkable climb. Safe for concurrent use: it only reads.
class HeightMeshQuery : public dtHeightQuery
{
public:
    void Init(const std::vector<HeightmapData>* heightmaps, float verticalOffset);
    dtStatus getHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos, float* height) const override;
    bool GetGeometryHeight(const dtMeshTile* tile, const dtPoly* poly, const Vector3f& probe, float* height) const;
    bool GetTerrainHeight(const Vector3f& probe, float* height) const;
    float GetVerticalOffset() const { return m_VerticalOffset; }

private:
    const std::vector<HeightmapData>* m_Heightmaps = nullptr;
    float m_VerticalOffset = 0.0f;
};

class NavMesh : public NamedObject
{
    REGISTER_DERIVED_CLASS(NavMesh, NamedObject)
    DECLARE_OBJECT_SERIALIZE()

public:
    NavMesh(MemLabelId label, ObjectCreationMode mode);
    ~NavMesh() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Rebuilds the live objects from the bytes; "Creating NavMesh failed" when they do not load.
    void Create();
    void Cleanup();

    void SetMeshData(const std::vector<unsigned char>& data) { m_MeshData = data; }
    const std::vector<unsigned char>& GetMeshData() const { return m_MeshData; }
    std::vector<HeightmapData>& GetHeightmaps() { return m_Heightmaps; }
    const std::vector<HeightmapData>& GetHeightmaps() const { return m_Heightmaps; }

    dtNavMesh* GetInternalNavMesh() const { return m_NavMesh; }
    dtNavMeshQuery* GetInternalNavMeshQuery() const { return m_NavMeshQuery; }
    const HeightMeshQuery* GetHeightMeshQuery() const { return m_HeightMeshQuery; }

private:
    std::vector<unsigned char> m_MeshData;
    std::vector<HeightmapData> m_Heightmaps;
    dtNavMesh* m_NavMesh = nullptr;
    dtNavMeshQuery* m_NavMeshQuery = nullptr;
    HeightMeshQuery* m_HeightMeshQuery = nullptr;
};

void RegisterClass_NavMesh();
