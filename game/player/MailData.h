#pragma once
// MailData: one received mail as the mail screens hold it: its handle on the server, the subject
// (its first line), the sender's nickname, whether its reward is a paid item, the reward (kind,
// amount, card id and level), its seal state, the date it was sent and when it expires on the
// local clock. Made from a mail-list record at its arrival; the mail box shows it and deletes it
// by its handle.
#include <cstdint>

#include "game/messages/Messages.gen.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
// The reward kinds (game/core/Util.h).
enum class eRewardType : uint8_t;

class MailData : public brask::Object
{
    BRASK_CLASS(MailData, brask::Object)
public:
    int64_t Handle;
    brask::Ref<brask::String> Subject;
    brask::Ref<brask::String> Nickname;
    bool IsCash;
    eRewardType RewardType;
    int32_t RewardCount;
    int32_t RewardCardID;
    uint16_t RewardCardLv;
    eMailSealState SealState;
    System::DateTime Date;
    // False when the sent date could not be read: such a mail sorts after every dated one.
    bool HasDate;
    // False for a mail that never expires.
    bool HasExpiry;
    System::DateTime ExpireTime;
    // The text the open reply brought (empty until then).
    brask::Ref<brask::String> Body;

    static MailData* New(int64_t handle, brask::String* nickname, System::DateTime date);
    // The record as it arrived at `arrival` (local clock): the subject up to its first line feed,
    // u_ryo 1 a paid reward, the level the low 16 bits of param3, the date as the server writes
    // it (logged and left unset when unreadable), the expiry arrival + remain_second seconds
    // (none for -1).
    static MailData* New(const BasicMailListNode& node, System::DateTime arrival);

    // Whether the mail may be deleted: every mail but one whose paid reward is still untaken.
    bool IsErasable() const;
    bool HasReward() const;
};
} // namespace game
