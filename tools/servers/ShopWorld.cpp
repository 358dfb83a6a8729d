/*
 * Answers the shop's and the VIP store's requests against the account's rows in the world's
 * database. The handlers share one pattern: read what the account holds, refuse what cannot be
 * sold, take the price with world::Spend, and only then write the goods and build the reply. The
 * order matters, because a refusal before Spend costs nothing and a failed Spend leaves the goods
 * untouched. The shop's sales are also logged in shop_purchases through Record. The VIP store
 * keeps its own table of purchases left by category and its own error codes, and may add frames
 * for the card or stone handed over.
 */
#include "tools/servers/ShopWorld.h"

#include <algorithm>

#include <map>

#include "game/messages/GachaMessages.gen.h" // SC_UpdateGachaSavedPoint: the dimension stones
#include "game/messages/ShopMessages.gen.h"
#include "game/messages/VipStoreMessages.gen.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/ItemBoxes.h" // GiveStone, StonesFit, TellStoneCount
#include "tools/servers/MailWorld.h" // MailBoughtBuff
#include "tools/servers/WorldAnswers.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;
using world::Money;

// The shop's results: done, refused (already full, at the most, no such product), too little money.
constexpr int32_t kDone = 0;
// The refills, slot purchases, gold and globes share these two codes; the match purchase answers
// with the kMatch codes below, though its success is kDone as well.
constexpr int32_t kRefused = 1;
constexpr int32_t kShortage = 2;
// SC_ShopMatch's results.
constexpr int32_t kMatchShortage = 4;
constexpr int32_t kMatchExcess = 6;
constexpr int32_t kMatchRejected = 7;

// The design data's gold products (Golds): the id, the gold it brings and its price in crystals.
struct GoldProduct
{
    int32_t id;
    int64_t gold;
    int64_t crystals;
};
// Product 1 takes 10 crystals and pays 1000 gold.
constexpr GoldProduct kGoldProducts[] = {{1, 1000, 10}};

// The match offers of the shop's match page: the quest chapter's match, sold for gold (price type 1)
// or crystals (2).
struct MatchOffer
{
    int32_t index;
    int32_t matchId;
    int32_t chapterId;
    uint8_t plays;
    uint8_t priceType;
    int32_t price;
};
constexpr uint8_t kGoldPrice = 1;
// Both offers sell plays of match 5201 and so add to the same count: offer 1 gives 5 plays for 500
// gold, offer 2 gives 10 plays for 20 crystals. The client names an offer by its index, not by the
// match.
constexpr MatchOffer kMatchOffers[] = {{1, 5201, 9002, 5, kGoldPrice, 500}, {2, 5201, 9002, 10, 2, 20}};

// The key of match_plays, account and match together, is what the purchase's ON CONFLICT clause
// relies on to add to an existing count. shop_purchases has no such key, so repeated purchases
// each get a row.
constexpr const char* kShopTables = R"sql(
CREATE TABLE IF NOT EXISTS match_plays (
    account_id INTEGER NOT NULL,
    match_id INTEGER NOT NULL,
    plays INTEGER NOT NULL,
    PRIMARY KEY (account_id, match_id)
);
CREATE TABLE IF NOT EXISTS shop_purchases (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL,
    kind INTEGER NOT NULL,           -- the request's kind
    item INTEGER NOT NULL,           -- the product, offer or 0
    price INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS shop_purchases_by_account ON shop_purchases(account_id);
)sql";

