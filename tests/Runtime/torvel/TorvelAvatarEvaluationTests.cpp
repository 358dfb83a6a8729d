// Avatar evaluation after the state machines: layers sampled, blended and added by weight, masks
// and transitions (interrupted ones from their frozen result), gravity weights, the foot pivot,
// additive humanoid layers; then the avatar transform, foot stabilisation limits, goal solving,
// the final skeleton pose and the moves between skeleton poses and value arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "Runtime/torvel/animation/avatar.h"
#include "tests/Support/TorvelAvatarRig.h"

using namespace torvel;
using namespace torvel::animation;
using namespace torvelrig;
namespace tc = torvelcontrollers;

namespace
{
// Rotations are compared by the magnitude of their components, because q and -q describe the same
// rotation. Translation and scale keep their signs.
void ExpectXformNear(const math::xform& a, const math::xform& b, float tolerance, const char* what)
{
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(a.t[i], b.t[i], tolerance) << what << " t" << i;
        EXPECT_NEAR(std::fabs(a.q[i]), std::fabs(b.q[i]), tolerance) << what << " q" << i;
        EXPECT_NEAR(a.s[i], b.s[i], tolerance) << what << " s" << i;
    }
}

// Puts values that differ from the cleared state into the motion output and both human poses, so
// that a later check can tell clearing from merely not writing. DoF 3 and goal 1 are the entries
// which that check reads back.
void Dirty(AvatarOutput& output)
{
    const math::xform moved(math::float4(1, 2, 3, 0), math::normalize(math::float4(0, 0.5f, 0, 1)),
                            math::float4(2, 2, 2, 1));
    // Depending on the kind of rig, the motion output or the human poses may be absent.
    if (output.m_MotionOutput != nullptr)
    {
        output.m_MotionOutput->m_DX = moved;
        output.m_MotionOutput->m_TargetX = moved;
        output.m_MotionOutput->m_GravityWeight = 3;
    }
    for (human::HumanPose* pose : {output.m_HumanPoseOutput, output.m_HumanPoseBaseOutput})
        if (pose != nullptr)
        {
            pose->m_RootX = moved;
            pose->m_DoFArray[3] = 0.7f;
            pose->m_GoalArray[1].m_X = moved;
        }
}
} // namespace

// A sampled clip's curves into values of every kind: positions (w 0), rotations, scales (w 1),
// floats, integers through the remap table; values the clip lacks take their defaults and leave
// the written mask; bools are not touched. The recorded first and last values come the same way.
TEST(AvatarLayers, ClipCurvesBecomeValuesOfEveryKind)
{
    memory::ChainedAllocator a(1 << 14);
    ValueArrayConstant* layout = CreateValueArrayConstant(kPositionType, 7, a);
    const std::uint32_t types[7] = {kPositionType, kQuaternionType, kScaleType, kFloatType,
                                    kFloatType,    kInt32Type,      kBoolType};
    // A slot counts within its own type: the two floats take 0 and 1, and each other type starts
    // again at 0.
    const std::uint32_t slots[7] = {0, 0, 0, 0, 1, 0, 0};
    for (std::uint32_t i = 0; i < 7; ++i)
    {
        // Types and slots have to be final before the arrays below are created, because their
        // storage is laid out from them.
        layout->m_ValueArray[i].m_Type = types[i];
        layout->m_ValueArray[i].m_Index = slots[i];
    }
    ValueArray* defaults = CreateValueArray(layout, a);
    defaults->m_FloatValues[1] = 42;
    // The default is true and the result is expected to be false, which shows that bools are not
    // even filled from the defaults.
    defaults->m_BoolValues[0] = true;
    ValueArray* values = CreateValueArray(layout, a);
    ValueArrayMask* written = CreateValueArrayMask(layout, a);
    // Starts with all entries true, so the false found later for float 1 must have been written by
    // ValuesFromClip.
    SetValueMask(written, true);

    // Curves in order: 0 to 2 position, 3 to 6 rotation, 7 to 9 scale, 10 the float, 11 the
    // integer.
    float curves[16] = {1, 2, 3, 0, 0, 0.6f, 0.8f, 4, 5, 6, 0.5f, 2};
    ClipOutput output;
    output.m_Values = curves;
    // Each entry is the first curve of its value, and -1 marks a value that the clip does not
    // animate.
    std::int16_t position = 0, quaternion = 3, scale = 7, floats[2] = {10, -1}, ints = 11;
    const std::int32_t remap[4] = {7, 8, 900, 10};
    ClipBindings bindings;
    bindings.m_PositionIndex = &position;
    bindings.m_QuaternionIndex = &quaternion;
    bindings.m_ScaleIndex = &scale;
    bindings.m_FloatIndex = floats;
    bindings.m_IntIndex = &ints;
    bindings.m_IntegerRemap = remap;
    ValuesFromClip(defaults, nullptr, output, bindings, 4, values, written);

    EXPECT_EQ(values->m_PositionValues[0], math::float4(1, 2, 3, 0));
    EXPECT_EQ(values->m_QuaternionValues[0], math::float4(0, 0, 0.6f, 0.8f));
    EXPECT_EQ(values->m_ScaleValues[0], math::float4(4, 5, 6, 1));
    EXPECT_EQ(values->m_FloatValues[0], 0.5f);
    EXPECT_EQ(values->m_FloatValues[1], 42.0f) << "not animated: the default";
    EXPECT_EQ(values->m_IntValues[0], 900) << "curve value 2 picks entry 2 of the table";
    EXPECT_FALSE(values->m_BoolValues[0]) << "bools are left alone";
    EXPECT_TRUE(written->m_PositionValues[0] && written->m_QuaternionValues[0] && written->m_ScaleValues[0]);
    EXPECT_TRUE(written->m_FloatValues[0] && written->m_IntValues[0]);
    EXPECT_FALSE(written->m_FloatValues[1]);

    // The first and last values recorded with the clip, for the written values.
    ClipMuscleConstant clip;
    ValueDelta deltas[12];
    // Start is k and stop is 100 + k, so each result names the curve it came from: the rotation's
    // stop reads 103 to 106, curves 3 to 6.
    for (int k = 0; k < 12; ++k)
        deltas[k] = ValueDelta{float(k), float(100 + k)};
    clip.m_ValueArrayCount = 12;
    clip.m_ValueArrayDelta.Set(deltas);
    ValueArray* start = CreateValueArray(layout, a);
    ValueArray* stop = CreateValueArray(layout, a);
    stop->m_FloatValues[1] = -5;
    DeltasFromClip(clip, bindings, written, start, stop);
    EXPECT_EQ(start->m_PositionValues[0], math::float4(0, 1, 2, 0));
    EXPECT_EQ(stop->m_QuaternionValues[0], math::float4(103, 104, 105, 106));
    // Here w is 0, while the sampled scale above gets w 1: recorded first and last values take
    // only the three curves.
    EXPECT_EQ(start->m_ScaleValues[0], math::float4(7, 8, 9, 0));
    EXPECT_EQ(stop->m_FloatValues[0], 110.0f);
    EXPECT_EQ(stop->m_FloatValues[1], -5.0f) << "a value the clip did not write keeps what it held";
}

