/*
 * Native bodies of the script math types and of AnimationCurve. The math calls keep no state: they
 * read their arguments through pointers and write the result last. Curves do keep state: the
 * pointer field of a script curve leads either to an engine curve it owns or to one from a small
 * table of shared curves, and HeldCurves records which. Shared curves must not be changed through
 * a holder, so changes to an existing curve go through AnimationCurve_ForWriting, which first
 * gives a sharer its own copy. One mutex guards the holder sets and the shared table.
 */
#include "scripting-api/bindings/MathBindings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include <sparsehash/dense_hash_set>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LogAssert.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingArrays.h"
#include "scripting-api/bindings/ScriptingObjects.h"

static_assert(sizeof(Vector3f) == 12 && sizeof(Quaternionf) == 16 && sizeof(Matrix4x4f) == 64 && sizeof(AABB) == 24 &&
                  sizeof(Ray) == 24,
              "the value types' script layouts are the engine's math types");

// A NaN fails both comparisons and is returned unchanged.
static float ClampUnit(float t)
{
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

// A t outside 0 to 1 does not extrapolate: 1.5 acts as 1 and -2 as 0.
void Vector3_CUSTOM_INTERNAL_CALL_Slerp(const Vector3f* from, const Vector3f* to, float t, Vector3f* result)
{
    *result = Slerp(*from, *to, ClampUnit(t));
}

void Quaternion_CUSTOM_INTERNAL_CALL_AngleAxis(float angle, const Vector3f* axis, Quaternionf* result)
{
    const float length = Magnitude(*axis);
    // An axis this short has no usable direction and would make the division below blow up, so the
    // result is the identity rotation.
    if (length <= 1e-6f)
    {
        *result = Quaternionf(0, 0, 0, 1);
        return;
    }
    // Half the angle in radians: 180 degrees gives pi / 2.
    const float half = ((angle / 360.0f) * 2.0f) * 3.14159265358979323846f * 0.5f;
    // Dividing by the length here saves normalising the axis. For 180 degrees about (0, 0, 2), s
    // is 1 / 2, so z becomes 2 * 0.5 = 1 and w about 0.
    const float s = std::sin(half) / length;
    *result = Quaternionf(axis->x * s, axis->y * s, axis->z * s, std::cos(half));
}

void Quaternion_CUSTOM_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* upwards, Quaternionf* result)
{
    Quaternionf q(0, 0, 0, 1);
    // When no rotation comes out of the two vectors, upwards is dropped and forward alone decides,
    // provided it is long enough to have a direction.
    if (!LookRotationToQuaternion(*forward, *upwards, &q))
    {
        const float length = Magnitude(*forward);
        if (length > 1e-5f)
        {
            Matrix3x3f m;
            // Turns the z axis onto forward. The division makes forward a unit vector, like the z
            // axis it is paired with.
            m.SetFromToRotation(Vector3f(0, 0, 1), *forward / length);
            MatrixToQuaternion(m, q);
        }
        else
        {
            // The failed call above was given q to write to, so the identity is set again rather
            // than assumed.
            q = Quaternionf(0, 0, 0, 1);
            DebugStringToFile("Look rotation viewing vector is zero", 0, "", __LINE__, kLog);
        }
    }
    *result = q;
}

void Quaternion_CUSTOM_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t, Quaternionf* result)
{
    *result = Slerp(*from, *to, ClampUnit(t));
}

void Quaternion_CUSTOM_INTERNAL_CALL_Inverse(const Quaternionf* rotation, Quaternionf* result)
{
    *result = Inverse(*rotation);
}

void Quaternion_CUSTOM_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation, Vector3f* result)
{
    // Scaled to unit length before the conversion. A quaternion of nearly no length, such as the
    // all-zero default of a script struct, counts as the identity instead of being divided by
    // almost zero.
    const float length = Magnitude(*rotation);
    const Quaternionf q = length < 1e-5f ? Quaternionf(0, 0, 0, 1) : *rotation / length;
    *result = QuaternionToEuler(q);
}

void Quaternion_CUSTOM_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler, Quaternionf* result)
{
    *result = EulerToQuaternion(*euler);
}

void Matrix4x4_CUSTOM_INTERNAL_CALL_Inverse(const Matrix4x4f* m, Matrix4x4f* result)
{
    // Worked out in a local, so m and result may be the same matrix. A matrix that cannot be
    // inverted gives all zeros with no other sign; the Invert body below also returns whether it
    // worked.
    Matrix4x4f copy = *m;
    if (!InvertMatrix4x4_Full(m->m_Data, copy.m_Data))
        copy.SetZero();
    *result = copy;
}

