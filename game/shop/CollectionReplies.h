#pragma once
// The collection replies: the list that replaces the player's collections (CollectionManager)
// and tells the open card detail, the collection reward, and the chain display that
// SC_MiniCollection asks of the chain popup.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/CollectionManager.h"
#include "game/player/ReplyOutcomes.h"

namespace game
{
// SC_CollectionList: the records replaced by the tail's. An open card detail takes its card's
// state (CardInfoScreen.CollectionState) and is told (OnRecvCollectionInfo); otherwise, with the main menu open, the
// collection page opens and the tutorial in trigger state 4 moves to its next step.
void ApplyCollectionList(const SC_CollectionList& msg, const uint8_t* frame, size_t frameLength,
                         CollectionManager& collections, ReplyOutcomes& out);
// SC_CollectionReward: the held collection's reward is taken; the box shows value crystals; the
// collection page redraws and the queued mission notices are shown. False (nothing changed, no
// box) for a collection not held.
bool ApplyCollectionReward(const SC_CollectionReward& msg, CollectionManager& collections, ReplyOutcomes& out);

// One partner of a chain link as the chain popup shows it.
struct ChainPartner
{
    int32_t characterId;
    bool collected;
    bool operator==(const ChainPartner&) const = default;
};
struct MiniCollectionView
{
    int32_t characterNumber = 0;
    int32_t chainPosition = 0; // 1-based
    std::vector<ChainPartner> partners;
    bool completed = false; // every shown partner collected
};
// SC_MiniCollection with error_code 0 while the card detail is open: link chain_position - 1 of
// the character's chain row, partners with an id other than 0, each collected when its history
// byte is 1. None (nothing shown) for another code, without the card detail, or for a character,
// chain row or position the tables do not hold.
std::optional<MiniCollectionView> ApplyMiniCollection(const SC_MiniCollection& msg, ReplyOutcomes& out);
} // namespace game
