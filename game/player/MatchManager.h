#pragma once
// MatchManager: the player's match and chapter progress, its questions, the entry conditions of
// special matches and the store of unsent match results; and the match replies' appliers.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include <string>
#include <vector>

#include "game/core/Chapter.h" // eCHAPTER, eCONTENT
#include "game/messages/Messages.gen.h"
#include "game/player/ReplyOutcomes.h"
#include "game/tables/ChaptersRows.gen.h" // Chapter, eSTORYMODE
#include "game/tables/MatchesRows.gen.h"  // Match, eWEATHER
#include "stand-ins/brask/ClassLibrary.h" // DateTime
#include "stand-ins/brask/Coroutine.h"    // Enumerator

namespace game
{
class PlayerAssetManager;
class InvenCard;
class NetMessage;
class Character;
class Skill;
inline constexpr int kStoryModes = 3;
inline constexpr int kRivalTeams = 3;

// A normal match's progress as its list pages show it.
enum class eNORMALMATCH : int32_t
{
    NOTHING = 0,
    PROGRESS = 1,
    COMPLETE = 2,
    DISABLE = 3,
    MAX = 4,
};

// The kind of the stored completion message that never got its reply.
enum class eFAILMATCH : int32_t
{
    NOTHING = 0,
    MATCH = 1,
    COLOSSEUM = 2,
    PVPLEAGUE = 3,
    PVPARENA = 4,
    MAX = 5,
};

// One line of a league table: a match id (1 for the player), its result, whether it is the player.
struct CMatchRank
{
    CMatchRank() = default;
    CMatchRank(int32_t id, int32_t result, bool IsPlayer) : m_nId(id), m_nResult(result), m_bIsPlayer(IsPlayer) {}
    int32_t m_nId = 0;
    int32_t m_nResult = 0;
    bool m_bIsPlayer = false;
};

// The player's own all-star room.
struct MyAllStarRoomInfo
{
    System::DateTime EndTime{};
    int64_t SID = 0;
    int32_t JoinCnt = 0;
    bool IsExist() const { return SID > 0; }
    void Clear() { *this = MyAllStarRoomInfo(); }
    // End = now (local clock) + the remaining seconds.
    void FromServerData(const SC_MyAllStar& msg);
    void FromServerData(const BasicAllStarRoomInfo& room);
};

// A colour of a restriction line (alpha 1).
struct RestrictColor
{
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const RestrictColor&) const = default;
};

// MatchManager: the player's match and chapter progress as the match replies leave it, the
// questions the mode screens, the lobby and the tutorial ask of it, the per-user preferences of
// what was played last, the play-start record of the match last started, the entry conditions of
// special matches, and the store of the completion message that has not been answered yet.
//   - Records and chapter/match types: GetMatchInfo ... GetChapterMissionCnt (MatchProgress.cpp).
//   - Leagues and story modes: FilterAndSortMatchList ... IsValidPlayMCNewLeague.
//   - Direct battle pages after a match: IsDirectBattlePageBy...
//   - Entry conditions: weather skills, lose bonus, restrictions (MatchEntryConditions.cpp).
//   - Unsent results: SaveFailMatchComplete ... SendCompleteFailMsgGalaxyArenaLose (UnsentResults.cpp).
// Per-user keys pass through OptionManager.GetPlayerPrefsKey.
class MatchManager
{
public:
    static constexpr int32_t c_nEndPlayCount = 3;
    static constexpr int32_t c_nSuccessRank = 0;
    static constexpr int32_t c_nSpecialValidEnterLevel = 5;
    static constexpr int32_t c_cOpenChallengeModeChapterIndex = 30;
    static constexpr int32_t c_cOpenHellModeChapterIndex = 76;
    static constexpr const char* c_SaveNewQuest = "NewQuest";
    static constexpr const char* c_SaveQuestCnt = "QuestCnt";
    static constexpr const char* c_SaveStoryNewLeague = "{0}_MCNewLeague";
    static constexpr const char* c_SaveLastPlayStoryMode = "LastPlayStoryMode";
    static constexpr const char* c_SaveLastPlaySpecialChapter = "LastPlaySpecialChapter";
    static constexpr const char* c_SaveSendFailMatch = "SendFailMatchComplete";
    static constexpr const char* c_SaveSendFailMatchType = "SendFailMatchType";
    // The quest chapters' chapter_type.
    static constexpr int32_t c_nQuestChapterType = 7;
    // The tutorial's value once it is complete.
    static constexpr int32_t c_nTutorialComplete = 10000;
    static inline const char* const m_arSaveLastPlayKey[kStoryModes] = {
        "LastNormalPlayerChapter", "LastChallengePlayerChapter", "LastHellPlayerChapter"};
    static inline const int32_t m_arWeatherSkillList[6] = {1000000, 1000001, 1000002, 1000003, 1000004, 1000005};
    static inline const int32_t m_arWeatherImmunitySkillList[6] = {0, 1100001, 1100002, 1100003, 1100004, 1100005};

