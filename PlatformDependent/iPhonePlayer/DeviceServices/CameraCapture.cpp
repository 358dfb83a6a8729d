/*
 * Runs camera capture from opening a device to handing its frames to the engine. Opening makes a
 * controller, which configures the session and installs itself as the frame delegate; start and
 * pause only switch the session on and off. Each frame is sampled into a texture and passed to the
 * one receiver shared by all controllers, and the last frame stays readable until the next or
 * until the stop. Stopping also destroys the controller. A separate global holds one pending
 * authorization request, completed when the answer comes.
 */
#include "PlatformDependent/iPhonePlayer/DeviceServices/CameraCapture.h"

#include <cmath>
#include <cstring>

#include "PlatformDependent/iPhonePlayer/DeviceServices/CVTextureCache.h"
#include "Runtime/GameCode/AsyncOperation.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/uikit/Camera.h"
#include "stand-ins/uikit/ObjCRuntime.h"
#include "stand-ins/uikit/UIKit.h"

namespace
{
CameraFrameReceiver gReceiver = nullptr;
// Holds a reference of its own, taken in the setter and given up when the operation is replaced or
// completed.
AsyncOperation* gPendingAuthorization = nullptr;
bool gAuthorizationAnswered = false;

const int kMediaVideo = 1;
const int kMediaAudio = 2;

// Holds the address of the platform's preset constant, so the string is read when a preset is
// picked and not when this table is built. The width is what the pick compares.
struct Preset
{
    const char* const* name;
    int width;
};
const Preset kPresets[] = {
    {&uikit::kCapturePreset352x288, 352},
    {&uikit::kCapturePreset640x480, 640},
    {&uikit::kCapturePreset1280x720, 1280},
    {&uikit::kCapturePreset1920x1080, 1920},
};

CameraCaptureController* Controller(void* handle)
{
    return static_cast<CameraCaptureController*>(handle);
}

int CurrentOrientation()
{
    const VideoTextureCacheServices& services = GetVideoTextureCacheServices();
    if (services.currentOrientation != nullptr)
        return services.currentOrientation();
    // Without the shell's service the status bar's orientation stands in, and without an
    // application the answer is 1.
    UIApplication* application = UIApplication::sharedApplication();
    return application != nullptr ? int(application->statusBarOrientation()) : 1;
}
} // namespace

// Calling stop twice does no harm, because the first call clears the session and the second
// returns at once.
CameraCaptureController::~CameraCaptureController()
{
    stop();
}

// Takes over the session: a refusal closes it here, and success leaves that to stop. Only status 2
// refuses, so a permission not yet determined (0) goes on.
bool CameraCaptureController::initCapture(uikit::CameraCapture* session, int width, int height, int fps)
{
    // The platform makes the device input and the video data output with the session.
    if (session == nullptr)
        return false;
    if (KestoGetAVCapturePermission(kMediaVideo) == 2)
    {
        uikit::CloseCameraCapture(session);
        return false;
    }
    // Must be set before the two pick functions run, since they read the camera and its presets
    // through this field.
    _captureSession = session;
    session->SetAlwaysDiscardsLateVideoFrames(true);
    // The camera's frame durations may be changed only while its configuration is locked; if the
    // lock fails, they stay as they are.
    if (session->LockForConfiguration())
    {
        const int range = pickFrameRateRange(float(fps));
        if (range >= 0)
        {
            // The chosen range's own durations are applied, so the camera runs within that range
            // and not at exactly the requested rate.
            const uikit::FrameRateRange& picked = session->Camera().frameRateRanges[size_t(range)];
            if (session->Camera().setsMinFrameDuration)
                session->SetActiveVideoMinFrameDuration(picked.minFrameDuration);
            if (session->Camera().setsMaxFrameDuration)
                session->SetActiveVideoMaxFrameDuration(picked.maxFrameDuration);
        }
        else if (fps > 0)
            session->SetOutputMinFrameDuration(CMTimeMake(1, fps));
        session->UnlockForConfiguration();
    }
    // The delegate holds a plain pointer to this controller, so the session must be closed before
    // the controller is deleted, as stop does.
    session->SetSampleBufferDelegate(
        [this](uikit::CameraCapture&, CMSampleBufferRef sample) { captureOutput(sample); });
    session->SetOutputPixelFormat(kCVPixelFormatType_32BGRA);
    session->SetSessionPreset(pickPresetFromWidth(width, height));
    CMVideoSampling_Initialize(&_cmVideoSampling);
    _width = _height = 0;
    return true;
}

