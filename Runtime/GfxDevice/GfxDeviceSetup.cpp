/*
 * Chooses, makes and takes down the device a run draws with. InitializeGfxDevice turns the
 * selected API into a renderer, works out the creation flags and passes both to
 * CreateClientGfxDevice, which calls either the renderer's registered factory or the installed
 * client maker. Factories, maker and API source must therefore be in place beforehand. gMadeDevice
 * owns the result, while SetGfxDevice only publishes it.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

#include <map>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "Runtime/Utilities/Argv.h" // IsHumanControllingUs
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Built on the first call, so factories can be registered during static initialisation of other
// files.
std::map<int, GfxDeviceFactory>& Factories()
{
    static std::map<int, GfxDeviceFactory> factories;
    return factories;
}

SelectedRenderingAPISource gSelectedAPISource = nullptr;
// 1 forces threading on, 2 forces it off, and 0 leaves it to the checks in
// GetGfxDeviceCreationFlags.
int gForcedThreadingMode = 0;
// The device set-up made: a second set-up (a test starting the player again) replaces it.
GfxDevice* gMadeDevice = nullptr;
GfxDeviceClientMaker gClientMaker = nullptr;
bool gThreadedRun = false;
// The command queue's size when the caller names none.
constexpr size_t kDefaultCommandQueueBytes = 0x800000;
} // namespace

void SetGfxDeviceClientMaker(GfxDeviceClientMaker maker)
{
    gClientMaker = maker;
}

void SetGfxDeviceThreadedRun(bool threaded)
{
    gThreadedRun = threaded;
}

bool IsGfxDeviceThreadedRun()
{
    return gThreadedRun;
}

void RegisterGfxDeviceFactory(GfxDeviceRenderer renderer, GfxDeviceFactory factory)
{
    // Registering null removes the entry; registering again replaces it.
    if (factory == nullptr)
        Factories().erase(renderer);
    else
        Factories()[renderer] = factory;
}

GfxDeviceFactory GetGfxDeviceFactory(GfxDeviceRenderer renderer)
{
    auto found = Factories().find(renderer);
    return found != Factories().end() ? found->second : nullptr;
}

void SetSelectedRenderingAPISource(SelectedRenderingAPISource source)
{
    gSelectedAPISource = source;
}

SelectedRenderingAPISource GetSelectedRenderingAPISource()
{
    return gSelectedAPISource;
}

GfxDeviceRenderer GetRendererFromSelectedAPI(int selectedAPI)
{
    switch (selectedAPI)
    {
        case 2: return kGfxRendererOpenGLES20;
        case 3: return kGfxRendererOpenGLES30;
        case 4: return kGfxRendererMetal;
        // CreateRealGfxDevice refuses this value, so an unknown API ends without a device.
        default: return kGfxRendererNone;
    }
}

GfxDevice* CreateRealGfxDevice(GfxDeviceRenderer renderer, bool)
{
    if (renderer != kGfxRendererOpenGLES20 && renderer != kGfxRendererOpenGLES30 && renderer != kGfxRendererMetal)
        return nullptr;
    GfxDeviceFactory factory = GetGfxDeviceFactory(renderer);
    return factory != nullptr ? factory() : nullptr;
}

GfxDevice* CreateClientGfxDevice(GfxDeviceRenderer renderer, unsigned flags, size_t bufferSize, void* buffer)
{
    // The real-device flag wins: when it is set, the threaded flag is not looked at and the
    // threading mode stays as it was.
    if ((flags & kGfxCreateRealDevice) != 0)
        return CreateRealGfxDevice(renderer, (flags & kGfxCreateRealDeviceFlag) != 0);
    const bool threaded = (flags & kGfxCreateThreaded) != 0;
    printf_console("GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    // Set before the maker runs, so that the maker can read it; both failure paths below put it
    // back to direct.
    SetGfxThreadingMode(threaded ? kGfxThreadingModeThreaded : kGfxThreadingModeNonThreadedClient);
    if (gClientMaker == nullptr)
    {
        ErrorString("No threaded device client is installed; no device is made");
        SetGfxThreadingMode(kGfxThreadingModeDirect);
        return nullptr;
    }
    GfxDevice* device = gClientMaker(renderer, flags, bufferSize != 0 ? bufferSize : kDefaultCommandQueueBytes, buffer);
    if (device == nullptr)
        SetGfxThreadingMode(kGfxThreadingModeDirect);
    return device;
}

int GetForcedGfxThreadingMode()
{
    return gForcedThreadingMode;
}

unsigned GetGfxDeviceCreationFlags()
{
    // Leaving out the real-device flag is what sends a threaded run to the client maker.
    if (gThreadedRun)
        return kGfxCreateThreaded;
    // With 0 forced, threading needs more than one processor and a human in control. A value of 2
    // gives false on any machine, and 1 gives true.
    const bool threaded = gForcedThreadingMode == 1 ||
                          (systeminfo::GetProcessorCount() > 1 && IsHumanControllingUs() && gForcedThreadingMode != 2);
    return (threaded ? static_cast<unsigned>(kGfxCreateThreaded) : 0u) | static_cast<unsigned>(kGfxCreateRealDevice);
}

bool InitializeGfxDevice()
{
    return InitializeGfxDevice(gSelectedAPISource != nullptr ? gSelectedAPISource() : 0);
}

bool InitializeGfxDevice(int selectedAPI)
{
    // The old device goes first, so two are not alive at once.
    CleanupGfxDevice();
    gForcedThreadingMode = 0;
    const unsigned flags = GetGfxDeviceCreationFlags();
    GfxDevice* device = CreateClientGfxDevice(GetRendererFromSelectedAPI(selectedAPI), flags, 0, nullptr);
    gMadeDevice = device;
    // On failure this publishes null, so IsGfxDevice reports false.
    SetGfxDevice(device);
    // Runs after creation, because a factory may fill gGraphicsCaps on the way.
    gGraphicsCaps.SharedCapsPostInitialize();
    return device != nullptr;
}

void CleanupGfxDevice()
{
    GfxDevice* device = gMadeDevice;
    if (device == nullptr)
        return;
    gMadeDevice = nullptr;
    // Unpublishes only its own device; one that was published since by other code stays in place.
    if (IsGfxDevice() && &GetGfxDevice() == device)
        SetGfxDevice(nullptr);
    delete device;
}
