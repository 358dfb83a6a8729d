/*
 * Runs a camera capture through the shell and exposes its frames as a texture. Play creates the
 * capture when needed and starts it; from then on the shell calls KestoDidCaptureVideoFrame, which
 * rebinds the texture and raises flags in the shared WebCamCaptureRecord. Update consumes the
 * new-frame flag, while GetImageBuffer separately uses the image-read flag to fetch pixels on
 * demand. Stop and the destructor both end in EndCapture, which must stop the shell's capture
 * before the record is freed.
 */
#include "PlatformDependent/iPhonePlayer/ModuleSupport/WebCamTexture.h"

#include <cstdio>
#include <limits>

#include "PlatformDependent/iPhonePlayer/DeviceServices/CVTextureCache.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/CameraCapture.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS_HAS_INIT(WebCamTexture)

namespace
{
bool IsMetal(GfxDevice* device)
{
    return device != nullptr && device->GetRenderer() == kGfxRendererMetal;
}
} // namespace

extern "C" void KestoDidCaptureVideoFrame(intptr_t nativeTexture, void* record)
{
    WebCamCaptureRecord* capture = static_cast<WebCamCaptureRecord*>(record);
    capture->nativeTexture = nativeTexture;
    // Two flags, because Update and GetImageBuffer use up the same frame independently and in
    // either order. They are set even when there is no device to bind the texture on.
    capture->newFrame = 1;
    capture->imageRead = 0;
    if (GfxDevice* device = Texture::GetReachableDevice())
        device->UpdateExternalTextureFromNative(TextureID(capture->textureID), nativeTexture);
}

void WebCamTexture::InitializeClass()
{
    SetCameraFrameReceiver(&KestoDidCaptureVideoFrame);
}

void WebCamTexture::CleanupClass()
{
    // Removes the receiver only if it is still this one, so a receiver installed by someone else
    // survives.
    if (GetCameraFrameReceiver() == &KestoDidCaptureVideoFrame)
        SetCameraFrameReceiver(nullptr);
}

WebCamTexture::WebCamTexture(MemLabelId label, ObjectCreationMode mode) : BaseWebCamTexture(label, mode) {}

WebCamTexture::~WebCamTexture()
{
    // The shell holds the record as the capture's user data: the capture ends before it goes.
    EndCapture();
}

// Copes with any stage of set-up: no record, a record whose capture failed to start (null handle),
// or a running capture. It leaves everything null, so calling it again is harmless.
void WebCamTexture::EndCapture()
{
    if (m_Capture != nullptr)
    {
        if (m_Capture->handle != nullptr)
            KestoStopCameraCapture(m_Capture->handle);
        KESTO_DELETE(m_Capture, GetMemoryLabel());
        m_Capture = nullptr;
    }
    m_IsRunning = false;
    WebCamTexture::ReleaseVideoMemory();
}

void WebCamTexture::ReleaseVideoMemory()
{
    if (m_ImageBuffer == nullptr)
        return;
    KESTO_FREE(GetMemoryLabel(), m_ImageBuffer);
    m_ImageBuffer = nullptr;
}

void WebCamTexture::Create()
{
    m_IsReadable = false;
    // Without a matching camera no record is made; the lookup has already logged the reason.
    const int index = GetDeviceIdFromDeviceList(m_DeviceName);
    if (index == -1)
        return;
    m_Capture = KESTO_NEW(WebCamCaptureRecord, GetMemoryLabel())();
    // The record is allocated first because the shell receives its address here. The frame rate is
    // cut to a whole number, so 29.97 asks for 29, and 0 stays 0.
    void* handle = KestoInitCameraCapture(index, m_RequestedWidth, m_RequestedHeight, int(m_RequestedFPS), m_Capture);
    m_Capture->handle = handle;
    m_Capture->textureID = GetTextureID().m_ID;
    m_IsRunning = handle != nullptr;
    if (!m_IsRunning)
    {
        // The shell gave no handle; Stop frees the record just made.
        Stop();
        return;
    }
    // On Metal a dummy texture is registered under this id, before any camera frame has been bound
    // to it.
    if (IsMetal(GetReachableDevice()))
        Metal_RegisterDummyTexture2D(GetTextureID());
}

void WebCamTexture::Play()
{
    if (!m_IsRunning)
        Create();
    if (m_IsRunning)
        KestoStartCameraCapture(m_Capture->handle);
    m_IsPlaying = true;
}

// The capture and its record stay, and m_IsRunning stays true, so a later Play resumes the same
// capture instead of opening the camera again.
void WebCamTexture::Pause()
{
    if (m_IsRunning)
        KestoPauseCameraCapture(m_Capture->handle);
    m_IsPlaying = false;
}

void WebCamTexture::Stop()
{
    EndCapture();
    m_IsPlaying = false;
}

void WebCamTexture::Update()
{
    if (!m_IsRunning || m_Capture == nullptr || m_Capture->newFrame == 0)
        return;
    KestoCameraCaptureExtents(m_Capture->handle, &m_VideoWidth, &m_VideoHeight);
    // Sizes are taken over while a padded size is still zero. Padded and texture size equal the
    // video size, for example 640 x 480 for all three. ReadFrameIntoCopy also adopts a changed
    // size.
    if (m_PaddedWidth == 0 || m_PaddedHeight == 0)
    {
        m_TextureWidth = m_PaddedWidth = m_VideoWidth;
        m_TextureHeight = m_PaddedHeight = m_VideoHeight;
    }
    GfxDevice* device = GetReachableDevice();
    if (device != nullptr && !IsMetal(device))
    {
        device->SetTexture(kShaderFragment, 0, 0, GetTextureID(), kTexDim2D, std::numeric_limits<float>::infinity());
        device->SetTextureParams(GetTextureID(), kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false,
                                 kTexColorSpaceLinear);
    }
    // Cleared even without a device. If two frames arrive between updates, they are handled as
    // one, with the later texture bound.
    m_Capture->newFrame = 0;
}

