// The camera render sequence on the recording device: the built-in camera values a draw sees,
// clearing by the clear flags and colour space, the target and HDR decisions, re-entrant rendering
// refused with its warning, and the render loop's temporary textures.
#include "tests/Runtime/Camera/CameraTestWorld.h"

#include <cmath>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Input/TimeManager.h"
#include "tests/Support/ColorSpaceScope.h"
#include "tests/Support/LogCapture.h"

namespace
{
// Puts a recording device in place as the global graphics device for the length of a test. The
// device is a member, so it outlives the test body, and the global pointer is cleared before the
// member is destroyed. The camera world is layered on top of this fixture through CameraWorldOn.
class RecordingDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override { SetGfxDevice(nullptr); }
    RecordingGfxDevice m_Device;
};

// Replaces the render loop's paths, the player's camera settings and the capability record for
// one test.
class SequenceTest : public CameraWorldOn<RecordingDeviceTest>
{
protected:
    // The base set-up runs first, then each global is saved before anything here replaces it.
    // Saving after the hooks were assigned would make TearDown restore the test's own lambdas.
    void SetUp() override
    {
        CameraWorldOn<RecordingDeviceTest>::SetUp();
        m_SavedPaths = GetRenderLoopPaths();
        m_SavedCaps = gGraphicsCaps;
        m_SavedSettings = GetCameraSettingsHooks();
        // The statics outlive a single test, so they return to known values here: no anti-aliasing
        // and path 1, which the cases below call forward.
        s_AntiAliasing = 0;
        s_PlayerPath = 1;
        // The hooks read the statics at each call, so a test can change s_AntiAliasing or
        // s_PlayerPath later without installing the hooks again.
        GetCameraSettingsHooks().antiAliasing = [] { return s_AntiAliasing; };
        GetCameraSettingsHooks().runtimeRenderingPath = [] { return s_PlayerPath; };
        // Render textures are usable when the capability record the textures read says so.
        Texture::SetCapsSource([]() -> const GraphicsCaps* { return &gGraphicsCaps; });
    }
    // Undoes SetUp in the opposite direction: the replaced globals go back first and the base
    // world goes last, because the base's TearDown also takes the device away.
    void TearDown() override
    {
        Texture::SetCapsSource(nullptr);
        GetCameraSettingsHooks() = m_SavedSettings;
        SetRenderLoopPaths(m_SavedPaths);
        gGraphicsCaps = m_SavedCaps;
        CameraWorldOn<RecordingDeviceTest>::TearDown();
    }
    // One camera's cull and render as the render manager makes them.
    static void CullAndRender(Camera& camera)
    {
        // The results belong to this one call: Cull fills them and Render consumes them, so
        // nothing culled carries over to the next frame of the same camera.
        CullResults results;
        camera.Cull(results);
        camera.Render(results, Camera::kRenderFlagSetRenderTarget);
    }
    // A forward path that clears when asked, as the forward loop does, and draws one quad, so the
    // device records the state of a draw.
    static void DrawOneQuad(RenderLoopContext& context, RenderObjectList&, bool opaque, bool, RenderTexture*,
                            ActiveLights*, bool, bool clearPending)
    {
        // The path is called for the opaque list and again for the transparent one. Drawing only
        // in the opaque call gives exactly one recorded draw per rendered camera, which the tests
        // assert before they read draw 0.
        if (!opaque)
            return;
        // The clear has to come before the quad, as a frame's would. The argument false asks for
        // the full clear that the flags call for, not colour only.
        if (clearPending)
            context.camera->ClearNoSkybox(false);
        GfxDevice& device = GetGfxDevice();
        device.ImmediateBegin(kPrimitiveQuads);
        // The bits of i give the corners (0,0), (1,0), (0,1) and (1,1). The tests read the state
        // recorded with the draw and not these positions.
        for (int i = 0; i < 4; ++i)
            device.ImmediateVertex(float(i & 1), float(i >> 1), 0.0F);
        device.ImmediateEnd();
    }

