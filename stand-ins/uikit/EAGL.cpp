#include "stand-ins/uikit/EAGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h> // dlopen: keeping the driver's libraries loaded
#include <link.h>  // dl_iterate_phdr
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdlib> // setenv
#include <cstring> // memcpy
#include <filesystem>
#include <map>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "stand-ins/uikit/FrameFile.h"
#include "stand-ins/uikit/ImageFileWriter.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

const char* const kEAGLDrawablePropertyRetainedBacking = "kEAGLDrawablePropertyRetainedBacking";
const char* const kEAGLDrawablePropertyColorFormat = "kEAGLDrawablePropertyColorFormat";
const char* const kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";
const char* const kEAGLColorFormatRGB565 = "EAGLColorFormat565";

namespace
{
// The software rasterizer stands in for the device's GPU. By default it keeps a thread per core
// and wakes every one of them for each frame it is handed; the game's frames (2D screens of under
// a million pixels) need few, and waking the rest costs the presenting thread more than their
// share of the drawing saves. Set before main, while the process has one thread (setenv is not
// safe beside other threads' getenv); LP_NUM_THREADS, when set, still decides.
struct RasterizerThreads
{
    RasterizerThreads() { setenv("LP_NUM_THREADS", "4", 0); }
} gRasterizerThreads;

struct EGLState
{
    std::once_flag once;
    EGLDisplay display = EGL_NO_DISPLAY;
    bool noConfigContext = false;
    EGLConfig config = nullptr;
};

// The libraries EGL loaded for the display (the vendor library, the driver) stay loaded until the
// process is gone. At exit the EGL dispatcher's destructor closes its vendor, which takes the
// driver with it; the threads that drew keep blocks of the driver's thread-local storage, and a
// leak checker that walks them after the libraries' destructors reads unmapped memory. Marking
// every loaded library with thread-local storage as never unloaded leaves those blocks valid.
void KeepThreadLocalLibrariesLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0')
                return 0; // the program itself
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_TLS)
                {
                    // Already loaded: this only sets the flag (and takes a reference never given back).
                    dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            return 0;
        },
        nullptr);
}

EGLState& GetEGL()
{
    static EGLState state;
    std::call_once(state.once, [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay)
            return;
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor))
            return;
        const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
        const std::string ext = extensions ? extensions : "";
        if (ext.find("EGL_KHR_surfaceless_context") == std::string::npos)
        {
            eglTerminate(display);
            return;
        }
        state.noConfigContext = ext.find("EGL_KHR_no_config_context") != std::string::npos;
        if (!state.noConfigContext)
        {
            const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
            EGLint count = 0;
            if (!eglChooseConfig(display, attributes, &state.config, 1, &count) || count < 1)
            {
                eglTerminate(display);
                return;
            }
        }
        state.display = display;
        KeepThreadLocalLibrariesLoaded();
        LoadGLFunctions();
    });
    return state;
}

std::mutex gFrameMutex;
std::string gFrameFolder;
uint64_t gFrameEvery = 1;
// Frames asked for as files of their own (WriteFrameFile), by number; an empty path: drawn only
// (DrawFrame).
std::map<uint64_t, std::string> gFrameFiles;
// What reads of undrawn frames call first (SetUndrawnFrameRedraw), and whether one runs now.
std::function<bool()> gUndrawnFrameRedraw;
bool gRedrawing = false;
// Layers that read back late and presented a frame that may not be read yet. Never destroyed:
// contexts may go (and look through it) while static objects are destroyed at exit.
struct UnreadLayerList
{
    std::mutex mutex;
    std::vector<std::weak_ptr<CALayer>> layers;
};

UnreadLayerList& GetUnreadLayers()
{
    static UnreadLayerList* list = new UnreadLayerList();
    return *list;
}

