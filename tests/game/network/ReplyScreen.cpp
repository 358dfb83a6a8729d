/*
 * Notes each reply that reaches the screen as a string in one shared list, and builds the frames
 * that cause those notes. Nothing here empties the list, so a test clears it before the replies it
 * checks.
 */
#include "tests/game/network/ReplyScreen.h"

#include "game/network/NetworkManager.h"
#include "tests/game/messages/FrameBuilder.h"

namespace NetworkManagerProbes
{
using game::MSG_COMMAND;

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void Screen::OnRecv_SC_Ping(game::SC_Ping* msg)
{
    // A timestamp with no request parked under it also gives "released", so that word alone
    // doesn't prove a release.
    const bool held = game::NetworkManager::get_Instance()->m_WaitPingMsgs->ContainsKey(msg->timestamp);
    Calls().push_back(std::string("screen:ping:") + (held ? "held" : "released"));
}

void Screen::OnRecv_SC_ServerDate(game::SC_ServerDate* msg, int32_t offset)
{
    // The offset depends on where the frame lay in the buffer; only its presence is noted.
    Calls().push_back("screen:date:" + std::to_string(msg->year) + (offset > 0 ? ":offset" : ":none"));
}

void Screen::OnRecv_SC_Box(game::SC_Box*)
{
    Calls().push_back("screen:box");
}

void Screen::Register(brask::ClassBuilder<Screen>& c)
{
    // Dispatch by name looks for "OnRecv_" plus the message's name, so these strings must keep
    // that form.
    c.Name("", "NetworkScreen")
        .Method("OnRecv_SC_Ping", &Screen::OnRecv_SC_Ping)
        .Method("OnRecv_SC_ServerDate", &Screen::OnRecv_SC_ServerDate)
        .Method("OnRecv_SC_Box", &Screen::OnRecv_SC_Box);
}

std::vector<uint8_t> Ping(int64_t timestamp)
{
    return FrameBuilder(static_cast<uint16_t>(MSG_COMMAND::SC_PING)).I64(timestamp).Finish();
}

std::vector<uint8_t> Empty(MSG_COMMAND id, size_t bodyBytes)
{
    return FrameBuilder(static_cast<uint16_t>(id)).Zeros(bodyBytes).Finish();
}

std::vector<uint8_t> ServerDate(int16_t year, int32_t listNum)
{
    // The body is 4 + 6 * 2 + 4 = 20 bytes, 26 with the header; no records follow, whatever
    // listNum says.
    return FrameBuilder(static_cast<uint16_t>(MSG_COMMAND::SC_SERVERDATE))
        .I32(listNum)
        .I16(year)
        .I16(1)
        .I16(2)
        .I16(3)
        .I16(4)
        .I16(5)
        .I32(0)
        .Finish();
}

std::vector<std::vector<uint8_t>> MixedReplies()
{
    // kPackedSize includes the 6 header bytes, so the box's body leaves them out.
    return {Ping(11),
            ServerDate(2013),
            Empty(MSG_COMMAND(60001), 4),
            Empty(MSG_COMMAND::SC_BOX, game::SC_Box::kPackedSize - 6),
            ServerDate(2014),
            Ping(12)};
}
} // namespace NetworkManagerProbes
