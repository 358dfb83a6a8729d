#pragma once
// The login screen's own checks of a new nickname before anything reaches the server: every
// UTF-16 unit from the accepted ranges (digits, Latin letters and extensions, Kana, CJK, Hangul
// syllables), not empty, and both texts within their 40-byte message fields as UTF-8. A refusal is
// result 1, the server's first reason. The prohibited-word check runs between these, from the
// design data.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game
{
bool IsNickNameUnit(uint16_t unit);

// 0 when the nickname's units are all accepted and it is not empty, else 1 (the first refused
// unit is found before emptiness is looked at).
int32_t CheckNickNameCharacters(brask::String* nickname);

// 0 when both texts fit their message fields as UTF-8, else 1.
int32_t CheckNickNameFieldSizes(brask::String* nickname, brask::String* recommend);
} // namespace game
