/*
 * Makes the lines of the chat display from received messages, builds the chat requests and passes
 * system notices on. The LineOf functions go through New or NewSystem, which fill the format;
 * nickname and link are set afterwards, and Underline needs the finished text because it searches
 * it. LineOfChannelJoin and LineOfChangeClubInfo update the same kind of ChatChannelState, so the
 * order of the replies decides whether a club line appears. Notices take a separate path: the
 * installed handler builds a relay from the frame and hands it to s_ChatRelaySend.
 */
#include "game/social/ChatMessage.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "game/dbmanager/DBManager.h"
#include "game/messages/ReplyTable.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ServerLink.h"
#include "game/player/TailRecords.h"
#include "game/player/VornStone.h"
#include "game/social/GainNames.h"
#include "game/social/SocialReplyHandlers.h"
#include "game/social/TypedText.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

void Warn(const std::string& line)
{
    KestoEngine::Debug::LogWarning(brask::String::New(line));
}

// Length in UTF-16 units, the measure of the underline indices: "é" is two bytes but one unit, an
// emoji usually four bytes and two units.
int32_t Units(const std::string& utf8)
{
    return brask::String::New(utf8)->Length();
}
} // namespace

KestoEngine::Color ChatMessage::NORMAL_U()
{
    static const KestoEngine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    return white;
}

KestoEngine::Color ChatMessage::CLUB_U()
{
    // 105 is 0x69 and 154 is 0x9A, the red and green of the CLUB format's 699AFF, so a new club
    // colour has to be entered in both places.
    static const KestoEngine::Color club(105.0f / 255.0f, 154.0f / 255.0f, 1.0f, 0.6f);
    return club;
}

// Any type other than SYSTEM and CLUB takes the normal format, so the result is never null.
const char* ChatMessage::FormatOf(eChatType type)
{
    switch (type)
    {
        case eChatType::SYSTEM: return SYSTEM;
        case eChatType::CLUB: return CLUB;
        default: return NORMAL;
    }
}

// Nickname and the link range are left unset, so until a caller fills them the line has no link
// and get_IsMine is false.
ChatMessage* ChatMessage::New(eChatType type, const std::string& writer, const std::string& message)
{
    ChatMessage* line = brask::NewObject<ChatMessage>();
    line->set_ChatType(type);
    line->Message = brask::String::New(FormatText(FormatOf(type), {writer, message}));
    return line;
}

ChatMessage* ChatMessage::NewSystem(eChatSystemType systemType, const std::string& message)
{
    ChatMessage* line = New(eChatType::SYSTEM, TextOf("ch_chat_writer_system"), message);
    line->set_ChatSystemType(systemType);
    return line;
}

// Does not go through New, because the format would leave its colour marks and a space in Message
// even for empty texts. Here Message stays null, which Text() turns into an empty string.
ChatMessage* ChatMessage::NewClear()
{
    ChatMessage* line = brask::NewObject<ChatMessage>();
    line->set_ChatType(eChatType::SYSTEM);
    line->set_ChatSystemType(eChatSystemType::CLEAR);
    return line;
}

// A line without a nickname, such as a channel notice, does not count as the player's, even while
// the player's own name is empty.
bool ChatMessage::get_IsMine() const
{
    const std::string own = PlayerAssetManager::get_Instance().get_NickName();
    return Nickname != nullptr && Nickname->ToUTF8() == own;
}

// Counts UTF-16 units while walking the UTF-8 bytes, since the range is in units and the copy in
// bytes. Take "a", "é", an emoji and "b" with the range 1 to 4: they start at units 0, 1, 2 and 4,
// so "é" and the emoji are returned.
std::string ChatMessage::UnderlinedText() const
{
    if (!HasLink() || Message == nullptr)
        return {};
    // Back to UTF-8 through the line's units.
    const std::string text = Message->ToUTF8();
    std::string out;
    int32_t unit = 0;
    for (size_t i = 0; i < text.size();)
    {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the character's length. Only a four-byte character is a surrogate
        // pair in UTF-16, so only it advances the count by two units.
        const size_t bytes = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        const int32_t units = bytes == 4 ? 2 : 1;
        // The end is exclusive, and the first unit decides for the whole character, so no
        // character is cut in half.
        if (unit >= UnderlineStartInd && unit < UnderlineEndInd)
            out.append(text, i, bytes);
        unit += units;
        i += bytes;
    }
    return out;
}

