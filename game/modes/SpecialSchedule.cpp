/*
 * Builds a calendar of the special chapters, one row per chapter or group of chapters and one cell
 * per day from today on. At start and after each refresh interval the screen derives the server
 * time, picks and sorts the chapters to list, then fills pooled row objects from them. A row works
 * out the match of each day and whether today's is running, and words the time left or the wait.
 * Rows read the server time and the list of valid chapters back from the screen, so both must be
 * current before rows are filled. Choosing a match opens its information card on top.
 */
#include "game/modes/SpecialSchedule.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/NeighbourServices.h" // services::GetText
#include "game/core/OptionManager.h"
#include "game/core/ScreenBasics.h"
#include "game/core/SubScenes.h"
#include "game/core/Util.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/MainMatchInfo.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/resources/ResourceManager.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/TableDates.h"
#include "scripting-api/application/TimeAndRandom.h" // Time
#include "scripting-api/bindings/ScriptingFormat.h"  // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using System::DateTime;
using System::TimeSpan;

constexpr int64_t kTicksPerDay = DateTime::kTicksPerHour * 24;
// The seven lowest bits set (1 + 2 + 4 + 8 + 16 + 32 + 64), so HasBit passes on any weekday.
constexpr int32_t kEveryDay = 127;

brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

std::string ScheduleText(const std::string& key)
{
    return brask::Ref<brask::String>(services::GetText(Str(key)))->ToUTF8();
}

// The weekday is turned into its bit and tested against a chapter's day column. A mask of 0
// therefore matches no day, and a chapter with such a mask does not open by weekday.
bool HasBit(int32_t mask, DateTime time)
{
    return (mask & Util::GetDayOfWeek(time.get_DayOfWeek())) != 0;
}

bool IsKind(SChapter* chapter, std::initializer_list<int32_t> kinds)
{
    return std::find(kinds.begin(), kinds.end(), chapter->get_chapter_List_num()) != kinds.end();
}

// A chapter's window from its columns: unset days give the earliest and the latest time.
DateTime StartOf(SChapter* chapter)
{
    return chapter->get_chapter_start_day() != 0
               ? ScheduleTimeOf(chapter->get_chapter_start_day(), chapter->get_chapter_start_time())
               : TableDates::Earliest();
}

// The same hour column rule as for the start: the end hour counts only when an end day is set.
// With no end day the result is the latest time, which GetRemainText recognises and words as open
// now.
DateTime EndOf(SChapter* chapter)
{
    return chapter->get_chapter_end_day() != 0
               ? ScheduleTimeOf(chapter->get_chapter_end_day(), chapter->get_chapter_end_time())
               : TableDates::Latest();
}

// The first of base + k days (k = 0, 1, ...) later than now whose weekday passes the test. The
// weekdays repeat every seven days, so seven days past the first candidate without a pass have no
// answer; the first candidate is reached arithmetically, not stepped to from the earliest time.
template <class Test> std::optional<DateTime> FirstDayAfter(DateTime base, DateTime now, Test test)
{
    int64_t k = 0;
    // The result must be strictly later than now, hence the + 1. With base Saturday 10:00 and now
    // Monday 12:00, 2 days and 2 hours have passed, the division gives 2 and k becomes 3: the
    // first candidate is Tuesday 10:00. If now equals base, k is 1. If now is before base, k stays
    // 0 and base itself is tried.
    if (!(now < base))
        k = (now.get_Ticks() - base.get_Ticks()) / kTicksPerDay + 1;
    for (int32_t step = 0; step < 7; ++step, ++k)
    {
        const int64_t ticks = base.get_Ticks() + k * kTicksPerDay;
        // A base close to the end of the range could step past it; the search ends with no answer
        // before such a time is built.
        if (ticks > TableDates::Latest().get_Ticks())
            return std::nullopt;
        const DateTime day = DateTime::FromTicks(ticks);
        if (test(day))
            return day;
    }
    return std::nullopt;
}

DBManager* Db()
{
    DBManager* db = DBManager::get_Instance();
    return brask::IsAlive(db) ? db : nullptr;
}

// Id 0 stands for a day without a match and gives null without a lookup. Callers pass day slots in
// unchecked and test the result.
Match* MatchRow(int32_t id)
{
    DBManager* db = Db();
    return db != nullptr && id != 0 ? db->GetGameMatch(id) : nullptr;
}

// The special chapter of a special match (null for any other match or chapter).
SChapter* SpecialChapterOf(Match* match)
{
    DBManager* db = Db();
    SMatch* special = As<SMatch>(match);
    return db != nullptr && special != nullptr
               ? As<SChapter>(db->GetGameChapter(special->get_chapter_id(), eCONTENT::SPECIAL, eSTORYMODE::NORMAL))
               : nullptr;
}

// Accepts null, so AceOf(MatchRow(id)) can be chained for an empty day and simply yields null.
Character* AceOf(Match* match)
{
    DBManager* db = Db();
    return db != nullptr && match != nullptr ? db->GetCharacter(match->get_match_player_ace()) : nullptr;
}

KestoEngine::Transform* ChildOf(KestoEngine::Transform* cell, const char* name)
{
    return brask::IsAlive(cell) ? cell->Find(brask::String::New(name)) : nullptr;
}
} // namespace