void CameraCaptureController::captureOutput(void* sampleBuffer)
{
    // The size fields are filled before the receiver runs, so it can already ask for this frame's
    // extents. A failed sample is still reported, with texture 0.
    const intptr_t texture = CMVideoSampling_SampleBuffer(&_cmVideoSampling, sampleBuffer, &_width, &_height);
    if (gReceiver != nullptr)
        gReceiver(texture, _userData);
}

void CameraCaptureController::start()
{
    if (_captureSession != nullptr)
        _captureSession->StartRunning();
}

// The session, its delegate and the last frame are kept, so start can resume and the frame can
// still be read.
void CameraCaptureController::pause()
{
    if (_captureSession != nullptr)
        _captureSession->StopRunning();
}

void CameraCaptureController::stop()
{
    if (_captureSession == nullptr)
        return;
    // The session is stopped and closed before the sampling state goes, because a frame arriving
    // later would be sampled into released textures.
    _captureSession->StopRunning();
    // Removing the input and the output and clearing the session end it on the platform.
    uikit::CloseCameraCapture(_captureSession);
    _captureSession = nullptr;
    CMVideoSampling_Uninitialize(&_cmVideoSampling);
}

// Picks the supported preset nearest in width; the height is ignored. For 1000 the distances are
// 648, 360, 280 and 920, so 1280x720 wins if the session accepts it. On a tie the narrower one
// stays: 960 is 320 away from both 640 and 1280 and gets 640.
const char* CameraCaptureController::pickPresetFromWidth(int width, int)
{
    const char* preset = nullptr;
    // Far enough from any sensible width that the first supported preset beats it.
    int bestWidth = -10000;
    for (const Preset& candidate : kPresets)
    {
        if (std::abs(width - candidate.width) < std::abs(width - bestWidth) &&
            _captureSession->CanSetSessionPreset(*candidate.name))
        {
            bestWidth = candidate.width;
            preset = *candidate.name;
        }
    }
    if (preset == nullptr)
    {
        ErrorString("Cannot pick capture preset");
        preset = uikit::kCapturePresetHigh;
    }
    return preset;
}

// Picks the range that can come closest to fps. For 60 with ranges 2 to 30 and 30 to 120, the
// nearest rates are 30 and 60, the distances 30 and 0, and the second wins. Equal distances keep
// the earlier range.
int CameraCaptureController::pickFrameRateRange(float fps)
{
    const uikit::VirtualCamera& device = _captureSession->Camera();
    // Having no active format is an expected case and logs nothing, unlike an empty range list
    // below.
    if (!device.hasActiveFormat)
        return -1;
    int picked = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < device.frameRateRanges.size(); ++i)
    {
        const uikit::FrameRateRange& range = device.frameRateRanges[i];
        const float reachable = std::fmin(std::fmax(fps, float(range.minFrameRate)), float(range.maxFrameRate));
        const float distance = std::fabs(fps - reachable);
        // The first range is taken whatever its distance, since bestDistance holds no real value
        // until then.
        if (picked == -1 || distance < bestDistance)
        {
            picked = int(i);
            bestDistance = distance;
        }
    }
    if (picked == -1)
        ErrorString("Cannot pick frame rate range");
    return picked;
}

void KestoEnumVideoCaptureDevices(void* userData, KestoVideoCaptureDeviceCallback callback)
{
    for (const uikit::VirtualCamera& camera : uikit::VideoCaptureDevices())
        callback(userData, camera.name.c_str(), camera.frontFacing ? 1 : 0);
}

void* KestoInitCameraCapture(int device, int width, int height, int fps, void* userData)
{
    // An index outside the enumeration names no camera.
    if (device < 0 || size_t(device) >= uikit::VideoCaptureDevices().size())
        return nullptr;
    CameraCaptureController* controller = new CameraCaptureController;
    if (!controller->initCapture(uikit::OpenCameraCapture(device), width, height, fps))
    {
        // A failed setup has left the session field null, so the destructor's stop has nothing to
        // close a second time.
        delete controller;
        return nullptr;
    }
    // Soon enough, because frames flow only once KestoStartCameraCapture has run.
    controller->_userData = userData;
    return controller;
}

void KestoStartCameraCapture(void* capture)
{
    Controller(capture)->start();
}

void KestoPauseCameraCapture(void* capture)
{
    Controller(capture)->pause();
}

void KestoStopCameraCapture(void* capture)
{
    CameraCaptureController* controller = Controller(capture);
    controller->stop();
    delete controller;
}

