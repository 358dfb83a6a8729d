/*
 * Draws the main menu's content tiles: normal, special, colosseum, league and all-star. Reset is
 * the entry point of each tile; it reads the shared managers (PlayerState's matches,
 * ColosseumManager, PVPManager) or the stored preferences and writes labels, sprites and active
 * flags. The normal and all-star tiles have two forms, picked by m_IsGameListInfo: a plain tile,
 * or the information panel of an opened game list. The all-star tile is drawn in two steps, for
 * Reset sends a request and OnRecvData draws once the reply is in. The normal tile also writes
 * back: choosing a story mode changes the shared current mode, saves it and has the running lobby
 * set its game list again.
 */
#include "game/modes/MatchButtonInfo.h"

#include <cstdio>
#include <memory>
#include <string>

#include "game/core/AsClass.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/ModesLobby.h"
#include "game/modes/SpecialSchedule.h"
#include "game/modes/GameList.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/UserPrefs.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UITweener.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using screens::S;

// A null or destroyed object is skipped, so the tiles can pass their control fields without
// checking that the scene filled them in.
void Show(GameObject* obj, bool shown)
{
    if (brask::IsAlive(obj))
        obj->SetActive(shown);
}

// Switches the whole object the component sits on, with its children, and not the component's own
// enabled flag.
void Show(KestoEngine::Component* c, bool shown)
{
    if (brask::IsAlive(c))
        brask::Ref<GameObject>(c->get_gameObject())->SetActive(shown);
}

// Reads the object's own active flag; a hidden parent does not make this false.
bool IsShown(KestoEngine::Component* c)
{
    return brask::IsAlive(c) && brask::Ref<GameObject>(c->get_gameObject())->get_activeSelf();
}

void SetText(zunda::UILabel* label, const std::string& text)
{
    boxes::SetLabel(label, S(text));
}

// The object's fade restarted from its start.
void RestartFade(GameObject* obj)
{
    if (!brask::IsAlive(obj))
        return;
    if (zunda::TweenAlpha* fade = obj->GetComponent<zunda::TweenAlpha>(); brask::IsAlive(fade))
    {
        fade->Play(true);
        fade->Reset();
    }
}

// A reference into the player's state, not a copy: setting CurrentMode or clearing the all-star
// room through it is seen by all other users of the manager.
MatchManager& Matches()
{
    return PlayerState::Instance().matches;
}

// The result is a child object's name under m_ParentGameListInfoCtrls, not a text for the player,
// so it must match the scene. A value other than CHALLENGE or HELL gives "NORMAL".
const char* ModeName(eSTORYMODE mode)
{
    switch (mode)
    {
        case eSTORYMODE::CHALLENGE: return "CHALLENGE";
        case eSTORYMODE::HELL: return "HELL";
        default: return "NORMAL";
    }
}
} // namespace

// ---- Normal content

void MatchButtonInfoNORMAL::Ctor()
{
    // A button's index in this array is the eSTORYMODE value it stands for: Reset casts the index
    // to the mode, and Awake picks the handler by the same index.
    m_arModeRadioBtns = ModeButtons::New(c_nModeCount);
}

// Gives each mode button its handler by name. The names must stay equal to those in Register and
// in the order of eSTORYMODE. The loop ends at the shorter of c_nModeCount and the array's real
// length, and an empty slot is passed over.
void MatchButtonInfoNORMAL::Awake()
{
    static const char* const kHandlers[c_nModeCount] = {"OnActivateNormalMode", "OnActivateChallengeMode",
                                                        "OnActivateHellMode"};
    for (int32_t i = 0;
         m_arModeRadioBtns != nullptr && i < c_nModeCount && static_cast<uintptr_t>(i) < m_arModeRadioBtns->Length();
         ++i)
        if (zunda::UICheckbox* button = (*m_arModeRadioBtns)[i].Get(); brask::IsAlive(button))
            button->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, kHandlers[i]);
}

