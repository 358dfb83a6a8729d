#include "scripting-api/math/AnimationCurve.h"

#include <mutex>
#include <unordered_set>

#include "Runtime/Math/AnimationCurve.h" // the engine curve the script one owns

namespace KestoEngine
{
namespace
{
// The script curves that hold an engine curve. A script curve lives in the collector's heap, which
// the process's own heap never points into, and one still alive when the process ends is never
// finalized: this table is what owns the engine curves from the native side. Finalizing a script
// curve frees its engine curve; those left are freed when the process exits.
struct HeldCurves
{
    std::mutex mutex;
    std::unordered_set<AnimationCurve*> owners;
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
    ~FreeHeldCurvesAtExit() { FreeHeldEngineCurves(); }
} s_FreeAtExit;

::AnimationCurve& EngineCurve(AnimationCurve* curve)
{
    if (curve->m_Ptr == 0)
    {
        curve->m_Ptr = reinterpret_cast<intptr_t>(new ::AnimationCurve());
        HeldCurves& held = Held();
        std::lock_guard<std::mutex> lock(held.mutex);
        held.owners.insert(curve);
    }
    return *reinterpret_cast<::AnimationCurve*>(curve->m_Ptr);
}
} // namespace

void FreeHeldEngineCurves()
{
    HeldCurves& held = Held();
    std::lock_guard<std::mutex> lock(held.mutex);
    for (AnimationCurve* owner : held.owners)
    {
        delete reinterpret_cast<::AnimationCurve*>(owner->m_Ptr);
        owner->m_Ptr = 0;
    }
    held.owners.clear();
}

size_t HeldEngineCurveCount()
{
    HeldCurves& held = Held();
    std::lock_guard<std::mutex> lock(held.mutex);
    return held.owners.size();
}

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
    HeldCurves& held = Held();
    std::lock_guard<std::mutex> lock(held.mutex);
    held.owners.erase(this);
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
