/*
 * Shows a chapter's league table and settles the league when the popup is closed. SetPopup stores
 * the chapter, copies the sorted ranking into m_MatchRankList and hands one entry to each row,
 * where MatchRankListItem unpacks the result into points, wins, draws and losses. Close then works
 * on the stored chapter: a completed league opens the reward box and is restarted from that box's
 * callback, a failed one is restarted at once, and one still running is just hidden.
 */
#include "game/modes/MatchRankingPopup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/ModesLobby.h"
#include "game/modes/GameList.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/MatchTables.h"
#include "game/player/PlayerState.h"
#include "game/tables/ChaptersRows.gen.h" // Chapter
#include "game/tables/MatchesRows.gen.h"  // Match
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using KestoEngine::Transform;
using screens::Child;
using screens::On;
using screens::S;
using screens::SetActive;
using screens::SetLabelAt;

// An overload beside the imported screens::SetLabelAt that also tints the label. The colour is
// skipped when the path leads to no label.
void SetLabelAt(Transform* parent, const char* path, brask::String* text, KestoEngine::Color colour)
{
    zunda::UILabel* label = On<zunda::UILabel>(Child(parent, path));
    boxes::SetLabel(label, text);
    if (label != nullptr)
        label->set_color(colour);
}

MatchManager& Matches()
{
    return PlayerState::Instance().matches;
}
} // namespace

// ---- MatchRankListItem

KestoEngine::Color MatchRankListItem::PlayerNameLabelColor()
{
    // Colour channels run from 0 to 1, so the byte values are divided by 255; the float literals
    // keep this from being an integer division.
    return KestoEngine::Color(254.0f / 255, 226.0f / 255, 95.0f / 255, 1);
}

KestoEngine::Color MatchRankListItem::NpcNameLabelColor()
{
    return KestoEngine::Color(1, 1, 1, 1);
}

// SetRecord and SetIngAndResult write below the three groups found here, so this has to run before
// SetRank.
void MatchRankListItem::Awake()
{
    m_transform = get_transform();
    m_ParentIng = Child(m_transform.Get(), "GroupIng");
    m_ParentEnd = Child(m_transform.Get(), "GroupEnd");
    m_ParentRecord = Child(m_transform.Get(), "Record");
    // These two texts never depend on the rank, so they are set once; SetIngAndResult later only
    // chooses which of them is visible.
    SetLabelAt(m_ParentEnd.Get(), "Fail/LabelResult", boxes::Text(S("ui_match_ui_promotion_fail")));
    SetLabelAt(m_ParentEnd.Get(), "Success/LabelResult", boxes::Text(S("ui_match_ui_promotion_success")));
}

// Reads one decimal digit of the packed result. For 4111, Divide 100, 10 and 1 give one win, one
// draw and one loss, while the 4 in front is the points. A Divide of 0 gives 0.
int32_t MatchRankListItem::GetRecordValue(int32_t Result, int32_t Divide)
{
    return Divide != 0 ? (Result / Divide) % 10 : 0;
}

void MatchRankListItem::SetRank(const CMatchRank& MatchRankInfo, Match* MatchData, int32_t nRank)
{
    m_MatchRank = MatchRankInfo;
    Transform* self = get_transform();
    // A null MatchData also takes this branch, which is what lets the other one read the row
    // without a test.
    if (MatchRankInfo.m_bIsPlayer || MatchData == nullptr)
        SetLabelAt(self, "LabelName", S(PlayerState::Instance().assets.get_NickName()), PlayerNameLabelColor());
    else
    {
        DBManager* db = DBManager::get_Instance();
        SetLabelAt(self, "LabelName", brask::IsAlive(db) ? db->GetText(MatchData->get_match_na_id_Symbol()) : nullptr,
                   NpcNameLabelColor());
    }
    // Everything above the last three digits is points, with no limit to one digit: 12400 shows 12
    // points.
    SetLabelAt(self, "LabelPoint", boxes::TextWith("ui_match_ui_point", MatchRankInfo.m_nResult / 1000));
    // SetRecord has to come before SetIngAndResult, because it sets the m_Type that the latter
    // branches on.
    SetRecord(MatchRankInfo);
    SetIngAndResult(MatchRankInfo, nRank);
}