// What a VIP purchase hands out: the goods of the content's selection list 1 by selection id, a
// stone item for the box category and a character for the character category; nothing here for the
// buff item, which comes by mail (MailBoughtBuff).
struct VipGood
{
    uint8_t type; // 0 character, 1 item
    int32_t goods;
};
// The selection id is looked up first, and the category decides only when the id is not in the
// table. Selection 6 gives stone 901 in any category; category 2 with an unlisted selection gives
// stone 902. Goods 0 means that neither a card nor a stone is handed over, as for the buff
// category without a listed selection.
VipGood VipGoodOf(int32_t category, int32_t selection)
{
    static const std::map<int32_t, VipGood> kSelections = {{1, {0, 10101}}, {3, {0, 10102}}, {4, {0, 10201}},
                                                           {5, {0, 10301}}, {6, {1, 901}},   {7, {1, 902}},
                                                           {8, {1, 903}}};
    constexpr int32_t kBoxCategory = 2;
    constexpr int32_t kCharacterCategory = 3;
    if (auto it = kSelections.find(selection); it != kSelections.end())
        return it->second;
    if (category == kBoxCategory)
        return {1, 902};
    if (category == kCharacterCategory)
        return {0, 10201};
    return {0, 0};
}
// The VIP store's buff item category and the buff it holds (the experience buff).
constexpr int32_t kBuffCategory = 4;
constexpr int32_t kVipBuff = 1;
// The VIP store's purchases a new account has left by category: the content's four categories, the
// last one bought out.
constexpr std::pair<int32_t, int64_t> kVipFirstCounts[] = {{1, 3}, {2, 1}, {3, 1}, {4, 0}};
// Each category's price in dimension stones (the content's Vip_cost); 0: no such category.
int64_t VipCostOf(int32_t category)
{
    // A category absent from this table costs 0, which the purchase takes as a refusal and not as
    // a free sale. A new category therefore needs a price here and a first count in
    // kVipFirstCounts.
    static const std::map<int32_t, int64_t> kCosts = {{1, 100}, {2, 200}, {3, 300}, {4, 50}};
    auto it = kCosts.find(category);
    return it != kCosts.end() ? it->second : 0;
}

// One row per account and category: the key lets the first counts be inserted again and again
// without resetting what is left.
constexpr const char* kVipTables = R"sql(
CREATE TABLE IF NOT EXISTS vip_store_left (
    account_id INTEGER NOT NULL,
    category INTEGER NOT NULL,
    remain INTEGER NOT NULL,
    PRIMARY KEY (account_id, category)
);
)sql";

void EnsureVipStore(WorldDatabase& db)
{
    db.EnsureTables(kVipTables);
    EnsureAccountGoods(db);
}

// The account's purchases left by category, made with the first counts when it has none.
std::vector<game::VipStoreBuyable> VipCounts(WorldDatabase& db, int64_t account)
{
    // INSERT OR IGNORE leaves existing rows alone, so an account that has used one of its three
    // purchases in category 1 keeps 2. A category added to the first counts later also reaches
    // accounts that already have rows.
    for (const auto& [category, count] : kVipFirstCounts)
        db.Prepare("INSERT OR IGNORE INTO vip_store_left (account_id, category, remain) VALUES (?1, ?2, ?3)")
            .BindAll(account, category, count)
            .Run();
    std::vector<game::VipStoreBuyable> records;
    Statement s = db.Prepare("SELECT category, remain FROM vip_store_left WHERE account_id = ?1 ORDER BY category");
    s.BindAll(account);
    while (s.Step())
        records.push_back({static_cast<int32_t>(s.Int(0)), static_cast<int32_t>(s.Int(1))});
    return records;
}

void EnsureShop(WorldDatabase& db)
{
    // The account goods are ensured along with the shop's own tables, as the refills and slot
    // purchases go through ReadGoods and WriteGoods.
    db.EnsureTables(kShopTables);
    EnsureAccountGoods(db);
}

// Called after the price has been taken and the goods written, so that refused requests leave no
// row. The item is the gold product's id, the match offer's index, or 0 where the request's kind
// says it all.
void Record(WorldDatabase& db, int64_t account, MSG_COMMAND kind, int64_t item, int64_t price)
{
    db.Prepare("INSERT INTO shop_purchases (account_id, kind, item, price) VALUES (?1, ?2, ?3, ?4)")
        .BindAll(account, static_cast<int64_t>(kind), item, price)
        .Run();
}

int64_t PlaysHeld(WorldDatabase& db, int64_t account, int32_t matchId)
{
    Statement s = db.Prepare("SELECT plays FROM match_plays WHERE account_id = ?1 AND match_id = ?2");
    s.BindAll(account, matchId);
    // An account that never bought the match has no row and counts as holding 0 plays.
    return s.Step() ? s.Int(0) : 0;
}

// Serves the replies that carry nothing but a result; the reply type is named by the caller, as it
// cannot be deduced from the argument.
template <class Reply> std::vector<FrameBytes> Result(int32_t result)
{
    Reply* reply = Reply::New();
    reply->result = result;
    return world::One(reply);
}

