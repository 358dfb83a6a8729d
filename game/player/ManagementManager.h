#pragma once
// The manager cards: a main and a sub slot for each manager position (SP, TR, CT), each holding
// one of the inventory's cards and the moment its active skill is charged again.
//
//   ManagerSlotInfo     one slot: position, main or sub, card, charge time
//   ManagementManager   the six slots, their server lists (main slots first, then sub slots, each
//                       half in position order), the talent effects summed over the slotted
//                       cards, and the heroine presentation the slotted cards choose
//
// A slot refers to the inventory's own card object: updates in place are seen at once, and a card
// the inventory removed stays in its slot until the next refill (FromServerData, UpdateSlot,
// ReloadFromInven).
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/HeldCards.h"
#include "game/player/RootedAllocator.h"
#include "game/tables/PositionsRows.gen.h" // eChPosition
#include "game/tables/SelenasRows.gen.h"   // Selena
#include "game/tables/SkillsRows.gen.h"    // eSKEFFECT
#include "stand-ins/brask/ClassLibrary.h"  // System::DateTime

namespace game
{
enum class eManagerType : int32_t
{
    MAIN = 0,
    SUB = 1,
};

namespace eManagerTypeExt
{
// SUB for MAIN, MAIN for any other value.
inline eManagerType Reverse(eManagerType type)
{
    return type == eManagerType::MAIN ? eManagerType::SUB : eManagerType::MAIN;
}
} // namespace eManagerTypeExt

// The talent value of one card for an effect kind: each entry of its talent skill
// (Skill_Talant_ID1) of that kind, truncated, at the card's level and manager skill level. 0 for no
// card, a card without a row or a talent skill without a row.
int32_t TalentEffectValue(InvenCard* card, eSKEFFECT effType);

class ManagerSlotInfo
{
public:
    ManagerSlotInfo(eChPosition pos, eManagerType type, InvenCardRef card,
                    std::optional<double> remainSec = std::nullopt);

    eChPosition SlotPos() const { return m_SlotPos; }
    // Keeps only a manager position; anything else is stored as NONE.
    void set_SlotPos(eChPosition pos);
    eManagerType ManagerType = eManagerType::MAIN;
    InvenCardRef SlotCard = nullptr;
    // When the card's active skill is charged again (local clock); set only while a card is in.
    System::DateTime ChargeCompleteTime;

    // Nothing for an empty slot; else the charge completes now, plus remainSec when given.
    void ResetTime(std::optional<double> remainSec);
    // The inventory's card with the slot card's handle (none when no longer held).
    void ReloadFromInven();

private:
    eChPosition m_SlotPos = eChPosition::NONE;
};

class ManagementManager
{
public:
    // Rooted storage: a slot keeps its card alive until the next refill, also after the inventory
    // let it go.
    using SlotMap = std::map<eChPosition, ManagerSlotInfo, std::less<eChPosition>,
                             RootedAllocator<std::pair<const eChPosition, ManagerSlotInfo>>>;

    // A main and a sub slot, empty, for SP, TR and CT.
    ManagementManager();

    static bool IsManager(eChPosition pos);

    // Null when pos is not a manager position.
    ManagerSlotInfo* GetSlot(eChPosition pos, eManagerType type);
    const SlotMap& MainSlots() const { return m_MainMangerSlotList; }
    const SlotMap& SubSlots() const { return m_SubMangerSlotList; }
    // Nothing without such a slot. With a handle, the slot takes the inventory's card of it (none
    // for 0 or a card not held); then the slot's charge restarts (see ResetTime).
    void SetSlot(eChPosition pos, eManagerType type, std::optional<int64_t> cardHandle = std::nullopt,
                 std::optional<double> remainSec = std::nullopt);
    // The server's list: the first half the main slots, the second the sub slots, each in
    // position order. Fewer than two records change nothing.
    void FromServerData(std::span<const Manager> managerList);
    // Six handles: SP, TR, CT main, then SP, TR, CT sub; 0 for an empty slot.
    std::vector<int64_t> ToServerData() const;
    // After a manager's active skill was used: the slot of the card's position that holds that
    // very card (main first, then sub) takes the handle and the remaining charge time. Nothing
    // for a card not held or not slotted.
    void UpdateSlot(int64_t cardHandle, double remainSec);
    void ReloadFromInven();
    // The cards of the non-empty slots, main slots first, each in position order; with both
    // arguments, the slot at exPos of exType is left out.
    std::vector<InvenCardRef> GetFullCards(std::optional<eChPosition> exPos = std::nullopt,
                                           std::optional<eManagerType> exType = std::nullopt) const;
    // Whether that very card object sits in a slot (false for no card or a non-manager card).
    bool IsCardUsing(InvenCard* card) const;
    // Whether placing the card keeps at most one heroine of each type (Selena Sn_Type 1 and 2)
    // among the managers; the card is counted besides the slotted ones, also when it is slotted.
    bool IsValidInsertManager(InvenCard* SelectCardInfo) const;

    // The talent effects: main then sub slot of one position, and all three positions.
    int32_t GetValueByManager(eChPosition pos, eSKEFFECT effType) const;
    int32_t GetValueByAllManagers(eSKEFFECT effType) const;
    // The managers' bonus for a card: the player's managers for a held card, the rival's for a
    // rival card, 0 otherwise.
    int32_t GetIncValueByManager(InvenCard* CardInfo, eSKEFFECT eEffect) const;
    int32_t GetIncPowByManager() const { return GetValueByAllManagers(eSKEFFECT::SK_Eff_IncAllPow); }
    int32_t GetIncTecByManager() const { return GetValueByAllManagers(eSKEFFECT::SK_Eff_IncAllTec); }
    int32_t GetIncPhyByManager() const { return GetValueByAllManagers(eSKEFFECT::SK_Eff_IncAllPhy); }
    int32_t GetIncSpdByManager() const { return GetValueByAllManagers(eSKEFFECT::SK_Eff_IncAllSpd); }
    int32_t GetAddBattleTimeByManager() const { return GetValueByAllManagers(eSKEFFECT::SK_Eff_AddBattleTime); }
    int32_t GetRateKickOff() const;

    // ---- The heroine the lobby shows
    // The heroine row the managers choose: a manager of the player's own heroine type wins and
    // stays; among others the last match wins; none when no manager has a heroine row.
    Selena* GetMainHeroineSelenaInfo() const;
    // The base look (Sn_id 0) of the player's heroine type, and of type 1 before the player chose.
    static Selena* GetMainBaseHeroineSelenaInfo();
    static Selena* GetInitMainBaseHeroineSelenaInfo();
    // Whether the heroine shown is the woman (type 2).
    bool IsHeroineEve() const;
    Selena* get_MainHeroinBodySelenaInfo() const { return m_MainHeroinBodySelenaInfo; }
    void set_MainHeroinBodySelenaInfo(Selena* info) { m_MainHeroinBodySelenaInfo = info; }

private:
    SlotMap m_MainMangerSlotList;
    SlotMap m_SubMangerSlotList;
    // A row of the heroine table, which the data-table manager keeps for the process.
    brask::Ref<Selena> m_MainHeroinBodySelenaInfo;
};
} // namespace game

BRASK_ENUM(game::eManagerType)
