#pragma once
// NumValCalculator: the stat and reward formulas. The two skill formulas live here, beside the
// skill rows whose descriptions print them; the card and reward formulas join them with the
// player state.
#include <cstdint>

namespace game
{
class Skill;

class NumValCalculator
{
public:
    // The value of effect `idx` (0 to 4) of a skill for a card level and a skill level: 0 below
    // skill level 1, else Sk_Effect_Value + (cardLv - 1) x Sk_Card_Growth + (skLv - 1) x
    // Sk_Level_Growth, rounded half away from zero to four decimals. An index outside the effect
    // list raises IndexOutOfRangeException.
    static float CalcSkillEffectValue(Skill* skillInfo, int32_t idx, int32_t cardLv, int32_t skLv);
    // The whole part of Sk_Cool x (1 - (level - 1) x Sk_Cool_Growth).
    static int32_t CalcSkillCoolTime(Skill* skillInfo, int32_t level);
};
} // namespace game