void Matrix4x4_CUSTOM_INTERNAL_CALL_Transpose(const Matrix4x4f* m, Matrix4x4f* result)
{
    // The local copy is what gets transposed, so the source stays as it was unless result points
    // to it.
    Matrix4x4f copy = *m;
    copy.Transpose();
    *result = copy;
}

bool Matrix4x4_CUSTOM_INTERNAL_CALL_Invert(const Matrix4x4f* in, Matrix4x4f* dest)
{
    Matrix4x4f out;
    const bool ok = InvertMatrix4x4_Full(in->m_Data, out.m_Data);
    // dest is written on failure too, with zeros, so a caller that ignores the return value never
    // sees a half-finished inverse.
    if (!ok)
        out.SetZero();
    *dest = out;
    return ok;
}

bool Matrix4x4_Get_Custom_PropIsIdentity(const Matrix4x4f* self)
{
    // Compared with a tolerance, so a matrix slightly off through float rounding can still count
    // as identity.
    return self->IsIdentity(1e-5f);
}

void Matrix4x4_CUSTOM_INTERNAL_CALL_TRS(const Vector3f* pos, const Quaternionf* q, const Vector3f* s,
                                        Matrix4x4f* result)
{
    Matrix4x4f m;
    m.SetTRS(*pos, *q, *s);
    *result = m;
}

void Matrix4x4_CUSTOM_Ortho(float left, float right, float bottom, float top, float zNear, float zFar,
                            Matrix4x4f* result)
{
    Matrix4x4f m;
    m.SetOrtho(left, right, bottom, top, zNear, zFar);
    *result = m;
}

void Matrix4x4_CUSTOM_Perspective(float fov, float aspect, float zNear, float zFar, Matrix4x4f* result)
{
    Matrix4x4f m;
    m.SetPerspective(fov, aspect, zNear, zFar);
    *result = m;
}

bool Bounds_CUSTOM_INTERNAL_CALL_Internal_Contains(const AABB* m, const Vector3f* point)
{
    return m->IsInside(*point);
}

float Bounds_CUSTOM_INTERNAL_CALL_Internal_SqrDistance(const AABB* m, const Vector3f* point)
{
    return CalculateSqrDistance(*point, *m);
}

bool Bounds_CUSTOM_INTERNAL_CALL_Internal_IntersectRay(const Ray* ray, const AABB* bounds, float* distance)
{
    return IntersectRayAABB(*ray, *bounds, distance);
}

// ---- AnimationCurve ----

// A script Keyframe is the engine's float key: time, value, in slope, out slope.
static_assert(sizeof(KeyframeTpl<float>) == 16 && offsetof(KeyframeTpl<float>, time) == 0 &&
                  offsetof(KeyframeTpl<float>, value) == 4 && offsetof(KeyframeTpl<float>, inSlope) == 8 &&
                  offsetof(KeyframeTpl<float>, outSlope) == 12,
              "a script keyframe is copied as the engine's float key");

