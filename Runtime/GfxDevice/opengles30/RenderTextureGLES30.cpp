/*
 * Allocates the GL storage behind render surfaces, and builds, caches and binds the framebuffer
 * objects that combine them. A set of surfaces forms a key; the manager looks it up and, when it
 * is new, constructs a framebuffer to which each surface attaches itself. Binding also carries out
 * discards left pending on the surfaces. Keys hold raw surface pointers, so a surface must go
 * through InvalidateSurface before it is deleted. The shell's own framebuffer has to be registered
 * under its surfaces before that pair is made the default, or the manager builds a new one for
 * them.
 */
#include "Runtime/GfxDevice/opengles30/RenderTextureGLES30.h"

#include <cstring> // memset
#include <vector>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GfxDeviceIdCounters.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"
#include "Runtime/GfxDevice/opengles30/UtilsGLES30.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// Created on first use by GetFramebufferObjectManagerGLES30.
FramebufferObjectManagerGLES30* s_Manager = nullptr;
// Borrowed from the manager's map, so each path that deletes framebuffers also clears it. While
// null, the default bind falls back to framebuffer 0.
FramebufferObjectGLES30* s_DefaultFBO = nullptr;
// The two placeholders stand for the back buffer without any storage; SetAsDefaultFBOGLES30 copies
// the real sizes into them.
DummyRenderSurfaceGLES30* s_BackBufferColor = nullptr;
DummyRenderSurfaceGLES30* s_BackBufferDepth = nullptr;
// Called with the new default whenever SetAsDefaultFBOGLES30 accepts a pair.
void (*s_DefaultFBOListener)(FramebufferObjectGLES30*) = nullptr;

// GL numbers the six face targets consecutively from positive X. A negative face becomes 0,
// positive X, and anything above 5 becomes 5, negative Z.
GLenum ClampedFaceTarget(CubemapFace face)
{
    int index = static_cast<int>(face);
    if (index < 0)
        index = 0;
    if (index > 5)
        index = 5;
    return GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(index);
}

// A packed format must be attached at both the depth and the stencil point. Attaching a depth-only
// format as stencil would leave the framebuffer incomplete.
bool IsPackedDepthStencil(unsigned format)
{
    return format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8;
}

const char* FramebufferStatusName(GLenum status)
{
    switch (status)
    {
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "INCOMPLETE_ATTACHMENT";
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "INCOMPLETE_MISSING_ATTACHMENT";
        case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS: return "INCOMPLETE_DIMENSIONS";
        case GL_FRAMEBUFFER_UNSUPPORTED: return "UNSUPPORTED";
        default: return "unknown error";
    }
}

// The shell deletes its own framebuffers, and name 0 is the system's, so only names generated here
// are given back to GL.
void DeleteFramebufferObject(FramebufferObjectGLES30* object)
{
    GLuint name = object->GetName();
    if (name != 0 && !object->IsExternal())
        gGL.DeleteFramebuffers(1, &name);
    KESTO_DELETE(object, kMemGfxDevice);
}

// External surfaces may ask for an ID while there is no device; the counter supplies it then.
TextureID NewTextureID()
{
    return IsGfxDevice() ? GetRealGfxDevice().CreateTextureID() : CreateTextureIDFromCounter();
}
} // namespace

// ---- surfaces --------------------------------------------------------------------------------

RenderSurfaceGLES30::RenderSurfaceGLES30(Type type, unsigned internalFormat, int width, int height, int samples)
    : m_Type(type), m_InternalFormat(internalFormat)
{
    // The parameters hide the members of the same name, hence the explicit this.
    this->width = width;
    this->height = height;
    this->samples = samples;
}

RenderTexture2DGLES30::RenderTexture2DGLES30(TextureID texture, unsigned internalFormat, int width, int height,
                                             bool external)
    : RenderSurfaceGLES30(kTypeTexture2D, internalFormat, width, height, 1)
{
    textureID = texture;
    // An external texture already has its storage, so only its ID, format and size are recorded.
    if (external)
        return;
    PrepareTextureGLES(texture, kTexDim2D);
    // TexImage2D checks that format and type suit the internal format even when no pixels are
    // passed. The null pointer allocates storage with undefined contents.
    const uint64_t transfer = GetTransferFormatGLES30(internalFormat);
    gGL.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, TransferFormatOf(transfer),
                   TransferTypeOf(transfer), nullptr);
}

