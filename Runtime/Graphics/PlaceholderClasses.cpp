#include "Runtime/Graphics/PlaceholderClasses.h"

#include <algorithm> // std::clamp

#include "Runtime/GfxDevice/GfxDevice.h" // the active render targets it keeps (inline)
#include "Runtime/Utilities/LogAssert.h" // DebugStringToFile

namespace
{
GfxDevice* ReachableDevice()
{
    return Texture::GetReachableDevice();
}
} // namespace

void RenderTexture::ReleaseAll()
{
    std::vector<Object*> textures;
    Object::FindObjectsOfType(ClassID(RenderTexture), &textures, true);
    for (Object* object : textures)
        static_cast<RenderTexture*>(object)->Release();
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

IMPLEMENT_CLASS(SubstanceArchive)
IMPLEMENT_CLASS(Sprite)
IMPLEMENT_CLASS(RenderTexture)
IMPLEMENT_CLASS(Texture3D)
IMPLEMENT_CLASS(SparseTexture)
IMPLEMENT_CLASS(ProceduralMaterial)
IMPLEMENT_CLASS(ProceduralTexture)
IMPLEMENT_CLASS(Cubemap)
