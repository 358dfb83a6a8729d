/*
 * Simulates capture devices and delivers pushed frames to the sessions open on them. A camera is
 * added first, OpenCameraCapture then makes a session that refers to it by index, and
 * PushCameraFrame queues one sample buffer per running session for the main queue. The list of
 * open sessions owns them and also decides, at delivery time, whether a queued frame still has a
 * receiver.
 */
#include "stand-ins/uikit/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "stand-ins/uikit/RunLoop.h"

namespace uikit
{
const char* const kCapturePreset352x288 = "AVCaptureSessionPreset352x288";
const char* const kCapturePreset640x480 = "AVCaptureSessionPreset640x480";
const char* const kCapturePreset1280x720 = "AVCaptureSessionPreset1280x720";
const char* const kCapturePreset1920x1080 = "AVCaptureSessionPreset1920x1080";
const char* const kCapturePresetHigh = "AVCaptureSessionPresetHigh";

namespace
{
std::vector<VirtualCamera>& Cameras()
{
    static std::vector<VirtualCamera> cameras;
    return cameras;
}

// Owns the sessions: each is created in OpenCameraCapture and deleted in CloseCameraCapture or
// ResetVirtualCameras.
std::vector<CameraCapture*>& Captures()
{
    static std::vector<CameraCapture*> captures;
    return captures;
}

// Compares addresses without dereferencing, so it may be asked about a session that has been
// deleted.
bool IsOpen(CameraCapture* capture)
{
    const std::vector<CameraCapture*>& open = Captures();
    return std::find(open.begin(), open.end(), capture) != open.end();
}

// Indexed directly by media kind; the accessors admit only 1 and 2, so slot 0 is not reached
// through them.
int gStatus[3] = {3, 3, 3};
bool gStatusAvailable = true;

// A duration of 1 / rate seconds on a time scale that keeps common rates exact.
CMTime DurationOfRate(double rate)
{
    if (rate <= 0)
        return CMTime();
    // For a rate of 29.97 this gives 1000/29970.
    const double scaled = std::round(rate * 1000.0);
    return CMTimeMake(1000, int32_t(scaled));
}
} // namespace

// Durations are the inverse of rates, so the bounds swap: 15 to 30 frames per second gives a
// shortest duration of 1000/30000 and a longest of 1000/15000.
FrameRateRange MakeFrameRateRange(double minRate, double maxRate)
{
    FrameRateRange range;
    range.minFrameRate = minRate;
    range.maxFrameRate = maxRate;
    range.minFrameDuration = DurationOfRate(maxRate);
    range.maxFrameDuration = DurationOfRate(minRate);
    return range;
}

const std::vector<VirtualCamera>& VideoCaptureDevices()
{
    return Cameras();
}

// The index stays valid while the session is open, as cameras are only appended, and a reset
// deletes the sessions too. The reference itself may dangle after AddVirtualCamera, because the
// vector can move.
const VirtualCamera& CameraCapture::Camera() const
{
    return Cameras().at(size_t(m_Device));
}

bool CameraCapture::LockForConfiguration()
{
    if (!Camera().lockable)
        return false;
    m_Locked = true;
    return true;
}

void CameraCapture::UnlockForConfiguration()
{
    m_Locked = false;
}

// Needs the configuration lock and a camera that supports the setting; otherwise the old duration
// stays and the result is false.
bool CameraCapture::SetActiveVideoMinFrameDuration(CMTime duration)
{
    if (!m_Locked || !Camera().setsMinFrameDuration)
        return false;
    m_DeviceMinDuration = duration;
    return true;
}

bool CameraCapture::SetActiveVideoMaxFrameDuration(CMTime duration)
{
    if (!m_Locked || !Camera().setsMaxFrameDuration)
        return false;
    m_DeviceMaxDuration = duration;
    return true;
}

bool CameraCapture::CanSetSessionPreset(const std::string& preset) const
{
    const std::vector<std::string>& accepted = Camera().acceptedPresets;
    return std::find(accepted.begin(), accepted.end(), preset) != accepted.end();
}

// Stores the preset unchecked; CanSetSessionPreset is the place to ask first.
void CameraCapture::SetSessionPreset(const std::string& preset)
{
    m_Preset = preset;
}

// Returns null for an index out of range or a camera set to refuse. The caller ends the session
// with CloseCameraCapture and must not delete it, since the list would keep the pointer.
CameraCapture* OpenCameraCapture(int device)
{
    if (device < 0 || size_t(device) >= Cameras().size())
        return nullptr;
    const VirtualCamera& camera = Cameras()[size_t(device)];
    if (camera.refuseCapture || camera.refuseInput)
        return nullptr;
    CameraCapture* capture = new CameraCapture;
    capture->m_Device = device;
    Captures().push_back(capture);
    return capture;
}

void CloseCameraCapture(CameraCapture* capture)
{
    std::vector<CameraCapture*>& open = Captures();
    auto found = std::find(open.begin(), open.end(), capture);
    // A null pointer or a session already closed is not in the list and is ignored.
    if (found == open.end())
        return;
    open.erase(found);
    delete capture;
}

int OpenCameraCaptureCount()
{
    return int(Captures().size());
}

const std::vector<CameraCapture*>& OpenCameraCaptures()
{
    return Captures();
}

int CaptureAuthorizationStatus(int mediaKind)
{
    // Kinds outside 1 and 2 answer 2, whatever has been set.
    return mediaKind >= 1 && mediaKind <= 2 ? gStatus[mediaKind] : 2;
}

bool CaptureAuthorizationStatusAvailable()
{
    return gStatusAvailable;
}

void SetCaptureAuthorizationStatus(int mediaKind, int status)
{
    if (mediaKind >= 1 && mediaKind <= 2)
        gStatus[mediaKind] = status;
}

void SetCaptureAuthorizationStatusAvailable(bool available)
{
    gStatusAvailable = available;
}

void AddVirtualCamera(const VirtualCamera& camera)
{
    Cameras().push_back(camera);
}

// Deletes the open sessions as well, so pointers to them held by callers are invalid afterwards.
void ResetVirtualCameras()
{
    Cameras().clear();
    for (CameraCapture* capture : Captures())
        delete capture;
    Captures().clear();
    gStatus[1] = gStatus[2] = 3;
    gStatusAvailable = true;
}

void PushCameraFrame(int device, const CameraFrame& frame)
{
    // The size must match exactly, as the copy below trusts it: a 4 by 2 frame needs 32 bytes.
    // Other frames are dropped silently.
    if (frame.width < 1 || frame.height < 1 || frame.bgra.size() != size_t(frame.width) * size_t(frame.height) * 4)
        return;
    for (CameraCapture* capture : Captures())
    {
        if (capture->m_Device != device || !capture->m_Running)
            continue;
        // Each session gets a pixel buffer of its own, so a handler that writes into its frame
        // does not affect another session.
        CVPixelBufferAttributes attributes;
        CVPixelBufferRef buffer = nullptr;
        if (CVPixelBufferCreate(frame.width, frame.height, kCVPixelFormatType_32BGRA, attributes, &buffer) !=
            kCVReturnSuccess)
            continue;
        std::memcpy(buffer->bytes.data(), frame.bgra.data(), frame.bgra.size());
        // Every pushed frame carries time zero, so handlers cannot order frames by their
        // timestamps.
        CMSampleBufferRef sample = CMSampleBufferCreateForImageBuffer(buffer, CMTimeMake(0, 1));
        CFRelease(buffer);
        // The delegate runs on the main dispatch queue; a session closed or stopped meanwhile
        // gets nothing.
        std::shared_ptr<CMSampleBuffer> held(sample, [](CMSampleBuffer* s) { CFRelease(s); });
        // The shared pointer keeps the sample alive until the queued block is gone, even when
        // nothing is delivered.
        DispatchAsyncMain([capture, held] {
            // The open test has to come first: the session may have been deleted since the push,
            // and reading m_Running would then touch freed memory.
            if (!IsOpen(capture) || !capture->m_Running)
                return;
            // The handler only borrows the sample and must retain it to use it after returning.
            if (capture->m_Handler)
                capture->m_Handler(*capture, held.get());
        });
    }
}

// The colour arguments follow the byte order in memory, blue first, so opaque red is 0, 0, 255,
// 255.
CameraFrame SolidCameraFrame(int width, int height, uint8_t b, uint8_t g, uint8_t r, uint8_t a)
{
    CameraFrame frame;
    frame.width = width;
    frame.height = height;
    frame.bgra.resize(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < frame.bgra.size(); i += 4)
    {
        frame.bgra[i] = b;
        frame.bgra[i + 1] = g;
        frame.bgra[i + 2] = r;
        frame.bgra[i + 3] = a;
    }
    return frame;
}
} // namespace uikit
