#include "tools/servers/StoreWorld.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/messages/ShopMessages.gen.h" // BasicCash
#include "tools/servers/AccountGoods.h"     // MoneyLeft
#include "tools/servers/AccountRows.h"      // PackageOffersOf
#include "tools/servers/DesignElements.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/WorldAnswers.h" // world::Pay
#include "tools/servers/WorldDatabase.h"

namespace servers
{
namespace
{
constexpr const char* kStoreTables = R"sql(
CREATE TABLE IF NOT EXISTS store_transactions (
    transaction_id TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL,
    product TEXT NOT NULL,
    crystals INTEGER NOT NULL
) WITHOUT ROWID;
)sql";

StoreAnswer Refused(int result, const char* why)
{
    return {200, nlohmann::json{{"result", result}, {"error", why}}.dump()};
}

std::optional<game::BasicCash> PriceRecordOf(int32_t crystal)
{
    for (const game::BasicCash& cash : LoopbackGameServer::CashProducts())
        if (cash.id == crystal)
            return cash;
    return std::nullopt;
}
} // namespace

std::optional<StorePurchase> StorePurchaseOf(const std::string& body)
{
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (!doc.is_object())
        return std::nullopt;
    StorePurchase purchase;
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
    if (purchase.product.empty() || purchase.transaction.empty() || purchase.transaction.size() > 64)
        return std::nullopt;
    return purchase;
}

StoreCatalogue StoreCatalogueOf(const std::string& crystalTableXml)
{
    StoreCatalogue catalogue;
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
    const std::optional<StorePurchase> purchase = StorePurchaseOf(requestBody);
    if (!purchase)
        return {400, nlohmann::json{{"result", -1}, {"error", "not a purchase"}}.dump()};
    const auto product = catalogue.find(purchase->product);
    const std::optional<game::BasicCash> price =
        product != catalogue.end() ? PriceRecordOf(product->second.crystal) : std::nullopt;
    if (!price)
        return Refused(kStoreUnknownProduct, "unknown product");
    // Only the player as the game connection knows it: the same user on the same device, with the
    // session key its login carried.
    const std::optional<LoopbackGameServer::SignedInPlayer> player = server.SignedIn(purchase->user, purchase->device);
    if (!player || player->session != purchase->session)
        return Refused(kStoreNoPlayer, "no such player signed in");

    WorldDatabase& db = server.World();
    const int64_t account = player->account;
    int64_t crystals = 0;
    std::vector<FrameBytes> money;
    db.Transact([&] {
        db.EnsureTables(kStoreTables);
        Statement paid = db.Prepare("SELECT account_id FROM store_transactions WHERE transaction_id = ?1");
        paid.BindAll(purchase->transaction);
        const bool again = paid.Step();
        if (!again)
        {
            const int64_t gained = static_cast<int64_t>(price->stone) + static_cast<int64_t>(price->bonus);
            db.Prepare("INSERT INTO store_transactions (transaction_id, account_id, product, crystals) "
                       "VALUES (?1, ?2, ?3, ?4)")
                .BindAll(purchase->transaction, account, purchase->product, gained)
                .Run();
            world::Pay(db, account, world::Money::Crystals, gained);
            world::Pay(db, account, world::Money::Gold, static_cast<int64_t>(price->gold));
            world::Pay(db, account, world::Money::DimensionStones, static_cast<int64_t>(price->chawonsuk));
            if (const int32_t package = product->second.package; package != 0)
            {
                PackageOffers offers = PackageOffersOf(db, account);
                for (PackageOffer& offer : offers.offers)
                    if (offer.package == package)
                        offer.buysLeft = std::max(0, offer.buysLeft - 1);
                SetPackageOffersOf(db, account, offers);
            }
        }
        crystals = world::Held(db, account, world::Money::Crystals);
        money = MoneyLeft(db, account);
    });
    server.PushTo(account, std::move(money));
    return {200, nlohmann::json{{"result", kStoreBought}, {"crystals", crystals}}.dump()};
}
} // namespace servers