// The animated float of one or two layers over constant clips: which slots a frame fills, how
// they blend, and what each upper layer adds.
TEST(AvatarLayers, ValuesOfLayersAndTransitions)
{
    // Each row builds a rig from its layers and clips, and setUp then puts the state machines'
    // results in place by hand. No state machine runs here; expected is the float after the
    // layers, records the number of clip records.
    struct Case
    {
        const char* name;
        std::vector<tc::LayerSpec> layers;
        std::vector<float> clipValues;
        std::function<void(Rig&)> setUp;
        float expected;
        std::uint32_t records;
    } cases[] = {
        {"one full-weight state",
         {{0}},
         {2},
         [](Rig& r) {
             // Side takes the layer, whether this is the transition's target state, the clips with
             // their weights and, where given, the normalized time and the previous one.
             r.Side(0, false, {{0, 1}});
         },
         2,
         1},
        {"two clips of a tree",
         {{0}},
         {2, 6},
         [](Rig& r) {
             // 2 * 0.75 + 6 * 0.25 = 3.
             r.Side(0, false, {{0, 0.75f}, {1, 0.25f}});
         },
         3,
         2},
        {"a transition blends by its factor",
         {{0}},
         {2, 10},
         [](Rig& r) {
             r.Side(0, false, {{0, 1}});
             r.Side(0, true, {{1, 1}});
             // The source keeps the rest of the weight: 2 * 0.75 + 10 * 0.25 = 4.
             r.MachineOutput(0).m_BlendFactor = 0.25f;
             r.MachineMemory(0).m_InTransition = true;
         },
         4,
         2},
        {"an interrupted transition starts from the frozen result",
         {{0}},
         {2, 2},
         [](Rig& r) {
             // Only the target side has a clip, hence one record; the frozen values stand in for
             // the source: 10 * 0.75 + 2 * 0.25 = 8.
             r.Side(0, true, {{1, 1}});
             r.MachineOutput(0).m_BlendFactor = 0.25f;
             r.MachineMemory(0).m_InInterruptedTransition = true;
             BlendingState<false>& frozen = r.controllerMemory->m_InteruptedTransitionsBlendingStateArray[0];
             frozen.m_DynamicValuesBlending->m_FloatValues[0] = 10;
             // The mask marks the frozen float as a value that was written, which goes with
             // setting the value itself.
             frozen.m_DynamicValuesBlendingMask->m_FloatValues[0] = true;
         },
         8,
         1},
        {"layer 0 without clips keeps the default", {{0}}, {2}, [](Rig&) {}, 7, 0},
        {"a clip that does not animate the value keeps the default",
         {{0}},
         {2},
         [](Rig& r) {
             // The clip still plays and is recorded, but with curve index -1 the float falls back
             // to the default of 7.
             r.set->m_ClipConstArray[0].m_Bindings.m_FloatIndex[0] = -1;
             r.Side(0, false, {{0, 1}});
         },
         7,
         1},
        {"an upper layer of weight 0 adds nothing",
         {{0}, {1, 0, 0}},
         {2, 10},
         [](Rig& r) {
             r.Side(0, false, {{0, 1}});
             // Both clips are recorded although the upper layer has no effect: the records do not
             // depend on the layer's weight.
             r.Side(1, false, {{1, 1}});
         },
         2,
         2},
        {"an upper layer of weight 0.5 overrides half",
         {{0}, {1, 0, 0.5f}},
         {2, 10},
         [](Rig& r) {
             r.Side(0, false, {{0, 1}});
             // Half of each layer: 2 * 0.5 + 10 * 0.5 = 6.
             r.Side(1, false, {{1, 1}});
         },
         6,
         2},
        {"a synchronised layer whose auto weight is 0 adds nothing",
         {{0}, {0, 1, 1}},
         {2, 10},
         [](Rig& r) {
             r.Side(0, false, {{0, 1}});
             r.Side(1, false, {{1, 1}});
             // The auto weight scales the layer's own weight, so 1 * 0 leaves nothing of the 10.
             r.MachineMemory(1).m_MotionSetAutoWeightArray[1] = 0;
         },
         2,
         2},
        {"an upper layer masked off adds nothing",
         {{0}, {1, 0, 1}},
         {2, 10},
         [](Rig& r) {
             r.Side(0, false, {{0, 1}});
             r.Side(1, false, {{1, 1}});
             // The weight is full here; it is the layer's value mask alone that keeps layer 0's
             // result.
             SetValueMask(r.set->m_DynamicValuesMaskArray[1], false);
         },
         2,
         2},
        {"a loop-blended clip closes its loop by the normalized time",
         {{0}},
         {5},
         [](Rig& r) {
             r.clips[0]->m_LoopTime = r.clips[0]->m_LoopBlend = true;
             // The clip ends 2 above its start. At time 1.25 a quarter of the loop has passed, so
             // a quarter of that gap is taken off: 5 - 2 * 0.25 = 4.5.
             r.clips[0]->m_ValueArrayDelta[0] = ValueDelta{1, 3};
             r.Side(0, false, {{0, 1}}, 1.25f, 1.0f);
         },
         4.5f,
         1},
        {"an additive layer adds its change from the clip's first frame",
         {{0}, {1, 0, 1}},
         {2, 10},
         [](Rig& r) {
             r.controller->m_LayerArray[1]->m_LayerBlendingMode = 1;
             // The clip gives 10 and begins at 4, so the layer adds 6 to the 2 below it.
             r.clips[1]->m_ValueArrayDelta[0].m_Start = 4;
             r.Side(0, false, {{0, 1}});
             r.Side(1, false, {{1, 1}});
         },
         8,
         2},
    };
    for (const Case& c : cases)
    {
        std::vector<RigClip> clips;
        // One constant clip for each value, so the clip numbers in setUp index clipValues
        // directly.
        for (float v : c.clipValues)
            clips.push_back(FloatClip(v));
        Rig rig(Kind::Generic, c.layers, clips, 7);
        // Comes before setUp, because one row sets an auto weight back to 0.
        rig.AutoWeights(1);
        c.setUp(rig);
        // No row expects -100, so a frame that forgets to write the float is caught, also in the
        // row without clips, where the default has to be written.
        rig.output->m_DynamicValues->m_FloatValues[0] = -100; // whatever the last frame left
        rig.EvaluateLayers();
        EXPECT_FLOAT_EQ(rig.Value(), c.expected) << c.name;
        EXPECT_EQ(rig.controllerWorkspace->m_ClipInfoCount, c.records) << c.name;
        // The parameter of the same id follows the animated value.
        EXPECT_FLOAT_EQ(rig.controllerMemory->m_Values->m_FloatValues[0], c.expected) << c.name;
    }
}

