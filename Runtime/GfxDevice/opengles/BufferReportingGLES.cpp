#include "Runtime/GfxDevice/opengles/BufferReportingGLES.h"

#include <cstddef> // size_t
#include <cstdint> // uintptr_t

#include "Runtime/Allocator/MemoryManager.h" // register_external_gfx_allocation

namespace
{
// GL names are small integers: with the two top bits set they cannot collide with the heap
// addresses the profiler also keys by.
void* ProfilerKey(unsigned name)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(name | 0xC0000000u));
}
} // namespace

void ReportGLBufferStoreGLES(unsigned name, int bytes)
{
    register_external_gfx_deallocation(ProfilerKey(name), __FILE__, __LINE__);
    register_external_gfx_allocation(ProfilerKey(name), static_cast<size_t>(bytes), 0, __FILE__, __LINE__);
}

void ReportGLBufferDeletedGLES(unsigned name)
{
    register_external_gfx_deallocation(ProfilerKey(name), __FILE__, __LINE__);
}
