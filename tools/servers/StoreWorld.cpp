/*
 * Pays a device-store purchase, posted as JSON, into a signed-in player's account, and offers
 * accounts a daily package after a match. A purchase is parsed, matched to a crystal row and its
 * price record, checked against the open game connection's session, then paid in one database
 * transaction; the resulting frames are pushed to the player after it. The two halves meet in
 * daily_package_offers: the match handler writes the day's offer and the purchase path marks it
 * bought. The store_transactions row keeps a repeated transaction id from paying twice, so its
 * check and the payment must stay in the same transaction.
 */
#include "tools/servers/StoreWorld.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/messages/AccountMessages.gen.h" // SC_UpdateSTSP
#include "game/messages/GachaMessages.gen.h"   // SC_UpdateBuddyPoint
#include "game/messages/ShopMessages.gen.h"    // CS_MatchPackage, SC_MatchPackage
#include "tools/content/DailyPackageRows.h"
#include "tools/content/MatchRewardRows.h" // the card boxes' cards
#include "tools/servers/AccountGoods.h"    // MoneyLeft, GpLeft, AddBoughtGoods
#include "tools/servers/AccountRows.h"     // PackageOffersOf
#include "tools/servers/BuffWorld.h"
#include "tools/servers/DesignElements.h"
#include "tools/servers/GachaAnswers.h" // GachaTicketAnswer
#include "tools/servers/GachaWorld.h"   // the tickets held
#include "tools/servers/ItemBoxes.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/ThirtyDaysPass.h"
#include "tools/servers/WorldAnswers.h" // world::Pay
#include "tools/servers/WorldDatabase.h"

