#pragma once
// The result reports of the four match modes read back from the bytes of their frame, as a report
// that never got its reply is stored and later sent again.
#include <cstddef>
#include <cstdint>

#include "game/messages/NetMessage.h"

namespace game
{
// Whether frames of this id are one of the four result reports (CS_MatchComplete,
// CS_ColosseumComplete, CS_GalaxyMatchComplete, CS_ArenaMatchComplete).
bool IsMatchResultReport(uint16_t id);
// The report the bytes hold: the header's id picks the type through the receive table, and that
// type's Read takes the frame. Null when the bytes are not exactly one frame of one of the four
// reports (too short, too long, another id, or a size field that differs from the type's size).
// Writing the result again gives the same bytes.
NetMessage* ParseStoredReport(const uint8_t* bytes, size_t length);
} // namespace game
