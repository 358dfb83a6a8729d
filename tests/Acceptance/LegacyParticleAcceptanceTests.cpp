// The legacy particle components in the running player (OpenGL ES 3.0 on Mesa), on scenes written
// by make-particle-fixtures and loaded as a level: a one-shot ellipsoid emitter's billboard covers
// exactly the 16 x 16 pixels in the middle of its camera's 64 x 64 target; a falling particle
// turns back at a box collider's top and each bounce reaches the scripts of both objects once;
// an autodestructing effect's game object goes once its particles have died. The frame read back
// is written as a PNG into the folder KESTO_PARTICLE_FRAMES names, or into the suite's folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <algorithm>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Mono/MonoScript.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/ParticleFixtures.h"
#include "tests/Acceptance/ParticleFrames.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

// One "OnParticleCollision" a recorder received: its own object, the argument's, the pass.
struct SeenParticleHit
{
    std::string object;
    std::string other;
    int pass;
};
int gLegacyPass = 0;
std::vector<SeenParticleHit>& SeenParticleHits()
{
    static std::vector<SeenParticleHit> seen;
    return seen;
}

namespace game
{
class ParticleHitRecorder : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ParticleHitRecorder, KestoEngine::ZedaDurerurod)
public:
    void OnParticleCollision(KestoEngine::GameObject* other)
    {
        SeenParticleHits().push_back(
            {Utf8(get_gameObject()->get_name()), other != nullptr ? Utf8(other->get_name()) : "(null)", gLegacyPass});
    }

private:
    static std::string Utf8(brask::String* text) { return text != nullptr ? text->ToUTF8() : std::string(); }
};
void ParticleHitRecorder::Register(brask::ClassBuilder<ParticleHitRecorder>& c)
{
    c.Name("", "ParticleHitRecorder").Method("OnParticleCollision", &ParticleHitRecorder::OnParticleCollision);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::ParticleHitRecorder::StaticClass();
}

void PrepareTestScripts()
{
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::ParticleHitRecorder::StaticClass()));
}
} // namespace accept

namespace
{
using accept::ComponentOf;
using accept::Fixture;
using accept::FixtureFolder;

bool AddRecorder(GameObject& go)
{
    auto* wrapper = static_cast<KestoEngine::GameObject*>(Scripting::ScriptingWrapperFor(&go));
    return wrapper != nullptr && wrapper->AddComponent(brask::String::New("ParticleHitRecorder")) != nullptr;
}

class PlayerLegacyParticles : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(testfolders::SuitePath("frames"));
        const std::string command = std::string(KESTO_MAKE_PARTICLE_FIXTURES) + " " + FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
        if (s_Launched)
            accept::PrepareTestScripts();
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }

    static inline bool s_Launched = false;
};

TEST_F(PlayerLegacyParticles, OneBillboardCoversExactlyTheMiddleSixteenPixels)
{
    accept::LoadScene(Fixture(accept::kLegacyQuadScene));
    ParticleEmitter* emitter = ComponentOf<ParticleEmitter>(accept::kLegacyQuadObject);
    ASSERT_NE(emitter, nullptr);
    ASSERT_NE(ComponentOf<ParticleRenderer>(accept::kLegacyQuadObject), nullptr);
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_EQ(1u, emitter->GetParticles().size());
    const accept::Target target = accept::ReadTarget("Particle Camera", "legacy-quad.png");
    ASSERT_EQ(accept::kParticleTargetSize, target.size);
    ASSERT_FALSE(target.rgba.empty());
    const int white[3] = {255, 255, 255};
    int wrong = 0;
    for (int y = 0; y < target.size; ++y)
        for (int x = 0; x < target.size; ++x)
        {
            const bool inside = x >= 24 && x <= 39 && y >= 24 && y <= 39;
            const bool ok = accept::IsColour(target.Pixel(x, y), inside ? white : accept::kParticleBackground);
            if (!ok && ++wrong <= 8)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") reads " << int(target.Pixel(x, y)[0]) << ", "
                              << int(target.Pixel(x, y)[1]) << ", " << int(target.Pixel(x, y)[2]);
        }
    EXPECT_EQ(0, wrong);
}