RenderTexture2DGLES30::~RenderTexture2DGLES30()
{
    // With ID 0, or once the device is gone, there is nothing to delete through.
    if (textureID.m_ID != 0 && IsGfxDevice())
        GetRealGfxDevice().DeleteTexture(textureID);
}

// Attaches mip level 0 to the framebuffer bound at the time, as the other attach methods do; the
// FramebufferObjectGLES30 constructor binds it first. A 2D texture has no faces, so that argument
// is ignored.
void RenderTexture2DGLES30::AttachColor(int index, CubemapFace)
{
    gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index), GL_TEXTURE_2D,
                             TextureNameOfGLES(textureID), 0);
}

void RenderTexture2DGLES30::AttachDepthStencil(CubemapFace)
{
    const GLuint name = TextureNameOfGLES(textureID);
    gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, name, 0);
    // One texture serves both attachment points when its format holds depth and stencil together.
    if (IsPackedDepthStencil(GetInternalFormat()))
        gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, name, 0);
}

RenderTextureCubeGLES30::RenderTextureCubeGLES30(TextureID texture, unsigned internalFormat, int width, int height)
    : RenderSurfaceGLES30(kTypeTextureCube, internalFormat, width, height, 1)
{
    textureID = texture;
    PrepareTextureGLES(texture, kTexDimCUBE);
    const uint64_t transfer = GetTransferFormatGLES30(internalFormat);
    // Each face gets the same format and size, without which the cube map would be incomplete.
    for (GLenum face = 0; face < 6; ++face)
        gGL.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, static_cast<GLint>(internalFormat), width, height, 0,
                       TransferFormatOf(transfer), TransferTypeOf(transfer), nullptr);
}

void RenderTextureCubeGLES30::AttachColor(int index, CubemapFace face)
{
    gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index), ClampedFaceTarget(face),
                             TextureNameOfGLES(textureID), 0);
}

void RenderTextureCubeGLES30::AttachDepthStencil(CubemapFace face)
{
    const GLuint name = TextureNameOfGLES(textureID);
    gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, ClampedFaceTarget(face), name, 0);
    if (IsPackedDepthStencil(GetInternalFormat()))
        gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, ClampedFaceTarget(face), name, 0);
}

// A nonzero renderbuffer name is adopted as it is, with the format, size and samples taken on the
// caller's word. Zero makes the constructor generate a name and allocate storage.
RenderBufferGLES30::RenderBufferGLES30(unsigned internalFormat, int width, int height, int samples,
                                       unsigned renderbuffer)
    : RenderSurfaceGLES30(kTypeRenderBuffer, internalFormat, width, height, samples), m_Renderbuffer(renderbuffer)
{
    if (m_Renderbuffer != 0)
        return;
    gGL.GenRenderbuffers(1, &m_Renderbuffer);
    gGL.BindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
    // One sample or fewer takes the plain call, so single-sample buffers can be the target of a
    // resolve.
    if (samples < 2)
        gGL.RenderbufferStorage(GL_RENDERBUFFER, internalFormat, width, height);
    else
        gGL.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalFormat, width, height);
}

RenderBufferGLES30::~RenderBufferGLES30()
{
    // An adopted name is deleted here too, so adopting one hands over its ownership.
    if (m_Renderbuffer != 0)
        gGL.DeleteRenderbuffers(1, &m_Renderbuffer);
}

void RenderBufferGLES30::AttachColor(int index, CubemapFace)
{
    gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index), GL_RENDERBUFFER,
                                m_Renderbuffer);
}

void RenderBufferGLES30::AttachDepthStencil(CubemapFace)
{
    gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Renderbuffer);
    if (IsPackedDepthStencil(GetInternalFormat()))
        gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Renderbuffer);
}

