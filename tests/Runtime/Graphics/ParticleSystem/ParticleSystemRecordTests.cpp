// The stored record of a particle system: every module in its place, read back from our own
// writer and from bytes assembled by hand in the stored layout, with the clamps of the read.
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"

#include "Runtime/Graphics/ParticleSystem/Modules/ClampVelocityModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ColorBySpeedModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ColorModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ExternalForcesModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ForceModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/RotationBySpeedModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/RotationModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/SizeBySpeedModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/SizeModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/SubModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/UVModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/VelocityModule.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/TransferBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Tests get their systems from NewSystem and never free them. Teardown destroys every one and then
// resets the manager, so no system carries over into the next test.
class ParticleSystemRecordTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void TearDown() override
    {
        for (ParticleSystem* system : m_Systems)
            DestroySingleObject(system);
        ResetParticleSystemManagerForTests();
    }
    // A system on no game object, as a file's reader makes it before awakening.
    ParticleSystem& NewSystem()
    {
        ParticleSystem* system = static_cast<ParticleSystem*>(Object::Produce(ClassID(ParticleSystem)));
        // Reset runs before a test sees the system, so each test starts from the state it sets up.
        // The defaults test and the byte comparison both rely on that.
        system->Reset();
        m_Systems.push_back(system);
        return *system;
    }
    // Pointers are stored, so the references NewSystem has handed out stay valid when the vector
    // grows. The list needs no clearing, as each test runs on a fresh fixture object.
    std::vector<ParticleSystem*> m_Systems;
};

// A constant curve of value v, or (random) between two constants.
void SetCurve(MinMaxCurve& curve, float scalar, short state = kMMCScalar)
{
    curve.scalar = scalar;
    curve.minMaxState = state;
    // Building comes last, after the scalar and the state are in place, so it works from the new
    // values.
    curve.BuildCurves();
}

