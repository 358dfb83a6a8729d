// Render textures and the built-in textures on the OpenGL ES devices on Mesa (the program is built
// for one device, GLES_TEST_API 2 or 3): render textures as real framebuffers, cleared and read
// back through Texture2D::ReadPixels, anti-aliased ones resolved into their texture when left,
// released with the back buffer active after a lost context and made again on the next use; the
// built-ins uploaded to the device and bound to its texture properties.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "External/fennic/Library/texenv.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/GeneratedTextures.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture3D.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"

namespace
{
GfxDevice* gKindsDevice = nullptr;
GfxDevice* KindsDevice()
{
    return gKindsDevice;
}
const GraphicsCaps* KindsCaps()
{
    return &gGraphicsCaps;
}

// The device world with textures reaching the device and its capabilities as the player's
// start-up lets them, and the device's reload releasing every render texture.
class GLESTextureKinds : public GLESDeviceWorld
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    void SetUp() override
    {
        GLESDeviceWorld::SetUp();
        if (HasFatalFailure())
            return;
        gKindsDevice = m_Device;
        Texture::SetDeviceSource(&KindsDevice);
        Texture::SetCapsSource(&KindsCaps);
        Texture::SetShaderPropertyHooks({&Fennic::BindBuiltinTexEnv, &Fennic::SetGlobalTextureIdentity});
        GfxDeviceReloadHooks reload;
        reload.releaseAllRenderTextures = &RenderTexture::ReleaseAll;
        SetGfxDeviceReloadHooks(reload);
        RenderManager::SetWindowRect({0.0F, 0.0F, float(kSize), float(kSize)});
    }
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        builtintex::ResetForTests();
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        m_Objects.clear();
        SetGfxDeviceReloadHooks({});
        Texture::SetShaderPropertyHooks({});
        Texture::SetCapsSource(nullptr);
        Texture::SetDeviceSource(nullptr);
        gKindsDevice = nullptr;
        RenderManager::SetWindowRect({});
        GLESDeviceWorld::TearDown();
    }
    template <class T> T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID));
        m_Objects.push_back(object);
        return object;
    }
    RenderTexture* MakeTarget(int side, int samples)
    {
        RenderTexture* rt = Make<RenderTexture>();
        rt->SetWidth(side);
        rt->SetHeight(side);
        rt->SetAntiAliasing(samples);
        rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return rt;
    }
    void ClearTo(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1.0F};
        m_Device->Clear(7, color, 1.0F, 0);
    }
    // The current target's pixels read into an ARGB32 texture; every pixel must be (r, g, b).
    void ExpectTargetHolds(int side, uint8_t r, uint8_t g, uint8_t b)
    {
        Texture2D* read = Make<Texture2D>();
        ASSERT_TRUE(read->InitTexture(side, side, kTexFormatARGB32));
        read->ReadPixels(0, 0, 0, side, side, 0, 0, false, false);
        int wrong = 0;
        for (int p = 0; p < side * side; ++p)
        {
            const uint8_t* argb = read->GetRawImageData() + p * 4;
            wrong += argb[1] != r || argb[2] != g || argb[3] != b;
        }
        EXPECT_EQ(0, wrong) << "first pixel " << int(read->GetRawImageData()[1]) << ", "
                            << int(read->GetRawImageData()[2]) << ", " << int(read->GetRawImageData()[3]);
    }
    // The pixels of the surface carrying the render texture's texture (its resolve surface when
    // it has one); every pixel must be (r, g, b). Leaves that surface as the device's target.
    void ExpectTextureHolds(const RenderTexture& rt, int side, uint8_t r, uint8_t g, uint8_t b)
    {
        RenderSurfaceHandle surface =
            rt.GetResolveSurfaceHandle().IsValid() ? rt.GetResolveSurfaceHandle() : rt.GetColorSurfaceHandle();
        m_Device->SetRenderTargets(1, &surface, RenderSurfaceHandle(), 0, kCubeFaceUnknown);
        std::vector<uint8_t> pixels(size_t(side) * side * 4, 0);
        ImageReference image(side, side, side * 4, kTexFormatRGBA32, pixels.data());
        ASSERT_TRUE(m_Device->ReadbackImage(image, 0, 0, side, side, 0, 0));
        int wrong = 0;
        for (size_t p = 0; p < pixels.size(); p += 4)
            wrong += pixels[p] != r || pixels[p + 1] != g || pixels[p + 2] != b;
        EXPECT_EQ(0, wrong) << "first pixel " << int(pixels[0]) << ", " << int(pixels[1]) << ", " << int(pixels[2]);
    }
    std::vector<Object*> m_Objects;
};

TEST_F(GLESTextureKinds, ClearedRenderTextureReadsBackAndTheBackBufferTakesTheWindowViewport)
{
    RenderTexture* rt = MakeTarget(64, 1);
    ASSERT_TRUE(RenderTexture::SetActive(rt));
    ClearTo(0.0F, 0.5F, 1.0F);
    ExpectTargetHolds(64, 0, 128, 255);

    RenderManager::SetWindowRect({4.0F, 2.0F, 20.0F, 24.0F});
    ASSERT_TRUE(RenderTexture::SetActive(nullptr));
    int viewport[4];
    m_Device->GetViewport(viewport);
    EXPECT_EQ((std::vector<int>{4, 2, 20, 24}), std::vector<int>(viewport, viewport + 4));
}

