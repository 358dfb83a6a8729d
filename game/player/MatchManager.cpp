#include "game/player/MatchManager.h"

#include "game/player/TailRecords.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs

namespace game
{
const BasicMatch* MatchManager::GetMatchInfo(int32_t matchId) const
{
    auto it = m_NormalMatches.find(matchId);
    return it == m_NormalMatches.end() ? nullptr : &it->second;
}

eSTORYMODE MatchManager::GetLastPlayStoryMode()
{
    const int32_t mode = KestoEngine::PlayerPrefs::GetInt(brask::String::New(c_strLastPlayStoryMode), 0);
    return mode >= 0 && mode < kStoryModes ? static_cast<eSTORYMODE>(mode) : eSTORYMODE::NORMAL;
}

void ApplyAllNormalMatch(const SC_AllNormalMatch& msg, const uint8_t* frame, size_t frameLength, MatchManager& matches)
{
    matches.Clear();
    ForEachTailRecord<BasicMatch>(msg, frame, frameLength, msg.match_count,
                                  [&](const BasicMatch& match) { matches.Put(match); });
}
int32_t MatchManager::GetWeatherSkillId(int32_t /*weather*/)
{
    return 0;
}
int32_t MatchManager::GetWeatherImmunitySkillId(int32_t /*weather*/)
{
    return 0;
}
int32_t MatchManager::GetRevisionMatchSkill(int32_t /*matchId*/)
{
    return 0;
}
int32_t MatchManager::GetRevisionMatchSkillLevel(int32_t /*matchId*/, int32_t /*loseCount*/)
{
    return 0;
}
const MatchManager::SpecialMatchInfo* MatchManager::GetSpecialMatchInfo(int32_t /*matchId*/)
{
    return nullptr;
}
} // namespace game

namespace game
{
int32_t MatchManager::GetWeatherSkillId(eWEATHER weather)
{
    static constexpr int32_t kWeatherSkills[] = {1000000, 1000001, 1000002, 1000003, 1000004, 1000005};
    const int32_t index = static_cast<int32_t>(weather);
    if (index < 0 || index >= static_cast<int32_t>(std::size(kWeatherSkills)))
        brask::RaiseByName("System", "IndexOutOfRangeException", "Index was outside the bounds of the array.");
    return kWeatherSkills[index];
}
} // namespace game