    // ---- Records
    // The normal record under the id, else the match part of the special record, else null.
    const BasicMatch* GetMatchInfo(int32_t matchId) const;
    void Clear() { m_NormalMatches.clear(); }
    const std::map<int32_t, BasicMatch>& NormalMatches() const { return m_NormalMatches; }
    void Put(const BasicMatch& match) { m_NormalMatches[match.MatchId] = match; }
    // The normal record under the id, or null.
    const BasicMatch* GetNormalMatch(int32_t matchId) const
    {
        auto it = m_NormalMatches.find(matchId);
        return it != m_NormalMatches.end() ? &it->second : nullptr;
    }
    // The held special match, or null.
    BasicSpecialMatch* GetSpecialMatchInfo(int32_t matchId);
    const BasicSpecialMatch* GetSpecialMatchInfo(int32_t matchId) const;
    std::map<int32_t, BasicSpecialMatch>& SpecialMatches() { return m_SpecialMatches; }
    // The quest chapters: those bought in the match shop and the open special chapters of type 7.
    std::set<int32_t> setQuestChapters;
    // The end moment of each open special chapter on the local clock (seconds).
    std::map<int32_t, double> ChapterEndTimes;
    int32_t SpecialMatchChapterCnt() const { return static_cast<int32_t>(ChapterEndTimes.size()); }
    // The end moment of an open special chapter as a time, none when the chapter is not open.
    std::optional<System::DateTime> ChapterEndTime(int32_t chapterId) const
    {
        auto it = ChapterEndTimes.find(chapterId);
        if (it == ChapterEndTimes.end())
            return std::nullopt;
        constexpr double kTicksPerSecond = 10000000.0;
        return System::DateTime::FromTicks(static_cast<int64_t>(it->second * kTicksPerSecond));
    }
    // The all-star rooms the server listed, by room id, and their ids in the order of the reply.
    std::map<int64_t, BasicAllStarRoomInfo> dicAllStarRoomInfo;
    std::vector<int64_t> allStarRoomOrder;
    // The listed rooms in the order of the reply (a room listed twice keeps its first place and its
    // last record).
    std::vector<BasicAllStarRoomInfo> AllStarRoomsInOrder() const;
    // Set when the special list brings the first quest chapters.
    bool NewQuestMark = false;
    // Run once by the next special-match list instead of refreshing the list screen.
    std::function<void()> OnSpecialListArrived;

    // The league results by story mode: the player's, and the three rival teams' of each.
    int32_t PlayerStoryModeLeagueResult[kStoryModes] = {};
    int32_t RivalTeamLeagueResult[kStoryModes][kRivalTeams] = {};
    // The story mode the normal-match screens show.
    eSTORYMODE CurrentMode = eSTORYMODE::NORMAL;

    // ---- Chapter and match types
    eCHAPTER GetChapterType(Chapter* chapter, eCONTENT content) const;
    // The first of the first three status values that is 0..6 decides (1 FREE, else NORMAL).
    static eCHAPTER GetChapterType(const int32_t* arStatus, size_t count, eCONTENT content);
    static eCHAPTER GetChapterType(const BasicMatch& match, eCONTENT content);
    static eCHAPTER GetStoryChapterType(const BasicMatch& match);
    static eNORMALMATCH GetNorMatchType(const BasicMatch& match);

    // ---- Missions
    // Over every normal record of status 1: each mission entry counts, a non-zero one is cleared.
    void GetNormalMatchMissionCnt(int32_t& clear, int32_t& total) const;
    // The same over a FREE normal chapter's matches; false (both 0) for another chapter.
    bool GetChapterMissionCnt(int32_t chapterID, int32_t& clear, int32_t& total) const;

    // ---- Special chapters and quests
    bool IsExistGuerrilla() const;
    // The open quest chapters (stored under "QuestCnt"); the stored count while none is known.
    int32_t GetQuestCount() const;
    void SetShowNewQuest(int32_t cnt) const;
    bool IsValidPlayNewQuest() const;

