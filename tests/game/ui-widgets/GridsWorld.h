#pragma once
// The world of the grid, carousel and endless-scroller tests: the toolkit's touch world with the
// game clock set by hand, and frames that run what the engine's frame would run for these
// widgets: the springs and tweens, the delayed calls by name, the scripts' updates of the objects
// a test names, and the end of the frame.
#include <string>
#include <vector>

#include "tests/zunda/TouchWorld.h"

namespace gridstest
{
// What the callbacks and rows of these tests reached, in order.
std::vector<std::string>& Calls();

// Receives the callbacks: a banner index, a centred object, a plain action.
class CallbackProbe : public brask::Object
{
    BRASK_CLASS(CallbackProbe, brask::Object)
public:
    void Index(int32_t idx) { Calls().push_back("index " + std::to_string(idx)); }
    void Centred(KestoEngine::GameObject* go);
    void Done() { Calls().push_back("done"); }
};

class GridsWorld : public zundatest::TouchWorld
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A frame of `dt` seconds on both clocks: the running springs and tweens, the delayed calls,
    // the updates of the components in `updated` (in order), then the end of the frame.
    void GameFrame(double dt = 1.0 / 60.0);
    // Frames until `seconds` of game time have passed.
    void RunFor(double seconds);

    CallbackProbe* Probe() { return static_cast<CallbackProbe*>(probe.Target()); }

    std::vector<brask::GCHandle> updated; // ZedaDurerurod components with an Update
    brask::GCHandle probe;
    double now = 10.0;
};
} // namespace gridstest