// The live layers of the list whose unread frame `match` picks; expired entries are dropped.
template <class Match> std::vector<std::shared_ptr<CAEAGLLayer>> UnreadLayers(Match match)
{
    std::vector<std::shared_ptr<CAEAGLLayer>> found;
    UnreadLayerList& list = GetUnreadLayers();
    std::lock_guard<std::mutex> lock(list.mutex);
    std::erase_if(list.layers, [](const std::weak_ptr<CALayer>& layer) { return layer.expired(); });
    for (const std::weak_ptr<CALayer>& entry : list.layers)
        if (auto layer = std::static_pointer_cast<CAEAGLLayer>(entry.lock()); layer && match(*layer))
            found.push_back(std::move(layer));
    return found;
}
std::atomic<uint64_t> gTotalFrames{0};
// Whether frames that are not written skip their draws on the layers' renderbuffers.
std::atomic<bool> gUnwrittenFramesSkipped{false};
std::atomic<unsigned> gUnavailableAPIs{0};

// The context each thread has current; released from EGL when the thread ends.
struct ThreadCurrent
{
    std::shared_ptr<EAGLContext> context;
    ~ThreadCurrent()
    {
        if (context)
        {
            EGLState& egl = GetEGL();
            eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglReleaseThread();
        }
    }
};
thread_local ThreadCurrent tCurrent;
} // namespace

struct EAGLSharegroup::State
{
    std::mutex mutex;
    std::vector<EGLContext> contexts;                      // live members, any of which shares its objects
    std::map<GLuint, std::weak_ptr<CALayer>> layerStorage; // renderbuffer -> the layer backing it
};

EAGLSharegroup::EAGLSharegroup() : m_State(std::make_unique<State>()) {}

EAGLSharegroup::~EAGLSharegroup() = default;

struct EAGLContext::Impl
{
    EGLContext context = EGL_NO_CONTEXT;
    GLuint readFramebuffer = 0;
    std::vector<uint8_t> readBack; // one row of scratch for turning a read frame top-down
};

EAGLContext::EAGLContext() : m_Impl(std::make_unique<Impl>()) {}

EAGLContext::~EAGLContext()
{
    if (m_Impl->context == EGL_NO_CONTEXT)
        return;
    EGLState& egl = GetEGL();
    // A frame this context presented that nobody asked for is not read any more: contexts also go
    // while the process exits, when the driver may be partly gone.
    for (const auto& layer : UnreadLayers([this](const CAEAGLLayer& layer) { return layer.m_UnreadPresenter == this; }))
        layer->m_UnreadPresenter = nullptr;
    if (m_Sharegroup)
    {
        auto& s = m_Sharegroup->state();
        std::lock_guard<std::mutex> lock(s.mutex);
        std::erase(s.contexts, m_Impl->context);
    }
    // The read-back framebuffer is this context's own; EGL frees it with the context.
    eglDestroyContext(egl.display, m_Impl->context);
}

std::shared_ptr<EAGLContext> EAGLContext::create(EAGLRenderingAPI api, std::shared_ptr<EAGLSharegroup> sharegroup)
{
    if (api != kEAGLRenderingAPIOpenGLES2 && api != kEAGLRenderingAPIOpenGLES3)
        return nullptr;
    if (gUnavailableAPIs.load() & (1u << api))
        return nullptr;
    EGLState& egl = GetEGL();
    if (egl.display == EGL_NO_DISPLAY)
        return nullptr;
    if (!sharegroup)
        sharegroup = std::make_shared<EAGLSharegroup>();
    auto& s = sharegroup->state();
    std::lock_guard<std::mutex> lock(s.mutex);
    EGLContext share = s.contexts.empty() ? EGL_NO_CONTEXT : s.contexts.front();
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, static_cast<EGLint>(api), EGL_NONE};
    EGLContext context =
        eglCreateContext(egl.display, egl.noConfigContext ? EGL_NO_CONFIG_KHR : egl.config, share, attributes);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    s.contexts.push_back(context);
    auto result = std::make_shared<EAGLContext>();
    result->m_Impl->context = context;
    result->m_API = api;
    result->m_Sharegroup = std::move(sharegroup);
    return result;
}

bool EAGLContext::setCurrentContext(const std::shared_ptr<EAGLContext>& context)
{
    if (tCurrent.context == context)
        return true;
    EGLState& egl = GetEGL();
    if (egl.display == EGL_NO_DISPLAY)
        return context == nullptr;
    eglBindAPI(EGL_OPENGL_ES_API);
    if (!eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE,
                        context ? context->m_Impl->context : EGL_NO_CONTEXT))
        return false;
    tCurrent.context = context;
    return true;
}

EAGLContext* EAGLContext::currentContext()
{
    return tCurrent.context.get();
}

