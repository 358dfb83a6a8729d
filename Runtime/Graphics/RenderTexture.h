#pragma once
// A texture the graphics device renders into. Its description (size, formats, anti-aliasing, mip
// maps, sRGB) is set while it has no device surfaces; the first time it is made active it creates
// them (Create): a colour surface, a resolve surface when anti-aliased samples cannot be resolved
// straight into the texture, and a depth surface. The class also keeps the device's active render
// targets: SetActive switches between render textures and the back buffer, resolves anti-aliased
// targets that stop being rendered into, and sets the viewport and the projection orientation.
//
// Every awoken render texture is linked into one list, so a device that lost its context can
// release them all (ReleaseAll); released textures make their surfaces again when next used.
#include <cstdint> // int64_t

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // RenderTextureFormat, DepthBufferFormat, RenderSurfaceHandle
#include "Runtime/Graphics/Texture.h"

namespace Fennic
{
struct FastPropertyName;
}

class RenderTexture : public Texture
{
    REGISTER_DERIVED_CLASS(RenderTexture, Texture)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Flags of SetActive.
    enum
    {
        kFlagDontSetViewport = 1,
        kFlagForceResolve = 2,
        kFlagDontRestoreColor = 4,
        kFlagDontRestoreDepth = 8,
    };
    // Surface flag the temporary pool sets on the surfaces of its textures.
    static constexpr unsigned kSurfacePooled = 2;

    RenderTexture(MemLabelId label, ObjectCreationMode mode);
    // Releases the surfaces (reporting an active texture), unlinks and frees the second id.
    ~RenderTexture() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    // -- Description (each setter refuses, with an error, once the texture is created) ---------
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDepthFormat(DepthBufferFormat format);
    // 7 ("Default") stores the device's default render-texture format.
    void SetColorFormat(RenderTextureFormat format);
    void SetSRGBReadWrite(bool srgb);
    void SetDimension(TextureDimension dimension);
    // 1, 2, 4 or 8.
    void SetAntiAliasing(int samples);
    void SetMipMap(bool mipMap);
    void SetVolumeDepth(int depth) { m_VolumeDepth = depth; }
    void SetGenerateMips(bool generate) { m_GenerateMips = generate; }
    // The temporary pool's marks: surfaces it may reuse, and a depth surface it shares.
    void SetPooledSurfaces(bool pooled) { m_PooledSurfaces = pooled; }
    void SetPooledDepth(bool pooled) { m_PooledDepth = pooled; }
    bool GetPooledSurfaces() const { return m_PooledSurfaces; }
    // Textures made by scripts mark their surfaces with the same flag as the pool's.
    void SetCreatedFromScript(bool fromScript) { m_CreatedFromScript = fromScript; }
    bool GetCreatedFromScript() const { return m_CreatedFromScript; }
    bool GetPooledDepth() const { return m_PooledDepth; }

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetVolumeDepth() const { return m_VolumeDepth; }
    int GetAntiAliasing() const { return m_AntiAliasing; }
    RenderTextureFormat GetColorFormat() const { return m_ColorFormat; }
    DepthBufferFormat GetDepthFormat() const { return m_DepthFormat; }
    bool GetMipMap() const { return m_MipMap; }
    bool GetSRGBReadWrite() const { return m_SRGB; }
    bool GetGenerateMips() const { return m_GenerateMips; }

    // -- Surfaces ------------------------------------------------------------------------------
    // Creates the device surfaces; false (with an error) when the description cannot be made.
    bool Create();
    bool IsCreated() const { return m_ColorHandle.IsValid() || m_DepthHandle.IsValid(); }
    // Destroys the surfaces, reporting and leaving the texture if it is the active one.
    void Release();
    void DestroySurfaces();
    // Makes the back buffer active and releases every render texture (the device lost or rebuilt
    // its context).
    static void ReleaseAll();
    RenderSurfaceHandle GetColorSurfaceHandle() const { return m_ColorHandle; }
    RenderSurfaceHandle GetResolveSurfaceHandle() const { return m_ResolveHandle; }
    RenderSurfaceHandle GetDepthSurfaceHandle() const { return m_DepthHandle; }
    TextureID GetSecondaryTextureID() const { return m_SecondaryTexID; }
    bool IsSecondaryTextureIDUsed() const { return m_SecondaryTexIDUsed; }
    // This texture's share of the device's render-texture memory total while created.
    int64_t GetCreatedMemorySize() const { return m_RegisteredSizeForStats; }

