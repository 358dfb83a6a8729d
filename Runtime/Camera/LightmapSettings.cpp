/*
 * Keeps the scene's lightmap list and derives from it a parallel table of device texture ids.
 * Loading fills the list through the transfer and then builds the table; appending extends the
 * list up to the limit and builds it again. The ids are copies taken at that moment, so code that
 * changes an entry's texture has to call Rebuild before the table shows it.
 */
#include "Runtime/Camera/LightmapSettings.h"

#include <algorithm> // std::max

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

IMPLEMENT_CLASS(LightmapSettings)
IMPLEMENT_OBJECT_SERIALIZE(LightmapSettings)

const char* GetLightmapsModeName(int mode)
{
    static const char* const kNames[] = {"Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM"};
    return mode >= 0 && mode < 4 ? kNames[mode] : "";
}

LightmapSettings::LightmapSettings(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_LightmapsMode(kDualLightmapsMode), m_BakedColorSpace(0), m_UseDualLightmapsInForward(false)
{
}

LightmapSettings::~LightmapSettings() = default;

void LightmapSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The table is not among the transferred fields, so it has to be derived once the list has
    // been read.
    Rebuild();
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps)
{
    m_Lightmaps.clear();
    AppendLightmaps(lightmaps);
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps)
{
    const int current = static_cast<int>(m_Lightmaps.size());
    const int added = static_cast<int>(lightmaps.size());
    int appended = added;
    if (current + added > kMaxLightmaps)
    {
        // With 250 entries held and 10 added, 4 still fit. The transfer reads the list without
        // this limit, so the count can already be above 254; the clamp then gives 0 instead of a
        // negative length.
        appended = std::max(0, kMaxLightmaps - current);
        ErrorString(Format("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending only "
                           "%i lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps.",
                           added, kMaxLightmaps, appended));
    }
    if (appended == 0)
        return;
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.begin() + appended);
    Rebuild();
}

LightProbes* LightmapSettings::GetLightProbes() const
{
    return m_LightProbes.Resolve();
}

void LightmapSettings::Rebuild()
{
    m_Textures.clear();
    m_Textures.reserve(m_Lightmaps.size());
    // A reference that resolves to nothing yields a default id rather than dropping the entry, so
    // index i means the same lightmap in both lists.
    const auto idOf = [](const PPtr<Texture2D>& texture) {
        const Texture2D* resolved = texture.Resolve();
        return resolved != nullptr ? resolved->GetUnscaledTextureID() : TextureID();
    };
    for (const LightmapData& data : m_Lightmaps)
        m_Textures.push_back({idOf(data.m_Lightmap), idOf(data.m_IndirectLightmap), idOf(data.m_ThirdLightmap)});
}

LightmapSettings* GetLightmapSettingsPtr()
{
    return dynamic_pptr_cast<LightmapSettings*>(GetManagerPtrFromContext(ManagerContext::kLightmapSettings));
}
