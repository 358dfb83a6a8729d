// The display manager over the shell stand-in's screens, with a recording surface interface: the
// screens it registers, its call-order report, the main display's view check, external screens
// connecting and disconnecting (buffers disabled first), the displays each frame step visits and
// the rebuild rules of recreateSurface.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/UIKit.h"

namespace
{
// Stands for the shell's game view class, which the main display's view must be.
class FakeGameView : public UIView
{
public:
    // The function-local static registers the class on the first call and hands back the same
    // Class afterwards, so calling this before each test registers nothing twice. The lambda lets
    // the shell build an instance knowing only the name.
    static Class* StaticClass()
    {
        static Class* cls = Class::registerClass("KestoView", UIView::StaticClass(),
                                                 [] { return ObjectPtr(std::make_shared<FakeGameView>()); });
        return cls;
    }
    // Answers the registered class through the virtual call, so code holding a plain UIView
    // pointer still sees that this is a KestoView.
    Class* getClass() const override { return StaticClass(); }
};

std::shared_ptr<UIView> GameView()
{
    return std::make_shared<FakeGameView>();
}
std::shared_ptr<UIView> PlainView()
{
    return std::make_shared<UIView>();
}

// What the recording interface saw, in order ("system 1920x1080", "target", "depth", "buffers",
// "prepare", "present", "teardown", "release" …).
std::vector<std::string> gCalls;
// The answer of the table's supportsMSAA. It is a global because the table's lambdas capture
// nothing, and SetUp puts it back to true for each test.
bool gMSAA = true;
// One call of the disable callback: the two handles it was given, and whether the connection named
// by gCurrentDisconnect was still available at that moment.
struct Disabled
{
    void* color;
    void* depth;
    bool stillListed;
};
std::vector<Disabled> gDisabled;
// One entry per call of the list-changed callback, each a copy of the list as it stood then. The
// tests compare sizes and pointer values and never look through the pointers.
std::vector<std::vector<DisplayConnection*>> gPublished;

// The table's functions cast the base surface to this type unchecked. That holds because
// initRendering below is where a display's surface is made while this table is installed.
struct RecordingSurface : KestoDisplaySurfaceBase
{
    // Set by createSystemSurface and reported by hasSystemBuffer, so a rebuild can tell that the
    // system buffer exists. The later rebuilds in these tests accordingly record no second
    // "system" line.
    bool systemBuffer = false;
    int buffersMade = 0;
};

// Built once by a lambda that is called on the spot. It lives at namespace scope because SetUp
// hands out its address, which has to stay valid as long as the interface is installed.
const DisplaySurfaceInterface kRecording = [] {
    DisplaySurfaceInterface t;
    t.initRendering = [](DisplayConnection& d) {
        // A repeated call keeps the surface a display already has, and with it the system buffer
        // flag and the build count.
        if (d.surface == nullptr)
        {
            d.surface = new RecordingSurface();
            d.surface->api = 3;
        }
        // Runs on every call, also when the surface already existed, and comes after the creation
        // so that a surface is there by then.
        d.updateScreenSize();
    };
    t.supportsMSAA = [] { return gMSAA; };
    t.hasSystemBuffer = [](const KestoDisplaySurfaceBase& s) {
        return static_cast<const RecordingSurface&>(s).systemBuffer;
    };
    t.createSystemSurface = [](KestoDisplaySurfaceBase& s) {
        static_cast<RecordingSurface&>(s).systemBuffer = true;
        // Records the system size in pixels: a screen of 960 x 540 points at scale 2 gives "system
        // 1920x1080".
        gCalls.push_back("system " + std::to_string(s.systemWidth) + "x" + std::to_string(s.systemHeight));
    };
    t.createRenderingSurface = [](KestoDisplaySurfaceBase& s) {
        // The target size may differ from the system size: at half resolution this records "target
        // 960x540" while the system size stays 1920x1080.
        gCalls.push_back("target " + std::to_string(s.targetWidth) + "x" + std::to_string(s.targetHeight));
    };
    t.createSharedDepthbuffer = [](KestoDisplaySurfaceBase&) { gCalls.push_back("depth"); };
    t.createKestoRenderBuffers = [](KestoDisplaySurfaceBase& s) {
        auto& r = static_cast<RecordingSurface&>(s);
        // Counted before the handles are formed, so the first build gives 0x1001 and 0x2001 and
        // the second 0x1002 and 0x2002. Colour, depth and successive builds can thus be told
        // apart; the values are only compared, never used as memory.
        ++r.buffersMade;
        // Distinct, recognisable handles per build.
        r.kestoColorBuffer = reinterpret_cast<void*>(static_cast<intptr_t>(0x1000 + r.buffersMade));
        r.kestoDepthBuffer = reinterpret_cast<void*>(static_cast<intptr_t>(0x2000 + r.buffersMade));
        gCalls.push_back("buffers");
    };
    t.preparePresent = [](KestoDisplaySurfaceBase&) { gCalls.push_back("prepare present"); };
    t.present = [](KestoDisplaySurfaceBase& s) { gCalls.push_back("present " + std::to_string(s.systemWidth)); };
    t.release = [](KestoDisplaySurfaceBase* s) {
        // Has to come before the delete, because it reads the width from the surface. The delete
        // pairs with the new in initRendering.
        gCalls.push_back("release " + std::to_string(s->systemWidth));
        delete s;
    };
    // The two frame-wide steps get no surface and record no width, which separates them from the
    // steps done once per display.
    t.prepareFrameRendering = [] { gCalls.push_back("prepare frame"); };
    t.prepareRendering = [](KestoDisplaySurfaceBase& s) { gCalls.push_back("start " + std::to_string(s.systemWidth)); };
    t.teardownRendering = [](KestoDisplaySurfaceBase& s) {
        gCalls.push_back("teardown " + std::to_string(s.systemWidth));
    };
    t.teardownFrameRendering = [] { gCalls.push_back("teardown frame"); };
    return t;
}();

// The manager and its hooks are process-wide, so SetUp installs every hook and TearDown takes them
// all out again. No test may rely on what another one left behind.
class DisplayManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetShell(); // a 320 x 568-point phone at scale 2
        FakeGameView::StaticClass();
        gCalls.clear();
        gDisabled.clear();
        gPublished.clear();
        gMSAA = true;
        // The handler holds this, so TearDown has to replace it before the fixture object goes
        // away.
        SetAssertionHandler([this](const std::string& message) { m_Assertions.push_back(message); });
        SetMainDisplayViewFactory(&GameView);
        SetDisplaySurfaceInterface(&kRecording);
        // The callback is told only the handles, not the connection they belong to. A test
        // therefore names the leaving connection in gCurrentDisconnect before it disconnects the
        // screen.
        SetDisableRenderBuffersCallback([](void* color, void* depth) {
            gDisabled.push_back({color, depth, KestoDisplayManager_DisplayAvailable(gCurrentDisconnect)});
        });
        SetDisplayListChangedCallback([](const std::vector<DisplayConnection*>& list) { gPublished.push_back(list); });
    }
    void TearDown() override
    {
        // The manager goes while the interface and callbacks are still set, so surfaces it still
        // holds can be released through the recording table.
        DisplayManager::Destroy();
        SetDisplaySurfaceInterface(nullptr);
        SetMainDisplayViewFactory(nullptr);
        SetDisableRenderBuffersCallback(nullptr);
        SetDisplayListChangedCallback(nullptr);
        SetAssertionHandler({});
        uikit::ResetShell();
    }

    // Packs the values into the parameter block and asks for a rebuild. A width and height of -1
    // mean the system size, as the cases of the rebuild test show.
    static void Request(DisplayConnection* d, int samples, int width, int height, bool depth24 = true,
                        bool cache = false)
    {
        RenderingSurfaceParams p;
        p.msaaSampleCount = samples;
        p.renderWidth = width;
        p.renderHeight = height;
        p.use24bitDepth = depth24;
        p.useVideoTextureCache = cache;
        RecreateDisplaySurface(d, p);
    }

    std::vector<std::string> m_Assertions;

