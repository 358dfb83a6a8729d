/*
 * Answers the transfer market's and the event market's requests from per-account rows in the world
 * database. Handlers read the account's state, test the refusals, take the price, write the change
 * back and reply, mostly with a fresh line-up or the card handed over. The line-up is not stored:
 * it is derived from the `turned` flag and the sold rows, so a refresh only flips the flag and
 * deletes those rows. Both season ends are fixed at the account's first look and are shared by the
 * offers shown, the hold price and the event purchases.
 */
#include "tools/servers/TransferMarketReplies.h"

#include <algorithm>
#include <array>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/AccountRows.h" // CountOf
#include "tools/servers/WorldAnswers.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;
using world::Money;

// Requests to buy count slots from 0 to 4, while a hold counts them from 1 to 5 so that 0 can mean
// none.
constexpr int32_t kSlotCount = 5;
// The design data's cards that the event market offers, one per offer, and how many of each; the
// last is sold out.
constexpr int32_t kEventCards[] = {10101, 10102, 10201, 10101, 10102, 10201};
// Applies to each slot by itself: the same card in two slots can be bought this often in both.
constexpr int32_t kEventCount = 3;
// SC_Transfer_Hold's refusal for too few crystals.
constexpr uint8_t kHoldShortage = 'g';
// SC_TransferReload's and SC_TransferSlotPlus's refusals: too little gold, too few crystals, any other.
constexpr int32_t kReloadShortage = 2;
constexpr int32_t kSlotShortage = 1;
constexpr int32_t kRefused = 3;
// A locked slot's price: this many crystals for each slot past the second.
constexpr int64_t kCrystalsPerSlot = 40;
// SC_BuyEventScout's refusal for too few points.
constexpr int32_t kEventShortage = 4;

// The key of account and slot lets a slot be sold once per line-up; a refresh must delete the
// market_sold rows before the slot can sell again. The event's counts have no such reset here.
constexpr const char* kMarketTables = R"sql(
CREATE TABLE IF NOT EXISTS market_state (
    account_id INTEGER PRIMARY KEY,
    open_slots INTEGER NOT NULL,
    free_refreshes INTEGER NOT NULL,
    turned INTEGER NOT NULL,         -- a refresh swaps the two offers' places
    hold_slot INTEGER NOT NULL       -- counted from 1; 0 none
);
CREATE TABLE IF NOT EXISTS market_sold (
    account_id INTEGER NOT NULL,
    slot INTEGER NOT NULL,
    transfer_id INTEGER NOT NULL,
    goods_sid INTEGER NOT NULL,      -- what the buyer got (bought_goods)
    PRIMARY KEY (account_id, slot)
);
CREATE TABLE IF NOT EXISTS market_seasons (
    account_id INTEGER PRIMARY KEY,
    market_ends_at INTEGER NOT NULL, -- the world's clock, in seconds
    event_ends_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS event_scout_bought (
    account_id INTEGER NOT NULL,
    slot INTEGER NOT NULL,
    bought INTEGER NOT NULL,
    PRIMARY KEY (account_id, slot)
);
)sql";

// Passed to each Serve call below, since the handlers use the account's goods as well as the
// market's own tables.
void EnsureMarket(WorldDatabase& db)
{
    db.EnsureTables(kMarketTables);
    EnsureAccountGoods(db);
}

// The defaults are the state of an account that has not opened the market yet; ReadState stores
// them as its first row.
struct MarketState
{
    int64_t openSlots = kMarketOpenSlots;
    int64_t freeRefreshes = kMarketFreeRefreshes;
    bool turned = false;
    int64_t holdSlot = 0;
};

// Inserts the first state when the account has no row, so the read that follows finds one and the
// Step result needs no check.
MarketState ReadState(WorldDatabase& db, int64_t account)
{
    const MarketState first;
    db.Prepare("INSERT OR IGNORE INTO market_state VALUES (?1, ?2, ?3, 0, 0)")
        .BindAll(account, first.openSlots, first.freeRefreshes)
        .Run();
    Statement s =
        db.Prepare("SELECT open_slots, free_refreshes, turned, hold_slot FROM market_state WHERE account_id = ?1");
    s.BindAll(account);
    s.Step();
    return {s.Int(0), s.Int(1), s.Int(2) != 0, s.Int(3)};
}

