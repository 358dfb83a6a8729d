// The shell's camera capture over the virtual capture devices: presets and frame-rate ranges
// picked for a request, rotation by orientation and facing, frame sizes, the permission answers,
// frames read to memory, the video sampling on both of its paths and the texture cache's
// failures, and the completion of a pending camera-authorization request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/CMVideoSampling.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/CVTextureCache.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/CameraCapture.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/PlatformEvents.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSystemInfo.h"
#include "Runtime/GameCode/AsyncOperation.h"
#include "stand-ins/uikit/Camera.h"
#include "stand-ins/uikit/CoreVideo.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Support/LogCapture.h"

namespace
{
// The orientation that the capture code is told through the service installed in SetUp. A test
// assigns it to turn the device, and TearDown puts it back to 1.
int gOrientation = 1;

struct Frames
{
    std::vector<intptr_t> textures;
    // Static because the receiver is a plain function pointer. The object to fill comes back as
    // userData, which is the m_Frames address that Open passed in.
    static void Receive(intptr_t texture, void* userData)
    {
        static_cast<Frames*>(userData)->textures.push_back(texture);
    }
};

class CameraCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetShell();
        m_Context = EAGLContext::create(kEAGLRenderingAPIOpenGLES3);
        ASSERT_NE(nullptr, m_Context);
        // Frames become GL textures, so a context has to be current before a capture or a sampling
        // is used.
        EAGLContext::setCurrentContext(m_Context);
        VideoTextureCacheServices services;
        services.currentOrientation = [] { return gOrientation; };
        SetVideoTextureCacheServices(services);
        SetCameraFrameReceiver(&Frames::Receive);
        // Collects assertion messages so that a test can count them.
        SetAssertionHandler([this](const std::string& message) { m_Assertions.push_back(message); });
    }
    void TearDown() override
    {
        // Stops the captures a test left open. This comes first, while the receiver, the
        // orientation service and the GL context they work with are still in place.
        for (void* capture : m_Open)
            KestoStopCameraCapture(capture);
        EXPECT_EQ(0, uikit::OpenCameraCaptureCount());
        SetCameraFrameReceiver(nullptr);
        SetVideoTextureCacheServices(VideoTextureCacheServices());
        ResetAVCaptureAuthForTests();
        // One test clears this global to reach the path without a texture cache, so it is set
        // again for the tests that follow.
        ios50orNewer = true;
        gOrientation = 1;
        uikit::ResetShell();
        EAGLContext::setCurrentContext(nullptr);
        m_Context.reset();
    }
    static uikit::VirtualCamera Camera(const char* name, bool front = false)
    {
        uikit::VirtualCamera camera;
        camera.name = name;
        camera.frontFacing = front;
        return camera;
    }
    // Opens a capture whose frames go to m_Frames and remembers it for TearDown. A refused capture
    // is null and is not recorded, which lets tests try refusals freely.
    void* Open(int index, int width, int height, int fps)
    {
        void* capture = KestoInitCameraCapture(index, width, height, fps, &m_Frames);
        if (capture != nullptr)
            m_Open.push_back(capture);
        return capture;
    }
    // Stops a capture before the test ends and forgets it, so that TearDown does not stop it a
    // second time. The capture must come from Open and still be in the list, since erase needs an
    // element to remove.
    void Close(void* capture)
    {
        KestoStopCameraCapture(capture);
        m_Open.erase(std::find(m_Open.begin(), m_Open.end(), capture));
    }
    // The capture handle is really a CameraCaptureController. The reference leads into that
    // controller, so it must not be used after the capture is closed.
    static uikit::CameraCapture& Session(void* capture)
    {
        return *static_cast<CameraCaptureController*>(capture)->_captureSession;
    }
    // Pushes a frame and then runs the main run loop once, which is where the frame is delivered.
    // Tests can therefore look at m_Frames directly after this returns.
    static void Deliver(int device, const uikit::CameraFrame& frame)
    {
        uikit::PushCameraFrame(device, frame);
        NSRunLoop::mainRunLoop().runOnce();
    }
    std::shared_ptr<EAGLContext> m_Context;
    Frames m_Frames;
    std::vector<void*> m_Open;
    std::vector<std::string> m_Assertions;
};

