// The player walks navigation agents on its virtual clock: scenes written by the project's writer
// are loaded into the running player, whose navigation step (installed by the scene settings'
// class initialisation) moves one agent to its destination, a crowd of 200 to theirs, the same way
// with and without worker threads, and drops the crowd when a scene names no mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/Threads/JobScheduler.h"
#include "tests/Acceptance/NavMeshFixtures.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

namespace accept
{
// No script classes of their own.
void RegisterTestScripts() {}
} // namespace accept

namespace
{
const std::string& FixtureFolder()
{
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}

std::string Scene(const char* name)
{
    return (std::filesystem::path(FixtureFolder()) / name).string();
}

NavMeshAgent* FindAgent(const std::string& name)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(GameObject), &objects);
    for (Object* object : objects)
        if (name == object->GetName())
            return static_cast<GameObject*>(object)->QueryComponent<NavMeshAgent>();
    return nullptr;
}

// One pass as the navigation step left it.
struct PassRecord
{
    float dt;
    float x, speed, transformX;
};
std::vector<PassRecord> gRecords;
NavMeshAgent* gWatched = nullptr;
PlayerLoopCallbacks::Callback gInstalled = nullptr;

void RecordingNavMeshUpdate()
{
    gInstalled();
    if (gWatched == nullptr || gWatched->GetCrowdAgent() == nullptr)
        return;
    const dtCrowdAgent* a = gWatched->GetCrowdAgent();
    gRecords.push_back({GetTimeManager().GetDeltaTime(), a->npos[0], std::sqrt(dtVdot(a->vel, a->vel)),
                        gWatched->GetGameObject().GetTransformPtr()->GetPosition().x});
}

// The lattice spot (i, j) of the crowd scene's destination for the spot an agent starts on:
// (i xor 3, j xor 1) where that stays on the lattice, a one-to-one map within blocks of 4 x 2.
Vector3f DestinationFor(const Vector3f& start)
{
    const int i = static_cast<int>(std::lround((start.x - accept::kLatticeOrigin) / accept::kLatticeStep));
    const int j = static_cast<int>(std::lround((start.z - accept::kLatticeOrigin) / accept::kLatticeStep));
    const int di = (i ^ 3) < accept::kLatticeSide ? (i ^ 3) : i;
    const int dj = (j ^ 1) < accept::kLatticeSide ? (j ^ 1) : j;
    return Vector3f(accept::kLatticeOrigin + accept::kLatticeStep * di, 0.0f,
                    accept::kLatticeOrigin + accept::kLatticeStep * dj);
}

std::vector<NavMeshAgent*> CrowdAgents()
{
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < accept::kCrowdAgents; ++i)
        agents.push_back(FindAgent("Agent" + std::to_string(i)));
    return agents;
}

class PlayerNavigation : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_NAVMESH_FIXTURES) + " " + FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixtures were not written or the player did not start"; }
    void TearDown() override
    {
        if (gInstalled != nullptr)
            gPlayerLoopCallbacks.NavMeshUpdate = gInstalled;
        gInstalled = nullptr;
        gWatched = nullptr;
        if (TimeManager* time = GetTimeManagerPtr())
            time->SetTimeScale(1.0f);
    }
    static inline bool s_Launched = false;
};

TEST_F(PlayerNavigation, TheLayersLoadWithTheGlobalManagersAndTheStepIsInstalled)
{
    NavMeshLayers* layers = GetNavMeshLayersPtr();
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->GetLayer(2).name, "Jump");
    EXPECT_FLOAT_EQ(layers->GetLayerCost(2), 2.0f);
    EXPECT_NE(gPlayerLoopCallbacks.NavMeshUpdate, nullptr);
    EXPECT_NE(GetNavMeshManagerPtr(), nullptr);
    EXPECT_EQ(accept::FindLine(accept::JournalLines(), "Loading manager failed, creating from code 126"), -1);
}

