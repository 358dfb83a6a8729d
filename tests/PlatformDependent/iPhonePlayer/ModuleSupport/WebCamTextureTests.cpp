// Camera textures over the shell's virtual cameras and the recording device: the device list and
// its unique names, the capture's life through play, pause and stop, frames taken by the update
// and read into the CPU copy at most once each, refused captures, the readable-state answers and
// the Metal path.
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/metal/TexturesMetal.h"

#include <cmath>

#include "PlatformDependent/iPhonePlayer/DeviceServices/CVTextureCache.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/CameraCapture.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "PlatformDependent/iPhonePlayer/ModuleSupport/WebCamTexture.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/Graphics/Image.h"
#include "stand-ins/uikit/Camera.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TextureTestWorld.h"

namespace
{
// The fixture for the tests on both recording devices. Its base depends on the template parameter,
// so inherited members need this-> or a qualified name here. SetUp and TearDown between them reset
// the globals the tests touch: the shell, the cache services, the list of video textures and the
// current context.
template <class Device> class WebCamWorld : public TextureTestWorld<Device>
{
protected:
    void SetUp() override
    {
        TextureTestWorld<Device>::SetUp();
        uikit::ResetShell();
        // The shell's texture cache fills textures of the main thread's context, or wraps frames
        // for the Metal device.
        VideoTextureCacheServices services;
        if (this->m_Device.GetRenderer() == kGfxRendererMetal)
            services.selectedRenderingAPI = [] { return 4; };
        else
        {
            m_Context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
            EAGLContext::setCurrentContext(m_Context);
        }
        SetVideoTextureCacheServices(services);
        BaseVideoTexture::ResetVideoListForTests();
        TextureIdMap::ResetForTests();
        // The engine's start-up runs the class initializers; these tests run only this one.
        WebCamTexture::InitializeClass();
    }
    void TearDown() override
    {
        // The base goes first because the count below expects the textures to be gone. ResetShell
        // waits until after the count, so that it cannot clear away a capture that a texture left
        // open.
        TextureTestWorld<Device>::TearDown();
        WebCamTexture::CleanupClass();
        EXPECT_EQ(0, uikit::OpenCameraCaptureCount()) << "destroyed textures release their captures";
        uikit::ResetShell();
        BaseVideoTexture::ResetVideoListForTests();
        // ReadableStateAnswers turns this flag off and leaves it to TearDown, which also runs when
        // an ASSERT ends a test early.
        ios50orNewer = true;
        SetVideoTextureCacheServices(VideoTextureCacheServices());
        // The context stops being current before the fixture drops its reference. On Metal
        // m_Context was left empty, so there is nothing to drop.
        EAGLContext::setCurrentContext(nullptr);
        m_Context.reset();
    }
    std::shared_ptr<EAGLContext> m_Context;
    // The order of the calls gives the device index: the first camera added is 0, the second 1.
    // Deliver and the device lookups use the same numbers.
    static void AddCamera(const char* name, bool front = false, bool refuse = false)
    {
        uikit::VirtualCamera camera;
        camera.name = name;
        camera.frontFacing = front;
        camera.refuseCapture = refuse;
        uikit::AddVirtualCamera(camera);
    }
    // Delivers the frame to every running capture of the camera and runs the main queue.
    static void Deliver(int device, const uikit::CameraFrame& frame)
    {
        uikit::PushCameraFrame(device, frame);
        NSRunLoop::mainRunLoop().runOnce();
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const MonoWebCamDevice& device : WebCamTexture::GetDeviceList())
            names.push_back(device.name);
        return names;
    }
};

using WebCamTextureTest = WebCamWorld<RecordingGfxDevice>;

