#pragma once
// Holds the process's time zone at a fixed POSIX rule ("KST-9", "UTC0") for one test, so local
// dates read the same on every machine; the zone in force before comes back at the end.
#include <cstdlib>
#include <ctime>
#include <string>

namespace testsupport
{
class FixedTimeZone
{
public:
    explicit FixedTimeZone(const char* rule)
    {
        const char* old = std::getenv("TZ");
        m_Had = old != nullptr;
        if (m_Had)
            m_Old = old;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~FixedTimeZone()
    {
        if (m_Had)
            setenv("TZ", m_Old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    FixedTimeZone(const FixedTimeZone&) = delete;
    FixedTimeZone& operator=(const FixedTimeZone&) = delete;

private:
    bool m_Had = false;
    std::string m_Old;
};
} // namespace testsupport
