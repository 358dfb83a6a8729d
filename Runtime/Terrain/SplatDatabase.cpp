/*
 * Manages the textures that paint a terrain and blends them into one base map for the whole
 * surface. AwakeFromLoad fills in missing alphamaps and marks the base map dirty.
 * RecalculateBasemap resolves the textures, unpacks the alphamaps into weights, samples each layer
 * at a fitting mip level and writes the weighted sum. It can run off the main thread when told not
 * to upload; UploadBasemap then registers and uploads the result. The dirty flag is cleared only
 * by a finished computation, so a failed one can be repeated.
 */
#include "Runtime/Terrain/SplatDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The format must take exactly one int. Longer messages are cut to fit the buffer.
void ReportError(const char* format, int index, const Object& context)
{
    char message[256];
    std::snprintf(message, sizeof message, format, index);
    DebugStringToFile(message, 0, "", __LINE__, kError, context.GetInstanceID());
}

// One layer's texels, sampled in 16.16 fixed point with wrapping masks.
struct LayerSampler
{
    std::vector<ColorRGBA32> texels;
    int width = 1;
    // Texels to advance per base map pixel, times 65536.
    int stepX = 0, stepZ = 0;
    int offsetX = 0;
    // Size times 65536, less one: ANDing a position with it wraps the whole part and keeps the
    // fraction. The zero default pins a one-texel layer in place.
    unsigned maskX = 0, maskZ = 0;
    unsigned positionX = 0, positionZ = 0;
    // Index of the current row's first texel, set once per base map row.
    unsigned rowBase = 0;
};

} // namespace

// The flag is only ever raised here, so one variable can gather the outcome of many calls. Off the
// owner thread, an object already in memory is left alone and reported through the flag, while one
// not yet loaded is loaded on this thread.
Texture2D* ResolveTextureOnCallingThread(const PPtr<Texture2D>& reference, bool& mainThreadOwns)
{
    if (Object::IsIDMapOwnerThread())
        return reference.Resolve();
    const int id = reference.GetInstanceID();
    if (id == 0)
        return nullptr;
    if (Object::IDToPointerThreadSafe(id) != nullptr)
    {
        mainThreadOwns = true;
        return nullptr;
    }
    return dynamic_pptr_cast<Texture2D*>(InstanceIDToObjectThreadSafe(id));
}

SplatDatabase::~SplatDatabase()
{
    if (m_BaseMap == nullptr)
        return;
    // A registered base map is looked up by its id, because it may have been destroyed elsewhere
    // and the stored pointer would then dangle. One that was computed but not uploaded has no id
    // and is deleted directly.
    if (m_BaseMapInstanceID != 0)
    {
        if (Object* baseMap = Object::IDToPointer(m_BaseMapInstanceID))
            DestroySingleObject(baseMap);
    }
    else
        delete_object_internal(m_BaseMap);
    m_BaseMap = nullptr;
}

void SplatDatabase::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Creating textures registers objects, so nothing is made on the loading thread.
    if ((mode & kDidLoadThreaded) != 0)
        return;
    // A short list (which a valid asset does not have) grows to one alphamap per four layers.
    const int needed = GetAlphamapCount();
    if (static_cast<int>(m_AlphaTextures.size()) < needed)
        m_AlphaTextures.resize(static_cast<size_t>(needed));
    for (int k = 0; k < needed; ++k)
    {
        if (m_AlphaTextures[k].Resolve() != nullptr)
            continue;
        // The first alphamap starts with red at full and the others at zero, which gives the first
        // layer the whole terrain.
        Texture2D* texture = AllocateAlphamap(k == 0 ? ColorRGBAf(1, 0, 0, 0) : ColorRGBAf(0, 0, 0, 0));
        m_AlphaTextures[k] = PPtr<Texture2D>(texture);
    }
    m_BaseMapDirty = true;
}

