#include "scripting-api/social/GameCenterPlatform.h"

#include <cstdio>
#include <mutex>

#include "stand-ins/brask/BraskApi.h"

namespace gamecenter_record
{
namespace
{
std::mutex& Mutex()
{
    static auto* mutex = new std::mutex();
    return *mutex;
}

std::vector<Call>& List()
{
    static auto* calls = new std::vector<Call>();
    return *calls;
}

BannerSwitch s_BannerSwitch = nullptr;
std::function<void(const Call&)>& Observer()
{
    static auto* observer = new std::function<void(const Call&)>();
    return *observer;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Image(KestoEngine::Texture2D* image)
{
    if (image == nullptr)
        return "null";
    return std::to_string(image->get_width()) + "x" + std::to_string(image->get_height());
}

template <class T> std::string Elements(brask::Array<T>* array)
{
    if (array == nullptr)
        return "null";
    std::string text = "[";
    for (uintptr_t i = 0; i < array->Length(); ++i)
        text += (i > 0 ? ", " : "") + Describe(array->Data()[i]);
    return text + "]";
}
} // namespace

std::vector<Call> Calls()
{
    std::lock_guard<std::mutex> lock(Mutex());
    return List();
}

void Clear()
{
    std::lock_guard<std::mutex> lock(Mutex());
    List().clear();
}

void Record(std::string name, std::vector<std::string> args)
{
    Call call{std::move(name), std::move(args), std::this_thread::get_id(), brask_thread_current() != nullptr};
    std::function<void(const Call&)> observer;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        List().push_back(call);
        observer = Observer();
    }
    if (observer)
        observer(call);
}

void SetObserver(std::function<void(const Call&)> observer)
{
    std::lock_guard<std::mutex> lock(Mutex());
    Observer() = std::move(observer);
}

void SetBannerSwitch(BannerSwitch bannerSwitch)
{
    s_BannerSwitch = bannerSwitch;
}

std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : "null";
}

std::string Describe(const KestoEngine::SocialPlatforms::GameCenter::GcUserProfileData& d)
{
    return Text(d.userName.Get()) + "/" + Text(d.userID.Get()) + "/" + std::to_string(d.isFriend) + "/" +
           Image(d.image.Get());
}

std::string Describe(const KestoEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData& d)
{
    return Text(d.m_Identifier.Get()) + "/" + Text(d.m_Title.Get()) + "/" + Image(d.m_Image.Get()) + "/" +
           Text(d.m_AchievedDescription.Get()) + "/" + Text(d.m_UnachievedDescription.Get()) + "/" +
           std::to_string(d.m_Hidden) + "/" + std::to_string(d.m_Points);
}

std::string Describe(const KestoEngine::SocialPlatforms::GameCenter::GcAchievementData& d)
{
    return Text(d.m_Identifier.Get()) + "/" + Number(d.m_PercentCompleted) + "/" + std::to_string(d.m_Completed) + "/" +
           std::to_string(d.m_Hidden) + "/" + std::to_string(d.m_LastReportedDate);
}

std::string Describe(const KestoEngine::SocialPlatforms::GameCenter::GcScoreData& d)
{
    return Text(d.m_Category.Get()) + "/" + std::to_string(d.m_ValueLow) + "/" + std::to_string(d.m_ValueHigh) + "/" +
           std::to_string(d.m_Date) + "/" + Text(d.m_FormattedValue.Get()) + "/" + Text(d.m_PlayerID.Get()) + "/" +
           std::to_string(d.m_Rank);
}

namespace detail
{
std::string Arg(int32_t v)
{
    return std::to_string(v);
}
std::string Arg(bool v)
{
    return v ? "true" : "false";
}
std::string Arg(KestoEngine::Texture2D* image)
{
    return Image(image);
}
template <class T> std::string ArgArray(brask::Array<T>* array)
{
    return Elements(array);
}
} // namespace detail
} // namespace gamecenter_record

