// Render textures against a probe device (the recording device that also keeps the target of
// each grab and answers its own default formats), with the capabilities set per case: creation
// and its refusals, the surfaces and their flags, the setters and load repairs, the active
// targets with their resolves, viewports and projection, and the stored form.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring> // memcpy
#include <limits>
#include <string>
#include <vector>

#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/texenv.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TextureTestWorld.h"
#include "tests/Support/TransferBytes.h"

namespace
{
class RenderTargetProbeDevice : public RecordingGfxDevice
{
public:
    using RecordingGfxDevice::RecordingGfxDevice;
    // The recorded call's args compared in these tests hold only the clipped rectangle, so the
    // destination handle is kept separately here before the call is forwarded. ClearRecording is
    // not overridden to empty this list, so a test that loops over cases clears it itself.
    void GrabIntoRenderTexture(RenderSurfaceHandle rs, RenderSurfaceHandle rd, int x, int y, int width,
                               int height) override
    {
        grabTargets.push_back(rs);
        RecordingGfxDevice::GrabIntoRenderTexture(rs, rd, x, y, width, height);
    }
    // Half-float differs from the ARGB32 that MakeRT uses by default, so a test can tell that the
    // default format was really asked of the device and not just left as it was.
    RenderTextureFormat GetDefaultRTFormat() const override { return kRTFormatARGBHalf; }
    // The same number as kFloatFormat below. The sRGB test relies on it: a texture of this format
    // counts as the device's HDR format and gets no sRGB conversion.
    RenderTextureFormat GetDefaultHDRRTFormat() const override { return 11; }
    std::vector<RenderSurfaceHandle> grabTargets;
};

// SetActiveColorSpaceQuery takes a plain function, which cannot capture a fixture member, so the
// answer lives in a global that a test may change at any moment.
ColorSpace gColorSpace = kGammaColorSpace;
ColorSpace TestColorSpace()
{
    return gColorSpace;
}

// Fixture for the tests below. It installs global state (capabilities, colour space query, window
// rectangle) around the texture world, and its textures start out as descriptions without
// surfaces.
class RenderTextureTest : public TextureTestWorld<RenderTargetProbeDevice>
{
protected:
    void SetUp() override
    {
        TextureTestWorld::SetUp();
        // Starting from a fresh struct keeps a capability switched on by one test from leaking
        // into the next. A test that needs multisampling, mips or native depth has to switch it on
        // itself.
        gGraphicsCaps = GraphicsCaps();
        gGraphicsCaps.hasRenderToTexture = gGraphicsCaps.hasRenderToCubemap = true;
        gGraphicsCaps.maxRenderTextureSize = 1024;
        gGraphicsCaps.npotRT = 2;
        // Format 4 is left out on purpose: the "unsupported format" row of the creation test needs
        // a format that the device refuses.
        for (int format : {0, 1, 2, 3, 11})
            gGraphicsCaps.supportsRenderTextureFormat[format] = true;
        Texture::SetCapsSource(&Caps);
        gColorSpace = kGammaColorSpace;
        SetActiveColorSpaceQuery(&TestColorSpace);
        RenderManager::SetWindowRect({});
    }
    // The base world is torn down while the caps source and the colour space query are still
    // installed. Only then are the hooks and globals put back, so nothing set here outlives the
    // test.
    void TearDown() override
    {
        TextureTestWorld::TearDown();
        Texture::SetCapsSource(nullptr);
        SetActiveColorSpaceQuery(nullptr);
        RenderManager::SetWindowRect({});
        gGraphicsCaps = GraphicsCaps();
    }
    static const GraphicsCaps* Caps() { return &gGraphicsCaps; }