// A clashing name gets a number appended to what it has become so far. The second "Back Camera"
// turns into "Back Camera 1"; the third clashes with both, so it ends as "Back Camera 1 2" and not
// "Back Camera 2".
TEST_F(WebCamTextureTest, TheDeviceListMakesNamesUniqueAndLookupsMatchWholeNames)
{
    {
        // Count is static, so the block ends this capture before the second LogCapture of the test
        // begins.
        LogCapture log;
        // An empty name asks for the first camera: -1 and a message while there is none, 0 as soon
        // as one is added.
        EXPECT_EQ(-1, WebCamTexture::GetDeviceIdFromDeviceList(""));
        EXPECT_EQ(1, LogCapture::Count("No available webcams are found. Either there is no webcam connected, or they "
                                       "are all in use by other applications (like Skype)."));
    }
    AddCamera("Back Camera");
    EXPECT_EQ(0, WebCamTexture::GetDeviceIdFromDeviceList(""));
    AddCamera("Back Camera", true);
    AddCamera("Back Camera");
    EXPECT_EQ((std::vector<std::string>{"Back Camera", "Back Camera 1", "Back Camera 1 2"}), Names());
    EXPECT_TRUE(WebCamTexture::GetDeviceList()[1].isFrontFacing);
    EXPECT_EQ(1, WebCamTexture::GetDeviceIdFromDeviceList("Back Camera 1"));
    EXPECT_EQ(2, WebCamTexture::GetDeviceIdFromDeviceList("Back Camera 1 2"));
    LogCapture log;
    // "Back" begins all three names, so -1 shows that a prefix is not enough.
    EXPECT_EQ(-1, WebCamTexture::GetDeviceIdFromDeviceList("Back"));
    EXPECT_EQ(1, LogCapture::Count("Cannot find webcam device Back.")) << LogCapture::All();

    // Asking for the suffixed name opens the second camera.
    WebCamTexture* texture = Make<WebCamTexture>();
    texture->SetDevice("Back Camera 1");
    texture->Play();
    ASSERT_TRUE(texture->IsRunning());
    // The frame goes to index 1 alone. Had the name opened camera 0, newFrame would still be 0.
    Deliver(1, uikit::SolidCameraFrame(2, 2, 0, 0, 255));
    EXPECT_EQ(1, texture->GetCaptureRecord()->newFrame);
}

// Follows two frames of different sizes. The first, 640x480, fixes the texture's size; the second,
// 1280x720, changes the data size at once but the texture's size only when GetImageBuffer needs
// room for the copy.
TEST_F(WebCamTextureTest, FramesBindTheirNativeTextureAndTheFirstSizeSticksUntilTheCPUCopyIsRead)
{
    AddCamera("Back Camera");
    WebCamTexture* texture = Make<WebCamTexture>();
    texture->Play();
    ASSERT_TRUE(texture->IsRunning());
    EXPECT_TRUE(texture->IsPlaying());
    EXPECT_FALSE(texture->IsReadable());
    texture->Update();
    EXPECT_EQ(0, m_Device.CountCalls("SetTexture")) << "no frame yet";

    // Drops what was recorded so far, so the exact call counts below belong to the first frame.
    m_Device.ClearRecording();
    Deliver(0, uikit::SolidCameraFrame(640, 480, 0, 0, 255));
    const WebCamCaptureRecord* record = texture->GetCaptureRecord();
    // Delivery by itself sets the flag and registers the camera's native texture under the
    // texture's id. The update that follows binds it and clears the flag.
    EXPECT_EQ(1, record->newFrame);
    EXPECT_NE(0, TextureIdMap::QueryNativeTexture(texture->GetTextureID()));
    EXPECT_EQ(record->nativeTexture, TextureIdMap::QueryNativeTexture(texture->GetTextureID()));
    BaseVideoTexture::UpdateVideoTextures();
    EXPECT_EQ(0, record->newFrame);
    EXPECT_EQ(640, texture->GetDataWidth());
    EXPECT_EQ(640, texture->GetTextureWidth());
    EXPECT_EQ(480, texture->GetPaddedHeight());
    const auto bind = m_Device.FindCalls("SetTexture");
    ASSERT_EQ(1U, bind.size());
    EXPECT_EQ(2, bind[0].args[0]);
    // The recording keeps its arguments as doubles, hence the casts of the texture id.
    EXPECT_EQ(double(texture->GetTextureID().m_ID), bind[0].args[3]);
    EXPECT_TRUE(std::isinf(bind[0].args.back()));
    const auto params = m_Device.FindCalls("SetTextureParams");
    ASSERT_EQ(1U, params.size());
    EXPECT_EQ((std::vector<double>{double(texture->GetTextureID().m_ID), 2, 1, 1, 1, 0, 0}), params[0].args);
    EXPECT_EQ(0, m_Device.CountCalls("UploadTexture2D") + m_Device.CountCalls("UploadTextureSubData2D"))
        << "a camera frame uploads nothing";

    Deliver(0, uikit::SolidCameraFrame(1280, 720, 0, 255, 0));
    texture->Update();
    EXPECT_EQ(1280, texture->GetDataWidth());
    EXPECT_EQ(720, texture->GetDataHeight());
    EXPECT_EQ(640, texture->GetTextureWidth()) << "a later size changes only the video size";
    EXPECT_EQ(480, texture->GetPaddedHeight());
    uint32_t* copy = texture->GetImageBuffer();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(1280, texture->GetTextureWidth());
    EXPECT_EQ(720, texture->GetPaddedHeight());
    // The last of 921600 pixels, index 921599. A copy still sized 640x480 would hold 307200, so
    // this checks both the new size and that the read reached the end.
    EXPECT_EQ(0xFF00FF00U, copy[1280 * 720 - 1]) << "BGRA bytes 0, 255, 0, 255";
}

