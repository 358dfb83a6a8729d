#include "game/player/ManagementManager.h"

#include <cmath>

#include "game/player/PVPManager.h"
#include "game/tables/CharacterTables.h" // eChPositionExt
#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"

namespace game
{
namespace
{
constexpr eChPosition kManagerPositions[] = {eChPosition::SP, eChPosition::TR, eChPosition::CT};
} // namespace

int32_t TalentEffectValue(const InvenCard* card, int32_t effType)
{
    Character* row = CharInfoOf(card);
    if (row == nullptr)
        return 0;
    Skill* skill = TableHolders::GetSkill(row->get_Skill_Talant_ID1());
    if (skill == nullptr)
        return 0;
    auto* effects = skill->get_SkEffectInfoList();
    // The manager skill level is the card's limit breaks + 1.
    const int32_t skLv = card->LimitBreakCnt() + 1;
    int32_t v = 0;
    for (int32_t j = 0; effects != nullptr && j < static_cast<int32_t>(effects->Length()); ++j)
    {
        SkEffectInfo* e = effects->Data()[j].Get();
        if (e == nullptr || e->get_Sk_Effect() != effType)
            continue;
        // Each entry is truncated before it is added: 3.7 + 2.9 gives 5.
        v += static_cast<int32_t>(NumValCalculator::CalcSkillEffectValue(skill, j, card->Lv(), skLv));
    }
    return v;
}

// ---- ManagerSlotInfo

ManagerSlotInfo::ManagerSlotInfo(eChPosition pos, eManagerType type, InvenCardRef card, std::optional<double> remainSec)
{
    set_SlotPos(pos);
    ManagerType = type;
    SlotCard = card;
    ResetTime(remainSec);
}

void ManagerSlotInfo::set_SlotPos(eChPosition pos)
{
    m_SlotPos = ManagementManager::IsManager(pos) ? pos : eChPosition::NONE;
}

void ManagerSlotInfo::ResetTime(std::optional<double> remainSec)
{
    if (SlotCard == nullptr)
        return;
    ChargeCompleteTime = System::DateTime::get_Now();
    if (remainSec)
        ChargeCompleteTime = ChargeCompleteTime.AddSeconds(*remainSec);
}

void ManagerSlotInfo::ReloadFromInven()
{
    SlotCard = HeldCard(HandleOf(SlotCard));
}

// ---- ManagementManager

ManagementManager::ManagementManager()
{
    for (eChPosition pos : kManagerPositions)
    {
        m_MainMangerSlotList.emplace(pos, ManagerSlotInfo(pos, eManagerType::MAIN, nullptr));
        m_SubMangerSlotList.emplace(pos, ManagerSlotInfo(pos, eManagerType::SUB, nullptr));
    }
}

bool ManagementManager::IsManager(eChPosition pos)
{
    return eChPositionExt::IsManager(pos);
}

ManagerSlotInfo* ManagementManager::GetSlot(eChPosition pos, eManagerType type)
{
    if (!IsManager(pos))
        return nullptr;
    SlotMap& slots = type == eManagerType::MAIN ? m_MainMangerSlotList : m_SubMangerSlotList;
    auto it = slots.find(pos);
    return it == slots.end() ? nullptr : &it->second;
}

void ManagementManager::SetSlot(eChPosition pos, eManagerType type, std::optional<int64_t> cardHandle,
                                std::optional<double> remainSec)
{
    ManagerSlotInfo* slot = GetSlot(pos, type);
    if (slot == nullptr)
        return;
    if (cardHandle)
        slot->SlotCard = HeldCard(*cardHandle);
    slot->ResetTime(remainSec);
}

void ManagementManager::FromServerData(std::span<const Manager> managerList)
{
    const size_t n = managerList.size();
    if (n < 2)
        return;
    const size_t half = n / 2;
    for (size_t i = 0; i < half; ++i)
    {
        // Only the three manager positions have slots; records past them find none.
        const auto pos = static_cast<eChPosition>(static_cast<int32_t>(eChPosition::SP) + static_cast<int32_t>(i));
        SetSlot(pos, eManagerType::MAIN, managerList[i].manager_card_handle, managerList[i].remain_cooltime);
        SetSlot(pos, eManagerType::SUB, managerList[half + i].manager_card_handle,
                managerList[half + i].remain_cooltime);
    }
}

std::vector<int64_t> ManagementManager::ToServerData() const
{
    const size_t mainCount = m_MainMangerSlotList.size();
    std::vector<int64_t> handles(mainCount + m_SubMangerSlotList.size(), 0);
    size_t k = 0;
    for (const auto& [pos, slot] : m_MainMangerSlotList)
        handles[k++] = HandleOf(slot.SlotCard);
    k = 0;
    for (const auto& [pos, slot] : m_SubMangerSlotList)
        handles[mainCount + k++] = HandleOf(slot.SlotCard);
    return handles;
}

void ManagementManager::UpdateSlot(int64_t cardHandle, double remainSec)
{
    InvenCardRef card = HeldCard(cardHandle);
    Character* row = CharInfoOf(card);
    if (row == nullptr)
        return;
    const eChPosition pos = row->get_Ch_Position();
    for (eManagerType type : {eManagerType::MAIN, eManagerType::SUB})
    {
        ManagerSlotInfo* slot = GetSlot(pos, type);
        if (slot != nullptr && slot->SlotCard == card)
        {
            SetSlot(pos, type, cardHandle, remainSec);
            return;
        }
    }
}

void ManagementManager::ReloadFromInven()
{
    for (auto& [pos, slot] : m_MainMangerSlotList)
        slot.ReloadFromInven();
    for (auto& [pos, slot] : m_SubMangerSlotList)
        slot.ReloadFromInven();
}

std::vector<InvenCardRef> ManagementManager::GetFullCards(std::optional<eChPosition> exPos,
                                                          std::optional<eManagerType> exType) const
{
    std::vector<InvenCardRef> cards;
    for (const SlotMap* slots : {&m_MainMangerSlotList, &m_SubMangerSlotList})
        for (const auto& [pos, slot] : *slots)
        {
            if (slot.SlotCard == nullptr)
                continue;
            if (exPos && exType && *exPos == pos && *exType == slot.ManagerType)
                continue;
            cards.push_back(slot.SlotCard);
        }
    return cards;
}

bool ManagementManager::IsCardUsing(const InvenCard* card) const
{
    Character* row = CharInfoOf(card);
    if (row == nullptr || !IsManager(row->get_Ch_Position()))
        return false;
    // The object decides, not the handle: a copy of a slotted card is not in use.
    for (const SlotMap* slots : {&m_MainMangerSlotList, &m_SubMangerSlotList})
        for (const auto& [pos, slot] : *slots)
            if (slot.SlotCard == card)
                return true;
    return false;
}

int32_t ManagementManager::GetValueByManager(eChPosition pos, int32_t effType) const
{
    int32_t v = 0;
    for (const SlotMap* slots : {&m_MainMangerSlotList, &m_SubMangerSlotList})
    {
        auto it = slots->find(pos);
        if (it != slots->end() && it->second.SlotCard != nullptr)
            v += TalentEffectValue(it->second.SlotCard, effType);
    }
    return v;
}

int32_t ManagementManager::GetValueByAllManagers(int32_t effType) const
{
    return GetValueByManager(eChPosition::SP, effType) + GetValueByManager(eChPosition::TR, effType) +
           GetValueByManager(eChPosition::CT, effType);
}

int32_t ManagementManager::GetIncValueByManager(const InvenCard* CardInfo, int32_t eEffect) const
{
    if (CardInfo == nullptr)
        return 0;
    if (HeldCard(CardInfo->Handle()) != nullptr)
        return GetValueByAllManagers(eEffect);
    if (CardInfo->Owner() == eINVENCARD_OWN::RIVAL)
        return PVPManager::Instance().GetValuePVPTargetByAllManager(eEffect);
    // Friends' cards and cards the player does not hold get no manager bonus.
    return 0;
}

int32_t ManagementManager::GetRateKickOff() const
{
    return GetValueByAllManagers(ManagerEffect::SK_Eff_IncRateKickOffWin) -
           GetValueByAllManagers(ManagerEffect::SK_Eff_IncRateKickOffLose);
}
} // namespace game
