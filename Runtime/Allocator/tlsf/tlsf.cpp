/*
 * Runs a two-level segregated-fit heap inside memory supplied by the caller: a control structure,
 * then adjoining physical blocks, then a zero-size sentinel. Free blocks hang in lists by size
 * class, and two levels of bitmaps lead to a fitting list without a search through blocks.
 * Allocation unlinks a block, cuts off the excess and marks it used; release merges it with free
 * neighbours at once, so two free blocks never stay adjacent. A block's state is also recorded in
 * its successor, so both must change together. Nothing here locks, so calls on one heap must not
 * overlap.
 */
#include "Runtime/Allocator/tlsf/tlsf.h"

#include "Runtime/Utilities/LogAssert.h"

#include <cstdint>
#include <cstring>

namespace
{
const int kAlignLog2 = 3;
const size_t kAlign = size_t(1) << kAlignLog2;
const int kSecondLevelLog2 = 5;
const int kSecondLevelCount = 1 << kSecondLevelLog2;
const int kFirstLevelShift = kSecondLevelLog2 + kAlignLog2; // sizes below 256 share first level 0
const int kFirstLevelMax = 32;
const int kFirstLevelCount = kFirstLevelMax - kFirstLevelShift + 1;
// Below 256 the 32 lists step by 8 bytes; above it, each power of two is divided into 32 lists.
const size_t kSmallBlockSize = size_t(1) << kFirstLevelShift;

// Physical block. prevPhysical lives in the last word of the previous block and is only valid while
// that block is free; the free-list links only while this block is free.
struct Block
{
    Block* prevPhysical;
    size_t size; // bit 0: this block is free; bit 1: the previous physical block is free
    Block* nextFree;
    Block* prevFree;
};

const size_t kFreeBit = 1;
const size_t kPrevFreeBit = 2;
// Only the size word is a real cost per block, because prevPhysical borrows the previous block's
// last word.
const size_t kBlockOverhead = sizeof(size_t);
// User memory starts at nextFree, so the list links are overwritten as soon as the block is in
// use.
const size_t kUserOffset = offsetof(Block, size) + sizeof(size_t);
// 32 - 8 = 24 bytes: the two list links plus the word that the next block uses as prevPhysical.
const size_t kMinBlockSize = sizeof(Block) - sizeof(Block*);
const size_t kMaxBlockSize = size_t(1) << kFirstLevelMax;
// One size word for the first block and one for the sentinel.
const size_t kPoolOverhead = 2 * kBlockOverhead;

struct Control
{
    // It links to itself, so insertion and removal can write through a neighbour without testing
    // for null.
    Block nullBlock; // every empty list points here
    uint32_t firstLevelBitmap;
    uint32_t secondLevelBitmap[kFirstLevelCount];
    Block* lists[kFirstLevelCount][kSecondLevelCount];
};

// v must not be zero, for which the builtin's result is undefined; the same holds for LowestBit.
inline int HighestBit(size_t v)
{
    return 63 - __builtin_clzll(v);
}
inline int LowestBit(uint32_t v)
{
    return __builtin_ctz(v);
}

inline size_t SizeOf(const Block* b)
{
    return b->size & ~(kFreeBit | kPrevFreeBit);
}
inline void SetSize(Block* b, size_t size)
{
    b->size = size | (b->size & (kFreeBit | kPrevFreeBit));
}
inline bool IsLast(const Block* b)
{
    return SizeOf(b) == 0;
}
inline bool IsFree(const Block* b)
{
    return (b->size & kFreeBit) != 0;
}
inline void SetFree(Block* b)
{
    b->size |= kFreeBit;
}
inline void SetUsed(Block* b)
{
    b->size &= ~kFreeBit;
}
inline bool IsPrevFree(const Block* b)
{
    return (b->size & kPrevFreeBit) != 0;
}
inline void SetPrevFree(Block* b)
{
    b->size |= kPrevFreeBit;
}
inline void SetPrevUsed(Block* b)
{
    b->size &= ~kPrevFreeBit;
}

inline Block* At(const void* p, ptrdiff_t offset)
{
    return reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(p) + offset);
}
inline Block* FromUser(const void* p)
{
    return At(p, -static_cast<ptrdiff_t>(kUserOffset));
}
inline void* ToUser(const Block* b)
{
    return reinterpret_cast<char*>(const_cast<Block*>(b)) + kUserOffset;
}
// Steps back one word because the next block's structure begins inside this one's last word. Not
// for the sentinel, whose size of 0 leads to no block.
inline Block* NextPhysical(const Block* b)
{
    return At(ToUser(b), static_cast<ptrdiff_t>(SizeOf(b) - kBlockOverhead));
}