// The day column is a number whose decimal digits are the date, year first, so it is turned into
// text for the parser; the hour is passed separately.
DateTime ScheduleTimeOf(int32_t yyyymmdd, int32_t hour)
{
    return Util::GetDateTime(Str(std::to_string(yyyymmdd)), hour);
}

// ---- SpecialScheduleData -------------------------------------------------------------------

SpecialScheduleData* SpecialScheduleData::New(DateTime start, DateTime end, SChapter* chapter)
{
    auto* data = brask::NewObject<SpecialScheduleData>();
    data->m_StartTime = start;
    data->m_EndTime = end;
    data->m_SChapterData = chapter;
    return data;
}

// Decides how IsingChapter tests today: rows with a repeat number compare clock hours, the others
// compare the dated window and the weekday.
bool SpecialScheduleData::IsOverLapRepeat()
{
    return m_SChapterData != nullptr && m_SChapterData->get_chapter_repeat() != 0;
}

// ---- SpecialSchedule -----------------------------------------------------------------------

void SpecialSchedule::Ctor()
{
    // The update steps clear and read these lists without a null check, so they must exist before
    // Awake runs.
    SpecialScheduleItemList = ItemList::New();
    ValidSChapterDataList = ChapterList::New();
    ScheduleChapterDataList = DataList::New();
}

void SpecialSchedule::Awake()
{
    // The order matters. UpdateTime sets the server time and the refresh time, the label shows the
    // refresh time, the data list is filtered by the server time, and the rows are filled from
    // that list.
    UpdateTime();
    UpdateLabelTime();
    UpdateDataList();
    UpdateItems();
}

void SpecialSchedule::FixedUpdate()
{
    m_fLocalTick += KestoEngine::Time::get_fixedDeltaTime();
    if (m_fLocalTick >= c_fRefreshTick)
    {
        // The count restarts at zero and drops any overshoot, so the interval can run up to one
        // fixed step longer than c_fRefreshTick. The rebuild also moves the rows on to a new day
        // when midnight passes while the screen is open.
        m_fLocalTick = 0;
        UpdateTime();
        UpdateLabelTime();
        UpdateDataList();
        UpdateItems();
    }
    // Runs on each fixed step, outside the refresh interval, because the fade has to look
    // continuous.
    UpdateItemsAlpha();
}

void SpecialSchedule::OnEnable()
{
    // Paired with OnDisable, so the back button reaches this screen just while it is enabled.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
}

void SpecialSchedule::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
}

void SpecialSchedule::AppBackButtonClick()
{
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(eSUBSCENE::SPECIAL_SCHEDULE, true);
}

void SpecialSchedule::UpdateTime()
{
    NowClientTime = DateTime::get_Now();
    // The measured offset is rarely a whole number of hours, so the refresh time uses it rounded.
    // With a server 8 h 59 min 58 s ahead, the offset rounds to 9 and the server's midnight falls
    // at 15:00 of the previous day on the device clock. The current server time keeps the
    // unrounded offset.
    const TimeSpan offset = TimeSpan::FromTicks(ServerLink::ServerTimeOffsetTicks());
    m_NowServerTime = NowClientTime.AddSeconds(offset.get_TotalSeconds());
    // The device-clock time of the server day's 00:00: std::round takes halves away from zero.
    RefreshTime = m_NowServerTime.get_Date().AddHours(-std::round(offset.get_TotalHours()));
}

void SpecialSchedule::UpdateLabelTime()
{
    if (LabelTime == nullptr)
        return;
    LabelTime->set_text(
        Str(FormatValues(ScheduleText("ui_calendar_renewal_time"), RefreshTime.get_Hour(), RefreshTime.get_Minute())));
}

// Language 2 is left out on the Korea server and language 1 on the global server; other values
// pass on both. Without an options manager no chapter is filtered.
bool SpecialSchedule::ValidSChapter(SChapter* chapter)
{
    OptionManager* options = OptionManager::get_Instance();
    if (!brask::IsAlive(options))
        return true;
    const int32_t language = chapter->get_chapter_language();
    return !(language == 2 && options->get_IsKoreaServer()) && !(language == 1 && options->get_IsGlobalServer());
}

// True for chapters whose row stands for a group. Such rows look up a match for each day
// separately, and their own weekday mask is not used to hide days, since other members of the
// group may cover them.
bool SpecialSchedule::IsOverLapSChapter(SChapter* chapter)
{
    return IsKind(chapter, {1, 2, 5}) || chapter->get_chapter_repeat() != 0;
}

// Tells whether a row already stands for this chapter, judged by the rows UpdateDataList has added
// so far. A repeat number other than 0 groups chapters by that number; otherwise the list number
// does. Kinds 3, 4 and 6 without a repeat number are never grouped and get a row each. Two
// chapters of kind 1 with repeat 0 thus give one row, held by the first one listed.
bool SpecialSchedule::IsHaveSChapter(SChapter* chapter)
{
    const int32_t repeat = chapter->get_chapter_repeat();
    if (IsKind(chapter, {3, 4, 6}) && repeat == 0)
        return false;
    for (int32_t i = 0; i < ScheduleChapterDataList->get_Count(); ++i)
    {
        SChapter* listed = ScheduleChapterDataList->get_Item(i)->get_SChapterData();
        if (repeat != 0 ? listed->get_chapter_repeat() == repeat
                        : listed->get_chapter_List_num() == chapter->get_chapter_List_num())
            return true;
    }
    return false;
}

