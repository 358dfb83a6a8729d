/*
 * Turns lens flares into view-space quads and keeps their components in step with the flare
 * manager. A LensFlare copies its settings into a manager entry when it is added, when its
 * transform changes and on later awakes, while a FlareLayer signs its camera up for tracking. To
 * draw, the manager calls Flare::Render with a view-space point; Render applies fog, takes one
 * dynamic chunk and lets FillQuads write the vertices. Component and entry are tied by
 * m_FlareHandle, which is valid only between AddToManager and RemoveFromManager.
 */
#include "Runtime/Camera/Flare.h"

#include <cmath> // std::sqrt

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/VBO.h"

// The macros differ because LensFlare has an InitializeClass to run and FlareLayer declares no
// serialized fields of its own.
IMPLEMENT_CLASS(Flare)
IMPLEMENT_OBJECT_SERIALIZE(Flare)
IMPLEMENT_CLASS_HAS_INIT(LensFlare)
IMPLEMENT_OBJECT_SERIALIZE(LensFlare)
IMPLEMENT_CLASS(FlareLayer)

namespace
{
// Position, colour and the first texture coordinate.
constexpr uint32_t kFlareChannels = 13;
} // namespace

// ---- Flare --------------------------------------------------------------------------------------

Flare::Flare(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

void Flare::Reset()
{
    Super::Reset();
    // One default element remains: image 0 at the flare's own position, size 0.5.
    m_Elements.assign(1, FlareElement());
    m_TextureLayout = 0;
    m_UseFog = true;
}

void Flare::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // -1 marks the half texel as not yet worked out. A load may bring another texture, so the next
    // FillQuads computes it again.
    m_HalfTexel = Vector2f(-1.0F, -1.0F);
}

Texture* Flare::GetTexture() const
{
    return m_FlareTexture.Resolve();
}

void Flare::UpdateHalfTexel()
{
    if (m_HalfTexel.x != -1.0F)
        return;
    if (const Texture* texture = GetTexture())
        m_HalfTexel = Vector2f(0.5F * texture->GetTexelSizeX(), 0.5F * texture->GetTexelSizeY());
    else
        m_HalfTexel = Vector2f(0.0F, 0.0F);
}

void Flare::GetTextureRect(int layout, uint32_t k, float hx, float hy, float rect[4])
{
    float u0, u1, vA, vB;
    if (layout == 0)
    {
        if (k == 0)
        {
            // The half-texel inset keeps texture filtering from blending in the neighbouring
            // image.
            u0 = hx;
            u1 = 1.0F - hx;
            vA = hy;
            vB = 0.5F - hy;
        }
        else
        {
            // Images 1 to 4 share the other half in two columns. k = 4 gives m = 3, col 1, row 1:
            // u from 0.5 to 1 and v from 0.75 to 1 before the inset.
            const uint32_t m = k - 1, col = m & 1u, row = m >> 1;
            u0 = 0.5F * float(col) + hx;
            u1 = 0.5F * float(col + 1) - hx;
            vA = 0.5F + 0.25F * float(row) + hy;
            vB = 0.5F + 0.25F * float(row + 1) - hy;
        }
    }
    else if (layout == 1)
    {
        if (k < 3)
        {
            // One large image on the lower half, two medium ones above it on the left.
            const float starts[3] = {0.0F, 0.5F, 0.75F};
            const float ends[3] = {0.5F, 0.75F, 1.0F};
            u0 = 0.0F;
            u1 = (k == 0 ? 1.0F : 0.5F) - hx;
            vA = starts[k];
            vB = ends[k] - hy;
        }
        else
        {
            // Small images start at k = 3. k = 10 gives m = 7, col 1, row 3: u from 0.75 to 1 and
            // v from 0.875 to 1 before the inset.
            const uint32_t m = k - 3, col = m & 1u, row = m >> 1;
            u0 = 0.5F + 0.25F * float(col) + hx;
            u1 = 0.5F + 0.25F * float(col + 1) - hx;
            vA = 0.5F + 0.125F * float(row) + hy;
            vB = 0.5F + 0.125F * float(row + 1) - hy;
        }
    }
    else
    {
        // An n × n grid for layout n + 1.
        const int n = layout - 1 > 0 ? layout - 1 : 1;
        // Cells count row by row. Layout 3 gives n = 2, so k = 3 is col 1, row 1 and spans 0.5 to
        // 1 on both axes before the inset. n is at least 1, so nothing here divides by zero.
        const uint32_t col = k % uint32_t(n), row = k / uint32_t(n);
        u0 = float(col) / float(n) + hx;
        u1 = float(col + 1) / float(n) - hx;
        vA = float(row) / float(n) + hy;
        vB = float(row + 1) / float(n) - hy;
    }
    rect[0] = u0;
    rect[1] = u1;
    rect[2] = vA;
    rect[3] = vB;
}

