/*
 * Registers the two chapter enums with the runtime as 32-bit integer enums.
 */
#include "game/core/Chapter.h"

BRASK_ENUM_REGISTER(game::eCHAPTER)
{
    c.Name("", "eCHAPTER").EnumOf<int32_t>();
}

BRASK_ENUM_REGISTER(game::eCONTENT)
{
    c.Name("", "eCONTENT").EnumOf<int32_t>();
}
