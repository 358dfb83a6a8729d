#include "scripting-api/math/AnimationCurve.h"

#include "Runtime/Math/AnimationCurve.h" // the engine curve the script one owns

namespace KestoEngine
{
namespace
{
// The engine curve of the keys, for one evaluation: the script curve holds no native memory, so
// nothing is left behind when the collector drops it.
void FillEngineCurve(::AnimationCurve& curve, AnimationCurve::KeyArray* keys)
{
    for (uintptr_t i = 0; keys != nullptr && i < keys->Length(); ++i)
    {
        const Keyframe& k = keys->Data()[i];
        ::AnimationCurve::Keyframe key(k.m_Time, k.m_Value);
        key.inSlope = k.m_InTangent;
        key.outSlope = k.m_OutTangent;
        curve.AddKey(key);
    }
}
} // namespace

AnimationCurve* AnimationCurve::New(KeyArray* keys)
{
    AnimationCurve* curve = brask::NewObject<AnimationCurve>();
    curve->Ctor(keys);
    return curve;
}

void AnimationCurve::Ctor(KeyArray* keys)
{
    set_keys(keys);
}

float AnimationCurve::Evaluate(float time)
{
    if (m_Keys == nullptr || m_Keys->Length() == 0)
        return 0.0f;
    ::AnimationCurve curve;
    FillEngineCurve(curve, m_Keys.Get());
    return curve.Evaluate(time);
}

AnimationCurve::KeyArray* AnimationCurve::get_keys()
{
    const uintptr_t count = m_Keys != nullptr ? m_Keys->Length() : 0;
    KeyArray* keys = KeyArray::New(count);
    for (uintptr_t i = 0; i < count; ++i)
        keys->Data()[i] = m_Keys->Data()[i];
    return keys;
}

void AnimationCurve::set_keys(KeyArray* keys)
{
    // Sorted by time, a repeated time keeping its first key, as the engine curve adds them.
    ::AnimationCurve curve;
    FillEngineCurve(curve, keys);
    KeyArray* sorted = KeyArray::New(static_cast<uintptr_t>(curve.GetKeyCount()));
    for (int i = 0; i < curve.GetKeyCount(); ++i)
    {
        const ::AnimationCurve::Keyframe& k = curve.GetKey(i);
        sorted->Data()[i] = Keyframe(k.time, k.value, k.inSlope, k.outSlope);
    }
    m_Keys = sorted;
}

int32_t AnimationCurve::get_length()
{
    return m_Keys != nullptr ? static_cast<int32_t>(m_Keys->Length()) : 0;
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
        .Field("m_Keys", &AnimationCurve::m_Keys, BRASK_FIELD_PRIVATE)
        .Constructor(&AnimationCurve::Ctor)
        .Method("Evaluate", &AnimationCurve::Evaluate)
        .Method("get_keys", &AnimationCurve::get_keys)
        .Method("set_keys", &AnimationCurve::set_keys)
        .Method("get_length", &AnimationCurve::get_length);
}
} // namespace KestoEngine
