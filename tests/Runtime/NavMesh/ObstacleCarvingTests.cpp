// Navigation obstacles in the crowd and in the carving system, driven through the manager's step.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeHelper.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshCarving.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "tests/Runtime/NavMesh/NavMeshFixtures.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
double gObstacleNow = 10.0;
double ObstacleNow()
{
    return gObstacleNow;
}

class ObstacleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        ManagerContextInitializeClasses();
        Object::CallInitializeClass();
        GameObject::InitializeMessageHandlers();
    }
};
const ::testing::Environment* const kObstacleEnvironment =
    ::testing::AddGlobalTestEnvironment(new ObstacleEnvironment());

template <class T> T* NewObject()
{
    T* object = static_cast<T*>(Object::Produce(T::kClassID));
    object->Reset();
    return object;
}

// A scene with one flat 20-unit tile of 20 x 20 squares and its settings.
class ObstacleWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gObstacleNow = 10.0;
        SetTimeSinceStartupSource(&ObstacleNow);
        m_Time = NewObject<TimeManager>();
        SetManagerPtrInContext(ManagerContext::kTimeManager, m_Time);
        m_Time->ResetTime();
        m_Layers = NewObject<NavMeshLayers>();
        SetManagerPtrInContext(ManagerContext::kNavMeshLayers, m_Layers);
        CleanupNavMeshManager();
        InitializeNavMeshManager();
        m_Asset = NewObject<NavMesh>();
        m_Asset->SetMeshData(m_Field);
        m_Settings = NewObject<NavMeshSettings>();
        m_Settings->SetNavMesh(m_Asset);
        SetManagerPtrInContext(ManagerContext::kNavMeshSettings, m_Settings);
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void TearDown() override
    {
        DestroyAllGameObjectsAndComponents();
        SetManagerPtrInContext(ManagerContext::kNavMeshSettings, nullptr);
        DestroySingleObject(m_Settings);
        DestroySingleObject(m_Asset);
        CleanupNavMeshManager();
        InitializeNavMeshManager();
        SetManagerPtrInContext(ManagerContext::kNavMeshLayers, nullptr);
        DestroySingleObject(m_Layers);
        SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
        DestroySingleObject(m_Time);
        SetTimeSinceStartupSource(nullptr);
    }

    NavMeshObstacle* NewObstacle(const Vector3f& position, bool carve, float threshold = 0.0F)
    {
        GameObject* go = NewGameObjectWithTransform("obstacle", false);
        go->GetTransformPtr()->SetPosition(position);
        NavMeshObstacle* obstacle = NewObject<NavMeshObstacle>();
        obstacle->m_Carve = carve;
        obstacle->m_MoveThreshold = threshold;
        go->AddComponentInternal(obstacle);
        go->Activate();
        return obstacle;
    }

    void Frame()
    {
        gObstacleNow += 0.02;
        m_Time->Update();
        GetNavMeshManager().Update();
    }

    const dtMeshTile* Tile() const { return m_Asset->GetInternalNavMesh()->getTile(0); }
    NavMeshCarving& Carving() const { return *GetNavMeshManager().GetCarvingSystem(); }

    dtPolyRef Nearest(float x, float z, float extent) const
    {
        const float c[3] = {x, 0.0F, z};
        const float ext[3] = {extent, 1.0F, extent};
        dtQueryFilter filter;
        dtPolyRef ref = 0;
        m_Asset->GetInternalNavMeshQuery()->findNearestPoly(c, ext, &filter, &ref, nullptr);
        return ref;
    }

    std::vector<unsigned char> m_Field = navmesh::BuildOpenField(1, 1, 20.0F, 20);
    TimeManager* m_Time = nullptr;
    NavMeshLayers* m_Layers = nullptr;
    NavMesh* m_Asset = nullptr;
    NavMeshSettings* m_Settings = nullptr;
};
} // namespace

