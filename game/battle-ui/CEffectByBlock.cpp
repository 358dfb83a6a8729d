#include "game/battle-ui/CEffectByBlock.h"

namespace game
{
void CEffectByBlock::Register(brask::ClassBuilder<CEffectByBlock>& c)
{
    c.Name("", "CEffectByBlock").Method("SetEffect", &CEffectByBlock::SetEffect);
}
} // namespace game