// The indices include the colour mark: in "[FFFFFF]Bob hi[-]" the part "Bob" gets start 8 and end
// 11.
void ChatMessage::Underline(const std::string& part, KestoEngine::Color color)
{
    const std::string text = Text();
    const size_t at = text.find(part);
    // find reports an empty part at position 0, so it needs its own test. In both cases the range
    // and colour stay as they were.
    if (at == std::string::npos || part.empty())
        return;
    UnderlineStartInd = Units(text.substr(0, at));
    UnderlineEndInd = UnderlineStartInd + Units(part);
    UnderlineColor = color;
}

void ChatMessage::Register(brask::ClassBuilder<ChatMessage>& c)
{
    c.Name("", "ChatMessage")
        .Field("Sid", &ChatMessage::Sid)
        .Field("m_ChatType", &ChatMessage::m_ChatType)
        .Field("Channel", &ChatMessage::Channel)
        .Field("m_ChatSystemType", &ChatMessage::m_ChatSystemType)
        .Field("Nickname", &ChatMessage::Nickname)
        .Field("Message", &ChatMessage::Message)
        .Field("OrgMessage", &ChatMessage::OrgMessage)
        .Field("GetPath", &ChatMessage::GetPath)
        .Field("GetPathParam", &ChatMessage::GetPathParam)
        .Field("Card", &ChatMessage::Card)
        .Field("Stone", &ChatMessage::Stone)
        .Field("UnderlineStartInd", &ChatMessage::UnderlineStartInd)
        .Field("UnderlineEndInd", &ChatMessage::UnderlineEndInd)
        .Field("UnderlineColor", &ChatMessage::UnderlineColor)
        .Method("get_IsMine", &ChatMessage::get_IsMine);
}

// ---- Requests
C2C_Talk* BuildTalk(brask::String* typed, bool normalChat, const std::string& nickname,
                    brask::Ref<brask::String>& input, ReplyOutcomes& out)
{
    C2C_Talk* msg = C2C_Talk::New();
    // The limit is the size of the chat field in bytes, not characters, so a text in three-byte
    // characters reaches it with a third as many of them as plain ASCII.
    const TypedText text = CleanTypedText(typed, {sizeof(msg->chat.bytes), false, false, false});
    if (text.result == eTypedText::PROHIBITED)
    {
        input = text.filtered;
        AddBox(out, "", "ui_forum_popup_impossible");
        return nullptr;
    }
    // These refusals leave `input` untouched, so the player keeps what was typed. The nickname is
    // measured in bytes as well, against its own field.
    if (text.result != eTypedText::OK || nickname.size() > sizeof(msg->nickname.bytes))
        return nullptr;
    // LineOfTalk reads this value back on the receiving side: 0 is normal talk, anything else club
    // talk.
    msg->type = normalChat ? 0 : 1;
    msg->nickname.SetBytes(nickname);
    msg->chat.SetBytes(text.text);
    // The entry is emptied only here, once the message is complete, and the placeholder is queued
    // to take its place.
    input = brask::String::New("");
    out.screenCalls.push_back({ScreenCallKind::ChatPanel_ShowPlaceholder, {"ch_chat_message_input"}});
    return msg;
}

CS_Channel_Join* BuildChannelJoin(const std::string& typed, int64_t currentChannel)
{
    if (typed.empty())
        return nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise make a good number look bad.
    errno = 0;
    char* end = nullptr;
    const long long channel = std::strtoll(typed.c_str(), &end, 10);
    // The three tests catch a number out of range, an entry with no digits ("abc") and one with
    // something after the digits ("12a").
    if (errno != 0 || end == typed.c_str() || *end != '\0')
    {
        Warn("CS_Channel_Join: \"" + typed + "\" is no channel number");
        return nullptr;
    }
    // Numbers are compared, not texts, so "007" in channel 7 also sends nothing.
    if (channel == currentChannel)
        return nullptr;
    CS_Channel_Join* msg = CS_Channel_Join::New();
    msg->channel = channel;
    return msg;
}

CS_Talk_Switch* BuildTalkSwitch(uint8_t type, bool on)
{
    CS_Talk_Switch* msg = CS_Talk_Switch::New();
    msg->type = type;
    msg->on = on ? 1 : 0;
    return msg;
}

