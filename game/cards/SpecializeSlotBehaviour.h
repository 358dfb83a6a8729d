#pragma once
// SpecializeSlotBehaviour (least form, until the card management screens' own): one skill slot of
// a card. Built so far: the skill it is given, and each setting and highlight written as a line to
// Calls.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class Skill;

class SpecializeSlotBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SpecializeSlotBehaviour, KestoEngine::ZedaDurerurod)
public:
    // Recorded as "<object name> SetData <skill id or none> <skill level> <card level> manager|card
    // [shown <level>] [next <skill id>]".
    void SetData(Skill* skillInfo, uint8_t skLv, uint16_t cardLv, bool isManager, std::optional<uint8_t> skLvForDisplay,
                 Skill* nextSkillInfo);
    Skill* get_SkillInfo() { return m_SkillInfo.Get(); }
    // Recorded as "<object name> StartEff".
    void StartEff();
    static std::vector<std::string>& Calls();

private:
    brask::Ref<Skill> m_SkillInfo;
};
} // namespace game