void MatchRankListItem::SetRecord(const CMatchRank& MatchRankInfo)
{
    const int32_t wins = GetRecordValue(MatchRankInfo.m_nResult, 100);
    const int32_t draws = GetRecordValue(MatchRankInfo.m_nResult, 10);
    const int32_t losses = GetRecordValue(MatchRankInfo.m_nResult, 1);
    SetLabelAt(m_ParentRecord.Get(), "LabelWin", boxes::TextWith("ui_match_ui_win", wins));
    SetLabelAt(m_ParentRecord.Get(), "LabelDraw", boxes::TextWith("ui_match_ui_draw", draws));
    SetLabelAt(m_ParentRecord.Get(), "LabelLose", boxes::TextWith("ui_match_ui_lose", losses));
    // The sum is the number of matches played, and it alone decides whether the row shows a
    // running or a finished league.
    m_Type = GetType(wins + draws + losses);
}

// Rank counts from 0, so 0 is first place and the labels show Rank + 1.
void MatchRankListItem::SetIngAndResult(const CMatchRank& MatchRankInfo, int32_t Rank)
{
    const bool ing = m_Type == eType::ING;
    SetActive(m_ParentIng.Get(), ing);
    SetActive(m_ParentEnd.Get(), !ing);
    if (ing)
    {
        // Rows are filled again each time the popup is set, so the variants of the previous place
        // are switched off before one label and its background are switched on.
        for (const char* name : {"LabelIng1st", "LabelIngEtc", "SprRank1BG", "SprRankEtcBG"})
            SetActive(Child(m_ParentIng.Get(), name), false);
        const bool first = Rank == 0;
        const char* label = first ? "LabelIng1st" : "LabelIngEtc";
        SetActive(Child(m_ParentIng.Get(), label), true);
        SetActive(Child(m_ParentIng.Get(), first ? "SprRank1BG" : "SprRankEtcBG"), true);
        SetLabelAt(m_ParentIng.Get(), label, S(std::to_string(Rank + 1)));
        return;
    }
    for (const char* name : {"Nothing", "Success", "Fail"})
        SetActive(Child(m_ParentEnd.Get(), name), false);
    // In a finished league the player's row shows promotion, won only with first place, while a
    // rival's row shows its place. At Rank 1 the player gets "Fail" and a rival gets "2".
    if (MatchRankInfo.m_bIsPlayer)
        SetActive(Child(m_ParentEnd.Get(), Rank == 0 ? "Success" : "Fail"), true);
    else
    {
        SetActive(Child(m_ParentEnd.Get(), "Nothing"), true);
        SetLabelAt(m_ParentEnd.Get(), "Nothing/LabelResult", S(std::to_string(Rank + 1)));
    }
}

// ---- MatchRankingPopup

void MatchRankingPopup::Awake()
{
    m_transform = get_transform();
}

void MatchRankingPopup::OnEnable()
{
    // Paired with OnDisable, so the popup holds the back key only while it is enabled.
    boxes::RegisterBackKey(this);
}

void MatchRankingPopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MatchRankingPopup::SetPopup(Chapter* ChapterData)
{
    m_ChapterData = ChapterData;
    Transform* self = get_transform();
    DBManager* db = DBManager::get_Instance();
    if (ChapterData != nullptr && brask::IsAlive(db))
        SetLabelAt(self, "LabelTitle", db->GetText(ChapterData->get_chapter_na_id_Symbol()));
    SetLabelAt(self, "BtnOk/Label", boxes::Text(S("ui_ch_array_confirm")));
    std::vector<CMatchRank> sorted;
    Matches().SortMatchRank(sorted, ChapterData);
    // The list has a fixed size, so a longer ranking is cut off. Entries from m_RankCount on may
    // be left over from an earlier chapter and must not be read.
    m_RankCount = static_cast<int32_t>(std::min(sorted.size(), m_MatchRankList.size()));
    std::copy_n(sorted.begin(), m_RankCount, m_MatchRankList.begin());
    // Stays 0 when the player is not among the copied entries, which shows as place 1. A player at
    // index 2 is shown as 3.
    int32_t playerRank = 0;
    for (int32_t i = 0; i < m_RankCount; ++i)
        if (m_MatchRankList[static_cast<size_t>(i)].m_bIsPlayer)
            playerRank = i;
    SetRankList(playerRank);
    SetLabelAt(self, "LabelRank", S(std::to_string(playerRank + 1)));
}

