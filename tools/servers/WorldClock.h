#pragma once
// The world's clock as the answers read it: the server's clock in seconds since 1970 (the system's,
// or a test's own), kept apart so that a header of the answers needs no more than this.
#include <cstdint>
#include <functional>

namespace servers
{
using WorldClock = std::function<int64_t()>;
// The system's clock.
WorldClock SystemClock();
} // namespace servers