public:
    // The connection about to leave, read by the disable callback during the disconnect. Null when
    // no test is disconnecting.
    static inline const void* gCurrentDisconnect = nullptr;
};

TEST_F(DisplayManagerTest, RegistersTheMainScreenEvenWhenThePlatformListsNone)
{
    // Has to precede Initialize: the manager registers its screens as it is created, and here it
    // must find the main screen without the platform's list.
    uikit::SetScreensListed(false);
    DisplayManager::Initialize();
    DisplayManager& manager = DisplayManager::Instance();
    EXPECT_EQ(1, manager.displayCount());
    ASSERT_NE(nullptr, manager.mainDisplay());
    EXPECT_EQ(UIScreen::mainScreen(), manager.mainDisplay()->screen);
    EXPECT_TRUE(manager.displayAvailable(UIScreen::mainScreen()));
    EXPECT_EQ(2, UIScreen::mainScreen()->overscanCompensation()) << "the screen fills its picture";
    // 320 points at scale 2 are 640 pixels.
    EXPECT_EQ(640u, manager.mainDisplay()->systemWidth) << "the current mode's pixels until a view exists";
    EXPECT_EQ(nullptr, manager.mainDisplay()->view) << "a connection starts with no view and no surface";
    EXPECT_EQ(nullptr, manager.mainDisplay()->surface);
    EXPECT_TRUE(m_Assertions.empty());

    // No assertion had been recorded so far, so the one-element list below shows that the second
    // call reports exactly once.
    DisplayManager::Initialize();
    EXPECT_EQ(std::vector<std::string>{"[DisplayManager Initialize] called after creating handler"}, m_Assertions);
    EXPECT_EQ(&manager, &DisplayManager::Instance()) << "the second call creates nothing";
    EXPECT_EQ(1, manager.displayCount());
}

