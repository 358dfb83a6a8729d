#pragma once
// CashPriceManager: the client's memory of what the shop sells for real money or on a timer. The
// price record of every crystal product (by product id and in arrival order), the package offers
// (one-year 12, monthly 10 and 11, the bonus package, the 30-day package 13, and the review
// server's Superb 10, Legend 11 and daily packages) with their end times and remaining buy counts,
// the VIP store's reset time and remaining counts, the gift box, the selection ids chosen for
// products that offer a choice, and the flags that decide which package box the lobby opens on
// its own. One for the process, made on first use and never freed: the server's replies write it,
// the shop pages, package boxes, VIP store, gift box and lobby read it. Times are the local clock
// in seconds: the moment a reply arrived plus the seconds it carried.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/messages/Messages.gen.h"

namespace game
{
struct ScreenCall;

class CashPriceManager
{
public:
    // Base of the per-user preference key of the selection ids (the product id follows it).
    static constexpr const char* c_strSaveCrystalSelectionID = "SaveCrystalSelectionID";
    // The fixed package ids.
    static constexpr int32_t kMonthlyPackageA = 10; // the review server's Superb package
    static constexpr int32_t kMonthlyPackageB = 11; // the review server's Legend package
    static constexpr int32_t kOneYearPackage = 12;
    static constexpr int32_t kThirtyDaysPackage = 13;
    // The first daily package the review server offers after a fresh shop list.
    static constexpr int32_t kFirstReviewDailyPackage = 2;

    static CashPriceManager& Instance();
    static void ResetForTests();

    // ---- Price records
    // Resets the package state for a fresh shop list and empties the price records; leaves the end
    // times, the VIP store, the gift box, the first-purchase flag and the selection ids.
    void Clear();
    // Stores the record under its id (replacing one of that id) and appends it to the list.
    void PutInData(const BasicCash& data);
    // The record of a product id, or null when none arrived.
    const BasicCash* GetCashPriceInfo(int32_t id) const;
    // The records in arrival order.
    const std::vector<BasicCash>& PriceInfoList() const { return m_PriceInfoList; }

    // ---- Bonus package's first purchase
    bool get_IsBonusPackageFirstPurchase() const { return m_IsBonusPackageFirstPurchase; }
    // Stores the flag and has the lobby's bonus box, when the lobby is up, redraw its extra.
    void set_IsBonusPackageFirstPurchase(bool value);

    // ---- VIP store
    // A VIP store category's remaining buyable count; 0 for a category without an entry.
    int32_t GetVipRemainBuyableCnt(int32_t category_id) const;
    const std::map<int32_t, int32_t>& VipRemainBuyableCntDic() const { return m_VipRemainBuyableCntDic; }
    // The reset time and the counts of a SC_VipStoreBuyable: the old counts are dropped.
    void SetVipStoreBuyable(double resetTime, const std::vector<VipStoreBuyable>& records);

    // ---- Gift box
    struct RewardData
    {
        uint8_t type = 0; // eRewardType
        int32_t value = 0;
        bool operator==(const RewardData&) const = default;
    };
    const std::vector<RewardData>& GiftBoxHistory() const { return m_GiftBoxHistory; }
    // Validity, openings left and cool-down from the update; the history is the update's rewards up
    // to the first empty type.
    void OnUpdateGiftBox(const SC_UpdateGiftBox& msg, double now);

    // ---- Selection ids (kept in the per-user preferences across runs)
    // A selection id of 0 forgets the product's choice.
    void SetSelectionID(int32_t crystal_id, int32_t selection_id);
    // The cached choice, else the stored one, else 0.
    int32_t GetSelectionID(int32_t crystal_id) const;

    // ---- Package boxes
    // No box has opened on its own in this login and a bonus or monthly package is on offer with
    // buys left (the one-year package does not count).
    bool get_IsNeedPackagePopupOpen() const;
    // With the lobby up, opens the first box that applies: one-year, monthly, then bonus.
    void OpenPackagePopup();
    // The lobby's boxes with the offer's id and end (and the bonus package's remaining count);
    // nothing while the lobby is not up.
    void Open1YearPackagePopup();
    void OpenMonthlyPackagePopup();
    void OpenBonusPackagePopup();

    // Hands a package box's call (its kind "MsgBox…Ext.OpenSafe" with the offer's id, end and
    // count) to the box that installed itself for the kind where the game starts; nothing while
    // the lobby is not up. The review notices open their boxes through it too.
    static void AskPackageBox(const ScreenCall& call);
    // An offer's end (seconds of the local clock) as a box's call carries it: in the clock's ticks.
    static int64_t EndTicks(double seconds);

    bool IsPackagePopupOpened = false;
    // The kind of the match just left: 0 none, 1 reported with CS_MatchComplete, 2 colosseum,
    // player-versus-player league or arena.
    uint8_t PrevPlayedMatchType = 0;
    int32_t BonusPackageID = 0;
    double BonusPackageEndTime = 0;
    int32_t BonusPackageRemainCnt = 0;
    int32_t MonthlyPackageID = 0;
    double MonthlyPackageEndTime = 0;
    int32_t MonthlyPackageRemainCnt = 0;
    int32_t OneYearPackageID = 0;
    double OneYearPackageEndTime = 0;
    int32_t OneYearPackageRemainCnt = 0;
    int32_t ThirtyDaysPackageID = 0;
    double ThirtyDaysPackageEndTime = 0;
    // The day of the 30-day package the player stands on; -1 once it is used up.
    int32_t ThirtyDaysPackageDay = 0;
    double VipStoreResetTime = 0;
    int32_t SuperbPackageID_ForReview = 0;
    double SuperbPackageEndTime_ForReview = 0;
    int32_t SuperbPackageRemainCnt_ForReview = 0;
    int32_t LegendPackageID_ForReview = 0;
    double LegendPackageEndTime_ForReview = 0;
    int32_t LegendPackageRemainCnt_ForReview = 0;
    int32_t DailyPackageID_ForReview = 0;
    // A gift box update has arrived since start.
    bool IsGiftBoxInfoValid = false;
    int32_t GiftBoxRemainCnt = 0;
    double GiftBoxCooldownTm = 0;

private:
    std::vector<BasicCash> m_PriceInfoList;
    std::map<int32_t, BasicCash> m_PriceInfoDic;
    bool m_IsBonusPackageFirstPurchase = false;
    std::map<int32_t, int32_t> m_VipRemainBuyableCntDic;
    std::vector<RewardData> m_GiftBoxHistory;
    std::map<int32_t, int32_t> m_DicSelectionIDs;
};
} // namespace game
