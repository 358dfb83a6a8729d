#pragma once
// The platform's video capture, headless: a list of virtual capture devices (name, position,
// whether the platform refuses to open them or to make an input of them, whether the device can
// be locked for configuration, its active format's frame-rate ranges and the session presets the
// device takes) and capture sessions of them with one device input and one video data output.
// A running session delivers each frame the harness pushes for its device, as a sample buffer of
// a BGRA pixel buffer, in a block on the main dispatch queue, so frames arrive on the main thread
// between run-loop passes. The authorization status of each media type is the scenario's.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stand-ins/uikit/CoreVideo.h"

namespace uikit
{
// The session presets (AVCaptureSessionPreset…).
extern const char* const kCapturePreset352x288;
extern const char* const kCapturePreset640x480;
extern const char* const kCapturePreset1280x720;
extern const char* const kCapturePreset1920x1080;
extern const char* const kCapturePresetHigh;

// One supported frame-rate range of a format: rates in frames per second and the frame durations
// they stand for (the minimum duration is 1 / the maximum rate).
struct FrameRateRange
{
    double minFrameRate = 0;
    double maxFrameRate = 0;
    CMTime minFrameDuration;
    CMTime maxFrameDuration;
};
FrameRateRange MakeFrameRateRange(double minRate, double maxRate);

struct VirtualCamera
{
    std::string name;
    bool frontFacing = false; // the device's position is front
    // The platform cannot open a capture of this camera (in use by another application).
    bool refuseCapture = false;
    // No device input can be made of the camera.
    bool refuseInput = false;
    bool lockable = true;
    bool hasActiveFormat = true;
    std::vector<FrameRateRange> frameRateRanges{MakeFrameRateRange(2, 30)};
    // Whether the device takes active frame durations.
    bool setsMinFrameDuration = true;
    bool setsMaxFrameDuration = true;
    // The presets a session of this device can use.
    std::vector<std::string> acceptedPresets{kCapturePreset352x288, kCapturePreset640x480, kCapturePreset1280x720,
                                             kCapturePreset1920x1080, kCapturePresetHigh};
};

struct CameraFrame
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgra; // width * height * 4 bytes, rows top first
};

// The cameras the platform reports, in its order.
const std::vector<VirtualCamera>& VideoCaptureDevices();

// A capture session of one device with its input and video data output.
class CameraCapture
{
public:
    typedef std::function<void(CameraCapture& capture, CMSampleBufferRef sample)> FrameHandler;
    int Device() const { return m_Device; }
    const VirtualCamera& Camera() const;

    // Device configuration: setting durations needs the lock; durations the device does not
    // take are refused.
    bool LockForConfiguration();
    void UnlockForConfiguration();
    bool IsLockedForConfiguration() const { return m_Locked; }
    bool SetActiveVideoMinFrameDuration(CMTime duration);
    bool SetActiveVideoMaxFrameDuration(CMTime duration);
    CMTime ActiveVideoMinFrameDuration() const { return m_DeviceMinDuration; }
    CMTime ActiveVideoMaxFrameDuration() const { return m_DeviceMaxDuration; }

    // The video data output.
    void SetAlwaysDiscardsLateVideoFrames(bool discard) { m_DiscardsLate = discard; }
    bool AlwaysDiscardsLateVideoFrames() const { return m_DiscardsLate; }
    void SetOutputMinFrameDuration(CMTime duration) { m_OutputMinDuration = duration; }
    CMTime OutputMinFrameDuration() const { return m_OutputMinDuration; }
    void SetOutputPixelFormat(uint32_t format) { m_PixelFormat = format; }
    uint32_t OutputPixelFormat() const { return m_PixelFormat; }
    // The frames go to the handler on the main queue.
    void SetSampleBufferDelegate(FrameHandler handler) { m_Handler = std::move(handler); }

    // The session.
    bool CanSetSessionPreset(const std::string& preset) const;
    void SetSessionPreset(const std::string& preset);
    const std::string& SessionPreset() const { return m_Preset; }
    void StartRunning() { m_Running = true; }
    void StopRunning() { m_Running = false; }
    bool IsRunning() const { return m_Running; }

private:
    friend CameraCapture* OpenCameraCapture(int);
    friend void PushCameraFrame(int, const CameraFrame&);
    int m_Device = 0;
    bool m_Running = false;
    bool m_Locked = false;
    bool m_DiscardsLate = false;
    uint32_t m_PixelFormat = 0;
    CMTime m_DeviceMinDuration;
    CMTime m_DeviceMaxDuration;
    CMTime m_OutputMinDuration;
    std::string m_Preset = kCapturePresetHigh;
    FrameHandler m_Handler;
};

// A session with the device's input and a new output, stopped; null for an index out of range,
// a camera that refuses or one without an input.
CameraCapture* OpenCameraCapture(int device);
// Stops the session and frees it; frames queued for it are dropped.
void CloseCameraCapture(CameraCapture* capture);
// Sessions open now (tests check nothing leaks).
int OpenCameraCaptureCount();
// The sessions open now, oldest first.
const std::vector<CameraCapture*>& OpenCameraCaptures();

// Authorization of the media types (1 video, 2 audio): the platform's status values 0 not
// determined, 1 restricted, 2 denied, 3 authorized (authorized unless the scenario says else).
// Systems before the status query have none (`available` false).
int CaptureAuthorizationStatus(int mediaKind);
bool CaptureAuthorizationStatusAvailable();
void SetCaptureAuthorizationStatus(int mediaKind, int status);
void SetCaptureAuthorizationStatusAvailable(bool available);

// Scenario: the camera list, and a frame for every running session of that camera.
void AddVirtualCamera(const VirtualCamera& camera);
void ResetVirtualCameras();
void PushCameraFrame(int device, const CameraFrame& frame);
// A frame of one colour (bytes B, G, R, A).
CameraFrame SolidCameraFrame(int width, int height, uint8_t b, uint8_t g, uint8_t r, uint8_t a = 255);
} // namespace uikit