    static inline int s_AntiAliasing = 0;
    static inline int s_PlayerPath = 1;
    CameraSettingsHooks m_SavedSettings;
    RenderLoopPaths m_SavedPaths;
    GraphicsCaps m_SavedCaps;
};

// Compares component by component, so a failure names the one that differs. A tolerance of 0
// demands exactly equal values, which the time test relies on.
void ExpectVector4Near(const Vector4f& expected, const Vector4f& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
    EXPECT_NEAR(expected.w, actual.w, tolerance);
}
} // namespace

TEST_F(SequenceTest, DrawsSeeTheCameraValuesOfItsPlanesAndViewport)
{
    RenderLoopPaths paths;
    paths.forwardShader = &DrawOneQuad;
    SetRenderLoopPaths(paths);
    Camera* camera = NewCamera("main");
    camera->SetNear(0.3F);
    camera->SetFar(1000.0F);
    // The right half and lower half of the window: with 1024 × 768 pixels this is x 512, y 0,
    // width 512 and height 384, the numbers expected below.
    camera->SetNormalizedViewportRect(Rectf(0.5F, 0.0F, 0.5F, 0.5F));
    camera->GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(1.0F, 2.0F, 3.0F));

    CullAndRender(*camera);

    ASSERT_EQ(1u, m_Device.GetDraws().size());
    const RecordingGfxDevice::DrawState& draw = m_Device.GetDraws()[0];
    // The components are 1, near, far and 1/far, so a far plane of 1000 gives 0.001 in w.
    ExpectVector4Near(Vector4f(1.0F, 0.3F, 1000.0F, 0.001F), draw.BuiltinVector("_ProjectionParams"), 1e-5F);
    // With far/near = 1000/0.3 = 3333.33, x is 1 - far/near = -3332.33 and y is far/near. The last
    // two are x and y divided by far, -3.33233 and 3.33333. The tolerances follow the size of the
    // values.
    const Vector4f z = draw.BuiltinVector("_ZBufferParams");
    EXPECT_NEAR(-3332.33F, z.x, 0.01F);
    EXPECT_NEAR(3333.33F, z.y, 0.01F);
    EXPECT_NEAR(-3.33233F, z.z, 1e-4F);
    EXPECT_NEAR(3.33333F, z.w, 1e-4F);
    ExpectVector4Near(Vector4f(1.0F, 2.0F, 3.0F, 0.0F), draw.BuiltinVector("_WorldSpaceCameraPos"), 1e-6F);
    // Width and height are those of the camera's viewport, not of the whole window. The last two
    // components are 1 + 1/width and 1 + 1/height.
    ExpectVector4Near(Vector4f(512.0F, 384.0F, 1.0F + 1.0F / 512.0F, 1.0F + 1.0F / 384.0F),
                      draw.BuiltinVector("_ScreenParams"), 1e-5F);
    ExpectVector4Near(Vector4f(0.5F, 0.5F, 0.5F, 0.5F), draw.BuiltinVector("kesto_ColorSpaceGrey"), 0.0F);
    const int expectedViewport[4] = {512, 0, 512, 384};
    EXPECT_TRUE(std::equal(expectedViewport, expectedViewport + 4, draw.viewport));
    // The clear before the draw scissored itself and let go again.
    EXPECT_FALSE(draw.scissorEnabled);
    // One call means that the frame's only scissoring came from its single clear.
    EXPECT_EQ(1, m_Device.CountCalls("SetScissorRect"));
}

