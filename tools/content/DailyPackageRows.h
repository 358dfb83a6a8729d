#pragma once
// The daily packages of the design data in one place: the content build writes their package rows
// from them, and the loopback world offers each on its weekday after a match and sells its products
// that day.
#include <cstdint>

namespace content::dailypackages
{
struct DailyPackageRow
{
    int32_t package;     // package_id
    int32_t day;         // package_day, an eDAY: SUN 1, MON 2, TUES 4, WED 8, THURS 16, FRI 32, SAT 64
    int32_t products[2]; // package_number1, package_number2 (0: none)
};

// A Wednesday's package of one product (13) and a Monday's of two (13 and 14).
inline constexpr DailyPackageRow kDailyPackages[] = {{20, 8, {13, 0}}, {21, 2, {13, 14}}};

inline const DailyPackageRow* FindDailyPackage(int32_t package)
{
    for (const DailyPackageRow& row : kDailyPackages)
        if (row.package == package)
            return &row;
    return nullptr;
}
} // namespace content::dailypackages