// ---- Lines
ChatMessage* LineOfChannelJoin(const SC_Channel_Join& msg, ChatChannelState& channels)
{
    const std::string channel = std::to_string(msg.channel);
    // A non-zero result means the join failed; the channel state must stay as it is, since the
    // player has not moved.
    if (msg.result != 0)
        return ChatMessage::NewSystem(eChatSystemType::NOTICE,
                                      FormatText(TextOf("ch_chat_channel_full_error"), {channel}));
    // A negative number stands for the club channel. It opens beside the normal one, so
    // currentChannel keeps its value.
    if (msg.channel < 0)
    {
        channels.clubChannelOpen = true;
        return ChatMessage::NewSystem(eChatSystemType::CLUB_CHANNEL_IN, TextOf("ui_club_chat_enter_success"));
    }
    channels.currentChannel = msg.channel;
    return ChatMessage::NewSystem(eChatSystemType::CHANNEL_ENTER,
                                  FormatText(TextOf("ch_chat_channel_enter"), {channel}));
}

ChatMessage* LineOfChangeClubInfo(const SC_Change_ClubInfo& msg, ChatChannelState& channels)
{
    Log(FormatText("SC_Change_ClubInfo {0} {1}", {std::to_string(msg.account_sid), std::to_string(msg.club_sid)}));
    const bool open = msg.club_sid != 0;
    // A club_sid of 0 means no club. A change from one club straight to another keeps the channel
    // open and gives no line, nor does a club id that arrives after LineOfChannelJoin has already
    // set the flag.
    if (open == channels.clubChannelOpen)
        return nullptr;
    channels.clubChannelOpen = open;
    return open ? ChatMessage::NewSystem(eChatSystemType::CLUB_CHANNEL_IN, TextOf("ui_club_chat_enter_success"))
                : ChatMessage::NewSystem(eChatSystemType::CLUB_CHANNEL_OUT, TextOf("ch_chat_club_channel_leave"));
}

ChatMessage* LineOfClubSystemMessage(const SC_Club_System_Message& msg)
{
    // Any other type still gives a notice line, with an empty body after the writer label.
    const std::string text = msg.type == 1   ? TextOf("ui_club_chat_change_master")
                             : msg.type == 2 ? TextOf("ui_club_chat_change_notice")
                                             : std::string();
    return ChatMessage::NewSystem(eChatSystemType::NOTICE, text);
}

ChatMessage* LineOfTalk(const C2C_Talk& msg, const std::string& ownNickname, const std::vector<std::string>& blockList)
{
    const std::string nickname(msg.nickname.View());
    if (std::find(blockList.begin(), blockList.end(), nickname) != blockList.end())
        return nullptr;
    const eChatType type = msg.type != 0 ? eChatType::CLUB : eChatType::NORMAL;
    const std::string writer =
        FormatText(TextOf(type == eChatType::CLUB ? "ch_chat_writer_club" : "ch_chat_writer_user"), {nickname});
    ChatMessage* line = ChatMessage::New(type, writer, std::string(msg.chat.View()));
    // The bare nickname is stored, not the writer label, because get_IsMine compares it with the
    // player's own name.
    line->Nickname = brask::String::New(nickname);
    if (nickname != ownNickname)
    {
        // The writer text without its last character (a whole UTF-8 character).
        size_t end = writer.size();
        // UTF-8 continuation bytes have the form 10xxxxxx. For a last character of three bytes the
        // loop drops two of them and the step after it drops the lead byte; for an ASCII character
        // the loop does nothing.
        while (end > 0 && (static_cast<unsigned char>(writer[end - 1]) & 0xC0) == 0x80)
            --end;
        // `end` is unsigned, so an empty writer text must not be decremented.
        if (end > 0)
            --end;
        line->Underline(writer.substr(0, end),
                        type == eChatType::CLUB ? ChatMessage::CLUB_U() : ChatMessage::NORMAL_U());
    }
    return line;
}

ChatMessage* LineOfTalkIgnore(const SC_Talk_Ignore&)
{
    return ChatMessage::NewSystem(eChatSystemType::NOTICE, TextOf("ch_chat_continuous_input_fail"));
}

