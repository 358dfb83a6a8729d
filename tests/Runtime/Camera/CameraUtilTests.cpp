// Viewport rounding and flipping, projection and unprojection through a viewport, frustum planes,
// pixel matrices and the device matrix scopes.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/HostGfxDevice.h"
#include "tests/Runtime/Camera/CameraTestWorld.h"
#include "tests/Support/VectorExpectations.h"

namespace
{
// A device whose current target is 200 pixels high.
class TallTargetDevice : public HostGfxDevice
{
public:
    explicit TallTargetDevice(GfxDeviceRenderer renderer) : HostGfxDevice(renderer) {}
    // The Metal case mirrors within this height: a rectangle at y = 0 that is 30 high moves to 200
    // - (0 + 30) = 170.
    int GetCurrentTargetHeight() const override { return 200; }
};

// Returns the four integers as a vector, so that one EXPECT_EQ compares them all and prints them
// on failure.
std::vector<int> Viewport(const Rectf& r)
{
    int out[4];
    RectfToViewport(r, out);
    return std::vector<int>(out, out + 4);
}

// A camera at the origin looking down world +z (its matrices as a camera builds them).
struct ViewSetup
{
    explicit ViewSetup(bool orthographic)
    {
        // Camera space looks down -z, so the view matrix negates z: the world point (0, 0, 10)
        // becomes (0, 0, -10), in front of the camera.
        worldToCamera.SetScale(Vector3f(1.0F, 1.0F, -1.0F));
        InvertMatrix4x4_Full(worldToCamera.GetPtr(), cameraToWorld.GetPtr());
        if (orthographic)
            projection.SetOrtho(-2.0F, 2.0F, -1.5F, 1.5F, 0.3F, 100.0F);
        else
            projection.SetPerspective(60.0F, 4.0F / 3.0F, 0.3F, 100.0F);
        // The view matrix applies first, then the projection. The product needs the full 4x4
        // inverse because a perspective projection is not affine.
        worldToClip = projection * worldToCamera;
        InvertMatrix4x4_Full(worldToClip.GetPtr(), clipToWorld.GetPtr());
    }
    Matrix4x4f worldToCamera, cameraToWorld, projection, worldToClip, clipToWorld;
};
// 640 x 480 has the 4:3 shape of both projections in ViewSetup (the orthographic one is 4 by 3
// units).
const int kViewport[4] = {0, 0, 640, 480};
} // namespace

TEST(CameraUtil, RectfToViewportRoundsEdges)
{
    struct Case
    {
        Rectf rect;
        std::vector<int> expected;
    };
    // Both edges are rounded, halves upwards, and the size is the difference of the rounded edges.
    // In the fourth row x runs from -1.4 to 1.6, which rounds to -1 and 2, so the width is 3. In
    // the third, 0.4 to 0.6 becomes 0 to 1, so a narrow rectangle still covers a pixel. In the
    // last, 511.5 becomes 512, the same value the left neighbour's right edge rounds to, which
    // leaves no gap or overlap.
    const Case cases[] = {
        {{0.5F, 0.5F, 10.0F, 10.0F}, {1, 1, 10, 10}},
        {{-0.5F, 0.0F, 1.0F, 1.0F}, {0, 0, 1, 1}},
        {{0.4F, 0.0F, 0.2F, 1.0F}, {0, 0, 1, 1}},
        {{-1.4F, -2.6F, 3.0F, 4.0F}, {-1, -3, 3, 4}},
        {{511.5F, 0.0F, 512.5F, 768.0F}, {512, 0, 512, 768}}, // adjacent halves tile
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rect.x << ", " << c.rect.y << ", " << c.rect.width << ", "
                                        << c.rect.height);
        EXPECT_EQ(c.expected, Viewport(c.rect));
    }
}

