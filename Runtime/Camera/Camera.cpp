/*
 * Turns a camera's settings and transform into matrices, a pixel rectangle and render targets, and
 * drives the steps of rendering one view. Setters only raise dirty flags; the const matrix getters
 * rebuild their cached members on the next request. Render checks the camera, then prepares
 * targets and device state in SetupRender, runs the render loop in DoRender, and finishes with
 * flares, image filters and the GUI layer. The order matters because the steps share
 * m_CurrentTargetTexture, which names the texture being drawn into and is null for the screen.
 * Matrices set explicitly stay in force until the matching reset.
 */
#include "Runtime/Camera/Camera.h"

#include <algorithm> // std::clamp
#include <cmath>     // std::fabs, std::fmod, std::pow, std::sin, std::cos
#include <cstring>   // std::memcmp

#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h" // the display count
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/fennic.h" // the global property sheet
#include "External/fennic/Library/properties.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Flare.h" // FlareLayer
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/Camera/InverseMemo.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSeams.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Profiler/TimeHelper.h" // GetProfileTicks
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"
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

// The device clear bits of each clear flag: skybox and solid colour clear everything, depth only
// keeps the colour, don't-clear nothing; unknown values clear everything.
unsigned ClearFlagsToDeviceFlags(unsigned clearFlags)
{
    // Depth only also clears the stencil. The default branch covers skybox and solid colour as
    // well as unknown values.
    switch (clearFlags)
    {
        case Camera::kDepthOnly: return kGfxClearDepth | kGfxClearStencil;
        case Camera::kDontClear: return 0;
        default: return kGfxClearAll;
    }
}

// Built-in time values: pi as the shaders use it, the delta-time clamp, and the linear-space grey
// whose gamma value is one half.
constexpr float kShaderPi = 3.1415927F;
constexpr float kMinShaderDeltaTime = 0.005F;
constexpr float kMaxShaderDeltaTime = 0.2F;
constexpr float kLinearGreyBase = 0.52606636F;
// The current quality level's anti-aliasing; none without the player's settings.
int QualityAntiAliasing()
{
    const CameraSettingsHooks& hooks = GetCameraSettingsHooks();
    return hooks.antiAliasing != nullptr ? hooks.antiAliasing() : 0;
}

RenderSurfaceHandle BackBufferColor()
{
    // Without a device the handle holds a null surface, which GetUsesScreenForCompositing does not
    // count as the screen.
    return RenderSurfaceHandle(IsGfxDevice() ? GetGfxDevice().GetBackBufferColorSurface() : nullptr);
}
RenderSurfaceHandle BackBufferDepth()
{
    return RenderSurfaceHandle(IsGfxDevice() ? GetGfxDevice().GetBackBufferDepthSurface() : nullptr);
}
// The clip-to-world matrices of the screen points scripts unproject and the world-to-camera
// frames of the shader values: a few cameras, each asking again every frame while it stands still.
thread_local InverseMemo<8> tInverses;
// The shader's time waves (_SinTime, _CosTime, _PiTime) of one time.
struct TimeWaves
{
    // The time the vectors were computed for. found tells a filled entry from a new one, whose
    // time of 0 would otherwise match a first frame at time 0.
    float time = 0.0F;
    bool found = false;
    Vector4f sin, cos, pi;
};
} // namespace

Camera::Camera(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_OcclusionCulling = true;
    m_StereoConvergence = 10.0F;
    m_StereoSeparation = 0.022F;
    // Until a texture is set, the camera draws into the back buffer.
    m_TargetColorBuffers[0] = BackBufferColor();
    m_TargetDepthBuffer = BackBufferDepth();
    m_RenderLoop = CreateRenderLoop(*this);
    // Called with its class name because virtual dispatch does not reach derived classes during
    // construction. It leaves the members set above as they are.
    Camera::Reset();
}

Camera::~Camera()
{
    DeleteRenderLoop(m_RenderLoop);
}

void Camera::InitializeClass()
{
    // A moved transform makes only the view matrix stale; the projection does not depend on it.
    GameObject::RegisterMessageHandler(
        ClassID(Camera), kTransformChanged,
        [](void* receiver, int, MessageData&) { static_cast<Camera*>(receiver)->SetDirty(true, false); }, ClassID_int);
    // Files that store the old field name still load into the orthographic setting.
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
    // Both matrices depend on values assigned above, so neither cached copy may be used again.
    SetDirty(true, true);
}

void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    // Limits the path to the range from the player-settings value to the pre-pass value, so a
    // stored number outside it becomes the nearest end.
    m_RenderingPath = std::min(std::max(m_RenderingPath, int(kRenderPathUsePlayerSettings)), int(kRenderPathPrePass));
    // A perspective projection needs a near plane in front of the camera. Orthographic cameras may
    // keep a zero or negative one.
    if (!m_Orthographic && m_NearClip < kMinPerspectiveNear)
        m_NearClip = kMinPerspectiveNear;
    // Runs after the near plane is repaired, as it builds on it. With near 0.3 and far 0.2, far
    // becomes 0.31, which keeps the depth range from being empty or reversed.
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
    // Loading writes the members directly, without the setters that would have raised the flags.
    SetDirty(true, true);
    ResetAspectIfImplicit();
    if (m_HDR)
        DisplayHDRWarnings();
}

