// Navigation obstacles in the crowd and in the carving system, driven through the manager's step.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshCarving.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "tests/Runtime/NavMesh/NavMeshFixtures.h"
#include "tests/Runtime/NavMesh/NavigationWorld.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// A scene with one flat 20-unit tile of 20 x 20 squares and its settings.
class ObstacleWorld : public NavigationWorld
{
protected:
    void SetUp() override
    {
        NavigationWorld::SetUp();
        LoadField();
    }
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

TEST_F(ObstacleWorld, ABoxWithoutRenderersIsTheCylindersBox)
{
    NavMeshObstacle* obstacle = NewObstacle(Vector3f(5, 0, 5), true);
    obstacle->SetRadius(0.75F);
    obstacle->SetHeight(3.0F);
    Matrix4x4f transform;
    Vector3f extents;
    obstacle->CalculateTransformAndSize(transform, extents);
    EXPECT_EQ(extents, Vector3f(0.75F, 3.0F, 0.75F));
    EXPECT_EQ(transform.GetPosition(), Vector3f(5, 0, 5));
}

TEST_F(ObstacleWorld, CarveReportsWhetherATileWasRestored)
{
    const int storedPolys = Tile()->header->polyCount;
    NavMeshObstacle* obstacle = NewObstacle(Vector3f(10, 0, 10), true, 1.0F);
    EXPECT_TRUE(Carving().Carve()) << "a new record is cut at once";
    EXPECT_EQ(Carving().GetRestoredTileCount(), 1);
    ASSERT_NE(Tile()->header->polyCount, storedPolys);

    // Below the threshold: no dirty bounds, no tile work.
    Transform* t = obstacle->GetGameObject().GetTransformPtr();
    t->SetPosition(Vector3f(10.5F, 0, 10));
    EXPECT_FALSE(Carving().Carve());
    EXPECT_EQ(Carving().GetDirtyBoundsCount(), 0U);
    EXPECT_EQ(Carving().GetRestoredTileCount(), 1);

    // Without an asset nothing happens and the removed box stays dirty.
    obstacle->GetGameObject().Deactivate(kNormalDeactivate);
    m_Settings->SetNavMesh(nullptr);
    EXPECT_FALSE(Carving().Carve());
    EXPECT_EQ(Carving().GetDirtyBoundsCount(), 1U);
    m_Settings->SetNavMesh(m_Asset);

    // Removing the only obstacle restores the tile and cuts nothing.
    EXPECT_TRUE(Carving().Carve());
    EXPECT_EQ(Carving().GetRestoredTileCount(), 2);
    EXPECT_EQ(Carving().GetDirtyBoundsCount(), 0U);
    EXPECT_EQ(Tile()->header->polyCount, storedPolys);
    EXPECT_FALSE(Carving().Carve());
}

// A field of 2 x 1 tiles of 10 units: tile boxes widened by the walkable radius 0.5, so tile 0's
// ends at x = 10.5 and tile 1's starts at 9.5.
class TwoTileWorld : public NavigationWorld
{
protected:
    void SetUp() override
    {
        NavigationWorld::SetUp();
        m_Field = navmesh::BuildOpenField(2, 1, 10.0F, 10);
        LoadField();
    }
};

TEST_F(TwoTileWorld, OnlyTilesTheBoxStrictlyOverlapsAreRestored)
{
    struct Case
    {
        float x;
        int restored;
    };
    // The box is 1 unit wide: at x = 11 it touches tile 0's box, at 10.9 it overlaps it.
    for (const Case& c : {Case{11.0F, 1}, Case{10.9F, 2}, Case{15.0F, 1}})
    {
        SCOPED_TRACE(c.x);
        const int before = Carving().GetRestoredTileCount();
        NavMeshObstacle* obstacle = NewObstacle(Vector3f(c.x, 0, 5), true);
        EXPECT_TRUE(Carving().Carve());
        EXPECT_EQ(Carving().GetRestoredTileCount() - before, c.restored);
        obstacle->GetGameObject().Deactivate(kNormalDeactivate);
        EXPECT_TRUE(Carving().Carve());
        EXPECT_EQ(Carving().GetRestoredTileCount() - before, 2 * c.restored);
    }
}

// A tile of 8 x 8 squares whose references hold exactly 64 polygons: a cut into more pieces is
// refused by the tile mesh.
class FullTileWorld : public NavigationWorld
{
protected:
    void SetUp() override
    {
        NavigationWorld::SetUp();
        m_Field = navmesh::BuildOpenField(1, 1, 8.0F, 8);
        LoadField();
    }
};

TEST_F(FullTileWorld, ACutTheTileMeshRefusesLeavesTheStoredTileInItsSlot)
{
    ASSERT_EQ(Tile()->header->polyCount, 64);
    NavMeshObstacle* obstacle = NewObstacle(Vector3f(4.2F, 0, 4), true);
    for (int move = 0; move < 2; ++move)
    {
        SCOPED_TRACE(move);
        Frame();
        ASSERT_NE(Tile()->header, nullptr) << "the slot is not left empty";
        EXPECT_EQ(Tile()->header->polyCount, 64);
        EXPECT_NE(Nearest(4.2F, 4.0F, 0.1F), 0U) << "uncut";
        obstacle->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(4.4F, 0, 4));
    }
    EXPECT_EQ(Carving().GetRestoredTileCount(), 2);
}
// A box centred on a square of a unit grid cuts it into pieces that add 3 polygons: on a tile of
// 4,094 squares (64 rows of 64, the last row two short) the cut needs 4,097.
class CrowdedTileWorld : public NavigationWorld
{
protected:
    void SetUp() override
    {
        NavigationWorld::SetUp();
        navmesh::TileInput tile;
        navmesh::AddGrid(tile, 0.0F, 0.0F, 0.0F, 1.0F, 64, 63);
        navmesh::AddGrid(tile, 0.0F, 63.0F, 0.0F, 1.0F, 62, 1);
        m_Field = navmesh::BuildTileSet(GridParams(64.0F, 1, 8192), std::vector<navmesh::TileInput>{tile});
        LoadField();
    }
};

