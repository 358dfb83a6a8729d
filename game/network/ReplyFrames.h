#pragma once
// The frame a reply with attached records came in, for NetworkManager's handlers: its start in
// the receive buffer and the bytes from there to the buffer's end (the appliers read no further
// than the frame's size field).
#include <cstddef>
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game
{
template <class Msg>
bool FrameOf(brask::Array<uint8_t>* buffer, int32_t attachedInfoStartOffset, const uint8_t*& frame, size_t& length)
{
    const int32_t frameStart = attachedInfoStartOffset - Msg::kPackedSize;
    if (buffer == nullptr || frameStart < 0 || static_cast<uintptr_t>(frameStart) >= buffer->Length())
        return false;
    frame = buffer->Data() + frameStart;
    length = buffer->Length() - static_cast<uintptr_t>(frameStart);
    return true;
}
} // namespace game
