/*
 * Builds the mail requests and applies the mail replies to the store. Requests about one mail can
 * remember its handle, and the matching open, delete or take reply changes the store only if it
 * names that handle. The rules show nothing themselves: they change the mails at once and append
 * boxes and screen calls to the outcomes, which the caller carries out afterwards. Rules that
 * change seal states or the list finish by recounting the new mails, which redraws the badges.
 */
#include "game/player/MailReplies.h"

#include <algorithm>
#include <string>

#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/ServerLink.h"
#include "game/player/PlayerReplyHandlers.h"
#include "game/messages/ReplyTable.h"
#include "game/core/Util.h" // eRewardType
#include "game/player/TailRecords.h"

namespace game
{
namespace
{

// A nonzero confirmSends is the command the box's confirm sends; title and text are passed on as
// keys.
void Notice(const char* title, const char* text, ReplyOutcomes& out, uint16_t confirmSends = 0)
{
    out.boxes.push_back({"Notice", title, text, "", confirmSends, 0});
}

// The records of a receive-all or delete-all reply: each updates its mail.
template <class Msg>
void ApplyUpdates(const Msg& msg, const uint8_t* frame, size_t frameLength, MailManager& mails, ReplyOutcomes& out)
{
    // The remembered mail plays no part here. A record whose handle is not held changes nothing
    // and does not stop the ones after it.
    ForEachTailRecord<BasicMailUpdate>(msg, frame, frameLength, msg.count, [&](const BasicMailUpdate& update) {
        mails.UpdateMail(update.handle, static_cast<eMailSealState>(update.seal));
    });
    out.screenCalls.push_back({ScreenCallKind::MailBox_RedrawList});
    mails.RefreshNewMailCount();
}
// A delete or take reply of result 0 for the remembered mail: its new state, the list redrawn and
// the unread count recomputed (a deleted mail is forgotten). Any other reply forgets the mail.
bool UpdateRemembered(int32_t result, const BasicMailUpdate& info, MailManager& mails, ReplyOutcomes& out)
{
    const auto seal = static_cast<eMailSealState>(info.seal);
    // The order of the tests matters: UpdateMail changes the store, so it runs last, only for
    // result 0 and the remembered handle. It also fails when the mail has meanwhile left the list.
    if (result != 0 || !mails.IsRemembered(info.handle) || !mails.UpdateMail(info.handle, seal))
    {
        mails.Forget();
        return false;
    }
    // In any other state the mail stays remembered, so a further reply about it is still accepted.
    if (seal == eMailSealState::DELETE)
        mails.Forget();
    out.screenCalls.push_back({ScreenCallKind::MailBox_RedrawList});
    mails.RefreshNewMailCount();
    return true;
}
} // namespace

CS_MailLoad* BuildMailLoad()
{
    return CS_MailLoad::New();
}

CS_MailOpen* BuildMailOpen(int64_t handle)
{
    CS_MailOpen* msg = CS_MailOpen::New();
    msg->mail_sid = handle;
    return msg;
}

CS_MailOpen* BuildMailOpen(int64_t handle, MailManager& mails)
{
    // Without this the reply would fail the IsRemembered test and be dropped.
    mails.Remember(handle);
    return BuildMailOpen(handle);
}

CS_MailItemReceive* BuildMailItemReceive(int64_t handle)
{
    CS_MailItemReceive* msg = CS_MailItemReceive::New();
    msg->mail_sid = handle;
    return msg;
}

CS_MailItemReceive* BuildMailItemReceive(int64_t handle, MailManager& mails)
{
    mails.Remember(handle);
    return BuildMailItemReceive(handle);
}

CS_MailItemReceiveAll* BuildMailItemReceiveAll()
{
    return CS_MailItemReceiveAll::New();
}

CS_MailDeleteAll* BuildMailDeleteAll()
{
    return CS_MailDeleteAll::New();
}

void ApplyMailLoad(const SC_MailLoad& msg, const uint8_t* frame, size_t frameLength, System::DateTime now,
                   MailManager& mails, ReplyOutcomes& out)
{
    MailManager::Mails loaded;
    // A negative count is raised to 0 first; cast directly it would become a huge size to reserve.
    loaded.reserve(static_cast<size_t>(std::max(msg.count, 0)));
    ForEachTailRecord<BasicMailListNode>(msg, frame, frameLength, msg.count, [&](const BasicMailListNode& node) {
        // Every record gets the same arrival time, so expiries differ only by their remaining
        // seconds.
        loaded.push_back(MailManager::MailRef(MailData::New(node, now)));
    });
    // The list must be replaced before the recount below, which reads it.
    mails.ReplaceMails(std::move(loaded));
    out.screenCalls.push_back({ScreenCallKind::MailBox_RedrawList});
    mails.RefreshNewMailCount();
}

MailData* ApplyMailOpen(const SC_MailOpen& msg, const uint8_t* frame, size_t frameLength, MailManager& mails,
                        ReplyOutcomes& out)
{
    // The mail must be both remembered and still held; a list load in between may have dropped it.
    MailData* mail = mails.IsRemembered(msg.handle) ? mails.GetMail(msg.handle) : nullptr;
    if (mail == nullptr)
    {
        mails.Forget();
        return nullptr;
    }
    // Only NEW moves on, so reopening a mail whose reward was taken does not set it back to READ.
    // Without a reward there is nothing left to take, hence READ_AND_GET at once.
    if (mail->SealState == eMailSealState::NEW)
        mail->SealState = mail->HasReward() ? eMailSealState::READ : eMailSealState::READ_AND_GET;
    // The text is read up to the smaller of the declared and received sizes: a declared 300 in a
    // frame of 200 bytes gives 200. A size of zero or less counts as 0.
    const size_t declared = msg.msgBase.size > 0 ? static_cast<size_t>(msg.msgBase.size) : 0;
    mail->Body = ReadTailText(frame, static_cast<size_t>(SC_MailOpen::kPackedSize), std::min(declared, frameLength),
                              msg.len_content);
    out.screenCalls.push_back({ScreenCallKind::MsgBoxOpenMail_Open, {static_cast<int64_t>(mail->Handle)}});
    mails.RefreshNewMailCount();
    return mail;
}

void ApplyMailDelete(const SC_MailDelete& msg, MailManager& mails, ReplyOutcomes& out)
{
    // Returns before UpdateRemembered, so the mail keeps its state and stays remembered. Other
    // nonzero results forget it and show no box.
    if (msg.result == 3)
    {
        Notice("ui_mail_item_delete_fail_title", "ui_mail_item_delete_fail_content", out);
        return;
    }
    if (!UpdateRemembered(msg.result, msg.info, mails, out))
        return;
    Notice("ui_mail_delete_complete_title", "ui_mail_delete_complete", out);
}

void ApplyMailItemReceive(const SC_MailItemReceive& msg, bool hasReveal, MailManager& mails, ReplyOutcomes& out)
{
    // Results 1 and 3 only show their notice: the mail keeps its state and stays remembered, so
    // neither reaches the forgetting in UpdateRemembered.
    if (msg.result == 1)
    {
        // Its confirm reloads the list.
        Notice("ui_mail_remain_time_over_title", "ui_mail_remain_time_over", out,
               static_cast<uint16_t>(MSG_COMMAND::CS_MAIL_LOAD));
        return;
    }
    if (msg.result == 3)
    {
        Notice("ui_mail_exp_error_title", "ui_mail_exp_error", out);
        return;
    }
    if (!UpdateRemembered(msg.result, msg.info, mails, out))
        return;
    // The mail's new state is already stored here; three zeros mean only that there is no reward
    // to show.
    if (msg.v[0] == 0 && msg.v[1] == 0 && msg.v[2] == 0)
        return;
    // Only the low 8 bits of v[0] choose the kind, while the reward boxes below receive v[0]
    // whole.
    const auto type = static_cast<eRewardType>(static_cast<uint8_t>(msg.v[0]));
    if (type == eRewardType::CARDBOX || type == eRewardType::ITEMBOX)
    {
        // The reveal takes the place of both the reward box and the popup call, hence the early
        // return. Without the effect, the same reward falls back to a RandomBoxReward box.
        if (hasReveal)
        {
            out.screenCalls.push_back(
                {ScreenCallKind::MailBox_PlayReveal,
                 {type == eRewardType::CARDBOX ? "card" : "stone", static_cast<int64_t>(msg.v[1])}});
            return;
        }
        out.boxes.push_back({.kind = "RandomBoxReward", .reward = {msg.v[0], msg.v[1]}});
    }
    else
        out.boxes.push_back({.kind = "Reward", .reward = {msg.v[0], msg.v[1]}});
    // Reached only after one of the two reward boxes was queued.
    out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
}

void ApplyMailItemReceiveAll(const SC_MailItemReceiveAll& msg, const uint8_t* frame, size_t frameLength,
                             MailManager& mails, ReplyOutcomes& out)
{
    if (msg.result == 0)
        Notice("ui_mail_get_complete", "ui_mail_all_get_complete", out);
    else if (msg.result == 1)
        Notice("ui_mail_inventory_acquisition_title", "ui_mail_inventory_part_acquisition", out);
    // Runs for every result, since a partial take (1) also brings records of the mails that
    // changed. A result other than 0 or 1 adds no notice.
    ApplyUpdates(msg, frame, frameLength, mails, out);
}

void ApplyMailDeleteAll(const SC_MailDeleteAll& msg, const uint8_t* frame, size_t frameLength, MailManager& mails,
                        ReplyOutcomes& out)
{
    ApplyUpdates(msg, frame, frameLength, mails, out);
    Notice("ui_mail_delete_complete", "ui_mail_all_delete_complete", out);
}

void ApplyMailWrite(const SC_MailWrite& msg, ReplyOutcomes& out)
{
    struct Row
    {
        const char* title;
        const char* text;
    };
    static constexpr Row kRows[] = {
        {"ui_mail_send_complete_title", "ui_mail_send_complete"},
        {"ui_mail_mail_send_error_title", "ui_mail_mail_send_error"},
        {"ui_mail_mail_delete_error_title", "ui_mail_mail_delete_error"},
        {"ui_mail_mail_storage_error_title", "ui_mail_mail_storage_error"},
    };
    // The result is the row index: 0 is the completed send, 1 to 3 the errors. Anything outside,
    // such as -1 or 4, adds no box.
    if (msg.result >= 0 && msg.result < static_cast<int32_t>(std::size(kRows)))
        Notice(kRows[msg.result].title, kRows[msg.result].text, out);
}

void ApplyMailCount(const SC_MailCount& msg, MailManager& mails)
{
    // The server's number stands until the next recount replaces it with the number of held mails
    // in state NEW.
    mails.set_NewMailCount(msg.count);
}
// ---- The handlers of these replies, installed in the reply table when the library's classes
// register; the boxes and screen calls a rule returns are carried out through the connection's seam.
namespace
{
void OnRecv_SC_MailCount(SC_MailCount* msg)
{
    ApplyMailCount(*msg, MailManager::Instance());
}
// ---- Mail -------------------------------------------------------------------------------------
void OnRecv_SC_MailWrite(SC_MailWrite* msg)
{
    // With no lobby screen the reply is dropped and no box is queued for later.
    if (LobbyScreen::get_Instance() == nullptr)
        return;
    ReplyOutcomes out;
    ApplyMailWrite(*msg, out);
    ServerLink::Screens::CarryOut(out);
}
} // namespace

void InstallMailReplies()
{
    // The two replies installed here are those whose rules need neither the frame's tail nor the
    // remembered mail.
    InstallReply<&OnRecv_SC_MailCount>(GameReplies());
    InstallReply<&OnRecv_SC_MailWrite>(GameReplies());
}
} // namespace game
