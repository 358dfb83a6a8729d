// The drop list's filling of one block (MsgBoxCardList.Print) with 50 and with 500 cards, in one
// run, on the builders' tree with a font on the list label: every card makes one line, every 25th
// is a legend with its marker. Both are timed on the thread's CPU clock in alternating batches.
// Counters: "ns_per_card_50", "ns_per_card_500" and "ratio" (the second against the first; goal:
// within 2, the text is built in one pass, not again for every card).
#include <benchmark/benchmark.h>

#include <string>

#include "Runtime/GameCode/CloneObjectBindings.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/LetterFont.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/core/NeighbourServices.h"
#include "game/ui-widgets/boxes/MsgBoxCardList.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/Support/TestGameObjects.h"
#include "zunda/UILabel.h"

namespace
{
using game::MsgBoxCardList;

void SetUpWorld()
{
    StartToolkitWorldOnce([] {
        KestoEngine::RegisterPhysicsInternalCalls();
        KestoEngine::RegisterPhysicsScriptingClasses();
        MsgBoxCardList::StaticClass();
    });
    InstallCloningIntoBindings();
}

brask::String* Texts(brask::String* key)
{
    const std::string k = key->ToUTF8();
    if (k == "title")
        return brask::String::New("[FFD700]Five stars {0}%");
    if (k == "Gacha_info_grade")
        return brask::String::New("{0}*");
    return key;
}

MsgBoxCardList::CardList* Cards(int count)
{
    auto* list = MsgBoxCardList::CardList::New();
    for (int i = 0; i < count; ++i)
    {
        game::Character* card = game::Character::New();
        card->set_Ch_ID(i + 1);
        card->set_Ch_Value(5 + (i / 10) % 2);
        card->set_Ch_Legend(i % 25 == 0 ? 1 : 0);
        card->set_Ch_Name_ID_Symbol(game::Symbol::New(brask::String::New("card" + std::to_string(i))));
        list->Add(card);
    }
    return list;
}

void PrintFiftyAndFiveHundredCards(benchmark::State& state)
{
    SetUpWorld();
    game::services::SetTextLookup(&Texts);
    testsupport::RuntimeBoxMaker maker;
    MsgBoxCardList* box = content::boxtree::CardListBox(maker, static_cast<KestoEngine::GameObject*>(nullptr));
    KestoEngine::GameObject* block = box->m_Content5StarObj.Get();
    brask::Ref<KestoEngine::Transform> list = block->get_transform()->Find(brask::String::New("ListLabel"));
    brask::Ref<KestoEngine::GameObject>(list->get_gameObject())->GetComponent<zunda::UILabel>()->set_font(LetterFont());
    brask::GCHandle fifty(Cards(50)), fiveHundred(Cards(500));
    auto* fiftyCards = static_cast<MsgBoxCardList::CardList*>(fifty.Target());
    auto* fiveHundredCards = static_cast<MsgBoxCardList::CardList*>(fiveHundred.Target());
    game::Symbol* title = game::Symbol::New(brask::String::New("title"));
    box->Print(block, title, fiftyCards, 1.5f, true);
    const int batch = IsBenchmarkSmokeRun() ? 1 : 20;
    double fiftyNs = 0, fiveHundredNs = 0;
    long prints = 0;
    for (auto _ : state)
    {
        double t0 = toolkit_bench::ThreadNanoseconds();
        for (int i = 0; i < batch; ++i)
            box->Print(block, title, fiftyCards, 1.5f, true);
        double t1 = toolkit_bench::ThreadNanoseconds();
        for (int i = 0; i < batch; ++i)
            box->Print(block, title, fiveHundredCards, 1.5f, true);
        double t2 = toolkit_bench::ThreadNanoseconds();
        fiftyNs += t1 - t0;
        fiveHundredNs += t2 - t1;
        prints += batch;
    }
    const double perFifty = fiftyNs / static_cast<double>(prints * 50);
    const double perFiveHundred = fiveHundredNs / static_cast<double>(prints * 500);
    state.counters["ns_per_card_50"] = perFifty;
    state.counters["ns_per_card_500"] = perFiveHundred;
    ReportGoal(state, "ratio", perFifty > 0 ? perFiveHundred / perFifty : 0.0, Goal::AtMost, 2);
    game::services::SetTextLookup(nullptr);
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(PrintFiftyAndFiveHundredCards);
} // namespace
