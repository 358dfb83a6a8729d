// MatchManager's questions over the match records: chapter and match types, missions, special
// chapters and quests, the league table and the story modes, the new-league cut-in, the per-user
// record of what was played last, the all-star room and the direct battle pages after a match.
#include <algorithm>
#include <utility>

#include "game/player/Inventory.h"
#include "game/player/MatchManager.h"
#include "game/player/MatchTables.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h" // TutorialManager
#include "game/player/ServerLink.h"
#include "game/player/UserPrefs.h"
#include "game/player/VornStone.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues

namespace game
{
namespace
{
// The three views of one match status.
struct StatusRow
{
    eCHAPTER chapterType;
    eNORMALMATCH normalType;
};
// The index is the match status, so the order of the rows matters. The two columns differ on
// purpose: status 4 is a NORMAL chapter type but a COMPLETE match, and status 1 alone gives FREE.
constexpr StatusRow kStatusRows[] = {
    {eCHAPTER::NORMAL, eNORMALMATCH::PROGRESS}, // 0
    {eCHAPTER::FREE, eNORMALMATCH::COMPLETE},   // 1
    {eCHAPTER::NORMAL, eNORMALMATCH::PROGRESS}, // 2
    {eCHAPTER::NORMAL, eNORMALMATCH::DISABLE},  // 3
    {eCHAPTER::NORMAL, eNORMALMATCH::COMPLETE}, // 4
    {eCHAPTER::NORMAL, eNORMALMATCH::COMPLETE}, // 5
    {eCHAPTER::NORMAL, eNORMALMATCH::COMPLETE}, // 6
};
constexpr int32_t kStatusCount = static_cast<int32_t>(std::size(kStatusRows));
// In league chapters status 1 is a completed match and 2 a failed one.
constexpr uint8_t kLeagueWon = 1;
constexpr uint8_t kLeagueFailed = 2;

bool IsKnownStatus(int32_t status)
{
    // Guards each read of kStatusRows: with seven rows 0 to 6 pass, while -1 or 7 is refused
    // before it can index past the table.
    return status >= 0 && status < kStatusCount;
}

bool IsStoryMode(eSTORYMODE mode)
{
    // Must hold before a mode is used as an index into the league results or the last-play keys,
    // which have kStoryModes entries.
    const int32_t m = static_cast<int32_t>(mode);
    return m >= 0 && m < kStoryModes;
}

const char* StoryModeName(eSTORYMODE mode)
{
    // These names become part of a stored preference key, so changing a spelling loses what was
    // saved under the old one. Modes outside the three share the one key made with "MAX".
    switch (mode)
    {
        case eSTORYMODE::NORMAL: return "NORMAL";
        case eSTORYMODE::CHALLENGE: return "CHALLENGE";
        case eSTORYMODE::HELL: return "HELL";
        default: return "MAX";
    }
}

// The chapter's match ids in list order (an absent list gives none).
template <class F> void ForEachChapterMatch(Chapter* chapter, F&& each)
{
    if (chapter == nullptr || chapter->get_matchs() == nullptr)
        return;
    for (int32_t id : *chapter->get_matchs())
        each(id);
}

bool ChapterListsMatch(Chapter* chapter, int32_t matchId)
{
    bool found = false;
    // The visitor cannot stop early, so the flag is kept once set and the remaining ids pass
    // without effect.
    ForEachChapterMatch(chapter, [&](int32_t id) { found = found || id == matchId; });
    return found;
}

// The normal chapters of a mode in their sorted order.
template <class F> void ForEachNormalChapter(eSTORYMODE mode, F&& each)
{
    MatchTables::ChapterList* chapters = MatchTables::GetGameChapterList(eCONTENT::NORMAL, mode);
    if (chapters == nullptr)
        return;
    // Empty entries of the list are skipped, so callers receive non-null chapters only.
    for (int32_t i = 0; i < chapters->get_Count(); ++i)
        if (Chapter* chapter = chapters->get_Item(i).Get())
            each(chapter);
}

// The mission counts of one record.
void CountMissions(const BasicMatch& match, int32_t& clear, int32_t& total)
{
    // Adds to the counters without resetting them, so callers zero both first. Entries 1, 0, 2
    // would add 3 to total and 2 to clear.
    for (uint8_t status : match.sMission.MissionStatus)
    {
        ++total;
        if (status != 0)
            ++clear;
    }
}

// The refusals the colosseum and league pages share.
bool CommonDirectPageRefusal(const MatchManager& m)
{
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL))
        return true;
    // Both fields must be NOTHING to refuse, which is the state InitializePlayStart leaves; one of
    // them set is enough to go on.
    if (m.m_PlayStartContent == eCONTENT::NOTHING && m.m_PlayStartChapterType == eCHAPTER::NOTHING)
        return true;
    return false;
}

