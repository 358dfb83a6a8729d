#pragma once
// The lens flares of lens-flare components and lights: a process-wide table, made on first use,
// that keeps one entry per flare with the values its owner last gave it, and per tracking camera
// (a camera with an enabled flare layer) the current brightness of every entry. Handles start at
// 0; -1 means none. Entries live as long as the table: a freed one is taken again by the next
// flare. Every frame a tracking camera fades each entry towards its visibility (a viewport test
// and one ray cast) and draws the visible ones after its layers, one dynamic chunk per flare with
// the "Hidden/Internal-Flare" material.
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h" // PPtr
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class Flare;
class Material;

class FlareManager
{
public:
    struct FlareEntry
    {
        ColorRGBAf color = ColorRGBAf(0.0F, 0.0F, 0.0F, 0.0F);
        Vector3f position = Vector3f(0.0F, 0.0F, 0.0F);
        // By reference: the flare asset may be destroyed while its owner still holds the entry.
        PPtr<Flare> flare;
        uint32_t layers = 0xFFFFFFFFu;
        uint32_t ignoreLayers = 0xFFFFFFFFu;
        float brightness = 0.0F;
        float fadeSpeed = 3.0F;
        bool directional = false;
        bool used = true;
    };

    int AddFlare();
    // Unknown handles are ignored.
    void UpdateFlare(int handle, const Flare* flare, const Vector3f& position, bool directional, float brightness,
                     const ColorRGBAf& color, float fadeSpeed, uint32_t layers, uint32_t ignoreLayers);
    void DeleteFlare(int handle);
    // The entry of a live handle, or null.
    const FlareEntry* FindFlare(int handle) const;
    size_t GetFlareCount() const { return m_Flares.size(); }

    // The camera's brightness array becomes one 0 per entry.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // The camera's brightness of the entry; -1 when the camera or the entry has none.
    float GetCameraBrightness(const Camera& camera, int handle) const;

    // Visibility and fade of every entry for the render manager's current camera.
    void Update();
    // Updates, then draws every flare of the current camera.
    void RenderFlares();

    // The flare material, made on the first call (the first draw) from "Hidden/Internal-Flare"; null
    // while the shader is missing (tried again on the next call).
    Material* GetFlareMaterial();

    // Tests: forgets every entry, the cameras' arrays and the material, so handles start again at 0.
    static void ResetForTests();

private:
    std::vector<FlareEntry> m_Flares;
    std::map<const Camera*, std::vector<float>> m_CameraBrightness;
    Material* m_Material = nullptr;
};

// The one flare manager, made on first use; its material is made on the first draw.
FlareManager& GetFlareManager();
