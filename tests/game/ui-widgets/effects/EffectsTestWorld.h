#pragma once
// The toolkit's world for the small label and widget effects: a recorder of end actions by name, and
// fixed steps driven by hand as the player's fixed step would send them.
#include <string>
#include <vector>

#include "scripting-api/application/TimeAndRandom.h"
#include "tests/zunda/ZundaWorld.h"

namespace effectstest
{
std::vector<std::string>& Calls();

class ActionRecorder : public brask::Object
{
    BRASK_CLASS(ActionRecorder, brask::Object)
public:
    void A() { Calls().push_back("A"); }
    void B() { Calls().push_back("B"); }
    void C() { Calls().push_back("C"); }
    // A call told a value, written with two decimals.
    void Value(float value);
    // A call told the object that finished.
    void Done(brask::Object* finished) { Calls().push_back("end"); }
};

class EffectsWorld : public zundatest::ZundaWorld
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The recorder's method `name` as an action.
    System::Action* Act(const char* name);
    // One fixed step sent to `component`, whose FixedUpdate the engine would call.
    template <typename T> static void Step(T* component, int times = 1)
    {
        for (int i = 0; i < times && brask::IsAlive(component); ++i)
            component->FixedUpdate();
    }
    static float FixedStep() { return KestoEngine::Time::get_fixedDeltaTime(); }
    // A frame of `dt` seconds on both clocks: the running tweens' updates, then the end of the frame.
    void TweenFrame(double dt = 1.0 / 60.0);

    brask::GCHandle recorder;
    double now = 10.0;
};
} // namespace effectstest
