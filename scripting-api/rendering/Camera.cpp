// Script side of Camera and Light: each member is one internal call, resolved on first use; the
// value-type members copy their argument into a local and pass its address.
#include "scripting-api/rendering/Camera.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
using CameraArray = brask::Array<brask::Ref<Camera>>;

// Each use defines one slot whose function pointer starts null. Adjacent string literals join, so
// "Camera::get_depth()" becomes "KestoEngine.Camera::get_depth()", and the signature argument must
// therefore be a literal. The commas in a type such as void (*)(Handle, float) sit inside
// parentheses, so the preprocessor still counts one argument. The semicolon is part of the macro.
// The types must be kept in step with the native bodies by hand, because the registration table
// holds those as untyped pointers.
#define KESTO_CAMERA_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine." signature};
// The text before the parenthesis is the name that RegisterCameraInternalCalls registers. Nothing
// ties the two at compile time, so a rename has to be made in both places.
KESTO_CAMERA_ICALL(s_GetFieldOfView, float (*)(Handle), "Camera::get_fieldOfView()")
KESTO_CAMERA_ICALL(s_SetFieldOfView, void (*)(Handle, float), "Camera::set_fieldOfView(single)")
KESTO_CAMERA_ICALL(s_GetNearClipPlane, float (*)(Handle), "Camera::get_nearClipPlane()")
KESTO_CAMERA_ICALL(s_GetFarClipPlane, float (*)(Handle), "Camera::get_farClipPlane()")
KESTO_CAMERA_ICALL(s_GetOrthographicSize, float (*)(Handle), "Camera::get_orthographicSize()")
KESTO_CAMERA_ICALL(s_SetOrthographicSize, void (*)(Handle, float), "Camera::set_orthographicSize(single)")
KESTO_CAMERA_ICALL(s_GetOrthographic, bool (*)(Handle), "Camera::get_orthographic()")
KESTO_CAMERA_ICALL(s_SetOrthographic, void (*)(Handle, bool), "Camera::set_orthographic(bool)")
KESTO_CAMERA_ICALL(s_GetDepth, float (*)(Handle), "Camera::get_depth()")
KESTO_CAMERA_ICALL(s_GetCullingMask, int32_t (*)(Handle), "Camera::get_cullingMask()")
KESTO_CAMERA_ICALL(s_GetEventMask, int32_t (*)(Handle), "Camera::get_eventMask()")
KESTO_CAMERA_ICALL(s_SetEventMask, void (*)(Handle, int32_t), "Camera::set_eventMask(int)")
KESTO_CAMERA_ICALL(s_GetRect, void (*)(Handle, Rect*), "Camera::INTERNAL_get_rect(KestoEngine.Rect&)")
KESTO_CAMERA_ICALL(s_SetRect, void (*)(Handle, Rect*), "Camera::INTERNAL_set_rect(KestoEngine.Rect&)")
KESTO_CAMERA_ICALL(s_GetPixelRect, void (*)(Handle, Rect*), "Camera::INTERNAL_get_pixelRect(KestoEngine.Rect&)")
KESTO_CAMERA_ICALL(s_GetTargetTexture, Handle (*)(Handle), "Camera::get_targetTexture()")
KESTO_CAMERA_ICALL(s_SetTargetTexture, void (*)(Handle, Handle), "Camera::set_targetTexture(KestoEngine.RenderTexture)")
KESTO_CAMERA_ICALL(s_GetPixelWidth, float (*)(Handle), "Camera::get_pixelWidth()")
KESTO_CAMERA_ICALL(s_GetPixelHeight, float (*)(Handle), "Camera::get_pixelHeight()")
KESTO_CAMERA_ICALL(s_GetClearFlags, CameraClearFlags (*)(Handle), "Camera::get_clearFlags()")
KESTO_CAMERA_ICALL(s_SetClearFlags, void (*)(Handle, CameraClearFlags),
                   "Camera::set_clearFlags(KestoEngine.CameraClearFlags)")
KESTO_CAMERA_ICALL(s_WorldToScreenPoint, Vector3 (*)(Handle, Vector3*),
                   "Camera::INTERNAL_CALL_WorldToScreenPoint(KestoEngine.Camera,KestoEngine.Vector3&)")
