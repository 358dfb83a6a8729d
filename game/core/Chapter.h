#pragma once
// eCHAPTER: the game mode of a chapter, as the story map colours it and as the match that a
// chapter starts records it; eCONTENT: the kind of content a chapter query asks for.
#include <cstdint>

#include "stand-ins/brask/Brask.h" // BRASK_ENUM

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
    MAX = 8,
};

enum class eCONTENT : int32_t
{
    NOTHING = -1,
    NORMAL = 0,
    SPECIAL = 1,
    COLOSSEUM = 2,
    PVP = 3,
    ALLSTAR = 4,
    MAX = 5,
};
} // namespace game

BRASK_ENUM(game::eCHAPTER)
BRASK_ENUM(game::eCONTENT)
