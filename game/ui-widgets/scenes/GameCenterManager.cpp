/*
 * Signs the player in to Game Center and turns a level, friend count or colosseum value into
 * completed achievements. The constructor builds, for each of the three kinds, a descending
 * threshold array and a table from threshold to achievement id. A check passes its pair to Report,
 * which stops unless the player is signed in, collects the ids reached through GetAchievementID
 * and sends each one as complete. The service answers through callbacks that only write to the
 * log.
 */
#include "game/ui-widgets/scenes/GameCenterManager.h"

#include <cstdio>
#include <vector>

#include "game/core/AppSettings.h"
#include "scripting-api/input/Input.h" // iPhone.generation
#include "scripting-api/services/Debug.h"
#include "scripting-api/social/GameCenterPlatform.h"
#include "scripting-api/social/Social.h"

namespace game
{
namespace
{
using KestoEngine::iPhoneGeneration;

// Thresholds in descending order, and the number of the first achievement of each table.
constexpr int32_t kRanks[] = {150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
constexpr int32_t kFriends[] = {30, 25, 20, 15, 10, 5};
// The steps are 5 apart except the last, so a value of 1 already reaches achievement 22. Adding a
// threshold to a table shifts the numbers of those above it and of the tables after it.
constexpr int32_t kColosseums[] = {50, 45, 40, 35, 30, 25, 20, 15, 10, 5, 1};
// Levels 10 to 150 are achievements 1 to 15, friends 5 to 30 are 16 to 21, colosseum 1 to 50
// are 22 to 32; each table numbers from its lowest threshold.
constexpr int32_t kFirstRank = 1, kFirstFriend = 16, kFirstColosseum = 22;
// Reports complete an achievement.
constexpr double kComplete = 100.0;

template <size_t N> brask::Array<int32_t>* Thresholds(const int32_t (&values)[N])
{
    auto* array = brask::Array<int32_t>::New(N);
    for (size_t i = 0; i < N; ++i)
        (*array)[i] = values[i];
    return array;
}

// Numbers run opposite to the array order: the last, lowest threshold gets first. For friends N is
// 6 and first is 16, so 30 at index 0 gets 16 + 5 = 21 and 5 at index 5 gets 16. Thresholds must
// be distinct, as they are the keys.
template <size_t N> IdTable* Ids(const int32_t (&values)[N], int32_t first)
{
    IdTable* ids = IdTable::New();
    for (size_t i = 0; i < N; ++i)
        ids->Add(values[i],
                 brask::String::New(GameCenterManager::AchievementID(first + static_cast<int32_t>(N - 1 - i))));
    return ids;
}

void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

// One callback per kind of report, created at the first report and shared by all later ones.
brask::StaticRef<KestoEngine::BoolAction> s_ProgressCallback;
brask::StaticRef<KestoEngine::BoolAction> s_ScoreCallback;
} // namespace

std::string GameCenterManager::AchievementID(int32_t n)
{
    char digits[8];
    // Pads to two digits, so 7 ends in ".achievement07" and 32 in ".achievement32".
    std::snprintf(digits, sizeof digits, "%02d", n);
    return AppTextSetting(c_StoreIdentifierKey, c_BuiltInStoreIdentifier) + ".achievement" + digits;
}

std::string GameCenterManager::LeaderboardID()
{
    return AppTextSetting(c_StoreIdentifierKey, c_BuiltInStoreIdentifier) + ".leaderboard";
}

brask::String* GameCenterManager::get_LEADERBOARD_ID()
{
    return brask::String::New(LeaderboardID());
}

// Each array and its table come from the same constant, so every threshold has an id. The
// achievement ids are fixed here, while the leaderboard id is put together again at each request.
void GameCenterManager::Ctor()
{
    m_AchievementRanks = Thresholds(kRanks);
    m_AchievementRankIDs = Ids(kRanks, kFirstRank);
    m_AchievementFriends = Thresholds(kFriends);
    m_AchievementFriendIDs = Ids(kFriends, kFirstFriend);
    m_AchievementColosseums = Thresholds(kColosseums);
    m_AchievementColosseumIDs = Ids(kColosseums, kFirstColosseum);
}

bool GameCenterManager::IsLowDevice()
{
    switch (KestoEngine::iPhone::get_generation())
    {
        case iPhoneGeneration::iPhone:
        case iPhoneGeneration::iPhone3G:
        case iPhoneGeneration::iPhone3GS:
        case iPhoneGeneration::iPodTouch1Gen:
        case iPhoneGeneration::iPodTouch2Gen:
        case iPhoneGeneration::iPodTouch3Gen:
        case iPhoneGeneration::iPad1Gen:
        case iPhoneGeneration::iPhone4:
        case iPhoneGeneration::iPad2Gen:
        case iPhoneGeneration::iPhone4S:
        case iPhoneGeneration::iPadMini1Gen: return true;
        // A generation not listed above, newer ones included, counts as capable.
        default: return false;
    }
}

// A low device leaves before the banner setting and the sign-in request. A player who is already
// authenticated is not asked again.
void GameCenterManager::InitGameCenter()
{
    if (IsLowDevice())
        return;
    KestoEngine::SocialPlatforms::GameCenter::GameCenterPlatform::ShowDefaultAchievementCompletionBanner(true);
    KestoEngine::SocialPlatforms::ILocalUser* user = KestoEngine::Social::get_localUser();
    if (user->get_authenticated())
        return;
    // The result arrives later in ProcessAuthentication. It is only logged there, since reports
    // ask the local user for the signed-in state each time.
    user->Authenticate(KestoEngine::BoolAction::Create(this, "ProcessAuthentication"));
}

bool GameCenterManager::IsGameCenterSigned()
{
    return KestoEngine::Social::get_localUser()->get_authenticated();
}

void GameCenterManager::ProcessAuthentication(bool success)
{
    Log(success ? "Authenticated" : "Failed to authenticate");
}

void GameCenterManager::ProcessLoadedAchievements(AchievementArray* achievements)
{
    // A null list and an empty one are logged alike, and the null test must come first.
    if (achievements == nullptr || achievements->Length() == 0)
        Log("Error: no achievements found");
    else
        Log("Got " + std::to_string(achievements->Length()) + " achievements");
}

void GameCenterManager::ProcessLoadedAchievementDescs(AchievementArray* achievements)
{
    if (achievements == nullptr || achievements->Length() == 0)
        Log("Error: no achievement descs found");
    else
        Log("Got " + std::to_string(achievements->Length()) + " achievement descs");
}

// Shared by all achievement reports, so the line cannot tell which id it answers for.
void GameCenterManager::OnReportProgress(bool success)
{
    Log(success ? "Successfully reported achievement progress" : "Failed to report achievement");
}

void GameCenterManager::OnReportScore(bool success)
{
    Log(success ? "SetLeaderBoard Success " : "SetLeaderBoard fail ");
}

void GameCenterManager::SetLeaderBoard(brask::String* strID, int64_t value)
{
    // The text form is only for the log line, with null shown as empty; the service is given strID
    // itself.
    const std::string id = strID != nullptr ? strID->ToUTF8() : std::string();
    Log("Got " + id + "  " + std::to_string(value) + " SetLeaderBoard descs");
    // The method is named by a string that repeats the one in Register, so a rename has to change
    // both.
    if (s_ScoreCallback.Get() == nullptr)
        s_ScoreCallback = KestoEngine::BoolAction::CreateStatic(StaticClass(), "OnReportScore");
    KestoEngine::Social::ReportScore(value, strID, s_ScoreCallback.Get());
}

// With val 37 and the level table, 30, 20 and 10 are reached: bAll gives achievements 1, 2, 3 in
// that order, and without it only 3. A value below the lowest threshold, or a null array or table,
// gives an empty list, never null.
IdList* GameCenterManager::GetAchievementID(int32_t val, brask::Array<int32_t>* vals, IdTable* ids, bool bAll)
{
    IdList* result = IdList::New();
    if (vals == nullptr || ids == nullptr)
        return result;
    // Walked from the highest threshold; handed back from the lowest.
    std::vector<brask::Ref<brask::String>> reached;
    for (int32_t threshold : *vals)
    {
        if (threshold > val)
            continue;
        brask::Ref<brask::String> id;
        if (ids->TryGetValue(threshold, id))
            reached.push_back(id);
        // The first threshold reached is the highest only because the arrays are in descending
        // order.
        if (!bAll)
            break;
    }
    for (auto it = reached.rbegin(); it != reached.rend(); ++it)
        result->Add(*it);
    return result;
}

IdList* GameCenterManager::GetRankAchievementID(int32_t rank, bool bAll)
{
    return GetAchievementID(rank, m_AchievementRanks.Get(), m_AchievementRankIDs.Get(), bAll);
}

// Sends everything reached, not just what is new: nothing here remembers earlier reports, so a
// level of 25 sends achievements 1 and 2 at every check.
void GameCenterManager::Report(int32_t value, brask::Array<int32_t>* vals, IdTable* ids)
{
    // Tested before any other work, so a signed-out player, or one on a low device who was never
    // asked to sign in, costs only this call.
    if (!IsGameCenterSigned())
        return;
    if (s_ProgressCallback.Get() == nullptr)
        s_ProgressCallback = KestoEngine::BoolAction::CreateStatic(StaticClass(), "OnReportProgress");
    brask::Ref<IdList> reached = GetAchievementID(value, vals, ids, true);
    for (int32_t i = 0; i < reached->get_Count(); ++i)
        KestoEngine::Social::ReportProgress(reached->get_Item(i).Get(), kComplete, s_ProgressCallback.Get());
}

void GameCenterManager::CheckRankAchievement(int32_t rank, bool)
{
    Report(rank, m_AchievementRanks.Get(), m_AchievementRankIDs.Get());
}

void GameCenterManager::CheckFriendAchievement(int32_t friendCnt)
{
    Report(friendCnt, m_AchievementFriends.Get(), m_AchievementFriendIDs.Get());
}

// For example, 12 reaches 1, 5 and 10 and so reports achievements 22, 23 and 24.
void GameCenterManager::CheckColosseumAchievement(int32_t match)
{
    Report(match, m_AchievementColosseums.Get(), m_AchievementColosseumIDs.Get());
}

void GameCenterManager::Register(brask::ClassBuilder<GameCenterManager>& c)
{
    using Self = GameCenterManager;
    // For the methods that take no instance; the two report callbacks need it because they are
    // created with CreateStatic.
    constexpr uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
    c.Name("", "GameCenterManager")
        .Constructor(&Self::Ctor)
        .Field("m_AchievementRanks", &Self::m_AchievementRanks, BRASK_FIELD_PRIVATE)
        .Field("m_AchievementRankIDs", &Self::m_AchievementRankIDs, BRASK_FIELD_PRIVATE)
        .Field("m_AchievementFriends", &Self::m_AchievementFriends, BRASK_FIELD_PRIVATE)
        .Field("m_AchievementFriendIDs", &Self::m_AchievementFriendIDs, BRASK_FIELD_PRIVATE)
        .Field("m_AchievementColosseums", &Self::m_AchievementColosseums, BRASK_FIELD_PRIVATE)
        .Field("m_AchievementColosseumIDs", &Self::m_AchievementColosseumIDs, BRASK_FIELD_PRIVATE)
        .Method("get_LEADERBOARD_ID", &Self::get_LEADERBOARD_ID, kStatic)
        .Method("InitGameCenter", &Self::InitGameCenter)
        .Method("IsGameCenterSigned", &Self::IsGameCenterSigned)
        .Method("ProcessAuthentication", &Self::ProcessAuthentication)
        .Method("ProcessLoadedAchievements", &Self::ProcessLoadedAchievements)
        .Method("ProcessLoadedAchievementDescs", &Self::ProcessLoadedAchievementDescs)
        .Method("SetLeaderBoard", &Self::SetLeaderBoard)
        .Method("CheckRankAchievement", &Self::CheckRankAchievement)
        .Method("CheckFriendAchievement", &Self::CheckFriendAchievement)
        .Method("CheckColosseumAchievement", &Self::CheckColosseumAchievement)
        .Method("GetRankAchievementID", &Self::GetRankAchievementID)
        .Method("GetAchievementID", &Self::GetAchievementID, kStatic)
        .Method("OnReportProgress", &Self::OnReportProgress, kStatic)
        .Method("OnReportScore", &Self::OnReportScore, kStatic);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGameCenterManagerClasses()
{
    brask::ClassOf<GameCenterManager>();
}
} // namespace game
