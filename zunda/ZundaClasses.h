#pragma once
// The script classes of the zunda library, registered with the script runtime by one call at
// start-up, so that a scene or a name finds each of them in every program that links the library.

namespace zunda
{
void RegisterZundaClasses();
} // namespace zunda
