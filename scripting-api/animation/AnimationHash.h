#pragma once
// The name hash of animator parameters and states for script strings.
#include <cstdint>

#include "stand-ins/brask/BraskApi.h" // BraskString

// The CRC-32 (zlib's) of the string's UTF-8 bytes up to its first zero byte, as int32; 0 for a
// null string and for "". Allocates nothing.
int32_t ScriptingStringToCRC32(BraskString* name);
