#pragma once
// The world's store service: the device store's purchases (the player's "StoreServer" setting names
// this service's base address; a purchase is a POST of JSON to "/store/purchase"). A purchase names
// the store product, a transaction id of the device store's own, and the player: the platform user
// id, the device id and the session key its game login carried. The service pays the product's
// crystals and bonus, gold and dimension stones (the price record of SC_CASH_LIST) to the account
// that player signed in on an open game connection, in one transaction, counts a package product's
// purchase against the account's offer, and sends that connection the account's money
// (SC_UpdateMoney, SC_UpdateGachaSavedPoint). A transaction id already paid is answered as bought
// again and pays nothing more. Answers: HTTP 200 with {"result": 0, "crystals": N} when bought,
// {"result": R, "error": TEXT} when refused (1 an unknown product, 2 no such signed-in player);
// HTTP 400 for a body that is no purchase.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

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
struct StoreAnswer
{
    int httpStatus = 200;
    std::string body;
};
StoreAnswer AnswerStorePurchase(LoopbackGameServer& server, const StoreCatalogue& catalogue,
                                const std::string& requestBody);
} // namespace servers