    // Render textures are usable: the device renders to textures and the module's switch is on.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    // -- Active targets ------------------------------------------------------------------------
    // The texture (created when needed; null or an uncreated texture: the back buffer) becomes the
    // one target. False when the targets did not change.
    static bool SetActive(RenderTexture* rt, int mipLevel = 0, CubemapFace face = kCubeFaceUnknown, unsigned flags = 0);
    // Up to four colour surfaces and a depth surface, with the textures behind them (null entries
    // for surfaces no texture owns).
    static bool SetActive(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, RenderTexture** textures,
                          int mipLevel = 0, CubemapFace face = kCubeFaceUnknown, unsigned flags = 0);
    // The first active texture; null for the back buffer or without a device.
    static RenderTexture* GetActive();
    // The device's sRGB writes: on in linear colour space for the back buffer or an sRGB texture.
    static void FindAndSetSRGBWrite(RenderTexture* rt);

    void ResolveAntiAliasedSurface();
    void DiscardContents();
    // Copies a rectangle of the current target into this texture (its resolve surface when
    // anti-aliased).
    void GrabPixels(int left, int bottom, int width, int height);

    // -- Texture slots and shader properties ---------------------------------------------------
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override { return 1; }
    void ApplySettings() override;
    int GetRuntimeMemorySize() const override;
    // Bytes of the target with all its samples, faces, slices, mips and depth.
    int64_t GetMemorySize() const;
    void UpdateTexelSize();
    // Devices without the OpenGL texture-coordinate convention read textures top-down: the
    // vertical texel size is made positive or negative as asked.
    void CorrectVerticalTexelSize(bool positive);
    // Sets this texture into the global property sheet with an identity placement.
    void SetGlobalProperty(Fennic::FastPropertyName name);

private:
    void LinkIntoList();
    void UnlinkFromList();

    int m_Width = 256;
    int m_Height = 256;
    int m_AntiAliasing = 1;
    int m_VolumeDepth = 1;
    RenderTextureFormat m_ColorFormat = kRTFormatARGB32;
    DepthBufferFormat m_DepthFormat = kDepthFormat24;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_PooledSurfaces = false;
    bool m_PooledDepth = false;
    bool m_CreatedFromScript = false;
    bool m_SecondaryTexIDUsed = false;
    TextureID m_SecondaryTexID;
    RenderSurfaceHandle m_ColorHandle;
    RenderSurfaceHandle m_ResolveHandle;
    RenderSurfaceHandle m_DepthHandle;
    int64_t m_RegisteredSizeForStats = 0;
    // The global list: neighbours, and whether this texture is in it.
    RenderTexture* m_Previous = nullptr;
    RenderTexture* m_Next = nullptr;
    bool m_Linked = false;
};

// Null when render textures are unavailable or rt is null; otherwise rt once it is created.
RenderTexture* EnsureRenderTextureIsCreated(RenderTexture* rt);
// Tells the device that the texture's colour (and resolve) and depth contents need not be kept;
// null acts on the back buffer's surfaces.
void RenderTextureDiscardContents(RenderTexture* rt, bool color, bool depth);
// Bytes of a render texture of this description (one sample).
int64_t EstimateRenderTextureSize(int width, int height, int volumeDepth, RenderTextureFormat colorFormat,
                                  DepthBufferFormat depthFormat, TextureDimension dimension, bool mipMap);
// Bytes per pixel of the stored render-texture formats 0-20 (0 outside them).
int GetRenderTextureFormatBytes(RenderTextureFormat format);

void RegisterClass_RenderTexture();
