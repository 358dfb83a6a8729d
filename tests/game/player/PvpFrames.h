#pragma once
// Frames of the colosseum, league and arena replies built byte by byte: the colosseum information
// with its friend records, the league information with its 16 slots, and the ten formation cards,
// the eleventh and the six managers of the target replies.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "tests/game/messages/FrameBuilder.h"

namespace pvp_frames
{
using Bytes = std::vector<uint8_t>;
using game::CNetConverter;

template <class T> T* Read(const Bytes& frame)
{
    return CNetConverter::ByteArrayToObject<T>(frame.data(), frame.size(), 0);
}

// One BasicColosseumRank (129 bytes) with its sid, match and score.
inline void ColosseumRank(FrameBuilder& b, int32_t sid, int32_t match, int32_t score)
{
    b.I32(sid).I32(0).I32(0).Text("", 40).I32(0).I32(match).I32(score).Zeros(3 + 2 + 60);
}

inline Bytes ColosseumInfoFrame(const std::vector<std::array<int32_t, 3>>& friends)
{
    FrameBuilder b(177);
    b.I32(2).I32(17).I32(4).I32(350).I32(0).I32(0).I32(9).I32(900).I32(12).I32(400);
    for (int32_t i = 0; i < 5; ++i)
        ColosseumRank(b, 100 + i, 0, 0);
    b.I32(1).I32(static_cast<int32_t>(friends.size()));
    for (const auto& f : friends)
        ColosseumRank(b, f[0], f[1], f[2]);
    return b.Finish();
}

// One GalaxySlot (121 bytes).
inline void Slot(FrameBuilder& b, int32_t sid, uint8_t finalLeague, uint8_t index)
{
    b.I32(sid).I32(5000 + index).U8(finalLeague).U8(index).Zeros(4).Text("player", 40).Zeros(3).I32(0).Text("club", 60);
}

// The league information of a season: the player (ownSid) in slot ownSlot, the others 1000 + slot.
inline Bytes GalaxyInfoFrame(const std::vector<uint8_t>& finalLeagues, int32_t ownSid, size_t ownSlot = 5,
                             uint8_t nowLeague = 8, int32_t seasonId = 3, int32_t score = 1200)
{
    FrameBuilder b(210);
    b.I32(seasonId).I32(score).I32(0).U8(nowLeague).U8(0).U8(0).U32(60).U32(0).U32(0).U8(0).U8(0);
    for (size_t i = 0; i < 16; ++i)
        Slot(b, i == ownSlot ? ownSid : static_cast<int32_t>(1000 + i), finalLeagues[i], static_cast<uint8_t>(i));
    return b.Finish();
}

// One BasicCard (81 bytes) with its handle and card id.
inline void Card(FrameBuilder& b, int64_t handle, int32_t id)
{
    b.I64(handle).I32(id).Zeros(81 - 12);
}
// One BasicCardEx (309 bytes).
inline void CardEx(FrameBuilder& b, int64_t handle, int32_t id)
{
    Card(b, handle, id);
    b.Zeros(309 - 81);
}

// Ten formation slots with cards 9000 + slot except the empty ones, the eleventh card, six
// managers of which those listed are empty.
inline void RivalCards(FrameBuilder& b, const std::vector<int>& emptySlots, const std::vector<int>& emptyManagers)
{
    for (int i = 0; i < 11; ++i)
    {
        const bool empty = std::find(emptySlots.begin(), emptySlots.end(), i) != emptySlots.end();
        CardEx(b, empty ? 0 : 70 + i, empty ? 0 : 9000 + i);
    }
    for (int i = 0; i < 6; ++i)
    {
        const bool empty = std::find(emptyManagers.begin(), emptyManagers.end(), i) != emptyManagers.end();
        Card(b, empty ? 0 : 80 + i, empty ? 0 : 8000 + i);
    }
}
} // namespace pvp_frames
