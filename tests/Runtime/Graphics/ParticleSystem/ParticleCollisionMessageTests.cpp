// "OnParticleCollision" reaching script behaviours at the frame's end: the particle system's and
// the hit object's behaviours each get one message per hit body with the other's game object, two
// colliders of one rigid body give one pair, and a collider destroyed before delivery gives none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/BehaviourScriptWorld.h"
#include "tests/Support/ParticleFrameDriver.h"
#include "tests/Support/ParticleHitSheet.h"
#include "tests/Support/ScriptPhysicsWorld.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"

namespace particlemessages
{
// Records each message with the name of the game object it names.
class Catcher : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Catcher, KestoEngine::ZedaDurerurod)
public:
    // The recorded text names the receiver first, as in "box hit by particles". A receiver without
    // an engine object is written as "?" and a missing other object as "(null)", so a bad delivery
    // shows up as a failed comparison of strings.
    void OnParticleCollision(KestoEngine::GameObject* other)
    {
        ::Object* engine = other != nullptr ? Scripting::GetCachedPtrFromScriptingWrapper(other) : nullptr;
        ::Object* self = Scripting::GetCachedPtrFromScriptingWrapper(this);
        // The cached pointer comes back as a plain Object; a behaviour is a Component, which is
        // what makes this cast valid and leads to the game object's name.
        const std::string own = self != nullptr ? static_cast<::Component*>(self)->GetGameObject().GetName() : "?";
        RecordedFrames::Record(own + " hit by " + (engine != nullptr ? engine->GetName() : "(null)"));
    }
};
void Catcher::Register(brask::ClassBuilder<Catcher>& c)
{
    c.Name("Game", "Catcher").Method("OnParticleCollision", &Catcher::OnParticleCollision);
}
} // namespace particlemessages

namespace
{
using particlemessages::Catcher;

class ParticleMessageEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartBehaviourScriptWorld([] { Catcher::StaticClass(); });
    }
};
// GoogleTest takes ownership of the environment, so it must not be deleted here. The constant
// exists for its initialiser, which registers the environment before the tests run.
const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ParticleMessageEnvironment());

class ParticleCollisionMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recorder is static and outlives a test, so messages from an earlier test would
        // otherwise turn up in Recorded().
        RecordedFrames::ResetFrames();
        m_Scope = std::make_unique<PhysicsManagerScope>();
    }
    void TearDown() override
    {
        // Jobs are finished first, since the next step destroys the systems they work on; the
        // physics scope goes last, after the colliders made under it.
        ParticleSystem::SyncJobs();
        DestroyAllGameObjectsAndComponents();
        m_Scope.reset();
    }
    static GameObject* Object(const char* name, const Vector3f& position)
    {
        GameObject* go = NewGameObjectWithTransform(name);
        go->GetTransformPtr()->SetPosition(position);
        return go;
    }
    static void Catch(GameObject* go)
    {
        AddScriptBehaviour(go, reinterpret_cast<ScriptingClass*>(Catcher::StaticClass()), true, kActivateAwakeFromLoad);
    }
    static BoxCollider* Box(GameObject* go, const Vector3f& centre)
    {
        auto* box = static_cast<BoxCollider*>(AddComponent(*go, ClassID(BoxCollider)));
        // One unit wide, the box covers x from -0.5 to 0.5 around its centre and so takes in the
        // particles' -0.49 to 0.49. Centred at z = 0.25 it reaches from 0.2 to 0.3.
        box->SetSize(Vector3f(1.0f, 2.0f, 0.1f));
        box->SetCenter(centre);
        return box;
    }
    // Fifty playing world-space particles a step short of z = 0.25, moving +z at 10 per second,
    // spread over x from -0.49 to 0.49; energy loss 1 kills each that hits.
    ParticleSystem& Particles()
    {
        GameObject* go = Object("particles", Vector3f(0, 0, 0));
        auto* system = static_cast<ParticleSystem*>(AddComponent(*go, ClassID(ParticleSystem)));
        testsupport::MakeKillOnHitSystem(*system);
        testsupport::PlayFiftyParticleSheet(*system);
        return *system;
    }
    // Drops the part of each tag from '@' on; a tag without '@' stays whole, because substr then
    // runs to the end. Sorting makes the result independent of delivery order, so expected lists
    // must be written in alphabetical order.
    static std::vector<std::string> Recorded()
    {
        std::vector<std::string> plain;
        for (const std::string& tag : RecordedFrames::gEvents)
            plain.push_back(tag.substr(0, tag.find('@')));
        std::sort(plain.begin(), plain.end());
        return plain;
    }

    std::unique_ptr<PhysicsManagerScope> m_Scope;
};

