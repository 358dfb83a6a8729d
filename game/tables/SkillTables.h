#pragma once
// The skill table's hand-written parts: the level-and-skill pair that stone items list, and the
// slot through which a running match's skill manager answers the rows' condition test.
#include "game/tables/SkillsRows.gen.h"

namespace game
{
// A skill with a level (not a table row).
class SkillLevel : public brask::Object
{
    BRASK_CLASS(SkillLevel, brask::Object)
public:
    static SkillLevel* New(int32_t level, Skill* skill);
    int32_t get_Level() { return Level; }
    Skill* get_SkillData() { return SkillData; }

    int32_t Level;
    brask::Ref<Skill> SkillData;
};

namespace SkillConditionSlot
{
// The match's skill manager, asked by Skill::IsHaveConditionSkill: answers and returns true while
// a manager exists, returns false otherwise (the row then answers itself). The skill manager
// fills the slot when it wakes.
using Ask = bool (*)(Skill* skill, eSKCONDITION condition, bool& answer);
void Install(Ask ask);
Ask Installed();
} // namespace SkillConditionSlot
} // namespace game
