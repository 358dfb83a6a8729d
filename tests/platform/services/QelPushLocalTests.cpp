// The push module's local notifications on the platform's scheduled list: one pending notification
// per id, cancelling only while notifications are allowed, and the callback for a notification the
// player opened the app from.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/services/QelPush.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/UIKit.h"

namespace
{
// Schedules, cancels and fires the push module's local notifications on a virtual clock, watching
// the application's list and the registered callback. The callback is a plain function and can
// carry no test object, so Record writes to one static list that Reset empties. Some tests pass a
// copied notification straight to Qel_pushRunCallback; the last one lets the simulated system hand
// notifications to a delegate that forwards them. Whether the callback runs depends on the
// activity notifications the application posted before.
std::vector<std::tuple<int, int, int>>& Calls()
{
    static std::vector<std::tuple<int, int, int>> calls;
    return calls;
}
// The third number is how many module notifications are still pending, as the tests below show
// with 8 and 9 left over.
int Record(int kind, int id, int remaining)
{
    Calls().emplace_back(kind, id, remaining);
    return 0;
}

// The shell's part: every local notification the system hands over goes to the module.
class ForwardingDelegate : public UIApplicationDelegate
{
public:
    void didReceiveLocalNotification(UIApplication*, const UILocalNotification& notification) override
    {
        // Noted before forwarding, so received also shows arrivals for which the module makes no
        // callback.
        received.push_back(notification.alertBody);
        Qel_pushRunCallback(notification);
    }
    std::vector<std::string> received;
};

class QelPushLocalTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(uikit::DeviceProfile()); }
    void TearDown() override { qel::ResetRecords(); }
    void Reset(const uikit::DeviceProfile& profile)
    {
        uikit::ResetShell(profile);
        uikit::SetClock(std::make_shared<uikit::VirtualClock>());
        // The module's records and the call list live outside the shell, so resetting the shell
        // alone would carry them into the next test.
        qel::ResetRecords();
        Calls().clear();
        // Registered after the profile is in place, because the profile says whether notifications
        // are refused.
        UIApplication::sharedApplication()->registerUserNotificationSettings(7);
        Qel_pushRegisterCallbackHandler(&Record);
    }
    // Returns a copy of the first match, which stays usable after the original is cancelled. With
    // no match it is an empty notification, so a check on its text fails plainly.
    static UILocalNotification Pending(int id)
    {
        for (const UILocalNotification& n : UIApplication::sharedApplication()->scheduledLocalNotifications())
            if (QelPushLocalModule::isModuleNotification(n, id))
                return n;
        return {};
    }
    static void Post(const char* name) { NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr); }
};

TEST_F(QelPushLocalTest, OneIdHasOnePendingNotificationAndOthersAreLeftAlone)
{
    UILocalNotification foreign;
    foreign.alertBody = "the app's own";
    // The same id as the module's notification below: a pushID alone must not make a notification
    // the module's.
    foreign.userInfo["pushID"] = 7;
    UIApplication::sharedApplication()->scheduleLocalNotification(foreign);
    Qel_pushRegisterLocalpush(7, "", "first", "", "", "", "", "", 60);
    // Registering id 7 again replaces "first", so the list holds this one and the app's own.
    Qel_pushRegisterLocalpush(7, "", "second", "", "", "", "chime.caf", "", 600);
    EXPECT_EQ(UIApplication::sharedApplication()->scheduledLocalNotifications().size(), 2u);
    const UILocalNotification pending = Pending(7);
    EXPECT_EQ(pending.alertBody, "second");
    EXPECT_EQ(pending.soundName, "chime.caf");
    // The virtual clock does not move between scheduling and this check, so the sum is exact.
    EXPECT_DOUBLE_EQ(pending.fireDate, uikit::GetClock().now() + 600);
    EXPECT_EQ(pending.applicationIconBadgeNumber, 1);
    Qel_pushRegisterLocalpush(8, "", "default sound", "", "", "", "", "", 5);
    EXPECT_EQ(Pending(8).soundName, UILocalNotificationDefaultSoundName);

    Qel_pushUnRegisterLocalpush(99);
    // Ids 7 and 8. The app's own notification is not counted in this list.
    EXPECT_EQ(qel::ScheduledLocalPushes().size(), 2u) << "an id with nothing pending changes nothing";
    Qel_pushUnRegisterLocalpush(7);
    EXPECT_EQ(qel::ScheduledLocalPushes().count(7), 0u);
    EXPECT_EQ(UIApplication::sharedApplication()->scheduledLocalNotifications().front().alertBody, "the app's own");
}

TEST_F(QelPushLocalTest, CancellingWhileNotificationsAreRefusedLeavesThemPending)
{
    uikit::DeviceProfile refused;
    refused.notificationsRefused = true;
    // Replaces the shell made by SetUp, in which notifications were allowed.
    Reset(refused);
    // Scheduling still works while notifications are refused; only the cancelling has no effect.
    Qel_pushRegisterLocalpush(3, "", "stays", "", "", "", "", "", 60);
    Qel_pushUnRegisterLocalpush(3);
    EXPECT_EQ(qel::ScheduledLocalPushes().count(3), 1u);
}