void Camera::AddToManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->AddCamera(this);
    // The window or target may have changed while the camera was not in the manager.
    ResetAspectIfImplicit();
    // Starting from the present position keeps the first rendered frame from reporting a jump from
    // wherever the camera was last drawn.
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
    // The flags are only raised here; each getter clears its own after rebuilding. The combined
    // matrix depends on both inputs, so it becomes stale whichever argument is set.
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
    // From now on a changed window, viewport or target leaves the aspect alone, until ResetAspect
    // makes it implicit again.
    m_ImplicitAspect = false;
    SetDirty(false, true);
}

void Camera::ResetAspect()
{
    const Rectf r = GetCameraRect(true);
    // The ratio comes from the camera's pixels, not the whole window: in a 1000 by 500 window a
    // full viewport gives 2, one of half the width gives 500 / 500 = 1. A rectangle without height
    // gives 1 instead of dividing by zero.
    m_Aspect = r.height != 0.0F ? r.width / r.height : 1.0F;
    m_ImplicitAspect = true;
    SetDirty(false, true);
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    // The viewport's shape feeds the aspect ratio, unless that was set explicitly.
    ResetAspectIfImplicit();
}

void Camera::WindowSizeHasChanged()
{
    ResetAspectIfImplicit();
}

// ---- Matrices -----------------------------------------------------------------------------------

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    // An explicitly set matrix is returned as it is, even while the dirty flag is raised. The flag
    // then waits until ResetWorldToCameraMatrix makes the matrix implicit again.
    if (m_DirtyWorldToCamera && m_ImplicitWorldToCamera)
    {
        // The camera looks down its negative z axis.
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1.0F, 1.0F, -1.0F));
        const Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetTransformPtr() : nullptr;
        // Scale on the object or its parents is left out, so scaling a camera does not distort the
        // view.
        const Matrix4x4f worldToLocal =
            transform != nullptr ? transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f::identity;
        // The flip is applied after the move into local space: a point 5 units ahead has local z 5
        // and view z -5.
        m_WorldToCameraMatrix = flip * worldToLocal;
        m_DirtyWorldToCamera = false;
        // The inverse is not computed here; GetCameraToWorldMatrix does it when someone asks.
        m_DirtyCameraToWorld = true;
        ++m_MatrixRebuilds;
    }
    return m_WorldToCameraMatrix;
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    // Same scheme as the view matrix: a projection set from outside is not overwritten by changes
    // of field of view, aspect or planes.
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
    // The input flags are tested besides the combined one, so a stale implicit input is enough to
    // rebuild. Calling the two getters brings the inputs up to date and clears their flags.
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
    // Has to come before the flag is tested: refreshing the view matrix is what marks this inverse
    // as stale.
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
    // The orthographic size is half the visible height. Size 5 with aspect 2 spans -10 to 10
    // across and -5 to 5 up.
    if (m_Orthographic)
        out.SetOrtho(-m_Aspect * m_OrthographicSize, m_Aspect * m_OrthographicSize, -m_OrthographicSize,
                     m_OrthographicSize, nearClip, farClip);
    else
        out.SetPerspective(m_FieldOfView, m_Aspect, nearClip, farClip);
}

void Camera::GetSkyboxProjectionMatrix(float nearClip, Matrix4x4f& out) const
{
    // Without a usable explicit projection the camera's own settings are enough; only the near
    // plane is replaced.
    if (m_ImplicitSkyboxProjection)
    {
        GetImplicitProjectionMatrix(nearClip, m_FarClip, out);
        return;
    }
    // The stored frustum rebuilt at the new near plane.
    const Matrix4x4f& p = m_SkyboxProjectionMatrix;
    const float n = m_NearClip;
    // A frustum's cross-section grows in proportion to distance. Moving the near plane from 0.3 to
    // 0.6 gives s = 2, which doubles the extents and so keeps the same viewing angles.
    const float s = nearClip / n;
    // The first element of a perspective matrix is 2n / width, so dividing 2n by it recovers the
    // width at the near plane; the height follows in the same way.
    const float w = 2.0F * n / p.Get(0, 0);
    const float h = 2.0F * n / p.Get(1, 1);
    // The share of the width lying right of the axis. A centred frustum has 0 in that element, so
    // a is 0.5 and the sides lie at -w / 2 and w / 2; an off-centre one keeps its shift.
    const float a = (p.Get(0, 2) + 1.0F) * 0.5F;
    const float b = (p.Get(1, 2) + 1.0F) * 0.5F;
    out.SetPerspective(s * w * (a - 1.0F), s * w * a, s * h * b, s * h * (b - 1.0F), nearClip, m_FarClip);
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ImplicitProjection = false;
    m_DirtyWorldToClip = true;
    // Zeros here mean the depth row does not depend on x or y, so the near plane is not tilted.
    // For a tilted one the skybox keeps the projection it used before, since
    // GetSkyboxProjectionMatrix cannot rebuild such a matrix from a near distance.
    if (matrix.Get(2, 0) == 0.0F && matrix.Get(2, 1) == 0.0F)
    {
        m_SkyboxProjectionMatrix = matrix;
        m_ImplicitSkyboxProjection = false;
    }
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = true;
    // Both go back together; otherwise the skybox would keep following the explicit matrix.
    m_ImplicitSkyboxProjection = true;
    SetDirty(false, true);
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    m_ImplicitWorldToCamera = false;
    // The setter bypasses the getter's rebuild, so the two matrices derived from this one are
    // marked stale by hand.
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
    // An implicit projection was built from m_NearClip, so that is the answer. Explicit matrices
    // with any of these off-diagonal elements, such as off-centre or tilted ones, fall back to it
    // too.
    if (m_ImplicitProjection || p.Get(0, 1) != 0.0F || p.Get(0, 2) != 0.0F || p.Get(1, 0) != 0.0F ||
        p.Get(1, 2) != 0.0F || p.Get(2, 0) != 0.0F || p.Get(2, 1) != 0.0F)
        return m_NearClip;
    // The near plane is the sum of the matrix's last two rows; its offset divided by the normal's
    // length is the distance. For near 1 and far 3 the depth row ends in -2, -3 and the last row
    // in -1, 0: the normal's length is 3 and the result 3 / 3 = 1.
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
    // The far plane is the difference of the same rows. In the example of near 1 and far 3 the
    // normal's length is |-1 + 2| = 1 and the offset 0 + 3, which gives 3.
    const Vector3f normal(p.Get(3, 0) - p.Get(2, 0), p.Get(3, 1) - p.Get(2, 1), p.Get(3, 2) - p.Get(2, 2));
    const float length = Magnitude(normal);
    return length > 0.0F ? (p.Get(3, 3) - p.Get(2, 3)) / length : m_FarClip;
}