std::shared_ptr<EAGLContext> EAGLContext::currentContextShared()
{
    return tCurrent.context;
}

std::string EAGLContext::driverVersion() const
{
    if (tCurrent.context.get() != this || !gGL.GetString)
        return {};
    const GLubyte* v = gGL.GetString(GL_VERSION);
    return v ? reinterpret_cast<const char*>(v) : "";
}

bool EAGLContext::renderbufferStorage(GLenum target, CAEAGLLayer* drawable)
{
    if (target != GL_RENDERBUFFER || tCurrent.context.get() != this)
        return false;
    GLint bound = 0;
    gGL.GetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    if (bound == 0)
        return false;
    // A frame still unread in this renderbuffer is read before its storage changes.
    for (const auto& layer : UnreadLayers([&](const CAEAGLLayer& layer) {
             return layer.m_UnreadPresenter != nullptr && layer.m_UnreadRenderbuffer == static_cast<unsigned>(bound) &&
                    layer.m_UnreadPresenter->m_Sharegroup == m_Sharegroup;
         }))
        layer->finishPresenting();
    auto& s = m_Sharegroup->state();
    if (!drawable)
    {
        // Give the storage back: the renderbuffer keeps its name but no pixels.
        std::shared_ptr<CALayer> old;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            auto it = s.layerStorage.find(static_cast<GLuint>(bound));
            if (it != s.layerStorage.end())
            {
                old = it->second.lock();
                s.layerStorage.erase(it);
            }
        }
        if (auto* layer = dynamic_cast<CAEAGLLayer*>(old.get()))
        {
            gGL.RenderbufferStorage(GL_RENDERBUFFER, layer->m_StorageFormat ? layer->m_StorageFormat : GL_RGBA8, 0, 0);
            layer->m_StorageWidth = layer->m_StorageHeight = 0;
            layer->m_StorageFormat = 0;
        }
        return true;
    }
    // Presenting finds the layer again through this renderbuffer, so the layer must be shared.
    auto self = std::static_pointer_cast<CALayer>(drawable->weak_from_this().lock());
    if (!self)
        return false;
    const CGRect bounds = drawable->bounds();
    const double scale = drawable->contentsScale();
    const double w = std::floor(bounds.size.width * scale), h = std::floor(bounds.size.height * scale);
    GLint maxSize = 0;
    gGL.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (!(w >= 1 && h >= 1 && w <= maxSize && h <= maxSize))
        return false;
    GLenum format = GL_RGBA8;
    auto it = drawable->drawableProperties().find(kEAGLDrawablePropertyColorFormat);
    if (it != drawable->drawableProperties().end() && AnyStringValue(it->second) == kEAGLColorFormatRGB565)
        format = GL_RGB565;
    while (gGL.GetError() != GL_NO_ERROR)
    {
    }
    gGL.RenderbufferStorage(GL_RENDERBUFFER, format, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
    if (gGL.GetError() != GL_NO_ERROR)
        return false;
    drawable->m_StorageWidth = static_cast<int>(w);
    drawable->m_StorageHeight = static_cast<int>(h);
    drawable->m_StorageFormat = format;
    std::lock_guard<std::mutex> lock(s.mutex);
    // A layer backs one renderbuffer at a time: the latest one given its storage.
    std::erase_if(s.layerStorage, [&](const auto& entry) { return entry.second.lock() == self; });
    s.layerStorage[static_cast<GLuint>(bound)] = self;
    return true;
}

const CAEAGLLayer::Frame& CAEAGLLayer::lastPresentedFrame() const
{
    finishPresenting();
    if (!m_LastFrameDrawn && gUndrawnFrameRedraw && !gRedrawing)
    {
        // The frame is drawn now instead: the redraw presents one more, drawn, frame on this layer.
        gRedrawing = true;
        const bool redrawn = gUndrawnFrameRedraw();
        gRedrawing = false;
        finishPresenting();
        if (!redrawn || !m_LastFrameDrawn)
        {
            std::fprintf(stderr, "a presented frame whose draws were skipped was read, and no drawn frame of the "
                                 "layer could be presented in its place\n");
            std::abort();
        }
    }
    if (!m_LastFrameDrawn)
    {
        std::fprintf(stderr, "a presented frame whose draws were skipped was read: a program that reads its frames "
                             "must draw them (uikit::SetUnwrittenFramesDrawn)\n");
        std::abort();
    }
    return m_LastFrame;
}

