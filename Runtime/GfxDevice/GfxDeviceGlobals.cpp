// The process-wide device pointers, the threading mode and the hook slots. Kept
// apart from the device's bodies so code that only reaches the device (the player loop) links
// nothing else.
#include <thread>

#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
// The published device, and the real one behind it when that is set separately.
GfxDevice* gDevice = nullptr;
GfxDevice* gRealDevice = nullptr;
// A default id matches no running thread, so IsRealGfxDeviceThreadOwner is false until an owner is
// set.
std::thread::id gRealDeviceOwner;
GfxThreadingMode gThreadingMode = kGfxThreadingModeDirect;
GfxDeviceReloadHooks gReloadHooks;
PluginRenderMarkerFunction gPluginRenderMarker = nullptr;
} // namespace

// Dereferences the pointer without a test; ask IsGfxDevice first when there may be no device.
GfxDevice& GetGfxDevice()
{
    return *gDevice;
}

GfxDevice& GetUncheckedGfxDevice()
{
    return *gDevice;
}

bool IsGfxDevice()
{
    return gDevice != nullptr;
}

// Only swaps the pointer: the previous device is not deleted, and null unpublishes.
void SetGfxDevice(GfxDevice* device)
{
    gDevice = device;
}

// Without a separate real device this is the published one, so one of the two must be set.
GfxDevice& GetRealGfxDevice()
{
    return gRealDevice != nullptr ? *gRealDevice : *gDevice;
}

GfxDevice& GetUncheckedRealGfxDevice()
{
    return GetRealGfxDevice();
}

bool IsRealGfxDeviceThreadOwner()
{
    return gRealDeviceOwner == std::this_thread::get_id();
}

// The calling thread becomes the owner, even when device is null.
void SetRealGfxDevice(GfxDevice* device)
{
    gRealDevice = device;
    gRealDeviceOwner = std::this_thread::get_id();
}

// Moves ownership to the calling thread and leaves the device as it is, so the thread taking over
// must make the call itself.
void SetRealGfxDeviceThreadOwnership()
{
    gRealDeviceOwner = std::this_thread::get_id();
}

void DestroyRealGfxDevice()
{
    if (gRealDevice == nullptr)
        return;
    // The pointers are cleared before the delete, so code run by the destructor does not find a
    // device that is half destroyed.
    GfxDevice* device = gRealDevice;
    gRealDevice = nullptr;
    // The main-thread pointer never outlives the device it names.
    if (gDevice == device)
        gDevice = nullptr;
    delete device;
}

void SetGfxThreadingMode(GfxThreadingMode mode)
{
    gThreadingMode = mode;
}

GfxThreadingMode GetGfxThreadingMode()
{
    return gThreadingMode;
}

void ApplyTexEnvData(unsigned unit, unsigned samplerUnit, const Fennic::TexEnvData& data)
{
    ApplyTexEnvData(GetRealGfxDevice(), unit, samplerUnit, data);
}

void ApplyTexEnvData(GfxDevice& device, unsigned unit, unsigned samplerUnit, const Fennic::TexEnvData& data)
{
    const TextureDimension dimension =
        static_cast<TextureDimension>(data.flags & Fennic::TexEnvProperties::kDimensionMask);
    device.SetTexture(kShaderFragment, static_cast<int>(unit), static_cast<int>(samplerUnit), data.textureID, dimension,
                      data.mipBias);
    // Units from 8 up get their texture but no texture transform.
    if (unit < 8)
    {
        // The mode is a bit field inside flags: mask first, then shift it down to the enum's
        // value.
        const TexGenMode texGen = static_cast<TexGenMode>((data.flags & Fennic::TexEnvProperties::kTexGenMask) >>
                                                          Fennic::TexEnvProperties::kTexGenShift);
        const bool identity = (data.flags & Fennic::TexEnvProperties::kIdentityMatrixFlag) != 0;
        device.SetTextureTransform(static_cast<int>(unit), dimension, texGen, identity, data.matrix.m_Data);
    }
}

void SetGfxDeviceReloadHooks(const GfxDeviceReloadHooks& hooks)
{
    // Stored as a copy, so later changes to the caller's object have no effect.
    gReloadHooks = hooks;
}

const GfxDeviceReloadHooks& GetGfxDeviceReloadHooks()
{
    return gReloadHooks;
}

void SetPluginRenderMarkerFunction(PluginRenderMarkerFunction function)
{
    gPluginRenderMarker = function;
}

PluginRenderMarkerFunction GetPluginRenderMarkerFunction()
{
    return gPluginRenderMarker;
}
