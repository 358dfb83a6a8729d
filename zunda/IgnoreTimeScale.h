#pragma once
// IgnoreTimeScale: a behaviour base that measures real elapsed time, independent of the engine's
// time scale, so interface animation keeps running while the game is paused or slowed. Deltas are
// whole milliseconds with the remainder carried to the next frame, at most one second each.
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class IgnoreTimeScale : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(IgnoreTimeScale, KestoEngine::ZedaDurerurod)
public:
    float mRt;
    float mTimeStart;
    float mTimeDelta;
    float mActual;
    bool mTimeStarted;

    float get_realTime() { return mRt; }
    float get_realTimeDelta() { return mTimeDelta; }
    // Restarts the clock: the next delta counts from now.
    virtual void OnEnable();
    // Advances the clock and returns the new delta in seconds.
    float UpdateRealTimeDelta();
};
} // namespace zunda
