/*
 * Tracks how visible each flare is to each registered camera and draws those that are not fully
 * dark. Components write their values into m_Flares through a handle, which is the index both
 * there and in every camera's brightness array, so the arrays must grow together. RenderFlares
 * runs Update first, which moves the current camera's brightnesses towards 0 or 1, then draws from
 * the result. The fade therefore advances once per RenderFlares call, and an additional Update
 * call would speed it up.
 */
#include "Runtime/Camera/FlareManager.h"

#include <algorithm> // std::min, std::max

#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/texenv.h" // SetGlobalTextureIdentity
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h" // DeviceViewWorldMatricesState
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"

namespace
{
// The static name is built on the first call and reused for later draws.
const Fennic::FastPropertyName& FlareTextureName()
{
    static const Fennic::FastPropertyName name("_FlareTexture");
    return name;
}
} // namespace

int FlareManager::AddFlare()
{
    // Freed entries are taken again, so a handle stays a small index.
    for (size_t i = 0; i < m_Flares.size(); ++i)
        if (!m_Flares[i].used)
        {
            // The slot still holds its former owner's values until UpdateFlare is called.
            // Brightness is zeroed for every camera so that the new flare fades in rather than
            // inheriting the old level.
            m_Flares[i].used = true;
            for (auto& [camera, brightness] : m_CameraBrightness)
                brightness[i] = 0.0F;
            return static_cast<int>(i);
        }
    // Every camera array grows by one as well, which keeps index i meaning the same flare
    // everywhere.
    m_Flares.push_back(FlareEntry());
    for (auto& [camera, brightness] : m_CameraBrightness)
        brightness.push_back(0.0F);
    return static_cast<int>(m_Flares.size() - 1);
}

void FlareManager::UpdateFlare(int handle, const Flare* flare, const Vector3f& position, bool directional,
                               float brightness, const ColorRGBAf& color, float fadeSpeed, uint32_t layers,
                               uint32_t ignoreLayers)
{
    if (handle < 0 || handle >= static_cast<int>(m_Flares.size()) || !m_Flares[handle].used)
        return;
    FlareEntry& entry = m_Flares[handle];
    // Stored as a PPtr and resolved at each draw, so no raw pointer to the asset is kept.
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
    // The slot is only marked free; erasing it would shift the handles of the flares behind it.
    if (handle >= 0 && handle < static_cast<int>(m_Flares.size()))
        m_Flares[handle].used = false;
}

// The pointer leads into the vector, so do not hold it across AddFlare, which may reallocate.
const FlareManager::FlareEntry* FlareManager::FindFlare(int handle) const
{
    if (handle < 0 || handle >= static_cast<int>(m_Flares.size()) || !m_Flares[handle].used)
        return nullptr;
    return &m_Flares[handle];
}

void FlareManager::AddCamera(Camera& camera)
{
    // Adding a camera again also resets its array, so its flares fade in anew. The camera's
    // address serves only as a key.
    m_CameraBrightness[&camera].assign(m_Flares.size(), 0.0F);
}

void FlareManager::RemoveCamera(Camera& camera)
{
    m_CameraBrightness.erase(&camera);
}

float FlareManager::GetCameraBrightness(const Camera& camera, int handle) const
{
    auto found = m_CameraBrightness.find(&camera);
    if (found == m_CameraBrightness.end() || handle < 0 || size_t(handle) >= found->second.size())
        return -1.0F;
    return found->second[handle];
}

