// Wind zones as trees and particles see them: the manager's list, directional and spherical
// zones on boxes, the particle module's push, and the gradient noise.
#include "Runtime/Terrain/PerlinNoise.h"
#include "Runtime/Terrain/Wind.h"

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ExternalForcesModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Zones made through NewZone are recorded in m_Objects and destroyed in TearDown, because the
// manager is shared by all tests in the process: a zone left over would add its wind to the next
// test's results and show up in Listed(). Push takes no zone either, so its result depends on
// which zones are enabled when it is called.
class WindTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void TearDown() override
    {
        for (GameObject* go : m_Objects)
            DestroyObjectHighLevel(go);
        m_Objects.clear();
    }
    // Mode and pulse are set while the zone is still unattached, so both are in place by the time
    // Activate makes its object live. The returned reference is good until TearDown destroys the
    // object.
    WindZone& NewZone(int mode, const Vector3f& position)
    {
        GameObject* go = NewGameObjectWithTransform("wind", false);
        m_Objects.push_back(go);
        go->GetTransformPtr()->SetPosition(position);
        WindZone* zone = static_cast<WindZone*>(Object::Produce(ClassID(WindZone)));
        zone->Reset();
        zone->SetMode(mode);
        // With magnitude 0 the pulse factor worked out in SphericalZoneOnBoxes becomes 0 + 1 = 1,
        // so the force no longer varies with time.
        zone->SetWindPulseMagnitude(0.0f); // a steady strength of m_WindMain
        go->AddComponentInternal(zone);
        go->Activate();
        return *zone;
    }
    static std::vector<WindZone*> Listed()
    {
        std::vector<WindZone*> out;
        WindManager::WindZoneList& list = WindManager::GetInstance().GetList();
        for (auto* node = list.begin(); node != list.end(); node = node->GetNext())
            out.push_back(node->GetData());
        return out;
    }
    // The velocity one module step of 1 s gives a resting particle at p.
    static Vector3f Push(const Vector3f& p, bool moveWithTransform = false)
    {
        ParticleSystemReadOnlyState ro;
        ro.moveWithTransform = moveWithTransform;
        ParticleSystemState state;
        // The bounds do not follow p: tests also pass points outside them, such as (2, 0, 0), and
        // still expect a push there.
        state.minAABB = Vector3f(-1.0f, -1.0f, -1.0f);
        state.maxAABB = Vector3f(1.0f, 1.0f, 1.0f);
        ExternalForcesModule::AllocateAndCache(ro, state);
        ParticleSystemParticles ps;
        ps.array_resize(1);
        ps.position[0] = p;
        ps.velocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
        ExternalForcesModule module;
        // The range 0 to 1 covers the single particle, and starting from rest with a step of 1 s
        // makes the resulting velocity numerically equal to the acceleration.
        module.Update(ro, state, ps, 0, 1, 1.0f);
        ExternalForcesModule::FreeCache(state);
        return ps.velocity[0];
    }

    std::vector<GameObject*> m_Objects;
};

