/*
 * Keeps the manager cards in two maps, main and sub, which get an entry for each manager position
 * at construction and keep those entries from then on. Server records and reloads both go through
 * a HeldCard lookup that puts the inventory's own card object into a slot; filling a slot from a
 * record also reckons its charge time from the local clock. The talent sums, the heroine check and
 * the choice of the lobby's heroine then walk both maps, main first. Because slots hold objects,
 * ReloadFromInven has to follow when the inventory replaces its cards, or comparisons by object
 * miss them.
 */
#include "game/player/ManagementManager.h"

#include <string>

#include "game/player/PVPManager.h"
#include "game/tables/CharacterTables.h" // eChPositionExt
#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
// The constructor makes slots for these positions; for a position left out here GetSlot finds
// nothing and returns null.
constexpr eChPosition kManagerPositions[] = {eChPosition::SP, eChPosition::TR, eChPosition::CT};
} // namespace

int32_t TalentEffectValue(InvenCard* card, eSKEFFECT effType)
{
    // This early return also has to cover a null card, because the loop below dereferences card
    // without another check.
    Character* row = CharInfoOf(card);
    if (row == nullptr)
        return 0;
    Skill* skill = TableHolders::GetSkill(row->get_Skill_Talant_ID1());
    if (skill == nullptr)
        return 0;
    auto* effects = skill->get_SkEffectInfoList();
    int32_t v = 0;
    for (int32_t j = 0; effects != nullptr && j < static_cast<int32_t>(effects->Length()); ++j)
    {
        SkEffectInfo* e = effects->Data()[j].Get();
        // The calculator is given j as the entry's place in the skill's list, so j has to count
        // the skipped entries too.
        if (e == nullptr || e->get_Sk_Effect() != static_cast<int32_t>(effType))
            continue;
        // Each entry is truncated before it is added: 3.7 + 2.9 gives 5.
        v += static_cast<int32_t>(
            NumValCalculator::CalcSkillEffectValue(skill, j, card->get_Lv(), card->get_ManagerPassiveSkLv()));
    }
    return v;
}

namespace
{
// The first heroine row of a character id, or none.
Selena* GetSelenaInfo(int32_t nID)
{
    auto* rows = TableHolders::GetSelenas();
    for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
        if (Selena* row = rows->get_Item(i).Get(); row != nullptr && row->get_Sn_id() == nID)
            return row;
    return nullptr;
}

// The first base look (Sn_id 0) of a heroine type, or none.
Selena* BaseLookOf(int32_t type)
{
    auto* rows = TableHolders::GetSelenas();
    for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
        if (Selena* row = rows->get_Item(i).Get();
            row != nullptr && row->get_Sn_Type() == type && row->get_Sn_id() == 0)
            return row;
    return nullptr;
}
} // namespace

// ---- ManagerSlotInfo

ManagerSlotInfo::ManagerSlotInfo(eChPosition pos, eManagerType type, InvenCardRef card, std::optional<double> remainSec)
{
    set_SlotPos(pos);
    ManagerType = type;
    SlotCard = card;
    // Has to come after SlotCard is set: ResetTime returns at once for an empty slot and would
    // leave the charge time unset.
    ResetTime(remainSec);
}

void ManagerSlotInfo::set_SlotPos(eChPosition pos)
{
    m_SlotPos = ManagementManager::IsManager(pos) ? pos : eChPosition::NONE;
}

void ManagerSlotInfo::ResetTime(std::optional<double> remainSec)
{
    // A slot that has been emptied keeps its former time, so ChargeCompleteTime means something
    // only together with a card.
    if (SlotCard == nullptr)
        return;
    // Without remainSec the card counts as charged from this moment. With 90 at 12:00:00 the
    // charge completes at 12:01:30.
    ChargeCompleteTime = System::DateTime::get_Now();
    if (remainSec)
        ChargeCompleteTime = ChargeCompleteTime.AddSeconds(*remainSec);
}