// An update only, so ReadState must have made the row before. It replaces all four values, so pass
// a state that was just read and then changed.
void WriteState(WorldDatabase& db, int64_t account, const MarketState& state)
{
    db.Prepare("UPDATE market_state SET open_slots = ?2, free_refreshes = ?3, turned = ?4, hold_slot = ?5 "
               "WHERE account_id = ?1")
        .BindAll(account, state.openSlots, state.freeRefreshes, static_cast<int64_t>(state.turned), state.holdSlot)
        .Run();
}

// The ends of the account's market season and event season, set at its first look at either
// market: kMarketSeasonLeft and kEventScoutLeft from then.
struct Seasons
{
    int64_t marketEnds = 0;
    int64_t eventEnds = 0;
};

// Only the first call sets the ends; later inserts are ignored and the stored values come back, so
// the countdown does not restart with each look. `now` is in seconds here.
Seasons SeasonsOf(WorldDatabase& db, int64_t account, int64_t now)
{
    db.Prepare("INSERT OR IGNORE INTO market_seasons VALUES (?1, ?2, ?3)")
        .BindAll(account, now + static_cast<int64_t>(kMarketSeasonLeft), now + static_cast<int64_t>(kEventScoutLeft))
        .Run();
    Statement s = db.Prepare("SELECT market_ends_at, event_ends_at FROM market_seasons WHERE account_id = ?1");
    s.BindAll(account);
    s.Step();
    return {s.Int(0), s.Int(1)};
}

// The seconds from `now` to `end`, none once it is past.
int64_t SecondsLeft(int64_t end, int64_t now)
{
    return std::max<int64_t>(end - now, 0);
}

// The offer of each slot as the line-up stands (0: none, or sold).
std::array<int32_t, kSlotCount> Offers(WorldDatabase& db, int64_t account, const MarketState& state)
{
    // Only the first and third slots ever carry an offer, and `turned` swaps the two; the others
    // stay 0 even when they are open.
    std::array<int32_t, kSlotCount> offers{};
    offers[0] = state.turned ? kMarketOfferB : kMarketOfferA;
    offers[2] = state.turned ? kMarketOfferA : kMarketOfferB;
    // Sold slots are blanked after the line-up is laid out. The range check keeps a stray stored
    // slot from indexing outside the array.
    Statement sold = db.Prepare("SELECT slot FROM market_sold WHERE account_id = ?1");
    sold.BindAll(account);
    while (sold.Step())
        if (sold.Int(0) >= 0 && sold.Int(0) < kSlotCount)
            offers[static_cast<size_t>(sold.Int(0))] = 0;
    return offers;
}

// Builds the whole market view from the stored state, so callers must write their changes first or
// the client is shown the old line-up.
FrameBytes LineUp(WorldDatabase& db, int64_t account, int64_t now)
{
    const MarketState state = ReadState(db, account);
    const std::array<int32_t, kSlotCount> offers = Offers(db, account, state);
    game::SC_TransferUpdate* update = game::SC_TransferUpdate::New();
    update->slot = static_cast<int32_t>(state.openSlots);
    update->reload_free = static_cast<int32_t>(state.freeRefreshes);
    update->reload_remain_next_refill_time = kMarketRefillMs;
    for (int32_t i = 0; i < kSlotCount; ++i)
        update->transfer_id[i] = offers[static_cast<size_t>(i)];
    update->remain_second = static_cast<uint32_t>(SecondsLeft(SeasonsOf(db, account, now).marketEnds, now));
    update->manager_remain_second = kMarketManagerSeasonLeft;
    update->season = kMarketSeason;
    update->hold_slot = static_cast<uint8_t>(state.holdSlot);
    return LoopbackGameServer::Frame(update);
}

// No row means that nothing was bought from this slot yet.
int64_t EventBought(WorldDatabase& db, int64_t account, int32_t slot)
{
    Statement s = db.Prepare("SELECT bought FROM event_scout_bought WHERE account_id = ?1 AND slot = ?2");
    s.BindAll(account, slot);
    return s.Step() ? s.Int(0) : 0;
}

// The last slot is always sold out: with six cards, index 5 gives 5 + 1 >= 6 and so 0. Another
// slot with two bought has 3 - 2 = 1 left.
int32_t EventLeft(WorldDatabase& db, int64_t account, size_t slot)
{
    if (slot + 1 >= std::size(kEventCards))
        return 0;
    return static_cast<int32_t>(kEventCount - EventBought(db, account, static_cast<int32_t>(slot)));
}