bool EAGLContext::presentRenderbuffer(GLenum target)
{
    if (target != GL_RENDERBUFFER || tCurrent.context.get() != this)
        return false;
    GLint bound = 0;
    gGL.GetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    std::shared_ptr<CALayer> owner;
    {
        auto& s = m_Sharegroup->state();
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.layerStorage.find(static_cast<GLuint>(bound));
        if (it != s.layerStorage.end())
            owner = it->second.lock();
    }
    auto* layer = dynamic_cast<CAEAGLLayer*>(owner.get());
    if (!layer || layer->m_StorageWidth <= 0 || layer->m_StorageHeight <= 0)
        return false;

    ++layer->m_PresentedFrames;
    const uint64_t number = ++gTotalFrames;
    // The file is encoded on the image writer's thread; the path is made without allocating.
    char path[4096];
    int length = -1;
    // A file of its own asked for this frame: moved out of the list, so nothing is allocated.
    std::string ownFile;
    // Whether the frame was asked for, as a file or drawn only.
    bool asked = false;
    {
        std::lock_guard<std::mutex> lock(gFrameMutex);
        if (!gFrameFolder.empty() && (number - 1) % gFrameEvery == 0)
            length = snprintf(path, sizeof(path), "%s/frame-%06llu.png", gFrameFolder.c_str(),
                              static_cast<unsigned long long>(number));
        if (auto it = gFrameFiles.find(number); it != gFrameFiles.end())
        {
            ownFile = std::move(it->second);
            asked = true;
            gFrameFiles.erase(it);
        }
        // Numbers passed without a present of their own (a frame of another kind of layer) are
        // dropped, so the list never grows.
        gFrameFiles.erase(gFrameFiles.begin(), gFrameFiles.lower_bound(number));
    }
    if (gUnwrittenFramesSkipped.load() && length < 0 && !asked)
    {
        // Nothing was drawn on the renderbuffer: there is no frame to read back.
        layer->m_LastFrameDrawn = false;
        layer->m_UnreadPresenter = nullptr;
        gGL.Flush();
        return true;
    }
    layer->m_LastFrameDrawn = true;
    if (layer->m_ReadsBackLate && length < 0 && !asked)
    {
        // The driver draws the frame while the caller goes on; a frame presented before and
        // never read is simply replaced.
        layer->m_UnreadPresenter = this;
        layer->m_UnreadRenderbuffer = static_cast<unsigned>(bound);
        {
            UnreadLayerList& list = GetUnreadLayers();
            std::lock_guard<std::mutex> lock(list.mutex);
            if (std::none_of(list.layers.begin(), list.layers.end(),
                             [&](const std::weak_ptr<CALayer>& entry) { return entry.lock() == owner; }))
                list.layers.push_back(owner);
        }
        gGL.Flush();
        return true;
    }
    readBack(*layer, static_cast<unsigned>(bound));
    layer->m_UnreadPresenter = nullptr;
    if (length >= static_cast<int>(sizeof(path)))
        NSLog("could not write the frame %llu: the folder's path is too long", static_cast<unsigned long long>(number));
    else if (length >= 0)
        uikit::GetImageFileWriter().Queue(std::string_view(path, static_cast<size_t>(length)), layer->m_LastFrame.width,
                                          layer->m_LastFrame.height, layer->m_LastFrame.rgba.data());
    if (!ownFile.empty())
        uikit::GetImageFileWriter().Queue(ownFile, layer->m_LastFrame.width, layer->m_LastFrame.height,
                                          layer->m_LastFrame.rgba.data());
    return true;
}

