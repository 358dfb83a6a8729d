#pragma once
// The special-match calendar (the "special_schedule" sub-scene under the lobby): one row per
// schedule group of the special chapters open within the next seven server days, seven day cells
// per row (today first) with the ace of the match open on that day, a time text (time left while
// the row's chapter runs, time until it opens otherwise) and the local clock time at which the
// server day renews. The whole screen is rebuilt once a second; rows are pooled and only grow. A
// day cell's tap opens the match information sub-screen for its match, view-only.
#include <cstdint>
#include <optional>

#include "game/player/PlayerAssetManager.h" // eSCHEDULE, EventDate
#include "game/tables/ChaptersRows.gen.h"   // SChapter
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class TweenAlpha;
class UIGrid;
class UILabel;
class UITexture;
} // namespace zunda

namespace game
{
class SubScene;
class SpecialScheduleItem;

// One row's data: the window of its chapter and the chapter.
class SpecialScheduleData : public brask::Object
{
    BRASK_CLASS(SpecialScheduleData, brask::Object)
public:
    static SpecialScheduleData* New(System::DateTime start, System::DateTime end, SChapter* chapter);
    System::DateTime get_StartTime() { return m_StartTime; }
    void set_StartTime(System::DateTime value) { m_StartTime = value; }
    System::DateTime get_EndTime() { return m_EndTime; }
    void set_EndTime(System::DateTime value) { m_EndTime = value; }
    SChapter* get_SChapterData() { return m_SChapterData.Get(); }
    void set_SChapterData(SChapter* value) { m_SChapterData = value; }
    // A repeating chapter (its repeat group is set).
    bool IsOverLapRepeat();

private:
    System::DateTime m_StartTime;
    System::DateTime m_EndTime;
    brask::Ref<SChapter> m_SChapterData;
};

class SpecialSchedule : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SpecialSchedule, KestoEngine::ZedaDurerurod)
public:
    using ItemList = System::Collections::Generic::List<brask::Ref<SpecialScheduleItem>>;
    using ChapterList = System::Collections::Generic::List<brask::Ref<SChapter>>;
    using DataList = System::Collections::Generic::List<brask::Ref<SpecialScheduleData>>;
    static constexpr float c_fRefreshTick = 1.0f;

    brask::Ref<zunda::UIGrid> ParentGrid;
    brask::Ref<zunda::UILabel> LabelTime;
    brask::Ref<ItemList> SpecialScheduleItemList;
    brask::Ref<KestoEngine::GameObject> PrefabSpecialScheduleItem;
    brask::Ref<zunda::TweenAlpha> StandardTwAlpha;
    brask::Ref<ChapterList> ValidSChapterDataList;
    brask::Ref<DataList> ScheduleChapterDataList;
    System::DateTime NowClientTime;
    System::DateTime RefreshTime;
    float m_fLocalTick;

    void Ctor();
    System::DateTime get_NowServerTime() { return m_NowServerTime; }
    void set_NowServerTime(System::DateTime value) { m_NowServerTime = value; }

    void Awake();
    void FixedUpdate();
    void OnEnable();
    void OnDisable();
    void AppBackButtonClick();

    void UpdateTime();
    void UpdateLabelTime();
    void UpdateDataList();
    void UpdateItems();
    void UpdateItemsAlpha();

    // Shown on this server: not a chapter kept from the Korea server (language 2) there, nor from
    // the global server (language 1) there.
    static bool ValidSChapter(SChapter* chapter);
    // An overlap row: several chapters (the weekday kinds, or one repeat group) share it.
    static bool IsOverLapSChapter(SChapter* chapter);
    bool IsOverLapRepeat(SChapter* chapter) { return chapter->get_chapter_repeat() != 0; }
    // Whether the chapter joins a row already listed.
    bool IsHaveSChapter(SChapter* chapter);
    static int32_t SortScheduleChapterDataList(SpecialScheduleData* a, SpecialScheduleData* b);

private:
    System::DateTime m_NowServerTime;
};

class SpecialScheduleItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SpecialScheduleItem, KestoEngine::ZedaDurerurod)
public:
    using TransformArray = brask::Array<brask::Ref<KestoEngine::Transform>>;
    static constexpr int32_t kDayCount = 7;

    brask::Ref<TransformArray> arDays;
    brask::Ref<brask::Array<int32_t>> arMatchs;
    brask::Ref<zunda::UILabel> LabelType;
    brask::Ref<zunda::UILabel> LabelRemain_E;
    brask::Ref<zunda::UILabel> LabelRemain_D;
    brask::Ref<zunda::UITexture> TexCard;
    brask::Ref<SpecialSchedule> m_ParentSpecialSchedule;
    brask::Ref<SpecialScheduleData> m_ScheduleData;
    bool m_bIngChapter;
    int32_t m_LoadChapterId;
    int32_t m_LoadMatchId;

    void Ctor();
    void SetSpecialScheduleItem(SpecialSchedule* specialSchedule, SpecialScheduleData* scheduleData);
    void SetOverLapSpecialScheduleItem(SpecialSchedule* specialSchedule, SpecialScheduleData* scheduleData);
    void UpdateItemsAlpha();
    void DayClick0() { LoadMainMatchInfo(MatchAt(0)); }
    void DayClick1() { LoadMainMatchInfo(MatchAt(1)); }
    void DayClick2() { LoadMainMatchInfo(MatchAt(2)); }
    void DayClick3() { LoadMainMatchInfo(MatchAt(3)); }
    void DayClick4() { LoadMainMatchInfo(MatchAt(4)); }
    void DayClick5() { LoadMainMatchInfo(MatchAt(5)); }
    void DayClick6() { LoadMainMatchInfo(MatchAt(6)); }
    void LoadMainMatchInfo(int32_t matchid);
    void LoadMainMatchInfoComplete(SubScene* SubSceneData);

    // The chapter's last non-zero match (0 when every slot is empty).
    static int32_t GetScheduleMatchId(SpecialScheduleData* scheduleData);
    int32_t GetOverLapScheduleMatchId(SpecialScheduleData* scheduleData, System::DateTime CheckTime, int32_t index);
    void SetDday(System::DateTime CheckTime, SpecialScheduleData* scheduleData, int32_t nDay, int32_t MatchId,
                 EventDate* EventDateInfo);
    void SetDay(System::DateTime CheckTime, int32_t nDay, int32_t MatchId, EventDate* EventDateInfo);
    bool IsValidDate(SpecialScheduleData* scheduleData, System::DateTime CheckTime);
    // Strictly between start and end.
    static bool IsValidDate(System::DateTime start, System::DateTime end, System::DateTime check);
    bool IsingChapter(int32_t MatchId, SpecialScheduleData* scheduleData, System::DateTime CheckTime);
    brask::String* GetRemainText(SpecialScheduleData* scheduleData, bool ingChapter, eSCHEDULE eSchedule);
    static brask::String* GetRemainTimeText(System::TimeSpan RemainTimeSpan, bool ingChapter);
    brask::String* GetWaitTimeText(SpecialScheduleData* scheduleData);
    // The first day from the date and hour (the earliest time when the date is unset) later than
    // the server's now whose weekday is in nDay; none when the mask selects no day.
    std::optional<System::DateTime> GetMatchValidDayTime(int32_t nDate, int32_t nTime, int32_t nDay);
    // The first day from the chapter's start later than now whose weekday is not in its mask: the
    // end of its current run of weekdays; none when the mask holds every day.
    std::optional<System::DateTime> GetIngMatchEndTime(SChapter* chapter);
    SChapter* GetFindNextChapter(SpecialScheduleData* scheduleData, System::DateTime ServerTime,
                                 System::DateTime& retStartTime);
    void SetRepeatChapterList(SChapter* chapter, SpecialSchedule::ChapterList* list);
    static std::optional<System::DateTime> GetEndTime(int32_t chapterid);

private:
    int32_t MatchAt(int32_t index);
    // The server's now of the screen (the device clock when the row has no screen).
    System::DateTime Now();
    void Fill(SpecialSchedule* specialSchedule, SpecialScheduleData* scheduleData, bool overlap);
    void ShowEvent(KestoEngine::Transform* cell, System::DateTime CheckTime, EventDate* EventDateInfo);
    // The cell's caption: "Today" for the first, the weekday's short name for the others.
    void ShowDayCaption(KestoEngine::Transform* cell, int32_t index, System::DateTime day);
};

// The time of a yyyymmdd date at an hour (24: 00:00 of the next day).
System::DateTime ScheduleTimeOf(int32_t yyyymmdd, int32_t hour);
} // namespace game
