#pragma once
// CashPriceManager: the shop's price table (one BasicCash entry per product or package, by id and
// in arrival order), the state of the limited packages (one-year, monthly, bonus, thirty-day, and
// the review server's superb and legend packages: id, end moment on the local clock in seconds,
// purchases left), and the kind of match the player last played, which the main menu sends to ask
// for a package offer. One for the process: the login's SC_CashList fills it and later replies
// change it.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "game/messages/Messages.gen.h"

namespace game
{
struct PackageSlot
{
    int32_t id = 0; // 0: none
    double end = 0; // local clock, seconds
    int32_t remainBuyCnt = 0;
    bool operator==(const PackageSlot&) const = default;
};

class CashPriceManager
{
public:
    static CashPriceManager& Instance();
    static void ResetForTests();

    // ---- The price table
    // Empties the table.
    void Clear();
    // Stores the entry under its id (replacing one of that id) and appends it to the list.
    void PutInData(const BasicCash& entry);
    // The entry of a product or package id, or null.
    const BasicCash* GetCashInfo(uint16_t id) const;
    // The entries in arrival order.
    const std::vector<BasicCash>& CashList() const { return m_List; }

    // ---- Packages
    // Every package id and purchase count to 0 and the recorded match kind to 0.
    void ResetPackages();
    PackageSlot OneYearPackage;
    PackageSlot MonthlyPackage;
    PackageSlot BonusPackage;
    PackageSlot ThirtyDaysPackage;
    PackageSlot SuperbPackage; // review server
    PackageSlot LegendPackage; // review server
    bool IsBonusPackageFirstPurchase = false;
    // The thirty-day package's day (-1: none) and its end on the local clock.
    int32_t MonthlyPackageDay = -1;
    double MonthlyPackageEnd = 0;
    // The kind of the match played last (1 normal, 2 colosseum, league or arena; 0 none).
    uint8_t PrevPlayedMatchType = 0;
    // A package offer waits to open when the lobby starts; opening it loads the offer's
    // sub-scene (counted until the package popups are built).
    bool IsNeedPackagePopupOpen = false;
    void OpenPackagePopup() { ++PackagePopupOpens; }
    int32_t PackagePopupOpens = 0;
    // The one-year package's box, asked for by the lobby's one-year button (counted likewise).
    void Open1YearPackagePopup() { ++OneYearPackagePopupOpens; }
    int32_t OneYearPackagePopupOpens = 0;

    // ---- VIP store and gift box
    // The VIP store's next reset on the local clock, and the purchases left by category.
    double VipStoreResetTime = 0;
    std::map<int32_t, int32_t> VipRemainBuyableCntDic;
    // The gift box: the gifts left, the next one's time on the local clock, the ten offers.
    int32_t GiftBoxRemainCount = 0;
    double GiftBoxNextTime = 0;
    std::array<uint8_t, 10> GiftBoxTypes{};
    std::array<int32_t, 10> GiftBoxValues{};
    // The gifts opened so far, in order (the first offers, one for each gift no longer left), and
    // the moment on the local clock from which the next one can be opened. Rebuilt with each update.
    struct GiftReward
    {
        uint8_t type = 0; // eRewardType
        int32_t value = 0;
        bool operator==(const GiftReward&) const = default;
    };
    std::vector<GiftReward> GiftBoxHistory;
    double GiftBoxCooldownTm = 0;
    // Set by the first update: until then the lobby's gift box has nothing to show.
    bool IsGiftBoxInfoValid = false;
    void OnUpdateGiftBox(const SC_UpdateGiftBox& msg, double now);

private:
    std::map<uint16_t, BasicCash> m_Prices;
    std::vector<BasicCash> m_List;
};
} // namespace game
