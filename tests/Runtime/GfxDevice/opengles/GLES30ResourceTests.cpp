// The OpenGL ES 3.0 back end's resources on Mesa: render surfaces and the framebuffer manager,
// the shell's surfaces as the default framebuffer, and the pool of GPU buffers.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/opengles30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/opengles30/RenderTextureGLES30.h"
#include "Runtime/GfxDevice/opengles30/UtilsGLES30.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestBackBuffer.h"
#include "tests/Support/ConsoleCapture.h"
#include "tests/Support/LogCapture.h"

namespace
{
// One context serves the whole suite. It stays null when none could be created, and SetUp then
// fails each test with a message.
GLESTestBackBuffer* s_BackBuffer = nullptr;

// The context is shared, while the GL function table, the global framebuffer manager and the
// framebuffer binding are set up or cleaned around each test. A test that changes other context
// state has to put it back itself.
class GLES30Resources : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_BackBuffer = new GLESTestBackBuffer;
        // A failed context is deleted at once and the pointer cleared, so that SetUp can tell from
        // the pointer alone.
        if (!s_BackBuffer->CreateContext(3))
        {
            delete s_BackBuffer;
            s_BackBuffer = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        if (s_BackBuffer != nullptr)
            s_BackBuffer->Destroy();
        delete s_BackBuffer;
        s_BackBuffer = nullptr;
    }
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may use the
        // context without checking it.
        ASSERT_NE(nullptr, s_BackBuffer) << "no OpenGL ES 3 context from EGL";
        // Fills gGL afresh, so an entry replaced by an earlier test does not carry over.
        LoadGLFunctions();
        s_Invalidated.clear();
    }
    void TearDown() override
    {
        // Some tests go through the global manager. Without this its framebuffers, keyed by
        // surfaces that are gone by now, would be met by the next test.
        DestroyFramebufferObjectManagerGLES30();
        RestoreGLFunctions();
        gGL.BindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // The query works on the bound framebuffer, not on a name, so the framebuffer is bound for it
    // and the earlier binding restored. GL_NONE means that nothing is attached at that point.
    static GLint AttachmentType(GLuint framebuffer, GLenum attachment)
    {
        GLint previous = 0;
        gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        gGL.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        GLint type = GL_NONE;
        gGL.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                                &type);
        gGL.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return type;
    }

    // Static because a GL entry point is a plain function pointer and has no object to write to.
    static std::vector<GLenum> s_Invalidated;
    // Has the signature of glInvalidateFramebuffer and takes its place in gGL, so nothing reaches
    // the driver. The list is copied, since the caller's array need not last beyond the call.
    static void GL_APIENTRY RecordInvalidate(GLenum, GLsizei count, const GLenum* attachments)
    {
        s_Invalidated.assign(attachments, attachments + count);
    }
};
std::vector<GLenum> GLES30Resources::s_Invalidated;

// Makes a square, single-sample renderbuffer. The caller owns it; attachment keys hold the bare
// pointer.
std::unique_ptr<RenderBufferGLES30> Renderbuffer(unsigned format, int size = 16)
{
    return std::make_unique<RenderBufferGLES30>(format, size, size, 1, 0);
}
} // namespace

TEST_F(GLES30Resources, OneFramebufferPerAttachmentSetAndFace)
{
    FramebufferObjectManagerGLES30 manager;
    auto color = Renderbuffer(GL_RGBA8);
    auto depth = Renderbuffer(GL_DEPTH24_STENCIL8);
    FramebufferAttachmentsGLES30 key;
    key.colorCount = 1;
    key.color[0] = color.get();
    key.depth = depth.get();
    FramebufferObjectGLES30* first = manager.GetFramebufferObject(key);
    EXPECT_EQ(first, manager.GetFramebufferObject(key));
    // Nothing but the face changes, and this alone asks for a second framebuffer with the same
    // attachments.
    key.face = 2;
    FramebufferObjectGLES30* otherFace = manager.GetFramebufferObject(key);
    EXPECT_NE(first, otherFace);
    EXPECT_EQ(2u, manager.GetFramebufferCount());
    EXPECT_NE(0u, first->GetName());
    // A slot past the count does not make another set.
    key.face = -1;
    auto unused = Renderbuffer(GL_RGBA8);
    key.color[1] = unused.get();
    // The count is still 1, so the second slot is ignored, and face -1 is what a new key starts
    // with. Together they make the key equal to the first one.
    EXPECT_EQ(first, manager.GetFramebufferObject(key));
}

