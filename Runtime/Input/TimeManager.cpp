#include "Runtime/Input/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeHelper.h"

IMPLEMENT_CLASS(TimeManager)
IMPLEMENT_OBJECT_SERIALIZE(TimeManager)

namespace
{
// Settings shown as plain values in the settings editor.
const TransferMetaFlags kSimpleEditorMask = 1 << 11;
// The standard step of the first pass after a pause or a level load.
const double kStandardStep = 0.02;
const double kMinimumStep = 0.00001;

void ApplySmoothing(TimeManager::TimeHolder& holder)
{
    holder.m_SmoothingWeight = holder.m_SmoothingWeight * 0.8f + 0.2f;
    const float k = 0.2f / holder.m_SmoothingWeight;
    holder.m_SmoothDeltaTime = (1.0f - k) * holder.m_SmoothDeltaTime + k * holder.m_DeltaTime;
}
} // namespace

float CalcInvDeltaTime(float delta)
{
    return delta > 0.00001f ? 1.0f / delta : 1.0f;
}

TimeManager::TimeManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    m_FixedTime.m_DeltaTime = 0.02f;
    ResetTime();
}

template <class TransferFunction> void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedTime.m_DeltaTime, "Fixed Timestep", kSimpleEditorMask);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", kSimpleEditorMask);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kSimpleEditorMask);
}

void TimeManager::ResetTime()
{
    m_DynamicTime.m_CurFrameTime = 0.0;
    m_DynamicTime.m_LastFrameTime = 0.0;
    m_DynamicTime.m_DeltaTime = 0.02f;
    m_DynamicTime.m_InvDeltaTime = 50.0f;
    m_DynamicTime.m_SmoothDeltaTime = 0.0f;
    m_DynamicTime.m_SmoothingWeight = 0.0f;

    m_FixedTime.m_CurFrameTime = 0.0;
    m_FixedTime.m_LastFrameTime = 0.0;
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;

    m_ActiveTime = m_DynamicTime;
    m_FirstFrameAfterReset = true;
    m_FirstFrameAfterPause = true;
    m_FirstFixedFrameAfterReset = true;
    m_FrameCount = 0;
    m_RenderFrameCount = 0;
    m_ZeroTime = GetTimeSinceStartup();
    m_RealZeroTime = m_ZeroTime;
    m_LevelLoadOffset = 0.0;
    m_UnscaledTime = 0.0;
    m_UnscaledDeltaTime = 0.0;
}

void TimeManager::SetTime(double time)
{
    m_DynamicTime.m_LastFrameTime = m_DynamicTime.m_CurFrameTime;
    m_DynamicTime.m_CurFrameTime = time;
    m_DynamicTime.m_DeltaTime = static_cast<float>(m_DynamicTime.m_CurFrameTime - m_DynamicTime.m_LastFrameTime);
    m_DynamicTime.m_InvDeltaTime = CalcInvDeltaTime(m_DynamicTime.m_DeltaTime);
    ApplySmoothing(m_DynamicTime);
    m_ActiveTime = m_DynamicTime;
    m_ZeroTime = GetTimeSinceStartup() - m_DynamicTime.m_CurFrameTime;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_RenderFrameCount;

    if (m_FirstFrameAfterReset)
    {
        m_FirstFrameAfterReset = false;
        return;
    }
    if (m_FirstFrameAfterPause)
    {
        m_FirstFrameAfterPause = false;
        SetTime(m_DynamicTime.m_CurFrameTime + kStandardStep * m_TimeScale);
        m_ActiveTime.m_SmoothingWeight = 0.0f;
        m_DynamicTime.m_SmoothingWeight = 0.0f;
        return;
    }

    const double now = GetTimeSinceStartup();
    const double real = now - m_RealZeroTime;
    m_UnscaledDeltaTime = real - m_UnscaledTime;
    m_UnscaledTime = real;

    const double delta = (now - m_ZeroTime) - m_DynamicTime.m_CurFrameTime;
    if (delta > m_MaximumTimestep)
        SetTime(m_DynamicTime.m_CurFrameTime + m_MaximumTimestep * m_TimeScale);
    else if (delta < kMinimumStep)
        SetTime(m_DynamicTime.m_CurFrameTime + kMinimumStep * m_TimeScale);
    else if (std::fabs(m_TimeScale - 1.0f) < 0.000001f)
    {
        // Real time at scale 1: take the reading as it is, without re-anchoring.
        m_DynamicTime.m_LastFrameTime = m_DynamicTime.m_CurFrameTime;
        m_DynamicTime.m_CurFrameTime = now - m_ZeroTime;
        m_DynamicTime.m_DeltaTime = static_cast<float>(m_DynamicTime.m_CurFrameTime - m_DynamicTime.m_LastFrameTime);
        m_DynamicTime.m_InvDeltaTime = CalcInvDeltaTime(m_DynamicTime.m_DeltaTime);
        ApplySmoothing(m_DynamicTime);
        m_ActiveTime = m_DynamicTime;
    }
    else
        SetTime(m_DynamicTime.m_CurFrameTime + delta * m_TimeScale);
}

bool TimeManager::StepFixedTime()
{
    const double next = m_FixedTime.m_CurFrameTime + m_FixedTime.m_DeltaTime;
    if (next <= m_DynamicTime.m_CurFrameTime)
    {
        m_FixedTime.m_LastFrameTime = m_FixedTime.m_CurFrameTime;
        if (!m_FirstFixedFrameAfterReset)
            m_FixedTime.m_CurFrameTime = next;
    }
    else if (m_FirstFixedFrameAfterReset)
        m_FixedTime.m_LastFrameTime = m_FixedTime.m_CurFrameTime;
    else
    {
        m_ActiveTime = m_DynamicTime;
        m_IsInFixedStep = false;
        return false;
    }
    m_ActiveTime = m_FixedTime;
    m_IsInFixedStep = true;
    m_FirstFixedFrameAfterReset = false;
    return true;
}

void TimeManager::SetPause(bool)
{
    m_FirstFrameAfterPause = true;
}

void TimeManager::DidFinishLoadingLevel()
{
    m_LevelLoadOffset = -m_DynamicTime.m_CurFrameTime;
    m_FirstFrameAfterReset = true;
    m_FirstFrameAfterPause = true;
}

double TimeManager::GetRealtime() const
{
    return GetTimeSinceStartup() - m_RealZeroTime;
}

void TimeManager::SetFixedDeltaTime(float delta)
{
    m_FixedTime.m_DeltaTime = delta;
    CheckConsistency();
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
}

void TimeManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
    m_FixedTime.m_SmoothDeltaTime = m_FixedTime.m_DeltaTime;
}

void TimeManager::CheckConsistency()
{
    m_FixedTime.m_DeltaTime = std::clamp(m_FixedTime.m_DeltaTime, 0.0001f, 10.0f);
    m_MaximumTimestep = std::max(m_MaximumTimestep, m_FixedTime.m_DeltaTime);
}

TimeManager& GetTimeManager()
{
    return static_cast<TimeManager&>(GetManagerFromContext(ManagerContext::kTimeManager));
}

TimeManager* GetTimeManagerPtr()
{
    return static_cast<TimeManager*>(GetManagerPtrFromContext(ManagerContext::kTimeManager));
}