// Redraws the tile from the player's state. The mission count and best score are set in both
// forms; the mode buttons and the chapter progress are touched only when m_IsGameListInfo is set.
void MatchButtonInfoNORMAL::Reset()
{
    MatchManager& matches = Matches();
    int32_t clear = 0, total = 0;
    matches.GetNormalMatchMissionCnt(clear, total);
    SetText(m_MissionClearValLabel.Get(), FormatValues("{0}/{1}", clear, total));
    SetText(m_BestScoreValLabel.Get(), std::to_string(PlayerState::Instance().assets.AssetInfo().BestScore));
    Show(m_GameContentCtrlsObj.Get(), !m_IsGameListInfo);
    Show(m_GameListInfoCtrlsObj.Get(), m_IsGameListInfo);
    // The plain tile has no chapter progress, so the subtitle is emptied to keep an earlier text
    // from staying on it.
    if (!m_IsGameListInfo)
    {
        SetText(m_SubTitleLabel.Get(), "");
        return;
    }
    for (int32_t i = 0;
         m_arModeRadioBtns != nullptr && i < c_nModeCount && static_cast<uintptr_t>(i) < m_arModeRadioBtns->Length();
         ++i)
    {
        zunda::UICheckbox* button = (*m_arModeRadioBtns)[i].Get();
        if (!brask::IsAlive(button))
            continue;
        const auto mode = static_cast<eSTORYMODE>(i);
        // One flag decides the whole look of a button: an open mode has a working checkbox and no
        // "BackgroundCtrls", a locked one has the checkbox off, "BackgroundCtrls" shown and its
        // message component on.
        const bool open = matches.IsPossibleOpenStoryMode(mode);
        button->set_enabled(open);
        screens::SetActive(screens::Child(brask::Ref<Transform>(button->get_transform()), "BackgroundCtrls"), !open);
        button->set_isChecked(mode == matches.CurrentMode);
        // A tap on a locked button reaches its message (the locked-mode notice) only.
        if (zunda::UIButtonMessage* message = button->GetComponent<zunda::UIButtonMessage>(); brask::IsAlive(message))
            message->set_enabled(!open);
    }
    RefreshGameListInfo();
}

// The common step behind a mode button's state change. A button that goes off is ignored, so a
// switch from one mode to another is handled once, by the button that goes on.
void MatchButtonInfoNORMAL::OnActivateMode(eSTORYMODE mode, bool isActive)
{
    if (!m_IsGameListInfo || !isActive)
        return;
    // The mode must be stored before RefreshGameListInfo, which takes no argument and reads
    // CurrentMode again.
    Matches().CurrentMode = mode;
    MatchManager::SaveLastPlayStoryMode(mode);
    RefreshGameListInfo();
    // The first activation that gets this far sets the mode and the panel but leaves the game list
    // alone. From the second one on, the lobby is also told to set its list for the normal
    // content.
    if (!m_IsInit)
    {
        m_IsInit = true;
        return;
    }
    ModesLobby* menu = ModesLobby::Running();
    if (menu != nullptr)
        menu->SetGameList(eCONTENT::NORMAL, nullptr, eCHAPTER::NOTHING, false);
}

// Writes "reached/total" for the current mode and shows that mode's child alone. The reached
// number follows the mode's colour code, the slash and total follow the fixed one.
void MatchButtonInfoNORMAL::RefreshGameListInfo()
{
    const eSTORYMODE mode = Matches().CurrentMode;
    ResourceManager* resources = ResourceManager::get_Instance();
    brask::String* colour =
        resources != nullptr ? UIUtil::GetEncodeColor(resources->GetStoryModeColor(mode, eCHAPTER::NOTHING)) : S("");
    DBManager* db = DBManager::get_Instance();
    // The closing chapter is not counted.
    const int32_t total = (brask::IsAlive(db) ? db->GetGameChapterCount(eCONTENT::NORMAL, mode) : 0) - 1;
    // The index can pass the total, since the closing chapter is left out of it, so it is capped
    // when drawn. With 11 chapters the total is 10, and an index of 11 is shown as 10/10.
    const int32_t reached = Matches().GetLeagueChapterIndex(mode);
    SetText(m_SubTitleLabel.Get(),
            FormatValues("{0}{1}[B4B4B4]/{2}", colour->ToUTF8(), std::min(reached, total), total));
    if (brask::IsAlive(m_ParentGameListInfoCtrls.Get()))
        for (const eSTORYMODE each : {eSTORYMODE::NORMAL, eSTORYMODE::CHALLENGE, eSTORYMODE::HELL})
            screens::SetActive(screens::Child(m_ParentGameListInfoCtrls.Get(), ModeName(each)), each == mode);
}

