/*
 * Turns eight-digit days from the design data into DateTime values and supplies both ends of the
 * DateTime range. Numbers are written out as text first, so both forms share one digit check.
 */
#include "game/tables/TableDates.h"

#include <string>

#include "stand-ins/brask/Brask.h"

namespace game::TableDates
{
namespace
{
[[noreturn]] void NotADay()
{
    brask::Throw<System::FormatException>("String was not recognized as a valid DateTime.");
}

int32_t DigitsValue(std::string_view digits)
{
    int32_t value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}
} // namespace

System::DateTime DayFromDigits(std::string_view digits)
{
    if (digits.size() < 8)
        NotADay();
    // Checked before any arithmetic, since DigitsValue assumes decimal digits. Characters after
    // the eighth are ignored.
    for (size_t i = 0; i < 8; ++i)
        if (digits[i] < '0' || digits[i] > '9')
            NotADay();
    return System::DateTime::New(DigitsValue(digits.substr(0, 4)), DigitsValue(digits.substr(4, 2)),
                                 DigitsValue(digits.substr(6, 2)));
}

System::DateTime DayFromNumber(int32_t yyyymmdd)
{
    const std::string digits = std::to_string(yyyymmdd);
    // A negative number such as -2015070 also has eight characters; its sign fails the digit
    // check.
    if (digits.size() != 8)
        NotADay();
    return DayFromDigits(digits);
}

System::DateTime Earliest()
{
    return System::DateTime::FromTicks(0);
}

System::DateTime Latest()
{
    // 9999-12-31 23:59:59.9999999
    return System::DateTime::FromTicks(3155378975999999999LL);
}
} // namespace game::TableDates