// Compares instead of subtracting, so far-apart list numbers cannot overflow the result.
int32_t SpecialSchedule::SortScheduleChapterDataList(SpecialScheduleData* a, SpecialScheduleData* b)
{
    const int32_t x = a->get_SChapterData()->get_chapter_List_num();
    const int32_t y = b->get_SChapterData()->get_chapter_List_num();
    return x < y ? -1 : (x > y ? 1 : 0);
}

void SpecialSchedule::UpdateDataList()
{
    ScheduleChapterDataList->Clear();
    ValidSChapterDataList->Clear();
    DBManager* db = Db();
    KeyedRows<Chapter>* dic = db != nullptr ? db->GetChapterDic(eCONTENT::SPECIAL, eSTORYMODE::NORMAL) : nullptr;
    if (dic == nullptr)
        return;
    std::vector<SChapter*> chapters;
    dic->ForEach([&](const int32_t&, const brask::Ref<Chapter>& row) {
        if (SChapter* chapter = As<SChapter>(row.Get()); chapter != nullptr && ValidSChapter(chapter))
            chapters.push_back(chapter);
    });
    std::vector<SpecialScheduleData*> rows;
    for (SChapter* chapter : chapters)
    {
        // Added before the row tests below: chapters that get no row of their own are still needed
        // when a group's row searches for the match of a day or the next opening.
        ValidSChapterDataList->Add(chapter);
        if (IsHaveSChapter(chapter))
            continue;
        // Both days must be set for the window to count. With one of them missing the chapter is
        // treated as open without limits and passes the range test below.
        const bool dated = chapter->get_chapter_start_day() != 0 && chapter->get_chapter_end_day() != 0;
        const DateTime start = dated ? StartOf(chapter) : TableDates::Earliest();
        const DateTime end = dated ? EndOf(chapter) : TableDates::Latest();
        const TimeSpan toStart = start - m_NowServerTime;
        const TimeSpan toEnd = end - m_NowServerTime;
        // Drops what lies wholly outside the days shown: start and end both more than 6 days
        // ahead, or both past. A chapter that began 10 days ago and ends in 20 has a negative
        // start distance and a positive end distance, so it stays. A dropped chapter is not
        // listed, which lets a later one of the same group take the row.
        if ((toStart.get_TotalDays() > 6 && toEnd.get_TotalDays() > 6) ||
            (toStart.get_Ticks() < 0 && toEnd.get_Ticks() < 0))
            continue;
        SpecialScheduleData* data = SpecialScheduleData::New(start, end, chapter);
        ScheduleChapterDataList->Add(data);
        rows.push_back(data);
    }
    // Stable, so chapters with equal list numbers keep the table's order and rows do not swap
    // places between refreshes.
    std::stable_sort(rows.begin(), rows.end(), [](SpecialScheduleData* a, SpecialScheduleData* b) {
        return SortScheduleChapterDataList(a, b) < 0;
    });
    // UpdateItems pairs row j with entry j, so the list itself has to hold the sorted order.
    ScheduleChapterDataList->Clear();
    for (SpecialScheduleData* data : rows)
        ScheduleChapterDataList->Add(data);
}

void SpecialSchedule::UpdateItems()
{
    if (ParentGrid == nullptr)
        return;
    brask::Ref<KestoEngine::GameObject> gridObj = ParentGrid->get_gameObject();
    // Rows are pooled: missing ones are created, none are destroyed. If 5 rows exist and 3 are
    // needed, nothing is created and the 2 left over stay hidden below.
    while (SpecialScheduleItemList->get_Count() < ScheduleChapterDataList->get_Count())
    {
        brask::Ref<KestoEngine::GameObject> row =
            zunda::ZundaTools::AddChild(gridObj.Get(), PrefabSpecialScheduleItem.Get());
        SpecialScheduleItem* item = row->GetComponent<SpecialScheduleItem>();
        // Stops at once, because a null item in the pool would otherwise be dereferenced when the
        // row is filled.
        if (item == nullptr)
            brask::Throw<System::InvalidOperationException>("The schedule row prefab has no SpecialScheduleItem.");
        SpecialScheduleItemList->Add(item);
    }
    ParentGrid->Reposition();
    brask::Ref<KestoEngine::Transform> gridTr = gridObj->get_transform();
    // Hides all children first, so that rows left from a longer list do not stay visible; the loop
    // below shows those that have data.
    for (int32_t i = 0; i < gridTr->get_childCount(); ++i)
        brask::Ref<KestoEngine::GameObject>(brask::Ref<KestoEngine::Transform>(gridTr->GetChild(i))->get_gameObject())
            ->SetActive(false);
    for (int32_t j = 0; j < SpecialScheduleItemList->get_Count() && j < ScheduleChapterDataList->get_Count(); ++j)
    {
        SpecialScheduleItem* item = SpecialScheduleItemList->get_Item(j);
        SpecialScheduleData* data = ScheduleChapterDataList->get_Item(j);
        brask::Ref<KestoEngine::GameObject>(item->get_gameObject())->SetActive(true);
        if (IsOverLapSChapter(data->get_SChapterData()))
            item->SetOverLapSpecialScheduleItem(this, data);
        else
            item->SetSpecialScheduleItem(this, data);
    }
}