TEST_F(ParticleCollisionMessages, FiftyHitsOnOneStaticBoxGiveOneMessageEachWay)
{
    testsupport::ParticleFrameDriver driver(2);
    GameObject* box = Object("box", Vector3f(0, 0, 0));
    Box(box, Vector3f(0, 0, 0.25f));
    Catch(box);
    ParticleSystem& system = Particles();
    Catch(&system.GetGameObject());
    driver.Frame(0.02f);
    EXPECT_EQ(0u, system.GetParticleCount()) << "every particle hit";
    EXPECT_EQ((std::vector<std::string>{"box hit by particles", "particles hit by box"}), Recorded());
}

TEST_F(ParticleCollisionMessages, TwoCollidersOfOneBodyGiveOnePair)
{
    testsupport::ParticleFrameDriver driver(2);
    GameObject* body = Object("body", Vector3f(0, 0, 0));
    // The two halves meet at x = 0 (-0.5 to 0 and 0 to 0.5), so the sheet strikes both colliders
    // and a message per collider would give four entries instead of two.
    Box(body, Vector3f(-0.25f, 0, 0.25f))->SetSize(Vector3f(0.5f, 2.0f, 0.1f));
    Box(body, Vector3f(0.25f, 0, 0.25f))->SetSize(Vector3f(0.5f, 2.0f, 0.1f));
    auto* rigidbody = static_cast<Rigidbody*>(AddComponent(*body, ClassID(Rigidbody)));
    // A kinematic body is not moved by gravity or impacts, so the boxes stay in the particles'
    // path.
    rigidbody->SetIsKinematic(true);
    Catch(body);
    ParticleSystem& system = Particles();
    Catch(&system.GetGameObject());
    driver.Frame(0.02f);
    EXPECT_EQ(0u, system.GetParticleCount());
    EXPECT_EQ((std::vector<std::string>{"body hit by particles", "particles hit by body"}), Recorded());
}

TEST_F(ParticleCollisionMessages, ColliderDestroyedBeforeDeliveryIsSkipped)
{
    testsupport::ParticleFrameDriver driver(2);
    GameObject* gone = Object("gone", Vector3f(0, 0, 0));
    // Without a rigid body the two boxes count as separate hits on separate game objects, so one
    // can vanish while the other still gets its messages.
    BoxCollider* goneBox = Box(gone, Vector3f(-0.25f, 0, 0.25f));
    goneBox->SetSize(Vector3f(0.5f, 2.0f, 0.1f));
    GameObject* kept = Object("kept", Vector3f(0, 0, 0));
    Box(kept, Vector3f(0.25f, 0, 0.25f))->SetSize(Vector3f(0.5f, 2.0f, 0.1f));
    Catch(kept);
    ParticleSystem& system = Particles();
    Catch(&system.GetGameObject());
    // The frame is driven by hand, because the collider has to be destroyed between the recording
    // of the hits and their delivery.
    GetTimeManager().SetTime(0.0);
    GetTimeManager().SetTime(0.02);
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::SyncJobs(); // the hits are recorded
    // Just the collider is destroyed; its game object lives on, yet "particles hit by gone" must
    // not appear.
    DestroyObjectHighLevel(goneBox);
    ParticleSystem::EndUpdateAll();
    // The particles that hit the destroyed box are dead as well: skipping a message does not undo
    // the hit.
    EXPECT_EQ(0u, system.GetParticleCount());
    EXPECT_EQ((std::vector<std::string>{"kept hit by particles", "particles hit by kept"}), Recorded());
}
} // namespace
