#pragma once
// The base of every texture kind: the device texture id, the sampling settings, the stored colour
// space and usage mode, the UV scale and texel size shaders read, and the texture environments
// showing the texture (each records its place in the list, so removal is constant time). Beside
// it, the two quality knobs every texture follows: the master texture limit (top mip levels a
// two-dimensional upload drops) and the anisotropic filtering mode.
//
// Graphics sits below the device library, so textures reach the main-thread device and its
// non-power-of-two support through sources the player's start-up installs (null: no device).
#include <cstdint> // uint64_t
#include <map>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureID, TextureDimension, TextureColorSpace, TextureUsageMode
#include "Runtime/Graphics/TextureSettings.h"

namespace Fennic
{
class TexEnv;
}
class GfxDevice;
class ImageReference;
struct GraphicsCaps;

class Texture : public NamedObject
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Texture, NamedObject)

public:
    // Takes a new device texture id.
    Texture(MemLabelId label, ObjectCreationMode mode);
    // Frees the id; environments still showing the texture forget it.
    ~Texture() override;

    // -- Kinds ---------------------------------------------------------------------------------
    virtual int GetDimension() const { return m_TexDim; }
    // Copies one image into the view, scaled to its size; false when the kind has no pixels.
    virtual bool ExtractImage(ImageReference* destination, int imageIndex = 0) const { return false; }
    virtual TextureID GetUnscaledTextureID() const { return m_TexID; }
    TextureID GetTextureID() const { return m_TexID; }
    virtual int GetDataWidth() const { return m_GLWidth; }
    virtual int GetDataHeight() const { return m_GLHeight; }
    virtual bool IsNPOTAllowed() const { return false; }
    virtual bool HasMipMap() const { return false; }
    virtual int CountMipmaps() const { return 1; }
    // The device size.
    int GetGLWidth() const { return m_GLWidth; }
    int GetGLHeight() const { return m_GLHeight; }
    void SetGLSize(int width, int height)
    {
        m_GLWidth = width;
        m_GLHeight = height;
    }
    // 1 / device width and 1 / device height; the vertical one is negative for a texture stored
    // upside down.
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }

    // -- Settings ------------------------------------------------------------------------------
    // Each setter stores a changed value and applies the settings; an equal value does nothing.
    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetMipMapBias(float bias);
    void SetMipBias(float bias) { SetMipMapBias(bias); }
    float GetMipBias() const { return m_TextureSettings.m_MipBias; }
    void SetUsageMode(TextureUsageMode mode);
    TextureUsageMode GetUsageMode() const { return m_UsageMode; }
    void SetStoredColorSpace(TextureColorSpace space);
    void SetStoredColorSpaceNoDirtyNoApply(TextureColorSpace space) { m_ColorSpace = space; }
    TextureColorSpace GetStoredColorSpace() const { return m_ColorSpace; }
    // The stored colour space when the player runs in linear space, else linear (0).
    TextureColorSpace GetActiveTextureColorSpace() const;
    TextureSettings& GetSettings() { return m_TextureSettings; }
    const TextureSettings& GetSettings() const { return m_TextureSettings; }
    // Applies the settings to the texture's device texture, then tells the environments the mip bias.
    virtual void ApplySettings();

    // The part of the device texture that holds the image; environments scale coordinates by it.
    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }
    // Stores the scale and tells every environment showing the texture.
    void SetUVScale(float x, float y);

    void CheckConsistency() override;
    void Reset() override;
    // The scan for unreferenced assets does not follow references out of textures.
    bool ShouldIgnoreInGarbageDependencyTracking() override { return true; }

    // -- Texture environments ------------------------------------------------------------------
    // Add records (this texture, index) in the environment; Remove moves the last user into the
    // freed place and clears the removed environment's record.
    void AddTexEnvUser(Fennic::TexEnv* env);
    void RemoveTexEnvUser(Fennic::TexEnv* env, uint64_t index);
    void ClearTexEnvUsers();
    size_t GetTexEnvUserCount() const { return m_TexEnvUsers.size(); }
    void NotifyMipBiasChanged();
    void NotifyUVScaleChanged();

    // -- Device --------------------------------------------------------------------------------
    // What a texture has on the graphics device: dropped (forceUnloadAll: also textures that could
    // not be made again) and made again from the texture's data.
    virtual void UnloadFromGfxDevice(bool forceUnloadAll) {}
    virtual void UploadToGfxDevice() {}
    // Every loaded texture but procedural ones: first unloads (and forgets its environments),
    // then uploads, as asked, then lets the procedural materials do the same with theirs. The
    // device calls it after it lost or rebuilt its context.
    static void ReloadAll(bool unload, bool load, bool forceUnloadAll);
    // The procedural materials' reload, installed by their library (which sits above this one).
    typedef void (*ProceduralReload)(bool unload, bool load);
    static void SetProceduralReload(ProceduralReload reload);

    typedef GfxDevice* (*DeviceSource)();
    static void SetDeviceSource(DeviceSource source);
    static DeviceSource GetDeviceSource();
    // The reachable main-thread device, or null.
    static GfxDevice* GetReachableDevice();
    // The device's non-power-of-two support: 0 none, 1 restricted, 2 full.
    typedef int (*NPOTSupportSource)();
    static void SetNPOTSupportSource(NPOTSupportSource source);
    static NPOTSupportSource GetNPOTSupportSource();
    static int GetNPOTSupport();
    // The device's capability record (render targets, volume textures, formats); null: no device.
    typedef const GraphicsCaps* (*CapsSource)();
    static void SetCapsSource(CapsSource source);
    static CapsSource GetCapsSource();
    static const GraphicsCaps* GetCaps();
    // What textures set in the shader properties above them: a built-in texture property of the
    // device (index 0-13 in the device's order; null binds no texture) and a texture of the global
    // property sheet with an identity placement. Empty slots do nothing.
    struct ShaderPropertyHooks
    {
        void (*bindBuiltinTexture)(int index, Texture* texture) = nullptr;
        void (*setGlobalTexture)(int propertyName, Texture* texture) = nullptr;
    };
    static void SetShaderPropertyHooks(const ShaderPropertyHooks& hooks);
    static const ShaderPropertyHooks& GetShaderPropertyHooks();

    // -- Quality knobs -------------------------------------------------------------------------
    // 0 disabled, 1 per texture, 2 forced (anisotropy at least 9); a change re-applies every
    // texture's settings.
    static void SetAnisoLimit(int mode);
    static int GetAnisoLimit();
    static void SetAnisoLimitEnumImpl(int mode, bool force);
    // Top mip levels two-dimensional uploads drop; with `reloadTextures` every texture uploads
    // again at once, else later uploads take it.
    static void SetMasterTextureLimit(int limit, bool reloadTextures);
    static int GetMasterTextureLimit();
    // Back to the start values (tests).
    static void ResetGlobalStateForTests();

    // The texture object each uploaded device texture id stands for; kinds that upload register
    // themselves, and a texture leaves the map when it is destroyed.
    static std::map<int64_t, Texture*> s_TextureIDMap;

protected:
    // Applies the settings to one of the kind's device textures.
    void ApplySettingsTo(TextureID texture, bool hasMipMap);

    int m_TexDim = kTexDim2D;
    TextureSettings m_TextureSettings;
    TextureUsageMode m_UsageMode = kTexUsageNone;
    TextureColorSpace m_ColorSpace = kTexColorSpaceLinear;

private:
    TextureID m_TexID;
    float m_TexelSizeX = 1.0F;
    float m_TexelSizeY = 1.0F;
    int m_GLWidth = 0;
    int m_GLHeight = 0;
    float m_UVScaleX = 1.0F;
    float m_UVScaleY = 1.0F;
    std::vector<Fennic::TexEnv*> m_TexEnvUsers;
};

void RegisterClass_Texture();