ChatMessage* LineOfSystemMessage(const SC_System_Message& msg, const uint8_t* frame, size_t frameLength)
{
    const std::string nickname(msg.nickname.View());
    GainName name;
    brask::Ref<InvenCard> card;
    brask::Ref<VornStone> stone;
    // Two flags, so that the warning can tell a frame without the record from a record whose id
    // has no row.
    bool read = false, named = false;
    if (msg.get != 0)
        ForEachTailRecord<BasicCardEx>(msg, frame, frameLength, 1, [&](const BasicCardEx& rec) {
            read = true;
            card = InvenCard::New(rec, eINVENCARD_OWN::FRIEND);
            named = CharacterGainName(rec.basic_card.iId, name);
        });
    else
        ForEachTailRecord<BasicItemInfo>(msg, frame, frameLength, 1, [&](const BasicItemInfo& rec) {
            read = true;
            stone = VornStone::New(rec);
            named = ItemGainName(rec.iItemID, name);
        });
    if (!read || !named)
    {
        Warn("SC_System_Message from " + nickname + (read ? ": no row for its " : ": no record for its ") +
             (msg.get != 0 ? "card" : "stone"));
        return nullptr;
    }
    // OrgMessage keeps this template with its placeholders unfilled, while Message holds the
    // filled text.
    const std::string templ = TextOf(GainTextId(msg.get_type));
    ChatMessage* line = ChatMessage::NewSystem(eChatSystemType::GET, FormatText(templ, {nickname, name.link}));
    line->Nickname = brask::String::New(nickname);
    line->OrgMessage = brask::String::New(templ);
    line->GetPath = msg.get_type;
    line->Card = card;
    line->Stone = stone;
    // The parameter is kept for a card only; a stone's line leaves GetPathParam at zero.
    if (card != nullptr)
        line->GetPathParam = msg.param;
    // The same name.link was filled into the text above, which is what lets the search find it.
    line->Underline(name.link, name.elementColor);
    return line;
}

// ---- Relay
namespace
{
// One body serves both relay messages, which share their field names and differ in the type of
// `item`. The relay is created inside the callback, so a frame without the record gives null and
// not a half-filled message.
template <class Relay, class Rec>
NetMessage* Relayed(const SC_System_Channel_Message& msg, const uint8_t* frame, size_t frameLength)
{
    Relay* relay = nullptr;
    ForEachTailRecord<Rec>(msg, frame, frameLength, 1, [&](const Rec& rec) {
        relay = Relay::New();
        relay->nickname = msg.nickname;
        relay->get_type = msg.get_type;
        relay->get = msg.get;
        relay->param = msg.param;
        relay->item = rec;
    });
    return relay;
}
} // namespace

NetMessage* MakeSystemNoticeRelay(const SC_System_Channel_Message& msg, const uint8_t* frame, size_t frameLength)
{
    // `get` chooses the record type by the same rule as in LineOfSystemMessage: non-zero is a
    // card, zero a stone. Both must agree, or the tail would be read as the wrong record.
    NetMessage* relay = msg.get != 0 ? Relayed<CS_System_Channel_Message_Card, BasicCardEx>(msg, frame, frameLength)
                                     : Relayed<CS_System_Channel_Message_Item, BasicItemInfo>(msg, frame, frameLength);
    if (relay == nullptr)
        Warn("SC_System_Channel_Message: the frame lacks its " + std::string(msg.get != 0 ? "card" : "stone") +
             " record; not relayed");
    return relay;
}

// ---- The handler of the system channel's notices, installed in the reply table when the
// library's classes register: each is passed on to the chat server.
namespace
{
// Set by InstallChatRelay and read anew for each notice, so it may be installed before or after
// the reply handler.
ChatRelaySendFn s_ChatRelaySend = nullptr;

void OnRecv_SC_System_Channel_Message(SC_System_Channel_Message* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (!ServerLink::ReplyFrameOf<SC_System_Channel_Message>(attachedInfoStartOffset, frame, length))
        return;
    NetMessage* relay = MakeSystemNoticeRelay(*msg, frame, length);
    // MakeSystemNoticeRelay has already logged the reason.
    if (relay == nullptr)
        return;
    if (s_ChatRelaySend != nullptr)
        s_ChatRelaySend(relay);
    else
        Warn("SC_System_Channel_Message: no chat client to pass the notice on to");
}
} // namespace

// A later call replaces the earlier function, and null brings back the logging and dropping of
// relays.
void InstallChatRelay(ChatRelaySendFn send)
{
    s_ChatRelaySend = send;
}

void InstallChatReplies()
{
    InstallReply<&OnRecv_SC_System_Channel_Message>(GameReplies());
}
} // namespace game
