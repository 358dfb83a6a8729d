#include "zunda/IgnoreTimeScale.h"

#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/math/Vector.h" // Mathf

namespace zunda
{
void IgnoreTimeScale::OnEnable()
{
    mTimeStarted = true;
    mTimeDelta = 0.0f;
    mTimeStart = KestoEngine::Time::get_realtimeSinceStartup();
}

float IgnoreTimeScale::UpdateRealTimeDelta()
{
    mRt = KestoEngine::Time::get_realtimeSinceStartup();
    if (!mTimeStarted)
    {
        mTimeStarted = true;
        mTimeStart = mRt;
        mTimeDelta = 0.0f;
        return 0.0f;
    }
    const float elapsed = KestoEngine::Mathf::Max(0.0f, mRt - mTimeStart);
    const float actual = mActual + elapsed;
    // Whole milliseconds go out; the rest waits for the next frame.
    mTimeDelta = static_cast<float>(KestoEngine::Mathf::RoundToInt(actual * 1000.0f)) * 0.001f;
    mActual = actual - mTimeDelta;
    // A stall (the application in the background) counts as one second at most.
    if (mTimeDelta > 1.0f)
        mTimeDelta = 1.0f;
    mTimeStart = mRt;
    return mTimeDelta;
}

void IgnoreTimeScale::Register(brask::ClassBuilder<IgnoreTimeScale>& c)
{
    using Self = IgnoreTimeScale;
    c.Name("", "IgnoreTimeScale")
        .Field("mRt", &Self::mRt, BRASK_FIELD_PRIVATE)
        .Field("mTimeStart", &Self::mTimeStart, BRASK_FIELD_PRIVATE)
        .Field("mTimeDelta", &Self::mTimeDelta, BRASK_FIELD_PRIVATE)
        .Field("mActual", &Self::mActual, BRASK_FIELD_PRIVATE)
        .Field("mTimeStarted", &Self::mTimeStarted, BRASK_FIELD_PRIVATE)
        .Method("get_realTime", &Self::get_realTime)
        .Method("get_realTimeDelta", &Self::get_realTimeDelta)
        .Method("OnEnable", &Self::OnEnable)
        .Method("UpdateRealTimeDelta", &Self::UpdateRealTimeDelta);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterIgnoreTimeScaleClasses()
{
    brask::ClassOf<IgnoreTimeScale>();
}
} // namespace zunda