TEST_F(CameraCaptureTest, PresetIsTheAcceptedOneClosestInWidth)
{
    using uikit::kCapturePreset1280x720;
    using uikit::kCapturePreset1920x1080;
    using uikit::kCapturePreset352x288;
    using uikit::kCapturePreset640x480;
    struct Case
    {
        int width;
        int height;
        std::vector<std::string> accepted;
        // The expected preset, chosen by the distance between its width and the requested width.
        const char* preset;
        bool reported;
    };
    const std::vector<std::string> all{kCapturePreset352x288, kCapturePreset640x480, kCapturePreset1280x720,
                                       kCapturePreset1920x1080};
    // With only 352 and 1280 accepted, a request for 800 is 448 away from the first and 480 from
    // the second, so the smaller preset wins. With nothing accepted the high preset is used and
    // the failure is reported.
    const Case cases[] = {
        {800, 600, all, kCapturePreset640x480, false},   // 160 beats 480
        {1000, 750, all, kCapturePreset1280x720, false}, // 280 against 360
        {1000, 10, all, kCapturePreset1280x720, false},  // the height is not consulted
        {5000, 5000, all, kCapturePreset1920x1080, false},
        {0, 0, all, kCapturePreset352x288, false},
        {960, 0, all, kCapturePreset640x480, false}, // a tie keeps the earlier preset
        {800, 600, {kCapturePreset352x288, kCapturePreset1280x720}, kCapturePreset352x288, false},
        {800, 600, {}, uikit::kCapturePresetHigh, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " wide");
        // Empties the device list, so that the camera added next is again the one at index 0.
        uikit::ResetVirtualCameras();
        uikit::VirtualCamera camera = Camera("Back Camera");
        camera.acceptedPresets = c.accepted;
        uikit::AddVirtualCamera(camera);
        // One log capture for each case, so the count below holds only what this case reported.
        LogCapture log;
        void* capture = Open(0, c.width, c.height, 30);
        ASSERT_NE(nullptr, capture);
        EXPECT_EQ(c.preset, Session(capture).SessionPreset());
        EXPECT_EQ(c.reported ? 1 : 0, LogCapture::Count("Cannot pick capture preset"));
        Close(capture);
    }
}

