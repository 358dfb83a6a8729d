/*
 * Converts between rectangles, pixels, clip space and world space, and loads the results onto the
 * graphics device. Rectangles are rounded to integer viewports and mirrored where the device needs
 * it, while the matrix loaders build orthographic projections over pixels or over a unit square,
 * shifted by half a texel on devices that require it. The built-in clip planes are derived from
 * the projection and view on the device, so they are recomputed whenever a scope restores a
 * projection. The projection pair works only on its arguments and touches no device state.
 */
#include "Runtime/Camera/CameraUtil.h"

#include <cmath> // std::fabs

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

namespace
{
// Below this |w| a point is taken to lie on the camera plane.
constexpr float kProjectionEpsilon = 1e-7F;
// Unprojection picks a point this deep in clip space; any depth in front of the camera serves.
constexpr float kUnprojectClipDepth = 0.95F;

Matrix4x4f DeviceMatrix(const float* values)
{
    return Matrix4x4f(values);
}

Vector4f Row(const Matrix4x4f& m, int row)
{
    return m.GetRow(row);
}

Plane PlaneFromRows(const Vector4f& v)
{
    Plane plane(v.x, v.y, v.z, v.w);
    const float length = Magnitude(plane.normal);
    // A zero normal cannot be scaled to unit length; such a plane is returned as it is, which
    // avoids a division by zero.
    if (length > 0.0F)
        plane.NormalizeUnsafe();
    return plane;
}
} // namespace

void RectfToViewport(const Rectf& r, int out[4])
{
    out[0] = RenderManager::RoundHalfUp(r.x);
    out[1] = RenderManager::RoundHalfUp(r.y);
    // The size is the difference of two rounded edges. Two neighbours 10.4 wide, starting at 0 and
    // 10.4, become 0 to 10 and 10 to 21: widths 10 and 11, with no gap.
    out[2] = int(r.x + r.width + 0.5F) - out[0];
    out[3] = int(r.y + r.height + 0.5F) - out[1];
}

