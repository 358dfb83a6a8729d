#include "game/battle-ui/CardSkillEffectActive.h"

#include "game/skills/SkillEffects.h" // the entry shown (a header only)

namespace game
{
void CardSkillEffectActive::Register(brask::ClassBuilder<CardSkillEffectActive>& c)
{
    c.Name("", "CardSkillEffectActive").Method("SetEffect", &CardSkillEffectActive::SetEffect);
}
} // namespace game
