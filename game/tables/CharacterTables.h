#pragma once
// The character and skin tables' hand-written members (the rows are generated from
// descriptions/Characters.codec).
#include "game/tables/CharactersRows.gen.h"

namespace game
{
namespace eChPositionExt
{
// True for the three manager positions SP, TR and CT.
inline bool IsManager(eChPosition pos)
{
    return pos == eChPosition::SP || pos == eChPosition::TR || pos == eChPosition::CT;
}
} // namespace eChPositionExt

// The element's icon sprite: "propertyCon_" and the element's member name ("propertyCon_fire").
brask::String* ElementIconSprName(eChElement element);
} // namespace game
