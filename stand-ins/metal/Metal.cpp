/*
 * Stands in for the Metal framework in plain memory: draws produce no pixels but are checked and
 * logged, while uploads, clears, blits, mipmaps and resolves change the bytes of textures at the
 * moment of the call. The device makes resources, a command buffer hands out one encoder at a
 * time, and commit queues the buffer for a worker thread that runs its completion handlers.
 * Counters, log and queue live in one MetalState behind one mutex, which is not recursive, so
 * helpers that lock it must be called with it free. Tests read the outcome through the metal
 * functions at the end.
 */
#include "stand-ins/metal/Metal.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "stand-ins/uikit/EAGL.h" // CountPresentedFrame
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/UIKit.h"

// Static doors to the m_ fields of the Metal classes, used by the free functions and by methods of
// other classes here. None of them locks: the command buffer's Present, Handlers and Status return
// references into it, and the completion thread uses them with the state's mutex held.
struct MetalAccess
{
    static std::shared_ptr<MTLTexture> MakeTexture(MTLTextureType type, MTLPixelFormat format, unsigned long width,
                                                   unsigned long height, unsigned long depth, unsigned long samples,
                                                   unsigned long mips, unsigned long slices)
    {
        auto texture = std::make_shared<MTLTexture>();
        texture->m_Type = type;
        texture->m_Format = format;
        texture->m_Width = width;
        texture->m_Height = height;
        texture->m_Depth = depth;
        texture->m_Samples = samples;
        texture->m_Mips = mips;
        texture->m_Slices = slices;
        // One image per level and slice, all still empty here. MTLTexture::image gives each its
        // size on first use, so a large texture nobody touches costs little. The vector keeps this
        // length afterwards, which keeps references returned by image() valid.
        texture->m_Images.resize(mips * slices);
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
    static bool& EncoderOpen(MTLCommandBuffer& b) { return b.m_EncoderOpen; }
    static void Allocate(MTLBuffer& b, unsigned long length)
    {
        // A zero length still allocates one byte, since calloc(0) may return null; m_Length stays
        // 0, so range checks see an empty buffer. The memory comes from calloc and is thus zeroed,
        // and must be released with std::free, which MTLBuffer::Free does.
        b.m_Bytes.reset(static_cast<uint8_t*>(std::calloc(length != 0 ? length : 1, 1)));
        b.m_Length = length;
    }
    static void SetFunction(MTLFunction& f, std::string name, MTLFunctionType type)
    {
        f.m_Name = std::move(name);
        f.m_Type = type;
    }
    static std::vector<std::pair<std::string, MTLFunctionType>>& Functions(MTLLibrary& l) { return l.m_Functions; }
    // The encoder gets a plain pointer to its command buffer, which endEncoding follows to clear
    // the open flag, so the command buffer has to outlive that call. The pass is copied for the
    // format checks of each draw and for the resolve at the end.
    static void Open(MTLRenderCommandEncoder& e, MTLCommandBuffer* b, int number, const MTLRenderPassDescriptor& pass)
    {
        e.m_Buffer = b;
        e.m_Number = number;
        e.m_Pass = pass;
    }
    static void Open(MTLBlitCommandEncoder& e, MTLCommandBuffer* b, int number)
    {
        e.m_Buffer = b;
        e.m_Number = number;
    }
};

namespace
{
// The recording and the completion thread's queue, under one lock.
struct MetalState
{
    // Guards the recording, the queue, the flags below and the handlers, presents and status of
    // each command buffer. The atomics are the exception.
    std::mutex mutex;
    // Shared by the worker, waitUntilCompleted and WaitForCompletedBuffers, which wait for
    // different conditions; hence notify_all rather than notify_one throughout.
    std::condition_variable changed;
    metal::Recording recording;
    // Read under the lock, where it drops pass records and validation texts but keeps their
    // counts. countingFast mirrors it for the paths that take no lock.
    bool countingOnly = false;
    // In counting-only mode the per-call counts go here, without the lock, on a cache line of
    // their own (the completion thread writes the lock's).
    alignas(64) std::atomic<bool> countingFast{false};
    // GetRecording adds this and fastDraws to the locked counts, so totals stay right when the
    // mode changes between calls.
    std::atomic<int> fastEncoderCalls{0};
    std::atomic<int> fastDraws{0};
    // Starts a new cache line, so that the fields after it, written under the lock, do not share
    // one with the counters above.
    alignas(64) char padding = 0;
    bool drawablesAvailable = true;
    // While true the worker leaves committed buffers in the queue, which lets a test look at the
    // state between commit and completion.
    bool completionHeld = false;
    // Last number given to an encoder. Render and blit encoders share the sequence, so log entries
    // of both kinds can be told apart by number alone.
    int encoderNumber = 0;
    std::deque<std::shared_ptr<MTLCommandBuffer>> committed;
    // Counts a buffer from commit until its handlers have returned, so it can be above zero while
    // the queue is already empty.
    int inFlight = 0; // committed, handlers not yet finished
    bool stopping = false;
    // Started by the first commit; a run that commits nothing never has the thread.
    std::thread worker;

    ~MetalState()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            completionHeld = false;
        }
        // Notified and joined with the mutex released, because the worker needs it to wake, drain
        // the queue and leave. A std::thread destroyed while joinable would end the process.
        changed.notify_all();
        if (worker.joinable())
            worker.join();
    }
};

MetalState& State()
{
    // Built on first use, so calls made during static initialization of other sources find it
    // ready; the language makes that first construction thread-safe.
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
        // When stopping, the wait ends whether or not the queue holds anything.
        s.changed.wait(lock, [&] { return s.stopping || (!s.committed.empty() && !s.completionHeld); });
        // An empty queue after the wait can only mean stopping. Buffers still queued at shutdown
        // are therefore run first, and the thread leaves once none is left.
        if (s.committed.empty())
            return;
        // Taking over the shared pointer keeps the buffer alive through its handlers even if the
        // caller has dropped it since commit.
        std::shared_ptr<MTLCommandBuffer> buffer = std::move(s.committed.front());
        s.committed.pop_front();
        std::vector<MTLCommandBufferHandler> handlers = std::move(MetalAccess::Handlers(*buffer));
        // Counted before the handlers run, so a handler that reads the recording finds its own
        // frame presented, though buffersCompleted does not include its buffer yet.
        s.recording.drawablesPresented += static_cast<int>(MetalAccess::Present(*buffer).size());
        MetalAccess::Present(*buffer).clear();
        // Handlers may call status(), commit() or the metal functions, which all take this mutex;
        // running them with it held would deadlock.
        lock.unlock();
        for (MTLCommandBufferHandler& handler : handlers)
            handler(buffer.get());
        lock.lock();
        // Set after the handlers, so they still read kCommitted, and waitUntilCompleted returns
        // only once they have finished.
        MetalAccess::Status(*buffer) = MTLCommandBuffer::kCompleted;
        ++s.recording.buffersCompleted;
        // Lowered last: a handler that commits another buffer takes the count from 1 to 2 and this
        // brings it back to 1, so WaitForCompletedBuffers waits for the whole chain.
        --s.inFlight;
        s.changed.notify_all();
    }
}

