#include "Runtime/Camera/Camera.h"

#include <cmath> // std::fabs

#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h" // the display count
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSeams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS_HAS_INIT(Camera)
IMPLEMENT_OBJECT_SERIALIZE(Camera)

namespace
{
// The repairs of the consistency check: the least near plane of a perspective camera and the least
// gap between the planes.
constexpr float kMinPerspectiveNear = 0.01F;
constexpr float kMinPlaneGap = 0.01F;
// Below these a viewport side, a field of view or an orthographic size draws nothing.
constexpr float kMinViewportSize = 1e-5F;
constexpr float kMinProjectionSize = 1e-6F;
// |W| at or below this cannot be divided by.
constexpr float kProjectionEpsilon = 1e-7F;
// ScreenPointToRay's second point lies this far behind the first.
constexpr float kRayProbeDistance = 1000.0F;

RenderSurfaceHandle BackBufferColor()
{
    return RenderSurfaceHandle(IsGfxDevice() ? GetGfxDevice().GetBackBufferColorSurface() : nullptr);
}
RenderSurfaceHandle BackBufferDepth()
{
    return RenderSurfaceHandle(IsGfxDevice() ? GetGfxDevice().GetBackBufferDepthSurface() : nullptr);
}
} // namespace

Camera::Camera(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_OcclusionCulling = true;
    m_StereoConvergence = 10.0F;
    m_StereoSeparation = 0.022F;
    m_TargetColorBuffers[0] = BackBufferColor();
    m_TargetDepthBuffer = BackBufferDepth();
    Camera::Reset();
}

Camera::~Camera() = default;

void Camera::InitializeClass()
{
    GameObject::RegisterMessageHandler(
        ClassID(Camera), kTransformChanged,
        [](void* receiver, int, MessageData&) { static_cast<Camera*>(receiver)->SetDirty(true, false); }, ClassID_int);
    RegisterAllowNameConversion("Camera", "is ortho graphic", "orthographic");
}

void Camera::Reset()
{
    Super::Reset();
    m_ClearFlags = kSkybox;
    m_BackGroundColor = ColorRGBAf(49.0F / 255.0F, 77.0F / 255.0F, 121.0F / 255.0F, 5.0F / 255.0F);
    m_NormalizedViewPortRect = Rectf(0.0F, 0.0F, 1.0F, 1.0F);
    m_NearClip = 0.3F;
    m_FarClip = 1000.0F;
    m_FieldOfView = 60.0F;
    m_Orthographic = false;
    m_OrthographicSize = 5.0F;
    m_Depth = 0.0F;
    m_RenderingPath = kRenderPathUsePlayerSettings;
    m_TargetDisplay = 0;
    m_HDR = false;
    m_Aspect = 1.0F;
    m_SortMode = 0;
    SetDirty(true, true);
}

void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    m_RenderingPath = std::min(std::max(m_RenderingPath, int(kRenderPathUsePlayerSettings)), int(kRenderPathPrePass));
    if (!m_Orthographic && m_NearClip < kMinPerspectiveNear)
        m_NearClip = kMinPerspectiveNear;
    if (m_FarClip < m_NearClip + kMinPlaneGap)
        m_FarClip = m_NearClip + kMinPlaneGap;
}

void Camera::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Changed properties (depth, target) take effect in the render order by adding the camera again.
    if ((mode & kDidLoadFromDisk) == 0 && IsAddedToManager())
    {
        if (RenderManager* manager = GetRenderManagerPtr())
        {
            manager->RemoveCamera(this);
            manager->AddCamera(this);
        }
    }
    SetDirty(true, true);
    ResetAspectIfImplicit();
}

void Camera::AddToManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->AddCamera(this);
    ResetAspectIfImplicit();
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f(0.0F, 0.0F, 0.0F);
    // Display 0 is the main screen, always there (an empty display list only means the displays
    // are not listed yet); a camera aimed at a display that is not connected stops.
    if (m_TargetDisplay != 0 && int(m_TargetDisplay) >= KestoDisplayManager_DisplayCount())
        SetEnabled(false);
}

void Camera::RemoveFromManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCamera(this);
}

// ---- Setters ------------------------------------------------------------------------------------

void Camera::SetDirty(bool worldToCamera, bool projection)
{
    if (worldToCamera)
        m_DirtyWorldToCamera = true;
    if (projection)
        m_DirtyProjection = true;
    m_DirtyWorldToClip = true;
}

void Camera::SetFov(float fov)
{
    m_FieldOfView = fov;
    SetDirty(false, true);
}

void Camera::SetNear(float nearClip)
{
    m_NearClip = nearClip;
    SetDirty(false, true);
}

void Camera::SetFar(float farClip)
{
    m_FarClip = farClip;
    SetDirty(false, true);
}