// The refusals of every page once the record names a match: the tutorial's event chapter, too
// many cards, too many stones.
bool HoldingsRefusal(const MatchManager& m)
{
    if (m.m_PlayStartChapterId == TutorialService::st_nEventChapterId)
        return true;
    if (PlayerState::Instance().inventory.IsCardCntOver())
        return true;
    return VornStoneInventory::get_Instance()->get_IsVornStoneCntOver();
}
} // namespace

// ---- Chapter and match types

eCHAPTER MatchManager::GetChapterType(Chapter* chapter, eCONTENT content) const
{
    if (content == eCONTENT::SPECIAL)
        return eCHAPTER::SPECIAL;
    eCHAPTER type = eCHAPTER::NOTHING;
    bool decided = false;
    // The first listed match that has a record decides for the whole chapter. If a chapter lists
    // 11, 12, 13 and only 12 and 13 are recorded, 12 decides. The separate flag is needed because
    // an unknown status yields NOTHING as a final answer, which must not let a later match decide.
    ForEachChapterMatch(chapter, [&](int32_t id) {
        if (decided)
            return;
        if (const BasicMatch* match = GetMatchInfo(id))
        {
            type = GetChapterType(*match, content);
            decided = true;
        }
    });
    return type;
}

eCHAPTER MatchManager::GetChapterType(const int32_t* arStatus, size_t count, eCONTENT content)
{
    if (content == eCONTENT::SPECIAL)
        return eCHAPTER::SPECIAL;
    if (content == eCONTENT::ALLSTAR)
        return eCHAPTER::ALLSTAR;
    // Unknown values are passed over, not treated as an end: for 9, 4, 1 the 9 is skipped, 4 gives
    // NORMAL and the 1 is not read. A count below 3 shortens the scan.
    for (size_t i = 0; i < std::min<size_t>(count, 3); ++i)
        if (IsKnownStatus(arStatus[i]))
            return kStatusRows[arStatus[i]].chapterType;
    return eCHAPTER::NOTHING;
}

eCHAPTER MatchManager::GetChapterType(const BasicMatch& match, eCONTENT content)
{
    if (content == eCONTENT::SPECIAL)
        return eCHAPTER::SPECIAL;
    return IsKnownStatus(match.MatchStatus) ? kStatusRows[match.MatchStatus].chapterType : eCHAPTER::NOTHING;
}

eCHAPTER MatchManager::GetStoryChapterType(const BasicMatch& match)
{
    // Works without the status table, so a status outside 0 to 6 gives NORMAL here where
    // GetChapterType gives NOTHING.
    return match.MatchStatus == 1 ? eCHAPTER::FREE : eCHAPTER::NORMAL;
}

eNORMALMATCH MatchManager::GetNorMatchType(const BasicMatch& match)
{
    return IsKnownStatus(match.MatchStatus) ? kStatusRows[match.MatchStatus].normalType : eNORMALMATCH::NOTHING;
}

// ---- Missions

void MatchManager::GetNormalMatchMissionCnt(int32_t& clear, int32_t& total) const
{
    // CountMissions only adds, so whatever the caller's variables held has to be cleared first.
    clear = 0;
    total = 0;
    for (const auto& [id, match] : m_NormalMatches)
        if (match.MatchStatus == 1)
            CountMissions(match, clear, total);
}

bool MatchManager::GetChapterMissionCnt(int32_t chapterID, int32_t& clear, int32_t& total) const
{
    clear = 0;
    total = 0;
    Chapter* chapter = MatchTables::GetAllNormalGameChapter(chapterID);
    // FREE is judged from the first recorded match alone. Once it passes, the missions of each
    // recorded match of the chapter count, whatever that match's own status.
    if (chapter == nullptr || GetChapterType(chapter, eCONTENT::NORMAL) != eCHAPTER::FREE)
        return false;
    ForEachChapterMatch(chapter, [&](int32_t id) {
        // Looks in the normal table directly, because GetMatchInfo could fall back to a special
        // record, whose missions do not belong in this count.
        auto it = m_NormalMatches.find(id);
        if (it != m_NormalMatches.end())
            CountMissions(it->second, clear, total);
    });
    return true;
}

