/*
 * Registers the rival card class by name, together with its constructor.
 */
#include "game/battle-ui/RivalPlayerCard.h"

namespace game
{
void RivalPlayerCard::Register(brask::ClassBuilder<RivalPlayerCard>& c)
{
    c.Name("", "RivalPlayerCard").Constructor(&RivalPlayerCard::Ctor);
}
} // namespace game
