// KestoEngine.SystemClock.now as scripts call it: the class library's DateTime.Now, from the
// installed clock source or else the device's clock in local time (the system's, or the moment
// KESTO_DEVICE_CLOCK sets it to, each case in a process of its own).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <thread>

#include "scripting-api/application/SystemClock.h"
#include "tests/Acceptance/ChildTestProcess.h"
#include "tests/Support/TestFolders.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace
{
// Checks the script clock with an installed source, with the device setting and with the plain
// system clock. Readings go through the runtime by class and method name, so the registered script
// method answers. The device setting is tested in child processes that run a disabled test of this
// program, and the parent picks the two tick counts out of the child's log. Times are compared as
// DateTime ticks with some slack, since start-up time and whole-second readings keep them from
// matching exactly.
int64_t gFixedTicks = 0;
// Reads the variable on each call, so a test can move the time after installing the source.
int64_t FixedTicks()
{
    return gFixedTicks;
}

// Calls SystemClock.get_now through the runtime by name and unboxes the DateTime it answers.
System::DateTime NowFromScript()
{
    BraskClass* klass = brask_class_from_name(brask_class_get_image(KestoEngine::SystemClock::StaticClass()),
                                              "KestoEngine", "SystemClock");
    EXPECT_NE(nullptr, klass);
    // EXPECT does not end the function, and ASSERT cannot be used where a value is returned, so
    // null is checked by hand.
    BraskMethod* method = klass != nullptr ? brask_class_get_method_from_name(klass, "get_now", 0) : nullptr;
    EXPECT_NE(nullptr, method);
    if (method == nullptr)
        return System::DateTime::FromTicks(-1);
    BraskObject* exception = nullptr;
    BraskObject* boxed = brask_runtime_invoke(method, nullptr, nullptr, &exception);
    EXPECT_EQ(nullptr, exception);
    EXPECT_NE(nullptr, boxed);
    // The cast after unboxing is unchecked, so the box's class is confirmed first.
    EXPECT_EQ(brask_class_from_name(brask_get_corlib(), "System", "DateTime"), brask_object_get_class(boxed));
    return *static_cast<System::DateTime*>(brask_object_unbox(boxed));
}

// The local system time now, as DateTime ticks.
int64_t SystemLocalTicksNow()
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    EXPECT_NE(nullptr, ::localtime_r(&seconds, &local));
    // tm_gmtoff is seconds east of UTC, daylight saving included: at UTC+9 it adds 32400. The
    // fraction of the current second is lost, so the result can lie up to a second behind.
    return System::DateTime::kUnixEpochTicks + (int64_t(seconds) + local.tm_gmtoff) * System::DateTime::kTicksPerSecond;
}

// The child: prints two readings of the script side's clock a moment apart.
TEST(SystemClockScripting, DISABLED_PrintTwoReadings)
{
    // The DISABLED_ prefix keeps this test out of ordinary runs.
    StartScriptRuntimeOnce();
    const int64_t first = NowFromScript().get_Ticks();
    // sleep_for waits at least this long, so the parent can require a 20 ms difference.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int64_t second = NowFromScript().get_Ticks();
    // The leading newline puts the marker at the start of a line, where the parent searches for
    // it.
    std::cout << "\nreadings " << first << " " << second << std::endl;
}