// GL has no cube renderbuffers, so six separate ones imitate the faces, and attaching picks one of
// them.
RenderBufferCubeGLES30::RenderBufferCubeGLES30(unsigned internalFormat, int width, int height, int samples)
    : RenderSurfaceGLES30(kTypeRenderBufferCube, internalFormat, width, height, samples)
{
    for (RenderBufferGLES30*& face : m_Faces)
        face = KESTO_NEW(RenderBufferGLES30, kMemGfxDevice)(internalFormat, width, height, samples, 0);
}

RenderBufferCubeGLES30::~RenderBufferCubeGLES30()
{
    for (RenderBufferGLES30*& face : m_Faces)
        KESTO_DELETE(face, kMemGfxDevice);
}

void RenderBufferCubeGLES30::AttachColor(int index, CubemapFace face)
{
    // Going through the clamped target and back gives an index from 0 to 5, whatever face was
    // passed.
    const int i = static_cast<int>(ClampedFaceTarget(face) - GL_TEXTURE_CUBE_MAP_POSITIVE_X);
    // The face has already been chosen by index, and a plain renderbuffer ignores the argument.
    m_Faces[i]->AttachColor(index, kCubeFaceUnknown);
}

void RenderBufferCubeGLES30::AttachDepthStencil(CubemapFace face)
{
    const int i = static_cast<int>(ClampedFaceTarget(face) - GL_TEXTURE_CUBE_MAP_POSITIVE_X);
    m_Faces[i]->AttachDepthStencil(kCubeFaceUnknown);
}

// ---- framebuffer objects ---------------------------------------------------------------------

bool CompareFramebufferAttachmentsGLES30::operator()(const FramebufferAttachmentsGLES30* a,
                                                     const FramebufferAttachmentsGLES30* b) const
{
    // Orders keys by content, not by address, so a key built on the caller's stack finds the
    // cached one. Colour slots past colorCount play no part.
    if (a->colorCount != b->colorCount)
        return a->colorCount < b->colorCount;
    // Compared as integers because the built-in < on pointers to unrelated objects has no
    // specified result.
    if (a->depth != b->depth)
        return reinterpret_cast<uintptr_t>(a->depth) < reinterpret_cast<uintptr_t>(b->depth);
    // Two keys with the same surfaces but faces 0 and 3 are different and get separate
    // framebuffers.
    if (a->face != b->face)
        return a->face < b->face;
    for (int i = 0; i < a->colorCount && i < 4; ++i)
        if (a->color[i] != b->color[i])
            return reinterpret_cast<uintptr_t>(a->color[i]) < reinterpret_cast<uintptr_t>(b->color[i]);
    return false;
}

bool IsInFramebufferAttachmentsGLES30(const FramebufferAttachmentsGLES30& attachments,
                                      const RenderSurfaceGLES30* surface)
{
    // A null surface would match an empty slot or a missing depth surface, so the argument should
    // be a real one.
    for (int i = 0; i < attachments.colorCount && i < 4; ++i)
        if (attachments.color[i] == surface)
            return true;
    return attachments.depth == surface;
}

FramebufferObjectGLES30::FramebufferObjectGLES30(const FramebufferAttachmentsGLES30& attachments, unsigned externalName)
    : m_Attachments(attachments)
{
    GLint previous = 0;
    // Construction may happen in the middle of rendering, so the caller's binding is saved here
    // and put back at the end.
    gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // A special value asks for a new framebuffer, since 0 cannot: it is a valid external name,
    // that of the system framebuffer. For an external one the attachments are only recorded, as it
    // already has its own.
    if (externalName != FramebufferObjectManagerGLES30::kMakeName)
    {
        // The shell owns this framebuffer.
        m_Name = externalName;
        m_External = true;
        return;
    }
    gGL.GenFramebuffers(1, &m_Name);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, m_Name);
    const CubemapFace face = static_cast<CubemapFace>(attachments.face);
    // The slot number is kept even when earlier slots are empty or dummies: a surface in slot 2
    // goes to GL_COLOR_ATTACHMENT2.
    for (int i = 0; i < attachments.colorCount && i < 4; ++i)
        if (attachments.color[i] != nullptr && attachments.color[i]->GetType() != RenderSurfaceGLES30::kTypeDummy)
            attachments.color[i]->AttachColor(i, face);
    if (attachments.depth != nullptr)
        attachments.depth->AttachDepthStencil(face);
    const GLenum status = gGL.CheckFramebufferStatus(GL_FRAMEBUFFER);
    // An incomplete framebuffer is only reported. The object still goes into the cache, so later
    // requests with the same key get it without another message.
    if (status != GL_FRAMEBUFFER_COMPLETE)
        ErrorString(Format("Framebuffer is not complete: %s", FramebufferStatusName(status)));
    gGL.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

