#include "scripting-api/application/SystemClock.h"

namespace KestoEngine
{
void SystemClock::Register(brask::ClassBuilder<SystemClock>& c)
{
    c.Name("KestoEngine", "SystemClock", brask::kEngineImage)
        .Flags(BRASK_CLASS_SEALED)
        .Method("get_now", &SystemClock::get_now, BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC);
}
} // namespace KestoEngine

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterSystemClockClasses()
{
    brask::ClassOf<SystemClock>();
}
} // namespace KestoEngine
