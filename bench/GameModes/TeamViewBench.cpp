// The pre-match team view's line-up (SetUserPlayerCardObject: the previous thumbnails destroyed,
// the ten own cards and the partner's placed, eleven thumbnails made from the prefabs, their chains
// reckoned and the support card's drag limits set) against the baseline of instantiating the
// thumbnail prefab eleven times, in one run on the thread's CPU clock; and a dragging frame of the
// view (Update with the support thumbnail held between places), whose heap calls are counted.
// Counters: "ns_lineup", "ns_baseline" and "ratio" (goal: within 1.5); "heap_calls_per_drag_frame"
// (goal: 0; the program reports an error otherwise) and "thumbnails" (11).
#include <benchmark/benchmark.h>

#include <memory>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/CloneObjectBindings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/modes/MenuCardThumb.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/player/FriendInfo.h"
#include "game/player/PlayerState.h"
#include "game/player/TeamFormation.h"
#include "game/ui-widgets/controls/UIDragObjectLimit.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/TestGameObjects.h"
#include "zunda/TweenPosition.h"

namespace
{
using game::eChPosition;
using KestoEngine::GameObject;
using KestoEngine::Vector3;

brask::String* Str(const char* s)
{
    return brask::String::New(s);
}

// Owns the scene and the player data both sides of the comparison work on. The constructor's order
// matters: card rows first, then the prefabs, then the team, then the view that is given the
// partner. Benchmark code only calls LineUps and Instantiations and reads the view.
struct World
{
    // Held by pointer so that the rows are made after the player state is reset in the
    // constructor, and released at a chosen point in the destructor.
    std::unique_ptr<card_test::CardTestWorld> rows;
    // GC handles, because the raw view pointer below does not keep its managed object alive.
    brask::GCHandle keepView, keepPrefab;
    game::MainBattleTeamFormationView* view = nullptr;
    // Last card handle given out. Card increments it before use, so the first card gets 101.
    int64_t handle = 100;

