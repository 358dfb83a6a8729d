#pragma once
// The frame a reply with attached records came in, for NetworkManager's handlers: its start in
// the receive buffer and the bytes from there to the buffer's end (the appliers read no further
// than the frame's size field).
#include <cstddef>
#include <cstdint>

#include "game/player/ServerLink.h" // FrameAt
#include "stand-ins/brask/Brask.h"

namespace game
{
template <class Msg>
bool FrameOf(brask::Array<uint8_t>* buffer, int32_t attachedInfoStartOffset, const uint8_t*& frame, size_t& length)
{
    return buffer != nullptr && ServerLink::FrameAt(buffer->Data(), buffer->Length(),
                                                    attachedInfoStartOffset - Msg::kPackedSize, frame, length);
}
} // namespace game
