#include "Runtime/Graphics/PlaceholderClasses.h"

#include "External/fennic/Library/texenv.h" // the users' records and change notices

IMPLEMENT_ABSTRACT_CLASS(Texture)

namespace
{
int gAnisoLimit = 0;
int gMasterTextureLimit = 0;
// The last device texture id handed out: a 32-bit counter, sign-extended into the 64-bit id.
int32_t gLastTextureID = 0;
} // namespace

Texture::Texture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_TexID(++gLastTextureID) {}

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
