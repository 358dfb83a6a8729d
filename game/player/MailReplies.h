#pragma once
// The mail requests no box sends and the mail replies applied to the mail store: the list load,
// the opened mail's body and state, deletes and taken rewards (one mail, or all) with their
// boxes, the written mail's outcome and the unread count from the server. The open, delete and
// take replies act on the remembered mail only; a reply for another handle forgets it.
#include <cstddef>
#include <cstdint>

#include "game/messages/Messages.gen.h"
#include "game/player/MailManager.h"
#include "game/player/ReplyOutcomes.h"

namespace game
{
// ---- Requests
CS_MailLoad* BuildMailLoad();
// The request about one mail; with `mails`, also remembers that mail (a screen that may be refused
// the send remembers it itself once the request went out).
CS_MailOpen* BuildMailOpen(int64_t handle);
CS_MailOpen* BuildMailOpen(int64_t handle, MailManager& mails);
CS_MailItemReceive* BuildMailItemReceive(int64_t handle);
CS_MailItemReceive* BuildMailItemReceive(int64_t handle, MailManager& mails);
CS_MailItemReceiveAll* BuildMailItemReceiveAll();
CS_MailDeleteAll* BuildMailDeleteAll();

// ---- Replies (frame: the received frame of frameLength bytes, the reply's fixed part at 0)
// The records replace the list (arrival `now`), which is redrawn; the unread count follows.
void ApplyMailLoad(const SC_MailLoad& msg, const uint8_t* frame, size_t frameLength, System::DateTime now,
                   MailManager& mails, ReplyOutcomes& out);
// The remembered mail: NEW becomes READ_AND_GET without a reward, READ with one; its body is the
// tail's text (what the frame holds of it); the open-mail box shows it. Returns the mail, or null
// when the handle is not the remembered one (which is then forgotten).
MailData* ApplyMailOpen(const SC_MailOpen& msg, const uint8_t* frame, size_t frameLength, MailManager& mails,
                        ReplyOutcomes& out);
void ApplyMailDelete(const SC_MailDelete& msg, MailManager& mails, ReplyOutcomes& out);
// `hasReveal`: the screen has its card and stone reveal effect.
void ApplyMailItemReceive(const SC_MailItemReceive& msg, bool hasReveal, MailManager& mails, ReplyOutcomes& out);
void ApplyMailItemReceiveAll(const SC_MailItemReceiveAll& msg, const uint8_t* frame, size_t frameLength,
                             MailManager& mails, ReplyOutcomes& out);
void ApplyMailDeleteAll(const SC_MailDeleteAll& msg, const uint8_t* frame, size_t frameLength, MailManager& mails,
                        ReplyOutcomes& out);
void ApplyMailWrite(const SC_MailWrite& msg, ReplyOutcomes& out);
void ApplyMailCount(const SC_MailCount& msg, MailManager& mails);
} // namespace game
