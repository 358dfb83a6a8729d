// Ends with the leak checker's pass over a dynamic thread-local block whose memory begins 16 bytes
// past a page boundary: the case that crashed the leak checker at exit (cmake/Kesto.cmake,
// kesto_sanitizer_options). Run with the quarantine off (ASAN_OPTIONS=quarantine_size_mb=0
// thread_local_quarantine_size_kb=0), so that a block handed back is the next one of its size the
// allocator gives.
//
//   DynamicTlsExit <module> [--leak]
//
// <module> is the DynamicTlsModule shared object. The thread-local block holds the only pointer to
// a block of 4321 bytes, which the leak check must count as reached. With --leak the program also
// drops a block of 1234 bytes on purpose, which the leak check must still report.

#include <dlfcn.h>  // dlopen, dlsym
#include <stdint.h> // uintptr_t
#include <stdio.h>  // fprintf
#include <stdlib.h> // malloc, free
#include <string.h> // memcpy, strcmp

namespace
{
// The module's block: its size, and where the runtime looks for the header of glibc 2.19's
// allocator of such blocks.
const size_t kBlockSize = 24;
const uintptr_t kPageSize = 4096;
const uintptr_t kHeaderEnd = 16;
// Blocks of one size class come one after another; one in every few hundred lies there.
const int kMostTries = 100000;

void* volatile g_leaked;

__attribute__((noinline)) void LeakABlock()
{
    g_leaked = malloc(1234);
    g_leaked = nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        fprintf(stderr, "usage: %s <module> [--leak]\n", argv[0]);
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    if (module == nullptr)
    {
        fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 2;
    }
    auto block = reinterpret_cast<char* (*)()>(dlsym(module, "KestoDynamicTlsBlock"));
    if (block == nullptr)
    {
        fprintf(stderr, "%s has no KestoDynamicTlsBlock\n", argv[1]);
        return 2;
    }

    // Take blocks of the module's size until one begins where the runtime looks, keep the others
    // meanwhile, and hand that one back just before the thread's first use of the module's block.
    static void* held[kMostTries];
    int heldCount = 0;
    void* wanted = nullptr;
    while (wanted == nullptr && heldCount < kMostTries)
    {
        void* candidate = malloc(kBlockSize);
        if (reinterpret_cast<uintptr_t>(candidate) % kPageSize == kHeaderEnd)
            wanted = candidate;
        else
            held[heldCount++] = candidate;
    }
    if (wanted != nullptr)
        free(wanted);
    char* tls = block();
    for (int i = 0; i < heldCount; ++i)
        free(held[i]);
    if (wanted == nullptr || tls != wanted)
    {
        fprintf(stderr, "the thread-local block is at %p, not at the block handed back (%p): is the quarantine off?\n",
                static_cast<void*>(tls), wanted);
        return 2;
    }
    void* kept = malloc(4321);
    memcpy(tls + sizeof(void*), &kept, sizeof(kept));

    if (argc > 2 && strcmp(argv[2], "--leak") == 0)
        LeakABlock();
    return 0;
}
