// Particle systems in the running player: a scene written by the project's writer brings a
// play-on-awake system with a fixed seed and random start values. Its arrays after 60 passes equal
// byte for byte the same file stepped by the particle frame driver with the delta times the
// player's particle updates used; a script's ParticleSystem.Stop() ends its emission, the system
// leaves the update list in the pass its last particle dies, and ParticleSystem.Play() restarts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Mono/MonoScript.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/ParticleSystem.h"
#include "tests/Acceptance/ParticleFixtures.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/ParticleFrameDriver.h"
#include "tests/Support/TestFolders.h"

// What the switch script does in its next Update.
enum class SparkCommand
{
    kNone,
    kStop,
    kPlay
};
SparkCommand gSparkCommand = SparkCommand::kNone;

namespace game
{
// Stops or plays its object's particle system through the script interface, once per command.
class SparkSwitch : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SparkSwitch, KestoEngine::ZedaDurerurod)
public:
    void Update()
    {
        auto* system = static_cast<KestoEngine::ParticleSystem*>(get_gameObject()->get_particleSystem());
        if (gSparkCommand == SparkCommand::kStop)
            system->Stop();
        else if (gSparkCommand == SparkCommand::kPlay)
            system->Play();
        gSparkCommand = SparkCommand::kNone;
    }
};
void SparkSwitch::Register(brask::ClassBuilder<SparkSwitch>& c)
{
    c.Name("", "SparkSwitch").Method("Update", &SparkSwitch::Update);
}
} // namespace game

namespace
{
using testsupport::ParticleBytes;
using testsupport::ParticleFrameDriver;

const std::string& FixtureFolder()
{
    // Written by the suite's set-up into the suite's folder.
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}

std::string SparksScene()
{
    return (std::filesystem::path(FixtureFolder()) / accept::kSparksScene).string();
}

// The one particle system of the loaded scene's "Sparks".
ParticleSystem* Sparks()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(GameObject), &objects);
    for (Object* object : objects)
        if (std::string(object->GetName()) == "Sparks")
            return static_cast<GameObject*>(object)->QueryComponent<ParticleSystem>();
    return nullptr;
}

// The delta time of each of the player's particle updates, read as the update starts.
std::vector<float> gParticleDeltaTimes;
PlayerLoopServices::Callback gInstalledBeginParticleUpdate = nullptr;

class PlayerParticles : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_PARTICLE_FIXTURES) + " " + FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
        if (s_Launched)
            CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::SparkSwitch::StaticClass()));
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }

    static inline bool s_Launched = false;
};

TEST_F(PlayerParticles, SixtyPassesEqualTheFrameDriverOnTheSameFileByteForByte)
{
    // The load's clean-up runs one particle update with the delta time the time manager holds.
    const float loadDeltaTime = GetTimeManager().GetDeltaTime();
    accept::LoadScene(SparksScene());
    ParticleSystem* played = Sparks();
    ASSERT_NE(played, nullptr);
    ASSERT_TRUE(played->IsPlaying()) << "play on awake";
    ASSERT_NE(played->GetManagerIndex(), -1);

    gParticleDeltaTimes.clear();
    gInstalledBeginParticleUpdate = gPlayerLoopServices.beginParticleUpdate;
    ASSERT_NE(gInstalledBeginParticleUpdate, nullptr);
    gPlayerLoopServices.beginParticleUpdate = [] {
        gParticleDeltaTimes.push_back(GetTimeManager().GetDeltaTime());
        gInstalledBeginParticleUpdate();
    };
    const bool ran = accept::RunPasses(60);
    gPlayerLoopServices.beginParticleUpdate = gInstalledBeginParticleUpdate;
    ASSERT_TRUE(ran);
    ASSERT_EQ(60u, gParticleDeltaTimes.size());
    const std::vector<unsigned char> inPlayer = ParticleBytes(*played);
    const size_t playedCount = played->GetParticleCount();
    ASSERT_GT(playedCount, 10u);
    // The start values are drawn: lifetimes and sizes differ from particle to particle.
    const ParticleSystemParticles& ps = played->GetParticles();
    EXPECT_GT(std::set<float>(ps.startLifetime.begin(), ps.startLifetime.end()).size(), 10u);
    EXPECT_GT(std::set<float>(ps.size.begin(), ps.size.end()).size(), 10u);

    // The same file again, stepped by the driver (no worker) with the same delta times (the
    // load's update, then the passes'), no pass of the player in between; the load replaces the played system's scene.
    // The time manager goes back to where the player had it after.
    TimeManager& time = GetTimeManager();
    const double playerTime = time.GetCurTime();
    const float playerFixedStep = time.GetFixedDeltaTime();
    {
        ParticleFrameDriver driver(0);
        ParticleFrameDriver::SetDeltaTime(loadDeltaTime);
        accept::LoadScene(SparksScene());
        ParticleSystem* driven = Sparks();
        ASSERT_NE(driven, nullptr);
        ASSERT_NE(driven->GetManagerIndex(), -1);
        for (float dt : gParticleDeltaTimes)
            driver.Frame(dt);
        EXPECT_EQ(playedCount, driven->GetParticleCount());
        EXPECT_TRUE(inPlayer == ParticleBytes(*driven)) << "the player's arrays and the driver's differ";
    }
    time.SetFixedDeltaTime(playerFixedStep);
    time.SetTime(playerTime);
    time.SetTime(playerTime);
}

TEST_F(PlayerParticles, ScriptStopEndsEmissionUnlistsWithTheLastParticleAndPlayRestarts)
{
    accept::LoadScene(SparksScene());
    ParticleSystem* system = Sparks();
    ASSERT_NE(system, nullptr);
    KestoEngine::GameObject* sparks = KestoEngine::GameObject::Find(brask::String::New("Sparks"));
    ASSERT_NE(sparks, nullptr);
    ASSERT_NE(sparks->AddComponent(brask::String::New("SparkSwitch")), nullptr);
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_GT(system->GetParticleCount(), 0u);
    ASSERT_TRUE(system->IsPlaying());

    gSparkCommand = SparkCommand::kStop;
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_EQ(SparkCommand::kNone, gSparkCommand) << "the script's Update ran";
    EXPECT_TRUE(system->IsStopped());
    EXPECT_TRUE(system->GetState().stopEmitting);
    // The longest lifetime is 1.2 s: 36 passes of 1/30 s. No particle is born; the list keeps the
    // system exactly while it has particles.
    size_t count = system->GetParticleCount();
    ASSERT_GT(count, 0u) << "stopping keeps the live particles";
    int passes = 0;
    while (count > 0 && passes < 60)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        ++passes;
        const size_t now = system->GetParticleCount();
        EXPECT_LE(now, count) << "pass " << passes << " after the stop";
        count = now;
        EXPECT_EQ(count > 0, system->GetManagerIndex() != -1) << "pass " << passes << " after the stop";
    }
    EXPECT_EQ(0u, count);
    EXPECT_FALSE(system->IsPlaying());
    ASSERT_TRUE(accept::RunPasses(3));
    EXPECT_EQ(0u, system->GetParticleCount());
    EXPECT_EQ(-1, system->GetManagerIndex());

    gSparkCommand = SparkCommand::kPlay;
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_NE(-1, system->GetManagerIndex());
    ASSERT_TRUE(accept::RunPasses(5));
    EXPECT_GT(system->GetParticleCount(), 0u) << "emission restarted";
    EXPECT_FALSE(system->GetState().stopEmitting);
}
} // namespace

namespace accept
{
void RegisterTestScripts()
{
    game::SparkSwitch::StaticClass();
}
} // namespace accept
