// Achievement descriptions and their images, achievements and progress reports, resets and the
// completion banner, score reports and loads, leaderboard objects and the two platform screens.
#include <cstdio>
#include <map>
#include <mutex>

#include "External/GameKit/GameCenter.h"
#include "External/GameKit/GameCenterInternal.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingThreadAttach.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "scripting-api/social/GameCenterRecords.h"
#include "stand-ins/brask/BraskApi.h"

// The engine's root view controller, which the player's shell defines; absent in a program
// without the shell, where the screens have nothing to show over.
__attribute__((weak)) UIViewController* KestoGetGLViewController();

namespace GameCenter
{
// Atomic because ReportFromCache also reads it on completion threads. The value is copied into an
// achievement when ReportFromCache creates it, so a later change does not reach achievements
// already in the cache.
std::atomic<bool> GcAchievement::s_ShowBanner{false};

namespace
{
using KestoEngine::SocialPlatforms::GameCenter::GcAchievementData;
using KestoEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData;
using KestoEngine::SocialPlatforms::GameCenter::GcScoreData;

// Completions run on several threads: the cache is locked and each descriptions load counts its
// images on an atomic of its own, so no report is lost and no load misses its end, also with two
// loads out at once.
std::mutex s_CacheMutex;
// Null means that no list has been cached yet, which differs from an empty map: ReportProgress
// builds the cache only while this is null, and ReportFromCache does nothing without it. Hold
// s_CacheMutex for each access to the pointer or the map.
std::unique_ptr<std::map<std::string, std::shared_ptr<GKAchievement>>> s_AchievementCache;

// Absent text becomes a null script string, so scripts can tell it from text that is present but
// empty.
brask::String* NewText(const OptionalText& text)
{
    return text ? brask::String::New(*text) : nullptr;
}

template <class Record> brask::Array<Record>* NewArray(size_t length)
{
    return brask::Array<Record>::New(length);
}

// The format must take one int and then three strings, in that order, because nothing checks it
// against the arguments. snprintf cuts the line at 511 characters plus the terminator, so a long
// name shortens the log line and cannot overrun the buffer.
std::string Printf(const char* format, int index, const std::string& a, const std::string& b, const std::string& c)
{
    char line[512];
    std::snprintf(line, sizeof line, format, index, a.c_str(), b.c_str(), c.c_str());
    return line;
}

// The outcome reaches the script side as 1 for success and 0 for an error.
void Report(const std::shared_ptr<GKAchievement>& achievement)
{
    achievement->reportAchievementWithCompletionHandler(
        [](NSErrorPtr error) { TriggerCallbackOnMainThread("ProgressCallbackWrapper", error == nullptr ? 1 : 0); });
}

// Under no lock: the report from the cache, which must exist.
void ReportFromCache(const std::string& identifier, double percent)
{
    // Chosen under the lock but sent after it is released: std::mutex is not recursive, so a
    // completion that ran at once and came back to the cache would otherwise deadlock.
    std::shared_ptr<GKAchievement> toReport;
    {
        std::lock_guard<std::mutex> lock(s_CacheMutex);
        if (s_AchievementCache == nullptr)
            return;
        auto found = s_AchievementCache->find(identifier);
        if (found == s_AchievementCache->end())
        {
            // An achievement the cache does not know is created and cached with its percentage
            // before the report is sent, so the next call for the same identifier compares against
            // this value.
            toReport = GKAchievement::initWithIdentifier(identifier);
            toReport->percentComplete = percent;
            toReport->showsCompletionBanner = GcAchievement::s_ShowBanner;
            (*s_AchievementCache)[identifier] = toReport;
        }
        else if (found->second->percentComplete < 100.0 && found->second->percentComplete < percent)
        {
            // Progress only moves up. With 40 cached, a report of 60 stores 60 and is sent; a
            // following 60 or 30 leaves toReport null and answers 0 without contacting the
            // service. The same happens to any report once 100 is cached.
            found->second->percentComplete = percent;
            toReport = found->second;
        }
    }
    if (toReport != nullptr)
        Report(toReport);
    else
        TriggerCallbackOnMainThread("ProgressCallbackWrapper", 0);
}

// Flattens a score into the record the script side reads. Both the score list and the local
// player's score go through here, so a changed field reaches both.
GcScoreData ScoreRecord(const GKScore& score)
{
    GcScoreData record{};
    record.m_Category = NewText(score.category);
    // The 64-bit value travels as two 32-bit halves. Going through unsigned keeps the bit pattern:
    // 4294967298 gives low 2 and high 1, and -1 gives -1 in both halves. The reader has to treat
    // the low half as unsigned when joining them.
    const auto value = static_cast<uint64_t>(score.value);
    record.m_ValueLow = static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFFu));
    record.m_ValueHigh = static_cast<int32_t>(static_cast<uint32_t>(value >> 32));
    record.m_Date = static_cast<int32_t>(score.date);
    record.m_FormattedValue = NewText(score.formattedValue);
    record.m_PlayerID = NewText(score.playerID);
    record.m_Rank = static_cast<int32_t>(score.rank);
    return record;
}

