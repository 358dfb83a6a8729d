#pragma once
// The muscle clip: the form in which the animator plays a clip. A blob of plain records linked by
// offset pointers, allocated from one chained allocator and read in place.
//
// Sections: the constant and its 134 curve slots; the slot tables and the slot readers (motion,
// root, goals, poses); the evaluation of a clip at a state time into a pose and root motion; the
// root-motion deltas prepared before it.
#include <cstdint>

#include "Runtime/torvel/animation/curvedata.h"
#include "Runtime/torvel/human/human.h"
#include "Runtime/torvel/animation/motionoutput.h"

namespace torvel
{
namespace animation
{
struct ValueDelta
{
    float m_Start = 0;
    float m_Stop = 0;

    static const char* GetTypeString() { return "ValueDelta"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Stop, "m_Stop");
    }
};

enum
{
    s_ClipMuscleCurveCount = 134
};

struct ClipMuscleConstant
{
    ClipMuscleConstant()
    {
        for (std::int32_t& index : m_IndexArray)
            index = -1;
    }

    human::HumanPose m_DeltaPose;
    math::xform m_StartX;
    math::xform m_LeftFootStartX;
    math::xform m_RightFootStartX;
    math::xform m_MotionStartX;
    math::xform m_MotionStopX;
    math::float4 m_AverageSpeed;
    OffsetPtr<Clip> m_Clip;
    float m_StartTime = 0;
    float m_StopTime = 1;
    float m_OrientationOffsetY = 0;
    float m_Level = 0;
    float m_CycleOffset = 0;
    float m_AverageAngularSpeed = 0;
    std::int32_t m_IndexArray[s_ClipMuscleCurveCount];
    std::uint32_t m_ValueArrayCount = 0;
    OffsetPtr<ValueDelta> m_ValueArrayDelta;
    bool m_Mirror = false;
    bool m_LoopTime = false;
    bool m_LoopBlend = false;
    bool m_LoopBlendOrientation = false;
    bool m_LoopBlendPositionY = false;
    bool m_LoopBlendPositionXZ = false;
    bool m_KeepOriginalOrientation = false;
    bool m_KeepOriginalPositionY = true;
    bool m_KeepOriginalPositionXZ = false;
    bool m_HeightFromFeet = false;

    static const char* GetTypeString() { return "ClipMuscleConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_DeltaPose, "m_DeltaPose");
        transfer.Transfer(m_StartX, "m_StartX");
        transfer.Transfer(m_LeftFootStartX, "m_LeftFootStartX");
        transfer.Transfer(m_RightFootStartX, "m_RightFootStartX");
        transfer.Transfer(m_MotionStartX, "m_MotionStartX");
        transfer.Transfer(m_MotionStopX, "m_MotionStopX");
        transfer.Transfer(m_AverageSpeed, "m_AverageSpeed");
        transfer.Transfer(m_Clip, "m_Clip");
        transfer.Transfer(m_StartTime, "m_StartTime");
        transfer.Transfer(m_StopTime, "m_StopTime");
        transfer.Transfer(m_OrientationOffsetY, "m_OrientationOffsetY");
        transfer.Transfer(m_Level, "m_Level");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_AverageAngularSpeed, "m_AverageAngularSpeed");
        std::uint32_t indexCount = s_ClipMuscleCurveCount;
        StaticArrayTransfer<std::int32_t, s_ClipMuscleCurveCount> indices(m_IndexArray, indexCount);
        transfer.Transfer(indices, "m_IndexArray");
        OffsetPtrArrayTransfer<ValueDelta> deltas(m_ValueArrayDelta, m_ValueArrayCount,
                                                  memory::TransferAllocator(transfer), false);
        transfer.Transfer(deltas, "m_ValueArrayDelta");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Transfer(m_LoopTime, "m_LoopTime");
        transfer.Transfer(m_LoopBlend, "m_LoopBlend");
        transfer.Transfer(m_LoopBlendOrientation, "m_LoopBlendOrientation");
        transfer.Transfer(m_LoopBlendPositionY, "m_LoopBlendPositionY");
        transfer.Transfer(m_LoopBlendPositionXZ, "m_LoopBlendPositionXZ");
        transfer.Transfer(m_KeepOriginalOrientation, "m_KeepOriginalOrientation");
        transfer.Transfer(m_KeepOriginalPositionY, "m_KeepOriginalPositionY");
        transfer.Transfer(m_KeepOriginalPositionXZ, "m_KeepOriginalPositionXZ");
        transfer.Transfer(m_HeightFromFeet, "m_HeightFromFeet");
        transfer.Align();
    }
};
// Curve slots: groups of seven (t.x, t.y, t.z, q.x, q.y, q.z, q.w), then the muscles.
enum ClipMuscleSlots
{
    s_MotionSlot = 0,
    s_RootSlot = 7,
    s_GoalSlot = 14,
    s_BodyMuscleSlot = 42,
    s_LeftHandMuscleSlot = 94,
    s_RightHandMuscleSlot = 114
};

