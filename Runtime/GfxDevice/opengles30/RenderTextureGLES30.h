#pragma once
// Render surfaces of the OpenGL ES 3.0 back end and the manager of its framebuffer objects.
//
// A surface is a small object that knows how to attach itself to the framebuffer being built
// (2D or cube texture, renderbuffer, six renderbuffers for a cube, or a dummy with no storage);
// the render-surface handle points at its RenderSurfaceBase part. The manager keeps one
// framebuffer object per distinct attachment set and the scratch renderbuffers used to resolve
// multisampled targets. The shell's own framebuffer and surfaces come in through the
// external-surface functions at the end and become the default framebuffer object.
#include <map>

#include "Runtime/GfxDevice/GfxDevice.h" // RenderSurfaceBase, TextureID, CubemapFace

class RenderSurfaceGLES30 : public RenderSurfaceBase
{
public:
    enum Type
    {
        kTypeTexture2D = 0,
        kTypeTextureCube = 1,
        kTypeRenderBuffer = 2,
        kTypeRenderBufferCube = 3,
        kTypeDummy = 4,
    };
    // Bit of the surface flags: the contents may be dropped when the surface is next bound.
    enum
    {
        kDiscardPending = 1
    };

    RenderSurfaceGLES30(Type type, unsigned internalFormat, int width, int height, int samples);
    virtual ~RenderSurfaceGLES30() = default;
    RenderSurfaceGLES30(const RenderSurfaceGLES30&) = delete;
    RenderSurfaceGLES30& operator=(const RenderSurfaceGLES30&) = delete;

    // Called with the framebuffer being built bound to GL_FRAMEBUFFER.
    virtual void AttachColor(int index, CubemapFace face) = 0;
    virtual void AttachDepthStencil(CubemapFace face) = 0;

    Type GetType() const { return m_Type; }
    unsigned GetInternalFormat() const { return m_InternalFormat; }
    unsigned surfaceFlags = 0;

    static RenderSurfaceGLES30* FromBase(RenderSurfaceBase* base) { return static_cast<RenderSurfaceGLES30*>(base); }

private:
    Type m_Type;
    unsigned m_InternalFormat;
};

class RenderTexture2DGLES30 : public RenderSurfaceGLES30
{
public:
    // external: the texture belongs to the shell; nothing is made.
    RenderTexture2DGLES30(TextureID texture, unsigned internalFormat, int width, int height, bool external);
    ~RenderTexture2DGLES30() override;
    void AttachColor(int index, CubemapFace face) override;
    void AttachDepthStencil(CubemapFace face) override;
};

class RenderTextureCubeGLES30 : public RenderSurfaceGLES30
{
public:
    RenderTextureCubeGLES30(TextureID texture, unsigned internalFormat, int width, int height);
    void AttachColor(int index, CubemapFace face) override;
    void AttachDepthStencil(CubemapFace face) override;
};

class RenderBufferGLES30 : public RenderSurfaceGLES30
{
public:
    // renderbuffer 0: one is made with storage for the format and samples.
    RenderBufferGLES30(unsigned internalFormat, int width, int height, int samples, unsigned renderbuffer);
    ~RenderBufferGLES30() override;
    void AttachColor(int index, CubemapFace face) override;
    void AttachDepthStencil(CubemapFace face) override;
    unsigned GetRenderbuffer() const { return m_Renderbuffer; }
    // After a context loss the name died with it.
    void Disown() { m_Renderbuffer = 0; }

private:
    unsigned m_Renderbuffer;
};

class RenderBufferCubeGLES30 : public RenderSurfaceGLES30
{
public:
    RenderBufferCubeGLES30(unsigned internalFormat, int width, int height, int samples);
    ~RenderBufferCubeGLES30() override;
    void AttachColor(int index, CubemapFace face) override;
    void AttachDepthStencil(CubemapFace face) override;

private:
    RenderBufferGLES30* m_Faces[6] = {};
};

class DummyRenderSurfaceGLES30 : public RenderSurfaceGLES30
{
public:
    DummyRenderSurfaceGLES30(unsigned internalFormat, int width, int height)
        : RenderSurfaceGLES30(kTypeDummy, internalFormat, width, height, 1)
    {
    }
    void AttachColor(int, CubemapFace) override {}
    void AttachDepthStencil(CubemapFace) override {}
};

struct FramebufferAttachmentsGLES30
{
    int colorCount = 0;
    RenderSurfaceGLES30* color[4] = {};
    RenderSurfaceGLES30* depth = nullptr;
    int face = -1;
};

// Strict order: colour count, depth address, face, then the first count colour addresses.
struct CompareFramebufferAttachmentsGLES30
{
    bool operator()(const FramebufferAttachmentsGLES30* a, const FramebufferAttachmentsGLES30* b) const;
};

bool IsInFramebufferAttachmentsGLES30(const FramebufferAttachmentsGLES30& attachments,
                                      const RenderSurfaceGLES30* surface);

