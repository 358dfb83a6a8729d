#include "Runtime/Camera/FlareManager.h"

#include "Runtime/Camera/PlaceholderClasses.h" // Flare

int FlareManager::AddFlare()
{
    // Freed entries are taken again, so a handle stays a small index.
    for (size_t i = 0; i < m_Flares.size(); ++i)
        if (!m_Flares[i].used)
        {
            m_Flares[i] = Entry();
            m_Flares[i].used = true;
            return static_cast<int>(i);
        }
    m_Flares.push_back(Entry());
    m_Flares.back().used = true;
    return static_cast<int>(m_Flares.size() - 1);
}

void FlareManager::UpdateFlare(int handle, const Flare* flare, const Vector3f& position, bool directional,
                               float brightness, const ColorRGBAf& color, float fadeSpeed, uint32_t layers,
                               uint32_t ignoreLayers)
{
    if (handle < 0 || handle >= static_cast<int>(m_Flares.size()) || !m_Flares[handle].used)
        return;
    Entry& entry = m_Flares[handle];
    entry.flare = PPtr<Flare>(flare);
    entry.position = position;
    entry.directional = directional;
    entry.brightness = brightness;
    entry.color = color;
    entry.fadeSpeed = fadeSpeed;
    entry.layers = layers;
    entry.ignoreLayers = ignoreLayers;
}

void FlareManager::DeleteFlare(int handle)
{
    if (handle >= 0 && handle < static_cast<int>(m_Flares.size()))
        m_Flares[handle] = Entry();
}

const FlareManager::Entry* FlareManager::FindFlare(int handle) const
{
    if (handle < 0 || handle >= static_cast<int>(m_Flares.size()) || !m_Flares[handle].used)
        return nullptr;
    return &m_Flares[handle];
}

void FlareManager::ResetForTests()
{
    GetFlareManager().m_Flares.clear();
}

FlareManager& GetFlareManager()
{
    static FlareManager manager;
    return manager;
}
