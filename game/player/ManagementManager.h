#pragma once
// ManagementManager: the manager slots, a main and a sub slot for each manager position (SP, TR,
// CT), each with its card and the moment its skill is charged again. On the wire the six slots
// always stand in one order: 0-2 the main slots of SP, TR, CT, 3-5 their sub slots.
#include <array>
#include <cstdint>
#include <functional>

#include "game/player/Inventory.h"
#include "game/player/TeamFormation.h"

namespace game
{
class ManagementManager
{
public:
    static constexpr int kPositions = 3; // SP, TR, CT
    static constexpr int kWireSlots = kPositions * 2;

    struct Slot
    {
        int64_t handle = 0;          // 0 = empty
        double chargeCompleteAt = 0; // seconds on the caller's clock
    };

    static bool IsManagerPosition(eChPosition position)
    {
        return position >= eChPosition::SP && position <= eChPosition::CT;
    }
    // The wire index of a position's main or sub slot: (position - 5) + (3 for the sub slot).
    static int WireIndex(eChPosition position, bool sub)
    {
        return (static_cast<int>(position) - static_cast<int>(eChPosition::SP)) + (sub ? kPositions : 0);
    }

    // Null for a position that is not a manager position.
    const Slot* GetSlot(eChPosition position, bool sub) const;
    // The six records: main slot of position 5 + i from element i, sub slot from element 3 + i, each
    // charged at now + its cool time.
    void FromServerData(const Manager (&managers)[kWireSlots], double now);
    // The six slot handles in wire order.
    void ToServerData(int64_t (&handles)[kWireSlots]) const;
    // Restarts the charge of the slot (main or sub) that holds the card; false when none does.
    bool UpdateSlot(int64_t handle, uint32_t coolTimeSeconds, double now);
    // The request that changes one slot: every slot as held, the changed one replaced by
    // newHandle (0 takes the card out). Null for a position that is not a manager position.
    CS_UpdateManager* BuildUpdateManager(eChPosition position, bool sub, int64_t newHandle) const;
    // Whether a card (by its character id) may join the managers: among the cards of every slot
    // and the new one, at most one lobby heroine of each type (1 and 2). heroineTypeOf answers a
    // character's heroine type, 0 for a character that is no heroine.
    bool IsValidInsertManager(int32_t characterId, const Inventory& inventory,
                              const std::function<int32_t(int32_t characterId)>& heroineTypeOf) const;

private:
    std::array<Slot, kWireSlots> m_Slots{};
};
} // namespace game
