#pragma once
// The curve containers of a muscle clip: the streamed, dense and constant parts and the
// description of the values they drive. A new Clip is all zero.
//
// The three parts share one curve index space: streamed curves first (0 … S−1), then dense
// (S … S+D−1), then constant. Sampling keeps a per-instance memory (ClipMemory) so that the
// streamed part is read forward incrementally; the output holds one float per curve.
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
// The segment in force for one streamed curve: its key time and the cubic's coefficients,
// value(t) = ((a·Δ + b)·Δ + c)·Δ + d with Δ = t − time.
struct StreamedCacheItem
{
    float time;
    float a, b, c, d;
};

// Where a streamed clip's reading stands: the segment of each curve at the last seek time and the
// byte offset of the first frame not yet applied. Fresh: last time −∞, offset 0.
struct StreamedClipMemory
{
    StreamedCacheItem* caches = nullptr;
    std::int32_t cacheCount = 0;
    float time = 0;
    std::int32_t readByteOffset = 0;
};

struct ClipMemory
{
    StreamedClipMemory m_StreamedClipCache;
    std::int32_t m_ConstantClipValueCount = 0;
};

struct ClipInput
{
    float m_Time = 0;
};

struct ClipOutput
{
    float* m_Values = nullptr;
};

ClipMemory* CreateClipMemory(const Clip& clip, std::int32_t curveCount, memory::Allocator& alloc);
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& alloc);
ClipOutput* CreateClipOutput(std::int32_t curveCount, memory::Allocator& alloc);
void DestroyClipOutput(ClipOutput* output, memory::Allocator& alloc);

// Every curve's value at the input time, in curve index order.
void EvaluateClip(const Clip& clip, const ClipInput& input, ClipMemory& memory, ClipOutput& output);
// One curve's value at the input time; the index is trusted.
float EvaluateClipAtIndex(const Clip& clip, const ClipInput& input, ClipMemory& memory, std::uint32_t index);

void CreateStreamedClipMemory(const StreamedClip& clip, StreamedClipMemory& memory, memory::Allocator& alloc);
void DestroyStreamedClipMemory(StreamedClipMemory& memory, memory::Allocator& alloc);
// Brings the curve segments to time: forward from the last time, or again from the stream's start
// when the time went back. Reading never passes the stream's word count, so a stream without its
// closing frame holds its last keys.
void SeekClip(const StreamedClip& clip, StreamedClipMemory& memory, float time);
void SampleClip(const StreamedClip& clip, StreamedClipMemory& memory, float time, float* values);
float SampleClipAtIndex(const StreamedClip& clip, StreamedClipMemory& memory, std::int32_t index, float time);

// Linear interpolation between the two frames around the time; the last frame holds past the
// end, and less than one frame before the beginning extrapolates along the first segment.
void SampleClip(const DenseClip& clip, float time, float* values);
float SampleClipAtIndex(const DenseClip& clip, std::int32_t index, float time);

void SampleClip(const ConstantClip& clip, std::int32_t count, float* values);
float SampleClipAtIndex(const ConstantClip& clip, std::int32_t index);
} // namespace animation
} // namespace torvel
