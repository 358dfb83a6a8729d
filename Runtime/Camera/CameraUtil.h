#pragma once
// Viewport and projection helpers shared by cameras, render loops, shadows, image filters and the
// immediate-mode GUI: float rectangles rounded to device viewports, viewports mirrored for devices
// whose back buffer is upside down, pixel and full-screen orthographic matrices with the half-texel
// correction, projection and unprojection through a viewport, the frustum planes of a matrix and
// two scopes that save and restore the device's matrices.
//
// FlipScreenRectIfNeeded is defined here, so the texture code below the camera library sets
// viewports without linking it; the rest lives in CameraUtil.cpp.
#include <algorithm> // std::max, std::min

#include "Runtime/Geometry/Plane.h"
#include "Runtime/GfxDevice/GfxDevice.h" // the device's convention, active target and target height
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

// Mirrors a viewport rectangle (x, y, width, height) vertically for devices whose back buffer is
// upside down. Nothing changes on devices with the OpenGL projection convention while the
// projection is not inverted, nor while a render texture is the target. Metal flips within the
// current target's height; other devices within the screen's.
inline void FlipScreenRectIfNeeded(const GfxDevice& device, int rect[4])
{
    if (device.UsesOpenGLTextureCoords() && !device.GetInvertProjectionMatrix())
        return;
    if (device.GetActiveRenderTexture(0) != nullptr)
        return;
    const GfxDeviceRenderer renderer = device.GetRenderer();
    const bool targetHeight = renderer == 1 || renderer == 2 || renderer == kGfxRendererMetal;
    int height = 0;
    if (targetHeight)
        height = device.GetCurrentTargetHeight();
    else if (ScreenManager* screen = GetScreenManagerPtr())
        height = screen->GetHeight();
    const int a = height - rect[1];
    const int b = height - rect[1] - rect[3];
    rect[1] = std::max(std::min(a, b), 0);
    rect[3] = std::max(a, b) - rect[1];
}

// -- Rectangles and viewports (integer rectangles are x, y, width, height) -----------------------
// The origin rounded half up (towards minus infinity for negatives); the far edges rounded the same
// way, so adjacent rectangles tile without gaps.
void RectfToViewport(const Rectf& r, int out[4]);
// The origin rounded as above, the sizes rounded on their own; flipped when needed; set on the
// device.
void SetGLViewport(const Rectf& r);
// The render manager's window as the viewport, with a pixel matrix over it.
void SetupPixelCorrectCoordinates();

// -- Matrices ----------------------------------------------------------------------------------
// Orthographic over the rectangle, near -1, far 100.
void CalcPixelMatrix(const Rectf& r, Matrix4x4f& out);
// (0.5, -0.5) while the back buffer is the target and (0.5, 0.5) while a render texture is, on
// devices that use half-texel offsets; (0, 0) otherwise.
void GetHalfTexelOffsets(float& x, float& y);
void ApplyTexelOffsetsToPixelMatrix(bool invertY, Matrix4x4f& m);
void LoadPixelMatrix(const Rectf& r, GfxDevice& device, bool setViewToIdentity, bool invertY);
void LoadFullScreenOrthoMatrix(float nearClip, float farClip, bool forceNoHalfTexelOffset, GfxDevice& device);
// Left, right, bottom, top, near and far planes of a projection matrix, normals of unit length
// pointing inwards.
void ExtractProjectionPlanes(const Matrix4x4f& m, Plane out[6]);
// The six planes of the device's projection × view as the built-in "kesto_CameraWorldClipPlanes0"
// to "kesto_CameraWorldClipPlanes5".
void SetClippingPlaneShaderProps(GfxDevice& device);

// -- Projection through a viewport (vp = x, y, width, height) -----------------------------------
// out.z is the distance along the view direction. False, and a zero point, when the point lies on
// the camera plane (|w| <= 1e-7).
bool CameraProject(const Vector3f& p, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                   const int viewport[4], Vector3f& out);
// s.z is the distance along the view direction. False, and a zero point, when the matrix or the
// direction is degenerate.
bool CameraUnProject(const Vector3f& s, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                     const int viewport[4], Vector3f& out);

// -- Device matrix scopes ----------------------------------------------------------------------
// Saves view, world and projection; restores them (projection, view, world) and the clip-plane
// values when it ends.
class DeviceMVPMatricesState
{
public:
    explicit DeviceMVPMatricesState(GfxDevice& device);
    ~DeviceMVPMatricesState();
    DeviceMVPMatricesState(const DeviceMVPMatricesState&) = delete;
    DeviceMVPMatricesState& operator=(const DeviceMVPMatricesState&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View;
    Matrix4x4f m_World;
    Matrix4x4f m_Projection;
};

// Saves view and world; restores them (view, then world) when it ends.
class DeviceViewWorldMatricesState
{
public:
    explicit DeviceViewWorldMatricesState(GfxDevice& device);
    ~DeviceViewWorldMatricesState();
    DeviceViewWorldMatricesState(const DeviceViewWorldMatricesState&) = delete;
    DeviceViewWorldMatricesState& operator=(const DeviceViewWorldMatricesState&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View;
    Matrix4x4f m_World;
};

// Saves view and projection; restores them and the clip-plane values when it ends.
class DeviceViewProjMatricesState
{
public:
    explicit DeviceViewProjMatricesState(GfxDevice& device);
    ~DeviceViewProjMatricesState();
    DeviceViewProjMatricesState(const DeviceViewProjMatricesState&) = delete;
    DeviceViewProjMatricesState& operator=(const DeviceViewProjMatricesState&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};
