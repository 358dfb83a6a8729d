#pragma once
// Frame-by-frame driving of delayed calls for tests of coroutines and timed calls: a test clock
// (time gTime, frame gFrame) for the delayed-call manager, the delayed-call passes of a player-loop
// frame in order (frame start, fixed step, after Update, after LateUpdate, end of frame), and a
// record of what scripts did as "<tag>@<frame>/<pass>", so that a test reads as the table it checks.
#include <string>
#include <vector>

#include "Runtime/GameCode/CallDelayed.h"

namespace RecordedFrames
{
inline std::vector<std::string> gEvents;
inline int gFrame = 1;
inline double gTime = 1.0;
inline const char* gPass = "update";

inline void Record(const std::string& tag)
{
    gEvents.push_back(tag + "@" + std::to_string(gFrame) + "/" + gPass);
}

inline double TestClockTime(void*)
{
    return gTime;
}
inline int TestClockFrame(void*)
{
    return gFrame;
}
// Install with SetDelayedCallTimeSource(&RecordedFrames::kTestClock).
inline const DelayedCallTimeSource kTestClock = {&TestClockTime, &TestClockFrame, nullptr};

// Frame 1 at time 1.0, in Update, nothing recorded.
inline void ResetFrames()
{
    gEvents.clear();
    gFrame = 1;
    gTime = 1.0;
    gPass = "update";
}

// Runs the delayed calls of `mask` as pass `name`.
inline void Pass(const char* name, int mask)
{
    gPass = name;
    GetDelayedCallManager().Update(mask);
}

// The rest of the current frame (called after starting coroutines "in Update").
inline void FinishFrame()
{
    Pass("afterUpdate", DelayedCallMode::AfterUpdate);
    Pass("afterLate", DelayedCallMode::AfterUpdate);
    Pass("end", DelayedCallMode::EndOfFrame);
    gPass = "update";
}

// One player-loop frame after the current one; Update itself is where tests start coroutines.
inline void Frame(double deltaTime = 0.25)
{
    gFrame++;
    gTime += deltaTime;
    Pass("start", DelayedCallMode::FrameStart);
    Pass("fixed", DelayedCallMode::FixedStep);
    gPass = "update";
    FinishFrame();
}

inline void Frames(int count)
{
    for (int i = 0; i < count; i++)
        Frame();
}
} // namespace RecordedFrames
