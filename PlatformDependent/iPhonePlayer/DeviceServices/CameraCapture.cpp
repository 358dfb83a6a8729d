#include "PlatformDependent/iPhonePlayer/DeviceServices/CameraCapture.h"

#include <cstring>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "stand-ins/uikit/Camera.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/ObjCRuntime.h"
#include "stand-ins/uikit/UIKit.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
CameraFrameReceiver gReceiver = nullptr;

// One capture: the platform's capture, the engine's user data and the native texture the
// texture cache keeps for its frames.
struct ShellCapture
{
    uikit::CameraCapture* capture = nullptr;
    void* userData = nullptr;
    GLuint texture = 0;
    // Without a rendering context the cache hands out a distinct value per frame.
    intptr_t frameSerial = 0;
};

// The texture cache: the frame becomes the pixels of the capture's GL texture in the current
// context (BGRA swizzled to the RGBA the context takes).
intptr_t NativeTextureOfFrame(ShellCapture& shell, const uikit::CameraFrame& frame)
{
    if (EAGLContext::currentContext() == nullptr)
        return ++shell.frameSerial;
    if (shell.texture == 0)
        gGL.GenTextures(1, &shell.texture);
    std::vector<uint8_t> rgba(frame.bgra.size());
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    {
        rgba[i] = frame.bgra[i + 2];
        rgba[i + 1] = frame.bgra[i + 1];
        rgba[i + 2] = frame.bgra[i];
        rgba[i + 3] = frame.bgra[i + 3];
    }
    GLint previous = 0;
    gGL.GetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    gGL.BindTexture(GL_TEXTURE_2D, shell.texture);
    gGL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frame.width, frame.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gGL.BindTexture(GL_TEXTURE_2D, GLuint(previous));
    return intptr_t(shell.texture);
}

ShellCapture* Shell(void* handle)
{
    return static_cast<ShellCapture*>(handle);
}
} // namespace

void KestoEnumVideoCaptureDevices(void* userData, KestoVideoCaptureDeviceCallback callback)
{
    for (const uikit::VirtualCamera& camera : uikit::VideoCaptureDevices())
        callback(userData, camera.name.c_str(), camera.frontFacing ? 1 : 0);
}

void* KestoInitCameraCapture(int device, int, int, int, void* userData)
{
    ShellCapture* shell = new ShellCapture;
    shell->userData = userData;
    shell->capture = uikit::OpenCameraCapture(device, [shell](uikit::CameraCapture&, const uikit::CameraFrame& frame) {
        const intptr_t native = NativeTextureOfFrame(*shell, frame);
        if (gReceiver != nullptr)
            gReceiver(native, shell->userData);
    });
    if (shell->capture == nullptr)
    {
        delete shell;
        return nullptr;
    }
    return shell;
}

void KestoStartCameraCapture(void* capture)
{
    uikit::StartCameraCapture(Shell(capture)->capture);
}

void KestoPauseCameraCapture(void* capture)
{
    uikit::PauseCameraCapture(Shell(capture)->capture);
}

void KestoStopCameraCapture(void* capture)
{
    ShellCapture* shell = Shell(capture);
    uikit::CloseCameraCapture(shell->capture);
    if (shell->texture != 0 && EAGLContext::currentContext() != nullptr)
        gGL.DeleteTextures(1, &shell->texture);
    delete shell;
}

void KestoCameraCaptureExtents(void* capture, int* width, int* height)
{
    const uikit::CameraFrame& frame = Shell(capture)->capture->LatestFrame();
    *width = frame.width;
    *height = frame.height;
}

void KestoCameraCaptureReadToMemory(void* capture, void* destination, int width, int height)
{
    const uikit::CameraFrame& frame = Shell(capture)->capture->LatestFrame();
    NSAssert(frame.width == width && frame.height == height, "camera frame read with another size than its extents");
    if (frame.width != width || frame.height != height)
        return;
    const size_t rowBytes = size_t(width) * 4;
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (int y = 0; y < height; ++y)
        std::memcpy(out + size_t(y) * rowBytes, frame.bgra.data() + size_t(height - 1 - y) * rowBytes, rowBytes);
}

int KestoCameraCaptureVideoRotationDeg(void* capture)
{
    const bool front = Shell(capture)->capture->Camera().frontFacing;
    UIApplication* application = UIApplication::sharedApplication();
    const long orientation = application != nullptr ? long(application->statusBarOrientation()) : 1L;
    switch (orientation)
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
    return Shell(capture)->capture->Camera().flippedTexture ? 1 : 0;
}

bool CanUseCVTextureCache()
{
    return ios50orNewer;
}

void SetCameraFrameReceiver(CameraFrameReceiver receiver)
{
    gReceiver = receiver;
}

CameraFrameReceiver GetCameraFrameReceiver()
{
    return gReceiver;
}
