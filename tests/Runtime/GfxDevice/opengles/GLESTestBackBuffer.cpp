/*
 * Builds a layer-backed framebuffer and lends its renderbuffers to a back end, which wraps them in
 * surface records. CreateContext has to come first, since it loads the GL table that
 * CreateSurfaces draws on, and Present needs both. Teardown runs the other way: records, GL names,
 * then context. Losing the context replaces everything in one call and raises two flags that
 * HandleInvalidState later clears.
 */
#include "tests/Runtime/GfxDevice/opengles/GLESTestBackBuffer.h"

#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// Shared by all instances, because the functions that report them are static.
bool s_Lost = false;
bool s_ReloadPending = false;
} // namespace

bool GLESTestBackBuffer::CreateContext(int api)
{
    m_API = api;
    if (!uikit::IsEGLAvailable())
        return false;
    m_Context = EAGLContext::create(api == 2 ? kEAGLRenderingAPIOpenGLES2 : kEAGLRenderingAPIOpenGLES3);
    if (!m_Context || !EAGLContext::setCurrentContext(m_Context))
        return false;
    LoadGLFunctions();
    return true;
}

bool GLESTestBackBuffer::CreateSurfaces(int width, int height)
{
    // The layer is kept across DestroySurfaces and LoseContext, so new surfaces reuse it; only
    // Destroy lets it go.
    if (!m_Layer)
        m_Layer = std::make_shared<CAEAGLLayer>();
    m_Layer->setBounds(CGRect{{0, 0}, {static_cast<CGFloat>(width), static_cast<CGFloat>(height)}});
    m_Layer->setContentsScale(1.0);
    m_Layer->setDrawableProperties({{kEAGLDrawablePropertyColorFormat, std::string(kEAGLColorFormatRGBA8)},
                                    {kEAGLDrawablePropertyRetainedBacking, false}});
    gGL.GenRenderbuffers(1, &m_ColorBuffer);
    gGL.BindRenderbuffer(GL_RENDERBUFFER, m_ColorBuffer);
    if (!m_Context->renderbufferStorage(GL_RENDERBUFFER, m_Layer.get()))
        return false;
    // The depth buffer must match the colour storage, so its size comes from what the layer
    // allocated, not from the arguments.
    m_Width = m_Layer->storageWidth();
    m_Height = m_Layer->storageHeight();
    gGL.GenRenderbuffers(1, &m_DepthBuffer);
    gGL.BindRenderbuffer(GL_RENDERBUFFER, m_DepthBuffer);
    gGL.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_Width, m_Height);
    gGL.GenFramebuffers(1, &m_Framebuffer);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_ColorBuffer);
    gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_DepthBuffer);
    gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_DepthBuffer);
    if (gGL.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    gGL.BindRenderbuffer(GL_RENDERBUFFER, m_ColorBuffer);
    testbackend::HandOver(m_ColorBuffer, m_DepthBuffer, m_Framebuffer, m_Width, m_Height, &m_ColorSurface,
                          &m_DepthSurface);
    return true;
}

void GLESTestBackBuffer::DestroySurfaces()
{
    // Ownership of the renderbuffer names depends on the back end: they are deleted here only if
    // releasing the records did not already do so.
    const bool deletedWithRecords = testbackend::Release(m_ColorSurface, m_DepthSurface);
    m_ColorSurface = m_DepthSurface = nullptr;
    // The table entry can be null when no context was ever made and the GL table was not loaded.
    if (!deletedWithRecords && gGL.DeleteRenderbuffers != nullptr)
    {
        const GLuint names[2] = {m_ColorBuffer, m_DepthBuffer};
        gGL.DeleteRenderbuffers(2, names);
    }
    if (m_Framebuffer != 0 && gGL.DeleteFramebuffers != nullptr)
        gGL.DeleteFramebuffers(1, &m_Framebuffer);
    m_Framebuffer = m_ColorBuffer = m_DepthBuffer = 0;
}

void GLESTestBackBuffer::Destroy()
{
    // Has to run while the context is still current, or the GL names could not be deleted.
    DestroySurfaces();
    EAGLContext::setCurrentContext(nullptr);
    m_Context.reset();
    m_Layer.reset();
    s_Lost = false;
    s_ReloadPending = false;
}

bool GLESTestBackBuffer::LoseContext()
{
    // Every GL object dies with the context: the surface records go without their names (with no
    // context current, the GL calls of their release reach nothing).
    testbackend::Disown(m_ColorSurface, m_DepthSurface);
    EAGLContext::setCurrentContext(nullptr);
    m_Context.reset();
    testbackend::Release(m_ColorSurface, m_DepthSurface);
    m_ColorSurface = m_DepthSurface = nullptr;
    m_Framebuffer = m_ColorBuffer = m_DepthBuffer = 0;
    s_Lost = true;
    s_ReloadPending = true;
    // The API and size survive the loss in the members, so the replacements match what was there
    // before.
    return CreateContext(m_API) && CreateSurfaces(m_Width, m_Height);
}

bool GLESTestBackBuffer::Present()
{
    // As the player's shell does, the present leaves the shell's framebuffer bound (it binds it
    // to discard its depth), whatever the device had bound.
    gGL.BindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    gGL.BindRenderbuffer(GL_RENDERBUFFER, m_ColorBuffer);
    return m_Context->presentRenderbuffer(GL_RENDERBUFFER);
}

bool GLESTestBackBuffer::IsValid()
{
    return !s_Lost;
}

bool GLESTestBackBuffer::HandleInvalidState(bool* reload)
{
    *reload = s_ReloadPending;
    // Cleared once reported, so a second call after the same loss asks for no reload.
    s_ReloadPending = false;
    s_Lost = false;
    return true;
}