    // ---- What was played last (per-user preferences)
    static void SaveLastPlayChapter(eSTORYMODE eMode, int32_t chapterId);
    static int32_t GetLastPlayChapter(eSTORYMODE eMode);
    static void SaveLastPlayStoryMode(eSTORYMODE eMode);
    // NORMAL when unset or outside the modes.
    static eSTORYMODE GetLastPlayStoryMode();
    static void SaveLastPlaySpecialChapter(int32_t chapterId);
    static int32_t GetLastPlaySpecialChapter();
    static void SetSaveShowNewLeagueMC(eSTORYMODE eMode, int32_t chapterId);
    static int32_t GetSaveShowNewLeagueMCId(eSTORYMODE eMode);

    // ---- Leagues and story modes
    // The known normal match ids of the mode, highest first.
    std::vector<int32_t> FilterAndSortMatchList(eSTORYMODE eMode) const;
    int32_t GetLeagueChapterId(eSTORYMODE eMode) const;
    int32_t GetLeagueChapterIndex(eSTORYMODE eMode) const;
    bool IsPossibleOpenStoryMode(eSTORYMODE eMode) const;
    bool IsCompleteLeague(Chapter* chapter) const;
    bool IsFailCompleteLeague(Chapter* chapter) const;
    // The story mode of BattleInfo's match: the player's and the rivals' results back to 0.
    void InitLeagueResult(Match* battleMatch);
    // The league table of a chapter: the player first, then one line per match of the chapter,
    // sorted by RankSort. A chapter longer than three matches or a mode outside 0..2 is bounded.
    void SortMatchRank(std::vector<CMatchRank>& list, Chapter* chapter) const;
    // Higher result first; on equal results the player first.
    static bool RankSort(const CMatchRank& a, const CMatchRank& b);
    int32_t GetLeagueMyRank(Chapter* chapter) const;
    bool IsValidPlayMCNewLeague() const;

    // ---- All-star room
    MyAllStarRoomInfo m_MyAllStarRoomInfo;
    std::function<void()> OnRecvMyAllStarMsgFunc;
    int32_t OtherAllStarRoomCnt = 0;
    // Keeps the callback and sends CS_MyAllStar.
    void Send_CS_MyAllStar(std::function<void()> onRecvFunc);
    void OnRev_SC_MyAllStar(const SC_MyAllStar& msg);
    void OnRecv_SC_AllStarCreate(const SC_AllStarCreate& msg);

    // ---- Play start
    eCONTENT m_PlayStartContent = eCONTENT::NOTHING;
    eCHAPTER m_PlayStartChapterType = eCHAPTER::NOTHING;
    int32_t m_PlayStartChapterId = 0;
    bool m_PlayBattle = false;
    int32_t PlayMatchId = 0;
    bool PlayPVP = false;
    // Called when the login scene starts; PlayPVP keeps its value.
    void InitializePlayStart();
    bool IsDirectBattlePageByNormalMatch() const;
    bool IsDirectBattlePageByColosseum() const;
    bool IsDirectBattlePageByLeague() const;
    static bool IsDirectBattlePageTutorialStep();

    // ---- Entry conditions
    static int32_t GetWeatherSkillId(eWEATHER weather);
    static int32_t GetWeatherImmunitySkillId(eWEATHER weather);
    static bool IsWeatherImmunity(Character* character, eWEATHER weather);
    // The lose-bonus skill of a special match row, else null.
    static Skill* GetRevisionMatchSkill(Match* match);
    static int32_t GetRevisionMatchSkillLevel(Match* match, int32_t nLoseCount);
    static brask::String* GetRevisionMatchDesc(Skill* skill, int32_t nLoseCount, int32_t nLevel);
    // The restriction of a special match row over the team's cards (extra cards skipped); a
    // failing check adds the notice box to `out` and answers false.
    static bool IsValidEnterRestrictMatch(Match* match, const std::vector<InvenCard*>& cards, ReplyOutcomes& out);
    static bool IsValidRestrictMatchValue(int32_t nValue, bool over, const std::vector<InvenCard*>& cards,
                                          ReplyOutcomes& out);
    static bool IsValidRestrictMatchCapacity(int32_t nValue, bool over, const std::vector<InvenCard*>& cards,
                                             ReplyOutcomes& out);
    static bool IsValidRestrictMatchRank(int32_t nValue, bool over, ReplyOutcomes& out);
    static bool IsOverRestrictMatch(int32_t type);
    static brask::String* GetRestrictMatchTitle(int32_t type, int32_t value);
    static brask::String* GetRestrictMatchStartTitle(int32_t type, int32_t value);
    static RestrictColor RestrictMatchColor(bool over);
    static RestrictColor RestrictMatchOutColor(bool over);

