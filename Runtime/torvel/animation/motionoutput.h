#pragma once
// The root-motion record of an evaluated clip, state or layer, and the four ways states and
// layers combine them. Which parts take part is told by two flags: hasRootMotion (the avatar
// names a root-motion node: the delta, the motion and its start and stop, the gravity weight)
// and isHuman with the layer's human pose mask (the delta and the target when the root bit is
// set, the previous root and feet when the mask selects the legs).
#include <cstdint>

#include "Runtime/torvel/human/human.h"
#include "Runtime/torvel/math/xform.h"

namespace torvel
{
namespace animation
{
struct MotionOutput
{
    math::xform m_DX;
    math::xform m_MotionX;
    math::xform m_MotionStartX;
    math::xform m_MotionStopX;
    math::xform m_PrevRootX;
    math::xform m_PrevLeftFootX;
    math::xform m_PrevRightFootX;
    math::xform m_TargetX;
    float m_GravityWeight = 0;

    static const char* GetTypeString() { return "MotionOutput"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_DX, "m_DX");
        transfer.Transfer(m_MotionX, "m_MotionX");
        transfer.Transfer(m_MotionStartX, "m_MotionStartX");
        transfer.Transfer(m_MotionStopX, "m_MotionStopX");
        transfer.Transfer(m_PrevRootX, "m_PrevRootX");
        transfer.Transfer(m_PrevLeftFootX, "m_PrevLeftFootX");
        transfer.Transfer(m_PrevRightFootX, "m_PrevRightFootX");
        transfer.Transfer(m_TargetX, "m_TargetX");
        transfer.Transfer(m_GravityWeight, "m_GravityWeight");
    }
};

// Every transform the identity, gravity weight 0: the state of a new record.
void MotionOutputClear(MotionOutput* out);
void MotionOutputCopy(MotionOutput* out, const MotionOutput* in, bool hasRootMotion, bool isHuman,
                      const human::HumanPoseMask& mask);
// The weighted blend of count outputs; missing weight pulls rotations towards the identity.
void MotionOutputBlend(MotionOutput* out, const MotionOutput* const* in, const float* weights, std::uint32_t count,
                       bool hasRootMotion, bool isHuman, const human::HumanPoseMask& mask);
// The layer over out by weight; 1 or more copies.
void MotionAddOverrideLayer(MotionOutput* out, const MotionOutput* layer, float weight, bool hasRootMotion,
                            bool isHuman, const human::HumanPoseMask& mask);
} // namespace animation
} // namespace torvel
