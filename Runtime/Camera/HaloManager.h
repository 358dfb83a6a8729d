#pragma once
// The scene's halos: a per-scene manager (manager-context slot) that keeps one entry per light
// that draws a halo, with the position, colour, size and layers the light last gave it. Handles
// start at 1; 0 means none. Drawing the halos is not done here.
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

class HaloManager : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(HaloManager, LevelGameManager)

public:
    struct Entry
    {
        int handle = 0;
        Vector3f position;
        ColorRGBA32 color;
        float size = 0.0F;
        uint32_t layers = 0;
    };

    HaloManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    int AddHalo();
    // Unknown handles are ignored.
    void UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layers);
    void DeleteHalo(int handle);
    // The entry of a handle, or null.
    const Entry* FindHalo(int handle) const;
    size_t GetHaloCount() const { return m_Halos.size(); }

private:
    std::vector<Entry> m_Halos;
    int m_NextHandle = 1;
};

// The current scene's halo manager, or null.
HaloManager* GetHaloManagerPtr();

void RegisterClass_HaloManager();
