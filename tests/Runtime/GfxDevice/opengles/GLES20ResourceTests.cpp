// The OpenGL ES 2.0 back end's render targets on Mesa (run with MESA_GLES_VERSION_OVERRIDE set to
// 2.0): deferred binding, the framebuffer cache, mips made when a target is left, destroying the
// active target, and the shell's surfaces as the back buffer.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/GfxDeviceIdCounters.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h"
#include "Runtime/GfxDevice/opengles20/RenderTextureGLES20.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Runtime/GfxDevice/opengles/GLES20TestFixture.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Drives render targets through the back end's own functions and then asks GL what is really
// bound, attached or drawn. Setting a target merely records it; preparing a draw binds it,
// building or finding a framebuffer for its surfaces. Tests therefore pair the two calls, and look
// between them to see that nothing has happened yet. Surfaces go into a list that is emptied of
// those a test destroys itself, and the rest are destroyed after the test while the context still
// exists. Some tests swap entries of the GL function table, which the tear-down puts back.
constexpr int kTargetSize = 8;

class GLES20Resources : public GLES20MesaFixture
{
protected:
    void SetUp() override
    {
        GLES20MesaFixture::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // checked here before GL is used.
        if (HasFatalFailure())
            return;
        RenderSurfaceBase* color = nullptr;
        RenderSurfaceBase* depth = nullptr;
        // The two surfaces are handed back through pointers that nothing here keeps; tests ask for
        // the active colour surface when they need it.
        InitBackBufferGLES2(&color, &depth);
        ASSERT_TRUE(s_Shell->CreateSurfaces(kTargetSize, kTargetSize));
        s_Mipmapped.clear();
    }
    void TearDown() override
    {
        // Surfaces go first, while the shell's surfaces and the framebuffer cache still exist, so
        // each destruction can find the framebuffers that use it. Clearing the cache earlier would
        // leave those framebuffers undeleted.
        for (RenderSurfaceHandle& handle : m_Surfaces)
            DestroyRenderSurfaceGLES2(handle);
        // Tear-down also runs after a failed set-up, when there may be no shell.
        if (s_Shell != nullptr)
            s_Shell->DestroySurfaces();
        internal::ClearFBMapping();
        RestoreGLFunctions();
        gGL.BindFramebuffer(GL_FRAMEBUFFER, 0);
        GLES20MesaFixture::TearDown();
    }

    // A surface destroyed with the test unless the test destroys it first.
    RenderSurfaceHandle& Keep(RenderSurfaceBase* surface)
    {
        m_Surfaces.emplace_back(surface);
        // The reference points into a vector and is good until the next surface is kept, which may
        // move the elements. Tests copy the handle into a local variable for that reason.
        return m_Surfaces.back();
    }
    RenderSurfaceHandle& ColorTexture(unsigned flags = 0)
    {
        // Each colour surface gets a new texture ID, so two of them never share a GL texture
        // through the ID map.
        return Keep(CreateRenderColorSurfaceGLES2(CreateTextureIDFromCounter(), 0, kTargetSize, kTargetSize, kTexDim2D,
                                                  flags, kRTFormatARGB32, 1));
    }
    RenderSurfaceHandle& DepthRenderbuffer()
    {
        // The default texture ID asks for no texture, which gives a renderbuffer as the depth
        // attachment.
        return Keep(CreateRenderDepthSurfaceGLES2(TextureID(), 0, kTargetSize, kTargetSize, 0, kDepthFormat24, 1));
    }

    // Asks GL and not the back end's record of the active target, so a binding that is still
    // pending shows up as the old framebuffer.
    static GLuint Bound()
    {
        GLint name = 0;
        gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
        return static_cast<GLuint>(name);
    }
    // Reads the framebuffer bound at that moment, so a draw has to be prepared first.
    static GLint AttachmentType(GLenum attachment)
    {
        GLint type = GL_NONE;
        gGL.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                                &type);
        return type;
    }

    // Textures whose mips were made, by the GL name bound at the time.
    static std::vector<GLint> s_Mipmapped;
    // Stands in for the GL call and must be static to fit a plain function pointer, hence the
    // static list. It reads the bound texture through the driver's own table and makes no mips, so
    // it records the request alone.
    static void GL_APIENTRY RecordGenerateMipmap(GLenum)
    {
        GLint name = 0;
        GetDriverGLFunctions().GetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        s_Mipmapped.push_back(name);
    }

    std::vector<RenderSurfaceHandle> m_Surfaces;
};
std::vector<GLint> GLES20Resources::s_Mipmapped;