// Calls the script leaderboard's instance method `name` with one prepared argument.
template <class Add> void CallLeaderboard(ScriptingObject* leaderboard, const char* name, Add&& add, bool checked)
{
    // Callers pass the handle's target unchecked, so a null object ends the call here.
    if (leaderboard == nullptr)
        return;
    // The method is looked up on the object's own class at each call; a class without such a
    // method skips that one value and the other setters still run.
    ScriptingInvocation invocation(scripting_object_get_class(leaderboard), name);
    if (invocation.method.IsNull())
        return;
    invocation.object = leaderboard;
    // The callback adds the single argument. It runs before this function returns, so it may refer
    // to the caller's locals.
    add(invocation);
    if (checked)
        invocation.InvokeChecked();
    else
        invocation.Invoke();
}

// Serves two kinds of request. For a leaderboard object the results are pushed into the script
// object through its setters, then LeaderboardCallbackWrapper reports 1 or 0. Otherwise
// scriptLeaderboard is unused and the scores go as one array to ScoreLoaderCallbackWrapper.
void PerformLoadScores(const std::shared_ptr<GKLeaderboard>& board, uint32_t scriptLeaderboard,
                       bool isLeaderboardObject)
{
    // The completion holds a share of the board because it reads the local score, range and title
    // after this function has returned. For GcScore::LoadScores no other owner is left by then.
    board->loadScoresWithCompletionHandler(
        [board, scriptLeaderboard, isLeaderboardObject](std::optional<std::vector<std::shared_ptr<GKScore>>> scores,
                                                        NSErrorPtr error) {
            // The completion may arrive on a thread the script domain does not know, so it
            // attaches before making any script object. Being declared first, it is also destroyed
            // last, after the array's Ref.
            ScopedThreadAttach attach(CurrentDomain(), ScopedThreadAttach::WhenFull::WaitForEntry);
            // An error or a missing list counts as zero scores, so the plain score loader receives
            // an empty array and not null.
            const size_t count = error == nullptr && scores ? scores->size() : 0;
            brask::Ref<brask::Array<GcScoreData>> array = NewArray<GcScoreData>(count);
            if (error != nullptr)
            {
                Log("Failed to load scores " + ErrorText(error) + "\n");
                if (isLeaderboardObject)
                    TriggerCallbackOnMainThread("LeaderboardCallbackWrapper", 0);
            }
            else
            {
                for (size_t i = 0; i < count; ++i)
                {
                    const GKScore& score = *(*scores)[i];
                    // Absent text is replaced before formatting, since Printf needs real strings
                    // for its three string arguments.
                    Log(Printf("Nr %d: %s - %s - %s\n", static_cast<int>(i), score.playerID.value_or("(null)"),
                               score.formattedValue.value_or("(null)"), score.dateDescription()));
                    array->Data()[i] = ScoreRecord(score);
                }
                if (isLeaderboardObject)
                {
                    // The handle is resolved only now, when the scores are there, and not when the
                    // load began. If the target is null, CallLeaderboard skips each setter and the
                    // closing callback still goes out.
                    ScriptingObject* self = scripting_gchandle_get_target(scriptLeaderboard);
                    auto* arrayObject = reinterpret_cast<ScriptingArray*>(array.Get());
                    // Only a method of exactly one parameter receives the scores.
                    CallLeaderboard(
                        self, "SetScores", [&](ScriptingInvocation& i) { i.AddArray(arrayObject); }, true);
                    // Without a local score SetLocalScore is not called at all, so the script
                    // object keeps what it held before.
                    if (board->localPlayerScore != nullptr)
                    {
                        // Passed by address, so the record has to stay alive until the call
                        // returns.
                        GcScoreData local = ScoreRecord(*board->localPlayerScore);
                        CallLeaderboard(
                            self, "SetLocalScore", [&](ScriptingInvocation& i) { i.AddStruct(&local); }, false);
                    }
                    const auto maxRange = static_cast<uint32_t>(board->maxRange);
                    // The value is boxed as an unsigned 32-bit integer, and the setter is handed
                    // the address of the number inside the box, not the box itself.
                    BraskObject* boxed = brask_value_box(brask::ClassOf<uint32_t>(), &maxRange);
                    CallLeaderboard(
                        self, "SetMaxRange", [&](ScriptingInvocation& i) { i.AddStruct(brask_object_unbox(boxed)); },
                        false);
                    // A board without a title passes null to SetTitle, so the call is made either
                    // way.
                    auto* title = reinterpret_cast<ScriptingObject*>(NewText(board->title));
                    CallLeaderboard(
                        self, "SetTitle", [&](ScriptingInvocation& i) { i.AddObject(title); }, false);
                    // Sent last, after scores, local score, range and title have been handed over,
                    // so that a script reacting to it finds the leaderboard filled.
                    TriggerCallbackOnMainThread("LeaderboardCallbackWrapper", 1);
                }
            }
            // Reached after success and failure alike; a failed load shows up here as an array of
            // length 0.
            if (!isLeaderboardObject)
                InvokeGameCenterCallback("ScoreLoaderCallbackWrapper", reinterpret_cast<ScriptingArray*>(array.Get()));
        });
}