TEST_F(PlayerLegacyParticles, AParticleBouncesOffABoxAndBothScriptsHearEachBounceOnce)
{
    accept::LoadScene(Fixture(accept::kLegacyBounceScene));
    GameObject* fountain = accept::GameObjectNamed(accept::kLegacyFountainObject);
    GameObject* ground = accept::GameObjectNamed(accept::kLegacyGroundObject);
    ASSERT_NE(fountain, nullptr);
    ASSERT_NE(ground, nullptr);
    ASSERT_TRUE(AddRecorder(*fountain));
    ASSERT_TRUE(AddRecorder(*ground));
    ParticleEmitter* emitter = fountain->QueryComponent<ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    SeenParticleHits().clear();

    int bounces = 0;
    std::vector<int> bouncePasses;
    float lowest = 1e9f;
    float previousVy = 0.0f;
    // While the bounces are still high: later the particle settles into a hop every pass.
    for (int pass = 0; pass < 100; ++pass)
    {
        gLegacyPass = pass;
        ASSERT_TRUE(accept::RunPasses(1));
        ASSERT_EQ(1u, emitter->GetParticles().size());
        const Particle& p = emitter->GetParticles()[0];
        lowest = std::min(lowest, p.position.y);
        if (previousVy < 0.0f && p.velocity.y > 0.0f)
        {
            ++bounces;
            bouncePasses.push_back(pass);
        }
        previousVy = p.velocity.y;
    }
    EXPECT_GE(bounces, 3) << "the particle turns back at the box's top again and again";
    EXPECT_GT(lowest, 0.0f) << "never below the top";
    // Each bounce: the collider's side first, then the box's, each with the other object.
    ASSERT_EQ(size_t(2 * bounces), SeenParticleHits().size());
    for (size_t i = 0; i + 1 < SeenParticleHits().size(); i += 2)
    {
        const SeenParticleHit& a = SeenParticleHits()[i];
        const SeenParticleHit& b = SeenParticleHits()[i + 1];
        EXPECT_EQ(accept::kLegacyFountainObject, a.object);
        EXPECT_EQ(accept::kLegacyGroundObject, a.other);
        EXPECT_EQ(accept::kLegacyGroundObject, b.object);
        EXPECT_EQ(accept::kLegacyFountainObject, b.other);
        EXPECT_EQ(a.pass, b.pass);
        EXPECT_EQ(bouncePasses[i / 2], a.pass) << "the messages come in the pass of the bounce";
    }
}

TEST_F(PlayerLegacyParticles, AnAutodestructingEffectIsGoneWithinTwoPassesOfItsLastParticle)
{
    accept::LoadScene(Fixture(accept::kLegacyAutodestructScene));
    GameObject* puff = accept::GameObjectNamed(accept::kLegacyPuffObject);
    ASSERT_NE(puff, nullptr);
    const int id = puff->GetInstanceID();
    ParticleEmitter* emitter = puff->QueryComponent<ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    int lastAlivePass = -1, emptyPasses = 0;
    bool emitted = false;
    for (int pass = 0; pass < 300 && Object::IDToPointer(id) != nullptr; ++pass)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        if (Object::IDToPointer(id) == nullptr)
            break;
        const size_t count = emitter->GetParticles().size();
        if (count > 0)
        {
            emitted = true;
            EXPECT_EQ(0, emptyPasses) << "no emission after the particles died";
            lastAlivePass = pass;
        }
        else if (emitted)
            ++emptyPasses;
    }
    EXPECT_TRUE(emitted);
    EXPECT_GT(lastAlivePass, 20) << "the particles live about a second";
    EXPECT_EQ(nullptr, Object::IDToPointer(id));
    // The pass after the death finds the array empty and queues the destruction, which the
    // delayed calls of the pass after that carry out.
    EXPECT_LE(emptyPasses, 2) << "gone within two passes of the last particle's death";
}
} // namespace