GLint TextureName(RenderSurfaceHandle handle)
{
    // Converted to a signed value to compare with what GL reports for the texture binding.
    return static_cast<GLint>(TextureIdMap::QueryNativeTexture(handle.object->textureID));
}
} // namespace

TEST_F(GLES20Resources, TheShellsFramebufferIsTheBackBuffer)
{
    // This bind bypasses the back end, so finding the shell's framebuffer afterwards shows that
    // preparing the draw bound it.
    gGL.BindFramebuffer(GL_FRAMEBUFFER, 0);
    internal::PrepareDrawIntoActiveFBO();
    EXPECT_EQ(s_Shell->Framebuffer(), Bound());
    EXPECT_TRUE(GetActiveRenderColorSurfaceGLES2().object->backBuffer);
    EXPECT_EQ(kRTFormatARGB32, GetColorFormatGLES20(nullptr));
}

TEST_F(GLES20Resources, BindingWaitsForTheNextDraw)
{
    RenderSurfaceHandle color = ColorTexture();
    RenderSurfaceHandle depth = DepthRenderbuffer();
    ASSERT_TRUE(color.IsValid());
    internal::PrepareDrawIntoActiveFBO();
    const GLuint backBuffer = Bound();

    // Counting starts after the back buffer was bound, so the totals cover the switches below and
    // nothing from the set-up.
    SetGLCallCounting(true);
    ResetGLCallCounts();
    // The result tells whether the target changed: true for the new one, false when the same
    // surfaces, level and face are given again.
    EXPECT_TRUE(SetRenderTargetGLES2(1, &color, depth, 0, kCubeFaceUnknown, 0));
    EXPECT_FALSE(SetRenderTargetGLES2(1, &color, depth, 0, kCubeFaceUnknown, 0)) << "the same target again";
    EXPECT_EQ(0u, GetGLCallCount(kGL_BindFramebuffer));
    EXPECT_EQ(0u, GetGLCallCount(kGL_GenFramebuffers));
    EXPECT_EQ(backBuffer, Bound());

    internal::PrepareDrawIntoActiveFBO();
    const GLuint target = Bound();
    EXPECT_NE(backBuffer, target);
    EXPECT_EQ(GL_FRAMEBUFFER_COMPLETE, gGL.CheckFramebufferStatus(GL_FRAMEBUFFER));
    EXPECT_EQ(GL_TEXTURE, AttachmentType(GL_COLOR_ATTACHMENT0));
    EXPECT_EQ(GL_RENDERBUFFER, AttachmentType(GL_DEPTH_ATTACHMENT));

    // Back and forth: the framebuffer made once is found again.
    SetBackBufferGLES2(false);
    internal::PrepareDrawIntoActiveFBO();
    EXPECT_EQ(backBuffer, Bound());
    SetRenderTargetGLES2(1, &color, depth, 0, kCubeFaceUnknown, 0);
    internal::PrepareDrawIntoActiveFBO();
    EXPECT_EQ(target, Bound());
    // The target was bound twice and the back buffer once in between, yet one framebuffer was
    // generated: the second bind found it in the cache.
    EXPECT_EQ(1u, GetGLCallCount(kGL_GenFramebuffers));
    SetGLCallCounting(false);
}

TEST_F(GLES20Resources, TargetsDifferingInOneFieldAreNotTheSame)
{
    RenderSurfaceHandle color = ColorTexture();
    RenderSurfaceHandle other = ColorTexture();
    RenderSurfaceHandle depth = DepthRenderbuffer();
    struct Case
    {
        const char* name;
        // A pointer because colour targets are passed as an array, here of one handle; depth is
        // passed by value, so an empty handle can stand in the table.
        RenderSurfaceHandle* color;
        RenderSurfaceHandle depth;
        int mip;
        CubemapFace face;
    };
    const Case cases[] = {
        {"colour", &other, depth, 0, kCubeFaceUnknown},
        {"depth", &color, RenderSurfaceHandle(), 0, kCubeFaceUnknown},
        {"mip level", &color, depth, 1, kCubeFaceUnknown},
        {"face", &color, depth, 0, kCubeFacePY},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Returns to the same starting target each round, so every case differs from it in one
        // field. No draw is prepared here, so level 1 of a texture without mips and a cube face of
        // a 2D texture are compared but never attached.
        SetRenderTargetGLES2(1, &color, depth, 0, kCubeFaceUnknown, 0);
        EXPECT_TRUE(SetRenderTargetGLES2(1, c.color, c.depth, c.mip, c.face, 0));
    }
}