TEST_F(CameraCaptureTest, FrameRateRangeIsTheFirstThatComesClosest)
{
    struct Case
    {
        const char* name;
        std::vector<uikit::FrameRateRange> ranges;
        int fps;
        int picked; // -1 none
        bool reported;
    };
    using uikit::MakeFrameRateRange;
    // The distance is how far the wanted rate lies outside a range, and 0 inside it. 240 is 210
    // away from 2-30 and 120 from 60-120, so the second is picked. 45 is 15 away from both, so the
    // first stays. 1 is 23 away from 24-30 and 1 from 2-15.
    const Case cases[] = {
        {"30 over 2-30, 60-60", {MakeFrameRateRange(2, 30), MakeFrameRateRange(60, 60)}, 30, 0, false},
        {"240 over 2-30, 60-120", {MakeFrameRateRange(2, 30), MakeFrameRateRange(60, 120)}, 240, 1, false},
        {"45 between two equally far", {MakeFrameRateRange(2, 30), MakeFrameRateRange(60, 60)}, 45, 0, false},
        {"1 below every range", {MakeFrameRateRange(24, 30), MakeFrameRateRange(2, 15)}, 1, 1, false},
        {"no range", {}, 25, -1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        uikit::ResetVirtualCameras();
        uikit::VirtualCamera camera = Camera("Back Camera");
        camera.frameRateRanges = c.ranges;
        uikit::AddVirtualCamera(camera);
        LogCapture log;
        void* capture = Open(0, 640, 480, c.fps);
        ASSERT_NE(nullptr, capture);
        const uikit::CameraCapture& session = Session(capture);
        EXPECT_FALSE(session.IsLockedForConfiguration()) << "the device is unlocked again";
        EXPECT_TRUE(session.AlwaysDiscardsLateVideoFrames());
        EXPECT_EQ(kCVPixelFormatType_32BGRA, session.OutputPixelFormat());
        EXPECT_EQ(c.reported ? 1 : 0, LogCapture::Count("Cannot pick frame rate range"));
        if (c.picked >= 0)
        {
            const uikit::FrameRateRange& range = c.ranges[size_t(c.picked)];
            // The device gets the durations of the range itself, not one over the requested rate.
            // The shortest duration belongs to the highest rate.
            EXPECT_EQ(0, CMTimeCompare(range.minFrameDuration, session.ActiveVideoMinFrameDuration()));
            EXPECT_EQ(0, CMTimeCompare(range.maxFrameDuration, session.ActiveVideoMaxFrameDuration()));
            // Once the device has taken a range, the output's own limit is left unset.
            EXPECT_FALSE(CMTIME_IS_VALID(session.OutputMinFrameDuration()));
        }
        else
        {
            EXPECT_FALSE(CMTIME_IS_VALID(session.ActiveVideoMinFrameDuration()));
            // Without a range the requested rate goes to the output instead, here as 1/25 of a
            // second.
            EXPECT_EQ(0, CMTimeCompare(CMTimeMake(1, c.fps), session.OutputMinFrameDuration()));
        }
        Close(capture);
    }
}

TEST_F(CameraCaptureTest, DevicesThatCannotBeConfiguredKeepTheirDurations)
{
    uikit::VirtualCamera locked = Camera("Locked");
    locked.lockable = false;
    uikit::VirtualCamera formatless = Camera("No format");
    formatless.hasActiveFormat = false;
    uikit::VirtualCamera minOnly = Camera("Min only");
    minOnly.setsMaxFrameDuration = false;
    uikit::AddVirtualCamera(locked);
    uikit::AddVirtualCamera(formatless);
    uikit::AddVirtualCamera(minOnly);

    LogCapture log;
    void* a = Open(0, 640, 480, 24);
    ASSERT_NE(nullptr, a);
    EXPECT_FALSE(CMTIME_IS_VALID(Session(a).ActiveVideoMinFrameDuration()));
    // The fallback on the output is skipped too when the device cannot be locked, so this capture
    // runs with neither duration set.
    EXPECT_FALSE(CMTIME_IS_VALID(Session(a).OutputMinFrameDuration())) << "nothing is set without the lock";
    void* b = Open(1, 640, 480, 24);
    ASSERT_NE(nullptr, b);
    // The lock works here but there is no format to take a range from, so the output gets the
    // requested 1/24 of a second.
    EXPECT_EQ(0, CMTimeCompare(CMTimeMake(1, 24), Session(b).OutputMinFrameDuration()));
    EXPECT_EQ(0, LogCapture::Count("Cannot pick frame rate range")) << "no active format picks nothing silently";
    void* c = Open(2, 640, 480, 24);
    ASSERT_NE(nullptr, c);
    // 1000/30000 is 1/30 of a second although 24 was requested: the value comes from the picked
    // range, not from the request.
    EXPECT_EQ(0, CMTimeCompare(CMTimeMake(1000, 30000), Session(c).ActiveVideoMinFrameDuration()));
    // This device does not take a longest duration, so that one stays invalid while the shortest
    // is still set.
    EXPECT_FALSE(CMTIME_IS_VALID(Session(c).ActiveVideoMaxFrameDuration()));
}

TEST_F(CameraCaptureTest, RotationFollowsOrientationAndFacing)
{
    uikit::AddVirtualCamera(Camera("Back Camera"));
    uikit::AddVirtualCamera(Camera("Front Camera", true));
    // Both captures are opened once and the orientation changes afterwards, so the angle has to be
    // worked out at each call and not kept from the start.
    void* back = Open(0, 640, 480, 30);
    void* front = Open(1, 640, 480, 30);
    ASSERT_NE(nullptr, back);
    ASSERT_NE(nullptr, front);
    struct Case
    {
        int orientation;
        int back;
        int front;
    };
    // Facing matters only for orientations 3 and 4, where back and front swap 0 and 180. The
    // unknown orientation 0 gives no rotation.
    for (const Case& c : {Case{1, 90, 90}, Case{2, 270, 270}, Case{3, 0, 180}, Case{4, 180, 0}, Case{0, 0, 0}})
    {
        gOrientation = c.orientation;
        EXPECT_EQ(c.back, KestoCameraCaptureVideoRotationDeg(back)) << c.orientation;
        EXPECT_EQ(c.front, KestoCameraCaptureVideoRotationDeg(front)) << c.orientation;
    }
}

TEST_F(CameraCaptureTest, PermissionAnswersByStatusAndKind)
{
    struct Case
    {
        bool available;
        int status;
        int kind;
        int answer;
    };
    // Status 0 answers 0, status 3 answers 1, and statuses 1 and 2 answer 2. Kinds other than 1
    // and 2 answer 2 whatever the status. Where the system has no status to ask for, a known kind
    // answers 1 even though the stored status is 2.
    const Case cases[] = {
        {true, 0, 1, 0}, {true, 3, 1, 1}, {true, 2, 1, 2},  {true, 1, 1, 2},  {true, 3, 2, 1},
        {true, 3, 3, 2}, {true, 3, 0, 2}, {false, 2, 1, 1}, {false, 3, 3, 2},
    };
    for (const Case& c : cases)
    {
        uikit::SetCaptureAuthorizationStatusAvailable(c.available);
        // Both kinds get the same status, so a different answer for the same status can come only
        // from the kind or from the availability.
        uikit::SetCaptureAuthorizationStatus(1, c.status);
        uikit::SetCaptureAuthorizationStatus(2, c.status);
        EXPECT_EQ(c.answer, KestoGetAVCapturePermission(c.kind))
            << "status " << c.status << " kind " << c.kind << " available " << c.available;
    }
}

TEST_F(CameraCaptureTest, NoControllerForRefusalsOrIndicesOutsideTheList)
{
    uikit::AddVirtualCamera(Camera("Back Camera"));
    uikit::VirtualCamera noInput = Camera("No input");
    noInput.refuseInput = true;
    uikit::AddVirtualCamera(noInput);
    // Two cameras are listed, so 2 is the first index past the end.
    EXPECT_EQ(nullptr, Open(2, 640, 480, 30));
    EXPECT_EQ(nullptr, Open(-1, 640, 480, 30));
    // This index is valid, but the device refuses to become an input.
    EXPECT_EQ(nullptr, Open(1, 640, 480, 30));
    uikit::SetCaptureAuthorizationStatus(1, 2);
    EXPECT_EQ(nullptr, Open(0, 640, 480, 30)) << "permission refused";
    uikit::SetCaptureAuthorizationStatus(1, 0);
    EXPECT_NE(nullptr, Open(0, 640, 480, 30)) << "a question not answered yet does not refuse";
    // Counts the last capture alone, so the refused attempts left no open capture behind.
    EXPECT_EQ(1, uikit::OpenCameraCaptureCount());
}

TEST_F(CameraCaptureTest, FramesSizeTheCaptureAndReadToMemoryBottomUp)
{
    uikit::AddVirtualCamera(Camera("Back Camera"));
    void* capture = Open(0, 640, 480, 30);
    ASSERT_NE(nullptr, capture);
    // Starts at -1 so that the zeros below must have been written by the call. The size stays 0
    // until a frame has arrived.
    int width = -1, height = -1;
    KestoCameraCaptureExtents(capture, &width, &height);
    EXPECT_EQ(0, width);
    EXPECT_EQ(0, height);

    uikit::CameraFrame frame = uikit::SolidCameraFrame(3, 2, 0, 0, 255); // red top row
    // A row is 3 pixels of 4 bytes, so bytes 12 to 23 are the second row. Blue is byte 0 of a
    // pixel and red byte 2; the alpha byte stays as it was.
    for (size_t i = 12; i < 24; i += 4)
    {
        frame.bgra[i] = 255; // blue bottom row
        frame.bgra[i + 2] = 0;
    }
    Deliver(0, frame);
    EXPECT_TRUE(m_Frames.textures.empty()) << "a capture that does not run delivers nothing";
    KestoStartCameraCapture(capture);
    Deliver(0, frame);
    ASSERT_EQ(1u, m_Frames.textures.size());
    EXPECT_NE(0, m_Frames.textures[0]);
    KestoCameraCaptureExtents(capture, &width, &height);
    EXPECT_EQ(3, width);
    EXPECT_EQ(2, height);

    // Filled with 7, a value that the expected pixels do not contain, so bytes that were not
    // written would show.
    std::vector<uint8_t> pixels(3 * 2 * 4, 7);
    KestoCameraCaptureReadToMemory(capture, pixels.data(), 3, 2);
    // The first pixel read holds the bytes stored in the frame's second row, 255, 0, 0, 255. The
    // pixel at byte 12, where the next row begins, holds those of the first row.
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 255}), std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4));
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 255, 255}), std::vector<uint8_t>(pixels.begin() + 12, pixels.begin() + 16));
    EXPECT_TRUE(m_Assertions.empty());

    // Another size copies nothing (and the platform asserts).
    std::vector<uint8_t> wrong(4 * 2 * 4, 7);
    KestoCameraCaptureReadToMemory(capture, wrong.data(), 4, 2);
    EXPECT_EQ(std::vector<uint8_t>(4 * 2 * 4, 7), wrong);
    EXPECT_EQ(1u, m_Assertions.size());

    KestoPauseCameraCapture(capture);
    Deliver(0, frame);
    // The count stays at the one frame delivered before the pause.
    EXPECT_EQ(1u, m_Frames.textures.size()) << "a paused capture delivers nothing";
    EXPECT_EQ(0, KestoCameraCaptureVerticallyMirrored(capture));
}