// out needs room for four vertices per element, the count Render requests for its chunk.
void Flare::FillQuads(const Vector3f& p, float b, const ColorRGBAf& color, Vertex* out)
{
    UpdateHalfTexel();
    const float lengthSqr = p.x * p.x + p.y * p.y;
    float dx = 1.0F, dy = 0.0F;
    // Close to the view axis there is no usable direction, so rotated elements fall back to the x
    // axis rather than divide by almost zero.
    if (lengthSqr > 0.00001F)
    {
        const float length = std::sqrt(lengthSqr);
        dx = p.x / length;
        dy = p.y / length;
    }
    for (const FlareElement& element : m_Elements)
    {
        float rect[4];
        GetTextureRect(m_TextureLayout, element.m_ImageIndex, m_HalfTexel.x, m_HalfTexel.y, rect);
        const float u0 = rect[0], u1 = rect[1], vA = rect[2], vB = rect[3];
        // p.z is negative in front of the camera, so h is too; the corner order absorbs the sign.
        const float h = element.m_Size * p.z * (element.m_Zoom ? b * 0.01F : 0.01F);
        // Scaling with p.z cancels the perspective divide, so the size on screen does not depend
        // on distance. Size 0.5 at p.z = -10 with b = 1 gives h = -0.05.
        float ex = h, ey = h;
        if (element.m_Rotate)
        {
            // The quad becomes a diamond with a corner on the line through the view axis:
            // direction (1, 0) puts the corners 1.4h from the centre along x and y. 1.4 is roughly
            // the square root of 2, so the area stays close to that of the unrotated square.
            ex = dx * h * 1.4F;
            ey = dy * h * 1.4F;
        }
        const float t = element.m_Position;
        // Elements line up through the view axis: t = 0 sits on the flare, t = 1 on the axis and t
        // = 2 mirrored on the far side.
        const float cx = (1.0F - t) * p.x, cy = (1.0F - t) * p.y, cz = p.z;
        ColorRGBAf tint = element.m_Color;
        // m_Fade counts only for elements that take the light colour; the others are scaled by the
        // brightness regardless.
        if (element.m_UseLightColor)
        {
            tint = ColorRGBAf(tint.r * color.r, tint.g * color.g, tint.b * color.b, tint.a * color.a);
            if (element.m_Fade)
                tint = ColorRGBAf(tint.r * b, tint.g * b, tint.b * b, tint.a * b);
        }
        else
            tint = ColorRGBAf(tint.r * b, tint.g * b, tint.b * b, tint.a * b);
        ColorRGBA32 packed;
        packed.Set(tint);
        const uint32_t c = packed.GetUInt32();
        *out++ = {Vector3f(cx - ex, cy - ey, cz), c, u1, 1.0F - vA};
        *out++ = {Vector3f(cx + ey, cy - ex, cz), c, u0, 1.0F - vA};
        *out++ = {Vector3f(cx + ex, cy + ey, cz), c, u0, 1.0F - vB};
        *out++ = {Vector3f(cx - ey, cy + ex, cz), c, u1, 1.0F - vB};
    }
}