TEST_F(GLES20Resources, MipsAreMadeWhenTheTargetIsLeft)
{
    GLES20Resources::s_Mipmapped.clear();
    RenderSurfaceHandle autoMips =
        ColorTexture(RenderSurfaceBase::kSurfaceCreateMipmap | RenderSurfaceBase::kSurfaceCreateAutoGenMips);
    RenderSurfaceHandle plainMips = ColorTexture(RenderSurfaceBase::kSurfaceCreateMipmap);
    RenderSurfaceHandle next = ColorTexture();
    RenderSurfaceHandle depth = DepthRenderbuffer();
    // Installed after the textures exist, so mips made at their creation are not recorded.
    gGL.GenerateMipmap = &RecordGenerateMipmap;

    SetRenderTargetGLES2(1, &autoMips, depth, 0, kCubeFaceUnknown, 0);
    internal::PrepareDrawIntoActiveFBO();
    EXPECT_TRUE(s_Mipmapped.empty()) << "nothing while it is the target";
    SetRenderTargetGLES2(1, &next, depth, 0, kCubeFaceUnknown, 0);
    EXPECT_TRUE(s_Mipmapped.empty()) << "nothing before the next target is bound";
    // Leaving takes effect here: binding the next target is what triggers the mips of the previous
    // one, whose GL name is the single entry expected.
    internal::PrepareDrawIntoActiveFBO();
    EXPECT_EQ(std::vector<GLint>{TextureName(autoMips)}, s_Mipmapped);

    // Without the automatic flag a texture keeps the mips it was made with.
    s_Mipmapped.clear();
    SetRenderTargetGLES2(1, &plainMips, depth, 0, kCubeFaceUnknown, 0);
    internal::PrepareDrawIntoActiveFBO();
    SetRenderTargetGLES2(1, &next, depth, 0, kCubeFaceUnknown, 0);
    internal::PrepareDrawIntoActiveFBO();
    EXPECT_TRUE(s_Mipmapped.empty());
}

TEST_F(GLES20Resources, DestroyingTheActiveTargetSwitchesToTheBackBuffer)
{
    RenderSurfaceHandle color = ColorTexture();
    RenderSurfaceHandle depth = DepthRenderbuffer();
    RenderSurfaceHandle other = ColorTexture();
    SetRenderTargetGLES2(1, &other, depth, 0, kCubeFaceUnknown, 0);
    internal::PrepareDrawIntoActiveFBO();
    // Two framebuffers now share the depth surface: this one with the other colour texture, and
    // the active one made next. Destroying the colour surface must delete the second and spare the
    // first.
    const GLuint unrelated = Bound();
    SetRenderTargetGLES2(1, &color, depth, 0, kCubeFaceUnknown, 0);
    internal::PrepareDrawIntoActiveFBO();
    const GLuint active = Bound();

    LogCapture log;
    // Destroying clears the handle it is given, so a copy is passed and the original stays usable
    // for finding the entry in the list.
    RenderSurfaceHandle doomed = color;
    DestroyRenderSurfaceGLES2(doomed);
    // Without this the tear-down would destroy the same surface a second time.
    std::erase(m_Surfaces, color);
    EXPECT_FALSE(doomed.IsValid());
    EXPECT_EQ(1,
              LogCapture::Count("RenderTexture warning: Destroying active render texture. Switching to main context."))
        << LogCapture::All();
    EXPECT_TRUE(GetActiveRenderColorSurfaceGLES2().object->backBuffer);
    // No draw is prepared before this check: unlike an ordinary change of target, the switch to
    // the back buffer is bound at once.
    EXPECT_EQ(s_Shell->Framebuffer(), Bound());
    EXPECT_FALSE(gGL.IsFramebuffer(active));
    EXPECT_TRUE(gGL.IsFramebuffer(unrelated)) << "a framebuffer without the surface stays";

    // The depth surface is shared by the other framebuffer: it goes too, without a message.
    RenderSurfaceHandle sharedDepth = depth;
    LogCapture quiet;
    DestroyRenderSurfaceGLES2(sharedDepth);
    std::erase(m_Surfaces, depth);
    EXPECT_FALSE(gGL.IsFramebuffer(unrelated));
    EXPECT_EQ(0u, LogCapture::Lines().size()) << LogCapture::All();
}