Texture2D* SplatDatabase::GetAlphaTexture(int index) const
{
    // A list shorter than one alphamap per four layers (a damaged asset loaded on the loading
    // thread, which makes none) has no entry for the later passes.
    if (index < 0 || static_cast<size_t>(index) >= m_AlphaTextures.size())
        return nullptr;
    return m_AlphaTextures[static_cast<size_t>(index)].Resolve();
}

Texture2D* SplatDatabase::AllocateAlphamap(const ColorRGBAf& colour)
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    // The object is awakened before it gets its size and pixels.
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->ResizeWithFormat(m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, Texture2D::kMipmapMask);
    texture->SetWrapMode(1);
    ClearAlphaMap(texture, colour);
    char name[64];
    std::snprintf(name, sizeof name, "SplatAlpha %u", static_cast<unsigned>(m_AlphaTextures.size()));
    texture->SetName(name);
    return texture;
}

// Writes mip level 0 and needs a texture with four bytes per texel in ARGB order, as
// AllocateAlphamap makes it.
void SplatDatabase::ClearAlphaMap(Texture2D* texture, const ColorRGBAf& colour)
{
    ImageReference image;
    if (texture == nullptr || !texture->GetWriteImageReference(&image, 0, 0))
    {
        ErrorString("Unable to retrieve image reference");
        return;
    }
    ColorRGBA32 c;
    c.Set(colour);
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            // Alpha comes first, following the byte order of ARGB32; the colour struct itself is
            // read by name.
            row[x * 4 + 0] = c.a;
            row[x * 4 + 1] = c.r;
            row[x * 4 + 2] = c.g;
            row[x * 4 + 3] = c.b;
        }
    }
    texture->UpdateImageData();
}

// Both lists keep one entry per slot, null where nothing was resolved, so indices still match
// layers and alphamaps. False means that some texture must be read on the main thread.
bool SplatDatabase::ResolveTextures(std::vector<Texture2D*>& layers, std::vector<Texture2D*>& alphamaps) const
{
    bool mainThreadOwns = false;
    layers.clear();
    for (const SplatPrototype& splat : m_Splats)
        layers.push_back(ResolveTextureOnCallingThread(splat.texture, mainThreadOwns));
    alphamaps.clear();
    for (const PPtr<Texture2D>& alphamap : m_AlphaTextures)
        alphamaps.push_back(ResolveTextureOnCallingThread(alphamap, mainThreadOwns));
    return !mainThreadOwns;
}

void SplatDatabase::GetAlphamaps(dynamic_array<UInt8>& out)
{
    std::vector<Texture2D*> layers, alphamaps;
    // The result is ignored here: textures that could not be resolved arrive as null and are
    // reported as such below.
    ResolveTextures(layers, alphamaps);
    GetAlphamaps(alphamaps, out);
}