namespace servers
{
namespace
{
// The primary keys carry the rules: one row per transaction id means one payment for it, and one
// row per account and day means a single daily offer, whichever package it holds.
constexpr const char* kStoreTables = R"sql(
CREATE TABLE IF NOT EXISTS store_transactions (
    transaction_id TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL,
    product TEXT NOT NULL,
    crystals INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS daily_package_offers (
    account_id INTEGER NOT NULL,
    day INTEGER NOT NULL,            -- UTC days since 1970-01-01
    package INTEGER NOT NULL,
    bought INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account_id, day)
) WITHOUT ROWID;
)sql";

// Server ms divided by this give the UTC day number under which an offer is both made and bought:
// 172,799,999 ms is still day 1, 172,800,000 ms is day 2.
constexpr int64_t kDayMs = 24LL * 3600 * 1000;

void EnsureStoreTables(WorldDatabase& db)
{
    db.EnsureTables(kStoreTables);
}

// Takes the day's purchase of the daily package offered to the account today, when it holds the
// product `crystal`: false (nothing changed) when none was offered today, it was bought, or it does
// not hold the product.
bool TakeDailyOffer(WorldDatabase& db, int64_t account, int32_t crystal, int64_t now)
{
    // An offer lapses at UTC midnight without any cleanup: the lookup uses today's day number,
    // which yesterday's row no longer matches.
    Statement offered =
        db.Prepare("SELECT package FROM daily_package_offers WHERE account_id = ?1 AND day = ?2 AND bought = 0");
    offered.BindAll(account, now / kDayMs);
    if (!offered.Step())
        return false;
    const content::dailypackages::DailyPackageRow* row =
        content::dailypackages::FindDailyPackage(static_cast<int32_t>(offered.Int(0)));
    // The stored package may have no row in the design data, and a product of another package must
    // not use up today's offer; both cases leave the row unbought.
    if (row == nullptr ||
        std::find(std::begin(row->products), std::end(row->products), crystal) == std::end(row->products))
        return false;
    db.Prepare("UPDATE daily_package_offers SET bought = 1 WHERE account_id = ?1 AND day = ?2")
        .BindAll(account, now / kDayMs)
        .Run();
    return true;
}

// A refusal is still HTTP 200 with its code in the body's result; 400 is kept for a body that
// cannot be read as a purchase.
StoreAnswer Refused(int result, const char* why)
{
    return {200, nlohmann::json{{"result", result}, {"error", why}}.dump()};
}

// Copies the first record with this id; when there is none the caller answers that the product is
// unknown.
std::optional<game::BasicCash> PriceRecordOf(const std::vector<game::BasicCash>& prices, int32_t crystal)
{
    for (const game::BasicCash& cash : prices)
        if (cash.id == crystal)
            return cash;
    return std::nullopt;
}

// Takes one purchase of `package` from the account's offers at `now`: false (nothing changed) when
// the package is not on offer. `first` says whether the bonus package's first purchase was open (it is
// closed by the first-purchase product).
bool TakeOffer(WorldDatabase& db, int64_t account, int32_t package, bool firstPurchaseProduct, int64_t now, bool& first)
{
    // The pass is kept in its own table and not among the offers, so StartPass decides alone here,
    // and `first` keeps the value the caller gave it.
    if (package == kThirtyDaysPackage)
        return StartPass(db, account, now);
    PackageOffers offers = PackageOffersOf(db, account);
    // The end is exclusive: an offer whose endsAt equals `now` is already over.
    const auto offer = std::find_if(offers.offers.begin(), offers.offers.end(), [&](const PackageOffer& o) {
        return o.package == package && o.buysLeft > 0 && o.endsAt > now;
    });
    if (offer == offers.offers.end())
        return false;
    offer->buysLeft -= 1;
    // All three conditions are needed for the extra boxes. Any other purchase still uses up one
    // buy but leaves the first purchase open.
    first = firstPurchaseProduct && package == kBonusPackage && offers.bonusFirstPurchase;
    if (first)
        offers.bonusFirstPurchase = false;
    // The lowered count and the closed first purchase are stored together, and only once the offer
    // is known to be valid.
    SetPackageOffersOf(db, account, offers);
    return true;
}

// Pays the price record's goods into the account (inside the caller's transaction): the frames that
// tell the client, cards first, then its counters and money.
std::vector<FrameBytes> PayGoods(WorldDatabase& db, int64_t account, const game::BasicCash& price, bool pass,
                                 bool first, int64_t now)
{
    using world::Money;
    // The frames are only collected here, in the order the client is to get them; the caller sends
    // them after the transaction.
    std::vector<FrameBytes> frames;
    // A card is held by the buying account itself (a second device's account too), level 1.
    const auto giveCard = [&](int32_t card) { frames.push_back(GiveHeldCard(db, account, card, "store")); };
    // Deals the box's cards in turn and starts over at the end: five openings of a box with three
    // cards give cards 0, 1, 2, 0, 1. The empty check also keeps the modulo from dividing by zero.
    const auto openBoxes = [&](uint32_t box, int count) {
        const std::vector<int32_t> cards = content::matchrewards::BoxCardsOf(static_cast<int32_t>(box));
        for (int n = 0; n < count && !cards.empty(); ++n)
            giveCard(cards[static_cast<size_t>(n) % cards.size()]);
    };
    // A card id of 0 marks an unused entry, whatever count stands beside it.
    for (size_t i = 0; i < std::size(price.card_id); ++i)
        for (int n = 0; n < price.card_cnt[i] && price.card_id[i] != 0; ++n)
            giveCard(static_cast<int32_t>(price.card_id[i]));
    for (size_t i = 0; i < std::size(price.card_box); ++i)
        if (price.card_box[i] != 0)
            openBoxes(price.card_box[i], price.card_box_count[i]);
    if (first && price.first_buy_box_id != 0)
        openBoxes(price.first_buy_box_id, price.first_buy_box_count);
    // The item boxes, each opened into its stone (the purchase was refused when they do not fit).
    for (size_t i = 0; i < std::size(price.item_box); ++i)
        if (price.item_box[i] != 0)
            if (std::optional<OpenedBoxes> opened =
                    OpenItemBoxes(db, account, static_cast<int32_t>(price.item_box[i]), price.item_box_count[i]))
                frames.insert(frames.end(), opened->told.begin(), opened->told.end());

    // The pass's bonus is the crystals of each of its days, paid as they are collected.
    world::Pay(db, account, Money::Crystals, static_cast<int64_t>(price.stone) + (pass ? 0 : price.bonus));
    world::Pay(db, account, Money::Gold, price.gold);
    world::Pay(db, account, Money::DimensionStones, price.chawonsuk);
    // A zero amount changes nothing and sends no frame; the tickets, friend points and buff below
    // follow the same rule.
    if (price.gp != 0)
    {
        ChangeGoods(db, account, [&](AccountGoods& goods) { goods.gp += price.gp; });
        frames.push_back(GpLeft(db, account));
    }
    if (price.ticket != 0)
    {
        // The gacha state is read, raised and written back as a whole, and the frame carries the
        // new total, not the number bought.
        GachaState gacha = ReadGachaState(db, account);
        gacha.tickets += price.ticket;
        WriteGachaState(db, account, gacha);
        frames.push_back(GachaTicketAnswer(static_cast<int32_t>(gacha.tickets)));
    }
    if (price.fp != 0)
    {
        world::Pay(db, account, Money::FriendPoints, price.fp);
        game::SC_UpdateBuddyPoint* points = game::SC_UpdateBuddyPoint::New();
        // Read after the payment, because the client is told its balance and not the gain.
        points->buddy_point = world::Held(db, account, Money::FriendPoints);
        frames.push_back(LoopbackGameServer::Frame(points));
    }
    // Widened to 64 bits before multiplying, so a large pack cannot overflow 32 bits; an amount of
    // 60 with a count of 3 gives 180.
    const int64_t stamina = static_cast<int64_t>(price.st) * price.st_cnt;
    const int64_t vorn = static_cast<int64_t>(price.bp) * price.bp_cnt;
    // One frame reports both counters, so either amount is enough to enter, and the other may be
    // zero here.
    if (stamina != 0 || vorn != 0)
    {
        PayReward(db, account, RewardKind::Stamina, stamina, "store");
        ChangeGoods(db, account, [&](AccountGoods& goods) { goods.vorn += vorn; });
        // Read only after both payments, so the frame's totals include them.
        const std::optional<AccountBasics> basics = ReadAccount(db, account);
        const AccountGoods goods = ReadGoods(db, account);
        game::SC_UpdateSTSP* counts = game::SC_UpdateSTSP::New();
        counts->max_stamina = basics ? basics->maxStamina : 0;
        counts->stamina = basics ? basics->stamina : 0;
        counts->max_vorn = static_cast<int32_t>(goods.maxVorn);
        counts->vorn = static_cast<int32_t>(goods.vorn);
        // The wait is counted from `now` and is never below 0: a staminaNextAt of now + 90,000
        // gives 90,000, while a moment already passed, or none set, gives 0.
        counts->stamimna_remain_next_refill_time =
            basics && basics->staminaNextAt != 0
                ? static_cast<int32_t>(std::max<int64_t>(basics->staminaNextAt - now, 0))
                : 0;
        frames.push_back(LoopbackGameServer::Frame(counts));
    }
    if (price.buff != 0)
    {
        EnsureBuffs(db);
        // A buff whose count is 0 is still granted once. The grant takes its time in seconds,
        // hence now / 1000, and one that returns no frame adds none.
        for (uint32_t n = 0; n < std::max<uint32_t>(price.buff_cnt, 1); ++n)
            if (std::optional<FrameBytes> told = GrantBuff(db, account, static_cast<int32_t>(price.buff), now / 1000))
                frames.push_back(std::move(*told));
    }
    // Money goes last, when all payments above are done, so these frames show the final balances.
    for (FrameBytes& frame : MoneyLeft(db, account))
        frames.push_back(std::move(frame));
    return frames;
}
} // namespace

