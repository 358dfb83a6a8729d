#include "game/cards/SkillInfoBehaviour.h"

#include "game/player/InvenCard.h"
#include "game/tables/SkillsRows.gen.h"

namespace game
{
std::vector<std::string>& SkillInfoBehaviour::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void SkillInfoBehaviour::SetSkill(Skill* skill, int32_t cardLv, int32_t skillLv, int32_t, InvenCard*)
{
    m_Skill = skill;
    m_CardLv = cardLv;
    m_SkillLv = skillLv;
    Calls().push_back("SetSkill " + (skill != nullptr ? std::to_string(skill->get_Sk_ID()) : std::string("none")) +
                      " " + std::to_string(cardLv) + " " + std::to_string(skillLv));
}

void SkillInfoBehaviour::Register(brask::ClassBuilder<SkillInfoBehaviour>& c)
{
    using Self = SkillInfoBehaviour;
    c.Name("", "SkillInfoBehaviour")
        .Field("m_Skill", &Self::m_Skill)
        .Field("m_CardLv", &Self::m_CardLv)
        .Field("m_SkillLv", &Self::m_SkillLv)
        .Method("SetSkill", &Self::SetSkill);
}
} // namespace game
