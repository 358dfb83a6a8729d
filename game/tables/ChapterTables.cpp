// The chapter rows' hand-written members: the sort order and the special chapters' schedule.
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/TableDates.h"

namespace game
{
int32_t Chapter::CompareSortOrder(Chapter* other)
{
    const int32_t mine = m_chapter_num;
    const int32_t theirs = other->m_chapter_num;
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

bool SChapter::IsValidDate(System::DateTime nowTime)
{
    using System::DateTime;
    if (m_chapter_day > 0)
    {
        // One bit per weekday: 1 Sunday ... 64 Saturday.
        const int32_t dayBit = 1 << static_cast<int32_t>(nowTime.get_DayOfWeek());
        if ((m_chapter_day & dayBit) == 0)
            return false;
    }
    const DateTime firstDay =
        m_chapter_start_day != 0 ? TableDates::DayFromNumber(m_chapter_start_day) : TableDates::Earliest();
    const DateTime lastDay =
        m_chapter_end_day != 0 ? TableDates::DayFromNumber(m_chapter_end_day) : TableDates::Latest();
    if (m_chapter_loop_intime == 1)
    {
        // Open every day of [first day, last day) between the two hours.
        const DateTime today = nowTime.get_Date();
        if (today < firstDay || !(today < lastDay))
            return false;
        const int32_t hour = nowTime.get_Hour();
        return hour >= m_chapter_start_time && hour < m_chapter_end_time;
    }
    // One window from the first day's opening hour to the last day's closing hour (24 is the
    // next day's 00:00).
    const DateTime open = m_chapter_start_day != 0 ? firstDay.AddHours(m_chapter_start_time) : firstDay;
    const DateTime close = m_chapter_end_day != 0 ? lastDay.AddHours(m_chapter_end_time) : lastDay;
    return !(nowTime < open) && nowTime < close;
}
} // namespace game
