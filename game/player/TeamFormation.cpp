#include "game/player/TeamFormation.h"

#include "game/core/OptionManager.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs

namespace game
{
namespace
{
constexpr int32_t kSupportTeam = 5;
constexpr const char* kPlayTeamKey = "PlayTeamIdx";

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

void TeamFormationManager::LoadCurTeamIdx()
{
    brask::String* key = OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New(kPlayTeamKey));
    m_CurTeamIdx = KestoEngine::PlayerPrefs::GetInt(key, 1);
}

void TeamFormationManager::Save(bool connectionActive, const std::function<void(CS_UpdateTeam*)>& send)
{
    if (!connectionActive)
        return;
    const std::set<int32_t> changed = std::move(m_Changed);
    m_Changed.clear();
    for (int32_t teamNo : changed)
    {
        auto it = m_Formations.find(teamNo);
        if (it == m_Formations.end())
            continue;
        CS_UpdateTeam* msg = CS_UpdateTeam::New();
        it->second.ToServerData(msg->updated_team);
        msg->ability = it->second.CalcTeamCapacity();
        msg->support_card_sid = it->second.get_PVPSupportHandle();
        if (teamNo == kSupportTeam)
            m_PvpSupportCardId = msg->support_card_sid;
        send(msg);
    }
}
} // namespace game