// Every module switched to its non-default enabled state and at least one value changed, each to
// a value the read's clamps keep.
void MoveEveryModuleAwayFromDefaults(ParticleSystem& s)
{
    ParticleSystemReadOnlyState& ro = s.GetReadOnlyState();
    // These stay inside the limits of the read, which raises a length below 0.1 and turns a
    // negative delay or speed into 0.
    ro.lengthInSec = 3.5f;
    ro.startDelay = 0.25f;
    ro.speed = 2.0f;
    ro.randomSeed = 77;
    ro.looping = false;
    ro.prewarm = true;
    ro.playOnAwake = false;
    ro.moveWithTransform = false;

    InitialModule& initial = s.GetInitialModule();
    initial.SetEnabled(false);
    SetCurve(initial.GetLifeTimeCurve(), 2.5f, kMMCTwoConstants);
    SetCurve(initial.GetSpeedCurve(), 7.0f);
    initial.GetColor().maxColor = ColorRGBA32(10, 20, 30, 40);
    initial.GetColor().minMaxState = kMMGRandomBetweenTwoColors;
    SetCurve(initial.GetSizeCurve(), 0.5f);
    SetCurve(initial.GetRotationCurve(), 1.5f);
    initial.SetGravityModifier(0.75f);
    initial.SetInheritVelocity(0.25f);
    initial.SetMaxNumParticles(321);

    ShapeModule& shape = s.GetShapeModule();
    shape.SetEnabled(false);
    shape.type = kShapeBox;
    shape.radius = 2.0f;
    // The read caps the angle at 90 and lifts a radius of 0 to 0.01, so 40 and the radius of 2
    // both pass unchanged.
    shape.angle = 40.0f;
    shape.length = 3.0f;
    shape.boxX = 4.0f;
    shape.boxY = 5.0f;
    shape.boxZ = 6.0f;
    shape.placementMode = kPlacementTriangle;
    shape.randomDirection = true;

    ParticleSystemEmissionData& emission = s.GetEmissionModule().GetEmissionData();
    s.GetEmissionModule().SetEnabled(false);
    emission.type = kEmissionTypeDistance;
    SetCurve(emission.rate, 33.0f);
    // burstCount says how many of the four burst slots are in use, so the first two times and
    // counts are filled to match it.
    emission.burstCount = 2;
    emission.burstTime[0] = 0.5f;
    emission.burstTime[1] = 1.5f;
    emission.burstParticleCount[0] = 5;
    emission.burstParticleCount[1] = 9;

    s.GetSizeModule().SetEnabled(true);
    SetCurve(s.GetSizeModule().curve, 2.0f);
    s.GetRotationModule().SetEnabled(true);
    SetCurve(s.GetRotationModule().curve, 3.0f);
    s.GetColorModule().SetEnabled(true);
    s.GetColorModule().gradient.maxColor = ColorRGBA32(255, 0, 0, 255);

    UVModule& uv = s.GetUVModule();
    uv.SetEnabled(true);
    // The frame curve's scalar must not exceed 1, as the read cuts it there.
    SetCurve(uv.frameOverTime, 0.5f);
    uv.tilesX = 4;
    uv.tilesY = 3;
    uv.animationType = UVModule::kSingleRow;
    // Row 2 is the last one that three tile rows allow. A higher index would be pulled back by the
    // read and the bytes would no longer match.
    uv.rowIndex = 2;
    // A whole number is needed, because the read drops the fraction of a cycle count.
    uv.cycles = 3.0f;
    uv.randomRow = false;

    VelocityModule& velocity = s.GetVelocityModule();
    velocity.SetEnabled(true);
    SetCurve(velocity.x, 1.0f);
    SetCurve(velocity.y, 2.0f);
    SetCurve(velocity.z, 3.0f);
    velocity.inWorldSpace = true;

    ForceModule& force = s.GetForceModule();
    force.SetEnabled(true);
    SetCurve(force.x, -1.0f);
    SetCurve(force.y, -2.0f);
    SetCurve(force.z, -3.0f);
    force.inWorldSpace = true;
    force.randomizePerFrame = true;

    s.GetExternalForcesModule().SetEnabled(true);
    s.GetExternalForcesModule().multiplier = 4.0f;

    ClampVelocityModule& clamp = s.GetClampVelocityModule();
    clamp.SetEnabled(true);
    // The limits are positive and dampen lies below 1, since the read turns negative limits into 0
    // and cuts dampen at 1.
    SetCurve(clamp.x, 5.0f);
    SetCurve(clamp.y, 6.0f);
    SetCurve(clamp.z, 7.0f);
    SetCurve(clamp.magnitude, 8.0f);
    clamp.inWorldSpace = true;
    clamp.separateAxis = true;
    clamp.dampen = 0.5f;

    s.GetSizeBySpeedModule().SetEnabled(true);
    SetCurve(s.GetSizeBySpeedModule().curve, 0.25f);
    // The lower end must stay below the upper one. The read pushes equal ends apart by 0.001,
    // which would change the bytes.
    s.GetSizeBySpeedModule().range = Vector2f(1.0f, 3.0f);
    s.GetRotationBySpeedModule().SetEnabled(true);
    SetCurve(s.GetRotationBySpeedModule().curve, 0.125f);
    s.GetRotationBySpeedModule().range = Vector2f(2.0f, 4.0f);
    s.GetColorBySpeedModule().SetEnabled(true);
    s.GetColorBySpeedModule().gradient.maxColor = ColorRGBA32(0, 255, 0, 128);
    s.GetColorBySpeedModule().range = Vector2f(0.5f, 6.0f);

    CollisionModule& collision = s.GetCollisionModule();
    collision.SetEnabled(true);
    collision.type = CollisionModule::kWorldCollision;
    collision.dampen = 0.5f;
    collision.bounce = 1.5f;
    // Quality is cut at 2 by the read, so 1 survives and still takes part in the comparison.
    collision.quality = 1;
    collision.voxelSize = 0.25f;
    collision.collisionMessages = true;

    s.GetSubModule().SetEnabled(true);
}

