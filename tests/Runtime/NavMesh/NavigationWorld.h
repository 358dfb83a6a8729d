#pragma once
// A scene for the navigation components' tests: the time manager on a virtual clock, the area
// layers, a fresh navigation manager per test, and on request scene settings naming a mesh asset.
// Game objects made here are destroyed after each test.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"

class NavMesh;
class NavMeshAgent;
class NavMeshCarving;
class NavMeshLayers;
class NavMeshObstacle;
class NavMeshSettings;
class OffMeshLink;
class TimeManager;
class Transform;

template <class T> T* Produce()
{
    T* object = static_cast<T*>(Object::Produce(T::kClassID));
    object->Reset();
    return object;
}

class NavigationWorld : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scene whose settings name an asset of these bytes (none: no asset).
    void LoadScene(const std::vector<unsigned char>* bytes);
    // One flat 20-unit tile of 20 x 20 squares.
    void LoadField() { LoadScene(&m_Field); }

    NavMeshAgent* NewAgent(float x, float z, int avoidance = 4);
    NavMeshObstacle* NewObstacle(const Vector3f& position, bool carve, float threshold = 0.0F);
    // An active game object holding only a transform at `position`.
    Transform* NewPoint(const Vector3f& position);
    // A link between two new points, baked onto `baked` when that is not 0, loaded and enabled.
    OffMeshLink* NewLink(const Vector3f& start, const Vector3f& end, bool autoUpdate, dtPolyRef baked = 0);

    // One frame of `dt` seconds through the manager's step.
    void Frame(float dt = 0.02F);

    const dtMeshTile* Tile() const;
    NavMeshCarving& Carving() const;
    // The nearest polygon to (x, 0, z) within a box of half-extents (extent, 1, extent), or 0.
    dtPolyRef Nearest(float x, float z, float extent) const;

    std::vector<unsigned char> m_Field;
    TimeManager* m_Time = nullptr;
    NavMeshLayers* m_Layers = nullptr;
    NavMesh* m_Asset = nullptr;
    NavMeshSettings* m_Settings = nullptr;
};