// ---- Special chapters and quests

bool MatchManager::IsExistGuerrilla() const
{
    for (const auto& [id, end] : ChapterEndTimes)
    {
        // The cast gives null both for a chapter without a row and for one of another class, so
        // either is skipped.
        auto* special = dynamic_cast<SChapter*>(MatchTables::GetGameChapter(id, eCONTENT::SPECIAL, eSTORYMODE::NORMAL));
        if (special != nullptr && special->get_IsGuerrilla())
            return true;
    }
    return false;
}

int32_t MatchManager::GetQuestCount() const
{
    // An empty table is taken as not known yet, so the count stored by an earlier call answers and
    // is not overwritten with 0.
    if (ChapterEndTimes.empty())
        return UserPrefs::GetInt(c_SaveQuestCnt);
    int32_t count = 0;
    for (const auto& [id, end] : ChapterEndTimes)
    {
        auto* special = dynamic_cast<SChapter*>(MatchTables::GetGameChapter(id, eCONTENT::SPECIAL, eSTORYMODE::NORMAL));
        if (special != nullptr && static_cast<int32_t>(special->get_chapter_type()) == c_nQuestChapterType)
            ++count;
    }
    // Asking also writes: the fresh count becomes the answer for the next time no chapter is
    // known. A 0 is stored too when chapters are open but none is a quest chapter.
    UserPrefs::SetInt(c_SaveQuestCnt, count);
    return count;
}

void MatchManager::SetShowNewQuest(int32_t cnt) const
{
    // Any positive count makes IsValidPlayNewQuest answer true; storing 0 turns it off again.
    UserPrefs::SetInt(c_SaveNewQuest, cnt);
}

bool MatchManager::IsValidPlayNewQuest() const
{
    return UserPrefs::GetInt(c_SaveNewQuest) > 0;
}

// ---- What was played last

void MatchManager::SaveLastPlayChapter(eSTORYMODE eMode, int32_t chapterId)
{
    // A mode outside the three has no key, so the save is dropped silently, and GetLastPlayChapter
    // answers 0 for such a mode.
    if (IsStoryMode(eMode))
        UserPrefs::SetInt(m_arSaveLastPlayKey[static_cast<int32_t>(eMode)], chapterId);
}

int32_t MatchManager::GetLastPlayChapter(eSTORYMODE eMode)
{
    return IsStoryMode(eMode) ? UserPrefs::GetInt(m_arSaveLastPlayKey[static_cast<int32_t>(eMode)]) : 0;
}

void MatchManager::SaveLastPlayStoryMode(eSTORYMODE eMode)
{
    // Stored without a range check; GetLastPlayStoryMode does the check when it reads the value
    // back.
    UserPrefs::SetInt(c_SaveLastPlayStoryMode, static_cast<int32_t>(eMode));
}

eSTORYMODE MatchManager::GetLastPlayStoryMode()
{
    const auto mode = static_cast<eSTORYMODE>(UserPrefs::GetInt(c_SaveLastPlayStoryMode));
    return IsStoryMode(mode) ? mode : eSTORYMODE::NORMAL;
}

void MatchManager::SaveLastPlaySpecialChapter(int32_t chapterId)
{
    UserPrefs::SetInt(c_SaveLastPlaySpecialChapter, chapterId);
}

int32_t MatchManager::GetLastPlaySpecialChapter()
{
    return UserPrefs::GetInt(c_SaveLastPlaySpecialChapter);
}

void MatchManager::SetSaveShowNewLeagueMC(eSTORYMODE eMode, int32_t chapterId)
{
    // The mode name fills the {0}, so CHALLENGE is stored under "CHALLENGE_MCNewLeague".
    // GetSaveShowNewLeagueMCId has to build the same key to find it.
    UserPrefs::SetInt(FormatValues(c_SaveStoryNewLeague, StoryModeName(eMode)), chapterId);
}

