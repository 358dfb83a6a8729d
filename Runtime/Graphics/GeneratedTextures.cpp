// The built-in textures: builders for the three kinds, the fill functions and the binding of the
// device's built-in texture properties.
#include "Runtime/Graphics/GeneratedTextures.h"

#include <algorithm> // std::max
#include <cmath>     // cosf, sinf, floorf
#include <cstdint>
#include <cstring> // memcpy

#include "Runtime/GfxDevice/GraphicsCaps.h" // has3DTexture, supportsTextureFormat (through Texture::GetCaps)
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Utilities/Rand.h"

namespace builtintex
{
namespace
{
// Hide flags of the built-ins: not saved, not shown, not unloaded.
constexpr int kBuiltinHideFlags = 13;

// Guards the pointers below: they are null until GenerateBuiltinTextures has run and again after
// ResetForTests. The accessors return them as they are, so callers may get null.
bool gGenerated = false;
Texture2D* gWhite = nullptr;
Texture2D* gBlack = nullptr;
Texture2D* gRed = nullptr;
Texture2D* gGrey = nullptr;
Texture2D* gFlatNormal = nullptr;
Texture2D* gGreyscaleRamp = nullptr;
Texture2D* gRandomRotation = nullptr;
Texture2D* gHalo = nullptr;
Texture2D* gAttenuation = nullptr;
Texture2D* gDefault2D = nullptr;
// This and gDitherMask stay null after generation too when the device has no volume textures.
Texture3D* gDefault3D = nullptr;
Cubemap* gDefaultCube = nullptr;
Texture3D* gDitherMask = nullptr;

// T must be the type registered under T::kClassID, since the cast is not checked. The object is
// reset and awoken before a builder gives it a size.
template <class T> T* CreateFromCode()
{
    T* texture = static_cast<T*>(Object::Produce(T::kClassID));
    texture->Reset();
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->SetHideFlags(kBuiltinHideFlags);
    return texture;
}

// fill(x, y, width, height, texel) writes one texel; rows from y = 0 upward.
template <class Fill>
Texture2D* Build2D(int width, int height, TextureFormat format, bool mipMaps, bool clamp, Fill fill)
{
    Texture2D* texture = CreateFromCode<Texture2D>();
    texture->InitTexture(width, height, format, mipMaps ? Texture2D::kMipmapMask : 0, 1);
    texture->GetSettings().m_Aniso = 0;
    const int bytes = GetBytesFromTextureFormat(format);
    // The fill receives the device size for normalizing coordinates, while the loops and the row
    // stride use the requested size.
    const int deviceWidth = texture->GetGLWidth(), deviceHeight = texture->GetGLHeight();
    uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            fill(x, y, deviceWidth, deviceHeight, pixels + (size_t(y) * width + x) * bytes);
    // Only textures with mip maps take the call that may touch the lower levels.
    if (mipMaps)
        texture->UpdateImageData();
    else
        texture->UpdateImageDataDontTouchMipmap();
    if (clamp)
    {
        texture->GetSettings().m_WrapMode = kTexWrapClamp;
        texture->ApplySettings();
    }
    return texture;
}

// fill(x, y, z, width, height, depth, texel); slices outermost.
template <class Fill> Texture3D* Build3D(int width, int height, int depth, TextureFormat format, Fill fill)
{
    Texture3D* texture = CreateFromCode<Texture3D>();
    texture->InitTexture(width, height, depth, format, false);
    const int bytes = GetBytesFromTextureFormat(format);
    // The pointer just moves on texel by texel, which relies on tightly packed data with x
    // fastest, then y, then z.
    uint8_t* texel = texture->GetImageDataPointer();
    for (int z = 0; z < depth; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, texel += bytes)
                fill(x, y, z, width, height, depth, texel);
    // Not uploaded yet: the caller changes any sampler settings it needs and then calls
    // UpdateImageData.
    return texture;
}

// Writes four bytes per texel, so it fits only formats of that size. The colour is captured by
// value because the fill runs after this function has returned.
auto Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return [=](int, int, int, int, uint8_t* texel) {
        texel[0] = r;
        texel[1] = g;
        texel[2] = b;
        texel[3] = a;
    };
}

// Maps -1..1 to 0..255 with rounding and clamps what lies outside: -1 gives 0, 0 gives 128 and 1
// gives 255.
uint8_t UnitToByte(float v)
{
    const float unit = v * 0.5F + 0.5F;
    if (unit > 1.0F)
        return 255;
    return uint8_t(std::max(0.0F, unit) * 255.0F + 0.5F);
}

// Light falloff over the normalized distance d: 1 / (1 + 25 d), faded linearly to 0 between
// 0.64 and 1, 0 beyond.
float AttenuateNormalized(float d)
{
    constexpr float kFadeStart = 0.64F;
    if (d > 1.0F)
        return 0.0F;
    const float attenuation = 1.0F / (1.0F + 25.0F * d);
    if (d < kFadeStart)
        return attenuation;
    // The divisor is 1 - kFadeStart, so the factor is 1 where the fade starts and the curve has no
    // step there. At d = 0.82 it is half: 1 / 21.5 × 0.5, about 0.023.
    return attenuation * (1.0F - (d - kFadeStart) / 0.36F);
}

constexpr uint8_t kDitherMask[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};

// Missing caps count as no support.
bool HasVolumeTextures()
{
    const GraphicsCaps* caps = Texture::GetCaps();
    return caps != nullptr && caps->has3DTexture;
}
} // namespace

