#pragma once
// The platform's video capture, headless: a list of virtual cameras (name, front flag, whether
// the platform refuses to open them, whether their frame textures come flipped) and captures of
// them. A capture delivers each frame the harness pushes for its camera while it runs, as a
// block on the main dispatch queue, so frames arrive on the main thread between run-loop passes.
// Frames are 32-bit BGRA, rows top first. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace uikit
{
struct VirtualCamera
{
    std::string name;
    bool frontFacing = false;
    // The platform cannot open a capture of this camera (in use by another application).
    bool refuseCapture = false;
    // The platform's texture of a frame is stored upside down.
    bool flippedTexture = false;
};

struct CameraFrame
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgra; // width * height * 4 bytes, rows top first
};

// The cameras the platform reports, in its order.
const std::vector<VirtualCamera>& VideoCaptureDevices();

class CameraCapture
{
public:
    typedef std::function<void(CameraCapture& capture, const CameraFrame& frame)> FrameHandler;
    int Device() const { return m_Device; }
    const VirtualCamera& Camera() const;
    bool IsRunning() const { return m_Running; }
    // The latest delivered frame (empty before the first).
    const CameraFrame& LatestFrame() const { return m_Latest; }

private:
    friend CameraCapture* OpenCameraCapture(int, FrameHandler);
    friend void StartCameraCapture(CameraCapture*);
    friend void PauseCameraCapture(CameraCapture*);
    friend void CloseCameraCapture(CameraCapture*);
    friend void PushCameraFrame(int, const CameraFrame&);
    int m_Device = 0;
    bool m_Running = false;
    FrameHandler m_Handler;
    CameraFrame m_Latest;
};

// A capture of the camera at that index, stopped; null for an index out of range or a camera
// that refuses.
CameraCapture* OpenCameraCapture(int device, CameraCapture::FrameHandler handler);
void StartCameraCapture(CameraCapture* capture);
void PauseCameraCapture(CameraCapture* capture);
// Stops the capture and frees it; frames queued for it are dropped.
void CloseCameraCapture(CameraCapture* capture);
// Captures open now (tests check nothing leaks).
int OpenCameraCaptureCount();

// Scenario: the camera list, and a frame for every running capture of that camera.
void AddVirtualCamera(const VirtualCamera& camera);
void ResetVirtualCameras();
void PushCameraFrame(int device, const CameraFrame& frame);
// A frame of one colour (bytes B, G, R, A).
CameraFrame SolidCameraFrame(int width, int height, uint8_t b, uint8_t g, uint8_t r, uint8_t a = 255);
} // namespace uikit
