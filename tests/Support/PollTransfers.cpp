/*
 * Turns a condition into a bounded wait by alternating short socket waits with delivery to the
 * connections.
 */
#include "tests/Support/PollTransfers.h"

#include <chrono>

#include "stand-ins/uikit/URLLoading.h"

namespace testsupport
{
bool PollTransfersUntil(const std::function<bool()>& until, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!until())
    {
        // Checked after the condition, so one that already holds succeeds without a poll, even
        // with zero seconds.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        PollTransfersOnce(0.01);
    }
    return true;
}

void PollTransfersOnce(double waitSeconds)
{
    if (waitSeconds > 0)
        NSURLConnection::waitForSockets(waitSeconds);
    NSURLConnection::pollAll();
}

std::size_t ActiveTransferCount()
{
    return NSURLConnection::activeCount();
}
} // namespace testsupport
