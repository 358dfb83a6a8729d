#include "game/battle-ui/BattleInfo.h"

namespace game
{
void BattleInfo::Register(brask::ClassBuilder<BattleInfo>& c)
{
    c.Name("", "BattleInfo");
}

std::vector<std::string>& BattleLogManager::Lines()
{
    static std::vector<std::string> lines;
    return lines;
}

void BattleLogManager::CreateLog(Card* /*CardInfo*/, User* /*player*/, eBATTLELOG type, int32_t value1, int32_t value2,
                                 int32_t value3)
{
    Lines().push_back(std::to_string(static_cast<int32_t>(type)) + " " + std::to_string(value1) + " " +
                      std::to_string(value2) + " " + std::to_string(value3));
}

void BattleLogManager::Register(brask::ClassBuilder<BattleLogManager>& c)
{
    c.Name("", "BattleLogManager").Field("m_nLogIndex", &BattleLogManager::m_nLogIndex);
}
} // namespace game
