/*
 * Steps delayed calls, transfers and a virtual clock by hand, one frame per call. The frame count
 * is kept at file scope because the time source is a table of plain functions, so loops alive
 * together would share it.
 */
#include "tests/Support/ShellClockLoop.h"

#include <cmath>
#include <stdexcept>

#include "Runtime/GameCode/CallDelayed.h"
#include "stand-ins/uikit/Clock.h"
#include "tests/Support/PollTransfers.h"

namespace testsupport
{
namespace
{
int g_FrameCount = 0;
double ShellTime(void*)
{
    return uikit::GetClock().now();
}
int LoopFrameCount(void*)
{
    return g_FrameCount;
}
const DelayedCallTimeSource kShellClock = {&ShellTime, &LoopFrameCount, nullptr};
} // namespace

ShellClockLoop::ShellClockLoop() : m_Clock(uikit::GetVirtualClock())
{
    // Checked before the time source is installed: a throwing constructor runs no destructor, so
    // nothing would remove it again.
    if (m_Clock == nullptr)
        throw std::logic_error("the shell clock loop needs the virtual clock");
    SetDelayedCallTimeSource(&kShellClock);
    g_FrameCount = 0;
    // Moves forward even from a whole second: 3.25 goes to 4, and so does 3.0.
    m_Clock->advanceTo(std::floor(m_Clock->now()) + 1.0);
}

ShellClockLoop::~ShellClockLoop()
{
    SetDelayedCallTimeSource(nullptr);
}

bool ShellClockLoop::Frame(double seconds, double transferSeconds)
{
    ++g_FrameCount;
    GetDelayedCallManager().Update(DelayedCallMode::FixedStep);
    GetDelayedCallManager().Update(DelayedCallMode::AfterUpdate);
    const bool ended = PollTransfersUntil([] { return ActiveTransferCount() == 0; }, transferSeconds);
    // A frame whose transfers timed out still moves the clock on.
    m_Clock->advance(seconds);
    return ended;
}

int ShellClockLoop::FrameCount() const
{
    return g_FrameCount;
}
} // namespace testsupport