inline Block* LinkNext(Block* b)
{
    Block* next = NextPhysical(b);
    next->prevPhysical = b;
    return next;
}

// The link is written into the block's own last word before the successor's flag declares that
// word valid.
inline void MarkFree(Block* b)
{
    SetPrevFree(LinkNext(b));
    SetFree(b);
}

inline void MarkUsed(Block* b)
{
    SetPrevUsed(NextPhysical(b));
    SetUsed(b);
}

// Begins one word before the end of the control structure, so that its size word is the first word
// of the pool.
inline Block* FirstBlock(Control* control)
{
    return At(reinterpret_cast<char*>(control) + sizeof(Control), -static_cast<ptrdiff_t>(kBlockOverhead));
}

void MapInsert(size_t size, int& fl, int& sl)
{
    if (size < kSmallBlockSize)
    {
        fl = 0;
        sl = static_cast<int>(size / kAlign);
    }
    else
    {
        const int top = HighestBit(size);
        // Keeps the leading bit and the five below it, then clears the leading one. For 1000, top
        // is 9, 1000 >> 4 is 62, so sl is 30 and fl is 2: the list for sizes 992 to 1007.
        sl = static_cast<int>(size >> (top - kSecondLevelLog2)) ^ kSecondLevelCount;
        fl = top - (kFirstLevelShift - 1);
    }
}

// Rounds up to the next list boundary so that any block of the found list fits.
void MapSearch(size_t size, int& fl, int& sl)
{
    // List [2][30] may hold a block of 992, too small for 1000. Adding 15 gives 1015, which maps
    // to [2][31], where sizes start at 1008.
    if (size >= (size_t(1) << kSecondLevelLog2))
        size += (size_t(1) << (HighestBit(size) - kSecondLevelLog2)) - 1;
    MapInsert(size, fl, sl);
}

Block* FindSuitable(Control* control, int& fl, int& sl)
{
    // Masks out the lists for smaller sizes in this class. If none is left, the lowest filled
    // class above is taken, where every block is large enough.
    uint32_t slMap = control->secondLevelBitmap[fl] & (~0u << sl);
    if (slMap == 0)
    {
        // Shifting a 32-bit value by 32 is undefined, hence the guard on fl + 1.
        const uint32_t flMap = fl + 1 < 32 ? control->firstLevelBitmap & (~0u << (fl + 1)) : 0;
        if (flMap == 0)
            return nullptr;
        fl = LowestBit(flMap);
        slMap = control->secondLevelBitmap[fl];
    }
    sl = LowestBit(slMap);
    return control->lists[fl][sl];
}

void RemoveFree(Control* control, Block* b, int fl, int sl)
{
    Block* prev = b->prevFree;
    Block* next = b->nextFree;
    next->prevFree = prev;
    prev->nextFree = next;
    if (control->lists[fl][sl] == b)
    {
        control->lists[fl][sl] = next;
        if (next == &control->nullBlock)
        {
            // The bits must follow the lists exactly: a stale bit would lead FindSuitable to an
            // empty list and make the request fail although other lists could serve it.
            control->secondLevelBitmap[fl] &= ~(1u << sl);
            if (control->secondLevelBitmap[fl] == 0)
                control->firstLevelBitmap &= ~(1u << fl);
        }
    }
}