TEST_F(WebCamTextureTest, TheCPUCopyIsReadLastRowFirstAndOncePerFrame)
{
    AddCamera("Back Camera");
    WebCamTexture* texture = Make<WebCamTexture>();
    texture->Play();
    uikit::CameraFrame frame = uikit::SolidCameraFrame(2, 2, 0, 0, 255); // red on top
    // In a 2x2 frame of 4 bytes a pixel, bytes 0 to 7 are the top row and 8 to 15 the bottom one.
    // The loop visits 8 and 12, sets blue, clears red and leaves alpha as it was.
    for (int i = 8; i < 16; i += 4)
    {
        frame.bgra[i] = 255; // blue bottom row
        frame.bgra[i + 2] = 0;
    }
    Deliver(0, frame);
    uint32_t* copy = texture->GetImageBuffer();
    ASSERT_NE(nullptr, copy);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(copy);
    // The copy turns the rows over: its first pixel is the blue one from the bottom of the frame,
    // and the red top row starts at byte 8, after two pixels.
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 255}), std::vector<uint8_t>(bytes, bytes + 4)) << "bottom row first";
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 255, 255}), std::vector<uint8_t>(bytes + 8, bytes + 12));
    // A marker in the copy: if the next call read the camera's texture again, it would be
    // overwritten with blue.
    copy[0] = 0x12345678;
    EXPECT_EQ(copy, texture->GetImageBuffer());
    EXPECT_EQ(0x12345678U, copy[0]) << "a second ask before the next frame reads nothing";
    Deliver(0, frame);
    EXPECT_EQ(copy, texture->GetImageBuffer()) << "the same size reuses the copy";
    EXPECT_EQ(0xFF0000FFU, copy[0]) << "the next frame is read again (blue: bytes 255, 0, 0, 255)";

    uint8_t out[2 * 2 * 4] = {};
    // The row stride is 8 bytes, 2 pixels of 4 bytes.
    ImageReference image(2, 2, 8, kTexFormatBGRA32, out);
    EXPECT_TRUE(texture->ExtractImage(&image));
    // Blue is 255 in the bottom row and 0 in the top one, so this byte shows that ExtractImage
    // keeps the copy's row order.
    EXPECT_EQ(255, out[0]);

    // Stop gives up the record as well as the capture, so code that holds a record pointer must
    // ask again and check for null.
    texture->Stop();
    EXPECT_FALSE(texture->IsRunning());
    EXPECT_FALSE(texture->IsPlaying());
    EXPECT_EQ(nullptr, texture->GetImageBuffer());
    EXPECT_EQ(nullptr, texture->GetCaptureRecord());
    EXPECT_EQ(0, uikit::OpenCameraCaptureCount());
}

// Pause and Stop differ in what the next Play finds: after Pause the same handle carries on, after
// Stop a capture has to be opened afresh.
TEST_F(WebCamTextureTest, PauseKeepsTheCaptureAndStopThenPlayMakesANewOne)
{
    AddCamera("Back Camera");
    WebCamTexture* texture = Make<WebCamTexture>();
    texture->Play();
    void* handle = texture->GetCaptureRecord()->handle;
    texture->Pause();
    EXPECT_FALSE(texture->IsPlaying());
    EXPECT_TRUE(texture->IsRunning());
    Deliver(0, uikit::SolidCameraFrame(2, 2, 0, 0, 255));
    EXPECT_EQ(0, texture->GetCaptureRecord()->newFrame) << "a paused capture delivers nothing";
    texture->Play();
    EXPECT_EQ(handle, texture->GetCaptureRecord()->handle);
    // Still 1: playing after a pause opened no second capture beside the first.
    EXPECT_EQ(1, uikit::OpenCameraCaptureCount());
    Deliver(0, uikit::SolidCameraFrame(2, 2, 0, 0, 255));
    EXPECT_EQ(1, texture->GetCaptureRecord()->newFrame);
    texture->Stop();
    texture->Play();
    EXPECT_TRUE(texture->IsRunning());
    // 1 and not 2, so the stopped capture was closed and did not linger beside the new one.
    EXPECT_EQ(1, uikit::OpenCameraCaptureCount());
    // Quitting stops every video texture.
    BaseVideoTexture::StopVideoTextures();
    EXPECT_EQ(0, uikit::OpenCameraCaptureCount());
}