// Turns the time into a weekday bit and takes the first daily package row set for exactly that
// bit.
int32_t DailyPackageOn(int64_t nowMs)
{
    // 1970-01-01 was a Thursday: day d's weekday from Sunday is (d + 4) mod 7, its eDAY bit 1 << it.
    const int64_t day = nowMs / kDayMs;
    // Day 0 gives (0 + 7 + 4) % 7 = 4, so the bit 16 for Thursday; day 3 gives 0, so the bit 1 for
    // Sunday. The added 7 keeps the shift from going negative for times before 1970.
    const int32_t weekday = 1 << static_cast<int>((day % 7 + 7 + 4) % 7);
    for (const content::dailypackages::DailyPackageRow& row : content::dailypackages::kDailyPackages)
        if (row.day == weekday)
            return row.package;
    return 0;
}

void ServeTheDailyPackages(LoopbackGameServer& server)
{
    const auto offer = [](int32_t package) {
        game::SC_MatchPackage* reply = game::SC_MatchPackage::New();
        reply->package = package;
        return world::One(reply);
    };
    // The handler holds the server by reference to read its clock at each request, so the server
    // must outlive the handler registered on it.
    world::Serve(
        server, game::MSG_COMMAND::CS_MATCH_PACKAGE, EnsureStoreTables,
        [&server, offer](WorldDatabase& db, const GameFrame& request, int64_t account) {
            constexpr uint8_t kNormalMatch = 1;
            constexpr uint8_t kVersusMatch = 2;
            const auto* asked = world::Asked<game::CS_MatchPackage>(request);
            const int64_t now = server.Now();
            const int32_t package = DailyPackageOn(now);
            // Tested before the insert, so a request of an unknown match type does not use up the
            // account's one offer of the day.
            if (asked == nullptr || asked->match_type < kNormalMatch || asked->match_type > kVersusMatch ||
                package == 0)
                return offer(0);
            // The insert is also the test whether an offer was made today: the key of account and
            // day makes a second insert do nothing, Run then does not report 1, and the client
            // gets package 0. The row is what TakeDailyOffer later looks for.
            Statement made = db.Prepare("INSERT OR IGNORE INTO daily_package_offers (account_id, day, package) "
                                        "VALUES (?1, ?2, ?3)");
            made.BindAll(account, now / kDayMs, package);
            return offer(made.Run() == 1 ? package : 0);
        },
        [offer](const GameFrame&) { return offer(0); });
}