TEST_F(WindTest, NoZoneGivesNothing)
{
    ASSERT_TRUE(Listed().empty());
    const Vector4f f = WindManager::GetInstance().ComputeWindForce(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    EXPECT_EQ(0.0f, f.x);
    EXPECT_EQ(0.0f, f.y);
    EXPECT_EQ(0.0f, f.z);
    EXPECT_EQ(0.0f, f.w);
    const Vector3f v = Push(Vector3f(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(0.0f, SqrMagnitude(v));
}

TEST_F(WindTest, ZonesAreListedWhileEnabledAndReEnabledOnesMoveToTheEnd)
{
    WindZone& a = NewZone(WindZone::kDirectional, Vector3f(0, 0, 0));
    WindZone& b = NewZone(WindZone::kDirectional, Vector3f(0, 0, 0));
    EXPECT_EQ((std::vector<WindZone*>{&a, &b}), Listed());
    a.SetEnabled(false);
    EXPECT_EQ((std::vector<WindZone*>{&b}), Listed());
    a.SetEnabled(true);
    EXPECT_EQ((std::vector<WindZone*>{&b, &a}), Listed());
}

TEST_F(WindTest, SphericalZoneOnBoxes)
{
    WindZone& zone = NewZone(WindZone::kSpherical, Vector3f(0, 0, 0));
    zone.SetRadius(5.0f);
    zone.SetWindMain(2.0f);
    zone.SetWindPulseMagnitude(0.5f);
    zone.SetWindTurbulence(3.0f);
    // The box is centred 20 units away and is only a few units wide, so it lies wholly outside the
    // radius of 5.
    const Vector4f far = zone.ComputeWindForce(AABB(Vector3f(20, 0, 0), Vector3f(1, 1, 1)), 0.0f);
    EXPECT_EQ(0.0f, far.x);
    EXPECT_EQ(0.0f, far.w);
    // The centre inside the box: f = 1, the full pulsed strength, towards the box's upper middle.
    const Vector3f c(1.0f, 0.0f, 1.0f);
    const float time = 2.0f;
    const float a = 0.1f * c.x + 0.1f * c.z + time * 3.1415927f * zone.GetWindPulseFrequency();
    // The three cosines times 0.333 stay within about -1 to 1, so with magnitude 0.5 the factor
    // lies between about 0.5 and 1.5. An exact third in place of 0.333 could shift the result by
    // more than the tolerance below.
    const float pulse = 0.5f * (std::cos(a) + std::cos(0.375f * a) + std::cos(0.05f * a)) * 0.333f + 1.0f;
    const Vector4f near = zone.ComputeWindForce(AABB(c, Vector3f(2, 2, 2)), time);
    // This points from the zone at the origin to (1, 1, 1), one unit above the box's centre. Boxes
    // are blown outwards, whereas particles near a spherical zone are expected to be drawn
    // inwards.
    const Vector3f dir = Normalize(Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_NEAR(pulse * 2.0f * dir.x, near.x, 1e-5f);
    EXPECT_NEAR(pulse * 2.0f * dir.y, near.y, 1e-5f);
    // The w component carries the turbulence of 3, scaled by the same pulse but by no direction.
    EXPECT_NEAR(pulse * 3.0f, near.w, 1e-5f);
}

TEST_F(WindTest, ScaledDirectionalZonePushesParticlesHarderButNotTrees)
{
    WindZone& zone = NewZone(WindZone::kDirectional, Vector3f(0, 0, 0));
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const Vector3f unscaled = Push(Vector3f(0, 0, 0));
    const Vector4f treeUnscaled = zone.ComputeWindForce(box, 0.0f);
    // No strength is set here, so this relies on the value Reset gives the zone: a push of 1 along
    // z.
    EXPECT_NEAR(1.0f, unscaled.z, 1e-6f);
    // Only z is scaled, the axis this zone blows along.
    zone.GetGameObject().GetTransformPtr()->SetLocalScale(Vector3f(1.0f, 1.0f, 2.0f));
    const Vector3f scaled = Push(Vector3f(0, 0, 0));
    EXPECT_NEAR(2.0f * unscaled.z, scaled.z, 1e-5f);
    const Vector4f treeScaled = zone.ComputeWindForce(box, 0.0f);
    EXPECT_NEAR(treeUnscaled.z, treeScaled.z, 1e-6f);
}

TEST_F(WindTest, SphericalZonePullsTowardsItsCentreButNotAtIt)
{
    WindZone& zone = NewZone(WindZone::kSpherical, Vector3f(0, 0, 0));
    zone.SetRadius(4.0f);
    EXPECT_EQ(0.0f, SqrMagnitude(Push(Vector3f(0, 0, 0)))) << "no direction at the centre";
    const Vector3f v = Push(Vector3f(2, 0, 0));
    // The falloff is 1 - 0.5 * 0.5 = 0.75, and the sign is negative because the centre lies on the
    // -x side of the particle.
    EXPECT_NEAR(-(1.0f - 0.25f), v.x, 1e-6f) << "(1 - k^2) with k = 2 / 4";
    // Here k = 5 / 4, so an uncut falloff would be 1 - 1.5625 = -0.5625 and would push the
    // particle outwards.
    EXPECT_EQ(0.0f, SqrMagnitude(Push(Vector3f(5, 0, 0)))) << "nothing beyond the radius";
}

TEST_F(WindTest, NoiseIsZeroAtIntegersAndMirrorsThroughTheOrigin)
{
    // At an integer point gradient noise gives full weight to one lattice corner, whose offset is
    // zero, so the result can be compared exactly.
    for (float x : {0.0f, 1.0f, 7.0f, 300.0f})
        for (float y : {0.0f, 2.0f, 255.0f})
            EXPECT_EQ(0.0f, PerlinNoise::Noise(x, y)) << x << "," << y;
    // Noise that returned 0 everywhere would pass every other check in this test, so at least one
    // of the six samples must differ from 0.
    bool varies = false;
    for (float x : {0.3f, 1.7f, 12.25f})
        for (float y : {0.6f, 3.1f})
        {
            EXPECT_EQ(PerlinNoise::Noise(x, y), PerlinNoise::Noise(-x, -y));
            const float n = PerlinNoise::Noise(x, y);
            EXPECT_LE(std::fabs(n), 1.0f);
            varies = varies || n != 0.0f;
        }
    EXPECT_TRUE(varies);
}
} // namespace