// A camera changed after still frames: the frame its draws see and the screen points and rays
// scripts unproject through it follow the change (the inverses a still camera asks for again are
// not given again once its matrices differ).
TEST_F(SequenceTest, ACameraChangedAfterStillFramesGivesItsNewFrameAndScreenPoints)
{
    RenderLoopPaths paths;
    paths.forwardShader = &DrawOneQuad;
    SetRenderLoopPaths(paths);
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the changes capture nothing; each gets the
        // camera as its argument.
        void (*change)(Camera&);
    };
    const Case cases[] = {
        {"moved",
         [](Camera& c) { c.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(4.0F, -1.0F, -6.0F)); }},
        {"turned",
         [](Camera& c) {
             c.GetGameObjectPtr()->GetTransformPtr()->SetRotation(
                 AxisAngleToQuaternion(Vector3f(0.0F, 1.0F, 0.0F), 0.3F));
         }},
        {"orthographic", [](Camera& c) { c.SetOrthographic(true); }},
        {"wider", [](Camera& c) { c.SetFov(90.0F); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Camera* camera = NewCamera(test.name);
        camera->GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(1.0F, 2.0F, -10.0F));
        const Vector3f world(1.5F, 2.5F, 0.0F);
        Matrix4x4f stillFrame;
        // Several unchanged frames give the camera the chance to answer from inverses it already
        // has. Without them a stale inverse could not show up after the change.
        for (int frame = 0; frame < 3; ++frame)
        {
            // The recording accumulates, so it is emptied before each frame; otherwise the count
            // of one draw would fail from the second frame on and draw 0 would be an old one.
            m_Device.ClearRecording();
            CullAndRender(*camera);
            ASSERT_EQ(1u, m_Device.GetDraws().size());
            stillFrame = m_Device.GetDraws()[0].BuiltinMatrix("_WorldToCamera");
            // The screen point keeps a depth in z, so the way back can recover the full world
            // position and not just a direction.
            ExpectVectorNear(world, camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), 1e-3F);
            // The ray itself is not needed. The call makes the camera work out what a ray requires
            // while it is still, so that the ray after the change is tested against earlier
            // requests.
            camera->ScreenPointToRay(Vector2f(10.0F, 20.0F));
        }

        test.change(*camera);
        m_Device.ClearRecording();
        CullAndRender(*camera);
        ASSERT_EQ(1u, m_Device.GetDraws().size());
        const RecordingGfxDevice::DrawState& draw = m_Device.GetDraws()[0];
        // Both matrices come from the same draw, so inverting one must give the other. A
        // _WorldToCamera left over from the still frames would not match the new _CameraToWorld.
        Matrix4x4f expected;
        ASSERT_TRUE(InvertMatrix4x4_Full(draw.BuiltinMatrix("_CameraToWorld").GetPtr(), expected.GetPtr()));
        EXPECT_TRUE(CompareApproximately(expected, draw.BuiltinMatrix("_WorldToCamera")));
        // Moving and turning change the view matrix, while the orthographic switch and the field
        // of view touch only the projection. For those two _WorldToCamera must therefore stay as
        // it was, and only the screen points show the change.
        const bool frameChanged = std::string(test.name) == "moved" || std::string(test.name) == "turned";
        EXPECT_EQ(frameChanged, !CompareApproximately(stillFrame, draw.BuiltinMatrix("_WorldToCamera")));

        bool ok = false;
        const Vector3f screen = camera->WorldToScreenPoint(world, &ok);
        ASSERT_TRUE(ok);
        ExpectVectorNear(world, camera->ScreenToWorldPoint(screen), 1e-3F);
        // The ray through the point's pixel passes through the point.
        const Ray ray = camera->ScreenPointToRay(Vector2f(screen.x, screen.y));
        const Vector3f toWorld = world - ray.origin;
        // Projects the point onto the ray: the dot product is the distance along the direction,
        // which must have unit length for this to hold. The foot of the projection equals the
        // point only if the ray runs through it.
        ExpectVectorNear(world, ray.origin + ray.direction * Dot(toWorld, ray.direction), 1e-3F);
    }
}

