#pragma once
// Which clock DateTime.Now reads: SetDateTimeNowSource (beside DateTime in ClassLibrary.h)
// replaces it, and the player's start-up puts the shell's clock there.
#include <cstdint>

namespace System
{
typedef int64_t (*DateTimeNowSource)();
// The source in force; null while DateTime.Now reads the device's clock in local time.
DateTimeNowSource GetDateTimeNowSource();
} // namespace System
