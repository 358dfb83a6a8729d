// Particle systems meeting the world in the running player: fifty particles hitting one static box
// in one frame give one "OnParticleCollision" to the system's and the box's script behaviours, each
// naming the other's game object; and a procedural-capable system whose renderer leaves the camera's
// view is culled, then fast-forwarded on its return to the count of a copy that stayed in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/ParticleFixtures.h"
#include "tests/Acceptance/ParticleFrames.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/ParticleHitSheet.h"
#include "tests/Support/TestScriptBehaviours.h"

// "<own object> hit by <other object>", in arrival order.
std::vector<std::string>& Hits()
{
    static std::vector<std::string> hits;
    return hits;
}

namespace game
{
class ParticleCatcher : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ParticleCatcher, KestoEngine::ZedaDurerurod)
public:
    void OnParticleCollision(KestoEngine::GameObject* other)
    {
        brask::String* own = get_gameObject()->get_name();
        brask::String* name = other != nullptr ? other->get_name() : nullptr;
        Hits().push_back((own != nullptr ? own->ToUTF8() : std::string("?")) + " hit by " +
                         (name != nullptr ? name->ToUTF8() : std::string("(null)")));
    }
};
void ParticleCatcher::Register(brask::ClassBuilder<ParticleCatcher>& c)
{
    c.Name("", "ParticleCatcher").Method("OnParticleCollision", &ParticleCatcher::OnParticleCollision);
}
} // namespace game

namespace accept
{
void RegisterTestScripts()
{
    game::ParticleCatcher::StaticClass();
}
} // namespace accept

namespace
{
class PlayerParticleWorld : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_PARTICLE_FIXTURES) + " " + accept::FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the fixtures were not written or the player did not start";
        Hits().clear();
    }
    void TearDown() override
    {
        ParticleSystem::SyncJobs();
        for (GameObject* go : m_Objects)
            DestroyObjectHighLevel(go);
        m_Objects.clear();
        accept::RunPasses(1);
    }
    GameObject* NewObject(const char* name, const Vector3f& position)
    {
        GameObject* go = &CreateGameObjectWithHideFlags(name, true, 0, "Transform", nullptr);
        go->GetTransformPtr()->SetPosition(position);
        m_Objects.push_back(go);
        return go;
    }
    static void Catch(GameObject* go)
    {
        AddScriptBehaviour(go, reinterpret_cast<ScriptingClass*>(game::ParticleCatcher::StaticClass()), true,
                           kInstantiateOrCreateFromCodeAwakeFromLoad);
    }
    static inline bool s_Launched = false;
    std::vector<GameObject*> m_Objects;
};

TEST_F(PlayerParticleWorld, FiftyHitsOnOneStaticBoxGiveOneMessageEachWay)
{
    GameObject* box = NewObject("box", Vector3f(0, 0, 0));
    auto* collider = static_cast<BoxCollider*>(AddComponent(*box, ClassID(BoxCollider)));
    collider->SetSize(Vector3f(1.0f, 2.0f, 0.1f));
    collider->SetCenter(Vector3f(0, 0, 0.25f));
    Catch(box);

    GameObject* emitter = NewObject("particles", Vector3f(0, 0, 0));
    auto* system = static_cast<ParticleSystem*>(AddComponent(*emitter, ClassID(ParticleSystem)));
    testsupport::MakeKillOnHitSystem(*system);
    Catch(emitter);
    ASSERT_TRUE(accept::RunPasses(1)); // the box joins the physics scene

    // Fifty particles a short step before the box's face, moving onto it at 10 units a second:
    // every one reaches it within the next frame.
    testsupport::PlayFiftyParticleSheet(*system);
    ASSERT_TRUE(accept::RunPassesUntil([&] { return system->GetParticleCount() == 0; }));
    ASSERT_TRUE(accept::RunPasses(1));
    std::vector<std::string> hits = Hits();
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ((std::vector<std::string>{"box hit by particles", "particles hit by box"}), hits);
}

TEST_F(PlayerParticleWorld, ASystemOutOfViewIsCulledAndCatchesUpOnItsReturn)
{
    accept::LoadScene(accept::Fixture(accept::kParticleQuadScene));
    // Two equal looping local-space systems with constant start values and no shape: the closed
    // form can rebuild either at any time. Both stand in the camera's view at first.
    ParticleSystem* systems[2];
    const char* names[2] = {"culled sparks", "kept sparks"};
    for (int i = 0; i < 2; ++i)
    {
        GameObject* go = NewObject(names[i], Vector3f(i == 0 ? -0.5f : 0.5f, 0, 0));
        auto* system = static_cast<ParticleSystem*>(AddComponent(*go, ClassID(ParticleSystem)));
        system->GetReadOnlyState().randomSeed = 7;
        system->GetReadOnlyState().playOnAwake = false;
        system->GetShapeModule().SetEnabled(false);
        system->GetEmissionModule().GetEmissionData().rate.scalar = 20.0f;
        system->GetInitialModule().GetLifeTimeCurve().scalar = 1.5f;
        system->GetInitialModule().GetSpeedCurve().scalar = 0.1f;
        system->GetInitialModule().SetGravityModifier(0.0f);
        system->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        AddComponent(*go, ClassID(ParticleSystemRenderer));
        ASSERT_TRUE(system->DetermineSupportsProcedural()) << names[i];
        systems[i] = system;
    }
    ParticleSystem& culled = *systems[0];
    ParticleSystem& kept = *systems[1];
    culled.Play();
    kept.Play();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return kept.GetParticleCount() > 15; }));

    // Out of every camera's view: culled by the visibility the next frame draws.
    Transform& away = *culled.GetGameObject().GetTransformPtr();
    away.SetPosition(Vector3f(1000, 0, 0));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return culled.GetState().culled; }));
    EXPECT_EQ(0u, culled.GetParticleCount()) << "cleared";
    EXPECT_EQ(-1, culled.GetManagerIndex()) << "no longer updated each frame";

    // Ten seconds of game time later, back in view.
    const double culledAt = GetTimeManager().GetCurTime();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return GetTimeManager().GetCurTime() >= culledAt + 10.0; }, 120.0));
    EXPECT_TRUE(culled.GetState().culled);
    EXPECT_EQ(0u, culled.GetParticleCount());
    away.SetPosition(Vector3f(-0.5f, 0, 0));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !culled.GetState().culled; }));
    EXPECT_NE(-1, culled.GetManagerIndex());
    EXPECT_NEAR(double(kept.GetParticleCount()), double(culled.GetParticleCount()), 1.0);
    EXPECT_TRUE(culled.GetState().playing);
}
} // namespace