void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    SetDirty(false, true);
}

void Camera::SetOrthographic(bool orthographic)
{
    m_Orthographic = orthographic;
    SetDirty(false, true);
}

void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    m_ImplicitAspect = false;
    SetDirty(false, true);
}

void Camera::ResetAspect()
{
    const Rectf r = GetCameraRect(true);
    m_Aspect = r.height != 0.0F ? r.width / r.height : 1.0F;
    m_ImplicitAspect = true;
    SetDirty(false, true);
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    ResetAspectIfImplicit();
}

void Camera::WindowSizeHasChanged()
{
    ResetAspectIfImplicit();
}

// ---- Matrices -----------------------------------------------------------------------------------

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    if (m_DirtyWorldToCamera && m_ImplicitWorldToCamera)
    {
        // The camera looks down its negative z axis.
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1.0F, 1.0F, -1.0F));
        const Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetTransformPtr() : nullptr;
        const Matrix4x4f worldToLocal =
            transform != nullptr ? transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f::identity;
        m_WorldToCameraMatrix = flip * worldToLocal;
        m_DirtyWorldToCamera = false;
        m_DirtyCameraToWorld = true;
        ++m_MatrixRebuilds;
    }
    return m_WorldToCameraMatrix;
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    if (m_DirtyProjection && m_ImplicitProjection)
    {
        GetImplicitProjectionMatrix(m_NearClip, m_FarClip, m_ProjectionMatrix);
        m_DirtyProjection = false;
        ++m_MatrixRebuilds;
    }
    return m_ProjectionMatrix;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    if (m_DirtyWorldToClip || (m_DirtyWorldToCamera && m_ImplicitWorldToCamera) ||
        (m_DirtyProjection && m_ImplicitProjection))
    {
        MultiplyMatrices4x4(&GetProjectionMatrix(), &GetWorldToCameraMatrix(), &m_WorldToClipMatrix);
        m_DirtyWorldToClip = false;
        ++m_MatrixRebuilds;
    }
    return m_WorldToClipMatrix;
}

const Matrix4x4f& Camera::GetCameraToWorldMatrix() const
{
    const Matrix4x4f& worldToCamera = GetWorldToCameraMatrix();
    if (m_DirtyCameraToWorld)
    {
        InvertMatrix4x4_Full(worldToCamera.GetPtr(), m_CameraToWorldMatrix.GetPtr());
        m_DirtyCameraToWorld = false;
    }
    return m_CameraToWorldMatrix;
}

void Camera::GetImplicitProjectionMatrix(float nearClip, float farClip, Matrix4x4f& out) const
{
    if (m_Orthographic)
        out.SetOrtho(-m_Aspect * m_OrthographicSize, m_Aspect * m_OrthographicSize, -m_OrthographicSize,
                     m_OrthographicSize, nearClip, farClip);
    else
        out.SetPerspective(m_FieldOfView, m_Aspect, nearClip, farClip);
}

void Camera::GetSkyboxProjectionMatrix(float nearClip, Matrix4x4f& out) const
{
    if (m_ImplicitSkyboxProjection)
    {
        GetImplicitProjectionMatrix(nearClip, m_FarClip, out);
        return;
    }
    // The stored frustum rebuilt at the new near plane.
    const Matrix4x4f& p = m_SkyboxProjectionMatrix;
    const float n = m_NearClip;
    const float s = nearClip / n;
    const float w = 2.0F * n / p.Get(0, 0);
    const float h = 2.0F * n / p.Get(1, 1);
    const float a = (p.Get(0, 2) + 1.0F) * 0.5F;
    const float b = (p.Get(1, 2) + 1.0F) * 0.5F;
    out.SetPerspective(s * w * (a - 1.0F), s * w * a, s * h * b, s * h * (b - 1.0F), nearClip, m_FarClip);
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ImplicitProjection = false;
    m_DirtyWorldToClip = true;
    if (matrix.Get(2, 0) == 0.0F && matrix.Get(2, 1) == 0.0F)
    {
        m_SkyboxProjectionMatrix = matrix;
        m_ImplicitSkyboxProjection = false;
    }
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = true;
    m_ImplicitSkyboxProjection = true;
    SetDirty(false, true);
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    m_ImplicitWorldToCamera = false;
    m_DirtyWorldToClip = true;
    m_DirtyCameraToWorld = true;
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitWorldToCamera = true;
    SetDirty(true, false);
}