KESTO_CAMERA_ICALL(s_WorldToViewportPoint, Vector3 (*)(Handle, Vector3*),
                   "Camera::INTERNAL_CALL_WorldToViewportPoint(KestoEngine.Camera,KestoEngine.Vector3&)")
KESTO_CAMERA_ICALL(s_ViewportToWorldPoint, Vector3 (*)(Handle, Vector3*),
                   "Camera::INTERNAL_CALL_ViewportToWorldPoint(KestoEngine.Camera,KestoEngine.Vector3&)")
KESTO_CAMERA_ICALL(s_ScreenToWorldPoint, Vector3 (*)(Handle, Vector3*),
                   "Camera::INTERNAL_CALL_ScreenToWorldPoint(KestoEngine.Camera,KestoEngine.Vector3&)")
KESTO_CAMERA_ICALL(s_ScreenToViewportPoint, Vector3 (*)(Handle, Vector3*),
                   "Camera::INTERNAL_CALL_ScreenToViewportPoint(KestoEngine.Camera,KestoEngine.Vector3&)")
KESTO_CAMERA_ICALL(s_ScreenPointToRay, Ray (*)(Handle, Vector3*),
                   "Camera::INTERNAL_CALL_ScreenPointToRay(KestoEngine.Camera,KestoEngine.Vector3&)")
KESTO_CAMERA_ICALL(s_GetMain, Handle (*)(), "Camera::get_main()")
KESTO_CAMERA_ICALL(s_GetAllCamerasCount, int32_t (*)(), "Camera::get_allCamerasCount()")
KESTO_CAMERA_ICALL(s_GetAllCameras, int32_t (*)(CameraArray*), "Camera::GetAllCameras(KestoEngine.Camera[])")
KESTO_CAMERA_ICALL(s_Render, void (*)(Handle), "Camera::Render()")
KESTO_CAMERA_ICALL(s_GetLightColor, void (*)(Handle, Color*), "Light::INTERNAL_get_color(KestoEngine.Color&)")
KESTO_CAMERA_ICALL(s_SetLightColor, void (*)(Handle, Color*), "Light::INTERNAL_set_color(KestoEngine.Color&)")
#undef KESTO_CAMERA_ICALL
} // namespace

// The property accessors share this path: Get() yields the native function, and the object goes
// along as its first argument because that function is not a member. Nothing is cached here, so
// two reads are two calls into the engine.
float Camera::get_fieldOfView()
{
    return s_GetFieldOfView.Get()(this);
}
// The number is not range-checked here or in the native body, which hands it straight to the
// engine camera's SetFov.
void Camera::set_fieldOfView(float value)
{
    s_SetFieldOfView.Get()(this, value);
}
// Scripts can read both clip planes but not move them: the class declares no setter for either.
float Camera::get_nearClipPlane()
{
    return s_GetNearClipPlane.Get()(this);
}
float Camera::get_farClipPlane()
{
    return s_GetFarClipPlane.Get()(this);
}
float Camera::get_orthographicSize()
{
    return s_GetOrthographicSize.Get()(this);
}
void Camera::set_orthographicSize(float value)
{
    s_SetOrthographicSize.Get()(this, value);
}
// Slot and native body both use C++ bool. A wider type on one side only would read bits that the
// other side never set.
bool Camera::get_orthographic()
{
    return s_GetOrthographic.Get()(this);
}
void Camera::set_orthographic(bool value)
{
    s_SetOrthographic.Get()(this, value);
}
float Camera::get_depth()
{
    return s_GetDepth.Get()(this);
}
int32_t Camera::get_cullingMask()
{
    return s_GetCullingMask.Get()(this);
}
// The engine's mask is unsigned, but scripts see the same 32 bits as a signed number: with only
// bit 31 set it reads as -2147483648. Test bits with &, not by sign or size.
int32_t Camera::get_eventMask()
{
    return s_GetEventMask.Get()(this);
}
void Camera::set_eventMask(int32_t value)
{
    s_SetEventMask.Get()(this, value);
}
Rect Camera::get_rect()
{
    // The rectangle comes back through a pointer to this local. The native body assigns the whole
    // value, so no starting value is needed.
    Rect r;
    s_GetRect.Get()(this, &r);
    return r;
}
void Camera::set_rect(Rect value)
{
    // The parameter is already this method's own copy, and its address is good until the call
    // returns. The native body builds an engine rectangle from it and does not keep the pointer.
    s_SetRect.Get()(this, &value);
}
// Width and height have their own getters, but all three read the same native rectangle. Code that
// needs both sizes can make this one call instead of two.
Rect Camera::get_pixelRect()
{
    Rect r;
    s_GetPixelRect.Get()(this, &r);
    return r;
}
float Camera::get_pixelWidth()
{
    return s_GetPixelWidth.Get()(this);
}
float Camera::get_pixelHeight()
{
    return s_GetPixelHeight.Get()(this);
}
RenderTexture* Camera::get_targetTexture()
{
    // static_cast makes no run-time check. It relies on the native body wrapping what the engine
    // camera returns as its target texture; a null handle stays null.
    return static_cast<RenderTexture*>(s_GetTargetTexture.Get()(this));
}
void Camera::set_targetTexture(RenderTexture* value)
{
    // Null goes through untested because it is a meaningful value here, not an error.
    s_SetTargetTexture.Get()(this, value);
}
CameraClearFlags Camera::get_clearFlags()
{
    // The native body returns int32_t, which is the enum's underlying type, so the bits match. The
    // value is not checked against the named ones, and a stored 2 cannot tell Color from
    // SolidColor.
    return s_GetClearFlags.Get()(this);
}
void Camera::set_clearFlags(CameraClearFlags value)
{
    s_SetClearFlags.Get()(this, value);
}

