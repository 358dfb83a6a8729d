#pragma once
// The world of the toolkit's touch tests: the toolkit world with the input manager, the device's
// touch table on a 1024 × 768 screen, the 3D physics scene that the event camera's ray casts
// query, event cameras (an orthographic camera one world unit per pixel, the screen's centre at
// the origin, with a UICamera), widget boxes that record what they are told, and frames that
// freeze the touches and run the event cameras' updates.
#include "tests/zunda/EventRecorder.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UICamera.h"

class InputManager;
class PhysicsManager;

namespace zundatest
{
class TouchWorld : public ZundaWorld
{
protected:
    static constexpr float kScreenWidth = 1024.0f;
    static constexpr float kScreenHeight = 768.0f;
    // Touch phases.
    static constexpr int kBegan = 0, kMoved = 1, kEnded = 3;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // An event camera looking along +z over the whole screen, started (listed); `mask` is its
    // culling mask.
    static zunda::UICamera* NewEventCamera(const char* name, float depth, int32_t mask = -1);
    // An object carrying a box of `size` (x, y) centred at (x, y, z) and a recorder.
    static KestoEngine::GameObject* NewBox(const char* name, float x, float y, float z, float width, float height,
                                           KestoEngine::GameObject* parent = nullptr);
    // One touch event of `finger` at a screen pixel (origin bottom left); the tap count is the
    // system's.
    static void Touch(int finger, int phase, float x, float y, int tapCount = 1);
    // A frame `seconds` of real time after the last: the touches frozen, the event cameras' fixed
    // step and update, the running tweens' updates, the keys' frame end, the end-of-frame
    // destruction.
    static void Frame(double seconds = 1.0 / 60.0);
    // Mouse: position in screen pixels and the state of a button.
    static void MouseAt(float x, float y);
    static void MouseButton(int button, bool down);
    static void Key(KestoEngine::KeyCode key, bool down);

    static InputManager* s_Input;
    static PhysicsManager* s_Physics;
};
} // namespace zundatest
