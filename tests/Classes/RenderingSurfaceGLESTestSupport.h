#pragma once
// The main display's OpenGL ES surface on Mesa for the surface tests of each context version: a
// 64 × 48 layer whose surface the display manager rebuilds through the OpenGL ES surface table,
// the system frame buffer copies recorded as they reach the driver, and a cleared engine frame
// presented.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Classes/RenderingSurfaceGLES.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace surfacetest
{
inline constexpr int kWidth = 64;
inline constexpr int kHeight = 48;

struct Blit
{
    GLint srcWidth, srcHeight, dstWidth, dstHeight;
    GLenum filter;
};
inline std::vector<Blit> gBlits;
inline void(GL_APIENTRY* gDriverBlit)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                                      GLenum) = nullptr;

inline void GL_APIENTRY RecordingBlit(GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1,
                                      GLint dy1, GLbitfield mask, GLenum filter)
{
    gBlits.push_back({sx1 - sx0, sy1 - sy0, dx1 - dx0, dy1 - dy0, filter});
    gDriverBlit(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter);
}

// A main display whose surface lies on a 64 × 48 layer with a context of the given interface;
// the display manager rebuilds it through the OpenGL ES surface table.
class SurfaceGLESTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetShell();
        if (!uikit::IsEGLAvailable())
            GTEST_SKIP() << "no EGL";
    }

    void Make(int api)
    {
        m_Context = EAGLContext::create(static_cast<EAGLRenderingAPI>(api));
        ASSERT_TRUE(m_Context);
        EAGLContext::setCurrentContext(m_Context);
        LoadGLFunctions();
        gDriverBlit = gGL.BlitFramebuffer;
        gGL.BlitFramebuffer = &RecordingBlit;
        gBlits.clear();
        InitRenderingGLES(api);
        InitializeDisplays(kWidth, kHeight);
        auto layer = std::make_shared<CAEAGLLayer>();
        layer->setBounds(CGRectMake(0, 0, kWidth, kHeight));
        auto* surface = new KestoDisplaySurfaceGLES();
        surface->eaglLayer = layer;
        surface->eaglContext = CreateContext(m_Context);
        surface->api = api;
        GetMainDisplay()->surface = surface;
        SetDisplaySurfaceInterface(&GetDisplaySurfaceInterfaceGLES());
    }

    void TearDown() override
    {
        if (!m_Context)
            return;
        EAGLContext::setCurrentContext(m_Context);
        InitializeDisplays(kWidth, kHeight); // releases the surface
        SetDisplaySurfaceInterface(nullptr);
        gGL.BlitFramebuffer = gDriverBlit;
        EAGLContext::setCurrentContext(nullptr);
        m_Context.reset();
        supportsDiscard = supportsMSAA = supportsPackedDepthStencil = false;
    }

    static void Request(int samples, int width, int height, bool depth24 = true, bool color32 = true)
    {
        RenderingSurfaceParams params;
        params.msaaSampleCount = samples;
        params.renderWidth = width;
        params.renderHeight = height;
        params.use24bitDepth = depth24;
        params.use32bitColor = color32;
        RecreateDisplaySurface(GetMainDisplay(), params);
    }

    static KestoDisplaySurfaceGLES& Surface()
    {
        return *static_cast<KestoDisplaySurfaceGLES*>(GetMainDisplay()->surface);
    }

    // Clears what the engine renders into, as a frame of the engine would, and presents it.
    static const CAEAGLLayer::Frame& ClearAndPresent(float r, float g, float b)
    {
        KestoDisplaySurfaceGLES& s = Surface();
        EAGLContextSetCurrentAutoRestore guard(s.eaglContext);
        const unsigned engine = s.msaaFramebuffer != 0     ? s.msaaFramebuffer
                                : s.targetFramebuffer != 0 ? s.targetFramebuffer
                                                           : s.systemFramebuffer;
        gGL.BindFramebuffer(GL_FRAMEBUFFER, engine);
        gGL.Viewport(0, 0, static_cast<GLsizei>(s.targetWidth), static_cast<GLsizei>(s.targetHeight));
        gGL.ClearColor(r, g, b, 1.0F);
        gGL.Clear(GL_COLOR_BUFFER_BIT);
        PresentDisplay(GetMainDisplay());
        return s.eaglLayer->lastPresentedFrame();
    }

    std::shared_ptr<EAGLContext> m_Context;
};
} // namespace surfacetest