void EAGLContext::readBack(CAEAGLLayer& layer, unsigned renderbuffer)
{
    const int width = layer.m_StorageWidth, height = layer.m_StorageHeight;
    if (width <= 0 || height <= 0 || !gGL.IsRenderbuffer(renderbuffer))
        return;
    // Read through a framebuffer of our own, leaving the caller's bindings and pack state as found.
    // An OpenGL ES 2 context has one framebuffer binding and no pack buffer, row length or skips.
    const bool es3 = m_API >= kEAGLRenderingAPIOpenGLES3;
    const GLenum readTarget = es3 ? GL_READ_FRAMEBUFFER : GL_FRAMEBUFFER;
    GLint drawFramebuffer = 0, readFramebuffer = 0, packBuffer = 0, alignment = 4, rowLength = 0, skipPixels = 0,
          skipRows = 0;
    gGL.GetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    if (es3)
    {
        gGL.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
        gGL.GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
        gGL.GetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
        gGL.GetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
        gGL.GetIntegerv(GL_PACK_SKIP_PIXELS, &skipPixels);
        gGL.GetIntegerv(GL_PACK_SKIP_ROWS, &skipRows);
    }
    else
        gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &drawFramebuffer);
    if (!m_Impl->readFramebuffer)
        gGL.GenFramebuffers(1, &m_Impl->readFramebuffer);
    gGL.BindFramebuffer(readTarget, m_Impl->readFramebuffer);
    gGL.FramebufferRenderbuffer(readTarget, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    gGL.PixelStorei(GL_PACK_ALIGNMENT, 4);
    if (es3)
    {
        gGL.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        gGL.PixelStorei(GL_PACK_ROW_LENGTH, 0);
        gGL.PixelStorei(GL_PACK_SKIP_PIXELS, 0);
        gGL.PixelStorei(GL_PACK_SKIP_ROWS, 0);
    }

    // Read straight into the frame (its storage kept from present to present), then turn it
    // top-down in place, row pair by row pair through one row of scratch.
    CAEAGLLayer::Frame& frame = layer.m_LastFrame;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(rowBytes * height);
    gGL.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    std::vector<uint8_t>& row = m_Impl->readBack;
    row.resize(rowBytes);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    {
        uint8_t* upper = &frame.rgba[rowBytes * top];
        uint8_t* lower = &frame.rgba[rowBytes * bottom];
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
    // An opaque layer is shown whole, whatever alpha its pixels hold: the frame is what the screen
    // shows, not the renderbuffer's alpha (a shadowed or blended pixel's alpha is not see-through).
    if (layer.isOpaque())
        for (size_t alpha = 3; alpha < frame.rgba.size(); alpha += 4)
            frame.rgba[alpha] = 255;

    gGL.FramebufferRenderbuffer(readTarget, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    gGL.PixelStorei(GL_PACK_ALIGNMENT, alignment);
    if (es3)
    {
        gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
        gGL.BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
        gGL.BindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));
        gGL.PixelStorei(GL_PACK_ROW_LENGTH, rowLength);
        gGL.PixelStorei(GL_PACK_SKIP_PIXELS, skipPixels);
        gGL.PixelStorei(GL_PACK_SKIP_ROWS, skipRows);
    }
    else
        gGL.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
}

void CAEAGLLayer::finishPresenting() const
{
    EAGLContext* presenter = m_UnreadPresenter;
    if (presenter == nullptr)
        return;
    auto& self = const_cast<CAEAGLLayer&>(*this);
    EAGLContext* current = tCurrent.context.get();
    if (current != nullptr && current->m_Sharegroup == presenter->m_Sharegroup)
    {
        current->readBack(self, m_UnreadRenderbuffer);
        m_UnreadPresenter = nullptr;
        return;
    }
    // No context of its share group is current here: the presenting one is, for the moment.
    const std::shared_ptr<EAGLContext> previous = tCurrent.context;
    if (!EAGLContext::setCurrentContext(std::static_pointer_cast<EAGLContext>(presenter->shared_from_this())))
        return;
    presenter->readBack(self, m_UnreadRenderbuffer);
    m_UnreadPresenter = nullptr;
    EAGLContext::setCurrentContext(previous);
}

