#include "Runtime/Camera/PlaceholderClasses.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Graphics/GeneratedTextures.h"

IMPLEMENT_CLASS_HAS_INIT(SceneSettings)
IMPLEMENT_CLASS_HAS_INIT(GraphicsSettings)
IMPLEMENT_CLASS(OcclusionPortal)
KESTO_IMPLEMENT_PRODUCE(RenderSettings)
IMPLEMENT_CLASS_FULL(RenderSettings, nullptr, &RenderSettings::PostInitializeClass, nullptr)
IMPLEMENT_CLASS(Flare)
IMPLEMENT_CLASS(HaloManager)
IMPLEMENT_CLASS(LightmapSettings)
IMPLEMENT_CLASS(OcclusionArea)
IMPLEMENT_CLASS(LightProbes)
IMPLEMENT_CLASS(LODGroup)
IMPLEMENT_CLASS(Skybox)
IMPLEMENT_CLASS(Light)
IMPLEMENT_CLASS(Projector)
IMPLEMENT_CLASS(Halo)
IMPLEMENT_CLASS(LensFlare)
IMPLEMENT_CLASS(FlareLayer)
IMPLEMENT_CLASS(HaloLayer)
IMPLEMENT_CLASS(LightProbeGroup)

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

const char* GetLightmapsModeName(int mode)
{
    static const char* const kNames[] = {"Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM"};
    return mode >= 0 && mode < 4 ? kNames[mode] : "";
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps)
{
    m_Lightmaps.clear();
    AppendLightmaps(lightmaps);
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps)
{
    const size_t room = kMaxLightmaps - m_Lightmaps.size();
    size_t count = lightmaps.size();
    if (count > room)
    {
        ErrorString(
            Format("Can't append %d lightmaps, since that would exceed the %d lightmaps limit. Only %d are added.",
                   (int)count, kMaxLightmaps, (int)room));
        count = room;
    }
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.begin() + count);
}

LightmapSettings* GetLightmapSettingsPtr()
{
    return dynamic_pptr_cast<LightmapSettings*>(GetManagerPtrFromContext(ManagerContext::kLightmapSettings));
}

void RenderSettings::PostInitializeClass()
{
    builtintex::GenerateBuiltinTextures();
}

void SceneSettings::InitializeClass()
{
    Kesto::Scene::InitializeClass();
}

void SceneSettings::CleanupClass()
{
    Kesto::Scene::CleanupClass();
}

void GraphicsSettings::InitializeClass()
{
    RenderManager::InitializeClass();
}

void GraphicsSettings::CleanupClass()
{
    RenderManager::CleanupClass();
}