TEST(AvatarLayers, ClipRecordsCarryTheClipTimesWeightsAndLayer)
{
    // Two clips on layer 0 and one on layer 1 give three records, in layer order and then in the
    // order of the clips.
    Rig rig(Kind::Generic, {{0}, {1, 0, 0.5f}}, {FloatClip(1), FloatClip(2), FloatClip(3)});
    rig.AutoWeights(1);
    // Shifts two of the three indices by 10, so the records must carry the index stored in the
    // animation set and not the clip's position in it.
    for (AnimationSetClip* entry : {&rig.set->m_ClipConstArray[0], &rig.set->m_ClipConstArray[2]})
        entry->m_ClipIndex += 10;
    // The records hold seconds, not normalized time: for this clip 0.25 and 0.5 become 0.5 and
    // 1.0.
    rig.clips[2]->m_StopTime = 2; // two seconds long
    rig.Side(0, false, {{0, 0.25f}, {2, 0.75f}}, 0.5f, 0.25f);
    rig.Side(1, false, {{1, 1}}, 0.75f, 0.5f);
    rig.EvaluateLayers();
    // Asserted, because the lines below read three records.
    ASSERT_EQ(rig.controllerWorkspace->m_ClipInfoCount, 3u);
    const ClipInfoRecord* r = rig.controllerWorkspace->m_ClipInfoArray;
    EXPECT_EQ(r[0].m_ClipIndex, 10);
    EXPECT_EQ(r[0].m_LayerIndex, 0u);
    EXPECT_FLOAT_EQ(r[0].m_Weight, 0.25f);
    EXPECT_FLOAT_EQ(r[0].m_PreviousTime, 0.25f);
    EXPECT_FLOAT_EQ(r[0].m_Time, 0.5f);
    EXPECT_EQ(r[1].m_ClipIndex, 12);
    EXPECT_FLOAT_EQ(r[1].m_PreviousTime, 0.5f);
    EXPECT_FLOAT_EQ(r[1].m_Time, 1.0f);
    EXPECT_EQ(r[2].m_ClipIndex, 1);
    EXPECT_EQ(r[2].m_LayerIndex, 1u);
    // The record holds the clip's weight within its layer; the layer's own 0.5 is not multiplied
    // in.
    EXPECT_FLOAT_EQ(r[2].m_Weight, 1.0f);
    EXPECT_FLOAT_EQ(r[2].m_Time, 0.75f);
    EXPECT_FALSE(r[2].m_Reverse);

    // The next frame starts the records again.
    rig.Side(0, false, {});
    rig.Side(1, false, {});
    rig.EvaluateLayers();
    EXPECT_EQ(rig.controllerWorkspace->m_ClipInfoCount, 0u);
}

// A transition keeps its blended result as the frozen start of a later interruption.
TEST(AvatarLayers, ATransitionFreezesItsBlendedResult)
{
    Rig rig(Kind::Generic, {{0}}, {FloatClip(2), FloatClip(10)});
    rig.Side(0, false, {{0, 1}});
    rig.Side(0, true, {{1, 1}});
    rig.MachineOutput(0).m_BlendFactor = 0.5f;
    rig.MachineMemory(0).m_InTransition = true;
    rig.EvaluateLayers();
    const BlendingState<false>& frozen = rig.controllerMemory->m_InteruptedTransitionsBlendingStateArray[0];
    // Halfway between the two clips: 2 * 0.5 + 10 * 0.5 = 6.
    EXPECT_FLOAT_EQ(frozen.m_DynamicValuesBlending->m_FloatValues[0], 6);
    EXPECT_TRUE(frozen.m_DynamicValuesBlendingMask->m_FloatValues[0]);

    // A transition into a state without clips samples its source straight into the output; the
    // frozen result still follows it.
    Rig direct(Kind::Generic, {{0}}, {FloatClip(2)});
    // The target side is left empty, so the result is the source's full 2 and not a blend towards
    // a default.
    direct.Side(0, false, {{0, 1}});
    direct.MachineOutput(0).m_BlendFactor = 0.5f;
    direct.MachineMemory(0).m_InTransition = true;
    direct.EvaluateLayers();
    EXPECT_FLOAT_EQ(direct.Value(), 2);
    EXPECT_FLOAT_EQ(
        direct.controllerMemory->m_InteruptedTransitionsBlendingStateArray[0].m_DynamicValuesBlending->m_FloatValues[0],
        2);

    // Outside a transition nothing is frozen.
    Rig still(Kind::Generic, {{0}}, {FloatClip(2)});
    still.Side(0, false, {{0, 1}});
    still.EvaluateLayers();
    // The clip gives 2, so a copy made outside a transition would show up as 2 instead of 0.
    EXPECT_FLOAT_EQ(
        still.controllerMemory->m_InteruptedTransitionsBlendingStateArray[0].m_DynamicValuesBlending->m_FloatValues[0],
        0);
}

