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

// A package for each weekday, of products 13 (crystals, gold, stamina and a stone box) and 14
// (crystals and tickets): one product from Monday to Friday, whose box shows the day's element, and
// both on Saturday; Sunday's the first alone.
inline constexpr DailyPackageRow kDailyPackages[] = {
    {20, 8, {13, 0}},  {21, 64, {13, 14}}, {22, 2, {14, 0}}, {23, 4, {13, 0}},
    {24, 16, {14, 0}}, {25, 32, {13, 0}},  {26, 1, {13, 0}},
};

inline const DailyPackageRow* FindDailyPackage(int32_t package)
{
    for (const DailyPackageRow& row : kDailyPackages)
        if (row.package == package)
            return &row;
    return nullptr;
}
} // namespace content::dailypackages
