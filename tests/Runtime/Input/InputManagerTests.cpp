// The input manager's axes: key axes with sensitivity, gravity and snap, mouse and joystick axes,
// the selection among axes of one name, buttons and the per-frame key sets.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"

namespace
{
// Gives each test its own InputManager, so held keys, joystick positions and edited axis settings
// do not carry over. The class setup is needed once for the suite and has to come before Produce,
// which creates the manager by its class ID.
class InputManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    void SetUp() override
    {
        m_Input = static_cast<InputManager*>(Object::Produce(ClassID(InputManager)));
        ASSERT_NE(nullptr, m_Input);
    }
    void TearDown() override { DestroySingleObject(m_Input); }

    // One frame: the key changes, the axis update with `dt`, then the end of the frame.
    void Frame(float dt) { m_Input->ProcessInput(dt); }
    // Closes the frame: one-frame key presses and the mouse delta are dropped here. Tests that
    // leave it out carry that state into their next Frame call.
    void EndFrame() { m_Input->InputEndFrame(); }
    // The reference points into the manager's own axis list, so setting snap or invert through it
    // changes what the next Frame computes. The index is not checked.
    InputAxis& Axis(size_t index) { return m_Input->GetAxes()[index]; }

    InputManager* m_Input = nullptr;
};

// An unknown or wrongly capitalised name gives 0 instead of an error, so the names passed here
// must match the key table exactly.
int Key(const char* name)
{
    return StringToKey(name);
}

// A key axis (default "Horizontal", sensitivity 3, gravity 3, snap) over a sequence of frames.
struct KeyAxisStep
{
    // The key states hold for the whole frame of length dt. The last two fields are the expected
    // smoothed value and the expected unsmoothed direction of -1, 0 or 1.
    const char* what;
    bool right, left;
    float dt;
    float value, raw;
};

TEST_F(InputManagerTest, KeyAxisAcceleratesSnapsAndFallsBack)
{
    // The rows form one sequence, each starting from the value the previous one left. At
    // sensitivity 3, 0.1 s gives 0.3, and a further 0.5 s would give 1.8 but is held at 1. With
    // snap, the reversal spends one frame at 0 before the next 0.1 s gives -0.3. Releasing for
    // 0.05 s takes back 0.15.
    const KeyAxisStep steps[] = {
        {"right held 0.1 s", true, false, 0.1f, 0.3f, 1.0f},
        {"right held 0.5 s more clamps at 1", true, false, 0.5f, 1.0f, 1.0f},
        {"both held: unchanged, raw 0", true, true, 0.1f, 1.0f, 0.0f},
        {"left with snap drops to 0 this frame", false, true, 0.1f, 0.0f, -1.0f},
        {"left again moves negative", false, true, 0.1f, -0.3f, -1.0f},
        {"released: gravity toward 0", false, false, 0.05f, -0.15f, 0.0f},
        {"gravity never crosses 0", false, false, 1.0f, 0.0f, 0.0f},
    };
    const int right = Key("right"), left = Key("left");
    for (const KeyAxisStep& s : steps)
    {
        // Both keys are set before the update, so a change from right to left reaches the axis in
        // a single frame.
        m_Input->SetKeyState(right, s.right);
        m_Input->SetKeyState(left, s.left);
        Frame(s.dt);
        // The smoothed value builds up float rounding over the frames and needs a tolerance, while
        // the raw value is exactly -1, 0 or 1.
        EXPECT_NEAR(s.value, Axis(0).value, 1e-5f) << s.what;
        EXPECT_EQ(s.raw, Axis(0).rawValue) << s.what;
        EndFrame();
    }
}

// Without snap a reversal moves through 0 at sensitivity plus gravity while the value is still on the
// other side; released, the value falls back to 0 from either side without crossing it.
TEST_F(InputManagerTest, KeyAxisWithoutSnapReversesThroughZeroAndFallsBackFromEitherSide)
{
    // The default axis has snap on, so it is turned off before the first frame.
    Axis(0).snap = false;
    // The reversal rows show sensitivity acting first and gravity only if the value is still on
    // the old side. From 0.6, 0.05 s takes 0.15 twice and leaves 0.3. From 0.3, 0.2 s of
    // sensitivity alone reaches -0.3, so gravity adds nothing. Going back, 0.04 s adds 0.12 twice,
    // from -0.3 to -0.06.
    const KeyAxisStep steps[] = {
        {"right held 0.5 s clamps at 1", true, false, 0.5f, 1.0f, 1.0f},
        {"released above 0: gravity toward 0", false, false, 0.1f, 0.7f, 0.0f},
        {"released above 0: never crosses 0", false, false, 1.0f, 0.0f, 0.0f},
        {"right held 0.2 s", true, false, 0.2f, 0.6f, 1.0f},
        {"left without snap while above 0: 0.05 s of sensitivity and of gravity", false, true, 0.05f, 0.3f, -1.0f},
        {"left on: below 0 only sensitivity counts", false, true, 0.2f, -0.3f, -1.0f},
        {"right without snap while below 0: sensitivity and gravity", true, false, 0.04f, -0.06f, 1.0f},
        {"released below 0: gravity toward 0", false, false, 0.01f, -0.03f, 0.0f},
        {"released below 0: never crosses 0", false, false, 1.0f, 0.0f, 0.0f},
    };
    const int right = Key("right"), left = Key("left");
    for (const KeyAxisStep& s : steps)
    {
        SCOPED_TRACE(s.what);
        m_Input->SetKeyState(right, s.right);
        m_Input->SetKeyState(left, s.left);
        Frame(s.dt);
        EXPECT_NEAR(s.value, Axis(0).value, 1e-5f);
        EXPECT_EQ(s.raw, Axis(0).rawValue);
        EndFrame();
    }
}

