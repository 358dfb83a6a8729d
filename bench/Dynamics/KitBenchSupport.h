#pragma once
// What a benchmark that drives the physics kit directly gives the kit: an allocator on the
// process heap (16-byte aligned) and an error stream that says nothing.
#include <cstdlib>

#include "stand-ins/physics-kit/PhysicsKit.h"

class MallocAllocator final : public NxUserAllocator
{
public:
    void* mallocDebug(size_t size, const char*, int, const char*, int) override { return malloc(size); }
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) / 16 * 16); }
    void* realloc(void*, size_t) override { return nullptr; }
    void free(void* memory) override { std::free(memory); }
};

class QuietErrors final : public NxUserOutputStream
{
public:
    void reportError(int, const char*, const char*, int) override {}
    int reportAssertViolation(const char*, const char*, int) override { return 0; }
    void print(const char*) override {}
};
