/*
 * Answers the gacha page and draw requests from the account's row in gacha_state. A draw is
 * checked and paid for first, then each card is picked from a deterministic stream, stored and
 * reported, and the changed state is written back once at the end. The counters therefore live in
 * a local GachaState during the draw, and a refusal returns before that write. The handlers
 * installed at the end supply the server's clock and pass the held cards on after a draw request.
 */
#include "tools/servers/GachaWorld.h"

#include <algorithm>
#include <iterator>

#include "game/messages/GachaMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/CardGrowthAnswers.h" // CardAnswer
#include "tools/servers/GachaAnswers.h"
#include "tools/servers/TutorialScreenReplies.h" // kRoadDrawnCardId, kRoadFirstDrawnHandle
#include "tools/servers/WorldAnswers.h"
#include "tools/servers/WorldDatabase.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;
using world::Money;

// CS_Gacha's kinds.
constexpr int32_t kByCrystals = 1;
constexpr int32_t kByFriendPoints = 2;
constexpr int32_t kByTicket = 3;
constexpr int32_t kFreeRare = 5;
constexpr int32_t kFreeFriend = 6;
// SC_Gacha's presentation of the screen's draws: a rare draw (its 3-star cards with the GP bonus), or
// any other value, a friend draw's (no bonus).
constexpr uint8_t kRarePresentation = 0;
constexpr uint8_t kFriendPresentation = 2;
// The normal tutorial's closing step: a draw before it is the tutorial's.
constexpr int32_t kTutorialEnd = 102;
constexpr int64_t kMsPerSecond = 1000;
constexpr int32_t kShareWhole = 100000; // a share of 100 %, in thousandths of a percent

// The design data's rare gacha rows (GRCs, the event's table) with their characters' rarities.
struct PoolCard
{
    int32_t character;
    int32_t rarity;
};
// Every band BandOf can return (3, 4 and 5) needs at least one row here, because CardOfBand takes
// a remainder by the number of matches.
constexpr PoolCard kPool[] = {{10101, 5}, {10102, 6}, {10201, 4}, {10301, 3}};

// A step of the account's draw stream (SplitMix64 on the account and its place): the same draws of
// the same account give the same cards.
uint64_t StreamAt(int64_t account, int64_t place)
{
    // The arithmetic is unsigned so that overflow wraps, which the mixing relies on. Changing a
    // constant or a shift changes the cards of every later draw of every account.
    uint64_t z = static_cast<uint64_t>(account) * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(place) + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The rarity band a roll falls in: 5 (5 stars and more), 4 or 3.
int32_t BandOf(uint64_t roll, bool rare, bool pity)
{
    if (pity)
        return 5;
    // For a rare draw, shares 0 to 2499 give band 5, 2500 to 17499 band 4 and the rest band 3. For
    // a friend draw the first range is empty, so 0 to 14999 give band 4.
    const int32_t share = static_cast<int32_t>(roll % kShareWhole);
    if (rare && share < kShareOf5)
        return 5;
    if (share < (rare ? kShareOf5 : 0) + kShareOf4)
        return 4;
    return 3;
}

// Picks evenly among the band's cards, with band 5 also taking rarities above 5. The upper half of
// the roll chooses the card: in band 5 an even value gives 10101 and an odd one 10102.
int32_t CardOfBand(int32_t band, uint64_t roll)
{
    std::vector<int32_t> cards;
    for (const PoolCard& card : kPool)
        if ((band == 5 && card.rarity >= 5) || card.rarity == band)
            cards.push_back(card.character);
    return cards[(roll >> 32) % cards.size()];
}

// A character outside the pool has rarity 0, so it counts as a draw without a 5-star card and
// brings no notice.
int32_t RarityOf(int32_t character)
{
    const PoolCard* card = std::find_if(std::begin(kPool), std::end(kPool),
                                        [character](const PoolCard& c) { return c.character == character; });
    return card != std::end(kPool) ? card->rarity : 0;
}

// Rounds up, so a wait never shows as 0 before the draw is due: 1 ms left gives 1 second, 1001 ms
// gives 2. A time already reached gives 0.
int32_t SecondsUntil(int64_t at, int64_t now)
{
    return at > now ? static_cast<int32_t>((at - now + kMsPerSecond - 1) / kMsPerSecond) : 0;
}

std::vector<FrameBytes> Fail(int32_t result)
{
    return {GachaFailAnswer(result)};
}
} // namespace

