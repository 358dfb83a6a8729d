#include "game/player/CashPriceManager.h"

#include <algorithm>

namespace game
{
namespace
{
// Made on first use and never freed: the table lives as long as the process.
CashPriceManager* s_Instance = nullptr;
} // namespace

CashPriceManager& CashPriceManager::Instance()
{
    if (s_Instance == nullptr)
        s_Instance = new CashPriceManager();
    return *s_Instance;
}

void CashPriceManager::ResetForTests()
{
    Instance() = CashPriceManager();
}

void CashPriceManager::Clear()
{
    m_Prices.clear();
    m_List.clear();
}

void CashPriceManager::PutInData(const BasicCash& entry)
{
    m_Prices.insert_or_assign(entry.id, entry);
    m_List.push_back(entry);
}

const BasicCash* CashPriceManager::GetCashInfo(uint16_t id) const
{
    auto it = m_Prices.find(id);
    return it == m_Prices.end() ? nullptr : &it->second;
}

void CashPriceManager::ResetPackages()
{
    for (PackageSlot* slot :
         {&OneYearPackage, &MonthlyPackage, &BonusPackage, &ThirtyDaysPackage, &SuperbPackage, &LegendPackage})
    {
        slot->id = 0;
        slot->remainBuyCnt = 0;
    }
    PrevPlayedMatchType = 0;
}

void CashPriceManager::OnUpdateGiftBox(const SC_UpdateGiftBox& msg, double now)
{
    GiftBoxRemainCount = msg.remain_count;
    GiftBoxNextTime = now + msg.remain_second;
    for (size_t i = 0; i < GiftBoxTypes.size(); ++i)
    {
        GiftBoxTypes[i] = msg.type[i];
        GiftBoxValues[i] = msg.value[i];
    }
    // A count outside 0..10 is taken at its nearest end.
    const int32_t left = std::clamp<int32_t>(msg.remain_count, 0, static_cast<int32_t>(GiftBoxTypes.size()));
    GiftBoxHistory.clear();
    for (size_t i = 0; i < GiftBoxTypes.size() - static_cast<size_t>(left); ++i)
        GiftBoxHistory.push_back({GiftBoxTypes[i], GiftBoxValues[i]});
    GiftBoxCooldownTm = GiftBoxNextTime;
    IsGiftBoxInfoValid = true;
}
} // namespace game
