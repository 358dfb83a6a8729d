// Colour, size and rotation over lifetime and by speed: the colour multiply and the merged
// gradient tables, the size clamps, the speed mapping and its ranges; through a system, the drawn
// colours and sizes of the drawing pass and the angular speed of the frame.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ColorBySpeedModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ColorModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/RotationBySpeedModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/RotationModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/SizeBySpeedModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/SizeModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Runtime/Graphics/ParticleSystem/Modules/ModuleTestParticles.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/ParticleFrameDriver.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
using namespace moduletests;

// Two colour keys (and the same two alpha keys) at 16-bit times.
void TwoKeys(GradientNEW& g, ColorRGBA32 a, uint16_t ta, ColorRGBA32 b, uint16_t tb)
{
    // A key's colour and alpha are set together through GetKey, but their times are stored apart.
    // Both times get the same value here, so alpha changes in step with the colour. A time of
    // 65535 is the end of life.
    g.SetNumColorKeys(2);
    g.SetNumAlphaKeys(2);
    g.GetKey(0) = a;
    g.GetKey(1) = b;
    g.GetColorTime(0) = g.GetAlphaTime(0) = ta;
    g.GetColorTime(1) = g.GetAlphaTime(1) = tb;
}

std::vector<ColorRGBA32> DrawnColours(const ColorModule& module, const ParticleSystemParticles& ps, ColorRGBA32 start)
{
    // The module multiplies into this buffer in place, so it has to hold the start colour first.
    // The particle arrays are only read.
    std::vector<ColorRGBA32> colours(ps.array_size(), start);
    module.Update(ps, colours.data(), 0, colours.size());
    return colours;
}

TEST(LookModulesTest, ColourStatesMultiplyTheDrawnColour)
{
    ParticleSystemParticles ps;
    // With a lifetime of 1 the ages are also normalized ages. Against the gradient keys below they
    // fall before the first key, between the two and after the last.
    MakeParticles(ps, 3, 1.0f, {0.1f, 0.5f, 0.9f});
    ColorModule module;
    module.gradient.maxColor = ColorRGBA32(255, 255, 255, 255);
    for (ColorRGBA32 c : DrawnColours(module, ps, ColorRGBA32(10, 100, 200, 250)))
        EXPECT_EQ(ColorRGBA32(10, 100, 200, 250), c) << "white keeps";
    // Each channel is multiplied by its own factor: 100 and 200 meet 0 and vanish, while red 10
    // and alpha 250 meet 255 and stay.
    module.gradient.maxColor = ColorRGBA32(255, 0, 0, 255);
    for (ColorRGBA32 c : DrawnColours(module, ps, ColorRGBA32(10, 100, 200, 250)))
        EXPECT_EQ(ColorRGBA32(10, 0, 0, 250), c) << "red keeps red and alpha";

    // Keys at a quarter and three quarters: before the first key its colour, after the last its.
    module.gradient.minMaxState = kMMGGradient;
    TwoKeys(module.gradient.maxGradient, ColorRGBA32(255, 0, 0, 255), 16384, ColorRGBA32(0, 0, 255, 128), 49151);
    const std::vector<ColorRGBA32> aged = DrawnColours(module, ps, ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 255), aged[0]);
    // Age 0.5 lies midway between the keys at 0.25 and 0.75, so red falls to about 127.5 as blue
    // rises to it. The tolerance of 1 covers rounding.
    EXPECT_NEAR(127, aged[1].r, 1);
    EXPECT_NEAR(127, aged[1].b, 1);
    EXPECT_EQ(ColorRGBA32(0, 0, 255, 128), aged[2]);

    // Random between two colours: each particle's own byte, the same every call.
    module.gradient.minMaxState = kMMGRandomBetweenTwoColors;
    module.gradient.minColor = ColorRGBA32(0, 0, 0, 255);
    module.gradient.maxColor = ColorRGBA32(255, 255, 255, 255);
    const std::vector<ColorRGBA32> a = DrawnColours(module, ps, ColorRGBA32(255, 255, 255, 255));
    // The choice comes from the particle's stored seed and not from a running generator. Otherwise
    // a particle would flicker between one drawing pass and the next.
    EXPECT_EQ(a, DrawnColours(module, ps, ColorRGBA32(255, 255, 255, 255)));
    for (size_t i = 0; i < ps.array_size(); ++i)
    {
        // Repeats the module's draw: seed plus the colour offset, then eight bits of the result as
        // a blend weight from 0 to 255. The order of shift and mask, and the offset, must match
        // the module.
        const uint32_t k = (Rand(ps.randomSeed[i] + kParticleSystemColorRandomOffset).Get() >> 15) & 0xFFu;
        EXPECT_EQ(PackedBlend(module.gradient.minColor, module.gradient.maxColor, k).r, a[i].r);
    }
}

