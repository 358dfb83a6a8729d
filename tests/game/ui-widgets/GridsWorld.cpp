/*
 * Runs a test's frames on a clock set by hand, in a fixed order: springs, tweens, delayed calls,
 * the updates of the components in `updated`, then the end of the frame. Callbacks bound by name
 * to CallbackProbe add strings to the log behind Calls(), which the tests compare. SetUp clears
 * that log and creates the probe, so both are ready when a test body begins.
 */
#include "tests/game/ui-widgets/GridsWorld.h"

#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/CloneObjectBindings.h"
#include "Runtime/Input/TimeManager.h"
#include "game/core/GameActions.h"
#include "scripting-api/bindings/MathBindings.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/SpringPanel.h"
#include "zunda/UITweener.h"
#include "zunda/ZundaTools.h"
#include "tests/Support/GameClassLists.h"

namespace gridstest
{
std::vector<std::string>& Calls()
{
    // One log for the whole process, created on first use.
    static std::vector<std::string> calls;
    return calls;
}

void CallbackProbe::Centred(KestoEngine::GameObject* go)
{
    Calls().push_back("centred " + (go != nullptr ? go->get_name()->ToUTF8() : std::string("none")));
}

void CallbackProbe::Register(brask::ClassBuilder<CallbackProbe>& c)
{
    c.Name("", "GridsCallbackProbe")
        .Method("Index", &CallbackProbe::Index)
        .Method("Centred", &CallbackProbe::Centred)
        .Method("Done", &CallbackProbe::Done);
}

void GridsWorld::SetUpTestSuite()
{
    TouchWorld::SetUpTestSuite();
    // The game's classes, which the rows and screens add by name, as the player's start-up
    // registers them.
    testsupport::RegisterGameClassLists();
    // As the player installs it: the scroller copies its row template.
    InstallCloningIntoBindings();
}

void GridsWorld::SetUp()
{
    TouchWorld::SetUp();
    // A static initializer runs once per process, so the internal calls are not registered again
    // for later tests.
    static bool registered = [] {
        RegisterMathInternalCalls();
        return true;
    }();
    (void)registered;
    Calls().clear();
    now = 10.0;
    GetTimeManager().SetTime(now);
    probe = brask::GCHandle(brask::NewObject<CallbackProbe>());
}

void GridsWorld::TearDown()
{
    updated.clear();
    probe.Reset();
    // The delayed calls live in a global manager; any left over would run in the next test's
    // frames.
    GetDelayedCallManager().ClearAll();
    TouchWorld::TearDown();
}

void GridsWorld::GameFrame(double dt)
{
    AdvanceRealTime(dt);
    now += dt;
    GetTimeManager().SetTime(now);
    auto* springs = zunda::ZundaTools::FindActive<zunda::SpringPanel>();
    for (uintptr_t i = 0; springs != nullptr && i < springs->Length(); ++i)
        if (zunda::SpringPanel* s = springs->Data()[i].Get(); brask::IsAlive(s) && s->get_enabled())
            s->Update();
    auto* tweens = zunda::ZundaTools::FindActive<zunda::UITweener>();
    for (uintptr_t i = 0; tweens != nullptr && i < tweens->Length(); ++i)
        if (zunda::UITweener* t = tweens->Data()[i].Get(); brask::IsAlive(t) && t->get_enabled())
            t->Update();
    GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
    for (const brask::GCHandle& h : updated)
    {
        auto* c = static_cast<KestoEngine::ZedaDurerurod*>(h.Target());
        if (!brask::IsAlive(c) || !c->get_enabled() || !c->get_gameObject()->get_activeInHierarchy())
            continue;
        // Keeps the component referenced while its own Update runs.
        brask::Ref<KestoEngine::ZedaDurerurod> keep(c);
        BraskMethod* update = brask_class_get_method_from_name(c->GetClass(), "Update", 0);
        if (update != nullptr)
            brask_runtime_invoke(update, c, nullptr, nullptr);
    }
    EndOfFrame();
}

void GridsWorld::RunFor(double seconds)
{
    const double end = now + seconds;
    // Repeatedly adding 1/60 leaves rounding errors. The tolerance stops RunFor(0.6) from running
    // a 37th frame when the sum of 36 falls a hair short.
    while (now < end - 1e-9)
        GameFrame();
}
} // namespace gridstest
