#pragma once
// The shell's camera capture: the platform's video capture devices, a 32-bit BGRA capture per
// camera texture whose frames the platform's video texture cache turns into native textures,
// handed on the main thread to the engine's frame receiver (KestoDidCaptureVideoFrame) with the
// user data given at creation. Main thread only.
#include <cstdint>

typedef void (*KestoVideoCaptureDeviceCallback)(void* userData, const char* name, int isFrontFacing);
// Every capture device in the platform's order: callback(user data, name in UTF-8, 1 when front).
void KestoEnumVideoCaptureDevices(void* userData, KestoVideoCaptureDeviceCallback callback);
// A capture of the device, stopped, keeping the user data for its frames; null when the platform
// cannot make one. Width, height and frame rate 0 take the camera's own.
void* KestoInitCameraCapture(int device, int width, int height, int frameRate, void* userData);
void KestoStartCameraCapture(void* capture);
void KestoPauseCameraCapture(void* capture);
// Stops the capture and releases it (and its native texture); the handle is invalid afterwards.
void KestoStopCameraCapture(void* capture);
// The size of the frames being delivered (0 x 0 before the first).
void KestoCameraCaptureExtents(void* capture, int* width, int* height);
// The current frame as width x height BGRA pixels, last row first; the sizes must be the
// capture's extents (anything else is a fatal assertion).
void KestoCameraCaptureReadToMemory(void* capture, void* destination, int width, int height);
// By the interface orientation (1 to 4): 90, 270, then 180 or 0 and 0 or 180 for back or front.
int KestoCameraCaptureVideoRotationDeg(void* capture);
// Non-zero when the platform's texture of a frame is stored upside down.
int KestoCameraCaptureVerticallyMirrored(void* capture);
// Whether the video texture cache exists (iOS 5.0 and later).
bool CanUseCVTextureCache();

// Where frames go: the engine's receiver, which the camera texture's class start-up installs.
// Without one, frames are dropped.
typedef void (*CameraFrameReceiver)(intptr_t nativeTexture, void* userData);
void SetCameraFrameReceiver(CameraFrameReceiver receiver);
CameraFrameReceiver GetCameraFrameReceiver();