Vector3f Camera::GetPosition() const
{
    // A camera without a game object or transform counts as standing at the origin, in line with
    // the identity used for its view matrix.
    const GameObject* go = GetGameObjectPtr();
    const Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0F, 0.0F, 0.0F);
}

// ---- Rectangles ---------------------------------------------------------------------------------

Rectf Camera::GetCameraRect(bool zeroOrigin) const
{
    Rectf container;
    const RenderSurfaceBase* color = m_TargetColorBuffers[0].object;
    // A target texture comes first, then an off-screen colour buffer, then the window. Surfaces
    // have their origin at zero already, so zeroOrigin matters only for the window.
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
    // The viewport is given in fractions of the container: x 0.5 and width 0.5 in a window 1000
    // wide give pixels 500 to 1000. Clamping cuts off what reaches beyond the container, so width
    // 1 at x 0.5 covers the same pixels.
    Rectf r(container.x + v.x * container.width, container.y + v.y * container.height, v.width * container.width,
            v.height * container.height);
    r.Clamp(container);
    return r;
}

bool Camera::IsValidToRender() const
{
    const Rectf& v = m_NormalizedViewPortRect;
    // The projection and the shader values divide by these sides, so a vanishing viewport is
    // refused before either is used.
    if (v.width <= kMinViewportSize || v.height <= kMinViewportSize)
        return false;
    // A viewport lying wholly outside the 0 to 1 square has no pixels; one that overlaps it partly
    // is still drawn.
    if (v.x >= 1.0F || v.x + v.width <= 0.0F || v.y >= 1.0F || v.y + v.height <= 0.0F)
        return false;
    if (m_FarClip <= m_NearClip)
        return false;
    // The absolute value lets a negative size or field of view through; only values near zero
    // leave nothing to project. The near plane must be positive for perspective only.
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= kMinProjectionSize;
    return m_NearClip > 0.0F && std::fabs(m_FieldOfView) >= kMinProjectionSize;
}

// ---- Space conversions --------------------------------------------------------------------------

Vector3f Camera::WorldToScreenPoint(const Vector3f& p, bool* ok) const
{
    int viewport[4];
    // Screen points are relative to the camera's container, so the window's own offset is left
    // out. ScreenToWorldPoint uses the same rectangle, which makes the two conversions opposites.
    RectfToViewport(GetCameraRect(true), viewport);
    Vector3f out;
    const bool projected = CameraProject(p, GetCameraToWorldMatrix(), GetWorldToClipMatrix(), viewport, out);
    // Callers that do not care whether the point could be projected pass null.
    if (ok != nullptr)
        *ok = projected;
    return out;
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& p) const
{
    int viewport[4];
    RectfToViewport(GetCameraRect(true), viewport);
    // Inverting the combined matrix is the costly part; the memo reuses the result while the
    // camera stands still.
    const Matrix4x4f& clipToWorld = tInverses.Of(GetWorldToClipMatrix());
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
    // Goes through pixels and back to fractions, so z passes through unchanged from the screen
    // point.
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
    // A w this close to zero has no finite point, so the axis point at the requested depth is
    // returned instead of dividing.
    if (std::fabs(v.w) <= kProjectionEpsilon)
        return Vector3f(0.0F, 0.0F, p.z);
    return Vector3f(v.x / v.w, v.y / v.w, p.z);
}

