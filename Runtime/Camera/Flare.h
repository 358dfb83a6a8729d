#pragma once
// Lens flares: the flare asset (a texture of several images in a fixed layout and the row of
// elements drawn from it), the lens-flare component that places a flare at its game object (or
// infinitely far along its forward axis) as an entry of the flare manager, and the flare-layer
// component that makes its camera track and draw flares.
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Camera/Camera.h" // BitField
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

class ChannelAssigns;
class Texture;

class Flare : public NamedObject
{
    REGISTER_DERIVED_CLASS(Flare, NamedObject)
    DECLARE_OBJECT_SERIALIZE()

public:
    struct FlareElement
    {
        uint32_t m_ImageIndex = 0;
        float m_Position = 0.0F;
        float m_Size = 0.5F;
        ColorRGBAf m_Color = ColorRGBAf(1.0F, 1.0F, 1.0F, 0.0F);
        bool m_UseLightColor = true;
        bool m_Rotate = false;
        bool m_Zoom = true;
        bool m_Fade = true;

        static const char* GetTypeString() { return "FlareElement"; }
        static constexpr bool MightContainPPtr() { return false; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(m_ImageIndex, "m_ImageIndex", 0x800);
            transfer.Transfer(m_Position, "m_Position", 0x800);
            transfer.Transfer(m_Size, "m_Size", 0x800);
            transfer.Transfer(m_Color, "m_Color", 0x800);
            transfer.Transfer(m_UseLightColor, "m_UseLightColor");
            transfer.Transfer(m_Rotate, "m_Rotate");
            transfer.Transfer(m_Zoom, "m_Zoom");
            transfer.Transfer(m_Fade, "m_Fade");
        }
    };
    // One vertex of a flare quad: position, packed colour, texture coordinate.
    struct Vertex
    {
        Vector3f position;
        uint32_t color;
        float u, v;
    };

    Flare(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Draws every element in one dynamic chunk of four vertices each, p in view space.
    void Render(const Vector3f& p, float brightness, const ColorRGBAf& color, const ChannelAssigns& channels);
    // Writes the four vertices of every element into out; brightness b is taken as it comes (fog
    // already applied).
    void FillQuads(const Vector3f& p, float b, const ColorRGBAf& color, Vertex* out);
    // The texture rectangle (u0, u1, vA, vB) of image k in layout, with half texel (hx, hy).
    static void GetTextureRect(int layout, uint32_t k, float hx, float hy, float rect[4]);

    Texture* GetTexture() const;
    void SetTexture(PPtr<Texture> texture) { m_FlareTexture = texture; }
    std::vector<FlareElement>& GetElements() { return m_Elements; }
    const std::vector<FlareElement>& GetElements() const { return m_Elements; }
    int GetTextureLayout() const { return m_TextureLayout; }
    void SetTextureLayout(int layout) { m_TextureLayout = layout; }
    bool GetUseFog() const { return m_UseFog; }
    void SetUseFog(bool fog) { m_UseFog = fog; }
    const Vector2f& GetHalfTexel() const { return m_HalfTexel; }

private:
    void UpdateHalfTexel();

    std::vector<FlareElement> m_Elements;
    PPtr<Texture> m_FlareTexture;
    int m_TextureLayout = 0;
    bool m_UseFog = true;
    Vector2f m_HalfTexel = Vector2f(-1.0F, -1.0F);
};

template <class TransferFunction> void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_FlareTexture, "m_FlareTexture", 0x800);
        return;
    }
    transfer.Transfer(m_FlareTexture, "m_FlareTexture", 0x800);
    transfer.Transfer(m_TextureLayout, "m_TextureLayout", 0x800);
    transfer.Transfer(m_Elements, "m_Elements", 0x800);
    transfer.Transfer(m_UseFog, "m_UseFog");
}

class LensFlare : public Behaviour
{
    REGISTER_DERIVED_CLASS(LensFlare, Behaviour)
    DECLARE_OBJECT_SERIALIZE()

public:
    LensFlare(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void TransformChanged();

    PPtr<Flare> GetFlare() const { return m_Flare; }
    void SetFlare(PPtr<Flare> flare) { m_Flare = flare; }
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; }
    float GetBrightness() const { return m_Brightness; }
    void SetBrightness(float brightness) { m_Brightness = brightness; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    void SetFadeSpeed(float speed) { m_FadeSpeed = speed; }
    uint32_t GetIgnoreLayers() const { return m_IgnoreLayers.m_Bits; }
    void SetIgnoreLayers(uint32_t layers) { m_IgnoreLayers.m_Bits = layers; }
    bool GetDirectional() const { return m_Directional; }
    void SetDirectional(bool directional) { m_Directional = directional; }
    int GetFlareHandle() const { return m_FlareHandle; }

private:
    void Refill();

    PPtr<Flare> m_Flare;
    ColorRGBAf m_Color;
    float m_Brightness;
    float m_FadeSpeed = 3.0F;
    BitField m_IgnoreLayers;
    int m_FlareHandle = -1;
    bool m_Directional;
};

template <class TransferFunction> void LensFlare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Flare, "m_Flare", 0x800);
        return;
    }
    transfer.Transfer(m_Flare, "m_Flare", 0x800);
    transfer.Transfer(m_Color, "m_Color", 0x800);
    transfer.Transfer(m_Brightness, "m_Brightness");
    transfer.Transfer(m_FadeSpeed, "m_FadeSpeed");
    transfer.Transfer(m_IgnoreLayers, "m_IgnoreLayers");
    transfer.Transfer(m_Directional, "m_Directional");
}

// On a camera's game object: the camera tracks flare brightness while the layer is enabled and
// draws flares after its layers.
class FlareLayer : public Behaviour
{
    REGISTER_DERIVED_CLASS(FlareLayer, Behaviour)

public:
    FlareLayer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    void AddToManager() override;
    void RemoveFromManager() override;
};

void RegisterClass_Flare();
void RegisterClass_LensFlare();
void RegisterClass_FlareLayer();
