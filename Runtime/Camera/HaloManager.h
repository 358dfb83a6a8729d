#pragma once
// The scene's halos: a per-scene manager (manager-context slot) that keeps one entry per halo
// component or light that draws a halo, with the position, colour, size and layers its owner last
// gave it, ordered by handle. Handles start at 1; 0 means none. The manager is a camera
// renderable at queue position 3000: every camera draws all halos in one strip of one dynamic
// chunk with the "Hidden/Internal-Halo" material.
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/RenderManager.h" // Renderable
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class Material;

class HaloManager : public LevelGameManager, public Renderable
{
    REGISTER_DERIVED_CLASS(HaloManager, LevelGameManager)

public:
    struct Entry
    {
        Vector3f position;
        ColorRGBA32 color;
        float size = 0.0F;
        int handle = 0;
        uint32_t layers = 0;
    };

    // One vertex of the halo strip: position, packed colour, texture coordinate.
    struct Vertex
    {
        Vector3f position;
        uint32_t color;
        float u, v;
    };

    // The camera renderable's queue position.
    static constexpr int kRenderQueue = 3000;
    // At most this many halos are drawn (21 vertices each keep the chunk below 65536 vertices).
    static constexpr int kMaxHalos = 3120;
    static constexpr int kVerticesPerHalo = 21;

    HaloManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    ~HaloManager() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // 1 for an empty manager, else the last entry's handle + 1.
    int AddHalo();
    // Unknown handles are ignored.
    void UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layers);
    void DeleteHalo(int handle);
    // The entry of a handle, or null.
    const Entry* FindHalo(int handle) const;
    size_t GetHaloCount() const { return m_Halos.size(); }

    void RenderRenderable(CullResults& cullResults) override;

    // Writes the strip of the first count entries seen through worldToCamera with the culling
    // mask into out (room for count × 21 vertices); answers the number of halos written.
    size_t FillHaloStrip(const Matrix4x4f& worldToCamera, uint32_t cullingMask, size_t count, Vertex* out) const;
    // The packed colour with every channel, alpha included, scaled by k / 256.
    static uint32_t ScalePackedColor(uint32_t packed, uint32_t k)
    {
        return ((((packed & 0x00FF00FFu) * k) >> 8) & 0x00FF00FFu) |
               ((((packed >> 8) & 0x00FF00FFu) * k) & 0xFF00FF00u);
    }

private:
    std::vector<Entry> m_Halos;
};

// The halo material made from "Hidden/Internal-Halo" (hide flags 13); tried again on every call
// while the shader is missing. Null without it.
Material* LoadHaloMaterial();
// Tests: forgets the halo material, so the next call looks the shader up again.
void ResetHaloMaterialForTests();

// The current scene's halo manager, or null.
HaloManager* GetHaloManagerPtr();

void RegisterClass_HaloManager();
