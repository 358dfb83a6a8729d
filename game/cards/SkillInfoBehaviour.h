#pragma once
// SkillInfoBehaviour: the view of one skill (its icon, name, levels and text) on the card screens
// and in the manager boxes. Built so far: SetSkill keeps its values and writes each call as a line
// to Calls, until the card management screens give it its widgets.
#include <cstdint>
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class InvenCard;
class Skill;

class SkillInfoBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SkillInfoBehaviour, KestoEngine::ZedaDurerurod)
public:
    // Recorded as "SetSkill <skill id> <card level> <skill level>" ("SetSkill none ..." without a
    // skill); `displayLv` -1 and a null card show no level of their own and no card.
    void SetSkill(Skill* skill, int32_t cardLv, int32_t skillLv, int32_t displayLv = -1, InvenCard* card = nullptr);
    static std::vector<std::string>& Calls();

    brask::Ref<Skill> m_Skill;
    int32_t m_CardLv;
    int32_t m_SkillLv;
};
} // namespace game