// IsPlaying tells that Play was asked for, IsRunning that a capture exists. Without a capture the
// first is true and the second false, and the other calls have to cope with a null record.
TEST_F(WebCamTextureTest, WithoutACaptureTheTexturePlaysButNeverRuns)
{
    struct Case
    {
        const char* name;
        bool addCamera;
        bool refuse;
        const char* device;
    };
    for (const Case& c : {Case{"no camera", false, false, ""}, Case{"refused capture", true, true, ""},
                          Case{"missing name", true, false, "Front"}})
    {
        SCOPED_TRACE(c.name);
        // Without this the refusing camera of the second case would still be listed in the third.
        uikit::ResetVirtualCameras();
        if (c.addCamera)
            AddCamera("Back Camera", false, c.refuse);
        WebCamTexture* texture = Make<WebCamTexture>();
        // An empty name picks the first camera, so the second case gets as far as opening it and
        // is refused there. "Front" already fails at the lookup.
        texture->SetDevice(c.device);
        LogCapture log;
        texture->Play();
        EXPECT_TRUE(texture->IsPlaying());
        EXPECT_FALSE(texture->IsRunning());
        EXPECT_EQ(nullptr, texture->GetCaptureRecord());
        // No record to take a frame from: the update has to pass over it, and the getters below
        // fall back to null, 0 and false.
        texture->Update();
        EXPECT_EQ(nullptr, texture->GetImageBuffer());
        EXPECT_EQ(0, texture->GetVideoRotationAngle());
        EXPECT_FALSE(texture->IsVideoVerticallyMirrored());
        EXPECT_EQ(0, uikit::OpenCameraCaptureCount());
    }
}

TEST_F(WebCamTextureTest, ReadableStateAnswers)
{
    AddCamera("Back Camera");
    WebCamTexture* texture = Make<WebCamTexture>();
    EXPECT_TRUE(texture->CanSetReadable(true));
    EXPECT_TRUE(texture->CanSetReadable(false)) << "the texture cache exists from iOS 5.0 on";
    ios50orNewer = false;
    {
        LogCapture log;
        EXPECT_FALSE(texture->CanSetReadable(false));
        EXPECT_EQ(1, LogCapture::Count("Can't change readable state because CVOpenGLESTextureCache is not supported."));
    }
    texture->Play();
    LogCapture log;
    // The same question was answered with true before Play, so the refusal comes from playing.
    EXPECT_FALSE(texture->CanSetReadable(true));
    EXPECT_EQ(1, LogCapture::Count("Can't change readable state while already playing."));
}

TEST_F(WebCamTextureTest, RotationFollowsTheCameraAndMirroringItsTexture)
{
    AddCamera("Back Camera");
    uikit::VirtualCamera front;
    front.name = "Front Camera";
    front.frontFacing = true;
    uikit::AddVirtualCamera(front);
    WebCamTexture* back = Make<WebCamTexture>();
    back->Play();
    WebCamTexture* selfie = Make<WebCamTexture>();
    selfie->SetDevice("Front Camera");
    selfie->Play();
    EXPECT_EQ(90, back->GetVideoRotationAngle()) << "portrait without an application";
    EXPECT_FALSE(back->IsVideoVerticallyMirrored());
    // Mirroring is asked of the texture a frame brought, so the front camera needs a frame first.
    // The back camera has none and answered false above.
    Deliver(1, uikit::SolidCameraFrame(2, 2, 0, 0, 255));
    EXPECT_FALSE(selfie->IsVideoVerticallyMirrored()) << "the texture cache's textures run top first";
}

// The fixture takes a device type, not a renderer argument, so this type carries the choice of
// Metal in its default constructor.
class MetalRecordingDevice : public RecordingGfxDevice
{
public:
    MetalRecordingDevice() : RecordingGfxDevice(kGfxRendererMetal) {}
};
using MetalWebCamTextureTest = WebCamWorld<MetalRecordingDevice>;

TEST_F(MetalWebCamTextureTest, OnMetalACaptureRegistersAPlaceholderAndUpdatesBindNothing)
{
    AddCamera("Back Camera");
    WebCamTexture* texture = Make<WebCamTexture>();
    texture->Play();
    // The Metal back end's placeholder entry: sampled bilinear and clamped, without mip maps.
    const TexturesMetal::Entry* entry = TexturesMetal::Find(texture->GetTextureID());
    // The entry is there straight after Play, before a frame has come.
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(kTexFilterBilinear, entry->sampler.filter);
    EXPECT_EQ(kTexWrapClamp, entry->sampler.wrap);
    EXPECT_EQ(0, entry->sampler.flags & 1);
    Deliver(0, uikit::SolidCameraFrame(4, 4, 0, 0, 255));
    texture->Update();
    // The width of 4 shows that the update did take the frame, so the missing SetTexture below is
    // not just an update that had nothing to do.
    EXPECT_EQ(4, texture->GetDataWidth());
    EXPECT_EQ(0, m_Device.CountCalls("SetTexture"));
}
} // namespace