// Presents the achievements screen and acts as its delegate. Show stores the screen, and the
// delegate call drops it when the player is done. The screen gets a plain pointer to this object,
// which therefore has to outlive it.
class AchievementWrapper : public GKAchievementViewControllerDelegate
{
public:
    void Show()
    {
        // A weak function that nobody defines has a null address, so the address is tested before
        // the call; calling it undefined would jump to null.
        if (!Resolved(&GameKitClasses::achievementViewController) || KestoGetGLViewController == nullptr)
            return;
        // The instance comes from the class found at run time. If it is not of the expected type
        // the cast gives null, and nothing is presented.
        auto screen = std::dynamic_pointer_cast<GKAchievementViewController>(
            Classes().achievementViewController->createInstance());
        UIViewController* root = KestoGetGLViewController();
        if (screen == nullptr || root == nullptr)
            return;
        screen->achievementDelegate = this;
        // Keeps a share of the screen for as long as it is shown.
        m_Screen = screen;
        root->presentViewController(screen, true, {});
    }
    void achievementViewControllerDidFinish(GKAchievementViewController* controller) override
    {
        // The member is emptied first while the local share keeps the screen alive to the end of
        // this method. The controller is a plain pointer, so releasing the last share before the
        // dismissal could leave it dangling.
        std::shared_ptr<GKAchievementViewController> keep = std::move(m_Screen);
        if (controller != nullptr)
            controller->dismissViewControllerAnimated(true, {});
    }

private:
    std::shared_ptr<GKAchievementViewController> m_Screen;
};

// The leaderboard counterpart of AchievementWrapper, with the same lifetime rule: it is the
// screen's delegate through a plain pointer and holds the screen until it is closed.
class LeaderboardWrapper : public GKLeaderboardViewControllerDelegate
{
public:
    void Show(const OptionalText& category, int timeScope)
    {
        if (!Resolved(&GameKitClasses::leaderboardViewController) || KestoGetGLViewController == nullptr)
            return;
        auto screen = std::dynamic_pointer_cast<GKLeaderboardViewController>(
            Classes().leaderboardViewController->createInstance());
        UIViewController* root = KestoGetGLViewController();
        if (screen == nullptr || root == nullptr)
            return;
        screen->leaderboardDelegate = this;
        // Category and time scope are set together or not at all. Without a category the screen
        // keeps its own defaults for both, and the timeScope argument has no effect.
        if (category)
        {
            screen->category = category;
            screen->timeScope = timeScope;
        }
        m_Screen = screen;
        root->presentViewController(screen, true, {});
    }
    void leaderboardViewControllerDidFinish(GKLeaderboardViewController* controller) override
    {
        if (controller != nullptr)
            controller->dismissViewControllerAnimated(true, {});
        // Released only after the dismissal, because controller may point at the very object this
        // share keeps alive.
        m_Screen.reset();
    }

private:
    std::shared_ptr<GKLeaderboardViewController> m_Screen;
};

// Both wrappers are made on first use and then kept for the life of the process, which keeps the
// screens' delegate pointers valid. Creation is a plain null check, so the show functions have to
// be called from one thread.
AchievementWrapper* s_achievementWrapper = nullptr;
LeaderboardWrapper* s_LoaderboardWrapper = nullptr;
} // namespace

