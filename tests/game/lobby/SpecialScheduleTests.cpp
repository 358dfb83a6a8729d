// The special-match calendar on the builders' tree: which chapters make rows and in what order,
// the renewal time from the server clock, the time texts, the day cells of plain and shared rows.
// The device clock stands at Thursday 2026-12-31 10:00.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/GameCode/CloneObjectBindings.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/data/RowLoader.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/SpecialSchedule.h"
#include "game/network/NetworkManager.h"
#include "game/tables/TableDates.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "tools/content/SpecialScheduleTree.h"
#include "zunda/UILabel.h"

namespace
{
using game::SChapter;
using game::SpecialSchedule;
using game::SpecialScheduleData;
using game::SpecialScheduleItem;
using System::DateTime;
using System::TimeSpan;

// One bit for each weekday, counted from Sunday as bit 0. THU | SAT is 16 + 64 = 80, and EVERY is
// the sum of all seven.
constexpr int32_t SUN = 1, MON = 2, TUE = 4, WED = 8, THU = 16, FRI = 32, SAT = 64, EVERY = 127;

// The device time in ticks. It lives outside the fixture because the time source set in SetUp is a
// lambda without captures.
int64_t s_Now = 0;

const std::map<std::string, std::string>& Texts()
{
    static const std::map<std::string, std::string> texts = {
        {"ui_calendar_renewal_time", "{0:D2}:{1:D2}"},
        {"ui_calendar_remain_time", "{0}h {1}m left"},
        {"ui_calendar_remain_day", "{0} days left"},
        {"ui_calendar_appearance_hour", "in {0}h {1}m"},
        {"ui_calendar_appearance_day", "in {0} days"},
        {"ui_calendar_appearance_now", "now"},
        {"ui_calendar_today", "Today"},
        {"ui_calendar_week_0", "Sun"},
        {"ui_calendar_week_1", "Mon"},
        {"ui_calendar_week_2", "Tue"},
        {"ui_calendar_week_3", "Wed"},
        {"ui_calendar_week_4", "Thu"},
        {"ui_calendar_week_5", "Fri"},
        {"ui_calendar_week_6", "Sat"},
    };
    return texts;
}

// An unknown key comes back as itself, so a missing text shows in a failed check under its own
// name.
brask::String* LookUp(brask::String* key)
{
    const auto found = Texts().find(key->ToUTF8());
    return found != Texts().end() ? brask::String::New(found->second) : key;
}

// Keeps a null text apart from an empty one, since "" is an expected result for a time that has
// nothing to count to.
std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : "<null>";
}

// One chapter row in short form. Days are numbers written yyyymmdd, with 0 for no date, and times
// are hours of the day. The kind is the number later cast to eSCHEDULE, days is a weekday mask,
// and a repeat other than 0 names a group whose chapters share one row.
struct ChapterSpec
{
    int32_t id;
    int32_t kind;
    int32_t repeat;
    int32_t days;
    int32_t startDay, startTime, endDay, endTime;
    int32_t language;
    std::vector<int32_t> matches;
};

SChapter* MakeChapter(const ChapterSpec& spec)
{
    SChapter* c = SChapter::New();
    c->set_chapter_id(spec.id);
    c->set_chapter_List_num(spec.kind);
    c->set_chapter_repeat(spec.repeat);
    c->set_chapter_day(spec.days);
    c->set_chapter_start_day(spec.startDay);
    c->set_chapter_start_time(spec.startTime);
    c->set_chapter_end_day(spec.endDay);
    c->set_chapter_end_time(spec.endTime);
    c->set_chapter_language(spec.language);
    // Fills the match slots from the front. A zero in the list stands for an unused slot, which
    // the row must pass over when it looks for its match.
    for (size_t i = 0; i < spec.matches.size(); ++i)
        (*c->get_matchs())[static_cast<int32_t>(i)] = spec.matches[i];
    return c;
}

