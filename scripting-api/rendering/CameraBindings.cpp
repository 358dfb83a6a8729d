// Native bodies of KestoEngine.Camera and KestoEngine.Light: they unwrap the handles, call the
// engine camera, light and render manager, and wrap engine objects for the results.
#include "Runtime/BaseClasses/GameObject.h" // FindMainCamera
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Camera.h"

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;
using CameraArray = brask::Array<brask::Ref<K::Camera>>;

// In this file plain Camera is the engine's class and K::Camera the script's. The instance bodies
// for cameras go through this helper and get a reference, so they carry no null test of their own.
Camera& CameraOf(Handle self)
{
    return ReadOnlyScriptingObjectOfType<Camera>(self).GetReference();
}
// The overload is picked by the engine type passed in, so a body can wrap a vector or a rectangle
// result with the same call.
K::Vector3 ToScript(const Vector3f& v)
{
    return K::Vector3(v.x, v.y, v.z);
}
Vector3f ToEngine(const K::Vector3& v)
{
    return Vector3f(v.x, v.y, v.z);
}
// Both sides hold a corner and a size, not two corners: the right half of a viewport is (0.5, 0,
// 0.5, 1) in either type.
K::Rect ToScript(const Rectf& r)
{
    return K::Rect(r.x, r.y, r.width, r.height);
}

// The render manager's cameras: the on-screen list, then the off-screen one (none without a
// manager).
int GetAllCamerasCountInternal()
{
    // The pointer form of the accessor is used so that a missing manager can be told apart and
    // counted as no cameras.
    const RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return 0;
    // Must count the same two lists that GetAllCamerasInternal writes, since the length check
    // before the fill relies on this number.
    return static_cast<int>(manager->GetOnscreenCameras().size() + manager->GetOffscreenCameras().size());
}
// Writes each list from `index` on, then nulls every element after it; returns where it ended.
size_t WriteCameraList(CameraArray& out, size_t index, const RenderManager::CameraContainer& cameras)
{
    // There is no bounds test in this loop. The caller must have made sure that the array holds
    // index plus the size of the list; Camera_CUSTOM_GetAllCameras does so by comparing the length
    // with the total count.
    for (const PPtr<Camera>& entry : cameras)
        out.Data()[index++] = static_cast<K::Camera*>(Scripting::ScriptingWrapperFor(entry.Resolve()));
    // Starts at the advanced index, so the entries just written are kept. Clearing the rest
    // removes cameras left over from an earlier fill of a reused array.
    for (size_t i = index; i < out.Length(); ++i)
        out.Data()[i] = nullptr;
    return index;
}
// Expects an array already checked for null and length, and returns the number of cameras written,
// not the array's length.
int GetAllCamerasInternal(CameraArray& out)
{
    const RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
    {
        // An empty list writes no camera, so the call only nulls the array from element 0 on.
        WriteCameraList(out, 0, RenderManager::CameraContainer());
        return 0;
    }
    // The second call must start where the first ended. With two on-screen cameras, one off-screen
    // and an array of five, the first call fills 0 and 1, nulls 2 to 4 and returns 2; the second
    // fills 2, nulls 3 and 4 and returns 3. That last index is also the total, because counting
    // began at 0.
    const size_t onscreen = WriteCameraList(out, 0, manager->GetOnscreenCameras());
    return static_cast<int>(WriteCameraList(out, onscreen, manager->GetOffscreenCameras()));
}

