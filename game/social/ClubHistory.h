#pragma once
// ClubHistory: one line of a club's history (a member joined, was expelled or left, the master or
// the notice changed, a member obtained a card or a stone) with its display message composed when
// it is read, or, with the id −1, the history list's closing row, whose message is its caption.
#include <cstdint>

#include "game/messages/Messages.gen.h" // Club_History
#include "stand-ins/brask/Brask.h"

namespace game
{
class ClubHistory : public brask::Object
{
    BRASK_CLASS(ClubHistory, brask::Object)
public:
    // The id of the closing row.
    static constexpr int64_t c_ClosingSid = -1;

    // The closing row: Sid −1, everything else empty.
    static ClubHistory* New();
    // A line from the server's record. An acquisition line whose character or stone item has no
    // design row keeps a null message.
    static ClubHistory* New(const Club_History& his);

    bool IsClosingRow() const { return Sid == c_ClosingSid; }

    // Properties in declaration order.
    int64_t Sid;
    brask::Ref<brask::String> Nickname;
    uint16_t HisType;
    int32_t HisParam;
    brask::Ref<brask::String> CreateDate;
    int32_t ListType; // eBBSListType
    brask::Ref<brask::String> Message;
    bool HasMore;
};
} // namespace game
