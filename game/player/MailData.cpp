/*
 * Builds mail objects, either plain unsealed ones from a handle, nickname and date or full ones
 * from a mail-list record, and answers whether a mail carries a reward and may be deleted. A
 * record whose date cannot be read still gives a mail: HasDate is cleared, and the mailbox's
 * ordering relies on that flag instead of the date.
 */
#include "game/player/MailData.h"

#include <exception>
#include <string>

#include "game/core/Util.h"
#include "scripting-api/services/Debug.h" // KestoEngine::Debug

namespace game
{
MailData* MailData::New(int64_t handle, brask::String* nickname, System::DateTime date)
{
    MailData* mail = brask::NewObject<MailData>();
    mail->Handle = handle;
    mail->Subject = brask::String::Empty();
    mail->Nickname = nickname;
    mail->RewardType = eRewardType::NONE;
    mail->SealState = eMailSealState::NEW;
    mail->Date = date;
    mail->HasDate = true;
    mail->Body = brask::String::Empty();
    return mail;
}

MailData* MailData::New(const BasicMailListNode& node, System::DateTime arrival)
{
    MailData* mail = brask::NewObject<MailData>();
    mail->Handle = node.handle;
    const std::string_view subject = node.subject.View();
    // Without a line feed find gives npos, so substr keeps the whole subject; a line feed at the
    // start leaves it empty.
    const size_t lineFeed = subject.find('\n');
    mail->Subject = brask::String::New(std::string(subject.substr(0, lineFeed)));
    mail->Nickname = node.nickname.Get();
    mail->IsCash = node.u_ryo == 1;
    mail->RewardType = static_cast<eRewardType>(node.type);
    mail->RewardCount = node.param1;
    mail->RewardCardID = node.param2;
    // Only the low half counts: a param3 of 0x00020005 gives level 5.
    mail->RewardCardLv = static_cast<uint16_t>(node.param3 & 0xFFFF);
    mail->SealState = static_cast<eMailSealState>(node.seal);
    // Set before the parse, so that only the catch has to clear it.
    mail->HasDate = true;
    mail->Body = brask::String::Empty();
    try
    {
        mail->Date = Util::GetDateTimeByServer(node.date.Get());
    }
    catch (const std::exception&)
    {
        mail->HasDate = false;
        KestoEngine::Debug::Log(brask::String::New("Mail " + std::to_string(node.handle) + ": unreadable date \"" +
                                                   std::string(node.date.View()) + "\""));
    }
    // Only -1 means no expiry; 0 gives a mail that expires at its arrival time.
    mail->HasExpiry = node.remain_second != -1;
    if (mail->HasExpiry)
        mail->ExpireTime = arrival.AddSeconds(node.remain_second);
    return mail;
}

bool MailData::HasReward() const
{
    return RewardType != eRewardType::NONE;
}

bool MailData::IsErasable() const
{
    // A paid reward in state READ blocks deletion, and READ_AND_GET lifts that; unpaid or
    // rewardless mails pass in any state.
    return !(IsCash && HasReward() && SealState != eMailSealState::READ_AND_GET);
}

void MailData::Register(brask::ClassBuilder<MailData>& c)
{
    c.Name("", "MailData")
        .Field("Handle", &MailData::Handle)
        .Field("Subject", &MailData::Subject)
        .Field("Nickname", &MailData::Nickname)
        .Field("IsCash", &MailData::IsCash)
        .Field("RewardCount", &MailData::RewardCount)
        .Field("RewardCardID", &MailData::RewardCardID)
        .Field("RewardCardLv", &MailData::RewardCardLv)
        .Field("Date", &MailData::Date)
        .Field("HasDate", &MailData::HasDate)
        .Field("HasExpiry", &MailData::HasExpiry)
        .Field("ExpireTime", &MailData::ExpireTime)
        .Field("Body", &MailData::Body);
}
} // namespace game