int32_t MatchManager::GetSaveShowNewLeagueMCId(eSTORYMODE eMode)
{
    return UserPrefs::GetInt(FormatValues(c_SaveStoryNewLeague, StoryModeName(eMode)));
}

// ---- Leagues and story modes

std::vector<int32_t> MatchManager::FilterAndSortMatchList(eSTORYMODE eMode) const
{
    std::vector<int32_t> ids;
    for (const auto& [id, match] : m_NormalMatches)
    {
        Match* row = MatchTables::GetGameMatch(id);
        // A known id without a match row belongs to no mode.
        if (row != nullptr && row->GetMatchStoryMode() == eMode)
            ids.push_back(id);
    }
    // Highest first is relied on by GetLeagueChapterId and IsValidPlayMCNewLeague, which take
    // front() as the player's furthest match in the mode.
    std::sort(ids.begin(), ids.end(), std::greater<int32_t>());
    return ids;
}

int32_t MatchManager::GetLeagueChapterId(eSTORYMODE eMode) const
{
    const std::vector<int32_t> ids = FilterAndSortMatchList(eMode);
    if (ids.empty())
        return 0;
    int32_t chapterId = 0;
    ForEachNormalChapter(eMode, [&](Chapter* chapter) {
        // The walk runs to the end, so if several chapters listed the match, the last of them
        // would win. If none does, the id stays 0.
        if (ChapterListsMatch(chapter, ids.front()))
            chapterId = chapter->get_chapter_id();
    });
    return chapterId;
}

int32_t MatchManager::GetLeagueChapterIndex(eSTORYMODE eMode) const
{
    Chapter* chapter = MatchTables::GetGameChapter(GetLeagueChapterId(eMode), eCONTENT::NORMAL, eMode);
    return chapter != nullptr ? chapter->get_chapter_num() : 0;
}

bool MatchManager::IsPossibleOpenStoryMode(eSTORYMODE eMode) const
{
    switch (eMode)
    {
        case eSTORYMODE::NORMAL: return true;
        case eSTORYMODE::CHALLENGE:
            // Each mode depends on the one before it: CHALLENGE opens at normal chapter number 30
            // (29 is still closed), and HELL looks at the challenge chapter number, not the normal
            // one.
            return GetLeagueChapterIndex(eSTORYMODE::NORMAL) >= c_cOpenChallengeModeChapterIndex;
        case eSTORYMODE::HELL: return GetLeagueChapterIndex(eSTORYMODE::CHALLENGE) >= c_cOpenHellModeChapterIndex;
        default: return false;
    }
}

bool MatchManager::IsCompleteLeague(Chapter* chapter) const
{
    // Only a recorded match with a status other than 1 disproves completion. Statuses 1, 1 and an
    // unrecorded third match give true, 1 and 2 give false, and a null or empty chapter gives
    // true.
    bool complete = true;
    ForEachChapterMatch(chapter, [&](int32_t id) {
        if (id == 0)
            return;
        if (const BasicMatch* match = GetMatchInfo(id); match != nullptr && match->MatchStatus != kLeagueWon)
            complete = false;
    });
    return complete;
}

bool MatchManager::IsFailCompleteLeague(Chapter* chapter) const
{
    // One match of status 2 is enough. The same match makes IsCompleteLeague false, so the two
    // never both answer true for a chapter.
    bool failed = false;
    ForEachChapterMatch(chapter, [&](int32_t id) {
        if (id == 0)
            return;
        if (const BasicMatch* match = GetMatchInfo(id); match != nullptr && match->MatchStatus == kLeagueFailed)
            failed = true;
    });
    return failed;
}

void MatchManager::InitLeagueResult(Match* battleMatch)
{
    if (battleMatch == nullptr)
        return;
    const eSTORYMODE mode = battleMatch->GetMatchStoryMode();
    if (!IsStoryMode(mode))
        return;
    // Only this mode's row is cleared; league results of the other modes stay as they are.
    const int32_t m = static_cast<int32_t>(mode);
    PlayerStoryModeLeagueResult[m] = 0;
    for (int32_t& rival : RivalTeamLeagueResult[m])
        rival = 0;
}