void InsertFree(Control* control, Block* b, int fl, int sl)
{
    Block* current = control->lists[fl][sl];
    b->nextFree = current;
    b->prevFree = &control->nullBlock;
    current->prevFree = b;
    control->lists[fl][sl] = b;
    control->firstLevelBitmap |= 1u << fl;
    control->secondLevelBitmap[fl] |= 1u << sl;
}

// The list is worked out from the current size, so a block must be removed before its size
// changes.
void Remove(Control* control, Block* b)
{
    int fl, sl;
    MapInsert(SizeOf(b), fl, sl);
    RemoveFree(control, b, fl, sl);
}

void Insert(Control* control, Block* b)
{
    int fl, sl;
    MapInsert(SizeOf(b), fl, sl);
    InsertFree(control, b, fl, sl);
}

// The rest needs 8 bytes for its size word and at least 24 for itself. A block of 104 can be split
// for 72, leaving exactly 24; for 80 it is handed out whole.
inline bool CanSplit(const Block* b, size_t size)
{
    return SizeOf(b) >= sizeof(Block) + size;
}

// Cuts b down to size; the rest becomes a free block (not yet in a list).
Block* Split(Block* b, size_t size)
{
    Block* rest = At(ToUser(b), static_cast<ptrdiff_t>(size - kBlockOverhead));
    const size_t restSize = SizeOf(b) - (size + kBlockOverhead);
    // SetSize keeps the two flag bits, and here they would be leftover user data.
    rest->size = 0;
    SetSize(rest, restSize);
    SetSize(b, size);
    MarkFree(rest);
    return rest;
}

Block* Absorb(Block* prev, Block* b)
{
    // The absorbed block's size word becomes usable memory: 40 and 24 merge to 72.
    SetSize(prev, SizeOf(prev) + SizeOf(b) + kBlockOverhead);
    LinkNext(prev);
    return prev;
}

Block* MergePrev(Control* control, Block* b)
{
    // prevPhysical may be read only under this flag; otherwise the word is the previous block's
    // user data.
    if (IsPrevFree(b))
    {
        Block* prev = b->prevPhysical;
        Remove(control, prev);
        b = Absorb(prev, b);
    }
    return b;
}

Block* MergeNext(Control* control, Block* b)
{
    Block* next = NextPhysical(b);
    // The sentinel is never marked free, so merging stops at the end of the pool.
    if (IsFree(next))
    {
        Remove(control, next);
        b = Absorb(b, next);
    }
    return b;
}

void TrimFree(Control* control, Block* b, size_t size)
{
    if (CanSplit(b, size))
    {
        Block* rest = Split(b, size);
        LinkNext(b);
        // b is still marked free at this point; MarkUsed in PrepareUsed then clears this flag
        // again.
        SetPrevFree(rest);
        Insert(control, rest);
    }
}

void TrimUsed(Control* control, Block* b, size_t size)
{
    if (CanSplit(b, size))
    {
        Block* rest = Split(b, size);
        SetPrevUsed(rest);
        // The block after a used one may be free, so the rest has to be merged before it is
        // listed. TrimFree can skip this, because a free block has no free neighbour.
        rest = MergeNext(control, rest);
        Insert(control, rest);
    }
}

Block* LocateFree(Control* control, size_t size)
{
    if (size == 0)
        return nullptr;
    int fl, sl;
    MapSearch(size, fl, sl);
    // Rounding up can pass the last class: 2^32 - 8 ends above 2^32 and gets fl 25, one past the
    // end of the lists.
    if (fl >= kFirstLevelCount)
        return nullptr;
    Block* b = FindSuitable(control, fl, sl);
    if (b == nullptr || b == &control->nullBlock)
        return nullptr;
    RemoveFree(control, b, fl, sl);
    return b;
}

void* PrepareUsed(Control* control, Block* b, size_t size)
{
    if (b == nullptr)
        return nullptr;
    TrimFree(control, b, size);
    MarkUsed(b);
    return ToUser(b);
}

// 0 for sizes that cannot be served.
size_t AdjustRequest(size_t size)
{
    if (size == 0 || size >= kMaxBlockSize)
        return 0;
    // 100 becomes 104, and 13 becomes 16 and is then raised to 24.
    const size_t aligned = (size + kAlign - 1) & ~(kAlign - 1);
    return aligned < kMinBlockSize ? kMinBlockSize : aligned;
}