TEST(AvatarLayers, LayerZeroWithoutClipsClearsTheMotionAndBothPoses)
{
    // Both kinds have a motion output, but only the humanoid has poses to check, hence the early
    // continue below.
    for (Kind kind : {Kind::Humanoid, Kind::RootMotion})
    {
        Rig rig(kind, {{0}}, {FloatClip(2)});
        // Without this the outputs might already be clear, and the test would pass even if nothing
        // were cleared.
        Dirty(*rig.output);
        rig.EvaluateLayers();
        const MotionOutput& motion = *rig.output->m_MotionOutput;
        EXPECT_EQ(motion.m_DX, math::xform()) << int(kind);
        EXPECT_EQ(motion.m_TargetX, math::xform()) << int(kind);
        EXPECT_EQ(motion.m_GravityWeight, 0.0f) << int(kind);
        if (kind != Kind::Humanoid)
            continue;
        for (const human::HumanPose* pose : {rig.output->m_HumanPoseOutput, rig.output->m_HumanPoseBaseOutput})
        {
            EXPECT_EQ(pose->m_RootX, math::xform());
            EXPECT_EQ(pose->m_DoFArray[3], 0.0f);
            EXPECT_EQ(pose->m_GoalArray[1].m_X, math::xform());
        }
    }
}

// Humanoid walks on two layers: an upper layer that weighs nothing leaves the motion and the pose
// of layer 0 alone, whether its weight or its machine's auto weight is 0.
TEST(AvatarLayers, AnUpperLayerOfNoWeightAddsNoMotionOrPose)
{
    // Evaluates a walk on layer 0 with or without a second layer on top, and returns the whole rig
    // so that the results can be compared later. The layer weight and the auto weight are separate
    // arguments, because either one at 0 must silence the upper layer.
    auto run = [](float layerWeight, float autoWeight, std::uint32_t layers) {
        std::vector<tc::LayerSpec> spec = {{0}};
        if (layers == 2)
            spec.push_back({1, 0, layerWeight});
        RigClip upper = WalkingClip(3, 0);
        upper.spec.constants[5] = -1.5f; // the upper clip's left foot lower
        auto rig = std::make_unique<Rig>(Kind::Humanoid, spec, std::vector<RigClip>{WalkingClip(1, 0), upper});
        rig->AutoWeights(autoWeight);
        // The time runs from 0.25 to 0.5, so the frame covers part of the walk and yields a motion
        // delta.
        rig->Side(0, false, {{0, 1}}, 0.5f, 0.25f);
        if (layers == 2)
            rig->Side(1, false, {{1, 1}}, 0.5f, 0.25f);
        rig->EvaluateLayers();
        return rig;
    };
    // The reference: the same lower clip and times, with no upper layer at all.
    const auto alone = run(1, 1, 1);
    const auto weightless = run(0, 1, 2);
    const auto unsynced = run(1, 0, 2);
    const auto weighted = run(1, 1, 2);
    for (const Rig* rig : {weightless.get(), unsynced.get()})
    {
        // A tolerance of 0 asks for equal numbers: a layer without weight may not even leave a
        // rounding difference.
        ExpectXformNear(rig->output->m_MotionOutput->m_DX, alone->output->m_MotionOutput->m_DX, 0, "delta");
        ExpectXformNear(rig->output->m_HumanPoseOutput->m_GoalArray[0].m_X,
                        alone->output->m_HumanPoseOutput->m_GoalArray[0].m_X, 0, "left foot");
    }
    // Guards the checks above: if the upper clip could not change the left foot, they would prove
    // nothing.
    EXPECT_NE(weighted->output->m_HumanPoseOutput->m_GoalArray[0].m_X.t.y,
              alone->output->m_HumanPoseOutput->m_GoalArray[0].m_X.t.y)
        << "a weighted upper layer does change the pose";
}

TEST(AvatarLayers, GravityWeightComesFromTheAnimatedValueOrTheClipsFlag)
{
    struct Case
    {
        const char* name;
        bool loopBlendPositionY;
        bool animated;
        float expected;
    } cases[] = {
        {"no flag, not animated", false, false, 0},
        {"flag set, not animated", true, false, 1},
        {"animated", true, true, 0.25f},
    };
    for (const Case& c : cases)
    {
        // The 0.25 is the gravity weight that the clip animates; it counts only once the set is
        // given an index for it.
        Rig rig(Kind::Humanoid, {{0}}, {WalkingClip(1, 0.25f)});
        // The flag is also on in the animated row, so a result of 0.25 there rather than 1 shows
        // that the animated value wins.
        rig.clips[0]->m_LoopBlendPositionY = c.loopBlendPositionY;
        if (c.animated)
            rig.set->m_GravityWeightIndex = 0;
        rig.Side(0, false, {{0, 1}});
        rig.EvaluateLayers();
        EXPECT_FLOAT_EQ(rig.output->m_MotionOutput->m_GravityWeight, c.expected) << c.name;
    }
}

// Feet at rest: the pivot weight is 0.5 and the pivot lies halfway between the foot goals; once
// the first evaluation is over, a drifted pivot moves the delta back (on the ground plane only).
TEST(AvatarLayers, FeetAtRestPivotHalfwayAndDriftCorrectsTheDelta)
{
    // Runs the same standing clip with and without the first-evaluation flag. All else is equal,
    // so a difference between the two results comes from the pivot correction alone.
    auto run = [](bool firstEval) {
        auto rig = std::make_unique<Rig>(Kind::Humanoid, std::vector<tc::LayerSpec>{{0}},
                                         std::vector<RigClip>{WalkingClip(0, 0)});
        rig->memory->m_FirstEval = firstEval;
        // The stored pivot is off by 0.2 in x and by 5 in height; the first evaluation must not
        // use it, the later one must use its x and z only.
        rig->memory->m_Pivot = math::float4(0.2f, 5, 0, 0);
        rig->Side(0, false, {{0, 1}}, 0.5f, 0.25f);
        rig->EvaluateLayers();
        return rig;
    };
    const auto first = run(true);
    const auto later = run(false);
    EXPECT_NEAR(first->workspace->m_LeftFootSpeedT, 0, 1e-5);
    EXPECT_NEAR(first->workspace->m_RightFootSpeedT, 0, 1e-5);
    // Both feet have speed 0, so neither is favoured as the pivot.
    EXPECT_FLOAT_EQ(first->memory->m_PivotWeight, 0.5f);
    const human::HumanPose& pose = *first->output->m_HumanPoseOutput;
    const math::float4 middle = (pose.m_GoalArray[0].m_X.t + pose.m_GoalArray[1].m_X.t) * 0.5f;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(first->memory->m_Pivot[i], middle[i], 1e-6) << i;

    // Midway between the previous foot transforms, which is where the stored pivot is measured
    // from.
    const math::float4 feet =
        (first->output->m_MotionOutput->m_PrevLeftFootX.t + first->output->m_MotionOutput->m_PrevRightFootX.t) * 0.5f;
    // Subtracting the first run's delta leaves just the correction.
    const math::float4 moved = later->output->m_MotionOutput->m_DX.t - first->output->m_MotionOutput->m_DX.t;
    EXPECT_NEAR(moved.x, 0.2f - feet.x, 1e-5);
    EXPECT_NEAR(moved.y, 0, 1e-6) << "the height of the pivot is ignored";
    // The stored pivot has z 0, so the expected move is 0 - feet.z.
    EXPECT_NEAR(moved.z, -feet.z, 1e-5);
}