bool MatchManager::RankSort(const CMatchRank& a, const CMatchRank& b)
{
    if (a.m_nResult != b.m_nResult)
        return a.m_nResult > b.m_nResult;
    // Equal entries must compare false both ways, as the sort requires; two rivals with the same
    // result do so here.
    return a.m_bIsPlayer && !b.m_bIsPlayer;
}

void MatchManager::SortMatchRank(std::vector<CMatchRank>& list, Chapter* chapter) const
{
    list.clear();
    if (chapter == nullptr)
        return;
    const eSTORYMODE mode = chapter->GetChapterStoryMode();
    // The result arrays hold three modes of three rivals: anything beyond has no result to show.
    if (!IsStoryMode(mode))
        return;
    const int32_t m = static_cast<int32_t>(mode);
    list.push_back({1, PlayerStoryModeLeagueResult[m], true});
    int32_t position = 0;
    ForEachChapterMatch(chapter, [&](int32_t id) {
        // The position advances even for a match that is then skipped, since it ties a match to
        // its rival slot. If the second of three ids has no row, the third still reads result 2
        // and not result 1.
        const int32_t i = position++;
        if (i >= kRivalTeams || MatchTables::GetGameMatch(id) == nullptr)
            return;
        list.push_back({id, RivalTeamLeagueResult[m][i], false});
    });
    // Stable, so rivals with equal results keep the chapter's order. With the player on 3 and
    // rivals on 5, 3 and 0, the order is 5, player, 3, 0.
    std::stable_sort(list.begin(), list.end(), &MatchManager::RankSort);
}

int32_t MatchManager::GetLeagueMyRank(Chapter* chapter) const
{
    std::vector<CMatchRank> list;
    SortMatchRank(list, chapter);
    // The rank counts from 0, so one rival ahead gives 1. An empty table, as from a null chapter,
    // also gives 0.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].m_bIsPlayer)
            return static_cast<int32_t>(i);
    return 0;
}

bool MatchManager::IsValidPlayMCNewLeague() const
{
    const eSTORYMODE mode = CurrentMode;
    // A non-zero league result of the player in the current mode rules the cut-in out.
    if (!IsStoryMode(mode) || PlayerStoryModeLeagueResult[static_cast<int32_t>(mode)] != 0)
        return false;
    const int32_t saved = GetSaveShowNewLeagueMCId(mode);
    if (m_NormalMatches.empty())
        return false;
    const std::vector<int32_t> ids = FilterAndSortMatchList(mode);
    if (ids.empty())
        return false;
    int32_t league = 0;
    bool yes = false;
    // The league id stays 0 until the walk reaches the chapter holding the highest match, so
    // earlier chapters cannot pass. With chapters 10, 11, 12, the highest match in 11 and 10
    // saved, chapter 10 compares 10 < 0 and fails, then 11 compares 10 < 11 and passes unless it
    // is the last chapter. With 11 saved, nothing passes.
    ForEachNormalChapter(mode, [&](Chapter* chapter) {
        if (yes)
            return;
        if (ChapterListsMatch(chapter, ids.front()))
            league = chapter->get_chapter_id();
        if (saved < league && !MatchTables::IsLastChapterId(chapter->get_chapter_id()))
            yes = true;
    });
    return yes;
}

// ---- All-star room

void MyAllStarRoomInfo::FromServerData(const SC_MyAllStar& msg)
{
    // A room_sid of 0 makes IsExist false, although the end time is still set from the message.
    SID = msg.room_sid;
    JoinCnt = msg.my_room_join_cnt;
    EndTime = System::DateTime::get_Now().AddSeconds(static_cast<double>(msg.remain_time));
}

void MyAllStarRoomInfo::FromServerData(const BasicAllStarRoomInfo& room)
{
    SID = room.room_sid;
    JoinCnt = room.join_count;
    EndTime = System::DateTime::get_Now().AddSeconds(static_cast<double>(room.expire_remain_time));
}

std::vector<BasicAllStarRoomInfo> MatchManager::AllStarRoomsInOrder() const
{
    std::vector<BasicAllStarRoomInfo> rooms;
    for (const int64_t sid : allStarRoomOrder)
        if (auto it = dicAllStarRoomInfo.find(sid); it != dicAllStarRoomInfo.end())
            rooms.push_back(it->second);
    return rooms;
}

