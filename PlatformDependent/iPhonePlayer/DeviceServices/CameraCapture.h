#pragma once
// The shell's camera capture: the platform's video capture devices, one capture controller per
// open camera over a capture session, whose BGRA frames the video sampling turns into textures
// handed on the main thread to the engine's frame receiver (KestoDidCaptureVideoFrame) with the
// user data given at creation; the camera permission query; and the completion of a pending
// camera-authorization request. Main thread only.
#include <cstdint>

#include "PlatformDependent/iPhonePlayer/DeviceServices/CMVideoSampling.h"

class AsyncOperation;
namespace uikit
{
class CameraCapture;
}

typedef void (*KestoVideoCaptureDeviceCallback)(void* userData, const char* name, int isFrontFacing);
// Every video capture device in the platform's order: callback(user data, name in UTF-8, 1 when front).
void KestoEnumVideoCaptureDevices(void* userData, KestoVideoCaptureDeviceCallback callback);
// A controller capturing the device at that position of the enumeration, stopped, keeping the
// user data for its frames; null when the index names no device, permission is refused or the
// device gives no input or output.
void* KestoInitCameraCapture(int device, int width, int height, int fps, void* userData);
void KestoStartCameraCapture(void* capture);
void KestoPauseCameraCapture(void* capture);
// Stops the capture and releases the controller; the handle is invalid afterwards.
void KestoStopCameraCapture(void* capture);
// The size of the last frame (0 x 0 before the first).
void KestoCameraCaptureExtents(void* capture, int* width, int* height);
// The current frame as width x height BGRA pixels, last row first; a size other than the
// capture's extents copies nothing.
void KestoCameraCaptureReadToMemory(void* capture, void* pixels, int width, int height);
// By the game view's content orientation (1 to 4): 90, 270, then 180 or 0 and 0 or 180 for a
// front or back camera.
int KestoCameraCaptureVideoRotationDeg(void* capture);
// Non-zero when the texture of the current frame is stored bottom-up.
int KestoCameraCaptureVerticallyMirrored(void* capture);
// Media kind 1 video, 2 audio: 0 not determined yet, 1 granted, 2 refused (any other kind 2).
int KestoGetAVCapturePermission(int mediaKind);

// One open camera.
class CameraCaptureController
{
public:
    ~CameraCaptureController();
    bool initCapture(uikit::CameraCapture* session, int width, int height, int fps);
    void captureOutput(void* sampleBuffer);
    void start();
    void pause();
    void stop();
    // The session preset for the requested size (the high preset when none fits).
    const char* pickPresetFromWidth(int width, int height);
    // The index of the active format's frame-rate range for fps, -1 for none.
    int pickFrameRateRange(float fps);

    uikit::CameraCapture* _captureSession = nullptr; // with its device, input and output
    CMVideoSampling _cmVideoSampling;
    void* _userData = nullptr;
    uint64_t _width = 0;
    uint64_t _height = 0;
};

// Where frames go: the engine's receiver, which the camera texture's class start-up installs.
// Without one, frames are dropped.
typedef void (*CameraFrameReceiver)(intptr_t nativeTexture, void* userData);
void SetCameraFrameReceiver(CameraFrameReceiver receiver);
CameraFrameReceiver GetCameraFrameReceiver();

// Camera authorization: FireAVCaptureAuth marks the question answered and completes the pending
// request operation, when one is stored (the operation is retained while stored).
void SetPendingAVCaptureAuthOperation(AsyncOperation* operation);
AsyncOperation* GetPendingAVCaptureAuthOperation();
bool IsAVCaptureAuthAnswered();
void ResetAVCaptureAuthForTests();