// One tween serves as the common source of alpha, so the running rows fade in step. Its null check
// here also covers the rows, which read the tween without a check.
void SpecialSchedule::UpdateItemsAlpha()
{
    if (StandardTwAlpha == nullptr)
        return;
    for (int32_t i = 0; i < SpecialScheduleItemList->get_Count(); ++i)
    {
        SpecialScheduleItem* item = SpecialScheduleItemList->get_Item(i);
        if (brask::IsAlive(item) && item->m_bIngChapter)
            item->UpdateItemsAlpha();
    }
}

// ---- SpecialScheduleItem -------------------------------------------------------------------

void SpecialScheduleItem::Ctor()
{
    // Both arrays are indexed by day, 0 being today: the cell's transform and the id of the match
    // shown in it.
    arDays = TransformArray::New(kDayCount);
    arMatchs = brask::Array<int32_t>::New(kDayCount);
}

int32_t SpecialScheduleItem::MatchAt(int32_t index)
{
    return (*arMatchs)[index];
}

// This is the server time of the screen's last refresh, not a fresh reading, so the days and texts
// of one fill agree with each other. A row without a screen falls back to the device clock.
DateTime SpecialScheduleItem::Now()
{
    return m_ParentSpecialSchedule != nullptr ? m_ParentSpecialSchedule->get_NowServerTime() : DateTime::get_Now();
}

void SpecialScheduleItem::UpdateItemsAlpha()
{
    // Needs the row to have been filled once, which sets the parent. The screen calls this just
    // for rows whose m_bIngChapter is set, and that flag is set during a fill.
    const float alpha = m_ParentSpecialSchedule->StandardTwAlpha->get_alpha();
    if (TexCard != nullptr)
        TexCard->set_alpha(alpha);
    if (LabelRemain_E != nullptr)
        LabelRemain_E->set_alpha(alpha);
}

void SpecialScheduleItem::SetSpecialScheduleItem(SpecialSchedule* specialSchedule, SpecialScheduleData* scheduleData)
{
    Fill(specialSchedule, scheduleData, false);
}

void SpecialScheduleItem::SetOverLapSpecialScheduleItem(SpecialSchedule* specialSchedule,
                                                        SpecialScheduleData* scheduleData)
{
    Fill(specialSchedule, scheduleData, true);
}

void SpecialScheduleItem::Fill(SpecialSchedule* specialSchedule, SpecialScheduleData* scheduleData, bool overlap)
{
    // Must come first: Now() and the group searches below go through the parent.
    m_ParentSpecialSchedule = specialSchedule;
    m_ScheduleData = scheduleData;
    const DateTime now = Now();
    const auto kind = static_cast<eSCHEDULE>(scheduleData->get_SChapterData()->get_chapter_List_num());
    for (int32_t i = 0; i < kDayCount; ++i)
    {
        const DateTime day = now.AddDays(i);
        // A group row may show a different match each day, so it is looked up per day. A plain row
        // repeats one match and relies on the weekday mask to hide the days on which it is closed.
        const int32_t matchId =
            overlap ? GetOverLapScheduleMatchId(scheduleData, day, i) : GetScheduleMatchId(scheduleData);
        EventDate* event = PlayerAssetManager::get_Instance().GetEventDateInfo(kind);
        ShowDayCaption((*arDays)[i], i, day);
        // Today's cell is never hidden here. It carries the card picture, the type and the
        // remaining time, which are shown for a closed chapter too.
        if (i == 0)
        {
            SetDday(day, scheduleData, 0, matchId, event);
            continue;
        }
        KestoEngine::Transform* cell = (*arDays)[i];
        // For a group row the date test checks the window alone, so a day without any match has to
        // be hidden through its id of 0.
        if (brask::IsAlive(cell))
            brask::Ref<KestoEngine::GameObject>(cell->get_gameObject())
                ->SetActive(IsValidDate(scheduleData, day) && (!overlap || matchId != 0));
        SetDay(day, i, matchId, event);
    }
}

// Takes the last entry that is not 0, so unused places at the end are skipped: {101, 102, 0, 0}
// gives 102. A missing array or one of zeros gives 0, no match.
int32_t SpecialScheduleItem::GetScheduleMatchId(SpecialScheduleData* scheduleData)
{
    brask::Array<int32_t>* matchs = scheduleData->get_SChapterData()->get_matchs();
    for (int32_t i = matchs != nullptr ? static_cast<int32_t>(matchs->Length()) - 1 : -1; i >= 0; --i)
        if ((*matchs)[i] != 0)
            return (*matchs)[i];
    return 0;
}