// The accessor bodies are free functions whose first parameter is the script object, in the order
// the slots in Camera.cpp pass their arguments. A change of parameters here has to be repeated in
// the slot's type.
float Camera_Get_Custom_PropFieldOfView(Handle self)
{
    return CameraOf(self).GetFov();
}
void Camera_Set_Custom_PropFieldOfView(Handle self, float value)
{
    CameraOf(self).SetFov(value);
}
float Camera_Get_Custom_PropNearClipPlane(Handle self)
{
    return CameraOf(self).GetNear();
}
float Camera_Get_Custom_PropFarClipPlane(Handle self)
{
    return CameraOf(self).GetFar();
}
float Camera_Get_Custom_PropOrthographicSize(Handle self)
{
    return CameraOf(self).GetOrthographicSize();
}
void Camera_Set_Custom_PropOrthographicSize(Handle self, float value)
{
    CameraOf(self).SetOrthographicSize(value);
}
bool Camera_Get_Custom_PropOrthographic(Handle self)
{
    return CameraOf(self).GetOrthographic();
}
void Camera_Set_Custom_PropOrthographic(Handle self, bool value)
{
    CameraOf(self).SetOrthographic(value);
}
float Camera_Get_Custom_PropDepth(Handle self)
{
    return CameraOf(self).GetDepth();
}
int32_t Camera_Get_Custom_PropCullingMask(Handle self)
{
    // The cast keeps the bit pattern: a mask with all 32 bits set, 0xFFFFFFFF, reaches scripts as
    // -1.
    return static_cast<int32_t>(CameraOf(self).GetCullingMask());
}
int32_t Camera_Get_Custom_PropEventMask(Handle self)
{
    return static_cast<int32_t>(CameraOf(self).GetEventMask());
}
void Camera_Set_Custom_PropEventMask(Handle self, int32_t value)
{
    // The reverse cast, so a script's -1 sets all 32 bits and a mask read and written back is
    // unchanged.
    CameraOf(self).SetEventMask(static_cast<uint32_t>(value));
}
void Camera_CUSTOM_INTERNAL_get_rect(Handle self, K::Rect* value)
{
    *value = ToScript(CameraOf(self).GetNormalizedViewportRect());
}
void Camera_CUSTOM_INTERNAL_set_rect(Handle self, const K::Rect* value)
{
    // The script rectangle gives its parts through functions, the engine one through fields, hence
    // the calls here. The numbers are passed on as they are, without clamping.
    CameraOf(self).SetNormalizedViewportRect(Rectf(value->x(), value->y(), value->width(), value->height()));
}
// Shares GetCameraRect(true) with the pixel width and height bodies. Keep the argument the same in
// all three, or the sizes would stop matching this rectangle.
void Camera_CUSTOM_INTERNAL_get_pixelRect(Handle self, K::Rect* value)
{
    *value = ToScript(CameraOf(self).GetCameraRect(true));
}
Handle Camera_Get_Custom_PropTargetTexture(Handle self)
{
    return Scripting::ScriptingWrapperFor(CameraOf(self).GetTargetTexture());
}
// A null or destroyed texture sends the camera back to the screen.
void Camera_Set_Custom_PropTargetTexture(Handle self, Handle value)
{
    // Taken in a statement of its own, so the camera is unwrapped before the texture handle is
    // looked at.
    Camera& camera = CameraOf(self);
    // GetPtr, unlike the GetReference used for the camera, can give a null pointer, which is how
    // "no texture" reaches the engine.
    camera.SetTargetTexture(ReadOnlyScriptingObjectOfType<RenderTexture>(value).GetPtr());
}
float Camera_Get_Custom_PropPixelWidth(Handle self)
{
    return CameraOf(self).GetCameraRect(true).width;
}
float Camera_Get_Custom_PropPixelHeight(Handle self)
{
    return CameraOf(self).GetCameraRect(true).height;
}
int32_t Camera_Get_Custom_PropClearFlags(Handle self)
{
    return static_cast<int32_t>(CameraOf(self).GetClearFlags());
}
void Camera_Set_Custom_PropClearFlags(Handle self, int32_t value)
{
    // No check against the named values is made here; whatever number the script's enum holds is
    // passed to the engine.
    CameraOf(self).SetClearFlags(static_cast<unsigned>(value));
}
K::Vector3 Camera_CUSTOM_INTERNAL_CALL_WorldToScreenPoint(Handle self, const K::Vector3* position)
{
    // The position is converted to the engine's vector, and the result back to the script's, by
    // copying components. The script's own vector is only read. The other four point conversions
    // do the same.
    return ToScript(CameraOf(self).WorldToScreenPoint(ToEngine(*position)));
}
K::Vector3 Camera_CUSTOM_INTERNAL_CALL_WorldToViewportPoint(Handle self, const K::Vector3* position)
{
    return ToScript(CameraOf(self).WorldToViewportPoint(ToEngine(*position)));
}
K::Vector3 Camera_CUSTOM_INTERNAL_CALL_ViewportToWorldPoint(Handle self, const K::Vector3* position)
{
    return ToScript(CameraOf(self).ViewportToWorldPoint(ToEngine(*position)));
}
K::Vector3 Camera_CUSTOM_INTERNAL_CALL_ScreenToWorldPoint(Handle self, const K::Vector3* position)
{
    return ToScript(CameraOf(self).ScreenToWorldPoint(ToEngine(*position)));
}
K::Vector3 Camera_CUSTOM_INTERNAL_CALL_ScreenToViewportPoint(Handle self, const K::Vector3* position)
{
    return ToScript(CameraOf(self).ScreenToViewportPoint(ToEngine(*position)));
}
// x and y only: the ray is the same whatever z the screen position carries.
K::Ray Camera_CUSTOM_INTERNAL_CALL_ScreenPointToRay(Handle self, const K::Vector3* position)
{
    // A screen position of (100, 50, 0) and one of (100, 50, 7) both become (100, 50) here.
    const Ray ray = CameraOf(self).ScreenPointToRay(Vector2f(position->x, position->y));
    K::Ray out;
    // The fields are filled one by one, so the script gets the origin and direction exactly as the
    // engine computed them.
    out.m_Origin = ToScript(ray.origin);
    out.m_Direction = ToScript(ray.direction);
    return out;
}
Handle Camera_Get_Custom_PropMain()
{
    return Scripting::ScriptingWrapperFor(FindMainCamera());
}
int32_t Camera_Get_Custom_PropAllCamerasCount()
{
    return GetAllCamerasCountInternal();
}
int32_t Camera_CUSTOM_GetAllCameras(CameraArray* cameras)
{
    // Has to come first, because the next line reads the array's length.
    Scripting::RaiseIfNull(cameras);
    // The length is compared before anything is written, so a short array keeps its old contents.
    // With three cameras an array of two is refused, while one of three or more goes on to the
    // fill.
    if (cameras->Length() < static_cast<size_t>(GetAllCamerasCountInternal()))
        Scripting::RaiseArgumentException("Passed in array to fill with cameras is to small to hold the number of "
                                          "cameras. Use Camera.allCamerasCount to get the needed size.");
    return GetAllCamerasInternal(*cameras);
}
// Renders at once with the target set (flag 2), no replacement shader.
void Camera_CUSTOM_Render(Handle self)
{
    CameraOf(self).StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
}