// Like Result, for the two slot purchases, whose replies also tell the limit in force.
template <class Reply> std::vector<FrameBytes> Limit(int32_t result, int64_t limit)
{
    Reply* reply = Reply::New();
    reply->result = result;
    reply->limit = static_cast<int32_t>(limit);
    return world::One(reply);
}

// A refill of a holding to its top for crystals: already full is refused, too few crystals short.
int32_t Refill(WorldDatabase& db, int64_t account, MSG_COMMAND kind, int64_t price, bool stamina)
{
    // Stamina is kept in columns of the accounts table and vorn in the account goods, so the two
    // refills check and write in different places and share only the payment and the record. A
    // missing account row is refused like a full one.
    if (stamina)
    {
        Statement s = db.Prepare("SELECT stamina, max_stamina FROM accounts WHERE id = ?1");
        s.BindAll(account);
        if (!s.Step() || s.Int(0) >= s.Int(1))
            return kRefused;
    }
    AccountGoods goods = ReadGoods(db, account);
    if (!stamina && goods.vorn >= goods.maxVorn)
        return kRefused;
    // The full check comes first, so a holding already at its top is refused without a charge. The
    // price is the same however much is missing: a refill from 0 and one from just below the top
    // cost equally.
    if (!world::Spend(db, account, Money::Crystals, price))
        return kShortage;
    if (stamina)
        db.Prepare("UPDATE accounts SET stamina = max_stamina WHERE id = ?1").BindAll(account).Run();
    else
    {
        goods.vorn = goods.maxVorn;
        WriteGoods(db, account, goods);
    }
    Record(db, account, kind, 0, price);
    return kDone;
}
} // namespace