Ray Camera::ScreenPointToRay(const Vector2f& p) const
{
    int viewport[4];
    RectfToViewport(GetCameraRect(true), viewport);
    const Matrix4x4f& clipToWorld = tInverses.Of(GetWorldToClipMatrix());
    const Matrix4x4f& cameraToWorld = GetCameraToWorldMatrix();
    Vector3f nearPoint;
    // The ray starts on the near plane, not at the camera. When the matrix cannot be unprojected,
    // the camera's position and the world z axis stand in for a result.
    if (!CameraUnProject(Vector3f(p.x, p.y, m_NearClip), cameraToWorld, clipToWorld, viewport, nearPoint))
        return Ray(GetPosition(), Vector3f(0.0F, 0.0F, 1.0F));
    // Orthographic rays are parallel, so one point suffices and the direction is the view axis. It
    // is negated because camera space looks down negative z.
    if (m_Orthographic)
        return Ray(nearPoint, NormalizeSafe(-cameraToWorld.GetAxisZ()));
    Vector3f farPoint;
    // Perspective rays spread out, so a second point under the same pixel gives the direction.
    if (!CameraUnProject(Vector3f(p.x, p.y, m_NearClip + kRayProbeDistance), cameraToWorld, clipToWorld, viewport,
                         farPoint))
        return Ray(GetPosition(), Vector3f(0.0F, 0.0F, 1.0F));
    return Ray(nearPoint, NormalizeSafe(farPoint - nearPoint));
}

Ray Camera::ViewportPointToRay(const Vector2f& p) const
{
    // The depth of 0 has no effect: only x and y are passed on.
    const Vector3f screen = ViewportToScreenPoint(Vector3f(p.x, p.y, 0.0F));
    return ScreenPointToRay(Vector2f(screen.x, screen.y));
}

float Camera::CalculateFarPlaneWorldSpaceLength() const
{
    const Rectf r = GetCameraRect(true);
    // Measures the width of the view at the far plane as the distance between the world points
    // under the two ends of one horizontal edge.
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
    // One colour buffer with its owner. For a null texture the owner entry is null as well, which
    // marks the back buffer.
    SetTargetTextureBuffers(rt, 1, &color, depth, &rt);
}

void Camera::SetTargetTextureBuffers(RenderTexture* rt, int count, const RenderSurfaceHandle* colors,
                                     RenderSurfaceHandle depth, RenderTexture* const* owningTextures)
{
    // Keeps the loops below within the fixed arrays of buffers.
    count = std::min(std::max(count, 0), int(kMaxTargetBuffers));
    if (m_TargetTexture == PPtr<RenderTexture>(rt))
    {
        // For a texture its identity alone decides. With no texture, count, depth and each colour
        // buffer are compared, since different raw buffers all come with a null texture. An
        // unchanged target returns early and keeps the camera's place in the manager.
        bool same = rt != nullptr || (count == m_TargetColorBufferCount && depth == m_TargetDepthBuffer);
        for (int i = 0; same && rt == nullptr && i < count; ++i)
            same = colors[i] == m_TargetColorBuffers[i];
        if (same)
            return;
    }
    RenderManager* manager = GetRenderManagerPtr();
    // Both answers are taken before the members are overwritten and before the camera is removed
    // and added again; later they would describe the new state.
    const bool wasCurrent = manager != nullptr && manager->GetCurrentCameraPtr() == this;
    const bool hadNoTarget = m_TargetTexture.IsNull() && m_TargetBufferTextures[0] == nullptr;

    m_TargetTexture = rt;
    for (int i = 0; i < kMaxTargetBuffers; ++i)
    {
        // Slots past count are emptied, so a switch from several buffers to one leaves no old
        // handles behind.
        m_TargetColorBuffers[i] = i < count ? colors[i] : RenderSurfaceHandle();
        m_TargetBufferTextures[i] = i < count && owningTextures != nullptr ? owningTextures[i] : nullptr;
    }
    m_TargetColorBufferCount = count;
    m_TargetDepthBuffer = depth;

    // The new target may have another shape.
    ResetAspectIfImplicit();
    if (manager != nullptr && IsAddedToManager())
    {
        // The camera may move between the on-screen and the off-screen list.
        manager->RemoveCamera(this);
        manager->AddCamera(this);
    }
    const bool hasTarget = !m_TargetTexture.IsNull() || m_TargetBufferTextures[0] != nullptr;
    // Restored only when the camera was current, had a target of its own before and has one now.
    if (wasCurrent && !hadNoTarget && hasTarget && manager != nullptr)
        manager->SetCurrentCamera(this);
}

// ---- Render steps -------------------------------------------------------------------------------

