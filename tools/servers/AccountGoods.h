#pragma once
// What an account of the world holds beyond the money of its row in `accounts`: the league's GP,
// the Vorn (BP) and the arena's globes with their tops, the card and friend limits the shop raises,
// the event scout's points, and the cards and stones it bought (the shop, the market, a reward).
// Each account's row is made with the starting values the first time an answer reads it. These rows
// are the one place of these values: the login, the shop, the friend world and every other answer
// read them here (the account's own row keeps older columns of the Vorn, globes and card limit only
// as the values its holdings' row starts from).
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/content/RankRows.h"

namespace servers
{
class LoopbackGameServer;
class WorldDatabase;
using FrameBytes = std::vector<uint8_t>;

// A new account's holdings: its Vorn top and friend limit are the first level's (a level-up raises them by its row).
constexpr int64_t kFirstVorn = content::RankOf(1).maxBattlePoints;
constexpr int64_t kFirstGlobes = 5;
constexpr int64_t kFirstCardCapacity = 100;
constexpr int64_t kFirstFriendLimit = content::RankOf(1).maxFriends;
// The league's GP (the transfer market's currency) and the event scout's points of a new account:
// enough for a first offer of each.
constexpr int64_t kFirstGp = 3000;
constexpr int64_t kFirstEventPoints = 1000;
// The handles of bought goods start above every handle the login's held cards use.
constexpr int64_t kFirstBoughtHandle = 7'000'000'000;

struct AccountGoods
{
    int64_t gp = kFirstGp;
    int64_t vorn = kFirstVorn;
    int64_t maxVorn = kFirstVorn;
    int64_t globes = kFirstGlobes;
    int64_t maxGlobes = kFirstGlobes;
    int64_t cardCapacity = kFirstCardCapacity;
    int64_t friendLimit = kFirstFriendLimit;
    int64_t eventPoints = kFirstEventPoints;
};

// What a bought good is (eTransType): a card or a Vorn stone.
enum class GoodsKind : int64_t
{
    Card = 0,
    Stone = 1,
};

// Makes the holdings' tables (once per database).
void EnsureAccountGoods(WorldDatabase& db);
// The account's holdings (its row made with the starting values when it has none), and written
// back. Inside the caller's transaction.
AccountGoods ReadGoods(WorldDatabase& db, int64_t account);
void WriteGoods(WorldDatabase& db, int64_t account, const AccountGoods& goods);
// Reads the account's holdings, lets `change` change them and writes them back (a world set up with
// a limit, Vorn or globes). Inside the caller's transaction.
void ChangeGoods(WorldDatabase& db, int64_t account, const std::function<void(AccountGoods&)>& change);
// Gives the account a bought card or stone of `goodsId`; its new handle. `source` names the answer
// that gave it ("market", "event scout", ...).
int64_t AddBoughtGoods(WorldDatabase& db, int64_t account, GoodsKind kind, int64_t goodsId, const char* source);
// Whether the account already holds a bought good of this kind and id.
bool HoldsGoods(WorldDatabase& db, int64_t account, GoodsKind kind, int64_t goodsId);

// Gives the account a bought card of `cardId` at level 1 and holds it in the account's card rows at
// once (inside the caller's transaction); the frame that adds it to the client's inventory (SC_Card).
FrameBytes GiveHeldCard(WorldDatabase& db, int64_t account, int32_t cardId, const char* source);
// A bought card (its goods' handle `sid`) handed to the client: held in the account's card rows at
// once, inside the caller's transaction (the purchase and the card it brings are kept together or
// not at all), and the frame that adds it to the client's inventory (SC_Card), to send behind the
// answer's reply.
FrameBytes HandOverCard(WorldDatabase& db, int64_t account, int64_t sid, int32_t cardId);

// The reward kinds as the reward replies carry them (the design data's kind + 1; 0 no reward).
enum class RewardKind : uint8_t
{
    None = 0,
    Gold = 1,
    Vorn = 2,
    Crystals = 3,
    Card = 4,
    Gp = 6,
    FriendPoints = 7,
    Stamina = 12,
    Globes = 13,
    Stone = 16,
};
// The account's money as the client's counts take it, for an answer that changed it to send ahead of
// its reply: its gold and crystals (SC_UpdateMoney) and its dimension stones (SC_UpdateGachaSavedPoint).
std::vector<FrameBytes> MoneyLeft(WorldDatabase& db, int64_t account);
// The account's GP as the client's counter takes it (SC_UpdateGP), for an answer that spent or paid it.
FrameBytes GpLeft(WorldDatabase& db, int64_t account);
// The account's GP and money (GpLeft, then MoneyLeft) ahead of `reply`, for an answer that paid both:
// the client's counters take them only from these updates.
std::vector<FrameBytes> CountsThen(WorldDatabase& db, int64_t account, std::vector<FrameBytes> reply);

// Pays a reward into the account: money, holdings or a card (`value` its character, held at once) or
// a stone (its item). A kind the world keeps nothing of is paid as nothing.
void PayReward(WorldDatabase& db, int64_t account, RewardKind kind, int64_t value, const char* source);
} // namespace servers
