#include "Runtime/Graphics/PlaceholderClasses.h"

#include <algorithm> // std::clamp

#include "External/fennic/Library/texenv.h"        // the users' records and change notices
#include "Runtime/GfxDevice/GfxDevice.h"           // the active render targets it keeps (inline)
#include "Runtime/GfxDevice/GfxDeviceIdCounters.h" // CreateTextureIDFromCounter
#include "Runtime/Utilities/LogAssert.h"           // DebugStringToFile

IMPLEMENT_ABSTRACT_CLASS(Texture)

namespace
{
int gAnisoLimit = 0;
int gMasterTextureLimit = 0;
RenderTexture::DeviceSource gRenderTextureDeviceSource = nullptr;

GfxDevice* ReachableDevice()
{
    return gRenderTextureDeviceSource != nullptr ? gRenderTextureDeviceSource() : nullptr;
}
} // namespace

Texture::Texture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_TexID(CreateTextureIDFromCounter())
{
}

Texture::~Texture()
{
    ClearTexEnvUsers();
}

void Texture::ReloadAll(bool unload, bool load, bool forceUnloadAll)
{
    std::vector<Object*> textures;
    Object::FindObjectsOfType(ClassID(Texture), &textures, true);
    for (Object* object : textures)
    {
        Texture* texture = static_cast<Texture*>(object);
        if (unload)
            texture->UnloadFromGfxDevice(forceUnloadAll);
        if (load)
            texture->UploadToGfxDevice();
    }
}

void RenderTexture::ReleaseAll()
{
    std::vector<Object*> textures;
    Object::FindObjectsOfType(ClassID(RenderTexture), &textures, true);
    for (Object* object : textures)
        static_cast<RenderTexture*>(object)->Release();
}

void RenderTexture::SetDeviceSource(DeviceSource source)
{
    gRenderTextureDeviceSource = source;
}

RenderTexture::DeviceSource RenderTexture::GetDeviceSource()
{
    return gRenderTextureDeviceSource;
}

void RenderTexture::SetActive(RenderTexture* const* colors, int count)
{
    GfxDevice* device = ReachableDevice();
    if (device == nullptr)
        return;
    count = std::clamp(count, 0, static_cast<int>(GfxDevice::kMaxActiveRenderTextures));
    for (int i = 0; i < GfxDevice::kMaxActiveRenderTextures; ++i)
        device->SetActiveRenderTexture(i, i < count ? colors[i] : nullptr);
    device->SetActiveRenderTargetCount(count);
}

RenderTexture* RenderTexture::GetActive()
{
    GfxDevice* device = ReachableDevice();
    return device != nullptr ? device->GetActiveRenderTexture(0) : nullptr;
}

void RenderTexture::Release()
{
    if (this == GetActive())
    {
        DebugStringToFile("Releasing render texture that is set to be RenderTexture.active!", 0, "", __LINE__, kError,
                          GetInstanceID());
        // Back to the back buffer: one colour target, no render texture.
        SetActive(nullptr);
    }
    ++m_ReleaseCount;
}

RenderTexture::~RenderTexture()
{
    GfxDevice* device = ReachableDevice();
    if (device == nullptr)
        return;
    for (int i = 0; i < GfxDevice::kMaxActiveRenderTextures; ++i)
        if (device->GetActiveRenderTexture(i) == this)
            device->SetActiveRenderTexture(i, nullptr);
}

void Texture::SetUVScale(float x, float y)
{
    m_UVScaleX = x;
    m_UVScaleY = y;
    NotifyUVScaleChanged();
}

void Texture::SetMipBias(float bias)
{
    m_MipBias = bias;
    NotifyMipBiasChanged();
}

void Texture::AddTexEnvUser(Fennic::TexEnv* env)
{
    env->SetTextureUser(this, m_TexEnvUsers.size());
    m_TexEnvUsers.push_back(env);
}

void Texture::RemoveTexEnvUser(Fennic::TexEnv* env, uint64_t index)
{
    // A stale index never removes another environment.
    if (index >= m_TexEnvUsers.size() || m_TexEnvUsers[index] != env)
        return;
    Fennic::TexEnv* last = m_TexEnvUsers.back();
    m_TexEnvUsers[index] = last;
    last->SetTextureUser(this, index);
    m_TexEnvUsers.pop_back();
    env->SetTextureUser(nullptr, 0);
}

void Texture::ClearTexEnvUsers()
{
    for (Fennic::TexEnv* env : m_TexEnvUsers)
        env->SetTextureUser(nullptr, 0);
    m_TexEnvUsers.clear();
}

void Texture::NotifyMipBiasChanged()
{
    for (Fennic::TexEnv* env : m_TexEnvUsers)
        env->TextureMipBiasChanged(m_MipBias);
}

void Texture::NotifyUVScaleChanged()
{
    for (Fennic::TexEnv* env : m_TexEnvUsers)
        env->TextureUVScaleChanged(m_UVScaleX, m_UVScaleY);
}

void Texture::SetAnisoLimit(int limit)
{
    gAnisoLimit = limit;
}
int Texture::GetAnisoLimit()
{
    return gAnisoLimit;
}
void Texture::SetMasterTextureLimit(int limit, bool)
{
    gMasterTextureLimit = limit;
}
int Texture::GetMasterTextureLimit()
{
    return gMasterTextureLimit;
}
IMPLEMENT_CLASS(SubstanceArchive)
IMPLEMENT_CLASS(Sprite)
IMPLEMENT_CLASS(RenderTexture)
IMPLEMENT_CLASS(Texture3D)
IMPLEMENT_CLASS(SparseTexture)
IMPLEMENT_CLASS(ProceduralMaterial)
IMPLEMENT_CLASS(ProceduralTexture)
IMPLEMENT_CLASS(Cubemap)