// An additive humanoid layer adds its change from the clip's first frame, not the whole pose.
TEST(AvatarLayers, AdditiveHumanoidLayersAreRelativeToTheFirstFrame)
{
    // Builds a standing clip with one more constant curve that drives a body muscle.
    auto muscle = [](float value) {
        RigClip clip = WalkingClip(0, 0);
        clip.spec.constants.push_back(value);
        // Three curves come before the constant ones, so the new curve's index is 3 plus its place
        // among the constants. The size has to be read after the push_back above.
        clip.spec.slots.push_back({s_BodyMuscleSlot + 2, std::int32_t(3 + clip.spec.constants.size() - 1)});
        return clip;
    };
    for (float start : {0.3f, 0.1f})
    {
        Rig rig(Kind::Humanoid, {{0}, {1, 0, 1}}, {muscle(0.1f), muscle(0.3f)});
        rig.AutoWeights(1);
        rig.controller->m_LayerArray[1]->m_LayerBlendingMode = 1;
        // The additive clip's first frame: its muscle at `start`, root and feet where its curves hold them.
        ClipMuscleConstant& clip = *rig.clips[1];
        for (std::uint32_t k = 0; k < clip.m_ValueArrayCount; ++k)
        {
            // Curves 0 to 2 are not in the constant clip, so their values are given here: x and z
            // 0, height 1. From curve 3 on, constant k - 3 applies.
            const float value = k < 3 ? (k == 1 ? 1.0f : 0.0f) : rig.clips[1]->m_Clip->m_ConstantClip.data[k - 3];
            clip.m_ValueArrayDelta[k].m_Start = clip.m_ValueArrayDelta[k].m_Stop = value;
        }
        // The muscle was added last, so its curve is the last one. This must follow the loop,
        // which would overwrite it.
        clip.m_ValueArrayDelta[clip.m_ValueArrayCount - 1].m_Start = start;
        rig.Side(0, false, {{0, 1}});
        rig.Side(1, false, {{1, 1}});
        rig.EvaluateLayers();
        // With a start of 0.3 the clip has no change to add and the muscle stays at 0.1; with 0.1
        // it adds 0.2 and gives 0.3.
        EXPECT_NEAR(rig.output->m_HumanPoseOutput->m_DoFArray[2], 0.1f + (0.3f - start), 1e-5) << start;
    }
}

// Retargeting runs only with a controller: when the layers affect the base pose the output pose
// becomes the base; feet IK asked by the states sets the foot goals' weights.
TEST(AvatarFinal, RetargetingTakesTheBasePoseAndTheFeetGoals)
{
    struct Case
    {
        // The first row switches both flags on and still expects no change, so the controller
        // alone decides whether the step runs.
        const char* name;
        bool controller, layersAffectBase, ikOnFeet;
        bool baseCopied, feetWeighted;
    } cases[] = {
        {"no controller", false, true, true, false, false},
        {"layers affect the base pose", true, true, false, true, false},
        {"feet IK", true, false, true, false, true},
    };
    for (const Case& c : cases)
    {
        Rig rig(Kind::Humanoid, {{0}, {1, 0, 1}}, {FloatClip(1)});
        // The retarget step is called by itself, so the test has to supply the body pose in the
        // workspace.
        skeleton::SkeletonPoseCopy(rig.avatar->m_Human->m_SkeletonPose.Get(), rig.workspace->m_BodySkeletonPoseWs);
        human::HumanPose& pose = *rig.output->m_HumanPoseOutput;
        human::HumanPoseClear(pose);
        human::HumanPoseClear(*rig.output->m_HumanPoseBaseOutput);
        // Marks the output pose; the base pose was cleared, so 0.25 there can only have been
        // copied.
        pose.m_DoFArray[5] = 0.25f;
        rig.input->m_LayersAffectBasePose = c.layersAffectBase;
        rig.workspace->m_IKOnFeet = c.ikOnFeet;
        EvaluateAvatarRetarget(rig.avatar, rig.input, rig.output, rig.memory, rig.workspace,
                               c.controller ? rig.controller : nullptr);
        EXPECT_EQ(rig.output->m_HumanPoseBaseOutput->m_DoFArray[5], c.baseCopied ? 0.25f : 0.0f) << c.name;
        for (int foot = 0; foot < 2; ++foot)
        {
            EXPECT_EQ(pose.m_GoalArray[foot].m_WeightT, c.feetWeighted ? 1.0f : 0.0f) << c.name;
            EXPECT_EQ(pose.m_GoalArray[foot].m_WeightR, c.feetWeighted ? 1.0f : 0.0f) << c.name;
        }
        // Goal 2 is not a foot and must keep its weight of 0 even with feet IK on.
        EXPECT_EQ(pose.m_GoalArray[2].m_WeightT, 0.0f) << c.name;
    }
}