// Searches the valid chapters for the group's member open on that weekday. The first one in list
// order that also has a match wins. With one member for Monday and one for Tuesday, a single row
// shows the first one's match on Monday and the second one's on Tuesday.
int32_t SpecialScheduleItem::GetOverLapScheduleMatchId(SpecialScheduleData* scheduleData, DateTime CheckTime,
                                                       int32_t index)
{
    SChapter* own = scheduleData->get_SChapterData();
    SpecialSchedule::ChapterList* valid =
        m_ParentSpecialSchedule != nullptr ? m_ParentSpecialSchedule->ValidSChapterDataList.Get() : nullptr;
    for (int32_t i = 0; valid != nullptr && i < valid->get_Count(); ++i)
    {
        SChapter* chapter = valid->get_Item(i);
        const bool group = own->get_chapter_repeat() != 0
                               ? chapter->get_chapter_repeat() == own->get_chapter_repeat()
                               : chapter->get_chapter_List_num() == own->get_chapter_List_num();
        if (!group || !HasBit(chapter->get_chapter_day(), CheckTime))
            continue;
        // A throwaway wrapper, since GetScheduleMatchId takes schedule data; it reads just the
        // chapter, so the default times have no effect.
        brask::Ref<SpecialScheduleData> probe = SpecialScheduleData::New(DateTime{}, DateTime{}, chapter);
        if (const int32_t last = GetScheduleMatchId(probe.Get()); last != 0)
            return last;
    }
    // Today still gets the row's own match when no member is open, so that the card has a picture
    // and a countdown. Later days return 0 and Fill hides them.
    return index == 0 ? GetScheduleMatchId(scheduleData) : 0;
}

void SpecialScheduleItem::ShowDayCaption(KestoEngine::Transform* cell, int32_t index, DateTime day)
{
    KestoEngine::Transform* caption = ChildOf(cell, "LabelDay");
    auto* label = caption != nullptr ? caption->GetComponent<zunda::UILabel>() : nullptr;
    if (label == nullptr)
        return;
    // The weekday's number completes the text key: Wednesday, number 3, reads ui_calendar_week_3.
    const std::string key = index == 0
                                ? std::string("ui_calendar_today")
                                : "ui_calendar_week_" + std::to_string(static_cast<int32_t>(day.get_DayOfWeek()));
    label->set_text(Str(ScheduleText(key)));
}

void SpecialScheduleItem::ShowEvent(KestoEngine::Transform* cell, DateTime CheckTime, EventDate* EventDateInfo)
{
    KestoEngine::Transform* marker = ChildOf(cell, "ParentEvent");
    if (marker != nullptr)
        brask::Ref<KestoEngine::GameObject>(marker->get_gameObject())
            ->SetActive(EventDateInfo != nullptr &&
                        IsValidDate(EventDateInfo->StartTime, EventDateInfo->EndTime, CheckTime));
}

void SpecialScheduleItem::SetDday(DateTime CheckTime, SpecialScheduleData* scheduleData, int32_t nDay, int32_t MatchId,
                                  EventDate* EventDateInfo)
{
    (*arMatchs)[nDay] = MatchId;
    Match* match = MatchRow(MatchId);
    Character* ace = AceOf(match);
    SChapter* chapter = scheduleData->get_SChapterData();
    if (LabelType != nullptr)
        LabelType->set_text(Str(ScheduleText(FormatValues("ui_calendar_{0}", chapter->get_chapter_List_num()))));
    // Kept in the member because the screen reads it on each fixed step to decide whether the row
    // fades. On a closed day the match may be the fallback one; its chapter then fails the weekday
    // test and the text becomes a countdown.
    m_bIngChapter = IsingChapter(MatchId, scheduleData, CheckTime);
    brask::Ref<brask::String> text =
        GetRemainText(scheduleData, m_bIngChapter, static_cast<eSCHEDULE>(chapter->get_chapter_List_num()));
    if (LabelRemain_E != nullptr)
        LabelRemain_E->set_text(text.Get());
    if (LabelRemain_D != nullptr)
        LabelRemain_D->set_text(text.Get());
    // The two labels hold the same text in two looks, and exactly one of them is shown: E while
    // the chapter runs, D while it is closed.
    SetActive(LabelRemain_E.Get(), m_bIngChapter);
    SetActive(LabelRemain_D.Get(), !m_bIngChapter);
    // Without the ace's row the card keeps its previous picture.
    ResourceManager* resources = ResourceManager::get_Instance();
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    if (ace != nullptr && TexCard != nullptr && brask::IsAlive(resources) && brask::IsAlive(bundles))
        bundles->ExecutePlayTextureAssetLoad(TexCard->get_gameObject(), resources->GetCardImageCOName(ace, 0, 0),
                                             KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
                                             eASSETSHADER::NONE);
    ShowEvent((*arDays)[nDay], CheckTime, EventDateInfo);
}

void SpecialScheduleItem::SetDay(DateTime CheckTime, int32_t nDay, int32_t MatchId, EventDate* EventDateInfo)
{
    (*arMatchs)[nDay] = MatchId;
    // The id was stored above even when it is 0, so a reused row does not keep the match of an
    // earlier fill behind this day.
    Character* ace = AceOf(MatchRow(MatchId));
    if (ace == nullptr)
        return;
    KestoEngine::Transform* cell = (*arDays)[nDay];
    KestoEngine::Transform* thumb = ChildOf(cell, "SprThumbnail");
    auto* sprite = thumb != nullptr ? thumb->GetComponent<zunda::UISprite>() : nullptr;
    ResourceManager* resources = ResourceManager::get_Instance();
    if (sprite != nullptr && brask::IsAlive(resources))
    {
        resources->SetCharThumbnailImgSpr(sprite, ace, 0, false, nullptr, 0, 0);
        // The slot is dim while the day has no match; the ace's picture shows in its own colours.
        sprite->set_color(KestoEngine::Color(1, 1, 1, 1));
    }
    ShowEvent(cell, CheckTime, EventDateInfo);
}

