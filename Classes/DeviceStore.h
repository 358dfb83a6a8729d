#pragma once
// DeviceStore: the store purchase service of this machine, whose device store is the loopback
// world's store service. The app's "StoreServer" setting names the service's base address; without
// it the built-in store stands (no prices, nothing bought). Asked to be ready, the store gives each
// crystal row the price text of its listed price ("$0.99"). A purchase goes to the service's
// "/store/purchase" with a transaction id of its own and the identity the game signs in with (the
// platform user id, the device id and the session key, which the service checks against the game
// connection it signed in on); it is reported bought only once the service has accepted it. A
// refusal shows the "purchase not completed" notice and a service that does not answer the "store
// unavailable" one; neither reports a purchase.
#include <cstdint>
#include <string>

namespace devicestore
{
// The app setting that names the store service's base address.
constexpr const char* kStoreServerSetting = "StoreServer";
// The path of a purchase under that address.
constexpr const char* kPurchasePath = "/store/purchase";

// Installs the device store when the setting names a service; answers whether it did.
bool InstallFromSettings();
// Puts the built-in store back (tests).
void Uninstall();

// One purchase as it goes to the service.
struct Purchase
{
    std::string product;
    std::string transaction;
    int selection = 0;
    std::string user;
    std::string device;
    std::string session;
};
std::string PurchaseBody(const Purchase& purchase);

// What the service's answer says: bought (also when the transaction had been applied before),
// refused (it names why), or no answer the store can read.
enum class Outcome
{
    Bought,
    Refused,
    Away,
};
Outcome ReadAnswer(int httpStatus, const std::string& body);

// The price text the device store gives a listed price ("0.99" → "$0.99"); empty for none.
std::string PriceText(const std::string& listed);
} // namespace devicestore