void ServeTheShop(LoopbackGameServer& server)
{
    // Wraps a function that builds a reply into the refusal handler world::Serve takes last, which
    // is given the request but has no use for it here.
    const auto refused = [](auto reply) { return [reply](const GameFrame&) { return reply(); }; };

    world::Serve(
        server, MSG_COMMAND::CS_SHOP_ST, EnsureShop,
        [](WorldDatabase& db, const GameFrame&, int64_t account) {
            return Result<game::SC_ShopST>(Refill(db, account, MSG_COMMAND::CS_SHOP_ST, kStaminaRefillCrystals, true));
        },
        refused([] { return Result<game::SC_ShopST>(kRefused); }));
    world::Serve(
        server, MSG_COMMAND::CS_SHOP_LP, EnsureShop,
        [](WorldDatabase& db, const GameFrame&, int64_t account) {
            return Result<game::SC_ShopLP>(Refill(db, account, MSG_COMMAND::CS_SHOP_LP, kVornRefillCrystals, false));
        },
        refused([] { return Result<game::SC_ShopLP>(kRefused); }));

    // More card or friend slots: the limit after the purchase, or the one held when refused.
    const auto extend = [](MSG_COMMAND kind, int64_t AccountGoods::*limit, int64_t price, int64_t step, int64_t most) {
        // Builds the handler for one kind of slot: the member pointer picks the limit to raise, so
        // card and friend slots share the checks. The values are captured by copy because the
        // handler outlives this call.
        return [kind, limit, price, step, most](WorldDatabase& db, const GameFrame&, int64_t account) {
            AccountGoods goods = ReadGoods(db, account);
            int32_t result = kDone;
            // A whole step must fit, and reaching the most exactly is allowed. With a step of 5
            // and a most of 100, say, 95 becomes 100 while 96 is refused and no smaller step is
            // sold.
            if (goods.*limit + step > most)
                result = kRefused;
            else if (!world::Spend(db, account, Money::Crystals, price))
                result = kShortage;
            else
            {
                goods.*limit += step;
                WriteGoods(db, account, goods);
                Record(db, account, kind, 0, price);
            }
            // The limit is read after the branches, so it is the raised one on success and the
            // unchanged one otherwise. Only these two kinds are told apart: a third would be
            // answered as friend slots.
            return kind == MSG_COMMAND::CS_EXTEND_INVEN ? Limit<game::SC_ShopExtendInven>(result, goods.*limit)
                                                        : Limit<game::SC_ShopExtendFriend>(result, goods.*limit);
        };
    };
    world::Serve(server, MSG_COMMAND::CS_EXTEND_INVEN, EnsureShop,
                 extend(MSG_COMMAND::CS_EXTEND_INVEN, &AccountGoods::cardCapacity, kCardSlotsCrystals,
                        kCardSlotsPerPurchase, kMostCardSlots),
                 refused([] { return Limit<game::SC_ShopExtendInven>(kRefused, 0); }));
    world::Serve(server, MSG_COMMAND::CS_EXTEND_FRIEND, EnsureShop,
                 extend(MSG_COMMAND::CS_EXTEND_FRIEND, &AccountGoods::friendLimit, kFriendSlotsCrystals,
                        kFriendSlotsPerPurchase, kMostFriendSlots),
                 refused([] { return Limit<game::SC_ShopExtendFriend>(kRefused, 0); }));

    const auto gold = [](int32_t result, int32_t id) {
        game::SC_BuyGold* reply = game::SC_BuyGold::New();
        reply->result = result;
        reply->id = id;
        return world::One(reply);
    };
    world::Serve(
        server, MSG_COMMAND::CS_BUY_GOLD, EnsureShop,
        [gold](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_BuyGold>(request);
            // An unreadable request gets id 0, which no product has. The id asked for goes back in
            // the reply even when it is refused.
            const int32_t id = asked != nullptr ? asked->id : 0;
            const GoldProduct* product = std::find_if(std::begin(kGoldProducts), std::end(kGoldProducts),
                                                      [id](const GoldProduct& p) { return p.id == id; });
            if (asked == nullptr || product == std::end(kGoldProducts))
                return gold(kRefused, id);
            if (!world::Spend(db, account, Money::Crystals, product->crystals))
                return gold(kShortage, id);
            // The gold is paid only after the crystals are taken, so an account short of crystals
            // gets kShortage and no gold.
            world::Pay(db, account, Money::Gold, product->gold);
            Record(db, account, MSG_COMMAND::CS_BUY_GOLD, id, product->crystals);
            return gold(kDone, id);
        },
        [gold](const GameFrame&) { return gold(kRefused, 0); });

    world::Serve(
        server, MSG_COMMAND::CS_SHOP_GLOBE, EnsureShop,
        [](WorldDatabase& db, const GameFrame&, int64_t account) {
            AccountGoods goods = ReadGoods(db, account);
            int32_t result = kDone;
            // Unlike the other refills, this one is paid in gold. Globes at or above the maximum
            // are refused before any gold is taken.
            if (goods.globes >= goods.maxGlobes)
                result = kRefused;
            else if (!world::Spend(db, account, Money::Gold, kGlobeRefillGold))
                result = kShortage;
            else
            {
                goods.globes = goods.maxGlobes;
                WriteGoods(db, account, goods);
                Record(db, account, MSG_COMMAND::CS_SHOP_GLOBE, 0, kGlobeRefillGold);
            }
            std::vector<FrameBytes> frames = Result<game::SC_ShopGlobe>(result);
            // The new count goes out as a second frame after the result, and only when the refill
            // was done; a refusal is the result alone.
            if (result == kDone)
            {
                game::SC_UpdateGlobe* globes = game::SC_UpdateGlobe::New();
                globes->globe = static_cast<int32_t>(goods.globes);
                frames.push_back(LoopbackGameServer::Frame(globes));
            }
            return frames;
        },
        refused([] { return Result<game::SC_ShopGlobe>(kRefused); }));

    world::Serve(
        server, MSG_COMMAND::CS_SHOP_MATCH_LIST, EnsureShop,
        [](WorldDatabase& db, const GameFrame&, int64_t account) {
            std::vector<game::BasicMatchMakret> offers;
            for (const MatchOffer& offer : kMatchOffers)
            {
                game::BasicMatchMakret record{};
                record.index = offer.index;
                record.match_id = offer.matchId;
                record.count = offer.plays;
                record.price_type = offer.priceType;
                record.price = offer.price;
                // The count is the plays the account holds for the match, not the stock of the
                // offer, so offers for the same match show the same number. The field is one byte,
                // so 300 plays are sent as 255.
                record.remain_count =
                    static_cast<uint8_t>(std::min<int64_t>(PlaysHeld(db, account, offer.matchId), 255));
                offers.push_back(record);
            }
            game::SC_ShopMatch_List* list = game::SC_ShopMatch_List::New();
            // The records travel as a tail behind the message, and count tells how many follow;
            // the refusal below is a message without a tail.
            list->count = static_cast<int32_t>(offers.size());
            return std::vector<FrameBytes>{LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(list), offers)};
        },
        [](const GameFrame&) { return world::One(game::SC_ShopMatch_List::New()); });

    // The chapter is filled in on success and is 0 in the refusals.
    const auto match = [](int32_t result, int32_t chapter) {
        game::SC_ShopMatch* reply = game::SC_ShopMatch::New();
        reply->result = result;
        reply->chapter_id = chapter;
        return world::One(reply);
    };
    world::Serve(
        server, MSG_COMMAND::CS_SHOP_MATCH, EnsureShop,
        [match](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_ShopMatch>(request);
            const int32_t index = asked != nullptr ? asked->index : 0;
            const MatchOffer* offer = std::find_if(std::begin(kMatchOffers), std::end(kMatchOffers),
                                                   [index](const MatchOffer& o) { return o.index == index; });
            // The offer pointer may be the end of the array, so it must not be read before this
            // check.
            if (asked == nullptr || offer == std::end(kMatchOffers))
                return match(kMatchRejected, 0);
            const int64_t held = PlaysHeld(db, account, offer->matchId);
            // The total must stay below kMostMatchPlays, so a purchase that would reach it exactly
            // is refused too. This comes before Spend, so the refusal costs nothing.
            if (held + offer->plays >= kMostMatchPlays)
                return match(kMatchExcess, 0);
            if (!world::Spend(db, account, offer->priceType == kGoldPrice ? Money::Gold : Money::Crystals,
                              offer->price))
                return match(kMatchShortage, 0);
            // The first purchase inserts the plays and later ones add to them: offer 1 makes a row
            // with 5, and offer 2 after it brings the same row to 15.
            db.Prepare("INSERT INTO match_plays (account_id, match_id, plays) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (account_id, match_id) DO UPDATE SET plays = plays + ?3")
                .BindAll(account, offer->matchId, static_cast<int64_t>(offer->plays))
                .Run();
            Record(db, account, MSG_COMMAND::CS_SHOP_MATCH, index, offer->price);
            return match(kDone, offer->chapterId);
        },
        [match](const GameFrame&) { return match(kMatchRejected, 0); });
}
// Both handlers go through VipCounts, so an account's counts exist whether it opens the list or
// buys first.
void ServeTheVipStore(LoopbackGameServer& server)
{
    world::Serve(
        server, MSG_COMMAND::CS_VIP_STORE_BUYABLE, EnsureVipStore,
        [](WorldDatabase& db, const GameFrame&, int64_t account) {
            const std::vector<game::VipStoreBuyable> records = VipCounts(db, account);
            game::SC_VipStoreBuyable* reply = game::SC_VipStoreBuyable::New();
            reply->remain_reset_time = kVipResetSeconds;
            reply->count = static_cast<int32_t>(records.size());
            return std::vector<FrameBytes>{
                LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(reply), records)};
        },
        [](const GameFrame&) { return world::One(game::SC_VipStoreBuyable::New()); });

    const auto refused = [](int32_t category) {
        game::SC_BuyVipStore* reply = game::SC_BuyVipStore::New();
        reply->vip_category_id = category;
        reply->error_code = kVipRefused;
        return world::One(reply);
    };
    world::Serve(
        server, MSG_COMMAND::CS_BUY_VIP_STORE, EnsureVipStore,
        [&server, refused](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_BuyVipStore>(request);
            if (asked == nullptr)
                return refused(0);
            // The returned list is not needed here; the call makes the first counts. Without it an
            // account that has not yet opened the store's list would have no row and be refused
            // below.
            VipCounts(db, account);
            const int64_t cost = VipCostOf(asked->vip_category_id);
            Statement held = db.Prepare("SELECT remain FROM vip_store_left WHERE account_id = ?1 AND category = ?2");
            held.BindAll(account, asked->vip_category_id);
            // Three cases end here before anything is taken: a category without a price, one
            // without a row, and one bought out. Category 4 starts at 0 and so is refused from the
            // beginning unless its row is raised.
            if (cost == 0 || !held.Step() || held.Int(0) <= 0)
                return refused(asked->vip_category_id);
            // A stone good must fit the account's storage before anything is taken.
            const VipGood good = VipGoodOf(asked->vip_category_id, asked->selection_id);
            // Type 0 is a character, so a stone needs both a non-zero type and a goods id.
            // Characters and the buff skip the storage check.
            const bool stone = good.type != 0 && good.goods != 0;
            if (stone && !StonesFit(db, account, 1))
            {
                game::SC_BuyVipStore* full = game::SC_BuyVipStore::New();
                full->vip_category_id = asked->vip_category_id;
                full->error_code = kVipStoneStorageFull;
                return world::One(full);
            }
            // The price in dimension stones, taken when the account holds them (none taken otherwise).
            if (!world::Spend(db, account, Money::DimensionStones, cost))
            {
                game::SC_BuyVipStore* shortage = game::SC_BuyVipStore::New();
                shortage->vip_category_id = asked->vip_category_id;
                shortage->error_code = kVipNoDimensionStones;
                return world::One(shortage);
            }
            // The count was found above 0 earlier, so this does not take it below 0. It follows
            // the payment, so a shortage does not use up a purchase.
            db.Prepare("UPDATE vip_store_left SET remain = remain - 1 WHERE account_id = ?1 AND category = ?2")
                .BindAll(account, asked->vip_category_id)
                .Run();
            // The buff item comes by mail.
            if (asked->vip_category_id == kBuffCategory)
                MailBoughtBuff(db, account, kVipBuff, server.Now() / 1000);
            // A character is held as a bought card; a stone joins the account's stone rows, as the
            // stone screens and the login read them, the client told of it and of the count.
            int64_t sid = 0;
            // The stone's frames are gathered here and sent at the end, because the reply that
            // must go before them is not built yet. sid stays 0 unless a character is bought.
            std::vector<FrameBytes> stoneFrames;
            if (good.type == 0 && good.goods != 0)
                sid = AddBoughtGoods(db, account, GoodsKind::Card, good.goods, "vip store");
            else if (stone)
            {
                GiveStone(db, account, good.goods, stoneFrames);
                TellStoneCount(db, account, stoneFrames);
            }
            // The count is read again after the update, so the reply tells what is left now: the
            // first purchase in category 1 goes from 3 to 2. The row exists, as the check above
            // has already found it.
            Statement left = db.Prepare("SELECT remain FROM vip_store_left WHERE account_id = ?1 AND category = ?2");
            left.BindAll(account, asked->vip_category_id);
            left.Step();
            game::SC_BuyVipStore* reply = game::SC_BuyVipStore::New();
            reply->vip_category_id = asked->vip_category_id;
            reply->selection_type = good.type;
            reply->selection_goods_id = good.goods;
            reply->remain_buyable_count = static_cast<int32_t>(left.Int(0));
            // The dimension stones left, which the client's count takes.
            game::SC_UpdateGachaSavedPoint* left_stones = game::SC_UpdateGachaSavedPoint::New();
            left_stones->point = static_cast<int32_t>(world::Held(db, account, Money::DimensionStones));
            // The frames go out in a set order: the dimension stones left, the purchase's reply,
            // then the card or the stone with its count. A purchase hands over a card or a stone,
            // not both, as the good has a single type.
            std::vector<FrameBytes> frames{LoopbackGameServer::Frame(left_stones), LoopbackGameServer::Frame(reply)};
            if (good.type == 0 && good.goods != 0)
                frames.push_back(HandOverCard(db, account, sid, good.goods));
            frames.insert(frames.end(), stoneFrames.begin(), stoneFrames.end());
            return frames;
        },
        [refused](const GameFrame& request) {
            // The category asked for is sent back with the refusal when the request can be read,
            // and 0 otherwise.
            const auto* asked = world::Asked<game::CS_BuyVipStore>(request);
            return refused(asked != nullptr ? asked->vip_category_id : 0);
        });
}
} // namespace servers
