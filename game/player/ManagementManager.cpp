#include "game/player/ManagementManager.h"

namespace game
{
const ManagementManager::Slot* ManagementManager::GetSlot(eChPosition position, bool sub) const
{
    if (!IsManagerPosition(position))
        return nullptr;
    return &m_Slots[static_cast<size_t>(WireIndex(position, sub))];
}

void ManagementManager::FromServerData(const Manager (&managers)[kWireSlots], double now)
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        m_Slots[i].handle = managers[i].manager_card_handle;
        m_Slots[i].chargeCompleteAt = now + managers[i].remain_cooltime;
    }
}

void ManagementManager::ToServerData(int64_t (&handles)[kWireSlots]) const
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
        handles[i] = m_Slots[i].handle;
}

bool ManagementManager::UpdateSlot(int64_t handle, uint32_t coolTimeSeconds, double now)
{
    if (handle == 0)
        return false;
    for (Slot& s : m_Slots)
        if (s.handle == handle)
        {
            s.chargeCompleteAt = now + coolTimeSeconds;
            return true;
        }
    return false;
}

CS_UpdateManager* ManagementManager::BuildUpdateManager(eChPosition position, bool sub, int64_t newHandle) const
{
    if (!IsManagerPosition(position))
        return nullptr;
    CS_UpdateManager* msg = CS_UpdateManager::New();
    ToServerData(msg->manager_card);
    msg->manager_card[WireIndex(position, sub)] = newHandle;
    return msg;
}

bool ManagementManager::IsValidInsertManager(int32_t characterId, const Inventory& inventory,
                                             const std::function<int32_t(int32_t)>& heroineTypeOf) const
{
    constexpr int32_t kHeroineTypes = 2;
    int32_t counts[kHeroineTypes + 1] = {};
    // A heroine type outside 1 and 2 is not counted (the table holds none).
    auto count = [&](int32_t id) {
        const int32_t type = heroineTypeOf(id);
        if (type >= 1 && type <= kHeroineTypes)
            ++counts[type];
    };
    for (const Slot& s : m_Slots)
    {
        if (s.handle == 0)
            continue;
        // The inventory is const here; a slot whose card is not held counts nothing.
        auto it = inventory.Cards().find(s.handle);
        if (it != inventory.Cards().end())
            count(it->second.Id());
    }
    count(characterId);
    return counts[1] <= 1 && counts[2] <= 1;
}
} // namespace game
