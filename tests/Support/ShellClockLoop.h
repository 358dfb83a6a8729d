#pragma once
// The player loop as the connection and patch-scene tests step it by hand, on the shell's virtual
// clock: delayed calls and coroutines read that clock and the loop's own frame count; each frame
// runs the fixed-step then the after-update calls, lets every HTTP transfer they started run to
// its end (so a server stamping requests with the clock sees the frame's time), then moves the
// clock on. Frames of a power-of-two length keep every time exact on the game clock (a float).
namespace uikit
{
class VirtualClock;
}

namespace testsupport
{
class ShellClockLoop
{
public:
    static constexpr double kFrame = 1.0 / 64;

    // Installs the time source and starts the clock at the next whole second (every time of a test
    // stays exact from there).
    ShellClockLoop();
    // Removes the time source.
    ~ShellClockLoop();
    ShellClockLoop(const ShellClockLoop&) = delete;
    ShellClockLoop& operator=(const ShellClockLoop&) = delete;

    // One frame; false when the frame's transfers did not end within `transferSeconds` of wall time.
    bool Frame(double seconds = kFrame, double transferSeconds = 10.0);
    uikit::VirtualClock& Clock() { return *m_Clock; }
    int FrameCount() const;

private:
    uikit::VirtualClock* m_Clock;
};
} // namespace testsupport
