#include "Runtime/Camera/HaloManager.h"

#include <algorithm> // std::find_if

#include "Runtime/BaseClasses/ManagerContext.h"

IMPLEMENT_CLASS(HaloManager)

int HaloManager::AddHalo()
{
    Entry entry;
    entry.handle = m_NextHandle++;
    m_Halos.push_back(entry);
    return entry.handle;
}

void HaloManager::UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layers)
{
    for (Entry& entry : m_Halos)
        if (entry.handle == handle)
        {
            entry.position = position;
            entry.color = color;
            entry.size = size;
            entry.layers = layers;
            return;
        }
}

void HaloManager::DeleteHalo(int handle)
{
    m_Halos.erase(
        std::remove_if(m_Halos.begin(), m_Halos.end(), [handle](const Entry& e) { return e.handle == handle; }),
        m_Halos.end());
}

const HaloManager::Entry* HaloManager::FindHalo(int handle) const
{
    for (const Entry& entry : m_Halos)
        if (entry.handle == handle)
            return &entry;
    return nullptr;
}

HaloManager* GetHaloManagerPtr()
{
    return dynamic_pptr_cast<HaloManager*>(GetManagerPtrFromContext(ManagerContext::kHaloManager));
}
