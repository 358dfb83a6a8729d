#include "scripting-api/math/AnimationCurve.h"

#include "Runtime/Math/AnimationCurve.h" // the engine curve the script one owns

namespace KestoEngine
{
namespace
{
::AnimationCurve& EngineCurve(AnimationCurve* curve)
{
    if (curve->m_Ptr == 0)
        curve->m_Ptr = reinterpret_cast<intptr_t>(new ::AnimationCurve());
    return *reinterpret_cast<::AnimationCurve*>(curve->m_Ptr);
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
    const ::AnimationCurve& curve = EngineCurve(this);
    return curve.GetKeyCount() > 0 ? curve.Evaluate(time) : 0.0f;
}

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
    ::AnimationCurve& curve = EngineCurve(this);
    curve.GetKeys().clear();
    for (uintptr_t i = 0; keys != nullptr && i < keys->Length(); ++i)
    {
        const Keyframe& k = keys->Data()[i];
        ::AnimationCurve::Keyframe key(k.m_Time, k.m_Value);
        key.inSlope = k.m_InTangent;
        key.outSlope = k.m_OutTangent;
        curve.AddKey(key);
    }
    curve.InvalidateCache();
}

int32_t AnimationCurve::get_length()
{
    return EngineCurve(this).GetKeyCount();
}

void AnimationCurve::Finalize()
{
    delete reinterpret_cast<::AnimationCurve*>(m_Ptr);
    m_Ptr = 0;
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
        .Constructor(&AnimationCurve::Ctor)
        .Method("Evaluate", &AnimationCurve::Evaluate)
        .Method("get_keys", &AnimationCurve::get_keys)
        .Method("set_keys", &AnimationCurve::set_keys)
        .Method("get_length", &AnimationCurve::get_length)
        .Finalizer(&AnimationCurve::Finalize);
}
} // namespace KestoEngine
