// ENet's memory as the transport gives it: blocks by size class that serve the next request of
// their class and never a larger one, large blocks straight from the heap, every block aligned as
// malloc's. In sanitizer builds each block is the heap's own, so one used after its free is caught.
#include <gtest/gtest.h>

#include <enet/enet.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stand-ins/raknet/EnetMemory.h"

namespace
{
TEST(EnetMemory, AFreedBlockServesTheNextRequestOfItsClassAndNoLargerOne)
{
    RakNet::InitializeEnetWithPooledMemory();
    struct Case
    {
        size_t size;
        size_t larger; // a request just past the block's class
        bool pooled;
    };
    const Case cases[] = {{1, 17, true}, {16, 17, true}, {100, 129, true}, {4096, 4097, true}, {5000, 9000, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        char* block = static_cast<char*>(enet_malloc(c.size));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
        std::memset(block, 0x5a, c.size);
        enet_free(block);
        if (!RakNet::kEnetMemoryReusesBlocks)
        {
#if defined(__SANITIZE_ADDRESS__)
            EXPECT_DEATH(static_cast<volatile char*>(block)[c.size / 2] = 1, "heap-use-after-free");
#endif
            continue;
        }
        if (!c.pooled)
            continue;
        char* larger = static_cast<char*>(enet_malloc(c.larger));
        EXPECT_NE(larger, block) << "a freed block never serves a request past its class";
        char* next = static_cast<char*>(enet_malloc(c.size));
        EXPECT_EQ(next, block) << "the freed block serves the next request of its class";
        std::memset(larger, 0x5a, c.larger);
        enet_free(larger);
        enet_free(next);
    }
}
} // namespace