std::optional<StorePurchase> StorePurchaseOf(const std::string& body)
{
    // With exceptions turned off, malformed JSON yields a discarded value, which is no object
    // either, so one check refuses both.
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (!doc.is_object())
        return std::nullopt;
    StorePurchase purchase;
    // The two arrays run in parallel: entry i of `names` fills entry i of `fields`, so they must
    // be changed together.
    std::string* fields[] = {&purchase.product, &purchase.transaction, &purchase.user, &purchase.device,
                             &purchase.session};
    const char* names[] = {"product", "transaction", "user", "device", "session"};
    for (size_t i = 0; i < std::size(names); ++i)
    {
        const auto it = doc.find(names[i]);
        if (it == doc.end() || !it->is_string())
            return std::nullopt;
        *fields[i] = it->get<std::string>();
    }
    // The transaction id becomes a database key and must have 1 to 64 bytes. An empty user, device
    // or session passes here and is left to the sign-in check.
    if (purchase.product.empty() || purchase.transaction.empty() || purchase.transaction.size() > 64)
        return std::nullopt;
    return purchase;
}

StoreCatalogue StoreCatalogueOf(const std::string& crystalTableXml)
{
    StoreCatalogue catalogue;
    // Rows without a product id or with crystal id 0 cannot be sold and are left out; of two rows
    // with the same product id the later one wins.
    for (const DesignElement& row : DesignElementsOf(crystalTableXml, "crystal"))
    {
        const auto product = row.find("crystal_product_iOS");
        const int32_t crystal = DesignNumber(row, "crystal_id");
        if (product != row.end() && !product->second.empty() && crystal != 0)
            catalogue[product->second] = {crystal, DesignNumber(row, "crystal_package_id")};
    }
    return catalogue;
}

StoreAnswer AnswerStorePurchase(LoopbackGameServer& server, const StoreCatalogue& catalogue,
                                const std::string& requestBody)
{
    return AnswerStorePurchase(server, catalogue, requestBody, LoopbackGameServer::CashProducts());
}