void Camera::Render(CullResults& results, int renderFlags)
{
    NotifyRenderSeam(RenderSeam::kRender, this);
    // Without a device (a process that never started graphics) there is nothing to draw into.
    if (!IsValidToRender() || !results.isValid || !IsGfxDevice())
        return;
    // Catches a nested call, for example from a message handler that DoRender runs. Continuing
    // would overwrite the targets and m_CurrentTargetTexture of the outer call.
    if (m_IsRendering)
    {
        // The camera's own message text, spelling included.
        DebugStringToFile("Attempting to render from a camera that is currently rendering. Create a copy of the "
                          "camera (Camear.CopyFrom) if you wish to do this.",
                          0, __FILE__, __LINE__, kScriptingWarning, GetInstanceID());
        return;
    }
    m_IsRendering = true;
    const Vector3f position = GetPosition();
    const TimeManager* time = GetTimeManagerPtr();
    // World units per second since the last rendered frame: 2 units moved in 0.02 s give 2 * 50 =
    // 100. Without a time manager the velocity is zero.
    m_Velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0F);
    m_LastPosition = position;
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(this);

    UpdateDepthTextures(results);
    // Filters are prepared only on this path, as the flag is added here and not expected from the
    // caller.
    SetupRender(renderFlags | kRenderFlagPrepareImageFilters);
    DoRender(results, nullptr, renderFlags);
    const bool standalone = (renderFlags & kRenderFlagStandalone) != 0;
    // Read again after DoRender because its messages may have disabled the camera. A standalone
    // render goes on regardless, so a disabled camera can still be rendered on request.
    if (standalone || GetEnabled())
    {
        // Flares and render-object callbacks are left out when a replacement shader draws the
        // scene.
        if (results.shaderReplaceData.replacementShader == nullptr)
            DoRenderPostLayers();
        RenderImageFilters(*m_RenderLoop, GetTargetTexture(), false);
    }
    else
        // A camera disabled while it rendered runs no filters: the targets they prepared go back.
        GetRenderLoopImageFilters(*m_RenderLoop).ReleaseTargets();
    // The filters have delivered their result, so the camera's own target counts as current again
    // for what follows.
    m_CurrentTargetTexture = GetTargetTexture();
    m_IsRendering = false;

    // Drawn after the filters, so they do not alter the GUI. An explicit shader replacement leaves
    // it out, as it does the render messages.
    if ((renderFlags & kRenderFlagExplicitShaderReplace) == 0 && (standalone || GetEnabled()))
        DoRenderGUILayer();
    // One-frame renderers are dropped once drawn, unless the caller will render them again.
    if ((renderFlags & kRenderFlagKeepIntermediateRenderers) == 0)
        m_IntermediateRenderers.Clear(0);
    CleanupAfterRenderLoop(*m_RenderLoop);
    CleanupDepthTextures();
}

void Camera::DoRender(CullResults& results, CustomRenderFunction customRender, int renderFlags)
{
    // Tested here too because a caller may come in without going through Render.
    if (!IsValidToRender())
        return;
    const bool messages = (renderFlags & kRenderFlagExplicitShaderReplace) == 0;
    MessageData none;
    if (messages)
        GetGameObject().SendMessageAny(kPreRender, none);
    // A custom function replaces the whole render loop; the messages around it and the clean-up
    // below stay the same.
    if (customRender != nullptr)
        customRender(*this, *m_RenderLoop, results);
    else
        DoRenderLoop(*m_RenderLoop, results.sceneCullParameters.renderPath, results, false);
    if (messages)
        GetGameObject().SendMessageAny(kPostRender, none);
    // Normalization and face orientation are left over from the last object drawn; this returns
    // the device to a neutral state.
    GetGfxDevice().SetNormalizationBackface(kNormalizationDisabled, false);
    Shader::HandleShadersWithErrors();
}

void Camera::DoRenderPostLayers()
{
    const Behaviour* flareLayer =
        static_cast<const Behaviour*>(GetGameObject().QueryComponentExactTypeImplementation(ClassID(FlareLayer)));
    // The exact-type lookup gives null when there is no such component, and a disabled one counts
    // as absent.
    if (flareLayer != nullptr && flareLayer->GetEnabled())
        GetFlareManager().RenderFlares();
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->InvokeOnRenderObjectCallbacks();
}

namespace
{
// Installed from outside through the setter; while it is null no GUI layer is drawn.
CameraGUILayerRenderer gGUILayerRenderer = nullptr;
}

void SetCameraGUILayerRenderer(CameraGUILayerRenderer renderer)
{
    gGUILayerRenderer = renderer;
}

CameraGUILayerRenderer GetCameraGUILayerRenderer()
{
    return gGUILayerRenderer;
}

void Camera::DoRenderGUILayer()
{
    if (gGUILayerRenderer != nullptr)
        gGUILayerRenderer(*this);
}

