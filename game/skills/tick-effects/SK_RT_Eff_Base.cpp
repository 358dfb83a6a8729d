/*
 * Registers the round-tick base class with the class library, listing ExecuteEffect as its method.
 */
#include "game/skills/tick-effects/SK_RT_Eff_Base.h"

#include "game/match/Card.h"

namespace game
{
void SK_RT_Eff_Base::Register(brask::ClassBuilder<SK_RT_Eff_Base>& c)
{
    c.Name("", "SK_RT_Eff_Base").Method("ExecuteEffect", &SK_RT_Eff_Base::ExecuteEffect);
}
} // namespace game
