// The legacy emitter base: emission timing and the capacity reserve, one-shot bursts, the frame
// rules (short frames, disabled and inactive emitters), start energies, the generators after a
// level load, the active list, and the stored record.
#include "tests/Runtime/Filters/Particles/LegacyParticleTestWorld.h"

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "tests/Support/TransferBytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Checks when an emitter creates particles, how many it makes room for and when it must do
// nothing. Tests set rates and energies, then let Frame walk the active list, or call Emit or
// TimedEmit directly when the timing of a whole frame is not wanted. An animator is added where
// particles have to age and die. Random results are predictable because SetUp reseeds the
// generators before each test, and some tests replay or compare the generator itself.
class ParticleEmitterTest : public LegacyParticleWorld
{
};

// At most 10 * 3 = 30 particles are alive on average, and one more is reserved, giving 31. A frame
// of 1/60 s earns 10/60 of a particle, so six frames make a whole one. The capacity is checked in
// every frame, because it must neither grow nor shrink while particles come and go.
TEST_F(ParticleEmitterTest, RateTenEnergyThreeReservesThirtyOneAndEmitsEverySixthFrame)
{
    EllipsoidParticleEmitter& emitter = NewEmitter();
    emitter.SetEmission(10.0f, 10.0f);
    emitter.SetEnergy(3.0f, 3.0f);
    Add<ParticleAnimator>(emitter.GetGameObject());
    std::vector<int> emittedAt;
    size_t most = 0;
    // Ten seconds is more than three lifetimes, so births and deaths have long balanced when the
    // peak is judged.
    for (int frame = 0; frame < 600; ++frame)
    {
        const size_t before = emitter.GetParticles().size();
        Frame(1.0f / 60.0f);
        EXPECT_EQ(31u, emitter.GetParticles().capacity());
        most = std::max(most, emitter.GetParticles().size());
        // Particles live three seconds, or about 180 frames, so none dies in the first 60 and each
        // growth of the array is an emission.
        if (frame < 60 && emitter.GetParticles().size() > before)
            emittedAt.push_back(frame);
    }
    EXPECT_LE(most, 31u);
    EXPECT_GE(most, 29u);
    // The fraction carried over: one particle about every sixth frame.
    ASSERT_GE(emittedAt.size(), 9u);
    ASSERT_LE(emittedAt.size(), 10u);
    for (size_t i = 1; i < emittedAt.size(); ++i)
    {
        // Rounding in the carried fraction can move an emission by a frame, so gaps of 5 to 7 are
        // accepted around the exact 6.
        EXPECT_GE(emittedAt[i] - emittedAt[i - 1], 5);
        EXPECT_LE(emittedAt[i] - emittedAt[i - 1], 7);
    }
}

