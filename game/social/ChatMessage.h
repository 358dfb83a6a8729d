#pragma once
// ChatMessage: one line of the chat display: its kind (system, channel, club), for system lines
// what it announces, the writer's nickname, the line text with the template it was filled from,
// the acquisition path of a gain notice with its parameter and the card or stone it shows, and the
// underlined range (the writer of another player's line, the link of a gain notice) with its
// colour. Also the chat requests the chat panel builds from the player's input, the lines the six
// received chat messages make, and the relay of a system notice to the chat server.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/ReplyOutcomes.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class InvenCard;
class VornStone;

class ChatMessage : public brask::Object
{
    BRASK_CLASS(ChatMessage, brask::Object)
public:
    static constexpr const char* kSystemFormat = "[FFDBB0]{0} {1}[-]";
    static constexpr const char* kNormalFormat = "[FFFFFF]{0} {1}[-]";
    static constexpr const char* kClubFormat = "[699AFF]{0} {1}[-]";
    static const char* FormatOf(eChatType type);

    // A line of the kind: the kind's format filled with the writer text and the message.
    static ChatMessage* New(eChatType type, const std::string& writer, const std::string& message);
    // A system line of the system type with the system writer text.
    static ChatMessage* NewSystem(eChatSystemType systemType, const std::string& message);

    eChatType get_ChatType() const { return static_cast<eChatType>(m_ChatType); }
    eChatSystemType get_SystemType() const { return static_cast<eChatSystemType>(m_SystemType); }
    std::string Text() const { return Message != nullptr ? Message->ToUTF8() : std::string(); }
    // The underlined part of the line (empty for none).
    std::string UnderlinedText() const;
    // Marks the first occurrence of `part` in the line as underlined.
    void Underline(const std::string& part, const std::string& color);

    int32_t m_ChatType;
    int32_t m_SystemType;
    brask::Ref<brask::String> NickName;
    brask::Ref<brask::String> Message;
    brask::Ref<brask::String> MessageTemplate;
    int32_t Path;
    int32_t PathParam;
    brask::Ref<InvenCard> Card;
    brask::Ref<VornStone> Stone;
    // In UTF-16 units of the line; start −1 for none.
    int32_t UnderlineStart;
    int32_t UnderlineLength;
    brask::Ref<brask::String> UnderlineColor;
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
} // namespace game
