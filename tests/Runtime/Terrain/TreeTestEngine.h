#pragma once
// What the suites of the tree tests share. The engine's classes as every suite starts them (once
// per process), with a
// handler on transforms that records the terrain notices the asset's users hear. The handler is
// registered after the message ids are known and before the message tables are built, so the
// classes' own handlers stay in place.
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"

namespace treetest
{
inline std::vector<int>& Notices()
{
    static std::vector<int> notices;
    return notices;
}

inline void HearTerrainChanged(void*, int, MessageData& data)
{
    Notices().push_back(data.GetData<int>());
}

inline void StartEngine()
{
    static const bool started = [] {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        Object::CallInitializeClass();
        GameObject::RegisterMessageHandler(ClassID(Transform), kTerrainChanged, &HearTerrainChanged, ClassID_int);
        GameObject::InitializeMessageHandlers();
        return true;
    }();
    (void)started;
}

// While alive, render textures are available on the current device (the caps an ARGB32 target
// needs, the textures reading them and the device from here); the caps and sources before are
// given back when it goes.
class RenderTargetsAvailable
{
public:
    RenderTargetsAvailable() : m_Caps(gGraphicsCaps)
    {
        gGraphicsCaps.hasRenderToTexture = true;
        gGraphicsCaps.npotRT = 2;
        gGraphicsCaps.maxRenderTextureSize = 4096;
        gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        m_CapsSource = Texture::GetCapsSource();
        Texture::SetCapsSource([] { return static_cast<const GraphicsCaps*>(&gGraphicsCaps); });
        m_DeviceSource = Texture::GetDeviceSource();
        Texture::SetDeviceSource([] { return &GetGfxDevice(); });
    }
    ~RenderTargetsAvailable()
    {
        RenderTexture::SetActive(nullptr);
        Texture::SetCapsSource(m_CapsSource);
        Texture::SetDeviceSource(m_DeviceSource);
        gGraphicsCaps = m_Caps;
    }
    RenderTargetsAvailable(const RenderTargetsAvailable&) = delete;
    RenderTargetsAvailable& operator=(const RenderTargetsAvailable&) = delete;

private:
    GraphicsCaps m_Caps;
    Texture::CapsSource m_CapsSource = nullptr;
    Texture::DeviceSource m_DeviceSource = nullptr;
};
} // namespace treetest
