#pragma once
// What every part of the Metal back end shares: the process-wide Metal handles (the device, the
// shell's command queue, the frame's command buffer and the one open render encoder), the frame
// numbers that decide when scratch memory may be reused, the framework's descriptor classes looked
// up by name in the bundle the shell loaded, and the shell's callbacks the back end reaches.
//
// All of it belongs to the rendering thread, except the safe frame number, which the command
// buffer's completion thread writes.
#include <atomic>
#include <memory>

#include "stand-ins/metal/Metal.h"

namespace metal
{
extern std::shared_ptr<MTLDevice> g_Device;
extern MTLCommandQueue* g_CommandQueue; // the shell's, not owned
extern std::shared_ptr<MTLCommandBuffer> g_CurrentCommandBuffer;
extern std::shared_ptr<MTLRenderCommandEncoder> g_CurrentEncoder;

namespace buffer
{
// The frame being recorded and the newest frame whose GPU work is known finished.
extern std::atomic<int> g_CurFrame;
extern std::atomic<int> g_SafeFrame;
} // namespace buffer

// The framework's descriptor classes, resolved by InitMetalSupport (null before it and when the
// bundle lacks one).
extern Class* MTLDepthStencilDescriptorClass;
extern Class* MTLStencilDescriptorClass;
extern Class* MTLRenderPipelineDescriptorClass;
extern Class* MTLRenderPipelineColorAttachmentDescriptorClass;
extern Class* MTLRenderPassDescriptorClass;
extern Class* MTLRenderPassAttachmentDescriptorClass;
extern Class* MTLRenderPassColorAttachmentDescriptorClass;
extern Class* MTLRenderPassDepthAttachmentDescriptorClass;
extern Class* MTLRenderPassStencilAttachmentDescriptorClass;
extern Class* MTLSamplerDescriptorClass;
extern Class* MTLVertexDescriptorClass;
extern Class* MTLVertexAttributeDescriptorClass;
extern Class* MTLVertexBufferLayoutDescriptorClass;
extern Class* MTLTextureDescriptorClass;

// Asks the shell's Metal bundle for the 14 descriptor classes by name.
void InitMetalSupport();

// A new descriptor of the class the bundle gave; an instance of T itself when the bundle had
// none (a program that started the device without the shell's bundle).
template <class T> std::shared_ptr<T> NewDescriptor(Class* cls)
{
    if (cls != nullptr)
        if (auto made = std::dynamic_pointer_cast<T>(cls->createInstance()))
            return made;
    return std::make_shared<T>();
}

// The shell's side of the Metal back end. The player's graphics set-up installs them; a null
// member answers nothing (no device, no queue, no bundle) or does nothing.
struct ShellHooks
{
    // Sets up the main screen's rendering and answers the back buffer's size.
    void (*initMainScreenRendering)(int* width, int* height) = nullptr;
    void* (*getDevice)() = nullptr;       // MTLDevice*
    void* (*getCommandQueue)() = nullptr; // MTLCommandQueue*
    void* (*getBundle)() = nullptr;       // NSBundle* of the Metal framework
    // Takes each display's next drawable and makes it the default target.
    void (*startFrameRendering)() = nullptr;
    // Presents through the shell (its present callback).
    void (*presentContext)() = nullptr;
    // Whether the system is iOS 8.1 or newer (the depth-stencil faces' order depends on it).
    bool (*isIOS81OrNewer)() = nullptr;
};
void SetShellHooks(const ShellHooks& hooks);
const ShellHooks& GetShellHooks();
// The shell's device as a shared reference (it is the shell's runtime object).
std::shared_ptr<MTLDevice> ShellDevice();
} // namespace metal
