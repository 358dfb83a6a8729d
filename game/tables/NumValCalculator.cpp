#include "game/tables/NumValCalculator.h"

#include <cmath>

#include "game/tables/SkillsRows.gen.h"

namespace game
{
float NumValCalculator::CalcSkillEffectValue(Skill* skillInfo, int32_t idx, int32_t cardLv, int32_t skLv)
{
    if (skLv < 1)
        return 0.0f;
    SkEffectInfo* effect = (*skillInfo->get_SkEffectInfoList())[static_cast<uintptr_t>(idx)];
    // Single precision as the device computes it; the scaling too, before the rounding.
    const float value = effect->get_Sk_Effect_Value() + static_cast<float>(cardLv - 1) * effect->get_Sk_Card_Growth() +
                        static_cast<float>(skLv - 1) * effect->get_Sk_Level_Growth();
    const float scaled = value * 10000.0f;
    return static_cast<float>(std::round(static_cast<double>(scaled)) / 10000.0);
}

int32_t NumValCalculator::CalcSkillCoolTime(Skill* skillInfo, int32_t level)
{
    const float factor = 1.0f - static_cast<float>(level - 1) * skillInfo->get_Sk_Cool_Growth();
    return static_cast<int32_t>(static_cast<float>(skillInfo->get_Sk_Cool()) * factor);
}
} // namespace game
