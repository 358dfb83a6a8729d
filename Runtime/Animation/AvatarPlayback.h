#pragma once
// A timed series of snapshots of an animator's evaluation state (its avatar memory with the
// controller memory it points to), recorded one per update and looked up by time for playback.
// Without frame storage (capacity -1, as every animator keeps it) recording is refused and
// playback finds nothing.
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/torvel/memory.h"

namespace torvel
{
namespace animation
{
struct AvatarMemory;
}
} // namespace torvel

struct AvatarFrame
{
    // The recorder's own deep copy; null for a slot that holds no frame yet.
    torvel::animation::AvatarMemory* m_AvatarMemory = nullptr;
    // On the recording's own clock; the first frame is at 0.
    float m_Time = 0;
};

class AvatarPlayback
{
public:
    explicit AvatarPlayback(MemLabelId label);
    virtual ~AvatarPlayback();
    AvatarPlayback(const AvatarPlayback&) = delete;
    AvatarPlayback& operator=(const AvatarPlayback&) = delete;

    // Frees every frame copy and empties the slots; the indices stay.
    void Clear();
    // Gives the recorder its storage and forgets what was recorded: a positive capacity is a ring
    // of that many empty slots, -1 no storage, any other value an unbounded list.
    void SetCapacity(int capacity);
    // Records a copy of memory, deltaTime after the cursor frame (at 0 when it is the first).
    // Recording after the cursor was moved back continues from the cursor: the frames that
    // followed it are no longer between start and stop (an unbounded list drops them).
    void RecordFrame(float deltaTime, const torvel::animation::AvatarMemory* memory);
    // The frame for time: the last one not after it (the first when all are after), which
    // becomes the cursor; null when nothing is recorded (frameTime untouched). The copy stays
    // the recorder's.
    torvel::animation::AvatarMemory* PlayFrame(float time, float& frameTime);
    // -1 while nothing is recorded.
    float CursorTime() const;
    float StopTime() const;

    int GetCapacity() const { return m_Capacity; }
    int GetStartIndex() const { return m_StartIndex; }
    int GetStopIndex() const { return m_StopIndex; }
    int GetCursorIndex() const { return m_CursorIndex; }
    const std::vector<AvatarFrame>& GetFrames() const { return m_Frames; }

private:
    int Next(int index) const { return m_Capacity > 0 ? (index + 1) % m_Capacity : index + 1; }

    std::vector<AvatarFrame> m_Frames;
    int m_Capacity;
    int m_StartIndex;
    int m_StopIndex;
    int m_CursorIndex;
    torvel::memory::TorvelAllocator m_Allocator;
};
