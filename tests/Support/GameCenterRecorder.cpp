/*
 * Swaps the invoker of chosen script methods for one recording body, which turns the arguments
 * into text by parameter class and passes them to Record. Record is also the entry for calls the
 * tests add themselves: it stores the call under the mutex, then runs the observer with the mutex
 * released. Calls, Clear and SetObserver take the same mutex, so they can run while other threads
 * record. Install has to come first, because a method called before it still goes to its earlier
 * invoker.
 */
#include "tests/Support/GameCenterRecorder.h"

#include <cstdio>
#include <mutex>

#include "scripting-api/social/GameCenterPlatform.h"
#include "stand-ins/brask/BraskApi.h"

namespace gamecenter_record
{
namespace
{
using namespace KestoEngine::SocialPlatforms::GameCenter;

// Allocated once and never destroyed, like the list and the observer below, so a thread still
// recording while the process exits doesn't meet a destroyed object.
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

std::function<void(const Call&)>& Observer()
{
    static auto* observer = new std::function<void(const Call&)>();
    return *observer;
}

// Six significant digits at most, without trailing zeros: 50.0 gives "50" and 33.3333333 gives
// "33.3333".
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Image(BraskObject* object)
{
    auto* image = reinterpret_cast<KestoEngine::Texture2D*>(object);
    if (image == nullptr)
        return "null";
    return std::to_string(image->get_width()) + "x" + std::to_string(image->get_height());
}

// An empty array gives "[]" and a null one "null", so a test can tell them apart.
template <class T> std::string Elements(BraskObject* object)
{
    auto* array = reinterpret_cast<brask::Array<T>*>(object);
    if (array == nullptr)
        return "null";
    std::string text = "[";
    for (uintptr_t i = 0; i < array->Length(); ++i)
        text += (i > 0 ? ", " : "") + Describe(array->Data()[i]);
    return text + "]";
}

// One argument as text, by its parameter's class.
std::string Argument(const BraskType* type, void* arg)
{
    // Value types arrive as a pointer to the value and are dereferenced; strings, arrays and
    // textures arrive as the object pointer itself.
    BraskClass* k = type->klass;
    if (k == brask::ClassOf<int32_t>())
        return std::to_string(*static_cast<int32_t*>(arg));
    if (k == brask::ClassOf<uint32_t>())
        return std::to_string(*static_cast<uint32_t*>(arg));
    if (k == brask::ClassOf<bool>())
        return *static_cast<bool*>(arg) ? "true" : "false";
    if (k == brask::ClassOf<brask::String>())
        return Text(static_cast<brask::String*>(static_cast<brask::Object*>(arg)));
    if (k == GcUserProfileData::StaticClass())
        return Describe(*static_cast<GcUserProfileData*>(arg));
    if (k == GcAchievementDescriptionData::StaticClass())
        return Describe(*static_cast<GcAchievementDescriptionData*>(arg));
    if (k == GcScoreData::StaticClass())
        return Describe(*static_cast<GcScoreData*>(arg));
    if (k == brask::ClassOf<brask::Array<GcAchievementData>>())
        return Elements<GcAchievementData>(static_cast<BraskObject*>(arg));
    if (k == brask::ClassOf<brask::Array<GcScoreData>>())
        return Elements<GcScoreData>(static_cast<BraskObject*>(arg));
    // Whatever no branch above matched is read as a texture, so redirecting a method with another
    // kind of parameter needs a branch for it first.
    return Image(static_cast<BraskObject*>(arg));
}

// Stands in for each redirected method. The target object is ignored, so calls on two leaderboards
// look alike in the record, and the caller gets null back as the result.
BraskObject* RecordingBody(const BraskMethod* method, void*, void** args)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < method->params.size(); ++i)
        texts.push_back(Argument(method->params[i], args[i]));
    const bool board = method->klass == GcLeaderboard::StaticClass();
    Record((board ? "GcLeaderboard." : "") + method->name, std::move(texts));
    return nullptr;
}

