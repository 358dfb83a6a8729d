// The built-in generated textures against the recording device, through the player's
// shader-property hooks: what is made once (with and without volume textures), the binding of
// the device's built-in texture properties, and the texels of the lookup textures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring> // memcpy
#include <vector>

#include "External/fennic/Library/texenv.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/GeneratedTextures.h"
#include "Runtime/Graphics/Texture3D.h"
#include "tests/Support/TextureTestWorld.h"

namespace
{
// Checks the built-in textures by generating them under chosen capabilities and then looking at
// the object count, the recorded uploads, the bound shader properties and single texels.
// Generation takes place once until ResetForTests, so a test that loops over capabilities sets
// them first, generates, and resets before the next round. The hooks installed by the fixture
// carry the generated textures into the built-in shader parameters, from which Bound reads them
// back by index.
class GeneratedTexturesTest : public TextureTestWorld<RecordingGfxDevice>
{
protected:
    void SetUp() override
    {
        TextureTestWorld::SetUp();
        gGraphicsCaps = GraphicsCaps();
        gGraphicsCaps.has3DTexture = true;
        Texture::SetCapsSource(&Caps);
        // Has to be in place before anything is generated, as the bindings read through Bound
        // arrive by way of these hooks.
        Texture::SetShaderPropertyHooks({&Fennic::BindBuiltinTexEnv, &Fennic::SetGlobalTextureIdentity});
    }
    // Resets the generated textures first, while the world, the capability source and the hooks
    // are all still there, and takes those away afterwards.
    void TearDown() override
    {
        builtintex::ResetForTests();
        TextureTestWorld::TearDown();
        Texture::SetCapsSource(nullptr);
        Texture::SetShaderPropertyHooks({});
        gGraphicsCaps = GraphicsCaps();
    }
    static const GraphicsCaps* Caps() { return &gGraphicsCaps; }
    // The index is the property's place in the device's own order. The result is null where
    // nothing was bound, as for index 12 without volume textures.
    static Texture* Bound(int index) { return GetBuiltinShaderParamValues().GetTexEnvParam(index).GetTexture(); }
    // Counts derived classes too: asked for Texture, it finds 2D, cube and volume textures alike.
    static int CountTextures(int classID)
    {
        std::vector<Object*> objects;
        Object::FindObjectsOfType(classID, &objects, false);
        return int(objects.size());
    }
};

TEST_F(GeneratedTexturesTest, MadeOnceWithOrWithoutVolumeTextures)
{
    struct Case
    {
        const char* name;
        bool volumes;
        int textures, volumeUploads;
    };
    // 13 is ten 2D textures, one cubemap and two volumes; without volume support the two volumes
    // drop out and 11 remain.
    const Case cases[] = {
        {"volume textures", true, 13, 2},
        {"no volume textures", false, 11, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gGraphicsCaps.has3DTexture = c.volumes;
        m_Device.ClearRecording();
        // The result is taken as a difference, so textures that already exist do not matter.
        const int before = CountTextures(ClassID(Texture));
        // The render settings' class callback is how the engine's graphics start-up makes them.
        RenderSettings::PostInitializeClass();
        builtintex::GenerateBuiltinTextures();
        EXPECT_EQ(c.textures, CountTextures(ClassID(Texture)) - before) << "the second call makes nothing";
        EXPECT_EQ(10, m_Device.CountCalls("UploadTexture2D")) << "each uploaded once";
        EXPECT_EQ(1, m_Device.CountCalls("UploadTextureCube"));
        EXPECT_EQ(c.volumeUploads, m_Device.CountCalls("UploadTexture3D"));

        EXPECT_TRUE(builtintex::GetDefaultTexture(kTexDim2D).IsValid());
        // A property that accepts any dimension gets the 2D default.
        EXPECT_EQ(builtintex::GetDefaultTexture(kTexDim2D), builtintex::GetDefaultTexture(kTexDimAny));
        EXPECT_TRUE(builtintex::GetDefaultTexture(kTexDimCUBE).IsValid());
        EXPECT_EQ(c.volumes, builtintex::GetDefaultTexture(kTexDim3D).IsValid());
        EXPECT_FALSE(builtintex::GetDefaultTexture(kTexDimNone).IsValid());
        EXPECT_EQ(builtintex::GetBlackTexture()->GetTextureID(), builtintex::GetBlackTextureID());

        // The 14 properties in the device's order.
        Texture* white = builtintex::GetWhiteTexture();
        Texture* black = builtintex::GetBlackTexture();
        EXPECT_EQ(white, Bound(0));
        EXPECT_EQ(black, Bound(1));
        EXPECT_EQ(Bound(3), Bound(4)) << "gray and grey";
        EXPECT_EQ(Bound(5), Bound(6)) << "grayscaleRamp and greyscaleRamp";
        for (int lightmap = 8; lightmap <= 11; ++lightmap)
            EXPECT_EQ(black, Bound(lightmap));
        EXPECT_EQ(c.volumes, Bound(12) != nullptr) << "_DitherMaskLOD";
        EXPECT_EQ(16, Bound(13)->GetDataWidth()) << "kesto_RandomRotation16";
        EXPECT_EQ(4, Bound(7)->GetDataWidth()) << "bump";
        int texelSize = -1;
        // Must succeed before going on, since the index it fills in is used for the lookup that
        // follows.
        ASSERT_TRUE(IsVectorBuiltinParam("white_TexelSize", &texelSize));
        const Vector4f& whiteSize = GetBuiltinShaderParamValues().GetVectorParam(texelSize);
        // The vector holds 1 / width, 1 / height, width and height; the white texture is 4 x 4,
        // hence 0.25 and 4.
        EXPECT_EQ((std::vector<float>{0.25F, 0.25F, 4.0F, 4.0F}),
                  (std::vector<float>{whiteSize.x, whiteSize.y, whiteSize.z, whiteSize.w}));
        // Without this the next case would find the textures already made and its changed
        // capability would have no effect.
        builtintex::ResetForTests();
    }
}

TEST_F(GeneratedTexturesTest, LookupTexels)
{
    builtintex::GenerateBuiltinTextures();
    // Finds a texel of the top mip level: rows are tightly packed, so the offset is (y * width +
    // x) times the bytes per texel. The texture must be a Texture2D in an uncompressed format, as
    // the cast is not checked.
    auto texel = [](Texture* texture, int x, int y) {
        Texture2D* t = static_cast<Texture2D*>(texture);
        const int bytes = GetBytesFromTextureFormat(t->GetTextureFormat());
        return t->GetRawImageData() + (size_t(y) * t->GetDataWidth() + x) * bytes;
    };
    // The ramp's value equals its column, so column 200 holds 200 in all four channels. Reading
    // row 1 shows that the ramp does not depend on the row.
    const uint8_t* ramp = texel(Bound(5), 200, 1);
    EXPECT_EQ((std::vector<uint8_t>{200, 200, 200, 200}), std::vector<uint8_t>(ramp, ramp + 4));
    EXPECT_EQ(kTexWrapClamp, Bound(5)->GetSettings().m_WrapMode);

    Texture2D* halo = builtintex::GetHaloTexture();
    // Brightest at 32,32 and fully dark in the corner.
    EXPECT_EQ(255, *texel(halo, 32, 32));
    EXPECT_EQ(0, *texel(halo, 0, 0));

    // Worked out from the generator: texels 0 and 1 happen to be equal.
    const struct
    {
        int x;
        uint8_t rgba[4];
    } rotations[] = {{0, {17, 192, 63, 17}}, {1, {17, 192, 63, 17}}, {2, {69, 241, 14, 69}}};
    for (const auto& r : rotations)
    {
        SCOPED_TRACE(r.x);
        EXPECT_EQ(0, std::memcmp(r.rgba, texel(Bound(13), r.x, 0), 4));
    }

    Texture3D* dither = static_cast<Texture3D*>(Bound(12));
    ASSERT_NE(nullptr, dither);
    // A slice is 4 x 4 texels of one byte, so slice z starts at z * 16.
    auto slice = [&](int z) {
        const uint8_t* first = dither->GetImageDataPointer() + size_t(z) * 16;
        return std::vector<uint8_t>(first, first + 16);
    };
    EXPECT_EQ(std::vector<uint8_t>(16, 0), slice(0));
    EXPECT_EQ(std::vector<uint8_t>(16, 255), slice(15));
    std::vector<uint8_t> eight(16, 0);
    // Indices are y * 4 + x, so index 6 is column 2 of row 1. Slice 8 has nine of its sixteen
    // texels set, between the empty slice 0 and the full slice 15.
    for (int j : {1, 3, 4, 6, 7, 9, 11, 12, 14})
        eight[j] = 255;
    EXPECT_EQ(eight, slice(8));
    // Filtering between texels would blend 0 and 255 into values the pattern does not contain.
    EXPECT_EQ(kTexFilterNearest, dither->GetSettings().m_FilterMode);
}

TEST_F(GeneratedTexturesTest, AttenuationIn16BitOrAlpha8)
{
    struct Case
    {
        const char* name;
        bool sixteenBit;
        int x, expected;
    };
    // Values of 1 / (1 + 25 d), faded to 0 from d = 0.64 to 1 (d = x / 1024), in each format.
    const Case cases[] = {
        {"16-bit first", true, 0, 65535},   {"16-bit before the fade", true, 655, 3857},
        {"16-bit fading", true, 656, 3845}, {"16-bit fading further", true, 800, 1940},
        {"16-bit last", true, 1023, 7},     {"Alpha8 first", false, 0, 255},
        {"Alpha8 fading", false, 800, 8},   {"Alpha8 last", false, 1023, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set before generating, because the attenuation texture's format is settled when it is
        // made.
        gGraphicsCaps.supportsTextureFormat[kTexFormatAlphaLum16] = c.sixteenBit;
        builtintex::GenerateBuiltinTextures();
        Texture2D* attenuation = builtintex::GetAttenuationTexture();
        // Stops here on a mismatch, since the format decides below whether a texel is read as two
        // bytes or one.
        ASSERT_EQ(c.sixteenBit ? kTexFormatAlphaLum16 : kTexFormatAlpha8, attenuation->GetTextureFormat());
        int value = 0;
        if (c.sixteenBit)
        {
            uint16_t stored = 0;
            // Two bytes per texel, copied out so that the byte pointer need not be aligned for a
            // 16-bit read.
            std::memcpy(&stored, attenuation->GetRawImageData() + c.x * 2, 2);
            value = stored;
        }
        else
            value = attenuation->GetRawImageData()[c.x];
        // For x = 800, d is 0.78125 and 1 / (1 + 25 d) is about 0.0487. The fade multiplies it by
        // (1 - d) / 0.36, about 0.608, which leaves 0.0296: 1940 of 65535, or 8 of 255, both
        // rounded to the nearest.
        EXPECT_EQ(c.expected, value);
        // Clears the way for the next case to generate again in its own format.
        builtintex::ResetForTests();
    }
}
} // namespace
