#pragma once
// GameCenterManager signs the player in to Game Center at start (never on a low device) and
// reports the achievements reached for the player's level, friend count and colosseum value,
// and the leaderboard score. Its 32 achievement ids and the leaderboard id are the app's store
// identifier (the information dictionary's "StoreIdentifier") followed by ".achievement01" …
// ".achievement32" and ".leaderboard".
#include <string>

#include "game/core/Singleton.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
using IdTable = System::Collections::Generic::Dictionary<int32_t, brask::Ref<brask::String>>;
using IdList = System::Collections::Generic::List<brask::Ref<brask::String>>;

class GameCenterManager : public SingletonBehaviour<GameCenterManager>
{
    BRASK_CLASS(GameCenterManager, SingletonBehaviour<GameCenterManager>)
public:
    static constexpr int32_t BOARD_TYPE_LEADERBOARD = 1;
    static constexpr int32_t BOARD_TYPE_ACHIEVEMENT = 2;
    static constexpr int32_t BOARD_TYPE_QUEST = 3;
    // The information dictionary's setting of the app's store identifier, and the value used
    // without it.
    static constexpr const char* c_StoreIdentifierKey = "StoreIdentifier";
    static constexpr const char* c_BuiltInStoreIdentifier = "com.kesto.football";

    brask::Ref<brask::Array<int32_t>> m_AchievementRanks;
    brask::Ref<IdTable> m_AchievementRankIDs;
    brask::Ref<brask::Array<int32_t>> m_AchievementFriends;
    brask::Ref<IdTable> m_AchievementFriendIDs;
    brask::Ref<brask::Array<int32_t>> m_AchievementColosseums;
    brask::Ref<IdTable> m_AchievementColosseumIDs;

    static GameCenterManager* get_Instance() { return SingletonBehaviour<GameCenterManager>::get_Instance(); }

    void Ctor();

    // Achievement n (1 to 32) and the leaderboard, from the store identifier.
    static std::string AchievementID(int32_t n);
    static std::string LeaderboardID();
    static brask::String* get_LEADERBOARD_ID();

    void InitGameCenter();
    bool IsGameCenterSigned();
    void ProcessAuthentication(bool success);
    // The service's achievement lists (IAchievement[], IAchievementDescription[]); only their
    // counts are logged. Nothing in the game loads them.
    using AchievementArray = brask::Array<brask::Ref<brask::Object>>;
    void ProcessLoadedAchievements(AchievementArray* achievements);
    void ProcessLoadedAchievementDescs(AchievementArray* achievements);
    void SetLeaderBoard(brask::String* strID, int64_t value);
    void CheckRankAchievement(int32_t rank, bool bInit);
    void CheckFriendAchievement(int32_t friendCnt);
    void CheckColosseumAchievement(int32_t match);
    IdList* GetRankAchievementID(int32_t rank, bool bAll);
    // The ids of the thresholds reached (all, or only the highest), lowest first.
    static IdList* GetAchievementID(int32_t val, brask::Array<int32_t>* vals, IdTable* ids, bool bAll);

    // The shared answers of the reports.
    static void OnReportProgress(bool success);
    static void OnReportScore(bool success);

private:
    static bool IsLowDevice();
    void Report(int32_t value, brask::Array<int32_t>* vals, IdTable* ids);
};

} // namespace game
