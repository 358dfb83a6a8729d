#include "game/player/MailData.h"

namespace game
{
MailData* MailData::New(int64_t handle, brask::String* nickname, System::DateTime date)
{
    MailData* mail = brask::NewObject<MailData>();
    mail->Handle = handle;
    mail->Nickname = nickname;
    mail->Date = date;
    return mail;
}

void MailData::Register(brask::ClassBuilder<MailData>& c)
{
    c.Name("", "MailData")
        .Field("Handle", &MailData::Handle)
        .Field("Nickname", &MailData::Nickname)
        .Field("Date", &MailData::Date);
}
} // namespace game