void PrintBlock(void* ptr, size_t size, int used, void*)
{
    printf_console("\t%p %s size: %x (%p)\n", ptr, used ? "used" : "free", static_cast<unsigned>(size),
                   static_cast<void*>(FromUser(ptr)));
}
} // namespace

size_t tlsf_size()
{
    return sizeof(Control);
}

size_t tlsf_pool_overhead()
{
    return kPoolOverhead;
}

tlsf_t tlsf_create(void* mem, size_t bytes)
{
    const size_t smallest = sizeof(Control) + kPoolOverhead + kMinBlockSize;
    // The comparison keeps the unsigned subtraction from wrapping. 65536 bytes leave 65536 - 6536
    // - 16 = 58984 for the first block.
    const size_t poolBytes =
        bytes >= sizeof(Control) + kPoolOverhead ? (bytes - sizeof(Control) - kPoolOverhead) & ~(kAlign - 1) : 0;
    if (mem == nullptr || poolBytes < kMinBlockSize || poolBytes > kMaxBlockSize)
    {
        printf_console("tlsf_create: Pool size must be at least %d bytes.\n", static_cast<int>(smallest));
        return nullptr;
    }
    Control* control = static_cast<Control*>(mem);
    control->nullBlock.prevPhysical = nullptr;
    control->nullBlock.size = 0;
    control->nullBlock.nextFree = &control->nullBlock;
    control->nullBlock.prevFree = &control->nullBlock;
    control->firstLevelBitmap = 0;
    for (int fl = 0; fl < kFirstLevelCount; fl++)
    {
        control->secondLevelBitmap[fl] = 0;
        for (int sl = 0; sl < kSecondLevelCount; sl++)
            control->lists[fl][sl] = &control->nullBlock;
    }

    // One free block over the whole pool; its prevPhysical word overlaps the control structure and
    // is never read because the block has no free predecessor.
    Block* b = FirstBlock(control);
    // The memory is raw, and SetSize would carry over whatever lies in the flag bits.
    b->size = 0;
    SetSize(b, poolBytes);
    SetFree(b);
    SetPrevUsed(b);
    Insert(control, b);

    // The closing sentinel: size zero, used, with a free predecessor.
    Block* sentinel = LinkNext(b);
    sentinel->size = 0;
    SetUsed(sentinel);
    SetPrevFree(sentinel);
    return control;
}

// Nothing to release: the heap lies wholly in memory the caller supplied.
void tlsf_destroy(tlsf_t) {}

void* tlsf_malloc(tlsf_t tlsf, size_t size)
{
    Control* control = static_cast<Control*>(tlsf);
    const size_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return nullptr;
    return PrepareUsed(control, LocateFree(control, adjusted), adjusted);
}

void tlsf_free(tlsf_t tlsf, void* ptr)
{
    if (ptr == nullptr)
        return;
    Control* control = static_cast<Control*>(tlsf);
    Block* b = FromUser(ptr);
    // Comes before the merges, so the successor already knows its predecessor is free, whichever
    // block ends up in front of it.
    MarkFree(b);
    b = MergePrev(control, b);
    b = MergeNext(control, b);
    Insert(control, b);
}

