#include "game/cards/SkillSlotBehaviour.h"

namespace game
{
std::vector<std::string>& SkillSlotBehaviour::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void SkillSlotBehaviour::SetSkill(int32_t SkillId, int32_t CardLv, int32_t SkillLv)
{
    m_SkillId = SkillId;
    m_CardLv = CardLv;
    m_SkillLv = SkillLv;
    Calls().push_back("SetSkill " + std::to_string(SkillId) + " " + std::to_string(CardLv) + " " +
                      std::to_string(SkillLv));
}

void SkillSlotBehaviour::Register(brask::ClassBuilder<SkillSlotBehaviour>& c)
{
    using Self = SkillSlotBehaviour;
    c.Name("", "SkillSlotBehaviour")
        .Field("m_SkillId", &Self::m_SkillId)
        .Field("m_CardLv", &Self::m_CardLv)
        .Field("m_SkillLv", &Self::m_SkillLv)
        .Method("SetSkill", &Self::SetSkill);
}
} // namespace game
