#include "Runtime/Animation/AvatarPlayback.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/torvel/animation/avatar.h"

using torvel::animation::AvatarMemory;

namespace
{
void WarnNoFrame()
{
    DebugStringToFile("Could not record Animator. Frame allocation has failed.", 0, "", 0, kScriptingWarning);
}
} // namespace

AvatarPlayback::AvatarPlayback(MemLabelId label)
    : m_Capacity(-1), m_StartIndex(-1), m_StopIndex(-1), m_CursorIndex(-1), m_Allocator(label)
{
}

AvatarPlayback::~AvatarPlayback()
{
    Clear();
}

void AvatarPlayback::Clear()
{
    for (AvatarFrame& frame : m_Frames)
        if (frame.m_AvatarMemory != nullptr)
            torvel::animation::DestroyAvatarMemory(frame.m_AvatarMemory, m_Allocator);
    m_Frames.clear();
}

void AvatarPlayback::SetCapacity(int capacity)
{
    Clear();
    m_Capacity = capacity;
    m_StartIndex = m_StopIndex = m_CursorIndex = -1;
    if (capacity > 0)
        m_Frames.resize(static_cast<size_t>(capacity));
}

void AvatarPlayback::RecordFrame(float deltaTime, const AvatarMemory* memory)
{
    if (m_Capacity == -1)
    {
        WarnNoFrame();
        return;
    }
    const float time = m_StartIndex == -1 ? 0.0f : m_Frames[m_CursorIndex].m_Time + deltaTime;
    std::size_t size = 0;
    AvatarMemory* copy = torvel::animation::CopyBlob(*memory, m_Allocator, size);
    if (copy == nullptr)
    {
        WarnNoFrame();
        return;
    }
    const int target = Next(m_CursorIndex);
    m_CursorIndex = target;
    if (target == m_StartIndex || m_StartIndex == -1)
        m_StartIndex = Next(m_StartIndex);
    m_StopIndex = target;
    if (m_Capacity > 0)
    {
        AvatarFrame& slot = m_Frames[target];
        if (slot.m_AvatarMemory != nullptr)
            torvel::animation::DestroyAvatarMemory(slot.m_AvatarMemory, m_Allocator);
        slot.m_AvatarMemory = copy;
        slot.m_Time = time;
        return;
    }
    // Unbounded: the frames after the cursor leave, so the list stays in time order.
    for (size_t i = static_cast<size_t>(target); i < m_Frames.size(); ++i)
        if (m_Frames[i].m_AvatarMemory != nullptr)
            torvel::animation::DestroyAvatarMemory(m_Frames[i].m_AvatarMemory, m_Allocator);
    m_Frames.resize(static_cast<size_t>(target));
    m_Frames.push_back(AvatarFrame{copy, time});
}

AvatarMemory* AvatarPlayback::PlayFrame(float time, float& frameTime)
{
    if (m_StartIndex == -1)
        return nullptr;
    int chosen = m_StopIndex;
    for (int i = m_StartIndex, previous = -1;; previous = i, i = Next(i))
    {
        if (m_Frames[i].m_Time > time)
        {
            chosen = previous == -1 ? i : previous;
            break;
        }
        if (i == m_StopIndex)
            break;
    }
    m_CursorIndex = chosen;
    frameTime = m_Frames[chosen].m_Time;
    return m_Frames[chosen].m_AvatarMemory;
}

float AvatarPlayback::CursorTime() const
{
    return m_CursorIndex == -1 ? -1.0f : m_Frames[m_CursorIndex].m_Time;
}

float AvatarPlayback::StopTime() const
{
    return m_CursorIndex == -1 ? -1.0f : m_Frames[m_StopIndex].m_Time;
}
