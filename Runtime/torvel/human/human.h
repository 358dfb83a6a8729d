#pragma once
// The humanoid pose: root transform, look-at, the four goals, both hands and the 52 body degrees
// of freedom. The default is the identity pose.
#include <cstdint>

#include "Runtime/torvel/human/hand.h"

namespace torvel
{
namespace human
{
enum
{
    kLastGoal = 4,
    kLastDoF = 52
};

struct HumanGoal
{
    math::xform m_X;
    float m_WeightT = 0;
    float m_WeightR = 0;

    static const char* GetTypeString() { return "HumanGoal"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_WeightT, "m_WeightT");
        transfer.Transfer(m_WeightR, "m_WeightR");
    }
};

struct HumanPose
{
    math::xform m_RootX;
    math::float4 m_LookAtPosition;
    math::float4 m_LookAtWeight;
    HumanGoal m_GoalArray[kLastGoal];
    hand::HandPose m_LeftHandPose;
    hand::HandPose m_RightHandPose;
    float m_DoFArray[kLastDoF] = {};

    static const char* GetTypeString() { return "HumanPose"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_RootX, "m_RootX");
        transfer.Transfer(m_LookAtPosition, "m_LookAtPosition");
        transfer.Transfer(m_LookAtWeight, "m_LookAtWeight");
        std::uint32_t goals = kLastGoal;
        StaticArrayTransfer<HumanGoal, kLastGoal> goalArray(m_GoalArray, goals);
        transfer.Transfer(goalArray, "m_GoalArray");
        transfer.Transfer(m_LeftHandPose, "m_LeftHandPose");
        transfer.Transfer(m_RightHandPose, "m_RightHandPose");
        std::uint32_t dofs = kLastDoF;
        StaticArrayTransfer<float, kLastDoF> dof(m_DoFArray, dofs);
        transfer.Transfer(dof, "m_DoFArray");
    }
};
} // namespace human
} // namespace torvel