void ManagerSlotInfo::ReloadFromInven()
{
    // Looks the card up again by its handle, which picks up a new object the inventory holds under
    // the same handle. The charge time is not touched.
    SlotCard = HeldCard(HandleOf(SlotCard));
}

// ---- ManagementManager

ManagementManager::ManagementManager()
{
    // Both maps get the same keys here and no method adds or erases entries later, so a pointer
    // from GetSlot stays good and ToServerData yields six handles.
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
    // A type other than MAIN falls to the sub slots.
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
    // No handle and handle 0 differ: without one the card stays and just its charge restarts,
    // while 0 empties the slot.
    if (cardHandle)
        slot->SlotCard = HeldCard(*cardHandle);
    slot->ResetTime(remainSec);
}

void ManagementManager::FromServerData(std::span<const Manager> managerList)
{
    const size_t n = managerList.size();
    if (n < 2)
        return;
    // An odd last record is not read: 7 records give half 3, so 0 to 2 are main, 3 to 5 sub, and 6
    // is left over. With 4 records half is 2, and both CT slots keep what they had.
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
    // The maps iterate by the enum value of the position, not by the order of kManagerPositions.
    // FromServerData counts up from SP, so the two agree as long as SP, TR and CT have consecutive
    // values.
    const size_t mainCount = m_MainMangerSlotList.size();
    std::vector<int64_t> handles(mainCount + m_SubMangerSlotList.size(), 0);
    size_t k = 0;
    for (const auto& [pos, slot] : m_MainMangerSlotList)
        handles[k++] = HandleOf(slot.SlotCard);
    // The sub handles start again at 0 and are shifted by mainCount: the sub TR slot lands at 3 +
    // 1 = 4.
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
        // A slot still holding an older object of the same handle does not match and stays as it
        // is until ReloadFromInven. A card whose position has no slots gets null from GetSlot both
        // times and changes nothing.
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
            // Both arguments must be given for a slot to be left out. TR with SUB drops the sub TR
            // card but keeps the main TR card; TR alone drops nothing.
            if (exPos && exType && *exPos == pos && *exType == slot.ManagerType)
                continue;
            cards.push_back(slot.SlotCard);
        }
    return cards;
}

bool ManagementManager::IsCardUsing(InvenCard* card) const
{
    Character* row = CharInfoOf(card);
    // A null card has to stop here, since in the comparison below it would match an empty slot.
    if (row == nullptr || !IsManager(row->get_Ch_Position()))
        return false;
    // The object decides, not the handle: a copy of a slotted card is not in use.
    for (const SlotMap* slots : {&m_MainMangerSlotList, &m_SubMangerSlotList})
        for (const auto& [pos, slot] : *slots)
            if (RawOf(slot.SlotCard) == card)
                return true;
    return false;
}

bool ManagementManager::IsValidInsertManager(InvenCard* SelectCardInfo) const
{
    // counts[0] tallies heroines of type 1, counts[1] those of type 2.
    int32_t counts[2] = {0, 0};
    bool valid = true;
    auto count = [&](InvenCard* card) {
        Character* row = CharInfoOf(card);
        Selena* heroine = row != nullptr ? GetSelenaInfo(row->get_Ch_ID()) : nullptr;
        // A character without a heroine row is not counted, so such managers can be placed in any
        // number.
        if (heroine == nullptr)
            return;
        const int32_t type = heroine->get_Sn_Type();
        if (type != 1 && type != 2)
        {
            // The heroine table knows two heroines; another type is a fault of the design data.
            KestoEngine::Debug::LogError(brask::String::New("ManagementManager.IsValidInsertManager: heroine type " +
                                                            std::to_string(type) + " of character " +
                                                            std::to_string(row->get_Ch_ID()) + " is neither 1 nor 2"));
            // This also holds when the odd type belongs to a card already slotted: each placement
            // is then refused until that card leaves its slot.
            valid = false;
            return;
        }
        ++counts[type - 1];
    };
    for (const InvenCardRef& card : GetFullCards())
        count(RawOf(card));
    // With a type 1 heroine slotted, choosing another of type 1 gives counts of 2 and 0 and is
    // refused, while one of type 2 gives 1 and 1 and passes.
    count(SelectCardInfo);
    return valid && counts[0] <= 1 && counts[1] <= 1;
}

