#pragma once
// Application's internal calls and classes (Time, Random, the engine's random stream), registered
// once per test program whichever suite starts first.
#include "scripting-api/application/TimeAndRandom.h"

namespace testsupport
{
inline void RegisterApplicationScriptingOnce()
{
    static bool registered = [] {
        KestoEngine::RegisterApplicationScripting();
        return true;
    }();
    (void)registered;
}
} // namespace testsupport