void MatchButtonInfoNORMAL::InvaildChallengeBtnClick()
{
    boxes::Notice("ui_profile_challenge_title", "ui_match_ui_challenge_shortage");
}

void MatchButtonInfoNORMAL::InvaildHellBtnClick()
{
    boxes::Notice("ui_match_ui_hell_title", "ui_match_ui_hell_shortage");
}

// ---- Special content

void MatchButtonInfoSPECIAL::Reset()
{
    // While the lobby is on the special content, the match manager's own count and flag are taken
    // over; otherwise the tile counts from the chapter tables. Both ways fill the same two fields,
    // which RenderData then draws.
    ModesLobby* menu = ModesLobby::Running();
    if (menu != nullptr && menu->get_eGameContent() == eCONTENT::SPECIAL)
    {
        SpecialMatchChapterCnt = Matches().SpecialMatchChapterCnt();
        IsExistGuerrilla = Matches().IsExistGuerrilla();
    }
    else
        CalcSpecialMatchChapterCnt();
    RenderData();
}

// Draws from the two fields alone, so they must be up to date before the call. A missing tween
// ends the method after the count is written.
void MatchButtonInfoSPECIAL::RenderData()
{
    boxes::SetLabel(m_SubTitleLabel.Get(), boxes::TextWith("ui_summary_numhole", SpecialMatchChapterCnt));
    zunda::UITweener* tween = m_GuerrillaLabelTw.Get();
    if (!brask::IsAlive(tween))
        return;
    Show(tween, IsExistGuerrilla);
    if (IsExistGuerrilla)
    {
        tween->Play(true);
        tween->Reset();
    }
    else
        tween->set_enabled(false);
}

void MatchButtonInfoSPECIAL::CalcSpecialMatchChapterCnt()
{
    // Both results start from nothing because CheckChapter only adds to them. This also makes a
    // missing database give 0 chapters and no guerrilla label.
    IsExistGuerrilla = false;
    SpecialMatchChapterCnt = 0;
    // Without a connection the offset is 0, as the local clock.
    const System::DateTime now =
        System::DateTime::get_Now().Add(System::TimeSpan::FromTicks(ServerLink::ServerTimeOffsetTicks()));
    DBManager* db = DBManager::get_Instance();
    if (!brask::IsAlive(db))
        return;
    if (KeyedRows<Chapter>* dic = db->GetChapterDic(eCONTENT::SPECIAL, eSTORYMODE::NORMAL); dic != nullptr)
        dic->ForEach([&](const int32_t&, const brask::Ref<Chapter>& row) {
            // Quest chapters are left out here and come in through setQuestChapters below. A quest
            // chapter is therefore counted only if it is in that set, and not twice when it is in
            // both.
            SChapter* chapter = As<SChapter>(row.Get());
            if (chapter != nullptr && chapter->get_chapter_type() != eSPECIALCHAPTER::QUEST)
                CheckChapter(chapter, now);
        });
    for (const int32_t id : Matches().setQuestChapters)
        if (SChapter* chapter = As<SChapter>(db->GetSpecialGameChapter(id)))
            CheckChapter(chapter, now);
}