TEST_F(InputManagerTest, InvertedKeyAxisMirrorsTheUninvertedOne)
{
    InputAxis& plain = Axis(0);
    InputAxis& inverted = Axis(1); // "Vertical": the same settings, other keys
    inverted.invert = true;
    // The two frames bring the plain axis to 0.3 and then 0.9, both short of the clamp, so a
    // difference in speed between the axes would show.
    const float dts[] = {0.1f, 0.2f};
    for (float dt : dts)
    {
        m_Input->SetKeyState(Key("right"), true);
        m_Input->SetKeyState(Key("up"), true);
        Frame(dt);
        EXPECT_FLOAT_EQ(-plain.value, inverted.value);
        EXPECT_FLOAT_EQ(-plain.rawValue, inverted.rawValue);
        EndFrame();
    }
    // Releasing both keys checks that gravity is mirrored as well: 0.05 s takes the plain axis
    // from 0.9 to about 0.75 and the inverted one from -0.9 to about -0.75.
    m_Input->SetKeyState(Key("right"), false);
    m_Input->SetKeyState(Key("up"), false);
    Frame(0.05f);
    EXPECT_FLOAT_EQ(-plain.value, inverted.value);
}

// Both key changes arrive before the update, so the key is already up when the frame runs. It
// still reads as held, pressed and released until EndFrame, so a tap shorter than a frame is not
// lost.
TEST_F(InputManagerTest, KeyPressedAndReleasedBetweenFramesCountsForThatFrame)
{
    m_Input->SetKeyState(Key("space"), true);
    m_Input->SetKeyState(Key("space"), false);
    Frame(0.02f);
    EXPECT_TRUE(m_Input->GetKey(Key("space")));
    EXPECT_TRUE(m_Input->GetKeyDown(Key("space")));
    EXPECT_TRUE(m_Input->GetKeyUp(Key("space")));
    EXPECT_TRUE(m_Input->GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(1.0f, m_Input->GetAxis("Jump")); // sensitivity 1000 reaches 1 in one frame
    EndFrame();
    EXPECT_FALSE(m_Input->GetKey(Key("space")));
    EXPECT_FALSE(m_Input->GetButtonDown("Jump"));
}

// Joystick axis "Horizontal" (row 9: sensitivity 1, dead 0.19).
TEST_F(InputManagerTest, JoystickAxisDeadZoneAndClamp)
{
    struct Case
    {
        float position, value;
    };
    // The range outside the dead zone is stretched to 0 to 1, so the value does not jump at the
    // edge: 0.595 gives 0.405 / 0.81 = 0.5. Positions beyond 1 are clamped, and the sign is kept.
    const Case cases[] = {{0.19f, 0.0f},
                          {-0.19f, 0.0f},
                          {0.1f, 0.0f},
                          {1.0f, 1.0f},
                          {1.5f, 1.0f},
                          {-2.0f, -1.0f},
                          {0.595f, (0.595f - 0.19f) / (1.0f - 0.19f)},
                          {-0.595f, -((0.595f - 0.19f) / (1.0f - 0.19f))}};
    for (const Case& c : cases)
    {
        // Joystick 1 is the only one moved, so row 0, which combines the controllers, must show
        // the same position. The raw value skips both dead zone and clamp: 1.5 stays 1.5.
        m_Input->SetJoystickPosition(1, 0, c.position);
        Frame(0.02f);
        EXPECT_FLOAT_EQ(c.value, Axis(9).value) << "position " << c.position;
        EXPECT_FLOAT_EQ(c.position, Axis(9).rawValue);
        EXPECT_FLOAT_EQ(c.position, m_Input->GetJoystickPosition(0, 0)) << "combined row";
    }
}

TEST_F(InputManagerTest, JoystickRowsCombineByLargestMagnitude)
{
    // The combined row keeps the sign of the winner, so -0.7 beats 0.4 and is not replaced by the
    // later 0.7.
    m_Input->SetJoystickPosition(1, 3, 0.4f);
    m_Input->SetJoystickPosition(2, 3, -0.7f);
    m_Input->SetJoystickPosition(3, 3, 0.7f);  // equal magnitude: the earlier controller stays
    m_Input->SetJoystickPosition(12, 0, 1.0f); // outside the matrix: ignored
    // Combining the rows does not depend on elapsed time, so a frame of length 0 is enough.
    Frame(0.0f);
    EXPECT_FLOAT_EQ(-0.7f, m_Input->GetJoystickPosition(0, 3));
    EXPECT_FLOAT_EQ(0.0f, m_Input->GetJoystickPosition(12, 0));
    EXPECT_FLOAT_EQ(0.0f, m_Input->GetJoystickPosition(1, 20));
}

TEST_F(InputManagerTest, MouseAxesAreUnbounded)
{
    // These axes multiply the delta by 0.1 and leave out the frame time, so 200 gives 20 whatever
    // dt is. Nothing limits the result to 1. The two scroll values differ, so reading the wrong
    // one would give 0.3 instead of 0.4.
    m_Input->SetMouseDelta(200.0f, -50.0f);
    m_Input->SetScrollDelta(3.0f, 4.0f);
    Frame(0.02f);
    EXPECT_FLOAT_EQ(20.0f, m_Input->GetAxis("Mouse X"));
    EXPECT_FLOAT_EQ(-5.0f, m_Input->GetAxis("Mouse Y"));
    EXPECT_FLOAT_EQ(0.4f, m_Input->GetAxis("Mouse ScrollWheel")); // axis 2 reads the vertical scroll
    EXPECT_FLOAT_EQ(20.0f, m_Input->GetAxisRaw("Mouse X")) << "mouse axes have no separate raw value";
    EndFrame();
    Frame(0.02f);
    EXPECT_FLOAT_EQ(0.0f, m_Input->GetAxis("Mouse X")) << "the delta is cleared at the end of the frame";
}

TEST_F(InputManagerTest, AxesOfOneNameAnswerTheLargestMagnitudeFirstOnTies)
{
    // Key axis at 1 (right held long) and joystick at 1: the key axis, defined first, wins the tie.
    m_Input->SetKeyState(Key("right"), true);
    // After the dead zone this is about -0.38, well below the key axis at 1.
    m_Input->SetJoystickPosition(1, 0, -0.5f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(1.0f, m_Input->GetAxis("Horizontal"));
    // A full deflection gives exactly -1, the same magnitude as the key axis, so only the order of
    // the axes decides.
    m_Input->SetJoystickPosition(1, 0, -1.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(1.0f, m_Input->GetAxis("Horizontal")) << "tie: first axis";
    m_Input->SetKeyState(Key("right"), false);
    // A key pressed during a frame counts as held until the frame ends, even after its release.
    // Without this call the key axis would not start to fall in the next update.
    EndFrame();
    Frame(0.1f); // key axis falls to 0.7; joystick stays -1
    EXPECT_FLOAT_EQ(-1.0f, m_Input->GetAxis("Horizontal"));
    EXPECT_FLOAT_EQ(-1.0f, m_Input->GetAxisRaw("Horizontal"));
    EXPECT_FLOAT_EQ(0.0f, m_Input->GetAxis("horizontal")) << "names are case-sensitive";
    EXPECT_FLOAT_EQ(0.0f, m_Input->GetAxis("No Such Axis"));
    EXPECT_FALSE(m_Input->GetButtonDown("No Such Axis"));
}

TEST_F(InputManagerTest, ResetInputAxesClearsValuesKeysAndJoysticks)
{
    // The "a" key is the alternative negative key of the first axis, so after 0.5 s that axis is
    // at -1 and the reset has a value to clear.
    m_Input->SetKeyState(Key("a"), true);
    m_Input->SetJoystickPosition(2, 1, 0.9f);
    Frame(0.5f);
    m_Input->ResetInputAxes();
    // No further Frame runs before these checks, so the reset itself must clear the state.
    EXPECT_FALSE(m_Input->GetKey(Key("a")));
    EXPECT_FLOAT_EQ(0.0f, m_Input->GetJoystickPosition(2, 1));
    for (const InputAxis& a : m_Input->GetAxes())
        EXPECT_EQ(0.0f, a.value) << a.m_Name;
}
TEST_F(InputManagerTest, KeysAndJoysticksOutsideTheirRangesAreIgnored)
{
    // Covers a code just below the range, the first one past its end and one far beyond it.
    for (int key : {-1, int(kKeyCodeCount), 100000})
    {
        SCOPED_TRACE(key);
        m_Input->SetKeyState(key, true);
        EXPECT_FALSE(m_Input->GetKey(key));
        EXPECT_FALSE(m_Input->GetKeyDown(key));
    }
    // In each pair exactly one index is out of range: the joystick in the first two, the axis in
    // the last two.
    const struct
    {
        int joystick, axis;
    } outside[] = {{12, 0}, {-1, 0}, {0, 20}, {1, -1}};
    for (const auto& o : outside)
    {
        SCOPED_TRACE(testing::Message() << o.joystick << "," << o.axis);
        m_Input->SetJoystickPosition(o.joystick, o.axis, 0.5f);
        EXPECT_EQ(0.0f, m_Input->GetJoystickPosition(o.joystick, o.axis));
    }
    // Runs an update after the rejected writes to show that none of them reached an axis.
    Frame(0.1f);
    EXPECT_EQ(0.0f, m_Input->GetAxis("Horizontal"));
}
} // namespace