void Camera::SetupRender(int renderFlags)
{
    // The filters below need the HDR decision, so it is made first and kept for the rest of the
    // frame.
    m_UsingHDR = CalculateUsingHDR();
    const bool needsRT = CalculateNeedsToRenderIntoRT();
    const int antiAliasing = CalculateAntiAliasingForRT();
    ImageFilters& filters = GetRenderLoopImageFilters(*m_RenderLoop);
    if ((renderFlags & kRenderFlagPrepareImageFilters) != 0)
        filters.Prepare(needsRT, m_UsingHDR, antiAliasing);
    // Starts as null, which means the screen or the raw buffers; a target left from the previous
    // frame must not survive into this decision.
    m_CurrentTargetTexture = nullptr;
    // While image filters run the camera draws into their intermediate target; otherwise into its
    // own texture, or the screen when it composites there.
    if (!GetUsesScreenForCompositing(needsRT))
    {
        // Work after the filters goes to their final target, the scene itself to the one before
        // opaque geometry.
        if ((renderFlags & kRenderFlagSetRenderTargetFinal) != 0)
            m_CurrentTargetTexture = filters.GetTargetFinal();
        else
        {
            m_CurrentTargetTexture = filters.GetTargetBeforeOpaque();
            RenderTexture* target = GetTargetTexture();
            // A camera that keeps its old picture starts from the texture's contents.
            if (m_CurrentTargetTexture != nullptr && target != nullptr &&
                (m_ClearFlags == kDepthOnly || m_ClearFlags == kDontClear))
                ImageFilters::Blit(target, m_CurrentTargetTexture);
        }
        // Without an intermediate target the camera's own texture is used, which may be null as
        // well.
        if (m_CurrentTargetTexture == nullptr)
            m_CurrentTargetTexture = GetTargetTexture();
    }

    int viewport[4];
    RectfToViewport(GetCameraRect(false), viewport);
    RenderManager* manager = GetRenderManagerPtr();
    if (manager != nullptr)
        manager->SetCurrentViewport(viewport);

    GfxDevice& device = GetGfxDevice();
    if ((renderFlags & kRenderFlagSetRenderTarget) != 0)
    {
        if (m_TargetDisplay != 0)
            device.SetDisplayTarget(m_TargetDisplay);
        EnsureRenderTextureIsCreated(m_CurrentTargetTexture);
        // Has to run before the viewport is chosen: it may change m_CurrentTargetTexture, which
        // GetRenderRectangle reads.
        const RenderSurfaceHandle color = ApplyRenderTexture();
        if (m_TargetDisplay == 0)
        {
            // On the back buffer with a manager the rectangle computed above stands. Any other
            // target takes the current render rectangle, which for an intermediate texture is its
            // full size.
            if (color.object == nullptr || !color.object->backBuffer || manager == nullptr)
                RectfToViewport(GetRenderRectangle(), viewport);
            FlipScreenRectIfNeeded(device, viewport);
            device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        }
    }
    // The matrices are set even when the caller did not ask for a target change.
    device.SetProjectionMatrix(GetProjectionMatrix());
    device.SetViewMatrix(GetWorldToCameraMatrix().GetPtr());
    SetCameraShaderProps();
}

RenderSurfaceHandle Camera::ApplyRenderTexture()
{
    // A chosen texture is activated whole, with a face only if it is a cube map. Otherwise the
    // stored colour and depth buffers are bound together.
    if (m_CurrentTargetTexture != nullptr)
    {
        const CubemapFace face = m_CurrentTargetTexture->GetDimension() == kTexDimCUBE
                                     ? static_cast<CubemapFace>(m_CurrentTargetFace)
                                     : kCubeFaceUnknown;
        RenderTexture::SetActive(m_CurrentTargetTexture, 0, face);
        return m_CurrentTargetTexture->GetColorSurfaceHandle();
    }
    RenderTexture::SetActive(m_TargetColorBufferCount, m_TargetColorBuffers, m_TargetDepthBuffer,
                             m_TargetBufferTextures);
    // Records the owner of the first buffer, so later steps see a texture when the buffers belong
    // to one and null for the screen.
    m_CurrentTargetTexture = m_TargetBufferTextures[0];
    return m_TargetColorBuffers[0];
}

Rectf Camera::GetRenderRectangle() const
{
    // An intermediate target belongs to this camera alone and is filled completely; the viewport
    // rectangle applies only in the camera's own target.
    if (m_CurrentTargetTexture != nullptr && m_CurrentTargetTexture != GetTargetTexture())
        return Rectf(0.0F, 0.0F, float(m_CurrentTargetTexture->GetWidth()), float(m_CurrentTargetTexture->GetHeight()));
    return GetCameraRect(false);
}

// ---- Path, HDR and anti-aliasing decisions -------------------------------------------------------

bool Camera::CalculateUsingHDR() const
{
    if (!m_HDR || !IsGfxDevice())
        return false;
    // The format table is indexed by the device's default HDR format, hence the device test above.
    if (!gGraphicsCaps.supportsRenderTextureFormat[GetGfxDevice().GetDefaultHDRRTFormat()])
        return false;
    // Anti-aliasing rules out HDR except in the pre-pass path.
    return QualityAntiAliasing() == 0 || CalculateRenderingPath() == kRenderPathPrePass;
}

bool Camera::CalculateNeedsToRenderIntoRT() const
{
    // The pre-pass path draws into a texture whatever the other settings are, so it is decided
    // first.
    if (CalculateRenderingPath() == kRenderPathPrePass)
        return true;
    // With multisampling active the camera draws straight to its target even when it has image
    // filters.
    if (gGraphicsCaps.hasMultiSample && QualityAntiAliasing() > 1)
        return false;
    return !m_RenderLoop->imageFilters.IsEmpty();
}

int Camera::CalculateAntiAliasingForRT() const
{
    const RenderTexture* target = GetTargetTexture();
    // Intermediate targets take the sample count of the camera's texture. Without a texture,
    // without hardware support or in the pre-pass path they have a single sample.
    if (target != nullptr && gGraphicsCaps.hasMultiSample && CalculateRenderingPath() != kRenderPathPrePass)
        return target->GetAntiAliasing();
    return 1;
}