TEST_F(GLES20Resources, BackBufferSurfacesAreNeverDestroyedThroughAHandle)
{
    RenderSurfaceHandle back = GetActiveRenderColorSurfaceGLES2();
    DestroyRenderSurfaceGLES2(back);
    // An ordinary surface's handle is cleared by destruction; this one stays valid, which shows
    // the request was ignored.
    EXPECT_TRUE(back.IsValid());
    internal::PrepareDrawIntoActiveFBO();
    EXPECT_EQ(s_Shell->Framebuffer(), Bound());
}

TEST_F(GLES20Resources, ForgettingTheCacheDeletesNothing)
{
    RenderSurfaceHandle color = ColorTexture();
    RenderSurfaceHandle depth = DepthRenderbuffer();
    SetRenderTargetGLES2(1, &color, depth, 0, kCubeFaceUnknown, 0);
    internal::PrepareDrawIntoActiveFBO();
    const GLuint first = Bound();
    // Drops the cache's entries but leaves the GL framebuffers alive, so the old name is still
    // taken and the next framebuffer must get a different one.
    internal::ClearFBMapping();
    EXPECT_TRUE(gGL.IsFramebuffer(first));
    // Binds the current target immediately. With the cache empty, the same surfaces no longer find
    // their framebuffer and a second is built.
    internal::ForceSetActiveFBO();
    EXPECT_NE(first, Bound()) << "a new framebuffer for the same surfaces";
    // The cache has forgotten this framebuffer, so the test has to delete it itself.
    gGL.DeleteFramebuffers(1, &first);
}

TEST_F(GLES20Resources, ClearsAndDrawsReachTheTargetAsked)
{
    RenderSurfaceHandle color = ColorTexture();
    RenderSurfaceHandle depth = DepthRenderbuffer();
    // Both rectangles span the whole target, so a scissored clear would still cover the pixel read
    // at 1, 1.
    internal::SetActiveFBOViewport(0, 0, kTargetSize, kTargetSize);
    internal::SetActiveFBOScissor(0, 0, kTargetSize, kTargetSize);
    SetRenderTargetGLES2(1, &color, depth, 0, kCubeFaceUnknown, 0);
    internal::PrepareDrawIntoActiveFBO();
    gGL.ClearColor(1, 0, 0, 1);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    SetBackBufferGLES2(false);
    internal::PrepareDrawIntoActiveFBO();
    gGL.ClearColor(0, 0, 1, 1);
    gGL.Clear(GL_COLOR_BUFFER_BIT);

    unsigned char pixel[4] = {};
    // Reads from the framebuffer still bound, the back buffer, which was cleared last and must be
    // blue.
    gGL.ReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 255, 255}), std::vector<unsigned char>(pixel, pixel + 4));
    // Going back without clearing shows that the red survived: had the blue clear hit this target
    // too, the pixel would read 0, 0, 255, 255.
    SetRenderTargetGLES2(1, &color, depth, 0, kCubeFaceUnknown, 0);
    internal::PrepareDrawIntoActiveFBO();
    gGL.ReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ((std::vector<unsigned char>{255, 0, 0, 255}), std::vector<unsigned char>(pixel, pixel + 4));
}