// Only a humanoid or a generic root-motion avatar moves its transform.
TEST(AvatarFinal, OnlyAvatarsWithARootMotionSourceMove)
{
    // A human avatar that is empty counts as having no source of motion, just like the generic
    // one.
    struct Case
    {
        Kind kind;
        bool moves;
    } cases[] = {{Kind::Generic, false}, {Kind::EmptyHuman, false}, {Kind::RootMotion, true}, {Kind::Humanoid, true}};
    for (const Case& c : cases)
    {
        Rig rig(c.kind, {{0}}, {FloatClip(1)});
        // Without rotation and with scale 1 the delta simply adds: z goes from 0 to 2 and x stays
        // at 1.
        const math::xform start(math::float4(1, 0, 0, 0), math::float4(0, 0, 0, 1), math::float4(1, 1, 1, 1));
        rig.memory->m_AvatarX = start;
        // Not all of the kinds have a motion output, so the delta is set only where there is one.
        if (rig.output->m_MotionOutput != nullptr)
            rig.output->m_MotionOutput->m_DX.t = math::float4(0, 0, 2, 0);
        EvaluateAvatarX(rig.avatar, rig.input, rig.output, rig.memory, rig.workspace);
        const float expectedZ = c.moves ? 2.0f : 0.0f;
        EXPECT_FLOAT_EQ(rig.memory->m_AvatarX.t.z, expectedZ) << int(c.kind);
        EXPECT_FLOAT_EQ(rig.memory->m_AvatarX.t.x, 1) << int(c.kind);
        if (c.kind == Kind::Generic)
        {
            rig.Side(0, false, {{0, 1}});
            rig.EvaluateLayers();
            EXPECT_EQ(rig.workspace->m_AvatarX, math::xform()) << "the layers leave it as well";
        }
    }
}

// With no goal or look-at weight the solver does not run; the feet are stored and the weights
// reset either way.
TEST(AvatarFinal, GoalSolvingRunsOnlyWithWeightAndAlwaysStoresTheFeet)
{
    for (bool weighted : {false, true})
    {
        Rig rig(Kind::Humanoid, {{0}}, {FloatClip(1)});
        const human::Human& human = *rig.avatar->m_Human;
        skeleton::SkeletonPoseCopy(human.m_SkeletonPose.Get(), rig.workspace->m_BodySkeletonPoseWs);
        // A translation of 9, 9, 9 marks a pose that the solver has not written.
        for (std::uint32_t i = 0; i < rig.workspace->m_BodySkeletonPoseWsA->m_Count; ++i)
            rig.workspace->m_BodySkeletonPoseWsA->m_X[i].t = math::float4(9, 9, 9, 0);
        human::HumanPose& pose = *rig.output->m_HumanPoseOutput;
        pose.m_GoalArray[0].m_X.t = math::float4(-0.1f, 0.05f, 0.2f, 0);
        pose.m_GoalArray[1].m_X.t = math::float4(0.1f, 0.05f, -0.2f, 0);
        if (weighted)
        {
            // One goal weight and one look-at weight are enough to make the solver run.
            pose.m_GoalArray[2].m_WeightT = 1;
            pose.m_LookAtWeight = math::float4(0.5f, 0, 0, 0);
        }
        EvaluateAvatarIK(rig.avatar, rig.input, rig.output, rig.memory, rig.workspace, rig.controller);
        // The marker must survive exactly when nothing was weighted, so the comparison is checked
        // against the negated flag.
        EXPECT_EQ(rig.workspace->m_BodySkeletonPoseWsA->m_X[3].t == math::float4(9, 9, 9, 0), !weighted) << weighted;
        EXPECT_EQ(rig.memory->m_LeftFootX.t, math::float4(-0.1f, 0.05f, 0.2f, 0)) << weighted;
        EXPECT_EQ(rig.memory->m_RightFootX.t, math::float4(0.1f, 0.05f, -0.2f, 0)) << weighted;
        // Cleared in both runs, so weights set for this frame cannot leak into the next one.
        EXPECT_EQ(pose.m_LookAtWeight, math::float4(0, 0, 0, 0));
        for (const human::HumanGoal& goal : pose.m_GoalArray)
        {
            EXPECT_EQ(goal.m_WeightT, 0.0f);
            EXPECT_EQ(goal.m_WeightR, 0.0f);
        }
    }
}

// Foot stabilisation with the avatar at rest: a foot moves at most as fast as the frame's fastest
// foot speed, which is doubled above 1 m/s (100°/s) and taken as 0 at or below 0.1 m/s (10°/s).
TEST(AvatarFinal, FootStabilisationLimitsFollowTheFeetSpeeds)
{
    // With a frame of one second, speeds and distances are the same numbers. 1.5 m/s doubles to 3,
    // so the foot covers 3 of the 5 m asked for. 150 degrees/s doubles to 300, more than the 120
    // asked for, so the turn is completed.
    struct Case
    {
        const char* name;
        float speedT, speedQ; // the left foot's maxima (m/s, radians/s)
        float movedT, movedQ; // how far the stabilised foot went (m, degrees)
        bool firstEval = false;
    } cases[] = {
        {"0.5 m/s and 50 degrees/s are kept", 0.5f, 0.87266463f, 0.5f, 50},
        {"1.5 m/s and 150 degrees/s are doubled", 1.5f, 2.6179939f, 3, 120},
        {"0.1 m/s and 10 degrees/s freeze the foot", 0.1f, 0.17453292f, 0, 0},
        {"slower freezes it too", 0.05f, 0.08726646f, 0, 0},
        {"the first evaluation is not stabilised", 0.05f, 0.08726646f, 5, 120, true},
    };
    for (const Case& c : cases)
    {
        Rig rig(Kind::Humanoid, {{0}}, {FloatClip(1)});
        rig.input->m_StabilizeFeet = true;
        rig.input->m_DeltaTime = 1;
        // On the first evaluation there is no earlier foot to limit against, so the goal keeps its
        // full 5 m and 120 degrees.
        rig.memory->m_FirstEval = c.firstEval;
        rig.workspace->m_LeftFootSpeedT = c.speedT;
        rig.workspace->m_LeftFootSpeedQ = c.speedQ;
        human::HumanGoal& goal = rig.output->m_HumanPoseOutput->m_GoalArray[0];
        // 5 m to the side and 120 degrees about y in one second, from the stored foot at rest.
        goal.m_X = math::xform(math::float4(5, 0, 0, 0), torvelclips::YawRotation(120), math::float4(1, 1, 1, 1));
        SetIKOnFeet(true, rig.avatar, rig.input, rig.memory, rig.workspace, rig.output);

        EXPECT_EQ(goal.m_WeightT, 1.0f) << c.name;
        EXPECT_EQ(goal.m_WeightR, 1.0f) << c.name;
        EXPECT_NEAR(goal.m_X.t.x, c.movedT, 1e-4) << c.name;
        // The rotation is about y only, so y / w is the tangent of half the angle: 120 degrees
        // gives tan 60.
        const float degrees = 2 * std::atan(goal.m_X.q.y / goal.m_X.q.w) * 57.29578f;
        EXPECT_NEAR(degrees, c.movedQ, 1e-2) << c.name;
        // The stabilised goal is stored as the start for the next frame; on the first evaluation
        // this call leaves the stored foot alone.
        if (!c.firstEval)
            ExpectXformNear(rig.memory->m_LeftFootX, goal.m_X, 1e-6f, c.name);
        else
            EXPECT_EQ(rig.memory->m_LeftFootX, math::xform()) << c.name;
    }
}