class FramebufferObjectGLES30
{
public:
    // externalName other than -1: the shell's framebuffer of that name; nothing is made.
    FramebufferObjectGLES30(const FramebufferAttachmentsGLES30& attachments, unsigned externalName);
    unsigned GetName() const { return m_Name; }
    // The shell's framebuffer: the shell deletes it, never the manager.
    bool IsExternal() const { return m_External; }
    void Disown() { m_Name = 0; }
    const FramebufferAttachmentsGLES30& GetAttachments() const { return m_Attachments; }
    RenderSurfaceGLES30* GetColorAttachment(int index) const { return m_Attachments.color[index]; }
    RenderSurfaceGLES30* GetDepthStencilAttachment() const { return m_Attachments.depth; }

private:
    unsigned m_Name = 0;
    bool m_External = false;
    FramebufferAttachmentsGLES30 m_Attachments;
};

struct RenderBufferParamsGLES30
{
    unsigned format = 0;
    int width = 0;
    int height = 0;
};

struct CompareRenderBufferParamsGLES30
{
    bool operator()(const RenderBufferParamsGLES30& a, const RenderBufferParamsGLES30& b) const;
};

class FramebufferObjectManagerGLES30
{
public:
    FramebufferObjectManagerGLES30() = default;
    ~FramebufferObjectManagerGLES30() { Clear(); }
    FramebufferObjectManagerGLES30(const FramebufferObjectManagerGLES30&) = delete;
    FramebufferObjectManagerGLES30& operator=(const FramebufferObjectManagerGLES30&) = delete;

    static constexpr unsigned kMakeName = ~0u;
    // The object for the attachment set, made on first request (with the external name when one
    // is given; a name given for a set already present is ignored).
    FramebufferObjectGLES30* GetFramebufferObject(const FramebufferAttachmentsGLES30& key,
                                                  unsigned externalName = kMakeName);
    // A scratch single-sample renderbuffer of that format and size, shared.
    RenderBufferGLES30* GetRenderBuffer(unsigned internalFormat, int width, int height);
    // Deletes every framebuffer that uses the surface.
    void InvalidateSurface(const RenderSurfaceGLES30* surface);
    // The context was lost: forgets every object the manager made without deleting names that
    // died with it; the shell's own framebuffers stay registered.
    void InvalidateObjects();
    // Deletes every framebuffer and scratch renderbuffer.
    void Clear();

    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }
    size_t GetRenderBufferCount() const { return m_RenderBuffers.size(); }

private:
    std::map<const FramebufferAttachmentsGLES30*, FramebufferObjectGLES30*, CompareFramebufferAttachmentsGLES30>
        m_Framebuffers;
    std::map<RenderBufferParamsGLES30, RenderBufferGLES30*, CompareRenderBufferParamsGLES30> m_RenderBuffers;
};

// Binds the framebuffer with its draw buffers, invalidating the contents of attachments whose
// discard is pending.
void BindFramebufferObjectGLES30(FramebufferObjectGLES30* object);
// Binds the default framebuffer object (the shell's) with draw buffer GL_COLOR_ATTACHMENT0.
void BindDefaultFramebufferGLES30();
// The default framebuffer object; null until the shell hands its framebuffer in.
FramebufferObjectGLES30* GetDefaultFramebufferObjectGLES30();
// A framebuffer of scratch renderbuffers to resolve into (a format of 0: no such attachment).
FramebufferObjectGLES30* GetResolveFramebufferObjectGLES30(FramebufferObjectManagerGLES30& manager,
                                                           unsigned colorFormat, unsigned depthFormat, int width,
                                                           int height);

// The back-buffer placeholders the device stores as its back-buffer surfaces.
RenderSurfaceBase* CreateBackBufferColorSurfaceGLES3();
RenderSurfaceBase* CreateBackBufferDepthSurfaceGLES3();
// Frees a placeholder made by the two functions above.
void DestroyBackBufferSurfaceGLES3(RenderSurfaceBase* surface);

// The manager the default framebuffer lives in. The device owns it; it is made on first use and
// dropped with the device.
FramebufferObjectManagerGLES30& GetFramebufferObjectManagerGLES30();
bool HasFramebufferObjectManagerGLES30();
void DestroyFramebufferObjectManagerGLES30();
// Called by the device when the default framebuffer object changes (installed by the device).
void SetDefaultFBOListenerGLES30(void (*listener)(FramebufferObjectGLES30* object));

namespace internal
{
FramebufferObjectGLES30* RegisterExternalFBOGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth,
                                                   unsigned framebuffer);
void SetAsDefaultFBOGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void SetExternalDefaultFBOGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth);
} // namespace internal

// The shell's surfaces. A new object on every call (the one passed in is neither reused nor freed).
RenderSurfaceBase* KestoCreateUpdateExternalColorSurfaceGLES30(void* surface, unsigned glTexture,
                                                               unsigned glRenderbuffer, int width, int height,
                                                               bool is32bit, int samples, bool isBackBuffer);
RenderSurfaceBase* KestoCreateUpdateExternalDepthSurfaceGLES30(void* surface, unsigned glTexture,
                                                               unsigned glRenderbuffer, int width, int height,
                                                               bool is24bit, int samples, bool isBackBuffer);
void KestoDestroyExternalColorSurfaceGLES30(void* surface);
void KestoDestroyExternalDepthSurfaceGLES30(void* surface);
