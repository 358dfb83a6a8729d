#include "stand-ins/uikit/Camera.h"

#include <algorithm>
#include <memory>

#include "stand-ins/uikit/RunLoop.h"

namespace uikit
{
namespace
{
std::vector<VirtualCamera>& Cameras()
{
    static std::vector<VirtualCamera> cameras;
    return cameras;
}

std::vector<CameraCapture*>& Captures()
{
    static std::vector<CameraCapture*> captures;
    return captures;
}

bool IsOpen(CameraCapture* capture)
{
    const std::vector<CameraCapture*>& open = Captures();
    return std::find(open.begin(), open.end(), capture) != open.end();
}
} // namespace

const std::vector<VirtualCamera>& VideoCaptureDevices()
{
    return Cameras();
}

const VirtualCamera& CameraCapture::Camera() const
{
    return Cameras().at(size_t(m_Device));
}

CameraCapture* OpenCameraCapture(int device, CameraCapture::FrameHandler handler)
{
    if (device < 0 || size_t(device) >= Cameras().size() || Cameras()[size_t(device)].refuseCapture)
        return nullptr;
    CameraCapture* capture = new CameraCapture;
    capture->m_Device = device;
    capture->m_Handler = std::move(handler);
    Captures().push_back(capture);
    return capture;
}

void StartCameraCapture(CameraCapture* capture)
{
    if (IsOpen(capture))
        capture->m_Running = true;
}

void PauseCameraCapture(CameraCapture* capture)
{
    if (IsOpen(capture))
        capture->m_Running = false;
}

void CloseCameraCapture(CameraCapture* capture)
{
    std::vector<CameraCapture*>& open = Captures();
    auto found = std::find(open.begin(), open.end(), capture);
    if (found == open.end())
        return;
    open.erase(found);
    delete capture;
}

int OpenCameraCaptureCount()
{
    return int(Captures().size());
}

void AddVirtualCamera(const VirtualCamera& camera)
{
    Cameras().push_back(camera);
}

void ResetVirtualCameras()
{
    Cameras().clear();
    for (CameraCapture* capture : Captures())
        delete capture;
    Captures().clear();
}

void PushCameraFrame(int device, const CameraFrame& frame)
{
    for (CameraCapture* capture : Captures())
    {
        if (capture->m_Device != device || !capture->m_Running)
            continue;
        // The delegate runs on the main dispatch queue; a capture closed meanwhile gets nothing.
        DispatchAsyncMain([capture, frame] {
            if (!IsOpen(capture) || !capture->m_Running)
                return;
            capture->m_Latest = frame;
            if (capture->m_Handler)
                capture->m_Handler(*capture, capture->m_Latest);
        });
    }
}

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
