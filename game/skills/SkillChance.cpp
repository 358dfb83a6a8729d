// The skill manager's chance roll through the game's one draw helper. Its own file: the helper's
// header and the design-data tables declare the same reward enumeration.
#include "game/core/Util.h"

namespace game
{
bool SkillChanceRoll(int32_t max, int32_t rate)
{
    return Util::IsSuccessProbability(max, rate);
}
} // namespace game