void MatchManager::Send_CS_MyAllStar(std::function<void()> onRecvFunc)
{
    // Kept before sending so that the reply finds it. A second request made before the reply
    // replaces the first callback, which is then not called.
    OnRecvMyAllStarMsgFunc = std::move(onRecvFunc);
    ServerLink::ReqSendMsg(CS_MyAllStar::New(), false);
}

void MatchManager::OnRev_SC_MyAllStar(const SC_MyAllStar& msg)
{
    // The room and the count are updated before the callback runs, so it can read the new values.
    m_MyAllStarRoomInfo.FromServerData(msg);
    OtherAllStarRoomCnt = msg.total_other_room_cnt;
    if (OnRecvMyAllStarMsgFunc)
    {
        // Moved out and cleared before the call, so it runs once and may itself call
        // Send_CS_MyAllStar; clearing afterwards would erase the callback that call had just
        // stored. The explicit null is needed because a moved-from std::function has no guaranteed
        // state.
        std::function<void()> next = std::move(OnRecvMyAllStarMsgFunc);
        OnRecvMyAllStarMsgFunc = nullptr;
        next();
    }
}

void MatchManager::OnRecv_SC_AllStarCreate(const SC_AllStarCreate& msg)
{
    // Only the player's own room changes; the count of other rooms and a waiting callback stay
    // untouched.
    m_MyAllStarRoomInfo.FromServerData(msg.my_room_info);
}

// ---- Play start and the direct battle pages

void MatchManager::InitializePlayStart()
{
    // Content and chapter type reset together make the colosseum and league pages refuse; the zero
    // chapter id and the cleared battle flag do the same for the normal page.
    m_PlayStartContent = eCONTENT::NOTHING;
    m_PlayStartChapterType = eCHAPTER::NOTHING;
    m_PlayStartChapterId = 0;
    PlayMatchId = 0;
    m_PlayBattle = false;
}

bool MatchManager::IsDirectBattlePageTutorialStep()
{
    // The step would have to be both complete (10000 or more) and at most 90, the step before the
    // first gacha: no step is, so the tutorial never reopens the normal battle page.
    const int32_t step = TutorialService::Current().get_NormalCurrentStep();
    constexpr int32_t kStepBeforeFirstGacha = 90;
    return step >= c_nTutorialComplete && step <= kStepBeforeFirstGacha;
}

bool MatchManager::IsDirectBattlePageByNormalMatch() const
{
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL))
        return IsDirectBattlePageTutorialStep();
    // Without a recorded chapter and a battle actually played there is no page to return to.
    if (m_PlayStartChapterId == 0 || !m_PlayBattle)
        return false;
    if (m_PlayStartContent == eCONTENT::NOTHING && m_PlayStartChapterType == eCHAPTER::NOTHING)
        return false;
    if (HoldingsRefusal(*this))
        return false;
    if (m_PlayStartContent != eCONTENT::NORMAL && m_PlayStartContent != eCONTENT::SPECIAL)
        return false;
    // Either table may hold the chapter. Normal chapters are looked up under the mode now shown,
    // special ones under NORMAL, as elsewhere in these methods.
    return MatchTables::GetGameChapter(m_PlayStartChapterId, eCONTENT::NORMAL, CurrentMode) != nullptr ||
           MatchTables::GetGameChapter(m_PlayStartChapterId, eCONTENT::SPECIAL, eSTORYMODE::NORMAL) != nullptr;
}

bool MatchManager::IsDirectBattlePageByColosseum() const
{
    if (CommonDirectPageRefusal(*this) || HoldingsRefusal(*this))
        return false;
    // PlayMatchId is 0 after a reset, and a match without a row refuses the page. The row's class
    // must also fit, not just the recorded content.
    Match* row = MatchTables::GetGameMatch(PlayMatchId);
    if (row == nullptr)
        return false;
    return m_PlayStartContent == eCONTENT::COLOSSEUM &&
           (dynamic_cast<CMatch*>(row) != nullptr || dynamic_cast<RMatch*>(row) != nullptr);
}

bool MatchManager::IsDirectBattlePageByLeague() const
{
    if (CommonDirectPageRefusal(*this) || HoldingsRefusal(*this))
        return false;
    // InitializePlayStart leaves PlayPVP as it was, so the flag alone proves nothing about the
    // latest start; the content has to agree.
    return m_PlayStartContent == eCONTENT::PVP && PlayPVP;
}
} // namespace game