void FlareManager::Update()
{
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr;
    if (camera == nullptr)
        return;
    auto found = m_CameraBrightness.find(camera);
    if (found == m_CameraBrightness.end() || m_Flares.empty())
        return;
    std::vector<float>& current = found->second;
    const TimeManager* time = GetTimeManagerPtr();
    // Outside play mode the step covers a full second, so with the default fade speed of 3 a flare
    // reaches its target in one update.
    const float delta = IsWorldPlaying() && time != nullptr ? time->GetDeltaTime() : 1.0F;
    const Vector3f eye = camera->GetPosition();
    IRaycast* raycast = GetRaycastInterface();
    for (size_t i = 0; i < m_Flares.size() && i < current.size(); ++i)
    {
        const FlareEntry& entry = m_Flares[i];
        // A flare whose own layers are all ignored is passed over and keeps its brightness. A new
        // entry ignores every layer, so it stays inactive until UpdateFlare fills it.
        if (!entry.used || (entry.layers & ~entry.ignoreLayers) == 0)
            continue;
        const float step = entry.fadeSpeed * delta;
        float target = 0.0F;
        const Vector3f screen = camera->WorldToViewportPoint(entry.directional ? eye + entry.position : entry.position);
        // A directional flare has no real distance, so the far plane does not apply to it.
        const bool inDepth = entry.directional || screen.z < camera->GetFar();
        if (inDepth && screen.x > 0.0F && screen.x < 1.0F && screen.y > 0.0F && screen.y < 1.0F)
        {
            target = 1.0F;
            if (raycast != nullptr)
            {
                Vector3f direction;
                float distance;
                if (entry.directional)
                {
                    // The stored direction points away from the source, so the ray towards the
                    // source runs the opposite way.
                    direction = -entry.position;
                    distance = 10000.0F;
                }
                else
                {
                    const Vector3f towards = entry.position - eye;
                    distance = Magnitude(towards);
                    // A flare exactly at the eye has no direction; the fixed axis avoids a
                    // division by zero.
                    direction = distance > 0.0F ? towards / distance : Vector3f(0.0F, 0.0F, 1.0F);
                }
                HitInfo hit;
                // The ray ends at the flare, so objects behind it do not count. The inverted mask
                // leaves out the ignored layers, and any hit makes the flare fade out.
                if (raycast->Raycast(Ray(eye, direction), distance, int(~entry.ignoreLayers), hit))
                    target = 0.0F;
            }
        }
        float& c = current[i];
        // Fading out takes twice as long as fading in. With speed 3 and a delta of 0.02,
        // brightness rises by 0.06 but falls by 0.03 per update; the clamps stop it overshooting 0
        // or 1.
        if (target > c)
            c = std::min(c + step, 1.0F);
        else if (target < c)
            c = std::max(c - step * 0.5F, 0.0F);
    }
}

Material* FlareManager::GetFlareMaterial()
{
    if (m_Material == nullptr)
    {
        ScriptMapper* mapper = GetScriptMapperPtr();
        if (Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/Internal-Flare") : nullptr)
            m_Material = Material::CreateMaterial(*shader, 13);
    }
    return m_Material;
}

void FlareManager::RenderFlares()
{
    Material* material = GetFlareMaterial();
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr;
    // Returning before Update means that brightness does not advance either while the material is
    // missing.
    if (material == nullptr || material->GetShader() == nullptr || camera == nullptr)
        return;
    Update();
    auto found = m_CameraBrightness.find(camera);
    if (found == m_CameraBrightness.end())
        return;
    const std::vector<float>& current = found->second;

    GfxDevice& device = GetGfxDevice();
    DeviceViewWorldMatricesState saved(device);
    // Flare vertices are already in view space, so a camera view matrix here would transform them
    // twice.
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    const Texture* lastTexture = nullptr;
    const ChannelAssigns* channels = nullptr;
    for (size_t i = 0; i < m_Flares.size() && i < current.size(); ++i)
    {
        const FlareEntry& entry = m_Flares[i];
        const float c = current[i];
        // Fully faded flares are dropped before their asset is resolved; a destroyed asset
        // resolves to null and is skipped.
        Flare* flare = entry.used && c > 0.0F ? entry.flare.Resolve() : nullptr;
        if (flare == nullptr)
            continue;
        // A directional flare is placed at twice the near distance towards its source, so that it
        // clears the near plane when straight ahead. With near 0.3 and a view-space direction of
        // (0, 0, 1), p is (0, 0, -0.6).
        const Vector3f p = entry.directional
                               ? worldToCamera.MultiplyVector3(entry.position) * (-2.0F * camera->GetNear())
                               : worldToCamera.MultiplyPoint3(entry.position);
        Texture* texture = flare->GetTexture();
        if (texture == nullptr)
            continue;
        if (texture != lastTexture)
        {
            // The texture must be set before the pass, which is what picks it up. Consecutive
            // flares with the same texture reuse the pass.
            Fennic::SetGlobalTextureIdentity(FlareTextureName().index, texture);
            channels = material->SetPassWithShader(0, material->GetShader(), 0);
            lastTexture = texture;
        }
        // If the pass gave no channels, later flares with the same texture are skipped too, until
        // another texture sets the pass again.
        if (channels != nullptr)
            flare->Render(p, c * entry.brightness, entry.color, *channels);
    }
}

void FlareManager::ResetForTests()
{
    FlareManager& manager = GetFlareManager();
    manager.m_Flares.clear();
    manager.m_CameraBrightness.clear();
    // The manager created this material and keeps the pointer to it, so it is destroyed here
    // before the pointer is cleared.
    if (manager.m_Material != nullptr)
        DestroySingleObject(manager.m_Material);
    manager.m_Material = nullptr;
}

FlareManager& GetFlareManager()
{
    static FlareManager manager;
    return manager;
}
