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

namespace detail
{
// The season shown; only tests change it.
inline eSEASON g_ShownSeason = eSEASON::SEASON_2;
} // namespace detail

// The season the title shows: the second, whatever the date.
inline eSEASON CurrentSeason()
{
    return detail::g_ShownSeason;
}
// Shows another season's title (the first one's logo sequence); SEASON_2 goes back.
inline void SetSeasonForTests(eSEASON season)
{
    detail::g_ShownSeason = season;
}
} // namespace game