TEST_F(ParticleEmitterTest, CapacityReserveFollowsTheEmissionSettings)
{
    struct Case
    {
        const char* name;
        float maxEmission;
        float maxEnergy;
        bool oneShot;
        size_t capacity;
    };
    const Case cases[] = {
        {"a fractional product rounds up", 2.5f, 1.0f, false, 3},
        {"a whole product reserves one more", 10.0f, 3.0f, false, 31},
        {"16,250 reserves 16,251", 16250.0f, 1.0f, false, 16251},
        {"beyond 16,250 reserves 16,251", 100000.0f, 5.0f, false, 16251},
        {"a one-shot reserves its burst", 20.0f, 3.0f, true, 20},
        {"a one-shot is cut at 16,250", 20000.0f, 3.0f, true, 16250},
        {"a negative stored rate reserves nothing", -50.0f, 3.0f, false, 0},
        {"a NaN stored rate reserves nothing", std::nanf(""), 3.0f, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EllipsoidParticleEmitter& emitter = NewEmitter();
        // The drawn rate may lie anywhere from zero to the maximum, yet the reserve depends on the
        // maximum alone.
        emitter.SetEmission(0.0f, c.maxEmission);
        emitter.SetEnergy(1.0f, c.maxEnergy);
        emitter.SetOneShot(c.oneShot);
        // The timed emission is called directly, so other emitters left by earlier cases are not
        // stepped.
        emitter.TimedEmit(0.02f);
        EXPECT_EQ(c.capacity, emitter.GetParticles().capacity());
        EXPECT_LE(emitter.GetParticles().size(), c.capacity);
    }
}

// The limit counts the particles in the array, not those in one request: once the array is full,
// ten more add nothing.
TEST_F(ParticleEmitterTest, RequestsBeyondTheLimitAreCut)
{
    EllipsoidParticleEmitter& emitter = NewEmitter();
    emitter.Emit(20000, 60.0f);
    EXPECT_EQ(kMaxNumParticles, emitter.GetParticles().size());
    emitter.Emit(10, 60.0f);
    EXPECT_EQ(kMaxNumParticles, emitter.GetParticles().size());
}

TEST_F(ParticleEmitterTest, OneShotBurstsOnceUntilTheArrayIsEmpty)
{
    EllipsoidParticleEmitter& emitter = NewEmitter();
    emitter.SetOneShot(true);
    emitter.SetEmission(10.0f, 20.0f);
    // Seed 5 is the one the emitter's generator gets on reset, so this private copy yields the
    // same first number as the burst will. An earlier draw from the shared generator would break
    // the match.
    Rand replay(5);
    const float r = replay.GetFloat();
    // The random number weights the minimum, and 0.5 rounds to nearest. For r = 0.25 the burst is
    // 2.5 + 15 + 0.5 = 18.
    const size_t burst = size_t(10.0f * r + 20.0f * (1.0f - r) + 0.5f);
    Frame(1.0f / 60.0f);
    EXPECT_EQ(burst, emitter.GetParticles().size());
    for (int i = 0; i < 10; ++i)
        Frame(1.0f / 60.0f);
    EXPECT_EQ(burst, emitter.GetParticles().size()) << "nothing more while particles live";
    emitter.ClearParticles();
    Frame(1.0f / 60.0f);
    // The second burst uses later random numbers, so just its presence is checked and not its
    // size.
    EXPECT_GT(emitter.GetParticles().size(), 0u) << "an empty array bursts again";
}

// Each case blocks the update for one reason and leaves the others open. The particles, the rate
// generator and the renderer's place in its update list are then checked for any trace of work.
TEST_F(ParticleEmitterTest, ShortFramesDisabledAndInactiveEmittersDoNothing)
{
    struct Case
    {
        const char* name;
        float dt;
        bool enabled;
        bool active;
    };
    const Case cases[] = {
        {"a frame below 0.0001 s", 0.00005f, true, true},
        {"a disabled emitter", 0.02f, false, true},
        {"an inactive game object", 0.02f, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EllipsoidParticleEmitter& emitter = NewEmitter();
        Add<ParticleAnimator>(emitter.GetGameObject());
        ParticleRenderer& renderer = Add<ParticleRenderer>(emitter.GetGameObject());
        emitter.Emit(3, 50.0f);
        // A copy is taken because the array itself is what an unwanted update would change.
        const std::vector<Particle> before(emitter.GetParticles().begin(), emitter.GetParticles().end());
        emitter.SetEnabled(c.enabled);
        // The renderer is taken out of its update list first, so finding it there after the frame
        // would mean that the emitter had refreshed it.
        renderer.UpdateManagerState(false);
        if (!c.active)
        {
            emitter.GetGameObject().Deactivate(kNormalDeactivate);
            // A deactivated emitter has left the active list and Frame would not reach it, so the
            // direct call tests the emitter's own check.
            emitter.UpdateParticleSystem(c.dt); // even when asked directly
        }
        // The generator is copied after Emit, so random numbers used for creating the three
        // particles do not count.
        const Rand rate = gEmitterRand;
        Frame(c.dt);
        ASSERT_EQ(before.size(), emitter.GetParticles().size());
        // Comparing raw bytes covers every field of the particle at once, including ones added
        // later.
        EXPECT_EQ(0, std::memcmp(before.data(), emitter.GetParticles().data(), before.size() * sizeof(Particle)))
            << "nothing aged or moved";
        EXPECT_TRUE(rate == gEmitterRand) << "no rate drawn";
        EXPECT_FALSE(renderer.IsInUpdateList()) << "the renderer is not refreshed";
        DestroyObjectHighLevel(&emitter.GetGameObject());
    }
}

TEST_F(ParticleEmitterTest, StartEnergiesClampAndAZeroEnergyDiesInTheSecondStep)
{
    EllipsoidParticleEmitter& emitter = NewEmitter();
    emitter.SetEmit(false);
    emitter.SetEnergy(-5.0f, -5.0f);
    Add<ParticleAnimator>(emitter.GetGameObject());
    SetDeltaTime(0.02f);
    emitter.Emit(1, 50.0f);
    ASSERT_EQ(1u, emitter.GetParticles().size());
    EXPECT_EQ(0.0f, emitter.GetParticles()[0].startEnergy);
    EXPECT_FLOAT_EQ(0.021f, emitter.GetParticles()[0].energy);
    Frame(0.02f);
    ASSERT_EQ(1u, emitter.GetParticles().size()) << "survives its first step";
    EXPECT_NEAR(0.001f, emitter.GetParticles()[0].energy, 1e-6f);
    Frame(0.02f);
    EXPECT_EQ(0u, emitter.GetParticles().size());

    // The array is empty again here, so the next particle lands at index 0. Its huge energy has to
    // be cut to the upper limit.
    emitter.SetEnergy(1e30f, 1e30f);
    emitter.Emit(1, 50.0f);
    EXPECT_EQ(kMaxParticleEnergy, emitter.GetParticles()[0].startEnergy);
}

// One callback has to rewind all four generators. SetUp left them freshly seeded, so the three
// numbers drawn from each before the callback must come again after it.
TEST_F(ParticleEmitterTest, EveryGeneratorRepeatsItsSequenceAfterALevelLoad)
{
    Rand* generators[] = {&gEmitterRand, &gEllipsoidEmitterRand, &gMeshEmitterRand, &gAnimatorRand};
    std::vector<uint32_t> first, second;
    for (Rand* g : generators)
        for (int i = 0; i < 3; ++i)
            first.push_back(g->Get());
    GlobalCallbacks::Get().resetRandomAfterLevelLoad.Invoke();
    for (Rand* g : generators)
        for (int i = 0; i < 3; ++i)
            second.push_back(g->Get());
    EXPECT_EQ(first, second);
    // The comma operator runs the reset first and then yields the generator, so each line compares
    // the state right after its own reset. The seeds are 5, 3, 4 and 2, and changing one changes
    // what the tests that replay it expect.
    EXPECT_TRUE(Rand(5) == (ResetRandSeedForEmitter(), gEmitterRand));
    EXPECT_TRUE(Rand(3) == (ResetEllipsoidEmitterRand(), gEllipsoidEmitterRand));
    EXPECT_TRUE(Rand(4) == (ResetRandSeedForMeshParticleEmitter(), gMeshEmitterRand));
    EXPECT_TRUE(Rand(2) == (ParticleAnimator::ResetRandSeed(), gAnimatorRand));
}

TEST_F(ParticleEmitterTest, ActiveListKeepsJoiningOrderAndSurvivesAnEmitterLeavingInItsUpdate)
{
    EllipsoidParticleEmitter& a = NewEmitter(Vector3f(0, 0, 0), "a");
    EllipsoidParticleEmitter& b = NewEmitter(Vector3f(0, 0, 0), "b");
    EllipsoidParticleEmitter& c = NewEmitter(Vector3f(0, 0, 0), "c");
    // With emission off the counts stay at what Emit adds by hand, which works without the emit
    // flag.
    for (ParticleEmitter* e : {&a, &b, &c})
        e->SetEmit(false);
    ASSERT_TRUE(a.IsInActiveList() && b.IsInActiveList() && c.IsInActiveList());
    // Deactivating takes the emitter off the list and activating puts it back, which is checked
    // before the emitter is destroyed for good.
    b.GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_FALSE(b.IsInActiveList());
    b.GetGameObject().Activate();
    EXPECT_TRUE(b.IsInActiveList());
    a.Emit(2, 60.0f);
    c.Emit(2, 60.0f);
    Add<ParticleAnimator>(a.GetGameObject());
    Add<ParticleAnimator>(c.GetGameObject());
    // The emitter between the other two goes before the frame runs. The walk must still reach the
    // last one, which shows as exactly 0.5 less energy.
    DestroyObjectHighLevel(&b.GetGameObject());
    const float before = c.GetParticles()[0].energy;
    Frame(0.5f);
    EXPECT_EQ(2u, a.GetParticles().size());
    ASSERT_EQ(2u, c.GetParticles().size());
    EXPECT_FLOAT_EQ(before - 0.5f, c.GetParticles()[0].energy) << "the emitter after the removed one still ran";
}

// Guards the stored layout: version, field order, types and flags, then the defaults and a round
// trip through bytes. Data already written relies on these names and this order.
TEST_F(ParticleEmitterTest, StoredRecordHasItsDefaultsFlagsAndVersion)
{
    EllipsoidParticleEmitter& emitter = NewEmitter();
    TypeTree tree;
    GenerateTypeTree(emitter, &tree, 0);
    EXPECT_EQ(2, tree.m_Version);
    struct Field
    {
        const char* path;
        const char* type;
        int flags;
    };
    // A sample of fields that covers the different flag combinations. 2048 is 0x800, so the
    // 0x200800 of worldVelocity joins the bit that minSize has with the bit that tangentVelocity
    // has alone.
    const Field fields[] = {
        {"m_Enabled", "bool", 1},
        {"m_Emit", "bool", 0x4000 | 2048},
        {"minSize", "float", 2048},
        {"worldVelocity", "Vector3f", 0x200800},
        {"emitterVelocityScale", "float", 0},
        {"tangentVelocity", "Vector3f", 0x200000},
        {"Simulate in Worldspace?", "bool", 0},
        {"m_OneShot", "bool", 0x4000}, // the ellipsoid emitter aligns after the base record
        {"m_Ellipsoid", "Vector3f", 0x200800},
        {"m_MinEmitterRange", "float", 0},
    };
    std::vector<std::string> order;
    for (const TypeTree& child : tree.m_Children)
        order.push_back(child.m_Name);
    // The base record comes first and ends with m_OneShot; the ellipsoid emitter adds its two
    // fields after it.
    const std::vector<std::string> expected = {"m_GameObject",
                                               "m_Enabled",
                                               "m_Emit",
                                               "minSize",
                                               "maxSize",
                                               "minEnergy",
                                               "maxEnergy",
                                               "minEmission",
                                               "maxEmission",
                                               "worldVelocity",
                                               "localVelocity",
                                               "rndVelocity",
                                               "emitterVelocityScale",
                                               "tangentVelocity",
                                               "angularVelocity",
                                               "rndAngularVelocity",
                                               "rndRotation",
                                               "Simulate in Worldspace?",
                                               "m_OneShot",
                                               "m_Ellipsoid",
                                               "m_MinEmitterRange"};
    EXPECT_EQ(expected, order);
    for (const Field& f : fields)
    {
        SCOPED_TRACE(f.path);
        const TypeTree* node = FindAttributeInTypeTreeNoArrays(tree, f.path);
        // This must stop the test, since the node is dereferenced right below.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(f.type, node->m_Type);
        EXPECT_EQ(f.flags, int(node->m_MetaFlag));
    }

    // The defaults, and the bytes read back into a fresh emitter.
    EXPECT_EQ(0.1f, emitter.GetMinSize());
    EXPECT_EQ(3.0f, emitter.GetMaxEnergy());
    EXPECT_EQ(50.0f, emitter.GetMaxEmission());
    EXPECT_EQ(0.05f, emitter.GetEmitterVelocityScale());
    EXPECT_TRUE(emitter.GetUseWorldSpace());
    EXPECT_TRUE(emitter.GetEmit());
    EXPECT_FALSE(emitter.GetOneShot());
    // Both booleans are flipped from the defaults checked above, so a field that was not written
    // or read would show up in the copy as its default.
    emitter.SetSize(0.25f, 0.75f);
    emitter.SetTangentVelocity(Vector3f(1, 2, 3));
    emitter.SetOneShot(true);
    emitter.SetUseWorldSpace(false);
    emitter.SetEllipsoid(Vector3f(4, 5, 6));
    emitter.SetMinEmitterRange(0.5f);
    const std::vector<UInt8> bytes = WriteToBytes(emitter);
    // A new emitter takes the bytes, so the values found in it can have come from the record and
    // not from the setters above.
    EllipsoidParticleEmitter& copy = NewEmitter();
    ReadBackFromBytes(copy, bytes);
    EXPECT_EQ(0.75f, copy.GetMaxSize());
    EXPECT_EQ(Vector3f(1, 2, 3), copy.GetTangentVelocity());
    EXPECT_TRUE(copy.GetOneShot());
    EXPECT_FALSE(copy.GetUseWorldSpace());
    EXPECT_EQ(Vector3f(4, 5, 6), copy.GetEllipsoid());
    EXPECT_EQ(0.5f, copy.GetMinEmitterRange());
}
} // namespace
