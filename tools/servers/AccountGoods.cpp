/*
 * Keeps one row of counters for each account in account_goods and one row for each bought card or
 * stone in bought_goods. A counter changes by a whole-row round trip: ReadGoods loads the row, or
 * makes it on first use, the caller alters the copy, and WriteGoods stores all of it. A given card
 * takes two steps, a bought_goods row that yields its handle and then a held card under that
 * handle. The frame builders read the database as it stands, so they belong after the writes they
 * report.
 */
#include "tools/servers/AccountGoods.h"

#include "game/messages/AccountMessages.gen.h" // SC_UpdateMoney, SC_UpdateGP
#include "game/messages/GachaMessages.gen.h"   // SC_UpdateGachaSavedPoint: the dimension stones
#include "game/messages/Records.gen.h"
#include "tools/servers/AccountRows.h" // AddHeldCard
#include "tools/servers/CardGrowthAnswers.h"
#include "tools/servers/WorldAnswers.h"

#include <algorithm>

namespace servers
{
namespace
{
// The trigger fires on updates only, so the GP a new row starts with is not counted as earned. GP
// going from 3000 to 3500 adds 500 to gp_earned, and going back down adds nothing. Since every
// statement says IF NOT EXISTS, a column changed here does not reach a table that already exists.
constexpr const char* kGoodsTables = R"sql(
CREATE TABLE IF NOT EXISTS account_goods (
    account_id INTEGER PRIMARY KEY,
    gp INTEGER NOT NULL,
    vorn INTEGER NOT NULL,
    max_vorn INTEGER NOT NULL,
    globes INTEGER NOT NULL,
    max_globes INTEGER NOT NULL,
    card_capacity INTEGER NOT NULL,
    friend_limit INTEGER NOT NULL,
    event_points INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS bought_goods (
    sid INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL,
    kind INTEGER NOT NULL,           -- 0 a card, 1 a Vorn stone
    goods_id INTEGER NOT NULL,       -- the character or the item
    source TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS bought_goods_by_account ON bought_goods(account_id, kind, goods_id);
-- Every rise of an account's GP counted in its play record (the core tables' play_records).
CREATE TRIGGER IF NOT EXISTS gp_earned AFTER UPDATE OF gp ON account_goods WHEN NEW.gp > OLD.gp
BEGIN
    INSERT INTO play_records (account, gp_earned) VALUES (NEW.account_id, NEW.gp - OLD.gp)
        ON CONFLICT (account) DO UPDATE SET gp_earned = gp_earned + excluded.gp_earned;
END;
)sql";
} // namespace

// Has to run before the reads and writes below, which expect both tables; only ChangeGoods calls
// it for itself.
void EnsureAccountGoods(WorldDatabase& db)
{
    db.EnsureTables(kGoodsTables);
}

AccountGoods ReadGoods(WorldDatabase& db, int64_t account)
{
    // The column order has to match the member order of AccountGoods, which the braces below fill
    // by position.
    Statement held = db.Prepare("SELECT gp, vorn, max_vorn, globes, max_globes, card_capacity, friend_limit, "
                                "event_points FROM account_goods WHERE account_id = ?1");
    held.BindAll(account);
    if (held.Step())
        return {held.Int(0), held.Int(1), held.Int(2), held.Int(3), held.Int(4), held.Int(5), held.Int(6), held.Int(7)};
    // The first read makes the row: the starting values, but the Vorn, globes and card limit an older
    // database kept on the account's own row, where it set them, so none of them is lost.
    AccountGoods first;
    Statement kept = db.Prepare("SELECT vorn, max_vorn, globes, card_capacity FROM accounts WHERE id = ?1");
    kept.BindAll(account);
    if (kept.Step())
    {
        // A stored zero or less counts as never set and leaves the starting value in place.
        const auto keep = [](int64_t& value, int64_t stored) {
            if (stored > 0)
                value = stored;
        };
        keep(first.vorn, kept.Int(0));
        keep(first.maxVorn, kept.Int(1));
        keep(first.globes, kept.Int(2));
        keep(first.cardCapacity, kept.Int(3));
    }
    // Raises the tops to cover what was carried over: 8 globes kept against a starting top of 5
    // give a top of 8.
    first.maxVorn = std::max(first.maxVorn, first.vorn);
    first.maxGlobes = std::max(first.maxGlobes, first.globes);
    // No column names here, so the values follow the order of the CREATE TABLE above.
    db.Prepare("INSERT INTO account_goods VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
        .BindAll(account, first.gp, first.vorn, first.maxVorn, first.globes, first.maxGlobes, first.cardCapacity,
                 first.friendLimit, first.eventPoints)
        .Run();
    return first;
}

void WriteGoods(WorldDatabase& db, int64_t account, const AccountGoods& goods)
{
    // An update alone: without a row it changes nothing, so ReadGoods comes first. It overwrites
    // every counter, so a copy read before another write would undo that write.
    db.Prepare("UPDATE account_goods SET gp = ?2, vorn = ?3, max_vorn = ?4, globes = ?5, max_globes = ?6, "
               "card_capacity = ?7, friend_limit = ?8, event_points = ?9 WHERE account_id = ?1")
        .BindAll(account, goods.gp, goods.vorn, goods.maxVorn, goods.globes, goods.maxGlobes, goods.cardCapacity,
                 goods.friendLimit, goods.eventPoints)
        .Run();
}

void ChangeGoods(WorldDatabase& db, int64_t account, const std::function<void(AccountGoods&)>& change)
{
    EnsureAccountGoods(db);
    AccountGoods goods = ReadGoods(db, account);
    // `change` should work on the struct only; what it wrote to this row itself would be
    // overwritten by the next line.
    change(goods);
    WriteGoods(db, account, goods);
}

int64_t AddBoughtGoods(WorldDatabase& db, int64_t account, GoodsKind kind, int64_t goodsId, const char* source)
{
    // The highest sid of all accounts, or kFirstBoughtHandle if that is larger, plus one: an empty
    // table gives 7000000001, then 7000000002. As sid is the table's integer primary key,
    // LastInsertId returns this same number.
    db.Prepare("INSERT INTO bought_goods (sid, account_id, kind, goods_id, source) "
               "VALUES ((SELECT MAX(COALESCE(MAX(sid), 0), ?5) + 1 FROM bought_goods), ?1, ?2, ?3, ?4)")
        .BindAll(account, static_cast<int64_t>(kind), goodsId, source, kFirstBoughtHandle)
        .Run();
    return db.LastInsertId();
}

bool HoldsGoods(WorldDatabase& db, int64_t account, GoodsKind kind, int64_t goodsId)
{
    // Looks at bought goods only, so a card the account holds without a bought_goods row is not
    // found.
    Statement s = db.Prepare("SELECT 1 FROM bought_goods WHERE account_id = ?1 AND kind = ?2 AND goods_id = ?3");
    s.BindAll(account, static_cast<int64_t>(kind), goodsId);
    return s.Step();
}

FrameBytes GiveHeldCard(WorldDatabase& db, int64_t account, int32_t cardId, const char* source)
{
    return HandOverCard(db, account, AddBoughtGoods(db, account, GoodsKind::Card, cardId, source), cardId);
}

FrameBytes HandOverCard(WorldDatabase& db, int64_t account, int64_t sid, int32_t cardId)
{
    // Fields not set below stay at their defaults. The handle is the sid, which ties the held card
    // to its bought_goods row.
    game::BasicCard card{};
    card.iHandle = sid;
    card.iId = cardId;
    card.iLv = 1;
    AddHeldCard(db, account, card);
    return CardAnswer(kCardAdded, card);
}

std::vector<FrameBytes> MoneyLeft(WorldDatabase& db, int64_t account)
{
    using world::Money;
    game::SC_UpdateMoney* money = game::SC_UpdateMoney::New();
    money->gold = world::Held(db, account, Money::Gold);
    money->stone = world::Held(db, account, Money::Crystals);
    game::SC_UpdateGachaSavedPoint* stones = game::SC_UpdateGachaSavedPoint::New();
    stones->point = static_cast<int32_t>(world::Held(db, account, Money::DimensionStones));
    return {LoopbackGameServer::Frame(money), LoopbackGameServer::Frame(stones)};
}

FrameBytes GpLeft(WorldDatabase& db, int64_t account)
{
    game::SC_UpdateGP* gp = game::SC_UpdateGP::New();
    gp->GP = ReadGoods(db, account).gp;
    return LoopbackGameServer::Frame(gp);
}

std::vector<FrameBytes> CountsThen(WorldDatabase& db, int64_t account, std::vector<FrameBytes> reply)
{
    // The order sent is GP, gold with crystals, dimension stones, then the reply's own frames in
    // their order.
    std::vector<FrameBytes> frames = {GpLeft(db, account)};
    for (FrameBytes& frame : MoneyLeft(db, account))
        frames.push_back(std::move(frame));
    for (FrameBytes& frame : reply)
        frames.push_back(std::move(frame));
    return frames;
}

void PayReward(WorldDatabase& db, int64_t account, RewardKind kind, int64_t value, const char* source)
{
    using world::Money;
    // Read for every kind, though only the kinds that break out of the switch change this copy and
    // reach the write at the end.
    AccountGoods goods = ReadGoods(db, account);
    switch (kind)
    {
        case RewardKind::Gold: world::Pay(db, account, Money::Gold, value); return;
        case RewardKind::Crystals: world::Pay(db, account, Money::Crystals, value); return;
        case RewardKind::FriendPoints: world::Pay(db, account, Money::FriendPoints, value); return;
        case RewardKind::Stamina:
            // Added straight to the column without regard to the maximum; RefillPoints leaves
            // points at or above it as they are.
            db.Prepare("UPDATE accounts SET stamina = stamina + ?2 WHERE id = ?1").BindAll(account, value).Run();
            return;
        case RewardKind::Vorn: goods.vorn += value; break;
        case RewardKind::Gp: goods.gp += value; break;
        case RewardKind::Globes: goods.globes += value; break;
        // The card held at once, so that the next login lists it.
        case RewardKind::Card: GiveHeldCard(db, account, static_cast<int32_t>(value), source); return;
        case RewardKind::Stone: AddBoughtGoods(db, account, GoodsKind::Stone, value, source); return;
        default: return;
    }
    WriteGoods(db, account, goods);
}
} // namespace servers