    // Goes through the public setters and stops before Create, because the setters refuse changes
    // once surfaces exist. Surfaces appear when a test calls Create, or on first use by SetActive
    // or GrabPixels. Bad sizes pass through unchanged, which lets the refusal and repair tests
    // start from them.
    RenderTexture* MakeRT(int width, int height, RenderTextureFormat format = kRTFormatARGB32,
                          DepthBufferFormat depth = kDepthFormat24, TextureDimension dimension = kTexDim2D)
    {
        RenderTexture* rt = Make<RenderTexture>();
        rt->SetWidth(width);
        rt->SetHeight(height);
        rt->SetColorFormat(format);
        rt->SetDepthFormat(depth);
        rt->SetDimension(dimension);
        return rt;
    }
    // Fetches a call that must have been recorded exactly once. The ASSERT macros need a function
    // returning void, so a wrong count is reported with EXPECT and an empty call stands in when
    // nothing was found.
    RecordingGfxDevice::Call OnlyCall(const std::string& name)
    {
        const std::vector<RecordingGfxDevice::Call> calls = m_Device.FindCalls(name);
        EXPECT_EQ(1u, calls.size()) << name;
        return calls.empty() ? RecordingGfxDevice::Call() : calls.front();
    }
};

// Runs Create over good and bad descriptions and checks the result, the logged reason and the
// final size. Each bad row is meant to break one rule, so that the message identifies the check
// that refused it.
TEST_F(RenderTextureTest, CreateSizesAndRefusals)
{
    struct Case
    {
        const char* name;
        int width, height, maxSize;
        RenderTextureFormat format;
        TextureDimension dimension;
        const char* error; // null: created
        // Compared with both width and height, so a row that succeeds must describe a square
        // texture. Refused rows leave it at 0 and it is not read.
        int createdWidth;
    };
    // An oversized power of two shrinks to fit: 2048 against a maximum of 1024 becomes 1024. 1500
    // is refused instead of being halved. With a maximum of 3, 8 could be halved to 2 and fit, yet
    // the limit itself is what gets refused. The depth cube has equal sides of 64, so the cube
    // size rule cannot be the one that rejects it.
    const Case cases[] = {
        {"too large power of two is halved", 2048, 2048, 1024, 0, kTexDim2D, nullptr, 1024},
        {"non-power-of-two above the maximum", 1500, 1500, 1024, 0, kTexDim2D, "requested size is too large.", 0},
        {"maximum of 3 cannot be halved into", 8, 8, 3, 0, kTexDim2D, "maxRenderTextureSize is too small", 0},
        {"cube with unequal sides", 64, 32, 1024, 0, kTexDimCUBE,
         "cube maps must be power of two and width must match height", 0},
        {"depth cube", 64, 64, 1024, kRTFormatDepth, kTexDimCUBE, "cubemap not supported.", 0},
        {"zero width", 0, 16, 1024, 0, kTexDim2D, "width & height must be larger than 0", 0},
        {"unsupported format", 16, 16, 1024, 4, kTexDim2D, "format unsupported.", 0},
        {"volume without volume targets", 16, 16, 1024, 0, kTexDim3D, "volume texture not supported.", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must be set before Create, which reads the limit from these capabilities through the
        // installed caps source.
        gGraphicsCaps.maxRenderTextureSize = c.maxSize;
        RenderTexture* rt = MakeRT(c.width, c.height, c.format, kDepthFormat24, c.dimension);
        // A new capture starts empty, so messages from earlier rows do not count towards this one.
        LogCapture log;
        const bool created = rt->Create();
        EXPECT_EQ(c.error == nullptr, created);
        EXPECT_EQ(created, rt->IsCreated());
        if (c.error != nullptr)
        {
            EXPECT_EQ(1, LogCapture::Count(std::string("RenderTexture.Create failed: ") + c.error))
                << LogCapture::All();
            // Comes after the message count, since another attempt at creation could log the same
            // refusal again.
            EXPECT_EQ(nullptr, EnsureRenderTextureIsCreated(rt)) << "an uncreated texture stays uncreated";
        }
        else
        {
            EXPECT_EQ(c.createdWidth, rt->GetWidth());
            EXPECT_EQ(c.createdWidth, rt->GetHeight());
        }
    }
}

// Checks which surface gets the texture's id, and with which sample count and flags. The id must
// sit on the surface that shaders will read: the colour surface, the separate resolve surface, or
// the depth surface for the depth formats.
TEST_F(RenderTextureTest, SurfacesCarryTheTextureIdsAndFlags)
{
    struct Case
    {
        const char* name;
        RenderTextureFormat format;
        DepthBufferFormat depth;
        int antiAliasing;
        bool mipMap, srgb, pooled, pooledDepth, readableDepth;
        // CreateRenderColorSurface: texture id is the texture's (else none), samples, flags.
        bool colorHasTexture;
        int colorSamples;
        unsigned colorFlags;
        bool resolveSurface;
        // CreateRenderDepthSurface: 0 none, 1 the texture's id, 2 the secondary id; format, flags.
        int depthTexture;
        int depthFormat;
        unsigned depthFlags;
    };
    // Every colour row carries 128; mips and sRGB together add 2 | 4, and the two depth formats
    // add 64 and lose the texture id. Readable depth puts the secondary id on the depth surface,
    // but not when there is no depth buffer or when the target has 4 samples. Depth formats arrive
    // as 0 for none, 1 for 16 bits and 2 for 24 bits.
    const Case cases[] = {
        {"plain colour", 0, kDepthFormat24, 1, false, false, false, false, false, true, 1, 128, false, 0, 2, 0},
        {"mip-mapped sRGB", 0, kDepthFormat24, 1, true, true, false, false, false, true, 1, 128 | 2 | 4, false, 0, 2,
         0},
        {"readable depth", 0, kDepthFormat16, 1, false, false, false, false, true, true, 1, 128, false, 2, 1, 0},
        {"no depth buffer", 0, kDepthFormatNone, 1, false, false, false, false, true, true, 1, 128, false, 0, 0, 64},
        {"4 samples resolved separately", 0, kDepthFormat24, 4, false, false, false, false, true, false, 4, 128, true,
         0, 2, 0},
        {"native depth without a depth buffer", kRTFormatDepth, kDepthFormatNone, 1, false, false, false, false, false,
         false, 1, 128 | 64, false, 1, 1, 0},
        {"shadow map of the pool", kRTFormatShadowMap, kDepthFormat24, 1, false, false, true, true, false, false, 1,
         128 | 64, false, 1, 2, 8 | 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // These are on for every row, so only the description and the readable-depth capability
        // decide what is created. Automatic resolve stays at its default, and the 4-sample row
        // therefore gets a second colour surface.
        gGraphicsCaps.hasMultiSample = true;
        gGraphicsCaps.hasMipMappedRenderTextures = true;
        gGraphicsCaps.hasNativeDepthTexture = gGraphicsCaps.hasNativeShadowMap = true;
        gGraphicsCaps.hasReadableDepthOfColorRT = c.readableDepth;
        // Linear space is required for the sRGB row: in gamma space the read-write flag reads back
        // as false.
        gColorSpace = kLinearColorSpace;
        // Calls of the previous row would otherwise be found too and break the counts below.
        m_Device.ClearRecording();
        RenderTexture* rt = MakeRT(64, 64, c.format, c.depth);
        rt->SetAntiAliasing(c.antiAliasing);
        rt->SetMipMap(c.mipMap);
        rt->SetSRGBReadWrite(c.srgb);
        rt->SetPooledSurfaces(c.pooled);
        rt->SetPooledDepth(c.pooledDepth);
        LogCapture log;
        ASSERT_TRUE(rt->Create());
        // A depth texture without a depth buffer has nothing to store depth in, so Create switches
        // it to 16 bits and logs that once. The row's expected depth format is therefore 1, not 0.
        const bool substituted = c.depth == kDepthFormatNone && c.format == kRTFormatDepth;
        EXPECT_EQ(substituted ? 1 : 0, LogCapture::Count("Changing to a 16 bit depth buffer."));

        const std::vector<RecordingGfxDevice::Call> colors = m_Device.FindCalls("CreateRenderColorSurface");
        ASSERT_EQ(c.resolveSurface ? 2u : 1u, colors.size());
        // The recording stores arguments as doubles, so ids are converted before they are
        // compared.
        const double id = double(rt->GetTextureID().m_ID);
        EXPECT_EQ(c.colorHasTexture ? id : 0.0, colors[0].args[0]);
        EXPECT_EQ(c.colorSamples, colors[0].args[3]);
        EXPECT_EQ(c.colorFlags, unsigned(colors[0].args[7]));
        // With separate resolving, the first surface holds the 4 samples without a texture id and
        // the second holds one sample with the id. Creation order matters here: the samples come
        // first.
        if (c.resolveSurface)
        {
            EXPECT_EQ(id, colors[1].args[0]) << "the resolve surface carries the texture";
            EXPECT_EQ(1, colors[1].args[3]);
        }
        const RecordingGfxDevice::Call depth = OnlyCall("CreateRenderDepthSurface");
        // Indexed by the row's depthTexture: 0 for no texture, 1 for the texture's own id, 2 for
        // the secondary id.
        const double depthIds[] = {0.0, id, double(rt->GetSecondaryTextureID().m_ID)};
        EXPECT_EQ(depthIds[c.depthTexture], depth.args[0]);
        EXPECT_EQ(c.depthFormat, depth.args[5]);
        EXPECT_EQ(c.depthFlags, unsigned(depth.args[6]));
        // One call for the colour surface and one for the depth surface; textures outside the pool
        // make none.
        EXPECT_EQ(c.pooled ? 2 : 0, m_Device.CountCalls("SetSurfaceFlags"));
        if (c.pooled)
        {
            // The mask keeps the two lowest bits, so other flags on the surface do not disturb the
            // comparison.
            EXPECT_EQ(RenderTexture::kSurfacePooled, rt->GetColorSurfaceHandle().object->flags & 3u);
            EXPECT_EQ(RenderTexture::kSurfacePooled, rt->GetDepthSurfaceHandle().object->flags & 3u);
        }
        EXPECT_EQ(c.srgb ? kTexColorSpaceSRGB : kTexColorSpaceLinear, rt->GetStoredColorSpace());
    }
}

// The device's running total must rise on Create and fall on Release by the same amount. Otherwise
// the statistic would drift over time.
TEST_F(RenderTextureTest, MemoryTotalFollowsCreatedTextures)
{
    RenderTexture* a = MakeRT(256, 256);
    RenderTexture* b = MakeRT(64, 32, kRTFormatARGBHalf, kDepthFormat16);
    ASSERT_TRUE(a->Create());
    ASSERT_TRUE(b->Create());
    // 256 * 256 pixels at 4 bytes of colour and 4 bytes of 24-bit depth: 65536 * 8 = 524288. The
    // second texture takes 8 bytes of half-float colour and 2 of 16-bit depth per pixel, 20480 in
    // all.
    EXPECT_EQ(524288, a->GetCreatedMemorySize());
    EXPECT_EQ(64 * 32 * (8 + 2), b->GetCreatedMemorySize());
    EXPECT_EQ(524288 + 64 * 32 * 10, m_Device.GetFrameStats().GetRenderTextureBytes());
    // The old surfaces have to leave the total before the new ones are added, or this texture
    // would be counted twice.
    ASSERT_TRUE(a->Create()) << "creating again replaces the surfaces";
    EXPECT_EQ(524288 + 64 * 32 * 10, m_Device.GetFrameStats().GetRenderTextureBytes());
    a->Release();
    b->Release();
    // A second Release finds no surfaces and must subtract nothing; otherwise the total would end
    // below zero.
    b->Release();
    EXPECT_EQ(0, m_Device.GetFrameStats().GetRenderTextureBytes());
}

// Render-texture format 11: four 32-bit floats a pixel.
constexpr RenderTextureFormat kFloatFormat = RenderTextureFormat(11);

// A target past 2^31 bytes is counted whole by the statistics; the int-sized object size stops
// at the largest int instead of going negative.
TEST_F(RenderTextureTest, TargetsLargerThanAnIntAreCountedWithoutOverflow)
{
    // Without this capability the mip flag adds no bytes, and the size would stay below the limit
    // being tested.
    gGraphicsCaps.hasMipMappedRenderTextures = true;
    // The texture is never created, so its size of 4096 may exceed the fixture's maximum of 1024.
    // Both size getters work from the description alone.
    RenderTexture* rt = MakeRT(4096, 4096, kFloatFormat, kDepthFormatNone, kTexDimCUBE);
    rt->SetMipMap(true);
    // The first factor is 64 bits wide, which makes the whole product 64-bit. The faces take
    // 1610612736 bytes, and a third more for the mips gives 2147483648, just one more than the
    // largest int.
    const int64_t bytes = int64_t(4096) * 4096 * 16 * 6 * 4 / 3;
    EXPECT_EQ(bytes, rt->GetMemorySize());
    EXPECT_EQ(std::numeric_limits<int>::max(), rt->GetRuntimeMemorySize());
}

// Calls the estimate directly, without a texture object, to pin down how faces, slices, mips and
// depth enter the sum.
TEST_F(RenderTextureTest, EstimatedSizes)
{
    struct Case
    {
        const char* name;
        int width, height, depthSlices;
        RenderTextureFormat color;
        DepthBufferFormat depth;
        TextureDimension dimension;
        bool mipMap, mipCaps;
        int64_t expected;
    };
    // Colour is multiplied by faces or slices and then grows by a third for mips, rounded down:
    // 1024 + 341. Depth is added once, without mips or faces: 16 * 16 * 2 = 512 in the mip row,
    // and 4096 * 4096 * 4 in the float cube. The native depth row counts only its depth, 16 * 16 *
    // 4 = 1024.
    const Case cases[] = {
        {"ARGB32 with 24-bit depth", 256, 256, 1, 0, kDepthFormat24, kTexDim2D, false, false, 524288},
        {"cube faces", 16, 16, 1, 0, kDepthFormatNone, kTexDimCUBE, false, false, 16 * 16 * 4 * 6},
        {"volume slices", 8, 8, 4, kRTFormatARGBHalf, kDepthFormatNone, kTexDim3D, false, false, 8 * 8 * 8 * 4},
        {"mips add a third", 16, 16, 1, 0, kDepthFormat16, kTexDim2D, true, true, 1024 + 341 + 512},
        {"mips without device support", 16, 16, 1, 0, kDepthFormatNone, kTexDim2D, true, false, 1024},
        {"native depth has no colour bytes", 16, 16, 1, kRTFormatDepth, kDepthFormat24, kTexDim2D, false, false, 1024},
        {"format outside the stored ones", 16, 16, 1, 21, kDepthFormatNone, kTexDim2D, false, false, 0},
        // 1.5 GiB of faces and a third more for the mips: past 2^31 bytes.
        {"float cube of 4096 with mips", 4096, 4096, 1, kFloatFormat, kDepthFormat24, kTexDimCUBE, true, true,
         int64_t(4096) * 4096 * 16 * 6 * 4 / 3 + 4096 * 4096 * 4},
    };
    gGraphicsCaps.hasNativeDepthTexture = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The mip flag counts only when the device supports mip-mapped targets; the two 16 by 16
        // mip rows differ in this capability and give 1365 and 1024 bytes of colour.
        gGraphicsCaps.hasMipMappedRenderTextures = c.mipCaps;
        EXPECT_EQ(c.expected,
                  EstimateRenderTextureSize(c.width, c.height, c.depthSlices, c.color, c.depth, c.dimension, c.mipMap));
    }
}

TEST_F(RenderTextureTest, SettersRefuseOnceCreatedAndCheckTheirValues)
{
    // All rows share this one texture, so the kept value shows that a refused count leaves the
    // earlier one in place: 1 survives both 3 and 16, and then 2 is accepted.
    RenderTexture* rt = MakeRT(32, 32);
    struct Case
    {
        const char* name;
        int samples;
        const char* error;
        int kept;
    };
    const Case before[] = {
        {"3 samples", 3, "Invalid antiAliasing value (must be 1, 2, 4 or 8)", 1},
        {"16 samples", 16, "Invalid antiAliasing value (must be 1, 2, 4 or 8)", 1},
        {"2 samples", 2, nullptr, 2},
    };
    for (const Case& c : before)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        rt->SetAntiAliasing(c.samples);
        EXPECT_EQ(c.kept, rt->GetAntiAliasing());
        EXPECT_EQ(c.error != nullptr ? 1u : 0u, LogCapture::Size());
        if (c.error != nullptr)
        {
            EXPECT_TRUE(LogCapture::Contains(c.error));
        }
    }

    // The placeholder format is resolved in the setter, so the getter returns a real format even
    // before creation.
    rt->SetColorFormat(kRTFormatDefault);
    EXPECT_EQ(kRTFormatARGBHalf, rt->GetColorFormat()) << "7 stores the device's default format";
    ASSERT_TRUE(rt->Create());
    LogCapture log;
    rt->SetAntiAliasing(4);
    rt->SetWidth(64);
    rt->SetColorFormat(kRTFormatARGB32);
    // The cube request is refused and the dimension stays 2D. The next call then asks for what is
    // already set and must stay silent, which is why the message is counted once.
    rt->SetDimension(kTexDimCUBE);
    rt->SetDimension(kTexDim2D);
    EXPECT_TRUE(LogCapture::Contains("Setting anti-aliasing of already created render texture is not supported!"));
    EXPECT_TRUE(LogCapture::Contains("Resizing of render texture that is loaded not supported!"));
    EXPECT_TRUE(LogCapture::Contains("Changing format of render texture that is loaded not supported!"));
    EXPECT_EQ(1, LogCapture::Count("Setting dimension of already created render texture is not supported!"))
        << "an equal dimension is no change";
    // A logged refusal is not enough: the values must also be those from before Create, since the
    // surfaces were built from them.
    EXPECT_EQ(2, rt->GetAntiAliasing());
    EXPECT_EQ(32, rt->GetWidth());
    EXPECT_EQ(kRTFormatARGBHalf, rt->GetColorFormat());
}

// The getter may answer false although true was set. The request takes effect only in linear space
// and for a format other than the device's default HDR one.
TEST_F(RenderTextureTest, SRGBOnlyInLinearSpaceAndNotForTheHDRFormat)
{
    struct Case
    {
        const char* name;
        ColorSpace space;
        RenderTextureFormat format;
        bool expected;
    };
    const Case cases[] = {
        {"linear, 32-bit", kLinearColorSpace, 0, true},
        {"gamma, 32-bit", kGammaColorSpace, 0, false},
        {"linear, the device's HDR format", kLinearColorSpace, 11, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gColorSpace = c.space;
        RenderTexture* rt = MakeRT(16, 16, c.format);
        rt->SetSRGBReadWrite(true);
        EXPECT_EQ(c.expected, rt->GetSRGBReadWrite());
    }
}

// Loaded data can hold sizes and wrap modes that the rest of the class cannot work with, so the
// load step corrects them silently instead of failing.
TEST_F(RenderTextureTest, AwakeFromLoadRepairsTheDescription)
{
    struct Case
    {
        const char* name;
        int width, height;
        TextureDimension dimension;
        RenderTextureFormat format;
        int wrap;
        int expectedWidth, expectedHeight, expectedWrap;
    };
    // A cube takes its height from its width, so 32 by 8 becomes 32 by 32. Width 30 is not a power
    // of two and cannot repeat. The depth row is 32 by 16, a size that may repeat, so its clamp
    // comes from the format alone.
    const Case cases[] = {
        {"zero width", 0, 16, kTexDim2D, 0, kTexWrapClamp, 1, 16, kTexWrapClamp},
        {"cube takes its width", 32, 8, kTexDimCUBE, 0, kTexWrapClamp, 32, 32, kTexWrapClamp},
        {"non-power-of-two repeat", 30, 16, kTexDim2D, 0, kTexWrapRepeat, 30, 16, kTexWrapClamp},
        {"power-of-two repeat stays", 32, 16, kTexDim2D, 0, kTexWrapRepeat, 32, 16, kTexWrapRepeat},
        {"depth clamps", 32, 16, kTexDim2D, kRTFormatDepth, kTexWrapRepeat, 32, 16, kTexWrapClamp},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RenderTexture* rt = MakeRT(c.width, c.height, c.format, kDepthFormat24, c.dimension);
        // Written straight into the settings, as loading would leave it, so that AwakeFromLoad is
        // what has to correct it.
        rt->GetSettings().m_WrapMode = c.wrap;
        rt->AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_EQ(c.expectedWidth, rt->GetWidth());
        EXPECT_EQ(c.expectedHeight, rt->GetHeight());
        EXPECT_EQ(c.expectedWrap, rt->GetSettings().m_WrapMode);
        // The texel size must follow the repaired width: a stored width of 0 becomes 1 and gives
        // 1.0 instead of a division by zero.
        EXPECT_FLOAT_EQ(1.0F / float(c.expectedWidth), rt->GetTexelSizeX());
    }
}

// SetActive returns true when the target texture changes and false when it is already active. The
// viewport is set only on a change, so a caller's own viewport survives a repeated call.
TEST_F(RenderTextureTest, SetActiveTwiceKeepsTheTargetAndViewport)
{
    RenderTexture* rt = MakeRT(64, 32);
    // No Create was called before this; activating the texture creates its surfaces.
    EXPECT_TRUE(RenderTexture::SetActive(rt));
    EXPECT_EQ(rt, RenderTexture::GetActive());
    const std::vector<RecordingGfxDevice::Call> viewports = m_Device.FindCalls("SetViewport");
    ASSERT_EQ(1u, viewports.size());
    EXPECT_EQ((std::vector<double>{0, 0, 64, 32}), viewports[0].args);

    m_Device.ClearRecording();
    EXPECT_FALSE(RenderTexture::SetActive(rt));
    EXPECT_EQ(0, m_Device.CountCalls("SetViewport"));
    EXPECT_EQ(1, m_Device.CountCalls("SetRenderTargets")) << "the device hears of it and keeps its binding";
}

// The same cube texture with another face reaches the device: each face is drawn into, not the
// first one again.
TEST_F(RenderTextureTest, AnotherFaceOfTheActiveCubeTextureReachesTheDevice)
{
    RenderTexture* cube = MakeRT(16, 16, kRTFormatARGB32, kDepthFormat24, kTexDimCUBE);
    ASSERT_TRUE(RenderTexture::SetActive(cube, 0, kCubeFacePX));
    m_Device.ClearRecording();
    for (CubemapFace face : {kCubeFaceNX, kCubeFacePY, kCubeFaceNZ})
    {
        SCOPED_TRACE(int(face));
        // False because the texture is still the same one; the result says nothing about the face.
        // A caller that takes false as "nothing happened" would be wrong here.
        EXPECT_FALSE(RenderTexture::SetActive(cube, 0, face));
        const std::vector<RecordingGfxDevice::Call> targets = m_Device.FindCalls("SetRenderTargets");
        ASSERT_FALSE(targets.empty());
        // The recording grows over the loop, so the last call is the one for this face. The face
        // is its third argument.
        EXPECT_EQ((std::vector<double>{1, 0, double(face)}), targets.back().args);
    }
    EXPECT_EQ(cube, RenderTexture::GetActive());
}

// Follows the resolve count through a series of switches. Samples are resolved on leaving the
// texture, not on entering it, so the texture can be read only after another target was set or a
// resolve was forced.
TEST_F(RenderTextureTest, LeavingAnAntiAliasedTextureResolvesIt)
{
    gGraphicsCaps.hasMultiSample = true;
    RenderTexture* aa = MakeRT(32, 32);
    aa->SetAntiAliasing(4);
    RenderTexture* plain = MakeRT(32, 32);
    ASSERT_TRUE(RenderTexture::SetActive(aa));
    EXPECT_EQ(0, m_Device.CountCalls("ResolveColorSurface"));
    ASSERT_TRUE(RenderTexture::SetActive(plain));
    EXPECT_EQ(1, m_Device.CountCalls("ResolveColorSurface"));
    ASSERT_TRUE(RenderTexture::SetActive(aa));
    // Setting the active texture again would not resolve it; the flag makes that happen without a
    // change of target.
    RenderTexture::SetActive(aa, 0, kCubeFaceUnknown, RenderTexture::kFlagForceResolve);
    EXPECT_EQ(2, m_Device.CountCalls("ResolveColorSurface")) << "forced while it stays the target";
    ASSERT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_EQ(3, m_Device.CountCalls("ResolveColorSurface"));

    // The rectangle runs from x = -4 to 60 on a texture 32 wide, so it is clipped to start at 0
    // with width 32. The height of 8 already fits.
    aa->GrabPixels(-4, 0, 64, 8);
    ASSERT_EQ(1u, m_Device.grabTargets.size());
    EXPECT_EQ(aa->GetResolveSurfaceHandle(), m_Device.grabTargets[0]) << "grabs go into the resolve surface";
    EXPECT_EQ((std::vector<double>{0, 0, 32, 8}), m_Device.FindCalls("GrabIntoRenderTexture")[0].args);
    EXPECT_EQ(1, m_Device.GetFrameStats().GetDrawStats().grabs);
}

TEST_F(RenderTextureTest, GrabsGoIntoTheSurfaceCarryingTheTexture)
{
    struct Case
    {
        const char* name;
        bool multiSample, autoResolve, intoResolve;
    };
    // Only the first row has a separate resolve surface. When the device resolves by itself, or
    // has no multisampling, the colour surface carries the texture although 4 samples were asked
    // for.
    const Case cases[] = {
        {"samples resolved separately", true, false, true},
        {"samples resolved by the device", true, true, false},
        {"no multisampling: one sample", false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gGraphicsCaps.hasMultiSample = c.multiSample;
        gGraphicsCaps.hasMultiSampleAutoResolve = c.autoResolve;
        m_Device.grabTargets.clear();
        RenderTexture* aa = MakeRT(16, 16);
        aa->SetAntiAliasing(4);
        // Grabbing into a texture that was not created yet must create it first.
        aa->GrabPixels(0, 0, 16, 16);
        ASSERT_EQ(1u, m_Device.grabTargets.size());
        EXPECT_EQ(c.intoResolve ? aa->GetResolveSurfaceHandle() : aa->GetColorSurfaceHandle(), m_Device.grabTargets[0]);
        // Two empty handles could also compare equal, so the handle is checked for pointing at a
        // real surface.
        EXPECT_TRUE(m_Device.grabTargets[0].IsValid());
    }
}

// The projection flip depends on both renderer and target: Metal inverts it for textures, OpenGL
// ES does not, and the back buffer is not inverted on any of the three.
TEST_F(RenderTextureTest, ViewportAndProjectionPerTargetAndRenderer)
{
    struct Case
    {
        const char* name;
        GfxDeviceRenderer renderer;
        bool invertedForTexture;
    };
    const Case cases[] = {
        {"OpenGL ES 2.0", kGfxRendererOpenGLES20, false},
        {"OpenGL ES 3.0", kGfxRendererOpenGLES30, false},
        {"Metal", kGfxRendererMetal, true},
    };
    RenderManager::SetWindowRect({10.0F, 20.0F, 300.0F, 200.0F});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RenderTargetProbeDevice device(c.renderer);
        // The engine reaches the device through this static pointer, so replacing it sends all
        // calls of the row to a device with the wanted renderer.
        sDevice = &device;
        RenderTexture* rt = MakeRT(16, 16);
        ASSERT_TRUE(RenderTexture::SetActive(rt));
        EXPECT_EQ(c.invertedForTexture, device.GetInvertProjectionMatrix());
        ASSERT_TRUE(RenderTexture::SetActive(nullptr));
        EXPECT_FALSE(device.GetInvertProjectionMatrix());
        // The OpenGL ES back buffers share the window's bottom-left origin: its viewport unflipped.
        if (c.renderer != kGfxRendererMetal)
        {
            int viewport[4];
            device.GetViewport(viewport);
            EXPECT_EQ((std::vector<int>{10, 20, 300, 200}), (std::vector<int>(viewport, viewport + 4)));
        }
        // The texture object outlives the row but the local device does not, so its surfaces must
        // be released while that device is still current. Only then is the fixture's device put
        // back.
        rt->Release();
        sDevice = &m_Device;
    }
}

TEST_F(RenderTextureTest, TexelOrientationSRGBWritesAndDiscards)
{
    struct Case
    {
        const char* name;
        GfxDeviceRenderer renderer;
        ColorSpace space;
        bool srgbTexture;
        float texelY;        // after CorrectVerticalTexelSize(false)
        bool srgbForTexture; // FindAndSetSRGBWrite(rt)
        bool srgbForBackBuffer;
    };
    // With a height of 16 the vertical texel size is 0.0625, and Metal gets it negated. Writes
    // convert to sRGB only in linear space: for the back buffer in both linear rows, for a texture
    // only if it was marked sRGB itself.
    const Case cases[] = {
        {"OpenGL ES keeps its texel size", kGfxRendererOpenGLES30, kGammaColorSpace, false, 1.0F / 16, false, false},
        {"Metal reads top-down", kGfxRendererMetal, kGammaColorSpace, false, -1.0F / 16, false, false},
        {"linear, plain texture", kGfxRendererOpenGLES30, kLinearColorSpace, false, 1.0F / 16, false, true},
        {"linear, sRGB texture", kGfxRendererOpenGLES30, kLinearColorSpace, true, 1.0F / 16, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RenderTargetProbeDevice device(c.renderer);
        sDevice = &device;
        gColorSpace = c.space;
        RenderTexture* rt = MakeRT(16, 16);
        rt->SetSRGBReadWrite(c.srgbTexture);
        rt->CorrectVerticalTexelSize(false);
        EXPECT_FLOAT_EQ(c.texelY, rt->GetTexelSizeY());
        RenderTexture::FindAndSetSRGBWrite(rt);
        EXPECT_EQ(c.srgbForTexture, device.GetSRGBWrite());
        RenderTexture::FindAndSetSRGBWrite(nullptr);
        EXPECT_EQ(c.srgbForBackBuffer, device.GetSRGBWrite());

        // An uncreated texture has no surfaces to hand over, so the call must not reach the
        // device.
        rt->DiscardContents();
        EXPECT_EQ(0, device.CountCalls("DiscardContents")) << "nothing to discard before creation";
        ASSERT_TRUE(rt->Create());
        rt->DiscardContents();
        EXPECT_TRUE(rt->GetColorSurfaceHandle().object->shouldDiscard);
        EXPECT_TRUE(rt->GetDepthSurfaceHandle().object->shouldDiscard);
        RenderTextureDiscardContents(nullptr, true, false);
        // Two calls come from the texture's colour and depth surfaces and one from the back
        // buffer, whose depth is kept by the false argument.
        EXPECT_EQ(3, device.CountCalls("DiscardContents")) << "the back buffer's colour";
        rt->Release();
        sDevice = &m_Device;
    }
}

// While render textures are switched off, activating one must leave the back buffer as the target
// and must not create the texture.
TEST_F(RenderTextureTest, UnavailableRenderTexturesFallBackToTheBackBuffer)
{
    RenderTexture* rt = MakeRT(16, 16);
    RenderTexture::SetEnabled(false);
    EXPECT_FALSE(RenderTexture::IsEnabled());
    RenderTexture::SetActive(rt);
    // The switch is static and would affect later tests, so it is turned on again before the
    // checks.
    RenderTexture::SetEnabled(true);
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
    EXPECT_TRUE(m_Device.GetActiveRenderColorSurface(0).object->backBuffer);
}

// A live global property sheet with the player's shader-property hooks installed.
class RenderTextureGlobalSheetTest : public RenderTextureTest
{
protected:
    void SetUp() override
    {
        RenderTextureTest::SetUp();
        // The reset clears what an earlier test may have left, so InitFennic starts with a fresh
        // global sheet.
        Fennic::ResetFennicForTests();
        Fennic::InitFennic();
        Texture::SetShaderPropertyHooks({&Fennic::BindBuiltinTexEnv, &Fennic::SetGlobalTextureIdentity});
    }
    // The hooks are removed first, so the texture teardown cannot call into the sheet through
    // them. Fennic itself is reset last, after the textures are gone.
    void TearDown() override
    {
        Texture::SetShaderPropertyHooks({});
        RenderTextureTest::TearDown();
        Fennic::ResetFennicForTests();
    }
};

// What a shader drawing with no sheet of its own reads for the property: the bound texture, the
// texture matrix and the placement vector, whatever the global sheet held under the name before.
TEST_F(RenderTextureGlobalSheetTest, SetGlobalPropertyBindsTheTextureWithIdentityPlacement)
{
    struct Case
    {
        const char* name;
        bool placedBefore, matrixBefore;
    };
    const Case cases[] = {
        {"_FreshTarget", false, false},
        {"_PlacedTarget", true, false},
        {"_MatrixTarget", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Fennic::FastPropertyName name(c.name);
        Texture2D* before = Make<Texture2D>();
        ASSERT_TRUE(before->InitTexture(4, 4, kTexFormatARGB32));
        // The placement set here, (2, 3) and (0.5, 0.25), must be replaced by (1, 1, 0, 0) when
        // the render texture takes over the name.
        if (c.placedBefore)
            Fennic::g_GlobalProperties->SetTextureWithPlacement(name, before, Vector2f(2.0F, 3.0F),
                                                                Vector2f(0.5F, 0.25F));
        if (c.matrixBefore)
        {
            // The texture goes in first so that the name has a texture environment whose matrix
            // can be changed.
            Fennic::g_GlobalProperties->SetTexture(name, before);
            Matrix4x4f skew = Matrix4x4f::identity;
            // Element 4 lies off the diagonal, so the matrix is no longer the identity and a
            // leftover would show up in the comparison below.
            skew.m_Data[4] = 0.5F;
            Fennic::g_GlobalProperties->GetTexEnv(name)->SetTextureMatrix(skew);
        }

        // Unequal sides make a swap of width and height visible in the texel size vector.
        RenderTexture* rt = MakeRT(64, 32);
        rt->SetGlobalProperty(name);

        Fennic::shaderprops::PropertyLocation where;
        // With no sheet of its own the lookup falls through to the global one, and the last
        // argument reports where the property was found.
        Fennic::TexEnv* env = Fennic::shaderprops::GetTexEnv(nullptr, name, kTexDim2D, where);
        EXPECT_EQ(Fennic::shaderprops::kGlobalProperty, where);
        Fennic::TexEnvData bound;
        env->PrepareData(0, Fennic::FastPropertyName(), nullptr, bound);
        EXPECT_EQ(rt->GetTextureID(), bound.textureID);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(Matrix4x4f::identity.m_Data[i], bound.matrix.m_Data[i]) << "matrix element " << i;
        EXPECT_TRUE(env->IsIdentityMatrix());
        // Reads the vector stored beside the texture under its name plus a suffix, as
        // "_FreshTarget_ST" for the first row.
        auto vector = [&](const char* suffix) {
            const Vector4f* value = Fennic::shaderprops::GetVector(
                nullptr, Fennic::FastPropertyName((std::string(c.name) + suffix).c_str()), where);
            return std::vector<float>{value->x, value->y, value->z, value->w};
        };
        EXPECT_EQ((std::vector<float>{1, 1, 0, 0}), vector("_ST")) << "placement";
        EXPECT_EQ((std::vector<float>{1.0F / 64, 1.0F / 32, 64, 32}), vector("_TexelSize"));
    }
}

// Writes a texture and reads it back, then damages two fields in the same bytes to show that
// unknown formats are replaced while reading.
TEST_F(RenderTextureTest, StoredFormRoundTripsAndRepairsFormats)
{
    RenderTexture* rt = MakeRT(128, 64, kRTFormatARGBHalf, kDepthFormat16);
    rt->SetAntiAliasing(2);
    const std::vector<UInt8> bytes = WriteToBytes(*rt);
    RenderTexture* read = Make<RenderTexture>();
    ReadBackFromBytes(*read, bytes);
    EXPECT_EQ(128, read->GetWidth());
    EXPECT_EQ(64, read->GetHeight());
    EXPECT_EQ(2, read->GetAntiAliasing());
    EXPECT_EQ(kRTFormatARGBHalf, read->GetColorFormat());
    EXPECT_EQ(kDepthFormat16, read->GetDepthFormat());

    // The same bytes with a colour format past the stored ones and an unknown depth format.
    std::vector<UInt8> corrupt = bytes;
    // Counted from the end, so whatever precedes these fields does not matter: 16 bytes of
    // settings, 4 of flags and 20 for the ints put the first int 40 bytes before the end.
    const size_t fields = corrupt.size() - 4 * 4 - 4 - 5 * 4; // settings, flags word, five ints
    const int32_t depth = 7, color = 99;
    // Depth is the fourth of the five ints and colour the fifth, hence offsets 12 and 16. An
    // insertion or reordering in the stored fields requires changing these offsets too.
    std::memcpy(&corrupt[fields + 12], &depth, 4);
    std::memcpy(&corrupt[fields + 16], &color, 4);
    RenderTexture* repaired = Make<RenderTexture>();
    ReadBackFromBytes(*repaired, corrupt);
    // Values outside the known ranges fall back to ARGB32 and 24-bit depth: 99 and 7 must not
    // reach the code that creates surfaces.
    EXPECT_EQ(kRTFormatARGB32, repaired->GetColorFormat());
    EXPECT_EQ(kDepthFormat24, repaired->GetDepthFormat());
}
} // namespace
