#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureID, TextureDimension
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/SerializeTypes.h" // UInt8
#include "Runtime/Shaders/PlaceholderClasses.h"

#include <cstdint> // uint64_t
#include <vector>

namespace Fennic
{
class TexEnv;
}
class GfxDevice;

// The texture base as texture environments use it: the device texture id, the dimension, the
// texel and device sizes, the UV scale and mip bias, and the list of environments that show the
// texture (each records its place in the list, so removal is constant time). The kinds set the
// sizes when they upload.
class Texture : public NamedObject
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Texture, NamedObject)

public:
    // Takes a new device texture id.
    Texture(MemLabelId label, ObjectCreationMode mode);
    // Environments still showing the texture forget it, so none is left pointing at it.
    ~Texture() override;

    int GetDimension() const { return m_TexDim; }
    TextureID GetUnscaledTextureID() const { return m_TexID; }
    // 1 / device width and 1 / device height; the vertical one is negative for a texture stored
    // upside down.
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }
    int GetGLWidth() const { return m_GLWidth; }
    int GetGLHeight() const { return m_GLHeight; }
    void SetGLSize(int width, int height)
    {
        m_GLWidth = width;
        m_GLHeight = height;
    }
    // The part of the device texture that holds the image; environments scale coordinates by it.
    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }
    // Stores the scale and tells every environment showing the texture.
    void SetUVScale(float x, float y);
    float GetMipBias() const { return m_MipBias; }
    // Stores the bias and tells every environment showing the texture.
    void SetMipBias(float bias);

    // The user list: Add records (this texture, index) in the environment; Remove moves the last
    // user into the freed place and clears the removed environment's record.
    void AddTexEnvUser(Fennic::TexEnv* env);
    void RemoveTexEnvUser(Fennic::TexEnv* env, uint64_t index);
    void ClearTexEnvUsers();
    size_t GetTexEnvUserCount() const { return m_TexEnvUsers.size(); }
    void NotifyMipBiasChanged();
    void NotifyUVScaleChanged();

    // The limits every texture follows: the anisotropic filtering mode and the master texture
    // limit (mip levels skipped). Textures read them when they upload; the quality settings set them.
    static void SetAnisoLimit(int limit);
    static int GetAnisoLimit();
    // `reloadTextures`: loaded textures take the new limit (they read it when they upload).
    static void SetMasterTextureLimit(int limit, bool reloadTextures);
    static int GetMasterTextureLimit();

    // What a texture has on the graphics device: dropped (forceUnloadAll: also textures that could
    // not be made again) and made again from the texture's data. The kinds that upload replace them.
    virtual void UnloadFromGfxDevice(bool forceUnloadAll) {}
    virtual void UploadToGfxDevice() {}
    // Every loaded texture, in instance-id order: first unloads (when asked), then uploads (when
    // asked). The device calls it after it lost or rebuilt its context.
    static void ReloadAll(bool unload, bool load, bool forceUnloadAll);

protected:
    int m_TexDim = kTexDim2D;

private:
    TextureID m_TexID;
    float m_TexelSizeX = 1.0F;
    float m_TexelSizeY = 1.0F;
    int m_GLWidth = 0;
    int m_GLHeight = 0;
    float m_UVScaleX = 1.0F;
    float m_UVScaleY = 1.0F;
    float m_MipBias = 0.0F;
    std::vector<Fennic::TexEnv*> m_TexEnvUsers;
};

