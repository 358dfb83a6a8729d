#pragma once
// The curve containers of a muscle clip: the streamed, dense and constant parts and the
// description of the values they drive. A new Clip is all zero.
#include <cstdint>

#include "Runtime/Serialize/Blobification/offsetptr.h"
#include "Runtime/torvel/generic/valuearray.h"

namespace torvel
{
namespace animation
{
struct StreamedClip
{
    std::uint32_t dataSize = 0;
    OffsetPtr<std::uint32_t> data;
    std::uint32_t curveCount = 0;

    static const char* GetTypeString() { return "StreamedClip"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        OffsetPtrArrayTransfer<std::uint32_t> stream(data, dataSize, memory::TransferAllocator(transfer), false);
        transfer.Transfer(stream, "data");
        transfer.Transfer(curveCount, "curveCount");
    }
};

struct DenseClip
{
    std::int32_t m_FrameCount = 0;
    std::uint32_t m_CurveCount = 0;
    float m_SampleRate = 0;
    float m_BeginTime = 0;
    std::uint32_t m_SampleArraySize = 0;
    OffsetPtr<float> m_SampleArray;

    static const char* GetTypeString() { return "DenseClip"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FrameCount, "m_FrameCount");
        transfer.Transfer(m_CurveCount, "m_CurveCount");
        transfer.Transfer(m_SampleRate, "m_SampleRate");
        transfer.Transfer(m_BeginTime, "m_BeginTime");
        OffsetPtrArrayTransfer<float> samples(m_SampleArray, m_SampleArraySize, memory::TransferAllocator(transfer),
                                              false);
        transfer.Transfer(samples, "m_SampleArray");
    }
};

struct ConstantClip
{
    std::uint32_t curveCount = 0;
    OffsetPtr<float> data;

    static const char* GetTypeString() { return "ConstantClip"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        OffsetPtrArrayTransfer<float> values(data, curveCount, memory::TransferAllocator(transfer), false);
        transfer.Transfer(values, "data");
    }
};

struct Clip
{
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    ConstantClip m_ConstantClip;
    OffsetPtr<ValueArrayConstant> m_Binding;

    static const char* GetTypeString() { return "Clip"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StreamedClip, "m_StreamedClip");
        transfer.Transfer(m_DenseClip, "m_DenseClip");
        transfer.Transfer(m_ConstantClip, "m_ConstantClip");
        transfer.Transfer(m_Binding, "m_Binding");
    }
};
} // namespace animation
} // namespace torvel