bool SpecialScheduleItem::IsValidDate(DateTime start, DateTime end, DateTime check)
{
    return Util::IsValidDate(start, end, check);
}

// A group's row holds one member's chapter, so testing that mask would hide the days of the
// others; for groups the window alone decides. For the rest, both the window and the weekday must
// fit.
bool SpecialScheduleItem::IsValidDate(SpecialScheduleData* scheduleData, DateTime CheckTime)
{
    if (!IsValidDate(scheduleData->get_StartTime(), scheduleData->get_EndTime(), CheckTime))
        return false;
    SChapter* chapter = scheduleData->get_SChapterData();
    return SpecialSchedule::IsOverLapSChapter(chapter) || HasBit(chapter->get_chapter_day(), CheckTime);
}

bool SpecialScheduleItem::IsingChapter(int32_t MatchId, SpecialScheduleData* scheduleData, DateTime CheckTime)
{
    Match* match = MatchRow(MatchId);
    // Uses the chapter the match belongs to, which in a group row can differ from the chapter the
    // row holds.
    SChapter* chapter = match != nullptr ? SpecialChapterOf(match) : nullptr;
    if (chapter == nullptr)
        return false;
    if (scheduleData->IsOverLapRepeat())
    {
        brask::Ref<SpecialSchedule::ChapterList> repeats = SpecialSchedule::ChapterList::New();
        // Several entries can share the same days with different hours, and the chapter is running
        // if any of them is open now.
        SetRepeatChapterList(chapter, repeats.Get());
        for (int32_t i = 0; i < repeats->get_Count(); ++i)
        {
            SChapter* entry = repeats->get_Item(i);
            // Only the clock hours count: the entry opens and closes at the same hours each day.
            if (CheckTime.get_Hour() < StartOf(entry).get_Hour())
                continue;
            // The end hour is exclusive. For an entry from 12 to 14, hours 12 and 13 count as
            // running; at 14 the next entry is tried.
            if (CheckTime.get_Hour() < EndOf(entry).get_Hour())
                return true;
        }
        return false;
    }
    return IsValidDate(StartOf(chapter), EndOf(chapter), CheckTime) && HasBit(chapter->get_chapter_day(), CheckTime);
}

// While running, rival and boss chapters count down to the end of their run of days, day-of-week
// chapters to midnight, and the others just read as open. While closed, repeating or undated
// chapters search for the next opening; dated ones count to their start or, once that has passed,
// to the next weekday in their mask.
brask::String* SpecialScheduleItem::GetRemainText(SpecialScheduleData* scheduleData, bool ingChapter,
                                                  eSCHEDULE eSchedule)
{
    const DateTime now = Now();
    SChapter* chapter = scheduleData->get_SChapterData();
    if (ingChapter)
    {
        if (eSchedule == eSCHEDULE::RIVAL || eSchedule == eSCHEDULE::BOSS)
        {
            // A mask of every day has no end of run: the row's own end stands.
            const DateTime end = chapter->get_chapter_day() == kEveryDay
                                     ? scheduleData->get_EndTime()
                                     : GetIngMatchEndTime(chapter).value_or(scheduleData->get_EndTime());
            // A chapter without end days ends at the latest representable time: it is simply open,
            // not open for the millions of days up to that time.
            if (end.get_Ticks() >= TableDates::Latest().get_Ticks())
                return Str(ScheduleText("ui_calendar_appearance_now"));
            return GetRemainTimeText(end - now, true);
        }
        // These change at midnight whatever their own window says: at 21:30 the text tells 2 hours
        // and 30 minutes.
        if (eSchedule == eSCHEDULE::DAYOFWEEK)
            return GetRemainTimeText(now.get_Date().AddDays(1) - now, true);
        return Str(ScheduleText("ui_calendar_appearance_now"));
    }
    if (chapter->get_chapter_repeat() != 0 ||
        (chapter->get_chapter_start_day() == 0 && chapter->get_chapter_end_day() == 0))
    {
        DateTime start{};
        // The start is written only when a chapter is found, so the result must be tested before
        // it is used.
        if (GetFindNextChapter(scheduleData, now, start) == nullptr)
            return brask::String::New("");
        return GetRemainTimeText(start - now, false);
    }
    const TimeSpan d = scheduleData->get_StartTime() - now;
    return d.get_Ticks() >= 0 ? GetRemainTimeText(d, false) : GetWaitTimeText(scheduleData);
}

// From one full day on, just the whole days are told: 1 day and 5 hours reads as 1 day, while 23
// hours and 59 minutes reads in hours and minutes. A negative span gives an empty text.
brask::String* SpecialScheduleItem::GetRemainTimeText(TimeSpan RemainTimeSpan, bool ingChapter)
{
    const int64_t ticks = RemainTimeSpan.get_Ticks();
    if (ticks < 0)
        return brask::String::New("");
    const int64_t days = ticks / kTicksPerDay;
    if (days <= 0)
        return Str(FormatValues(ScheduleText(ingChapter ? "ui_calendar_remain_time" : "ui_calendar_appearance_hour"),
                                ticks / DateTime::kTicksPerHour % 24, ticks / DateTime::kTicksPerMinute % 60));
    return Str(FormatValues(ScheduleText(ingChapter ? "ui_calendar_remain_day" : "ui_calendar_appearance_day"), days));
}

