#pragma once
// The game core's utilities the manager calls, reached through this file because Util.h and the
// generated mission rows both declare eMissionRewardType and cannot meet in one source file.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game::corecalls
{
using ByteArray = brask::Array<uint8_t>;
// Util.IsEncAsset: fewer than 8 bytes raise ArgumentException.
bool IsEncAsset(ByteArray* bytes);
// Util.GetMD5Value: 32 lower-case hexadecimal digits.
brask::String* GetMD5Value(ByteArray* bytes);
// Util.LoadFromPath: null when the file is missing or file access is off.
ByteArray* LoadFromPath(brask::String* totalPath);
// Util.FoldCase.
uint16_t FoldCase(uint16_t c);
} // namespace game::corecalls
