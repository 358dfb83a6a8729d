/*
 * Sets up the chat exchange on a LoopbackGameServer: the constructor turns the session key off and
 * registers a responder per request, and the other methods change what the responders say or read
 * what arrived. A request's own answer is returned by its responder, while talk lines and system
 * notices are pushed to every connection. The setters may run on another thread than the
 * responders, so the result goes through an atomic and the lines sit behind ClubLine's mutex.
 */
#include "tools/servers/LoopbackChatServer.h"

#include <atomic>
#include <mutex>

#include "game/messages/CNetConverter.h"
#include "game/messages/ChatMessages.gen.h"

namespace servers
{
namespace
{
uint16_t Id(game::MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}
} // namespace

// Set by the test's thread, read by the server's.
struct LoopbackChatServer::ClubLine
{
    std::mutex mutex;
    std::string nickname, text;
    // Tells a line never given from one given with empty texts; once true it stays so.
    bool set = false;
    // The open channel's lines that follow a player set.
    std::vector<Line> channel;
};

LoopbackChatServer::LoopbackChatServer(int port, const std::string& host)
    : m_Server(std::make_unique<LoopbackGameServer>(port, host)), m_SetPlayerResult(std::make_shared<int32_t>(0)),
      m_ClubLine(std::make_shared<ClubLine>())
{
    LoopbackGameServer& wire = *m_Server;
    wire.SetSendsSessionKey(false);
    // The responders capture these shared pointers and not the chat server itself, so the state
    // lives as long as any responder that uses it.
    std::shared_ptr<int32_t> result = m_SetPlayerResult;
    std::shared_ptr<ClubLine> club = m_ClubLine;
    wire.Respond(Id(game::MSG_COMMAND::CS_SET_PLAYER), [result, club](const GameFrame& request) {
        const auto* asked =
            game::CNetConverter::ByteArrayToObject<game::CS_Set_Player>(request.bytes.data(), request.bytes.size(), 0);
        game::SC_Set_Player* reply = game::SC_Set_Player::New();
        reply->account_sid = asked != nullptr ? asked->account_sid : 0;
        reply->result = std::atomic_ref<int32_t>(*result).load();
        std::vector<FrameBytes> frames{LoopbackGameServer::Frame(reply)};
        // Tests the value already put in the reply instead of loading it again, so the lines
        // follow exactly the answers that say 0, even if SetPlayerResult runs in between.
        if (reply->result != 0)
            return frames;
        std::lock_guard<std::mutex> lock(club->mutex);
        for (const Line& line : club->channel)
        {
            game::C2C_Talk* talk = game::C2C_Talk::New();
            talk->type = 0;
            talk->nickname.SetBytes(line.nickname);
            talk->chat.SetBytes(line.text);
            frames.push_back(LoopbackGameServer::Frame(talk));
        }
        return frames;
    });
    LoopbackGameServer* self = m_Server.get();
    wire.Respond(Id(game::MSG_COMMAND::CS_TALK_SWITCH), [self, club](const GameFrame& request) {
        const auto* asked =
            game::CNetConverter::ByteArrayToObject<game::CS_Talk_Switch>(request.bytes.data(), request.bytes.size(), 0);
        game::SC_Talk_Switch* reply = game::SC_Talk_Switch::New();
        if (asked != nullptr)
        {
            reply->type = asked->type;
            reply->on = asked->on;
            // The club channel is type 1.
            std::lock_guard<std::mutex> lock(club->mutex);
            // The value of on is not looked at: switching the club channel off brings the line as
            // well as switching it on.
            if (asked->type == 1 && club->set)
            {
                game::C2C_Talk* talk = game::C2C_Talk::New();
                talk->nickname.SetBytes(club->nickname);
                talk->chat.SetBytes(club->text);
                self->Push({LoopbackGameServer::Frame(talk)});
            }
        }
        return std::vector<FrameBytes>{LoopbackGameServer::Frame(reply)};
    });
    wire.Respond(Id(game::MSG_COMMAND::CS_CHANNEL_JOIN), [](const GameFrame& request) {
        const auto* asked = game::CNetConverter::ByteArrayToObject<game::CS_Channel_Join>(request.bytes.data(),
                                                                                          request.bytes.size(), 0);
        game::SC_Channel_Join* reply = game::SC_Channel_Join::New();
        reply->channel = asked != nullptr ? asked->channel : 0;
        reply->result = 0;
        return std::vector<FrameBytes>{LoopbackGameServer::Frame(reply)};
    });
    wire.Respond(Id(game::MSG_COMMAND::C2C_TALK), [self](const GameFrame& request) {
        // The sender gets its own line through the push, like everyone else; returning the frame
        // too would show it twice.
        self->Push({request.bytes});
        return std::vector<FrameBytes>{};
    });
    wire.Respond(Id(game::MSG_COMMAND::S2S_SYSTEM_CHANNEL_MESSAGE), [self](const GameFrame& request) {
        // Works on a copy, as the request is const. The id is the frame's first two bytes, low
        // byte first, so 0x1234 would be written as 0x34, 0x12; everything behind them stays as
        // received.
        FrameBytes notice = request.bytes;
        const uint16_t id = Id(game::MSG_COMMAND::SC_SYSTEM_MESSAGE);
        notice[0] = static_cast<uint8_t>(id & 0xff);
        notice[1] = static_cast<uint8_t>(id >> 8);
        self->Push({notice});
        return std::vector<FrameBytes>{};
    });
}

LoopbackChatServer::~LoopbackChatServer() = default;

void LoopbackChatServer::SetPlayerResult(int32_t result)
{
    std::atomic_ref<int32_t>(*m_SetPlayerResult).store(result);
}

void LoopbackChatServer::SetClubSwitchLine(const std::string& nickname, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_ClubLine->mutex);
    m_ClubLine->nickname = nickname;
    m_ClubLine->text = text;
    m_ClubLine->set = true;
}

// Replaces the whole list. Players already set are sent nothing; the new lines go out with the
// next accepted CS_SET_PLAYER.
void LoopbackChatServer::SetChannelLines(std::vector<Line> lines)
{
    std::lock_guard<std::mutex> lock(m_ClubLine->mutex);
    m_ClubLine->channel = std::move(lines);
}

// Copies the matching frames out, so the result stays valid while the server goes on receiving.
std::vector<GameFrame> LoopbackChatServer::ReceivedOf(uint16_t id) const
{
    std::vector<GameFrame> out;
    for (const GameFrame& frame : m_Server->Received())
        if (frame.id == id)
            out.push_back(frame);
    return out;
}
} // namespace servers
