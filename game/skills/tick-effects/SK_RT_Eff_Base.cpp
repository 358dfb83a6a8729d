#include "game/skills/tick-effects/SK_RT_Eff_Base.h"

#include "game/match/Card.h"
#include "game/skills/SkillClasses.h"

namespace game
{
void SK_RT_Eff_Base::Register(brask::ClassBuilder<SK_RT_Eff_Base>& c)
{
    c.Name("", "SK_RT_Eff_Base").Method("ExecuteEffect", &SK_RT_Eff_Base::ExecuteEffect);
}

const SkillClasses::ClassList& SkillClasses::RoundTickEffectClasses()
{
    static const ClassList classes{&SK_RT_Eff_Base::StaticClass};
    return classes;
}
} // namespace game
