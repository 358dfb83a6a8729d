#pragma once
// The threaded device over the recording device: the factory of renderer 8 makes a recording
// device (the worker's real device), the client maker is installed, and the client made through
// CreateClientGfxDevice is published. Reading what reached the recording device waits for the
// worker first (FinishRendering answers once everything before it ran).
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/Threads/ThreadedStreamBuffer.h"

namespace threadedtest
{
inline RecordingGfxDevice*& MadeDevice()
{
    static RecordingGfxDevice* device = nullptr;
    return device;
}

inline GfxDevice* MakeRecordingDevice()
{
    MadeDevice() = new RecordingGfxDevice(kGfxRendererOpenGLES20);
    return MadeDevice();
}

struct ThreadedRig
{
    // factory makes the worker's device and stores it in MadeDevice().
    explicit ThreadedRig(unsigned flags = kGfxCreateThreaded, size_t bufferSize = 0,
                         GfxDevice* (*factory)() = &MakeRecordingDevice)
    {
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES20, factory);
        SetGfxDeviceClientMaker(&MakeGfxDeviceClient);
        client =
            static_cast<GfxDeviceClient*>(CreateClientGfxDevice(kGfxRendererOpenGLES20, flags, bufferSize, nullptr));
        if (client != nullptr)
            SetGfxDevice(client);
    }
    ~ThreadedRig()
    {
        if (IsGfxDevice() && &GetGfxDevice() == client)
            SetGfxDevice(nullptr);
        delete client;
        MadeDevice() = nullptr;
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES20, nullptr);
        SetGfxDeviceClientMaker(nullptr);
        SetGfxThreadingMode(kGfxThreadingModeDirect);
    }
    ThreadedRig(const ThreadedRig&) = delete;
    ThreadedRig& operator=(const ThreadedRig&) = delete;

    // Everything written so far has run on the worker.
    RecordingGfxDevice& Device()
    {
        client->FinishRendering();
        return *MadeDevice();
    }

    GfxDeviceClient* client = nullptr;
};

// A threaded client with no worker: its commands stay in the ring, readable from offset 0.
struct StreamRig
{
    explicit StreamRig(uint32_t size = 64 * 1024) : client(true, true, size) { SetGfxDevice(&client); }
    ~StreamRig()
    {
        if (IsGfxDevice() && &GetGfxDevice() == &client)
            SetGfxDevice(nullptr);
    }
    ThreadedStreamBuffer& Queue() { return *client.GetCommandQueue(); }
    const uint8_t* Bytes() { return Queue().GetBuffer(); }
    uint32_t Written() { return Queue().GetWriterState().m_Pos; }
    template <class T> T At(uint32_t offset)
    {
        T value;
        std::memcpy(&value, Bytes() + offset, sizeof(T));
        return value;
    }

    GfxDeviceClient client;
};
} // namespace threadedtest