namespace
{
// Whether the frame being drawn (the one the next present takes) is left undrawn on the layer's
// renderbuffer bound for drawing: it will not be written, and the drawing thread's draw
// framebuffer has a layer's storage as its colour.
bool SkipsUnwrittenFrameDraw()
{
    const uint64_t number = gTotalFrames.load() + 1;
    {
        std::lock_guard<std::mutex> lock(gFrameMutex);
        if ((!gFrameFolder.empty() && (number - 1) % gFrameEvery == 0) || gFrameFiles.count(number) != 0)
            return false;
    }
    EAGLContext* context = tCurrent.context.get();
    if (context == nullptr || context->sharegroup() == nullptr)
        return false;
    const GLFunctions& driver = GetDriverGLFunctions();
    GLint framebuffer = 0;
    driver.GetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    if (framebuffer == 0)
        return false;
    GLint type = GL_NONE, name = 0;
    driver.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                               GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type != GL_RENDERBUFFER)
        return false;
    driver.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                               GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    auto& s = context->sharegroup()->state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.layerStorage.count(static_cast<GLuint>(name)) != 0;
}
} // namespace

namespace uikit
{
void SetFrameOutputEvery(uint64_t every)
{
    std::lock_guard<std::mutex> lock(gFrameMutex);
    gFrameEvery = every > 0 ? every : 1;
}

void SetFrameOutputFolder(const std::string& folder)
{
    std::error_code ec;
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    std::lock_guard<std::mutex> lock(gFrameMutex);
    gFrameFolder = folder;
}

void SetUnwrittenFramesDrawn(bool drawn)
{
    gUnwrittenFramesSkipped.store(!drawn);
    SetGLDrawSkip(drawn ? nullptr : &SkipsUnwrittenFrameDraw);
}

void WriteFrameFile(uint64_t number, const std::string& path)
{
    std::lock_guard<std::mutex> lock(gFrameMutex);
    if (number > gTotalFrames.load())
        gFrameFiles[number] = path;
}

void DrawFrame(uint64_t number)
{
    std::lock_guard<std::mutex> lock(gFrameMutex);
    // A file asked for the same frame keeps its path.
    if (number > gTotalFrames.load())
        gFrameFiles.try_emplace(number);
}

void SetUndrawnFrameRedraw(std::function<bool()> redraw)
{
    gUndrawnFrameRedraw = std::move(redraw);
}

uint64_t TotalPresentedFrames()
{
    return gTotalFrames.load();
}

void CountPresentedFrame()
{
    ++gTotalFrames;
}

void SetUnavailableEAGLAPIs(unsigned mask)
{
    gUnavailableAPIs.store(mask);
}

bool IsEGLAvailable()
{
    return GetEGL().display != EGL_NO_DISPLAY;
}

namespace
{
// The set-up thread's state: started, and ended (its whenDone run).
struct SetUpThread
{
    std::mutex mutex;
    std::condition_variable endedChanged;
    bool started = false, ended = false;
};
SetUpThread& GetSetUpThread()
{
    static SetUpThread* thread = new SetUpThread(); // outlives exit: the thread may still end then
    return *thread;
}
} // namespace

void StartEGLSetUp(void (*whenDone)())
{
    SetUpThread& setUp = GetSetUpThread();
    std::lock_guard<std::mutex> lock(setUp.mutex);
    if (setUp.started)
        return;
    setUp.started = true;
    std::thread([whenDone] {
        GetEGL();
        if (whenDone != nullptr)
            whenDone();
        SetUpThread& ending = GetSetUpThread();
        std::lock_guard<std::mutex> ended(ending.mutex);
        ending.ended = true;
        ending.endedChanged.notify_all();
    }).detach();
}

void WaitForEGLSetUp()
{
    SetUpThread& setUp = GetSetUpThread();
    std::unique_lock<std::mutex> lock(setUp.mutex);
    setUp.endedChanged.wait(lock, [&setUp] { return !setUp.started || setUp.ended; });
}

bool WritePNG(const std::string& path, int width, int height, const uint8_t* rgba)
{
    if (width <= 0 || height <= 0 || !rgba)
        return false;
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (png && info && !setjmp(png_jmpbuf(png)))
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 1);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return fclose(file) == 0 && ok;
}

void ResetEAGL()
{
    EAGLContext::setCurrentContext(nullptr);
    gTotalFrames.store(0);
    gUnavailableAPIs.store(0);
    std::lock_guard<std::mutex> lock(gFrameMutex);
    gFrameFolder.clear();
    gFrameFiles.clear();
    gFrameEvery = 1;
    gUnwrittenFramesSkipped.store(false);
    SetGLDrawSkip(nullptr);
    gUndrawnFrameRedraw = nullptr;
}
} // namespace uikit
