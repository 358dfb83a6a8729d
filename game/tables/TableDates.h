#pragma once
// The design data's days: eight decimal digits year, month, day ("20150701"), read as a date of
// the script runtime's DateTime at 00:00.
#include <cstdint>
#include <string_view>

#include "stand-ins/brask/ClassLibrary.h" // System::DateTime

namespace game::TableDates
{
// The day of the first eight characters of `digits`. Fewer than eight characters or a non-digit
// among them raises FormatException; an impossible date ArgumentOutOfRangeException.
System::DateTime DayFromDigits(std::string_view digits);
// The day of a number of exactly eight digits (20150701); any other number raises FormatException.
System::DateTime DayFromNumber(int32_t yyyymmdd);
// DateTime.MinValue and DateTime.MaxValue.
System::DateTime Earliest();
System::DateTime Latest();
} // namespace game::TableDates
