#pragma once
// The pose of one hand: its grab transform and its 20 degrees of freedom.
#include <cstdint>

#include "Runtime/Serialize/Blobification/offsetptr.h"
#include "Runtime/torvel/math/xform.h"

namespace torvel
{
namespace hand
{
enum
{
    s_DoFCount = 20
};

struct HandPose
{
    math::xform m_GrabX;
    float m_DoFArray[s_DoFCount] = {};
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
} // namespace hand
} // namespace torvel