// Logs one encoder call (the caller holds no lock).
void Log(const char* name, int encoder, const void* object, std::initializer_list<int64_t> args = {},
         std::initializer_list<double> values = {})
{
    MetalState& s = State();
    // In counting-only mode the call is just counted, without lock or allocation. Relaxed order is
    // enough because the counter guards no other data.
    if (s.countingFast.load(std::memory_order_relaxed))
    {
        s.fastEncoderCalls.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.recording.encoderCalls;
    metal::EncoderCall call;
    call.name = name;
    call.encoder = encoder;
    call.object = object;
    // An entry has room for four integers and six doubles; further ones are dropped. setViewport
    // fills all six doubles, setScissorRect all four integers.
    int i = 0;
    for (int64_t a : args)
        if (i < 4)
            call.args[i++] = a;
    i = 0;
    for (double v : values)
        if (i < 6)
            call.values[i++] = v;
    s.recording.log.push_back(call);
}

// Takes the lock itself, so callers must not hold it. It only records: whether the call is then
// dropped or carried on is up to the caller, and both happen here.
void ValidationError(const std::string& text)
{
    MetalState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.recording.validationErrorCount;
    if (!s.countingOnly)
        s.recording.validationErrors.push_back(text);
}

// Kept apart from Log: a draw raises both draws and encoderCalls, through separate steps.
void CountDraw()
{
    MetalState& s = State();
    if (s.countingFast.load(std::memory_order_relaxed))
    {
        s.fastDraws.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.recording.draws;
}

// Raises one counter of the recording, named by pointer to member, as in
// Count(&metal::Recording::buffersMade). It locks, so it must be called with the mutex free.
template <class Counter> void Count(Counter member)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    ++(State().recording.*member);
}

// Builds the error for both failed libraries and failed pipelines; the two share domain and code
// and differ only in their texts.
std::shared_ptr<NSError> MakeError(const std::string& description, const std::string& reason)
{
    auto error = std::make_shared<NSError>();
    error->domain = "MTLLibraryErrorDomain";
    error->code = 1;
    error->userInfo["NSLocalizedDescription"] = description;
    error->userInfo["NSLocalizedFailureReason"] = reason;
    return error;
}

bool IsBlockCompressed(MTLPixelFormat format)
{
    // Relies on the enum's order: every value from the first PVRTC format to the last ETC2 one
    // counts as compressed, so a value added in between would too.
    return format >= MTLPixelFormatPVRTC_RGB_2BPP && format <= MTLPixelFormatETC2_RGB8A1_sRGB;
}

// Converts a clear colour into one texel of the format (the formats passes render into).
size_t ClearTexel(MTLPixelFormat format, const MTLClearColor& c, uint8_t out[16])
{
    // Clamps first, then rounds to nearest: 0.5 gives 127.5 and so 128, while 1.7 gives 255. The
    // sRGB formats below get the same bytes as their linear twins, with no transfer curve applied.
    auto unorm = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    const float f[4] = {static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue),
                        static_cast<float>(c.alpha)};
    switch (format)
    {
        case MTLPixelFormatBGRA8Unorm:
        case MTLPixelFormatBGRA8Unorm_sRGB:
            // Channel order in memory is blue first here and red first in the RGBA case. Opaque
            // red becomes 0, 0, 255, 255 in this one.
            out[0] = unorm(c.blue), out[1] = unorm(c.green), out[2] = unorm(c.red), out[3] = unorm(c.alpha);
            return 4;
        case MTLPixelFormatRGBA8Unorm:
        case MTLPixelFormatRGBA8Unorm_sRGB:
            out[0] = unorm(c.red), out[1] = unorm(c.green), out[2] = unorm(c.blue), out[3] = unorm(c.alpha);
            return 4;
        case MTLPixelFormatR8Unorm:
        case MTLPixelFormatR8Unorm_sRGB: out[0] = unorm(c.red); return 1;
        case MTLPixelFormatA8Unorm: out[0] = unorm(c.alpha); return 1;
        case MTLPixelFormatRGBA32Float: memcpy(out, f, 16); return 16;
        case MTLPixelFormatR32Float: memcpy(out, f, 4); return 4;
        case MTLPixelFormatRG32Float: memcpy(out, f, 8); return 8;
        default:
        {
            // Other formats clear to zero bytes of their size.
            const size_t size = MTLPixelFormatBytesPerPixel(format);
            // The size is 0 for formats without a per-pixel size, such as the compressed ones;
            // FillImage then leaves the image alone.
            memset(out, 0, std::min<size_t>(size, 16));
            return std::min<size_t>(size, 16);
        }
    }
}

// Repeats one texel over the whole image of a level and slice, including every depth layer of a 3D
// level, as image() stores those in one block. A size of 0 would never advance the loop, hence the
// early return.
void FillImage(MTLTexture& texture, unsigned long level, unsigned long slice, const uint8_t* texel, size_t size)
{
    if (size == 0 || level >= texture.mipmapLevelCount())
        return;
    std::vector<uint8_t>& image = texture.image(level, slice);
    for (size_t i = 0; i + size <= image.size(); i += size)
        memcpy(image.data() + i, texel, size);
}

// The framework's symbol and classes, known to the bundle registry from start-up on.
const bool kRegistered = [] {
    MTLTextureDescriptor::StaticClass();
    MTLSamplerDescriptor::StaticClass();
    MTLStencilDescriptor::StaticClass();
    MTLDepthStencilDescriptor::StaticClass();
    MTLVertexAttributeDescriptor::StaticClass();
    MTLVertexBufferLayoutDescriptor::StaticClass();
    MTLVertexDescriptor::StaticClass();
    MTLRenderPipelineColorAttachmentDescriptor::StaticClass();
    MTLRenderPipelineDescriptor::StaticClass();
    MTLRenderPassAttachmentDescriptor::StaticClass();
    MTLRenderPassColorAttachmentDescriptor::StaticClass();
    MTLRenderPassDepthAttachmentDescriptor::StaticClass();
    MTLRenderPassStencilAttachmentDescriptor::StaticClass();
    MTLRenderPassDescriptor::StaticClass();
    MTLTexture::StaticClass();
    MTLBuffer::StaticClass();
    MTLSamplerState::StaticClass();
    MTLDepthStencilState::StaticClass();
    MTLFunction::StaticClass();
    MTLLibrary::StaticClass();
    MTLRenderPipelineState::StaticClass();
    MTLRenderCommandEncoder::StaticClass();
    MTLBlitCommandEncoder::StaticClass();
    MTLDevice::StaticClass();
    MTLCommandQueue::StaticClass();
    MTLCommandBuffer::StaticClass();
    CAMetalDrawable::StaticClass();
    RegisterFrameworkSymbol("Metal", "MTLCreateSystemDefaultDevice",
                            reinterpret_cast<void*>(&MTLCreateSystemDefaultDevice));
    return true;
}();
} // namespace

// ---- formats ---------------------------------------------------------------------------------

unsigned long MTLPixelFormatBytesPerPixel(MTLPixelFormat format)
{
    // Returns 0 for compressed and unlisted formats. Callers use that as the mark of a format they
    // cannot address by pixel: getBytes and the copy report it, mipmap generation skips its work
    // and pipeline creation refuses it as a colour format.
    switch (format)
    {
        case MTLPixelFormatA8Unorm:
        case MTLPixelFormatR8Unorm:
        case MTLPixelFormatR8Unorm_sRGB:
        case MTLPixelFormatStencil8: return 1;
        case MTLPixelFormatR16Unorm:
        case MTLPixelFormatR16Float:
        case MTLPixelFormatB5G6R5Unorm:
        case MTLPixelFormatA1BGR5Unorm:
        case MTLPixelFormatABGR4Unorm: return 2;
        case MTLPixelFormatR32Uint:
        case MTLPixelFormatR32Float:
        case MTLPixelFormatRG16Float:
        case MTLPixelFormatRGBA8Unorm:
        case MTLPixelFormatRGBA8Unorm_sRGB:
        case MTLPixelFormatBGRA8Unorm:
        case MTLPixelFormatBGRA8Unorm_sRGB:
        case MTLPixelFormatRGB10A2Unorm:
        case MTLPixelFormatRG11B10Float:
        case MTLPixelFormatDepth32Float: return 4;
        case MTLPixelFormatRG32Uint:
        case MTLPixelFormatRG32Float:
        case MTLPixelFormatRGBA16Float: return 8;
        case MTLPixelFormatRGBA32Uint:
        case MTLPixelFormatRGBA32Float: return 16;
        default: return 0;
    }
}