TEST_F(DisplayManagerTest, MainDisplayViewIsTheGameViewOnTheScreensWindow)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<UIView> (*factory)();
        bool show;
        bool reported;
    };
    const Case cases[] = {
        {"game view, shown later", &GameView, false, false},
        {"game view, shown at once", &GameView, true, false},
        {"not a game view", &PlainView, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Assertions.clear();
        // The factory is set before the old manager is destroyed, so the manager that Instance
        // then creates on demand makes its view with this case's factory.
        SetMainDisplayViewFactory(c.factory);
        DisplayManager::Destroy();
        DisplayConnection* main = DisplayManager::Instance().mainDisplay();
        main->createView(true, c.show);
        ASSERT_NE(nullptr, main->view);
        ASSERT_NE(nullptr, main->window);
        EXPECT_EQ(UIScreen::mainScreen(), main->window->screen());
        EXPECT_EQ(2.0, main->view->contentScaleFactor());
        // Compares two yes/no answers: a view not shown yet has no place in the window, although
        // both view and window already exist.
        EXPECT_EQ(c.show, main->view->superview() == main->window.get());
        EXPECT_EQ(c.show, main->window->isKeyWindow());
        // The class check only reports. In the plain-view case the view is still kept, placed in
        // the window and shown.
        EXPECT_EQ(c.reported, !m_Assertions.empty());
        if (c.reported)
        {
            EXPECT_EQ("You MUST use KestoView subclass as kesto view", m_Assertions.front());
        }
        UIView* first = main->view.get();
        // Asks to show even where the first call did not; only the identity of the view is checked
        // afterwards.
        main->createView(true, true);
        EXPECT_EQ(first, main->view.get()) << "a second call keeps the view";
    }
}

TEST_F(DisplayManagerTest, ExternalScreensComeAndGoWithTheirBuffersDisabledFirst)
{
    // The manager exists before the screens connect, so they reach it as connection events and not
    // as screens found at creation.
    DisplayManager& manager = DisplayManager::Instance();
    UIScreen* tv = uikit::ConnectScreen(960, 540, 2);
    UIScreen* panel = uikit::ConnectScreen(800, 600, 1);
    ASSERT_EQ(3, manager.displayCount());
    // Two lists for three displays: registering the main screen at creation publishes nothing.
    ASSERT_EQ(2u, gPublished.size()) << "each connection is handed to the engine";
    EXPECT_EQ(3u, gPublished.back().size());
    DisplayConnection* tvDisplay = manager.display(tv);
    ASSERT_NE(nullptr, tvDisplay);
    EXPECT_EQ(2, tv->overscanCompensation());

    // The engine's first question makes the window, a rendering view and a surface at system size.
    int w = 0, h = 0;
    KestoDisplayManager_DisplaySystemResolution(tvDisplay, &w, &h);
    EXPECT_EQ(1920, w);
    EXPECT_EQ(1080, h);
    ASSERT_NE(nullptr, tvDisplay->view);
    EXPECT_EQ(tvDisplay->window.get(), tvDisplay->view->superview()) << "an external window is shown at once";
    EXPECT_EQ(tv, tvDisplay->window->screen());
    ASSERT_NE(nullptr, tvDisplay->surface);
    const std::vector<std::string> built{"system 1920x1080", "target 1920x1080", "depth", "buffers"};
    EXPECT_EQ(built, gCalls);
    // Kept in locals because the surface is released at the disconnect, after which the recorded
    // handles are compared with these.
    void* color = tvDisplay->surface->kestoColorBuffer;
    void* depth = tvDisplay->surface->kestoDepthBuffer;
    void* answeredColor = nullptr;
    // Either output may be null when the caller does not want it; here only the colour handle is
    // asked for.
    KestoDisplayManager_DisplayRenderingBuffers(tvDisplay, &answeredColor, nullptr);
    EXPECT_EQ(color, answeredColor);

    // Only displays with a surface take part in the frame's steps.
    gCalls.clear();
    int visited = 0;
    // Three displays are listed, but the main one and the panel were never asked for anything that
    // makes a surface, so just the TV is visited.
    manager.enumerateDisplaysWithBlock([&](DisplayConnection* d) {
        ++visited;
        EXPECT_EQ(tvDisplay, d);
    });
    EXPECT_EQ(1, visited);
    // The four calls give six records: present first prepares and then presents each display, and
    // teardownRendering finishes the displays before the frame-wide teardown.
    manager.prepareFrameRendering();
    manager.startFrameRendering();
    manager.present();
    manager.teardownRendering();
    const std::vector<std::string> frame{"prepare frame", "start 1920",    "prepare present",
                                         "present 1920",  "teardown 1920", "teardown frame"};
    EXPECT_EQ(frame, gCalls);

    // A display without a surface only leaves the list; one with a surface disables its buffers
    // while it is still listed.
    gCalls.clear();
    gPublished.clear();
    // Set before the disconnect because a disable callback would run inside DisconnectScreen.
    gCurrentDisconnect = manager.display(panel);
    uikit::DisconnectScreen(panel);
    EXPECT_TRUE(gDisabled.empty());
    EXPECT_EQ(2, manager.displayCount());
    gCurrentDisconnect = tvDisplay;
    uikit::DisconnectScreen(tv);
    ASSERT_EQ(1u, gDisabled.size());
    EXPECT_EQ(color, gDisabled[0].color);
    EXPECT_EQ(depth, gDisabled[0].depth);
    EXPECT_TRUE(gDisabled[0].stillListed) << "the buffers are disabled before the connection goes";
    EXPECT_EQ(std::vector<std::string>{"release 1920"}, gCalls);
    EXPECT_EQ(1, manager.displayCount());
    EXPECT_FALSE(manager.displayAvailable(tv));
    // The list was cleared before the two disconnects, so this is one publication for each, with
    // or without a surface.
    ASSERT_EQ(2u, gPublished.size());
    EXPECT_EQ(std::vector<DisplayConnection*>{manager.mainDisplay()}, gPublished.back());
    // The member is static and outlives the test, so the old pointer must not stay for the next
    // one.
    gCurrentDisconnect = nullptr;
}

