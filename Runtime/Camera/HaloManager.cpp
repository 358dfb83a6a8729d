#include "Runtime/Camera/HaloManager.h"

#include <algorithm> // std::remove_if, std::min
#include <cmath>     // std::floor

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h" // DeviceViewWorldMatricesState
#include "Runtime/Camera/CullResults.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/VBO.h"

IMPLEMENT_CLASS(HaloManager)

namespace
{
// Position, colour and the first texture coordinate.
constexpr uint32_t kHaloChannels = 13;
// The rim of a halo's square in strip order, as (x, y) offsets in radii with their UV.
struct RimPoint
{
    float x, y, u, v;
};
constexpr RimPoint kRim[] = {
    {-1, 0, 0, 0.5F}, {-1, -1, 0, 0},  {0, -1, 0.5F, 0}, {1, -1, 1, 0},    {1, 0, 1, 0.5F},
    {1, 1, 1, 1},     {0, 1, 0.5F, 1}, {-1, 1, 0, 1},    {-1, 0, 0, 0.5F},
};

Material*& HaloMaterial()
{
    static Material* material = nullptr;
    return material;
}
} // namespace

Material* LoadHaloMaterial()
{
    Material*& material = HaloMaterial();
    if (material != nullptr)
        return material;
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/Internal-Halo") : nullptr;
    if (shader != nullptr)
        material = Material::CreateMaterial(*shader, 13);
    return material;
}

void ResetHaloMaterialForTests()
{
    Material*& material = HaloMaterial();
    if (material != nullptr)
        DestroySingleObject(material);
    material = nullptr;
}

HaloManager::~HaloManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCameraRenderable(this);
}

void HaloManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (RenderManager* manager = GetRenderManagerPtr())
    {
        // A second awake leaves one registration.
        manager->RemoveCameraRenderable(this);
        manager->AddCameraRenderable(this, kRenderQueue);
    }
}

int HaloManager::AddHalo()
{
    Entry entry;
    entry.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    entry.color = ColorRGBA32(0, 0, 0, 255);
    entry.size = 1.0F;
    entry.layers = 1;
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

size_t HaloManager::FillHaloStrip(const Matrix4x4f& worldToCamera, uint32_t cullingMask, size_t count,
                                  Vertex* out) const
{
    // A strip of thousands of halos outgrows the nearest caches, and the loop's stores stall on
    // the lines they miss. The lines of the halo eight places ahead (about 4 KB, more than a
    // memory access takes at the loop's pace) are asked for before it is written; the loop leaves
    // the load side idle, so this costs nearly nothing when the strip is cached anyway.
    constexpr size_t kHaloBytes = kVerticesPerHalo * sizeof(Vertex);
    constexpr size_t kAheadHalos = 8;
    constexpr size_t kLineBytes = 64;
    size_t written = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const Entry& halo = m_Halos[i];
        const Vector3f view = worldToCamera.MultiplyPoint3(halo.position);
        const float r = halo.size;
        if (view.z > -r || (halo.layers & cullingMask) == 0)
            continue;
        uint32_t color = halo.color.GetUInt32();
        if (view.z > -2.0F * r)
        {
            // 256 at two radii, 1 at one radius.
            const int k = int(std::floor(-255.0F * view.z / r - 255.0F + 0.5F)) + 1;
            color = ScalePackedColor(color, uint32_t(k));
        }
        const Vertex centre = {Vector3f(view.x, view.y, view.z + 0.333F * r), color, 0.5F, 0.5F};
        Vertex* v = out + written * kVerticesPerHalo;
        if (written + kAheadHalos < count)
        {
            const char* const ahead = reinterpret_cast<const char*>(v + kAheadHalos * kVerticesPerHalo);
            for (size_t b = 0; b < kHaloBytes; b += kLineBytes)
                __builtin_prefetch(ahead + b, 1, 3);
        }
        // Doubled centres at both ends join consecutive halos through degenerate triangles.
        *v++ = centre;
        for (const RimPoint& rim : kRim)
        {
            *v++ = centre;
            *v++ = {Vector3f(view.x + rim.x * r, view.y + rim.y * r, view.z), color, rim.u, rim.v};
        }
        *v++ = centre;
        *v++ = centre;
        ++written;
    }
    return written;
}

void HaloManager::RenderRenderable(CullResults& cullResults)
{
    if (m_Halos.empty() || cullResults.shaderReplaceData.replacementShader != nullptr)
        return;
    Material* material = LoadHaloMaterial();
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr;
    if (material == nullptr || camera == nullptr)
        return;
    const size_t count = std::min(m_Halos.size(), size_t(kMaxHalos));
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* memory = nullptr;
    if (!vbo.GetChunk(kHaloChannels, uint32_t(count * kVerticesPerHalo), 0, DynamicVBO::kChunkStripNoIndices, &memory,
                      nullptr))
        return;
    const size_t written =
        FillHaloStrip(camera->GetWorldToCameraMatrix(), camera->GetCullingMask(), count, static_cast<Vertex*>(memory));
    vbo.ReleaseChunk(uint32_t(written * kVerticesPerHalo), 0);

    DeviceViewWorldMatricesState saved(device);
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    const ChannelAssigns* channels = material->SetPassWithShader(0, material->GetShader(), 0);
    if (channels != nullptr)
        vbo.DrawChunk(*channels);
}

HaloManager* GetHaloManagerPtr()
{
    return dynamic_pptr_cast<HaloManager*>(GetManagerPtrFromContext(ManagerContext::kHaloManager));
}
