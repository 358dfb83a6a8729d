#pragma once
// The title seasons and the one the game shows now; the resource names read it, and so does the
// sound manager, which sits below them.
#include <cstdint>

namespace game
{
enum class eSEASON : int32_t
{
    SEASON_1 = 0,
    SEASON_2 = 1,
    MAX = 2,
};
// The season the title shows: the second, whatever the date.
constexpr eSEASON CurrentSeason()
{
    return eSEASON::SEASON_2;
}
} // namespace game
