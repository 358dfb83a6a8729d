// Listener registration and render delegates: an object is subscribed only to the notifications of
// the operations it implements, a listener that has gone is not called, and an array delegate
// passes its operations on to render delegates only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/PluginBase/AppDelegateListener.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "stand-ins/uikit/Scenario.h"

namespace
{
// Builds listener objects from lists of selectors, registers them or sends them operations, then
// compares what arrived with an expected list. The handlers are plain functions that cannot reach
// a fixture, so they write to two globals: gReceived takes notification names, and gCalls takes
// operation names with their argument pointers. The fixtures' SetUp clears both logs before a test
// starts. The comparisons cover whole vectors, so a missing, extra, repeated or misplaced entry
// fails the test.
std::vector<std::string> gReceived;

// One handler serves every selector, so the log shows which notification arrived and not which
// selector ran.
void Receive(objc::Object*, const NSNotification* notification)
{
    gReceived.push_back(notification->name);
}

// A listener class implementing exactly the given operations, each recording the notification's
// name. Class names are per program, so each case has its own.
ObjectPtr MakeListener(const std::string& className, const std::vector<const char*>& selectors)
{
    Class* cls =
        Class::registerClass(className, objc::Object::StaticClass(), [] { return std::make_shared<objc::Object>(); });
    // The methods are in place before the instance exists, so a registration that asks the object
    // what it implements finds the complete set.
    for (const char* selector : selectors)
        cls->addMethod(selector, &Receive);
    // Object's factory makes a plain Object; the listener is an instance answering this class.
    struct Listener : objc::Object
    {
        // A local struct cannot use the enclosing function's local variables, so the class is
        // handed in through the constructor and kept here.
        Class* cls;
        explicit Listener(Class* c) : cls(c) {}
        Class* getClass() const override { return cls; }
    };
    // The caller gets the only owning reference. The tests register the raw pointer, so they must
    // hold this result for as long as notifications should arrive.
    return std::make_shared<Listener>(cls);
}

class PluginBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetShell();
        gReceived.clear();
        // Failed assertions are collected in the fixture, which lets a test check both their
        // number and their text.
        SetAssertionHandler([this](const std::string& message) { m_Assertions.push_back(message); });
    }
    void TearDown() override { uikit::ResetShell(); }

    // Posts in the order given and without a sender object. The tests read the log directly after
    // the call, so a handler must have run by the time this returns.
    void PostAll(const std::vector<const char*>& names)
    {
        for (const char* name : names)
            NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr);
    }

    std::vector<std::string> m_Assertions;
};