class SubstanceArchive : public NamedObject
{
    REGISTER_DERIVED_CLASS(SubstanceArchive, NamedObject)

public:
    SubstanceArchive(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class Sprite : public NamedObject
{
    REGISTER_DERIVED_CLASS(Sprite, NamedObject)

public:
    Sprite(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

// A two-dimensional texture: one or more equally sized images in one format, each with its mip
// chain when mip maps are on, kept as a CPU copy. Images are stored bottom row first.
class Texture2D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture2D, Texture)

public:
    // Flags of InitTexture.
    enum
    {
        kMipmapMask = 1,     // the images carry full mip chains
        kNoPixelDataYet = 4, // nothing to release before the new storage is made
        kUploadFlagMask = 8, // passed on to every upload
    };

    Texture2D(MemLabelId label, ObjectCreationMode mode);
    ~Texture2D() override;

    // (Re)creates the pixel storage, filled with 0xCD: refuses a side above 10000 ("Texture has out
    // of range width / height"), an invalid format ("TextureFormat is invalid!") and a size that
    // overflows 32 bits (without a message).
    bool InitTexture(int width, int height, TextureFormat format, unsigned flags = 0, int imageCount = 1);

    int GetDataWidth() const { return m_Width; }
    int GetDataHeight() const { return m_Height; }
    TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    bool HasMipMap() const { return m_MipMap; }
    int GetImageCount() const { return m_ImageCount; }
    // Bytes of one image including its mip levels.
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    unsigned GetInitFlags() const { return m_InitFlags; }
    // The first image's level 0, or null when the texture has no pixel data.
    UInt8* GetRawImageData() { return m_Data; }
    const UInt8* GetRawImageData() const { return m_Data; }
    bool CheckHasPixelData() const { return m_Data != nullptr; }

    bool GetIsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetIsUnreloadable() const { return m_IsUnreloadable; }
    void SetIsUnreloadable(bool unreloadable) { m_IsUnreloadable = unreloadable; }

    // The pixels of one mip level of the first image as colours, bottom row first; false for
    // compressed formats, formats without an 8-bit reading and a texture without pixel data.
    bool GetPixels32(int mipLevel, ColorRGBA32* out) const;
    // Rebuilds the mip levels and hands the pixels to the graphics device. Without a device
    // upload the CPU copy is all there is, so only the mip levels are rebuilt.
    void UpdateImageData();
    // Recomputes mip levels 1.. of every image from level 0 by box filtering (8-bit formats).
    void RebuildMipMap();

    // Finishes, on the main thread, the textures whose pixels the loading thread has read. No
    // texture reads pixels on the loading thread yet, so there is nothing to finish.
    static void IntegrateLoadedImmediately() {}

private:
    void FreePixelData();

    UInt8* m_Data = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    TextureFormat m_TextureFormat = kTexFormatARGB32;
    int m_CompleteImageSize = 0;
    int m_ImageCount = 0;
    unsigned m_InitFlags = 0;
    bool m_MipMap = false;
    bool m_IsReadable = true;
    bool m_IsUnreloadable = false;
};

class RenderTexture : public Texture
{
    REGISTER_DERIVED_CLASS(RenderTexture, Texture)

public:
    RenderTexture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    // The device forgets the texture as an active target, so none is left pointing at it.
    ~RenderTexture() override;

    // The device's active colour targets: the first `count` (at most four) of `colors`, the other
    // slots cleared, and the active colour target count. Nothing happens while no device is
    // reachable.
    static void SetActive(RenderTexture* const* colors, int count);
    static void SetActive(RenderTexture* rt) { SetActive(&rt, 1); }
    // The first active colour target; null for the back buffer or without a device.
    static RenderTexture* GetActive();
    // The device keeps the active targets, but this library does not link the device's: the
    // player's start-up installs how to reach the main-thread device (the source returns null
    // while there is none).
    typedef GfxDevice* (*DeviceSource)();
    static void SetDeviceSource(DeviceSource source);
    static DeviceSource GetDeviceSource();

    // Releases the texture's surfaces on the device; the texture makes them again when next used.
    // Releasing the active target reports it and leaves the device drawing to the back buffer.
    virtual void Release();
    int GetReleaseCount() const { return m_ReleaseCount; }
    // Releases every render texture's surfaces (the device's context was lost or rebuilt).
    static void ReleaseAll();

private:
    int m_ReleaseCount = 0;
};

class Texture3D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture3D, Texture)

public:
    Texture3D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) { m_TexDim = kTexDim3D; }
};

class SparseTexture : public Texture
{
    REGISTER_DERIVED_CLASS(SparseTexture, Texture)

public:
    SparseTexture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class ProceduralMaterial : public Material
{
    REGISTER_DERIVED_CLASS(ProceduralMaterial, Material)

public:
    ProceduralMaterial(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class ProceduralTexture : public Texture
{
    REGISTER_DERIVED_CLASS(ProceduralTexture, Texture)

public:
    ProceduralTexture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class Cubemap : public Texture2D
{
    REGISTER_DERIVED_CLASS(Cubemap, Texture2D)

public:
    Cubemap(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) { m_TexDim = kTexDimCUBE; }
};

void RegisterClass_Texture();
void RegisterClass_SubstanceArchive();
void RegisterClass_Sprite();
void RegisterClass_Texture2D();
void RegisterClass_RenderTexture();
void RegisterClass_Texture3D();
void RegisterClass_SparseTexture();
void RegisterClass_ProceduralMaterial();
void RegisterClass_ProceduralTexture();
void RegisterClass_Cubemap();