TEST_F(ObstacleWorld, DimensionsAreKeptPositiveAndScaledByTheLargerHorizontalAxis)
{
    NavMeshObstacle* obstacle = NewObstacle(Vector3f(5, 0, 5), false);
    obstacle->m_Radius = 0.0F;
    obstacle->m_Height = -1.0F;
    obstacle->m_MoveThreshold = -2.0F;
    obstacle->CheckConsistency();
    EXPECT_FLOAT_EQ(obstacle->m_Radius, 0.00001F);
    EXPECT_FLOAT_EQ(obstacle->m_Height, 0.00001F);
    EXPECT_EQ(obstacle->m_MoveThreshold, 0.0F);
    obstacle->SetRadius(0.5F);
    obstacle->SetHeight(2.0F);
    obstacle->GetGameObject().GetTransformPtr()->SetLocalScale(Vector3f(2, 3, -4));
    const Vector3f d = obstacle->GetScaledDimensions();
    EXPECT_FLOAT_EQ(d.x, 2.0F);
    EXPECT_FLOAT_EQ(d.y, 6.0F);
    EXPECT_EQ(obstacle->CalculateSupportedMessages(), 32);
}

TEST_F(ObstacleWorld, ACylinderObstacleJoinsTheCrowdAndTakesRigidBodyVelocity)
{
    NavMeshObstacle* obstacle = NewObstacle(Vector3f(5, 0, 5), false);
    EXPECT_TRUE(obstacle->InCrowd());
    EXPECT_EQ(GetNavMeshManager().GetCrowdSystem()->getObstacleCount(), 1);
    EXPECT_EQ(Carving().GetRecordCount(), 0U);
    Vector3f velocity(1, 0, 2);
    obstacle->GetGameObject().SendMessage(kDidVelocityChange, &velocity, ClassID_Vector3);
    EXPECT_EQ(obstacle->GetVelocity().z, 2.0F);
    obstacle->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_FALSE(obstacle->InCrowd());
    EXPECT_EQ(GetNavMeshManager().GetObstacles().size(), 0U);
}

TEST_F(ObstacleWorld, ACarvingBoxIsCutOutAndRestoredWhenItLeaves)
{
    const int storedPolys = Tile()->header->polyCount;
    const int storedVerts = Tile()->header->vertCount;
    NavMeshObstacle* obstacle = NewObstacle(Vector3f(10, 0, 10), true);
    EXPECT_FALSE(obstacle->InCrowd());
    ASSERT_EQ(Carving().GetRecordCount(), 1U);
    EXPECT_NE(Nearest(10, 10, 0.5F), 0U);
    Frame();
    EXPECT_EQ(Carving().GetRestoredTileCount(), 1);
    EXPECT_NE(Tile()->header->polyCount, storedPolys);
    EXPECT_EQ(Tile()->header->bvNodeCount, 0);
    // The box (0.5, 2, 0.5) grown by the walkable radius: nothing walkable inside.
    EXPECT_EQ(Nearest(10, 10, 0.6F), 0U);
    EXPECT_NE(Nearest(14, 14, 0.5F), 0U);
    // Still: no tile work.
    Frame();
    EXPECT_EQ(Carving().GetRestoredTileCount(), 1);

    obstacle->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_EQ(Carving().GetRecordCount(), 0U);
    EXPECT_EQ(Carving().GetDirtyBoundsCount(), 1U);
    Frame();
    EXPECT_EQ(Carving().GetRestoredTileCount(), 2);
    EXPECT_EQ(Carving().GetDirtyBoundsCount(), 0U);
    EXPECT_EQ(Tile()->header->polyCount, storedPolys);
    EXPECT_EQ(Tile()->header->vertCount, storedVerts);
    EXPECT_NE(Nearest(10, 10, 0.5F), 0U);
}

TEST_F(ObstacleWorld, TheMoveThresholdDecidesWhenABoxIsCutAgain)
{
    struct Case
    {
        float threshold;
        float step;
        std::vector<int> restoredAfterEachMove;
    };
    const Case cases[] = {{0.0F, 0.1F, {2, 3, 4}}, {1.0F, 0.4F, {1, 1, 2}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.threshold);
        const int before = Carving().GetRestoredTileCount();
        NavMeshObstacle* obstacle = NewObstacle(Vector3f(10, 0, 10), true, c.threshold);
        Frame();
        Transform* t = obstacle->GetGameObject().GetTransformPtr();
        for (size_t k = 0; k < c.restoredAfterEachMove.size(); ++k)
        {
            t->SetPosition(t->GetPosition() + Vector3f(c.step, 0, 0));
            Frame();
            EXPECT_EQ(Carving().GetRestoredTileCount() - before, c.restoredAfterEachMove[k]) << k;
        }
        obstacle->GetGameObject().Deactivate(kNormalDeactivate);
        Frame();
    }
}
