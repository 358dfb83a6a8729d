// KestoEngine.SystemClock.now as scripts call it: the class library's DateTime.Now, from the
// installed clock source or else the system clock in local time.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "scripting-api/application/SystemClock.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace
{
int64_t gFixedTicks = 0;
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
    BraskMethod* method = klass != nullptr ? brask_class_get_method_from_name(klass, "get_now", 0) : nullptr;
    EXPECT_NE(nullptr, method);
    if (method == nullptr)
        return System::DateTime::FromTicks(-1);
    BraskObject* exception = nullptr;
    BraskObject* boxed = brask_runtime_invoke(method, nullptr, nullptr, &exception);
    EXPECT_EQ(nullptr, exception);
    EXPECT_NE(nullptr, boxed);
    EXPECT_EQ(brask_class_from_name(brask_get_corlib(), "System", "DateTime"), brask_object_get_class(boxed));
    return *static_cast<System::DateTime*>(brask_object_unbox(boxed));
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

    System::SetDateTimeNowSource(nullptr);
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(nullptr, ::localtime_r(&seconds, &local));
    const int64_t expected =
        System::DateTime::kUnixEpochTicks + (int64_t(seconds) + local.tm_gmtoff) * System::DateTime::kTicksPerSecond;
    const int64_t now = NowFromScript().get_Ticks();
    EXPECT_GE(now, expected - System::DateTime::kTicksPerSecond);
    EXPECT_LE(now, expected + 5 * System::DateTime::kTicksPerSecond) << "local time, 100 ns ticks since year 1";
    EXPECT_LE(now, NowFromScript().get_Ticks()) << "the system clock does not go back between reads";
}
} // namespace
