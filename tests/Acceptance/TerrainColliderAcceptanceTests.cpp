// A solid terrain in the running player: the collider scene of make-terrain-fixtures loaded
// through the level load; scripts' Physics.Raycast meets the heightmap along its diagonal and
// follows the terrain's move without its turn, a ray meets a tree's capsule and reports the
// terrain collider, and destroying the terrain data releases the shapes before the height field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/TerrainCollider.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Terrain/TerrainData.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/physics/Physics.h"
#include "stand-ins/physics-kit/PhysicsKit.h"
#include "tests/Acceptance/FixtureScenes.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/TerrainFixtures.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace K = KestoEngine;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PlayerTerrainCollider : public ::testing::Test
{
protected:
    // Runs once for the suite. The fixture tool must finish before the player starts, and the &&
    // skips the launch when the tool returns a non-zero code. The outcome is kept in s_Launched so
    // that each test's SetUp can report it.
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_TERRAIN_FIXTURES) + " " + accept::SuiteFixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    // The scene is loaded afresh for each test, because one test moves the terrain and the other
    // destroys its data. A failed ASSERT here keeps the test body from running, so the bodies use
    // m_Collider without a null check.
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the fixtures were not written or the player did not start";
        accept::LoadScene((std::filesystem::path(accept::SuiteFixtureFolder()) / accept::kColliderScene).string());
        GameObject* go = accept::FindGameObjectNamed("Terrain");
        ASSERT_NE(go, nullptr);
        m_Collider = go->QueryComponent<TerrainCollider>();
        ASSERT_NE(m_Collider, nullptr);
        ASSERT_NE(m_Collider->GetShape(), nullptr) << "the loaded collider is solid";
    }
    // A script's ray; the hit's collider as the engine's instance id (0 for none).
    static bool Ray(const Vector3f& from, const Vector3f& direction, float& distance, int& colliderID)
    {
        K::RaycastHit hit{};
        // On a miss the function returns before writing to distance or colliderID, so the caller's
        // values stay as they were.
        if (!K::Physics::Raycast(K::Vector3(from.x, from.y, from.z), K::Vector3(direction.x, direction.y, direction.z),
                                 hit, kInfinity, -1))
            return false;
        distance = hit.distance();
        // The script-side collider is resolved to its engine object, so that its id can be
        // compared with m_Collider->GetInstanceID().
        colliderID = hit.collider() != nullptr
                         ? ReadOnlyScriptingObjectOfType<Collider>(hit.collider()).GetReference().GetInstanceID()
                         : 0;
        return true;
    }

    static bool s_Launched;
    TerrainCollider* m_Collider = nullptr;
};
bool PlayerTerrainCollider::s_Launched = false;

TEST_F(PlayerTerrainCollider, ScriptRaysMeetTheHeightmapAndFollowTheMoveNotTheTurn)
{
    struct Case
    {
        float x, z, height;
    };
    // (3.5, 4.5) lies in the first triangle of cell (1, 1): 4 along the diagonal, 2 across it.
    const Case cases[] = {{3.5f, 4.5f, 4.0f}, {2.5f, 5.25f, 2.0f}, {4.5f, 6.75f, 6.0f}};
    // The peak of 8 at sample (2, 2) stands at x 4, z 6. (2.5, 5.25) is a quarter and three
    // quarters into cell (1, 1), so the smaller share gives 8 × 0.25 = 2. (4.5, 6.75) is a quarter
    // into cell (2, 2) both ways, giving 8 × 0.75 = 6. Cells split along the other diagonal would
    // give 0 and 4 here.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        float distance = 0.0f;
        int id = 0;
        ASSERT_TRUE(Ray(Vector3f(c.x, 100, c.z), Vector3f(0, -1, 0), distance, id));
        EXPECT_NEAR(distance, 100.0f - c.height, 1e-5f);
        EXPECT_EQ(id, m_Collider->GetInstanceID());
    }
    Transform& transform = *m_Collider->GetGameObject().GetTransformPtr();
    transform.SetPosition(Vector3f(10, 5, -4));
    // A quarter turn about y. The rays below add just the offset (10, -4) to x and z, so they find
    // the same heights only if the shape ignores this turn. No pass runs in between, so the query
    // must already see the new position.
    transform.SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707963f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        float distance = 0.0f;
        int id = 0;
        ASSERT_TRUE(Ray(Vector3f(c.x + 10, 100, c.z - 4), Vector3f(0, -1, 0), distance, id));
        EXPECT_NEAR(distance, 100.0f - c.height - 5.0f, 1e-4f) << "5 higher";
    }
}

TEST_F(PlayerTerrainCollider, ATreeCapsuleAnswersForTheTerrainAndGoesBeforeTheField)
{
    // The terrain is 32 × 32766 × 48; the tree at (0.5, 0, 0.5) gets radius 2 × 0.5 = 1 at x 16.
    float distance = 0.0f;
    int id = 0;
    // The tree stands at x 16, z 24. Its capsule is centred at y 2 × 1.5 = 3, the ray's height,
    // and its near side is at 16 - 1 = 15. The peak at z 6 is far from this line.
    ASSERT_TRUE(Ray(Vector3f(0, 3, 24), Vector3f(1, 0, 0), distance, id));
    EXPECT_NEAR(distance, 15.0f, 1e-4f);
    EXPECT_EQ(id, m_Collider->GetInstanceID());
    ASSERT_EQ(m_Collider->GetTreeShapes().size(), 1u);

    TerrainData* data = m_Collider->GetTerrainData();
    ASSERT_NE(data, nullptr);
    // Recording spans just the destruction, so the calls counted below all come from it.
    physicskit::StartRecording();
    DestroySingleObject(data);
    physicskit::StopRecording();
    EXPECT_EQ(m_Collider->GetShape(), nullptr);
    EXPECT_TRUE(m_Collider->GetTreeShapes().empty());
    int releases = 0, fieldAt = -1, lastActor = -1;
    for (const physicskit::Call& call : physicskit::RecordedCalls())
    {
        const std::string op = call.op;
        // lastActor is the zero-based index of the latest actor release, while fieldAt is the
        // number of actors released before the field. Two actors and then the field give 1 and 2.
        // A field released between them would give 1 and 1, and one never released leaves -1, so
        // both fail the check.
        if (op == "NxScene::releaseActor")
            lastActor = releases++;
        if (op == "NxPhysicsSDK::releaseHeightField")
            fieldAt = releases;
    }
    EXPECT_EQ(releases, 2) << "the field's actor and the tree's";
    EXPECT_GT(fieldAt, lastActor) << "the field goes last";
    // The count covers the whole SDK, so a height field left behind by an earlier test's scene
    // would fail this too.
    EXPECT_EQ(GetDynamicsSDK()->getNbHeightFields(), 0);
}
} // namespace