TEST_F(CameraCaptureTest, SampledFramesBecomeTexturesOfTheirPixels)
{
    uikit::AddVirtualCamera(Camera("Back Camera"));
    void* capture = Open(0, 640, 480, 30);
    ASSERT_NE(nullptr, capture);
    KestoStartCameraCapture(capture);
    Deliver(0, uikit::SolidCameraFrame(4, 4, 255, 0, 0)); // blue
    ASSERT_EQ(1u, m_Frames.textures.size());
    // The value handed to the receiver is the GL texture name, widened to an integer.
    const GLuint name = GLuint(m_Frames.textures[0]);

    // The texture holds the frame's pixels as RGBA, filtered linearly and clamped.
    GLuint framebuffer = 0;
    gGL.GenFramebuffers(1, &framebuffer);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // OpenGL ES cannot read a texture's pixels directly, so the texture is attached to a
    // framebuffer and read from there.
    gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    uint8_t rgba[4] = {};
    gGL.ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 255, 255}), std::vector<uint8_t>(rgba, rgba + 4));
    gGL.BindTexture(GL_TEXTURE_2D, name);
    GLint filter = 0, wrap = 0;
    gGL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    gGL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(GL_LINEAR, filter);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, wrap);
    gGL.BindTexture(GL_TEXTURE_2D, 0);

    Deliver(0, uikit::SolidCameraFrame(4, 4, 0, 255, 0)); // green
    ASSERT_EQ(2u, m_Frames.textures.size());
    gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GLuint(m_Frames.textures[1]), 0);
    gGL.ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ((std::vector<uint8_t>{0, 255, 0, 255}), std::vector<uint8_t>(rgba, rgba + 4));
    gGL.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gGL.DeleteFramebuffers(1, &framebuffer);
    // The sampling keeps its cache as an untyped pointer. The cast reaches the counters of the
    // virtual cache.
    const auto* cache = static_cast<CVOpenGLESTextureCache*>(
        static_cast<CameraCaptureController*>(capture)->_cmVideoSampling.cvTextureCache);
    EXPECT_EQ(2, cache->uploadCount) << "one upload per frame";
    // The first frame has no earlier texture to replace, so two frames cause a single flush.
    EXPECT_EQ(1, cache->flushCount) << "the cache is flushed when a texture is replaced";
}