// The tick counts are meaningful when ran is true; the log is filled either way, for the failure
// message.
struct Readings
{
    bool ran = false;
    int64_t first = 0, second = 0;
    std::string log;
};
// Runs the child with KESTO_DEVICE_CLOCK set to `clock` (none: unset).
Readings ReadInAChild(const char* clock)
{
    ::unsetenv("KESTO_DEVICE_CLOCK"); // the child sees only its own setting
    std::vector<std::string> variables;
    // Null leaves the variable out, while an empty text still sets it.
    if (clock != nullptr)
        variables.push_back(std::string("KESTO_DEVICE_CLOCK=") + clock);
    accept::ChildTestProcess child("SystemClockScripting.DISABLED_PrintTwoReadings", variables,
                                   testfolders::NewFolder("clock-child") + "/log.txt");
    Readings readings;
    // Polls in 10 ms steps for about a minute; a child that did not start skips the wait.
    for (int waited = 0; child.Started() && child.Running() && waited < 60000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    readings.log = child.Log();
    const size_t at = readings.log.find("\nreadings ");
    // A failed check in the child gives a non-zero exit code, so its numbers are dropped even if
    // they were printed.
    if (child.ExitCode() != 0 || at == std::string::npos)
        return readings;
    readings.ran = std::sscanf(readings.log.c_str() + at, "\nreadings %ld %ld", &readings.first, &readings.second) == 2;
    return readings;
}

TEST(SystemClockScripting, TheDeviceClockSettingStartsTheClockAtItsMomentAndMovesOnInRealTime)
{
    constexpr int64_t kSecond = System::DateTime::kTicksPerSecond;
    struct Case
    {
        const char* clock;
        int64_t year, month, day, hour, minute, second;
    };
    const Case cases[] = {
        {"2028-02-29 23:59:58", 2028, 2, 29, 23, 59, 58}, // a leap day's last seconds
        {"2027-12-31 00:00:00", 2027, 12, 31, 0, 0, 0},
        {"0001-01-01 00:00:00", 1, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.clock);
        const Readings readings = ReadInAChild(c.clock);
        ASSERT_TRUE(readings.ran) << readings.log;
        const int64_t start = System::DateTime::New(int32_t(c.year), int32_t(c.month), int32_t(c.day), int32_t(c.hour),
                                                    int32_t(c.minute), int32_t(c.second))
                                  .get_Ticks();
        // Starting the child takes time, hence the 30 seconds allowed. From 23:59:58 on 29
        // February the reading may already lie in March, which ticks compare without a special
        // case.
        EXPECT_GE(readings.first, start);
        EXPECT_LT(readings.first, start + 30 * kSecond) << "the first reading is the set moment";
        EXPECT_GE(readings.second - readings.first, 20 * System::DateTime::kTicksPerMillisecond)
            << "the clock moves on in real time";
    }
}

TEST(SystemClockScripting, WithoutTheSettingOrWithATextThatIsNoMomentTheClockIsTheSystems)
{
    // The bad texts fail in different ways: a day missing from a common year, no time, hour 24,
    // trailing text and no digits.
    const char* const clocks[] = {nullptr,
                                  "",
                                  "2027-02-29 10:00:00", // no such day
                                  "2027-03-10",
                                  "2027-03-10 24:00:00",
                                  "2027-03-10 10:00:00 and more",
                                  "tomorrow"};
    for (const char* clock : clocks)
    {
        SCOPED_TRACE(clock != nullptr ? clock : "(unset)");
        // Taken before the child starts, and the upper bound after it ends, so the reading must
        // fall between. The second of slack covers the dropped fraction: a reading at 5.7 s is
        // held against 5 + 1.
        const int64_t before = SystemLocalTicksNow();
        const Readings readings = ReadInAChild(clock);
        ASSERT_TRUE(readings.ran) << readings.log;
        EXPECT_GE(readings.first, before - System::DateTime::kTicksPerSecond);
        EXPECT_LE(readings.first, SystemLocalTicksNow() + System::DateTime::kTicksPerSecond);
        const bool told = readings.log.find("KESTO_DEVICE_CLOCK") != std::string::npos;
        EXPECT_EQ(clock != nullptr && *clock != '\0', told) << "a text that is no moment is reported:\n"
                                                            << readings.log;
    }
}

TEST(SystemClockScripting, NowReadsTheInstalledSourceThenTheLocalSystemClock)
{
    StartScriptRuntimeOnce();

    // 2024-02-29 12:00:00 as ticks.
    gFixedTicks = 638448048000000000;
    System::SetDateTimeNowSource(&FixedTicks);
    EXPECT_EQ(gFixedTicks, NowFromScript().get_Ticks());
    gFixedTicks += 250 * System::DateTime::kTicksPerMillisecond;
    EXPECT_EQ(gFixedTicks, NowFromScript().get_Ticks()) << "every read asks the source again";

    // The source is process-wide, so it is removed before the device's own clock is read.
    System::SetDateTimeNowSource(nullptr);
    if (std::getenv("KESTO_DEVICE_CLOCK") != nullptr)
        return; // the device's clock is set: the child cases above read the system's
    const int64_t expected = SystemLocalTicksNow();
    const int64_t now = NowFromScript().get_Ticks();
    EXPECT_GE(now, expected - System::DateTime::kTicksPerSecond);
    EXPECT_LE(now, expected + 5 * System::DateTime::kTicksPerSecond) << "local time, 100 ns ticks since year 1";
    EXPECT_LE(now, NowFromScript().get_Ticks()) << "the system clock does not go back between reads";
}
} // namespace