// Bytes of one depth layer of one level, also for block formats, where small levels still take
// full blocks. A result of 0 means the format is unknown, which newTextureWithDescriptor tests
// with a 1 by 1 image.
size_t MTLPixelFormatImageBytes(MTLPixelFormat format, unsigned long width, unsigned long height)
{
    const size_t w = width, h = height;
    switch (format)
    {
        case MTLPixelFormatPVRTC_RGB_2BPP:
        case MTLPixelFormatPVRTC_RGB_2BPP_sRGB:
        case MTLPixelFormatPVRTC_RGBA_2BPP:
        // Two bits a pixel, with sides raised to at least 16 by 8: a 1 by 1 level takes 16 * 8 / 4
        // = 32 bytes.
        case MTLPixelFormatPVRTC_RGBA_2BPP_sRGB: return std::max<size_t>(w, 16) * std::max<size_t>(h, 8) / 4;
        case MTLPixelFormatPVRTC_RGB_4BPP:
        case MTLPixelFormatPVRTC_RGB_4BPP_sRGB:
        case MTLPixelFormatPVRTC_RGBA_4BPP:
        // Four bits a pixel with a minimum of 8 by 8, so the smallest level is again 32 bytes.
        case MTLPixelFormatPVRTC_RGBA_4BPP_sRGB: return std::max<size_t>(w, 8) * std::max<size_t>(h, 8) / 2;
        case MTLPixelFormatEAC_R11Unorm:
        case MTLPixelFormatEAC_R11Snorm:
        case MTLPixelFormatETC2_RGB8:
        case MTLPixelFormatETC2_RGB8_sRGB:
        case MTLPixelFormatETC2_RGB8A1:
        // Blocks of 4 by 4 pixels at 8 bytes each, with sides rounded up: 5 by 5 pixels need 2 * 2
        // blocks, 32 bytes. The next group uses 16 bytes a block.
        case MTLPixelFormatETC2_RGB8A1_sRGB: return ((w + 3) / 4) * ((h + 3) / 4) * 8;
        case MTLPixelFormatEAC_RG11Unorm:
        case MTLPixelFormatEAC_RG11Snorm:
        case MTLPixelFormatEAC_RGBA8:
        case MTLPixelFormatEAC_RGBA8_sRGB: return ((w + 3) / 4) * ((h + 3) / 4) * 16;
        default: return w * h * MTLPixelFormatBytesPerPixel(format);
    }
}

bool MTLPixelFormatIsDepthOrStencil(MTLPixelFormat format)
{
    return format == MTLPixelFormatDepth32Float || format == MTLPixelFormatStencil8;
}

// ---- descriptors -----------------------------------------------------------------------------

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
    // Halves the longer side until it reaches 1, adding a level each time: 10 by 6 goes 10, 5, 2,
    // 1 and gives 4 levels. Without mipmapped, or with a side of 1 or 0, the loop does not run and
    // one level remains.
    for (unsigned long size = width > height ? width : height; mipmapped && size > 1; size /= 2)
        ++levels;
    descriptor->mipmapLevelCount = levels;
    return descriptor;
}

// ---- textures --------------------------------------------------------------------------------

unsigned long MTLTexture::levelWidth(unsigned long level) const
{
    // Each level halves and rounds down but never falls below 1, so an 8 by 2 texture has a level
    // 2 of 2 by 1.
    return std::max(1ul, m_Width >> level);
}
unsigned long MTLTexture::levelHeight(unsigned long level) const
{
    return std::max(1ul, m_Height >> level);
}
unsigned long MTLTexture::levelDepth(unsigned long level) const
{
    // Only 3D textures shrink in depth; every other type counts as one layer, and its slices are
    // separate images.
    return m_Type == MTLTextureType3D ? std::max(1ul, m_Depth >> level) : 1;
}

// Gives the bytes of one level and slice, creating them zeroed on first use. It does no range
// check, so callers must check level and slice beforehand. The reference stays valid for the
// texture's life, and writes through it are what later reads see.
std::vector<uint8_t>& MTLTexture::image(unsigned long level, unsigned long slice)
{
    // Images are ordered by level, then slice. In a cube with 6 slices, level 1 slice 2 is entry 1
    // * 6 + 2 = 8.
    std::vector<uint8_t>& image = m_Images[level * m_Slices + slice];
    // The sample count plays no part: a multisample texture stores one value per pixel, which
    // endEncoding copies on resolve.
    const size_t size = MTLPixelFormatImageBytes(m_Format, levelWidth(level), levelHeight(level)) * levelDepth(level);
    if (image.size() != size)
        image.assign(size, 0);
    return image;
}

// Copies caller bytes into one level and slice at once, without waiting for any command buffer. A
// request that fails a check is reported and leaves the pixels unchanged.
void MTLTexture::replaceRegion(const MTLRegion& region, unsigned long level, unsigned long slice, const void* bytes,
                               unsigned long bytesPerRow, unsigned long bytesPerImage)
{
    // Comes before image(), which indexes without a check. A null source is reported with the same
    // text.
    if (level >= m_Mips || slice >= m_Slices || bytes == nullptr)
    {
        ValidationError("replaceRegion: level or slice past the texture");
        return;
    }
    const unsigned long w = levelWidth(level), h = levelHeight(level), d = levelDepth(level);
    const MTLRegion& r = region;
    if (r.origin.x + r.size.width > w || r.origin.y + r.size.height > h || r.origin.z + r.size.depth > d)
    {
        ValidationError("replaceRegion: region outside the level");
        return;
    }
    std::vector<uint8_t>& image = this->image(level, slice);
    if (IsBlockCompressed(m_Format))
    {
        // Blocks cannot be cut at arbitrary pixels, so width and height must cover the level. The
        // data is taken as tightly packed and bytesPerRow and bytesPerImage are ignored.
        if (r.origin.x != 0 || r.origin.y != 0 || r.size.width != w || r.size.height != h)
        {
            ValidationError("replaceRegion: a compressed texture takes whole levels");
            return;
        }
        const size_t one = MTLPixelFormatImageBytes(m_Format, w, h);
        memcpy(image.data() + r.origin.z * one, bytes, one * r.size.depth);
        return;
    }
    const size_t bpp = MTLPixelFormatBytesPerPixel(m_Format);
    // A stride of 0 means tightly packed rows, and likewise for images below. Only the source has
    // a stride; the stored image is always packed.
    const size_t row = bytesPerRow != 0 ? bytesPerRow : r.size.width * bpp;
    const size_t imageBytes = bytesPerImage != 0 ? bytesPerImage : row * r.size.height;
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    // Row by row, as the level's rows are usually longer than the region's. For a 4-byte format
    // and a level 4 wide, a region at x 1, y 1 starts at (1 * 4 + 1) * 4 = byte 20.
    for (unsigned long z = 0; z < r.size.depth; ++z)
        for (unsigned long y = 0; y < r.size.height; ++y)
            memcpy(image.data() + (((r.origin.z + z) * h + r.origin.y + y) * w + r.origin.x) * bpp,
                   source + z * imageBytes + y * row, r.size.width * bpp);
}

// Reads back from slice 0 and the first depth layer. Compressed formats are refused through their
// pixel size of 0.
void MTLTexture::getBytes(void* out, unsigned long bytesPerRow, const MTLRegion& region, unsigned long level) const
{
    const unsigned long w = levelWidth(level), h = levelHeight(level);
    const size_t bpp = MTLPixelFormatBytesPerPixel(m_Format);
    if (level >= m_Mips || region.origin.x + region.size.width > w || region.origin.y + region.size.height > h ||
        bpp == 0 || out == nullptr)
    {
        ValidationError("getBytes: region outside the level");
        return;
    }
    // image() is not const because it may have to create the bytes; a level never written
    // therefore reads as zeros.
    const std::vector<uint8_t>& image = const_cast<MTLTexture*>(this)->image(level, 0);
    const size_t row = bytesPerRow != 0 ? bytesPerRow : region.size.width * bpp;
    for (unsigned long y = 0; y < region.size.height; ++y)
        memcpy(static_cast<uint8_t*>(out) + y * row, image.data() + ((region.origin.y + y) * w + region.origin.x) * bpp,
               region.size.width * bpp);
}

