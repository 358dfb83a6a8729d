#pragma once
// KestoEngine.Keyframe and KestoEngine.AnimationCurve: a script curve owns an engine float curve
// (cubic Hermite segments, clamped outside its keys), made by its constructor and freed when the
// script curve is finalized or, for one still alive then, when the process exits (the table of
// held curves in the math bindings). The script serializer reads and writes a curve field through
// that engine curve (m_Ptr).
#include <cstddef>
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
struct Keyframe
{
    BRASK_STRUCT(Keyframe)
    float m_Time, m_Value, m_InTangent, m_OutTangent;

    Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : m_Time(time), m_Value(value), m_InTangent(inTangent), m_OutTangent(outTangent)
    {
    }
    float get_time() const { return m_Time; }
    float get_value() const { return m_Value; }
    float get_inTangent() const { return m_InTangent; }
    float get_outTangent() const { return m_OutTangent; }
};

class AnimationCurve : public brask::Object
{
    BRASK_CLASS(AnimationCurve, brask::Object)
public:
    using KeyArray = brask::Array<Keyframe>;

    intptr_t m_Ptr; // the engine curve

    static AnimationCurve* New(KeyArray* keys);
    // A new curve of these keys that shares one engine curve with the other curves made so of the
    // same keys until it is first changed (copy-on-write): for the curves made by the hundred, a
    // tween's default line. It reads and evaluates as one made by New.
    static AnimationCurve* NewShared(const Keyframe* keys, int32_t count);
    // The constructors: a new engine curve, with copies of `keys` sorted by time (keys of one time
    // all kept); without keys, an empty one.
    void Ctor(KeyArray* keys);
    void Ctor();
    // The curve's value at time: the first or last key's value outside the keys, 0 without keys.
    // Without its engine curve (freed) it raises System.NullReferenceException "GetRef".
    float Evaluate(float time);
    // A copy of the keys in time order. These and `length` work on an empty engine curve, made
    // again, when the curve's own was freed.
    KeyArray* get_keys();
    void set_keys(KeyArray* keys);
    int32_t get_length();
    // Whether the curve holds exactly these keys, in time order (compared in place, no copy made).
    bool HasKeys(const Keyframe* keys, int32_t count);
    void Finalize();
};
} // namespace KestoEngine
