#pragma once
// The server's side of the stone acceptances: the player's stone list with one stone, and the
// fixture's card with stone slots as card management's list answer brings it, wearing that stone
// in its slot 1.
#include <cstdint>
#include <vector>

#include "tests/game/messages/LoginAnswerFrames.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/LoopbackGameServer.h"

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
// The held cards with that stone in the card's slot 1, and card management's card list answer:
// the stone list first, so the card finds its stone, then the card again.
inline void ServeTheStoneCard(servers::LoopbackGameServer& server, int64_t handle, int32_t item, uint8_t level)
{
    constexpr uint16_t kCardList = 255;
    std::vector<game::BasicCard> held = content::matchfixture::HeldRecords();
    held[kStoneCardHandle - 1].iItemHandle[1] = handle;
    server.SetHeldCards(held, {content::matchfixture::HeldTeamRecord()});
    // The world's account holds the stone too, so that its stone answers find it on the card.
    game::BasicItem stone{};
    stone.sid = handle;
    stone.id = item;
    stone.level = level;
    server.SetPlayerStones({stone});
    server.Respond(kCardList, std::vector<servers::FrameBytes>{StoneListFrame(handle, item, level),
                                                               CardListFrame(true, {StoneCardRecord(handle)})});
}
} // namespace stonecardframes
