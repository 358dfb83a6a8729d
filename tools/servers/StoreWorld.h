#pragma once
// The world's store service: the device store's purchases (the player's "StoreServer" setting names
// this service's base address; a purchase is a POST of JSON to "/store/purchase"). A purchase names
// the store product, a transaction id of the device store's own, and the player: the platform user
// id, the device id and the session key its game login carried. The service pays the product's price
// record (SC_CASH_LIST's) to the account that player signed in on an open game connection, in one
// transaction, and sends that connection what changed:
//   - crystals and bonus crystals (the 30-day pass's bonus is its daily payment, not paid here), gold
//     and dimension stones (SC_UpdateMoney, SC_UpdateGachaSavedPoint); GP (SC_UpdateGP); gacha
//     tickets (SC_UpdateGachaTicket); friend points (SC_UpdateBuddyPoint); stamina and BP, each its
//     amount times its count (SC_UpdateSTSP); a buff as many times as its count (SC_Buff);
//   - each card of the record, and for each card box the cards of its drop tables in turn (the design
//     data's Boxs and Drops rows), held by the account (SC_Card);
//   - a package product counts against the account's offer of its package: refused (nothing paid)
//     when the package is not on offer, has no purchase left or its offer has ended; the bonus
//     package's first-purchase product bought while its first purchase is open brings its
//     first-purchase card boxes too and closes it; the 30-day pass's product starts the pass
//     (ThirtyDaysPass.h), refused while one runs; a daily package's product is sold only on the
//     day the account was offered a daily package that holds it, once that day (below);
//   - each item box, opened into its stones (ItemBoxes.h; SC_Item_Add, SC_Item_Count): a purchase
//     whose boxes' stones do not fit the account's storage is refused before anything is paid.
// A transaction id already paid is answered as bought again and pays nothing more. Answers: HTTP 200
// with {"result": 0, "crystals": N} when bought, {"result": R, "error": TEXT} when refused (1 an
// unknown product, 2 no such signed-in player, 3 a package not on offer, 4 the item boxes' stones do
// not fit); HTTP 400 for a body that is no purchase.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/messages/Records.gen.h" // BasicCash

namespace servers
{
class LoopbackGameServer;

struct StorePurchase
{
    std::string product;
    std::string transaction;
    std::string user;
    std::string device;
    std::string session;
};
// The purchase a request body names; none for a body that is no JSON object with the fields as text.
std::optional<StorePurchase> StorePurchaseOf(const std::string& body);

// The store's products: the design data's crystal rows by store product id.
struct StoreProduct
{
    int32_t crystal = 0; // the crystal row's id, the price record's id
    int32_t package = 0; // the package it sells (0: a crystal pack)
};
using StoreCatalogue = std::map<std::string, StoreProduct>;
StoreCatalogue StoreCatalogueOf(const std::string& crystalTableXml);

constexpr int kStoreBought = 0;
constexpr int kStoreUnknownProduct = 1;
constexpr int kStoreNoPlayer = 2;
constexpr int kStoreNotOffered = 3;
constexpr int kStoreStonesFull = 4;
struct StoreAnswer
{
    int httpStatus = 200;
    std::string body;
};
// The daily packages (tools/content/DailyPackageRows.h): the lobby, back from a match, asks for the
// offer after a match (CS_MatchPackage, its match_type 1 after a normal match, 2 after a colosseum,
// league or arena match); the world offers the account the daily package of the world's weekday
// (UTC), once a day: SC_MatchPackage with its id, which opens the daily package box, kept in
// `daily_package_offers` (the day, the package, whether it was bought). It answers package 0 (no
// box) for a day no daily package has, an offer made already that day, and a match_type of 0 or
// above 2.
void ServeTheDailyPackages(LoopbackGameServer& server);
// The daily package of the weekday of `nowMs` (server ms, UTC), 0 for a day without one.
int32_t DailyPackageOn(int64_t nowMs);

// `prices` are the products' price records (the login's SC_CASH_LIST's by default).
StoreAnswer AnswerStorePurchase(LoopbackGameServer& server, const StoreCatalogue& catalogue,
                                const std::string& requestBody);
StoreAnswer AnswerStorePurchase(LoopbackGameServer& server, const StoreCatalogue& catalogue,
                                const std::string& requestBody, const std::vector<game::BasicCash>& prices);
} // namespace servers