constexpr const char* kPlatformAnswers[] = {
    "AuthenticateCallbackWrapper",
    "ClearFriends",
    "SetFriends",
    "SetFriendImage",
    "TriggerFriendsCallbackWrapper",
    "ClearUsers",
    "SetUser",
    "SetUserImage",
    "TriggerUsersCallbackWrapper",
    "ClearAchievementDescriptions",
    "SetAchievementDescription",
    "SetAchievementDescriptionImage",
    "TriggerAchievementDescriptionCallback",
    "AchievementCallbackWrapper",
    "ProgressCallbackWrapper",
    "TriggerResetAchievementCallback",
    "ScoreCallbackWrapper",
    "ScoreLoaderCallbackWrapper",
    "LeaderboardCallbackWrapper",
};
constexpr const char* kBoardAnswers[] = {"SetScores", "SetLocalScore", "SetMaxRange", "SetTitle"};

// Matches on the name alone: overloads sharing it are all redirected, and a name the class doesn't
// have changes nothing.
void Redirect(BraskClass* klass, const char* name)
{
    for (BraskMethod* method : klass->methods)
        if (method->name == name)
            method->invoker = &RecordingBody;
}
} // namespace

void Install()
{
    // The static's initialiser does the work, so later calls, even concurrent ones, don't redirect
    // again.
    static const bool installed = [] {
        for (const char* name : kPlatformAnswers)
            Redirect(GameCenterPlatform::StaticClass(), name);
        for (const char* name : kBoardAnswers)
            Redirect(GcLeaderboard::StaticClass(), name);
        return true;
    }();
    (void)installed;
}

std::vector<Call> Calls()
{
    // The copy is made while the lock is held, so the caller's list stays as it was when more
    // calls arrive.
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
    // Thread id and attachment are read here because Record runs on the thread that made the call.
    Call call{std::move(name), std::move(args), std::this_thread::get_id(), brask_thread_current() != nullptr};
    std::function<void(const Call&)> observer;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        List().push_back(call);
        // Copied out so it can run after the lock is released: the mutex isn't recursive, and an
        // observer may call Calls or Clear. One that calls Record is itself called again and must
        // end that recursion.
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

std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : "null";
}

std::string Describe(const GcUserProfileData& d)
{
    // A user "Ann" with id "7", friend flag 1 and no image reads "Ann/7/1/null"; an image shows as
    // its size, such as "64x64".
    return Text(d.userName.Get()) + "/" + Text(d.userID.Get()) + "/" + std::to_string(d.isFriend) + "/" +
           Image(reinterpret_cast<BraskObject*>(d.image.Get()));
}

std::string Describe(const GcAchievementDescriptionData& d)
{
    return Text(d.m_Identifier.Get()) + "/" + Text(d.m_Title.Get()) + "/" +
           Image(reinterpret_cast<BraskObject*>(d.m_Image.Get())) + "/" + Text(d.m_AchievedDescription.Get()) + "/" +
           Text(d.m_UnachievedDescription.Get()) + "/" + std::to_string(d.m_Hidden) + "/" + std::to_string(d.m_Points);
}

std::string Describe(const GcAchievementData& d)
{
    return Text(d.m_Identifier.Get()) + "/" + Number(d.m_PercentCompleted) + "/" + std::to_string(d.m_Completed) + "/" +
           std::to_string(d.m_Hidden) + "/" + std::to_string(d.m_LastReportedDate);
}

std::string Describe(const GcScoreData& d)
{
    return Text(d.m_Category.Get()) + "/" + std::to_string(d.m_ValueLow) + "/" + std::to_string(d.m_ValueHigh) + "/" +
           std::to_string(d.m_Date) + "/" + Text(d.m_FormattedValue.Get()) + "/" + Text(d.m_PlayerID.Get()) + "/" +
           std::to_string(d.m_Rank);
}
} // namespace gamecenter_record