void MatchRankingPopup::SetRankList(int32_t PlayerRank)
{
    if (m_arRankObjList == nullptr)
        return;
    for (uintptr_t i = 0; i < m_arRankObjList->Length(); ++i)
    {
        KestoEngine::GameObject* row = (*m_arRankObjList)[i].Get();
        if (!brask::IsAlive(row))
            continue;
        // A place without an entry (a rival without its match row) is hidden.
        const bool filled = i < static_cast<uintptr_t>(m_RankCount);
        // Switched on or off before the item is looked up, so an unused row is hidden even if it
        // has no MatchRankListItem.
        row->SetActive(filled);
        MatchRankListItem* item = row->GetComponent<MatchRankListItem>();
        if (!filled || !brask::IsAlive(item))
            continue;
        const CMatchRank& entry = m_MatchRankList[i];
        item->SetRank(entry, MatchTables::GetGameMatch(entry.m_nId), static_cast<int32_t>(i));
    }
}

// Decides by the state of the league. If the league is complete but there is no reward box, the
// popup only hides and RestartLeague is not called.
void MatchRankingPopup::Close()
{
    Chapter* chapter = m_ChapterData.Get();
    if (chapter != nullptr && Matches().IsCompleteLeague(chapter))
    {
        MsgBoxManager* manager = MsgBoxManager::get_Instance();
        if (brask::IsAlive(manager) && manager->MsgBoxReward != nullptr)
        {
            // The popup stays until the reward box closes.
            manager->MsgBoxReward->OpenLeagueMatchReward(chapter->get_Key(), true,
                                                         boxes::ActionOf(this, GetClass(), "ActionCloseReward"));
            return;
        }
    }
    else if (chapter != nullptr && Matches().IsFailCompleteLeague(chapter))
        RestartLeague();
    Hide();
}

void MatchRankingPopup::Hide()
{
    get_gameObject()->SetActive(false);
}

void MatchRankingPopup::RestartLeague()
{
    // The league of this chapter starts over: its story mode follows from the chapter's matches.
    brask::Array<int32_t>* ids = m_ChapterData != nullptr ? m_ChapterData->get_matchs() : nullptr;
    // Any one match of the chapter is enough for InitLeagueResult, so the loop stops at the first
    // id that has a row. Without a chapter or ids nothing is reset.
    for (uintptr_t i = 0; ids != nullptr && i < ids->Length(); ++i)
        if (Match* match = MatchTables::GetGameMatch((*ids)[i]))
        {
            Matches().InitLeagueResult(match);
            return;
        }
}

// Called through its registered name when the reward box closes, finishing what Close left open.
void MatchRankingPopup::ActionCloseReward()
{
    Hide();
    // Completion is tested before RestartLeague, since the restart clears the results the test
    // depends on.
    if (m_ChapterData == nullptr || !Matches().IsCompleteLeague(m_ChapterData.Get()))
        return;
    RestartLeague();
    ModesLobby* menu = ModesLobby::Running();
    // The league is already restarted here; without a running lobby and its game list only the
    // step back out of the story list is left out.
    if (menu == nullptr || !brask::IsAlive(menu->get_gameList()))
        return;
    if (GameList* normal = On<GameList>(Child(menu->get_gameList()->get_transform(), "NORMAL")))
        normal->MainBackBtnClick();
}

void MatchRankListItem::Register(brask::ClassBuilder<MatchRankListItem>& c)
{
    using Self = MatchRankListItem;
    c.Name("", "MatchRankListItem")
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("m_ParentIng", &Self::m_ParentIng, BRASK_FIELD_PRIVATE)
        .Field("m_ParentEnd", &Self::m_ParentEnd, BRASK_FIELD_PRIVATE)
        .Field("m_ParentRecord", &Self::m_ParentRecord, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake);
}

void MatchRankingPopup::Register(brask::ClassBuilder<MatchRankingPopup>& c)
{
    using Self = MatchRankingPopup;
    // m_MatchRankList and m_RankCount are not registered: they are working state that SetPopup
    // fills anew. ActionCloseReward has to be listed, as Close passes it by name.
    c.Name("", "MatchRankingPopup")
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("m_arRankObjList", &Self::m_arRankObjList)
        .Field("m_ChapterData", &Self::m_ChapterData, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OkBtnClick", &Self::OkBtnClick)
        .Method("ExitBtnClick", &Self::ExitBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("ActionCloseReward", &Self::ActionCloseReward);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMatchRankingPopupClasses()
{
    brask::ClassOf<MatchRankListItem>();
    brask::ClassOf<MatchRankingPopup>();
}
} // namespace game