bool CompareRenderBufferParamsGLES30::operator()(const RenderBufferParamsGLES30& a,
                                                 const RenderBufferParamsGLES30& b) const
{
    // Sorts by format, then width, then height; two requests that agree in all three share one
    // buffer.
    if (a.format != b.format)
        return a.format < b.format;
    if (a.width != b.width)
        return a.width < b.width;
    return a.height < b.height;
}

FramebufferObjectGLES30* FramebufferObjectManagerGLES30::GetFramebufferObject(const FramebufferAttachmentsGLES30& key,
                                                                              unsigned externalName)
{
    // On a hit the external name is ignored, so the first request for a key decides which
    // framebuffer it stands for.
    auto found = m_Framebuffers.find(&key);
    if (found != m_Framebuffers.end())
        return found->second;
    FramebufferObjectGLES30* object = KESTO_NEW(FramebufferObjectGLES30, kMemGfxDevice)(key, externalName);
    // Keyed by the object's own copy of the attachments.
    m_Framebuffers.emplace(&object->GetAttachments(), object);
    return object;
}

// Hands out shared single-sample scratch buffers. Two callers asking for the same format and size
// get the same one, so its contents should not be expected to last beyond one use.
RenderBufferGLES30* FramebufferObjectManagerGLES30::GetRenderBuffer(unsigned internalFormat, int width, int height)
{
    const RenderBufferParamsGLES30 params{internalFormat, width, height};
    auto found = m_RenderBuffers.find(params);
    if (found != m_RenderBuffers.end())
        return found->second;
    RenderBufferGLES30* buffer = KESTO_NEW(RenderBufferGLES30, kMemGfxDevice)(internalFormat, width, height, 1, 0);
    m_RenderBuffers.emplace(params, buffer);
    return buffer;
}

// Removes each cached framebuffer that refers to the surface. The caller must already have moved
// off any of them that is current.
void FramebufferObjectManagerGLES30::InvalidateSurface(const RenderSurfaceGLES30* surface)
{
    // Collected first, because erasing entries inside the range loop would invalidate its
    // iterator.
    std::vector<FramebufferObjectGLES30*> users;
    for (const auto& entry : m_Framebuffers)
        if (IsInFramebufferAttachmentsGLES30(entry.second->GetAttachments(), surface))
            users.push_back(entry.second);
    for (FramebufferObjectGLES30* object : users)
    {
        // Erased before deletion, because the map key points into the object and the lookup still
        // reads it.
        m_Framebuffers.erase(&object->GetAttachments());
        if (object == s_DefaultFBO)
            s_DefaultFBO = nullptr;
        DeleteFramebufferObject(object);
    }
}

void FramebufferObjectManagerGLES30::Clear()
{
    // The keys dangle once their objects are deleted, but neither walking the map nor clear()
    // compares them. Framebuffers go first, then the scratch buffers they may have attached.
    for (auto& entry : m_Framebuffers)
    {
        FramebufferObjectGLES30* object = entry.second;
        if (object == s_DefaultFBO)
            s_DefaultFBO = nullptr;
        DeleteFramebufferObject(object);
    }
    m_Framebuffers.clear();
    for (auto& entry : m_RenderBuffers)
        KESTO_DELETE(entry.second, kMemGfxDevice);
    m_RenderBuffers.clear();
}

