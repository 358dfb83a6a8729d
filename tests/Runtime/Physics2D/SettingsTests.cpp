// The 2D settings as a file stores them: loaded, clamped and pushed into Box2D's tuning values;
// the former name of the callback option; the world's rebuild after scene unloads.
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Serialize/AllowNameConversion.h"
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TransferBytes.h"

namespace
{
// The settings' fields in their stored order, with the defaults of a new file.
struct StoredSettings2D
{
    // Each initializer is the value a test gets for a field it does not edit, so one edit isolates
    // one effect.
    Vector2f gravity = Vector2f(0.0f, -9.81f);
    PPtr<PhysicsMaterial2D> defaultMaterial;
    int32_t velocityIterations = 8, positionIterations = 3;
    float velocityThreshold = 1.0f, maxLinearCorrection = 0.2f, maxAngularCorrection = 8.0f;
    // The rotation speed is stored in degrees but reaches Box2D in radians: 360 becomes about
    // 6.2832 in b2_maxRotation. The penetration value ends up in b2_polygonRadius.
    float maxTranslationSpeed = 100.0f, maxRotationSpeed = 360.0f, minPenetrationForPenalty = 0.01f;
    float baumgarteScale = 0.2f, baumgarteTimeOfImpactScale = 0.75f, timeToSleep = 0.5f;
    float linearSleepTolerance = 0.01f, angularSleepTolerance = 2.0f;
    bool raycastsHitTriggers = true, raycastsStartInColliders = true, changeStopsCallbacks = false;
    // One word of 32 bits for each of the 32 layers. With all bits set, every layer collides with
    // every other.
    std::vector<uint32_t> layers = std::vector<uint32_t>(32, ~0u);