int32_t ManagementManager::GetValueByManager(eChPosition pos, eSKEFFECT effType) const
{
    int32_t v = 0;
    for (const SlotMap* slots : {&m_MainMangerSlotList, &m_SubMangerSlotList})
    {
        // A position without slots adds nothing, so the result for it is 0.
        auto it = slots->find(pos);
        if (it != slots->end() && it->second.SlotCard != nullptr)
            v += TalentEffectValue(RawOf(it->second.SlotCard), effType);
    }
    return v;
}

int32_t ManagementManager::GetValueByAllManagers(eSKEFFECT effType) const
{
    return GetValueByManager(eChPosition::SP, effType) + GetValueByManager(eChPosition::TR, effType) +
           GetValueByManager(eChPosition::CT, effType);
}

int32_t ManagementManager::GetIncValueByManager(InvenCard* CardInfo, eSKEFFECT eEffect) const
{
    if (CardInfo == nullptr)
        return 0;
    // The handle decides here, so a copy of a held card gets the bonus too, unlike in IsCardUsing.
    // The sum does not depend on which held card was given.
    if (HeldCard(CardInfo->Handle()) != nullptr)
        return GetValueByAllManagers(eEffect);
    if (CardInfo->Owner() == eINVENCARD_OWN::RIVAL)
        return PVPManager::Instance().GetValuePVPTargetByAllManager(eEffect);
    // Friends' cards and cards the player does not hold get no manager bonus.
    return 0;
}

int32_t ManagementManager::GetRateKickOff() const
{
    // The result can be negative: a win rate of 5 against a lose rate of 8 gives -3.
    return GetValueByAllManagers(eSKEFFECT::SK_Eff_IncRateKickOffWin) -
           GetValueByAllManagers(eSKEFFECT::SK_Eff_IncRateKickOffLose);
}

// ---- The heroine the lobby shows

Selena* ManagementManager::GetMainHeroineSelenaInfo() const
{
    auto* rows = TableHolders::GetSelenas();
    if (rows == nullptr)
        return nullptr;
    const int32_t own = PlayerDefaultCard();
    Selena* r = nullptr;
    for (const InvenCardRef& card : GetFullCards())
    {
        Character* charInfo = CharInfoOf(card);
        // The scan does not stop at a match, so a later row replaces an earlier one until the own
        // type is found. With own type 2 and slotted heroines of types 1, 2 and 1 in that order, r
        // moves from the first to the second and stays there.
        for (int32_t i = 0; i < rows->get_Count(); ++i)
        {
            Selena* row = rows->get_Item(i).Get();
            // A manager of the player's own heroine type, once chosen, stays.
            if (r != nullptr && r->get_Sn_Type() == own)
                continue;
            if (row != nullptr && charInfo != nullptr && charInfo->get_Ch_ID() == row->get_Sn_id())
                r = row;
        }
    }
    return r;
}

Selena* ManagementManager::GetMainBaseHeroineSelenaInfo()
{
    return BaseLookOf(PlayerDefaultCard());
}

Selena* ManagementManager::GetInitMainBaseHeroineSelenaInfo()
{
    return BaseLookOf(1);
}

bool ManagementManager::IsHeroineEve() const
{
    // The slotted heroine outranks the player's default: with default type 2 and just a type 1
    // manager slotted, the answer is false.
    if (Selena* heroine = GetMainHeroineSelenaInfo())
        return heroine->get_Sn_Type() == 2;
    return PlayerDefaultCard() == 2;
}
} // namespace game

BRASK_ENUM_REGISTER(game::eManagerType)
{
    c.Name("", "eManagerType").EnumOf<int32_t>();
}