// ---- achievement descriptions --------------------------------------------------------------

void GcAchievementDescription::LoadAchievementDescriptions()
{
    if (!Resolved(&GameKitClasses::achievementDescription))
        return;
    GKAchievementDescription::loadAchievementDescriptionsWithCompletionHandler(
        [](std::optional<std::vector<std::shared_ptr<GKAchievementDescription>>> descriptions, NSErrorPtr error) {
            // This branch makes no script objects and runs before the thread is attached, so both
            // calls go through the main thread. Clearing with 0 comes first, so that the closing
            // callback finds an empty list.
            if (error != nullptr)
            {
                Log("Failed to load achievement descriptions " + ErrorText(error) + "\n");
                TriggerCallbackOnMainThread("ClearAchievementDescriptions", 0);
                TriggerCallbackOnMainThread("TriggerAchievementDescriptionCallback");
                return;
            }
            ScopedThreadAttach attach(CurrentDomain(), ScopedThreadAttach::WhenFull::WaitForEntry);
            const int count = descriptions ? static_cast<int>(descriptions->size()) : 0;
            // Must come before the calls per index: it announces how many descriptions follow, and
            // the indices passed below run from 0 to count - 1.
            InvokeGameCenterCallback("ClearAchievementDescriptions", count);
            // With no descriptions there are no image loads, and it is the last image load that
            // normally sends the closing callback, so it is sent here.
            if (count == 0)
            {
                TriggerCallbackOnMainThread("TriggerAchievementDescriptionCallback");
                return;
            }
            // Shared by the image completions of this one load, which can finish after this
            // function has returned; the last of them to go frees it.
            auto images = std::make_shared<std::atomic<int>>(0);
            for (int i = 0; i < count; ++i)
            {
                const GKAchievementDescription& d = *(*descriptions)[static_cast<size_t>(i)];
                GcAchievementDescriptionData record{};
                record.m_Identifier = NewText(d.identifier);
                record.m_Title = NewText(d.title);
                record.m_AchievedDescription = NewText(d.achievedDescription);
                record.m_UnachievedDescription = NewText(d.unachievedDescription);
                record.m_Hidden = d.hidden ? 1 : 0;
                record.m_Points = d.maximumPoints;
                // The record is handed over before its image is requested, so an image that
                // arrives at once already finds its description at index i.
                InvokeGameCenterCallback("SetAchievementDescription", &record, i);
                d.loadImageWithCompletionHandler([count, i, images](UIImagePtr image, NSErrorPtr imageError) {
                    ScopedThreadAttach imageAttach(CurrentDomain(), ScopedThreadAttach::WhenFull::WaitForEntry);
                    // Errors count towards the end too.
                    if (imageError == nullptr)
                        InvokeGameCenterCallback("SetAchievementDescriptionImage", GCImageToTexture2D(image.get()), i);
                    // fetch_add returns the old value, so exactly one completion sees the full
                    // count whatever their order. With three images the old values are 0, 1 and 2,
                    // and only 2 + 1 equals 3. Counting comes after the image is passed on, so the
                    // closing callback follows all of them.
                    if (images->fetch_add(1) + 1 == count)
                        TriggerCallbackOnMainThread("TriggerAchievementDescriptionCallback");
                });
            }
        });
}

// ---- achievements --------------------------------------------------------------------------