void Light_CUSTOM_INTERNAL_get_color(Handle self, K::Color* value)
{
    // The four channels are copied in the order r, g, b, a, with no scaling or clamping in either
    // direction.
    const ColorRGBAf& c = ReadOnlyScriptingObjectOfType<Light>(self).GetReference().GetColor();
    *value = K::Color(c.r, c.g, c.b, c.a);
}
void Light_CUSTOM_INTERNAL_set_color(Handle self, const K::Color* value)
{
    ReadOnlyScriptingObjectOfType<Light>(self).GetReference().SetColor(
        ColorRGBAf(value->r, value->g, value->b, value->a));
}
} // namespace

namespace KestoEngine
{
// Has to run before the first use of a slot in Camera.cpp, since the slots look their functions up
// by these names.
void RegisterCameraInternalCalls()
{
    // Pairs a script method's full name with its native body.
    struct Entry
    {
        const char* name;
        // Untyped, so that functions of different signatures fit one table. The price is that the
        // compiler cannot compare a body with the slot that calls it.
        const void* function;
    };
    // The names carry no parameter list, unlike the slots' signatures, so an overload of a listed
    // method would need a name that tells the two apart. A new native body has to be entered here
    // to be registered.
    static const Entry kEntries[] = {
        {"KestoEngine.Camera::get_fieldOfView", (const void*)&Camera_Get_Custom_PropFieldOfView},
        {"KestoEngine.Camera::set_fieldOfView", (const void*)&Camera_Set_Custom_PropFieldOfView},
        {"KestoEngine.Camera::get_nearClipPlane", (const void*)&Camera_Get_Custom_PropNearClipPlane},
        {"KestoEngine.Camera::get_farClipPlane", (const void*)&Camera_Get_Custom_PropFarClipPlane},
        {"KestoEngine.Camera::get_orthographicSize", (const void*)&Camera_Get_Custom_PropOrthographicSize},
        {"KestoEngine.Camera::set_orthographicSize", (const void*)&Camera_Set_Custom_PropOrthographicSize},
        {"KestoEngine.Camera::get_orthographic", (const void*)&Camera_Get_Custom_PropOrthographic},
        {"KestoEngine.Camera::set_orthographic", (const void*)&Camera_Set_Custom_PropOrthographic},
        {"KestoEngine.Camera::get_depth", (const void*)&Camera_Get_Custom_PropDepth},
        {"KestoEngine.Camera::get_cullingMask", (const void*)&Camera_Get_Custom_PropCullingMask},
        {"KestoEngine.Camera::get_eventMask", (const void*)&Camera_Get_Custom_PropEventMask},
        {"KestoEngine.Camera::set_eventMask", (const void*)&Camera_Set_Custom_PropEventMask},
        {"KestoEngine.Camera::INTERNAL_get_rect", (const void*)&Camera_CUSTOM_INTERNAL_get_rect},
        {"KestoEngine.Camera::INTERNAL_set_rect", (const void*)&Camera_CUSTOM_INTERNAL_set_rect},
        {"KestoEngine.Camera::INTERNAL_get_pixelRect", (const void*)&Camera_CUSTOM_INTERNAL_get_pixelRect},
        {"KestoEngine.Camera::get_targetTexture", (const void*)&Camera_Get_Custom_PropTargetTexture},
        {"KestoEngine.Camera::set_targetTexture", (const void*)&Camera_Set_Custom_PropTargetTexture},
        {"KestoEngine.Camera::get_pixelWidth", (const void*)&Camera_Get_Custom_PropPixelWidth},
        {"KestoEngine.Camera::get_pixelHeight", (const void*)&Camera_Get_Custom_PropPixelHeight},
        {"KestoEngine.Camera::get_clearFlags", (const void*)&Camera_Get_Custom_PropClearFlags},
        {"KestoEngine.Camera::set_clearFlags", (const void*)&Camera_Set_Custom_PropClearFlags},
        {"KestoEngine.Camera::INTERNAL_CALL_WorldToScreenPoint",
         (const void*)&Camera_CUSTOM_INTERNAL_CALL_WorldToScreenPoint},
        {"KestoEngine.Camera::INTERNAL_CALL_WorldToViewportPoint",
         (const void*)&Camera_CUSTOM_INTERNAL_CALL_WorldToViewportPoint},
        {"KestoEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint",
         (const void*)&Camera_CUSTOM_INTERNAL_CALL_ViewportToWorldPoint},
        {"KestoEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint",
         (const void*)&Camera_CUSTOM_INTERNAL_CALL_ScreenToWorldPoint},
        {"KestoEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint",
         (const void*)&Camera_CUSTOM_INTERNAL_CALL_ScreenToViewportPoint},
        {"KestoEngine.Camera::INTERNAL_CALL_ScreenPointToRay",
         (const void*)&Camera_CUSTOM_INTERNAL_CALL_ScreenPointToRay},
        {"KestoEngine.Camera::get_main", (const void*)&Camera_Get_Custom_PropMain},
        {"KestoEngine.Camera::get_allCamerasCount", (const void*)&Camera_Get_Custom_PropAllCamerasCount},
        {"KestoEngine.Camera::GetAllCameras", (const void*)&Camera_CUSTOM_GetAllCameras},
        {"KestoEngine.Camera::Render", (const void*)&Camera_CUSTOM_Render},
        {"KestoEngine.Light::INTERNAL_get_color", (const void*)&Light_CUSTOM_INTERNAL_get_color},
        {"KestoEngine.Light::INTERNAL_set_color", (const void*)&Light_CUSTOM_INTERNAL_set_color},
    };
    for (const Entry& entry : kEntries)
        mono_add_internal_call(entry.name, entry.function);
}
} // namespace KestoEngine
