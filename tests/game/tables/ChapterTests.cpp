// The chapter tables: the normal, challenge and hell series share one row layout and differ by
// class; special chapters add a schedule whose opening rules are checked here hour by hour.
#include "game/tables/ChaptersRows.gen.h"
#include "tests/game/tables/TableTestSupport.h"

using namespace game;
using namespace tables_test;

namespace
{
class ChapterTest : public TableTest
{
};

// Builds a fresh row with nothing but its schedule columns set, so a test can tie the outcome to
// these six values. Days are integers written year, month, day, such as 20150701, and 0 stands for
// no day. Weekdays is a bit mask: 1 is Sunday, 2 Monday, 64 Saturday, and 0 sets no limit. All six
// parameters have one type, so swapped arguments still compile.
SChapter* Schedule(int32_t loop, int32_t firstDay, int32_t lastDay, int32_t openHour, int32_t closeHour,
                   int32_t weekdays)
{
    SChapter* c = SChapter::New();
    c->set_chapter_loop_intime(loop);
    c->set_chapter_start_day(firstDay);
    c->set_chapter_end_day(lastDay);
    c->set_chapter_start_time(openHour);
    c->set_chapter_end_time(closeHour);
    c->set_chapter_day(weekdays);
    return c;
}
} // namespace

TEST_F(ChapterTest, SeriesRowsKeepThreeMatchesThroughABinaryRow)
{
    struct Case
    {
        const char* element;
        const RowClass& rowClass;
        eSTORYMODE mode;
    };
    const Case cases[] = {
        {"Chapter", Chapter::kRowClass, eSTORYMODE::NORMAL},
        {"HChapter", HChapter::kRowClass, eSTORYMODE::CHALLENGE},
        {"H2Chapter", H2Chapter::kRowClass, eSTORYMODE::HELL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        // The same fixture text is read three times, with its row element renamed to suit each
        // class. The expected values below can therefore be shared, and the class name and story
        // mode are what differ.
        RowList* rows = ReadXmlRows(c.rowClass, Renamed(Fixture("Chapters.xml"), "Chapter", c.element));
        ASSERT_EQ(rows->get_Count(), 2);
        Chapter* full = RowAt<Chapter>(rows, 0);
        EXPECT_STREQ(brask_class_get_name(full->GetClass()), c.element);
        EXPECT_EQ(full->GetChapterStoryMode(), c.mode);
        // The XML row holds a fifth match, 1105, in memory. The walk below finds just 1101, 1102
        // and 1103 between the neighbouring columns, so matches four and five live in the XML row
        // alone.
        EXPECT_EQ(full->get_chapter_5(), 1105);
        EXPECT_TRUE(full->get_IsHell());
        EXPECT_EQ(Walk(Bytes(c.rowClass, full), "isiiiiiii"),
                  (std::vector<std::string>{"101", "ch_101", "2", "1101", "1102", "1103", "3", "10101", "1"}));

        // Reading the bytes back shows what the binary row loses: matches four and five return as
        // 0, while the reward, the key and the story mode survive. The mode is no stored column
        // that changes here; it follows the class.
        auto* back = static_cast<Chapter*>(RoundTrip(c.rowClass, full));
        EXPECT_EQ(back->GetChapterStoryMode(), c.mode);
        EXPECT_EQ(back->get_chapter_3(), 1103);
        EXPECT_EQ(back->get_chapter_4(), 0);
        EXPECT_EQ(back->get_chapter_5(), 0);
        EXPECT_EQ(back->get_chapter_reword(), eMissionRewardType::CARD);
        EXPECT_EQ(back->get_Key(), 101);

        Chapter* sparse = RowAt<Chapter>(rows, 1);
        EXPECT_FALSE(sparse->get_IsHell());
        // A sparsely filled row is still written at full width, nine columns in the same order.
        // Its values include the text "undefined" and a -1, so a reader cannot take 0 as the sole
        // sign of an unset column.
        EXPECT_EQ(Walk(Bytes(c.rowClass, sparse), "isiiiiiii"),
                  (std::vector<std::string>{"102", "undefined", "1", "1201", "0", "0", "-1", "0", "0"}));
        // Row 102 sorts ahead of row 101, so the order is not by ascending id. Both directions and
        // the comparison with itself are checked because a sort needs an antisymmetric result.
        EXPECT_EQ(sparse->CompareSortOrder(full), -1);
        EXPECT_EQ(full->CompareSortOrder(sparse), 1);
        EXPECT_EQ(full->CompareSortOrder(full), 0);
    }
}

TEST_F(ChapterTest, SpecialRowsWriteTheirScheduleAndDropTheReward)
{
    RowList* rows = ReadXmlRows(SChapter::kRowClass, Fixture("SChapters.xml"));
    ASSERT_EQ(rows->get_Count(), 2);
    SChapter* boss = RowAt<SChapter>(rows, 0);
    EXPECT_EQ(boss->get_chapter_rewordrate(), 500);
    // The layout string spells out twenty columns: id and name, thirteen integers, the explanation
    // text, then four integers. All five matches are present here, unlike in the series rows,
    // which is why chapter_5 still reads 90015 after the round trip.
    EXPECT_EQ(Walk(Bytes(SChapter::kRowClass, boss), "is" + std::string(13, 'i') + "s" + std::string(4, 'i')),
              (std::vector<std::string>{
                  "9001", "sch_9001", "1",  "90011", "90012",    "90013",    "90014", "90015",
                  "1",    "2",        "12", "14",    "20150701", "20150703", "0",     "sch_explain_9001",
                  "3",    "2",        "7",  "1"}));
    auto* back = static_cast<SChapter*>(RoundTrip(SChapter::kRowClass, boss));
    EXPECT_EQ(back->get_chapter_5(), 90015);
    EXPECT_EQ(back->get_chapter_type(), eSPECIALCHAPTER::BOSS);
    EXPECT_EQ(back->get_chapter_reword(), eMissionRewardType::GOLD);
    // The rate was 500 in the XML row and is 0 here because it is not part of the binary row. The
    // reward type, checked just above, does survive.
    EXPECT_EQ(back->get_chapter_rewordrate(), 0);
    EXPECT_EQ(back->get_chapter_hell(), 0);
    EXPECT_EQ(back->GetChapterStoryMode(), eSTORYMODE::NORMAL);

    SChapter* quest = RowAt<SChapter>(rows, 1);
    EXPECT_EQ(quest->get_chapter_type(), eSPECIALCHAPTER::QUEST);
    RoundTrip(SChapter::kRowClass, quest);
    // Without an explanation the row cannot be written.
    EXPECT_EQ(RaisedName([] { Bytes(SChapter::kRowClass, SChapter::New()); }), "ArgumentNullException");
}

TEST_F(ChapterTest, ScheduleOpensOnItsDaysAndHours)
{
    struct Case
    {
        const char* name;
        // With loop 1 the hours apply to each day separately; with loop 0 they mark the start on
        // the first day and the end on the last. The weekday mask is a further condition on top of
        // both.
        int32_t loop, firstDay, lastDay, openHour, closeHour, weekdays;
        int32_t year, month, day, hour, minute;
        bool open;
    };
    const Case cases[] = {
        // Daily hours 12-14 on 1 and 2 July (the last day is closed).
        {"daily, 2 July 13:59", 1, 20150701, 20150703, 12, 14, 0, 2015, 7, 2, 13, 59, true},
        {"daily, 1 July 12:00", 1, 20150701, 20150703, 12, 14, 0, 2015, 7, 1, 12, 0, true},
        {"daily, 1 July 11:59", 1, 20150701, 20150703, 12, 14, 0, 2015, 7, 1, 11, 59, false},
        {"daily, 1 July 14:00", 1, 20150701, 20150703, 12, 14, 0, 2015, 7, 1, 14, 0, false},
        {"daily, 3 July 12:00", 1, 20150701, 20150703, 12, 14, 0, 2015, 7, 3, 12, 0, false},
        {"daily, 30 June 13:00", 1, 20150701, 20150703, 12, 14, 0, 2015, 6, 30, 13, 0, false},
        // One window from 1 July 10:00 to 4 July 00:00.
        {"window, 1 July 09:59", 0, 20150701, 20150703, 10, 24, 0, 2015, 7, 1, 9, 59, false},
        {"window, 1 July 10:00", 0, 20150701, 20150703, 10, 24, 0, 2015, 7, 1, 10, 0, true},
        {"window, 3 July 23:59", 0, 20150701, 20150703, 10, 24, 0, 2015, 7, 3, 23, 59, true},
        {"window, 4 July 00:00", 0, 20150701, 20150703, 10, 24, 0, 2015, 7, 4, 0, 0, false},
        // No days: always open, the weekday aside (6 July 2015 is a Monday).
        {"no days, year 1", 0, 0, 0, 5, 6, 0, 1, 1, 1, 0, 0, true},
        {"no days, year 9999", 0, 0, 0, 5, 6, 0, 9999, 12, 31, 23, 59, true},
        {"Mondays, Monday", 0, 0, 0, 0, 0, 2, 2015, 7, 6, 8, 0, true},
        {"Mondays, Tuesday", 0, 0, 0, 0, 0, 2, 2015, 7, 7, 8, 0, false},
        {"Mondays, Sunday", 0, 0, 0, 0, 0, 2, 2015, 7, 5, 8, 0, false},
        {"Mondays, daily hours on a Tuesday", 1, 20150701, 20150710, 12, 14, 2, 2015, 7, 7, 13, 0, false},
        {"weekends, Saturday", 0, 0, 0, 0, 0, 1 | 64, 2015, 7, 4, 8, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SChapter* chapter = Schedule(c.loop, c.firstDay, c.lastDay, c.openHour, c.closeHour, c.weekdays);
        // The opening hour is included and the closing hour is not: for 12 to 14, 12:00 and 13:59
        // are open and 14:00 is closed. A closing hour of 24 on 3 July therefore ends the single
        // window at 4 July 00:00.
        EXPECT_EQ(chapter->IsValidDate(System::DateTime::New(c.year, c.month, c.day, c.hour, c.minute)), c.open);
    }
}

TEST_F(ChapterTest, DaysThatAreNoEightDigitDatesFail)
{
    struct Case
    {
        const char* name;
        int32_t firstDay, lastDay;
        const char* raised;
    };
    // The negative value has eight characters once its sign is counted, so a plain length check
    // would let it through. 20150230 has the right shape and fails later, when a date is made of
    // it. The nine-digit case sits in the last day, with no first day set, to show that either
    // column can fail alone.
    const Case cases[] = {
        {"seven digits", 2015071, 0, "FormatException"},
        {"nine digits", 0, 201507011, "FormatException"},
        {"negative", -2015070, 0, "FormatException"},
        {"30 February", 20150230, 0, "ArgumentOutOfRangeException"},
    };
    const System::DateTime now = System::DateTime::New(2015, 7, 2, 13, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both loop modes must raise the same exception: a malformed day is an error and does not
        // count as closed. Hours 0 to 24 and no weekday limit leave the day columns as the one
        // thing that can go wrong.
        for (int32_t loop : {0, 1})
        {
            SChapter* chapter = Schedule(loop, c.firstDay, c.lastDay, 0, 24, 0);
            EXPECT_EQ(RaisedName([&] { chapter->IsValidDate(now); }), c.raised);
        }
    }
}

TEST_F(ChapterTest, GuerrillaChaptersOpenOnlyAtSetHours)
{
    struct Case
    {
        int32_t loop, openHour, closeHour;
        bool guerrilla;
    };
    // The flag needs loop 1 and at least one hour other than 0, so 0 to 14 counts and 0 to 0 does
    // not. Loop 2 is no substitute for 1. The days are passed as 0 below, so the flag does not
    // depend on them.
    const Case cases[] = {
        {1, 12, 14, true}, {1, 0, 14, true}, {1, 0, 0, false}, {0, 12, 14, false}, {2, 12, 14, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.loop) + " " + std::to_string(c.openHour) + "-" + std::to_string(c.closeHour));
        EXPECT_EQ(Schedule(c.loop, 0, 0, c.openHour, c.closeHour, 0)->get_IsGuerrilla(), c.guerrilla);
    }
}
