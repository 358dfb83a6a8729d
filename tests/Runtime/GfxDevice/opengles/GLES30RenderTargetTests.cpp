// Render targets of the OpenGL ES 3.0 device on Mesa: a multisampled render resolved and read
// back into an image with padded rows, grabs on the copy and blit paths, the binding of the back
// buffer and the refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Graphics/Image.h"
#include "tests/Runtime/GfxDevice/opengles/GLES30DeviceWorld.h"
#include "tests/Support/LogCapture.h"

namespace
{
// The default side of the surfaces, of the images read back and of the offsets in Pixel. These
// have to agree, so a target of another size passes its side to each of them.
constexpr int kSide = 16;

// Surfaces made through Color are remembered and destroyed at the end of the test. A test that
// destroys a surface itself must create it directly on the device, or the stored handle would be
// destroyed a second time.
class GLES30Targets : public GLES30DeviceWorld
{
protected:
    void TearDown() override
    {
        // This has to come before the base class's TearDown, while the device can still be used.
        // The handle is taken by reference because destroying a surface also clears the handle
        // passed in.
        for (RenderSurfaceHandle& surface : m_Surfaces)
            m_Device->DestroyRenderSurface(surface);
        GLES30DeviceWorld::TearDown();
    }
    // Without a texture the surface is made with an empty TextureID, as the multisampled targets
    // are. The handle is returned by value, so it stays good when the list grows and moves its
    // elements.
    RenderSurfaceHandle Color(int samples, bool texture, unsigned flags = 0, int side = kSide)
    {
        m_Surfaces.push_back(m_Device->CreateRenderColorSurface(texture ? m_Device->CreateTextureID() : TextureID(),
                                                                side, side, samples, 0, kTexDim2D, kRTFormatARGB32,
                                                                flags));
        return m_Surfaces.back();
    }
    void Target(RenderSurfaceHandle color)
    {
        m_Device->SetRenderTargets(1, &color, RenderSurfaceHandle(), 0, kCubeFaceUnknown);
        // The viewport follows the surface and not kSide, since the grabbed target is only 8
        // pixels wide.
        m_Device->SetViewport(0, 0, color.object->width, color.object->height);
    }
    // Clears to dark blue and fills the pixels [4, 12) × [4, 12) with orange.
    void Render()
    {
        const float blue[4] = {0.0F, 0.0F, 0.5F, 1.0F};
        m_Device->Clear(7, blue, 1.0F, 0);
        // A clear obeys the scissor rectangle, so the square is drawn without a shader or any
        // vertices.
        m_Device->SetScissorRect(4, 4, 8, 8);
        const float orange[4] = {1.0F, 0.5F, 0.0F, 1.0F};
        m_Device->Clear(1, orange, 1.0F, 0);
        // Left on, the scissor would also cut later clears and blits.
        m_Device->DisableScissor();
    }
    // The current target read back into an RGBA32 image whose rows carry 8 bytes of padding.
    std::vector<uint8_t> ReadBack(int side = kSide)
    {
        // For a side of 16 a row takes 16 * 4 + 8 = 72 bytes, so code that assumed tightly packed
        // rows would put the second row in the wrong place.
        const int rowBytes = side * 4 + 8;
        // The filler 0x5A occurs in neither colour of the render, so a byte that was never written
        // can be told from a pixel.
        std::vector<uint8_t> bytes(size_t(rowBytes) * side, 0x5A);
        ImageReference image(side, side, rowBytes, kTexFormatRGBA32, bytes.data());
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(m_Device->ReadbackImage(image, 0, 0, side, side, 0, 0));
        return bytes;
    }
    std::vector<RenderSurfaceHandle> m_Surfaces;
};

// Uses the row length of ReadBack, so side has to be the one the image was read with. Pixel (5, 5)
// of a 16 wide image starts at 5 * 72 + 5 * 4 = 380.
const uint8_t* Pixel(const std::vector<uint8_t>& image, int x, int y, int side = kSide)
{
    return &image[size_t(y) * (side * 4 + 8) + size_t(x) * 4];
}
} // namespace

