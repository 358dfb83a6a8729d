// A tutorial step change whose rows reuse their pieces (the arrow moved, the caption given new
// texts) against one whose rows make them, in one run: two steps of an arrow row and a caption row
// each, changed back and forth; for the making changes the pieces are moved out of "CurObjects"
// (untimed) before each change. Both are timed on the thread's CPU clock in alternating batches of
// the same number of changes. Counters: "ns_per_change_reuse", "ns_per_change_make" and "ratio"
// (the first against the second; goal: at most 0.5), "made_reusing" (pieces made by the reusing
// changes; goal: 0, the program reports an error otherwise), "made_making" (2 per change) and
// "pieces" (under "CurObjects" at the end: 2).
#include <benchmark/benchmark.h>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CloneObjectBindings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "bench/Support/GoalCounter.h"
#include "bench/Support/Smoke.h"
#include "bench/Support/ToolkitWorld.h"
#include "game/dbmanager/DBManager.h"
#include "game/tables/TutorialsRows.gen.h"
#include "game/tutorial/TutorialLoad.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPieces.h"
#include "game/tutorial/TutorialState.h"
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/bindings/MathBindings.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestGameObjects.h"
#include "zunda/TypewriterEffect.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
using game::eTT_Type;
using KestoEngine::GameObject;

brask::String* Str(const char* s)
{
    return brask::String::New(s);
}

// Stand for the states of the two steps (their own classes come with the course's steps), so a
// change finds its class as the course's changes do.
class FirstState : public game::TutorialState
{
    BRASK_CLASS(FirstState, game::TutorialState)
};
void FirstState::Register(brask::ClassBuilder<FirstState>& c)
{
    c.Name("", "STEP_FORMAION13");
}
class SecondState : public game::TutorialState
{
    BRASK_CLASS(SecondState, game::TutorialState)
};
void SecondState::Register(brask::ClassBuilder<SecondState>& c)
{
    c.Name("", "STEP_FORMAION14");
}

void SetUpWorld()
{
    StartToolkitWorldOnce([] {
        KestoEngine::RegisterAssetInternalCalls();
        KestoEngine::RegisterAssetScriptingClasses();
        RegisterMathInternalCalls(); // the arrow's turn
        game::RegisterTutorialClasses();
        FirstState::StaticClass();
        SecondState::StaticClass();
    });
    InstallCloningIntoBindings();
}

GameObject* Child(GameObject* parent, const char* name)
{
    GameObject* go = GameObject::New(Str(name));
    go->get_transform()->set_parent(parent->get_transform());
    return go;
}

void Store(::ResourceManager* resources, const char* path, GameObject* root)
{
    resources->GetContainer().insert({path, PPtr<Object>(Scripting::GetCachedPtrFromScriptingWrapper(root))});
}

void AddRow(int32_t step, eTT_Type type, const char* v1, const char* v2, const char* v3 = "")
{
    game::Tutorial* row = game::Tutorial::New();
    row->m_TT_Step = step;
    row->m_TT_Type = type;
    row->m_TT_TValue1 = Str(v1);
    row->m_TT_TValue2 = Str(v2);
    row->m_TT_TValue3 = Str(v3);
    row->m_TT_TValue4 = Str("");
    row->m_TT_TValue5 = Str("");
    game::DBManager::get_Instance()->m_Tutorials->Add(row);
}

constexpr int32_t kFirst = 40;
constexpr int32_t kSecond = 41;

