#pragma once
// The lens flares of lights: a process-wide table, made on first use, that keeps one entry per
// light carrying a flare with the values the light last gave it. Handles start at 0; -1 means
// none. Drawing the flares is not done here.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

class Flare;

class FlareManager
{
public:
    struct Entry
    {
        bool used = false;
        const Flare* flare = nullptr;
        Vector3f position;
        bool directional = false;
        float brightness = 0.0F;
        ColorRGBAf color;
        float fadeSpeed = 0.0F;
        uint32_t layers = 0;
        uint32_t ignoreLayers = 0;
    };

    int AddFlare();
    // Unknown handles are ignored.
    void UpdateFlare(int handle, const Flare* flare, const Vector3f& position, bool directional, float brightness,
                     const ColorRGBAf& color, float fadeSpeed, uint32_t layers, uint32_t ignoreLayers);
    void DeleteFlare(int handle);
    // The entry of a live handle, or null.
    const Entry* FindFlare(int handle) const;

private:
    std::vector<Entry> m_Flares;
};

FlareManager& GetFlareManager();
