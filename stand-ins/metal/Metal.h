#pragma once
// The Metal framework as the shell and the engine's frame code call it. Nothing is drawn: devices
// make command queues and textures, command buffers take drawables to present and completion
// handlers, and the stand-in records what was asked. A committed buffer's handlers run on the
// framework's completion thread, in commit order. The framework's symbol
// "MTLCreateSystemDefaultDevice" is visible once the "Metal" framework bundle is loaded (the
// device profile decides whether it exists). Objects are the shell runtime's objects, held by
// shared pointers; everything but completion handlers runs on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stand-ins/uikit/ObjCRuntime.h"

class CAMetalLayer;

enum MTLPixelFormat : unsigned long
{
    MTLPixelFormatInvalid = 0,
    MTLPixelFormatBGRA8Unorm = 80,
    MTLPixelFormatDepth32Float = 252,
    MTLPixelFormatStencil8 = 253,
};

enum MTLTextureType : unsigned long
{
    MTLTextureType2D = 2,
    MTLTextureType2DMultisample = 4,
};

// What a texture is made from; a class of the "Metal" framework bundle.
class MTLTextureDescriptor : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLTextureDescriptor, objc::Object, "Metal")
public:
    static std::shared_ptr<MTLTextureDescriptor> texture2DDescriptorWithPixelFormat(MTLPixelFormat format,
                                                                                    unsigned long width,
                                                                                    unsigned long height,
                                                                                    bool mipmapped);
    MTLTextureType textureType = MTLTextureType2D;
    MTLPixelFormat pixelFormat = MTLPixelFormatBGRA8Unorm;
    unsigned long width = 1, height = 1, depth = 1;
    unsigned long mipmapLevelCount = 1;
    unsigned long sampleCount = 1;
    unsigned long arrayLength = 1;
};

class MTLTexture : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLTexture, objc::Object, "Metal")
public:
    MTLTextureType textureType() const { return m_Type; }
    MTLPixelFormat pixelFormat() const { return m_Format; }
    unsigned long width() const { return m_Width; }
    unsigned long height() const { return m_Height; }
    unsigned long sampleCount() const { return m_Samples; }
    unsigned long mipmapLevelCount() const { return m_Mips; }
    const std::string& label() const { return m_Label; }
    void setLabel(const std::string& label) { m_Label = label; }
    // Whether a layer's drawable owns it.
    bool isDrawableTexture() const { return m_Drawable; }

private:
    friend struct MetalAccess;
    MTLTextureType m_Type = MTLTextureType2D;
    MTLPixelFormat m_Format = MTLPixelFormatBGRA8Unorm;
    unsigned long m_Width = 0, m_Height = 0, m_Samples = 1, m_Mips = 1;
    std::string m_Label;
    bool m_Drawable = false;
};

// One frame's image of a Metal layer.
class CAMetalDrawable : public objc::Object
{
    KESTO_OBJC_CLASS_IN(CAMetalDrawable, objc::Object, "QuartzCore")
public:
    const std::shared_ptr<MTLTexture>& texture() const { return m_Texture; }
    CAMetalLayer* layer() const { return m_Layer; }

private:
    friend struct MetalAccess;
    std::shared_ptr<MTLTexture> m_Texture;
    CAMetalLayer* m_Layer = nullptr;
};

class MTLCommandBuffer;
using MTLCommandBufferHandler = std::function<void(MTLCommandBuffer* buffer)>;

class MTLCommandBuffer : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLCommandBuffer, objc::Object, "Metal")
public:
    enum Status
    {
        kNotEnqueued = 0,
        kCommitted = 2,
        kCompleted = 4,
    };
    // The drawable is presented once the buffer completed.
    void presentDrawable(const std::shared_ptr<CAMetalDrawable>& drawable);
    // Handlers added after commit are refused (a platform assertion).
    void addCompletedHandler(MTLCommandBufferHandler handler);
    // Hands the buffer to the completion thread; a second commit is refused (a platform assertion).
    void commit();
    // Waits until the completion thread has run this buffer's handlers.
    void waitUntilCompleted();
    Status status() const;

private:
    friend struct MetalAccess;
    std::vector<std::shared_ptr<CAMetalDrawable>> m_Present;
    std::vector<MTLCommandBufferHandler> m_Handlers;
    int m_Status = kNotEnqueued; // guarded by the stand-in's lock
};

class MTLCommandQueue : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLCommandQueue, objc::Object, "Metal")
public:
    std::shared_ptr<MTLCommandBuffer> commandBuffer();
};

class MTLDevice : public objc::Object
{
    KESTO_OBJC_CLASS_IN(MTLDevice, objc::Object, "Metal")
public:
    const std::string& name() const { return m_Name; }
    std::shared_ptr<MTLCommandQueue> newCommandQueue();
    // Null for a descriptor of size 0 or of a sample count above 1 on a type that is not
    // multisampled.
    std::shared_ptr<MTLTexture> newTextureWithDescriptor(const MTLTextureDescriptor& descriptor);

private:
    std::string m_Name = "Kesto stand-in GPU";
};

// The system's default device. The shell reaches it only by looking the symbol up after loading
// the framework bundle.
std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice();
using MTLCreateSystemDefaultDeviceFunction = std::shared_ptr<MTLDevice> (*)();

// The layer's next drawable ([layer nextDrawable]): a texture of the layer's drawable size (its
// bounds in pixels when none was set) and pixel format; null when the layer has no device or
// drawables are held back (metal::SetDrawablesAvailable).
std::shared_ptr<CAMetalDrawable> CAMetalLayerNextDrawable(CAMetalLayer& layer);

namespace metal
{
// What the framework was asked, counted since the last ResetRecording.
struct Recording
{
    int devicesMade = 0;
    int texturesMade = 0;
    int drawablesHandedOut = 0;
    int commandBuffersCommitted = 0;
    int drawablesPresented = 0;
    int buffersCompleted = 0;
};
Recording GetRecording();
// Waits for the committed buffers first, then clears the counts and makes drawables available.
void ResetRecording();
// While false, every layer answers no drawable.
void SetDrawablesAvailable(bool available);
// Waits until every committed buffer has completed.
void WaitForCompletedBuffers();
} // namespace metal