void GenerateBuiltinTextures()
{
    if (gGenerated)
        return;
    // Set before the building starts, so a call arriving meanwhile returns at once instead of
    // building a second set.
    gGenerated = true;

    // Decoded as value × 2 - 1, this is x and y close to 0 and z equal to 1, a normal pointing
    // straight out.
    gFlatNormal = Build2D(4, 4, kTexFormatRGBA32, false, false, Solid(127, 127, 255, 127));
    gWhite = Build2D(4, 4, kTexFormatRGBA32, false, false, Solid(255, 255, 255, 255));
    gBlack = Build2D(4, 4, kTexFormatRGBA32, false, false, Solid(0, 0, 0, 0));
    // The random-rotation pattern's generator, seeded with 0.
    Rand random(0);
    // The generator is captured by reference and each texel takes its next value, so the pattern
    // depends on Build2D filling row by row.
    gRandomRotation = Build2D(16, 16, kTexFormatRGBA32, false, false, [&](int, int, int, int, uint8_t* texel) {
        constexpr float kTwoPi = 6.28318530717958647692F;
        // The low 23 bits divided by 2^23 give a fraction from 0 up to but not including 1:
        // 0x400000 is 0.5, half a turn.
        const float angle = float(random.Get() & 0x7FFFFF) * (1.0F / 8388608.0F) * kTwoPi;
        const float c = cosf(angle), s = sinf(angle);
        // The four channels are the 2 × 2 rotation matrix, row by row. Angle 0 is stored as 255,
        // 128, 128, 255.
        texel[0] = UnitToByte(c);
        texel[1] = UnitToByte(-s);
        texel[2] = UnitToByte(s);
        texel[3] = UnitToByte(c);
    });
    gRed = Build2D(4, 4, kTexFormatRGBA32, true, false, Solid(255, 0, 0, 0));
    gGrey = Build2D(4, 4, kTexFormatRGBA32, false, false, Solid(127, 127, 127, 127));
    // With 256 columns x covers exactly the range of a byte. Clamping keeps the black and white
    // ends from blending into each other.
    gGreyscaleRamp = Build2D(256, 2, kTexFormatRGBA32, false, true, [](int x, int, int, int, uint8_t* texel) {
        texel[0] = texel[1] = texel[2] = texel[3] = uint8_t(x);
    });
    gHalo = Build2D(64, 64, kTexFormatAlpha8, false, true, [](int x, int y, int width, int, uint8_t* texel) {
        const int half = width / 2;
        const float dx = float(x - half) / float(half), dy = float(y - half) / float(half);
        // The squared distance is used without a root. The centre gives 255, a point halfway to
        // the edge has d = 0.25 and gives 191, and the corners lie beyond 1 and give 0.
        const float d = dx * dx + dy * dy;
        texel[0] = d > 1.0F ? 0 : uint8_t(floorf((1.0F - d) * 255.0F + 0.5F));
    });
    const GraphicsCaps* caps = Texture::GetCaps();
    const bool sixteenBit = caps != nullptr && caps->supportsTextureFormat[kTexFormatAlphaLum16];
    gAttenuation = Build2D(1024, 1, sixteenBit ? kTexFormatAlphaLum16 : kTexFormatAlpha8, false, true,
                           [sixteenBit](int x, int, int width, int, uint8_t* texel) {
                               // x / width starts at 0 and stays below 1. The middle texel, at
                               // 0.5, has attenuation 1 / 13.5, stored as 4854 in 16 bits or 19 in
                               // 8.
                               const float a = AttenuateNormalized(float(x) / float(width));
                               if (sixteenBit)
                               {
                                   const uint16_t value = uint16_t(floorf(a * 65535.0F + 0.5F));
                                   // Copied as bytes because texel is only a byte pointer; the
                                   // value is stored in the host's byte order.
                                   std::memcpy(texel, &value, sizeof(value));
                               }
                               else
                                   texel[0] = uint8_t(floorf(a * 255.0F + 0.5F));
                           });
    gDefault2D = Build2D(16, 16, kTexFormatRGBA32, false, false, Solid(128, 128, 128, 128));

    const bool volumes = HasVolumeTextures();
    if (volumes)
    {
        gDefault3D = Build3D(1, 1, 1, kTexFormatRGBA32, [](int, int, int, int, int, int, uint8_t* texel) {
            texel[0] = texel[1] = texel[2] = texel[3] = 128;
        });
        gDefault3D->UpdateImageData(false);
    }

    gDefaultCube = CreateFromCode<Cubemap>();
    gDefaultCube->InitTexture(1, 1, kTexFormatRGBA32, 0, 6);
    // Every face of the 1 × 1 cube is the neutral grey, whatever direction its texel stands for.
    uint8_t* faces = gDefaultCube->GetRawImageData();
    // Faces lie one complete image size apart, and each has a single texel of four bytes.
    for (int face = 0; face < 6; ++face)
        for (int c = 0; c < 4; ++c)
            faces[face * gDefaultCube->GetCompleteImageSize() + c] = 128;
    gDefaultCube->UpdateImageDataDontTouchMipmap();
    gDefaultCube->GetSettings().m_WrapMode = kTexWrapClamp;
    gDefaultCube->ApplySettings();

    if (volumes)
    {
        gDitherMask = Build3D(4, 4, 16, kTexFormatAlpha8, [](int x, int y, int z, int, int, int, uint8_t* texel) {
            // A mask value of 3 is off in slice 3 and on in slice 4; in the mirrored half it is
            // off in slice 11 and on in slice 12. Slice 0 is therefore all off and slice 15 all
            // on.
            const int j = y * 4 + x;
            // Slices 0-7 turn texels on as the mask value falls below the slice; slices 15 down
            // to 8 are their complements.
            texel[0] = z < 8 ? (kDitherMask[j] < z ? 255 : 0) : (kDitherMask[j] >= 15 - z ? 255 : 0);
        });
        // Nearest filtering returns the stored on or off values without blending texels or slices.
        gDitherMask->GetSettings().m_FilterMode = kTexFilterNearest;
        gDitherMask->GetSettings().m_Aniso = 0;
        gDitherMask->UpdateImageData(false);
    }
    // Comes last, since the binding reads the pointers set above.
    ReinitBuiltinTextures();
}

