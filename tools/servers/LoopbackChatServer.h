#pragma once
// The chat server of the loopback world, on the world's loopback address (127.0.0.1 unless given)
// and the chat port (9700, or 9701 for the review entry),
// on the game server's connection machinery (the client's own wire library) with no session key:
// both directions stay on the default keys, as the chat client expects.
//   - CS_SET_PLAYER is answered with SC_SET_PLAYER (the player's handle, SetPlayerResult's result,
//     0 at first), followed on a player set by the open channel's recent lines (SetChannelLines,
//     none unless given), as a player coming into the channel reads what was said there;
//     CS_TALK_SWITCH with SC_TALK_SWITCH (the same type and value; the club switch's answer is
//     followed by the line SetClubSwitchLine names, if any), CS_CHANNEL_JOIN with SC_CHANNEL_JOIN
//     (the channel, result 0);
//   - a C2C_TALK goes to every open connection, its sender's too, as it came;
//   - a relayed system notice (9000) goes to every open connection as SC_SYSTEM_MESSAGE with the
//     same bytes behind the header;
//   - Push sends any frames (or raw bytes) to every connection; CloseConnections ends them (or
//     resets them with SetResetOnClose). Stopping to listen is destroying the server; a new one
//     on the same port listens again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/servers/LoopbackGameServer.h"

namespace servers
{
class LoopbackChatServer
{
public:
    static constexpr int kPort = 9700;
    static constexpr int kReviewPort = 9701;

    // On host:port, as the game server listens.
    explicit LoopbackChatServer(int port = kPort, const std::string& host = "127.0.0.1");
    ~LoopbackChatServer();
    LoopbackChatServer(const LoopbackChatServer&) = delete;
    LoopbackChatServer& operator=(const LoopbackChatServer&) = delete;

    bool Listening() const { return m_Server->Listening(); }
    int Port() const { return m_Server->Port(); }
    void SetPlayerResult(int32_t result);
    // A line of another player that follows each answer to the club channel's switch.
    void SetClubSwitchLine(const std::string& nickname, const std::string& text);
    // Lines of other players in the open channel (C2C_TALK of type 0), oldest first, that follow each
    // accepted answer to CS_SET_PLAYER.
    struct Line
    {
        std::string nickname, text;
    };
    void SetChannelLines(std::vector<Line> lines);
    // The connection machinery: Respond, Drop, Push, CloseConnections, Received and the rest.
    LoopbackGameServer& Wire() { return *m_Server; }
    void Push(std::vector<FrameBytes> frames) { m_Server->Push(std::move(frames)); }
    void CloseConnections() { m_Server->CloseConnections(); }
    std::vector<GameFrame> Received() const { return m_Server->Received(); }
    // Received frames of one id, in order.
    std::vector<GameFrame> ReceivedOf(uint16_t id) const;
    bool WaitForReceived(size_t count, double seconds) const { return m_Server->WaitForReceived(count, seconds); }

private:
    std::unique_ptr<LoopbackGameServer> m_Server;
    std::shared_ptr<int32_t> m_SetPlayerResult;
    struct ClubLine;
    std::shared_ptr<ClubLine> m_ClubLine;
};
} // namespace servers
