#pragma once
// MatchManager, least form: the player's normal matches as SC_AllNormalMatch leaves them, by
// match id, so that the mission replies can tell whether the client holds a match; and the quest
// chapters bought in the match shop.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>

#include "game/messages/Messages.gen.h"
#include "game/tables/ChaptersRows.gen.h" // eSTORYMODE
#include "game/tables/MatchesRows.gen.h"  // eWEATHER

namespace game
{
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
    // The quest chapters the player has bought plays of in the match shop.
    std::set<int32_t> setQuestChapters;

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
    static const SpecialMatchInfo* GetSpecialMatchInfo(int32_t matchId);

    // The story mode played last, as the preference "LastPlayStoryMode" keeps it (NORMAL when
    // unset or outside the modes).
    static eSTORYMODE GetLastPlayStoryMode();
    // The skill id of a match weather's skill (NONE 1000000, HOT 1000001, ... GRAVE 1000005); a
    // weather outside the table raises the index error.
    static int32_t GetWeatherSkillId(eWEATHER weather);

private:
    std::map<int32_t, BasicMatch> m_NormalMatches;
};

// SC_AllNormalMatch: the table emptied and filled from the tail; a repeated id replaces the
// earlier record.
void ApplyAllNormalMatch(const SC_AllNormalMatch& msg, const uint8_t* frame, size_t frameLength, MatchManager& matches);
} // namespace game