    // ---- Unsent results (written through to the preferences file at each change)
    // The message's bytes as upper-case hexadecimal under "SendFailMatchComplete", the kind
    // under "SendFailMatchType".
    static void SaveFailMatchComplete(eFAILMATCH eMatchType, NetMessage* FailMsg);
    static void InitSendFailCompleteMsg();
    // At lobby start: nothing until the tutorial is complete; a stored arena result sends
    // CS_ArenaDummyLoad 0; any other stored result is sent again as stored.
    static void SendCompleteFailMsg();
    static void SendCompleteFailMsgGalaxyArena();
    // The stored arena result with `result` 2 (not won).
    static void SendCompleteFailMsgGalaxyArenaLose();
    // The stored text and kind, as the preferences hold them.
    static std::string StoredFailMatchText();
    static eFAILMATCH StoredFailMatchType();

    void ResetForTests() { *this = MatchManager(); }

private:
    // The stored report, settled as the arena pair asks (as stored, or as a loss), sent.
    static void SendSettledArenaReport(bool lost);

    std::map<int32_t, BasicMatch> m_NormalMatches;
    std::map<int32_t, BasicSpecialMatch> m_SpecialMatches;
};

// The lobby's resend of an unsent result: `delay` seconds of game time after the lobby opens (0.1
// at its start), SendCompleteFailMsg.
inline constexpr float c_fSendCompleteFailMsgDelay = 0.1f;
brask::Enumerator SendCompleteFailMsgCoroutine(float delay);

// The special chapter a match row belongs to (its id and chapter type), or none for a match
// without a special-match row.
struct SpecialChapterRef
{
    int32_t chapterId = 0;
    int32_t chapterType = 0;
};
using SpecialChapterLookup = std::function<std::optional<SpecialChapterRef>(int32_t matchId)>;
// The chapter type of quest chapters.
inline constexpr int32_t kQuestChapterType = 7;

// SC_AllNormalMatch: the table emptied and filled from the tail; a repeated id takes the later
// record's status and missions and keeps the earlier record's double-event flags.
void ApplyAllNormalMatch(const SC_AllNormalMatch& msg, const uint8_t* frame, size_t frameLength, MatchManager& matches);
// SC_UpdateMatch: a held match (normal first, then special) keeps its double-event flags and takes
// the status and missions; the result goes to the normal table. An open match-information screen
// refreshes that match's missions.
void ApplyUpdateMatch(const SC_UpdateMatch& msg, MatchManager& matches, ReplyOutcomes& out);
// SC_AllSpecialMatch: the special table, the chapter end times and the quest chapters emptied and
// filled from the open records; the first record of a chapter sets its end (now + remain_time
// minutes). Then the new-quest mark, and the waiting continuation (once) or the list screen.
void ApplyAllSpecialMatch(const SC_AllSpecialMatch& msg, const uint8_t* frame, size_t frameLength, double now,
                          const SpecialChapterLookup& chapterOf, MatchManager& matches, ReplyOutcomes& out);
// SC_SpecialMatch: closed removes the match; open updates a held special match (status,
// missions, counts), leaves a match held only as normal alone, and stores an unknown one whole.
void ApplySpecialMatch(const SC_SpecialMatch& msg, MatchManager& matches);
// The three refusals of a match entry that the normal and all-star starts share.
enum class eMatchEntryRefusal
{
    ENTER,         // "ui_n_error_enter"
    STAMINA,       // not enough stamina
    SPECIAL_ENTER, // a special match closed: confirming asks for the special list again
};
void OpenMatchEntryRefusal(eMatchEntryRefusal refusal, ReplyOutcomes& out);
// SC_MatchStartFail: the refusal box of reason 0, 1 or 2 (2's confirm asks for the special list
// again); other reasons show nothing.
void ApplyMatchStartFail(const SC_MatchStartFail& msg, ReplyOutcomes& out);
// SC_UpdateBossMileage: the boss season ends remain_second from now; the open flag, the points
// and their icon.
void ApplyUpdateBossMileage(const SC_UpdateBossMileage& msg, double now, PlayerAssetManager& assets);
// SC_QuietReward: the quiet daily-login count.
void ApplyQuietReward(const SC_QuietReward& msg, PlayerAssetManager& assets);
// The special matches' refresh; its reply redraws the special match list.
CS_RefreshSpecialMatch* BuildRefreshSpecialMatch();
// CS_MatchStart from the team view: null, with the ace box, when the selected team (1-5) has no
// ace.
CS_MatchStart* BuildMatchStart(int32_t matchId, int32_t friendSid, int32_t teamNumber, bool teamHasAce,
                               ReplyOutcomes& out);
} // namespace game
BRASK_ENUM(game::eNORMALMATCH)