void FramebufferObjectManagerGLES30::InvalidateObjects()
{
    // The names died with the context: nothing to delete. The shell's framebuffers stay: it hands
    // in those of the new context before the device reloads, and drops its old ones itself.
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        FramebufferObjectGLES30* object = it->second;
        if (object->IsExternal())
        {
            ++it;
            continue;
        }
        // Erasing by iterator yields the next entry, and has to come before the object that holds
        // the key is deleted.
        it = m_Framebuffers.erase(it);
        object->Disown();
        if (object == s_DefaultFBO)
            s_DefaultFBO = nullptr;
        KESTO_DELETE(object, kMemGfxDevice);
    }
    for (auto& entry : m_RenderBuffers)
    {
        // Disowning comes before deletion, because the destructor deletes a nonzero name, and in
        // the new context that number could belong to another renderbuffer.
        entry.second->Disown();
        KESTO_DELETE(entry.second, kMemGfxDevice);
    }
    m_RenderBuffers.clear();
}

// Binds for drawing and reading, selects the draw buffers and carries out pending discards. It
// does not update the device's currentFBO, so callers either do that or are restoring the
// framebuffer it already names.
void BindFramebufferObjectGLES30(FramebufferObjectGLES30* object)
{
    if (object == nullptr)
        return;
    const FramebufferAttachmentsGLES30& key = object->GetAttachments();
    // Invalidating framebuffer 0 uses the names GL_COLOR, GL_DEPTH and GL_STENCIL instead of
    // attachment points.
    const bool system = object->GetName() == 0;
    GLenum drawBuffers[4];
    GLsizei drawCount = 0;
    // Room for four colours plus separate depth and stencil entries.
    GLenum invalidate[6];
    GLsizei invalidateCount = 0;
    for (int i = 0; i < key.colorCount && i < 4; ++i)
    {
        RenderSurfaceGLES30* color = key.color[i];
        if (color == nullptr)
            continue;
        drawBuffers[drawCount++] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        if ((color->surfaceFlags & RenderSurfaceGLES30::kDiscardPending) != 0)
        {
            invalidate[invalidateCount++] = system ? GL_COLOR : GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
            // Cleared at once so that the discard happens a single time; left set, the next bind
            // would throw away what had been drawn since.
            color->surfaceFlags &= ~static_cast<unsigned>(RenderSurfaceGLES30::kDiscardPending);
        }
    }
    RenderSurfaceGLES30* depth = key.depth;
    if (depth != nullptr && depth->GetType() != RenderSurfaceGLES30::kTypeDummy &&
        (depth->surfaceFlags & RenderSurfaceGLES30::kDiscardPending) != 0)
    {
        invalidate[invalidateCount++] = system ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        invalidate[invalidateCount++] = system ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
        depth->surfaceFlags &= ~static_cast<unsigned>(RenderSurfaceGLES30::kDiscardPending);
    }
    // Binding comes first, because the two calls below act on the bound framebuffer. Without
    // colour surfaces the draw count is 0, which turns colour output off, as a depth-only pass
    // wants.
    gGL.BindFramebuffer(GL_FRAMEBUFFER, object->GetName());
    gGL.DrawBuffers(drawCount, drawBuffers);
    if (invalidateCount > 0)
        gGL.InvalidateFramebuffer(GL_FRAMEBUFFER, invalidateCount, invalidate);
}

void BindDefaultFramebufferGLES30()
{
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    gGL.BindFramebuffer(GL_FRAMEBUFFER, s_DefaultFBO != nullptr ? s_DefaultFBO->GetName() : 0);
    gGL.DrawBuffers(1, &drawBuffer);
}

FramebufferObjectGLES30* GetDefaultFramebufferObjectGLES30()
{
    return s_DefaultFBO;
}

// Builds a single-sample framebuffer from the shared scratch buffers. Format 0 leaves that part
// out, so a colour resolve passes 0 for depth. Equal requests get the same buffers, thus the same
// key and the same cached framebuffer.
FramebufferObjectGLES30* GetResolveFramebufferObjectGLES30(FramebufferObjectManagerGLES30& manager,
                                                           unsigned colorFormat, unsigned depthFormat, int width,
                                                           int height)
{
    FramebufferAttachmentsGLES30 key;
    if (colorFormat != 0)
    {
        key.color[0] = manager.GetRenderBuffer(colorFormat, width, height);
        key.colorCount = 1;
    }
    if (depthFormat != 0)
        key.depth = manager.GetRenderBuffer(depthFormat, width, height);
    return manager.GetFramebufferObject(key);
}

