#include "stand-ins/metal/Metal.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/UIKit.h"

struct MetalAccess
{
    static std::shared_ptr<MTLTexture> MakeTexture(MTLTextureType type, MTLPixelFormat format, unsigned long width,
                                                   unsigned long height, unsigned long samples, unsigned long mips)
    {
        auto texture = std::make_shared<MTLTexture>();
        texture->m_Type = type;
        texture->m_Format = format;
        texture->m_Width = width;
        texture->m_Height = height;
        texture->m_Samples = samples;
        texture->m_Mips = mips;
        return texture;
    }
    static void MarkDrawable(MTLTexture& texture) { texture.m_Drawable = true; }
    static void SetDrawable(CAMetalDrawable& drawable, std::shared_ptr<MTLTexture> texture, CAMetalLayer* layer)
    {
        drawable.m_Texture = std::move(texture);
        drawable.m_Layer = layer;
    }
    static std::vector<std::shared_ptr<CAMetalDrawable>>& Present(MTLCommandBuffer& b) { return b.m_Present; }
    static std::vector<MTLCommandBufferHandler>& Handlers(MTLCommandBuffer& b) { return b.m_Handlers; }
    static int& Status(MTLCommandBuffer& b) { return b.m_Status; }
};

namespace
{
// The recording and the completion thread's queue, under one lock.
struct MetalState
{
    std::mutex mutex;
    std::condition_variable changed;
    metal::Recording recording;
    bool drawablesAvailable = true;
    std::deque<std::shared_ptr<MTLCommandBuffer>> committed;
    int inFlight = 0; // committed, handlers not yet finished
    bool stopping = false;
    std::thread worker;

    ~MetalState()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        if (worker.joinable())
            worker.join();
    }
};

MetalState& State()
{
    static MetalState state;
    return state;
}

// The completion thread: runs each committed buffer's handlers in commit order, outside the lock.
void CompletionLoop()
{
    MetalState& s = State();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;)
    {
        s.changed.wait(lock, [&] { return s.stopping || !s.committed.empty(); });
        if (s.committed.empty())
            return;
        std::shared_ptr<MTLCommandBuffer> buffer = std::move(s.committed.front());
        s.committed.pop_front();
        std::vector<MTLCommandBufferHandler> handlers = std::move(MetalAccess::Handlers(*buffer));
        s.recording.drawablesPresented += static_cast<int>(MetalAccess::Present(*buffer).size());
        MetalAccess::Present(*buffer).clear();
        lock.unlock();
        for (MTLCommandBufferHandler& handler : handlers)
            handler(buffer.get());
        lock.lock();
        MetalAccess::Status(*buffer) = MTLCommandBuffer::kCompleted;
        ++s.recording.buffersCompleted;
        --s.inFlight;
        s.changed.notify_all();
    }
}

// The framework's symbol and classes, known to the bundle registry from start-up on.
const bool kRegistered = [] {
    MTLTextureDescriptor::StaticClass();
    MTLTexture::StaticClass();
    MTLDevice::StaticClass();
    MTLCommandQueue::StaticClass();
    MTLCommandBuffer::StaticClass();
    CAMetalDrawable::StaticClass();
    RegisterFrameworkSymbol("Metal", "MTLCreateSystemDefaultDevice",
                            reinterpret_cast<void*>(&MTLCreateSystemDefaultDevice));
    return true;
}();
} // namespace

std::shared_ptr<MTLTextureDescriptor> MTLTextureDescriptor::texture2DDescriptorWithPixelFormat(MTLPixelFormat format,
                                                                                               unsigned long width,
                                                                                               unsigned long height,
                                                                                               bool mipmapped)
{
    auto descriptor = std::make_shared<MTLTextureDescriptor>();
    descriptor->pixelFormat = format;
    descriptor->width = width;
    descriptor->height = height;
    unsigned long levels = 1;
    for (unsigned long size = width > height ? width : height; mipmapped && size > 1; size /= 2)
        ++levels;
    descriptor->mipmapLevelCount = levels;
    return descriptor;
}