TEST(LookModulesTest, SizeCurvesScaleTheDrawnSizeAndNeverGoBelowZero)
{
    ParticleSystemParticles ps;
    MakeParticles(ps, 2, 1.0f, {0.25f, 0.75f});
    ps.size[0] = ps.size[1] = 2.0f;
    SizeModule module;
    // A line from 1 down to -1. At age 0.25 it gives 0.5, so size 2 is drawn as 1; at 0.75 it
    // gives -0.5, which is cut off at 0.
    SetCurve(module.curve, Curve({{0, 1, -2}, {1, -1, -2}}));
    // Drawn sizes live in a copy. Writing them back to ps.size would shrink the particle again on
    // every pass.
    std::vector<float> sizes(ps.size.begin(), ps.size.end());
    module.Update(ps, sizes.data(), 0, 2);
    EXPECT_FLOAT_EQ(1.0f, sizes[0]);
    EXPECT_EQ(0.0f, sizes[1]) << "a negative value draws size 0";
    EXPECT_EQ(2.0f, ps.size[1]) << "the stored size stays";

    SetScalar(module.curve, -3.0f);
    // The first update has already scaled the buffer, so it is refilled before the scalar form
    // gets the same check against negative sizes.
    sizes.assign(2, 2.0f);
    module.Update(ps, sizes.data(), 0, 2);
    EXPECT_EQ(0.0f, sizes[0]);
}

TEST(LookModulesTest, SpeedMapsThroughTheRangeClampedToItsEnds)
{
    ParticleSystemParticles ps;
    MakeParticles(ps, 3, 1.0f, {0.5f});
    ps.velocity[1] = Vector3f(0, 3, 0);
    ps.animatedVelocity[1] = Vector3f(0, 0, 4); // speed 5: half of range (0, 10)
    ps.velocity[2] = Vector3f(50, 0, 0);        // past the end
    SizeBySpeedModule size;
    size.range = Vector2f(0, 10);
    SetCurve(size.curve, Curve({{0, 1, 1}, {1, 2, 1}}));
    std::vector<float> sizes(3, 1.0f);
    // The speed is the length of velocity plus animated velocity: (0, 3, 4) gives 5, which maps to
    // 0.5 and reads 1.5 from the curve. Velocity alone would give 3 and 1.3. Speed 50 maps to 5
    // and is held at 1.
    size.Update(ps, sizes.data(), 0, 3);
    EXPECT_FLOAT_EQ(1.0f, sizes[0]) << "at rest";
    EXPECT_FLOAT_EQ(1.5f, sizes[1]);
    EXPECT_FLOAT_EQ(2.0f, sizes[2]) << "past the range";

    ColorBySpeedModule colour;
    colour.range = Vector2f(0, 10);
    colour.gradient.minMaxState = kMMGGradient;
    TwoKeys(colour.gradient.maxGradient, ColorRGBA32(0, 0, 0, 255), 0, ColorRGBA32(255, 255, 255, 255), 65535);
    std::vector<ColorRGBA32> colours(3, ColorRGBA32(255, 255, 255, 255));
    colour.Update(ps, colours.data(), 0, 3);
    // The gradient runs from black to white, so rest reads its first key and a speed past the
    // range its last. White start colours let the gradient show unchanged.
    EXPECT_EQ(0, colours[0].r);
    EXPECT_EQ(255, colours[2].r);

    // The particles already have their size here, so the array has to be there for all three of
    // them before Update writes to it.
    ps.SetUsesRotationalSpeed();
    RotationBySpeedModule rotation;
    rotation.range = Vector2f(0, 10);
    SetCurve(rotation.curve, Curve({{0, 0, 4}, {1, 4, 4}}));
    ParticleSystemReadOnlyState ro;
    ParticleSystemState state;
    rotation.Update(ro, state, ps, 0, 3);
    EXPECT_FLOAT_EQ(0.0f, ps.rotationalSpeed[0]);
    // Speed 5 is half the range, and the line from 0 to 4 gives 2 there.
    EXPECT_FLOAT_EQ(2.0f, ps.rotationalSpeed[1]);
    EXPECT_FLOAT_EQ(4.0f, ps.rotationalSpeed[2]);
}

