/*
 * Holds the shop's offers and opens their boxes. Server replies fill the price records, package
 * fields, VIP counts and gift box, and the getters answer from that memory. Calls for a package
 * box pass through AskPackageBox, which drops them while no lobby screen exists, and end times go
 * out as ticks. Selection ids live in both a map and the player preferences, and the two must
 * change together.
 */
#include "game/player/CashPriceManager.h"

#include <algorithm>
#include <string>

#include "game/core/ScreenCall.h"
#include "game/player/ScreenServices.h"
#include "game/player/UserPrefs.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs

namespace game
{
namespace
{
// Made on first use and never freed: the state lives as long as the process.
CashPriceManager* s_Instance = nullptr;

// K + p: the per-user key of the selection ids followed by the product id in decimal.
brask::String* SelectionKey(int32_t crystal_id)
{
    return brask::String::New(UserPrefs::Key(CashPriceManager::c_strSaveCrystalSelectionID) +
                              std::to_string(crystal_id));
}

constexpr double kTicksPerSecond = 10000000.0;
} // namespace

void CashPriceManager::AskPackageBox(const ScreenCall& call)
{
    if (LobbyScreen::get_Instance() != nullptr)
        CarryOutScreenCall(call);
}

// Converts seconds to 100-nanosecond ticks, so 1.5 becomes 15000000. The cast cuts off any
// fraction of a tick.
int64_t CashPriceManager::EndTicks(double seconds)
{
    return static_cast<int64_t>(seconds * kTicksPerSecond);
}

CashPriceManager& CashPriceManager::Instance()
{
    if (s_Instance == nullptr)
        s_Instance = new CashPriceManager();
    return *s_Instance;
}

void CashPriceManager::ResetForTests()
{
    // Assigns a fresh value to the same object, so references already taken from Instance stay
    // valid. Selection ids stored in the preferences survive and can still be read back.
    Instance() = CashPriceManager();
}

void CashPriceManager::Clear()
{
    IsPackagePopupOpened = false;
    PrevPlayedMatchType = 0;
    for (int32_t* field :
         {&BonusPackageID, &BonusPackageRemainCnt, &MonthlyPackageID, &MonthlyPackageRemainCnt, &OneYearPackageID,
          &OneYearPackageRemainCnt, &ThirtyDaysPackageID, &ThirtyDaysPackageDay, &SuperbPackageID_ForReview,
          &SuperbPackageRemainCnt_ForReview, &LegendPackageID_ForReview, &LegendPackageRemainCnt_ForReview})
        *field = 0;
    DailyPackageID_ForReview = kFirstReviewDailyPackage;
    m_PriceInfoDic.clear();
    m_PriceInfoList.clear();
}

void CashPriceManager::PutInData(const BasicCash& data)
{
    m_PriceInfoDic.insert_or_assign(data.id, data);
    m_PriceInfoList.push_back(data);
}

// The pointer leads into the map: a later PutInData for the same id overwrites the record it
// points to, and Clear leaves it dangling.
const BasicCash* CashPriceManager::GetCashPriceInfo(int32_t id) const
{
    auto it = m_PriceInfoDic.find(id);
    return it == m_PriceInfoDic.end() ? nullptr : &it->second;
}

void CashPriceManager::set_IsBonusPackageFirstPurchase(bool value)
{
    // Stored before the call, so a box that reads the flag while redrawing gets the new value.
    m_IsBonusPackageFirstPurchase = value;
    AskPackageBox({ScreenCallKind::MsgBoxBonusPackageExt_RefreshFirstPurchaseSafe});
}

int32_t CashPriceManager::GetVipRemainBuyableCnt(int32_t category_id) const
{
    auto it = m_VipRemainBuyableCntDic.find(category_id);
    return it == m_VipRemainBuyableCntDic.end() ? 0 : it->second;
}

void CashPriceManager::SetVipStoreBuyable(double resetTime, const std::vector<VipStoreBuyable>& records)
{
    VipStoreResetTime = resetTime;
    m_VipRemainBuyableCntDic.clear();
    // If a category appears twice, its last record wins.
    for (const VipStoreBuyable& r : records)
        m_VipRemainBuyableCntDic[r.category_id] = r.remain_buyable_count;
}

void CashPriceManager::OnUpdateGiftBox(const SC_UpdateGiftBox& msg, double now)
{
    IsGiftBoxInfoValid = true;
    GiftBoxRemainCnt = msg.remain_count;
    // The wait becomes a moment on the caller's clock: now 1000 with 30 seconds left gives 1030.
    GiftBoxCooldownTm = now + msg.remain_second;
    m_GiftBoxHistory.clear();
    // The opened gifts come first; an empty type ends them.
    for (size_t i = 0; i < std::size(msg.type) && msg.type[i] != 0; ++i)
        m_GiftBoxHistory.push_back({msg.type[i], msg.value[i]});
}

void CashPriceManager::SetSelectionID(int32_t crystal_id, int32_t selection_id)
{
    if (selection_id != 0)
    {
        m_DicSelectionIDs[crystal_id] = selection_id;
        KestoEngine::PlayerPrefs::SetInt(SelectionKey(crystal_id), selection_id);
        return;
    }
    // Both copies must go. With only the map entry erased, GetSelectionID would fall through to
    // the preferences and bring the old choice back.
    m_DicSelectionIDs.erase(crystal_id);
    KestoEngine::PlayerPrefs::DeleteKey(SelectionKey(crystal_id));
}

int32_t CashPriceManager::GetSelectionID(int32_t crystal_id) const
{
    auto it = m_DicSelectionIDs.find(crystal_id);
    if (it != m_DicSelectionIDs.end())
        return it->second;
    // A value found here is not put into the map, so later calls read the preferences again until
    // SetSelectionID stores a choice.
    return KestoEngine::PlayerPrefs::GetInt(SelectionKey(crystal_id), 0);
}

bool CashPriceManager::get_IsNeedPackagePopupOpen() const
{
    return !IsPackagePopupOpened && ((BonusPackageID != 0 && BonusPackageRemainCnt > 0) ||
                                     (MonthlyPackageID != 0 && MonthlyPackageRemainCnt > 0));
}

void CashPriceManager::OpenPackagePopup()
{
    if (LobbyScreen::get_Instance() == nullptr)
        return;
    // The else-if chain asks for one box at most. An offer with its id set but no buys left is
    // passed over, so a one-year package with count 0 lets the monthly one open.
    if (OneYearPackageID != 0 && OneYearPackageRemainCnt >= 1)
        Open1YearPackagePopup();
    else if (MonthlyPackageID != 0 && MonthlyPackageRemainCnt >= 1)
        OpenMonthlyPackagePopup();
    else if (BonusPackageID != 0 && BonusPackageRemainCnt >= 1)
        OpenBonusPackagePopup();
}

// Checks neither id nor remaining count, as do the two openers below; OpenPackagePopup makes those
// checks before calling them.
void CashPriceManager::Open1YearPackagePopup()
{
    AskPackageBox({ScreenCallKind::MsgBox1YearPackageExt_OpenSafe,
                   {static_cast<int64_t>(OneYearPackageID), EndTicks(OneYearPackageEndTime)}});
}

void CashPriceManager::OpenMonthlyPackagePopup()
{
    AskPackageBox({ScreenCallKind::MsgBoxMonthlyPackageExt_OpenSafe,
                   {static_cast<int64_t>(MonthlyPackageID), EndTicks(MonthlyPackageEndTime)}});
}

void CashPriceManager::OpenBonusPackagePopup()
{
    AskPackageBox({ScreenCallKind::MsgBoxBonusPackageExt_OpenSafe,
                   {static_cast<int64_t>(BonusPackageID), EndTicks(BonusPackageEndTime),
                    static_cast<int64_t>(BonusPackageRemainCnt)}});
}
} // namespace game
