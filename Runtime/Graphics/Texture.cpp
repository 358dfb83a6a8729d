/*
 * Keeps the state common to all texture kinds and passes each change on to the graphics device and
 * to the environments showing the texture. The setters store a value and go through ApplySettings,
 * which reaches the device through an installed source and then notifies the environments. Texture
 * and environment point at each other, so adding, removing and clearing users must update both
 * sides. The static half holds the process-wide quality values and walks the loaded textures when
 * one of them changes or the device needs its textures again.
 */
#include "Runtime/Graphics/Texture.h"

#include "Runtime/Graphics/Sprite.h"

#include "External/fennic/Library/texenv.h"        // the users' records and change notices
#include "Runtime/GfxDevice/GfxDevice.h"           // FreeTextureID, SetTextureParams (virtual)
#include "Runtime/GfxDevice/GfxDeviceIdCounters.h" // CreateTextureIDFromCounter
#include "Runtime/Math/ColorSpaceConversion.h"     // GetActiveColorSpace

IMPLEMENT_ABSTRACT_CLASS(Texture)

namespace
{
// Anisotropic filtering modes.
enum
{
    kAnisoDisabled = 0,
    kAnisoPerTexture = 1,
    kAnisoForced = 2,
};
// Forced anisotropy ranges from 9 up.
constexpr int kForcedAnisoMin = 9;
constexpr int kAnisoMax = 16;

int gAnisoMode = kAnisoPerTexture;
int gMasterTextureLimit = 0;
Texture::DeviceSource gDeviceSource = nullptr;
Texture::NPOTSupportSource gNPOTSupportSource = nullptr;
Texture::CapsSource gCapsSource = nullptr;
Texture::ShaderPropertyHooks gShaderPropertyHooks;
Texture::ProceduralReload gProceduralReload = nullptr;

// Every loaded texture but procedural ones, whose own system reloads them.
std::vector<Texture*> ReloadableTextures()
{
    // The list is a snapshot of unowned pointers, built afresh for each pass and not kept.
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(Texture), &objects, true);
    std::vector<Texture*> textures;
    for (Object* object : objects)
        if (object->GetClassID() != ClassID(ProceduralTexture))
            textures.push_back(static_cast<Texture*>(object));
    return textures;
}
} // namespace

Texture::Texture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_TexID(CreateTextureIDFromCounter())
{
}

std::map<int64_t, Texture*> Texture::s_TextureIDMap;

Texture::~Texture()
{
    // The entry is erased only if it still names this texture, so another object registered under
    // the same id keeps its place.
    auto registered = s_TextureIDMap.find(m_TexID.m_ID);
    if (registered != s_TextureIDMap.end() && registered->second == this)
        s_TextureIDMap.erase(registered);
    // Ids are never reused, so freeing one tells the device only that it may forget it.
    if (GfxDevice* device = GetReachableDevice())
        device->FreeTextureID(m_TexID);
    m_TexID = TextureID();
    // The environments hold a plain pointer back to this texture, which would dangle if it were
    // not cleared here.
    ClearTexEnvUsers();
}

