#pragma once
// The player's buff list as the server's buff messages leave it: the full list, then single
// buffs added, extended (with the experience or gold notice of the buff's kind) or removed. Each
// buff ends at the local clock at arrival + its remaining seconds; each applier ends by dropping
// the expired buffs and refreshing the lobby's buff list (UpdateBuffItem).
#include <cstddef>
#include <cstdint>

#include "game/messages/Messages.gen.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ReplyOutcomes.h"

namespace game
{
// SC_Buff types.
enum class eBuffChange : uint8_t
{
    ADD = 0,
    EXTEND = 1,
    REMOVE = 2,
};

// SC_BuffList (frame: the received frame, the fixed part at 0): the list becomes the records in
// their order.
void ApplyBuffList(const SC_BuffList& msg, const uint8_t* frame, size_t frameLength, PlayerAssetManager& assets);
// SC_Buff: ADD replaces a buff of that id, EXTEND updates a held one (notice by the BuffItem row's
// buff_type: 1 experience, 2 gold), REMOVE drops it; another type changes nothing.
void ApplyBuff(const SC_Buff& msg, PlayerAssetManager& assets, ReplyOutcomes& out);
} // namespace game