// A render into a 4-sample surface, resolved into its texture and read back, equals the same
// render into a single-sample surface.
TEST_F(GLES30Targets, AResolvedMultisampledRenderReadsBackAsTheSingleSampleOne)
{
    ASSERT_GE(gGraphicsCaps.gles.maxSamples, 4);
    const RenderSurfaceHandle single = Color(1, true);
    Target(single);
    Render();
    const std::vector<uint8_t> expected = ReadBack();
    EXPECT_EQ(0xFF, Pixel(expected, 5, 5)[0]);
    // Pixel (1, 1) lies outside the square: blue 0.5 becomes 127.5 of 255, stored as 0x80. Pixel
    // (5, 5) above lies inside it and has full red.
    EXPECT_EQ(0x80, Pixel(expected, 1, 1)[2]);
    EXPECT_EQ(0x5A, expected[kSide * 4]) << "the row padding is not written";

    const RenderSurfaceHandle multisampled = Color(4, false);
    const RenderSurfaceHandle resolved = Color(1, true);
    Target(multisampled);
    Render();
    m_Device->ResolveColorSurface(multisampled, resolved);
    Target(resolved);
    // Exact equality is possible because the square's edges run along pixel borders: the four
    // samples of a pixel agree and averaging changes nothing. The comparison takes in the padding,
    // which is 0x5A in both images.
    EXPECT_EQ(expected, ReadBack());
}

// A grabbed rectangle equals its source, copied straight from the framebuffer when the system
// framebuffer is bound, and blitted from a framebuffer object.
TEST_F(GLES30Targets, GrabbedRectanglesEqualTheirSource)
{
    struct Case
    {
        const char* name;
        bool fromSystemFramebuffer;
        // How often glCopyTexSubImage2D is called. The blits are expected to be one minus this, so
        // each grab takes exactly one of the two paths.
        uint64_t copies;
    };
    for (const Case c : {Case{"copy path", true, 1}, Case{"blit path", false, 0}})
    {
        SCOPED_TRACE(c.name);
        // Kept so that it can be put back at the end of the round; the blit case and the teardown
        // need the device's default framebuffer again.
        FramebufferObjectGLES30* shell = m_Device->GetState().defaultFBO;
        if (c.fromSystemFramebuffer)
            m_Device->SetDefaultFBO(nullptr); // the shell's framebuffer stands for the system one
        const RenderSurfaceHandle source = c.fromSystemFramebuffer ? RenderSurfaceHandle() : Color(1, true);
        if (c.fromSystemFramebuffer)
        {
            RenderSurfaceHandle back(m_Device->GetBackBufferColorSurface());
            m_Device->SetRenderTargets(1, &back, RenderSurfaceHandle(m_Device->GetBackBufferDepthSurface()), 0,
                                       kCubeFaceUnknown);
            m_Device->SetViewport(0, 0, kSide, kSide);
        }
        else
            Target(source);
        Render();
        const std::vector<uint8_t> whole = ReadBack();
        const RenderSurfaceHandle grabbed = Color(1, true, 0, 8);
        // Counting starts after the render and the first read back, so the calls counted are those
        // of the grab.
        SetGLCallCounting(true);
        ResetGLCallCounts();
        // The rectangle covers pixels 2 to 9 and so crosses the square's edge at 4. It holds both
        // colours, and a wrong offset would show.
        m_Device->GrabIntoRenderTexture(grabbed, RenderSurfaceHandle(), 2, 2, 8, 8);
        EXPECT_EQ(c.copies, GetGLCallCount(kGL_CopyTexSubImage2D));
        EXPECT_EQ(1 - c.copies, GetGLCallCount(kGL_BlitFramebuffer));
        SetGLCallCounting(false);
        Target(grabbed);
        const std::vector<uint8_t> copy = ReadBack(8);
        // Compared row by row because the row lengths differ, 72 bytes in the source and 40 in the
        // copy. The padding is left out: 8 * 4 bytes are compared.
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(0, memcmp(Pixel(whole, 2, 2 + y), Pixel(copy, 0, y, 8), 8 * 4)) << "row " << y;
        m_Device->SetDefaultFBO(shell);
    }
}

