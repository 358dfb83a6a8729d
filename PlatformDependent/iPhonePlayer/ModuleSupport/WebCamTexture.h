#pragma once
// The video texture fed by a device camera. The shell owns the capture: this class picks the
// camera by name, asks the shell to start, pause and stop it, and takes each frame, which the
// shell hands over as a native texture bound to this texture's id (KestoDidCaptureVideoFrame),
// so no pixels pass through the CPU. A CPU copy of the current frame (exactly video width x
// video height BGRA pixels, last row first) is read only when GetImageBuffer asks, at most once
// per frame. Main thread only: the shell delivers frames on the main dispatch queue.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Video/BaseVideoTexture.h"

// A camera as the device list reports it (the native form of the script struct WebCamDevice).
struct MonoWebCamDevice
{
    std::string name; // UTF-8
    bool isFrontFacing = false;
    bool operator==(const std::string& other) const { return name == other; }
};

class BaseWebCamTexture : public BaseVideoTexture
{
public:
    BaseWebCamTexture(MemLabelId label, ObjectCreationMode mode) : BaseVideoTexture(label, mode) {}
    virtual bool IsRunning() const = 0;
    // The camera to use; empty means the first camera.
    void SetDevice(const std::string& name) { m_DeviceName = name; }
    const std::string& GetDevice() const { return m_DeviceName; }

protected:
    std::string m_DeviceName;
};

// What this texture shares with the shell, which keeps it as the capture's user data.
struct WebCamCaptureRecord
{
    void* handle = nullptr;
    intptr_t nativeTexture = 0;
    int64_t textureID = 0;
    uint8_t newFrame = 0;
    uint8_t imageRead = 0;
};

class WebCamTexture : public BaseWebCamTexture
{
    REGISTER_DERIVED_CLASS(WebCamTexture, Texture)

public:
    WebCamTexture(MemLabelId label, ObjectCreationMode mode);
    ~WebCamTexture() override;

    // Installs the shell's frame receiver (class start-up) and removes it again.
    static void InitializeClass();
    static void CleanupClass();

    // Finds the camera and makes its capture; not running when there is none.
    void Create();
    // The current frame's CPU copy (BGRA, last row first); null without a running capture.
    uint32_t* GetImageBuffer() const override;
    // The CPU copy is a plain allocation without padding.
    void ReleaseVideoMemory() override;
    // Takes a newly arrived frame: the sizes and the texture parameters.
    void Update() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    int GetVideoRotationAngle() const override;
    bool IsVideoVerticallyMirrored() const override;
    int GetBufferTextureFormat() const override;
    bool CanSetReadable(bool readable) const override;
    bool IsRunning() const override { return m_IsRunning; }

    // The index of the camera to open for the name (empty: the first), or -1 after logging why.
    static int GetDeviceIdFromDeviceList(const std::string& name);
    // The cameras as the shell reports them, names made unique with " 1", " 2" ... suffixes.
    static std::vector<MonoWebCamDevice> GetDeviceList();
    static void EnsureUniqueName(MonoWebCamDevice& entry, const std::vector<MonoWebCamDevice>& list);
    static void DeviceCallback(void* list, const char* name, int isFrontFacing);

    const WebCamCaptureRecord* GetCaptureRecord() const { return m_Capture; }
    // The size and frame rate the next capture asks the camera for (0: the camera's own).
    void SetRequestedSize(int width, int height, float fps)
    {
        m_RequestedWidth = width;
        m_RequestedHeight = height;
        m_RequestedFPS = fps;
    }

private:
    void ReadFrameIntoCopy();
    void EndCapture();

    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0;
    bool m_IsRunning = false;
    WebCamCaptureRecord* m_Capture = nullptr;
};

void RegisterClass_WebCamTexture();

// Called by the shell for every captured frame: binds the native texture to the record's texture.
extern "C" void KestoDidCaptureVideoFrame(intptr_t nativeTexture, void* record);
