#pragma once
// Native bodies of the value types' internal calls. Value types travel by reference; results
// come back through the last (out) argument. Also the bodies of KestoEngine.AnimationCurve, the
// script curve that owns an engine float curve through its m_Ptr (its first field).
#include <cstddef>

#include "stand-ins/brask/BraskApi.h" // BraskObject, BraskArray

class Vector3f;
class Quaternionf;
class Matrix4x4f;
class AABB;
class Ray;
template <class T> struct KeyframeTpl;
template <class T> class AnimationCurveTpl;

void Vector3_CUSTOM_INTERNAL_CALL_Slerp(const Vector3f* from, const Vector3f* to, float t, Vector3f* result);
void Quaternion_CUSTOM_INTERNAL_CALL_AngleAxis(float angle, const Vector3f* axis, Quaternionf* result);
void Quaternion_CUSTOM_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* upwards,
                                                  Quaternionf* result);
void Quaternion_CUSTOM_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t,
                                           Quaternionf* result);
void Quaternion_CUSTOM_INTERNAL_CALL_Inverse(const Quaternionf* rotation, Quaternionf* result);
void Quaternion_CUSTOM_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation, Vector3f* result);
void Quaternion_CUSTOM_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler, Quaternionf* result);
void Matrix4x4_CUSTOM_INTERNAL_CALL_Inverse(const Matrix4x4f* m, Matrix4x4f* result);
void Matrix4x4_CUSTOM_INTERNAL_CALL_Transpose(const Matrix4x4f* m, Matrix4x4f* result);
bool Matrix4x4_CUSTOM_INTERNAL_CALL_Invert(const Matrix4x4f* in, Matrix4x4f* dest);
bool Matrix4x4_Get_Custom_PropIsIdentity(const Matrix4x4f* self);
void Matrix4x4_CUSTOM_INTERNAL_CALL_TRS(const Vector3f* pos, const Quaternionf* q, const Vector3f* s,
                                        Matrix4x4f* result);
void Matrix4x4_CUSTOM_Ortho(float left, float right, float bottom, float top, float zNear, float zFar,
                            Matrix4x4f* result);
void Matrix4x4_CUSTOM_Perspective(float fov, float aspect, float zNear, float zFar, Matrix4x4f* result);
bool Bounds_CUSTOM_INTERNAL_CALL_Internal_Contains(const AABB* m, const Vector3f* point);
float Bounds_CUSTOM_INTERNAL_CALL_Internal_SqrDistance(const AABB* m, const Vector3f* point);
bool Bounds_CUSTOM_INTERNAL_CALL_Internal_IntersectRay(const Ray* ray, const AABB* bounds, float* distance);

// AnimationCurve::Init: a new engine curve (no keys, both wraps clamp) in `self`'s m_Ptr, held by
// the table below; a non-null `keys` (Keyframe[]) becomes its keys, copied and sorted by time.
void AnimationCurve_CUSTOM_Init(BraskObject* self, BraskArray* keys);
// AnimationCurve::Cleanup: frees the engine curve, if any, and clears m_Ptr.
void AnimationCurve_CUSTOM_Cleanup(BraskObject* self);
// AnimationCurve::Evaluate: the engine curve's value at `time`; a null `self` or an m_Ptr of 0
// raises System.NullReferenceException "GetRef".
float AnimationCurve_CUSTOM_Evaluate(BraskObject* self, float time);
// Replaces the keys of `self`'s engine curve (made when it has none) with copies of `keys`' elements
// sorted by time; a null array leaves no keys.
void AnimationCurve_SetKeys(BraskObject* self, BraskArray* keys);

// AnimationCurve::Init with a key set many script curves start with (a tween's straight line, a
// card move's two keys): `self` points at one engine curve of exactly these keys, made once for the
// run and never freed, instead of making its own (no allocation per script curve). Copy-on-write:
// the first change through `self` (keys set, a serialized read into it, Init again) gives it its
// own curve first, so a change never reaches the other holders. More than 4 keys, or a key set
// past the first 16 shared ones, makes an own curve as Init does.
void AnimationCurve_InitShared(BraskObject* self, const KeyframeTpl<float>* keys, int count);
// The engine curve to change through `self`: its own one, copied from the shared one first; one
// made when it has none.
AnimationCurveTpl<float>* AnimationCurve_ForWriting(BraskObject* self);
// Whether `self` points at a shared engine curve.
bool AnimationCurve_IsShared(BraskObject* self);
// `self` takes the keys and wrap modes of `curve`: a shared engine curve that holds exactly these
// is kept as it is; else they are copied into `self`'s own curve (made or copied from the shared
// one first, as AnimationCurve_ForWriting does), whose key storage serves again when it has room.
void AnimationCurve_Assign(BraskObject* self, const AnimationCurveTpl<float>& curve);

// The script curves holding an engine curve. A script curve lives in the collector's heap, and one
// still alive when the process ends is never finalized: this table owns the engine curves from the
// native side. Freeing what it holds clears every holder's m_Ptr (the holders of a shared curve's
// too; the shared curve itself stays); it runs when the process exits.
void FreeHeldAnimationCurves();
size_t HeldAnimationCurveCount();

void RegisterMathInternalCalls();