// Counts the chapter if it passes the schedule's check and its dates include nowTime. The
// guerrilla flag is raised and never lowered here, so one such chapter is enough: three valid
// chapters with one guerrilla among them give a count of 3 and the flag set.
void MatchButtonInfoSPECIAL::CheckChapter(SChapter* chapter, System::DateTime nowTime)
{
    if (!SpecialSchedule::ValidSChapter(chapter) || !chapter->IsValidDate(nowTime))
        return;
    ++SpecialMatchChapterCnt;
    if (chapter->get_IsGuerrilla())
        IsExistGuerrilla = true;
}

// ---- Colosseum content

std::optional<System::DateTime> MatchButtonInfoCOLOSSEUM::ParseStoredDate(const std::string& text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The last %c is there to catch leftover text. A complete date fills six values, a cut-off one
    // fewer, and one with anything behind the seconds fills seven, so only exactly six is
    // accepted.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) !=
        6)
        return std::nullopt;
    // February stands at 29 here so that the range check lets a leap day through; the leap year
    // test below then refuses it for other years. Year 1900 divides by 100 but not by 400 and is
    // refused, 2000 is accepted.
    static const int kDaysIn[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDaysIn[month - 1] || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap)
        return std::nullopt;
    return System::DateTime::New(year, month, day, hour, minute, second);
}

// Both parts are hidden first, and each is shown again only when there is a value for it.
// Information already set in the manager wins over the stored preferences; from those, rank and
// season end are restored independently, so one can show without the other.
void MatchButtonInfoCOLOSSEUM::Reset()
{
    Show(m_RankObj.Get(), false);
    Show(m_RemainTimeLabel.Get(), false);
    ColosseumManager& colosseum = ColosseumManager::Instance();
    if (colosseum.IsSetInfo)
    {
        Show(m_RankObj.Get(), true);
        Show(m_RemainTimeLabel.Get(), true);
        SetRank(colosseum.Rank);
        SetRemainTime();
        return;
    }
    // What the last visit stored.
    const int32_t rank = UserPrefs::GetInt(ColosseumManager::c_strSaveColosseumRank, -1);
    // The default of -1 means that nothing is stored and keeps the rank hidden. A stored 0 is a
    // real value and is shown, with the text SetRank uses for it.
    if (rank >= 0)
    {
        Show(m_RankObj.Get(), true);
        SetRank(rank);
    }
    const std::string endText = UserPrefs::GetString(ColosseumManager::c_strSaveColosseumEndSeasonDate);
    if (endText.empty())
        return;
    const std::optional<System::DateTime> end = ParseStoredDate(endText);
    if (!end)
    {
        // A damaged preference leaves the remaining time hidden instead of showing a wrong one.
        KestoEngine::Debug::Log(
            S("The stored colosseum season end \"" + endText + "\" is no date; the remaining time stays hidden"));
        return;
    }
    // The parsed date goes into the shared manager, not just into this tile. SetRemainTime draws
    // the manager's RemainMinutes, so the end date and SetRemainMinutes must come before it.
    colosseum.EndSeason = *end;
    colosseum.SetRemainMinutes();
    Show(m_RemainTimeLabel.Get(), true);
    SetRemainTime();
}

// A rank of 0 or below has its own text without a number; from 1 up the number is put into
// "ui_arena_ranking".
void MatchButtonInfoCOLOSSEUM::SetRank(int32_t rank)
{
    boxes::SetLabel(m_RankLabel.Get(),
                    rank <= 0 ? boxes::Text(S("ui_main_ranking_0")) : boxes::TextWith("ui_arena_ranking", rank));
}

void MatchButtonInfoCOLOSSEUM::SetRemainTime()
{
    boxes::SetLabel(m_RemainTimeLabel.Get(), UIUtil::ConvertToRemainTime(S("ui_arena_season_end_time"),
                                                                         ColosseumManager::Instance().RemainMinutes));
}

// ---- League content

void MatchButtonInfoLEAGUE::Reset()
{
    // The score is read once and the name, the number and the sprite all derive from it, so the
    // three cannot show different leagues.
    const int32_t score = PVPManager::Instance().get_PVPScore();
    boxes::SetLabel(LabelLeague.Get(), PVPManager::GetLeagueName(score));
    SetText(LabelScore.Get(), std::to_string(score));
    if (brask::IsAlive(SprLeague.Get()))
        SprLeague->set_spriteName(PVPManager::GetLeagueSpriteName(PVPManager::GetLeague(score)));
}

