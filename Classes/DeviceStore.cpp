/*
 * Sends in-app purchases to a configured HTTP service and gives the game's crystal rows their
 * price texts. InstallFromSettings builds a Store, which the purchase service then calls through
 * its Backend interface. Buy turns a purchase into JSON, posts it and keeps a PurchaseExchange for
 * the running request. The exchange gathers status and bytes on the run loop, has ReadAnswer judge
 * them and passes the outcome to Finish, which reports the purchase or shows a notice. Prices take
 * a separate path: a timer and EnsureInitialized both run LoadPrices.
 */
#include "Classes/DeviceStore.h"

#include <cstdio>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/AppSettings.h"
#include "game/core/StorePurchaseService.h"
#include "game/dbmanager/DBManager.h"
#include "game/login/QelDovraManager.h"
#include "game/messages/LoginRules.h"  // LoginFill
#include "game/shop/PackageBoxParts.h" // PurchaseNoticeBox
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/URLLoading.h"

namespace devicestore
{
namespace
{
// A null string becomes an empty one, so a missing identity field goes out as "" in the purchase
// body.
std::string Utf8(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : std::string();
}

// A transaction id no other purchase of any device shares: 128 random bits in hex.
std::string NewTransactionId()
{
    static std::random_device source;
    // Four chunks of 8 hex digits plus the final terminator make 33 characters. Each chunk's
    // terminator lands on the first place of the next chunk and is overwritten by it: chunk 0 ends
    // at index 8, where chunk 1 starts.
    char text[33];
    for (int i = 0; i < 4; ++i)
        std::snprintf(text + i * 8, 9, "%08x", static_cast<unsigned>(source()));
    return std::string(text, 32);
}

void ShowNotice(const char* title, const char* text)
{
    // Without a notice box nothing is shown, and the purchase still ends unreported.
    if (game::MsgBoxYNBehaviour* notice = game::packagebox::PurchaseNoticeBox())
        notice->Open(nullptr, brask::String::New(title), brask::String::New(text));
}

// One purchase's exchange with the service: the answer's status and bytes, then its outcome on
// the main thread (the connection's callbacks come on the run loop's poll).
class PurchaseExchange final : public NSURLConnectionDataDelegate
{
public:
    PurchaseExchange(std::string product, int selection) : m_Product(std::move(product)), m_Selection(selection) {}

    void connectionDidReceiveResponse(NSURLConnection&, const std::shared_ptr<NSURLResponse>& response) override
    {
        // The isHTTP test guards the downcast below. Without an HTTP response m_Status stays 0,
        // which ReadAnswer turns into Away.
        if (response != nullptr && response->isHTTP())
            m_Status = static_cast<const NSHTTPURLResponse&>(*response).statusCode();
    }
    void connectionDidReceiveData(NSURLConnection&, std::vector<uint8_t>& data) override
    {
        // An answer may arrive in several pieces, so they are joined here and parsed once loading
        // has finished.
        m_Body.append(data.begin(), data.end());
    }
    void connectionDidFinishLoading(NSURLConnection&) override { Finish(ReadAnswer(m_Status, m_Body)); }
    void connectionDidFailWithError(NSURLConnection&, const NSError&) override { Finish(Outcome::Away); }

    std::shared_ptr<NSURLConnection> connection;

private:
    void Finish(Outcome outcome);