float Camera::GetProjectionNear() const
{
    const Matrix4x4f& p = GetProjectionMatrix();
    if (m_ImplicitProjection || p.Get(0, 1) != 0.0F || p.Get(0, 2) != 0.0F || p.Get(1, 0) != 0.0F ||
        p.Get(1, 2) != 0.0F || p.Get(2, 0) != 0.0F || p.Get(2, 1) != 0.0F)
        return m_NearClip;
    const Vector3f normal(p.Get(3, 0) + p.Get(2, 0), p.Get(3, 1) + p.Get(2, 1), p.Get(3, 2) + p.Get(2, 2));
    const float length = Magnitude(normal);
    return length > 0.0F ? -(p.Get(3, 3) + p.Get(2, 3)) / length : m_NearClip;
}

float Camera::GetProjectionFar() const
{
    const Matrix4x4f& p = GetProjectionMatrix();
    if (m_ImplicitProjection || p.Get(0, 1) != 0.0F || p.Get(0, 2) != 0.0F || p.Get(1, 0) != 0.0F ||
        p.Get(1, 2) != 0.0F || p.Get(2, 0) != 0.0F || p.Get(2, 1) != 0.0F)
        return m_FarClip;
    const Vector3f normal(p.Get(3, 0) - p.Get(2, 0), p.Get(3, 1) - p.Get(2, 1), p.Get(3, 2) - p.Get(2, 2));
    const float length = Magnitude(normal);
    return length > 0.0F ? (p.Get(3, 3) - p.Get(2, 3)) / length : m_FarClip;
}

Vector3f Camera::GetPosition() const
{
    const GameObject* go = GetGameObjectPtr();
    const Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0F, 0.0F, 0.0F);
}

// ---- Rectangles ---------------------------------------------------------------------------------

Rectf Camera::GetCameraRect(bool zeroOrigin) const
{
    Rectf container;
    const RenderSurfaceBase* color = m_TargetColorBuffers[0].object;
    if (const RenderTexture* target = m_TargetTexture.Resolve())
        container = Rectf(0.0F, 0.0F, float(target->GetWidth()), float(target->GetHeight()));
    else if (color != nullptr && !color->backBuffer)
        container = Rectf(0.0F, 0.0F, float(color->width), float(color->height));
    else
    {
        // Display devices of other displays are not reported on this platform: every other case
        // takes the window.
        container = RenderManager::GetWindowRect();
        if (zeroOrigin)
            container.x = container.y = 0.0F;
    }
    const Rectf& v = m_NormalizedViewPortRect;
    Rectf r(container.x + v.x * container.width, container.y + v.y * container.height, v.width * container.width,
            v.height * container.height);
    r.Clamp(container);
    return r;
}

bool Camera::IsValidToRender() const
{
    const Rectf& v = m_NormalizedViewPortRect;
    if (v.width <= kMinViewportSize || v.height <= kMinViewportSize)
        return false;
    if (v.x >= 1.0F || v.x + v.width <= 0.0F || v.y >= 1.0F || v.y + v.height <= 0.0F)
        return false;
    if (m_FarClip <= m_NearClip)
        return false;
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= kMinProjectionSize;
    return m_NearClip > 0.0F && std::fabs(m_FieldOfView) >= kMinProjectionSize;
}

// ---- Space conversions --------------------------------------------------------------------------

Vector3f Camera::WorldToScreenPoint(const Vector3f& p, bool* ok) const
{
    int viewport[4];
    RectfToViewport(GetCameraRect(true), viewport);
    Vector3f out;
    const bool projected = CameraProject(p, GetCameraToWorldMatrix(), GetWorldToClipMatrix(), viewport, out);
    if (ok != nullptr)
        *ok = projected;
    return out;
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& p) const
{
    int viewport[4];
    RectfToViewport(GetCameraRect(true), viewport);
    Matrix4x4f clipToWorld;
    InvertMatrix4x4_Full(GetWorldToClipMatrix().GetPtr(), clipToWorld.GetPtr());
    Vector3f out;
    CameraUnProject(p, GetCameraToWorldMatrix(), clipToWorld, viewport, out);
    return out;
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& p) const
{
    const Rectf r = GetCameraRect(true);
    return Vector3f((p.x - r.x) / r.width, (p.y - r.y) / r.height, p.z);
}

Vector3f Camera::ViewportToScreenPoint(const Vector3f& p) const
{
    const Rectf r = GetCameraRect(true);
    return Vector3f(r.x + p.x * r.width, r.y + p.y * r.height, p.z);
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& p) const
{
    return ScreenToViewportPoint(WorldToScreenPoint(p));
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& p) const
{
    return ScreenToWorldPoint(ViewportToScreenPoint(p));
}

Vector3f Camera::ViewportToCameraPoint(const Vector3f& p) const
{
    Matrix4x4f inverse;
    InvertMatrix4x4_Full(GetProjectionMatrix().GetPtr(), inverse.GetPtr());
    const Vector4f ndc(2.0F * p.x - 1.0F, 2.0F * p.y - 1.0F, 2.0F * (p.z - m_NearClip) / m_FarClip - 1.0F, 1.0F);
    const Vector4f v = inverse.MultiplyVector4(ndc);
    if (std::fabs(v.w) <= kProjectionEpsilon)
        return Vector3f(0.0F, 0.0F, p.z);
    return Vector3f(v.x / v.w, v.y / v.w, p.z);
}

