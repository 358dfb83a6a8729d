#pragma once
// Drives the platform's URL loading by hand (no run loop) until a condition holds.
#include "stand-ins/uikit/URLLoading.h"

#include <chrono>
#include <functional>

namespace testsupport
{
// Polls the transfers until `until()` holds or `seconds` of wall time went by; answers whether it held.
inline bool PollTransfersUntil(const std::function<bool()>& until, double seconds = 10.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!until())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        NSURLConnection::waitForSockets(0.01);
        NSURLConnection::pollAll();
    }
    return true;
}
} // namespace testsupport
