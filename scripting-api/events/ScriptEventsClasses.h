#pragma once
// The script classes of the script_events library, registered with the script runtime by one call at
// start-up, so that a scene or a name finds each of them in every program that links the library.

namespace KestoEngine
{
void RegisterScriptEventsClasses();
} // namespace KestoEngine