    World()
    {
        StartToolkitWorldOnce([] {
            game::MainBattleTeamFormationView::StaticClass();
            game::MenuCardThumb::StaticClass();
            game::MenuCardThumbFriend::StaticClass();
            game::UIDragObjectLimit::StaticClass();
            zunda::TweenPosition::StaticClass();
            // Resources.Load of the thumbnails' prefabs.
            KestoEngine::RegisterAssetInternalCalls();
            KestoEngine::RegisterAssetScriptingClasses();
        });
        InstallCloningIntoBindings();
        // The player state is a shared singleton, so it is emptied before this world adds its
        // cards and team.
        game::PlayerState::ResetForTests();
        rows = std::make_unique<card_test::CardTestWorld>();
        // Sixteen characters, four to a line, with the id 100 * line + n: a line of value 2 gets
        // 201 to 204. The cards made below must use these ids.
        for (eChPosition line : {eChPosition::FW, eChPosition::MF, eChPosition::DF, eChPosition::GK})
            for (int32_t n = 1; n <= 4; ++n)
                rows->AddCharacter(100 * static_cast<int32_t>(line) + n, 3, 10, 60, 1.0f, line);
        auto* resources = static_cast<ResourceManager*>(Object::Produce(ClassID(ResourceManager)));
        SetManagerPtrInContext(ManagerContext::kResourceManager, resources);
        // Two prefabs that differ in name, path and thumbnail component: the partner's card has
        // its own type, the own cards share the plain one.
        for (bool support : {false, true})
        {
            GameObject* prefab = GameObject::New(Str(support ? "CardThumbFriend" : "CardThumb"));
            prefab->SetActive(false);
            if (support)
                prefab->AddComponent<game::MenuCardThumbFriend>();
            else
                prefab->AddComponent<game::MenuCardThumb>();
            prefab->AddComponent<game::UIDragObjectLimit>();
            prefab->AddComponent<zunda::TweenPosition>()->set_enabled(false);
            // The container holds the native object behind the scripting wrapper, hence the
            // conversion. Its keys are lower case, while the baseline's load spells the same path
            // in mixed case.
            resources->GetContainer().insert({support ? "prefab/main/cardthumbfriend" : "prefab/main/cardthumb",
                                              PPtr<Object>(Scripting::GetCachedPtrFromScriptingWrapper(prefab))});
            if (!support)
                keepPrefab = brask::GCHandle(prefab);
        }
        game::TeamFormation* team = game::PlayerState::Instance().teams.GetFormation(1);
        // Three cards in each of three lines take n = 1 to 3. With the goalkeeper below that makes
        // ten own cards, and the partner's brings the line-up to eleven.
        for (eChPosition line : {eChPosition::FW, eChPosition::MF, eChPosition::DF})
            for (int k = 0; k < 3; ++k)
                team->SetCard(Card(100 * static_cast<int32_t>(line) + k + 1), line, k);
        team->SetCard(Card(401), eChPosition::GK, 0);
        // Has to follow the loop above, since the ace is read back from the first FW place.
        team->set_Ace(team->GetCard(eChPosition::FW, 0));
        // Selects the formation filled above, which has the same index, 1.
        game::PlayerState::Instance().teams.set_CurTeamIdx(1);

        GameObject* go = GameObject::New(Str("TeamPreview"));
        go->AddComponent<zunda::TweenPosition>()->set_enabled(false);
        view = go->AddComponent<game::MainBattleTeamFormationView>();
        GameObject* side = GameObject::New(Str("UserCards"));
        side->get_transform()->set_parent(go->get_transform());
        // Local heights of the four line objects, POS_0 to POS_3, spaced 100 apart from top to
        // bottom.
        const float ys[4] = {150, 50, -50, -150};
        for (int i = 0; i < 4; ++i)
        {
            GameObject* line = GameObject::New(brask::String::New("POS_" + std::to_string(i)));
            line->get_transform()->set_parent(side->get_transform());
            line->get_transform()->set_localPosition(Vector3(0, ys[i], 0));
        }
        view->m_ParentUserCards = side->get_transform();
        // Card 204 has n = 4, an id no own card uses, so the partner never duplicates a character
        // of the team.
        game::FriendInfo* partner = game::FriendInfo::New(game::FriendState::ALREADY_FRIEND, Card(204));
        view->SetView(game::eCONTENT::NORMAL, game::eCHAPTER::FREE, nullptr, nullptr, partner, nullptr, false, Str(""));
        keepView = brask::GCHandle(view);
    }
    // Each call makes a new card under a fresh handle and puts it in the inventory, even for an id
    // used before. The partner's card goes through here too.
    game::InvenCard* Card(int32_t id)
    {
        game::InvenCard* card =
            game::InvenCard::New(++handle, id, 10, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        game::PlayerState::Instance().inventory.AddCard(card);
        return card;
    }
    // Clears the state that outlives this object: the manager pointer, the thumbnails' statics and
    // the player singleton. The character rows go last, after the player's cards have been
    // dropped.
    ~World()
    {
        SetManagerPtrInContext(ManagerContext::kResourceManager, nullptr);
        game::MenuCardThumbBase::ResetForTests();
        game::PlayerState::ResetForTests();
        rows.reset();
    }
    // Sums only the time spent inside SetUserPlayerCardObject. The delayed-call pass that ends the
    // frame is run between builds but off the clock, so old thumbnails do not pile up from one
    // build to the next. The last build's thumbnails stay in the view for the caller to count.
    double LineUps(int times)
    {
        double ns = 0;
        for (int i = 0; i < times; ++i)
        {
            const double t0 = toolkit_bench::ThreadNanoseconds();
            view->SetUserPlayerCardObject();
            ns += toolkit_bench::ThreadNanoseconds() - t0;
            GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
        }
        return ns;
    }
    // The baseline: the prefab loaded and instantiated eleven times, the copies gone at the frame's end.
    double Instantiations(int times)
    {
        double ns = 0;
        for (int i = 0; i < times; ++i)
        {
            const double t0 = toolkit_bench::ThreadNanoseconds();
            // Load, instantiation and the request to destroy are all on the clock, because a
            // line-up also destroys its predecessors. The load is repeated for each copy, so its
            // cost counts eleven times.
            for (int k = 0; k < game::MainBattleTeamFormationView::c_nMaxCardCount; ++k)
            {
                auto* prefab = static_cast<GameObject*>(KestoEngine::Resources::Load(Str("Prefab/Main/CardThumb")));
                auto* copy = static_cast<GameObject*>(KestoEngine::Object::Instantiate(prefab));
                KestoEngine::Object::Destroy(copy);
            }
            ns += toolkit_bench::ThreadNanoseconds() - t0;
            GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
        }
        return ns;
    }
};

// Both sides run equally often and swap places every iteration, so drift in clock speed or cache
// state does not favour one. The timings are summed by hand, and the checks after the loop use the
// state left by the last line-up.
void LineUpAgainstElevenInstantiations(benchmark::State& state)
{
    World world;
    const int batch = IsBenchmarkSmokeRun() ? 2 : 20;
    double lineupNs = 0, baselineNs = 0;
    long runs = 0;
    bool lineupFirst = true;
    for (auto _ : state)
    {
        if (lineupFirst)
        {
            lineupNs += world.LineUps(batch);
            baselineNs += world.Instantiations(batch);
        }
        else
        {
            baselineNs += world.Instantiations(batch);
            lineupNs += world.LineUps(batch);
        }
        lineupFirst = !lineupFirst;
        // Counts the runs of one side; the other has the same number. Three iterations of 20 give
        // 60, the divisor for both means, which is why the ratio can use the plain totals.
        runs += batch;
    }
    state.counters["ns_lineup"] = lineupNs / static_cast<double>(runs);
    state.counters["ns_baseline"] = baselineNs / static_cast<double>(runs);
    ReportGoal(state, "ratio", lineupNs / baselineNs, Goal::AtMost, 1.5);
    ReportGoal(state, "thumbnails", world.view->m_UserCardObjectList->get_Count(), Goal::Exactly, 11);
    if (world.view->m_UserCardObjectList->get_Count() != game::MainBattleTeamFormationView::c_nMaxCardCount)
        state.SkipWithError("the line-up did not make eleven thumbnails");

    // A dragging frame: the support thumbnail held between two places of its line.
    game::MenuCardThumbBase* moving = game::MenuCardThumbBase::get_PrevMovingThumb();
    // The drag measurement needs a thumbnail to move, so without one the benchmark ends here with
    // an error.
    if (moving == nullptr)
    {
        state.SkipWithError("no moving thumbnail");
        return;
    }
    brask::Ref<KestoEngine::Transform> at = moving->get_transform();
    // Places it 55 units left of its ColliderPosX: a value of 110 would give x = 55.
    at->set_localPosition(Vector3(moving->ColliderPosX - 55.0f, 0, -1));
    // One uncounted frame first, so that work done only on arriving at this position stays out of
    // the count.
    world.view->Update();
    constexpr int kFrames = 100;
    const long before = gProcessHeapCalls.load();
    for (int i = 0; i < kFrames; ++i)
        world.view->Update();
    // The counter is read before anything is reported, so reporting adds nothing to it. A single
    // heap call in the 100 frames gives 0.01, which already fails the check below.
    const double perFrame = static_cast<double>(gProcessHeapCalls.load() - before) / kFrames;
    ReportGoal(state, "heap_calls_per_drag_frame", perFrame, Goal::AtMost, 0);
    if (perFrame > 0)
        state.SkipWithError("a dragging frame called the heap");
    // Runs before the world's destructor, so the player state and card rows still exist while the
    // objects are torn down.
    DestroyAllGameObjectsAndComponents();
}
// The time the library prints covers both sides and the frame-end passes together; the counters
// hold the separate figures.
BENCHMARK(LineUpAgainstElevenInstantiations)->Unit(benchmark::kMillisecond);
} // namespace
