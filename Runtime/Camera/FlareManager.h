#pragma once
// The lens flares of lights: a process-wide table, made on first use, that keeps one entry per
// light carrying a flare with the values the light last gave it. Handles start at 0; -1 means
// none. Entries live as long as the table: a freed one is taken again by the next flare. Drawing
// the flares is not done here.
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h" // PPtr
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

class Flare;

class FlareManager
{
public:
    struct Entry
    {
        bool used = false;
        // By reference: the flare asset may be destroyed while its light still holds the entry.
        PPtr<Flare> flare;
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
    size_t GetFlareCount() const { return m_Flares.size(); }

    // Tests: forgets every entry, so handles start again at 0.
    static void ResetForTests();

private:
    std::vector<Entry> m_Flares;
};

FlareManager& GetFlareManager();
