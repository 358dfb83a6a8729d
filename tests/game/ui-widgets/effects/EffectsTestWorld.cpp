/*
 * Records what effect callbacks do and moves the clocks for the tests built on this world. An
 * action from Act calls a method of the one recorder object, found by name, which appends a line
 * to a shared list that the tests compare. SetUp empties that list and puts the clock at 10
 * seconds; TweenFrame moves both clocks before the tweens update, then ends the frame. TearDown
 * lets go of the recorder and the delayed calls before the base world goes.
 */
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"

#include <cstdio>

#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "tests/game/ui-widgets/effects/RunningTweens.h"
#include "scripting-api/bindings/MathBindings.h"
#include "tests/Support/GameClassLists.h"

namespace effectstest
{
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void ActionRecorder::Value(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    Calls().push_back(text);
}

void ActionRecorder::Register(brask::ClassBuilder<ActionRecorder>& c)
{
    c.Name("", "EffectsActionRecorder")
        .Method("A", &ActionRecorder::A)
        .Method("B", &ActionRecorder::B)
        .Method("C", &ActionRecorder::C)
        .Method("Value", &ActionRecorder::Value)
        .Method("Done", &ActionRecorder::Done);
}

void EffectsWorld::SetUp()
{
    ZundaWorld::SetUp();
    // The initialiser of a static runs once per process, so the second and later tests find
    // everything registered already.
    static bool registered = [] {
        RegisterMathInternalCalls();           // the rotations of the shakes, as the player's start-up registers them
        testsupport::RegisterGameClassLists(); // the classes the effects add by name, likewise
        return true;
    }();
    (void)registered;
    Calls().clear();
    now = 10.0;
    GetTimeManager().SetTime(now);
    recorder = brask::GCHandle(brask::NewObject<ActionRecorder>());
}

void EffectsWorld::TearDown()
{
    recorder.Reset();
    GetDelayedCallManager().ClearAll();
    ZundaWorld::TearDown();
}

void EffectsWorld::TweenFrame(double dt)
{
    AdvanceRealTime(dt);
    now += dt;
    GetTimeManager().SetTime(now);
    UpdateRunningTweens();
    EndOfFrame();
}

System::Action* EffectsWorld::Act(const char* name)
{
    return static_cast<System::Action*>(
        System::MulticastDelegate::Create(System::Action::StaticClass(), recorder.Target(),
                                          brask_class_get_method_from_name(ActionRecorder::StaticClass(), name, 0)));
}
} // namespace effectstest
