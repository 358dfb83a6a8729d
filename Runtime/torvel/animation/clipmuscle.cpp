/*
 * Turns the curves of a muscle clip into a human pose, the motion since the previous evaluation
 * and a match target, all relative to the clip's motion transform. Curves are reached through
 * slots, whose names and hashes InitializeMuscleClipTables fills in and which m_IndexArray maps to
 * curve indices. In a frame, EvaluateClipMusclePrevTime has to run before EvaluateClipMuscle,
 * which reads the previous root and feet from the same MotionOutput and overwrites the feet. When
 * a clip has no motion curves, its motion is derived from the root and feet instead.
 * EvaluateClipRootMotionDeltaX handles the motion curves alone, without a pose.
 */
#include "Runtime/torvel/animation/clipmuscle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/torvel/crc32.h"
#include "Runtime/torvel/generic/lsb.h"
#include "Runtime/torvel/math/vecmath.h"

namespace torvel
{
namespace animation
{
namespace
{
constexpr std::size_t kNameSize = 128;

// Zero at load: the first byte of every name clear until the tables are filled.
char s_ClipMuscleNameArray[s_ClipMuscleCurveCount][kNameSize];
// In slot order only while being filled; afterwards sorted by m_ID, so a position here is not a
// slot.
MuscleIndexId s_ClipMuscleIndexIDArray[s_ClipMuscleCurveCount];

// The order is that of the seven slots in a group and has to match the reads in SampleGroup.
const char* const kComponents[7] = {"T.x", "T.y", "T.z", "Q.x", "Q.y", "Q.z", "Q.w"};

// Appends text to a zero-terminated name, cut at kNameSize − 1 characters.
void Append(char* name, const char* text)
{
    std::size_t length = std::strlen(name);
    // The + 1 keeps a byte free for the terminator, so at most 127 characters are stored.
    while (*text != '\0' && length + 1 < kNameSize)
        name[length++] = *text++;
    name[length] = '\0';
}

void SetName(std::uint32_t slot, const char* a, const char* b = "", const char* c = "", const char* d = "")
{
    char* name = s_ClipMuscleNameArray[slot];
    // Starts the name afresh, so filling the tables again does not append to the old names.
    name[0] = '\0';
    Append(name, a);
    Append(name, b);
    Append(name, c);
    Append(name, d);
}

// Whether a slot's curve index names a curve of the clip; one past them (a damaged file) reads
// as a missing slot.
inline bool InClip(std::int32_t index, std::uint32_t count)
{
    return index >= 0 && std::uint32_t(index) < count;
}

// The group of seven slots at first as a transform: missing slots read 0, q.w 1.
template <class Sample>
math::xform SampleGroup(const ClipMuscleConstant& cst, std::uint32_t first, std::uint32_t count, Sample&& sample)
{
    // With all seven slots missing this is the identity. The quaternion is normalized below
    // because its components come from separate curves and need not have unit length together.
    float v[7] = {0, 0, 0, 0, 0, 0, 1};
    for (std::uint32_t i = 0; i < 7; ++i)
    {
        const std::int32_t index = cst.m_IndexArray[first + i];
        if (InClip(index, count))
            v[i] = sample(index);
    }
    return math::xform(math::float4(v[0], v[1], v[2], 0), math::normalize(math::float4(v[3], v[4], v[5], v[6])),
                       math::float4(1, 1, 1, 1));
}

math::xform EvaluateGroup(const ClipMuscleConstant& cst, ClipMemory& memory, float time, std::uint32_t first)
{
    const Clip& clip = *cst.m_Clip;
    ClipInput input;
    input.m_Time = time;
    return SampleGroup(cst, first, GetClipCurveCount(cst), [&](std::int32_t index) {
        return EvaluateClipAtIndex(clip, input, memory, std::uint32_t(index));
    });
}

inline float ValueOf(float v)
{
    return v;
}
inline float ValueOf(const ValueDelta& v)
{
    // A pose read from deltas is therefore the one made of their start values.
    return v.m_Start;
}
// How many values a pose is filled from: one per curve of the clip, or the deltas there are.
inline std::uint32_t ValueCount(const ClipMuscleConstant& cst, const float*)
{
    return GetClipCurveCount(cst);
}
inline std::uint32_t ValueCount(const ClipMuscleConstant& cst, const ValueDelta*)
{
    return cst.m_ValueArrayCount;
}

// b in a's frame, scale left out: a⁻¹×b.
inline math::xform InvMul(const math::xform& a, const math::xform& b)
{
    return math::xformDelta(b, a);
}

// The full inverse, scale included.
inline math::xform Inverse(const math::xform& x)
{
    // A transform scales, then rotates, then translates, so the inverse undoes the translation
    // first and the scale last. The conjugate is the inverse only for a unit q, and each scale
    // component has to be nonzero.
    const math::float4 s = math::rcp(x.s);
    const math::float4 q = math::quatConj(x.q);
    return math::xform(math::xyz(math::quatMulVec(q, -x.t) * s), q, s);
}

// The twist of q about Y; the identity for a rotation that turns Y upside down.
inline math::float4 Yaw(const math::float4& q)
{
    // Dropping x and z removes the tilt, and normalizing restores unit length: (0.5, 0.5, 0.5,
    // 0.5) becomes (0, 0.707, 0, 0.707), a quarter turn.
    return math::normalize(math::float4(0, q.y, 0, q.w));
}

// Builds the Y rotation from the tangent of half the angle. For 90 degrees h is π/4, t is 1 and c
// is 0.7071, giving (0, 0.7071, 0, 0.7071).
math::float4 OrientationOffset(float degrees)
{
    const float halfPi = 1.5707963267948966f;
    const float a = degrees * 0.017453292f;
    const float sign = a > 0 ? 1.0f : (a < 0 ? -1.0f : 0.0f);
    float h = sign * ((std::fabs(a) * 0.5f + halfPi) - halfPi);
    // Stops just short of ±π/2, where the tangent has its pole. Angles past ±180 degrees therefore
    // stay near a half turn and do not wrap.
    h = math::clamp(h, -1.5707954f, 1.5707954f);
    const float t = std::tan(h);
    const float c = 1.0f / std::sqrt(1.0f + t * t);
    return math::float4(0, t * c, 0, c);
}

// The motion of a root of height `height`, shaped by the clip's settings against the reference S
// (the start root, or the start motion of a generic clip) of height referenceHeight.
math::xform ShapeMotion(const ClipMuscleConstant& cst, const math::xform& x, float height, const math::xform& s,
                        float referenceHeight)
{
    // m_LoopBlendPositionY freezes the height at the reference, and m_KeepOriginalPositionY then
    // measures from it. For height 1.2, reference 1 and level 0.1 the result is 1.3 with neither
    // flag, 0.3 with the second alone and 0.1 with both.
    float y = (cst.m_LoopBlendPositionY ? referenceHeight : height) + cst.m_Level;
    if (cst.m_KeepOriginalPositionY)
        y -= referenceHeight;
    float px = x.t.x, pz = x.t.z;
    if (cst.m_LoopBlendPositionXZ)
    {
        px = s.t.x;
        pz = s.t.z;
    }
    // Subtracted after the freeze above, so both flags together give exactly 0 in x and z.
    if (cst.m_KeepOriginalPositionXZ)
    {
        px -= s.t.x;
        pz -= s.t.z;
    }
    math::float4 q =
        math::quatMul(Yaw(cst.m_LoopBlendOrientation ? s.q : x.q), OrientationOffset(cst.m_OrientationOffsetY));
    // The factors all turn about Y and so commute; with m_LoopBlendOrientation set too, the start
    // yaw cancels and only the offset remains.
    if (cst.m_KeepOriginalOrientation)
        q = math::quatMul(q, math::quatConj(Yaw(s.q)));
    return math::xform(math::float4(px, y, pz, x.t.w), math::normalize(q), x.s);
}

float RootHeight(const ClipMuscleConstant& cst, const math::xform& x, const math::xform& leftFoot,
                 const math::xform& rightFoot)
{
    float height = x.t.y;
    // The feet are held in the root's frame, so each is multiplied by x before its height can be
    // compared with the root's. The lowest of the three is used.
    if (cst.m_HeightFromFeet)
    {
        height = std::min(height, math::xformMul(x, leftFoot).t.y);
        height = std::min(height, math::xformMul(x, rightFoot).t.y);
    }
    return height;
}

// Builds the motion of a clip without motion curves from a root and its feet. The reference is
// always the start root, measured with the start feet, so results for different times can be
// compared with each other.
math::xform DerivedMotion(const ClipMuscleConstant& cst, const math::xform& x, const math::xform& leftFoot,
                          const math::xform& rightFoot)
{
    return ShapeMotion(cst, x, RootHeight(cst, x, leftFoot, rightFoot), cst.m_StartX,
                       RootHeight(cst, cst.m_StartX, cst.m_LeftFootStartX, cst.m_RightFootStartX));
}

// m_DeltaPose holds what leads from the stop pose back to the start pose (stop × delta = start),
// so the stop root is the start times the delta's inverse.
math::xform StopRoot(const ClipMuscleConstant& cst)
{
    return math::xformMul(cst.m_StartX, Inverse(cst.m_DeltaPose.m_RootX));
}
math::xform StopFoot(const ClipMuscleConstant& cst, std::int32_t goal)
{
    const math::xform& start = goal == 0 ? cst.m_LeftFootStartX : cst.m_RightFootStartX;
    return math::xformMul(start, Inverse(cst.m_DeltaPose.m_GoalArray[goal].m_X));
}

// One clip time in three forms: seconds on the clip's own time line, the position in the clip
// after looping and reversal, and the whole cycles passed.
struct TimePair
{
    float seconds;
    float normalized;
    float cycles;
};

TimePair ClipTime(const ClipMuscleConstant& cst, const ClipMuscleInput& input, float normalizedTime)
{
    TimePair t;
    t.seconds =
        ComputeClipTime(normalizedTime, cst.m_StartTime, cst.m_StopTime, cst.m_CycleOffset + input.m_CycleOffset,
                        cst.m_LoopTime, input.m_Reverse, t.normalized, t.cycles);
    return t;
}

// The delta from the previous motion to the current one, stitched at the loop point; with
// masking (clips without motion curves, and every generic clip) only the yaw and the unlocked
// translations remain.
math::xform MotionDelta(const ClipMuscleConstant& cst, const ClipMuscleInput& input, const math::xform& previous,
                        const math::xform& current, float previousNormalized, float currentNormalized,
                        const math::xform& start, const math::xform& stop, bool mask)
{
    math::xform target = current;
    if (cst.m_LoopTime)
    {
        // A jump of more than half the clip is taken for a pass over the loop point, so the true
        // step has to be shorter than that. Going from 0.9 to 0.1 is a wrap forward, and the
        // current motion is carried past the stop; from 0.1 to 0.9 is a wrap backward, and it is
        // placed before the start.
        if (std::fabs(currentNormalized - previousNormalized) > 0.5f)
        {
            if (currentNormalized < previousNormalized)
                target = math::xformMul(stop, InvMul(start, current));
            else
                target = math::xformMul(start, InvMul(stop, current));
        }
        else if (currentNormalized == previousNormalized)
            return math::xform();
    }
    else if (input.m_PreviousTime == input.m_Time)
        return math::xform();
    math::xform delta = InvMul(previous, target);
    // Dividing by w picks, of the two quaternions for the same rotation, the one with positive w:
    // (0, −0.6, 0, −0.8) becomes (0, 0.75, 0, 1) and then (0, 0.6, 0, 0.8). A w of 0 is replaced
    // to avoid dividing by it.
    const float w = delta.q.w != 0 ? delta.q.w : 1e-6f;
    delta.q = math::normalize(math::float4(delta.q.x / w, delta.q.y / w, delta.q.z / w, 1));
    if (mask)
    {
        delta.q.x = 0;
        delta.q.z = 0;
        if (cst.m_LoopBlendPositionY)
            delta.t.y = 0;
        if (cst.m_LoopBlendPositionXZ)
        {
            delta.t.x = 0;
            delta.t.z = 0;
        }
        if (cst.m_LoopBlendOrientation)
            delta.q.y = 0;
    }
    return delta;
}

// Reflects in the plane x = 0: the translation changes sign along x, and the rotation keeps its
// turn about X while reversing those about Y and Z.
math::xform MirrorX(const math::xform& x)
{
    return math::xform(math::float4(-x.t.x, x.t.y, x.t.z, x.t.w), math::float4(x.q.x, -x.q.y, -x.q.z, x.q.w), x.s);
}
math::xform MirrorFoot(const math::xform& x)
{
    math::xform m = MirrorX(x);
    // A further half turn about Y. EvaluateClipMuscle applies the same one to a mirrored foot
    // target.
    m.q = math::quatMul(m.q, math::float4(0, 1, 0, 0));
    return m;
}
} // namespace

bool MuscleIndexIdSortFunction(const MuscleIndexId& a, const MuscleIndexId& b)
{
    return a.m_ID < b.m_ID;
}

// Has to run before the names or the id table are used. Names come first, then their hashes, then
// the sort. The hash is taken from the whole name, such as "RootT.x", so changing any part of a
// name changes its id.
void InitializeMuscleClipTables()
{
    static const char* const kGroups[2] = {"Motion", "Root"};
    // Puts Motion in slots 0 to 6 and Root in 7 to 13, so s_MotionSlot and s_RootSlot have to be 0
    // and 7.
    for (std::uint32_t g = 0; g < 2; ++g)
        for (std::uint32_t c = 0; c < 7; ++c)
            SetName(7 * g + c, kGroups[g], kComponents[c]);
    for (std::uint32_t goal = 0; goal < human::kLastGoal; ++goal)
    {
        const char* bone = human::BoneName(std::uint32_t(human::s_HumanGoalInfo[goal][0]));
        for (std::uint32_t c = 0; c < 7; ++c)
            SetName(s_GoalSlot + 7 * goal + c, bone, kComponents[c]);
    }
    for (std::uint32_t m = 0; m < human::kLastDoF; ++m)
        SetName(s_BodyMuscleSlot + m, human::MuscleName(m));
    for (std::uint32_t f = 0; f < hand::s_FingerCount; ++f)
        for (std::uint32_t d = 0; d < hand::s_DoFPerFinger; ++d)
        {
            // Finger by finger, with the DoFs of one finger side by side. GetHumanPose copies the
            // hand slots straight into m_DoFArray, so that array follows the same order.
            const std::uint32_t i = f * hand::s_DoFPerFinger + d;
            SetName(s_LeftHandMuscleSlot + i, "LeftHand.", hand::FingerName(f), ".", hand::FingerDoFName(d));
            SetName(s_RightHandMuscleSlot + i, "RightHand.", hand::FingerName(f), ".", hand::FingerDoFName(d));
        }
    for (std::uint32_t i = 0; i < s_ClipMuscleCurveCount; ++i)
        s_ClipMuscleIndexIDArray[i] = MuscleIndexId{i, processCRC32(s_ClipMuscleNameArray[i])};
    std::sort(s_ClipMuscleIndexIDArray, s_ClipMuscleIndexIDArray + s_ClipMuscleCurveCount, MuscleIndexIdSortFunction);
}

const char* GetMuscleCurveName(std::uint32_t slot)
{
    return s_ClipMuscleNameArray[slot];
}

const MuscleIndexId* GetMuscleIndexIdArray()
{
    return s_ClipMuscleIndexIDArray;
}

// One curve out of the seven is enough; SampleGroup fills in the others.
bool HasMotionCurves(const ClipMuscleConstant& cst)
{
    for (std::uint32_t i = 0; i < 7; ++i)
        if (cst.m_IndexArray[s_MotionSlot + i] != -1)
            return true;
    return false;
}

// Curve indices run over the streamed, dense and constant curves together, so this sum is the
// bound a slot's index is checked against.
std::uint32_t GetClipCurveCount(const ClipMuscleConstant& cst)
{
    const Clip& clip = *cst.m_Clip;
    return clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount + clip.m_ConstantClip.curveCount;
}

math::xform EvaluateMotion(const ClipMuscleConstant& cst, ClipMemory& memory, float time)
{
    return EvaluateGroup(cst, memory, time, s_MotionSlot);
}

math::xform EvaluateRoot(const ClipMuscleConstant& cst, ClipMemory& memory, float time)
{
    return EvaluateGroup(cst, memory, time, s_RootSlot);
}

math::xform EvaluateGoal(const ClipMuscleConstant& cst, ClipMemory& memory, float time, std::int32_t goalIndex)
{
    return EvaluateGroup(cst, memory, time, s_GoalSlot + 7 * std::uint32_t(goalIndex));
}

// values is indexed by curve, not by slot. A muscle without a curve reads 0, the same default as a
// missing translation.
template <class T> void GetHumanPose(const ClipMuscleConstant& cst, const T* values, human::HumanPose& pose)
{
    const std::uint32_t count = ValueCount(cst, values);
    auto sample = [values](std::int32_t index) { return ValueOf(values[index]); };
    auto muscle = [&](std::uint32_t slot) {
        const std::int32_t index = cst.m_IndexArray[slot];
        return InClip(index, count) ? sample(index) : 0.0f;
    };
    pose.m_RootX = SampleGroup(cst, s_RootSlot, count, sample);
    for (std::uint32_t g = 0; g < human::kLastGoal; ++g)
    {
        const math::xform x = SampleGroup(cst, s_GoalSlot + 7 * g, count, sample);
        // Only translation and rotation are written; the goal's scale stays what the caller's pose
        // had.
        pose.m_GoalArray[g].m_X.t = x.t;
        pose.m_GoalArray[g].m_X.q = x.q;
    }
    for (std::uint32_t m = 0; m < human::kLastDoF; ++m)
        pose.m_DoFArray[m] = muscle(s_BodyMuscleSlot + m);
    for (std::uint32_t m = 0; m < hand::s_DoFCount; ++m)
    {
        pose.m_LeftHandPose.m_DoFArray[m] = muscle(s_LeftHandMuscleSlot + m);
        pose.m_RightHandPose.m_DoFArray[m] = muscle(s_RightHandMuscleSlot + m);
    }
}

// The template's body is in this .cpp, so each element type used elsewhere needs an instantiation
// here.
template void GetHumanPose<float>(const ClipMuscleConstant&, const float*, human::HumanPose&);
template void GetHumanPose<ValueDelta>(const ClipMuscleConstant&, const ValueDelta*, human::HumanPose&);

void GetHumanPose(const ClipMuscleConstant& cst, const ValueDelta* deltas, human::HumanPose& pose)
{
    GetHumanPose<ValueDelta>(cst, deltas, pose);
}

// For a looping clip the fraction of time plus offset is the position. 2.25 with offset 0.5 gives
// 0.75 and 2 cycles, which in a clip from 1 to 3 seconds is 2.5, or 1.5 when reversed. Without
// looping the time is clamped to 0..1 and the offset affects only the cycle count.
float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop, bool reverse,
                      float& normalizedOut, float& cyclesOut)
{
    float cycles;
    const float fraction = std::modf(normalizedTime + cycleOffset, &cycles);
    cyclesOut = cycles;
    float n = loop ? fraction : math::clamp(normalizedTime, 0.0f, 1.0f);
    if (reverse)
        n = 1.0f - n;
    normalizedOut = n;
    return startTime + (stopTime - startTime) * n;
}

void EvaluateClipMusclePrevTime(const ClipMuscleConstant& cst, const ClipMuscleInput& input, MotionOutput& motionOutput,
                                ClipMemory& clipMemory)
{
    // These are raw samples in the clip's own space; EvaluateClipMuscle applies the loop blending
    // and moves the feet into the previous motion's frame.
    const float tp = ClipTime(cst, input, input.m_PreviousTime).seconds;
    motionOutput.m_PrevRootX = EvaluateRoot(cst, clipMemory, tp);
    motionOutput.m_PrevLeftFootX = EvaluateGoal(cst, clipMemory, tp, human::kLeftFootGoal);
    motionOutput.m_PrevRightFootX = EvaluateGoal(cst, clipMemory, tp, human::kRightFootGoal);
}

void EvaluateClipRootMotionDeltaX(const ClipMuscleConstant& cst, const ClipMuscleInput& input,
                                  MotionOutput& motionOutput, ClipMemory& clipMemory)
{
    motionOutput.m_DX = math::xform();
    motionOutput.m_MotionX = math::xform();
    // Without this curve both results stay the identity, and the start and stop motions in the
    // output are not touched.
    if (cst.m_IndexArray[s_MotionSlot] == -1)
        return;
    const TimePair previous = ClipTime(cst, input, input.m_PreviousTime);
    const TimePair current = ClipTime(cst, input, input.m_Time);
    const math::xform& reference = cst.m_MotionStartX;
    // Samples, start and stop all go through the same shaping; stitching at the loop point
    // combines them and needs them in one space.
    auto shape = [&](const math::xform& x) { return ShapeMotion(cst, x, x.t.y, reference, reference.t.y); };
    const math::xform mp = shape(EvaluateMotion(cst, clipMemory, previous.seconds));
    const math::xform mc = shape(EvaluateMotion(cst, clipMemory, current.seconds));
    const math::xform start = shape(cst.m_MotionStartX);
    const math::xform stop = shape(cst.m_MotionStopX);
    motionOutput.m_MotionX = mc;
    motionOutput.m_MotionStartX = start;
    motionOutput.m_MotionStopX = stop;
    motionOutput.m_DX = MotionDelta(cst, input, mp, mc, previous.normalized, current.normalized, start, stop, true);
}

void EvaluateClipMuscle(const ClipMuscleConstant& cst, const ClipMuscleInput& input, const float* values,
                        MotionOutput& motionOutput, human::HumanPose& pose, ClipMemory& clipMemory)
{
    const TimePair previous = ClipTime(cst, input, input.m_PreviousTime);
    const TimePair current = ClipTime(cst, input, input.m_Time);
    const bool hasMotion = HasMotionCurves(cst);
    // Mirroring in both the clip and the input cancels out.
    const bool mirrored = cst.m_Mirror != input.m_Mirror;
    const bool loopBlend = cst.m_LoopTime && cst.m_LoopBlend;
    const float cycleOffset = cst.m_CycleOffset + input.m_CycleOffset;

    GetHumanPose<float>(cst, values, pose);
    // A copy, because the loop blending and the step into the motion's frame both change
    // pose.m_RootX while the original is still needed.
    const math::xform root = pose.m_RootX;
    const math::xform stopRoot = StopRoot(cst);

    math::xform start, stop, mp, mc;
    if (hasMotion)
    {
        start = cst.m_MotionStartX;
        stop = cst.m_MotionStopX;
        mp = EvaluateMotion(cst, clipMemory, previous.seconds);
        mc = EvaluateMotion(cst, clipMemory, current.seconds);
    }
    else
    {
        start = DerivedMotion(cst, cst.m_StartX, cst.m_LeftFootStartX, cst.m_RightFootStartX);
        stop = DerivedMotion(cst, stopRoot, StopFoot(cst, 0), StopFoot(cst, 1));
        // Reads what EvaluateClipMusclePrevTime left in the output, so this has to come before the
        // previous feet are overwritten further down.
        mp = DerivedMotion(cst, motionOutput.m_PrevRootX, motionOutput.m_PrevLeftFootX, motionOutput.m_PrevRightFootX);
        mc = DerivedMotion(cst, root, pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
    }

    // Where the match target is sampled.
    math::xform targetRoot, targetMotion, goal;
    float targetNormalized, goalTime;
    // A target time of 1 means the end of the clip. Passed through ClipTime it would wrap to
    // position 0 in a looping clip with no offset, so the stop values are used directly.
    if (input.m_TargetTime != 1.0f)
    {
        const TimePair target = ClipTime(cst, input, input.m_TargetTime);
        targetNormalized = target.normalized;
        targetRoot = EvaluateRoot(cst, clipMemory, target.seconds);
        targetMotion = hasMotion ? EvaluateMotion(cst, clipMemory, target.seconds)
                                 : DerivedMotion(cst, targetRoot, EvaluateGoal(cst, clipMemory, target.seconds, 0),
                                                 EvaluateGoal(cst, clipMemory, target.seconds, 1));
        goalTime = target.seconds;
    }
    else
    {
        targetNormalized = 1.0f;
        targetRoot = stopRoot;
        targetMotion = stop;
        goalTime = cst.m_StopTime;
    }
    std::int32_t goalIndex = 0;
    // A target index of 0 stands for the motion itself, 1 for the root, and from 2 on for goal
    // index − 2.
    if (input.m_TargetIndex >= 2)
    {
        goalIndex = input.m_TargetIndex - 2;
        if (mirrored)
            goalIndex ^= 1;
        goal = EvaluateGoal(cst, clipMemory, goalTime, goalIndex);
    }

    motionOutput.m_DX =
        MotionDelta(cst, input, mp, mc, previous.normalized, current.normalized, start, stop, !hasMotion);
    motionOutput.m_MotionX = mc;

    math::xform rootDelta;
    if (loopBlend)
    {
        human::HumanPose weighted;
        // The share of the delta grows with the position in the clip: none at 0, all of it at 1,
        // where the pose then meets the start pose and the loop closes.
        human::HumanPoseWeight(weighted, cst.m_DeltaPose, current.normalized);
        human::HumanPoseAdd(pose, pose, weighted);
        // The same correction for the root as seen from the motion: what takes its place there at
        // the stop to its place at the start. It is needed since the root is rebuilt from the
        // saved copy below.
        rootDelta = InvMul(InvMul(stop, stopRoot), InvMul(start, cst.m_StartX));
    }

    math::xform newRoot = InvMul(mc, root);
    if (loopBlend)
        newRoot = math::xformMul(newRoot, lsb::xformWeight(rootDelta, current.normalized));
    pose.m_RootX = newRoot;
    // Goals arrive in the root's frame and leave in the motion's. This has to follow the loop
    // blending, which works on goals still relative to the root.
    for (human::HumanGoal& g : pose.m_GoalArray)
        g.m_X = math::xformMul(newRoot, g.m_X);

    // The previous feet take the same path as the current goals, but with the previous motion and
    // the previous position in the clip as the blending weight.
    math::xform previousRoot = InvMul(mp, motionOutput.m_PrevRootX);
    math::xform previousLeft = motionOutput.m_PrevLeftFootX, previousRight = motionOutput.m_PrevRightFootX;
    if (loopBlend)
    {
        previousRoot = math::xformMul(previousRoot, lsb::xformWeight(rootDelta, previous.normalized));
        previousLeft =
            math::xformMul(previousLeft, lsb::xformWeight(cst.m_DeltaPose.m_GoalArray[0].m_X, previous.normalized));
        previousRight =
            math::xformMul(previousRight, lsb::xformWeight(cst.m_DeltaPose.m_GoalArray[1].m_X, previous.normalized));
    }
    motionOutput.m_PrevLeftFootX = math::xformMul(previousRoot, previousLeft);
    motionOutput.m_PrevRightFootX = math::xformMul(previousRoot, previousRight);

    math::xform carried = targetMotion;
    if (loopBlend)
    {
        float targetCycles = 0, currentCycles;
        if (input.m_TargetTime != 1.0f)
            std::modf(cycleOffset + input.m_TargetTime, &targetCycles);
        std::modf(cycleOffset + input.m_Time, &currentCycles);
        // One cycle's travel, applied once for each loop between now and the target: with no
        // offset, time 0.5 and target time 2.25 give 2 − 0 = 2 rounds. A target in the same or an
        // earlier cycle adds none.
        const math::xform cycle = InvMul(start, stop);
        for (int n = int(targetCycles - currentCycles); n > 0; --n)
            carried = math::xformMul(carried, cycle);
    }
    math::xform targetX = InvMul(mc, carried);
    if (input.m_TargetIndex >= 1)
    {
        // Chains the frames outward: current motion to target motion, to the root at that time
        // and, for a goal, on to the goal. Each link gets its own loop correction, weighted at the
        // target's position.
        math::xform t = math::xformMul(targetX, InvMul(targetMotion, targetRoot));
        if (loopBlend)
            t = math::xformMul(t, lsb::xformWeight(rootDelta, targetNormalized));
        if (input.m_TargetIndex >= 2)
        {
            math::xform g = goal;
            if (loopBlend)
                g = math::xformMul(g, lsb::xformWeight(cst.m_DeltaPose.m_GoalArray[goalIndex].m_X, targetNormalized));
            t = math::xformMul(t, g);
        }
        targetX = t;
    }
    motionOutput.m_TargetX = targetX;

    // Mirroring comes last, as the steps above work in the clip's unmirrored space.
    if (mirrored)
    {
        human::HumanPoseMirror(pose, pose);
        motionOutput.m_DX = MirrorX(motionOutput.m_DX);
        // Saved because the next line overwrites the left foot, while the right one still needs
        // its old value.
        const math::xform left = motionOutput.m_PrevLeftFootX;
        motionOutput.m_PrevLeftFootX = MirrorFoot(motionOutput.m_PrevRightFootX);
        motionOutput.m_PrevRightFootX = MirrorFoot(left);
        math::xform target = MirrorX(motionOutput.m_TargetX);
        // Foot targets get the half turn about Y that MirrorFoot applies, goals from index 4 on a
        // half turn about Z, and the motion and root targets only the reflection.
        if (input.m_TargetIndex == 2 || input.m_TargetIndex == 3)
            target.q = math::quatMul(target.q, math::float4(0, 1, 0, 0));
        else if (input.m_TargetIndex >= 4)
            target.q = math::quatMul(target.q, math::float4(0, 0, 1, 0));
        motionOutput.m_TargetX = target;
    }
}
} // namespace animation
} // namespace torvel