TEST_F(CameraCaptureTest, WithoutATextureCacheUploadsAlternateBetweenTwoNames)
{
    // Has to be cleared before the sampling is initialized, because that is where the choice
    // between cache and plain textures is made.
    ios50orNewer = false;
    CMVideoSampling sampling;
    CMVideoSampling_Initialize(&sampling);
    ASSERT_EQ(nullptr, sampling.cvTextureCache);
    ASSERT_NE(0u, sampling.glTex[0]);
    ASSERT_NE(0u, sampling.glTex[1]);
    // The first upload goes to the second name. Three samples therefore use the entries 1, 0 and
    // 1, and a frame is not written into the texture that was handed out just before it.
    const unsigned first = sampling.glTex[1];
    const unsigned second = sampling.glTex[0];
    CVPixelBufferRef buffer = nullptr;
    ASSERT_EQ(kCVReturnSuccess, CVPixelBufferCreate(8, 2, kCVPixelFormatType_32BGRA, {}, &buffer));
    CMSampleBufferRef sample = CMSampleBufferCreateForImageBuffer(buffer, CMTimeMake(0, 1));
    uint64_t width = 0, height = 0;
    std::vector<intptr_t> answers;
    for (int i = 0; i < 3; ++i)
        answers.push_back(CMVideoSampling_SampleBuffer(&sampling, sample, &width, &height));
    EXPECT_EQ((std::vector<intptr_t>{intptr_t(first), intptr_t(second), intptr_t(first)}), answers);
    EXPECT_EQ(8u, width);
    EXPECT_EQ(2u, height);
    EXPECT_EQ(0, CMVideoSampling_LastSampledTexture(&sampling)) << "no cache texture on the upload path";
    // The sampling holds on to the last image buffer until it is uninitialized, which clears the
    // pointer again.
    EXPECT_EQ(buffer, sampling.cvImageBuffer);
    CMVideoSampling_Uninitialize(&sampling);
    EXPECT_EQ(0u, sampling.glTex[0]);
    EXPECT_EQ(nullptr, sampling.cvImageBuffer);
    CFRelease(sample);
    CFRelease(buffer);
    // Reaches zero only if the sampling gave back its hold on the buffer, since the test releases
    // just its own two references.
    EXPECT_EQ(0, CVPixelBufferLiveCount());
}