uint32_t* WebCamTexture::GetImageBuffer() const
{
    if (!m_IsRunning || m_Capture == nullptr)
        return nullptr;
    // The copy is a cache, hence the const_cast in a const method. Repeated calls during one frame
    // return the same pixels without another read. The pointer lasts until the video size changes
    // or the capture ends.
    if (m_Capture->imageRead == 0)
        const_cast<WebCamTexture*>(this)->ReadFrameIntoCopy();
    return m_ImageBuffer;
}

// Needs a live capture handle, which GetImageBuffer checks through m_IsRunning. The buffer is
// reused as long as the video size stays the same.
void WebCamTexture::ReadFrameIntoCopy()
{
    KestoCameraCaptureExtents(m_Capture->handle, &m_VideoWidth, &m_VideoHeight);
    if (m_ImageBuffer == nullptr || m_TextureWidth != m_VideoWidth || m_TextureHeight != m_VideoHeight)
    {
        m_TextureWidth = m_PaddedWidth = m_VideoWidth;
        m_TextureHeight = m_PaddedHeight = m_VideoHeight;
        WebCamTexture::ReleaseVideoMemory();
        // Widened to size_t before multiplying, so the product isn't computed in int. Four bytes
        // per pixel: 640 x 480 needs 1228800 bytes.
        const size_t bytes = size_t(m_TextureWidth) * size_t(m_TextureHeight) * 4;
        m_ImageBuffer = static_cast<uint32_t*>(KESTO_MALLOC_ALIGNED(GetMemoryLabel(), bytes, 16));
    }
    KestoCameraCaptureReadToMemory(m_Capture->handle, m_ImageBuffer, m_TextureWidth, m_TextureHeight);
    m_Capture->imageRead = 1;
}

int WebCamTexture::GetVideoRotationAngle() const
{
    return m_Capture != nullptr && m_Capture->handle != nullptr ? KestoCameraCaptureVideoRotationDeg(m_Capture->handle)
                                                                : 0;
}

bool WebCamTexture::IsVideoVerticallyMirrored() const
{
    return m_Capture != nullptr && m_Capture->handle != nullptr &&
           KestoCameraCaptureVerticallyMirrored(m_Capture->handle) != 0;
}

int WebCamTexture::GetBufferTextureFormat() const
{
    return kTexFormatBGRA32;
}

bool WebCamTexture::CanSetReadable(bool readable) const
{
    // Refused while playing, whichever way the flag would change. Otherwise turning it on is
    // always allowed, and turning it off requires the texture cache.
    if (IsPlaying())
    {
        ErrorString("Can't change readable state while already playing.");
        return false;
    }
    if (readable || CanUseCVTextureCache())
        return true;
    WarningString("Can't change readable state because CVOpenGLESTextureCache is not supported.");
    return false;
}

void WebCamTexture::DeviceCallback(void* list, const char* name, int isFrontFacing)
{
    // The untyped pointer is the local vector GetDeviceList passed to the shell, so the shell must
    // make these calls before its enumeration returns.
    std::vector<MonoWebCamDevice>& devices = *static_cast<std::vector<MonoWebCamDevice>*>(list);
    MonoWebCamDevice entry;
    entry.name = name != nullptr ? name : "";
    entry.isFrontFacing = isFrontFacing != 0;
    // Done before the entry is added, or it would find its own name taken.
    EnsureUniqueName(entry, devices);
    devices.push_back(entry);
}

void WebCamTexture::EnsureUniqueName(MonoWebCamDevice& entry, const std::vector<MonoWebCamDevice>& list)
{
    std::string name = entry.name;
    // The first pass tries the name as it is. Suffixes add up, since each is appended to the last
    // attempt: with "Cam" and "Cam 1" in the list, another "Cam" becomes "Cam 1 2". The name grows
    // on each pass, so a free one is always reached.
    for (int i = 0;; ++i)
    {
        if (i > 0)
        {
            char suffix[16];
            std::snprintf(suffix, sizeof(suffix), " %d", i);
            name += suffix;
        }
        bool taken = false;
        for (const MonoWebCamDevice& other : list)
            taken = taken || other == name;
        if (!taken)
            break;
    }
    entry.name = name;
}

std::vector<MonoWebCamDevice> WebCamTexture::GetDeviceList()
{
    std::vector<MonoWebCamDevice> list;
    KestoEnumVideoCaptureDevices(&list, &DeviceCallback);
    return list;
}

// The result is a position in a fresh enumeration, and Create hands it to the shell as the camera
// index. A name that isn't listed fails even if other cameras exist; only an empty name falls back
// to index 0.
int WebCamTexture::GetDeviceIdFromDeviceList(const std::string& name)
{
    const std::vector<MonoWebCamDevice> list = GetDeviceList();
    if (!name.empty())
    {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == name)
                return int(i);
        ErrorString("Cannot find webcam device " + name + ".");
        return -1;
    }
    if (list.empty())
    {
        ErrorString("No available webcams are found. Either there is no webcam connected, or they are all in use by "
                    "other applications (like Skype).");
        return -1;
    }
    return 0;
}
