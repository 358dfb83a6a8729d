#include "game/player/TeamFormation.h"

namespace game
{
namespace
{
bool IsFieldSlot(eChPosition position, int line)
{
    const int p = static_cast<int>(position);
    if (p < 1 || p > 4 || line < 0)
        return false;
    return position == eChPosition::GK ? line == 0 : line < TeamFormation::kLineSlots;
}
} // namespace

int64_t TeamFormation::GetCard(eChPosition position, int line) const
{
    return IsFieldSlot(position, line) ? m_Slots[static_cast<size_t>(SlotIndex(position, line))] : 0;
}

void TeamFormation::SetCard(eChPosition position, int line, int64_t handle)
{
    if (IsFieldSlot(position, line))
        m_Slots[static_cast<size_t>(SlotIndex(position, line))] = handle;
}

void TeamFormation::FromServerData(const Team& team)
{
    m_TeamNo = team.iTeamId + 1;
    std::copy(std::begin(team.iCardHandle), std::end(team.iCardHandle), m_Slots.begin());
    if (team.iAceIndex >= 0 && team.iAceIndex < kSlots)
        m_AceSlot = team.iAceIndex;
    else
        m_AceSlot.reset();
}

void TeamFormation::ToServerData(Team& team) const
{
    team.iTeamId = static_cast<int8_t>(m_TeamNo - 1);
    std::copy(m_Slots.begin(), m_Slots.end(), std::begin(team.iCardHandle));
    team.iAceIndex = static_cast<int8_t>(m_AceSlot.value_or(0));
}

TeamFormation* TeamFormationManager::GetFormation(int32_t teamNo)
{
    if (teamNo < 1 || teamNo > TeamFormation::kTeamCount)
        return nullptr;
    TeamFormation& f = m_Formations[teamNo];
    f.set_TeamNo(teamNo);
    return &f;
}
} // namespace game