TEST_F(CrowdedTileWorld, ACutOfMoreThan4096PolygonsIsReportedOnceAndLeavesTheTileUncut)
{
    ASSERT_EQ(Tile()->header->polyCount, 4094);
    LogCapture log;
    NewObstacle(Vector3f(10.5F, 0, 10.5F), true);
    Frame();
    EXPECT_EQ(LogCapture::Count("NavMesh carving failed. Too many polygons created (4097 where maximum is 4096)"), 1);
    EXPECT_EQ(LogCapture::Size(), 1U);
    EXPECT_EQ(Tile()->header->polyCount, 4094);
    EXPECT_NE(Nearest(10.5F, 10.5F, 0.1F), 0U) << "uncut";
    Frame();
    EXPECT_EQ(LogCapture::Size(), 1U) << "a still box is not cut again";
}

// The carving pass cuts the stored tile in one step; a restore followed by the cut of the restored
// tile must give the same bytes under the same reference.
TEST_F(ObstacleWorld, TheCarvingPassEqualsARestoreThenACut)
{
    NavMeshObstacle* obstacle = NewObstacle(Vector3f(9.3F, 0, 10.6F), true);
    obstacle->GetGameObject().GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.4F));
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        Frame();
        dtNavMesh* reference = dtAllocNavMesh();
        ASSERT_TRUE(dtStatusSucceed(reference->initTiles(m_Field.data(), static_cast<int>(m_Field.size()))));
        for (int restore = 0; restore <= pass; ++restore)
            reference->restoreTile(m_Field.data(), static_cast<int>(m_Field.size()), 0);
        const NavMeshCarving::ObstacleCarveInfo& record = Carving().GetRecord(0);
        CarveNavMeshTile(reference->getTile(0), *reference, 1, &record.carveData.transform, &record.carveData.extents,
                         &record.bounds);
        const dtMeshTile* expected = reference->getTile(0);
        ASSERT_NE(expected->header, nullptr);
        EXPECT_EQ(m_Asset->GetInternalNavMesh()->getTileRef(Tile()), reference->getTileRef(expected));
        ASSERT_EQ(Tile()->dataSize, expected->dataSize);
        EXPECT_EQ(std::vector<unsigned char>(Tile()->data, Tile()->data + Tile()->dataSize),
                  std::vector<unsigned char>(expected->data, expected->data + expected->dataSize));
        dtFreeNavMesh(reference);
        obstacle->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(9.6F, 0, 10.6F));
    }
}
