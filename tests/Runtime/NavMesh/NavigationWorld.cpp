/*
 * Sets up the managers that navigation components rely on and steps them by hand on a clock that
 * moves only in Frame. SetUp registers the time manager and layers and renews the navigation
 * manager; LoadScene then adds the settings and, given bytes, the asset. TearDown undoes this,
 * clearing each context pointer before destroying its object. Tile and Nearest read the asset, so
 * they need a LoadScene with bytes first.
 */
#include "tests/Runtime/NavMesh/NavigationWorld.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshCarving.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/TestGameObjects.h"
#include "tools/navmesh/NavMeshTileBuilder.h"

namespace
{
// At file scope because the time source is installed as a plain function, which has no fixture
// object to read from.
double gNow = 10.0;
double VirtualNow()
{
    return gNow;
}

class NavigationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartEngineClassesWithMessagesOnce();
        ManagerContextInitializeClasses();
    }
};
// Registered during static initialisation, so it is in place before the tests run. The test
// framework owns the object and deletes it.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new NavigationEnvironment());
} // namespace

void NavigationWorld::SetUp()
{
    m_Field = navmesh::BuildOpenField(1, 1, 20.0F, 20);
    // Rewound before the source is installed, so a test starts at 10 seconds however far the
    // previous one advanced.
    gNow = 10.0;
    SetTimeSinceStartupSource(&VirtualNow);
    m_Time = Produce<TimeManager>();
    SetManagerPtrInContext(ManagerContext::kTimeManager, m_Time);
    m_Time->ResetTime();
    m_Layers = Produce<NavMeshLayers>();
    SetManagerPtrInContext(ManagerContext::kNavMeshLayers, m_Layers);
    // A fresh manager for every test.
    CleanupNavMeshManager();
    InitializeNavMeshManager();
}

void NavigationWorld::TearDown()
{
    // Game objects go first, while the managers, settings and asset their components were created
    // with still exist.
    DestroyAllGameObjectsAndComponents();
    // Null unless the test called LoadScene. The settings name the asset, so they are destroyed
    // before it.
    if (m_Settings != nullptr)
    {
        SetManagerPtrInContext(ManagerContext::kNavMeshSettings, nullptr);
        DestroySingleObject(m_Settings);
    }
    if (m_Asset != nullptr)
        DestroySingleObject(m_Asset);
    CleanupNavMeshManager();
    InitializeNavMeshManager();
    SetManagerPtrInContext(ManagerContext::kNavMeshLayers, nullptr);
    DestroySingleObject(m_Layers);
    SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
    DestroySingleObject(m_Time);
    SetTimeSinceStartupSource(nullptr);
    // A fresh terrain manager for the next test.
    TerrainManager::CleanupClass();
    TerrainManager::InitializeClass();
}

// Call at most once per test: the fixture keeps one asset and one settings object, and TearDown
// destroys just those. With null bytes the settings are still registered, but name no mesh.
void NavigationWorld::LoadScene(const std::vector<unsigned char>* bytes)
{
    if (bytes != nullptr)
    {
        m_Asset = Produce<NavMesh>();
        m_Asset->SetMeshData(*bytes);
    }
    m_Settings = Produce<NavMeshSettings>();
    m_Settings->SetNavMesh(bytes != nullptr ? m_Asset : nullptr);
    SetManagerPtrInContext(ManagerContext::kNavMeshSettings, m_Settings);
    // Comes last, so that the settings wake with their mesh assigned and already registered in the
    // context.
    m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
}

NavMeshAgent* NavigationWorld::NewAgent(float x, float z, int avoidance)
{
    // Created inactive, so the position and the component's fields are set before Activate brings
    // the agent to life; NewObstacle and NewLink follow the same order.
    GameObject* go = NewGameObjectWithTransform("agent", false);
    go->GetTransformPtr()->SetPosition(Vector3f(x, 0.0F, z));
    NavMeshAgent* agent = Produce<NavMeshAgent>();
    agent->m_ObstacleAvoidanceType = avoidance;
    go->AddComponentInternal(agent);
    go->Activate();
    return agent;
}

NavMeshObstacle* NavigationWorld::NewObstacle(const Vector3f& position, bool carve, float threshold)
{
    GameObject* go = NewGameObjectWithTransform("obstacle", false);
    go->GetTransformPtr()->SetPosition(position);
    NavMeshObstacle* obstacle = Produce<NavMeshObstacle>();
    obstacle->m_Carve = carve;
    obstacle->m_MoveThreshold = threshold;
    go->AddComponentInternal(obstacle);
    go->Activate();
    return obstacle;
}

Transform* NavigationWorld::NewPoint(const Vector3f& position)
{
    GameObject* go = NewGameObjectWithTransform("point", true);
    go->GetTransformPtr()->SetPosition(position);
    return go->GetTransformPtr();
}

OffMeshLink* NavigationWorld::NewLink(const Vector3f& start, const Vector3f& end, bool autoUpdate, dtPolyRef baked)
{
    // Both end points are separate objects, reachable through the link's m_Start and m_End, so a
    // test can move them later.
    Transform* a = NewPoint(start);
    Transform* b = NewPoint(end);
    GameObject* go = NewGameObjectWithTransform("link", false);
    OffMeshLink* link = Produce<OffMeshLink>();
    link->m_Start = a;
    link->m_End = b;
    link->m_AutoUpdatePositions = autoUpdate;
    link->m_DtPolyRef = baked;
    go->AddComponentInternal(link);
    go->Activate();
    return link;
}

void NavigationWorld::Frame(float dt)
{
    // The clock moves first, then the time manager, then navigation, so the step runs on the new
    // time. From 10.0, a default frame leads to 10.02.
    gNow += dt;
    m_Time->Update();
    GetNavMeshManager().Update();
}

const dtMeshTile* NavigationWorld::Tile() const
{
    // The field from SetUp is 1 by 1 tiles, so slot 0 holds all of it.
    return m_Asset->GetInternalNavMesh()->getTile(0);
}

NavMeshCarving& NavigationWorld::Carving() const
{
    return *GetNavMeshManager().GetCarvingSystem();
}

dtPolyRef NavigationWorld::Nearest(float x, float z, float extent) const
{
    const float c[3] = {x, 0.0F, z};
    // The box reaches one unit above and below height 0, whatever the extent. Nearest(5, 5, 0.5)
    // searches x and z from 4.5 to 5.5.
    const float ext[3] = {extent, 1.0F, extent};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    m_Asset->GetInternalNavMeshQuery()->findNearestPoly(c, ext, &filter, &ref, nullptr);
    return ref;
}
