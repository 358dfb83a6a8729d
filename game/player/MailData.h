#pragma once
// MailData: one received mail as the mail screen holds it: its handle on the server, the sender's
// nickname and the date it was sent. The mail screen fills it from the mail list; the mail box
// shows it and deletes it by its handle. (The least the boxes need; the mail screen adds the rest.)
#include <cstdint>

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class MailData : public brask::Object
{
    BRASK_CLASS(MailData, brask::Object)
public:
    int64_t Handle;
    brask::Ref<brask::String> Nickname;
    System::DateTime Date;

    static MailData* New(int64_t handle, brask::String* nickname, System::DateTime date);
};
} // namespace game