// These statics take the camera explicitly and the position by address, as the parameter list in
// the slot's signature says. Neither is tested here, and the native body dereferences the
// position, so it must point to a live Vector3.
Vector3 Camera::INTERNAL_CALL_WorldToScreenPoint(Camera* self, Vector3* position)
{
    return s_WorldToScreenPoint.Get()(self, position);
}
Vector3 Camera::INTERNAL_CALL_WorldToViewportPoint(Camera* self, Vector3* position)
{
    return s_WorldToViewportPoint.Get()(self, position);
}
Vector3 Camera::INTERNAL_CALL_ViewportToWorldPoint(Camera* self, Vector3* position)
{
    return s_ViewportToWorldPoint.Get()(self, position);
}
Vector3 Camera::INTERNAL_CALL_ScreenToWorldPoint(Camera* self, Vector3* position)
{
    return s_ScreenToWorldPoint.Get()(self, position);
}
Vector3 Camera::INTERNAL_CALL_ScreenToViewportPoint(Camera* self, Vector3* position)
{
    return s_ScreenToViewportPoint.Get()(self, position);
}
Ray Camera::INTERNAL_CALL_ScreenPointToRay(Camera* self, Vector3* position)
{
    return s_ScreenPointToRay.Get()(self, position);
}
// Position is a by-value copy, so its address can be passed on and the caller's vector stays as it
// was. The other conversions work the same way.
Vector3 Camera::WorldToScreenPoint(Vector3 position)
{
    return INTERNAL_CALL_WorldToScreenPoint(this, &position);
}
Vector3 Camera::WorldToViewportPoint(Vector3 position)
{
    return INTERNAL_CALL_WorldToViewportPoint(this, &position);
}
Vector3 Camera::ViewportToWorldPoint(Vector3 position)
{
    return INTERNAL_CALL_ViewportToWorldPoint(this, &position);
}
Vector3 Camera::ScreenToWorldPoint(Vector3 position)
{
    return INTERNAL_CALL_ScreenToWorldPoint(this, &position);
}
Vector3 Camera::ScreenToViewportPoint(Vector3 position)
{
    return INTERNAL_CALL_ScreenToViewportPoint(this, &position);
}
Ray Camera::ScreenPointToRay(Vector3 position)
{
    return INTERNAL_CALL_ScreenPointToRay(this, &position);
}