bool Camera::GetUsesScreenForCompositing(bool forceIntoRT) const
{
    if (forceIntoRT || GetTargetTexture() != nullptr)
        return false;
    const RenderSurfaceBase* color = m_TargetColorBuffers[0].object;
    if (color == nullptr || !color->backBuffer)
        return false;
    // Multisampled drawing goes to the screen for any clear flag.
    if (gGraphicsCaps.hasMultiSample && QualityAntiAliasing() > 1)
        return true;
    // Cameras that keep the earlier colours draw over what is on the screen already; those that
    // clear it can start in a target of their own.
    return m_ClearFlags != kSkybox && m_ClearFlags != kSolidColor;
}

void Camera::DisplayHDRWarnings() const
{
    if (QualityAntiAliasing() > 0 && CalculateRenderingPath() == kRenderPathForward)
        DebugStringToFile("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera "
                          "will render without HDR buffers. Disable Antialiasing in the Quality settings if you want "
                          "to use HDR.",
                          0, __FILE__, __LINE__, kScriptingWarning, GetInstanceID());
    if (IsGfxDevice() && !gGraphicsCaps.supportsRenderTextureFormat[GetGfxDevice().GetDefaultHDRRTFormat()])
        DebugStringToFile("HDR RenderTexture format is not supported on this platform. This camera will render "
                          "without HDR buffers.",
                          0, __FILE__, __LINE__, kScriptingWarning, GetInstanceID());
}

// ---- Clearing -------------------------------------------------------------------------------------

void Camera::ClearNoSkybox(bool colourOnly)
{
    // A depth-only camera asked for colour alone ends up with no bits, as its set contains just
    // depth and stencil, and returns without touching the target.
    unsigned flags = ClearFlagsToDeviceFlags(m_ClearFlags);
    if (colourOnly)
        flags &= kGfxClearColor;
    if (flags == 0)
        return;
    ColorRGBAf color = m_BackGroundColor;
    // The background colour is stored in gamma space. In linear rendering its colour channels are
    // converted, while alpha is a coverage value and stays.
    if (GetActiveColorSpace() == kLinearColorSpace)
        color =
            ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
    ClearFramebuffer(flags, GetRenderRectangle(), color);
}

void Camera::ClearFramebuffer(unsigned clearFlags, const Rectf& rect, const ColorRGBAf& color)
{
    GfxDevice& device = GetGfxDevice();
    int scissor[4];
    RectfToViewport(rect, scissor);
    FlipScreenRectIfNeeded(device, scissor);
    // The scissor confines the clear to the camera's rectangle, so cameras sharing a target do not
    // erase each other. It is switched off at the end because it would clip later draws too.
    device.SetScissorRect(scissor[0], scissor[1], scissor[2], scissor[3]);
    const uint64_t start = GetProfileTicks();
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    // Depth is cleared to the far end, 1, and stencil to 0.
    GraphicsHelper::Clear(clearFlags, rgba, 1.0F, 0);
    device.GetFrameStats().GetDrawStats().clearTime += GetProfileTicks() - start;
    device.DisableScissor();
}

void Camera::AddImageFilter(const ImageFilter& filter)
{
    m_RenderLoop->imageFilters.AddImageFilter(filter);
}

void Camera::RemoveImageFilter(const ImageFilter& filter)
{
    m_RenderLoop->imageFilters.RemoveImageFilter(filter);
}

Material* Camera::GetSkyboxMaterial() const
{
    const Skybox* skybox =
        static_cast<const Skybox*>(GetGameObject().QueryComponentExactTypeImplementation(ClassID(Skybox)));
    // An enabled component on the camera decides even when its material is null; the scene's
    // settings are consulted only without one.
    if (skybox != nullptr && skybox->GetEnabled())
        return skybox->GetMaterial();
    const RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetSkyboxMaterial().Resolve() : nullptr;
}

void Camera::RenderSkybox()
{
    if (m_ClearFlags != kSkybox)
        return;
    if (Material* material = GetSkyboxMaterial())
        Skybox::RenderSkybox(material, *this);
}

// ---- Built-in camera values -------------------------------------------------------------------------