// Builds a calendar and one separate row against a fixed clock. Tests of the row hand it the
// calendar as its parent, from which it reads the server time and the valid chapters.
class SpecialScheduleTest : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        InstallCloningIntoBindings();
        s_Now = DateTime::New(2026, 12, 31, 10, 0).get_Ticks();
        // Set before the screen is built, so anything that asks for the time during building
        // already gets the fixed one.
        System::SetDateTimeNowSource([] { return s_Now; });
        game::DBManager::ResetForTests();
        // The data-table manager installs its own text lookup when made; the tests' texts replace it.
        game::DBManager::get_Instance()->GetChapterDic(game::eCONTENT::SPECIAL, game::eSTORYMODE::NORMAL);
        game::services::SetTextLookup(&LookUp);
        game::Singleton<game::OptionManager>::ResetForTests();
        game::NetworkManager::ResetForTests();
        KestoEngine::GameObject* root = KestoEngine::GameObject::New(brask::String::New("Calendar"));
        // Switched off before the tree is built, so the tests call the update steps themselves and
        // in their own order. The visibility checks read an object's own switch and aren't
        // affected by it.
        root->SetActive(false);
        screen = content::specialschedule::SpecialScheduleTree(maker, root);
        row = MakeRow();
    }
    void TearDown() override
    {
        // The singletons, the text lookup and the time source are shared by the process; leaving
        // any of them set would carry this fixture's clock and texts into other tests.
        game::NetworkManager::ResetForTests();
        game::DBManager::ResetForTests();
        game::Singleton<game::OptionManager>::ResetForTests();
        game::services::SetTextLookup(nullptr);
        System::SetDateTimeNowSource(nullptr);
        EffectsWorld::TearDown();
    }

    // The row stands under an object of its own and not in the calendar's grid, so it doesn't
    // change the row counts checked there.
    SpecialScheduleItem* MakeRow()
    {
        KestoEngine::GameObject* copy =
            brask::Ref<KestoEngine::GameObject>(KestoEngine::GameObject::New(brask::String::New("Rows")));
        return content::specialschedule::ScheduleRow(maker, copy)->GetComponent<SpecialScheduleItem>();
    }
    // The chapters in the special table, in order.
    void Table(const std::vector<ChapterSpec>& specs)
    {
        // The chapter id is the key of the table, so the ids in one list must differ.
        auto* dic = game::DBManager::get_Instance()->GetChapterDic(game::eCONTENT::SPECIAL, game::eSTORYMODE::NORMAL);
        for (const ChapterSpec& spec : specs)
            dic->Add(spec.id, MakeChapter(spec));
    }
    // The valid chapters the screen walks, without the table.
    void Valid(const std::vector<SChapter*>& chapters)
    {
        // Emptied first, so a test can set a second selection, as the shared-row test does.
        screen->ValidSChapterDataList->Clear();
        for (SChapter* c : chapters)
            screen->ValidSChapterDataList->Add(c);
    }
    DateTime Now() { return DateTime::FromTicks(s_Now); }
    bool CellShown(int k)
    {
        KestoEngine::Transform* cell = (*row->arDays)[k];
        return brask::Ref<KestoEngine::GameObject>(cell->get_gameObject())->get_activeSelf();
    }

    testsupport::RuntimeBoxMaker maker;
    SpecialSchedule* screen = nullptr;
    SpecialScheduleItem* row = nullptr;
};

