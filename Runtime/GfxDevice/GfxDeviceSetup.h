#pragma once
// Making the graphics device at start-up: the shell's selected interface (2 OpenGL ES 2.0, 3
// OpenGL ES 3.0, 4 Metal) becomes a renderer id (8, 11, 16; anything else 4), the factory
// registered for that renderer makes the real device, and the device is published. The player's
// start-up registers its factories; tests register fakes.
#include <cstddef> // size_t

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // GfxDeviceRenderer

class GfxDevice;

// Device-creation flags handed to CreateClientGfxDevice.
enum
{
    kGfxCreateThreaded = 1,        // the client should start a worker thread
    kGfxCreateRealDeviceFlag = 2,  // passed on to CreateRealGfxDevice
    kGfxCreateRealDevice = 4,      // make the real device directly, without a client
    kGfxCreateClientOnly = 8,      // a client without a worker (nor a real device)
    kGfxCreateNoWorkerThread = 16, // with kGfxCreateThreaded: no worker thread; the client calls the real device
};

// Makes the real device of one renderer; null when it cannot.
typedef GfxDevice* (*GfxDeviceFactory)();
// Null removes the renderer's factory.
void RegisterGfxDeviceFactory(GfxDeviceRenderer renderer, GfxDeviceFactory factory);
GfxDeviceFactory GetGfxDeviceFactory(GfxDeviceRenderer renderer);

// Where set-up reads the shell's selected interface; null: none selected (renderer 4).
typedef int (*SelectedRenderingAPISource)();
void SetSelectedRenderingAPISource(SelectedRenderingAPISource source);
SelectedRenderingAPISource GetSelectedRenderingAPISource();

// 2 -> 8, 3 -> 11, 4 -> 16, anything else -> 4.
GfxDeviceRenderer GetRendererFromSelectedAPI(int selectedAPI);

// The real device of the renderer from its registered factory; null for an id without one.
GfxDevice* CreateRealGfxDevice(GfxDeviceRenderer renderer, bool forceRef);
// With kGfxCreateRealDevice the real device at once. Otherwise prints the creation line, sets the
// threading mode (1 threaded, 2 not) and makes the threaded client through the installed maker;
// null (threading mode 0) when its worker could not start. bufferSize 0 means 8 MiB; a buffer is
// caller memory for the command queue.
GfxDevice* CreateClientGfxDevice(GfxDeviceRenderer renderer, unsigned flags, size_t bufferSize, void* buffer);
// The threaded device library installs its maker here (the player's start-up and the tests do).
typedef GfxDevice* (*GfxDeviceClientMaker)(GfxDeviceRenderer renderer, unsigned flags, size_t bufferSize, void* buffer);
void SetGfxDeviceClientMaker(GfxDeviceClientMaker maker);
// The headless run's option: set-up then asks for the threaded client alone (no direct device).
void SetGfxDeviceThreadedRun(bool threaded);
bool IsGfxDeviceThreadedRun();

// The forced threading mode: 0 automatic, 1 force threaded, 2 force not threaded. Set-up stores 0.
int GetForcedGfxThreadingMode();
// Flags set-up passes: kGfxCreateRealDevice, plus kGfxCreateThreaded when threading is forced, or
// when there is more than one processor, a human is in control and threading is not forced off.
// For a threaded run kGfxCreateThreaded alone.
unsigned GetGfxDeviceCreationFlags();

// Makes and publishes the device for the shell's selected interface, then finishes the shared
// capabilities (also when no device was made). False when no device was made.
bool InitializeGfxDevice();
bool InitializeGfxDevice(int selectedAPI);
// Unpublishes and deletes the device set-up made, if any.
void CleanupGfxDevice();
