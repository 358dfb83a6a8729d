/*
 * Implements the parts of the vector and math types that need the script runtime or the engine, or
 * are too long to inline. The helpers in detail raise index errors and open boxed values for the
 * types' Equals methods. Array Min and Max, SmoothDamp and the indexers are computed locally,
 * while Slerp is handed to an engine routine. Text output and class registration complete the four
 * types.
 */
#include "scripting-api/math/Vector.h"

#include "Runtime/Math/Vector3.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingFormat.h"

namespace KestoEngine
{
namespace detail
{
void RaiseIndexOutOfRange(const char* message)
{
    // Control does not come back from here; the indexers depend on that, as they have no return
    // value after calling it.
    brask::RaiseByName("System", "IndexOutOfRangeException", message);
}

const void* UnboxIf(brask::Object* object, BraskClass* klass)
{
    // The class must match exactly. The null test comes first because GetClass() is called on the
    // object, and callers read the null result as "not equal".
    if (object == nullptr || object->GetClass() != klass)
        return nullptr;
    return brask_object_unbox(object);
}
} // namespace detail

float Mathf::Min(brask::Array<float>* values)
{
    // Has to precede Length(), which needs a real array.
    if (values == nullptr)
        brask::RaiseNullReference();
    const uintptr_t n = values->Length();
    if (n == 0)
        return 0.0f;
    // Starts from the first element, so no made-up starting value can win. A NaN in that slot
    // stays the result, since no comparison with it succeeds, while later NaNs are skipped.
    float result = values->Data()[0];
    for (uintptr_t i = 1; i < n; ++i)
        if (values->Data()[i] < result)
            result = values->Data()[i];
    return result;
}

float Mathf::Max(brask::Array<float>* values)
{
    if (values == nullptr)
        brask::RaiseNullReference();
    const uintptr_t n = values->Length();
    if (n == 0)
        return 0.0f;
    // Starting from an element instead of 0 matters for negative data: {-3, -1} gives -1.
    float result = values->Data()[0];
    for (uintptr_t i = 1; i < n; ++i)
        if (values->Data()[i] > result)
            result = values->Data()[i];
    return result;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    // Keeps the divisor of the next line at 0.0001 or more when the caller passes zero or a
    // negative time.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of e to the power -x, used as the decay over this step. For
    // smoothTime 1 and deltaTime 0.1, x is 0.2 and exp about 0.819.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Saved because target is moved below, while the overshoot test needs the real one.
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits how far away the goal may appear, which bounds the speed. The goal is then moved so
    // that current - target equals the limited change.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    // temp must be computed from the old velocity before this line replaces it. Going from 0 to 10
    // at rest with smoothTime 1, deltaTime 0.1 and a high maxSpeed, temp is -2, the velocity
    // becomes about 3.28 and the output about 0.17.
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the output has passed the real target from either side. It is then set onto the
    // target, so the value does not swing past.
    if ((originalTarget - current > 0.0f) == (output > originalTarget))
    {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

// The read-only indexers share the writable ones' bounds check and message; nothing is written
// through the reference.
float Vector2::operator[](int index) const
{
    return const_cast<Vector2&>(*this)[index];
}
float& Vector2::operator[](int index)
{
    if (index == 0)
        return x;
    if (index == 1)
        return y;
    // Any other index ends here, negative ones included.
    detail::RaiseIndexOutOfRange("Invalid Vector2 index!");
}
float Vector3::operator[](int index) const
{
    return const_cast<Vector3&>(*this)[index];
}
float& Vector3::operator[](int index)
{
    if (index == 0)
        return x;
    if (index == 1)
        return y;
    if (index == 2)
        return z;
    detail::RaiseIndexOutOfRange("Invalid Vector3 index!");
}
float Vector4::operator[](int index) const
{
    return const_cast<Vector4&>(*this)[index];
}
float& Vector4::operator[](int index)
{
    switch (index)
    {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: detail::RaiseIndexOutOfRange("Invalid Vector4 index!");
    }
}

Vector3 Vector3::Slerp(Vector3 from, Vector3 to, float t)
{
    using Body = void (*)(const Vector3f*, const Vector3f*, float, Vector3f*);
    static ICallSlot<Body> slot{
        nullptr, "KestoEngine.Vector3::INTERNAL_CALL_Slerp(KestoEngine.Vector3&,KestoEngine.Vector3&,single)"};
    // Filled in by the engine through the last pointer. The casts need Vector3 to match the engine
    // vector's layout.
    Vector3 result;
    slot.Get()(reinterpret_cast<const Vector3f*>(&from), reinterpret_cast<const Vector3f*>(&to), t,
               reinterpret_cast<Vector3f*>(&result));
    return result;
}

std::string Vector2::ToString() const
{
    return FormatValues("({0:F1}, {1:F1})", x, y);
}
std::string Vector3::ToString() const
{
    return FormatValues("({0:F1}, {1:F1}, {2:F1})", x, y, z);
}
std::string Vector3::ToString(std::string_view format) const
{
    // Each component is formatted with the caller's format first, and the finished texts are then
    // joined, so the format applies to the numbers and not to the brackets.
    const std::string sx = FormatSingle(x, format), sy = FormatSingle(y, format), sz = FormatSingle(z, format);
    return FormatValues("({0}, {1}, {2})", std::string_view(sx), std::string_view(sy), std::string_view(sz));
}
std::string Vector4::ToString() const
{
    // One decimal per component: (1, 2, 3, 4) prints as (1.0, 2.0, 3.0, 4.0).
    return FormatValues("({0:F1}, {1:F1}, {2:F1}, {3:F1})", x, y, z, w);
}

void Mathf::Register(brask::ClassBuilder<Mathf>& c)
{
    // No fields to register: Mathf has only constants and static functions.
    c.Name("KestoEngine", "Mathf", brask::kEngineImage);
}
void Vector2::Register(brask::ClassBuilder<Vector2>& c)
{
    c.Name("KestoEngine", "Vector2", brask::kEngineImage).Field("x", &Vector2::x).Field("y", &Vector2::y);
}
void Vector3::Register(brask::ClassBuilder<Vector3>& c)
{
    c.Name("KestoEngine", "Vector3", brask::kEngineImage)
        .Field("x", &Vector3::x)
        .Field("y", &Vector3::y)
        .Field("z", &Vector3::z);
}
void Vector4::Register(brask::ClassBuilder<Vector4>& c)
{
    c.Name("KestoEngine", "Vector4", brask::kEngineImage)
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w);
}
} // namespace KestoEngine