TEST_F(DisplayManagerTest, RecreateSurfaceRebuildsOnlyWhatTheRequestChanges)
{
    DisplayManager& manager = DisplayManager::Instance();
    DisplayConnection* tv = manager.display(uikit::ConnectScreen(960, 540, 2));
    tv->createView(true);
    // Sets the starting point the first row is measured against: no samples, system size, 24-bit
    // depth, no texture cache.
    Request(tv, 0, -1, -1);
    struct Case
    {
        const char* name;
        bool msaa;
        int samples, width, height;
        bool depth24, cache;
        std::vector<std::string> calls;
    };
    // Each row is judged against the state the rows before it left, so their order is part of the
    // test. The fifth changes only the depth format and leaves the target alone; the sixth changes
    // only the cache flag and leaves the depth buffer alone.
    const Case cases[] = {
        {"-1/-1 at the system size, nothing changed", true, 0, -1, -1, true, false, {}},
        {"the system size given as numbers", true, 0, 1920, 1080, true, false, {}},
        {"half resolution", true, 0, 960, 540, true, false, {"target 960x540", "depth", "buffers"}},
        {"4 samples", true, 4, 960, 540, true, false, {"target 960x540", "depth", "buffers"}},
        {"16-bit depth alone", true, 4, 960, 540, false, false, {"depth", "buffers"}},
        {"a readable target", true, 4, 960, 540, false, true, {"target 960x540", "buffers"}},
        {"samples never change without multisampling", false, 0, 960, 540, false, true, {}},
        {"back to the system size", false, 0, -1, -1, false, true, {"target 1920x1080", "depth", "buffers"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set before the request, which asks the table about multisampling. In the seventh row the
        // samples go from 4 to 0 with multisampling off, and nothing is rebuilt.
        gMSAA = c.msaa;
        gCalls.clear();
        Request(tv, c.samples, c.width, c.height, c.depth24, c.cache);
        EXPECT_EQ(c.calls, gCalls);
    }
    EXPECT_EQ(0, tv->surface->sampleCount) << "no multisampling: no samples stored";

    // A requested resolution waits for the next present, then reads back as the target.
    gMSAA = true;
    // Only notes the wish: the target is still 1920 wide until the display is presented.
    tv->requestRenderingResolution(1280, 720);
    EXPECT_EQ(1920u, tv->surface->targetWidth);
    gCalls.clear();
    // The frame drawn at the old size is shown first and the buffers are replaced afterwards,
    // hence "present 1920" before "target 1280x720".
    PresentDisplay(tv);
    const std::vector<std::string> afterPresent{"prepare present", "present 1920", "target 1280x720", "depth",
                                                "buffers"};
    EXPECT_EQ(afterPresent, gCalls);
    EXPECT_EQ(1280.0, tv->requestedWidth);
    EXPECT_EQ(720.0, tv->requestedHeight);
    // The rebuild clears the flag, so one request is used up by one present.
    EXPECT_FALSE(tv->needRecreateSurface);
}
} // namespace