TEST(CameraUtil, FlipScreenRectMirrorsOnlyUpsideDownBackBuffers)
{
    struct Case
    {
        const char* name;
        GfxDeviceRenderer renderer;
        bool renderTextureActive;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"Metal back buffer: mirrored in the target's height", kGfxRendererMetal, false, {0, 170, 100, 30}},
        {"Metal with a render texture active: unchanged", kGfxRendererMetal, true, {0, 0, 100, 30}},
        {"OpenGL ES, projection not inverted: unchanged", kGfxRendererOpenGLES30, false, {0, 0, 100, 30}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TallTargetDevice device(c.renderer);
        RenderTexture* const someTexture = reinterpret_cast<RenderTexture*>(&device); // only compared with null
        if (c.renderTextureActive)
            device.SetActiveRenderTexture(0, someTexture);
        int rect[4] = {0, 0, 100, 30};
        // Works in place on x, y, width and height; only y may change.
        FlipScreenRectIfNeeded(device, rect);
        EXPECT_EQ(c.expected, std::vector<int>(rect, rect + 4));
        // Takes the pointer out again before the device goes away, since it never referred to a
        // real texture.
        device.SetActiveRenderTexture(0, nullptr);
    }
}

TEST(CameraUtil, ProjectionThroughAViewport)
{
    const ViewSetup perspective(false);
    // Starts from values that no expected result has, so the zero check below shows that a failed
    // projection writes zero and does not leave the output untouched.
    Vector3f out(9.0F, 9.0F, 9.0F);
    EXPECT_FALSE(
        CameraProject(Vector3f(3.0F, 1.0F, 0.0F), perspective.cameraToWorld, perspective.worldToClip, kViewport, out))
        << "a point on the camera plane does not project";
    ExpectVectorNear(Vector3f(0.0F, 0.0F, 0.0F), out, 0.0F);

    ASSERT_TRUE(
        CameraProject(Vector3f(0.0F, 0.0F, 10.0F), perspective.cameraToWorld, perspective.worldToClip, kViewport, out));
    // A point on the axis lands in the middle of the viewport. The z is the distance ahead of the
    // camera in world units, 10 here, not a clip-space depth.
    ExpectVectorNear(Vector3f(320.0F, 240.0F, 10.0F), out, 1e-3F);
    // A point behind the camera still projects and returns true; callers have to look at the sign
    // of z to tell it apart.
    ASSERT_TRUE(
        CameraProject(Vector3f(1.0F, 1.0F, -4.0F), perspective.cameraToWorld, perspective.worldToClip, kViewport, out));
    EXPECT_LT(out.z, 0.0F) << "behind the camera";

    // Round trip on both kinds of camera.
    for (bool orthographic : {false, true})
    {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        const ViewSetup view(orthographic);
        // Off the axis, with x and y of different size and sign, so swapped or mirrored axes would
        // not survive the round trip.
        const Vector3f point(0.7F, -0.4F, 6.0F);
        Vector3f screen, back;
        ASSERT_TRUE(CameraProject(point, view.cameraToWorld, view.worldToClip, kViewport, screen));
        ASSERT_TRUE(CameraUnProject(screen, view.cameraToWorld, view.clipToWorld, kViewport, back));
        ExpectVectorNear(point, back, 1e-3F);
    }

    const ViewSetup orthographic(true);
    ASSERT_TRUE(CameraUnProject(Vector3f(320.0F, 240.0F, 5.0F), orthographic.cameraToWorld, orthographic.clipToWorld,
                                kViewport, out));
    SCOPED_TRACE("the screen centre at depth 5 lies 5 ahead on the axis");
    ExpectVectorNear(Vector3f(0.0F, 0.0F, 5.0F), out, 1e-4F);

    Matrix4x4f degenerate;
    // An all-zero clip-to-world matrix turns every point into w = 0, which leaves nothing to
    // divide by. The call must return false and zero the output, just as CameraProject does.
    degenerate.SetZero();
    out = Vector3f(9.0F, 9.0F, 9.0F);
    EXPECT_FALSE(CameraUnProject(Vector3f(1.0F, 1.0F, 1.0F), orthographic.cameraToWorld, degenerate, kViewport, out));
    ExpectVectorNear(Vector3f(0.0F, 0.0F, 0.0F), out, 0.0F);
}