void MTLBuffer::Free::operator()(uint8_t* p) const
{
    // Counterpart of the calloc in MetalAccess::Allocate; the two must change together.
    std::free(p);
}

// ---- libraries -------------------------------------------------------------------------------

std::shared_ptr<MTLFunction> MTLLibrary::newFunctionWithName(const std::string& name) const
{
    for (const auto& [function, type] : m_Functions)
        if (function == name)
        {
            auto made = std::make_shared<MTLFunction>();
            MetalAccess::SetFunction(*made, name, type);
            return made;
        }
    return nullptr;
}

std::vector<std::string> MTLLibrary::functionNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_Functions)
        names.push_back(entry.first);
    return names;
}

namespace
{
// The functions a text declares: a "vertex", "fragment" or "kernel" word, a type word, then a name
// followed by "(".
std::vector<std::pair<std::string, MTLFunctionType>> FindFunctions(const std::string& text)
{
    std::vector<std::pair<std::string, MTLFunctionType>> found;
    // The cast to unsigned char matters: isalnum and isspace are undefined for negative values,
    // which a plain char can hold for bytes past ASCII.
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpace = [&](size_t at) {
        while (at < n && std::isspace(static_cast<unsigned char>(text[at])) != 0)
            ++at;
        return at;
    };
    auto readWord = [&](size_t& at) {
        const size_t start = at;
        while (at < n && isWord(text[at]))
            ++at;
        return text.substr(start, at - start);
    };
    while (i < n)
    {
        // Moves on to the start of a word. Words are then read whole, so "vertexCount" is never
        // taken for "vertex".
        if (!isWord(text[i]) || (i > 0 && isWord(text[i - 1])))
        {
            ++i;
            continue;
        }
        size_t at = i;
        const std::string qualifier = readWord(at);
        // The scan resumes right after this word whatever follows, so a qualifier that leads to no
        // function costs nothing but itself.
        i = at;
        MTLFunctionType type;
        if (qualifier == "vertex")
            type = MTLFunctionTypeVertex;
        else if (qualifier == "fragment")
            type = MTLFunctionTypeFragment;
        else if (qualifier == "kernel")
            type = MTLFunctionTypeKernel;
        else
            continue;
        at = skipSpace(at);
        const std::string returnType = readWord(at);
        at = skipSpace(at);
        const std::string name = readWord(at);
        at = skipSpace(at);
        // For "vertex VOut vmain(" the three words are read and vmain is kept as a vertex
        // function. The "(" is what sets a function apart from a variable; a return type that is
        // more than one plain word does not match.
        if (!returnType.empty() && !name.empty() && at < n && text[at] == '(')
            found.emplace_back(name, type);
    }
    return found;
}
} // namespace

// ---- render encoder --------------------------------------------------------------------------

bool MTLRenderCommandEncoder::Check(const char* call)
{
    if (!m_Ended)
        return true;
    ValidationError(std::string(call) + ": the encoder has ended");
    return false;
}

// Adds to Check what a draw needs: a pipeline whose colour, depth and stencil formats and sample
// count equal those of the pass. A draw that fails is reported and neither counted nor logged.
bool MTLRenderCommandEncoder::CheckDraw(const char* call)
{
    if (!Check(call))
        return false;
    if (!m_Pipeline)
    {
        ValidationError(std::string(call) + ": no render pipeline state");
        return false;
    }
    bool same = true;
    unsigned long samples = 0;
    for (int i = 0; i < MTLRenderPassDescriptor::kMaxColorAttachments; ++i)
    {
        const auto& a = m_Pass.colorAttachments[i];
        // A slot without a texture counts as MTLPixelFormatInvalid, so the pipeline must leave the
        // same slots unused; a format for an attachment the pass lacks is a mismatch.
        const MTLPixelFormat pass = a && a->texture ? a->texture->pixelFormat() : MTLPixelFormatInvalid;
        same = same && pass == m_Pipeline->colorFormats[i];
        if (a && a->texture && samples == 0)
            samples = a->texture->sampleCount();
    }
    const MTLPixelFormat depth = m_Pass.depthAttachment && m_Pass.depthAttachment->texture
                                     ? m_Pass.depthAttachment->texture->pixelFormat()
                                     : MTLPixelFormatInvalid;
    const MTLPixelFormat stencil = m_Pass.stencilAttachment && m_Pass.stencilAttachment->texture
                                       ? m_Pass.stencilAttachment->texture->pixelFormat()
                                       : MTLPixelFormatInvalid;
    // The sample count comes from the first colour texture, else from depth, as in a shadow pass.
    // With neither it stays 0 and is compared as 1 below.
    if (samples == 0 && m_Pass.depthAttachment && m_Pass.depthAttachment->texture)
        samples = m_Pass.depthAttachment->texture->sampleCount();
    same = same && depth == m_Pipeline->depthFormat && stencil == m_Pipeline->stencilFormat &&
           (samples == 0 ? 1 : samples) == m_Pipeline->sampleCount;
    if (!same)
    {
        ValidationError(std::string(call) + ": the pipeline's formats differ from the pass");
        return false;
    }
    return true;
}

void MTLRenderCommandEncoder::setRenderPipelineState(const std::shared_ptr<MTLRenderPipelineState>& state)
{
    if (!Check("setRenderPipelineState"))
        return;
    // Kept, unlike the depth-stencil state, samplers and textures that are only logged, because
    // CheckDraw compares it with the pass.
    m_Pipeline = state;
    Log("setRenderPipelineState", m_Number, state.get());
}

void MTLRenderCommandEncoder::setDepthStencilState(const std::shared_ptr<MTLDepthStencilState>& state)
{
    if (Check("setDepthStencilState"))
        Log("setDepthStencilState", m_Number, state.get());
}

void MTLRenderCommandEncoder::setStencilReferenceValue(uint32_t value)
{
    // This and the other plain setters keep nothing on the encoder; the log entry is their whole
    // effect. Integers go in its args and floating-point values in its values.
    if (Check("setStencilReferenceValue"))
        Log("setStencilReferenceValue", m_Number, nullptr, {value});
}

void MTLRenderCommandEncoder::setCullMode(MTLCullMode mode)
{
    if (Check("setCullMode"))
        Log("setCullMode", m_Number, nullptr, {static_cast<int64_t>(mode)});
}

void MTLRenderCommandEncoder::setFrontFacingWinding(MTLWinding winding)
{
    if (Check("setFrontFacingWinding"))
        Log("setFrontFacingWinding", m_Number, nullptr, {static_cast<int64_t>(winding)});
}

void MTLRenderCommandEncoder::setDepthBias(float bias, float slopeScale, float clamp)
{
    if (Check("setDepthBias"))
        Log("setDepthBias", m_Number, nullptr, {}, {bias, slopeScale, clamp});
}

void MTLRenderCommandEncoder::setTriangleFillMode(MTLTriangleFillMode mode)
{
    if (Check("setTriangleFillMode"))
        Log("setTriangleFillMode", m_Number, nullptr, {static_cast<int64_t>(mode)});
}

void MTLRenderCommandEncoder::setViewport(const MTLViewport& v)
{
    if (Check("setViewport"))
        Log("setViewport", m_Number, nullptr, {}, {v.originX, v.originY, v.width, v.height, v.znear, v.zfar});
}

