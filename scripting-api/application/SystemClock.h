#pragma once
// KestoEngine.SystemClock: the wall-clock time the immediate-mode GUI's repeat timing reads.
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class SystemClock : public brask::Object
{
    BRASK_CLASS(SystemClock, brask::Object)
public:
    // The runtime's current local date and time (DateTime.Now).
    static System::DateTime get_now() { return System::DateTime::get_Now(); }
};
} // namespace KestoEngine