TEST(LookModulesTest, ZeroWidthRangesAreWidenedOnLoad)
{
    ColorBySpeedModule colour;
    SizeBySpeedModule size;
    RotationBySpeedModule rotation;
    // With equal ends the mapping from speed to curve position would divide by zero, so
    // CheckConsistency has to open a gap of 0.001.
    colour.range = size.range = rotation.range = Vector2f(2, 2);
    colour.CheckConsistency();
    size.CheckConsistency();
    rotation.CheckConsistency();
    EXPECT_FLOAT_EQ(1.999f, colour.range.x);
    EXPECT_EQ(2.0f, colour.range.y);
    EXPECT_FLOAT_EQ(1.999f, size.range.x);
    // Rotation keeps the lower end and raises the upper one, while colour and size keep the upper
    // end and move the lower one down. Sharing one helper among the three would change loaded
    // values.
    EXPECT_EQ(2.0f, rotation.range.x);
    EXPECT_FLOAT_EQ(2.001f, rotation.range.y);
}

// Runs the look modules inside a real ParticleSystem on a game object, to check that the system
// calls them and combines their results. Burst creates and awakens a system, the test enables
// modules on it, and only then calls Play and steps frames.
class LookThroughTheSystem : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void TearDown() override
    {
        // Destroying the game objects takes their particle systems with them. The manager is reset
        // afterwards, so the next test starts with a fresh one.
        for (GameObject* go : m_Objects)
            DestroyObjectHighLevel(go);
        ResetParticleSystemManagerForTests();
    }
    // A playing system that bursts `count` particles of lifetime `life` at once, shape off.
    ParticleSystem& Burst(int count, float life)
    {
        GameObject* go = NewGameObjectWithTransform("look");
        m_Objects.push_back(go);
        auto* system = static_cast<ParticleSystem*>(Object::Produce(ClassID(ParticleSystem)));
        system->Reset();
        go->AddComponentInternal(system);
        // A fixed seed makes each run draw the same values.
        system->GetReadOnlyState().randomSeed = 3;
        // The loop is far longer than the few frames stepped, so the burst at time 0 cannot come
        // round a second time.
        system->GetReadOnlyState().lengthInSec = 100.0f;
        system->GetShapeModule().SetEnabled(false);
        ParticleSystemEmissionData& emission = system->GetEmissionModule().GetEmissionData();
        emission.rate.scalar = 0.0f;
        emission.burstCount = 1;
        emission.burstTime[0] = 0.0f;
        // The slot is 16 bits wide, so a count above 65535 would wrap.
        emission.burstParticleCount[0] = uint16_t(count);
        system->GetInitialModule().GetLifeTimeCurve().scalar = life;
        // Gives a start angle other than zero, so the rotation test can tell an untouched angle
        // from one that was reset.
        system->GetInitialModule().GetRotationCurve().scalar = 0.5f;
        // Comes after the settings above, so waking up sees the finished configuration.
        system->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return *system;
    }
    std::vector<GameObject*> m_Objects;
};

