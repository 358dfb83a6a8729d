#include "game/cards/EvolutionTap.h"

namespace game
{
void EvolutionTap::Register(brask::ClassBuilder<EvolutionTap>& c)
{
    c.Name("", "EvolutionTap");
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterEvolutionTapClasses()
{
    brask::ClassOf<EvolutionTap>();
}
} // namespace game