void Flare::Render(const Vector3f& p, float brightness, const ColorRGBAf& color, const ChannelAssigns& channels)
{
    float b = brightness;
    // A fog factor of 0.25 leaves 75% of the brightness; without render settings it stays
    // unchanged.
    if (m_UseFog)
        if (const RenderSettings* settings = GetRenderSettingsPtr())
            b *= 1.0F - settings->CalcFogFactor(p.z);
    const uint32_t vertices = uint32_t(m_Elements.size() * 4);
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* memory = nullptr;
    // The empty case is tested first so that no chunk of zero vertices is requested.
    if (vertices == 0 || !vbo.GetChunk(kFlareChannels, vertices, 0, DynamicVBO::kChunkQuadsNoIndices, &memory, nullptr))
        return;
    FillQuads(p, b, color, static_cast<Vertex*>(memory));
    vbo.ReleaseChunk(vertices, 0);
    vbo.DrawChunk(channels);
}

// ---- LensFlare ----------------------------------------------------------------------------------

LensFlare::LensFlare(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Color(1.0F, 1.0F, 1.0F, 0.0F), m_Brightness(1.0F), m_Directional(false)
{
    // Bits 1 and 2: colliders on those layers do not block the flare.
    m_IgnoreLayers.m_Bits = 6;
}

void LensFlare::InitializeClass()
{
    GameObject::RegisterMessageHandler(
        ClassID(LensFlare), kTransformChanged,
        [](void* receiver, int, MessageData&) { static_cast<LensFlare*>(receiver)->TransformChanged(); }, ClassID_int);
}

void LensFlare::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf(1.0F, 1.0F, 1.0F, 0.0F);
    m_Brightness = 1.0F;
    m_IgnoreLayers.m_Bits = 6;
    m_Directional = false;
}

void LensFlare::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Without a handle there is no entry to write; AddToManager fills it later.
    if ((mode & kDidLoadFromDisk) == 0 && m_FlareHandle != -1)
        Refill();
}

void LensFlare::AddToManager()
{
    // The handle has to be stored first, because Refill addresses the entry through it.
    m_FlareHandle = GetFlareManager().AddFlare();
    Refill();
}

void LensFlare::RemoveFromManager()
{
    GetFlareManager().DeleteFlare(m_FlareHandle);
    // The freed slot may go to another flare, so forgetting the handle stops later transform
    // messages from overwriting that one.
    m_FlareHandle = -1;
}

void LensFlare::TransformChanged()
{
    if (m_FlareHandle != -1)
        Refill();
}

void LensFlare::Refill()
{
    GameObject* go = GetGameObjectPtr();
    const Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    Vector3f position(0.0F, 0.0F, 0.0F);
    // For a directional flare the position slot carries the forward axis, a direction the manager
    // negates to point at the source.
    if (transform != nullptr)
        position = m_Directional ? transform->TransformDirection(Vector3f(0.0F, 0.0F, 1.0F)) : transform->GetPosition();
    // The layer number becomes a mask bit: layer 3 gives 8. Without a game object, layer 0 is
    // assumed.
    const uint32_t layers = go != nullptr ? 1u << go->GetLayer() : 1u;
    GetFlareManager().UpdateFlare(m_FlareHandle, m_Flare.Resolve(), position, m_Directional, m_Brightness, m_Color,
                                  m_FadeSpeed, layers, m_IgnoreLayers.m_Bits);
}

// ---- FlareLayer ---------------------------------------------------------------------------------

void FlareLayer::AddToManager()
{
    // Without a camera on the same game object, nothing is registered.
    if (GameObject* go = GetGameObjectPtr())
        if (Camera* camera = static_cast<Camera*>(go->QueryComponentExactTypeImplementation(ClassID(Camera))))
            GetFlareManager().AddCamera(*camera);
}

void FlareLayer::RemoveFromManager()
{
    if (GameObject* go = GetGameObjectPtr())
        if (Camera* camera = static_cast<Camera*>(go->QueryComponentExactTypeImplementation(ClassID(Camera))))
            GetFlareManager().RemoveCamera(*camera);
}
