#pragma once
// The server's frames of the stone acceptances: the player's stone list with one stone, and the
// fixture's card with stone slots as card management's list answer brings it, wearing that stone
// in its slot 1.
#include <cstdint>
#include <vector>

#include "tests/game/messages/LoginAnswerFrames.h"
#include "tools/content/MatchFixture.h"

namespace stonecardframes
{
// The card of the character with stone slots: the second held card.
constexpr int64_t kStoneCardHandle = 2;

// SC_Item_List: the player's one stone of `item` at `level`, without options.
inline std::vector<uint8_t> StoneListFrame(int64_t handle, int32_t item, uint8_t level)
{
    FrameBuilder b(305);
    b.U8(0).I32(1);
    b.I64(handle).I32(item).U8(level).U8(0).U16(0);
    b.Zeros(2 * 5 * 4); // no options
    return b.Finish();
}

// The card wearing the stone `handle` in slot 1.
inline CardBytes StoneCardRecord(int64_t handle)
{
    CardBytes card;
    card.handle = kStoneCardHandle;
    card.id = content::matchfixture::kHeldStoneSlotsId;
    card.lv = content::matchfixture::kHeldLevel;
    card.stones[1] = handle;
    return card;
}
} // namespace stonecardframes