void KestoCameraCaptureExtents(void* capture, int* width, int* height)
{
    *width = int(Controller(capture)->_width);
    *height = int(Controller(capture)->_height);
}

void KestoCameraCaptureReadToMemory(void* capture, void* pixels, int width, int height)
{
    CameraCaptureController* controller = Controller(capture);
    const bool sameSize = uint64_t(width) == controller->_width && uint64_t(height) == controller->_height;
    NSAssert(sameSize, "w == controller->_width && h == controller->_height");
    CVImageBufferRef image = static_cast<CVImageBufferRef>(controller->_cmVideoSampling.cvImageBuffer);
    // Before the first frame the extents are 0 x 0, so a request for 0 x 0 passes the size check
    // and is caught by the other tests.
    if (!sameSize || image == nullptr || width <= 0 || height <= 0)
        return;
    CVPixelBufferLockBaseAddress(image, kCVPixelBufferLock_ReadOnly);
    const uint8_t* source = static_cast<const uint8_t*>(CVPixelBufferGetBaseAddress(image));
    // Source rows may be padded while the output is packed: a 100-pixel row takes 400 bytes of
    // output even if the source advances by 448.
    const size_t sourceRow = CVPixelBufferGetBytesPerRow(image);
    const size_t rowBytes = size_t(width) * 4;
    // Rows go bottom-up straight from the locked buffer: one pass over the frame.
    uint8_t* destination = static_cast<uint8_t*>(pixels);
    if (source != nullptr && sourceRow >= rowBytes)
        for (int i = 0; i < height; ++i)
            std::memcpy(destination + size_t(i) * rowBytes, source + size_t(height - 1 - i) * sourceRow, rowBytes);
    CVPixelBufferUnlockBaseAddress(image, kCVPixelBufferLock_ReadOnly);
}

int KestoCameraCaptureVideoRotationDeg(void* capture)
{
    // A controller without a session is treated as a back camera. The side matters only for
    // orientations 3 and 4, where front and back swap 0 and 180.
    const bool front =
        Controller(capture)->_captureSession != nullptr && Controller(capture)->_captureSession->Camera().frontFacing;
    switch (CurrentOrientation())
    {
        case 1: return 90;
        case 2: return 270;
        case 3: return front ? 180 : 0;
        case 4: return front ? 0 : 180;
        default: return 0;
    }
}

int KestoCameraCaptureVerticallyMirrored(void* capture)
{
    // Frames uploaded without a cache leave this texture null, which gives 0.
    return IsCVTextureFlipped(Controller(capture)->_cmVideoSampling.cvTextureCacheTexture) ? 1 : 0;
}

int KestoGetAVCapturePermission(int mediaKind)
{
    if (mediaKind != kMediaVideo && mediaKind != kMediaAudio)
        return 2;
    // A platform without the status query has no permission to refuse, so this counts as granted.
    if (!uikit::CaptureAuthorizationStatusAvailable())
        return 1;
    switch (uikit::CaptureAuthorizationStatus(mediaKind))
    {
        case 0: return 0;
        case 3: return 1;
        default: return 2;
    }
}

void SetCameraFrameReceiver(CameraFrameReceiver receiver)
{
    gReceiver = receiver;
}

CameraFrameReceiver GetCameraFrameReceiver()
{
    return gReceiver;
}

void SetPendingAVCaptureAuthOperation(AsyncOperation* operation)
{
    // The new operation is retained before the old one is released, so storing the same operation
    // again cannot drop its last reference.
    if (operation != nullptr)
        operation->Retain();
    if (gPendingAuthorization != nullptr)
        gPendingAuthorization->Release();
    gPendingAuthorization = operation;
}

AsyncOperation* GetPendingAVCaptureAuthOperation()
{
    return gPendingAuthorization;
}

bool IsAVCaptureAuthAnswered()
{
    return gAuthorizationAnswered;
}

void ResetAVCaptureAuthForTests()
{
    SetPendingAVCaptureAuthOperation(nullptr);
    gAuthorizationAnswered = false;
}

void FireAVCaptureAuth()
{
    // Set even when no request is waiting, so a later caller can see that the answer has already
    // come.
    gAuthorizationAnswered = true;
    AsyncOperation* operation = gPendingAuthorization;
    if (operation == nullptr)
        return;
    // The slot is emptied before the coroutine runs, so a new request stored from inside it is
    // kept and this one cannot complete twice. The stored reference passes to the local pointer
    // and is released last, which keeps the operation alive during the call.
    gPendingAuthorization = nullptr;
    operation->InvokeCoroutine();
    operation->Release();
}