TEST_F(ParticleSystemRecordTest, AllSixteenModulesAwayFromTheirDefaultsReadBackEqual)
{
    ParticleSystem& original = NewSystem();
    // The default bytes are kept to prove that the changes reach the writer. Without the check
    // that they differ, the round trip could pass by comparing two default records.
    const std::vector<UInt8> defaults = WriteToBytes(original);
    MoveEveryModuleAwayFromDefaults(original);
    const std::vector<UInt8> bytes = WriteToBytes(original);
    ASSERT_NE(defaults, bytes);

    ParticleSystem& copy = NewSystem();
    ReadBackFromBytes(copy, bytes);
    // Written again, the copy gives the same bytes: no field is lost or clamped on the way.
    EXPECT_EQ(bytes, WriteToBytes(copy));

    // The values sit in their own fields, not merely in the same order as written.
    EXPECT_EQ(3.5f, copy.GetReadOnlyState().lengthInSec);
    EXPECT_FALSE(copy.GetReadOnlyState().moveWithTransform);
    // Initial, shape and emission start enabled, so a false here can only have come from the
    // record.
    EXPECT_FALSE(copy.GetInitialModule().GetEnabled());
    EXPECT_EQ(321, copy.GetInitialModule().GetMaxNumParticles());
    EXPECT_EQ(kShapeBox, copy.GetShapeModule().type);
    EXPECT_EQ(6.0f, copy.GetShapeModule().boxZ);
    EXPECT_TRUE(copy.GetShapeModule().randomDirection);
    EXPECT_EQ(9, copy.GetEmissionModule().GetEmissionData().burstParticleCount[1]);
    EXPECT_EQ(2.0f, copy.GetSizeModule().curve.scalar);
    EXPECT_EQ(3.0f, copy.GetRotationModule().curve.scalar);
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 255), copy.GetColorModule().gradient.maxColor);
    EXPECT_EQ(2, copy.GetUVModule().rowIndex);
    EXPECT_FALSE(copy.GetUVModule().randomRow);
    EXPECT_EQ(3.0f, copy.GetVelocityModule().z.scalar);
    EXPECT_TRUE(copy.GetForceModule().randomizePerFrame);
    EXPECT_EQ(4.0f, copy.GetExternalForcesModule().multiplier);
    EXPECT_EQ(8.0f, copy.GetClampVelocityModule().magnitude.scalar);
    EXPECT_EQ(0.5f, copy.GetClampVelocityModule().dampen);
    EXPECT_EQ(3.0f, copy.GetSizeBySpeedModule().range.y);
    EXPECT_EQ(2.0f, copy.GetRotationBySpeedModule().range.x);
    EXPECT_EQ(ColorRGBA32(0, 255, 0, 128), copy.GetColorBySpeedModule().gradient.maxColor);
    EXPECT_EQ(0.25f, copy.GetCollisionModule().voxelSize);
    EXPECT_TRUE(copy.GetSubModule().GetEnabled());
    // The tile counts come from the UV module, which the record has enabled. A system with that
    // module off reports 1 by 1 instead.
    int x = 0, y = 0;
    copy.GetNumTiles(x, y);
    EXPECT_EQ(4, x);
    EXPECT_EQ(3, y);
}

