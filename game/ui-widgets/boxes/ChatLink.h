#pragma once
// What the chat screens reach above this library: the chat connection (its channel switches, the
// current channel, the notices, the kept lines, the block list and its sending) and, in a match,
// the battle popup manager's chat screen and boxes. The chat client installs the first part when
// it is made, the player's start-up the second; until then the screens find no connection (the
// switches read off, nothing is sent) and no match.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class ChatMessage;
class ChatPanel;
class MsgBoxYNBehaviour;
class NetMessage;

struct ChatLink
{
    using LineList = System::Collections::Generic::List<brask::Ref<ChatMessage>>;

    // ---- The chat connection
    std::function<bool()> normalChat;
    std::function<void(bool)> setNormalChat;
    std::function<bool()> clubChat;
    std::function<void(bool)> setClubChat;
    std::function<int64_t()> channel;
    std::function<std::vector<std::string>()> notices;
    // The kept lines, oldest first, as a new list; the connection's list is emptied.
    std::function<LineList*()> popMessage;
    // Lines put before the kept ones (the whole trimmed to the newest 50).
    std::function<void(LineList*)> pushMessage;
    // Sends a chat message (connecting first when needed); false when nothing went out.
    std::function<bool(NetMessage*)> send;
    std::function<bool(const std::string&)> isBlockUser;
    std::function<void(const std::string&)> addBlockUser;

    // ---- The match
    // The match's chat screen when a match is shown and its chat is open; else null.
    std::function<ChatPanel*()> battleChat;
    // The match's notice box (true) or yes/no box (false) when a match is shown and the battle
    // popup manager holds both; else null.
    std::function<MsgBoxYNBehaviour*(bool notice)> battleBox;

    // ---- The lobby
    // Opens the club screen with this club as the search result; false without a lobby.
    std::function<bool(int32_t clubId, brask::String* clubName)> directClubList;

    static ChatLink& Installed();
};
} // namespace game