void MTLRenderCommandEncoder::setScissorRect(const MTLScissorRect& r)
{
    if (Check("setScissorRect"))
        Log("setScissorRect", m_Number, nullptr,
            {static_cast<int64_t>(r.x), static_cast<int64_t>(r.y), static_cast<int64_t>(r.width),
             static_cast<int64_t>(r.height)});
}

void MTLRenderCommandEncoder::setVertexBuffer(const std::shared_ptr<MTLBuffer>& buffer, unsigned long offset,
                                              unsigned long index)
{
    if (!Check("setVertexBuffer"))
        return;
    // An offset equal to the length is accepted, and a null buffer with any offset, which empties
    // the slot. The index check protects the fixed arrays below.
    if (index >= kMaxBufferIndex || (buffer && offset > buffer->length()))
    {
        ValidationError("setVertexBuffer: index or offset past the buffer");
        return;
    }
    // The shared pointer keeps the buffer alive as long as the encoder holds it, even if the
    // caller releases it after the call.
    m_VertexBuffers[index] = buffer;
    m_VertexOffsets[index] = offset;
    Log("setVertexBuffer", m_Number, buffer.get(), {static_cast<int64_t>(offset), static_cast<int64_t>(index)});
}

void MTLRenderCommandEncoder::setFragmentBuffer(const std::shared_ptr<MTLBuffer>& buffer, unsigned long offset,
                                                unsigned long index)
{
    if (!Check("setFragmentBuffer"))
        return;
    if (index >= kMaxBufferIndex || (buffer && offset > buffer->length()))
    {
        ValidationError("setFragmentBuffer: index or offset past the buffer");
        return;
    }
    // Vertex and fragment slots are separate tables, so the same index can hold a different buffer
    // in each.
    m_FragmentBuffers[index] = buffer;
    m_FragmentOffsets[index] = offset;
    Log("setFragmentBuffer", m_Number, buffer.get(), {static_cast<int64_t>(offset), static_cast<int64_t>(index)});
}

void MTLRenderCommandEncoder::setVertexTexture(const std::shared_ptr<MTLTexture>& texture, unsigned long index)
{
    if (Check("setVertexTexture"))
        Log("setVertexTexture", m_Number, texture.get(), {static_cast<int64_t>(index)});
}

void MTLRenderCommandEncoder::setFragmentTexture(const std::shared_ptr<MTLTexture>& texture, unsigned long index)
{
    if (Check("setFragmentTexture"))
        Log("setFragmentTexture", m_Number, texture.get(), {static_cast<int64_t>(index)});
}

void MTLRenderCommandEncoder::setVertexSamplerState(const std::shared_ptr<MTLSamplerState>& sampler,
                                                    unsigned long index)
{
    if (Check("setVertexSamplerState"))
        Log("setVertexSamplerState", m_Number, sampler.get(), {static_cast<int64_t>(index)});
}

void MTLRenderCommandEncoder::setFragmentSamplerState(const std::shared_ptr<MTLSamplerState>& sampler,
                                                      unsigned long index)
{
    if (Check("setFragmentSamplerState"))
        Log("setFragmentSamplerState", m_Number, sampler.get(), {static_cast<int64_t>(index)});
}

void MTLRenderCommandEncoder::drawPrimitives(MTLPrimitiveType type, unsigned long vertexStart,
                                             unsigned long vertexCount)
{
    if (!CheckDraw("drawPrimitives"))
        return;
    // Counted and logged only after the checks, so draws holds accepted draws alone. The log names
    // the pipeline here, whereas an indexed draw names its index buffer.
    CountDraw();
    Log("drawPrimitives", m_Number, m_Pipeline.get(),
        {static_cast<int64_t>(type), static_cast<int64_t>(vertexStart), static_cast<int64_t>(vertexCount)});
}

void MTLRenderCommandEncoder::drawIndexedPrimitives(MTLPrimitiveType type, unsigned long indexCount,
                                                    MTLIndexType indexType,
                                                    const std::shared_ptr<MTLBuffer>& indexBuffer,
                                                    unsigned long indexBufferOffset)
{
    if (!CheckDraw("drawIndexedPrimitives"))
        return;
    const unsigned long size = indexType == MTLIndexTypeUInt16 ? 2 : 4;
    // The whole index range must fit: 6 indices of 16 bits at offset 4 end at 4 + 12 = 16, so a
    // 16-byte buffer is just enough. The index values themselves are not looked at.
    if (!indexBuffer || indexBufferOffset + indexCount * size > indexBuffer->length())
    {
        ValidationError("drawIndexedPrimitives: indices past the index buffer");
        return;
    }
    CountDraw();
    Log("drawIndexedPrimitives", m_Number, indexBuffer.get(),
        {static_cast<int64_t>(type), static_cast<int64_t>(indexCount), static_cast<int64_t>(indexType),
         static_cast<int64_t>(indexBufferOffset)});
}

void MTLRenderCommandEncoder::endEncoding()
{
    if (!Check("endEncoding"))
        return;
    // From here on Check refuses every call, a second endEncoding included, so the resolve below
    // happens once at most.
    m_Ended = true;
    // Lets the command buffer open its next encoder, and commit without a report.
    if (m_Buffer != nullptr)
        MetalAccess::EncoderOpen(*m_Buffer) = false;
    // A multisample resolve copies the kept sample into the resolve texture's level and slice.
    for (const auto& a : m_Pass.colorAttachments)
        if (a && a->texture && a->storeAction == MTLStoreActionMultisampleResolve && a->resolveTexture)
        {
            MTLTexture& source = *a->texture;
            MTLTexture& target = *a->resolveTexture;
            // The copy below takes over the whole byte vector, so format and size have to agree. A
            // mismatch is reported and skips this attachment only; the others still resolve.
            if (source.pixelFormat() != target.pixelFormat() || source.width() != target.width() ||
                source.height() != target.height())
            {
                ValidationError("endEncoding: the resolve texture differs from the attachment");
                continue;
            }
            target.image(0, 0) = source.image(0, 0);
        }
    Log("endEncoding", m_Number, nullptr);
}

// ---- blit encoder ----------------------------------------------------------------------------

bool MTLBlitCommandEncoder::Check(const char* call)
{
    if (!m_Ended)
        return true;
    ValidationError(std::string(call) + ": the encoder has ended");
    return false;
}

// Copies a rectangle between two textures at once rather than at completion, so the order of the
// calls decides the result, not the order of commits.
void MTLBlitCommandEncoder::copyFromTexture(const std::shared_ptr<MTLTexture>& source, unsigned long sourceSlice,
                                            unsigned long sourceLevel, MTLOrigin sourceOrigin, MTLSize sourceSize,
                                            const std::shared_ptr<MTLTexture>& destination,
                                            unsigned long destinationSlice, unsigned long destinationLevel,
                                            MTLOrigin destinationOrigin)
{
    if (!Check("copyFromTexture"))
        return;
    // A missing texture is reported with the same text as a format mismatch. Equal formats are
    // needed because bytes are copied without conversion.
    if (!source || !destination || source->pixelFormat() != destination->pixelFormat())
    {
        ValidationError("copyFromTexture: the textures' formats differ");
        return;
    }
    const size_t bpp = MTLPixelFormatBytesPerPixel(source->pixelFormat());
    const unsigned long sw = source->levelWidth(sourceLevel), sh = source->levelHeight(sourceLevel);
    const unsigned long dw = destination->levelWidth(destinationLevel), dh = destination->levelHeight(destinationLevel);
    // A pixel size of 0 rules out compressed formats. The region must fit both levels, and this
    // has to pass before image() is called, which checks nothing.
    if (bpp == 0 || sourceLevel >= source->mipmapLevelCount() || destinationLevel >= destination->mipmapLevelCount() ||
        sourceOrigin.x + sourceSize.width > sw || sourceOrigin.y + sourceSize.height > sh ||
        destinationOrigin.x + sourceSize.width > dw || destinationOrigin.y + sourceSize.height > dh)
    {
        ValidationError("copyFromTexture: region outside a texture");
        return;
    }
    // A copy, not a reference: source and destination may be the same image with overlapping
    // rectangles, and memcpy must not read and write the same bytes.
    const std::vector<uint8_t> from = source->image(sourceLevel, sourceSlice);
    std::vector<uint8_t>& to = destination->image(destinationLevel, destinationSlice);
    for (unsigned long y = 0; y < sourceSize.height; ++y)
        memcpy(to.data() + ((destinationOrigin.y + y) * dw + destinationOrigin.x) * bpp,
               from.data() + ((sourceOrigin.y + y) * sw + sourceOrigin.x) * bpp, sourceSize.width * bpp);
    Log("copyFromTexture", m_Number, destination.get(),
        {static_cast<int64_t>(sourceOrigin.x), static_cast<int64_t>(sourceOrigin.y),
         static_cast<int64_t>(sourceSize.width), static_cast<int64_t>(sourceSize.height)});
}

