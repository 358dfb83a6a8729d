#pragma once
// Drives the platform's URL loading by hand (no run loop) until a condition holds. The platform's
// headers stay out of this one (PollTransfers.cpp holds them): the shell's root class and the
// engine's `Object` share a name, so a test that drives the engine's downloads cannot see both.
#include <cstddef>
#include <functional>

namespace testsupport
{
// Polls the transfers until `until()` holds or `seconds` of wall time went by; answers whether it held.
bool PollTransfersUntil(const std::function<bool()>& until, double seconds = 10.0);
// One turn: waits up to `waitSeconds` for socket activity, then hands what arrived to the delegates.
void PollTransfersOnce(double waitSeconds = 0.0);
// The connections still running.
std::size_t ActiveTransferCount();
} // namespace testsupport