// A season that has ended is still described in full, with isOpen false and 0 seconds left; the
// purchase handler makes its own check of the end.
FrameBytes EventOffers(WorldDatabase& db, int64_t account, int64_t now)
{
    game::SC_EventScoutInfo* info = game::SC_EventScoutInfo::New();
    const int64_t left = SecondsLeft(SeasonsOf(db, account, now).eventEnds, now);
    info->isOpen = left > 0;
    info->icon = 1;
    info->remain_second = static_cast<int32_t>(left);
    info->total_second = kEventScoutLength;
    for (size_t i = 0; i < std::size(kEventCards); ++i)
    {
        info->list[i].card_id = kEventCards[i];
        info->list[i].price = kEventScoutPrice;
        info->list[i].remain_count = EventLeft(db, account, i);
    }
    return LoopbackGameServer::Frame(info);
}

// For replies that carry nothing but a result; the type argument picks the message.
template <class Reply> FrameBytes Result(int32_t result)
{
    Reply* reply = Reply::New();
    reply->result = result;
    return LoopbackGameServer::Frame(reply);
}

// What slot `slot` sells: its card and price in GP (none for an empty slot).
struct Offer
{
    int32_t card = 0;
    int64_t price = 0;
};
// An id that is neither offer, such as the 0 of an empty or sold slot, gives card 0, which the
// buyer's check takes as nothing for sale.
Offer OfferOf(int32_t transferId)
{
    if (transferId == kMarketOfferA)
        return {kMarketOfferACard, kMarketOfferAPrice};
    if (transferId == kMarketOfferB)
        return {kMarketOfferBCard, kMarketOfferBPrice};
    return {};
}

// The crystals a hold costs: the season's hours left, halved, both rounded up.
int64_t HoldPrice(int64_t secondsLeft)
{
    // Adding 3599 rounds a started hour up, and adding 1 does the same for the half: 18,001
    // seconds count as 6 hours and cost 3 crystals, 25 hours cost 13.
    const int64_t hours = (secondsLeft + 3599) / 3600;
    return (hours + 1) / 2;
}

// The defaults let a refusal be built from its result alone; a sale passes the new card's sid, its
// id and whether it was new to the account.
std::vector<FrameBytes> Bought(int32_t result, int64_t sid = 0, int32_t card = 0, bool isNew = false)
{
    game::SC_TransferBuy* reply = game::SC_TransferBuy::New();
    reply->result = result;
    reply->type = static_cast<int32_t>(GoodsKind::Card);
    reply->card_sid = sid;
    reply->card_id = card;
    reply->isnewcard = isNew ? 1 : 0;
    return world::One(reply);
}

// Shares its name with world::Held, which reads a balance; this one builds the hold reply, so
// calls for the balance need the `world::` prefix.
std::vector<FrameBytes> Held(uint8_t result, int64_t crystals)
{
    game::SC_Transfer_Hold* reply = game::SC_Transfer_Hold::New();
    reply->result = result;
    reply->remain_cost = crystals;
    return world::One(reply);
}

// The event market's counterpart of Bought: a refusal needs only its result.
std::vector<FrameBytes> Scouted(int32_t result, int32_t card = 0, bool isNew = false)
{
    game::SC_BuyEventScout* reply = game::SC_BuyEventScout::New();
    reply->result = result;
    reply->card_id = card;
    reply->isnewcard = isNew ? 1 : 0;
    return world::One(reply);
}

// Full as soon as the count reaches the capacity, so holding 100 cards with room for 100 already
// refuses a purchase.
bool CardSlotsFull(WorldDatabase& db, int64_t account)
{
    return CountOf(db, AccountList::Cards, account) >= ReadGoods(db, account).cardCapacity;
}
} // namespace

