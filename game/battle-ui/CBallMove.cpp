#include "game/battle-ui/CBallMove.h"

namespace game
{
void CBallMove::Register(brask::ClassBuilder<CBallMove>& c)
{
    c.Name("", "CBallMove");
}
} // namespace game
