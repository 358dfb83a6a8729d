#pragma once
// Mail replies built byte by byte: the mail-list records of SC_MailLoad, an opened mail's
// SC_MailOpen with its body, and the seal updates of the receive-all and delete-all replies.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/messages/FrameBuilder.h"

namespace mail_frames
{
struct Mail
{
    int64_t handle = 0;
    std::string subject;
    std::string date; // as the server writes it
    uint8_t type = 0;
    uint8_t paid = 0;
    uint8_t seal = 0;
    int32_t remainSecond = -1;
    int32_t param1 = 0, param2 = 0, param3 = 0;
    std::string nickname = "GM";
};

inline void AddRecord(FrameBuilder& b, const Mail& m)
{
    b.I64(m.handle).Text(m.subject, 72).Text(m.nickname, 40).U8(m.type).U8(m.paid);
    b.I32(m.param1).I32(m.param2).I32(m.param3).I32(0).U8(m.seal).Text(m.date, 20).I32(m.remainSecond);
}

inline std::vector<uint8_t> MailLoad(const std::vector<Mail>& mails)
{
    FrameBuilder b(116);
    b.I32(0).I32(static_cast<int32_t>(mails.size()));
    for (const Mail& m : mails)
        AddRecord(b, m);
    return b.Finish();
}

// `declared` the body length the reply claims (the body's own length when negative).
inline std::vector<uint8_t> MailOpen(int64_t handle, const std::string& body, int declared = -1)
{
    FrameBuilder b(117);
    b.I64(handle).Text("GM", 40).Text("2015-01-02 10:00:00", 20);
    b.U16(static_cast<uint16_t>(declared < 0 ? body.size() : static_cast<size_t>(declared)));
    b.Raw(body.data(), body.size());
    return b.Finish();
}

// SC_MailItemReceiveAll (122, with its result) or SC_MailDeleteAll (123).
inline std::vector<uint8_t> MailUpdates(uint16_t id, int32_t result,
                                        const std::vector<std::pair<int64_t, uint8_t>>& seals)
{
    FrameBuilder b(id);
    if (id == 122)
        b.I32(result);
    b.I32(static_cast<int32_t>(seals.size()));
    for (const auto& [handle, seal] : seals)
        b.I64(handle).U8(seal);
    return b.Finish();
}
} // namespace mail_frames
