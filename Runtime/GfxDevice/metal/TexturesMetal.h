#pragma once
// The Metal texture and sampling settings behind each engine TextureID (kept as the id's value in
// the texture id map), uploads of 2D, cube, 3D and sub-rectangle data, the cache of sampler
// states, and binding a texture with its sampler to a stage's indices on the open encoder.
#include <cstdint>
#include <map>
#include <memory>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "stand-ins/metal/Metal.h"

class TexturesMetal
{
public:
    // How a texture is sampled; compared byte by byte.
    struct MetalSampler
    {
        uint32_t zero = 0;
        uint8_t filter = 0; // TextureFilterMode
        uint8_t wrap = 0;   // TextureWrapMode
        uint8_t aniso = 0;
        uint8_t flags = 0; // bit 0: the texture has mip maps; 2: made by AddCreatedTexture when asked
    };
    struct Entry
    {
        std::shared_ptr<MTLTexture> texture;
        MetalSampler sampler;
    };

    TexturesMetal() = default;
    ~TexturesMetal();
    TexturesMetal(const TexturesMetal&) = delete;
    TexturesMetal& operator=(const TexturesMetal&) = delete;

    // Registers a texture the device made (render surfaces) under the id; an id already
    // registered keeps its sampling settings.
    static void AddCreatedTexture(TextureID id, const std::shared_ptr<MTLTexture>& texture, bool flag);
    // A new entry for a native texture, not registered: its address is the id's value the caller
    // stores in the texture id map.
    static intptr_t RegisterNativeTexture(const std::shared_ptr<MTLTexture>& texture);
    static void UnregisterNativeTexture(TextureID id);
    static bool RemoveCreatedTexture(TextureID id);
    static void DeleteTexture(TextureID id);
    static MTLTexture* GetNativeTexture(TextureID id);
    static std::shared_ptr<MTLTexture> GetNativeTextureShared(TextureID id);
    static Entry* Find(TextureID id);
    // The process-wide 4 × 4 dummy under the id, sampled bilinear and clamped.
    static void RegisterDummyTexture2D(TextureID id);

    void SetTextureParams(TextureID id, TextureFilterMode filter, TextureWrapMode wrap, int aniso, bool hasMips);
    // False when the id has no entry; binds on the current encoder for the vertex and fragment
    // stages (other stages bind nothing).
    bool SetTexture(ShaderType stage, int textureIndex, int samplerIndex, TextureID id, float bias);
    const std::shared_ptr<MTLSamplerState>& GetSampler(const MetalSampler& sampler);
    void ClearTextureResources();
    size_t GetSamplerCount() const { return m_Samplers.size(); }

    void UploadTexture2D(TextureID id, const uint8_t* data, int width, int height, TextureFormat format, int mipCount,
                         TextureColorSpace colorSpace);
    void UploadTextureCube(TextureID id, const uint8_t* data, int faceDataSize, int size, TextureFormat format,
                           int mipCount, TextureColorSpace colorSpace);
    void UploadTexture3D(TextureID id, const uint8_t* data, int width, int height, int depth, TextureFormat format,
                         int mipCount);
    void UploadTextureSubData2D(TextureID id, const uint8_t* data, int mipLevel, int x, int y, int width, int height,
                                TextureFormat format, TextureColorSpace colorSpace);

private:
    struct SamplerLess
    {
        bool operator()(const MetalSampler& a, const MetalSampler& b) const;
    };
    std::map<MetalSampler, std::shared_ptr<MTLSamplerState>, SamplerLess> m_Samplers;
};
