// Accelerometer samples grouped by event frame, orientation compensation and the game-controller
// poll into joystick positions and keys.
#include <gtest/gtest.h>

#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/InputManager.h"

namespace
{
class SensorsTest : public ::testing::Test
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
        SetManagerPtrInContext(ManagerContext::kInputManager, m_Input);
        iphone::InputInit();
        SetGameControllers({});
    }
    void TearDown() override
    {
        SetGameControllers({});
        iphone::InputShutdown();
        SetManagerPtrInContext(ManagerContext::kInputManager, nullptr);
        DestroySingleObject(m_Input);
    }
    InputManager* m_Input = nullptr;
};

TEST_F(SensorsTest, SamplesAreGroupedByEventFrame)
{
    iphone::OnDidAccelerate(0.1f, 0.2f, -1.0f, 10.0);
    iphone::OnDidAccelerate(0.3f, 0.2f, -1.0f, 10.25);
    std::vector<AccelerationSample> samples = iphone::GetAccelerations();
    ASSERT_EQ(2u, samples.size());
    EXPECT_EQ(0.0f, samples[0].deltaTime) << "the first sample after start";
    EXPECT_FLOAT_EQ(0.25f, samples[1].deltaTime);
    InputProcess(); // the next event frame
    iphone::OnDidAccelerate(0.5f, 0.0f, 0.0f, 10.5);
    samples = iphone::GetAccelerations();
    ASSERT_EQ(1u, samples.size()) << "a new frame starts a new list";
    EXPECT_FLOAT_EQ(0.25f, samples[0].deltaTime) << "the time stamp is kept across frames";
    float last[3];
    iphone::GetLastAcceleration(last);
    EXPECT_EQ(0.5f, last[0]);
}

TEST(Compensation, VectorsAndHeadingsTurnWithTheOrientation)
{
    struct Case
    {
        int orientation;
        float x, y, ex, ey;
    };
    const Case cases[] = {{4, 1, 0, 0, -1}, {3, 1, 0, 0, 1}, {2, 1, 2, -1, -2}, {1, 1, 2, 1, 2}, {5, 1, 2, 1, 2}};
    for (const Case& c : cases)
    {
        float x = c.x, y = c.y;
        CompensateVector(c.orientation, x, y);
        EXPECT_EQ(c.ex, x) << c.orientation;
        EXPECT_EQ(c.ey, y) << c.orientation;
    }
    EXPECT_FLOAT_EQ(100.0f, CompensateHeading(3, 10.0f));
    EXPECT_FLOAT_EQ(190.0f, CompensateHeading(2, 10.0f));
    EXPECT_FLOAT_EQ(280.0f, CompensateHeading(4, 10.0f));
    EXPECT_FLOAT_EQ(10.0f, CompensateHeading(1, 10.0f));
}

TEST_F(SensorsTest, ExtendedGamepadButtonsAndSticks)
{
    GameControllerState pad;
    pad.a = true;
    pad.leftStick[1] = 1.0f; // pushed up
    SetGameControllers({pad});
    KestoUpdateJoystickData();
    EXPECT_TRUE(m_Input->GetKey(364)) << "controller 1, button 14";
    EXPECT_TRUE(m_Input->GetKey(344)) << "any controller, button 14";
    EXPECT_EQ(-1.0f, m_Input->GetJoystickPosition(1, 1));
    m_Input->ProcessInput(0.02f);
    EXPECT_EQ(1.0f, m_Input->GetAxis("Vertical")) << "the inverted joystick axis reads up as positive";
}

TEST_F(SensorsTest, PausePressIsButtonZeroForOnePoll)
{
    SetGameControllers({GameControllerState()});
    PressGameControllerPause(0);
    KestoUpdateJoystickData();
    EXPECT_TRUE(m_Input->GetKeyDown(350));
    m_Input->InputEndFrame();
    KestoUpdateJoystickData();
    EXPECT_TRUE(m_Input->GetKeyUp(350));
    EXPECT_FALSE(m_Input->GetKey(350));
}

TEST_F(SensorsTest, StandardProfileAndControllersBeyondTheMatrix)
{
    std::vector<GameControllerState> pads(12);
    pads[0].extended = false;
    pads[0].dpad[0] = -1.0f;
    pads[0].leftTrigger = true; // the standard profile has no triggers
    pads[11].b = true;          // controller 12: only the any-controller key
    SetGameControllers(pads);
    KestoUpdateJoystickData();
    EXPECT_EQ(-1.0f, m_Input->GetJoystickPosition(1, 0));
    EXPECT_FALSE(m_Input->GetKey(360)) << "controller 1, button 10";
    EXPECT_TRUE(m_Input->GetKey(343)) << "any controller, button 13";
    m_Input->ProcessInput(0.02f);
    EXPECT_EQ(0.0f, m_Input->GetAxis("Jump")) << "key code 0 is never pressed";
}
} // namespace