namespace
{
using CurveField = ScriptingObjectWithIntPtrField<AnimationCurve>;

// Which script curves hold an engine curve, and how. An object sits in owners when its curve is to
// be deleted with it, or in sharers when it points into s_Shared; moving from one set to the other
// goes through the functions below.
struct HeldCurves
{
    HeldCurves()
    {
        // dense_hash_set needs an empty key before its first insert and a deleted key before its
        // first erase, and neither may ever be inserted. Null is turned away by the callers, and
        // no object lives at address 1.
        sharers.set_empty_key(nullptr);
        sharers.set_deleted_key(reinterpret_cast<BraskObject*>(uintptr_t(1)));
    }
    // Not recursive: MakeCurve and AnimationCurve_IsShared lock it themselves, so they must be
    // called with it released. It also guards s_Shared and s_SharedCount.
    std::mutex mutex;
    std::unordered_set<BraskObject*> owners;
    // The holders of shared curves: open addressing, so a new holder makes no allocation once the
    // table has grown to the number alive.
    google::dense_hash_set<BraskObject*> sharers;
};
// Never destroyed: a script curve used during the process's exit still finds it.
HeldCurves& Held()
{
    static HeldCurves* s_Held = new HeldCurves();
    return *s_Held;
}
// Frees what the table holds when the process exits (made with the program's other statics).
struct FreeHeldCurvesAtExit
{
    ~FreeHeldCurvesAtExit() { FreeHeldAnimationCurves(); }
} s_FreeAtExit;

// Gives self a new, empty curve of its own. The old field value is overwritten, not freed, so
// callers first clean up, or know that the field is null or points to a shared curve.
AnimationCurve& MakeCurve(BraskObject* self)
{
    auto* curve = new AnimationCurve();
    CurveField(self).SetPtr(curve);
    HeldCurves& held = Held();
    std::lock_guard<std::mutex> lock(held.mutex);
    held.owners.insert(self);
    return *curve;
}

// Replaces all keys of the curve. count must not be negative, keys may be null only when count is
// 0, and keys must not point into the curve's own storage, which the resize may move.
void StoreSortedKeys(AnimationCurve& curve, const KeyframeTpl<float>* keys, int count)
{
    AnimationCurve::KeyframeContainer& stored = curve.GetKeys();
    stored.resize_uninitialized(size_t(count));
    if (count > 0)
        std::memcpy(static_cast<void*>(stored.data()), keys, size_t(count) * sizeof(KeyframeTpl<float>));
    curve.InvalidateCache();
    // Keys of one time both stay; their order between them is whatever the sort leaves.
    std::sort(stored.begin(), stored.end(),
              [](const KeyframeTpl<float>& a, const KeyframeTpl<float>& b) { return a.time < b.time; });
    // The sort moved keys after the first invalidation, so anything cached is dropped again.
    curve.InvalidateCache();
}

// The shared engine curves, each with the keys it was asked for (compared bytewise, so -0 and 0
// or NaN keys never match another set by accident).
struct SharedCurve
{
    // Longer key sets are not shared; AnimationCurve_InitShared gives them a curve of their own.
    static constexpr int kMaxKeys = 4;
    KeyframeTpl<float> keys[kMaxKeys];
    int count;
    AnimationCurve* curve;
};
// Entries are never removed or replaced, so a shared curve's pointer stays valid for the rest of
// the process, even after its last holder is gone.
constexpr int kMaxSharedCurves = 16;
SharedCurve s_Shared[kMaxSharedCurves];
int s_SharedCount = 0;

// Held().mutex is held. Null past the table's size.
AnimationCurve* SharedCurveOf(const KeyframeTpl<float>* keys, int count)
{
    // The keys are compared in the order the caller gave, before sorting, so the same keys in
    // another order take a second entry. With a count of 0 there is nothing to compare, and all
    // empty curves share one entry.
    const size_t bytes = size_t(count) * sizeof(KeyframeTpl<float>);
    for (int i = 0; i < s_SharedCount; ++i)
        if (s_Shared[i].count == count && (bytes == 0 || std::memcmp(s_Shared[i].keys, keys, bytes) == 0))
            return s_Shared[i].curve;
    // With the 16 entries in use, sets already in the table are still found above; a new one gets
    // null, and the caller makes an owned curve.
    if (s_SharedCount == kMaxSharedCurves)
        return nullptr;
    SharedCurve& shared = s_Shared[s_SharedCount++];
    if (bytes > 0)
        std::memcpy(static_cast<void*>(shared.keys), keys, bytes);
    shared.count = count;
    shared.curve = new AnimationCurve();
    StoreSortedKeys(*shared.curve, keys, count);
    return shared.curve;
}
} // namespace

void AnimationCurve_CUSTOM_Init(BraskObject* self, BraskArray* keys)
{
    if (self == nullptr)
        return;
    // A curve constructed twice gives up its first engine curve rather than leaking it.
    AnimationCurve_CUSTOM_Cleanup(self);
    // Made even when keys is null, so a constructed curve has an engine curve behind it, if an
    // empty one.
    MakeCurve(self);
    if (keys != nullptr)
        AnimationCurve_SetKeys(self, keys);
}

// Initialises self from a few constant keys without a new engine curve where possible. Two script
// curves asked for with the same two keys point to one engine curve until one of them is written
// to; five keys, or a full table, give an owned curve at once.
void AnimationCurve_InitShared(BraskObject* self, const KeyframeTpl<float>* keys, int count)
{
    if (self == nullptr)
        return;
    AnimationCurve_CUSTOM_Cleanup(self);
    if (count >= 0 && count <= SharedCurve::kMaxKeys)
    {
        HeldCurves& held = Held();
        std::lock_guard<std::mutex> lock(held.mutex);
        if (AnimationCurve* shared = SharedCurveOf(keys, count))
        {
            CurveField(self).SetPtr(shared);
            held.sharers.insert(self);
            return;
        }
    }
    // Outside the block above because MakeCurve takes the same mutex.
    StoreSortedKeys(MakeCurve(self), keys, count);
}