TEST_F(PluginBaseTest, ListenersReceiveOnlyTheOperationsTheyImplement)
{
    // This order fixes the order of each expected list. AppDelegateListener names onOpenURL:
    // before the memory warning selector, yet the memory warning is posted fifth and the URL
    // sixth, so it is expected first.
    const std::vector<const char*> everything = {UIApplicationDidFinishLaunchingNotification,
                                                 UIApplicationDidBecomeActiveNotification,
                                                 UIApplicationWillResignActiveNotification,
                                                 UIApplicationWillTerminateNotification,
                                                 UIApplicationDidReceiveMemoryWarningNotification,
                                                 kKestoOnOpenURL,
                                                 kKestoDidFailToRegisterForRemoteNotificationsWithError,
                                                 kKestoMainViewDidAppear,
                                                 kKestoMainViewWillDisappear};
    const struct
    {
        // Also becomes the end of the registered class name, so two cases must not share it.
        const char* name;
        void (*registration)(objc::Object*);
        std::vector<const char*> selectors;
        // Notification names in posting order, not in the order of the selectors above.
        std::vector<std::string> expected;
    } cases[] = {
        {"LifeCycleBecomeActiveOnly",
         &KestoRegisterLifeCycleListener,
         {"didBecomeActive:"},
         {UIApplicationDidBecomeActiveNotification}},
        // A life-cycle registration ignores the app-delegate operations the object has.
        {"LifeCycleWithAppDelegateOperations",
         &KestoRegisterLifeCycleListener,
         {"willTerminate:", "onOpenURL:"},
         {UIApplicationWillTerminateNotification}},
        {"AppDelegateListener",
         &KestoRegisterAppDelegateListener,
         {"didFinishLaunching:", "onOpenURL:", "applicationDidReceiveMemoryWarning:",
          "didFailToRegisterForRemoteNotificationsWithError:"},
         {UIApplicationDidFinishLaunchingNotification, UIApplicationDidReceiveMemoryWarningNotification,
          kKestoOnOpenURL, kKestoDidFailToRegisterForRemoteNotificationsWithError}},
        {"MainViewListener",
         &KestoRegisterMainViewControllerListener,
         {"viewDidAppear:", "viewWillDisappear:", "didBecomeActive:"},
         {kKestoMainViewDidAppear, kKestoMainViewWillDisappear}},
        {"NothingImplemented", &KestoRegisterAppDelegateListener, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        gReceived.clear();
        // Each case starts without observers, so only the listener made next can add to the log.
        NSNotificationCenter::defaultCenter().removeAllObservers();
        ObjectPtr listener = MakeListener(std::string("PluginBaseTest") + c.name, c.selectors);
        c.registration(listener.get());
        PostAll(everything);
        EXPECT_EQ(c.expected, gReceived);
    }
}

TEST_F(PluginBaseTest, UnregisteringAMainViewListenerKeepsItsOtherSubscriptions)
{
    ObjectPtr listener = MakeListener("PluginBaseTestUnregister", {"viewDidAppear:", "didBecomeActive:"});
    KestoRegisterLifeCycleListener(listener.get());
    KestoRegisterMainViewControllerListener(listener.get());
    // The object now holds two registrations and loses one. Dropping both would leave the log
    // empty, and dropping neither would leave two names in it.
    KestoUnregisterMainViewControllerListener(listener.get());
    PostAll({kKestoMainViewDidAppear, UIApplicationDidBecomeActiveNotification});
    EXPECT_EQ(std::vector<std::string>{UIApplicationDidBecomeActiveNotification}, gReceived);
}

TEST_F(PluginBaseTest, AListenerThatHasGoneIsNotCalled)
{
    ObjectPtr listener = MakeListener("PluginBaseTestGone", {"didBecomeActive:"});
    KestoRegisterLifeCycleListener(listener.get());
    // Releases the test's only reference. If the registration kept the object alive, Receive would
    // still run and the log would not be empty.
    listener.reset();
    PostAll({UIApplicationDidBecomeActiveNotification});
    EXPECT_TRUE(gReceived.empty());
}

// A render delegate recording the operations it receives with their arguments.
std::vector<std::pair<std::string, const void*>> gCalls;

// Its recording methods are added at run time by RenderDelegateTest::SetUp; without that step a
// forwarded operation would leave no entry in gCalls.
class RecordingRenderDelegate : public RenderPluginDelegate
{
    KESTO_OBJC_CLASS(RecordingRenderDelegate, RenderPluginDelegate)
};

// A render delegate that implements nothing of its own.
class SilentRenderDelegate : public RenderPluginDelegate
{
    KESTO_OBJC_CLASS(SilentRenderDelegate, RenderPluginDelegate)
};

// Logs the pointer and not the value behind it, so a test proves that the very same argument was
// passed through.
void RecordOrientation(objc::Object*, const void* argument)
{
    gCalls.emplace_back("onOrientationChange:", argument);
}
void RecordFrame(objc::Object*)
{
    gCalls.emplace_back("onFrameResolved", nullptr);
}
void RecordDisplay(objc::Object* self, const void* surface)
{
    gCalls.emplace_back("mainDisplayInited:", surface);
    // The cast holds because SetUp adds this handler only to RecordingRenderDelegate, which
    // derives from RenderPluginDelegate.
    static_cast<RenderPluginDelegate*>(self)->mainDisplaySurface = surface;
}
void RecordActive(objc::Object*, const NSNotification*)
{
    gCalls.emplace_back("didBecomeActive:", nullptr);
}

class RenderDelegateTest : public PluginBaseTest
{
protected:
    void SetUp() override
    {
        PluginBaseTest::SetUp();
        gCalls.clear();
        // didBecomeActive: is left out here, so an entry with that name cannot come from a
        // recording delegate.
        Class* cls = RecordingRenderDelegate::StaticClass();
        cls->addMethod("onOrientationChange:", &RecordOrientation);
        cls->addMethod("onFrameResolved", &RecordFrame);
        cls->addMethod("mainDisplayInited:", &RecordDisplay);
    }
};

TEST_F(RenderDelegateTest, TheArrayForwardsToEveryRenderDelegateThatImplementsTheOperation)
{
    auto array = std::make_shared<RenderPluginArrayDelegate>();
    // The silent delegate sits in the middle, so forwarding has to carry on past it to reach the
    // third. Two recorders mean two entries for each recorded operation.
    array->delegateArray = {std::make_shared<RecordingRenderDelegate>(), std::make_shared<SilentRenderDelegate>(),
                            std::make_shared<RecordingRenderDelegate>()};
    const int orientation = 3;
    objc_send<void>(array.get(), "onOrientationChange:", static_cast<const void*>(&orientation));
    objc_send<void>(array.get(), "onFrameResolved");
    // No recorder is set up for this operation, so it must add no entry and raise no assertion.
    objc_send<void>(array.get(), "onWillTerminate");
    const std::vector<std::pair<std::string, const void*>> expected = {{"onOrientationChange:", &orientation},
                                                                       {"onOrientationChange:", &orientation},
                                                                       {"onFrameResolved", nullptr},
                                                                       {"onFrameResolved", nullptr}};
    EXPECT_EQ(expected, gCalls);
    EXPECT_TRUE(m_Assertions.empty());
}

TEST_F(RenderDelegateTest, ANonDelegateInTheArrayFailsTheAssertionOnTheFirstForward)
{
    auto array = std::make_shared<RenderPluginArrayDelegate>();
    // The plain object comes first, so the forward meets it before the real delegate.
    array->delegateArray = {std::make_shared<objc::Object>(), std::make_shared<RecordingRenderDelegate>()};
    objc_send<void>(array.get(), "onFrameResolved");
    // Stops the test here if nothing was reported, because the next check reads element 0.
    ASSERT_EQ(1u, m_Assertions.size());
    EXPECT_EQ("only render delegates can be added to RenderPluginArrayDelegate", m_Assertions[0]);
    // The render delegate behind it is still told.
    EXPECT_EQ(1u, gCalls.size());
}

TEST_F(RenderDelegateTest, MainDisplayInitedStoresTheSurfaceRegistersAndForwards)
{
    // A subclass of the array delegate that listens for activation.
    class ListeningArray : public RenderPluginArrayDelegate
    {
        KESTO_OBJC_CLASS(ListeningArray, RenderPluginArrayDelegate)
    };
    // Added to the subclass alone, so the activation entry can only come from the array itself.
    ListeningArray::StaticClass()->addMethod("didBecomeActive:", &RecordActive);
    auto array = std::make_shared<ListeningArray>();
    array->delegateArray = {std::make_shared<RecordingRenderDelegate>()};
    int surface = 0;
    objc_send<void>(array.get(), "mainDisplayInited:", static_cast<const void*>(&surface));
    EXPECT_EQ(&surface, array->mainDisplaySurface);
    // The test never registers the array, so this reaches it only if mainDisplayInited: made the
    // subscription.
    NSNotificationCenter::defaultCenter().postNotificationName(UIApplicationDidBecomeActiveNotification, nullptr);
    // One forwarded call, then one activation. A second subscription of the array would add a
    // third entry and fail the comparison.
    const std::vector<std::pair<std::string, const void*>> expected = {{"mainDisplayInited:", &surface},
                                                                       {"didBecomeActive:", nullptr}};
    EXPECT_EQ(expected, gCalls);
}
} // namespace
