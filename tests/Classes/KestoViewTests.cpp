// The game view without a running player: its size report in pixels, its layer class per
// rendering interface, a rotation that keeps the size, and a surface rebuild before the rendering
// context exists; the shell's motion start, readout and attitude compensation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KestoAppController.h"
#include "Classes/iPhone_Sensors.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "stand-ins/uikit/Motion.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Classes/EngineProbe.h"

namespace
{
// Builds game views in a simulated shell and reads back, through a probe, the size the engine was
// told; further down it feeds motion samples to the shell and checks what the engine's sensor
// stores hold. View sizes go in as points and are reported as pixels, points times scale. The
// rendering interface, the motion manager and the gyroscope switch are process-wide, so the tests
// that change them put them back or clean up. Motion tests follow one order: choose the settings,
// start, send samples, update, then read.
class KestoViewTest : public ::testing::Test
{
protected:
    void SetUp() override { uikit::ResetShell(); }
};

TEST_F(KestoViewTest, SizeIsReportedInTruncatedPixels)
{
    struct Case
    {
        const char* name;
        double width, height, scale;
        int pixelWidth, pixelHeight;
    };
    // The fraction is cut off, not rounded: 321 points at scale 2.5 are 802.5 pixels, reported as
    // 802.
    const Case cases[] = {
        {"phone at scale 2", 320, 568, 2.0, 640, 1136},
        {"scale 2.5 truncates", 321, 100, 2.5, 802, 250},
        {"scale 1", 100, 50, 1.0, 100, 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Constructing the view is enough to send the report; no layout pass is requested here.
        auto view = std::make_shared<KestoView>(CGRectMake(0, 0, c.width, c.height), c.scale);
        EXPECT_EQ(c.pixelWidth, probe::ReportedViewWidth());
        EXPECT_EQ(c.pixelHeight, probe::ReportedViewHeight());
        // The surface size stays in points, unlike the reported width.
        EXPECT_EQ(c.width, view->surfaceSize().width);
        EXPECT_TRUE(view->isMultipleTouchEnabled());
        EXPECT_TRUE(view->isExclusiveTouch());
        EXPECT_EQ(UIAccessibilityTraitAllowsDirectInteraction, view->accessibilityTraits());
    }
    KestoView plain(CGRectMake(0, 0, 30, 40));
    EXPECT_EQ(1.0, plain.contentScaleFactor()) << "initWithFrame: has scale 1";
}

TEST_F(KestoViewTest, LayerClassFollowsTheRenderingInterface)
{
    Class* const rendering = KestoRenderingView::StaticClass();
    // Has to be asked before the first InitializeForAPI call below, which makes the choice.
    EXPECT_EQ(nullptr, objc_send_class<Class*>(rendering, "layerClass")) << "none before the interface is chosen";
    struct Case
    {
        int api;
        const char* layerClass; // null: none
    };
    // The order matters: 0 comes right after 4, so a null answer shows that an unsupported value
    // clears the earlier choice instead of keeping it.
    const Case cases[] = {{2, "CAEAGLLayer"}, {3, "CAEAGLLayer"}, {4, "CAMetalLayer"}, {0, nullptr}, {5, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.api);
        KestoRenderingView::InitializeForAPI(c.api);
        // The choice is made on KestoRenderingView but asked of KestoView, which must give the
        // same answer.
        Class* answered = objc_send_class<Class*>(KestoView::StaticClass(), "layerClass");
        if (c.layerClass == nullptr)
            EXPECT_EQ(nullptr, answered);
        else
        {
            ASSERT_NE(nullptr, answered);
            EXPECT_EQ(c.layerClass, answered->name());
        }
    }
    // The loop ended on 5, which has no layer class, so the interface is chosen again before the
    // view and its layer are built.
    KestoRenderingView::InitializeForAPI(4);
    KestoView metal(CGRectMake(0, 0, 100, 200), 2.0);
    auto* layer = dynamic_cast<CAMetalLayer*>(metal.layer());
    ASSERT_NE(nullptr, layer);
    // With framebufferOnly off, Metal lets the drawable's texture be read or sampled as well as
    // rendered to.
    EXPECT_FALSE(layer->framebufferOnly());
    metal.onUpdateSurfaceSize(CGSizeMake(100, 200));
    // The size passed in is in points: 100 at scale 2 makes a drawable 200 pixels wide.
    EXPECT_EQ(200.0, layer->drawableSize().width);
    // The choice outlives this test, so it is left on an interface that has a layer class.
    KestoRenderingView::InitializeForAPI(3);
}

TEST_F(KestoViewTest, RotationWithoutSizeChangeNotifiesAndRebuildsNothing)
{
    // Same pixels as the view below, 320 by 568 points at scale 2, so the display and the view
    // agree from the start.
    InitializeDisplays(640, 1136);
    auto view = std::make_shared<KestoView>(CGRectMake(0, 0, 320, 568), 2.0);
    std::vector<std::string> posted;
    // Only its address matters: it identifies the observer when adding and again when removing.
    const int observer = 0;
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    for (const char* name : {kKestoViewWillRotate, kKestoViewDidRotate})
        center.addObserver(&observer, name, view.get(),
                           [&posted](const NSNotification& n) { posted.push_back(n.name); });
    view->willRotateTo(2);
    EXPECT_EQ(2, view->contentOrientation());
    view->didRotate();
    EXPECT_EQ((std::vector<std::string>{kKestoViewWillRotate, kKestoViewDidRotate}), posted);
    EXPECT_EQ(0, GetMainDisplay()->surfaceRebuilds);
    EXPECT_FALSE(view->recreateViewPending());

    // A layout with an unchanged size leaves the mark; a new size sets it.
    view->layoutSubviews();
    EXPECT_FALSE(view->recreateViewPending());
    // New bounds alone are not checked; the layout pass that follows compares sizes and sets the
    // mark. The swapped width then reports 568 × 2 = 1136 pixels.
    view->setBounds(CGRectMake(0, 0, 568, 320));
    view->layoutSubviews();
    EXPECT_TRUE(view->recreateViewPending());
    EXPECT_EQ(1136, probe::ReportedViewWidth());

    // Before the rendering context exists the rebuild only clears the mark.
    view->recreateGLESSurface();
    EXPECT_FALSE(view->recreateViewPending());
    EXPECT_EQ(0, GetMainDisplay()->surfaceRebuilds);
    // The handlers refer to the local vector, so they must not stay registered after the test.
    center.removeObserver(&observer);
}

// Gives motion tests player settings with an accelerometer frequency of 60, and afterwards drops
// the manager, the gyroscope switch and the settings, since all three are global and would carry
// over into the next test.
class ShellMotionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetShell();
        probe::UsePlayerSettings(60);
    }
    void TearDown() override
    {
        SensorsCleanup();
        gEnableGyroscope = false;
        probe::DropPlayerSettings();
    }
};