void Camera::SetCameraShaderProps()
{
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    // The indices are looked up by name once per process and reused for every camera.
    static const int worldSpaceCameraPos = BuiltinVectorIndex("_WorldSpaceCameraPos");
    static const int projectionParams = BuiltinVectorIndex("_ProjectionParams");
    static const int screenParams = BuiltinVectorIndex("_ScreenParams");
    static const int zBufferParams = BuiltinVectorIndex("_ZBufferParams");
    static const int timeParam = BuiltinVectorIndex("_Time");
    static const int sinTime = BuiltinVectorIndex("_SinTime");
    static const int cosTime = BuiltinVectorIndex("_CosTime");
    static const int piTime = BuiltinVectorIndex("_PiTime");
    static const int deltaTime = BuiltinVectorIndex("kesto_DeltaTime");
    static const int colorSpaceGrey = BuiltinVectorIndex("kesto_ColorSpaceGrey");
    static const int worldToCamera = BuiltinMatrixIndex("_WorldToCamera");
    static const int cameraToWorld = BuiltinMatrixIndex("_CameraToWorld");

    const GameObject* go = GetGameObjectPtr();
    const Transform* transform = go != nullptr ? go->GetTransformPtr() : nullptr;
    const Vector3f position = GetPosition();
    values.SetVectorParam(worldSpaceCameraPos, Vector4f(position.x, position.y, position.z, 0.0F));
    // The camera's frame without scale.
    Matrix4x4f toWorld;
    // Built from the transform, not from the view matrix: it has no z flip, and a matrix given to
    // SetWorldToCameraMatrix does not change it.
    toWorld.SetTR(position, transform != nullptr ? transform->GetRotation() : Quaternionf::identity());
    values.SetMatrixParam(worldToCamera, tInverses.Of(toWorld));
    values.SetMatrixParam(cameraToWorld, toWorld);

    // The rotation alone, mirrored in y, for reflection lookups.
    if (Fennic::g_GlobalProperties != nullptr)
    {
        static const Fennic::FastPropertyName reflection("_Reflection");
        Matrix4x4f rotation = toWorld;
        // Reflection lookups depend on direction alone, so the camera's position is removed.
        rotation.SetPosition(Vector3f(0.0F, 0.0F, 0.0F));
        Matrix4x4f mirror;
        mirror.SetScale(Vector3f(1.0F, -1.0F, 1.0F));
        const Matrix4x4f reflected = rotation * mirror;
        Fennic::g_GlobalProperties->SetValueProp(reflection, 16, reflected.GetPtr());
    }
    SetClippingPlaneShaderProps(device);

    const TimeManager* time = GetTimeManagerPtr();
    const float t = time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0F;
    // Slow to fast: at t = 40 this is 2, 40, 80, 120.
    values.SetVectorParam(timeParam, Vector4f(t / 20.0F, t, t * 2.0F, t * 3.0F));
    // Every camera of a frame renders at the same time: the waves are found once for it.
    thread_local TimeWaves tWaves;
    // The bits are compared, so only exactly the same time reuses the waves.
    if (!tWaves.found || std::memcmp(&tWaves.time, &t, sizeof(t)) != 0)
    {
        tWaves.time = t;
        tWaves.sin = Vector4f(std::sin(t / 8.0F), std::sin(t / 4.0F), std::sin(t / 2.0F), std::sin(t));
        tWaves.cos = Vector4f(std::cos(t / 8.0F), std::cos(t / 4.0F), std::cos(t / 2.0F), std::cos(t));
        tWaves.pi = PiTime(t);
        tWaves.found = true;
    }
    values.SetVectorParam(sinTime, tWaves.sin);
    values.SetVectorParam(cosTime, tWaves.cos);
    values.SetVectorParam(piTime, tWaves.pi);
    // The reciprocals below need a step above zero. A paused frame with 0 counts as 0.005 and
    // gives 200; a stall of 1 s counts as 0.2 and gives 5.
    const float dt =
        std::clamp(time != nullptr ? time->GetDeltaTime() : 0.0F, kMinShaderDeltaTime, kMaxShaderDeltaTime);
    const float smooth =
        std::clamp(time != nullptr ? time->GetSmoothDeltaTime() : 0.0F, kMinShaderDeltaTime, kMaxShaderDeltaTime);
    values.SetVectorParam(deltaTime, Vector4f(dt, 1.0F / dt, smooth, 1.0F / smooth));

    // Asked through the getters so that an explicit projection gives shaders its real planes where
    // they can be read from it.
    const float nearPlane = GetProjectionNear();
    const float farPlane = GetProjectionFar();
    values.SetVectorParam(projectionParams, Vector4f(device.GetInvertProjectionMatrix() ? -1.0F : 1.0F, nearPlane,
                                                     farPlane, 1.0F / farPlane));
    const Rectf screen = GetCameraRect(true);
    values.SetVectorParam(
        screenParams, Vector4f(screen.width, screen.height, 1.0F + 1.0F / screen.width, 1.0F + 1.0F / screen.height));
    // Lets shaders turn a depth value z into a distance. With near 1 and far 100 the values are
    // -99, 100, -0.99, 1: 1 / (-99 z + 100) runs from 0.01 to 1 as a share of the far distance,
    // and 1 / (-0.99 z + 1) from 1 to 100 in world units.
    const float ratio = farPlane / nearPlane;
    values.SetVectorParam(zBufferParams, Vector4f(1.0F - ratio, ratio, (1.0F - ratio) / farPlane, ratio / farPlane));
    // In linear space this comes to about 0.214, the linear value of a gamma grey of 0.5.
    const float grey = GetActiveColorSpace() == kLinearColorSpace ? std::pow(kLinearGreyBase, 2.4F) : 0.5F;
    values.SetVectorParam(colorSpaceGrey, Vector4f(grey, grey, grey, 0.5F));
}

Vector4f Camera::PiTime(float t)
{
    // Each multiple is wrapped after the multiplication, so for a time of zero or more all four
    // stay below pi however long the level runs. At t = 4 they are about 0.86, 1.72, 2.58 and
    // 0.29.
    return Vector4f(std::fmod(t, kShaderPi), std::fmod(t * 2.0F, kShaderPi), std::fmod(t * 3.0F, kShaderPi),
                    std::fmod(t * 4.0F, kShaderPi));
}