void MTLCommandBuffer::presentDrawable(const std::shared_ptr<CAMetalDrawable>& drawable)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    if (drawable)
        m_Present.push_back(drawable);
}

void MTLCommandBuffer::addCompletedHandler(MTLCommandBufferHandler handler)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    NSAssert(m_Status == kNotEnqueued, "addCompletedHandler: called after commit");
    if (m_Status == kNotEnqueued && handler)
        m_Handlers.push_back(std::move(handler));
}

void MTLCommandBuffer::commit()
{
    MetalState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        NSAssert(m_Status == kNotEnqueued, "commit: the command buffer was committed already");
        if (m_Status != kNotEnqueued)
            return;
        m_Status = kCommitted;
        ++s.recording.commandBuffersCommitted;
        ++s.inFlight;
        s.committed.push_back(std::static_pointer_cast<MTLCommandBuffer>(shared_from_this()));
        if (!s.worker.joinable())
            s.worker = std::thread(&CompletionLoop);
    }
    s.changed.notify_all();
}

void MTLCommandBuffer::waitUntilCompleted()
{
    MetalState& s = State();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.changed.wait(lock, [&] { return m_Status != kCommitted; });
}

MTLCommandBuffer::Status MTLCommandBuffer::status() const
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return static_cast<Status>(m_Status);
}

std::shared_ptr<MTLCommandBuffer> MTLCommandQueue::commandBuffer()
{
    return std::make_shared<MTLCommandBuffer>();
}

std::shared_ptr<MTLCommandQueue> MTLDevice::newCommandQueue()
{
    return std::make_shared<MTLCommandQueue>();
}

std::shared_ptr<MTLTexture> MTLDevice::newTextureWithDescriptor(const MTLTextureDescriptor& d)
{
    if (d.width == 0 || d.height == 0 || d.sampleCount == 0)
        return nullptr;
    if (d.sampleCount > 1 && d.textureType != MTLTextureType2DMultisample)
        return nullptr;
    auto texture =
        MetalAccess::MakeTexture(d.textureType, d.pixelFormat, d.width, d.height, d.sampleCount, d.mipmapLevelCount);
    std::lock_guard<std::mutex> lock(State().mutex);
    ++State().recording.texturesMade;
    return texture;
}

std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice()
{
    (void)kRegistered;
    std::lock_guard<std::mutex> lock(State().mutex);
    ++State().recording.devicesMade;
    return std::make_shared<MTLDevice>();
}

std::shared_ptr<CAMetalDrawable> CAMetalLayerNextDrawable(CAMetalLayer& layer)
{
    MetalState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.drawablesAvailable || layer.device() == nullptr)
            return nullptr;
        ++s.recording.drawablesHandedOut;
    }
    CGSize size = layer.drawableSize();
    if (size.width <= 0 || size.height <= 0)
        size = CGSize{layer.bounds().size.width * layer.contentsScale(),
                      layer.bounds().size.height * layer.contentsScale()};
    auto texture =
        MetalAccess::MakeTexture(MTLTextureType2D, static_cast<MTLPixelFormat>(layer.pixelFormat()),
                                 static_cast<unsigned long>(size.width), static_cast<unsigned long>(size.height), 1, 1);
    MetalAccess::MarkDrawable(*texture);
    auto drawable = std::make_shared<CAMetalDrawable>();
    MetalAccess::SetDrawable(*drawable, std::move(texture), &layer);
    return drawable;
}

namespace metal
{
Recording GetRecording()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().recording;
}

void ResetRecording()
{
    WaitForCompletedBuffers();
    std::lock_guard<std::mutex> lock(State().mutex);
    State().recording = Recording();
    State().drawablesAvailable = true;
}

void SetDrawablesAvailable(bool available)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().drawablesAvailable = available;
}

void WaitForCompletedBuffers()
{
    MetalState& s = State();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.changed.wait(lock, [&] { return s.inFlight == 0; });
}
} // namespace metal