TEST_F(ShellMotionTest, AccelerometerStartsOnceAndNeverAtFrequencyZero)
{
    // Replaces the fixture's 60 so that the interval is a plain number: 1 / 50 = 0.02 seconds.
    probe::UsePlayerSettings(50);
    KestoCoreMotionStart();
    CMMotionManager* manager = GetSensorsMotionManager();
    ASSERT_NE(nullptr, manager);
    EXPECT_TRUE(manager->isAccelerometerActive());
    EXPECT_DOUBLE_EQ(0.02, manager->accelerometerUpdateInterval());
    KestoCoreMotionStart();
    EXPECT_EQ(manager, GetSensorsMotionManager());
    EXPECT_EQ(1, manager->accelerometerStarts()) << "a second start does not restart the accelerometer";

    // Cleanup discards the manager, so the start count read below belongs to a new one.
    SensorsCleanup();
    EXPECT_EQ(nullptr, GetSensorsMotionManager());
    probe::UsePlayerSettings(0);
    KestoCoreMotionStart();
    // Frequency 0 still creates the manager; only the accelerometer stays off.
    ASSERT_NE(nullptr, GetSensorsMotionManager());
    EXPECT_EQ(0, GetSensorsMotionManager()->accelerometerStarts());
}

TEST_F(ShellMotionTest, GyroscopeReadoutFollowsTheFeatureSwitch)
{
    // Switched off (as the shell does at launch): nothing starts, the stores hold zeros and an
    // identity attitude.
    gEnableGyroscope = false;
    // Planted so that the zero read back below proves the update overwrote the store.
    iphone::SetGravity(0, 5.0f, 5.0f, 5.0f);
    KestoCoreMotionStart();
    uikit::SendGyroSample(1.0, 2.0, 3.0);
    KestoUpdateGyroData();
    MotionReadings readings = iphone::GetMotionReadings();
    EXPECT_FALSE(GetSensorsMotionManager()->isGyroActive());
    EXPECT_EQ(0.0f, readings.rotationRate[0]);
    EXPECT_EQ(0.0f, readings.gravity[0]);
    // Index 3 is the quaternion's w, which is 1 for the identity.
    EXPECT_EQ(1.0f, readings.attitude[3]);

    SensorsCleanup();
    gEnableGyroscope = true;
    KestoCoreMotionStart();
    uikit::SendGyroSample(1.0, 2.0, 3.0);
    CMDeviceMotion motion;
    motion.gravity = CMAcceleration{0.0, -1.0, 0.0};
    motion.attitude = CMQuaternion{0.0, 0.0, 0.5, 0.5};
    // Gravity and attitude come from this device motion, the rotation rate from the separate gyro
    // sample, so both are sent before the update.
    uikit::SendDeviceMotion(motion);
    KestoUpdateGyroData();
    readings = iphone::GetMotionReadings();
    EXPECT_EQ(2.0f, readings.rotationRate[1]) << "no view: no orientation to turn to";
    EXPECT_EQ(-1.0f, readings.gravity[1]);
    EXPECT_EQ(0.5f, readings.attitude[2]);
}

// Orientation 2 is a half turn about z, 3 and 4 are quarter turns in opposite directions, and 5
// falls back to no turn. A quaternion and its negative describe the same rotation, but the
// components are compared with their signs, so a change that flips all of them fails here.
TEST(AttitudeCompensation, QuaternionTurnsByTheOrientationsRotation)
{
    struct Case
    {
        int orientation;
        float expected[4];
    };
    const Case cases[] = {{1, {0, 0, 0, 1}},
                          {2, {0, 0, 1, 0}},
                          {3, {0, 0, 0.70710677f, -0.70710677f}},
                          {4, {0, 0, -0.70710677f, -0.70710677f}},
                          {5, {0, 0, 0, 1}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        float q[4] = {0, 0, 0, 1}; // identity × r = r
        CompensateAttitude(c.orientation, q);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(c.expected[i], q[i]) << i;
    }
    // With only z set, w becomes 0 × 0 − 1 × 1 = −1.
    float q[4] = {0, 0, 1, 0}; // upside down twice: a full turn, -identity
    CompensateAttitude(2, q);
    EXPECT_FLOAT_EQ(-1.0f, q[3]);
}
} // namespace