    // The bytes written here are read back by Physics2DSettings, so order and types must agree
    // with what that class reads. A field added there has to be added here at the same place.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(gravity, "m_Gravity");
        transfer.Transfer(defaultMaterial, "m_DefaultMaterial");
        transfer.Transfer(velocityIterations, "m_VelocityIterations");
        transfer.Transfer(positionIterations, "m_PositionIterations");
        transfer.Transfer(velocityThreshold, "m_VelocityThreshold");
        transfer.Transfer(maxLinearCorrection, "m_MaxLinearCorrection");
        transfer.Transfer(maxAngularCorrection, "m_MaxAngularCorrection");
        transfer.Transfer(maxTranslationSpeed, "m_MaxTranslationSpeed");
        transfer.Transfer(maxRotationSpeed, "m_MaxRotationSpeed");
        transfer.Transfer(minPenetrationForPenalty, "m_MinPenetrationForPenalty");
        transfer.Transfer(baumgarteScale, "m_BaumgarteScale");
        transfer.Transfer(baumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
        transfer.Transfer(timeToSleep, "m_TimeToSleep");
        transfer.Transfer(linearSleepTolerance, "m_LinearSleepTolerance");
        transfer.Transfer(angularSleepTolerance, "m_AngularSleepTolerance");
        transfer.Transfer(raycastsHitTriggers, "m_RaycastsHitTriggers");
        transfer.Transfer(raycastsStartInColliders, "m_RaycastsStartInColliders");
        transfer.Transfer(changeStopsCallbacks, "m_ChangeStopsCallbacks");
        // The three flags take a byte each and would leave the stream off its alignment, so
        // padding goes in before the array.
        transfer.Align();
        transfer.Transfer(layers, "m_LayerCollisionMatrix");
    }
};

// A loading test writes a StoredSettings2D to bytes, reads them into the live settings object and
// calls AwakeFromLoad. The results are looked for in the object, in Box2D's global tuning values
// or in fixtures that already exist.
class Settings2DLoading : public Physics2DTest
{
};

TEST_F(Settings2DLoading, LoadedValuesAreClampedAndReachBox2D)
{
    // The edit changes one stored field and the check inspects the outcome. Both are plain
    // function pointers, so the lambdas in the table must not capture anything.
    struct Case
    {
        const char* name;
        void (*edit)(StoredSettings2D& stored);
        bool (*check)(const Physics2DSettings& settings);
    };
    // The b2_ values are globals that follow the settings. The speed row tests two of them, since
    // Box2D compares squared lengths against the squared limit: a speed of 2 must also store 4, or
    // the old limit would stay in force.
    const Case cases[] = {
        {"defaults", [](StoredSettings2D&) {},
         [](const Physics2DSettings& s) {
             // The rotation is the only value here that goes through a multiplication, so it is
             // compared with a tolerance and the others exactly.
             return s.GetVelocityIterations() == 8 && b2_maxTranslation == 100.0f && b2_polygonRadius == 0.01f &&
                    std::fabs(b2_maxRotation - 360.0f * 0.017453292f) < 1e-5f && b2_baumgarte == 0.2f;
         }},
        {"velocity iterations 0 become 1", [](StoredSettings2D& st) { st.velocityIterations = 0; },
         [](const Physics2DSettings& s) { return s.GetVelocityIterations() == 1; }},
        {"a penetration of 5 becomes 1", [](StoredSettings2D& st) { st.minPenetrationForPenalty = 5.0f; },
         [](const Physics2DSettings& s) {
             // The clamped 1 must arrive in Box2D too, not the stored 5.
             return s.GetMinPenetrationForPenalty() == 1.0f && b2_polygonRadius == 1.0f;
         }},
        {"translation speed 2 and its square", [](StoredSettings2D& st) { st.maxTranslationSpeed = 2.0f; },
         [](const Physics2DSettings&) { return b2_maxTranslation == 2.0f && b2_maxTranslationSquared == 4.0f; }},
        {"a negative sleep time is raised", [](StoredSettings2D& st) { st.timeToSleep = -1.0f; },
         [](const Physics2DSettings&) { return b2_timeToSleep == 0.0001f; }},
        {"the callback option", [](StoredSettings2D& st) { st.changeStopsCallbacks = true; },
         [](const Physics2DSettings& s) { return s.GetChangeStopsCallbacks(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh record for each case: every load overwrites all the fields, so an edit from the
        // case before cannot linger in the shared settings object.
        StoredSettings2D stored;
        c.edit(stored);
        ReadBackFromBytes(*m_Settings, WriteToBytes(stored));
        // Reading only fills the fields. The checks are made after this call, which completes the
        // load and brings the values to Box2D.
        m_Settings->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_TRUE(c.check(*m_Settings));
    }
}

TEST_F(Settings2DLoading, TheFormerNameOfTheCallbackOptionIsReadAsTheNewOne)
{
    // The table the engine's run-time start creates, with the settings class's entry.
    if (GetAllowNameConversions() == nullptr)
        InitializeAllowNameConversions();
    // The table has to exist by now, as this call puts the class's entry into it. A table that is
    // already there is kept.
    Physics2DSettings::InitializeClass();
    // The lookup goes from the class and the present field name to the list of former names.
    const AllowNameConversions::OldNames* names =
        GetAllowNameConversions()->Find("Physics2DSettings", "m_ChangeStopsCallbacks");
    ASSERT_NE(nullptr, names);
    // Names are wrapped in std::string below so that their text is compared, not their addresses.
    bool found = false;
    for (const char* name : *names)
        found = found || std::string(name) == "m_DeleteStopsCallbacks";
    EXPECT_TRUE(found);
}

TEST_F(Settings2DLoading, TheLiveFixturesTakeANewVelocityThreshold)
{
    // Created before the load, so its fixture starts with the earlier threshold.
    BoxCollider2D* box = AddBox(*NewObject("box", Vector3f(0, 0, 0)), Vector2f(1, 1));
    StoredSettings2D stored;
    stored.velocityThreshold = 3.0f;
    ReadBackFromBytes(*m_Settings, WriteToBytes(stored));
    m_Settings->AwakeFromLoad(kDidLoadFromDisk);
    // Box2D keeps this threshold in each fixture and not in a global, so a load has to visit the
    // fixtures that already exist.
    EXPECT_EQ(3.0f, box->GetFixtures()[0]->GetRestitutionThreshold());
}

TEST_F(Settings2DLoading, AnUnloadRebuildsTheWorldOnlyWhenItIsEmpty)
{
    // Stored in the settings only; the rebuilt world must pick it up from there.
    m_Settings->SetGravity(Vector2f(1, -2));
    GameObject* go = NewObject("body", Vector3f(0, 0, 0));
    AddBody(*go);
    // Compared only while the world is expected to stay. After a rebuild the address proves
    // nothing, since a new world may be allocated where the old one was.
    b2World* before = GetPhysics2DWorld();
    RecreatePhysicsWorld2D();
    EXPECT_EQ(before, GetPhysics2DWorld()) << "a body is left: the world stays";
    DestroyAllGameObjectsAndComponents();
    RecreatePhysicsWorld2D();
    ASSERT_NE(nullptr, GetPhysics2DWorld());
    // The one body is the ground body that static colliders hang on. It therefore does not count
    // as a body left behind when the world is tested for being empty.
    EXPECT_EQ(1, GetPhysics2DWorld()->GetBodyCount());
    // Gravity (1, -2) came through the rebuild from the settings.
    EXPECT_EQ(1.0f, GetPhysics2DWorld()->GetGravity().x);
    EXPECT_EQ(-2.0f, GetPhysics2DWorld()->GetGravity().y);
}
} // namespace