bool AnimationCurve_IsShared(BraskObject* self)
{
    if (self == nullptr)
        return false;
    HeldCurves& held = Held();
    std::lock_guard<std::mutex> lock(held.mutex);
    return held.sharers.count(self) != 0;
}

void AnimationCurve_Assign(BraskObject* self, const AnimationCurve& curve)
{
    if (self == nullptr)
        return;
    // Assigning a sharer what it already holds keeps it sharing and allocates nothing. An owner
    // skips the comparison and is simply overwritten.
    if (AnimationCurve* current = CurveField(self).GetPtr(); current != nullptr && AnimationCurve_IsShared(self))
    {
        // Compared bytewise, as the shared curves are looked up.
        const AnimationCurve::KeyframeContainer& keys = curve.GetKeys();
        const AnimationCurve::KeyframeContainer& held = current->GetKeys();
        // The wrap modes are part of the match: equal keys with another pre or post infinity still
        // need a separate curve.
        if (keys.size() == held.size() && current->GetPreInfinity() == curve.GetPreInfinity() &&
            current->GetPostInfinity() == curve.GetPostInfinity() &&
            (keys.empty() || std::memcmp(keys.data(), held.data(), keys.size() * sizeof(KeyframeTpl<float>)) == 0))
            return;
    }
    *AnimationCurve_ForWriting(self) = curve;
}

// The curve of self, ready to be changed without affecting another script curve: an owned one is
// returned as it is, a shared one is replaced by a copy, and a missing one is created empty. A
// pointer read from the field earlier may therefore no longer be the one in use.
AnimationCurve* AnimationCurve_ForWriting(BraskObject* self)
{
    if (self == nullptr)
        return nullptr;
    CurveField field(self);
    AnimationCurve* current = field.GetPtr();
    if (current == nullptr)
        return &MakeCurve(self);
    {
        HeldCurves& held = Held();
        std::lock_guard<std::mutex> lock(held.mutex);
        // Nothing erased means self was no sharer, so current is its own. Otherwise self has left
        // the set here, before MakeCurve enters it as an owner.
        if (held.sharers.erase(self) == 0)
            return current;
    }
    // The shared curve is copied, keys and wraps alike; the shared one is left as it was.
    AnimationCurve& own = MakeCurve(self);
    // current was read before MakeCurve replaced the field, and it is still alive because shared
    // curves are not deleted.
    own = *current;
    return &own;
}

void AnimationCurve_CUSTOM_Cleanup(BraskObject* self)
{
    if (self == nullptr)
        return;
    CurveField field(self);
    // Makes a second cleanup harmless, as after an explicit one or after FreeHeldAnimationCurves.
    if (field.GetPtr() == nullptr)
        return;
    {
        HeldCurves& held = Held();
        std::lock_guard<std::mutex> lock(held.mutex);
        // A sharer only lets go of the pointer; deleting the curve would pull it from under the
        // other holders and the table.
        if (held.sharers.erase(self) != 0)
        {
            field.SetPtr(nullptr);
            return;
        }
        // Taken out of owners before the delete below, so FreeHeldAnimationCurves cannot find the
        // curve and delete it a second time.
        held.owners.erase(self);
    }
    delete field.GetPtr();
    field.SetPtr(nullptr);
}

float AnimationCurve_CUSTOM_Evaluate(BraskObject* self, float time)
{
    // Evaluating sets no keys, so a shared curve is used directly, without the copy that
    // ForWriting would make.
    return CurveField(self).GetReference().Evaluate(time);
}

void AnimationCurve_SetKeys(BraskObject* self, BraskArray* keys)
{
    if (self == nullptr)
        return;
    // A sharer gets its own curve first; its copied keys are then replaced below, while the copied
    // wrap modes stay.
    AnimationCurve& curve = *AnimationCurve_ForWriting(self);
    const int count = keys != nullptr ? GetScriptingArraySize(keys) : 0;
    // An empty array has no element 0 to point at, so null goes along with the count of 0, and a
    // null or empty array clears the curve.
    const void* first = count > 0 ? scripting_array_element_ptr(keys, 0, sizeof(KeyframeTpl<float>)) : nullptr;
    StoreSortedKeys(curve, static_cast<const KeyframeTpl<float>*>(first), count);
}