// The window covers today and the six days after it, 2026-12-31 to 2027-01-06. Chapter 11 opens on
// 5 January and gets a row; chapter 7 opens on the 10th and doesn't. Chapters 4 and 6 join the
// rows started by 3 and 5, so eleven chapters end in six rows.
TEST_F(SpecialScheduleTest, RowsGroupTheChaptersOfTheNextSevenDaysByKindInKindOrder)
{
    // The server decides which language marks keep a chapter out, so it is set before the data
    // list is built.
    game::OptionManager::get_Instance()->Server = game::eServer::live_global;
    Table({
        {1, 3, 0, EVERY, 0, 0, 0, 0, 0, {301}},                 // rival: a row of its own
        {2, 3, 0, EVERY, 0, 0, 0, 0, 0, {302}},                 // another rival: its own row too
        {3, 2, 0, THU, 0, 0, 0, 0, 0, {201}},                   // day of the week
        {4, 2, 0, FRI, 0, 0, 0, 0, 0, {202}},                   // joins the weekday row
        {5, 1, 7, SUN, 0, 0, 0, 0, 0, {101}},                   // a repeat group
        {6, 5, 7, MON, 0, 0, 0, 0, 0, {501}},                   // same group, other kind: joins it
        {7, 4, 0, EVERY, 20270110, 0, 20270112, 0, 0, {401}},   // opens more than six days ahead
        {8, 6, 0, EVERY, 20261201, 0, 20261205, 0, 0, {601}},   // over
        {9, 6, 0, EVERY, 0, 0, 0, 0, 1, {602}},                 // kept from the global server
        {10, 6, 0, EVERY, 20261230, 0, 20270102, 0, 2, {603}},  // running; Korea-only rule off here
        {11, 4, 0, EVERY, 20270105, 12, 20270120, 0, 0, {402}}, // opens within six days
    });
    // Sets the server time against which the chapter dates are measured, so it has to run before
    // UpdateDataList.
    screen->UpdateTime();
    screen->UpdateDataList();

    std::vector<int32_t> rows;
    for (int32_t i = 0; i < screen->ScheduleChapterDataList->get_Count(); ++i)
        rows.push_back(screen->ScheduleChapterDataList->get_Item(i)->get_SChapterData()->get_chapter_id());
    // Each row is known by the chapter that opened it. The kinds in this order are 1, 2, 3, 3, 4
    // and 6, and the two rivals keep the order of the table.
    EXPECT_EQ(rows, (std::vector<int32_t>{5, 3, 1, 2, 11, 10}));
    // This list is wider than the rows: chapters 7 and 8, outside the window, and the joined 4 and
    // 6 are in it too. Only chapter 9 is missing.
    EXPECT_EQ(screen->ValidSChapterDataList->get_Count(), 10) << "all but the chapter kept from this server";

    SpecialScheduleData* open = screen->ScheduleChapterDataList->get_Item(0);
    EXPECT_EQ(open->get_StartTime(), DateTime::FromTicks(0)) << "an undated chapter opens at the earliest time";
    SpecialScheduleData* dated = screen->ScheduleChapterDataList->get_Item(4);
    EXPECT_EQ(dated->get_StartTime(), DateTime::New(2027, 1, 5, 12, 0));
    EXPECT_EQ(dated->get_EndTime(), DateTime::New(2027, 1, 20, 0, 0));

    // The rows on screen: one pooled row per data row, the pool kept when fewer are needed.
    KestoEngine::GameObject* grid = screen->ParentGrid->get_gameObject();
    screen->UpdateItems();
    EXPECT_EQ(screen->SpecialScheduleItemList->get_Count(), 6);
    EXPECT_EQ(brask::Ref<KestoEngine::Transform>(grid->get_transform())->get_childCount(), 6);
    // Five data rows remain for six pooled ones. The sixth is hidden and not destroyed, so its
    // object can be used again.
    screen->ScheduleChapterDataList->RemoveAt(5);
    screen->UpdateItems();
    EXPECT_EQ(screen->SpecialScheduleItemList->get_Count(), 6);
    SpecialScheduleItem* last = screen->SpecialScheduleItemList->get_Item(5);
    EXPECT_FALSE(brask::Ref<KestoEngine::GameObject>(last->get_gameObject())->get_activeSelf());
}