TEST_F(GLES20Resources, ShellSurfacesAreRefilledInPlace)
{
    // A null record makes a new one; passing it back in refills it and returns the same pointer.
    // The names 11, 12, 13 and 5 are plain numbers that this test never creates in GL.
    void* record = KestoCreateUpdateExternalColorSurfaceGLES2(nullptr, 0, 11, 4, 4, true, 1, false);
    const TextureID texture = static_cast<RenderSurfaceBase*>(record)->textureID;
    EXPECT_EQ(record, KestoCreateUpdateExternalColorSurfaceGLES2(record, 5, 12, 6, 3, false, 1, false));
    const auto* color = static_cast<RenderColorSurfaceGLES2*>(record);
    // The texture ID survives the refill while the GL name behind it becomes 5, so whoever holds
    // the ID reaches the new texture.
    EXPECT_EQ(texture.m_ID, color->textureID.m_ID);
    EXPECT_EQ(12u, color->renderbuffer);
    EXPECT_EQ(6, color->width);
    EXPECT_EQ(3, color->height);
    EXPECT_EQ(4, color->format) << "16-bit colour";
    EXPECT_EQ(5, TextureIdMap::QueryNativeTexture(texture));
    KestoDestroyExternalColorSurfaceGLES2(record);

    void* depth = KestoCreateUpdateExternalDepthSurfaceGLES2(nullptr, 0, 13, 4, 4, false, 1, true);
    // The same flag that chose 16-bit colour above chooses 16-bit depth here, and the last
    // argument marks the surface as a back buffer.
    EXPECT_EQ(kDepthFormat16, static_cast<RenderDepthSurfaceGLES2*>(depth)->depthFormat);
    EXPECT_TRUE(static_cast<RenderSurfaceBase*>(depth)->backBuffer);
    KestoDestroyExternalDepthSurfaceGLES2(depth);
    // Null is accepted and does nothing.
    KestoDestroyExternalColorSurfaceGLES2(nullptr);
}

TEST_F(GLES20Resources, ColourFormatFollowsTheBitDepths)
{
    struct Case
    {
        const char* name;
        GLint bits[4];
        RenderTextureFormat expected;
    };
    const Case cases[] = {
        {"8/8/8/8", {8, 8, 8, 8}, kRTFormatARGB32},
        {"5/6/5 without alpha", {5, 6, 5, 0}, 4},
        {"5/5/5/1", {5, 5, 5, 1}, 6},
        {"4/4/4/4", {4, 4, 4, 4}, 5},
        {"8/8/8 without alpha", {8, 8, 8, 0}, kRTFormatARGB32},
    };
    // Static because a lambda used as a plain function pointer cannot capture local variables.
    static const GLint* s_Bits = nullptr;
    gGL.GetIntegerv = [](GLenum name, GLint* value) {
        switch (name)
        {
            case GL_RED_BITS: *value = s_Bits[0]; return;
            case GL_GREEN_BITS: *value = s_Bits[1]; return;
            case GL_BLUE_BITS: *value = s_Bits[2]; return;
            case GL_ALPHA_BITS: *value = s_Bits[3]; return;
            // Other queries go on to the driver, so the back end's remaining state reads stay
            // real.
            default: GetDriverGLFunctions().GetIntegerv(name, value);
        }
    };
    RenderSurfaceHandle none;
    // An empty colour handle leaves no colour surface to take a format from, so the answer rests
    // on the bit depths.
    SetRenderTargetGLES2(1, &none, RenderSurfaceHandle(), 0, kCubeFaceUnknown, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set before the query, which reads it through the replaced function: for 5/5/5/1 the
        // alpha query answers 1 and format 6 is expected, while 5/6/5 with alpha 0 gives 4.
        s_Bits = c.bits;
        EXPECT_EQ(c.expected, GetCurrentFBColorFormatGLES20());
    }
}

TEST_F(GLES20Resources, UnsupportedTargetsAreRefused)
{
    // Switched off for this test alone, since set-up reads the capabilities afresh. Format 99 is
    // refused with no flag changed for it.
    gGraphicsCaps.supportsRenderTextureFormat[5] = false;
    EXPECT_EQ(nullptr, CreateRenderColorSurfaceGLES2(TextureID(), 0, kTargetSize, kTargetSize, kTexDim2D, 0, 5, 1));
    EXPECT_EQ(nullptr, CreateRenderColorSurfaceGLES2(TextureID(), 0, kTargetSize, kTargetSize, kTexDim2D, 0, 99, 1));
    // Without render-to-texture even format 0 and a depth renderbuffer are refused. The results
    // are expected to be null, so none is kept for destruction.
    gGraphicsCaps.hasRenderToTexture = false;
    EXPECT_EQ(nullptr, CreateRenderColorSurfaceGLES2(TextureID(), 0, kTargetSize, kTargetSize, kTexDim2D, 0, 0, 1));
    EXPECT_EQ(nullptr, CreateRenderDepthSurfaceGLES2(TextureID(), 0, kTargetSize, kTargetSize, 0, kDepthFormat24, 1));
}
