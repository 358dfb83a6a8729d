#pragma once
// The game server's Vorn stone answers for one account, on the stones it keeps (three at first:
// kFirstStones) and the account's gold, dimension stones and held cards, which the caller hands in
// under its own lock. Every answer is made by the codec from the design data's stone items and
// enchant numbers (tools/content/StoneItemRows.h) and changes the account as it says:
//   - CS_Item_List: the stones (SC_Item_List, not the login's); CS_ItemLock: the favourite mark
//     kept, result 0 (also for a stone not kept here);
//   - CS_Item_Sell: the stones removed, the gold they bring (the item's price raised by half of it
//     per level), the money, SC_Item_Sell; a handle not held or worn on a card sells nothing
//     (result 1);
//   - CS_Item_Enchant: the stone one level up for the enchant's gold (the rank's gold plus 40% of
//     it per level above 1), the money, SC_Item_Enchant 0; too little gold 4; a stone at the top
//     level or not held 1;
//   - CS_Just_Enchant: the stone one level up, the material cards removed (SC_Card), SC_Item_Enchant
//     0; a stone at the top or not held 1; no material card held 1001;
//   - CS_Item_Equip: the stone into the card's slot (0: the slot emptied for ten times the stone's
//     price), SC_Item_Equip 0, then the card (SC_Card); too little gold 4; a card, slot or stone not
//     held 1;
//   - CS_Item_Evol: the slot's stone at the top level becomes its item's evolution at level 1 for
//     the evolution's gold, the money, SC_Item_Evol 0 with its handle; too little gold 4; no such
//     stone, not at the top or no evolution 1;
//   - CS_Item_Combine: the five stones removed, a new stone of the main stone's evolution (else its
//     own item) added for the combine's gold, the money, SC_Item_Combine 0 with its handle; too
//     little gold 7; a stone not held or worn 1;
//   - CS_Item_Option_Regrant: new options offered for the rank's dimension stones
//     (SC_Item_Option_Regrant 0 with the offer, remain_cost the stones left); too few 103; a stone
//     not held 1; CS_Item_Option_Regrant_Commit: select 1 takes the offer, 0 keeps the old options
//     (SC_Item_Option_Regrant_Commit 0 with the stone); no offer pending 1.
#include <cstdint>
#include <map>
#include <vector>

#include "game/messages/Records.gen.h" // BasicItem, BasicCard

namespace servers
{
struct GameFrame;
using FrameBytes = std::vector<uint8_t>;

// The account's stones at first: handles 9101 (901 at level 1), 9102 (901 at level 5) and 9103
// (902 at level 16, the top level, so it can evolve).
constexpr int64_t kFirstStoneHandle = 9101;
std::vector<game::BasicItem> FirstStones();

// What of the account the answers read and change.
struct StoneAccount
{
    int64_t& gold;
    int32_t& dimensionStones;
    std::vector<game::BasicCard>& cards;
    // The crystals (the cash SC_UpdateMoney reports beside the gold); no answer here spends them.
    int64_t crystals = 0;
};

class StoneAnswers
{
public:
    StoneAnswers();

    // Whether a request of this id is a stone request.
    static bool Handles(uint16_t id);
    // The answer to a stone request; false for any other request (the frames are left alone).
    bool Answer(const GameFrame& request, StoneAccount account, std::vector<FrameBytes>& frames);

    // The stones held now, by handle.
    const std::map<int64_t, game::BasicItem>& Stones() const { return m_Stones; }
    void SetStones(const std::vector<game::BasicItem>& stones);
    // The stones as the account's rows hold them now, keeping the re-grant offers still waiting.
    void LoadStones(const std::vector<game::BasicItem>& stones);

private:
    std::map<int64_t, game::BasicItem> m_Stones;
    // The offer of a re-grant waiting for its choice, by stone.
    std::map<int64_t, game::BasicItem> m_Offers;
    int64_t m_NextHandle = 0;
};
} // namespace servers
