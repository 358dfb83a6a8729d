#include "game/battle-ui/BattleTeamAffectionPopup.h"

namespace game
{
std::vector<std::string>& BattleTeamAffectionPopup::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void BattleTeamAffectionPopup::SetTeamAffectionPopup(int32_t CardId, int32_t _TeamAffectionId)
{
    m_CardId = CardId;
    m_TeamAffectionId = _TeamAffectionId;
    Calls().push_back("SetTeamAffectionPopup " + std::to_string(CardId) + " " + std::to_string(_TeamAffectionId));
}

void BattleTeamAffectionPopup::Register(brask::ClassBuilder<BattleTeamAffectionPopup>& c)
{
    using Self = BattleTeamAffectionPopup;
    c.Name("", "BattleTeamAffectionPopup")
        .Field("m_CardId", &Self::m_CardId)
        .Field("m_TeamAffectionId", &Self::m_TeamAffectionId)
        .Method("SetTeamAffectionPopup", &Self::SetTeamAffectionPopup);
}
} // namespace game
