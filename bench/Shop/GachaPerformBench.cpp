// The gacha draw's performance and result reveal with ten cards against one card, in one run, on
// the screen's tree and the virtual clock: each draw plays from the reply through the balls'
// launches and landings, the popup's turning of every card and its closing tap, back to the
// screen, frame by frame. Both are timed on the thread's CPU clock in alternating draws.
// Counters: "ns_per_frame_1" and "ns_per_frame_10" (per frame of each draw), "ratio" (the second
// against the first; goal: within 3), "frames_1" and "frames_10", and "objects_made" (engine
// objects made over all draws; goal: 0, the balls and places are reused: the program reports an
// error otherwise).
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "bench/Support/EndOfRun.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/GachaMessages.gen.h"
#include "game/shop/GachaFinishPopupBehaviour.h"
#include "game/shop/GachaPerformPage.h"
#include "game/shop/GachaScenePanel.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/game/shop/GachaScreenTree.h"
#include "tests/game/ui-widgets/effects/RunningTweens.h"

namespace
{
constexpr double kFrameSeconds = 0.02;
// Longer than any draw takes; a draw still running then is reported.
constexpr double kDrawLimitSeconds = 60.0;
// A 1-star card, never new: the reveal turns it without a detail popup.
constexpr int32_t kPlainCard = 101;

double g_Now = 10.0;
int g_Frames = 0;

// The clock of Invoke, coroutine waits and delayed destruction: the virtual real time and the
// frames stepped.
double GameTime(void*)
{
    return toolkit_bench::g_RealTime;
}
int FrameCount(void*)
{
    return g_Frames;
}
const DelayedCallTimeSource kGameClock = {&GameTime, &FrameCount, nullptr};

void SetUpWorld()
{
    StartToolkitWorldOnRealTime([] {
        game::GachaScenePanel::StaticClass();
        game::GachaPerformPage::StaticClass();
        game::GachaFinishPopupBehaviour::StaticClass();
    });
}

// One frame on the virtual clock: the tweens' updates, then the delayed calls and coroutines.
void Frame()
{
    toolkit_bench::g_RealTime += kFrameSeconds;
    g_Now += kFrameSeconds;
    GetTimeManager().SetTime(g_Now);
    effectstest::UpdateRunningTweens();
    ++g_Frames;
    GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
}

game::SC_Gacha* Reply(int cards)
{
    game::SC_Gacha* msg = game::SC_Gacha::New();
    msg->count = cards;
    for (int i = 0; i < cards; ++i)
    {
        msg->info[i].card_id = kPlainCard;
        msg->info[i].card_sid = 0x9000 + i;
    }
    return msg;
}

// Steps until `done` or the limit; the frames taken, or -1 at the limit.
template <class Done> int RunUntil(Done done)
{
    for (int frames = 0; frames * kFrameSeconds < kDrawLimitSeconds; ++frames)
    {
        if (done())
            return frames;
        Frame();
    }
    return -1;
}

struct DrawTime
{
    double ns = 0;
    int frames = 0;
};

// One draw of `cards` from the reply back to the screen: the prompt's fade-in, one tap per card,
// the popup's reveal and its closing tap. False when it did not come back within the limit.
bool Draw(const gachatest::GachaScreenTree& screen, int cards, DrawTime& time)
{
    const double t0 = toolkit_bench::ThreadNanoseconds();
    screen.panel->OnRecvGacha(Reply(cards));
    int frames = 0;
    const auto step = [&](auto done) {
        const int taken = RunUntil(done);
        frames += taken;
        return taken >= 0;
    };
    // The taps count once the prompt has faded in.
    if (!step([&, n = 0]() mutable { return ++n > static_cast<int>(0.3 / kFrameSeconds); }))
        return false;
    for (int i = 0; i < cards; ++i)
        screen.page->OnClickScreen();
    // The popup opens after the balls have landed and accepts the closing tap once every card
    // has turned (its flag stays set from the draw before until it opens again).
    if (!step([&] { return screen.popup->get_gameObject()->get_activeSelf() && screen.popup->IsOpenFinished; }))
        return false;
    screen.popup->OnClick();
    if (!step([&] { return screen.panel->get_gameObject()->get_activeSelf(); }))
        return false;
    time.ns += toolkit_bench::ThreadNanoseconds() - t0;
    time.frames += frames;
    return true;
}

void PerformAndRevealTenCardsAgainstOne(benchmark::State& state)
{
    SetUpWorld();
    SetDelayedCallTimeSource(&kGameClock);
    player_world::StillClock clock;
    player_world::Reset();
    game::GachaScenePanel::ResetStateForTests();
    GetTimeManager().SetTime(g_Now);
    game::DBManager::get_Instance();
    player_world::SetCharacters({{.id = kPlainCard, .number = kPlainCard, .value = 1}});
    game::GachaScenePanel::NextFreeGacha = game::GachaScenePanel::NextFreeFriendGacha = game::GachaLocalNow() + 100;
    const gachatest::GachaScreenTree screen = gachatest::BuildGachaScreenTree();
    screen.panel->get_gameObject()->SetActive(true);
    screen.panel->Start();
    // The first draw of each size does the one-time set-up.
    DrawTime warm;
    if (!Draw(screen, 10, warm) || !Draw(screen, 1, warm))
    {
        state.SkipWithError("a draw did not come back to the screen");
        return;
    }
    const int objectsBefore = Object::GetLoadedObjectCount();
    DrawTime one, ten;
    for (auto _ : state)
        if (!Draw(screen, 1, one) || !Draw(screen, 10, ten))
        {
            state.SkipWithError("a draw did not come back to the screen");
            break;
        }
    const int made = Object::GetLoadedObjectCount() - objectsBefore;
    const double perFrameOne = one.frames > 0 ? one.ns / one.frames : 0.0;
    const double perFrameTen = ten.frames > 0 ? ten.ns / ten.frames : 0.0;
    state.counters["ns_per_frame_1"] = perFrameOne;
    state.counters["ns_per_frame_10"] = perFrameTen;
    ReportGoal(state, "ratio", perFrameOne > 0 ? perFrameTen / perFrameOne : 0.0, Goal::AtMost, 3);
    state.counters["frames_1"] = one.frames;
    state.counters["frames_10"] = ten.frames;
    ReportGoal(state, "objects_made", made, Goal::AtMost, 0);
    if (made != 0)
        state.SkipWithError("a draw made engine objects; the balls and places should be reused");
    game::GachaScenePanel::ResetStateForTests();
    player_world::Reset();
    DestroyAllGameObjectsAndComponents();
    SetDelayedCallTimeSource(nullptr);
}
BENCHMARK(PerformAndRevealTenCardsAgainstOne)->Iterations(IsBenchmarkSmokeRun() ? 1 : 20);
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksThen(argc, argv, &EndScriptWorld);
}