    std::string m_Product;
    int m_Selection = 0;
    int m_Status = 0;
    std::string m_Body;
};

class Store final : public game::StorePurchaseService::Backend
{
public:
    explicit Store(std::string base) : m_Base(std::move(base))
    {
        // The store's catalogue comes in soon after launch, as a device store's does: every half
        // second the crystal rows the design data has loaded (again) get their prices, so the
        // lobby's package notices show them before any shop page asks the store to be ready.
        m_Catalogue = NSTimer::scheduledTimer(0.5, true, [](NSTimer&) { LoadPrices(); });
    }
    ~Store() override
    {
        // The run loop holds a scheduled repeating timer too, so dropping the pointer alone would
        // not stop it.
        if (m_Catalogue != nullptr)
            m_Catalogue->invalidate();
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    void EnsureInitialized(std::function<void()> ready) override
    {
        // Prices are filled in before the callback runs, and the callback runs inside this call.
        // Rows are priced here only if the design data is loaded by now.
        LoadPrices();
        if (ready)
            ready();
    }
    void StoreStart() override {}
    void StoreEnd() override {}
    bool PurchasesRestricted() override { return false; }
    void Buy(const std::string& storeProductId, int selectionId) override
    {
        Purchase purchase;
        purchase.product = storeProductId;
        purchase.transaction = NewTransactionId();
        purchase.selection = selectionId;
        // Without a live platform manager the user, device and session stay empty and the request
        // is still sent; accepting it is then up to the service.
        if (game::QelDovraManager* platform = game::QelDovraManager::get_Existing(); brask::IsAlive(platform))
        {
            const game::LoginFill fill = platform->MakeLoginFill(nullptr);
            purchase.user = Utf8(fill.uid);
            purchase.device = Utf8(fill.did);
            purchase.session = Utf8(fill.sessionKey);
        }
        const std::string body = PurchaseBody(purchase);
        std::shared_ptr<NSURL> url = NSURL::URLWithString(m_Base + kPurchasePath);
        // A base address that does not form a URL ends the purchase with the same notice as a
        // service that is away.
        if (url == nullptr)
        {
            ShowNotice("ui_inapp_break_purchase_title", "ui_inapp_break_purchase");
            return;
        }
        NSMutableURLRequest request(url);
        request.setHTTPMethod("POST");
        request.setValueForHTTPHeaderField("application/json", "Content-Type");
        request.setHTTPShouldHandleCookies(false);
        // A request that runs past 20 seconds fails through connectionDidFailWithError, so the
        // player sees the "store unavailable" notice.
        request.setTimeoutInterval(20.0);
        request.setHTTPBody(std::vector<uint8_t>(body.begin(), body.end()));
        auto exchange = std::make_shared<PurchaseExchange>(storeProductId, selectionId);
        exchange->connection = NSURLConnection::connectionWithRequest(request, exchange);
        // The new exchange joins the list before the sweep and survives it while its connection is
        // active. A finished one stays until the next Buy or the end of the store.
        m_Exchanges.push_back(exchange);
        // Finished exchanges go; a running one keeps its connection alive.
        std::erase_if(m_Exchanges, [](const std::shared_ptr<PurchaseExchange>& e) {
            return e->connection == nullptr || !e->connection->isActive();
        });
    }

private:
    // The sandbox's catalogue prices each product at its listed price, in dollars.
    static void LoadPrices()
    {
        // Only design data the game has loaded: the store never makes the manager itself.
        game::DBManager* db = game::DBManager::get_Existing();
        if (!brask::IsAlive(db) || !db->get_IsLoaded())
            return;
        brask::Array<brask::Ref<brask::String>>* ids = db->GetPurchaseCashPIDList();
        // The null test comes before Length(), so a missing list simply means no rows.
        for (size_t i = 0; ids != nullptr && i < ids->Length(); ++i)
        {
            game::crystal* row = db->GetPurchaseCash((*ids)[i].Get());
            // Rows that already report a price are passed over, which keeps the repeated ticks
            // from rewriting them.
            if (row == nullptr || row->get_IsiOSPriceLoaded())
                continue;
            const std::string price = PriceText(Utf8(row->get_crystal_price_iOS()));
            if (!price.empty())
                row->set_crystal_price_iOS_formattedString(brask::String::New(price));
        }
    }

    std::string m_Base;
    std::shared_ptr<NSTimer> m_Catalogue;
    std::vector<std::shared_ptr<PurchaseExchange>> m_Exchanges;
};

// Runs at the end of the exchange, on success or failure alike. Only Bought reaches
// ReportPurchased, with the product and selection that Buy was given.
void PurchaseExchange::Finish(Outcome outcome)
{
    switch (outcome)
    {
        case Outcome::Bought: game::StorePurchaseService::ReportPurchased(m_Product, m_Selection); break;
        case Outcome::Refused: ShowNotice("ui_inapp_refused_purchase_title", "ui_inapp_refused_purchase"); break;
        case Outcome::Away: ShowNotice("ui_inapp_break_purchase_title", "ui_inapp_break_purchase"); break;
    }
}

// Owns the installed store; the purchase service is handed the bare pointer, so this must outlive
// its installation there.
std::unique_ptr<Store> s_Store;
} // namespace

bool InstallFromSettings()
{
    std::string base = game::AppTextSetting(kStoreServerSetting, "");
    // kPurchasePath starts with a slash, so trailing ones are cut from the base: "host//" becomes
    // "host" and the joined address has a single slash. A setting of slashes alone ends up empty
    // and installs nothing.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (base.empty())
        return false;
    s_Store = std::make_unique<Store>(std::move(base));
    game::StorePurchaseService::Install(s_Store.get());
    return true;
}

void Uninstall()
{
    // The service lets go of the pointer first; resetting s_Store before that would leave it
    // pointing at a destroyed store.
    game::StorePurchaseService::Install(nullptr);
    s_Store.reset();
}

std::string PurchaseBody(const Purchase& purchase)
{
    // Each inner pair starts with a string, so the list becomes a JSON object. Its keys are
    // written in sorted order, not in the order given here. The strings must be valid UTF-8, or
    // dump() throws.
    const nlohmann::json body = {{"product", purchase.product},     {"transaction", purchase.transaction},
                                 {"selection", purchase.selection}, {"user", purchase.user},
                                 {"device", purchase.device},       {"session", purchase.session}};
    return body.dump();
}

Outcome ReadAnswer(int httpStatus, const std::string& body)
{
    // A 4xx status counts as the service's refusal, for example 403. Anything else but 200 is
    // Away, such as 500 or the 0 of an exchange that saw no HTTP response.
    if (httpStatus != 200)
        return httpStatus >= 400 && httpStatus < 500 ? Outcome::Refused : Outcome::Away;
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object test and ends as Away.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object())
        return Outcome::Away;
    const auto result = answer.find("result");
    // The result must be a JSON integer: 0 is Bought and 3 is Refused, while "0" in quotes or 0.0
    // is Away.
    if (result == answer.end() || !result->is_number_integer())
        return Outcome::Away;
    return result->get<int>() == 0 ? Outcome::Bought : Outcome::Refused;
}

std::string PriceText(const std::string& listed)
{
    // An empty price stays empty instead of becoming a lone "$", and LoadPrices then leaves the
    // row's text alone.
    if (listed.empty())
        return {};
    return "$" + listed;
}
} // namespace devicestore