// Builds each level from the one above it, so levels must go upwards from 1, and level 0 must hold
// its final pixels before the call. A null texture is ignored without a report or log entry.
void MTLBlitCommandEncoder::generateMipmapsForTexture(const std::shared_ptr<MTLTexture>& texture)
{
    if (!Check("generateMipmapsForTexture") || !texture)
        return;
    const size_t bpp = MTLPixelFormatBytesPerPixel(texture->pixelFormat());
    // For a format without a pixel size the loop is skipped, but the call is still logged.
    for (unsigned long slice = 0; bpp != 0 && slice < texture->arrayLength(); ++slice)
        for (unsigned long level = 1; level < texture->mipmapLevelCount(); ++level)
        {
            const std::vector<uint8_t> upper = texture->image(level - 1, slice);
            std::vector<uint8_t>& lower = texture->image(level, slice);
            const unsigned long uw = texture->levelWidth(level - 1), uh = texture->levelHeight(level - 1);
            const unsigned long w = texture->levelWidth(level), h = texture->levelHeight(level);
            for (unsigned long y = 0; y < h; ++y)
                for (unsigned long x = 0; x < w; ++x)
                {
                    // The four source pixels are clamped to the level above. When that is 1 pixel
                    // wide both columns are column 0, so a 1 by 4 level still halves in height.
                    // With a width of 5 the lower level has 2 pixels, from columns 0 to 3.
                    const unsigned long x0 = std::min(2 * x, uw - 1), x1 = std::min(2 * x + 1, uw - 1);
                    const unsigned long y0 = std::min(2 * y, uh - 1), y1 = std::min(2 * y + 1, uh - 1);
                    uint8_t* out = lower.data() + (y * w + x) * bpp;
                    auto at = [&](unsigned long ux, unsigned long uy) { return upper.data() + (uy * uw + ux) * bpp; };
                    if (bpp == 4)
                        for (size_t c = 0; c < 4; ++c)
                            out[c] = static_cast<uint8_t>(
                                (at(x0, y0)[c] + at(x1, y0)[c] + at(x0, y1)[c] + at(x1, y1)[c] + 2) / 4);
                    else
                        memcpy(out, at(x0, y0), bpp);
                }
        }
    Log("generateMipmapsForTexture", m_Number, texture.get());
}

void MTLBlitCommandEncoder::endEncoding()
{
    if (!Check("endEncoding"))
        return;
    m_Ended = true;
    if (m_Buffer != nullptr)
        MetalAccess::EncoderOpen(*m_Buffer) = false;
    Log("endEncoding", m_Number, nullptr);
}

// ---- command buffers -------------------------------------------------------------------------

std::shared_ptr<MTLRenderCommandEncoder>
MTLCommandBuffer::renderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor& pass)
{
    // Opens a pass: reports misuse, numbers the encoder, runs the clears and records the
    // attachments. Misuse does not stop it, so the caller gets an encoder in every case. The mutex
    // is taken twice, briefly, because the texture work between needs no shared state.
    MetalState& s = State();
    if (m_EncoderOpen)
        ValidationError("renderCommandEncoderWithDescriptor: another encoder is open");
    // status() and ValidationError lock the mutex themselves, so these checks must stay ahead of
    // the locked blocks.
    if (status() != kNotEnqueued)
        ValidationError("renderCommandEncoderWithDescriptor: the command buffer was committed");
    m_EncoderOpen = true;
    auto encoder = std::make_shared<MTLRenderCommandEncoder>();
    metal::PassRecord record;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        ++s.recording.renderEncoders;
        record.encoder = ++s.encoderNumber;
    }
    MetalAccess::Open(*encoder, this, record.encoder, pass);
    // Clear load actions run now on the attachments' bytes.
    for (int i = 0; i < MTLRenderPassDescriptor::kMaxColorAttachments; ++i)
    {
        const auto& a = pass.colorAttachments[i];
        if (!a || !a->texture)
            continue;
        // Counts attachments with a texture, while the arrays keep the slot's own index: a pass
        // using slots 0 and 2 has a count of 2 and an empty entry 1.
        ++record.colorCount;
        record.colorTextures[i] = a->texture.get();
        record.resolveTextures[i] = a->resolveTexture.get();
        record.colorFormats[i] = a->texture->pixelFormat();
        record.colorLoad[i] = a->loadAction;
        record.colorStore[i] = a->storeAction;
        record.clearColor[i] = a->clearColor;
        // There is one level and slice per record, so with several colour attachments those of the
        // last one remain.
        record.level = a->level;
        record.slice = a->slice;
        if (a->loadAction == MTLLoadActionClear)
        {
            uint8_t texel[16];
            const size_t size = ClearTexel(a->texture->pixelFormat(), a->clearColor, texel);
            FillImage(*a->texture, a->level, a->slice, texel, size);
        }
    }
    if (pass.depthAttachment && pass.depthAttachment->texture)
    {
        const auto& d = *pass.depthAttachment;
        record.depthTexture = d.texture.get();
        record.depthLoad = d.loadAction;
        record.depthStore = d.storeAction;
        record.clearDepth = d.clearDepth;
        if (d.loadAction == MTLLoadActionClear)
        {
            const float depth = static_cast<float>(d.clearDepth);
            // The clear depth is written as a 4-byte float, the layout of Depth32Float.
            FillImage(*d.texture, d.level, d.slice, reinterpret_cast<const uint8_t*>(&depth), sizeof depth);
        }
    }
    if (pass.stencilAttachment && pass.stencilAttachment->texture)
    {
        const auto& st = *pass.stencilAttachment;
        record.stencilTexture = st.texture.get();
        record.stencilLoad = st.loadAction;
        record.stencilStore = st.storeAction;
        if (st.loadAction == MTLLoadActionClear)
        {
            const uint8_t value = static_cast<uint8_t>(st.clearStencil);
            FillImage(*st.texture, st.level, st.slice, &value, 1);
        }
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    // Opening a render pass counts as an encoder call but adds a pass record rather than a log
    // entry, so encoderCalls can exceed the log's length.
    ++s.recording.encoderCalls;
    if (!s.countingOnly)
        s.recording.passes.push_back(record);
    return encoder;
}

std::shared_ptr<MTLBlitCommandEncoder> MTLCommandBuffer::blitCommandEncoder()
{
    MetalState& s = State();
    if (m_EncoderOpen)
        ValidationError("blitCommandEncoder: another encoder is open");
    m_EncoderOpen = true;
    auto encoder = std::make_shared<MTLBlitCommandEncoder>();
    int number = 0;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        ++s.recording.blitEncoders;
        number = ++s.encoderNumber;
    }
    MetalAccess::Open(*encoder, this, number);
    return encoder;
}

