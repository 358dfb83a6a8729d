// One fixed step of the match's gauges: 22 playing action-gauge components (one per card of both
// sides, each ticking its card and refreshing its view's gauge slider through the view's two
// actions) and the back bar's two Vorn gauges with their segments; against the same 22 gauge
// ticks and slider writes and the two Vorn gauges' writes made directly, in the same run. At the
// 0.025 s step every step ticks. Both are timed on the thread's CPU clock, alternating step by
// step. "components_ns" and "direct_ns" per step, "ratio" the first
// against the second (goal: within 1.5), "heap_calls" (process heap calls) and "gc_bytes"
// (collected heap growth) over all component steps (goal: 0 each).
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/HeapCounting.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/game/match/RuntimeBattleMaker.h"
#include "tools/content/BattleHudTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UISlider.h"

namespace
{
using namespace toolkit_bench;
using namespace game;

// A card view's two refreshes: its gauge slider follows the card's gauge; its HP is not shown here.
class GaugeView : public brask::Object
{
    BRASK_CLASS(GaugeView, brask::Object)
public:
    void UpdateATB() { Bar->set_sliderValue(static_cast<float>(CardInfo->get_ATB()) / 3000.0f); }
    void UpdateHPByTick() {}
    brask::Ref<Card> CardInfo;
    brask::Ref<zunda::UISlider> Bar;
};

System::Action* ActionOf(brask::Object* target, const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), target, brask_class_get_method_from_name(target->GetClass(), method, 0)));
}

KestoEngine::GameObject* NewObject(const char* name)
{
    return KestoEngine::GameObject::New(brask::String::New(name));
}

void GaugeStep(benchmark::State& state)
{
    StartToolkitWorldOnRealTime([] { GaugeView::StaticClass(); });
    GetTimeManager().SetFixedDeltaTime(0.025f);
    card_test::CardTestWorld world;
    world.AddCharacter(1001, 3, 100, 300, 1.0f);
    BattleInfo* info = BattleInfo::get_Instance();
    std::vector<brask::GCHandle> keep;
    std::vector<CIncATBCompo*> gauges;
    std::vector<Card*> cards;
    std::vector<zunda::UISlider*> plainBars;
    for (User* side : {static_cast<User*>(info->get_UserPlayer()), static_cast<User*>(info->get_RivalPlayer())})
    {
        User::CardList* list = User::CardList::New();
        for (int i = 0; i < 11; ++i)
        {
            Card* card = Card::New();
            card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(100 + i, 1001, 10, 0));
            card->Init(Player::StaticClass());
            list->Add(card);
            KestoEngine::GameObject* view = NewObject("BattleCard");
            GaugeView* refresh = brask::NewObject<GaugeView>();
            refresh->CardInfo = card;
            refresh->Bar = view->AddComponent<zunda::UISlider>();
            CIncATBCompo* gauge = view->AddComponent<CIncATBCompo>();
            gauge->SetATB(card, ActionOf(refresh, "UpdateATB"), ActionOf(refresh, "UpdateHPByTick"));
            gauge->Play();
            gauges.push_back(gauge);
            keep.emplace_back(gauge);
            keep.emplace_back(refresh);
            // The direct form's card and slider.
            Card* plain = Card::New();
            plain->data = card->data;
            plain->Init(Player::StaticClass());
            cards.push_back(plain);
            plainBars.push_back(NewObject("plain")->AddComponent<zunda::UISlider>());
            keep.emplace_back(plain);
            keep.emplace_back(plainBars.back());
        }
        side->SetCardList(list, FormationType::f433);
        side->set_BattleVorns(250);
    }
    // The back bar as the scene's builder makes it; its marks read the card panel's fade.
    CardPanelManager* panel = NewObject("CardPanel")->AddComponent<CardPanelManager>();
    panel->m_MessengerAlpha = panel->get_gameObject()->AddComponent<zunda::TweenAlpha>();
    matchscene_test::RuntimeBattleMaker maker;
    KestoEngine::GameObject* root = maker.Object("Hud", nullptr, false);
    BackBarPanelManager* bar = content::battlehud::BackBar(maker, root);
    root->SetActive(true);
    keep.emplace_back(bar);
    zunda::UISlider* plainVorns[2] = {NewObject("vorns")->AddComponent<zunda::UISlider>(),
                                      NewObject("vorns")->AddComponent<zunda::UISlider>()};
    std::vector<KestoEngine::GameObject*> plainSegments;
    for (int i = 0; i < 6; ++i)
        plainSegments.push_back(NewObject("segment"));

    const auto step = [&] {
        for (CIncATBCompo* gauge : gauges)
            gauge->FixedUpdate();
        bar->FixedUpdate();
    };
    step();
    double componentsNs = 0, directNs = 0;
    long steps = 0, heapCalls = 0, gcBytes = 0;
    for (auto _ : state)
    {
        const long heapBefore = gProcessHeapCalls.load();
        const long gcBefore = CollectedHeapBytes();
        const double t0 = ThreadNanoseconds();
        step();
        const double t1 = ThreadNanoseconds();
        heapCalls += gProcessHeapCalls.load() - heapBefore;
        gcBytes += CollectedHeapBytes() - gcBefore;
        // The same ticks and writes made directly.
        const double t2 = ThreadNanoseconds();
        for (size_t i = 0; i < cards.size(); ++i)
        {
            cards[i]->IncATB();
            cards[i]->HaveOneMoreAction = false;
            plainBars[i]->set_sliderValue(static_cast<float>(cards[i]->get_ATB()) / 3000.0f);
        }
        for (int side = 0; side < 2; ++side)
        {
            plainVorns[side]->set_sliderValue(250.0f / 300.0f);
            for (int i = 0; i < 3; ++i)
                plainSegments[static_cast<size_t>(side * 3 + i)]->SetActive(i < 2);
        }
        const double t3 = ThreadNanoseconds();
        componentsNs += t1 - t0;
        directNs += t3 - t2;
        ++steps;
    }
    state.counters["gauges"] = static_cast<double>(gauges.size());
    state.counters["components_ns"] = componentsNs / static_cast<double>(steps);
    state.counters["direct_ns"] = directNs / static_cast<double>(steps);
    ReportGoal(state, "ratio", componentsNs / directNs, Goal::AtMost, 1.5);
    ReportGoal(state, "heap_calls", static_cast<double>(heapCalls), Goal::AtMost, 0);
    ReportGoal(state, "gc_bytes", static_cast<double>(gcBytes), Goal::AtMost, 0);
    keep.clear();
    DestroyAllGameObjectsAndComponents();
    BattleInfo::ResetForTests();
    BackBarPanelManager::ResetForTests();
    CardPanelManager::ResetForTests();
}
BENCHMARK(GaugeStep)->Iterations(IsBenchmarkSmokeRun() ? 1 : 20000)->Unit(benchmark::kMicrosecond);
} // namespace

void GaugeView::Register(brask::ClassBuilder<GaugeView>& c)
{
    c.Name("", "GaugeView")
        .Method("UpdateATB", &GaugeView::UpdateATB)
        .Method("UpdateHPByTick", &GaugeView::UpdateHPByTick);
}