// Here the size does not depend on the position: a width of 10.4 gives 10 wherever the rectangle
// starts. Neighbours can therefore miss a pixel, which RectfToViewport avoids.
void SetGLViewport(const Rectf& r)
{
    GfxDevice& device = GetGfxDevice();
    int viewport[4] = {RenderManager::RoundHalfUp(r.x), RenderManager::RoundHalfUp(r.y), int(r.width + 0.5F),
                       int(r.height + 0.5F)};
    FlipScreenRectIfNeeded(device, viewport);
    device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void SetupPixelCorrectCoordinates()
{
    GfxDevice& device = GetGfxDevice();
    int viewport[4];
    RenderManager::GetWindowViewport(viewport);
    FlipScreenRectIfNeeded(device, viewport);
    device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // The matrix covers the window rectangle as it was before mirroring; only the viewport is
    // flipped.
    LoadPixelMatrix(RenderManager::GetWindowRect(), device, true, false);
}

// One unit is one pixel: over (0, 0, 800, 600) the point (400, 300) lands in the centre of clip
// space.
void CalcPixelMatrix(const Rectf& r, Matrix4x4f& out)
{
    out.SetOrtho(r.x, r.x + r.width, r.y, r.y + r.height, -1.0F, 100.0F);
}

void GetHalfTexelOffsets(float& x, float& y)
{
    // Set before the early returns, so callers can use both values without a device or on one that
    // needs no offset.
    x = 0.0F;
    y = 0.0F;
    if (!IsGfxDevice())
        return;
    const GfxDevice& device = GetGfxDevice();
    if (!device.UsesHalfTexelOffset())
        return;
    x = 0.5F;
    y = device.GetActiveRenderTexture(0) == nullptr ? -0.5F : 0.5F;
}

void ApplyTexelOffsetsToPixelMatrix(bool invertY, Matrix4x4f& m)
{
    float x, y;
    GetHalfTexelOffsets(x, y);
    if (invertY)
        y = -y;
    // The offset is in pixels and the diagonal holds clip units per pixel. For a width of 800 that
    // is 0.5 * 2 / 800 = 0.00125, half a pixel. This holds only for a matrix without rotation,
    // such as the one from CalcPixelMatrix.
    m.Get(0, 3) -= x * m.Get(0, 0);
    m.Get(1, 3) -= y * m.Get(1, 1);
}

void LoadPixelMatrix(const Rectf& r, GfxDevice& device, bool setViewToIdentity, bool invertY)
{
    Matrix4x4f m;
    CalcPixelMatrix(r, m);
    ApplyTexelOffsetsToPixelMatrix(invertY, m);
    device.SetProjectionMatrix(m);
    if (setViewToIdentity)
        device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
}

// Maps 0 to 1 in x and y onto the whole viewport. The half texel is taken from the device's
// current viewport, so the viewport must be set before this call.
void LoadFullScreenOrthoMatrix(float nearClip, float farClip, bool forceNoHalfTexelOffset, GfxDevice& device)
{
    float ox = 0.0F;
    float oy = 0.0F;
    if (device.UsesHalfTexelOffset() && !forceNoHalfTexelOffset)
    {
        int viewport[4];
        device.GetViewport(viewport);
        // Half a pixel as a share of the unit square, for example 0.5 / 800 = 0.000625. An empty
        // viewport gives no offset instead of a division by zero.
        ox = viewport[2] != 0 ? 0.5F / float(viewport[2]) : 0.0F;
        oy = viewport[3] != 0 ? 0.5F / float(viewport[3]) : 0.0F;
        if (device.GetActiveRenderTexture(0) == nullptr)
            oy = -oy;
    }
    Matrix4x4f m;
    m.SetOrtho(ox, ox + 1.0F, oy, oy + 1.0F, nearClip, farClip);
    device.SetProjectionMatrix(m);
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
}

// A point is inside when each clip coordinate lies between -w and w, and each of these six tests
// is a sum or difference of two matrix rows. With the identity, r3 + r0 is (1, 0, 0, 1), which
// means x >= -1. The planes lie in the space the matrix transforms from.
void ExtractProjectionPlanes(const Matrix4x4f& m, Plane out[6])
{
    const Vector4f r0 = Row(m, 0), r1 = Row(m, 1), r2 = Row(m, 2), r3 = Row(m, 3);
    out[0] = PlaneFromRows(r3 + r0); // left
    out[1] = PlaneFromRows(r3 - r0); // right
    out[2] = PlaneFromRows(r3 + r1); // bottom
    out[3] = PlaneFromRows(r3 - r1); // top
    out[4] = PlaneFromRows(r3 + r2); // near
    out[5] = PlaneFromRows(r3 - r2); // far
}

void SetClippingPlaneShaderProps(GfxDevice& device)
{
    // Looked up once. The six vectors must have consecutive indices, since the loop writes to
    // first + i.
    static const int first = BuiltinVectorIndex("kesto_CameraWorldClipPlanes0");
    // The view is included and the world matrix is not, so the planes come out in world space.
    const Matrix4x4f viewProjection =
        DeviceMatrix(device.GetDeviceProjectionMatrix()) * DeviceMatrix(device.GetViewMatrix());
    Plane planes[6];
    ExtractProjectionPlanes(viewProjection, planes);
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < 6; ++i)
        values.SetVectorParam(first + i,
                              Vector4f(planes[i].normal.x, planes[i].normal.y, planes[i].normal.z, planes[i].distance));
}

