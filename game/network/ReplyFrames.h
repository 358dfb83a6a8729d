#pragma once
// The frame a tail handler's reply came in, found in the receive buffer: the reply handlers of
// several files read their records from it.
#include <cstddef> // size_t
#include <cstdint>

#include "game/network/FrameSplitter.h" // ByteArray

namespace game
{
// The frame's start in the receive buffer and the bytes from there to the buffer's end (the
// appliers read no further than the frame's size field). False when the offset lies outside it.
template <class Msg>
bool FrameOf(ByteArray* buffer, int32_t attachedInfoStartOffset, const uint8_t*& frame, size_t& length)
{
    const int32_t frameStart = attachedInfoStartOffset - Msg::kPackedSize;
    if (buffer == nullptr || frameStart < 0 || static_cast<uintptr_t>(frameStart) >= buffer->Length())
        return false;
    frame = buffer->Data() + frameStart;
    length = buffer->Length() - static_cast<uintptr_t>(frameStart);
    return true;
}
} // namespace game
