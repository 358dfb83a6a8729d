/*
 * Passes the shop's store calls to the installed backend, or to a built-in one that is ready at
 * once and buys nothing, and carries completed purchases back through a single handler slot.
 */
#include "game/core/StorePurchaseService.h"

namespace game
{
namespace
{
// No platform store on this machine: ready at once, no prices, nothing bought.
struct NoStore final : StorePurchaseService::Backend
{
    void EnsureInitialized(std::function<void()> ready) override
    {
        if (ready)
            ready();
    }
    void StoreStart() override {}
    void StoreEnd() override {}
    bool PurchasesRestricted() override { return false; }
    void Buy(const std::string&, int) override {}
};

NoStore s_NoStore;
StorePurchaseService::Backend* s_Installed = nullptr;
StorePurchaseService::PurchasedHandler s_Purchased = nullptr;
} // namespace

StorePurchaseService::Backend& StorePurchaseService::Current()
{
    return s_Installed != nullptr ? *s_Installed : s_NoStore;
}

void StorePurchaseService::Install(Backend* backend)
{
    // Only the pointer is kept and nothing here deletes it, so a backend must outlive its
    // installation.
    s_Installed = backend;
}

void StorePurchaseService::SetPurchasedHandler(PurchasedHandler handler)
{
    s_Purchased = handler;
}

void StorePurchaseService::ReportPurchased(const std::string& storeProductId, int selectionId)
{
    // Without a handler the report is dropped, not stored for one set later.
    if (s_Purchased != nullptr)
        s_Purchased(storeProductId, selectionId);
}
} // namespace game