// There is no object to pass, so the slot's type has no parameters. A null handle comes out of the
// cast as null.
Camera* Camera::get_main()
{
    return static_cast<Camera*>(s_GetMain.Get()());
}
int32_t Camera::get_allCamerasCount()
{
    return s_GetAllCamerasCount.Get()();
}
// The null and length checks are made in the native body, not here. Callers size the array with
// get_allCamerasCount first; a longer one can be reused from call to call.
int32_t Camera::GetAllCameras(CameraArray* cameras)
{
    return s_GetAllCameras.Get()(cameras);
}
void Camera::Render()
{
    s_Render.Get()(this);
}

// Light follows the pattern of the rectangles above: the colour is written into a local on reading
// and passed by address on writing.
Color Light::get_color()
{
    Color c;
    s_GetLightColor.Get()(this, &c);
    return c;
}
void Light::set_color(Color value)
{
    s_SetLightColor.Get()(this, &value);
}

// Binds the names seen by the runtime to the members, so a new accessor also needs a line here.
// Both spellings of the orthographic property are listed, and the older one forwards to the newer,
// so they cannot disagree. The INTERNAL_CALL_ statics are not in the table.
void Camera::Register(brask::ClassBuilder<Camera>& c)
{
    using Self = Camera;
    c.Name("KestoEngine", "Camera", brask::kEngineImage)
        .Method("get_fieldOfView", &Self::get_fieldOfView)
        .Method("set_fieldOfView", &Self::set_fieldOfView)
        .Method("get_nearClipPlane", &Self::get_nearClipPlane)
        .Method("get_farClipPlane", &Self::get_farClipPlane)
        .Method("get_orthographicSize", &Self::get_orthographicSize)
        .Method("set_orthographicSize", &Self::set_orthographicSize)
        .Method("get_orthographic", &Self::get_orthographic)
        .Method("set_orthographic", &Self::set_orthographic)
        .Method("get_isOrthoGraphic", &Self::get_isOrthoGraphic)
        .Method("set_isOrthoGraphic", &Self::set_isOrthoGraphic)
        .Method("get_depth", &Self::get_depth)
        .Method("get_cullingMask", &Self::get_cullingMask)
        .Method("get_eventMask", &Self::get_eventMask)
        .Method("set_eventMask", &Self::set_eventMask)
        .Method("get_rect", &Self::get_rect)
        .Method("set_rect", &Self::set_rect)
        .Method("get_pixelRect", &Self::get_pixelRect)
        .Method("get_pixelWidth", &Self::get_pixelWidth)
        .Method("get_pixelHeight", &Self::get_pixelHeight)
        .Method("get_targetTexture", &Self::get_targetTexture)
        .Method("set_targetTexture", &Self::set_targetTexture)
        .Method("get_clearFlags", &Self::get_clearFlags)
        .Method("set_clearFlags", &Self::set_clearFlags)
        .Method("WorldToScreenPoint", &Self::WorldToScreenPoint)
        .Method("WorldToViewportPoint", &Self::WorldToViewportPoint)
        .Method("ViewportToWorldPoint", &Self::ViewportToWorldPoint)
        .Method("ScreenToWorldPoint", &Self::ScreenToWorldPoint)
        .Method("ScreenToViewportPoint", &Self::ScreenToViewportPoint)
        .Method("ScreenPointToRay", &Self::ScreenPointToRay)
        .Method("get_main", &Self::get_main)
        .Method("get_allCamerasCount", &Self::get_allCamerasCount)
        .Method("GetAllCameras", &Self::GetAllCameras)
        .Method("Render", &Self::Render);
}

void Light::Register(brask::ClassBuilder<Light>& c)
{
    c.Name("KestoEngine", "Light", brask::kEngineImage)
        .Method("get_color", &Light::get_color)
        .Method("set_color", &Light::set_color);
}
} // namespace KestoEngine

// Stands at global scope with a qualified name, like its BRASK_ENUM counterpart in the header,
// which is why the namespace is closed before it and reopened after. The type given to EnumOf has
// to match the enum's underlying type.
BRASK_ENUM_REGISTER(KestoEngine::CameraClearFlags)
{
    c.Name("KestoEngine", "CameraClearFlags", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterCameraClasses()
{
    // The calls are made for their effect and the results are dropped. A class added to this file
    // needs its own line here.
    brask::ClassOf<Camera>();
    brask::ClassOf<Light>();
}
} // namespace KestoEngine
