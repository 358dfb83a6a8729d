// What textures share with the graphics device: texture ids from the device's one counter, the
// release of every render texture after the device's context was lost or rebuilt, and the active
// render targets the device keeps.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TextureTestWorld.h"

namespace
{
using TextureReloadTest = TextureTestWorld<RecordingGfxDevice>;

const char kReleasedActive[] = "Releasing render texture that is set to be RenderTexture.active!";

TEST_F(TextureReloadTest, ReleaseAllReachesEveryRenderTexture)
{
    RenderTexture* a = Make<RenderTexture>();
    RenderTexture* b = Make<RenderTexture>();
    Make<Texture2D>();
    RenderTexture::ReleaseAll();
    RenderTexture::ReleaseAll();
    EXPECT_EQ(2, a->GetReleaseCount());
    EXPECT_EQ(2, b->GetReleaseCount());
}

TEST_F(TextureReloadTest, TextureIdsAndDeviceIdsComeFromOneCounter)
{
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
    RenderTexture* const both[] = {a, b};
    RenderTexture::SetActive(both, 2);
    EXPECT_EQ(a, RenderTexture::GetActive());
    EXPECT_EQ(b, m_Device.GetActiveRenderTexture(1));
    EXPECT_EQ(2, m_Device.GetActiveRenderTargetCount());

    RenderTexture::SetActive(b);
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
        RenderTexture* const targets[] = {active, other};
        RenderTexture::SetActive(targets, 2);
        RenderTexture::SetDeviceSource(c.withDevice ? &TestDevice : nullptr);

        LogCapture log;
        (c.releaseActive ? active : other)->Release();
        RenderTexture::SetDeviceSource(&TestDevice);

        const bool reported = c.releaseActive && c.withDevice;
        EXPECT_EQ(reported ? 1 : 0, LogCapture::Count(kReleasedActive));
        EXPECT_EQ(reported ? nullptr : active, RenderTexture::GetActive());
        EXPECT_EQ(reported ? nullptr : other, m_Device.GetActiveRenderTexture(1));
        EXPECT_EQ(reported ? 1 : 2, m_Device.GetActiveRenderTargetCount());
        EXPECT_EQ(1, (c.releaseActive ? active : other)->GetReleaseCount()) << "the surfaces are released either way";
    }
}

TEST_F(TextureReloadTest, DestroyedRenderTextureLeavesNoActiveTarget)
{
    RenderTexture* kept = Make<RenderTexture>();
    RenderTexture* destroyed = static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID));
    RenderTexture* const targets[] = {kept, destroyed};
    RenderTexture::SetActive(targets, 2);
    DestroySingleObject(destroyed);
    EXPECT_EQ(kept, RenderTexture::GetActive());
    EXPECT_EQ(nullptr, m_Device.GetActiveRenderTexture(1));
}

} // namespace