TEST(CameraUtil, ProjectionPlanesPointInwards)
{
    Matrix4x4f ortho;
    // The view looks down -z, so this box covers z from -0.5 (near) to -10 (far). The near sample
    // at z = -1 and the far one at z = -9.5 are therefore each 0.5 inside.
    ortho.SetOrtho(-2.0F, 2.0F, -1.0F, 1.0F, 0.5F, 10.0F);
    Plane planes[6];
    ExtractProjectionPlanes(ortho, planes);
    // Left, right, bottom, top, near, far: the distance of a point 0.5 inside each face is 0.5.
    const Vector3f inside[6] = {{-1.5F, 0, -5}, {1.5F, 0, -5}, {0, -0.5F, -5},
                                {0, 0.5F, -5},  {0, 0, -1},    {0, 0, -9.5F}};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        // Unit normals make the plane distances come out in world units; the positive sign in the
        // next check is what shows that the planes face inwards.
        EXPECT_NEAR(1.0F, Magnitude(planes[i].normal), 1e-5F);
        EXPECT_NEAR(0.5F, planes[i].GetDistanceToPoint(inside[i]), 1e-4F);
    }
}

// The pixel matrix maps the rectangle's corners to the clip square; the scopes give back the
// device's matrices and publish the clip planes of what they restored.
TEST(CameraUtil, PixelMatrixAndMatrixScopes)
{
    HostGfxDevice device;
    // The device is a local object installed globally, so it has to be uninstalled before the test
    // returns.
    SetGfxDevice(&device);
    Matrix4x4f pixel;
    CalcPixelMatrix(Rectf(10.0F, 20.0F, 200.0F, 100.0F), pixel);
    const Vector3f lowerLeft = pixel.MultiplyPoint3(Vector3f(10.0F, 20.0F, 0.0F));
    // The rectangle is given as position and size, so its far corner is (10 + 200, 20 + 100).
    const Vector3f upperRight = pixel.MultiplyPoint3(Vector3f(210.0F, 120.0F, 0.0F));
    EXPECT_NEAR(-1.0F, lowerLeft.x, 1e-5F);
    EXPECT_NEAR(-1.0F, lowerLeft.y, 1e-5F);
    EXPECT_NEAR(1.0F, upperRight.x, 1e-5F);
    EXPECT_NEAR(1.0F, upperRight.y, 1e-5F);

    Matrix4x4f view;
    // Moving the world by -3 along z puts the eye at z = 3, looking down -z.
    view.SetTranslate(Vector3f(0.0F, 0.0F, -3.0F));
    Matrix4x4f projection;
    projection.SetOrtho(-1.0F, 1.0F, -1.0F, 1.0F, 1.0F, 5.0F);
    device.SetViewMatrix(view.GetPtr());
    device.SetProjectionMatrix(projection);
    {
        // Takes the device's matrices here and gives them back when the block ends, so the checks
        // on the restored state have to come after it.
        DeviceMVPMatricesState saved(device);
        LoadFullScreenOrthoMatrix(-1.0F, 1.0F, false, device);
        // Shows that the view really was replaced inside the scope; without this, the checks after
        // it would pass even if nothing had changed.
        EXPECT_TRUE(CompareApproximately(Matrix4x4f::identity, Matrix4x4f(device.GetViewMatrix())));
    }
    EXPECT_TRUE(CompareApproximately(view, Matrix4x4f(device.GetViewMatrix())));
    EXPECT_TRUE(CompareApproximately(projection, Matrix4x4f(device.GetProjectionMatrix())));
    // The near plane of the restored view: 1 in front of the eye at z = 3, i.e. world z = 2.
    const Vector4f nearPlane =
        device.GetBuiltinParamValues().GetVectorParam(BuiltinVectorIndex("kesto_CameraWorldClipPlanes4"));
    // The plane is normal (0, 0, -1) with distance 2: a point at z = 2 gives -2 + 2 = 0, and the
    // origin, further ahead of the eye, gives +2 and counts as inside.
    EXPECT_NEAR(0.0F, nearPlane.x, 1e-5F);
    EXPECT_NEAR(-1.0F, nearPlane.z, 1e-5F);
    EXPECT_NEAR(2.0F, nearPlane.w, 1e-4F);
    SetGfxDevice(nullptr);
}