void ReuseAgainstMake(benchmark::State& state)
{
    SetUpWorld();
    auto* resources = static_cast<::ResourceManager*>(Object::Produce(ClassID(ResourceManager)));
    SetManagerPtrInContext(ManagerContext::kResourceManager, resources);
    GameObject* holder = GameObject::New(Str("Prefabs"));
    holder->SetActive(false);
    GameObject* arrow = Child(holder, "TP_Arrow");
    arrow->AddComponent<game::TP_Arrow>();
    Child(arrow, "SprAnim")->AddComponent<zunda::UISprite>();
    GameObject* caption = Child(holder, "TP_Caption");
    auto* tp = caption->AddComponent<game::TP_Caption>();
    tp->LabelName = Child(caption, "LabelName")->AddComponent<zunda::UILabel>();
    GameObject* text = Child(caption, "LabelCaption");
    tp->LabelCaption = text->AddComponent<zunda::UILabel>();
    tp->WriterEffect = text->AddComponent<zunda::TypewriterEffect>();
    Store(resources, "prefab/tutorial/tp_arrow", arrow);
    Store(resources, "prefab/tutorial/tp_caption", caption);
    for (const char* path : {"prefab/tutorial/tutorialatlaslist", "prefab/tutorial/tutorial_possibleback",
                             "prefab/tutorial/tutorialtitlebar"})
        Store(resources, path, Child(holder, "Empty"));

    AddRow(kFirst, eTT_Type::TT_Arrow, "10", "20", "0");
    AddRow(kFirst, eTT_Type::TT_DescLeft, "title", "first");
    AddRow(kSecond, eTT_Type::TT_Arrow, "30", "40", "90");
    AddRow(kSecond, eTT_Type::TT_DescLeft, "title", "second");
    AddRow(kSecond + 1, eTT_Type::TT_Save, "", "");
    game::TutorialManager* m = game::TutorialManager::get_Instance();
    m->CreateTutorialNormalSystem();
    brask::GCHandle keep(m);
    m->SetTutorialStep(game::eTutorialType::NORMAL, kFirst);

    // The pieces leave "CurObjects" for an inactive holder: the next change finds none and makes
    // them again, with "CurObjects" as small as on the reusing side (this world runs no frame
    // ends, so destroyed objects would stay).
    GameObject* removed = GameObject::New(Str("Removed"));
    removed->SetActive(false);
    auto removePieces = [m, removed] {
        KestoEngine::Transform* cur = m->get_CurObjects()->get_transform();
        while (cur->get_childCount() > 0)
            cur->GetChild(0)->set_parent(removed->get_transform());
    };
    const int batch = IsBenchmarkSmokeRun() ? 5 : 200;
    double reuseNs = 0, makeNs = 0;
    int64_t madeReusing = 0, madeMaking = 0;
    long changes = 0;
    int32_t step = kFirst;
    for (auto _ : state)
    {
        const int64_t before = game::TutorialPrefabsMade();
        const double t0 = toolkit_bench::ThreadNanoseconds();
        for (int i = 0; i < batch; ++i)
        {
            step = kFirst + kSecond - step;
            m->SetTutorialStep(game::eTutorialType::NORMAL, step);
        }
        reuseNs += toolkit_bench::ThreadNanoseconds() - t0;
        madeReusing += game::TutorialPrefabsMade() - before;

        const int64_t beforeMaking = game::TutorialPrefabsMade();
        for (int i = 0; i < batch; ++i)
        {
            removePieces();
            step = kFirst + kSecond - step;
            const double t1 = toolkit_bench::ThreadNanoseconds();
            m->SetTutorialStep(game::eTutorialType::NORMAL, step);
            makeNs += toolkit_bench::ThreadNanoseconds() - t1;
        }
        madeMaking += game::TutorialPrefabsMade() - beforeMaking;
        changes += batch;
    }
    state.counters["ns_per_change_reuse"] = reuseNs / static_cast<double>(changes);
    state.counters["ns_per_change_make"] = makeNs / static_cast<double>(changes);
    ReportGoal(state, "ratio", reuseNs / makeNs, Goal::AtMost, 0.5);
    ReportGoal(state, "made_reusing", static_cast<double>(madeReusing), Goal::AtMost, 0);
    state.counters["made_making"] = static_cast<double>(madeMaking);
    if (madeReusing != 0)
        state.SkipWithError("a step change whose pieces exist made pieces");
    ReportGoal(state, "pieces", static_cast<double>(m->get_CurObjects()->get_transform()->get_childCount()),
               Goal::Exactly, 2);
    game::TutorialManager::ResetForTests();
    game::TutorialService::ResetForTests();
    SetManagerPtrInContext(ManagerContext::kResourceManager, nullptr);
    DestroyAllGameObjectsAndComponents();
}
BENCHMARK(ReuseAgainstMake);
} // namespace
