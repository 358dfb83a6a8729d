#pragma once
// SkillSlotBehaviour: the slot that shows one skill (its icon and levels) on the card screens and
// in the match's skill popup. Least form: SetSkill records its call ("SetSkill <id> <card level>
// <skill level>") and keeps the values.
#include <cstdint>
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class SkillSlotBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SkillSlotBehaviour, KestoEngine::ZedaDurerurod)
public:
    static std::vector<std::string>& Calls();

    void SetSkill(int32_t SkillId, int32_t CardLv, int32_t SkillLv);

    int32_t m_SkillId = 0;
    int32_t m_CardLv = 0;
    int32_t m_SkillLv = 0;
};
} // namespace game