TEST_F(CameraCaptureTest, TextureCacheFailuresAreReportedAndFramesAnswerNone)
{
    CVPixelBufferRef buffer = nullptr;
    ASSERT_EQ(kCVReturnSuccess, CVPixelBufferCreate(2, 2, kCVPixelFormatType_32BGRA, {}, &buffer));
    CMSampleBufferRef sample = CMSampleBufferCreateForImageBuffer(buffer, CMTimeMake(0, 1));
    uint64_t width = 0, height = 0;
    {
        LogCapture log;
        // Set before the initialization, which is where the cache is created.
        uikit::SetTextureCacheCreateFailure(-6660);
        CMVideoSampling sampling;
        CMVideoSampling_Initialize(&sampling);
        EXPECT_EQ(1, LogCapture::Count("Error at CVOpenGLESTextureCacheCreate: -6660")) << LogCapture::All();
        EXPECT_EQ(nullptr, sampling.cvTextureCache);
        EXPECT_EQ(0u, sampling.glTex[0]) << "with the cache on the system there is no upload path";
        // With neither a cache nor plain textures a sample answers 0, which means no texture.
        EXPECT_EQ(0, CMVideoSampling_SampleBuffer(&sampling, sample, &width, &height));
        CMVideoSampling_Uninitialize(&sampling);
        // Cleared so that the sampling in the next block gets its cache.
        uikit::SetTextureCacheCreateFailure(0);
    }
    {
        LogCapture log;
        CMVideoSampling sampling;
        CMVideoSampling_Initialize(&sampling);
        ASSERT_NE(nullptr, sampling.cvTextureCache);
        // Set after the initialization, so the cache itself exists and only the making of a
        // texture from a frame fails.
        uikit::SetTextureFromImageFailure(-6683);
        EXPECT_EQ(0, CMVideoSampling_SampleBuffer(&sampling, sample, &width, &height));
        EXPECT_EQ(1, LogCapture::Count("Error at CVOpenGLESTextureCacheCreateTextureFromImage: -6683"));
        uikit::SetTextureFromImageFailure(0);
        // The same sampling works again once the failure is gone: one lost frame does not spoil
        // the ones after it.
        EXPECT_NE(0, CMVideoSampling_SampleBuffer(&sampling, sample, &width, &height));
        CMVideoSampling_Uninitialize(&sampling);
    }
    CFRelease(sample);
    CFRelease(buffer);
    EXPECT_EQ(0, CVPixelBufferLiveCount()) << "the sampling releases every buffer it held";
}