RenderSurfaceBase* CreateBackBufferColorSurfaceGLES3()
{
    // The size stays 0 by 0 until a default framebuffer is set.
    s_BackBufferColor = KESTO_NEW(DummyRenderSurfaceGLES30, kMemGfxDevice)(0, 0, 0);
    s_BackBufferColor->backBuffer = true;
    s_BackBufferColor->colorSurface = true;
    return s_BackBufferColor;
}

RenderSurfaceBase* CreateBackBufferDepthSurfaceGLES3()
{
    s_BackBufferDepth = KESTO_NEW(DummyRenderSurfaceGLES30, kMemGfxDevice)(0, 0, 0);
    s_BackBufferDepth->backBuffer = true;
    s_BackBufferDepth->colorSurface = false;
    return s_BackBufferDepth;
}

void DestroyBackBufferSurfaceGLES3(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    // The cast is valid only for surfaces made by the two functions above.
    auto* placeholder = static_cast<DummyRenderSurfaceGLES30*>(RenderSurfaceGLES30::FromBase(surface));
    // Forgetting the pointer keeps SetAsDefaultFBOGLES30 from writing sizes into a deleted
    // placeholder.
    if (placeholder == s_BackBufferColor)
        s_BackBufferColor = nullptr;
    if (placeholder == s_BackBufferDepth)
        s_BackBufferDepth = nullptr;
    KESTO_DELETE(placeholder, kMemGfxDevice);
}

FramebufferObjectManagerGLES30& GetFramebufferObjectManagerGLES30()
{
    if (s_Manager == nullptr)
        s_Manager = KESTO_NEW(FramebufferObjectManagerGLES30, kMemGfxDevice)();
    return *s_Manager;
}

// Lets teardown code ask without creating a manager.
bool HasFramebufferObjectManagerGLES30()
{
    return s_Manager != nullptr;
}

void DestroyFramebufferObjectManagerGLES30()
{
    KESTO_DELETE(s_Manager, kMemGfxDevice);
    // The default framebuffer belonged to the manager's map, so the pointer must not outlive it.
    s_DefaultFBO = nullptr;
}

void SetDefaultFBOListenerGLES30(void (*listener)(FramebufferObjectGLES30* object))
{
    // There is one listener, and null turns it off. It is not told about a default that was set
    // earlier.
    s_DefaultFBOListener = listener;
}

namespace internal
{
namespace
{
// Registering a framebuffer and choosing the default both build their key here, so the second
// finds what the first stored. A null surface leaves its slot empty.
FramebufferAttachmentsGLES30 PairKey(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    FramebufferAttachmentsGLES30 key;
    key.colorCount = 1;
    key.color[0] = color != nullptr ? RenderSurfaceGLES30::FromBase(color) : nullptr;
    key.depth = depth != nullptr ? RenderSurfaceGLES30::FromBase(depth) : nullptr;
    return key;
}
} // namespace

FramebufferObjectGLES30* RegisterExternalFBOGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth,
                                                   unsigned framebuffer)
{
    // If the pair already has a framebuffer, that one is returned and the name passed in is not
    // used.
    return GetFramebufferObjectManagerGLES30().GetFramebufferObject(PairKey(color, depth), framebuffer);
}

void SetAsDefaultFBOGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (color == nullptr || depth == nullptr)
    {
        ErrorString("The default framebuffer needs both a colour and a depth surface; it stays as it was");
        return;
    }
    // Finds the framebuffer registered for this pair, or builds one from the two surfaces if there
    // is none.
    s_DefaultFBO = GetFramebufferObjectManagerGLES30().GetFramebufferObject(PairKey(color, depth));
    if (s_DefaultFBOListener != nullptr)
        s_DefaultFBOListener(s_DefaultFBO);
    // The placeholders may not exist, as they are created and destroyed separately; when they do,
    // they take on the real size.
    if (s_BackBufferColor != nullptr)
    {
        s_BackBufferColor->width = color->width;
        s_BackBufferColor->height = color->height;
    }
    if (s_BackBufferDepth != nullptr)
    {
        s_BackBufferDepth->width = depth->width;
        s_BackBufferDepth->height = depth->height;
    }
}

void SetExternalDefaultFBOGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    SetAsDefaultFBOGLES30(color, depth);
    // Runs even when the pair was refused, in which case the earlier default is bound again.
    BindDefaultFramebufferGLES30();
}
} // namespace internal

namespace
{
TextureID ExternalTextureID(void* surface, unsigned glTexture)
{
    // An update keeps the old surface's texture ID and only points it at the new GL texture, so
    // whatever refers to the texture by ID sees the new one.
    const TextureID id = surface != nullptr ? static_cast<RenderSurfaceBase*>(surface)->textureID : NewTextureID();
    TextureIdMap::UpdateTexture(id, static_cast<intptr_t>(glTexture));
    return id;
}

// A GL texture takes precedence and is wrapped without allocating; samples is ignored then, as
// such a surface is single-sample. Otherwise the given renderbuffer is adopted, or a new one
// allocated when its name is 0.
RenderSurfaceBase* MakeExternalSurface(TextureID id, unsigned format, unsigned glTexture, unsigned glRenderbuffer,
                                       int width, int height, int samples, bool isBackBuffer, bool color)
{
    RenderSurfaceGLES30* surface = nullptr;
    if (glTexture != 0)
        surface = KESTO_NEW(RenderTexture2DGLES30, kMemGfxDevice)(id, format, width, height, true);
    else
    {
        surface = KESTO_NEW(RenderBufferGLES30, kMemGfxDevice)(format, width, height, samples, glRenderbuffer);
        // The renderbuffer constructor takes no texture ID, so it is stored here, where a later
        // update will look for it.
        surface->textureID = id;
    }
    surface->backBuffer = isBackBuffer;
    surface->colorSurface = color;
    return surface;
}
} // namespace

RenderSurfaceBase* KestoCreateUpdateExternalColorSurfaceGLES30(void* surface, unsigned glTexture,
                                                               unsigned glRenderbuffer, int width, int height,
                                                               bool is32bit, int samples, bool isBackBuffer)
{
    // Each call returns a new object, even for an update; only the texture ID carries over. The
    // old object is read here but not deleted, so the pointer must still be valid.
    const TextureID id = ExternalTextureID(surface, glTexture);
    return MakeExternalSurface(id,
                               GetColorFormatGLES30(is32bit ? kRTFormatARGB32 : static_cast<RenderTextureFormat>(4)),
                               glTexture, glRenderbuffer, width, height, samples, isBackBuffer, true);
}

RenderSurfaceBase* KestoCreateUpdateExternalDepthSurfaceGLES30(void* surface, unsigned glTexture,
                                                               unsigned glRenderbuffer, int width, int height,
                                                               bool is24bit, int samples, bool isBackBuffer)
{
    const TextureID id = ExternalTextureID(surface, glTexture);
    return MakeExternalSurface(id, GetDepthStencilFormatGLES30(is24bit ? kDepthFormat24 : kDepthFormat16), glTexture,
                               glRenderbuffer, width, height, samples, isBackBuffer, false);
}

void KestoDestroyExternalColorSurfaceGLES30(void* surface)
{
    if (surface == nullptr)
        return;
    RenderSurfaceGLES30* object = RenderSurfaceGLES30::FromBase(static_cast<RenderSurfaceBase*>(surface));
    // Cached framebuffers naming the surface must go while the pointer is still valid; a later
    // surface at the same address could otherwise match a stale key.
    if (HasFramebufferObjectManagerGLES30())
        GetFramebufferObjectManagerGLES30().InvalidateSurface(object);
    KESTO_DELETE(object, kMemGfxDevice);
}

void KestoDestroyExternalDepthSurfaceGLES30(void* surface)
{
    // Releasing does not depend on whether the surface holds colour or depth, so both share one
    // path, including the null check.
    KestoDestroyExternalColorSurfaceGLES30(surface);
}
