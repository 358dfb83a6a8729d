#pragma once
// The two calendars of daily rewards in the lobby:
//   - DailyEventPopup / DailyEventItem: daily attendance, 28 days of table A or B, for every player;
//   - QuietDailyEventPopup / QuietDailyEventItem: the returning-user rewards, 14 days, which take
//     the attendance popup's place while such an event runs.
// The server counts the day (PlayerAsset.DailyLogin, QuietDailyLogin) and grants the rewards; the
// popups only draw the calendar, open by themselves once per counted day and account (the day last
// shown is kept in the player preferences), can be reopened from a lobby button, and wait their
// turn in the lobby popup queue. DailyRewardDay holds what the two day items share.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class TweenAlpha;
class TweenScale;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class CSwitchOnOff2;
class Dailyevent;
enum class eMissionRewardType : int32_t;

// One day of a calendar.
class DailyRewardDay : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DailyRewardDay, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> LabelDay;
    brask::Ref<zunda::UILabel> LabelValue;
    brask::Ref<zunda::UISprite> SprType;
    brask::Ref<zunda::UISprite> SprTodayFrame;
    brask::Ref<KestoEngine::Transform> ParentCheck;
    brask::Ref<zunda::TweenAlpha> TwAlpha;
    brask::Ref<zunda::TweenScale> TwScale;
    brask::Ref<CSwitchOnOff2> Switchonoff;

    // The reward's text and icon name by its kind; empty for kinds the calendar does not show.
    static brask::String* GetTypeValue(Dailyevent* DailyEventData);
    static brask::String* GetTypeSpriteName(Dailyevent* DailyEventData);
    // The icon of a reward kind, shared by the other rows that show a reward by its kind.
    static brask::String* GetKindSpriteName(eMissionRewardType kind);
    // Opened from the lobby button: no today's effects and no frame.
    void EnableByButtonClick();

protected:
    // The day number, the reward text and its icon (a character's thumbnail for a card).
    void DrawReward(Dailyevent* row);
    // Today's frame and effects.
    void SetToday(bool bToday);
    // Day numbers from 1; the server's day index counts from 0.
    static bool IsReached(int32_t nTodayIndex, Dailyevent* row);
};

class DailyEventItem : public DailyRewardDay
{
    BRASK_CLASS(DailyEventItem, DailyRewardDay)
public:
    brask::Ref<zunda::UISprite> SprMask; // the veil over a day reached

    void SetEventItem(int32_t nTodayIndex, Dailyevent* DailyEventData, bool bToday);
};

class QuietDailyEventItem : public DailyRewardDay
{
    BRASK_CLASS(QuietDailyEventItem, DailyRewardDay)
public:
    // A reached day draws its icon and text at half alpha instead of a veil.
    void SetEventItem(int32_t nTodayIndex, Dailyevent* DailyEventData, bool bToday);
};

class DailyEventPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DailyEventPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t c_MaxEventCount = 28;
    static constexpr const char* c_strSaveDay = "DailyEvent{0}";
    static constexpr const char* c_strSaveDayData = "DailyEventDay_";

    brask::Ref<KestoEngine::Transform> m_ParentBottom; // with its TweenPosition
    brask::Ref<KestoEngine::Transform> m_ParentList;   // children "DailyEventItem0" .. "DailyEventItem27"
    brask::Ref<KestoEngine::Transform> m_ParentFull;   // shown once all days are done
    brask::Ref<zunda::UILabel> LabelInfo;
    int32_t m_nDay = 0;
    int32_t m_nType = 0;
    brask::Ref<Dailyevent> m_DailyEventData;
    brask::Ref<System::Action> ActClosePopup;

    // byLogin: asked by the lobby's own opening (once per day) rather than by the button.
    static bool IsValidShowDailyEvent(bool byLogin);
    // "DailyEvent" followed by the player's user handle.
    static brask::String* get_SaveUserDaily();
    void OnEnable();
    void OnDisable();
    void EnableByButtonClick();
    void CloseBtnClick();
    void AppBackButtonClick() { CloseBtnClick(); }
    void SaveDailyEvent();
    void SetStaticText();
};

class QuietDailyEventPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(QuietDailyEventPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t c_MaxEventCount = 14;
    static constexpr const char* c_strSaveDay = "QuietDailyEvent{0}";
    static constexpr const char* c_strSaveDayData = "QuietDailyEventDay_";
    using ItemArray = brask::Array<brask::Ref<QuietDailyEventItem>>;

    brask::Ref<KestoEngine::Transform> m_ParentBottom;
    brask::Ref<ItemArray> arQuietDailyEventItems; // 14, set in the layout
    brask::Ref<zunda::UILabel> LabelBottomInfo;
    int32_t m_nDay = 0;
    brask::Ref<Dailyevent> m_QuietDailyEventData;

    static bool IsValidShowDailyEvent(bool byLogin);
    static brask::String* get_SaveUserDaily();
    void OnEnable();
    void OnDisable();
    void EnableByButtonClick();
    void CloseBtnClick();
    void AppBackButtonClick() { CloseBtnClick(); }
    void SaveDailyEvent();
};
} // namespace game