// Only attaches the drawable; drawablesPresented rises when the completion thread reaches the
// buffer. A null drawable, as CAMetalLayerNextDrawable can return, is ignored.
void MTLCommandBuffer::presentDrawable(const std::shared_ptr<CAMetalDrawable>& drawable)
{
    if (!drawable)
        return;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        m_Present.push_back(drawable);
    }
    // The shell's count of presented frames (a headless run ends after so many) takes it now.
    uikit::CountPresentedFrame();
}

void MTLCommandBuffer::addCompletedHandler(MTLCommandBufferHandler handler)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    NSAssert(m_Status == kNotEnqueued, "addCompletedHandler: called after commit");
    // Tested again after the assertion, so that a late handler is dropped if execution goes on.
    // The worker takes the handler list once, and one added later would never run.
    if (m_Status == kNotEnqueued && handler)
        m_Handlers.push_back(std::move(handler));
}

// Hands the buffer to the completion thread. An encoder still open is reported, yet the buffer is
// committed all the same, so waiting on it still ends.
void MTLCommandBuffer::commit()
{
    MetalState& s = State();
    if (m_EncoderOpen)
        ValidationError("commit: an encoder is still open");
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        NSAssert(m_Status == kNotEnqueued, "commit: the command buffer was committed already");
        // A second commit must not queue the buffer again, as that would count it twice in
        // inFlight.
        if (m_Status != kNotEnqueued)
            return;
        m_Status = kCommitted;
        ++s.recording.commandBuffersCommitted;
        ++s.inFlight;
        // The queue shares ownership, so the caller may drop its pointer after commit.
        // shared_from_this needs a buffer already owned by a shared_ptr, which commandBuffer()
        // provides.
        s.committed.push_back(std::static_pointer_cast<MTLCommandBuffer>(shared_from_this()));
        // Checked under the lock, so concurrent first commits start one thread only. The new
        // thread blocks on the mutex until this block ends.
        if (!s.worker.joinable())
            s.worker = std::thread(&CompletionLoop);
    }
    s.changed.notify_all();
}

void MTLCommandBuffer::waitUntilCompleted()
{
    MetalState& s = State();
    std::unique_lock<std::mutex> lock(s.mutex);
    // Returns at once for a buffer never committed. For a committed one it waits for all its
    // handlers, and for as long as completion is held.
    s.changed.wait(lock, [&] { return m_Status != kCommitted; });
}

MTLCommandBuffer::Status MTLCommandBuffer::status() const
{
    // The completion thread writes the status, so even this read takes the lock; callers must not
    // hold it.
    std::lock_guard<std::mutex> lock(State().mutex);
    return static_cast<Status>(m_Status);
}

std::shared_ptr<MTLCommandBuffer> MTLCommandQueue::commandBuffer()
{
    Count(&metal::Recording::commandBuffersMade);
    return std::make_shared<MTLCommandBuffer>();
}

// ---- device ----------------------------------------------------------------------------------

std::shared_ptr<MTLCommandQueue> MTLDevice::newCommandQueue()
{
    return std::make_shared<MTLCommandQueue>();
}

// Returns null for a descriptor it cannot honour, without a validation error, so callers have to
// test the result. Only textures really made are counted.
std::shared_ptr<MTLTexture> MTLDevice::newTextureWithDescriptor(const MTLTextureDescriptor& d)
{
    if (d.width == 0 || d.height == 0 || d.depth == 0 || d.sampleCount == 0 || d.mipmapLevelCount == 0)
        return nullptr;
    // More than one sample is accepted for the 2D multisample type alone.
    if (d.sampleCount > 1 && d.textureType != MTLTextureType2DMultisample)
        return nullptr;
    if (MTLPixelFormatImageBytes(d.pixelFormat, 1, 1) == 0)
        return nullptr;
    // A cube has its six faces as slices whatever arrayLength says; other types take arrayLength.
    // Depth is likewise forced to 1 unless the type is 3D.
    const unsigned long slices = d.textureType == MTLTextureTypeCube ? 6 : d.arrayLength;
    auto texture = MetalAccess::MakeTexture(d.textureType, d.pixelFormat, d.width, d.height,
                                            d.textureType == MTLTextureType3D ? d.depth : 1, d.sampleCount,
                                            d.mipmapLevelCount, slices);
    Count(&metal::Recording::texturesMade);
    return texture;
}

std::shared_ptr<MTLBuffer> MTLDevice::newBufferWithBytes(const void* bytes, unsigned long length, unsigned long options)
{
    (void)options;
    auto buffer = std::make_shared<MTLBuffer>();
    MetalAccess::Allocate(*buffer, length);
    // With null bytes the buffer keeps the zeros from Allocate, which is how newBufferWithLength
    // works. The caller's bytes are copied and may be released afterwards.
    if (bytes != nullptr && length != 0)
        memcpy(buffer->contents(), bytes, length);
    Count(&metal::Recording::buffersMade);
    return buffer;
}

std::shared_ptr<MTLBuffer> MTLDevice::newBufferWithLength(unsigned long length, unsigned long options)
{
    return newBufferWithBytes(nullptr, length, options);
}

std::shared_ptr<MTLSamplerState> MTLDevice::newSamplerStateWithDescriptor(const MTLSamplerDescriptor& descriptor)
{
    auto state = std::make_shared<MTLSamplerState>();
    // The values are copied one by one, so changing the descriptor later leaves the state as it
    // was made. A field added to the descriptor needs a line here.
    state->descriptor.minFilter = descriptor.minFilter;
    state->descriptor.magFilter = descriptor.magFilter;
    state->descriptor.mipFilter = descriptor.mipFilter;
    state->descriptor.maxAnisotropy = descriptor.maxAnisotropy;
    state->descriptor.sAddressMode = descriptor.sAddressMode;
    state->descriptor.tAddressMode = descriptor.tAddressMode;
    state->descriptor.rAddressMode = descriptor.rAddressMode;
    state->descriptor.label = descriptor.label;
    Count(&metal::Recording::samplerStatesMade);
    return state;
}

std::shared_ptr<MTLDepthStencilState>
MTLDevice::newDepthStencilStateWithDescriptor(const MTLDepthStencilDescriptor& descriptor)
{
    auto state = std::make_shared<MTLDepthStencilState>();
    state->depthCompareFunction = descriptor.depthCompareFunction;
    state->depthWriteEnabled = descriptor.depthWriteEnabled;
    auto copy = [](const MTLStencilDescriptor& from, MTLStencilDescriptor& to) {
        to.stencilCompareFunction = from.stencilCompareFunction;
        to.stencilFailureOperation = from.stencilFailureOperation;
        to.depthFailureOperation = from.depthFailureOperation;
        to.depthStencilPassOperation = from.depthStencilPassOperation;
        to.readMask = from.readMask;
        to.writeMask = from.writeMask;
    };
    // A face without a descriptor is marked as absent and its front or back entry keeps its
    // defaults, so readers should look at the flag before the values.
    state->hasFrontStencil = descriptor.frontFaceStencil != nullptr;
    state->hasBackStencil = descriptor.backFaceStencil != nullptr;
    if (state->hasFrontStencil)
        copy(*descriptor.frontFaceStencil, state->front);
    if (state->hasBackStencil)
        copy(*descriptor.backFaceStencil, state->back);
    state->label = descriptor.label;
    Count(&metal::Recording::depthStencilStatesMade);
    return state;
}