Ray Camera::ScreenPointToRay(const Vector2f& p) const
{
    int viewport[4];
    RectfToViewport(GetCameraRect(true), viewport);
    Matrix4x4f clipToWorld;
    InvertMatrix4x4_Full(GetWorldToClipMatrix().GetPtr(), clipToWorld.GetPtr());
    const Matrix4x4f& cameraToWorld = GetCameraToWorldMatrix();
    Vector3f nearPoint;
    if (!CameraUnProject(Vector3f(p.x, p.y, m_NearClip), cameraToWorld, clipToWorld, viewport, nearPoint))
        return Ray(GetPosition(), Vector3f(0.0F, 0.0F, 1.0F));
    if (m_Orthographic)
        return Ray(nearPoint, NormalizeSafe(-cameraToWorld.GetAxisZ()));
    Vector3f farPoint;
    if (!CameraUnProject(Vector3f(p.x, p.y, m_NearClip + kRayProbeDistance), cameraToWorld, clipToWorld, viewport,
                         farPoint))
        return Ray(GetPosition(), Vector3f(0.0F, 0.0F, 1.0F));
    return Ray(nearPoint, NormalizeSafe(farPoint - nearPoint));
}

Ray Camera::ViewportPointToRay(const Vector2f& p) const
{
    const Vector3f screen = ViewportToScreenPoint(Vector3f(p.x, p.y, 0.0F));
    return ScreenPointToRay(Vector2f(screen.x, screen.y));
}

float Camera::CalculateFarPlaneWorldSpaceLength() const
{
    const Rectf r = GetCameraRect(true);
    const Vector3f a = ScreenToWorldPoint(Vector3f(r.x, r.y, m_FarClip));
    const Vector3f b = ScreenToWorldPoint(Vector3f(r.x + r.width, r.y, m_FarClip));
    return Magnitude(a - b);
}

// ---- Render targets -----------------------------------------------------------------------------

RenderTexture* Camera::GetTargetTexture() const
{
    return m_TargetTexture.Resolve();
}

void Camera::SetTargetTexture(RenderTexture* rt)
{
    RenderSurfaceHandle color = rt != nullptr ? rt->GetColorSurfaceHandle() : BackBufferColor();
    RenderSurfaceHandle depth = rt != nullptr ? rt->GetDepthSurfaceHandle() : BackBufferDepth();
    SetTargetTextureBuffers(rt, 1, &color, depth, &rt);
}

void Camera::SetTargetTextureBuffers(RenderTexture* rt, int count, const RenderSurfaceHandle* colors,
                                     RenderSurfaceHandle depth, RenderTexture* const* owningTextures)
{
    count = std::min(std::max(count, 0), int(kMaxTargetBuffers));
    if (m_TargetTexture == PPtr<RenderTexture>(rt))
    {
        bool same = rt != nullptr || (count == m_TargetColorBufferCount && depth == m_TargetDepthBuffer);
        for (int i = 0; same && rt == nullptr && i < count; ++i)
            same = colors[i] == m_TargetColorBuffers[i];
        if (same)
            return;
    }
    RenderManager* manager = GetRenderManagerPtr();
    const bool wasCurrent = manager != nullptr && manager->GetCurrentCameraPtr() == this;
    const bool hadNoTarget = m_TargetTexture.IsNull() && m_TargetBufferTextures[0] == nullptr;

    m_TargetTexture = rt;
    for (int i = 0; i < kMaxTargetBuffers; ++i)
    {
        m_TargetColorBuffers[i] = i < count ? colors[i] : RenderSurfaceHandle();
        m_TargetBufferTextures[i] = i < count && owningTextures != nullptr ? owningTextures[i] : nullptr;
    }
    m_TargetColorBufferCount = count;
    m_TargetDepthBuffer = depth;

    ResetAspectIfImplicit();
    if (manager != nullptr && IsAddedToManager())
    {
        // The camera may move between the on-screen and the off-screen list.
        manager->RemoveCamera(this);
        manager->AddCamera(this);
    }
    const bool hasTarget = !m_TargetTexture.IsNull() || m_TargetBufferTextures[0] != nullptr;
    if (wasCurrent && !hadNoTarget && hasTarget && manager != nullptr)
        manager->SetCurrentCamera(this);
}

// ---- Render steps -------------------------------------------------------------------------------

void Camera::Render(CullResults&, int)
{
    NotifyRenderSeam(RenderSeam::kRender, this);
}