// An account without a row gets the struct's defaults: the first tickets, and both free draws due
// since time 0. The selected columns stand in the order of GachaState's members, because the row
// is assigned by position.
GachaState ReadGachaState(WorldDatabase& db, int64_t account)
{
    GachaState state;
    Statement s = db.Prepare(
        "SELECT tickets, not_level5, rare_free_at, friend_free_at, drawn FROM gacha_state WHERE account = ?1");
    s.BindAll(account);
    if (s.Step())
        state = {s.Int(0), s.Int(1), s.Int(2), s.Int(3), s.Int(4)};
    return state;
}

// Inserts the account's row at its first write and overwrites it afterwards. All fields are
// replaced, so the state passed in must come from ReadGachaState within the same transaction, or
// changes made between are lost.
void WriteGachaState(WorldDatabase& db, int64_t account, const GachaState& state)
{
    db.Prepare("INSERT INTO gacha_state (account, tickets, not_level5, rare_free_at, friend_free_at, drawn) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (account) DO UPDATE SET tickets = ?2, "
               "not_level5 = ?3, rare_free_at = ?4, friend_free_at = ?5, drawn = ?6")
        .BindAll(account, state.tickets, state.notLevel5, state.rareFreeAt, state.friendFreeAt, state.drawn)
        .Run();
}

std::vector<FrameBytes> AnswerGachaPage(WorldDatabase& db, int64_t account, int64_t now)
{
    const GachaState state = ReadGachaState(db, account);
    game::SC_Gacha_Page* page = game::SC_Gacha_Page::New();
    page->index = kGachaEvent;
    page->event_manager = 0;
    // 3600 seconds times 24, so the event always shows a full day left, whenever the page is asked
    // for.
    page->remain_second = kFreeDrawSeconds * 24;
    page->premium_free_remain_second = SecondsUntil(state.rareFreeAt, now);
    page->buddypoint_free_remain_second = SecondsUntil(state.friendFreeAt, now);
    page->not_level5_count = static_cast<int32_t>(state.notLevel5);
    page->per_level_5 = kShareOf5;
    page->per_level_4 = kShareOf4;
    return {GachaTicketAnswer(static_cast<int32_t>(state.tickets)), LoopbackGameServer::Frame(page)};
}