TEST(AvatarFinal, FeetSpacingMovesEachGoalOutwardOnTheGround)
{
    Rig rig(Kind::Humanoid, {{0}}, {FloatClip(1)});
    // The shift is spacing times human scale times avatar scale: 0.05 * 2 * 3 = 0.3.
    rig.avatar->m_Human->m_Scale = 2;
    rig.avatar->m_Human->m_FeetSpacing = 0.05f;
    rig.memory->m_AvatarX.s = math::float4(3, 3, 3, 1);
    human::HumanPose& pose = *rig.output->m_HumanPoseOutput;
    pose.m_GoalArray[1].m_X.q = torvelclips::YawRotation(90); // facing +x: its right is -z
    // True selects the left foot, goal 0, and false the right foot, goal 1.
    SetIKOnFeet(true, rig.avatar, rig.input, rig.memory, rig.workspace, rig.output);
    SetIKOnFeet(false, rig.avatar, rig.input, rig.memory, rig.workspace, rig.output);
    EXPECT_NEAR(pose.m_GoalArray[0].m_X.t.x, -0.3f, 1e-6);
    // Outward follows the foot's own heading: the right foot faces +x, so its shift goes along -z
    // and not along x.
    EXPECT_NEAR(pose.m_GoalArray[1].m_X.t.z, -0.3f, 1e-6);
    EXPECT_NEAR(pose.m_GoalArray[1].m_X.t.y, 0, 1e-6);
}

TEST(AvatarFinal, TheFinalPoseHasTheAvatarTransformAtItsRootAndTheBodyBelow)
{
    Rig rig(Kind::Humanoid, {{0}}, {FloatClip(1)});
    const human::Human& human = *rig.avatar->m_Human;
    skeleton::SkeletonPoseCopy(human.m_SkeletonPose.Get(), rig.workspace->m_BodySkeletonPoseWs);
    // A change to a node far from the root shows that the body pose reaches the output, not just
    // the avatar transform.
    rig.workspace->m_BodySkeletonPoseWs->m_X[13].t = math::float4(0, 0.4f, 0, 0); // the head raised
    rig.memory->m_AvatarX.t = math::float4(5, 0, 1, 0);
    EvaluateAvatarEnd(rig.avatar, rig.input, rig.output, rig.memory, rig.workspace, rig.controller);
    const skeleton::SkeletonPose& out = *rig.output->m_SkeletonPoseOutput;
    EXPECT_EQ(out.m_X[0].t, math::float4(5, 0, 1, 0));
    // The output holds local transforms, so the head reads 0.4 and the hips 1.0 whatever the
    // avatar transform at the root.
    EXPECT_NEAR(out.m_X[13].t.y, 0.4f, 1e-6);
    EXPECT_NEAR(out.m_X[1].t.y, 1.0f, 1e-6) << "the hips keep their place under the root";
}