// The time waves a draw sees are those of the frame's time: the same for every camera of a frame,
// and new ones once the time has moved on.
TEST_F(SequenceTest, DrawsSeeTheTimeWavesOfTheirFrame)
{
    RenderLoopPaths paths;
    paths.forwardShader = &DrawOneQuad;
    SetRenderLoopPaths(paths);
    // The context's time manager is kept aside and replaced by one the test can set, so the waves
    // do not depend on the running clock.
    Object* savedTime = GetManagerPtrFromContext(ManagerContext::kTimeManager);
    TimeManager* time = static_cast<TimeManager*>(Object::Produce(ClassID(TimeManager)));
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    Camera* first = NewCamera("first");
    Camera* second = NewCamera("second");
    // 1.5 comes twice so that a second frame at an unchanged time is covered too; 2.25 and 7.0
    // then check that waves from the earlier time are not reused.
    for (double now : {1.5, 1.5, 2.25, 7.0})
    {
        SCOPED_TRACE(now);
        time->SetTime(now);
        // The expected values start from the time since level load, narrowed to float before the
        // arithmetic. With a tolerance of 0 below, doing the divisions in double could give a
        // different last bit.
        const float t = float(time->GetTimeSinceLevelLoad());
        for (Camera* camera : {first, second})
        {
            m_Device.ClearRecording();
            CullAndRender(*camera);
            ASSERT_EQ(1u, m_Device.GetDraws().size());
            const RecordingGfxDevice::DrawState& draw = m_Device.GetDraws()[0];
            // For t = 1.5 the vector is (0.075, 1.5, 3, 4.5). The sine and cosine vectors use t/8,
            // t/4, t/2 and t instead.
            ExpectVector4Near(Vector4f(t / 20.0F, t, t * 2.0F, t * 3.0F), draw.BuiltinVector("_Time"), 0.0F);
            ExpectVector4Near(Vector4f(std::sin(t / 8.0F), std::sin(t / 4.0F), std::sin(t / 2.0F), std::sin(t)),
                              draw.BuiltinVector("_SinTime"), 0.0F);
            ExpectVector4Near(Vector4f(std::cos(t / 8.0F), std::cos(t / 4.0F), std::cos(t / 2.0F), std::cos(t)),
                              draw.BuiltinVector("_CosTime"), 0.0F);
            ExpectVector4Near(Camera::PiTime(t), draw.BuiltinVector("_PiTime"), 0.0F);
        }
    }
    // The saved manager goes back into the context before the temporary one is destroyed, so the
    // context never points at a destroyed object.
    SetManagerPtrInContext(ManagerContext::kTimeManager, savedTime);
    DestroySingleObject(time);
}

TEST_F(SequenceTest, PiTimeWrapsIntoZeroToPi)
{
    // The list holds zero, a value just under pi, the float nearest to pi, where a wrap has to
    // give 0 and not pi, and a large time that needs many wraps.
    const float times[] = {0.0F, 1.0F, 3.14159F, 3.1415927F, 10.0F, 1000.25F};
    for (float t : times)
    {
        SCOPED_TRACE(t);
        const Vector4f v = Camera::PiTime(t);
        for (float component : {v.x, v.y, v.z, v.w})
        {
            EXPECT_GE(component, 0.0F);
            // The upper bound is exclusive: a component that reaches the float value of pi has not
            // been wrapped.
            EXPECT_LT(component, 3.1415927F);
        }
        // The y component runs at twice the time. For t = 10 it is 20 - 6 × 3.1415927, about
        // 1.15044.
        EXPECT_NEAR(std::fmod(2.0F * t, 3.1415927F), v.y, 1e-4F);
    }
}

