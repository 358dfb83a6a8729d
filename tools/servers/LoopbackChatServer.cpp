#include "tools/servers/LoopbackChatServer.h"

#include <atomic>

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

LoopbackChatServer::LoopbackChatServer(int port)
    : m_Server(std::make_unique<LoopbackGameServer>(port)), m_SetPlayerResult(std::make_shared<int32_t>(0))
{
    LoopbackGameServer& wire = *m_Server;
    wire.SetSendsSessionKey(false);
    std::shared_ptr<int32_t> result = m_SetPlayerResult;
    wire.Respond(Id(game::MSG_COMMAND::CS_SET_PLAYER), [result](const GameFrame& request) {
        const auto* asked =
            game::CNetConverter::ByteArrayToObject<game::CS_Set_Player>(request.bytes.data(), request.bytes.size(), 0);
        game::SC_Set_Player* reply = game::SC_Set_Player::New();
        reply->account_sid = asked != nullptr ? asked->account_sid : 0;
        reply->result = std::atomic_ref<int32_t>(*result).load();
        return std::vector<FrameBytes>{LoopbackGameServer::Frame(reply)};
    });
    wire.Respond(Id(game::MSG_COMMAND::CS_TALK_SWITCH), [](const GameFrame& request) {
        const auto* asked =
            game::CNetConverter::ByteArrayToObject<game::CS_Talk_Switch>(request.bytes.data(), request.bytes.size(), 0);
        game::SC_Talk_Switch* reply = game::SC_Talk_Switch::New();
        if (asked != nullptr)
        {
            reply->type = asked->type;
            reply->on = asked->on;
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
    LoopbackGameServer* self = m_Server.get();
    wire.Respond(Id(game::MSG_COMMAND::C2C_TALK), [self](const GameFrame& request) {
        self->Push({request.bytes});
        return std::vector<FrameBytes>{};
    });
    wire.Respond(Id(game::MSG_COMMAND::S2S_SYSTEM_CHANNEL_MESSAGE), [self](const GameFrame& request) {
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

std::vector<GameFrame> LoopbackChatServer::ReceivedOf(uint16_t id) const
{
    std::vector<GameFrame> out;
    for (const GameFrame& frame : m_Server->Received())
        if (frame.id == id)
            out.push_back(frame);
    return out;
}
} // namespace servers