// Every refusal comes before the state is written and before a card is added. The ticket, the
// counter and the free times change only in the local copy until WriteGachaState, so a refused
// request leaves the row as it was.
std::vector<FrameBytes> AnswerGachaDraw(WorldDatabase& db, const GameFrame& request, int64_t account, int64_t now)
{
    const auto* asked = world::Asked<game::CS_Gacha>(request);
    const std::optional<AccountBasics> basics = ReadAccount(db, account);
    if (asked == nullptr || !basics.has_value() || (asked->count != 1 && asked->count != 10))
        return Fail(kGachaRefused);
    const bool single = asked->count == 1;
    const int32_t cards = single ? 1 : kCardsOfTen;
    GachaState state = ReadGachaState(db, account);
    // Both are taken from the state as read, before the switch and the new due times change it. A
    // time equal to now counts as due.
    const bool rareFreeDue = state.rareFreeAt <= now;
    const bool friendFreeDue = state.friendFreeAt <= now;
    const bool tutorial = basics->tutorial < kTutorialEnd;
    bool rare = true;
    bool ticketSpent = false;
    bool freeTaken = false;
    // Checked before anything is spent, for the whole batch: with 95 cards held and room for 100,
    // a single draw passes and a draw of ten is refused without a charge.
    if (CountOf(db, AccountList::Cards, account) + cards > ReadGoods(db, account).cardCapacity)
        return Fail(kGachaInventoryFull);
    switch (asked->type)
    {
        case kByCrystals:
            // A single crystal draw uses up the free rare draw when that is due and costs nothing.
            // A draw of ten always pays, 10 times 30 crystals, and leaves the free draw waiting.
            if (single && rareFreeDue)
                freeTaken = true;
            else if (!world::Spend(db, account, Money::Crystals, static_cast<int64_t>(asked->count) * kCrystalsPerDraw))
                return Fail(kGachaShortOfCrystals);
            break;
        case kByFriendPoints:
            rare = false;
            if (!world::Spend(db, account, Money::FriendPoints,
                              static_cast<int64_t>(asked->count) * kFriendPointsPerDraw))
                return Fail(kGachaShortOfFriendPoints);
            break;
        case kByTicket:
            if (!single || state.tickets < 1)
                return Fail(kGachaRefused);
            --state.tickets;
            ticketSpent = true;
            break;
        case kFreeRare:
            if (!single || !rareFreeDue)
                return Fail(kGachaRefused);
            freeTaken = true;
            break;
        case kFreeFriend:
            if (!single || !friendFreeDue)
                return Fail(kGachaRefused);
            rare = false;
            freeTaken = true;
            break;
        default: return Fail(kGachaRefused);
    }
    // The new wait runs from now, not from the old due time, so free draws left unused do not add
    // up.
    if (freeTaken)
        (rare ? state.rareFreeAt : state.friendFreeAt) = now + kFreeDrawSeconds * kMsPerSecond;

    // Handles continue above the highest one held, and start at kRoadFirstDrawnHandle when all
    // held handles lie below it. Holding that handle itself makes the next card's handle one
    // higher.
    int64_t nextHandle = kRoadFirstDrawnHandle;
    for (const game::BasicCard& held : HeldCardsOf(db, account))
        nextHandle = std::max(nextHandle, held.iHandle + 1);
    std::vector<FrameBytes> frames;
    std::vector<DrawnCard> drawn;
    std::vector<FrameBytes> notices;
    for (int32_t i = 0; i < cards; ++i)
    {
        // The place advances for each card, the tutorial's and the friend draws' too, so no roll
        // of the stream is used twice.
        const uint64_t roll = StreamAt(account, state.drawn++);
        int32_t character = kRoadDrawnCardId;
        if (!tutorial)
        {
            // The guarantee looks at the draw about to happen: with 42 rare draws since the last
            // 5-star card, 42 + 1 reaches 43 and this one is forced to band 5.
            const int32_t band = BandOf(roll, rare, rare && state.notLevel5 + 1 >= kPityDraws);
            character = CardOfBand(band, roll);
        }
        // Friend draws leave the counter alone. It is updated card by card, so the guarantee can
        // fall inside a batch: starting at 40, the third of ten cards is forced and resets it, and
        // seven lesser cards after it leave it at 7.
        if (rare)
            state.notLevel5 = RarityOf(character) >= 5 ? 0 : state.notLevel5 + 1;
        game::BasicCard card{};
        card.iHandle = nextHandle++;
        card.iId = character;
        card.iLv = 1;
        // Asked before the card is added, or it would find itself and never be new. Of two equal
        // cards in one batch, only the first can be new.
        const bool isNew = !HoldsCardOf(db, account, character);
        AddHeldCard(db, account, card);
        frames.push_back(CardAnswer(kCardAdded, card));
        drawn.push_back({card.iId, card.iHandle, isNew});
        if (!tutorial && RarityOf(character) >= 5)
            notices.push_back(GachaGainNotice(basics->nickname, asked->type, card));
    }
    // Written once after the loop, as the place, the counter, the ticket and the free times are
    // all final by then.
    WriteGachaState(db, account, state);
    if (ticketSpent)
        frames.push_back(GachaTicketAnswer(static_cast<int32_t>(state.tickets)));
    if (freeTaken)
        frames.push_back(
            GachaCooltimeAnswer(SecondsUntil(state.rareFreeAt, now), SecondsUntil(state.friendFreeAt, now)));
    // Sent behind the card frames, so the client has been told of each held card before the result
    // names its handle.
    frames.push_back(
        GachaDrawAnswer(rare ? kRarePresentation : kFriendPresentation, drawn, static_cast<int32_t>(state.notLevel5)));
    // Each 5-star card (or better) drawn is announced: its notice goes to the player who drew it.
    frames.insert(frames.end(), notices.begin(), notices.end());
    return frames;
}

// The server is captured by reference and must outlive its handlers, while the callback is copied
// into them. An empty callback is allowed and skips the reading of the cards.
void ServeTheGacha(LoopbackGameServer& server, std::function<void(const std::vector<game::BasicCard>&)> drawn)
{
    world::Serve(
        server, MSG_COMMAND::CS_GACHA_PAGE, EnsureAccountGoods,
        [&server](WorldDatabase& db, const GameFrame&, int64_t account) {
            return AnswerGachaPage(db, account, server.Now());
        },
        [](const GameFrame&) { return Fail(kGachaRefused); });
    world::Serve(
        server, MSG_COMMAND::CS_GACHA, EnsureAccountGoods,
        [&server, drawn](WorldDatabase& db, const GameFrame& request, int64_t account) {
            std::vector<FrameBytes> frames = AnswerGachaDraw(db, request, account, server.Now());
            if (drawn)
            {
                // The cards are read while the database is at hand and captured by value, since
                // the callback runs later, after the commit. A refused draw comes through here too
                // and reports the holdings unchanged.
                std::vector<game::BasicCard> held = HeldCardsOf(db, account);
                world::AfterCommit([drawn, held] { drawn(held); });
            }
            return frames;
        },
        [](const GameFrame&) { return Fail(kGachaRefused); });
}
} // namespace servers