// Little-endian bytes in the stored layout, built field by field.
class RecordBytes
{
public:
    // Each writer returns the builder itself, so a chain of calls reads in the order in which the
    // fields are stored.
    RecordBytes& I32(int32_t v) { return Raw(&v, 4); }
    RecordBytes& U32(uint32_t v) { return Raw(&v, 4); }
    RecordBytes& F32(float v) { return Raw(&v, 4); }
    RecordBytes& U16(uint16_t v) { return Raw(&v, 2); }
    RecordBytes& I16(int16_t v) { return Raw(&v, 2); }
    RecordBytes& U8(uint8_t v) { return Raw(&v, 1); }
    RecordBytes& Bool(bool v) { return U8(v ? 1 : 0); }
    RecordBytes& Align()
    {
        // Padding is counted from the start of the whole record, so the builder has to hold it
        // from its first byte. A size of 29 grows to 32, while 32 stays as it is.
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    // A reference: file id, path id.
    RecordBytes& Ref(int32_t fileID, int32_t pathID) { return I32(fileID).I32(pathID); }
    // A module's opening: enabled, then alignment.
    RecordBytes& Module(bool enabled) { return Bool(enabled).Align(); }
    // A keyed curve of two keys holding v from 0 to 1; pre and post wrap modes clamp.
    RecordBytes& Curve(float v)
    {
        // The key count comes first, then time, value and two zeros for each key, then the two
        // wrap modes. That makes 4 + 2 * 16 + 8 = 44 bytes, so a curve leaves the alignment as it
        // found it.
        I32(2);
        F32(0.0f).F32(v).F32(0.0f).F32(0.0f);
        F32(1.0f).F32(v).F32(0.0f).F32(0.0f);
        return I32(2).I32(2);
    }
    // scalar, max curve, min curve, state, alignment.
    RecordBytes& MinMax(float scalar, int16_t state = kMMCScalar)
    {
        // The max curve holds 1 and the min curve 0. From an aligned start this takes 4 + 2 * 44 +
        // 2 = 94 bytes, padded to 96.
        F32(scalar).Curve(1.0f).Curve(0.0f);
        return I16(state).Align();
    }
    // Eight colour keys, eight colour times, eight alpha times, the two counts, alignment.
    RecordBytes& Gradient(uint32_t rgba)
    {
        for (int i = 0; i < 8; ++i)
            U32(rgba);
        // All eight slots are stored whatever the counts say. The counts of 2 select the first
        // two, at times 0 and 0xFFFF. The block has 32 + 16 + 16 + 2 = 66 bytes and is padded to
        // 68.
        for (int i = 0; i < 8; ++i)
            U16(i == 1 ? 0xFFFF : 0);
        for (int i = 0; i < 8; ++i)
            U16(i == 1 ? 0xFFFF : 0);
        return U8(2).U8(2).Align();
    }
    // max gradient, min gradient, min colour, max colour, state, alignment.
    RecordBytes& MinMaxGradient(uint32_t maxColor, int16_t state = kMMGColor)
    {
        // The min colour is stored before the max colour. Only the max colour varies, because in
        // the kMMGColor state it is the one that gives the result.
        Gradient(0xFFFFFFFFu).Gradient(0xFFFFFFFFu).U32(0xFFFFFFFFu).U32(maxColor);
        return I16(state).Align();
    }
    const std::vector<UInt8>& Get() const { return m_Bytes; }

private:
    RecordBytes& Raw(const void* p, size_t n)
    {
        // The bytes are copied as they lie in memory, so the little-endian layout depends on the
        // host being little-endian too.
        const UInt8* b = static_cast<const UInt8*>(p);
        m_Bytes.insert(m_Bytes.end(), b, b + n);
        return *this;
    }
    std::vector<UInt8> m_Bytes;
};

TEST_F(ParticleSystemRecordTest, HandAssembledRecordReadsEveryModuleInItsPlaceAndIsClamped)
{
    RecordBytes b;
    b.Ref(0, 0); // m_GameObject
    // The main settings; no alignment after the four bools, the first module's enabled follows.
    b.F32(0.01f).F32(-1.0f).F32(-2.0f).U32(4242).Bool(true).Bool(false).Bool(true).Bool(false);
    // InitialModule
    b.Module(true).MinMax(3.0f).MinMax(4.0f).MinMaxGradient(0x11223344u).MinMax(0.5f).MinMax(0.25f);
    // Gravity modifier, inherited velocity and particle limit follow the curves. All are four
    // bytes wide, so no padding is needed before the next module.
    b.F32(0.5f).F32(0.75f).I32(64);
    // ShapeModule: type 12, radius 0, angle 120, length -1, box 2 0 -3, placement 5.
    b.Module(true).I32(12).F32(0.0f).F32(120.0f).F32(-1.0f).F32(2.0f).F32(0.0f).F32(-3.0f).I32(5);
    // The reference sits between the placement mode and the random direction flag. Leaving it out
    // would shift everything after it by eight bytes.
    b.Ref(0, 0).Bool(true).Align();
    // EmissionModule: rate -3, burst counts before times, 7 bursts.
    b.Module(true).I32(kEmissionTypeTime).MinMax(-3.0f);
    // Four counts and four times are stored even when fewer bursts are in use. The claimed 7
    // bursts exceed the slots, which tests the cap on the count.
    b.U16(11).U16(12).U16(13).U16(14).F32(0.1f).F32(0.2f).F32(-0.3f).F32(0.4f).U8(7).Align();
    b.Module(true).MinMax(1.25f);                                             // SizeModule
    b.Module(true).MinMax(2.25f);                                             // RotationModule
    b.Module(true).MinMaxGradient(0xFF0000FFu);                               // ColorModule
    b.Module(true).MinMax(1.5f).I32(3).I32(0);                                // UVModule: scalar 1.5, tiles 3 x 0,
    b.I32(4).I32(5).F32(2.7f).Bool(false).Align();                            //   animation 4, row 5, cycles 2.7
    b.Module(true).MinMax(1.0f).MinMax(2.0f).MinMax(3.0f).Bool(true).Align(); // VelocityModule
    // The two flags, world space and then per-frame randomising, get opposite values so that a
    // swap would show.
    b.Module(true).MinMax(4.0f).MinMax(5.0f).MinMax(6.0f).Bool(true).Bool(false).Align(); // ForceModule
    b.Module(true).F32(9.5f);                                                             // ExternalForcesModule
    // ClampVelocityModule: negative limits; separateAxis stored before inWorldSpace; dampen 3.
    b.Module(true).MinMax(-1.0f).MinMax(2.0f).MinMax(-3.0f).MinMax(-4.0f).Bool(true).Bool(false).Align().F32(3.0f);
    b.Module(true).MinMax(0.5f).F32(2.0f).F32(2.0f);                // SizeBySpeedModule, range (2, 2)
    b.Module(true).MinMax(0.5f).F32(2.0f).F32(2.0f);                // RotationBySpeedModule, range (2, 2)
    b.Module(true).MinMaxGradient(0x00FF00FFu).F32(2.0f).F32(2.0f); // ColorBySpeedModule, range (2, 2)
    // CollisionModule: type 1, six planes, dampen, bounce, energy loss, min kill speed, radius,
    // layers, quality 9, voxel size, messages.
    b.Module(true).I32(1);
    for (int i = 0; i < 6; ++i)
        b.Ref(0, 0);
    // Everything since the module's opening is four bytes wide, so both Align calls add nothing
    // here. They only mark where the layout aligns.
    b.F32(0.5f).F32(1.5f).F32(0.25f).F32(0.125f).F32(0.5f).Align().U32(0x0000FF00u).I32(9).Align();
    // No alignment follows the messages flag. The enabled byte of the sub module comes directly
    // after it, and the two are padded together to one group of four.
    b.F32(0.75f).Bool(true);
    // SubModule: the six references; read without a file, the file id stands as the instance id.
    b.Module(true).Ref(2, 0).Ref(4, 0).Ref(6, 0).Ref(8, 0).Ref(10, 0).Ref(12, 0);

    ParticleSystem& s = NewSystem();
    ReadBackFromBytes(s, b.Get());

    const ParticleSystemReadOnlyState& ro = s.GetReadOnlyState();
    // The stored length of 0.01 is raised to the minimum of 0.1, while the negative delay and
    // speed below become 0.
    EXPECT_FLOAT_EQ(0.1f, ro.lengthInSec);
    EXPECT_EQ(0.0f, ro.startDelay);
    EXPECT_EQ(0.0f, ro.speed);
    EXPECT_EQ(4242u, ro.randomSeed);
    // The four flags alternate in the record, so reading them one place off would flip every one.
    EXPECT_TRUE(ro.looping);
    EXPECT_FALSE(ro.prewarm);
    EXPECT_TRUE(ro.playOnAwake);
    EXPECT_FALSE(ro.moveWithTransform);

    InitialModule& initial = s.GetInitialModule();
    EXPECT_TRUE(initial.GetEnabled());
    EXPECT_EQ(3.0f, initial.GetLifeTimeCurve().scalar);
    EXPECT_EQ(4.0f, initial.GetSpeedCurve().scalar);
    // The four bytes of this colour all differ, so a wrong byte order or a shift could not go
    // unnoticed.
    EXPECT_EQ(0x11223344u, initial.GetColor().maxColor.GetUInt32());
    EXPECT_EQ(0.5f, initial.GetSizeCurve().scalar);
    EXPECT_EQ(0.25f, initial.GetRotationCurve().scalar);
    EXPECT_EQ(0.5f, initial.GetGravityModifier());
    EXPECT_EQ(0.75f, initial.GetInheritVelocity());
    EXPECT_EQ(64, initial.GetMaxNumParticles());

    const ShapeModule& shape = s.GetShapeModule();
    // Type 12 is beyond the known shapes and comes down to this one. Placement 5 is likewise
    // brought down to kPlacementTriangle.
    EXPECT_EQ(kShapeConeVolumeShell, shape.type);
    // A radius of 0 is not kept, whereas the length and the box sides may be 0 and are only
    // stopped from going negative: -1 and -3 become 0.
    EXPECT_FLOAT_EQ(0.01f, shape.radius);
    EXPECT_EQ(90.0f, shape.angle);
    EXPECT_EQ(0.0f, shape.length);
    EXPECT_EQ(2.0f, shape.boxX);
    EXPECT_EQ(0.0f, shape.boxY);
    EXPECT_EQ(0.0f, shape.boxZ);
    EXPECT_EQ(kPlacementTriangle, shape.placementMode);
    EXPECT_TRUE(shape.randomDirection);

    const ParticleSystemEmissionData& emission = s.GetEmissionModule().GetEmissionData();
    EXPECT_EQ(0.0f, emission.rate.scalar);
    // The count of 7 is cut to the four slots that exist, so later loops over the bursts stay
    // inside the arrays.
    EXPECT_EQ(4, emission.burstCount);
    // The first and last counts together show that the counts were read ahead of the times.
    EXPECT_EQ(11, emission.burstParticleCount[0]);
    EXPECT_EQ(14, emission.burstParticleCount[3]);
    EXPECT_FLOAT_EQ(0.2f, emission.burstTime[1]);
    // Each burst time is clamped by itself: -0.3 becomes 0 while its neighbour keeps 0.2.
    EXPECT_EQ(0.0f, emission.burstTime[2]);

    EXPECT_EQ(1.25f, s.GetSizeModule().curve.scalar);
    EXPECT_EQ(2.25f, s.GetRotationModule().curve.scalar);
    EXPECT_EQ(0xFF0000FFu, s.GetColorModule().gradient.maxColor.GetUInt32());

    const UVModule& uv = s.GetUVModule();
    EXPECT_EQ(1.0f, uv.frameOverTime.scalar);
    EXPECT_EQ(3, uv.tilesX);
    EXPECT_EQ(1, uv.tilesY);
    EXPECT_EQ(UVModule::kSingleRow, uv.animationType);
    // The row depends on the corrected tile count. tilesY goes from 0 to 1, which leaves row 0 as
    // the only valid one, so the stored 5 ends there. The tiles therefore have to be clamped
    // before the row.
    EXPECT_EQ(0, uv.rowIndex);
    // 2.7 becomes 2 and not 3, so the cycle count is cut, not rounded.
    EXPECT_EQ(2.0f, uv.cycles);
    EXPECT_FALSE(uv.randomRow);

    EXPECT_EQ(3.0f, s.GetVelocityModule().z.scalar);
    EXPECT_TRUE(s.GetVelocityModule().inWorldSpace);
    EXPECT_EQ(4.0f, s.GetForceModule().x.scalar);
    EXPECT_TRUE(s.GetForceModule().inWorldSpace);
    EXPECT_FALSE(s.GetForceModule().randomizePerFrame);
    EXPECT_EQ(9.5f, s.GetExternalForcesModule().multiplier);

    const ClampVelocityModule& clamp = s.GetClampVelocityModule();
    // Only the negative limits change. The y limit of 2 passes through, which shows that the clamp
    // does not simply clear every axis.
    EXPECT_EQ(0.0f, clamp.x.scalar);
    EXPECT_EQ(2.0f, clamp.y.scalar);
    EXPECT_EQ(0.0f, clamp.z.scalar);
    EXPECT_EQ(0.0f, clamp.magnitude.scalar);
    // The stored flags are true and then false, so reading them in the order world space, separate
    // axis would fail both checks.
    EXPECT_TRUE(clamp.separateAxis);
    EXPECT_FALSE(clamp.inWorldSpace);
    EXPECT_EQ(1.0f, clamp.dampen);

    // All three ranges arrive as (2, 2) and are given a width of 0.001, but on different sides.
    // Size and colour lower the start to 1.999, while rotation raises the end to 2.001.
    EXPECT_FLOAT_EQ(1.999f, s.GetSizeBySpeedModule().range.x);
    EXPECT_EQ(2.0f, s.GetSizeBySpeedModule().range.y);
    EXPECT_EQ(2.0f, s.GetRotationBySpeedModule().range.x);
    EXPECT_FLOAT_EQ(2.001f, s.GetRotationBySpeedModule().range.y);
    EXPECT_EQ(0x00FF00FFu, s.GetColorBySpeedModule().gradient.maxColor.GetUInt32());
    EXPECT_FLOAT_EQ(1.999f, s.GetColorBySpeedModule().range.x);

    const CollisionModule& collision = s.GetCollisionModule();
    EXPECT_EQ(CollisionModule::kWorldCollision, collision.GetType());
    EXPECT_EQ(1.5f, collision.bounce);
    EXPECT_EQ(0x0000FF00u, collision.collidesWith.m_Bits);
    // Quality 9 is brought down to 2, the highest level the read accepts.
    EXPECT_EQ(2, collision.GetQuality());
    EXPECT_EQ(0.75f, collision.voxelSize);
    EXPECT_TRUE(collision.GetUsesCollisionMessages());

    const SubModule& sub = s.GetSubModule();
    EXPECT_TRUE(sub.GetEnabled());
    // The stored ids are 2, 4, 6, 8, 10 and 12, one per reference. Checking the first, fourth and
    // sixth is enough to reveal a missing or shifted entry.
    EXPECT_EQ(2, sub.subEmitterBirth.GetInstanceID());
    EXPECT_EQ(8, sub.subEmitterCollision1.GetInstanceID());
    EXPECT_EQ(12, sub.subEmitterDeath1.GetInstanceID());
}

TEST_F(ParticleSystemRecordTest, ModulesStartWithTheirOwnEnabledDefaults)
{
    ParticleSystem& s = NewSystem();
    // Initial, shape and emission start on; every other module starts off.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"InitialModule", s.GetInitialModule().GetEnabled()},
        {"ShapeModule", s.GetShapeModule().GetEnabled()},
        {"EmissionModule", s.GetEmissionModule().GetEnabled()},
    };
    for (const auto& [name, enabled] : cases)
        EXPECT_TRUE(enabled) << name;
    // The base class pointers let one loop check all the different module types, as GetEnabled
    // belongs to what they share.
    const ParticleSystemModule* off[] = {&s.GetSizeModule(),
                                         &s.GetRotationModule(),
                                         &s.GetColorModule(),
                                         &s.GetUVModule(),
                                         &s.GetVelocityModule(),
                                         &s.GetForceModule(),
                                         &s.GetExternalForcesModule(),
                                         &s.GetClampVelocityModule(),
                                         &s.GetSizeBySpeedModule(),
                                         &s.GetRotationBySpeedModule(),
                                         &s.GetColorBySpeedModule(),
                                         &s.GetCollisionModule(),
                                         &s.GetSubModule()};
    for (const ParticleSystemModule* module : off)
        EXPECT_FALSE(module->GetEnabled());
    int x = 0, y = 0;
    // Setting the tiles without enabling the module must have no effect, so the system still
    // reports a single tile.
    s.GetUVModule().tilesX = 5;
    s.GetNumTiles(x, y);
    EXPECT_EQ(1, x);
    EXPECT_EQ(1, y);
}