// Unpacks the alphamaps into one byte per layer, with all layers of a texel side by side. Missing
// or unreadable alphamaps are reported and weigh zero.
void SplatDatabase::GetAlphamaps(const std::vector<Texture2D*>& alphamaps, dynamic_array<UInt8>& out)
{
    for (size_t k = 0; k < alphamaps.size(); ++k)
    {
        Texture2D* texture = alphamaps[k];
        if (texture == nullptr)
            ReportError("splatdatabase alphamap %d is null", static_cast<int>(k), m_Owner);
        else if (texture->GetDataWidth() != m_AlphamapResolution)
        {
            // Only the first alphamap may correct the stored resolution; the later ones are then
            // measured against the corrected value.
            if (k == 0)
            {
                char message[256];
                std::snprintf(message, sizeof message,
                              "splatdatabase alphamap %d texture size doesn't match alphamap resolution setting: "
                              "please resave the terrain asset.",
                              0);
                DebugStringToFile(message, 0, "", __LINE__, kScriptingWarning, m_Owner.GetInstanceID());
                m_AlphamapResolution = texture->GetDataWidth();
            }
            else
                ReportError("splatdatabase alphamap %d texture size doesn't match to other alphamap textures.",
                            static_cast<int>(k), m_Owner);
        }
    }
    const int n = static_cast<int>(m_Splats.size());
    const int r = m_AlphamapResolution;
    const size_t texels = static_cast<size_t>(r) * static_cast<size_t>(r);
    // Zero filling matters when there are fewer alphamaps than the layers need: the layers without
    // one keep weight 0.
    out.resize_initialized(static_cast<size_t>(n) * texels, 0);
    std::vector<ColorRGBA32> pixels;
    for (size_t k = 0; k < alphamaps.size(); ++k)
    {
        const int first = static_cast<int>(k) * 4;
        Texture2D* texture = alphamaps[k];
        pixels.assign(texels, ColorRGBA32());
        const bool usable = texture != nullptr && texture->GetDataWidth() == r && texture->GetDataHeight() == r &&
                            texture->GetPixels32(0, pixels.data());
        if (!usable)
        {
            ReportError("splatdatabase alphamap %d is invalid", static_cast<int>(k), m_Owner);
            pixels.assign(texels, ColorRGBA32());
        }
        // An alphamap beyond the last layer has nothing to contribute. The last useful one may
        // serve fewer than four layers.
        if (n - first < 1)
            continue;
        const int channels = std::min(4, n - first);
        for (size_t t = 0; t < texels; ++t)
        {
            // Red, green, blue and alpha hold four consecutive layers. Layer 5 is green of
            // alphamap 1; with 6 layers its weight at texel 10 goes to out[10 * 6 + 4 + 1] =
            // out[65].
            const uint8_t bytes[4] = {pixels[t].r, pixels[t].g, pixels[t].b, pixels[t].a};
            for (int c = 0; c < channels; ++c)
                out[t * n + first + c] = bytes[c];
        }
    }
}

