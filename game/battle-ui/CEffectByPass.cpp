#include "game/battle-ui/CEffectByPass.h"

namespace game
{
void CEffectByPass::Register(brask::ClassBuilder<CEffectByPass>& c)
{
    c.Name("", "CEffectByPass").Method("SetEffect", &CEffectByPass::SetEffect);
}
} // namespace game