TEST_F(ParticleSystemRecordTest, SubEmitterLifetimesAddUpAlongChainsAndCyclesEnd)
{
    ParticleSystem& parent = NewSystem();
    ParticleSystem& child = NewSystem();
    ParticleSystem& grandchild = NewSystem();
    // The lifetimes differ, so a wrong total hints at which system was missed or counted twice.
    SetCurve(parent.GetInitialModule().GetLifeTimeCurve(), 4.0f);
    SetCurve(child.GetInitialModule().GetLifeTimeCurve(), 2.0f);
    SetCurve(grandchild.GetInitialModule().GetLifeTimeCurve(), 3.0f);
    // The links use different slots, death and then birth, so the walk has to look at more than
    // one kind of reference. The sub modules are never enabled here, yet their references still
    // count.
    parent.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&child);
    child.GetSubModule().subEmitterBirth1 = PPtr<ParticleSystem>(&grandchild);
    // A cycle back to the parent and a system naming itself are cut, not followed.
    grandchild.GetSubModule().subEmitterCollision = PPtr<ParticleSystem>(&parent);
    grandchild.GetSubModule().subEmitterDeath1 = PPtr<ParticleSystem>(&grandchild);

    // The argument stands in for the starting system's own lifetime, so the parent adds 1 and not
    // the 4 of its curve. The child then adds 2 and the grandchild 3, giving 6.
    EXPECT_FLOAT_EQ(1.0f + 2.0f + 3.0f, parent.CalculateSubEmitterMaximumLifeTime(1.0f));
    // From the child the parent is not on the path: its lifetime counts, the child's does not again.
    EXPECT_FLOAT_EQ(3.0f + 3.0f + 4.0f, child.CalculateSubEmitterMaximumLifeTime(3.0f));
    // Without sub emitters the result is 0, not the lifetime passed in.
    EXPECT_EQ(0.0f, NewSystem().CalculateSubEmitterMaximumLifeTime(1.0f));
}
} // namespace