struct MuscleIndexId
{
    std::uint32_t m_Index;
    std::uint32_t m_ID;
};

// Fills the slot names and their ids sorted by id; once, at start-up on the main thread.
void InitializeMuscleClipTables();
// The slot's name ("" before the tables are filled) and the id table sorted by id.
const char* GetMuscleCurveName(std::uint32_t slot);
const MuscleIndexId* GetMuscleIndexIdArray();
bool MuscleIndexIdSortFunction(const MuscleIndexId& a, const MuscleIndexId& b);

bool HasMotionCurves(const ClipMuscleConstant& cst);
std::uint32_t GetClipCurveCount(const ClipMuscleConstant& cst);
math::xform EvaluateMotion(const ClipMuscleConstant& cst, ClipMemory& memory, float time);
math::xform EvaluateRoot(const ClipMuscleConstant& cst, ClipMemory& memory, float time);
math::xform EvaluateGoal(const ClipMuscleConstant& cst, ClipMemory& memory, float time, std::int32_t goalIndex);
// The pose from sampled values indexed by curve index, or from the start values of the deltas.
template <class T> void GetHumanPose(const ClipMuscleConstant& cst, const T* values, human::HumanPose& pose);
void GetHumanPose(const ClipMuscleConstant& cst, const ValueDelta* deltas, human::HumanPose& pose);

struct ClipMuscleInput
{
    float m_Time = 0;
    float m_PreviousTime = 0;
    std::int32_t m_TargetIndex = 0;
    float m_TargetTime = 1;
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0;
};

// Clip seconds of a normalized time: looping keeps the signed fraction of time + cycle offset,
// otherwise the time is clamped to [0, 1]; reverse plays 1 − n.
float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop, bool reverse,
                      float& normalizedOut, float& cyclesOut);

// The pose (root relative to the motion) and the motion output of a clip at the input's times,
// from its values sampled at the current time. Reads the previous root and feet that
// EvaluateClipMusclePrevTime stored just before.
void EvaluateClipMuscle(const ClipMuscleConstant& cst, const ClipMuscleInput& input, const float* values,
                        MotionOutput& motionOutput, human::HumanPose& pose, ClipMemory& clipMemory);
// The body root and feet at the previous time, into the motion output.
void EvaluateClipMusclePrevTime(const ClipMuscleConstant& cst, const ClipMuscleInput& input, MotionOutput& motionOutput,
                                ClipMemory& clipMemory);
// The whole root-motion delta of a generic clip from its motion curves.
void EvaluateClipRootMotionDeltaX(const ClipMuscleConstant& cst, const ClipMuscleInput& input,
                                  MotionOutput& motionOutput, ClipMemory& clipMemory);
} // namespace animation
} // namespace torvel