// Returns false, leaving the base map dirty, when the resolution is not positive, a texture
// belongs to the main thread or the target has no memory. Pass upload as false off the main thread
// and call UploadBasemap later.
bool SplatDatabase::RecalculateBasemap(bool upload)
{
    const int R = m_BaseMapResolution;
    if (R <= 0)
        return false;
    std::vector<Texture2D*> layerTextures, alphamaps;
    // Tested before anything is changed, so a refusal leaves the old base map as it was.
    if (!ResolveTextures(layerTextures, alphamaps))
        return false;
    if (m_BaseMap == nullptr)
    {
        // Made by the class's factory without an instance id: nothing is registered, so this may
        // run on the loading thread; the upload registers it.
        Object::RTTI* rtti = Object::ClassIDToRTTI(ClassID(Texture2D));
        m_BaseMap = rtti != nullptr && rtti->factory != nullptr
                        ? static_cast<Texture2D*>(rtti->factory(kMemBaseObject, kCreateObjectFromLoadingThread))
                        : nullptr;
        if (m_BaseMap == nullptr)
            return false;
        m_BaseMap->Reset();
        m_BaseMap->InitTexture(R, R, kTexFormatRGBA32, Texture2D::kMipmapMask | Texture2D::kNoPixelDataYet, 1);
    }
    else if (m_BaseMap->GetDataWidth() != R || m_BaseMap->GetDataHeight() != R ||
             m_BaseMap->GetTextureFormat() != kTexFormatRGBA32 || !m_BaseMap->HasMipMap())
        m_BaseMap->ResizeWithFormat(R, R, kTexFormatRGBA32, Texture2D::kMipmapMask);
    uint8_t* target = m_BaseMap->GetRawImageData();
    if (target == nullptr)
        return false;

    const Vector3f size = m_Owner.GetHeightmap().GetSize();
    const int n = static_cast<int>(m_Splats.size());
    std::vector<LayerSampler> layers(static_cast<size_t>(n));
    bool anySRGB = false;
    for (int i = 0; i < n; ++i)
    {
        LayerSampler& layer = layers[static_cast<size_t>(i)];
        const SplatPrototype& splat = m_Splats[static_cast<size_t>(i)];
        Texture2D* texture = layerTextures[static_cast<size_t>(i)];
        if (texture == nullptr)
        {
            ReportError("Terrain splat %d is null.", i, m_Owner);
            // Its step and masks keep their zero defaults, so each pixel reads this same texel.
            layer.texels.assign(1, ColorRGBA32(255, 255, 255, 255));
            continue; // one white texel that never moves
        }
        // One layer that is not linear is enough to mark the whole base map as sRGB.
        anySRGB = anySRGB || texture->GetStoredColorSpace() != kTexColorSpaceLinear;
        const int W = texture->GetDataWidth(), H = texture->GetDataHeight();
        // How often the tile repeats over the terrain: size 1000 with tile size 10 gives 100.
        const float tx = size.x / splat.tileSize.x;
        const float tz = size.z / splat.tileSize.y;
        // Base map pixels per tile, at least 1 to keep the division below valid. With R = 1024 and
        // 100 repeats this is 10.
        const int px = std::max(static_cast<int>(std::floor(R / tx)), 1);
        const int pz = std::max(static_cast<int>(std::floor(R / tz)), 1);
        const long long ratio = (static_cast<long long>(W) * H) / (static_cast<long long>(px) * pz);
        // Half the log2 of the area ratio is the mip level whose texels roughly match the pixels.
        // A 512 x 512 texture on 10 x 10 pixels gives 2621, log2 11.36, so level 5 with 16 x 16
        // texels.
        int mip = ratio > 0 ? static_cast<int>(std::log2(static_cast<double>(ratio)) * 0.5) : 0;
        mip = std::clamp(mip, 0, std::max(texture->CountDataMipmaps() - 1, 0));
        // Small levels of some formats still occupy a minimum size, so the buffer must be at least
        // that large.
        const int minimum = GetMinimumTextureMipSizeForFormat(texture->GetTextureFormat());
        const int w = std::max(W >> mip, minimum);
        const int h = std::max(H >> mip, minimum);
        layer.texels.assign(static_cast<size_t>(w) * h, ColorRGBA32());
        if (!texture->GetPixels32(mip, layer.texels.data()))
        {
            DebugStringToFile("Failed to get pixels of splat texture", 0, "", __LINE__, kError,
                              m_Owner.GetInstanceID());
            // Unreadable texels become zero, so the layer adds nothing to the sum while the others
            // still show.
            std::fill(layer.texels.begin(), layer.texels.end(), ColorRGBA32(0, 0, 0, 0));
        }
        layer.width = w;
        // In the example 100 * 16 / 1024 = 1.5625 texels per pixel, stored as 102400.
        layer.stepX = static_cast<int>(std::floor(tx * w / R * 65536.0F));
        layer.stepZ = static_cast<int>(std::floor(tz * h / R * 65536.0F));
        layer.offsetX = static_cast<int>(std::floor((splat.tileOffset.x / splat.tileSize.x) * w * 65536.0F));
        const int offsetZ = static_cast<int>(std::floor((splat.tileOffset.y / splat.tileSize.y) * h * 65536.0F));
        // With w = 16 the mask is 0xFFFFF, so position 16.25 wraps to 0.25.
        layer.maskX = (static_cast<unsigned>(w) << 16) - 1;
        layer.maskZ = (static_cast<unsigned>(h) << 16) - 1;
        // Half a step moves the sample to the middle of the pixel. A negative offset wraps to the
        // right texel through the unsigned conversion and the mask.
        layer.positionZ = static_cast<unsigned>(offsetZ + layer.stepZ / 2) & layer.maskZ;
    }
    m_BaseMap->SetStoredColorSpaceNoDirtyNoApply(anySRGB ? kTexColorSpaceSRGB : kTexColorSpaceLinear);

    dynamic_array<UInt8> weights(kMemTempAlloc);
    if (n > 0)
        GetAlphamaps(alphamaps, weights);
    // Read only after GetAlphamaps, which may have corrected the resolution to the first
    // alphamap's width.
    const int r = m_AlphamapResolution;
    // Alphamap texels per pixel in 16.16: r = 512 and R = 1024 give 32768, so pixel 3 reads texel
    // 1. Rounding down keeps the index below r for the last pixel too.
    const int a = r > 0 ? (r << 16) / R : 0;
    // Alphamaps that do not hold the stored resolution's weights (a damaged file) weigh nothing
    // where they fall short, instead of being read past their end.
    const size_t side = static_cast<size_t>(std::max(r, 1));
    if (weights.size() < side * side * static_cast<size_t>(n))
        weights.resize_initialized(side * side * static_cast<size_t>(n), 0);
    // A terrain without layers gets an opaque white base map.
    if (n == 0)
        std::fill(target, target + static_cast<size_t>(R) * R * 4, uint8_t(255));
    else
        for (int y = 0; y < R; ++y)
        {
            for (LayerSampler& layer : layers)
            {
                // Each row starts again from the layer's left edge; only the vertical position
                // carries over between rows.
                layer.positionX = static_cast<unsigned>(layer.offsetX + layer.stepX / 2) & layer.maskX;
                layer.rowBase = (layer.positionZ >> 16) * static_cast<unsigned>(layer.width);
            }
            const size_t weightRow = static_cast<size_t>((y * a) >> 16) * static_cast<size_t>(r);
            uint8_t* out = target + static_cast<size_t>(y) * R * 4;
            for (int x = 0; x < R; ++x)
            {
                // Points at the n consecutive weights of the nearest alphamap texel; there is no
                // interpolation.
                const UInt8* weight = weights.data() + (weightRow + static_cast<size_t>((x * a) >> 16)) * n;
                uint32_t sum = 0;
                for (int i = 0; i < n; ++i)
                {
                    LayerSampler& layer = layers[static_cast<size_t>(i)];
                    const size_t at = layer.texels.size() == 1 ? 0 : layer.rowBase + (layer.positionX >> 16);
                    const ColorRGBA32& c = layer.texels[at];
                    const uint32_t q = weight[i];
                    // Sums three channels in one integer, 8 bits apart. Each product is divided
                    // before shifting, and weights that add up to at most 255 keep a channel's sum
                    // below 256, so nothing carries into the next one. Colour 200 at weight 128
                    // adds 100.
                    sum += (c.r * q / 256) + ((c.g * q / 256) << 8) + ((c.b * q / 256) << 16);
                    layer.positionX = (layer.positionX + static_cast<unsigned>(layer.stepX)) & layer.maskX;
                }
                out[x * 4 + 0] = static_cast<uint8_t>(sum);
                out[x * 4 + 1] = static_cast<uint8_t>(sum >> 8);
                out[x * 4 + 2] = static_cast<uint8_t>(sum >> 16);
                out[x * 4 + 3] = static_cast<uint8_t>(sum >> 24);
            }
            for (LayerSampler& layer : layers)
                layer.positionZ = (layer.positionZ + static_cast<unsigned>(layer.stepZ)) & layer.maskZ;
        }
    // Only level 0 was written above; the smaller levels are derived from it, before any upload.
    m_BaseMap->RebuildMipMap();
    if (upload)
        UploadBasemap();
    m_BaseMapDirty = false;
    ++m_BaseMapComputations;
    return true;
}

void SplatDatabase::UploadBasemap()
{
    if (m_BaseMap == nullptr)
        return;
    // Registration happens once, at the first upload. The id kept here is what the destructor
    // later uses to find the texture.
    if (m_BaseMap->GetInstanceID() == 0)
    {
        Object::AllocateAndAssignInstanceID(m_BaseMap);
        m_BaseMapInstanceID = m_BaseMap->GetInstanceID();
        m_BaseMap->SetHideFlags(kHideAndDontSave);
        m_BaseMap->SetWrapMode(1);
    }
    m_BaseMap->AwakeFromLoad(kDefaultAwakeFromLoad);
}

// True only when a new base map was made. After a failure the flag stays set and the next call
// tries again.
bool SplatDatabase::RecalculateBasemapIfDirty()
{
    if (!m_BaseMapDirty)
        return false;
    return RecalculateBasemap(true);
}