// ---- All-star content

void MatchButtonInfoALLSTAR::Reset()
{
    // The controls stay hidden until the reply is drawn, so the player does not see the state of
    // an earlier visit. OnRecvData is what shows them again.
    Show(m_AllCtrlsObj.Get(), false);
    // The reply may come after this tile is gone: the request keeps only a weak handle on it.
    auto self = std::make_shared<brask::GCHandle>(this, true);
    Matches().Send_CS_MyAllStar([self] {
        auto* tile = static_cast<MatchButtonInfoALLSTAR*>(self->Target());
        // The handle may give nothing, or an object already destroyed; this is the one check
        // before the tile is used.
        if (brask::IsAlive(tile))
            tile->OnRecvData();
    });
}

// Draws one of three states. With neither enemy nor room, the still icon shows and there is no
// time or match button. With an enemy alone, the tile offers to form a team. With a room, its join
// count shows, and the room takes precedence over the enemy. It also runs when the countdown ends,
// so each control is set both ways instead of relying on its previous state.
void MatchButtonInfoALLSTAR::OnRecvData()
{
    const bool enemy = PlayerState::Instance().flags.IsAppearPowerfulEnemy();
    const MyAllStarRoomInfo& info = Matches().m_MyAllStarRoomInfo;
    const bool room = info.IsExist();
    Show(m_AllCtrlsObj.Get(), true);
    Show(m_MainIcon.Get(), !enemy && !room);
    Show(m_AllStarMainIconAni.Get(), enemy || room);
    if ((enemy || room) && brask::IsAlive(m_AllStarMainIconAni.Get()))
        m_AllStarMainIconAni->Reset();
    Show(m_CanCreateRoomCtrlsObj.Get(), enemy && !room);
    if (enemy && !room)
        RestartFade(m_CanCreateRoomCtrlsObj.Get());
    Show(m_CreatedRoomCtrlsObj.Get(), room);
    Show(m_TimeLabel.Get(), enemy || room);
    if (room)
    {
        SetText(m_CurJoinCntLabel.Get(), std::to_string(info.JoinCnt));
        // The comparison is strict: a join count equal to c_nMatchStartJoinCnt does not yet start
        // the effect, one more does. The plain tile never shows it.
        const bool canStart = m_IsGameListInfo && info.JoinCnt > c_nMatchStartJoinCnt;
        Show(m_MatchStartEffCtrlsObj.Get(), canStart);
        if (canStart)
            RestartFade(m_MatchStartEffCtrlsObj.Get());
    }
    SetText(m_TeamCntValLabel.Get(), std::to_string(Matches().OtherAllStarRoomCnt));
    // The button belongs to the game list panel and needs an enemy or a room. The controls of
    // m_HideIfMatchBtnOnCtrlsObj are always its opposite, so one of the two takes the place.
    const bool matchBtn = m_IsGameListInfo && (enemy || room);
    Show(m_MatchBtn.Get(), matchBtn);
    Show(m_HideIfMatchBtnOnCtrlsObj.Get(), !matchBtn);
    if (matchBtn && brask::IsAlive(m_MatchBtn.Get()))
    {
        zunda::UILabel* caption =
            brask::Ref<GameObject>(m_MatchBtn->get_gameObject())->GetComponentInChildren<zunda::UILabel>();
        boxes::SetLabel(caption, boxes::Text(S(room ? "ui_rmatch_start" : "ui_rmatch_teamform")));
    }
    // Last, for the countdown may find the room over and draw the tile again.
    if (enemy || room)
        UpdateTime();
}