TEST_F(GLES30Resources, SurfacesAttachWhatTheyHold)
{
    struct Case
    {
        const char* name;
        // A dummy surface fills the colour slot of the key but attaches nothing, so the driver
        // reports GL_NONE there.
        bool dummyColor;
        unsigned depthFormat;
        GLint colorType, depthType, stencilType;
    };
    const Case cases[] = {
        {"dummy colour, packed depth", true, GL_DEPTH24_STENCIL8, GL_NONE, GL_RENDERBUFFER, GL_RENDERBUFFER},
        {"renderbuffer colour, packed depth", false, GL_DEPTH24_STENCIL8, GL_RENDERBUFFER, GL_RENDERBUFFER,
         GL_RENDERBUFFER},
        {"renderbuffer colour, depth 16", false, GL_DEPTH_COMPONENT16, GL_RENDERBUFFER, GL_RENDERBUFFER, GL_NONE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new manager for each case, so that no framebuffer of an earlier case is handed out
        // again.
        FramebufferObjectManagerGLES30 manager;
        DummyRenderSurfaceGLES30 dummy(GL_RGBA8, 16, 16);
        auto color = Renderbuffer(GL_RGBA8);
        auto depth = Renderbuffer(c.depthFormat);
        FramebufferAttachmentsGLES30 key;
        key.colorCount = 1;
        // The cast gives both branches the base class pointer; without it they would have
        // different types.
        key.color[0] = c.dummyColor ? static_cast<RenderSurfaceGLES30*>(&dummy) : color.get();
        key.depth = depth.get();
        const GLuint name = manager.GetFramebufferObject(key)->GetName();
        EXPECT_EQ(c.colorType, AttachmentType(name, GL_COLOR_ATTACHMENT0));
        EXPECT_EQ(c.depthType, AttachmentType(name, GL_DEPTH_ATTACHMENT));
        // A packed format has to be attached at the depth and the stencil point; depth 16 has no
        // stencil bits and leaves the second one empty.
        EXPECT_EQ(c.stencilType, AttachmentType(name, GL_STENCIL_ATTACHMENT));
    }
}

TEST_F(GLES30Resources, IncompleteFramebufferIsReportedAndKept)
{
    LogCapture log;
    FramebufferObjectManagerGLES30 manager;
    // A depth format cannot be a colour attachment.
    auto depthAsColor = Renderbuffer(GL_DEPTH_COMPONENT16);
    FramebufferAttachmentsGLES30 key;
    key.colorCount = 1;
    key.color[0] = depthAsColor.get();
    FramebufferObjectGLES30* object = manager.GetFramebufferObject(key);
    EXPECT_EQ(1, LogCapture::Count("Framebuffer is not complete: INCOMPLETE_ATTACHMENT")) << LogCapture::All();
    // The incomplete framebuffer is kept like any other. Making it anew on each request would
    // repeat the check and the message.
    EXPECT_EQ(object, manager.GetFramebufferObject(key));
    // Searches for the shorter text, so that a second report with another status would be counted
    // too.
    EXPECT_EQ(1, LogCapture::Count("Framebuffer is not complete")) << "reported once, when made";
}

TEST_F(GLES30Resources, BindingInvalidatesPendingDiscards)
{
    struct Case
    {
        const char* name;
        unsigned externalName; // 0: the system framebuffer
        // OpenGL ES names the buffers of framebuffer 0 GL_COLOR, GL_DEPTH and GL_STENCIL, and
        // those of a framebuffer object by attachment point. The wrong set is a GL error, so the
        // back end has to choose by framebuffer.
        std::vector<GLenum> expected;
    };
    const Case cases[] = {
        {"system framebuffer", 0, {GL_COLOR, GL_DEPTH, GL_STENCIL}},
        {"framebuffer object",
         FramebufferObjectManagerGLES30::kMakeName,
         {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FramebufferObjectManagerGLES30 manager;
        auto color = Renderbuffer(GL_RGBA8);
        auto depth = Renderbuffer(GL_DEPTH24_STENCIL8);
        FramebufferAttachmentsGLES30 key;
        key.colorCount = 1;
        key.color[0] = color.get();
        key.depth = depth.get();
        // kMakeName asks the manager for a framebuffer of its own; any other value, 0 included, is
        // taken as the name of one that already exists.
        FramebufferObjectGLES30* object = manager.GetFramebufferObject(key, c.externalName);
        gGL.InvalidateFramebuffer = &RecordInvalidate;
        color->surfaceFlags |= RenderSurfaceGLES30::kDiscardPending;
        // A single flag on the depth surface gives two entries in the list, depth and stencil,
        // because its format is packed.
        depth->surfaceFlags |= RenderSurfaceGLES30::kDiscardPending;
        s_Invalidated.clear();
        // The bind acts on the marks and clears them. If they stayed set, a later bind would throw
        // away what had been drawn since.
        BindFramebufferObjectGLES30(object);
        EXPECT_EQ(c.expected, s_Invalidated);
        EXPECT_EQ(0u, color->surfaceFlags & RenderSurfaceGLES30::kDiscardPending);
        EXPECT_EQ(0u, depth->surfaceFlags & RenderSurfaceGLES30::kDiscardPending);
        // Consumed: the next bind invalidates nothing.
        s_Invalidated.clear();
        BindFramebufferObjectGLES30(object);
        EXPECT_TRUE(s_Invalidated.empty());
        // Puts the driver's own function back before the manager goes and the next case begins.
        LoadGLFunctions();
    }
}

TEST_F(GLES30Resources, RegisteringAPairAlreadyUsedKeepsItsFramebuffer)
{
    auto color = Renderbuffer(GL_RGBA8);
    auto depth = Renderbuffer(GL_DEPTH24_STENCIL8);
    FramebufferAttachmentsGLES30 key;
    key.colorCount = 1;
    key.color[0] = color.get();
    key.depth = depth.get();
    // Made through the global manager, because the registration below takes no manager and has to
    // find this pair there.
    FramebufferObjectGLES30* made = GetFramebufferObjectManagerGLES30().GetFramebufferObject(key);
    const GLuint name = made->GetName();
    // The pair is known already, so 4242 is not taken over. No framebuffer of that name was
    // created here, and using it would break the one that works.
    EXPECT_EQ(made, internal::RegisterExternalFBOGLES30(color.get(), depth.get(), 4242));
    EXPECT_EQ(name, made->GetName());
}

TEST_F(GLES30Resources, ContextLossForgetsObjectsWithoutDeletingThem)
{
    FramebufferObjectManagerGLES30 manager;
    auto color = Renderbuffer(GL_RGBA8);
    FramebufferAttachmentsGLES30 key;
    key.colorCount = 1;
    key.color[0] = color.get();
    manager.GetFramebufferObject(key);
    GetResolveFramebufferObjectGLES30(manager, GL_RGBA8, GL_DEPTH24_STENCIL8, 8, 8);
    // Both belong to the resolve framebuffer, one for colour and one for depth. The renderbuffer
    // made by the test is not the manager's and is not counted.
    ASSERT_EQ(2u, manager.GetRenderBufferCount());
    // The shell's framebuffer of the new context, handed in before the device reloads.
    auto shellColor = Renderbuffer(GL_RGBA8);
    FramebufferAttachmentsGLES30 shellKey;
    shellKey.colorCount = 1;
    shellKey.color[0] = shellColor.get();
    FramebufferObjectGLES30* shell = manager.GetFramebufferObject(shellKey, 77);
    SetGLCallCounting(true);
    ResetGLCallCounts();
    // The old names died with their context. Deleting them now could hit objects of the new
    // context that happen to have the same numbers.
    manager.InvalidateObjects();
    EXPECT_EQ(0u, GetGLCallCount(kGL_DeleteFramebuffers));
    EXPECT_EQ(0u, GetGLCallCount(kGL_DeleteRenderbuffers));
    // Three were known before: the plain one, the resolve one and the shell's. The first two had
    // names made by the manager and are forgotten.
    EXPECT_EQ(1u, manager.GetFramebufferCount()) << "only the shell's stays";
    // Found by its attachments alone, with no name given, and still carrying the 77 it was handed
    // in with.
    EXPECT_EQ(shell, manager.GetFramebufferObject(shellKey));
    EXPECT_EQ(77u, shell->GetName());
    ResetGLCallCounts();
    // Name 77 came from outside, so the manager drops its object but leaves the GL framebuffer to
    // its owner.
    manager.Clear();
    EXPECT_EQ(0u, GetGLCallCount(kGL_DeleteFramebuffers)) << "the shell deletes its own";
    EXPECT_EQ(0u, manager.GetRenderBufferCount());
    SetGLCallCounting(false);
}

TEST_F(GLES30Resources, ResolveFramebuffersShareScratchRenderbuffers)
{
    FramebufferObjectManagerGLES30 manager;
    // A depth format of 0 asks for a framebuffer with colour alone.
    FramebufferObjectGLES30* colorOnly = GetResolveFramebufferObjectGLES30(manager, GL_RGBA8, 0, 32, 16);
    EXPECT_EQ(colorOnly, GetResolveFramebufferObjectGLES30(manager, GL_RGBA8, 0, 32, 16));
    FramebufferObjectGLES30* both = GetResolveFramebufferObjectGLES30(manager, GL_RGBA8, GL_DEPTH24_STENCIL8, 32, 16);
    EXPECT_NE(colorOnly, both);
    // The scratch renderbuffer is found by format and size, so both framebuffers draw into the
    // same one. Nothing left in it can be relied on once another resolve has used it.
    EXPECT_EQ(colorOnly->GetColorAttachment(0), both->GetColorAttachment(0));
    // One colour and one depth renderbuffer serve both framebuffers; without sharing there would
    // be three.
    EXPECT_EQ(2u, manager.GetRenderBufferCount());
}

TEST_F(GLES30Resources, DefaultFramebufferColourFormatFromItsBits)
{
    struct Case
    {
        unsigned storage;
        unsigned expected;
    };
    for (const Case& c : {Case{GL_RGBA8, GL_RGBA8}, Case{GL_RGB8, GL_RGB8}})
    {
        SCOPED_TRACE(c.storage);
        FramebufferObjectManagerGLES30 manager;
        auto color = Renderbuffer(c.storage);
        FramebufferAttachmentsGLES30 key;
        key.colorCount = 1;
        key.color[0] = color.get();
        // The format query takes no argument and judges what is bound, so the framebuffer has to
        // be bound first. The two storages differ in whether they have alpha bits.
        BindFramebufferObjectGLES30(manager.GetFramebufferObject(key));
        EXPECT_EQ(c.expected, GetDefaultFramebufferColorFormatGLES30());
    }
}

TEST_F(GLES30Resources, FormatHelpers)
{
    EXPECT_EQ(static_cast<unsigned>(GL_RGBA8), GetColorFormatGLES30(kRTFormatARGB32));
    // Depth is no colour format, and 0 says so.
    EXPECT_EQ(0u, GetColorFormatGLES30(kRTFormatDepth));
    EXPECT_EQ(static_cast<unsigned>(GL_RGB565), GetColorFormatGLES30(static_cast<RenderTextureFormat>(4)));
    EXPECT_EQ(static_cast<unsigned>(GL_R32I), GetColorFormatGLES30(static_cast<RenderTextureFormat>(19)));
    EXPECT_EQ(static_cast<unsigned>(GL_RGBA8), GetColorFormatGLES30(static_cast<RenderTextureFormat>(20)));
    // Without depth the stencil alone remains, so the result is still a format and not 0.
    EXPECT_EQ(static_cast<unsigned>(GL_STENCIL_INDEX8), GetDepthStencilFormatGLES30(kDepthFormatNone));
    // Sixteen bits of depth become 24 here, as OpenGL ES 3.0 has no packed format with 16-bit
    // depth and a stencil.
    EXPECT_EQ(static_cast<unsigned>(GL_DEPTH24_STENCIL8), GetDepthStencilFormatGLES30(kDepthFormat16));
    EXPECT_EQ(static_cast<unsigned>(GL_DEPTH_COMPONENT24), GetDepthOnlyFormatGLES30(kDepthFormat24));
    // Format and type come packed in one 64-bit number, and the two accessors take it apart.
    const uint64_t rgb565 = GetTransferFormatGLES30(GL_RGB565);
    EXPECT_EQ(static_cast<unsigned>(GL_RGB), TransferFormatOf(rgb565));
    EXPECT_EQ(static_cast<unsigned>(GL_UNSIGNED_SHORT_5_6_5), TransferTypeOf(rgb565));
    const uint64_t packed = GetTransferFormatGLES30(GL_DEPTH24_STENCIL8);
    EXPECT_EQ(static_cast<unsigned>(GL_DEPTH_STENCIL), TransferFormatOf(packed));
    EXPECT_EQ(static_cast<unsigned>(GL_UNSIGNED_INT_24_8), TransferTypeOf(packed));
    // 0 means that there is no format and type to transfer this storage with.
    EXPECT_EQ(0u, GetTransferFormatGLES30(GL_STENCIL_INDEX8));
}

TEST_F(GLES30Resources, ShellSurfacesBecomeTheDefaultFramebuffer)
{
    // The placeholders exist before the shell has any surfaces. They learn their size when the
    // surfaces arrive, which the checks on width and height show.
    RenderSurfaceBase* colorPlaceholder = CreateBackBufferColorSurfaceGLES3();
    RenderSurfaceBase* depthPlaceholder = CreateBackBufferDepthSurfaceGLES3();
    SetGLCallCounting(true);
    ResetGLCallCounts();
    // The sides differ, so that exchanging width and height would be noticed.
    ASSERT_TRUE(s_BackBuffer->CreateSurfaces(24, 16));
    // The shell's framebuffer serves: the back end makes none of its own.
    EXPECT_EQ(1u, GetGLCallCount(kGL_GenFramebuffers)) << "the shell's own";
    SetGLCallCounting(false);
    FramebufferObjectGLES30* fbo = GetDefaultFramebufferObjectGLES30();
    ASSERT_NE(nullptr, fbo);
    EXPECT_EQ(s_BackBuffer->Framebuffer(), fbo->GetName());
    // The framebuffer is not only known to the back end but already bound, so the drawing below
    // needs no bind of its own.
    GLint bound = 0;
    gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLint>(s_BackBuffer->Framebuffer()), bound);
    EXPECT_EQ(24, colorPlaceholder->width);
    EXPECT_EQ(16, depthPlaceholder->height);
    auto* color = static_cast<RenderSurfaceBase*>(s_BackBuffer->ColorSurface());
    EXPECT_TRUE(color->backBuffer);
    EXPECT_EQ(static_cast<unsigned>(GL_RGBA8), RenderSurfaceGLES30::FromBase(color)->GetInternalFormat());
    EXPECT_EQ(static_cast<unsigned>(GL_DEPTH24_STENCIL8),
              RenderSurfaceGLES30::FromBase(static_cast<RenderSurfaceBase*>(s_BackBuffer->DepthSurface()))
                  ->GetInternalFormat());
    // Drawing into it reaches the layer.
    gGL.Viewport(0, 0, 24, 16);
    gGL.ClearColor(0.0F, 1.0F, 0.0F, 1.0F);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(s_BackBuffer->Present());
    const CAEAGLLayer::Frame& frame = s_BackBuffer->LastFrame();
    ASSERT_EQ(24, frame.width);
    // Byte 1 is green, the one channel besides alpha that the clear sets to full.
    EXPECT_EQ(255, frame.pixel(5, 5)[1]);
    EXPECT_EQ(0, frame.pixel(5, 5)[0]);
    s_BackBuffer->DestroySurfaces();
    // Once the surfaces are gone the default framebuffer has to be null, or the back end would go
    // on using a framebuffer that its owner has deleted.
    EXPECT_EQ(nullptr, GetDefaultFramebufferObjectGLES30());
    // The placeholders were made by this test and outlive the shell's surfaces, so they are
    // destroyed separately.
    DestroyBackBufferSurfaceGLES3(colorPlaceholder);
    DestroyBackBufferSurfaceGLES3(depthPlaceholder);
}

// ---- the buffer pool -------------------------------------------------------------------------

TEST_F(GLES30Resources, AcquireTakesTheSmallestFreeBufferUnderTwiceTheSize)
{
    struct Case
    {
        const char* name;
        std::vector<int> freeSizes;
        int expected; // 0: a new buffer
    };
    // The request is for 1,000 bytes, so a free buffer serves from 1,000 up to below 2,000. 900 is
    // too small and 2,500 would waste too much; in the second case a new buffer is made although
    // one is free.
    const Case cases[] = {
        {"900, 1,500 and 2,500 free", {900, 1500, 2500}, 1500},
        {"only 2,500 free", {2500}, 0},
        {"exactly the size", {1000}, 1000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BufferManagerGLES30 manager;
        // Far from frame 0, so a buffer never drawn from is free at once.
        for (int i = 0; i < 3; ++i)
            manager.AdvanceFrame();
        std::vector<DataBufferGLES30*> made;
        // All are acquired before any is released, so a buffer just handed back cannot serve the
        // next size.
        for (int size : c.freeSizes)
            made.push_back(manager.AcquireBuffer(size, DataBufferGLES30::kBufferUsageDynamicVertices));
        for (DataBufferGLES30* buffer : made)
            buffer->Release();
        // Makes sure that the buffers are free and not waiting, or the choice below would be made
        // from an empty pool.
        ASSERT_EQ(c.freeSizes.size(), manager.GetFreeCount(DataBufferGLES30::kBufferUsageDynamicVertices));
        DataBufferGLES30* got = manager.AcquireBuffer(1000, DataBufferGLES30::kBufferUsageDynamicVertices);
        if (c.expected == 0)
        {
            EXPECT_EQ(made.end(), std::find(made.begin(), made.end(), got));
            EXPECT_EQ(1000, got->GetSize());
        }
        else
            EXPECT_EQ(c.expected, got->GetSize());
        // Another usage's free buffers are never taken.
        DataBufferGLES30* indices = manager.AcquireBuffer(1000, DataBufferGLES30::kBufferUsageDynamicIndices);
        EXPECT_EQ(made.end(), std::find(made.begin(), made.end(), indices));
        got->Release();
        indices->Release();
    }
}

// Once every buffer has been handed back once (each handing back of a buffer never pooled before
// makes its node of the free set), taking them again and handing them back allocates nothing.
TEST_F(GLES30Resources, BuffersTakenFromThePoolAndHandedBackMakeNoAllocation)
{
    BufferManagerGLES30 manager;
    for (int i = 0; i < 3; ++i)
        manager.AdvanceFrame();
    std::vector<DataBufferGLES30*> buffers;
    // The sizes run from 1,000 to 2,100 in steps of 100, so several of them lie within reach of a
    // smaller request.
    for (int i = 0; i < 12; ++i)
        buffers.push_back(manager.AcquireBuffer(1000 + 100 * i, DataBufferGLES30::kBufferUsageDynamicVertices));
    for (DataBufferGLES30* buffer : buffers)
        buffer->Release();
    // Taken after the first handing back, whose allocations are expected.
    const uint64_t before = GetMemoryManager().GetAllocationCallCount();
    for (int round = 0; round < 3; ++round)
    {
        // The requests go up in size. Each finds its exact size as the smallest that fits, so the
        // next one still has its own and no new buffer is made. The vector's slots are
        // overwritten, so it does not allocate either.
        for (size_t i = 0; i < buffers.size(); ++i)
            buffers[i] = manager.AcquireBuffer(1000 + 100 * int(i), DataBufferGLES30::kBufferUsageDynamicVertices);
        for (DataBufferGLES30* buffer : buffers)
            buffer->Release();
    }
    EXPECT_EQ(0u, GetMemoryManager().GetAllocationCallCount() - before);
    EXPECT_EQ(buffers.size(), manager.GetFreeCount(DataBufferGLES30::kBufferUsageDynamicVertices));
}

TEST_F(GLES30Resources, ABufferDrawnFromWaitsTwoFramesBeforeReuse)
{
    BufferManagerGLES30 manager;
    // Moves away from frame 0, so that the age of the buffer is counted from the draw below.
    for (int i = 0; i < 5; ++i)
        manager.AdvanceFrame();
    DataBufferGLES30* buffer = manager.AcquireBuffer(512, DataBufferGLES30::kBufferUsageStaticIndices);
    // Records the current frame as the last one drawn from. The stall check and the wait in the
    // pool both go by it.
    buffer->RecordRender();
    EXPECT_TRUE(BufferUpdateCausesStallGLES30(buffer));
    buffer->Release();
    // The GPU may still be reading the buffer, so it is held back as pending and does not go to
    // the free set.
    EXPECT_EQ(1u, manager.GetPendingCount());
    DataBufferGLES30* other = manager.AcquireBuffer(512, DataBufferGLES30::kBufferUsageStaticIndices);
    EXPECT_NE(buffer, other) << "same frame";
    manager.AdvanceFrame();
    EXPECT_EQ(1u, manager.GetPendingCount()) << "one frame later";
    manager.AdvanceFrame();
    // Drawn from in frame n, the buffer becomes free in frame n + 2.
    EXPECT_EQ(0u, manager.GetPendingCount());
    EXPECT_FALSE(BufferUpdateCausesStallGLES30(buffer));
    // The other buffer is still held by the test, so the one released is the only one that can
    // come back.
    EXPECT_EQ(buffer, manager.AcquireBuffer(512, DataBufferGLES30::kBufferUsageStaticIndices));
    buffer->Release();
    other->Release();
}

TEST_F(GLES30Resources, FreeBuffersAgeOutByFramesAndSize)
{
    BufferManagerGLES30 manager;
    // Starts at a round number, so that the ages can be read straight from the frame numbers
    // below.
    while (manager.GetFrameNumber() < 100)
        manager.AdvanceFrame();
    DataBufferGLES30* small = manager.AcquireBuffer(6000, DataBufferGLES30::kBufferUsageStaticVertices);
    DataBufferGLES30* large = manager.AcquireBuffer(300000, DataBufferGLES30::kBufferUsageStaticVertices);
    // Both are marked as drawn from in frame 100, which makes size the only difference between
    // them.
    small->RecordRender();
    large->RecordRender();
    small->Release();
    large->Release();
    while (manager.GetFrameNumber() < 110)
        manager.AdvanceFrame();
    // 10 frames + 50 for its size: the large one is gone at the first prune.
    EXPECT_EQ(1u, manager.GetFreeCount(DataBufferGLES30::kBufferUsageStaticVertices));
    // At frame 150 the small buffer has waited 50 frames and gets 1 for its size. 51 is below the
    // limit of 59, so it stays.
    while (manager.GetFrameNumber() < 150)
        manager.AdvanceFrame();
    EXPECT_EQ(1u, manager.GetFreeCount(DataBufferGLES30::kBufferUsageStaticVertices)) << "50 + 1 < 59 at 150";
    // Counting starts when the large buffer is already gone, so the one deletion expected is that
    // of the small one.
    SetGLCallCounting(true);
    ResetGLCallCounts();
    while (manager.GetFrameNumber() < 160)
        manager.AdvanceFrame();
    EXPECT_EQ(0u, manager.GetFreeCount(DataBufferGLES30::kBufferUsageStaticVertices)) << "60 + 1 >= 59 at 160";
    EXPECT_EQ(1u, GetGLCallCount(kGL_DeleteBuffers));
    SetGLCallCounting(false);
}

TEST_F(GLES30Resources, ContextLossDisownsPooledBuffers)
{
    BufferManagerGLES30 manager;
    // Far enough from frame 0 for a buffer that was never drawn from to be free at once, which the
    // second buffer below relies on.
    for (int i = 0; i < 3; ++i)
        manager.AdvanceFrame();
    // Drawn from just before its release, it waits as pending. The next one is never drawn from
    // and goes to the free set, so both places have something to lose.
    DataBufferGLES30* rendered = manager.AcquireBuffer(64, DataBufferGLES30::kBufferUsageDynamicIndices);
    rendered->RecordRender();
    rendered->Release();
    manager.AcquireBuffer(64, DataBufferGLES30::kBufferUsageStaticVertices)->Release();
    ASSERT_EQ(1u, manager.GetPendingCount());
    SetGLCallCounting(true);
    ResetGLCallCounts();
    manager.InvalidateAll();
    // The names belonged to the lost context and must not be deleted in the new one, so the
    // buffers are dropped without a GL call.
    EXPECT_EQ(0u, GetGLCallCount(kGL_DeleteBuffers));
    EXPECT_EQ(0u, manager.GetPendingCount());
    EXPECT_EQ(0u, manager.GetFreeCount(DataBufferGLES30::kBufferUsageStaticVertices));
    SetGLCallCounting(false);
}

TEST_F(GLES30Resources, UploadsAndMapsReachTheBuffer)
{
    BufferManagerGLES30 manager;
    DataBufferGLES30* buffer = manager.AcquireBuffer(16, DataBufferGLES30::kBufferUsageDynamicVertices);
    // Acquiring gives a buffer with a size but no storage yet. The first upload makes it.
    EXPECT_FALSE(buffer->IsStorageMade());
    const uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Writes 8 bytes at offset 4. The storage still has to be made at the full 16 bytes, not at
    // the 8 being written.
    buffer->Upload(4, 8, bytes);
    EXPECT_TRUE(buffer->IsStorageMade());
    EXPECT_EQ(16, buffer->GetSize());
    auto* mapped = static_cast<const uint8_t*>(buffer->Map(0, 16, GL_MAP_READ_BIT));
    ASSERT_NE(nullptr, mapped);
    EXPECT_EQ(0, mapped[0]);
    // The source is read from its start: its first byte lands at offset 4 and its eighth at offset
    // 11.
    EXPECT_EQ(1, mapped[4]);
    EXPECT_EQ(8, mapped[11]);
    // The pointer is no longer valid after this, so the bytes are checked before it.
    buffer->Unmap();
    buffer->Release();
}

TEST_F(GLES30Resources, TheProfilerSeesEachStoreAtItsSize)
{
    // Stores of one buffer in turn, and the profiler's total of GPU memory after each.
    BufferManagerGLES30 manager;
    // The total is shared by the whole process, so the test looks at differences from this value.
    const int64_t before = MemoryManager::m_RegisteredGfxDriverMemory;
    DataBufferGLES30* buffer = manager.AcquireBuffer(1000, DataBufferGLES30::kBufferUsageDynamicVertices);
    // Repeating a size must not count the store twice, and going from 1,000 to 400 has to take the
    // old size off. Added up without that, the third store would give 2,400.
    const std::pair<int, int64_t> stores[] = {{1000, 1000}, {1000, 1000}, {400, 400}, {400, 400}, {2000, 2000}};
    for (const auto& [size, registered] : stores)
    {
        buffer->RecreateStorage(size);
        EXPECT_EQ(registered, MemoryManager::m_RegisteredGfxDriverMemory - before) << size;
    }
    buffer->Release();
    // Releasing hands the buffer back to the pool, where it keeps its storage. Deleting it is what
    // takes its size off the total.
    manager.DeleteAll();
    EXPECT_EQ(before, MemoryManager::m_RegisteredGfxDriverMemory) << "deleted with its name";
}

TEST_F(GLES30Resources, AnInvalidUsageFallsBackToACopyBuffer)
{
    ConsoleCapture console;
    BufferManagerGLES30 manager;
    // 9 is not a known usage. The target and the usage hint are looked up separately, so each
    // reports the number and falls back on its own.
    DataBufferGLES30* buffer = manager.AcquireBuffer(32, static_cast<DataBufferGLES30::BufferUsage>(9));
    EXPECT_TRUE(console.Contains("ERROR: Invalid DataBufferGLES30 binding: 9")) << console.Text();
    EXPECT_TRUE(console.Contains("ERROR: Invalid DataBufferGLES30 usage: 9")) << console.Text();
    EXPECT_EQ(static_cast<unsigned>(GL_COPY_WRITE_BUFFER), buffer->GetTarget());
    EXPECT_EQ(static_cast<unsigned>(GL_DYNAMIC_DRAW), buffer->GetGLUsage());
    // Shows that the fallback works as a buffer: the driver accepts the target and the hint when
    // storage is made.
    buffer->RecreateStorage(32);
    EXPECT_TRUE(buffer->IsStorageMade());
    buffer->Release();
}
