/*
 * Keeps the finger muscle values of a hand apart from the skeleton nodes they drive: HandPose
 * carries the values and Hand the node numbers. Both are flat arrays laid out finger by finger, so
 * the enum order fixes each index. Hand2SkeletonPose joins the two, and the Transfer templates
 * pass their fields to a transfer object.
 */
#pragma once
// The pose of one hand: its grab transform and its 20 degrees of freedom.
#include <cstdint>

#include "Runtime/Serialize/Blobification/offsetptr.h"
#include "Runtime/torvel/math/xform.h"

namespace torvel
{
namespace hand
{
enum Fingers
{
    kThumb,
    kIndex,
    kMiddle,
    kRing,
    kLittle,
    s_FingerCount
};
enum Phalanges
{
    kProximal,
    kIntermediate,
    kDistal,
    s_PhalangeCount
};
// The offset inside a finger's row of four muscles: the index finger's spread sits at 1 × 4 + 1 =
// 5 in m_DoFArray.
enum FingerDoFs
{
    kProximalDownUp,        // "1 Stretched"
    kProximalInOut,         // "Spread"
    kIntermediateCloseOpen, // "2 Stretched"
    kDistalCloseOpen,       // "3 Stretched"
    s_DoFPerFinger
};
enum
{
    s_BoneCount = int(s_FingerCount) * int(s_PhalangeCount),
    s_DoFCount = int(s_FingerCount) * int(s_DoFPerFinger)
};

// None of the three name lookups checks its index, which must be below the matching count.
const char* FingerName(std::uint32_t finger);
const char* PhalangeName(std::uint32_t phalange);
const char* FingerDoFName(std::uint32_t dof);

// The skeleton node of each finger bone (finger × 3 + phalange), −1 when absent.
struct Hand
{
    // Zero is a usable node index, so absence needs −1, which Hand2SkeletonPose skips.
    Hand()
    {
        for (std::int32_t& index : m_HandBoneIndex)
            index = -1;
    }
    std::int32_t m_HandBoneIndex[s_BoneCount];

    static const char* GetTypeString() { return "Hand"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        std::uint32_t count = s_BoneCount;
        StaticArrayTransfer<std::int32_t, s_BoneCount> bones(m_HandBoneIndex, count);
        transfer.Transfer(bones, "m_HandBoneIndex");
    }
};

struct HandPose
{
    math::xform m_GrabX;
    float m_DoFArray[s_DoFCount] = {};
    // HandPoseCopy leaves this value, the next three and m_GrabX as they were in the destination.
    float m_Override = 0;
    float m_CloseOpen = 0;
    float m_InOut = 0;
    float m_Grab = 0;

    static const char* GetTypeString() { return "HandPose"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_GrabX, "m_GrabX");
        std::uint32_t count = s_DoFCount;
        StaticArrayTransfer<float, s_DoFCount> dof(m_DoFArray, count);
        transfer.Transfer(dof, "m_DoFArray");
        transfer.Transfer(m_Override, "m_Override");
        transfer.Transfer(m_CloseOpen, "m_CloseOpen");
        transfer.Transfer(m_InOut, "m_InOut");
        transfer.Transfer(m_Grab, "m_Grab");
    }
};
struct HandPose;
// Copies the 20 finger muscles only.
void HandPoseCopy(const HandPose* source, HandPose* destination);
} // namespace hand
} // namespace torvel