// Formats hours, minutes and seconds, each cut to its own range. For 93784 seconds the hours are
// 26 % 24 = 2, the minutes 1563 % 60 = 3 and the seconds 4, which gives 2:03:04. Parts of a second
// are dropped, so 0:00:00 can show shortly before the end.
brask::String* MatchButtonInfoALLSTAR::RemainTimeText(System::TimeSpan remaining)
{
    const int64_t seconds = remaining.get_Ticks() / System::DateTime::kTicksPerSecond;
    // Whole days are not shown.
    return S(FormatValues("{0}:{1:d2}:{2:d2}", static_cast<int32_t>(seconds / 3600 % 24),
                          static_cast<int32_t>(seconds / 60 % 60), static_cast<int32_t>(seconds % 60)));
}

void MatchButtonInfoALLSTAR::UpdateTime()
{
    MyAllStarRoomInfo& info = Matches().m_MyAllStarRoomInfo;
    const System::TimeSpan remaining = info.EndTime - System::DateTime::get_Now();
    if (remaining.get_Ticks() <= 0)
    {
        // The room and the enemy flag are both cleared before the redraw. OnRecvData calls
        // UpdateTime again while either is still reported, so leaving one in place with the time
        // already over would make the two methods call each other without end.
        info.Clear();
        PlayerState::Instance().flags.ClearPowerfulEnemy();
        OnRecvData();
        return;
    }
    boxes::SetLabel(m_TimeLabel.Get(), RemainTimeText(remaining));
}

void MatchButtonInfoALLSTAR::FixedUpdate()
{
    // The time label doubles as the countdown's switch: OnRecvData shows it for an enemy or a room
    // and hides it otherwise, which also stops the updates once the time has run out.
    if (IsShown(m_TimeLabel.Get()))
        UpdateTime();
}

// The tile does not start the match itself but passes the tap to the lobby's current list. Without
// a running lobby, or with a list of another kind, the tap does nothing.
void MatchButtonInfoALLSTAR::OnClickMatchBtn()
{
    ModesLobby* menu = ModesLobby::Running();
    if (menu == nullptr)
        return;
    if (GameListALLSTAR* list = As<GameListALLSTAR>(menu->get_CurGameList()))
        list->OnClickMatchBtn();
}

// ---- Registration

void MatchButtonInfo::Register(brask::ClassBuilder<MatchButtonInfo>& c)
{
    // Reset is registered here alone; the tiles' own lists below do not repeat it.
    c.Name("", "MatchButtonInfo").Method("Reset", &MatchButtonInfo::Reset);
}

void MatchButtonInfoNORMAL::Register(brask::ClassBuilder<MatchButtonInfoNORMAL>& c)
{
    using Self = MatchButtonInfoNORMAL;
    // The three OnActivate names are looked up by the strings in Awake, so a rename has to be made
    // in both places. OnActivateMode is an ordinary C++ method and is not in the list.
    c.Name("", "MatchButtonInfoNORMAL")
        .Constructor(&Self::Ctor)
        .Field("m_SubTitleLabel", &Self::m_SubTitleLabel)
        .Field("m_BestScoreValLabel", &Self::m_BestScoreValLabel)
        .Field("m_MissionClearValLabel", &Self::m_MissionClearValLabel)
        .Field("m_ParentGameListInfoCtrls", &Self::m_ParentGameListInfoCtrls)
        .Field("m_arModeRadioBtns", &Self::m_arModeRadioBtns)
        .Field("m_GameContentCtrlsObj", &Self::m_GameContentCtrlsObj)
        .Field("m_GameListInfoCtrlsObj", &Self::m_GameListInfoCtrlsObj)
        .Field("m_IsGameListInfo", &Self::m_IsGameListInfo)
        .Field("m_IsInit", &Self::m_IsInit)
        .Method("Awake", &Self::Awake)
        .Method("OnActivateNormalMode", &Self::OnActivateNormalMode)
        .Method("OnActivateChallengeMode", &Self::OnActivateChallengeMode)
        .Method("OnActivateHellMode", &Self::OnActivateHellMode)
        .Method("RefreshGameListInfo", &Self::RefreshGameListInfo)
        .Method("InvaildChallengeBtnClick", &Self::InvaildChallengeBtnClick)
        .Method("InvaildHellBtnClick", &Self::InvaildHellBtnClick);
}

