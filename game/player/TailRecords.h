#pragma once
// Reading the records of a reply's tail from the frame it came in, never past the frame's size
// field or its bytes.
#include <algorithm> // std::min
#include <cstddef>
#include <cstdint>

#include "game/messages/CNetConverter.h"

namespace game
{
// Calls f(record) for each of the count records behind the fixed part of a reply of type Msg.
template <class Rec, class Msg, class F>
void ForEachTailRecord(const Msg& msg, const uint8_t* frame, size_t frameLength, int64_t count, F&& f)
{
    const size_t declared = msg.msgBase.size > 0 ? static_cast<size_t>(msg.msgBase.size) : 0;
    TailReader<Rec> tail(frame, static_cast<size_t>(Msg::kPackedSize), std::min(declared, frameLength), count);
    Rec rec{};
    while (tail.Next(rec))
        f(rec);
}
} // namespace game
