// What textures share with the graphics device: texture ids from the device's one counter, the
// release of every render texture after the device's context was lost or rebuilt, and the active
// render targets the device keeps.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TextureTestWorld.h"

namespace
{
// Render textures are created on a device that renders to textures of the default format.
class TextureReloadTest : public TextureTestWorld<RecordingGfxDevice>
{
protected:
    // The base fixture is set up first. The global caps then restart from their defaults, so
    // nothing an earlier test left there can decide whether a render texture is created here.
    void SetUp() override
    {
        TextureTestWorld::SetUp();
        gGraphicsCaps = GraphicsCaps();
        gGraphicsCaps.hasRenderToTexture = true;
        gGraphicsCaps.maxRenderTextureSize = 1024;
        gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        Texture::SetCapsSource(&Caps);
    }
    // The caps source and the global caps both outlive the fixture, so both are put back for the
    // tests that follow in the same process.
    void TearDown() override
    {
        TextureTestWorld::TearDown();
        Texture::SetCapsSource(nullptr);
        gGraphicsCaps = GraphicsCaps();
    }
    // Hands out the address of the global, not a copy, so a test may still change gGraphicsCaps
    // after SetUp.
    static const GraphicsCaps* Caps() { return &gGraphicsCaps; }
    // Two created textures made the device's targets, a's colour surface first.
    void ActivateBoth(RenderTexture* a, RenderTexture* b)
    {
        ASSERT_TRUE(a->Create());
        ASSERT_TRUE(b->Create());
        // The handles are read after both Create calls. The two arrays run in parallel: entry 0 of
        // each belongs to a and entry 1 to b, while the depth surface comes from a alone.
        RenderSurfaceHandle colors[] = {a->GetColorSurfaceHandle(), b->GetColorSurfaceHandle()};
        RenderTexture* textures[] = {a, b};
        RenderTexture::SetActive(2, colors, a->GetDepthSurfaceHandle(), textures);
    }
};

const char kReleasedActive[] = "Releasing render texture that is set to be RenderTexture.active!";

TEST_F(TextureReloadTest, ReleaseAllReachesEveryRenderTexture)
{
    RenderTexture* a = Make<RenderTexture>();
    RenderTexture* b = Make<RenderTexture>();
    RenderTexture* unlinked = Make<RenderTexture>();
    Make<Texture2D>();
    for (RenderTexture* rt : {a, b, unlinked})
        ASSERT_TRUE(rt->Create());
    a->AwakeFromLoad(kDefaultAwakeFromLoad);
    b->AwakeFromLoad(kDefaultAwakeFromLoad);
    // With a active, the count of zero below means something: releasing it while it was still the
    // target would log the message.
    ASSERT_TRUE(RenderTexture::SetActive(a));

    LogCapture log;
    RenderTexture::ReleaseAll();
    EXPECT_EQ(0, LogCapture::Count(kReleasedActive)) << "the back buffer is made active first";
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
    EXPECT_FALSE(a->IsCreated());
    EXPECT_FALSE(b->IsCreated());
    EXPECT_TRUE(unlinked->IsCreated()) << "only awoken textures are in the list";
}

TEST_F(TextureReloadTest, TextureIdsAndDeviceIdsComeFromOneCounter)
{
    // If the first id is 11, the texture holds 11 and 12, the device hands out 13 and the render
    // texture's unscaled id is 14. Any other id drawn between these three lines would break the
    // sums.
    const int64_t first = Make<Texture2D>()->GetTextureID().m_ID;
    const int64_t device = m_Device.CreateTextureID().m_ID;
    const int64_t second = Make<RenderTexture>()->GetUnscaledTextureID().m_ID;
    EXPECT_LE(11, first) << "the counter's first id is 11";
    EXPECT_EQ(first + 2, device) << "a two-dimensional texture takes its id and its unscaled id";
    EXPECT_EQ(device + 1, second);
}

TEST_F(TextureReloadTest, SetActiveWritesTheDeviceTargets)
{
    RenderTexture* a = Make<RenderTexture>();
    RenderTexture* b = Make<RenderTexture>();
    ActivateBoth(a, b);
    EXPECT_EQ(a, RenderTexture::GetActive());
    EXPECT_EQ(b, m_Device.GetActiveRenderTexture(1));
    EXPECT_EQ(2, m_Device.GetActiveRenderTargetCount());

    // The one-target call moves b from slot 1 to slot 0 and must empty slot 1, or the device would
    // go on naming b in both.
    EXPECT_TRUE(RenderTexture::SetActive(b));
    EXPECT_EQ(b, RenderTexture::GetActive());
    EXPECT_EQ(nullptr, m_Device.GetActiveRenderTexture(1)) << "targets past the count are cleared";
    EXPECT_EQ(1, m_Device.GetActiveRenderTargetCount());
}

TEST_F(TextureReloadTest, ReleasingTheActiveTargetReportsAndClearsIt)
{
    struct Case
    {
        const char* name;
        bool releaseActive;
        bool withDevice;
    };
    const Case cases[] = {
        {"the active one", true, true},
        {"another one", false, true},
        {"no device reachable", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RenderTexture* active = Make<RenderTexture>();
        RenderTexture* other = Make<RenderTexture>();
        ActivateBoth(active, other);
        // A null source stands for an unreachable device during the release alone. It is put back
        // before the checks and before the next pass creates its textures.
        RenderTexture::SetDeviceSource(c.withDevice ? &TestDevice : nullptr);

        LogCapture log;
        (c.releaseActive ? active : other)->Release();
        RenderTexture::SetDeviceSource(&TestDevice);

        // Only the first case reports. Releasing the texture in slot 1 leaves both slots and the
        // count of 2 as they were, and without a device the release changes nothing.
        const bool reported = c.releaseActive && c.withDevice;
        EXPECT_EQ(reported ? 1 : 0, LogCapture::Count(kReleasedActive));
        EXPECT_EQ(reported ? nullptr : active, RenderTexture::GetActive());
        EXPECT_EQ(reported ? nullptr : other, m_Device.GetActiveRenderTexture(1));
        // After the report the count is 1 with no texture in slot 0: the back buffer counts as one
        // target.
        EXPECT_EQ(reported ? 1 : 2, m_Device.GetActiveRenderTargetCount());
        EXPECT_EQ(!c.withDevice, (c.releaseActive ? active : other)->IsCreated())
            << "the surfaces are released wherever a device is reachable";
        // In the last two cases the pair is still set here, so it is cleared before the next case
        // activates its own.
        RenderTexture::SetActive(nullptr);
    }
}

TEST_F(TextureReloadTest, DestroyedRenderTextureLeavesNoActiveTarget)
{
    RenderTexture* kept = Make<RenderTexture>();
    // Made with Object::Produce and not with Make, because the test destroys this one itself.
    RenderTexture* destroyed = static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID));
    ActivateBoth(kept, destroyed);
    DestroySingleObject(destroyed);
    // The destroyed texture sat in slot 1, so only that slot is emptied and the texture in slot 0
    // stays active.
    EXPECT_EQ(kept, RenderTexture::GetActive());
    EXPECT_EQ(nullptr, m_Device.GetActiveRenderTexture(1));
}

} // namespace