TEST_F(SequenceTest, ClearFollowsTheClearFlagsInTheCameraRectangle)
{
    struct Case
    {
        const char* name;
        // Unsigned and not limited to the named flags, so the value 9 can be passed to check the
        // fallback for an unknown setting.
        unsigned clearFlags;
        bool colourOnly;
        ColorSpace space;
        // A bit mask: 1 is the colour, as the colour-only case shows, 7 is everything, and 6 is
        // everything except the colour.
        int expectedFlags; // -1: no clear
        float expectedRed;
    };
    const Case cases[] = {
        {"skybox clears everything", Camera::kSkybox, false, kGammaColorSpace, 7, 0.5F},
        {"solid colour clears everything", Camera::kSolidColor, false, kGammaColorSpace, 7, 0.5F},
        {"depth only", Camera::kDepthOnly, false, kGammaColorSpace, 6, 0.5F},
        {"don't clear", Camera::kDontClear, false, kGammaColorSpace, -1, 0.0F},
        {"unknown value clears everything", 9, false, kGammaColorSpace, 7, 0.5F},
        {"colour only of solid colour", Camera::kSolidColor, true, kGammaColorSpace, 1, 0.5F},
        {"colour only of depth only", Camera::kDepthOnly, true, kGammaColorSpace, -1, 0.0F},
        {"linear space converts the colour", Camera::kSolidColor, false, kLinearColorSpace, 7, 0.2140411F},
    };
    Camera* camera = NewCamera("main");
    camera->SetNormalizedViewportRect(Rectf(0.25F, 0.25F, 0.5F, 0.5F));
    camera->SetBackgroundColor(ColorRGBAf(0.5F, 0.5F, 0.5F, 0.3F));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColorSpaceScope space(c.space);
        camera->SetClearFlags(c.clearFlags);
        m_Device.ClearRecording();
        camera->ClearNoSkybox(c.colourOnly);
        const std::vector<RecordingGfxDevice::Call> clears = m_Device.FindCalls("Clear");
        if (c.expectedFlags < 0)
        {
            // With nothing cleared there are no clear arguments and no scissor rectangle to check,
            // so the case ends here.
            EXPECT_TRUE(clears.empty());
            continue;
        }
        ASSERT_EQ(1u, clears.size());
        EXPECT_EQ(c.expectedFlags, int(clears[0].args[0]));
        // Argument 0 holds the flags and the colour starts at argument 1. In linear space the red
        // 0.5 becomes ((0.5 + 0.055) / 1.055)^2.4 = 0.2140411; in gamma space it passes unchanged.
        EXPECT_NEAR(c.expectedRed, clears[0].args[1], 1e-5);
        EXPECT_NEAR(0.3, clears[0].args[4], 1e-6); // alpha stays
        // Scissored to the camera's pixels of the 1024 × 768 window.
        const std::vector<RecordingGfxDevice::Call> scissors = m_Device.FindCalls("SetScissorRect");
        ASSERT_EQ(1u, scissors.size());
        // A quarter of 1024 and of 768 gives the corner (256, 192), and half of each gives the
        // size 512 × 384.
        EXPECT_EQ((std::vector<double>{256, 192, 512, 384}), scissors[0].args);
        EXPECT_EQ(1, m_Device.CountCalls("DisableScissor"));
    }
}