void ReinitBuiltinTextures()
{
    const auto bind = Texture::GetShaderPropertyHooks().bindBuiltinTexture;
    if (bind == nullptr)
        return;
    // The device's built-in texture properties in its order: "white", "black", "red", "gray",
    // "grey", "grayscaleRamp", "greyscaleRamp", "bump", "lightmap", "kesto_Lightmap",
    // "kesto_LightmapInd", "kesto_LightmapThird", "_DitherMaskLOD", "kesto_RandomRotation16".
    Texture* const textures[] = {gWhite,      gBlack, gRed,   gGrey,  gGrey,  gGreyscaleRamp, gGreyscaleRamp,
                                 gFlatNormal, gBlack, gBlack, gBlack, gBlack, gDitherMask,    gRandomRotation};
    // The position in the array is the property index, so entries must not be reordered or left
    // out. The dither mask is passed as null when there are no volume textures.
    for (int index = 0; index < int(sizeof(textures) / sizeof(textures[0])); ++index)
        bind(index, textures[index]);
}

void ResetForTests()
{
    // Each object is listed once, because every entry that is not null gets destroyed.
    Object* const textures[] = {gWhite,         gBlack,          gRed,       gGrey,        gFlatNormal,
                                gGreyscaleRamp, gRandomRotation, gHalo,      gAttenuation, gDefault2D,
                                gDefault3D,     gDefaultCube,    gDitherMask};
    for (Object* texture : textures)
        if (texture != nullptr)
            DestroySingleObject(texture);
    gWhite = gBlack = gRed = gGrey = gFlatNormal = gGreyscaleRamp = gRandomRotation = nullptr;
    gHalo = gAttenuation = gDefault2D = nullptr;
    gDefault3D = gDitherMask = nullptr;
    gDefaultCube = nullptr;
    // Lets the next GenerateBuiltinTextures call build a new set.
    gGenerated = false;
}

Texture2D* GetWhiteTexture()
{
    return gWhite;
}

Texture2D* GetBlackTexture()
{
    return gBlack;
}

Texture2D* GetAttenuationTexture()
{
    return gAttenuation;
}

Texture2D* GetHaloTexture()
{
    return gHalo;
}

TextureID GetBlackTextureID()
{
    return gBlack != nullptr ? gBlack->GetTextureID() : TextureID();
}

TextureID GetDefaultTexture(TextureDimension dimension)
{
    const Texture* texture = nullptr;
    switch (dimension)
    {
        case kTexDim2D:
        case kTexDimAny: texture = gDefault2D; break;
        case kTexDim3D: texture = gDefault3D; break;
        case kTexDimCUBE: texture = gDefaultCube; break;
        default: break;
    }
    // An empty ID covers both a dimension without a built-in and a texture that was not created,
    // such as the volume one on a device without support.
    return texture != nullptr ? texture->GetTextureID() : TextureID();
}
} // namespace builtintex
