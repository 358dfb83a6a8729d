#include "Runtime/GfxDevice/TextureIdMap.h"

#include <cstddef> // size_t
#include <vector>

namespace
{
// The ids and their handles in one open-addressed table (linear probing, at most half full, a
// power of two long): a draw looks up each texture it binds, and a node-based map's entries sit
// wherever they were allocated, so in a frame that has pushed them out of the cache every lookup
// missed it at least twice. Here a lookup reads one or two neighbouring slots.
struct Slot
{
    int64_t id;
    intptr_t native;
    bool used;
};

struct Table
{
    std::vector<Slot> slots; // empty until the first entry
    size_t count = 0;

    size_t Home(int64_t id) const { return TextureIdMap::Hash(TextureID(id)) & (slots.size() - 1); }
    // The slot holding id, or the free slot where it would go; slots must not be empty.
    size_t Find(int64_t id) const
    {
        const size_t mask = slots.size() - 1;
        size_t at = Home(id);
        while (slots[at].used && slots[at].id != id)
            at = (at + 1) & mask;
        return at;
    }
    void Grow(size_t size)
    {
        std::vector<Slot> old;
        old.swap(slots);
        slots.assign(size, Slot{0, 0, false});
        for (const Slot& slot : old)
            if (slot.used)
                slots[Find(slot.id)] = slot;
    }
    void Set(int64_t id, intptr_t native)
    {
        if ((count + 1) * 2 > slots.size())
            Grow(slots.empty() ? 64 : slots.size() * 2);
        Slot& slot = slots[Find(id)];
        if (!slot.used)
            ++count;
        slot = Slot{id, native, true};
    }
    void Remove(int64_t id)
    {
        if (slots.empty())
            return;
        const size_t mask = slots.size() - 1;
        size_t hole = Find(id);
        if (!slots[hole].used)
            return;
        --count;
        // Moves back every later entry of the run that may not stay behind the hole, so that each
        // entry stays reachable from its home slot without passing a free one.
        for (size_t at = (hole + 1) & mask; slots[at].used; at = (at + 1) & mask)
        {
            const size_t home = Home(slots[at].id);
            // Whether home lies cyclically in (hole, at]: then the entry stays where it is.
            const bool stays = hole < at ? (hole < home && home <= at) : (hole < home || home <= at);
            if (!stays)
            {
                slots[hole] = slots[at];
                hole = at;
            }
        }
        slots[hole].used = false;
    }
};

// Never destroyed: surfaces the shell keeps until exit (a display connection's back buffer) give
// their ids back from exit-time destructors, which may run after this file's statics are gone.
Table& Textures()
{
    static Table* table = new Table();
    return *table;
}

bool gInited = false;
} // namespace

void TextureIdMap::Initialize()
{
    if (gInited)
        return;
    if (Textures().slots.empty())
        Textures().Grow(64);
    gInited = true;
}

uint32_t TextureIdMap::Hash(TextureID id)
{
    uint32_t a = static_cast<uint32_t>(id.m_ID);
    a = (a + 0x7ed55d16) + (a << 12);
    a = (a ^ 0xc761c23c) ^ (a >> 19);
    a = (a + 0x165667b1) + (a << 5);
    a = (a + 0xd3a2646c) ^ (a << 9);
    a = (a + 0xfd7046c5) + (a << 3);
    a = (a ^ 0xb55a4f09) ^ (a >> 16);
    return a;
}

intptr_t TextureIdMap::QueryNativeTexture(TextureID id)
{
    const Table& table = Textures();
    if (table.slots.empty())
        return 0;
    const Slot& slot = table.slots[table.Find(id.m_ID)];
    return slot.used ? slot.native : 0;
}

void TextureIdMap::UpdateTexture(TextureID id, intptr_t nativeTexture)
{
    Textures().Set(id.m_ID, nativeTexture);
}

void TextureIdMap::RemoveTexture(TextureID id)
{
    Textures().Remove(id.m_ID);
}

void TextureIdMap::ResetForTests()
{
    Table& table = Textures();
    table.slots.assign(table.slots.size(), Slot{0, 0, false});
    table.count = 0;
}