// Registers one handler per request. Each Serve call also gets a second function that sees only
// the request, so it can reply without a database or an account. `clock` is copied into the
// handlers that need the time, as they run long after this function has returned.
void ServeTheTransferMarket(LoopbackGameServer& server, WorldClock clock)
{

    // The request's own answer (result 0) and then the line-up: the client awaits both.
    world::Serve(
        server, MSG_COMMAND::CS_TRANSFER_MARKET, EnsureMarket,
        [clock](WorldDatabase& db, const GameFrame&, int64_t account) {
            return std::vector<FrameBytes>{Result<game::SC_TransferMarket>(0), LineUp(db, account, clock())};
        },
        [](const GameFrame&) { return std::vector<FrameBytes>{Result<game::SC_TransferMarket>(kRefused)}; });
    world::Serve(
        server, MSG_COMMAND::CS_EVENT_SCOUT_INFO, EnsureMarket,
        [clock](WorldDatabase& db, const GameFrame&, int64_t account) {
            return std::vector<FrameBytes>{EventOffers(db, account, clock())};
        },
        [](const GameFrame&) { return world::One(game::SC_EventScoutInfo::New()); });

    // A refresh turns the line-up and puts its sold offers back: a free one while any is left,
    // else one for gold.
    world::Serve(
        server, MSG_COMMAND::CS_TRANSFER_RELOAD, EnsureMarket,
        [clock](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_TransferReload>(request);
            if (asked == nullptr)
                return std::vector<FrameBytes>{Result<game::SC_TransferReload>(kRefused)};
            MarketState state = ReadState(db, account);
            // A free refresh is used only when the client asks for one (usetype 0) and one is
            // left; otherwise gold is taken, also when a free one remains but was not asked for.
            // Nothing has been written yet if the gold is short.
            if (asked->usetype == 0 && state.freeRefreshes > 0)
                --state.freeRefreshes;
            else if (!world::Spend(db, account, Money::Gold, kMarketRefreshGold))
                return std::vector<FrameBytes>{Result<game::SC_TransferReload>(kReloadShortage)};
            state.turned = !state.turned;
            // The hold belonged to an offer that has now changed places, so it is dropped without
            // giving crystals back.
            state.holdSlot = 0;
            WriteState(db, account, state);
            // Has to happen before LineUp is built, or the sold offers would still show as empty.
            db.Prepare("DELETE FROM market_sold WHERE account_id = ?1").BindAll(account).Run();
            return std::vector<FrameBytes>{Result<game::SC_TransferReload>(0), LineUp(db, account, clock())};
        },
        [](const GameFrame&) { return std::vector<FrameBytes>{Result<game::SC_TransferReload>(kRefused)}; });

    world::Serve(
        server, MSG_COMMAND::CS_TRANSFER_SLOT_PLUS, EnsureMarket,
        [clock](WorldDatabase& db, const GameFrame&, int64_t account) {
            MarketState state = ReadState(db, account);
            // Checked before the crystals are taken, so a full market costs nothing.
            if (state.openSlots >= kSlotCount)
                return std::vector<FrameBytes>{Result<game::SC_TransferSlotPlus>(kRefused)};
            // The price goes by the slots open before this one: with three open the fourth costs
            // 40 * (3 - 2) = 40, with four open the fifth costs 80.
            if (!world::Spend(db, account, Money::Crystals, kCrystalsPerSlot * (state.openSlots - 2)))
                return std::vector<FrameBytes>{Result<game::SC_TransferSlotPlus>(kSlotShortage)};
            ++state.openSlots;
            WriteState(db, account, state);
            return std::vector<FrameBytes>{Result<game::SC_TransferSlotPlus>(0), LineUp(db, account, clock())};
        },
        [](const GameFrame&) { return std::vector<FrameBytes>{Result<game::SC_TransferSlotPlus>(kRefused)}; });

    world::Serve(
        server, MSG_COMMAND::CS_TRANSFER_BUY, EnsureMarket,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_TransferBuy>(request);
            // The index is used on the offers array further down, so anything outside 0 to 4 has
            // to be turned away first.
            if (asked == nullptr || asked->index < 0 || asked->index >= kSlotCount)
                return Bought(kMarketSold);
            const MarketState state = ReadState(db, account);
            // A locked slot is treated as an empty one, so its offer cannot be bought before the
            // slot is opened.
            const int32_t transferId =
                asked->index < state.openSlots ? Offers(db, account, state)[static_cast<size_t>(asked->index)] : 0;
            const Offer offer = OfferOf(transferId);
            if (offer.card == 0)
                return Bought(kMarketSold);
            // Tested before the price is taken, so a player without room for the card keeps the
            // GP.
            if (CardSlotsFull(db, account))
                return Bought(kMarketFull);
            AccountGoods goods = ReadGoods(db, account);
            if (goods.gp < offer.price)
                return Bought(1);
            goods.gp -= offer.price;
            // Written back before the card is added, so this copy of the goods cannot later
            // overwrite anything that step may store.
            WriteGoods(db, account, goods);
            // Must be asked before the card is added, since afterwards the account holds it in any
            // case.
            const bool isNew = !HoldsGoods(db, account, GoodsKind::Card, offer.card);
            const int64_t sid = AddBoughtGoods(db, account, GoodsKind::Card, offer.card, "market");
            // From here on Offers shows the slot as empty, until a refresh deletes the row.
            db.Prepare("INSERT INTO market_sold (account_id, slot, transfer_id, goods_sid) VALUES (?1, ?2, ?3, ?4)")
                .BindAll(account, asked->index, transferId, sid)
                .Run();
            // A held slot that is sold is held no longer.
            if (state.holdSlot == asked->index + 1)
            {
                MarketState after = state;
                after.holdSlot = 0;
                WriteState(db, account, after);
            }
            // The GP left goes ahead of the purchase's reply: the market and the lobby show the counter.
            std::vector<FrameBytes> frames = {GpLeft(db, account)};
            for (FrameBytes& frame : Bought(0, sid, offer.card, isNew))
                frames.push_back(std::move(frame));
            // The card itself follows the reply that names its sid.
            frames.push_back(HandOverCard(db, account, sid, offer.card));
            return frames;
        },
        [](const GameFrame&) { return Bought(kRefused); });

    world::Serve(
        server, MSG_COMMAND::CS_TRANSFER_HOLD, EnsureMarket,
        [clock](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_Transfer_Hold>(request);
            // Read first because each refusal reports the crystals the player still has.
            const int64_t crystals = world::Held(db, account, Money::Crystals);
            if (asked == nullptr || asked->hold_slot > kSlotCount)
                return Held(kMarketNoOffer, crystals);
            MarketState state = ReadState(db, account);
            // A hold_slot of 0 releases the hold: it skips the checks and the price and goes
            // straight to the write.
            if (asked->hold_slot != 0)
            {
                const size_t slot = static_cast<size_t>(asked->hold_slot - 1);
                // The held slot must be open and still have its offer; slot 3 in the request is
                // index 2 here.
                if (static_cast<int64_t>(slot) >= state.openSlots || Offers(db, account, state)[slot] == 0)
                    return Held(kMarketNoOffer, crystals);
                // A hold lasts to the season's end: once it has come there is nothing left to hold for.
                const int64_t now = clock();
                const int64_t left = SecondsLeft(SeasonsOf(db, account, now).marketEnds, now);
                if (left == 0)
                    return Held(kHoldSeasonEnded, crystals);
                // The last check before the state changes, so crystals are taken only for a hold
                // that is then stored.
                if (!world::Spend(db, account, Money::Crystals, HoldPrice(left)))
                    return Held(kHoldShortage, crystals);
            }
            state.holdSlot = asked->hold_slot;
            WriteState(db, account, state);
            // The balance is read again because the price may have been taken since the first
            // read.
            return Held(0, world::Held(db, account, Money::Crystals));
        },
        [](const GameFrame&) { return Held(kMarketNoOffer, 0); });

    world::Serve(
        server, MSG_COMMAND::CS_BUY_EVENT_SCOUT, EnsureMarket,
        [clock](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_BuyEventScout>(request);
            const int64_t now = clock();
            // The season is tested before the request itself, so once it has ended even a
            // malformed request gets that answer.
            if (SecondsLeft(SeasonsOf(db, account, now).eventEnds, now) == 0)
                return Scouted(kEventSeasonEnded);
            // The tests run from left to right: the slot must be within the card list before
            // EventLeft looks up its count.
            if (asked == nullptr || asked->slot < 0 || asked->slot >= static_cast<int32_t>(std::size(kEventCards)) ||
                EventLeft(db, account, static_cast<size_t>(asked->slot)) < 1)
                return Scouted(kMarketSold);
            if (CardSlotsFull(db, account))
                return Scouted(kMarketFull);
            // These cards cost event points and not GP; as in the market, the points are taken and
            // stored before the card is added.
            AccountGoods goods = ReadGoods(db, account);
            if (goods.eventPoints < kEventScoutPrice)
                return Scouted(kEventShortage);
            goods.eventPoints -= kEventScoutPrice;
            WriteGoods(db, account, goods);
            const int32_t card = kEventCards[asked->slot];
            // Has to be known before the card is added, or it would never count as new.
            const bool isNew = !HoldsGoods(db, account, GoodsKind::Card, card);
            const int64_t sid = AddBoughtGoods(db, account, GoodsKind::Card, card, "event scout");
            // The first purchase of a slot creates its row with 1 and each later one adds 1, which
            // is the count EventLeft subtracts.
            db.Prepare("INSERT INTO event_scout_bought (account_id, slot, bought) VALUES (?1, ?2, 1) "
                       "ON CONFLICT (account_id, slot) DO UPDATE SET bought = bought + 1")
                .BindAll(account, asked->slot)
                .Run();
            std::vector<FrameBytes> frames = Scouted(0, card, isNew);
            frames.push_back(HandOverCard(db, account, sid, card));
            return frames;
        },
        [](const GameFrame&) { return Scouted(kRefused); });
}
} // namespace servers