brask::String* SpecialScheduleItem::GetWaitTimeText(SpecialScheduleData* scheduleData)
{
    SChapter* chapter = scheduleData->get_SChapterData();
    const std::optional<DateTime> t = GetMatchValidDayTime(
        chapter->get_chapter_start_day(), chapter->get_chapter_start_time(), chapter->get_chapter_day());
    // A mask that selects no day never opens: no wait to tell.
    if (!t)
        return brask::String::New("");
    // The time found is strictly later than Now(), so the span is positive and the text is not
    // blanked.
    return GetRemainTimeText(*t - Now(), false);
}

// Steps in whole days from the start, so the answer keeps the start hour. With no start day the
// steps begin at the earliest time instead, and nTime is not used.
std::optional<DateTime> SpecialScheduleItem::GetMatchValidDayTime(int32_t nDate, int32_t nTime, int32_t nDay)
{
    const DateTime base = nDate != 0 ? ScheduleTimeOf(nDate, nTime) : TableDates::Earliest();
    return FirstDayAfter(base, Now(), [nDay](DateTime day) { return HasBit(nDay, day); });
}

// The run ends on the first later day whose weekday is missing from the mask. With a start on
// Friday at 10:00, a mask of Friday and Saturday and now Saturday 12:00, the answer is Sunday
// 10:00. A full mask has no such day and gives no value.
std::optional<DateTime> SpecialScheduleItem::GetIngMatchEndTime(SChapter* chapter)
{
    const int32_t mask = chapter->get_chapter_day();
    return FirstDayAfter(StartOf(chapter), Now(), [mask](DateTime day) { return !HasBit(mask, day); });
}

// Walks the days from today and, within a day, the valid chapters in list order; the first opening
// still ahead is returned. Members must share the row's list number, be open on that weekday and
// fall in the row's window.
SChapter* SpecialScheduleItem::GetFindNextChapter(SpecialScheduleData* scheduleData, DateTime ServerTime,
                                                  DateTime& retStartTime)
{
    SChapter* own = scheduleData->get_SChapterData();
    SpecialSchedule::ChapterList* valid =
        m_ParentSpecialSchedule != nullptr ? m_ParentSpecialSchedule->ValidSChapterDataList.Get() : nullptr;
    for (int32_t i = 0; i < kDayCount && valid != nullptr; ++i)
    {
        const DateTime day = ServerTime.AddDays(i);
        for (int32_t c = 0; c < valid->get_Count(); ++c)
        {
            SChapter* chapter = valid->get_Item(c);
            if (chapter->get_chapter_List_num() != own->get_chapter_List_num() ||
                !HasBit(chapter->get_chapter_day(), day) || !IsValidDate(scheduleData, day))
                continue;
            // Built from the day's midnight, as `day` carries the current clock time. If today's
            // opening was at 12:00 and it is now 15:00, it is passed over and a later day is
            // searched.
            const DateTime start = day.get_Date().AddHours(chapter->get_chapter_start_time());
            if (ServerTime < start)
            {
                retStartTime = start;
                return chapter;
            }
        }
    }
    return nullptr;
}

void SpecialScheduleItem::SetRepeatChapterList(SChapter* chapter, SpecialSchedule::ChapterList* list)
{
    list->Clear();
    SpecialSchedule::ChapterList* valid =
        m_ParentSpecialSchedule != nullptr ? m_ParentSpecialSchedule->ValidSChapterDataList.Get() : nullptr;
    for (int32_t i = 0; valid != nullptr && i < valid->get_Count(); ++i)
    {
        SChapter* entry = valid->get_Item(i);
        // All three columns must agree, so entries that differ just in their hours come together.
        // The chapter itself is included when it is on the valid list.
        if (entry->get_chapter_List_num() == chapter->get_chapter_List_num() &&
            entry->get_chapter_repeat() == chapter->get_chapter_repeat() &&
            entry->get_chapter_day() == chapter->get_chapter_day())
            list->Add(entry);
    }
}

std::optional<DateTime> SpecialScheduleItem::GetEndTime(int32_t chapterid)
{
    return PlayerState::Instance().matches.ChapterEndTime(chapterid);
}