// Settles what needs no database first (body, product, player), then does the rest in one
// transaction. Refusals found inside it come out through `offered` and `fits`, while an empty
// `told` marks a purchase paid earlier.
StoreAnswer AnswerStorePurchase(LoopbackGameServer& server, const StoreCatalogue& catalogue,
                                const std::string& requestBody, const std::vector<game::BasicCash>& prices)
{
    const std::optional<StorePurchase> purchase = StorePurchaseOf(requestBody);
    if (!purchase)
        return {400, nlohmann::json{{"result", -1}, {"error", "not a purchase"}}.dump()};
    const auto product = catalogue.find(purchase->product);
    const std::optional<game::BasicCash> price =
        product != catalogue.end() ? PriceRecordOf(prices, product->second.crystal) : std::nullopt;
    if (!price)
        return Refused(kStoreUnknownProduct, "unknown product");
    // Counted over all entries, because the stones have to fit together: entries with counts 2 and
    // 3 ask for room for 5 boxes.
    int boxes = 0;
    for (size_t i = 0; i < std::size(price->item_box); ++i)
        if (price->item_box[i] != 0)
            boxes += price->item_box_count[i];
    // Only the player as the game connection knows it: the same user on the same device, with the
    // session key its login carried.
    const std::optional<LoopbackGameServer::SignedInPlayer> player = server.SignedIn(purchase->user, purchase->device);
    // A matching user and device are not enough; the session key must be the one of the current
    // login.
    if (!player || player->session != purchase->session)
        return Refused(kStoreNoPlayer, "no such player signed in");

    WorldDatabase& db = server.World();
    const int64_t account = player->account;
    const int64_t now = server.Now();
    const int32_t package = product->second.package;
    int64_t crystals = 0;
    bool offered = true;
    bool fits = true;
    std::vector<FrameBytes> told;
    // A refusal leaves this block by a plain return, so each check has to come before the writes
    // it guards.
    db.Transact([&] {
        EnsureStoreTables(db);
        EnsureAccountGoods(db);
        // Asked before the offer checks, so a repeated request is answered as bought even though
        // the first one used up the offer. Both flags stay true and `told` stays empty.
        Statement paid = db.Prepare("SELECT account_id FROM store_transactions WHERE transaction_id = ?1");
        paid.BindAll(purchase->transaction);
        if (paid.Step())
            return;
        // Must come before the offer is taken, or a refusal for lack of room would still cost the
        // player a buy.
        if (boxes > 0 && !StonesFit(db, account, boxes))
        {
            fits = false;
            return;
        }
        bool first = false;
        // Package 0 is a plain crystal pack and needs no offer. Daily packages are checked against
        // the day's row, others against the account's offers or the pass.
        const bool daily = content::dailypackages::FindDailyPackage(package) != nullptr;
        if (package != 0 && !(daily ? TakeDailyOffer(db, account, product->second.crystal, now)
                                    : TakeOffer(db, account, package, price->first_buy != 0, now, first)))
        {
            offered = false;
            return;
        }
        const bool pass = package == kThirtyDaysPackage;
        // Must follow the same rule as the crystals in PayGoods, so that the record matches the
        // payment: 100 with a bonus of 10 records 110, but 100 for the pass.
        const int64_t gained = static_cast<int64_t>(price->stone) + (pass ? 0 : price->bonus);
        db.Prepare("INSERT INTO store_transactions (transaction_id, account_id, product, crystals) "
                   "VALUES (?1, ?2, ?3, ?4)")
            .BindAll(purchase->transaction, account, purchase->product, gained)
            .Run();
        told = PayGoods(db, account, *price, pass, first, now);
    });
    // Read once the payment is done; the reply carries the whole balance, also for a purchase paid
    // earlier.
    crystals = db.Transact([&] { return world::Held(db, account, world::Money::Crystals); });
    if (!offered)
        return Refused(kStoreNotOffered, "package not on offer");
    if (!fits)
        return Refused(kStoreStonesFull, "the item boxes' stones do not fit the account's storage");
    // A purchase already paid tells the account its money again.
    if (told.empty())
        told = db.Transact([&] { return MoneyLeft(db, account); });
    server.PushTo(account, std::move(told));
    return {200, nlohmann::json{{"result", kStoreBought}, {"crystals", crystals}}.dump()};
}
} // namespace servers