TEST_F(SequenceTest, TargetAndHighDynamicRangeDecisions)
{
    struct Case
    {
        const char* name;
        // The requested path: 1 is forward and 2 deferred, as the case names say, and -1 defers to
        // the player setting. The renderingPath field below is what remains after the fallbacks.
        int path;
        bool hdr;
        int antiAliasing;
        bool multisample;
        bool targetTexture;
        unsigned clearFlags;
        bool prePassSupported;
        bool orthographic;
        // Expected.
        int renderingPath;
        bool usingHDR;
        bool needsRT;
        // Samples of the texture rendered into; 1 means no multisampling. It stays 1 even in the
        // deferred case, where the player setting asks for 4.
        int rtAntiAliasing;
        bool screenCompositing;
    };
    const Case cases[] = {
        {"forward, plain", 1, false, 0, false, false, Camera::kSkybox, true, false, 1, false, false, 1, false},
        {"forward HDR without anti-aliasing", 1, true, 0, false, false, Camera::kSkybox, true, false, 1, true, false, 1,
         false},
        {"forward HDR with anti-aliasing drops HDR", 1, true, 4, true, false, Camera::kSkybox, true, false, 1, false,
         false, 1, true},
        {"deferred keeps HDR and renders into a texture", 2, true, 4, true, false, Camera::kSkybox, true, false, 2,
         true, true, 1, false},
        {"deferred without device support is forward", 2, false, 0, false, false, Camera::kSkybox, false, false, 1,
         false, false, 1, false},
        {"deferred orthographic is forward", 2, false, 0, false, false, Camera::kSkybox, true, true, 1, false, false, 1,
         false},
        {"player setting path", -1, false, 0, false, false, Camera::kSkybox, true, false, 0, false, false, 1, false},
        {"depth-only back-buffer camera composites on screen", 1, false, 0, false, false, Camera::kDepthOnly, true,
         false, 1, false, false, 1, true},
        {"target texture takes its anti-aliasing", 1, false, 4, true, true, Camera::kDepthOnly, true, false, 1, false,
         false, 2, false},
        {"target texture without multisampling", 1, false, 4, false, true, Camera::kSkybox, true, false, 1, false,
         false, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_AntiAliasing = c.antiAliasing;
        // Differs from the fixture's 1 on purpose of the -1 case: a result of 0 can only come from
        // the player setting and not from a fallback to forward.
        s_PlayerPath = 0; // what -1 takes
        // The capability record keeps its values from one case to the next, so each case writes
        // all the fields it depends on before asking the camera. TearDown restores the whole
        // record.
        gGraphicsCaps.hasMultiSample = c.multisample;
        gGraphicsCaps.hasPrePassRenderLoop = c.prePassSupported;
        gGraphicsCaps.shaderCaps = 30;
        gGraphicsCaps.hasRenderToTexture = true;
        // The HDR format is supported in every case, so where HDR is dropped the cause is the
        // anti-aliasing and not the format.
        gGraphicsCaps.supportsRenderTextureFormat[m_Device.GetDefaultHDRRTFormat()] = true;
        Camera* camera = NewCamera(c.name);
        camera->SetRenderingPath(c.path);
        camera->SetHDR(c.hdr);
        camera->SetOrthographic(c.orthographic);
        camera->SetClearFlags(c.clearFlags);
        if (c.targetTexture)
        {
            RenderTexture* target = NewTexture(64, 64);
            // Two samples against a player setting of 4 tells the sources apart: the expected 2
            // must come from the texture. Without multisample support the same texture yields 1.
            target->SetAntiAliasing(2);
            camera->SetTargetTexture(target);
        }
        EXPECT_EQ(c.renderingPath, camera->CalculateRenderingPath());
        EXPECT_EQ(c.usingHDR, camera->CalculateUsingHDR());
        EXPECT_EQ(c.needsRT, camera->CalculateNeedsToRenderIntoRT());
        EXPECT_EQ(c.rtAntiAliasing, camera->CalculateAntiAliasingForRT());
        // The answer depends on whether the camera renders into a texture, so that decision is
        // passed in. Depth-only clearing gives true for the back buffer but false with a target
        // texture, and the anti-aliased deferred camera gives false as well.
        EXPECT_EQ(c.screenCompositing, camera->GetUsesScreenForCompositing(camera->CalculateNeedsToRenderIntoRT()));
    }
}

TEST_F(SequenceTest, HighDynamicRangeWarningsAtLoad)
{
    struct Case
    {
        const char* name;
        int antiAliasing;
        bool formatSupported;
        // The two counts are separate, so each case also proves that the other warning stays
        // silent.
        int multisampleWarnings;
        int formatWarnings;
    };
    const Case cases[] = {
        {"usable", 0, true, 0, 0},
        {"anti-aliased forward", 2, true, 1, 0},
        {"no HDR format", 0, false, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_AntiAliasing = c.antiAliasing;
        gGraphicsCaps.shaderCaps = 30;
        gGraphicsCaps.supportsRenderTextureFormat[m_Device.GetDefaultHDRRTFormat()] = c.formatSupported;
        Camera* camera = NewCamera(c.name);
        camera->SetRenderingPath(1);
        camera->SetHDR(true);
        // Capturing starts after the camera is configured, so the counts cover only what loading
        // logs.
        LogCapture log;
        camera->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(c.multisampleWarnings,
                  log.Count("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This "
                            "camera will render without HDR buffers. Disable Antialiasing in the Quality settings if "
                            "you want to use HDR."));
        EXPECT_EQ(c.formatWarnings, log.Count("HDR RenderTexture format is not supported on this platform. This camera "
                                              "will render without HDR buffers."));
    }
}

TEST_F(SequenceTest, RenderingFromACameraThatIsRenderingIsRefused)
{
    RenderLoopPaths paths;
    paths.forwardShader = [](RenderLoopContext& context, RenderObjectList&, bool opaque, bool, RenderTexture*,
                             ActiveLights*, bool, bool) {
        // Re-entering from the opaque call alone makes one attempt per outer frame, which is why
        // exactly one warning is expected.
        if (!opaque)
            return;
        // The inner attempt has its own results, because the outer frame is still working with the
        // ones it was given.
        CullResults inner;
        context.camera->Cull(inner);
        context.camera->Render(inner, Camera::kRenderFlagSetRenderTarget);
    };
    SetRenderLoopPaths(paths);
    Camera* camera = NewCamera("main");
    LogCapture log;
    CullAndRender(*camera);
    EXPECT_EQ(1, log.Count("Attempting to render from a camera that is currently rendering. Create a copy of the "
                           "camera (Camear.CopyFrom) if you wish to do this."));
    // The refused attempt must not leave the camera marked as rendering once the outer frame is
    // over, or every later frame would be refused as well.
    EXPECT_FALSE(camera->IsRendering());
    // The next frame renders normally.
    SetRenderLoopPaths(RenderLoopPaths());
    CullAndRender(*camera);
    // The capture still holds the first frame's warning, so a count that stays at 1 shows that the
    // second frame added none.
    EXPECT_EQ(1, log.Count("Attempting to render"));
}

TEST_F(SequenceTest, TheLoopLendsEightTemporaryTexturesAndGivesANinthBackAtOnce)
{
    // The pool is created by this test and not by SequenceTest's SetUp, so the test also takes it
    // down at its end.
    RenderBufferManager::InitRenderBufferManager();
    Camera* camera = NewCamera("main");
    GetRenderManager().SetCurrentCamera(camera);
    RenderBufferManager& pool = GetRenderBufferManager();
    RenderLoop& loop = camera->GetRenderLoop();
    {
        LogCapture log;
        // All nine requests are alike, but the earlier textures are still taken, so the pool
        // cannot hand one out again and ends up with nine. The loop keeps eight; the ninth goes
        // straight back, leaving 8 taken and 1 free with one message.
        for (int i = 0; i < 9; ++i)
            AddRenderLoopTempBuffer(&loop, pool.GetTempBuffer(16, 16, kDepthFormatNone, kRTFormatARGB32, 0));
        EXPECT_EQ(1, log.Count("at most 8 temporary render textures"));
        EXPECT_EQ(8u, pool.GetTakenCount());
        EXPECT_EQ(1u, pool.GetFreeCount());
        // The clean-up returns the eight lent textures to the pool instead of destroying them: the
        // free count goes from 1 to 9 and the loop's own count to 0, ready for the next frame.
        CleanupAfterRenderLoop(loop);
        EXPECT_EQ(0u, pool.GetTakenCount());
        EXPECT_EQ(9u, pool.GetFreeCount());
        EXPECT_EQ(0, loop.tempBufferCount);
    }
    pool.Cleanup();
    RenderBufferManager::CleanupRenderBufferManager();
}
