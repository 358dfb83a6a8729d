/*
 * Exercises a TLSF allocator on small private pools: creation limits, splitting and merging,
 * reallocation in place and by moving, a long random run and detection of a damaged header. Pool
 * supplies aligned memory and builds the heap inside it, while Walk turns the heap walker's
 * callbacks into a list that can be measured. Several tests compare that list with the single free
 * block a fresh pool starts with, and tlsf_check_heap returns 0 for a consistent heap.
 */
#include "Runtime/Allocator/tlsf/tlsf.h"

#include "tests/Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
struct BlockRecord
{
    void* ptr;
    size_t size;
    int used;
};

// The lambda captures nothing, so it converts to the plain function pointer the walker takes, and
// the vector travels through the user pointer.
std::vector<BlockRecord> Walk(tlsf_t tlsf)
{
    std::vector<BlockRecord> blocks;
    tlsf_walk_heap(
        tlsf,
        [](void* ptr, size_t size, int used, void* user) {
            static_cast<std::vector<BlockRecord>*>(user)->push_back({ptr, size, used});
        },
        &blocks);
    return blocks;
}

struct Pool
{
    // Dividing by 8 and adding one word keeps the buffer at least as large as the size passed on:
    // 6575 bytes give 822 words, or 6576 bytes. The uint64_t elements give the 8-byte alignment
    // the heap needs.
    explicit Pool(size_t bytes) : memory(bytes / 8 + 1) { tlsf = tlsf_create(memory.data(), bytes); }
    std::vector<uint64_t> memory;
    tlsf_t tlsf;
};
} // namespace

TEST(Tlsf, CreateNeedsRoomForControlAndOneBlock)
{
    EXPECT_EQ(tlsf_size() + tlsf_pool_overhead() + 24, 6576u);
    {
        ConsoleCapture console;
        Pool tooSmall(6575);
        EXPECT_EQ(tooSmall.tlsf, nullptr);
        EXPECT_NE(console.Text().find("tlsf_create: Pool size must be at least 6576 bytes.\n"), std::string::npos);
    }
    Pool smallest(6576);
    ASSERT_NE(smallest.tlsf, nullptr);
    std::vector<BlockRecord> blocks = Walk(smallest.tlsf);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, 24u);
    EXPECT_EQ(blocks[0].used, 0);
    EXPECT_EQ(tlsf_check_heap(smallest.tlsf), 0);
    void* p = tlsf_malloc(smallest.tlsf, 24);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(tlsf_malloc(smallest.tlsf, 8), nullptr);
}

TEST(Tlsf, RejectsZeroAndHugeSizes)
{
    Pool pool(64 * 1024);
    EXPECT_EQ(tlsf_malloc(pool.tlsf, 0), nullptr);
    EXPECT_EQ(tlsf_malloc(pool.tlsf, size_t(1) << 32), nullptr);
    EXPECT_EQ(tlsf_malloc(pool.tlsf, 64 * 1024), nullptr);
    EXPECT_EQ(tlsf_check_heap(pool.tlsf), 0);
}

TEST(Tlsf, SplitsRoundsAndMergesBack)
{
    Pool pool(64 * 1024);
    const size_t whole = Walk(pool.tlsf)[0].size;
    void* a = tlsf_malloc(pool.tlsf, 1);   // rounded up to the 24-byte minimum
    void* b = tlsf_malloc(pool.tlsf, 100); // rounded up to 8
    ASSERT_TRUE(a && b);
    EXPECT_EQ(tlsf_block_size(a), 24u);
    EXPECT_EQ(tlsf_block_size(b), 104u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 8, 0u);
    std::vector<BlockRecord> blocks = Walk(pool.tlsf);
    ASSERT_EQ(blocks.size(), 3u);
    // Two splits put an 8-byte header each between the payloads, so 16 bytes are missing from the
    // sum until the blocks merge again.
    EXPECT_EQ(blocks[0].size + blocks[1].size + blocks[2].size + 2 * 8, whole);
    tlsf_free(pool.tlsf, a);
    // Freeing a left it alone because b was still used; freeing b joins it with a in front and the
    // tail behind.
    tlsf_free(pool.tlsf, b);
    blocks = Walk(pool.tlsf);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, whole);
    EXPECT_EQ(tlsf_check_heap(pool.tlsf), 0);
}

TEST(Tlsf, ReallocGrowsIntoFreeNeighbourAndTrims)
{
    Pool pool(64 * 1024);
    char* a = static_cast<char*>(tlsf_malloc(pool.tlsf, 64));
    ASSERT_NE(a, nullptr);
    std::memset(a, 0x5a, 64);
    // The rest of the pool follows a as one free block: growing stays in place.
    char* grown = static_cast<char*>(tlsf_realloc(pool.tlsf, a, 4000));
    EXPECT_EQ(grown, a);
    EXPECT_GE(tlsf_block_size(grown), 4000u);
    char* shrunk = static_cast<char*>(tlsf_realloc(pool.tlsf, grown, 32));
    EXPECT_EQ(shrunk, a);
    EXPECT_EQ(tlsf_block_size(shrunk), 32u);
    for (int i = 0; i < 32; i++)
        ASSERT_EQ(shrunk[i], 0x5a);

    // A used neighbour forces a move that keeps the contents.
    void* blocker = tlsf_malloc(pool.tlsf, 32);
    // After the trim the rest of the pool is one free block directly behind the shrunk one, so
    // this allocation lands there and stops growth in place.
    ASSERT_NE(blocker, nullptr);
    char* moved = static_cast<char*>(tlsf_realloc(pool.tlsf, shrunk, 2000));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, shrunk);
    for (int i = 0; i < 32; i++)
        ASSERT_EQ(moved[i], 0x5a);
    // Size 0 acts as a free and returns null, so moved must not be used afterwards.
    EXPECT_EQ(tlsf_realloc(pool.tlsf, moved, 0), nullptr);
    EXPECT_EQ(tlsf_check_heap(pool.tlsf), 0);
    // No room: null, the old block stays intact.
    char* keep = static_cast<char*>(tlsf_malloc(pool.tlsf, 16));
    keep[0] = 7;
    EXPECT_EQ(tlsf_realloc(pool.tlsf, keep, 1 << 20), nullptr);
    EXPECT_EQ(keep[0], 7);
    EXPECT_EQ(tlsf_check_heap(pool.tlsf), 0);
}