// Does not clip: a point behind a perspective camera also returns true, with a negative out.z and
// mirrored x and y, so callers must check the sign of z.
bool CameraProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                   const int viewport[4], Vector3f& out)
{
    const Vector4f clip = worldToClip.MultiplyVector4(Vector4f(p.x, p.y, p.z, 1.0F));
    if (std::fabs(clip.w) <= kProjectionEpsilon)
    {
        out = Vector3f(0.0F, 0.0F, 0.0F);
        return false;
    }
    const Vector3f cameraPosition = cameraToWorld.GetPosition();
    // The camera looks along its negative z axis.
    const Vector3f forward = -cameraToWorld.GetAxisZ();
    // Takes -1 to 1 onto the viewport: a clip x of 0 in a viewport 800 wide starting at 0 gives
    // 400.
    out.x = float(viewport[0]) + (clip.x / clip.w + 1.0F) * float(viewport[2]) * 0.5F;
    out.y = float(viewport[1]) + (clip.y / clip.w + 1.0F) * float(viewport[3]) * 0.5F;
    out.z = Dot(p - cameraPosition, forward);
    return true;
}

// Finds some point on the line through the pixel, then moves it along that line until its distance
// along the view direction is s.z.
bool CameraUnProject(const Vector3f& s, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                     const int viewport[4], Vector3f& out)
{
    out = Vector3f(0.0F, 0.0F, 0.0F);
    if (viewport[2] == 0 || viewport[3] == 0)
        return false;
    const float nx = (s.x - float(viewport[0])) * 2.0F / float(viewport[2]) - 1.0F;
    const float ny = (s.y - float(viewport[1])) * 2.0F / float(viewport[3]) - 1.0F;
    Vector4f q = clipToWorld.MultiplyVector4(Vector4f(nx, ny, kUnprojectClipDepth, 1.0F));
    if (std::fabs(q.w) <= kProjectionEpsilon)
        return false;
    const Vector3f point(q.x / q.w, q.y / q.w, q.z / q.w);
    const Vector3f cameraPosition = cameraToWorld.GetPosition();
    const Vector3f forward = -cameraToWorld.GetAxisZ();
    const Vector3f d = point - cameraPosition;
    const float a = Dot(d, forward);
    // a is the depth of the chosen point and the divisor below; near zero the point says nothing
    // about the ray's direction.
    if (std::fabs(a) < 1e-6F)
        return false;
    // A bottom row of exactly 0, 0, 0, 1 means there is no perspective divide, so the rays are
    // parallel.
    const bool orthographic = clipToWorld.Get(3, 0) == 0.0F && clipToWorld.Get(3, 1) == 0.0F &&
                              clipToWorld.Get(3, 2) == 0.0F && clipToWorld.Get(3, 3) == 1.0F;
    // Parallel rays need a shift along the view direction, while perspective rays fan out from the
    // camera and are scaled. With a = 5 and s.z = 10 the offset from the camera doubles.
    if (orthographic)
        out = point - forward * (a - s.z);
    else
        out = cameraPosition + d * (s.z / a);
    return true;
}

// The matrices are copied into members, so later changes on the device do not reach them. The
// device is held by reference and must outlive the scope.
DeviceMVPMatricesState::DeviceMVPMatricesState(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_World(device.GetWorldMatrix()),
      m_Projection(device.GetProjectionMatrix())
{
}

DeviceMVPMatricesState::~DeviceMVPMatricesState()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View.GetPtr());
    m_Device.SetWorldMatrix(m_World.GetPtr());
    SetClippingPlaneShaderProps(m_Device);
}

DeviceViewWorldMatricesState::DeviceViewWorldMatricesState(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_World(device.GetWorldMatrix())
{
}

// The clip-plane values are not refreshed here, unlike in the other two scopes, so code that
// updates them inside the scope needs one of those.
DeviceViewWorldMatricesState::~DeviceViewWorldMatricesState()
{
    m_Device.SetViewMatrix(m_View.GetPtr());
    m_Device.SetWorldMatrix(m_World.GetPtr());
}

DeviceViewProjMatricesState::DeviceViewProjMatricesState(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_Projection(device.GetProjectionMatrix())
{
}

// The world matrix was not saved, so a change made to it inside the scope is not undone. The
// planes come last because they are read from the restored matrices.
DeviceViewProjMatricesState::~DeviceViewProjMatricesState()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View.GetPtr());
    SetClippingPlaneShaderProps(m_Device);
}