// Deletes the owned curves and empties the field of every holder. It writes into the script
// objects, so their memory must still be there. The curves in s_Shared stay, and new script curves
// can be made afterwards.
void FreeHeldAnimationCurves()
{
    HeldCurves& held = Held();
    std::lock_guard<std::mutex> lock(held.mutex);
    for (BraskObject* owner : held.owners)
    {
        CurveField field(owner);
        delete field.GetPtr();
        field.SetPtr(nullptr);
    }
    held.owners.clear();
    for (BraskObject* sharer : held.sharers)
        CurveField(sharer).SetPtr(nullptr);
    held.sharers.clear();
}

size_t HeldAnimationCurveCount()
{
    HeldCurves& held = Held();
    std::lock_guard<std::mutex> lock(held.mutex);
    // Counts script holders, not engine curves: two owners and three sharers of one curve give 5.
    return held.owners.size() + held.sharers.size();
}

// Ties each script method name to its body. The cast to const void* drops the parameter types, so
// the compiler cannot notice a body whose parameters differ from the script side's declaration;
// the two have to be changed together.
void RegisterMathInternalCalls()
{
    InternalCalls::Add("KestoEngine.AnimationCurve::Init", (const void*)&AnimationCurve_CUSTOM_Init);
    InternalCalls::Add("KestoEngine.AnimationCurve::Cleanup", (const void*)&AnimationCurve_CUSTOM_Cleanup);
    InternalCalls::Add("KestoEngine.AnimationCurve::Evaluate", (const void*)&AnimationCurve_CUSTOM_Evaluate);
    InternalCalls::Add("KestoEngine.Vector3::INTERNAL_CALL_Slerp", (const void*)&Vector3_CUSTOM_INTERNAL_CALL_Slerp);
    InternalCalls::Add("KestoEngine.Quaternion::INTERNAL_CALL_AngleAxis",
                       (const void*)&Quaternion_CUSTOM_INTERNAL_CALL_AngleAxis);
    InternalCalls::Add("KestoEngine.Quaternion::INTERNAL_CALL_LookRotation",
                       (const void*)&Quaternion_CUSTOM_INTERNAL_CALL_LookRotation);
    InternalCalls::Add("KestoEngine.Quaternion::INTERNAL_CALL_Slerp",
                       (const void*)&Quaternion_CUSTOM_INTERNAL_CALL_Slerp);
    InternalCalls::Add("KestoEngine.Quaternion::INTERNAL_CALL_Inverse",
                       (const void*)&Quaternion_CUSTOM_INTERNAL_CALL_Inverse);
    InternalCalls::Add("KestoEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad",
                       (const void*)&Quaternion_CUSTOM_INTERNAL_CALL_Internal_ToEulerRad);
    InternalCalls::Add("KestoEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
                       (const void*)&Quaternion_CUSTOM_INTERNAL_CALL_Internal_FromEulerRad);
    InternalCalls::Add("KestoEngine.Matrix4x4::INTERNAL_CALL_Inverse",
                       (const void*)&Matrix4x4_CUSTOM_INTERNAL_CALL_Inverse);
    InternalCalls::Add("KestoEngine.Matrix4x4::INTERNAL_CALL_Transpose",
                       (const void*)&Matrix4x4_CUSTOM_INTERNAL_CALL_Transpose);
    InternalCalls::Add("KestoEngine.Matrix4x4::INTERNAL_CALL_Invert",
                       (const void*)&Matrix4x4_CUSTOM_INTERNAL_CALL_Invert);
    InternalCalls::Add("KestoEngine.Matrix4x4::get_isIdentity", (const void*)&Matrix4x4_Get_Custom_PropIsIdentity);
    InternalCalls::Add("KestoEngine.Matrix4x4::INTERNAL_CALL_TRS", (const void*)&Matrix4x4_CUSTOM_INTERNAL_CALL_TRS);
    InternalCalls::Add("KestoEngine.Matrix4x4::Ortho", (const void*)&Matrix4x4_CUSTOM_Ortho);
    InternalCalls::Add("KestoEngine.Matrix4x4::Perspective", (const void*)&Matrix4x4_CUSTOM_Perspective);
    InternalCalls::Add("KestoEngine.Bounds::INTERNAL_CALL_Internal_Contains",
                       (const void*)&Bounds_CUSTOM_INTERNAL_CALL_Internal_Contains);
    InternalCalls::Add("KestoEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance",
                       (const void*)&Bounds_CUSTOM_INTERNAL_CALL_Internal_SqrDistance);
    InternalCalls::Add("KestoEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay",
                       (const void*)&Bounds_CUSTOM_INTERNAL_CALL_Internal_IntersectRay);
}