void MatchButtonInfoSPECIAL::Register(brask::ClassBuilder<MatchButtonInfoSPECIAL>& c)
{
    using Self = MatchButtonInfoSPECIAL;
    c.Name("", "MatchButtonInfoSPECIAL")
        .Field("m_SubTitleLabel", &Self::m_SubTitleLabel)
        .Field("m_GuerrillaLabelTw", &Self::m_GuerrillaLabelTw)
        .Field("IsExistGuerrilla", &Self::IsExistGuerrilla)
        .Field("SpecialMatchChapterCnt", &Self::SpecialMatchChapterCnt)
        .Method("RenderData", &Self::RenderData)
        .Method("CalcSpecialMatchChapterCnt", &Self::CalcSpecialMatchChapterCnt);
}

void MatchButtonInfoCOLOSSEUM::Register(brask::ClassBuilder<MatchButtonInfoCOLOSSEUM>& c)
{
    using Self = MatchButtonInfoCOLOSSEUM;
    c.Name("", "MatchButtonInfoCOLOSSEUM")
        .Field("m_RankObj", &Self::m_RankObj)
        .Field("m_RankLabel", &Self::m_RankLabel)
        .Field("m_RemainTimeLabel", &Self::m_RemainTimeLabel)
        .Method("SetRank", &Self::SetRank)
        .Method("SetRemainTime", &Self::SetRemainTime);
}

void MatchButtonInfoLEAGUE::Register(brask::ClassBuilder<MatchButtonInfoLEAGUE>& c)
{
    using Self = MatchButtonInfoLEAGUE;
    c.Name("", "MatchButtonInfoLEAGUE")
        .Field("LabelLeague", &Self::LabelLeague)
        .Field("LabelScore", &Self::LabelScore)
        .Field("SprLeague", &Self::SprLeague);
}

void MatchButtonInfoALLSTAR::Register(brask::ClassBuilder<MatchButtonInfoALLSTAR>& c)
{
    using Self = MatchButtonInfoALLSTAR;
    c.Name("", "MatchButtonInfoALLSTAR")
        .Field("m_AllCtrlsObj", &Self::m_AllCtrlsObj)
        .Field("m_CanCreateRoomCtrlsObj", &Self::m_CanCreateRoomCtrlsObj)
        .Field("m_CreatedRoomCtrlsObj", &Self::m_CreatedRoomCtrlsObj)
        .Field("m_HideIfMatchBtnOnCtrlsObj", &Self::m_HideIfMatchBtnOnCtrlsObj)
        .Field("m_MainIcon", &Self::m_MainIcon)
        .Field("m_AllStarMainIconAni", &Self::m_AllStarMainIconAni)
        .Field("m_TimeLabel", &Self::m_TimeLabel)
        .Field("m_CurJoinCntLabel", &Self::m_CurJoinCntLabel)
        .Field("m_TeamCntValLabel", &Self::m_TeamCntValLabel)
        .Field("m_MatchBtn", &Self::m_MatchBtn)
        .Field("m_MatchStartEffCtrlsObj", &Self::m_MatchStartEffCtrlsObj)
        .Field("m_IsGameListInfo", &Self::m_IsGameListInfo)
        .Method("OnRecvData", &Self::OnRecvData)
        .Method("UpdateTime", &Self::UpdateTime)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("OnClickMatchBtn", &Self::OnClickMatchBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMatchButtonInfoClasses()
{
    // A tile class added to this file needs its own line here as well as its own Register.
    brask::ClassOf<MatchButtonInfo>();
    brask::ClassOf<MatchButtonInfoNORMAL>();
    brask::ClassOf<MatchButtonInfoSPECIAL>();
    brask::ClassOf<MatchButtonInfoCOLOSSEUM>();
    brask::ClassOf<MatchButtonInfoLEAGUE>();
    brask::ClassOf<MatchButtonInfoALLSTAR>();
}
} // namespace game