TEST_F(CameraCaptureTest, ReadableTargetsAreShareableBuffersWithATexture)
{
    void* cache = CreateCVTextureCache();
    ASSERT_NE(nullptr, cache);
    void* pixelBuffer = nullptr;
    // Hands back two objects, the texture as the result and its pixel buffer through the last
    // argument. The caller releases both, and the cache as well.
    void* texture = CreateReadableRTFromCVTextureCache(cache, 16, 8, &pixelBuffer);
    ASSERT_NE(nullptr, texture);
    auto* buffer = static_cast<CVPixelBuffer*>(pixelBuffer);
    EXPECT_EQ(16, buffer->width);
    EXPECT_EQ(8, buffer->height);
    // The buffer is made for sharing with OpenGL ES and not with Metal.
    EXPECT_TRUE(buffer->attributes.openGLESCompatibility);
    EXPECT_FALSE(buffer->attributes.metalCompatibility);
    EXPECT_TRUE(buffer->attributes.hasSurfaceProperties);
    EXPECT_NE(0u, GetGLTextureFromCVTextureCache(texture));
    EXPECT_FALSE(IsCVTextureFlipped(texture));
    CFRelease(static_cast<CVObject*>(texture));
    CFRelease(buffer);
    CFRelease(static_cast<CVObject*>(cache));
    EXPECT_EQ(0, CVPixelBufferLiveCount());
}

// A camera-authorization request some code waits on.
class AuthorizationRequest : public AsyncOperation
{
public:
    // Stays false, so the request cannot finish by itself and what the test sees comes from
    // FireAVCaptureAuth.
    bool IsDone() override { return false; }
    float GetProgress() override { return 0; }
};

TEST_F(CameraCaptureTest, AnsweredAuthorizationCompletesThePendingRequestOnce)
{
    FireAVCaptureAuth();
    EXPECT_TRUE(IsAVCaptureAuthAnswered()) << "no request pending: only marked";
    // Takes back the answered mark, so that the check further down proves the second answer and
    // not this one.
    ResetAVCaptureAuthForTests();

    // Counts how often the clean-up callback ran. The resume callback does nothing, so it cannot
    // change this number.
    int resumed = 0;
    auto* request = new AuthorizationRequest;
    // The waiting coroutine's owner is gone here, so completing the request releases its data
    // (which the clean-up counts) without resuming it.
    request->SetCoroutineCallback([](Object*, void*) {}, nullptr, &resumed,
                                  [](void* data) { ++*static_cast<int*>(data); });
    SetPendingAVCaptureAuthOperation(request);
    // One reference belongs to the test and one to the pending slot.
    EXPECT_EQ(2, request->GetReferenceCount());
    EXPECT_EQ(0, request->GetPriority());
    // The request ignores this setting, so activation stays allowed.
    request->SetAllowSceneActivation(false);
    EXPECT_TRUE(request->GetAllowSceneActivation());
    FireAVCaptureAuth();
    EXPECT_EQ(1, resumed);
    EXPECT_TRUE(IsAVCaptureAuthAnswered());
    EXPECT_EQ(nullptr, GetPendingAVCaptureAuthOperation());
    EXPECT_EQ(1, request->GetReferenceCount()) << "the stored reference is released";
    // The slot is empty by now, so a second answer finds nothing to complete and the waiting data
    // is not released twice.
    FireAVCaptureAuth();
    EXPECT_EQ(1, resumed);
    // Gives back the test's own reference, the last one left.
    request->Release();
}
} // namespace
