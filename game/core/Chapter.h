#pragma once
// eCHAPTER: the game mode of a chapter, as the story map colours it and as the match that a
// chapter starts records it.
#include <cstdint>

namespace game
{
enum class eCHAPTER : int32_t
{
    NOTHING = 0,
    FREE = 1,
    NORMAL = 2,
    SPECIAL = 3,
    ALLSTAR = 4,
    COLOSSEUM = 5,
    LEAGUE = 6,
    ARENA = 7,
};
} // namespace game