void SpecialScheduleItem::LoadMainMatchInfo(int32_t matchid)
{
    Match* match = MatchRow(matchid);
    // Returns for an empty day and for a match that is not special. A chapter found here also
    // proves that the match is an SMatch, so the cast below needs no check of its own.
    if (match == nullptr || SpecialChapterOf(match) == nullptr)
        return;
    // Kept in members because the loaded callback receives just the sub scene and reads both ids
    // from here.
    m_LoadChapterId = As<SMatch>(match)->get_chapter_id();
    m_LoadMatchId = matchid;
    SubSceneManager* manager = SubSceneManager::get_Instance();
    if (!brask::IsAlive(manager))
        return;
    // The card goes under the whole screen where there is one, not under this single row.
    KestoEngine::Component* under =
        m_ParentSpecialSchedule != nullptr ? static_cast<KestoEngine::Component*>(m_ParentSpecialSchedule.Get()) : this;
    // The row may be destroyed before loading ends, so the callback reaches it through a handle
    // and checks that it is still alive. Copies of the callback share this one handle.
    auto self = std::make_shared<brask::GCHandle>(this);
    manager->LoadSubScene(
        eSUBSCENE::MATCHINFO, under->get_transform(),
        [self](SubScene* loaded) {
            brask::Ref<SpecialScheduleItem> item = static_cast<SpecialScheduleItem*>(self->Target());
            if (brask::IsAlive(item.Get()))
                item->LoadMainMatchInfoComplete(loaded);
        },
        nullptr);
}

void SpecialScheduleItem::LoadMainMatchInfoComplete(SubScene* SubSceneData)
{
    // A failed load or a scene of another type ends here as null, since each cast result is
    // tested.
    auto* card = As<SubScene_MatchInfo>(SubSceneData);
    MainMatchInfo* info = card != nullptr ? As<MainMatchInfo>(card->m_MainMatchInfo.Get()) : nullptr;
    if (!brask::IsAlive(info))
        return;
    info->SetMainMatchInfo(nullptr, nullptr, eCONTENT::SPECIAL, eCHAPTER::SPECIAL, m_LoadChapterId, m_LoadMatchId,
                           GetEndTime(m_LoadChapterId));
    // Opened from the calendar, the card serves for looking: starting the battle and going home
    // are switched off after it is filled.
    info->DisableBattleGoButton();
    info->DisableHomeButton();
}

// ---- Registration --------------------------------------------------------------------------

void SpecialScheduleData::Register(brask::ClassBuilder<SpecialScheduleData>& c)
{
    using Self = SpecialScheduleData;
    c.Name("", "SpecialScheduleData")
        .Field("m_StartTime", &Self::m_StartTime, BRASK_FIELD_PRIVATE)
        .Field("m_EndTime", &Self::m_EndTime, BRASK_FIELD_PRIVATE)
        .Field("m_SChapterData", &Self::m_SChapterData, BRASK_FIELD_PRIVATE)
        .Method("IsOverLapRepeat", &Self::IsOverLapRepeat);
}

void SpecialSchedule::Register(brask::ClassBuilder<SpecialSchedule>& c)
{
    using Self = SpecialSchedule;
    // The names are plain strings, so renaming a member in the code does not carry over to them;
    // the two must be changed together.
    c.Name("", "SpecialSchedule")
        .Constructor(&Self::Ctor)
        .Field("ParentGrid", &Self::ParentGrid)
        .Field("LabelTime", &Self::LabelTime)
        .Field("SpecialScheduleItemList", &Self::SpecialScheduleItemList)
        .Field("PrefabSpecialScheduleItem", &Self::PrefabSpecialScheduleItem)
        .Field("StandardTwAlpha", &Self::StandardTwAlpha)
        .Field("ValidSChapterDataList", &Self::ValidSChapterDataList)
        .Field("ScheduleChapterDataList", &Self::ScheduleChapterDataList)
        .Field("NowClientTime", &Self::NowClientTime)
        .Field("RefreshTime", &Self::RefreshTime)
        .Field("m_fLocalTick", &Self::m_fLocalTick, BRASK_FIELD_PRIVATE)
        .Field("m_NowServerTime", &Self::m_NowServerTime, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}

void SpecialScheduleItem::Register(brask::ClassBuilder<SpecialScheduleItem>& c)
{
    using Self = SpecialScheduleItem;
    c.Name("", "SpecialScheduleItem")
        .Constructor(&Self::Ctor)
        .Field("arDays", &Self::arDays)
        .Field("arMatchs", &Self::arMatchs)
        .Field("LabelType", &Self::LabelType)
        .Field("LabelRemain_E", &Self::LabelRemain_E)
        .Field("LabelRemain_D", &Self::LabelRemain_D)
        .Field("TexCard", &Self::TexCard)
        .Field("m_ParentSpecialSchedule", &Self::m_ParentSpecialSchedule, BRASK_FIELD_PRIVATE)
        .Field("m_ScheduleData", &Self::m_ScheduleData, BRASK_FIELD_PRIVATE)
        .Field("m_bIngChapter", &Self::m_bIngChapter, BRASK_FIELD_PRIVATE)
        .Field("m_LoadChapterId", &Self::m_LoadChapterId, BRASK_FIELD_PRIVATE)
        .Field("m_LoadMatchId", &Self::m_LoadMatchId, BRASK_FIELD_PRIVATE)
        .Method("DayClick0", &Self::DayClick0)
        .Method("DayClick1", &Self::DayClick1)
        .Method("DayClick2", &Self::DayClick2)
        .Method("DayClick3", &Self::DayClick3)
        .Method("DayClick4", &Self::DayClick4)
        .Method("DayClick5", &Self::DayClick5)
        .Method("DayClick6", &Self::DayClick6);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSpecialScheduleClasses()
{
    brask::ClassOf<SpecialScheduleData>();
    brask::ClassOf<SpecialSchedule>();
    brask::ClassOf<SpecialScheduleItem>();
}
} // namespace game
