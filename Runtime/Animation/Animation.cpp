#include "Runtime/Animation/Animation.h"

IMPLEMENT_CLASS(Animation)

AnimationState& Animation::AddState(const std::string& name, float length)
{
    AnimationState* existing = FindState(name);
    if (existing == nullptr)
    {
        m_States.emplace_back();
        existing = &m_States.back();
    }
    *existing = AnimationState();
    existing->name = name;
    existing->length = length;
    return *existing;
}

AnimationState* Animation::GetStateAt(int index)
{
    if (index < 0 || index >= GetStateCount())
        return nullptr;
    return &m_States[static_cast<size_t>(index)];
}

AnimationState* Animation::FindState(const std::string& name)
{
    for (AnimationState& s : m_States)
        if (s.name == name)
            return &s;
    return nullptr;
}

bool Animation::IsPlaying() const
{
    for (const AnimationState& s : m_States)
        if (s.playing)
            return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const
{
    for (const AnimationState& s : m_States)
        if (s.name == name)
            return s.playing;
    return false;
}

bool Animation::Play()
{
    return m_States.empty() ? false : PlayState(m_States.front());
}

bool Animation::Play(const std::string& name)
{
    AnimationState* s = FindState(name);
    return s != nullptr && PlayState(*s);
}

bool Animation::PlayState(AnimationState& state)
{
    for (AnimationState& other : m_States)
        if (&other != &state && other.layer == state.layer)
            other.playing = false;
    state.playing = true;
    return true;
}

void Animation::Stop()
{
    for (AnimationState& s : m_States)
    {
        s.playing = false;
        s.time = 0.0f;
    }
}
