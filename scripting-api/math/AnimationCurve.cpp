/*
 * Bridges script curves to engine curves: each operation reaches the engine curve through m_Ptr,
 * held as an integer, and either calls a native body or reads the engine curve in place. New
 * allocates the object and runs the constructor by hand, so the native init has run before the
 * caller gets the curve. Reads of keys and length pass through EngineCurve, which makes a missing
 * engine curve first, while Evaluate goes straight to its native body without that step.
 */
#include "scripting-api/math/AnimationCurve.h"

#include "Runtime/Math/AnimationCurve.h"         // the engine curve the script one owns
#include "scripting-api/bindings/MathBindings.h" // the curve's native bodies

namespace KestoEngine
{
namespace
{
// The engine curve, an empty one made first when the script curve has none.
::AnimationCurve& EngineCurve(AnimationCurve* curve)
{
    // Init has to leave m_Ptr non-zero, because the return below dereferences it without a second
    // check. Even a plain read such as get_length can therefore change the script object.
    if (curve->m_Ptr == 0)
        AnimationCurve_CUSTOM_Init(curve, nullptr);
    return *reinterpret_cast<::AnimationCurve*>(curve->m_Ptr);
}
} // namespace

AnimationCurve* AnimationCurve::New(KeyArray* keys)
{
    AnimationCurve* curve = brask::NewObject<AnimationCurve>();
    curve->Ctor(keys);
    return curve;
}

AnimationCurve* AnimationCurve::NewShared(const Keyframe* keys, int32_t count)
{
    // The keys are handed to the engine by a cast, not converted, so both types need the same size
    // and field order. This assertion covers only the size.
    static_assert(sizeof(Keyframe) == sizeof(KeyframeTpl<float>), "a script key is the engine's float key");
    AnimationCurve* curve = brask::NewObject<AnimationCurve>();
    AnimationCurve_InitShared(curve, reinterpret_cast<const KeyframeTpl<float>*>(keys), count);
    return curve;
}

void AnimationCurve::Ctor(KeyArray* keys)
{
    AnimationCurve_CUSTOM_Init(this, keys);
}

void AnimationCurve::Ctor()
{
    AnimationCurve_CUSTOM_Init(this, nullptr);
}

float AnimationCurve::Evaluate(float time)
{
    return AnimationCurve_CUSTOM_Evaluate(this, time);
}

// The array is filled field by field from the engine keys, slopes becoming tangents. Editing it
// leaves the curve as it was until the array is passed to set_keys.
AnimationCurve::KeyArray* AnimationCurve::get_keys()
{
    const ::AnimationCurve& curve = EngineCurve(this);
    KeyArray* keys = KeyArray::New(static_cast<uintptr_t>(curve.GetKeyCount()));
    for (int i = 0; i < curve.GetKeyCount(); ++i)
    {
        const ::AnimationCurve::Keyframe& k = curve.GetKey(i);
        keys->Data()[i] = Keyframe(k.time, k.value, k.inSlope, k.outSlope);
    }
    return keys;
}

void AnimationCurve::set_keys(KeyArray* keys)
{
    AnimationCurve_SetKeys(this, keys);
}

int32_t AnimationCurve::get_length()
{
    return EngineCurve(this).GetKeyCount();
}

bool AnimationCurve::HasKeys(const Keyframe* keys, int32_t count)
{
    const ::AnimationCurve& curve = EngineCurve(this);
    // Comparing counts first keeps the loop within the engine's keys, and means `keys` is not read
    // when both counts are 0.
    if (curve.GetKeyCount() != count)
        return false;
    for (int i = 0; i < count; ++i)
    {
        const ::AnimationCurve::Keyframe& k = curve.GetKey(i);
        // Exact float comparison without a tolerance: a key with a NaN field never matches, and 0
        // matches -0.
        if (k.time != keys[i].m_Time || k.value != keys[i].m_Value || k.inSlope != keys[i].m_InTangent ||
            k.outSlope != keys[i].m_OutTangent)
            return false;
    }
    return true;
}

void AnimationCurve::Finalize()
{
    AnimationCurve_CUSTOM_Cleanup(this);
}

void Keyframe::Register(brask::ClassBuilder<Keyframe>& c)
{
    c.Name("KestoEngine", "Keyframe", brask::kEngineImage)
        .Field("m_Time", &Keyframe::m_Time, BRASK_FIELD_PRIVATE)
        .Field("m_Value", &Keyframe::m_Value, BRASK_FIELD_PRIVATE)
        .Field("m_InTangent", &Keyframe::m_InTangent, BRASK_FIELD_PRIVATE)
        .Field("m_OutTangent", &Keyframe::m_OutTangent, BRASK_FIELD_PRIVATE);
}

void AnimationCurve::Register(brask::ClassBuilder<AnimationCurve>& c)
{
    c.Name("KestoEngine", "AnimationCurve", brask::kEngineImage)
        .Field("m_Ptr", &AnimationCurve::m_Ptr, BRASK_FIELD_PRIVATE)
        .Constructor(brask::Overload<void(KeyArray*)>(&AnimationCurve::Ctor))
        .Constructor(brask::Overload<void()>(&AnimationCurve::Ctor))
        .Method("Evaluate", &AnimationCurve::Evaluate)
        .Method("get_keys", &AnimationCurve::get_keys)
        .Method("set_keys", &AnimationCurve::set_keys)
        .Method("get_length", &AnimationCurve::get_length)
        .Finalizer(&AnimationCurve::Finalize);
}
} // namespace KestoEngine
