#pragma once
// MatchManager: the player's normal and special matches as the match replies leave them, by match
// id; the special chapters' end times and the quest chapters; the league results by story mode.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "game/messages/Messages.gen.h"
#include "game/player/ReplyOutcomes.h"
#include "game/tables/ChaptersRows.gen.h" // eSTORYMODE
#include "game/tables/MatchesRows.gen.h"  // eWEATHER

namespace game
{
class PlayerAssetManager;
inline constexpr int kStoryModes = 3;
inline constexpr int kRivalTeams = 3;
inline constexpr const char* c_strLastPlayStoryMode = "LastPlayStoryMode";

class MatchManager
{
public:
    // The held match, or null.
    const BasicMatch* GetMatchInfo(int32_t matchId) const;
    void Clear() { m_NormalMatches.clear(); }
    const std::map<int32_t, BasicMatch>& NormalMatches() const { return m_NormalMatches; }
    void Put(const BasicMatch& match) { m_NormalMatches[match.MatchId] = match; }
    // The held special match, or null.
    BasicSpecialMatch* GetSpecialMatchInfo(int32_t matchId);
    std::map<int32_t, BasicSpecialMatch>& SpecialMatches() { return m_SpecialMatches; }
    // The quest chapters: those bought in the match shop and the open special chapters of type 7.
    std::set<int32_t> setQuestChapters;
    // The end moment of each open special chapter on the local clock (seconds).
    std::map<int32_t, double> ChapterEndTimes;
    // Set when the special list brings the first quest chapters.
    bool NewQuestMark = false;
    // Run once by the next special-match list instead of refreshing the list screen.
    std::function<void()> OnSpecialListArrived;

    // The league results by story mode: the player's, and the three rival teams' of each.
    int32_t PlayerStoryModeLeagueResult[kStoryModes] = {};
    int32_t RivalTeamLeagueResult[kStoryModes][kRivalTeams] = {};
    // The story mode the lobby shows.
    eSTORYMODE CurrentMode = eSTORYMODE::NORMAL;
    // What the match's skills ask of match progress: the weather skill of a weather and its
    // immunity skill, the revision-match skill of a special match and its level for the times
    // lost, and the special-match record. Until match progress is kept they answer none or 0.
    struct SpecialMatchInfo
    {
        int32_t iLose_Cnt = 0;
    };
    static int32_t GetWeatherSkillId(int32_t weather);
    static int32_t GetWeatherImmunitySkillId(int32_t weather);
    static int32_t GetRevisionMatchSkill(int32_t matchId);
    static int32_t GetRevisionMatchSkillLevel(int32_t matchId, int32_t loseCount);
    static const SpecialMatchInfo* GetSpecialMatchRecord(int32_t matchId);

    // The story mode played last, as the preference "LastPlayStoryMode" keeps it (NORMAL when
    // unset or outside the modes).
    static eSTORYMODE GetLastPlayStoryMode();
    // The skill id of a match weather's skill (NONE 1000000, HOT 1000001, ... GRAVE 1000005); a
    // weather outside the table raises the index error.
    static int32_t GetWeatherSkillId(eWEATHER weather);

    void ResetForTests() { *this = MatchManager(); }

private:
    std::map<int32_t, BasicMatch> m_NormalMatches;
    std::map<int32_t, BasicSpecialMatch> m_SpecialMatches;
};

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

// SC_AllNormalMatch: the table emptied and filled from the tail; a repeated id replaces the
// earlier record.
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
// CS_MatchStart from the team view: null, with the ace box, when the selected team (1-5) has no
// ace.
CS_MatchStart* BuildMatchStart(int32_t matchId, int32_t friendSid, int32_t teamNumber, bool teamHasAce,
                               ReplyOutcomes& out);
} // namespace game
