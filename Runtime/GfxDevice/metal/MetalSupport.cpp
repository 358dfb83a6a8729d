/*
 * Holds the state the Metal back end shares and connects it to the shell through a stored table of
 * callbacks. The hooks have to be installed before InitMetalSupport or ShellDevice is called,
 * because both read the table at the time of the call. A missing callback gives null results
 * instead of a call through a null pointer.
 */
#include "Runtime/GfxDevice/metal/MetalSupport.h"

#include "stand-ins/uikit/Foundation.h"

namespace metal
{
std::shared_ptr<MTLDevice> g_Device;
MTLCommandQueue* g_CommandQueue = nullptr;
std::shared_ptr<MTLCommandBuffer> g_CurrentCommandBuffer;
std::shared_ptr<MTLRenderCommandEncoder> g_CurrentEncoder;

namespace buffer
{
std::atomic<int> g_CurFrame{0};
std::atomic<int> g_SafeFrame{0};
} // namespace buffer

Class* MTLDepthStencilDescriptorClass = nullptr;
Class* MTLStencilDescriptorClass = nullptr;
Class* MTLRenderPipelineDescriptorClass = nullptr;
Class* MTLRenderPipelineColorAttachmentDescriptorClass = nullptr;
Class* MTLRenderPassDescriptorClass = nullptr;
Class* MTLRenderPassAttachmentDescriptorClass = nullptr;
Class* MTLRenderPassColorAttachmentDescriptorClass = nullptr;
Class* MTLRenderPassDepthAttachmentDescriptorClass = nullptr;
Class* MTLRenderPassStencilAttachmentDescriptorClass = nullptr;
Class* MTLSamplerDescriptorClass = nullptr;
Class* MTLVertexDescriptorClass = nullptr;
Class* MTLVertexAttributeDescriptorClass = nullptr;
Class* MTLVertexBufferLayoutDescriptorClass = nullptr;
Class* MTLTextureDescriptorClass = nullptr;

namespace
{
ShellHooks gHooks;
} // namespace

// Fills each class pointer from a table that pairs it with its name. Every slot is written on each
// call, so a run without a bundle resets them all to null and NewDescriptor then builds plain
// instances of T.
void InitMetalSupport()
{
    struct Entry
    {
        Class** slot;
        const char* name;
    };
    const Entry entries[] = {
        {&MTLDepthStencilDescriptorClass, "MTLDepthStencilDescriptor"},
        {&MTLStencilDescriptorClass, "MTLStencilDescriptor"},
        {&MTLRenderPipelineDescriptorClass, "MTLRenderPipelineDescriptor"},
        {&MTLRenderPipelineColorAttachmentDescriptorClass, "MTLRenderPipelineColorAttachmentDescriptor"},
        {&MTLRenderPassDescriptorClass, "MTLRenderPassDescriptor"},
        {&MTLRenderPassAttachmentDescriptorClass, "MTLRenderPassAttachmentDescriptor"},
        {&MTLRenderPassColorAttachmentDescriptorClass, "MTLRenderPassColorAttachmentDescriptor"},
        {&MTLRenderPassDepthAttachmentDescriptorClass, "MTLRenderPassDepthAttachmentDescriptor"},
        {&MTLRenderPassStencilAttachmentDescriptorClass, "MTLRenderPassStencilAttachmentDescriptor"},
        {&MTLSamplerDescriptorClass, "MTLSamplerDescriptor"},
        {&MTLVertexDescriptorClass, "MTLVertexDescriptor"},
        {&MTLVertexAttributeDescriptorClass, "MTLVertexAttributeDescriptor"},
        {&MTLVertexBufferLayoutDescriptorClass, "MTLVertexBufferLayoutDescriptor"},
        {&MTLTextureDescriptorClass, "MTLTextureDescriptor"},
    };
    auto* bundle = static_cast<NSBundle*>(gHooks.getBundle != nullptr ? gHooks.getBundle() : nullptr);
    for (const Entry& entry : entries)
        *entry.slot = bundle != nullptr ? bundle->classNamed(entry.name) : nullptr;
}

// Copies the whole table, so the caller's struct may go away afterwards, and a member left null
// replaces an earlier callback.
void SetShellHooks(const ShellHooks& hooks)
{
    gHooks = hooks;
}

const ShellHooks& GetShellHooks()
{
    return gHooks;
}

std::shared_ptr<MTLDevice> ShellDevice()
{
    auto* device = static_cast<MTLDevice*>(gHooks.getDevice != nullptr ? gHooks.getDevice() : nullptr);
    // shared_from_this joins the ownership the shell's object already has; a shared_ptr built from
    // the raw pointer would start a second count and delete the object twice. The object must
    // therefore already be held by a shared_ptr.
    return device != nullptr ? std::static_pointer_cast<MTLDevice>(device->shared_from_this()) : nullptr;
}
} // namespace metal
