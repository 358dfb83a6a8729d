/*
 * Keeps the player's buff list in step with the server: a full list replaces everything, a single
 * change touches one buff id. Both paths turn the remaining seconds into a local end time through
 * InfoOf and finish with UpdateBuffItem. Only the single change can queue notice boxes, which its
 * handler carries out.
 */
#include "game/player/BuffReplies.h"

#include <algorithm>

#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/PlayerReplyHandlers.h"
#include "game/messages/ReplyTable.h"
#include "game/player/MatchTables.h"
#include "game/player/TailRecords.h"
#include "game/tables/ShopRows.gen.h" // BuffItem

namespace game
{
namespace
{
BasicBuffInfo InfoOf(const BasicBuff& buff, System::DateTime now)
{
    BasicBuffInfo info;
    info.BuffInfo = buff;
    // The end is fixed once at arrival: 90 remaining seconds received at 12:00:00 give 12:01:30.
    info.EndTime = now.AddSeconds(buff.remain_time);
    return info;
}

void RemoveBuff(PlayerAssetManager& assets, int32_t buffId)
{
    std::vector<BasicBuffInfo>& list = assets.BuffList;
    // Drops every entry with this id; an id that is not held leaves the list unchanged.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [buffId](const BasicBuffInfo& b) { return b.BuffInfo.buff_id == buffId; }),
               list.end());
}
} // namespace

void ApplyBuffList(const SC_BuffList& msg, const uint8_t* frame, size_t frameLength, PlayerAssetManager& assets)
{
    // One clock reading serves all records, so buffs with equal remaining seconds end at the same
    // moment.
    const System::DateTime now = System::DateTime::get_Now();
    assets.BuffList.clear();
    ForEachTailRecord<BasicBuff>(msg, frame, frameLength, msg.buff_count,
                                 [&](const BasicBuff& buff) { assets.BuffList.push_back(InfoOf(buff, now)); });
    assets.UpdateBuffItem();
}

void ApplyBuff(const SC_Buff& msg, PlayerAssetManager& assets, ReplyOutcomes& out)
{
    const System::DateTime now = System::DateTime::get_Now();
    switch (static_cast<eBuffChange>(msg.type))
    {
        case eBuffChange::ADD:
            // Removing first keeps a repeated ADD from listing the id twice; the renewed buff
            // moves to the end of the list.
            RemoveBuff(assets, msg.buff.buff_id);
            assets.BuffList.push_back(InfoOf(msg.buff, now));
            break;
        case eBuffChange::EXTEND:
            // Extending a buff that is not held adds nothing and shows no box.
            if (BasicBuffInfo* held = assets.GetBasicBuffInfo(msg.buff.buff_id))
            {
                *held = InfoOf(msg.buff, now);
                BuffItem* row = MatchTables::GetBuffItem(msg.buff.buff_id);
                // Without a table row the kind is 0: the new end time is kept, but no box opens.
                const int32_t kind = row != nullptr ? row->get_buff_type() : 0;
                if (kind == 1)
                    out.boxes.push_back({"Notice", "ui_buffevent_extend_title", "ui_buffevent_extend_exp", ""});
                else if (kind == 2)
                    out.boxes.push_back({"Notice", "ui_buffevent_extend_title", "ui_buffevent_extend_gold", ""});
            }
            break;
        case eBuffChange::REMOVE: RemoveBuff(assets, msg.buff.buff_id); break;
    }
    // Runs for every type, even one that matched no case above.
    assets.UpdateBuffItem();
}
// ---- The handlers of these replies, installed in the reply table when the library's classes
// register; the boxes and screen calls a rule returns are carried out through the connection's seam.
namespace
{
// ---- Buffs, team affection, support -----------------------------------------------------------
void OnRecv_SC_Buff(SC_Buff* msg)
{
    ReplyOutcomes out;
    ApplyBuff(*msg, PlayerState::Instance().assets, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_BuffList(SC_BuffList* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // Leaving here keeps the old list, since clearing happens only in ApplyBuffList.
    if (!ServerLink::ReplyFrameOf<SC_BuffList>(attachedInfoStartOffset, frame, length))
        return;
    ApplyBuffList(*msg, frame, length, PlayerState::Instance().assets);
}
} // namespace

void InstallBuffReplies()
{
    InstallReply<&OnRecv_SC_Buff>(GameReplies());
    InstallReply<&OnRecv_SC_BuffList>(GameReplies());
}
} // namespace game
