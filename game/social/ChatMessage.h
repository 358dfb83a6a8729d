#pragma once
// ChatMessage: one line of the chat display: its kind (system, channel, club), for system lines
// what it announces, the writer's nickname, the complete display text (colour mark-up included)
// with the template a gain notice was filled from, the acquisition path of a gain notice with its
// parameter and the card or stone it shows, and the link range (the writer of another player's
// line, the card or stone of a gain notice) with its underline colour. A line is filled once by
// the chat client and then only read. Also the chat requests the chat panel builds from the player's input, the lines
// the six received chat messages make, and the relay of a system notice to the chat server.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/ReplyOutcomes.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"

namespace game
{
class InvenCard;
class VornStone;

class ChatMessage : public brask::Object
{
    BRASK_CLASS(ChatMessage, brask::Object)
public:
    // The line formats of system lines, normal-channel talk and club-channel talk: {0} the writer
    // label, {1} the body; the whole line takes the format's colour.
    static constexpr const char* SYSTEM = "[FFDBB0]{0} {1}[-]";
    static constexpr const char* NORMAL = "[FFFFFF]{0} {1}[-]";
    static constexpr const char* CLUB = "[699AFF]{0} {1}[-]";
    // The underline colours of the talk lines: white, and the club format's colour at 60 %.
    static KestoEngine::Color NORMAL_U();
    static KestoEngine::Color CLUB_U();
    static const char* FormatOf(eChatType type);

    // A line of the kind: the kind's format filled with the writer text and the message.
    static ChatMessage* New(eChatType type, const std::string& writer, const std::string& message);
    // A system line of the system type with the system writer text.
    static ChatMessage* NewSystem(eChatSystemType systemType, const std::string& message);
    // The CLEAR line: no text at all (a view that shows it shows an empty label).
    static ChatMessage* NewClear();

    eChatType get_ChatType() const { return static_cast<eChatType>(m_ChatType); }
    void set_ChatType(eChatType value) { m_ChatType = static_cast<int32_t>(value); }
    eChatSystemType get_ChatSystemType() const { return static_cast<eChatSystemType>(m_ChatSystemType); }
    void set_ChatSystemType(eChatSystemType value) { m_ChatSystemType = static_cast<int32_t>(value); }
    // The line's writer is the player: ordinal comparison with the player's nickname, read anew on
    // every call so that a renamed player's lines follow.
    bool get_IsMine() const;
    // A talk line of a channel (not a system line) written by the player.
    bool IsOwnTalk() const { return get_ChatType() != eChatType::SYSTEM && get_IsMine(); }
    bool HasLink() const { return UnderlineStartInd != UnderlineEndInd; }
    std::string Text() const { return Message != nullptr ? Message->ToUTF8() : std::string(); }
    std::string NicknameText() const { return Nickname != nullptr ? Nickname->ToUTF8() : std::string(); }
    // The link part of the line (empty for none).
    std::string UnderlinedText() const;
    // Marks the first occurrence of `part` in the line as its link.
    void Underline(const std::string& part, KestoEngine::Color color);

    // Properties in declaration order; indices count UTF-16 units of Message.
    int64_t Sid;
    int32_t m_ChatType;
    int64_t Channel;
    int32_t m_ChatSystemType;
    brask::Ref<brask::String> Nickname;
    brask::Ref<brask::String> Message;
    brask::Ref<brask::String> OrgMessage;
    int32_t GetPath;
    int32_t GetPathParam;
    brask::Ref<InvenCard> Card;
    brask::Ref<VornStone> Stone;
    int32_t UnderlineStartInd;
    int32_t UnderlineEndInd;
    KestoEngine::Color UnderlineColor;
};

// The channels as the chat client knows them: the current normal channel and whether the club
// channel is open.
struct ChatChannelState
{
    int64_t currentChannel = 0;
    bool clubChannelOpen = false;
};

// ---- Requests from the chat panel
// The typed line as typed (markup symbols stripped, not trimmed, "*" kept); null when it is empty
// once trimmed or once its "*" are removed, or over the field. A prohibited word leaves the
// filtered text in `input`, opens "" / "ui_forum_popup_impossible" and sends nothing.
C2C_Talk* BuildTalk(brask::String* typed, bool normalChat, const std::string& nickname,
                    brask::Ref<brask::String>& input, ReplyOutcomes& out);
// Null for an empty entry, the current channel, or an entry that is no signed 64-bit number
// (logged).
CS_Channel_Join* BuildChannelJoin(const std::string& typed, int64_t currentChannel);
CS_Talk_Switch* BuildTalkSwitch(uint8_t type, bool on);

// ---- Lines of the received messages (null: no line)
ChatMessage* LineOfChannelJoin(const SC_Channel_Join& msg, ChatChannelState& channels);
// A line only when the club channel's open state changes; logs the two ids.
ChatMessage* LineOfChangeClubInfo(const SC_Change_ClubInfo& msg, ChatChannelState& channels);
ChatMessage* LineOfClubSystemMessage(const SC_Club_System_Message& msg);
// Null for a nickname on the block list. Another player's writer text (without its last
// character) is underlined.
ChatMessage* LineOfTalk(const C2C_Talk& msg, const std::string& ownNickname, const std::vector<std::string>& blockList);
ChatMessage* LineOfTalkIgnore(const SC_Talk_Ignore& msg);
// A gain notice with its card or stone link; null when the frame lacks the record or the card's
// character or the stone's item has no row (logged).
ChatMessage* LineOfSystemMessage(const SC_System_Message& msg, const uint8_t* frame, size_t frameLength);

// ---- The notice relay
// SC_System_Channel_Message → the card (get ≠ 0) or stone relay for the chat server: the 40
// nickname bytes, the three integers and the tail record. Null when the frame lacks the record
// (logged).
NetMessage* MakeSystemNoticeRelay(const SC_System_Channel_Message& msg, const uint8_t* frame, size_t frameLength);
// The chat client's sending, through which a relay reaches the chat server. The chat client lives
// above this library and installs it as the program starts; until then a relay is logged and
// dropped.
using ChatRelaySendFn = void (*)(NetMessage* relay);
void InstallChatRelay(ChatRelaySendFn send);
} // namespace game
