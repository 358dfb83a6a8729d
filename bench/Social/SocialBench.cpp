// The Game Center platform's friends answer through its wrappers, as the bridge sends it: the
// clear, one record and one image per player, and the trigger that hands the cache to the local
// user and the callback.
//   - time per player of an answer of 1,000 players against one of 100, in the same run, the
//     fastest of alternating rounds of each ("ratio", goal: within 1.5);
//   - a second answer of the same size keeps the cache array and allocates only its players'
//     profiles ("bytes_per_profile" against the profile's size, "array_kept" 1); the program
//     reports an error when the array is replaced or an answer allocates more than its profiles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/social/GameCenterPlatform.h"
#include "scripting-api/social/Social.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Support/PlayerScripting.h"

namespace
{
using namespace KestoEngine::SocialPlatforms;
using namespace KestoEngine::SocialPlatforms::GameCenter;
using Clock = std::chrono::steady_clock;

// A callback for the answers, doing nothing.
class FriendsProbe : public brask::Object
{
    BRASK_CLASS(FriendsProbe, brask::Object)
public:
    void OnFriends(bool) {}
};
} // namespace

void FriendsProbe::Register(brask::ClassBuilder<FriendsProbe>& c)
{
    c.Name("", "SocialBenchProbe").Method("OnFriends", &FriendsProbe::OnFriends);
}

namespace
{
// The records and photo of `count` players, made once, as the bridge would hand them over; kept
// in a script array so that the collector sees their strings.
struct Answer
{
    brask::Ref<brask::Array<GcUserProfileData>> records;
    brask::Ref<KestoEngine::Texture2D> photo;
};

Answer MakeAnswer(int count)
{
    Answer answer;
    answer.records = brask::Array<GcUserProfileData>::New(static_cast<uintptr_t>(count));
    for (int i = 0; i < count; ++i)
    {
        GcUserProfileData& d = answer.records->Data()[i];
        d.userName = brask::String::New("Player " + std::to_string(i));
        d.userID = brask::String::New("G:" + std::to_string(i));
        d.isFriend = 1;
    }
    answer.photo = KestoEngine::Texture2D::New(4, 4);
    return answer;
}

void Deliver(const Answer& answer)
{
    const auto count = static_cast<int32_t>(answer.records->Length());
    GameCenterPlatform::ClearFriends(count);
    for (int32_t i = 0; i < count; ++i)
        GameCenterPlatform::SetFriends(answer.records->Data()[i], i);
    for (int32_t i = 0; i < count; ++i)
        GameCenterPlatform::SetFriendImage(answer.photo, i);
    GameCenterPlatform::TriggerFriendsCallbackWrapper(1);
}

// Seconds per player of `loads` answers of `answer`'s size. A collection first, so that a pause of
// the collector, which the answers' allocations only bring forward, falls outside the timing.
double PerPlayer(const Answer& answer, int loads)
{
    brask_gc_collect(brask_gc_max_generation());
    const auto start = Clock::now();
    for (int l = 0; l < loads; ++l)
        Deliver(answer);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return seconds / (static_cast<double>(answer.records->Length()) * loads);
}

void Prepare()
{
    StartPlayerScriptingOnce();
    uikit::ResetShell();
    GameCenterPlatform::ResetForTests();
    ActivePlatform::ResetForTests();
    // The local user the trigger hands the friends to, and the stored callback.
    KestoEngine::Social::get_localUser();
    GameCenterPlatform::s_FriendsCallback = BoolCallback::Create(brask::NewObject<FriendsProbe>(), "OnFriends");
}

void FriendsAnswerPerPlayer(benchmark::State& state)
{
    Prepare();
    const bool smoke = IsBenchmarkSmokeRun();
    const Answer small = MakeAnswer(100), large = MakeAnswer(smoke ? 200 : 1000);
    // Alternating rounds, so that both sizes meet the same state of the machine and the heap; the
    // fastest round of each size counts, as the one least disturbed by the machine's other work.
    const int rounds = smoke ? 1 : 50;
    double smallSeconds = 1e9, largeSeconds = 1e9;
    for (auto _ : state)
        for (int r = 0; r < rounds; ++r)
        {
            smallSeconds = std::min(smallSeconds, PerPlayer(small, 10));
            largeSeconds = std::min(largeSeconds, PerPlayer(large, 1));
        }
    state.counters["us_per_player_100"] = smallSeconds * 1e6;
    state.counters["us_per_player_1000"] = largeSeconds * 1e6;
    ReportGoal(state, "ratio", largeSeconds / smallSeconds, Goal::AtMost, 1.5);
}
BENCHMARK(FriendsAnswerPerPlayer)->Iterations(1)->UseRealTime();

void SecondAnswerAllocatesOnlyItsProfiles(benchmark::State& state)
{
    Prepare();
    const int count = IsBenchmarkSmokeRun() ? 100 : 1000;
    const Answer answer = MakeAnswer(count);
    Deliver(answer);
    ProfileCache* first = GameCenterPlatform::s_friends.Get();
    long bytes = 0;
    for (auto _ : state)
    {
        const long before = CollectedHeapBytes();
        Deliver(answer);
        bytes = CollectedHeapBytes() - before;
    }
    const bool kept = GameCenterPlatform::s_friends.Get() == first;
    const long profile = brask_class_instance_size(Impl::UserProfile::StaticClass());
    state.counters["bytes_per_profile"] = static_cast<double>(bytes) / count;
    state.counters["profile_size"] = static_cast<double>(profile);
    state.counters["array_kept"] = kept ? 1.0 : 0.0;
    if (!kept)
        state.SkipWithError("the second answer of the same size replaced the cache array");
    // The collector hands out whole granules: a profile may take up to one more granule.
    else if (bytes > static_cast<long>(count) * (profile + 16))
        state.SkipWithError("the second answer allocated more than its profiles");
}
BENCHMARK(SecondAnswerAllocatesOnlyItsProfiles)->Iterations(1)->UseRealTime();
} // namespace
