#pragma once
// StorePurchaseService: the game's side of the platform's in-app store. The shop pages ask it to be
// ready before the crystal page opens, tell it when that page opens and closes, read a
// product's store price text and hand it a store product id to buy (with the selection the player
// chose for products that offer one). A store writes the prices it loads into the crystal rows'
// formatted price. The platform installs its store as a Backend when it starts; on a machine
// without one the built-in form stands: always ready and loading no price, so every crystal
// product shows the "break purchase" text and a purchase is refused with the fail box rather than
// reported as bought. A store reports each completed purchase through ReportPurchased, on the main
// thread; the game's handler, installed where the game starts, carries out what follows it.
#include <functional>
#include <string>

namespace game
{
class StorePurchaseService
{
public:
    struct Backend
    {
        virtual ~Backend() = default;
        // Runs `ready` once the store is initialized (at once when it already is).
        virtual void EnsureInitialized(std::function<void()> ready) = 0;
        virtual void StoreStart() = 0;
        virtual void StoreEnd() = 0;
        // Purchases on this device are disabled (parental or platform restriction).
        virtual bool PurchasesRestricted() = 0;
        // Starts the purchase; its outcome reaches the game as the server's purchase answer.
        virtual void Buy(const std::string& storeProductId, int selectionId) = 0;
    };

    // The installed store, or the built-in one. Installing null puts the built-in one back.
    static Backend& Current();
    static void Install(Backend* backend);

    // What follows a completed purchase of a store product id (with the selection it was bought with).
    using PurchasedHandler = void (*)(const std::string& storeProductId, int selectionId);
    static void SetPurchasedHandler(PurchasedHandler handler);
    // Called by the store when a purchase has completed; nothing without a handler.
    static void ReportPurchased(const std::string& storeProductId, int selectionId);
};
} // namespace game