// Validates the descriptor, then copies it into a state that CheckDraw later compares with each
// pass. On failure it returns null, raises pipelineErrors and, if asked, fills in the error; on
// success the error is left untouched.
std::shared_ptr<MTLRenderPipelineState>
MTLDevice::newRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor& d, std::shared_ptr<NSError>* error)
{
    // Holds the first problem found; each later check runs only while it is empty, so the order of
    // the checks decides which reason is reported.
    std::string reason;
    if (!d.vertexFunction || d.vertexFunction->functionType() != MTLFunctionTypeVertex)
        reason = "the descriptor has no vertex function";
    else if (d.fragmentFunction && d.fragmentFunction->functionType() != MTLFunctionTypeFragment)
        reason = "the fragment function is no fragment function";
    for (int i = 0; reason.empty() && i < MTLRenderPipelineDescriptor::kMaxColorAttachments; ++i)
    {
        // An invalid format marks an unused slot and passes. Otherwise the format needs a pixel
        // size, which excludes the compressed ones, and must not be depth or stencil.
        const auto& a = d.colorAttachments[i];
        if (a && a->pixelFormat != MTLPixelFormatInvalid &&
            (MTLPixelFormatBytesPerPixel(a->pixelFormat) == 0 || MTLPixelFormatIsDepthOrStencil(a->pixelFormat)))
            reason = "colour attachment " + std::to_string(i) + " has an invalid pixel format";
    }
    if (reason.empty() && d.depthAttachmentPixelFormat != MTLPixelFormatInvalid &&
        d.depthAttachmentPixelFormat != MTLPixelFormatDepth32Float)
        reason = "the depth attachment has an invalid pixel format";
    if (reason.empty() && d.stencilAttachmentPixelFormat != MTLPixelFormatInvalid &&
        d.stencilAttachmentPixelFormat != MTLPixelFormatStencil8)
        reason = "the stencil attachment has an invalid pixel format";
    if (reason.empty() && (d.sampleCount == 0 || d.sampleCount > 4))
        reason = "the sample count is not supported";
    if (!reason.empty())
    {
        {
            std::lock_guard<std::mutex> lock(State().mutex);
            ++State().recording.pipelineErrors;
        }
        if (error != nullptr)
            *error = MakeError("Render pipeline state creation failed", reason);
        return nullptr;
    }
    auto state = std::make_shared<MTLRenderPipelineState>();
    for (int i = 0; i < MTLRenderPipelineDescriptor::kMaxColorAttachments; ++i)
        if (const auto& a = d.colorAttachments[i])
        {
            // The format is kept twice: colorFormats for the comparison in CheckDraw, and the full
            // attachment with its blending values for whoever inspects the state.
            state->colorFormats[i] = a->pixelFormat;
            MTLRenderPipelineColorAttachmentDescriptor& c = state->colorAttachments[i];
            c.pixelFormat = a->pixelFormat;
            c.blendingEnabled = a->blendingEnabled;
            c.rgbBlendOperation = a->rgbBlendOperation;
            c.alphaBlendOperation = a->alphaBlendOperation;
            c.sourceRGBBlendFactor = a->sourceRGBBlendFactor;
            c.sourceAlphaBlendFactor = a->sourceAlphaBlendFactor;
            c.destinationRGBBlendFactor = a->destinationRGBBlendFactor;
            c.destinationAlphaBlendFactor = a->destinationAlphaBlendFactor;
            c.writeMask = a->writeMask;
        }
    state->depthFormat = d.depthAttachmentPixelFormat;
    state->stencilFormat = d.stencilAttachmentPixelFormat;
    state->sampleCount = d.sampleCount;
    state->vertexFunction = d.vertexFunction;
    state->fragmentFunction = d.fragmentFunction;
    state->vertexDescriptor = d.vertexDescriptor;
    Count(&metal::Recording::pipelineStatesMade);
    return state;
}

std::shared_ptr<MTLLibrary> MTLDevice::newLibraryWithSource(const std::string& source, const void* options,
                                                            std::shared_ptr<NSError>* error)
{
    (void)options;
    // The source is scanned, not compiled: one function declaration is enough for a library, and
    // errors in function bodies go unnoticed.
    std::vector<std::pair<std::string, MTLFunctionType>> functions = FindFunctions(source);
    if (functions.empty())
    {
        if (error != nullptr)
            *error = MakeError("Compilation failed", "the source declares no function");
        return nullptr;
    }
    auto library = std::make_shared<MTLLibrary>();
    MetalAccess::Functions(*library) = std::move(functions);
    Count(&metal::Recording::librariesMade);
    return library;
}

std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice()
{
    (void)kRegistered;
    Count(&metal::Recording::devicesMade);
    return std::make_shared<MTLDevice>();
}

std::shared_ptr<CAMetalDrawable> CAMetalLayerNextDrawable(CAMetalLayer& layer)
{
    MetalState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Two ways to get no drawable: a test has switched them off, or the layer has no device.
        // Neither is counted as handed out.
        if (!s.drawablesAvailable || layer.device() == nullptr)
            return nullptr;
        ++s.recording.drawablesHandedOut;
    }
    CGSize size = layer.drawableSize();
    // A layer without a drawable size falls back to its bounds in pixels: 320 by 480 points at
    // scale 2 give 640 by 960. Fractions are cut off in the conversion below.
    if (size.width <= 0 || size.height <= 0)
        size = CGSize{layer.bounds().size.width * layer.contentsScale(),
                      layer.bounds().size.height * layer.contentsScale()};
    // Each call makes a new zeroed texture instead of reusing one from a pool, and texturesMade
    // does not include it.
    auto texture = MetalAccess::MakeTexture(MTLTextureType2D, static_cast<MTLPixelFormat>(layer.pixelFormat()),
                                            static_cast<unsigned long>(size.width),
                                            static_cast<unsigned long>(size.height), 1, 1, 1, 1);
    MetalAccess::MarkDrawable(*texture);
    auto drawable = std::make_shared<CAMetalDrawable>();
    MetalAccess::SetDrawable(*drawable, std::move(texture), &layer);
    return drawable;
}

namespace metal
{
std::vector<EncoderCall> Recording::Calls(const std::string& name) const
{
    std::vector<EncoderCall> found;
    for (const EncoderCall& call : log)
        if (name == call.name)
            found.push_back(call);
    return found;
}

Recording GetRecording()
{
    MetalState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A copy, so the caller can look through it while other threads go on recording. It does not
    // wait for buffers in flight; call WaitForCompletedBuffers first when their counts matter.
    Recording r = s.recording;
    r.encoderCalls += s.fastEncoderCalls.load();
    r.draws += s.fastDraws.load();
    return r;
}

void ResetRecording()
{
    // Done first, so that late completions do not count in the new recording, and before the lock,
    // which the wait takes itself. While completion is held it returns at once.
    WaitForCompletedBuffers();
    std::lock_guard<std::mutex> lock(State().mutex);
    State().recording = Recording();
    State().fastEncoderCalls = 0;
    State().fastDraws = 0;
    // Drawables become available again and encoder numbers restart at 1, but counting-only mode
    // and held completion stay as they were set.
    State().drawablesAvailable = true;
    State().encoderNumber = 0;
}

void SetCountingOnly(bool countingOnly)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    // Both flags change together: this one for readers under the lock, countingFast for Log and
    // CountDraw without it.
    State().countingOnly = countingOnly;
    State().countingFast = countingOnly;
}

void SetDrawablesAvailable(bool available)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().drawablesAvailable = available;
}

void SetCompletionHeld(bool held)
{
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        State().completionHeld = held;
    }
    // Wakes the worker when completion is released, and also anyone in WaitForCompletedBuffers
    // when it becomes held, since that wait ends in either case.
    State().changed.notify_all();
}

void WaitForCompletedBuffers()
{
    MetalState& s = State();
    std::unique_lock<std::mutex> lock(s.mutex);
    // Waits for the handlers of all committed buffers, not just for an empty queue. It gives up
    // while completion is held, as the count could then stay above zero for good.
    s.changed.wait(lock, [&] { return s.inFlight == 0 || s.completionHeld; });
}
} // namespace metal