// Skeleton poses to values and back, whole or along a chain through an index array.
TEST(AvatarFinal, SkeletonPosesAndValuesMoveBothWays)
{
    memory::ChainedAllocator a(1 << 14);
    skeleton::Skeleton* skel = torvelfixtures::GenericSkeleton(a, 5);
    skeleton::SkeletonPose* defaults = torvelfixtures::GenericLocalPose(skel, a);
    ValueArrayConstant* layout = CreateValueArrayConstant(kPositionType, 3, a);
    // The layout was created with positions only; the third value becomes the first rotation
    // before the value array is made from it.
    layout->m_ValueArray[2].m_Type = kQuaternionType;
    layout->m_ValueArray[2].m_Index = 0;
    ValueArray* values = CreateValueArray(layout, a);
    values->m_PositionValues[0] = math::float4(1, 0, 0, 0);
    values->m_PositionValues[1] = math::float4(0, 2, 0, 0);
    values->m_QuaternionValues[0] = math::normalize(math::float4(0, 1, 0, 1));
    // Node 1: t from position 0; node 3: t from position 1 and q from quaternion 0; others none.
    SkeletonTQSMap map[5];
    // A node or part without an index takes its default transform: node 1 has an animated position
    // only, so its rotation is the default one.
    map[1].m_TIndex = 0;
    map[3].m_TIndex = 1;
    map[3].m_QIndex = 0;

    struct Case
    {
        const char* name;
        bool skipRoot;
        bool masked; // node 3 keeps its transform
    } cases[] = {{"every node", false, false}, {"root skipped", true, false}, {"node mask", false, true}};
    for (const Case& c : cases)
    {
        skeleton::SkeletonPose* out = skeleton::CreateSkeletonPose(skel, a);
        // The -1 translation marks nodes that were not written; otherwise a skipped node could not
        // be told from one that received its default.
        for (std::uint32_t i = 0; i < 5; ++i)
            out->m_X[i].t = math::float4(-1, -1, -1, 0);
        // An entry of -1 lets the node be written; the 4 at node 3 keeps it as it was.
        const std::int32_t mask[5] = {-1, -1, -1, 4, -1};
        SkeletonPoseFromValue(skel, defaults, values, map, out, c.masked ? mask : nullptr, c.skipRoot);
        EXPECT_EQ(out->m_X[0].t, c.skipRoot ? math::float4(-1, -1, -1, 0) : defaults->m_X[0].t) << c.name;
        EXPECT_EQ(out->m_X[1].t, math::float4(1, 0, 0, 0)) << c.name;
        EXPECT_EQ(out->m_X[1].q, defaults->m_X[1].q) << c.name;
        EXPECT_EQ(out->m_X[2], defaults->m_X[2]) << c.name;
        if (c.masked)
            EXPECT_EQ(out->m_X[3].t, math::float4(-1, -1, -1, 0)) << c.name;
        else
        {
            EXPECT_EQ(out->m_X[3].t, math::float4(0, 2, 0, 0)) << c.name;
            EXPECT_EQ(out->m_X[3].q, values->m_QuaternionValues[0]) << c.name;
        }
    }

    // The chain form: nodes of a two-node chain that stand for avatar nodes 1 and 3.
    skeleton::Skeleton* chain = skeleton::CreateSkeleton(3, 0, a);
    // The parents matter: the chain form walks from its start node up through them until it meets
    // the stop node.
    chain->m_Node[1].m_ParentId = 0;
    chain->m_Node[2].m_ParentId = 1;
    // Maps chain nodes to avatar nodes: chain node 2 stands for avatar node 3, and it is the
    // avatar node that selects the map entry and the default.
    const std::int32_t index[3] = {0, 1, 3};
    skeleton::SkeletonPose* pose = skeleton::CreateSkeletonPose(chain, a);
    pose->m_X[0].t = math::float4(7, 7, 7, 0);
    // Starts at chain node 2 and ends before node 0, so nodes 2 and 1 are written.
    SkeletonPoseFromValue(chain, defaults, values, map, index, pose, 2, 0);
    EXPECT_EQ(pose->m_X[0].t, math::float4(7, 7, 7, 0)) << "the stop node is left";
    EXPECT_EQ(pose->m_X[1].t, math::float4(1, 0, 0, 0));
    EXPECT_EQ(pose->m_X[2].t, math::float4(0, 2, 0, 0));
    // The scale is not animated and comes from the defaults of avatar node 3, not of node 2.
    EXPECT_EQ(pose->m_X[2].s, defaults->m_X[3].s);

    pose->m_X[1].t = math::float4(3, 3, 3, 0);
    pose->m_X[2].q = math::float4(0, 0, 0, 1);
    // The way back uses the same map and index: chain node 1 writes position 0, and the rotation
    // of chain node 2 goes to quaternion 0.
    ValueFromSkeletonPose(chain, pose, map, index, values, 2, 0);
    EXPECT_EQ(values->m_PositionValues[0], math::float4(3, 3, 3, 0));
    EXPECT_EQ(values->m_QuaternionValues[0], math::float4(0, 0, 0, 1));

    // The whole-skeleton form needs no index array, as each node is its own avatar node. Node 3
    // overwrites position 1.
    ValueFromSkeletonPose(skel, defaults, map, values);
    EXPECT_EQ(values->m_PositionValues[1], defaults->m_X[3].t);
}

// Generic root motion: the bone's animated transform is made relative to the motion transform in
// the sampled, start and stop values, so the motion is not applied twice.
TEST(AvatarFinal, RootMotionMakesTheBoneRelativeToTheMotion)
{
    Rig rig(Kind::RootMotion, {{0}}, {FloatClip(1)});
    // The root-motion chain is avatar nodes 0, 1, 2; the bone's (node 2) position is animated.
    ValueArrayConstant* layout = CreateValueArrayConstant(kPositionType, 1, rig.arena);
    SkeletonTQSMap map[5];
    map[2].m_TIndex = 0;
    // The binding keeps a pointer to this local array, so the array has to live until
    // ComputeRootMotion has returned.
    rig.binding.skeletonTQSMap = map;
    // Makes a value array that holds only the bone's position, with a chosen x, so the three sets
    // can be told apart.
    auto valuesWith = [&](float x) {
        ValueArray* v = CreateValueArray(layout, rig.arena);
        v->m_PositionValues[0] = math::float4(x, 0.5f, 0, 0);
        return v;
    };
    ValueArray* sampled = valuesWith(3);
    rig.controllerWorkspace->m_StartValues = valuesWith(1);
    rig.controllerWorkspace->m_StopValues = valuesWith(5);
    MotionOutput motion;
    // Comes first so that the transforms have a defined rotation and scale; only translations are
    // set afterwards.
    MotionOutputClear(&motion);
    motion.m_MotionX.t = math::float4(3, 0, 0, 0);
    // Each motion transform has the same x as its value array: 3 for sampled, 1 for start, 5 for
    // stop. A mix-up between them would leave an offset behind.
    motion.m_MotionStartX.t = math::float4(1, 0, 0, 0);
    motion.m_MotionStopX.t = math::float4(5, 0, 0, 0);
    ComputeRootMotion(&rig.binding, &motion, sampled, rig.workspace);

    // The chain above the bone keeps its rest transforms; the bone's global place is unchanged
    // once the motion transform stands at the root.
    const skeleton::SkeletonPose& rest = *rig.avatar->m_AvatarSkeletonPose;
    // Pairs each array with the x it was built from, because ComputeRootMotion has changed the
    // arrays in place.
    for (auto [values, x] : {std::pair{sampled, 3.0f}, std::pair{rig.controllerWorkspace->m_StartValues, 1.0f},
                             std::pair{rig.controllerWorkspace->m_StopValues, 5.0f}})
    {
        // Only the position is animated, so rotation and scale come from the rest pose.
        const math::xform bone(values->m_PositionValues[0], rest.m_X[2].q, rest.m_X[2].s);
        const math::xform motionRoot(math::float4(x, 0, 0, 0), math::float4(0, 0, 0, 1), math::float4(1, 1, 1, 1));
        // Rebuilds the bone's global place from the new relative position: the motion at the root,
        // then node 1 at rest, then the bone.
        const math::xform after = math::xformMul(math::xformMul(motionRoot, rest.m_X[1]), bone);
        // The place before the call, with the original x and no motion at the root. Equal
        // translations mean that the motion moved from the bone to the root without being counted
        // twice.
        const math::xform original =
            math::xformMul(rest.m_X[1], math::xform(math::float4(x, 0.5f, 0, 0), rest.m_X[2].q, rest.m_X[2].s));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(after.t[i], original.t[i], 1e-5) << x << " " << i;
    }
}