// Nine hours ahead the server reads 19:00, so its midnight is 5 hours away, at 15:00 on the
// device. Three and a half hours behind it reads 06:30; midnight is then 03:30 on the device and
// is expected as the whole hour 04:00.
TEST_F(SpecialScheduleTest, TheRenewalTimeIsTheServerDaysMidnightOnTheDeviceClock)
{
    struct Case
    {
        const char* name;
        int64_t offsetSeconds;
        const char* text;
    } cases[] = {
        {"same clock", 0, "00:00"},
        {"within thirty seconds", 20, "00:00"},
        {"nine hours ahead", 9 * 3600, "15:00"},
        {"three and a half hours behind", -3 * 3600 - 1800, "04:00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::NetworkManager* net = game::NetworkManager::get_Instance();
        const DateTime server = Now().AddSeconds(static_cast<double>(c.offsetSeconds));
        // The time is handed over in parts down to the second, as separate 16-bit numbers.
        // UpdateTime must run afterwards, since the label is written from what it took over.
        net->SetServerTime(static_cast<int16_t>(server.get_Year()), static_cast<int16_t>(server.get_Month()),
                           static_cast<int16_t>(server.get_Day()), static_cast<int16_t>(server.get_Hour()),
                           static_cast<int16_t>(server.get_Minute()), static_cast<int16_t>(server.get_Second()));
        screen->UpdateTime();
        screen->UpdateLabelTime();
        EXPECT_EQ(Text(screen->LabelTime->get_text()), c.text);
    }
}

// From 24 hours on only whole days are shown: 27 hours read "1 days left" and the 3 hours are
// dropped. Below that, 307 minutes read 5h 7m. Zero still gives a text, while a negative span
// gives none.
TEST_F(SpecialScheduleTest, DurationsReadInDaysOrInHoursAndMinutes)
{
    struct Case
    {
        int64_t minutes;
        bool running;
        const char* text;
    } cases[] = {
        {(24 + 3) * 60, true, "1 days left"}, {5 * 60 + 7, false, "in 5h 7m"}, {5 * 60 + 7, true, "5h 7m left"},
        {3 * 24 * 60, false, "in 3 days"},    {0, false, "in 0h 0m"},          {-1, true, ""},
    };
    for (const Case& c : cases)
    {
        // A tick is 100 nanoseconds, so a second has 10,000,000 of them.
        const TimeSpan span = TimeSpan::FromTicks(c.minutes * 60 * 10000000LL);
        EXPECT_EQ(Text(SpecialScheduleItem::GetRemainTimeText(span, c.running)), c.text) << c.minutes;
    }
}

// The row's own end counts only for some kinds. The Thursday boss ends in 14 hours, at midnight,
// although its row runs ten more days; the weekday kind also shows 14 hours, although its row
// would end in one.
TEST_F(SpecialScheduleTest, TheTimeTextOfARowFollowsItsKindAndWhetherItRuns)
{
    screen->set_NowServerTime(Now());
    // The row reads the current server time from its parent, so the parent has to be set before
    // any text is asked for.
    row->m_ParentSpecialSchedule = screen;
    struct Case
    {
        const char* name;
        ChapterSpec chapter;
        int64_t endInMinutes; // the row's end, from now; -1: none (the latest representable time)
        bool running;
        const char* text;
    } cases[] = {
        {"rival every day counts to the row's end",
         {1, 3, 0, EVERY, 0, 0, 0, 0, 0, {301}},
         5 * 60 + 7,
         true,
         "5h 7m left"},
        // Thursday and Friday: the run ends at Saturday 00:00, 1 day 14 hours away.
        {"rival on some days counts to the first day off",
         {2, 3, 0, THU | FRI, 20261201, 0, 0, 0, 0, {302}},
         10 * 24 * 60,
         true,
         "1 days left"},
        {"boss on Thursday ends tonight",
         {3, 4, 0, THU, 20261201, 0, 0, 0, 0, {402}},
         10 * 24 * 60,
         true,
         "14h 0m left"},
        {"weekday kind ends at the server's midnight", {4, 2, 0, THU, 0, 0, 0, 0, 0, {201}}, 60, true, "14h 0m left"},
        {"an event is simply open", {5, 6, 0, EVERY, 0, 0, 0, 0, 0, {601}}, 60, true, "now"},
        {"a boss every day without end days is simply open", {6, 4, 0, EVERY, 0, 0, 0, 0, 0, {403}}, -1, true, "now"},
        {"a rival every day without end days is simply open", {7, 3, 0, EVERY, 0, 0, 0, 0, 0, {303}}, -1, true, "now"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SChapter* chapter = MakeChapter(c.chapter);
        brask::Ref<SpecialScheduleData> data = SpecialScheduleData::New(
            DateTime::FromTicks(0),
            c.endInMinutes < 0 ? game::TableDates::Latest() : Now().AddMinutes(static_cast<double>(c.endInMinutes)),
            chapter);
        EXPECT_EQ(Text(row->GetRemainText(data.Get(), c.running, static_cast<game::eSCHEDULE>(c.chapter.kind))),
                  c.text);
    }
}

// The text counts to the nearest opening among the valid chapters of the row's kind, not just to
// that of its own chapter. Thursday's 09:00 has passed by an hour and would come again in 6 days
// 23 hours; Saturday's 09:00 is 47 hours away, so the row shows "in 1 days".
TEST_F(SpecialScheduleTest, AWaitingRowCountsToItsNextOpeningWithinTheWeek)
{
    screen->set_NowServerTime(Now());
    row->m_ParentSpecialSchedule = screen;
    // Undated weekday chapters of one kind: the next is Saturday's, opening at 09:00.
    SChapter* thursday = MakeChapter({1, 2, 0, THU, 0, 9, 0, 0, 0, {201}});
    SChapter* saturday = MakeChapter({2, 2, 0, SAT, 0, 9, 0, 0, 0, {202}});
    Valid({thursday, saturday});
    brask::Ref<SpecialScheduleData> data =
        SpecialScheduleData::New(DateTime::FromTicks(0), DateTime::New(9999, 12, 31), thursday);
    EXPECT_EQ(Text(row->GetRemainText(data.Get(), false, game::eSCHEDULE::DAYOFWEEK)), "in 1 days");

    // A dated chapter still ahead: the time until its start; one started but closed today: the
    // time until its next weekday.
    SChapter* ahead = MakeChapter({3, 4, 0, EVERY, 20261231, 15, 20270103, 0, 0, {401}});
    brask::Ref<SpecialScheduleData> later =
        SpecialScheduleData::New(DateTime::New(2026, 12, 31, 15, 0), DateTime::New(2027, 1, 3), ahead);
    EXPECT_EQ(Text(row->GetRemainText(later.Get(), false, game::eSCHEDULE::BOSS)), "in 5h 0m");
    SChapter* weekly = MakeChapter({4, 3, 0, MON, 20261201, 12, 20270131, 0, 0, {303}});
    brask::Ref<SpecialScheduleData> started =
        SpecialScheduleData::New(DateTime::New(2026, 12, 1, 12, 0), DateTime::New(2027, 1, 31), weekly);
    EXPECT_EQ(Text(row->GetRemainText(started.Get(), false, game::eSCHEDULE::RIVAL)), "in 4 days")
        << "Monday 12:00 is 4 days 2 hours away";

    // No weekday at all: nothing to wait for, and the search ends.
    SChapter* never = MakeChapter({5, 3, 0, 0, 20261201, 12, 20270131, 0, 0, {304}});
    brask::Ref<SpecialScheduleData> none =
        SpecialScheduleData::New(DateTime::New(2026, 12, 1, 12, 0), DateTime::New(2027, 1, 31), never);
    EXPECT_EQ(Text(row->GetRemainText(none.Get(), false, game::eSCHEDULE::RIVAL)), "");
    // A chapter open on every weekday has no first day off, so there is no end to report and the
    // result is empty.
    EXPECT_FALSE(row->GetIngMatchEndTime(MakeChapter({6, 3, 0, EVERY, 0, 0, 0, 0, 0, {}})).has_value());
}

// Cell 0 is today and the others are the days after it, so THU | SAT shows cells 0 and 2. The
// match is kept in hidden cells as well, and the first cell stays visible even when the row's
// window has passed.
TEST_F(SpecialScheduleTest, APlainRowShowsItsLastMatchOnTheDaysOfItsMaskAndAlwaysItsFirstCell)
{
    screen->set_NowServerTime(Now());
    // Thursday and Saturday only; the last non-zero slot is the row's match.
    SChapter* rival = MakeChapter({1, 3, 0, THU | SAT, 0, 0, 0, 0, 0, {301, 302, 0}});
    Valid({rival});
    brask::Ref<SpecialScheduleData> data =
        SpecialScheduleData::New(DateTime::FromTicks(0), DateTime::New(9999, 12, 31), rival);
    row->SetSpecialScheduleItem(screen, data.Get());
    const bool shown[] = {true, false, true, false, false, false, false}; // Thu .. Wed
    for (int k = 0; k < 7; ++k)
    {
        EXPECT_EQ(CellShown(k), shown[k]) << "cell " << k;
        EXPECT_EQ((*row->arMatchs)[k], 302) << "cell " << k;
    }

    // Outside the row's window the cells after the first are hidden, their match still kept.
    brask::Ref<SpecialScheduleData> over =
        SpecialScheduleData::New(DateTime::New(2026, 12, 1), DateTime::New(2026, 12, 2), rival);
    row->SetSpecialScheduleItem(screen, over.Get());
    EXPECT_TRUE(CellShown(0));
    for (int k = 1; k < 7; ++k)
    {
        EXPECT_FALSE(CellShown(k)) << "cell " << k;
        EXPECT_EQ((*row->arMatchs)[k], 302) << "cell " << k;
    }
}

// The captions count from the server's day: "Today" is its Saturday, so the next cell is Sunday.
// Both ways of filling a row must write them, the plain one and the shared one.
TEST_F(SpecialScheduleTest, EachDayCellIsCaptionedWithItsDayShownOrHiddenPlainOrShared)
{
    // Thursday on the device; a server a day and a half ahead makes today Saturday 2027-01-02 at
    // 22:00, so the captions follow the server's days, not the device's.
    SChapter* rival = MakeChapter({1, 3, 0, SAT, 0, 0, 0, 0, 0, {301}});
    SChapter* weekday = MakeChapter({2, 2, 0, MON, 0, 0, 0, 0, 0, {201}});
    Valid({rival, weekday});
    brask::Ref<SpecialScheduleData> plain =
        SpecialScheduleData::New(DateTime::FromTicks(0), DateTime::New(9999, 12, 31), rival);
    brask::Ref<SpecialScheduleData> shared =
        SpecialScheduleData::New(DateTime::FromTicks(0), DateTime::New(9999, 12, 31), weekday);
    const char* const days[] = {"Today", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"};
    for (SpecialScheduleData* data : {plain.Get(), shared.Get()})
    {
        screen->set_NowServerTime(DateTime::New(2027, 1, 2, 22, 0));
        // The chapter itself tells which way its row is filled; here the rival takes the plain one
        // and the weekday chapter the shared one.
        if (SpecialSchedule::IsOverLapSChapter(data->get_SChapterData()))
            row->SetOverLapSpecialScheduleItem(screen, data);
        else
            row->SetSpecialScheduleItem(screen, data);
        for (int k = 0; k < 7; ++k)
        {
            // Hidden cells (the days without the row's match) are captioned too, for when they show.
            KestoEngine::Transform* caption = (*row->arDays)[k]->Find(brask::String::New("LabelDay"));
            ASSERT_NE(caption, nullptr) << "cell " << k;
            EXPECT_EQ(Text(caption->GetComponent<zunda::UILabel>()->get_text()), days[k])
                << "cell " << k << " of the " << (data == plain.Get() ? "plain" : "shared") << " row";
        }
    }
}

// Each cell looks for a chapter of the row's kind that is open on its day and has a match. Friday
// passes over the chapter with only zeros and takes 203, the last match of the weekend chapter.
// Days without one hold 0 and are hidden.
TEST_F(SpecialScheduleTest, ASharedRowShowsTheMatchOfTheChapterOpenOnEachDay)
{
    screen->set_NowServerTime(Now());
    SChapter* thursday = MakeChapter({1, 2, 0, THU, 0, 0, 0, 0, 0, {201}});
    SChapter* empty = MakeChapter({2, 2, 0, FRI, 0, 0, 0, 0, 0, {0, 0}}); // passed over
    SChapter* weekend = MakeChapter({3, 2, 0, FRI | SAT, 0, 0, 0, 0, 0, {202, 203}});
    SChapter* other = MakeChapter({4, 5, 0, SUN, 0, 0, 0, 0, 0, {501}}); // another kind
    Valid({thursday, empty, weekend, other});
    brask::Ref<SpecialScheduleData> data =
        SpecialScheduleData::New(DateTime::FromTicks(0), DateTime::New(9999, 12, 31), thursday);
    row->SetOverLapSpecialScheduleItem(screen, data.Get());
    const int32_t matches[] = {201, 203, 203, 0, 0, 0, 0}; // Thu .. Wed
    for (int k = 0; k < 7; ++k)
    {
        EXPECT_EQ((*row->arMatchs)[k], matches[k]) << "cell " << k;
        EXPECT_EQ(CellShown(k), matches[k] != 0) << "cell " << k;
    }

    // A repeat group gathers chapters of several kinds by their group.
    SChapter* penguin = MakeChapter({5, 1, 9, SUN, 0, 0, 0, 0, 0, {101}});
    SChapter* material = MakeChapter({6, 5, 9, MON, 0, 0, 0, 0, 0, {502}});
    // The chapter of kind 5 without a group is open on Sunday too, but its 501 must not appear:
    // here the group number 9 decides and not the kind.
    Valid({penguin, other, material});
    brask::Ref<SpecialScheduleData> group =
        SpecialScheduleData::New(DateTime::FromTicks(0), DateTime::New(9999, 12, 31), penguin);
    row->SetOverLapSpecialScheduleItem(screen, group.Get());
    // Sunday is cell 3 and Monday cell 4, each with the match of its own chapter. No chapter of
    // the group is open on Thursday, so cell 0 falls back to 101 instead of staying empty.
    const int32_t grouped[] = {101, 0, 0, 101, 502, 0, 0}; // today none: the row's own last match
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ((*row->arMatchs)[k], grouped[k]) << "cell " << k;
}
} // namespace
