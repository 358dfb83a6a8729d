#pragma once
// ResponseMsgInfo: one sent request and the groups of reply ids that complete it. The groups are
// alternatives; every id of one group is needed. Create holds the table of which requests await
// which replies (159 requests; every other request awaits nothing).
#include <initializer_list>
#include <optional>
#include <vector>

#include "game/messages/MsgCommand.gen.h"

namespace game
{
class ResponseMsgInfo
{
public:
    using Group = std::vector<MSG_COMMAND>;

    // One group per argument.
    ResponseMsgInfo(MSG_COMMAND sendMsgCmd, std::initializer_list<Group> groups);

    // The record a request of this id starts, or none when it awaits nothing.
    static std::optional<ResponseMsgInfo> Create(MSG_COMMAND sendMsgCmd);
    // Makes this record the one Create(sendMsgCmd) would make, in the storage it has: a record
    // kept for reuse costs no allocation once its lists are as long as the new one's. False (and
    // unchanged) when the id awaits nothing.
    bool Refill(MSG_COMMAND sendMsgCmd);

    // Consumes a received id: removes it from each group that holds it, up to and including the
    // first group it empties. outHasThisCmd: some group held it; outNeedClear: a group is now
    // empty, so the request is complete.
    void OnRecv(MSG_COMMAND recvMsgCmd, bool& outHasThisCmd, bool& outNeedClear);

    MSG_COMMAND SendMsgCmd() const { return m_SendMsgCmd; }
    const std::vector<Group>& Groups() const { return m_ResponseMsgCmds; }

private:
    std::vector<Group> m_ResponseMsgCmds;
    MSG_COMMAND m_SendMsgCmd;
};
} // namespace game
