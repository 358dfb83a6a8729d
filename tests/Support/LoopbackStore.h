#pragma once
// A store that completes every purchase, for tests of what follows one: once asked to be ready it
// gives every crystal row of the loaded tables a store price ("$" and the row's listed price), and
// each purchase is kept and reported as completed at once. Installed for its lifetime.
#include <string>
#include <vector>

#include "game/core/StorePurchaseService.h"
#include "game/dbmanager/DBManager.h"
#include "game/tables/ShopRows.gen.h"

namespace testsupport
{
class LoopbackStore final : public game::StorePurchaseService::Backend
{
public:
    LoopbackStore() { game::StorePurchaseService::Install(this); }
    ~LoopbackStore() override { game::StorePurchaseService::Install(nullptr); }
    LoopbackStore(const LoopbackStore&) = delete;
    LoopbackStore& operator=(const LoopbackStore&) = delete;

    void EnsureInitialized(std::function<void()> ready) override
    {
        LoadPrices();
        if (ready)
            ready();
    }
    void StoreStart() override {}
    void StoreEnd() override {}
    bool PurchasesRestricted() override { return false; }
    void Buy(const std::string& storeProductId, int selectionId) override
    {
        bought.push_back(storeProductId);
        game::StorePurchaseService::ReportPurchased(storeProductId, selectionId);
    }

    void LoadPrices()
    {
        game::DBManager* db = game::DBManager::get_Instance();
        brask::Array<brask::Ref<brask::String>>* ids = db->GetPurchaseCashPIDList();
        for (size_t i = 0; ids != nullptr && i < ids->Length(); ++i)
        {
            game::crystal* row = db->GetPurchaseCash((*ids)[i].Get());
            if (row == nullptr)
                continue;
            brask::String* listed = row->get_crystal_price_iOS();
            row->set_crystal_price_iOS_formattedString(
                brask::String::New("$" + (listed != nullptr ? listed->ToUTF8() : std::string("0"))));
        }
    }

    std::vector<std::string> bought;
};
} // namespace testsupport
