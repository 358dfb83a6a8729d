/*
 * Builds the frames of the gacha answers: each function creates one message, fills its fields from
 * the arguments and has LoopbackGameServer turn it into a frame. Nothing is read from or kept in a
 * database here, so the callers must bring counters, waits and cards already worked out. Only the
 * draw and the gain notice do more than copy, since they fit their input to what the message can
 * hold.
 */
#include "tools/servers/GachaAnswers.h"

#include <algorithm>

#include "game/messages/ChatMessages.gen.h"
#include "game/messages/GachaMessages.gen.h"

namespace servers
{
namespace
{
// The event's length: long enough for any test to finish before it ends.
constexpr int32_t kEventSeconds = 3600;
constexpr int32_t kNoFeaturedManager = 0;
constexpr size_t kDrawPlaces = 11;
} // namespace

FrameBytes GachaPageAnswer(int32_t index, int32_t freeInSeconds, int32_t notLevel5Count, int32_t perLevel5,
                           int32_t perLevel4)
{
    game::SC_Gacha_Page* page = game::SC_Gacha_Page::New();
    page->index = index;
    page->event_manager = kNoFeaturedManager;
    page->remain_second = kEventSeconds;
    // One wait serves both free draws here, so they always show as due together.
    page->premium_free_remain_second = freeInSeconds;
    page->buddypoint_free_remain_second = freeInSeconds;
    page->not_level5_count = notLevel5Count;
    page->per_level_5 = perLevel5;
    page->per_level_4 = perLevel4;
    return LoopbackGameServer::Frame(page);
}

FrameBytes GachaTicketAnswer(int32_t tickets)
{
    game::SC_UpdateGachaTicket* update = game::SC_UpdateGachaTicket::New();
    update->ticket = tickets;
    return LoopbackGameServer::Frame(update);
}

FrameBytes GachaCooltimeAnswer(int32_t rareInSeconds, int32_t friendInSeconds)
{
    game::SC_Gacha_Cooltime_Update* update = game::SC_Gacha_Cooltime_Update::New();
    update->premium_free_remain_second = rareInSeconds;
    update->buddypoint_free_remain_second = friendInSeconds;
    return LoopbackGameServer::Frame(update);
}

FrameBytes GachaFailAnswer(int32_t result)
{
    game::SC_GachaFail* fail = game::SC_GachaFail::New();
    fail->result = result;
    return LoopbackGameServer::Frame(fail);
}

FrameBytes GachaDrawAnswer(uint8_t gachaType, const std::vector<DrawnCard>& cards, int32_t notLevel5Count)
{
    game::SC_Gacha* draw = game::SC_Gacha::New();
    // Cards past the last place are dropped, and the count sent is the capped one, so it matches
    // the filled entries: 12 cards give a count of 11.
    const size_t count = std::min(cards.size(), kDrawPlaces);
    draw->gacha_type = gachaType;
    draw->count = static_cast<int32_t>(count);
    draw->not_level5_count = notLevel5Count;
    for (size_t i = 0; i < count; ++i)
    {
        draw->info[i].card_id = cards[i].cardId;
        draw->info[i].card_sid = cards[i].cardSid;
        draw->info[i].isnewcard = cards[i].isNew ? 1 : 0;
    }
    return LoopbackGameServer::Frame(draw);
}
FrameBytes GachaGainNotice(const std::string& nickname, int32_t drawKind, const game::BasicCard& card)
{
    game::SC_System_Channel_Message* notice = game::SC_System_Channel_Message::New();
    // The nickname as far as the field holds it, ending on a whole character.
    size_t length = std::min(nickname.size(), sizeof(notice->nickname.bytes));
    // A byte of the form 10xxxxxx continues a UTF-8 character, so a cut in front of one would
    // split it. With room for 4 bytes and two 3-byte characters, the cut moves from 4 back to 3. A
    // nickname that fits whole skips the loop.
    while (length > 0 && length < nickname.size() && (static_cast<uint8_t>(nickname[length]) & 0xC0) == 0x80)
        --length;
    notice->nickname.SetBytes(std::string_view(nickname).substr(0, length));
    notice->get_type = kGachaGainPath;
    notice->get = 1;
    notice->param = drawKind;
    // Value-initialised, so the fields beside basic_card go out as zeros.
    game::BasicCardEx record{};
    record.basic_card = card;
    return LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(notice), std::vector<game::BasicCardEx>{record});
}
} // namespace servers