TEST_F(PlayerNavigation, OneAgentAcceleratesWalksAndStopsExactlyAtItsDestination)
{
    accept::LoadScene(Scene(accept::kOneAgentScene));
    NavMeshAgent* walker = FindAgent("Walker");
    ASSERT_NE(walker, nullptr);
    ASSERT_TRUE(walker->InCrowd());
    const Vector3f start = walker->GetGameObject().GetTransformPtr()->GetPosition();
    ASSERT_TRUE(walker->SetDestination(start + Vector3f(10.0f, 0.0f, 0.0f)));
    const Vector3f target = walker->GetDestinationOnMesh();

    gRecords.clear();
    gWatched = walker;
    gInstalled = gPlayerLoopCallbacks.NavMeshUpdate;
    ASSERT_NE(gInstalled, nullptr);
    gPlayerLoopCallbacks.NavMeshUpdate = &RecordingNavMeshUpdate;
    ASSERT_TRUE(accept::RunPasses(600));
    gPlayerLoopCallbacks.NavMeshUpdate = gInstalled;
    gInstalled = nullptr;

    ASSERT_GT(gRecords.size(), 100u);
    float x = start.x, speed = 0.0f;
    int checked = 0;
    for (const PassRecord& r : gRecords)
    {
        if (target.x - r.x < 1.0f || r.dt == 0.0f)
            break;
        EXPECT_NEAR(r.speed, std::min(speed + 8.0f * r.dt, 3.5f), 1e-5f) << "pass " << checked;
        EXPECT_NEAR(r.x, x + speed * r.dt, 1e-5f) << "pass " << checked;
        EXPECT_EQ(r.transformX, r.x) << "the transform follows";
        x = r.x;
        speed = r.speed;
        ++checked;
    }
    EXPECT_GT(checked, 50);
    EXPECT_FLOAT_EQ(speed, 3.5f) << "it reached its top speed";
    const dtCrowdAgent* a = walker->GetCrowdAgent();
    EXPECT_EQ(a->npos[0], target.x);
    EXPECT_EQ(a->npos[2], target.z);
    EXPECT_EQ(a->vel[0], 0.0f);
    EXPECT_EQ(a->vel[2], 0.0f);
    EXPECT_EQ(walker->GetGameObject().GetTransformPtr()->GetPosition().x, target.x);

    // A pass with delta time 0 moves nothing.
    ASSERT_TRUE(walker->SetDestination(start));
    ASSERT_TRUE(accept::RunPasses(20));
    const float crowdX = walker->GetCrowdAgent()->npos[0];
    const float transformX = walker->GetGameObject().GetTransformPtr()->GetPosition().x;
    ASSERT_LT(crowdX, target.x - 0.5f) << "walking back";
    GetTimeManager().SetTimeScale(0.0f);
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(GetTimeManager().GetDeltaTime(), 0.0f);
    EXPECT_EQ(walker->GetCrowdAgent()->npos[0], crowdX);
    EXPECT_EQ(walker->GetGameObject().GetTransformPtr()->GetPosition().x, transformX);
    GetTimeManager().SetTimeScale(1.0f);
}

TEST_F(PlayerNavigation, TwoHundredAgentsReachTheirDestinationsAndWorkersChangeNothing)
{
    accept::LoadScene(Scene(accept::kCrowdScene));
    std::vector<NavMeshAgent*> agents = CrowdAgents();
    for (NavMeshAgent* agent : agents)
    {
        ASSERT_NE(agent, nullptr);
        ASSERT_TRUE(agent->InCrowd());
        ASSERT_TRUE(agent->SetDestination(DestinationFor(agent->GetGameObject().GetTransformPtr()->GetPosition())));
    }
    ASSERT_TRUE(accept::RunPasses(600));
    int arrived = 0;
    for (NavMeshAgent* agent : agents)
    {
        const dtCrowdAgent* a = agent->GetCrowdAgent();
        const Vector3f goal = agent->GetDestinationOnMesh();
        const float dx = a->npos[0] - goal.x, dz = a->npos[2] - goal.z;
        if (std::sqrt(dx * dx + dz * dz) <= a->params.radius && a->vel[0] == 0.0f && a->vel[2] == 0.0f)
            ++arrived;
    }
    EXPECT_EQ(arrived, accept::kCrowdAgents);

    // The same scene with no worker and with three: bit-identical positions after 100 frames.
    std::vector<std::vector<float>> positions;
    for (int workers : {0, 3})
    {
        JobScheduler scheduler(workers, 4);
        accept::LoadScene(Scene(accept::kCrowdScene));
        dtCrowd* crowd = GetNavMeshManager().GetCrowdSystem();
        ASSERT_NE(crowd, nullptr);
        crowd->setJobScheduler(&scheduler);
        agents = CrowdAgents();
        for (NavMeshAgent* agent : agents)
            ASSERT_TRUE(agent->SetDestination(DestinationFor(agent->GetGameObject().GetTransformPtr()->GetPosition())));
        ASSERT_TRUE(accept::RunPasses(100));
        EXPECT_EQ(crowd->getLastJobCount(), workers == 0 ? 1 : 4);
        std::vector<float> p;
        for (NavMeshAgent* agent : agents)
            p.insert(p.end(), agent->GetCrowdAgent()->npos, agent->GetCrowdAgent()->npos + 3);
        positions.push_back(p);
        crowd->setJobScheduler(nullptr);
    }
    ASSERT_EQ(positions[0].size(), positions[1].size());
    EXPECT_EQ(std::memcmp(positions[0].data(), positions[1].data(), positions[0].size() * sizeof(float)), 0);
}

TEST_F(PlayerNavigation, ASceneWhoseSettingsNameNoMeshLeavesNoCrowd)
{
    accept::LoadScene(Scene(accept::kOneAgentScene));
    ASSERT_NE(GetNavMeshManager().GetCrowdSystem(), nullptr);
    accept::LoadScene(Scene(accept::kNoAssetScene));
    EXPECT_EQ(GetNavMeshManager().GetCrowdSystem(), nullptr);
    NavMeshAgent* stray = FindAgent("Stray");
    ASSERT_NE(stray, nullptr);
    EXPECT_FALSE(stray->InCrowd());
    EXPECT_EQ(FindAgent("Walker"), nullptr);
    ASSERT_TRUE(accept::RunPasses(2));
}
} // namespace