void* tlsf_realloc(tlsf_t tlsf, void* ptr, size_t size)
{
    Control* control = static_cast<Control*>(tlsf);
    if (ptr != nullptr && size == 0)
    {
        tlsf_free(tlsf, ptr);
        return nullptr;
    }
    if (ptr == nullptr)
        return tlsf_malloc(tlsf, size);

    // A size that cannot be served returns null and leaves ptr valid, as does a failed move below.
    const size_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return nullptr;
    Block* b = FromUser(ptr);
    Block* next = NextPhysical(b);
    const size_t current = SizeOf(b);
    const size_t combined = current + SizeOf(next) + kBlockOverhead;

    // Moves only if the next block cannot supply the growth. With 40 bytes followed by a free 64,
    // combined is 112, so a request for 100 (adjusted to 104) stays in place.
    if (adjusted > current && (!IsFree(next) || adjusted > combined))
    {
        void* moved = tlsf_malloc(tlsf, size);
        if (moved != nullptr)
        {
            std::memcpy(moved, ptr, current < size ? current : size);
            tlsf_free(tlsf, ptr);
        }
        return moved;
    }
    if (adjusted > current)
    {
        MergeNext(control, b);
        // The block behind the absorbed one still carries the flag for a free predecessor; this
        // clears it.
        MarkUsed(b);
    }
    TrimUsed(control, b, adjusted);
    return ptr;
}

void tlsf_walk_heap(tlsf_t tlsf, tlsf_walker walker, void* user)
{
    if (walker == nullptr)
        walker = &PrintBlock;
    Block* b = FirstBlock(static_cast<Control*>(tlsf));
    while (b != nullptr && !IsLast(b))
    {
        // The walker must not allocate or release in this heap, since b is read again afterwards
        // to find the next block.
        walker(ToUser(b), SizeOf(b), !IsFree(b), user);
        b = NextPhysical(b);
    }
}

// Returns 0 for a consistent heap, otherwise the number of failed checks as a negative value.
int tlsf_check_heap(tlsf_t tlsf)
{
    Control* control = static_cast<Control*>(tlsf);
    int failures = 0;
    auto check = [&failures](bool ok) {
        if (!ok)
            failures++;
    };

    // Free lists against the bitmaps.
    size_t listedFree = 0;
    for (int fl = 0; fl < kFirstLevelCount; fl++)
    {
        const bool flBit = (control->firstLevelBitmap >> fl) & 1;
        check(flBit == (control->secondLevelBitmap[fl] != 0));
        for (int sl = 0; sl < kSecondLevelCount; sl++)
        {
            const bool slBit = (control->secondLevelBitmap[fl] >> sl) & 1;
            Block* b = control->lists[fl][sl];
            check(slBit == (b != &control->nullBlock));
            Block* prev = &control->nullBlock;
            while (b != &control->nullBlock)
            {
                listedFree++;
                check(IsFree(b));
                check(!IsPrevFree(b)); // free neighbours are always merged
                check(!IsFree(NextPhysical(b)));
                check(IsPrevFree(NextPhysical(b)));
                check(SizeOf(b) >= kMinBlockSize);
                check(b->prevFree == prev);
                int bfl, bsl;
                MapInsert(SizeOf(b), bfl, bsl);
                check(bfl == fl && bsl == sl);
                prev = b;
                b = b->nextFree;
                // Ends the walk on a damaged list, which might otherwise loop without end.
                if (failures > 1000)
                    return -failures;
            }
        }
    }

    // Physical walk: flags agree with the neighbours, and every free block is in a list.
    size_t physicalFree = 0;
    bool prevFree = false;
    Block* b = FirstBlock(control);
    while (!IsLast(b))
    {
        check(IsPrevFree(b) == prevFree);
        if (IsFree(b))
        {
            physicalFree++;
            check(!prevFree);
        }
        check(SizeOf(b) % kAlign == 0);
        prevFree = IsFree(b);
        Block* next = NextPhysical(b);
        if (prevFree)
            check(next->prevPhysical == b);
        b = next;
    }
    check(IsPrevFree(b) == prevFree);
    check(!IsFree(b));
    // Listed blocks were checked to be free, so equal counts show that no free block is missing
    // from the lists.
    check(physicalFree == listedFree);
    return -failures;
}

// The usable size, which can exceed the request: at least 104 for a request of 100.
size_t tlsf_block_size(void* ptr)
{
    return ptr != nullptr ? SizeOf(FromUser(ptr)) : 0;
}

// 32 bytes of null block, 4 + 25 * 4 of bitmaps and 25 * 32 * 8 of list heads make 6536.
static_assert(sizeof(Control) == 6536, "control structure layout");
static_assert(kMinBlockSize == 24, "minimum block");
