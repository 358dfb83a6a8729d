#pragma once
// KestoEngine.Camera and KestoEngine.Light: script handles of the engine's camera and light. A
// camera gives scripts its projection settings, viewport rectangles, render target, clear flags
// and masks, the conversions between world, screen and viewport positions, picking rays, the main
// camera, the list of all cameras and a render on request; a light its colour. Neither keeps state
// on the script side: every member is an internal call or a thin wrapper of one.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Rect, Ray, Color
#include "scripting-api/rendering/Texture.h"

namespace KestoEngine
{
// What a camera clears before drawing. Color and SolidColor are one value; there is no 0.
enum class CameraClearFlags : int32_t
{
    Skybox = 1,
    Color = 2,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};

class Camera : public Behaviour
{
    BRASK_CLASS(Camera, Behaviour)
public:
    float get_fieldOfView();
    void set_fieldOfView(float value);
    float get_nearClipPlane();
    float get_farClipPlane();
    float get_orthographicSize();
    void set_orthographicSize(float value);
    bool get_orthographic();
    void set_orthographic(bool value);
    // The older name of orthographic: the same flag.
    bool get_isOrthoGraphic() { return get_orthographic(); }
    void set_isOrthoGraphic(bool value) { set_orthographic(value); }
    float get_depth();
    int32_t get_cullingMask();
    int32_t get_eventMask();
    void set_eventMask(int32_t value);
    // The viewport as fractions of the target (stored unchecked).
    Rect get_rect();
    void set_rect(Rect value);
    // The viewport in pixels of the target, from the target's origin, clamped to the target.
    Rect get_pixelRect();
    float get_pixelWidth();
    float get_pixelHeight();
    // Null when the camera draws to the screen; a null or destroyed texture sends it back there.
    RenderTexture* get_targetTexture();
    void set_targetTexture(RenderTexture* value);
    CameraClearFlags get_clearFlags();
    void set_clearFlags(CameraClearFlags value);

    // Screen positions are pixels of the pixel rectangle (lower-left origin of the target),
    // viewport positions the same over 0..1; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 position);
    Vector3 WorldToViewportPoint(Vector3 position);
    Vector3 ViewportToWorldPoint(Vector3 position);
    Vector3 ScreenToWorldPoint(Vector3 position);
    Vector3 ScreenToViewportPoint(Vector3 position);
    // The ray through a screen position; its z is ignored.
    Ray ScreenPointToRay(Vector3 position);

    // The first enabled camera of the active objects tagged "MainCamera", searched on every call.
    static Camera* get_main();
    static int32_t get_allCamerasCount();
    // Fills the array with the on-screen cameras, then the off-screen ones, then nulls; returns
    // the number of cameras. A null array raises System.NullReferenceException, a short one
    // System.ArgumentException (nothing written).
    static int32_t GetAllCameras(brask::Array<brask::Ref<Camera>>* cameras);
    // Renders this camera now, outside the frame's camera order.
    void Render();

    static Vector3 INTERNAL_CALL_WorldToScreenPoint(Camera* self, Vector3* position);
    static Vector3 INTERNAL_CALL_WorldToViewportPoint(Camera* self, Vector3* position);
    static Vector3 INTERNAL_CALL_ViewportToWorldPoint(Camera* self, Vector3* position);
    static Vector3 INTERNAL_CALL_ScreenToWorldPoint(Camera* self, Vector3* position);
    static Vector3 INTERNAL_CALL_ScreenToViewportPoint(Camera* self, Vector3* position);
    static Ray INTERNAL_CALL_ScreenPointToRay(Camera* self, Vector3* position);
};

class Light : public Behaviour
{
    BRASK_CLASS(Light, Behaviour)
public:
    Color get_color();
    void set_color(Color value);
};

// The native bodies of Camera's and Light's internal calls.
void RegisterCameraInternalCalls();
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::CameraClearFlags)
