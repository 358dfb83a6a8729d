#pragma once
// The names and texts of resources, so far the loading tips and the title's season.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game
{
// The title seasons.
enum class eSEASON : int32_t
{
    SEASON_1 = 0,
    SEASON_2 = 1,
    MAX = 2,
};

class ResourceManager
{
public:
    // The season the title shows: the second, whatever the date.
    static eSEASON GetSeason() { return eSEASON::SEASON_2; }
    // The text of the key "lt_tip_{0:d4}" (tip 7 is the key lt_tip_0007).
    static brask::String* GetLoadingTip(int32_t idx);
};
} // namespace game