TEST_F(GLES30Targets, TheBackBufferSetTwiceBindsOnceAndCountsOneChange)
{
    const RenderSurfaceHandle other = Color(1, true);
    // Another target is bound first, so that setting the back buffer is a real change.
    Target(other);
    RenderSurfaceHandle back(m_Device->GetBackBufferColorSurface());
    const RenderSurfaceHandle depth(m_Device->GetBackBufferDepthSurface());
    // Reset after the other target was bound, to keep that change out of the count.
    m_Device->ResetFrameStats();
    SetGLCallCounting(true);
    ResetGLCallCounts();
    m_Device->SetRenderTargets(1, &back, depth, 0, kCubeFaceUnknown);
    m_Device->SetRenderTargets(1, &back, depth, 0, kCubeFaceUnknown);
    EXPECT_EQ(1u, GetGLCallCount(kGL_BindFramebuffer));
    EXPECT_EQ(1, m_Device->GetFrameStats().GetDrawStats().renderTargetChanges);
    EXPECT_EQ(m_Device->GetState().defaultFBO, m_Device->GetState().currentFBO);
}

TEST_F(GLES30Targets, DestroyingTheBoundColourSurfaceFallsBackToTheDefaultFramebuffer)
{
    // Created directly and not through Color, since this test destroys the surface itself.
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), kSide, kSide, 1, 0,
                                                                   kTexDim2D, kRTFormatARGB32, 0);
    Target(color);
    ASSERT_EQ(color.object, m_Device->GetActiveRenderColorSurface(0).object);
    // Destroyed while it is still the render target, which is what forces the device back to its
    // default framebuffer.
    m_Device->DestroyRenderSurface(color);
    EXPECT_FALSE(color.IsValid());
    EXPECT_EQ(m_Device->GetState().defaultFBO, m_Device->GetState().currentFBO);
    GLint bound = -1;
    // Asks the driver as well: the device's own record could be right while the deleted
    // framebuffer's binding was never replaced.
    gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLint(m_Shell->Framebuffer()), bound);
}

// Refusals leave the destination untouched: a half-float target cannot be read back; grabs into
// multisampled surfaces and between integer and other formats are refused.
TEST_F(GLES30Targets, RefusedReadBacksAndGrabsTouchNothing)
{
    const RenderSurfaceHandle half = m_Surfaces.emplace_back(m_Device->CreateRenderColorSurface(
        m_Device->CreateTextureID(), kSide, kSide, 1, 0, kTexDim2D, kRTFormatARGBHalf, 0));
    Target(half);
    {
        LogCapture log;
        // Filled with a known byte, so that comparing the whole buffer afterwards shows whether
        // the refused read wrote anything.
        std::vector<uint8_t> bytes(kSide * kSide * 4, 0x5A);
        ImageReference image(kSide, kSide, kSide * 4, kTexFormatRGBA32, bytes.data());
        EXPECT_FALSE(m_Device->ReadbackImage(image, 0, 0, kSide, kSide, 0, 0));
        EXPECT_TRUE(LogCapture::Contains("Active FBO is not compatible with screenshots"));
        EXPECT_EQ(std::vector<uint8_t>(bytes.size(), 0x5A), bytes);
    }
    const RenderSurfaceHandle source = Color(1, true);
    Target(source);
    struct Case
    {
        const char* name;
        RenderSurfaceHandle destination;
        const char* message;
    };
    const Case cases[] = {
        {"multisampled destination", Color(4, false),
         "GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported"},
        {"integer destination",
         m_Surfaces.emplace_back(m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), kSide, kSide, 1, 0,
                                                                    kTexDim2D, RenderTextureFormat(17), 0)),
         "GrabIntoRenderTexture(): Conversion between integer and non-integer RenderSurfaces is not supported"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The destination has to be a real surface, or the grab could fail for another reason than
        // the one in the table.
        ASSERT_TRUE(c.destination.IsValid());
        LogCapture log;
        SetGLCallCounting(true);
        ResetGLCallCounts();
        m_Device->GrabIntoRenderTexture(c.destination, RenderSurfaceHandle(), 0, 0, 4, 4);
        EXPECT_TRUE(LogCapture::Contains(c.message)) << LogCapture::All();
        // The sum covers both ways in which a grab moves pixels, so a refusal may use neither.
        EXPECT_EQ(0u, GetGLCallCount(kGL_BlitFramebuffer) + GetGLCallCount(kGL_CopyTexSubImage2D));
        SetGLCallCounting(false);
    }
}
