#pragma once
// The world of the UI event tests: the engine's classes and the script runtime started as the
// player starts them (so the UI package is registered by the start-up), the script manager over
// the engine's, the UI package's and the game's images, the input manager with the device's touch
// table on a 1024 × 768 screen, the 3D physics scene and a 2D world, a virtual clock behind
// Time.unscaledTime, and frames that take the input, run the current event system's Update and
// end with the delayed destruction. Cameras look along +z at the origin, one world unit per
// pixel, the screen's centre at (0, 0).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "tests/Support/LogCapture.h"

class InputManager;
class PhysicsManagerScope;
class Physics2DScope;

namespace uievents
{
class UIEventWorld : public ::testing::Test
{
protected:
    static constexpr float kScreenWidth = 1024.0f;
    static constexpr float kScreenHeight = 768.0f;
    static constexpr int kBegan = 0, kMoved = 1, kStationary = 2, kEnded = 3;

    UIEventWorld();
    ~UIEventWorld() override;
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    static KestoEngine::GameObject* NewObject(const char* name, KestoEngine::GameObject* parent = nullptr);
    // An object with an event system (current when it is the first one enabled).
    static KestoEngine::EventSystems::EventSystem* NewEventSystem(const char* name = "EventSystem");
    // An orthographic camera at (0, 0, 0) looking along +z over the whole screen.
    static KestoEngine::Camera* NewCamera(const char* name, float depth, int32_t cullingMask = -1);
    // An object in `layer` carrying a box collider of (width, height, 1) centred at (x, y, z).
    static KestoEngine::GameObject* NewBox(const char* name, float x, float y, float z, float width = 40,
                                           float height = 40, int32_t layer = 0);
    // The screen pixel over the world point (x, y) of the cameras above.
    static KestoEngine::Vector2 PixelOf(float x, float y)
    {
        return KestoEngine::Vector2(x + kScreenWidth * 0.5f, y + kScreenHeight * 0.5f);
    }

    // One touch event of `finger` at a screen pixel (origin bottom left).
    static void Touch(int finger, int phase, KestoEngine::Vector2 pixel);
    static void MouseAt(KestoEngine::Vector2 pixel);
    static void MouseButton(int button, bool down);
    static void Key(KestoEngine::KeyCode key, bool down);
    // The first controller's stick `axis` (0 is the horizontal axis's) at `value`, without dead zone.
    static void Joystick(int axis, float value);
    // A frame `seconds` after the last: the clock, the input, the current event system's Update,
    // the keys' frame end and the delayed destruction.
    static void Frame(double seconds = 1.0 / 60.0);

    static InputManager* s_Input;
    std::unique_ptr<LogCapture> log;

private:
    std::unique_ptr<PhysicsManagerScope> m_Physics;
    std::unique_ptr<Physics2DScope> m_Physics2D;
};

// What the probes heard, "<object>:<event>" in order.
std::vector<std::string>& Heard();
} // namespace uievents