TEST(Tlsf, RandomizedSequenceKeepsHeapSoundAndDataIntact)
{
    Pool pool(1024 * 1024);
    const size_t whole = Walk(pool.tlsf)[0].size;
    std::mt19937 rng(1234);
    struct Live
    {
        unsigned char* p;
        size_t size;
        unsigned char fill;
    };
    std::vector<Live> live;
    auto verify = [](const Live& l) {
        for (size_t i = 0; i < l.size; i++)
            if (l.p[i] != l.fill)
                return false;
        return true;
    };
    for (int step = 0; step < 20000; step++)
    {
        const int op = static_cast<int>(rng() % 10);
        // Half of the draws allocate, three in ten free and two in ten reallocate. An empty list
        // forces an allocation, because the other branches take a modulo by live.size().
        if (op < 5 || live.empty())
        {
            const size_t size = 1 + rng() % (rng() % 8 == 0 ? 20000 : 300);
            unsigned char* p = static_cast<unsigned char*>(tlsf_malloc(pool.tlsf, size));
            // Running out of room is an accepted outcome. The continue also skips this step's
            // periodic heap check.
            if (p == nullptr)
                continue;
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
            ASSERT_GE(tlsf_block_size(p), size);
            const unsigned char fill = static_cast<unsigned char>(rng());
            std::memset(p, fill, size);
            live.push_back({p, size, fill});
        }
        else if (op < 8)
        {
            const size_t i = rng() % live.size();
            ASSERT_TRUE(verify(live[i]));
            tlsf_free(pool.tlsf, live[i].p);
            live[i] = live.back();
            live.pop_back();
        }
        else
        {
            const size_t i = rng() % live.size();
            // The size is at least 1, so a null result means no room rather than a free, and the
            // old block stays in the list.
            const size_t size = 1 + rng() % 3000;
            unsigned char* p = static_cast<unsigned char*>(tlsf_realloc(pool.tlsf, live[i].p, size));
            if (p == nullptr)
            {
                ASSERT_TRUE(verify(live[i]));
                continue;
            }
            live[i].p = p;
            // Realloc preserves just the smaller of the two sizes. Growing 300 to 2000 checks 300
            // bytes, then the fill below extends the pattern over all 2000.
            live[i].size = std::min(live[i].size, size);
            ASSERT_TRUE(verify(live[i]));
            std::memset(p, live[i].fill, size);
            live[i].size = size;
        }
        if (step % 500 == 0)
        {
            ASSERT_EQ(tlsf_check_heap(pool.tlsf), 0) << "step " << step;
        }
    }
    ASSERT_EQ(tlsf_check_heap(pool.tlsf), 0);
    for (const Live& l : live)
    {
        ASSERT_TRUE(verify(l));
        tlsf_free(pool.tlsf, l.p);
    }
    EXPECT_EQ(tlsf_check_heap(pool.tlsf), 0);
    std::vector<BlockRecord> blocks = Walk(pool.tlsf);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size, whole);
}

TEST(Tlsf, CheckHeapDetectsCorruption)
{
    Pool pool(64 * 1024);
    void* a = tlsf_malloc(pool.tlsf, 64);
    void* b = tlsf_malloc(pool.tlsf, 64);
    ASSERT_TRUE(a && b);
    // Clear the "previous block is free"/"block is free" bits of the trailing free block's header.
    size_t* sizeWordOfB = reinterpret_cast<size_t*>(static_cast<char*>(b) - 8);
    const size_t saved = *sizeWordOfB;
    *sizeWordOfB |= 1; // claims to be free while no free list holds it
    EXPECT_LT(tlsf_check_heap(pool.tlsf), 0);
    *sizeWordOfB = saved;
    EXPECT_EQ(tlsf_check_heap(pool.tlsf), 0);
}

TEST(Tlsf, WalkWithoutWalkerPrintsEachBlock)
{
    Pool pool(64 * 1024);
    void* a = tlsf_malloc(pool.tlsf, 40);
    ASSERT_NE(a, nullptr);
    ConsoleCapture console;
    tlsf_walk_heap(pool.tlsf, nullptr, nullptr);
    const std::string text = console.Text();
    char expected[128];
    // The size is printed in hexadecimal, so 40 appears as 28, and the address in parentheses is
    // the block start, 16 bytes ahead of the payload.
    std::snprintf(expected, sizeof(expected), "\t%p used size: 28 (%p)\n", a, static_cast<char*>(a) - 16);
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_NE(text.find(" free size: "), std::string::npos);
}