namespace KestoEngine::SocialPlatforms::GameCenter
{
namespace
{
using gamecenter_record::Describe;
using gamecenter_record::Record;
using gamecenter_record::detail::Arg;
using gamecenter_record::detail::ArgArray;
constexpr uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
} // namespace

void GameCenterPlatform::ShowDefaultAchievementCompletionBanner(bool value)
{
    Record("ShowDefaultAchievementCompletionBanner", {Arg(value)});
    if (gamecenter_record::s_BannerSwitch != nullptr)
        gamecenter_record::s_BannerSwitch(value);
}

void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result)
{
    Record("AuthenticateCallbackWrapper", {Arg(result)});
}
void GameCenterPlatform::ClearFriends(int32_t count)
{
    Record("ClearFriends", {Arg(count)});
}
void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t index)
{
    Record("SetFriends", {Describe(data), Arg(index)});
}
void GameCenterPlatform::SetFriendImage(Texture2D* image, int32_t index)
{
    Record("SetFriendImage", {Arg(image), Arg(index)});
}
void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result)
{
    Record("TriggerFriendsCallbackWrapper", {Arg(result)});
}
void GameCenterPlatform::ClearUsers(int32_t count)
{
    Record("ClearUsers", {Arg(count)});
}
void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t index)
{
    Record("SetUser", {Describe(data), Arg(index)});
}
void GameCenterPlatform::SetUserImage(Texture2D* image, int32_t index)
{
    Record("SetUserImage", {Arg(image), Arg(index)});
}
void GameCenterPlatform::TriggerUsersCallbackWrapper()
{
    Record("TriggerUsersCallbackWrapper", {});
}
void GameCenterPlatform::ClearAchievementDescriptions(int32_t count)
{
    Record("ClearAchievementDescriptions", {Arg(count)});
}
void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t index)
{
    Record("SetAchievementDescription", {Describe(data), Arg(index)});
}
void GameCenterPlatform::SetAchievementDescriptionImage(Texture2D* image, int32_t index)
{
    Record("SetAchievementDescriptionImage", {Arg(image), Arg(index)});
}
void GameCenterPlatform::TriggerAchievementDescriptionCallback()
{
    Record("TriggerAchievementDescriptionCallback", {});
}
void GameCenterPlatform::AchievementCallbackWrapper(brask::Array<GcAchievementData>* achievements)
{
    Record("AchievementCallbackWrapper", {ArgArray(achievements)});
}
void GameCenterPlatform::ProgressCallbackWrapper(bool success)
{
    Record("ProgressCallbackWrapper", {Arg(success)});
}
void GameCenterPlatform::TriggerResetAchievementCallback(bool success)
{
    Record("TriggerResetAchievementCallback", {Arg(success)});
}
void GameCenterPlatform::ScoreCallbackWrapper(bool success)
{
    Record("ScoreCallbackWrapper", {Arg(success)});
}
void GameCenterPlatform::ScoreLoaderCallbackWrapper(brask::Array<GcScoreData>* scores)
{
    Record("ScoreLoaderCallbackWrapper", {ArgArray(scores)});
}
void GameCenterPlatform::LeaderboardCallbackWrapper(bool success)
{
    Record("LeaderboardCallbackWrapper", {Arg(success)});
}

void GameCenterPlatform::Register(brask::ClassBuilder<GameCenterPlatform>& c)
{
    using Self = GameCenterPlatform;
    c.Name("KestoEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", brask::kEngineImage)
        .Method("ShowDefaultAchievementCompletionBanner", &Self::ShowDefaultAchievementCompletionBanner, kStatic)
        .Method("AuthenticateCallbackWrapper", &Self::AuthenticateCallbackWrapper, kStatic)
        .Method("ClearFriends", &Self::ClearFriends, kStatic)
        .Method("SetFriends", &Self::SetFriends, kStatic)
        .Method("SetFriendImage", &Self::SetFriendImage, kStatic)
        .Method("TriggerFriendsCallbackWrapper", &Self::TriggerFriendsCallbackWrapper, kStatic)
        .Method("ClearUsers", &Self::ClearUsers, kStatic)
        .Method("SetUser", &Self::SetUser, kStatic)
        .Method("SetUserImage", &Self::SetUserImage, kStatic)
        .Method("TriggerUsersCallbackWrapper", &Self::TriggerUsersCallbackWrapper, kStatic)
        .Method("ClearAchievementDescriptions", &Self::ClearAchievementDescriptions, kStatic)
        .Method("SetAchievementDescription", &Self::SetAchievementDescription, kStatic)
        .Method("SetAchievementDescriptionImage", &Self::SetAchievementDescriptionImage, kStatic)
        .Method("TriggerAchievementDescriptionCallback", &Self::TriggerAchievementDescriptionCallback, kStatic)
        .Method("AchievementCallbackWrapper", &Self::AchievementCallbackWrapper, kStatic)
        .Method("ProgressCallbackWrapper", &Self::ProgressCallbackWrapper, kStatic)
        .Method("TriggerResetAchievementCallback", &Self::TriggerResetAchievementCallback, kStatic)
        .Method("ScoreCallbackWrapper", &Self::ScoreCallbackWrapper, kStatic)
        .Method("ScoreLoaderCallbackWrapper", &Self::ScoreLoaderCallbackWrapper, kStatic)
        .Method("LeaderboardCallbackWrapper", &Self::LeaderboardCallbackWrapper, kStatic);
}
BRASK_REGISTER_AT_STARTUP(GameCenterPlatform)

void GcLeaderboard::SetScores(brask::Array<GcScoreData>* scores)
{
    Record("GcLeaderboard.SetScores", {ArgArray(scores)});
}
void GcLeaderboard::SetLocalScore(GcScoreData score)
{
    Record("GcLeaderboard.SetLocalScore", {Describe(score)});
}
void GcLeaderboard::SetMaxRange(uint32_t maxRange)
{
    Record("GcLeaderboard.SetMaxRange", {std::to_string(maxRange)});
}
void GcLeaderboard::SetTitle(brask::String* title)
{
    Record("GcLeaderboard.SetTitle", {gamecenter_record::Text(title)});
}

void GcLeaderboard::Register(brask::ClassBuilder<GcLeaderboard>& c)
{
    using Self = GcLeaderboard;
    c.Name("KestoEngine.SocialPlatforms.GameCenter", "GcLeaderboard", brask::kEngineImage)
        .Method("SetScores", &Self::SetScores)
        .Method("SetLocalScore", &Self::SetLocalScore)
        .Method("SetMaxRange", &Self::SetMaxRange)
        .Method("SetTitle", &Self::SetTitle);
}
BRASK_REGISTER_AT_STARTUP(GcLeaderboard)
} // namespace KestoEngine::SocialPlatforms::GameCenter