void GcAchievement::LoadAchievements()
{
    if (!Resolved(&GameKitClasses::achievement))
        return;
    GKAchievement::loadAchievementsWithCompletionHandler(
        [](std::optional<std::vector<std::shared_ptr<GKAchievement>>> achievements, NSErrorPtr error) {
            // Attached before the error check, unlike in the descriptions load, because the error
            // branch also creates a script array.
            ScopedThreadAttach attach(CurrentDomain(), ScopedThreadAttach::WhenFull::WaitForEntry);
            if (error != nullptr)
            {
                Log("Failed to load achievements " + ErrorText(error) + "\n");
                // A failed load answers with an empty array, and the cache stays as it was.
                brask::Ref<brask::Array<GcAchievementData>> empty = NewArray<GcAchievementData>(0);
                InvokeGameCenterCallback("AchievementCallbackWrapper", reinterpret_cast<ScriptingArray*>(empty.Get()));
                return;
            }
            const size_t count = achievements ? achievements->size() : 0;
            brask::Ref<brask::Array<GcAchievementData>> array = NewArray<GcAchievementData>(count);
            // Built aside without the lock and swapped in at the end, so other threads see either
            // the old cache or the complete new one.
            auto cache = std::make_unique<std::map<std::string, std::shared_ptr<GKAchievement>>>();
            for (size_t i = 0; i < count; ++i)
            {
                // The cache shares this object with the loaded list, so a later ReportFromCache
                // changes and sends the same achievement that was loaded.
                const std::shared_ptr<GKAchievement>& a = (*achievements)[i];
                Log(Printf("Nr %d: %s - %s - %s\n", static_cast<int>(i), a->identifier.value_or("(null)"),
                           std::to_string(a->completed() ? 1 : 0), a->lastReportedDateDescription()));
                (*cache)[a->identifier.value_or("")] = a;
                GcAchievementData& record = array->Data()[i];
                record.m_Identifier = NewText(a->identifier);
                record.m_PercentCompleted = a->percentComplete;
                record.m_Completed = a->completed() ? 1 : 0;
                record.m_Hidden = a->hidden ? 1 : 0;
                record.m_LastReportedDate = static_cast<int32_t>(a->lastReportedDate);
            }
            {
                // Replaces the cache as a whole, including any percentages that ReportFromCache
                // had raised in the old one. The lock covers just the swap.
                std::lock_guard<std::mutex> lock(s_CacheMutex);
                s_AchievementCache = std::move(cache);
            }
            // Called after the lock is released: script code run from here may report progress,
            // which takes the same mutex. The new cache is already in place by then.
            InvokeGameCenterCallback("AchievementCallbackWrapper", reinterpret_cast<ScriptingArray*>(array.Get()));
        });
}

void GcAchievement::ReportProgress(const std::string& identifier, double percent)
{
    if (!Resolved(&GameKitClasses::achievement))
        return;
    bool cached;
    {
        // Held only for the test, because ReportFromCache locks the same mutex itself.
        std::lock_guard<std::mutex> lock(s_CacheMutex);
        cached = s_AchievementCache != nullptr;
    }
    if (cached)
        ReportFromCache(identifier, percent);
    // Always reloaded; a first load builds the cache, then the report is made from it.
    GKAchievement::loadAchievementsWithCompletionHandler(
        [identifier, percent](std::optional<std::vector<std::shared_ptr<GKAchievement>>> achievements,
                              NSErrorPtr error) {
            if (error != nullptr)
                return;
            {
                std::lock_guard<std::mutex> lock(s_CacheMutex);
                // Tested again under the lock, since another load may have built the cache in the
                // meantime. An existing cache is kept, as it can hold percentages newer than the
                // list that was just loaded.
                if (s_AchievementCache == nullptr)
                {
                    s_AchievementCache = std::make_unique<std::map<std::string, std::shared_ptr<GKAchievement>>>();
                    if (achievements)
                        for (const auto& a : *achievements)
                            (*s_AchievementCache)[a->identifier.value_or("")] = a;
                }
            }
            // Stands outside the inner block so that the lock is free again when ReportFromCache
            // takes it.
            ReportFromCache(identifier, percent);
        });
}

void GcAchievement::ResetAllAchievements()
{
    if (!Resolved(&GameKitClasses::achievement))
        return;
    GKAchievement::resetAchievementsWithCompletionHandler([](NSErrorPtr error) {
        TriggerCallbackOnMainThread("TriggerResetAchievementCallback", error == nullptr ? 1 : 0);
    });
}

void GcAchievement::ShowAchievementsUI()
{
    if (s_achievementWrapper == nullptr)
        s_achievementWrapper = new AchievementWrapper();
    s_achievementWrapper->Show();
}

// ---- scores and leaderboards ---------------------------------------------------------------

void GcScore::ReportScore(int64_t value, const std::string& category)
{
    if (!Resolved(&GameKitClasses::score))
        return;
    std::shared_ptr<GKScore> score = GKScore::initWithCategory(category);
    score->value = value;
    // The handler captures the score to keep it alive until the report ends; the local pointer is
    // gone as soon as this function returns.
    score->reportScoreWithCompletionHandler(
        [score](NSErrorPtr error) { TriggerCallbackOnMainThread("ScoreCallbackWrapper", error == nullptr ? 1 : 0); });
}

void GcScore::LoadScores(const std::string& category)
{
    if (!Resolved(&GameKitClasses::leaderboard))
        return;
    auto board = std::make_shared<GKLeaderboard>();
    board->category = category;
    board->timeScope = 2;
    // An NSRange is a start and a length, so this asks for one entry, beginning at place 1.
    board->range = NSRange{1, 1};
    // There is no script leaderboard here, so the handle is 0 and the result goes to
    // ScoreLoaderCallbackWrapper.
    PerformLoadScores(board, 0, false);
}

