// Accelerometer samples grouped by event frame, orientation compensation, the stored motion,
// location and heading readings, and the poll of the game-controller framework's controllers
// into joystick positions and keys.
#include <gtest/gtest.h>

#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/InputManager.h"
#include "tests/PlatformDependent/iPhonePlayer/DeviceServices/ControllerScenario.h"

namespace
{
class SensorsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        // A device with the game-controller framework: its class is found once per process.
        scenario::UseDeviceWithGameControllers();
    }
    void SetUp() override
    {
        m_Input = static_cast<InputManager*>(Object::Produce(ClassID(InputManager)));
        SetManagerPtrInContext(ManagerContext::kInputManager, m_Input);
        iphone::InputInit();
        scenario::DisconnectAllControllers();
    }
    void TearDown() override
    {
        scenario::DisconnectAllControllers();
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
    const int pad = scenario::ConnectController();
    scenario::SetButtonA(pad, true);
    scenario::SetLeftStickY(pad, 1.0f); // pushed up
    KestoUpdateJoystickData();
    EXPECT_TRUE(m_Input->GetKey(364)) << "controller 1, button 14";
    EXPECT_TRUE(m_Input->GetKey(344)) << "any controller, button 14";
    EXPECT_EQ(-1.0f, m_Input->GetJoystickPosition(1, 1));
    m_Input->ProcessInput(0.02f);
    EXPECT_EQ(1.0f, m_Input->GetAxis("Vertical")) << "the inverted joystick axis reads up as positive";
}

TEST_F(SensorsTest, PausePressIsButtonZeroForOnePoll)
{
    const int pad = scenario::ConnectController();
    KestoUpdateJoystickData(); // installs the pause handler
    scenario::PressPause(pad);
    KestoUpdateJoystickData();
    EXPECT_TRUE(m_Input->GetKeyDown(350));
    m_Input->InputEndFrame();
    KestoUpdateJoystickData();
    EXPECT_TRUE(m_Input->GetKeyUp(350));
    EXPECT_FALSE(m_Input->GetKey(350));
}

TEST_F(SensorsTest, StandardProfileAndControllersBeyondTheMatrix)
{
    for (int i = 0; i < 12; ++i)
        scenario::ConnectController(i != 0);
    scenario::SetDpadX(0, -1.0f);
    scenario::SetTriggers(0, true);
    scenario::SetButtonB(11, true); // controller 12: only the any-controller key
    KestoUpdateJoystickData();
    EXPECT_FALSE(scenario::HasExtendedProfile(0));
    EXPECT_EQ(-1.0f, m_Input->GetJoystickPosition(1, 0));
    EXPECT_FALSE(m_Input->GetKey(360)) << "controller 1, button 10: the standard profile has no triggers";
    EXPECT_TRUE(m_Input->GetKey(343)) << "any controller, button 13";
    m_Input->ProcessInput(0.02f);
    EXPECT_EQ(0.0f, m_Input->GetAxis("Jump")) << "key code 0 is never pressed";
}

TEST_F(SensorsTest, ReadingsAreKeptAsTheLatestValues)
{
    KestoSetLastHeading(100.0f, 101.0f, 1.0f, 2.0f, 3.0f, 7.0);
    KestoSetLastHeading(200.0f, 201.0f, 4.0f, 5.0f, 6.0f, 8.0);
    const HeadingReading heading = GetLastHeading();
    EXPECT_EQ(200.0f, heading.magneticHeading);
    EXPECT_EQ(6.0f, heading.rawZ);
    EXPECT_EQ(0.0f, heading.headingAccuracy) << "never written";
    KestoSetLastLocation(9.0, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f);
    EXPECT_EQ(2.5f, GetLastLocation().longitude);
    iphone::SetAttitude(0, 0.0f, 0.0f, 0.5f, 0.5f);
    iphone::SetGravity(3, 0.0f, -1.0f, 0.0f); // the sensor index is ignored
    const MotionReadings motion = iphone::GetMotionReadings();
    EXPECT_EQ(0.5f, motion.attitude[2]);
    EXPECT_EQ(-1.0f, motion.gravity[1]);
}
} // namespace
