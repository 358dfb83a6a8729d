#pragma once
// The process-wide id counters: the first texture id made is 11, the first compute-buffer id 1.
// Atomic; ids are never reused. Header-only, so textures take their ids from the same counter
// as the device without linking the device's library: an inline function's static is one object
// in the whole program.
#include <atomic>  // std::atomic
#include <cstdint> // int32_t, int64_t

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureID, ComputeBufferID

namespace GfxDeviceIdCounters
{
// The counter's next value, wrapping as a 32-bit value does, sign-extended to 64 bits.
inline int64_t Next(std::atomic<int32_t>& counter)
{
    const uint32_t previous = static_cast<uint32_t>(counter.fetch_add(1));
    return static_cast<int64_t>(static_cast<int32_t>(previous + 1u));
}
} // namespace GfxDeviceIdCounters

inline TextureID CreateTextureIDFromCounter()
{
    static std::atomic<int32_t> counter{10};
    return TextureID(GfxDeviceIdCounters::Next(counter));
}

inline ComputeBufferID CreateComputeBufferIDFromCounter()
{
    static std::atomic<int32_t> counter{0};
    return GfxDeviceIdCounters::Next(counter);
}