// Returns null when the leaderboard class is not available, so callers must check. Otherwise the
// caller owns the object, and deleting it frees the handle to the script side.
GcLeaderboard* GcLeaderboard::Create(ScriptingObject* scriptLeaderboard)
{
    if (!Resolved(&GameKitClasses::leaderboard))
        return nullptr;
    auto* native = new GcLeaderboard();
    native->m_Leaderboard = std::make_shared<GKLeaderboard>();
    native->RegisterManagedSelf(scriptLeaderboard);
    return native;
}

GcLeaderboard* GcLeaderboard::Create(ScriptingObject* scriptLeaderboard, ScriptingArray* playerIDs)
{
    if (!Resolved(&GameKitClasses::leaderboard))
        return nullptr;
    std::vector<std::string> ids;
    if (playerIDs != nullptr)
        for (uintptr_t i = 0; i < scripting_array_length(playerIDs); ++i)
        {
            // The array holds references, so each element is pointer-sized and the element address
            // is that of a slot, which is read once more to get the string.
            auto* text = *static_cast<ScriptingString**>(scripting_array_element_ptr(playerIDs, i, sizeof(void*)));
            // A null entry becomes an empty string instead of being skipped, which keeps count and
            // positions the same as in the script array.
            ids.push_back(text != nullptr ? scripting_cpp_string_for(text) : std::string());
        }
    auto* native = new GcLeaderboard();
    native->m_Leaderboard = GKLeaderboard::initWithPlayerIDs(ids);
    native->RegisterManagedSelf(scriptLeaderboard);
    return native;
}

GcLeaderboard::~GcLeaderboard()
{
    if (m_Self != 0)
        brask_gchandle_free(m_Self);
}

void GcLeaderboard::RegisterManagedSelf(ScriptingObject* scriptLeaderboard)
{
    // A second registration frees the earlier handle first, so the object never owns more than
    // one. Passing null just drops the registration.
    if (m_Self != 0)
        brask_gchandle_free(m_Self);
    // A weak handle lets the script object be collected while this native one still exists; a
    // strong one would keep it alive. Zero stands for no handle.
    m_Self = scriptLeaderboard != nullptr
                 ? brask_gchandle_new_weakref(reinterpret_cast<BraskObject*>(scriptLeaderboard), false)
                 : 0;
}

ScriptingObject* GcLeaderboard::ManagedSelf() const
{
    return m_Self != 0 ? scripting_gchandle_get_target(m_Self) : nullptr;
}

// The settings are written to the shared board that the completion later reads, so a second call
// changes them for a load still under way too.
void GcLeaderboard::LoadScores(const std::string& category, int from, int count, int playerScope, int timeScope)
{
    m_Leaderboard->category = category;
    m_Leaderboard->timeScope = timeScope;
    m_Leaderboard->playerScope = playerScope;
    // Start and length, not start and end: from 11 with count 10 covers places 11 to 20. Both must
    // be zero or more, as a negative int would turn into a huge unsigned number.
    m_Leaderboard->range = NSRange{static_cast<unsigned long>(from), static_cast<unsigned long>(count)};
    PerformLoadScores(m_Leaderboard, m_Self, true);
}

bool GcLeaderboard::Loading()
{
    return m_Leaderboard->isLoading();
}

void GcLeaderboard::ShowLeaderboardUI()
{
    if (s_LoaderboardWrapper == nullptr)
        s_LoaderboardWrapper = new LeaderboardWrapper();
    // The 2 has no effect, because Show ignores the time scope when no category is given.
    s_LoaderboardWrapper->Show(std::nullopt, 2);
}

void GcLeaderboard::ShowLeaderboardUI(const std::string& category, int timeScope)
{
    if (s_LoaderboardWrapper == nullptr)
        s_LoaderboardWrapper = new LeaderboardWrapper();
    s_LoaderboardWrapper->Show(category, timeScope);
}

void ResetAchievementsForTests()
{
    {
        std::lock_guard<std::mutex> lock(s_CacheMutex);
        // Sets the cache back to null and does not merely empty it, so the next ReportProgress
        // again has to wait for a load. The screen wrappers are left alone.
        s_AchievementCache.reset();
    }
    GcAchievement::s_ShowBanner = false;
}
} // namespace GameCenter