// The 3.0 device renders the samples into a surface of their own and resolves them into the
// texture when the texture is left; the 2.0 device (no multisampling on Mesa) renders one sample
// straight into the texture. Either way the texture holds what was drawn, and grabs reach it.
TEST_F(GLESTextureKinds, AntiAliasedTextureHoldsTheClearColourOnceLeftAndTakesGrabs)
{
    const bool multisampled = GLES_TEST_API == 3;
    ASSERT_EQ(multisampled, gGraphicsCaps.hasMultiSample);
    RenderTexture* rt = MakeTarget(16, 4);
    ASSERT_TRUE(RenderTexture::SetActive(rt));
    EXPECT_EQ(multisampled, rt->GetResolveSurfaceHandle().IsValid());
    ClearTo(1.0F, 0.5F, 0.0F);
    ASSERT_TRUE(RenderTexture::SetActive(nullptr));
    ExpectTextureHolds(*rt, 16, 255, 128, 0);

    ASSERT_TRUE(RenderTexture::SetActive(nullptr));
    ClearTo(0.0F, 0.5F, 1.0F);
    rt->GrabPixels(0, 0, 16, 16);
    EXPECT_EQ(1, m_Device->GetFrameStats().GetDrawStats().grabs);
    ExpectTextureHolds(*rt, 16, 0, 128, 255);
}

TEST_F(GLESTextureKinds, LostContextReleasesRenderTexturesAndTheNextUseMakesThemAgain)
{
    RenderTexture* rt = MakeTarget(32, 1);
    ASSERT_TRUE(RenderTexture::SetActive(rt));
    ClearTo(0.0F, 0.5F, 1.0F);

    ASSERT_TRUE(m_Shell->LoseContext());
    ASSERT_TRUE(m_Device->HandleInvalidState());
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_EQ(nullptr, RenderTexture::GetActive()) << "the back buffer is active";
    EXPECT_EQ(0, m_Device->GetFrameStats().GetRenderTextureBytes());

    ASSERT_TRUE(RenderTexture::SetActive(rt));
    EXPECT_TRUE(rt->IsCreated());
    ClearTo(0.0F, 0.5F, 1.0F);
    ExpectTargetHolds(32, 0, 128, 255);
}

// Both devices on Mesa filter half-float textures (3.0 by its core, 2.0 by its extension), so a
// half-float render texture keeps the filtering it asks for.
TEST_F(GLESTextureKinds, HalfFloatRenderTexturesKeepLinearFiltering)
{
    EXPECT_TRUE(gGraphicsCaps.gles.hasLinearHalfFloatFiltering);
    RenderTexture* rt = Make<RenderTexture>();
    rt->SetWidth(8);
    rt->SetHeight(8);
    rt->SetColorFormat(kRTFormatARGBHalf);
    rt->GetSettings().m_FilterMode = kTexFilterBilinear;
    rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_EQ(kTexFilterBilinear, rt->GetSettings().m_FilterMode);
}

TEST_F(GLESTextureKinds, BuiltinsAreUploadedAndBoundInTheDevicesOrder)
{
    std::vector<Object*> before;
    Object::FindObjectsOfType(ClassID(Texture), &before, false);
    builtintex::GenerateBuiltinTextures();
    std::vector<Object*> after;
    Object::FindObjectsOfType(ClassID(Texture), &after, false);
    const bool volumes = GLES_TEST_API == 3;
    EXPECT_EQ(gGraphicsCaps.has3DTexture, volumes);
    EXPECT_EQ(volumes ? 13u : 11u, after.size() - before.size());

    int uploaded = 0;
    for (Object* object : after)
    {
        if (Texture2D* texture = dynamic_cast<Texture2D*>(object))
            uploaded += texture->IsUploaded();
        else if (Texture3D* volume = dynamic_cast<Texture3D*>(object))
            uploaded += volume->IsUploaded();
    }
    EXPECT_EQ(volumes ? 13 : 11, uploaded);

    BuiltinShaderParamValues& values = GetBuiltinShaderParamValues();
    Texture* const expected[] = {builtintex::GetWhiteTexture(), builtintex::GetBlackTexture()};
    EXPECT_EQ(expected[0], values.GetTexEnvParam(0).GetTexture());
    EXPECT_EQ(expected[1], values.GetTexEnvParam(1).GetTexture());
    for (int lightmap = 8; lightmap <= 11; ++lightmap)
        EXPECT_EQ(expected[1], values.GetTexEnvParam(lightmap).GetTexture());
    EXPECT_EQ(volumes, values.GetTexEnvParam(12).GetTexture() != nullptr) << "_DitherMaskLOD";
    EXPECT_EQ(volumes, builtintex::GetDefaultTexture(kTexDim3D).IsValid());
    EXPECT_TRUE(builtintex::GetDefaultTexture(kTexDimCUBE).IsValid());
}
} // namespace