TEST_F(LookThroughTheSystem, TheDrawingPassMultipliesColourAndSizeAtHalfLife)
{
    testsupport::ParticleFrameDriver driver(0);
    ParticleSystem& system = Burst(1, 1.0f);
    system.GetColorModule().SetEnabled(true);
    MinMaxGradient& g = system.GetColorModule().gradient;
    g.minMaxState = kMMGGradient;
    TwoKeys(g.maxGradient, ColorRGBA32(255, 255, 255, 255), 0, ColorRGBA32(255, 0, 0, 255), 65535);
    system.GetSizeModule().SetEnabled(true);
    SetCurve(system.GetSizeModule().curve, Curve({{0, 1, -1}, {1, 0, -1}}));
    system.Play();
    driver.Frame(0.02f);
    ParticleSystemParticles& ps = system.GetParticles();
    // The first frame has to emit the burst; without a particle the writes below would run past
    // the arrays.
    ASSERT_EQ(1u, ps.array_size());
    ps.lifetime[0] = 0.5f; // half life
    ColorRGBA32 colour;
    float size = 0.0f;
    ParticleSystemParticlesTempData temp;
    // The temporary data only points at these two locals. Neither holds the start value, so the
    // call itself has to load colour and size from the particle before the modules multiply them.
    temp.color = &colour;
    temp.size = &size;
    temp.particleCount = 1;
    system.UpdateModulesNonIncremental(ps, temp, 0, 1);
    EXPECT_EQ(255, colour.r);
    // Green and blue fall from 255 to 0 over the life, so half life gives about 127.5.
    EXPECT_NEAR(127, colour.g, 1);
    EXPECT_NEAR(127, colour.b, 1);
    EXPECT_EQ(255, colour.a);
    EXPECT_FLOAT_EQ(0.5f * ps.size[0], size);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), ps.color[0]) << "the stored colour stays";
}

TEST_F(LookThroughTheSystem, RotationModulesDriveTheAngleOnlyWhileEnabled)
{
    testsupport::ParticleFrameDriver driver(0);
    ParticleSystem& still = Burst(4, 10.0f);
    still.Play();
    for (int i = 0; i < 5; ++i)
        driver.Frame(0.02f);
    ASSERT_EQ(4u, still.GetParticleCount());
    // With both rotation modules off, the system does not ask for rotational speeds at all, and
    // the angle stays exactly at its start value.
    EXPECT_FALSE(still.GetParticles().usesRotationalSpeed);
    for (float r : still.GetParticles().rotation)
        EXPECT_EQ(0.5f, r);

    ParticleSystem& spinning = Burst(4, 10.0f);
    spinning.GetRotationModule().SetEnabled(true);
    SetScalar(spinning.GetRotationModule().curve, 2.0f);
    spinning.GetRotationBySpeedModule().SetEnabled(true);
    SetScalar(spinning.GetRotationBySpeedModule().curve, 1.0f);
    spinning.Play();
    driver.Frame(0.02f);
    // The baseline is taken after the frame that emits, so the check does not depend on how much
    // of that frame the new particles were moved through.
    const std::vector<float> before(spinning.GetParticles().rotation.begin(), spinning.GetParticles().rotation.end());
    for (int i = 0; i < 4; ++i)
        driver.Frame(0.02f);
    ASSERT_EQ(4u, spinning.GetParticleCount());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(before[i] + 3.0f * 0.08f, spinning.GetParticles().rotation[i], 1e-5f);
}
} // namespace