void Texture::SetFilterMode(int mode)
{
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetMipMapBias(float bias)
{
    if (m_TextureSettings.m_MipBias == bias)
        return;
    m_TextureSettings.m_MipBias = bias;
    ApplySettings();
}

void Texture::SetUsageMode(TextureUsageMode mode)
{
    if (m_UsageMode == mode)
        return;
    m_UsageMode = mode;
    ApplySettings();
}

void Texture::SetStoredColorSpace(TextureColorSpace space)
{
    if (m_ColorSpace == space)
        return;
    m_ColorSpace = space;
    ApplySettings();
}

TextureColorSpace Texture::GetActiveTextureColorSpace() const
{
    // The stored space itself is left alone, so a change of the active space shows the next time
    // settings are applied.
    return GetActiveColorSpace() == kLinearColorSpace ? m_ColorSpace : kTexColorSpaceLinear;
}

void Texture::ApplySettingsTo(TextureID texture, bool hasMipMap)
{
    // Without a device this does nothing. The values stay in the members, and a later apply sends
    // them.
    if (GfxDevice* device = GetReachableDevice())
        m_TextureSettings.Apply(*device, texture, TextureDimension(GetDimension()), hasMipMap,
                                GetActiveTextureColorSpace());
}

void Texture::ApplySettings()
{
    // Every changed setting comes through here, so environments are told the mip bias even when
    // only the filter or wrap mode changed.
    ApplySettingsTo(m_TexID, HasMipMap());
    NotifyMipBiasChanged();
}

void Texture::CheckConsistency()
{
    Super::CheckConsistency();
    m_TextureSettings.CheckConsistency();
}

void Texture::Reset()
{
    Super::Reset();
    // Only the members change; nothing is sent to the device until settings are next applied.
    m_UsageMode = kTexUsageNone;
    m_ColorSpace = kTexColorSpaceLinear;
}

void Texture::SetUVScale(float x, float y)
{
    m_UVScaleX = x;
    m_UVScaleY = y;
    NotifyUVScaleChanged();
}

void Texture::AddTexEnvUser(Fennic::TexEnv* env)
{
    // The size is read before the push, so it equals the new user's place: with three users
    // already listed, the fourth records index 3.
    env->SetTextureUser(this, m_TexEnvUsers.size());
    m_TexEnvUsers.push_back(env);
}

void Texture::RemoveTexEnvUser(Fennic::TexEnv* env, uint64_t index)
{
    // A stale index never removes another environment.
    if (index >= m_TexEnvUsers.size() || m_TexEnvUsers[index] != env)
        return;
    // The last user fills the gap. With users A, B, C, removing A at index 0 moves C there,
    // records 0 in C and leaves C, B.
    Fennic::TexEnv* last = m_TexEnvUsers.back();
    m_TexEnvUsers[index] = last;
    last->SetTextureUser(this, index);
    m_TexEnvUsers.pop_back();
    // This must come last: when the removed user is itself the last one, the step above has just
    // written this texture back into its record.
    env->SetTextureUser(nullptr, 0);
}

void Texture::ClearTexEnvUsers()
{
    // Records are cleared directly because RemoveTexEnvUser would reorder the list during the
    // loop.
    for (Fennic::TexEnv* env : m_TexEnvUsers)
        env->SetTextureUser(nullptr, 0);
    m_TexEnvUsers.clear();
}

void Texture::NotifyMipBiasChanged()
{
    for (Fennic::TexEnv* env : m_TexEnvUsers)
        env->TextureMipBiasChanged(m_TextureSettings.m_MipBias);
}

void Texture::NotifyUVScaleChanged()
{
    for (Fennic::TexEnv* env : m_TexEnvUsers)
        env->TextureUVScaleChanged(m_UVScaleX, m_UVScaleY);
}

void Texture::ReloadAll(bool unload, bool load, bool forceUnloadAll)
{
    // Each texture is unloaded and uploaded before the next one is touched. Sprites follow at the
    // end, once the textures and the procedural callback are done.
    for (Texture* texture : ReloadableTextures())
    {
        if (unload)
        {
            texture->UnloadFromGfxDevice(forceUnloadAll);
            texture->ClearTexEnvUsers();
        }
        if (load)
            texture->UploadToGfxDevice();
    }
    if (gProceduralReload != nullptr)
        gProceduralReload(unload, load);
    // Sprites divide their texture coordinates by their texture's size.
    Sprite::ReloadAll();
}

void Texture::SetProceduralReload(ProceduralReload reload)
{
    gProceduralReload = reload;
}

void Texture::SetDeviceSource(DeviceSource source)
{
    gDeviceSource = source;
}

Texture::DeviceSource Texture::GetDeviceSource()
{
    return gDeviceSource;
}

GfxDevice* Texture::GetReachableDevice()
{
    // The source is asked on every call and its answer is not cached, so a replaced device is seen
    // at once.
    return gDeviceSource != nullptr ? gDeviceSource() : nullptr;
}

void Texture::SetNPOTSupportSource(NPOTSupportSource source)
{
    gNPOTSupportSource = source;
}

Texture::NPOTSupportSource Texture::GetNPOTSupportSource()
{
    return gNPOTSupportSource;
}

int Texture::GetNPOTSupport()
{
    return gNPOTSupportSource != nullptr ? gNPOTSupportSource() : 0;
}

void Texture::SetCapsSource(CapsSource source)
{
    gCapsSource = source;
}

Texture::CapsSource Texture::GetCapsSource()
{
    return gCapsSource;
}

const GraphicsCaps* Texture::GetCaps()
{
    return gCapsSource != nullptr ? gCapsSource() : nullptr;
}

void Texture::SetShaderPropertyHooks(const ShaderPropertyHooks& hooks)
{
    // The whole record is replaced, so a slot left null in the new one drops the hook installed
    // before.
    gShaderPropertyHooks = hooks;
}

const Texture::ShaderPropertyHooks& Texture::GetShaderPropertyHooks()
{
    return gShaderPropertyHooks;
}

void Texture::SetAnisoLimit(int mode)
{
    SetAnisoLimitEnumImpl(mode, false);
}

int Texture::GetAnisoLimit()
{
    return gAnisoMode;
}

void Texture::SetAnisoLimitEnumImpl(int mode, bool force)
{
    if (mode == gAnisoMode && !force)
        return;
    // Mode and limits are set before the loop so that the textures re-apply under the new range: 9
    // to 16 when forced, exactly 1 when disabled, 1 to 16 for any other value. Procedural textures
    // are included here, unlike in a reload.
    gAnisoMode = mode;
    if (mode == kAnisoForced)
        TextureSettings::SetAnisoLimits(kForcedAnisoMin, kAnisoMax);
    else if (mode == kAnisoDisabled)
        TextureSettings::SetAnisoLimits(1, 1);
    else
        TextureSettings::SetAnisoLimits(1, kAnisoMax);
    std::vector<Object*> textures;
    Object::FindObjectsOfType(ClassID(Texture), &textures, true);
    for (Object* object : textures)
        static_cast<Texture*>(object)->ApplySettings();
}

void Texture::SetMasterTextureLimit(int limit, bool reloadTextures)
{
    if (limit == gMasterTextureLimit)
        return;
    // The limit is stored before any upload so that the uploads below can read it. Unlike
    // ReloadAll, this pass keeps the environments attached and does not force the unload.
    gMasterTextureLimit = limit;
    if (!reloadTextures)
        return;
    for (Texture* texture : ReloadableTextures())
    {
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
    Sprite::ReloadAll();
}

int Texture::GetMasterTextureLimit()
{
    return gMasterTextureLimit;
}

void Texture::ResetGlobalStateForTests()
{
    // Loaded textures are not re-applied, and the installed sources and hooks stay in place.
    gAnisoMode = kAnisoPerTexture;
    gMasterTextureLimit = 0;
    TextureSettings::SetAnisoLimits(1, kAnisoMax);
}