TEST_F(QelPushLocalTest, TheCallbackHearsOfNotificationsOpenedFromTheBackground)
{
    for (int id : {7, 8, 9})
        Qel_pushRegisterLocalpush(id, "", "stamina", "", "", "", "", "", 60);
    // Copied before it is taken off the list, as Pending would find nothing afterwards.
    const UILocalNotification seven = Pending(7);
    // Imitates the system, which removes a notification once it has fired. Ids 8 and 9 remain,
    // which gives the 2 expected as the third number.
    UIApplication::sharedApplication()->cancelLocalNotifications(
        [](const UILocalNotification& n) { return QelPushLocalModule::isModuleNotification(n, 7); });

    Qel_pushRunCallback(seven);
    EXPECT_TRUE(Calls().empty()) << "in the foreground: no callback";

    // Tells the module that the app has left the foreground; from here the same call reaches the
    // callback.
    Post(UIApplicationWillResignActiveNotification);
    Qel_pushRunCallback(seven);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0], std::make_tuple(2, 7, 2));

    UILocalNotification noId = seven;
    // Text is not converted, so the id is reported as 0, but the callback still runs.
    noId.userInfo["pushID"] = std::string("7");
    Qel_pushRunCallback(noId);
    EXPECT_EQ(Calls().back(), std::make_tuple(2, 0, 2)) << "a pushID that is no number";

    Post(UIApplicationDidBecomeActiveNotification);
    Qel_pushRunCallback(seven);
    // Still the two calls from before: being active again silences the callback.
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(QelPushLocalTest, NotificationsFireOnTheClockAndTheOneOpenedFromReachesTheCallback)
{
    UIApplication* app = UIApplication::sharedApplication();
    auto delegate = std::make_shared<ForwardingDelegate>();
    app->setDelegate(delegate);
    uikit::BecomeActive();
    const double start = uikit::GetClock().now();
    Qel_pushRegisterLocalpush(5, "", "five", "", "", "", "", "", 10);
    // Ids 7, 8 and 9 are due after 60, 120 and 180 seconds, so each runUntil below passes a known
    // set of them.
    for (int id : {7, 8, 9})
        Qel_pushRegisterLocalpush(id, "", ("id " + std::to_string(id)).c_str(), "", "", "", "", "", 60 * (id - 6));
    NSRunLoop::mainRunLoop().runUntil(start + 9);
    EXPECT_EQ(app->scheduledLocalNotifications().size(), 4u) << "nothing before its fire date";
    NSRunLoop::mainRunLoop().runUntil(start + 11);
    EXPECT_EQ(delegate->received, (std::vector<std::string>{"five"})) << "active: handed over at once";
    EXPECT_TRUE(Calls().empty()) << "in the foreground: no callback";
    EXPECT_EQ(app->scheduledLocalNotifications().size(), 3u);

    uikit::EnterBackground();
    // One second past the due time of id 7, with 8 and 9 still to come.
    NSRunLoop::mainRunLoop().runUntil(start + 61);
    EXPECT_EQ(delegate->received.size(), 1u) << "in the background the system shows it";
    ASSERT_EQ(app->deliveredLocalNotifications().size(), 1u);
    EXPECT_EQ(app->deliveredLocalNotifications()[0].alertBody, "id 7");
    EXPECT_EQ(app->scheduledLocalNotifications().size(), 2u);
    EXPECT_EQ(app->applicationIconBadgeNumber(), 1) << "the system shows the notification's badge";

    ASSERT_TRUE(uikit::OpenFromLocalNotification());
    EXPECT_EQ(app->applicationState(), UIApplicationStateActive);
    EXPECT_EQ(delegate->received.back(), "id 7");
    // Order matters here: the notification is handed over while the module still counts the app as
    // inactive. After the activation it would be taken as a foreground arrival and make no call.
    EXPECT_EQ(Calls(), (std::vector<std::tuple<int, int, int>>{{2, 7, 2}})) << "before the activation, two pending";
    EXPECT_FALSE(uikit::OpenFromLocalNotification()) << "opened once";

    // A cancelled notification never fires.
    Qel_pushUnRegisterLocalpush(8);
    // Passes both 120 and 180 seconds, so id 8 would have arrived had it still been scheduled.
    NSRunLoop::mainRunLoop().runUntil(start + 200);
    EXPECT_EQ(delegate->received.back(), "id 9");
    // "five", "id 7" and "id 9".
    EXPECT_EQ(delegate->received.size(), 3u);
    EXPECT_TRUE(app->scheduledLocalNotifications().empty());
    // The shared application outlasts this test, so the delegate is taken off before the next one
    // uses it.
    app->setDelegate(nullptr);
}
} // namespace
