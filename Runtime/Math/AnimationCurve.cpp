/*
 * Evaluates and edits keyframed curves whose keys must stay sorted by time. Evaluation first tries
 * a cached segment; on a miss it finds the keys around t, turns them into cubic coefficients in
 * the cache and evaluates those. Evaluate and EvaluateClamp keep separate caches, since they can
 * answer differently outside the key range. Both are const yet rewrite mutable caches, so two
 * threads must not evaluate one curve at once. Key edits made through references must be followed
 * by InvalidateCache, or the old segment keeps answering.
 */
#include "Runtime/Math/AnimationCurve.h"

#include <cmath>
#include <limits>

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();

// Curve values are handled component by component: a float is one component, a vector three, a
// quaternion four (a quaternion result is never renormalised).
template <class T> struct Components
{
    // Relies on T being nothing but tightly packed floats; padding or an extra member would change
    // the count.
    static constexpr int kCount = sizeof(T) / sizeof(float);
    static float* Get(T& v) { return reinterpret_cast<float*>(&v); }
    static const float* Get(const T& v) { return reinterpret_cast<const float*>(&v); }
};

// For a quaternion this gives four zeros, not the identity rotation, as suits slopes and
// coefficients.
template <class T> T ZeroValue()
{
    T v;
    float* c = Components<T>::Get(v);
    for (int i = 0; i < Components<T>::kCount; ++i)
        c[i] = 0.0F;
    return v;
}

template <class T> T EvaluateCache(const typename AnimationCurveTpl<T>::Cache& cache, float t)
{
    // The polynomial runs in time since the segment's start, not in a 0 to 1 fraction, and is
    // evaluated by Horner's scheme.
    const float d = t - cache.time;
    T out;
    float* o = Components<T>::Get(out);
    const float* c0 = Components<T>::Get(cache.coeff[0]);
    const float* c1 = Components<T>::Get(cache.coeff[1]);
    const float* c2 = Components<T>::Get(cache.coeff[2]);
    const float* c3 = Components<T>::Get(cache.coeff[3]);
    for (int i = 0; i < Components<T>::kCount; ++i)
        o[i] = ((c0[i] * d + c1[i]) * d + c2[i]) * d + c3[i];
    return out;
}

// A constant over [from, to): all coefficients zero but the last.
template <class T>
void SetConstantCache(typename AnimationCurveTpl<T>::Cache& cache, float from, float to, const T& value, int index)
{
    cache.index = index;
    cache.time = from;
    cache.timeEnd = to;
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = ZeroValue<T>();
    cache.coeff[3] = value;
}

// The end is exclusive, so a time exactly on a key belongs to the segment that starts there.
inline bool CacheHit(float time, float timeEnd, float t)
{
    return time <= t && t < timeEnd;
}
} // namespace

template <class T> KeyframeTpl<T>::KeyframeTpl(float t, const T& v) : time(t), value(v)
{
    inSlope = ZeroValue<T>();
    outSlope = ZeroValue<T>();
}

template <class T> AnimationCurveTpl<T>::Cache::Cache()
{
    index = 0;
    // A start of +inf with an end of 0 makes an empty interval, so CacheHit fails until the cache
    // is filled.
    time = kInfinity;
    timeEnd = 0.0F;
    coeff[0] = coeff[1] = coeff[2] = coeff[3] = ZeroValue<T>();
}

template <class T> void AnimationCurveTpl<T>::Cache::Invalidate()
{
    index = 0;
    time = kInfinity;
    timeEnd = 0.0F;
}

template <class T> void AnimationCurveTpl<T>::InvalidateCache()
{
    m_Cache.Invalidate();
    m_ClampCache.Invalidate();
}

template <class T> std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    if (m_Curve.empty())
        return std::make_pair(kInfinity, -kInfinity);
    return std::make_pair(m_Curve[0].time, m_Curve[m_Curve.size() - 1].time);
}

// Finds the keys around t, trying segments near the cached index before a binary search. For t
// before the first key lhs is -1, which callers must handle; at or after the last key both are the
// last index.
template <class T>
void AnimationCurveTpl<T>::FindIndexForSampling(const Cache& cache, float t, int& lhs, int& rhs) const
{
    const int n = (int)m_Curve.size();
    const int last = n - 1;
    const int i = cache.index;
    // The hint is only a hint: an index left over from a longer key list is ignored.
    if (i != -1 && i >= 0 && i < n)
    {
        if (t > m_Curve[i].time)
        {
            // Going forward, this tries the hinted segment and the two after it, which suits
            // playback in small steps.
            for (int j = 0; j < 3; ++j)
            {
                if (i + j + 1 < n && t < m_Curve[i + j + 1].time)
                {
                    lhs = i + j;
                    rhs = std::min(last, i + j + 1);
                    return;
                }
            }
        }
        else
        {
            // Going backward, k = i can match only when t equals that key's time; the other two
            // passes try the two preceding segments.
            for (int j = 0; j < 3; ++j)
            {
                const int k = i - j;
                if (k >= 0 && t >= m_Curve[k].time)
                {
                    lhs = k;
                    rhs = std::min(last, k + 1);
                    return;
                }
            }
        }
    }

    // Number of keys with time <= t.
    int lo = 0, hi = n;
    while (lo < hi)
    {
        const int mid = (lo + hi) / 2;
        if (m_Curve[mid].time <= t)
            lo = mid + 1;
        else
            hi = mid;
    }
    // With keys at 0, 1 and 2, t = 1.5 gives lo = 2, so lhs = 1 and rhs = 2; t = 2 gives lo = 3,
    // so both are 2.
    lhs = lo - 1;
    rhs = std::min(lo, last);
}

// Turns the Hermite segment between two keys into cubic coefficients. timeOffset moves only the
// cached interval, so a repeated copy of a segment can answer for unwrapped times.
template <class T> void AnimationCurveTpl<T>::CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const
{
    // A time before the first key has no left key; the first key stands in for it.
    if (lhs < 0)
        lhs = 0;
    const Keyframe& l = m_Curve[lhs];
    const Keyframe& r = m_Curve[rhs];
    cache.index = lhs;
    cache.time = l.time + timeOffset;
    cache.timeEnd = r.time + timeOffset;

    // At the last key lhs equals rhs and dx is 0. The floor avoids dividing by zero, and since t
    // is then the segment start, the result is still the key's value.
    float dx = r.time - l.time;
    if (dx < 0.0001F)
        dx = 0.0001F;
    const float dx2 = dx * dx;
    const float dx3 = dx2 * dx;

    const float* lv = Components<T>::Get(l.value);
    const float* rv = Components<T>::Get(r.value);
    const float* m1 = Components<T>::Get(l.outSlope);
    const float* m2 = Components<T>::Get(r.inSlope);
    float* c0 = Components<T>::Get(cache.coeff[0]);
    float* c1 = Components<T>::Get(cache.coeff[1]);
    float* c2 = Components<T>::Get(cache.coeff[2]);
    float* c3 = Components<T>::Get(cache.coeff[3]);
    for (int i = 0; i < Components<T>::kCount; ++i)
    {
        // From value 0 at time 0 to value 4 at time 2 with flat slopes, dy = 4, c0 = -8/8 = -1 and
        // c1 = 12/4 = 3; at d = 1 that gives 2, at d = 2 it gives 4.
        const float dy = rv[i] - lv[i];
        c0[i] = (dx * m1[i] + dx * m2[i] - 2.0F * dy) / dx3;
        c1[i] = (3.0F * dy - 2.0F * dx * m1[i] - dx * m2[i]) / dx2;
        c2[i] = m1[i];
        c3[i] = lv[i];
    }

    // Must follow the loop: an infinite slope has put unusable values in the coefficients, which
    // are overwritten here to hold the left value across the segment.
    if constexpr (Components<T>::kCount == 1)
    {
        if (m1[0] == kInfinity || m2[0] == kInfinity)
        {
            c0[0] = c1[0] = c2[0] = 0.0F;
            c3[0] = lv[0];
        }
    }
    else
    {
        SetupStepped(cache.coeff, l, r);
    }
}

void SetupStepped(Vector3f* coeff, const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs)
{
    for (int i = 0; i < 3; ++i)
    {
        // Each axis steps on its own, so x can hold while y and z still interpolate.
        if (lhs.outSlope[i] == kInfinity || rhs.inSlope[i] == kInfinity)
        {
            coeff[0][i] = coeff[1][i] = coeff[2][i] = 0.0F;
            coeff[3][i] = lhs.value[i];
        }
    }
}

void SetupStepped(Quaternionf* coeff, const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs)
{
    // One infinite slope makes all four components step, so the rotation is held as a whole rather
    // than mixing held and interpolated parts.
    bool stepped = false;
    for (int i = 0; i < 4; ++i)
        stepped = stepped || lhs.outSlope[i] == kInfinity || rhs.inSlope[i] == kInfinity;
    if (!stepped)
        return;
    for (int i = 0; i < 4; ++i)
    {
        coeff[0][i] = coeff[1][i] = coeff[2][i] = 0.0F;
        coeff[3][i] = lhs.value[i];
    }
}

template <class T> float AnimationCurveTpl<T>::WrapTime(float t) const
{
    if (m_Curve.empty())
        return t;
    const float begin = m_Curve[0].time;
    const float end = m_Curve[m_Curve.size() - 1].time;
    int mode;
    if (t < begin)
        mode = m_PreInfinity;
    else if (t > end)
        mode = m_PostInfinity;
    else
        return t;

    if (mode == kWrapClamp)
        return t < begin ? begin : end;
    const float range = end - begin;
    // A single key (or keys without extent) has nothing to repeat: its only time is the answer.
    if (range <= 0.0F)
        return begin;
    const float d = t - begin;
    if (mode == kWrapPingPong)
    {
        // r is the signed distance from the nearest peak of a triangle wave. With begin 0 and
        // range 2, t = 3 gives r = 3 - 0 - 2 = 1 and the answer 1; t = 5 gives r = -1 and again 1.
        const float r = d - 2.0F * range * std::floor(d / (2.0F * range)) - range;
        return begin + range - std::fabs(r);
    }
    // floor rounds down for negative d too: with begin 0 and range 2, t = -0.5 gives -0.5 + 2 =
    // 1.5.
    return begin + d - range * std::floor(d / range);
}

template <class T> T AnimationCurveTpl<T>::EvaluateClamp(float t) const
{
    if (CacheHit(m_ClampCache.time, m_ClampCache.timeEnd, t))
        return EvaluateCache<T>(m_ClampCache, t);

    const int n = (int)m_Curve.size();
    if (n == 0)
        return ZeroValue<T>(); // callers guarantee a key; an empty curve must still not read past it
    const float begin = m_Curve[0].time;
    const float end = m_Curve[n - 1].time;
    // The constant before the first key starts at t - 1000 rather than -inf, because an infinite d
    // times the zero coefficients would give NaN. Earlier times than that simply refill the cache.
    if (t > end)
        SetConstantCache<T>(m_ClampCache, end, kInfinity, m_Curve[n - 1].value, n - 1);
    else if (t < begin)
        SetConstantCache<T>(m_ClampCache, t - 1000.0F, begin, m_Curve[0].value, 0);
    else
    {
        int lhs, rhs;
        FindIndexForSampling(m_ClampCache, t, lhs, rhs);
        CalculateCacheData(m_ClampCache, lhs, rhs, 0.0F);
    }
    return EvaluateCache<T>(m_ClampCache, t);
}

template <> void AnimationCurveTpl<float>::EvaluateWithoutCache(float t, float& out) const
{
    const int n = (int)m_Curve.size();
    if (n == 0)
    {
        out = 0.0F;
        return;
    }
    if (n == 1)
    {
        out = m_Curve[0].value;
        return;
    }
    t = WrapTime(t);
    int lhs, rhs;
    // m_Cache serves only as a search hint here and is not written.
    FindIndexForSampling(m_Cache, t, lhs, rhs);
    if (lhs < 0)
        lhs = 0;
    const Keyframe& l = m_Curve[lhs];
    const Keyframe& r = m_Curve[rhs];
    const float dx = r.time - l.time;
    // dx is 0 when t lands on the last key, as after clamping past the end; the key's own value is
    // the answer.
    if (dx == 0.0F || l.outSlope == kInfinity || r.inSlope == kInfinity)
    {
        out = l.value;
        return;
    }
    // Here s runs from 0 to 1, so the slopes, which are per unit of time, are multiplied by dx
    // below.
    const float s = (t - l.time) / dx;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0F * s3 - 3.0F * s2 + 1.0F;
    const float h10 = s3 - 2.0F * s2 + s;
    const float h01 = -2.0F * s3 + 3.0F * s2;
    const float h11 = s3 - s2;
    out = h00 * l.value + h10 * dx * l.outSlope + h01 * r.value + h11 * dx * r.inSlope;
}

template <> float AnimationCurveTpl<float>::Evaluate(float t) const
{
    if (CacheHit(m_Cache.time, m_Cache.timeEnd, t))
        return EvaluateCache<float>(m_Cache, t);

    const int n = (int)m_Curve.size();
    if (n == 0)
        return 0.0F;
    if (n == 1)
        return m_Curve[0].value;

    const float begin = m_Curve[0].time;
    const float end = m_Curve[n - 1].time;
    // Unlike WrapTime, this treats t equal to the last key time as outside, so in repeat mode it
    // yields the first key's value.
    if (t >= end || t < begin)
    {
        const int mode = t >= end ? m_PostInfinity : m_PreInfinity;
        if (mode == kWrapClamp)
        {
            if (t >= end)
                SetConstantCache<float>(m_Cache, end, kInfinity, m_Curve[n - 1].value, n - 1);
            else
                SetConstantCache<float>(m_Cache, t - 1000.0F, begin, m_Curve[0].value, 0);
            return EvaluateCache<float>(m_Cache, t);
        }
        // A ping-pong copy can run backwards in time, which a cached segment shifted by an offset
        // cannot express.
        if (mode != kWrapRepeat)
        {
            // Ping-pong and unknown modes (which wrap as repeat) leave the cache as it was.
            float out;
            EvaluateWithoutCache(t, out);
            return out;
        }
        // Repeat: cache the copy of the segment that contains t.
        const float range = end - begin;
        // With keys at 0 and 2, t = 5 wraps to 5 - 2 * 2 = 1; the offset 4 makes the cached
        // interval [4, 6), so later times in that copy hit directly.
        const float wrapped = begin + (t - begin) - range * std::floor((t - begin) / range);
        int lhs, rhs;
        FindIndexForSampling(m_Cache, wrapped, lhs, rhs);
        CalculateCacheData(m_Cache, lhs, rhs, t - wrapped);
        return EvaluateCache<float>(m_Cache, t);
    }

    int lhs, rhs;
    FindIndexForSampling(m_Cache, t, lhs, rhs);
    CalculateCacheData(m_Cache, lhs, rhs, 0.0F);
    return EvaluateCache<float>(m_Cache, t);
}

template <> int AnimationCurveTpl<float>::AddKey(const Keyframe& key)
{
    InvalidateCache();
    // Finds the first key not earlier than the new one, which is both the insertion point and the
    // only place to check for an equal time. Adding time 2 to keys 0, 1 and 3 returns index 2.
    size_t lo = 0, hi = m_Curve.size();
    while (lo < hi)
    {
        const size_t mid = (lo + hi) / 2;
        if (m_Curve[mid].time < key.time)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < m_Curve.size() && m_Curve[lo].time == key.time)
        return -1;
    m_Curve.insert(m_Curve.begin() + lo, key);
    return (int)lo;
}

// s must be positive, since a negative factor would reverse the key order the searches need.
// Slopes are value per time: with s = 2, a key at time 1 with slope 4 moves to time 2 with slope
// 2.
void ScaleCurveTime(AnimationCurveTpl<float>& curve, float s)
{
    for (int i = 0; i < curve.GetKeyCount(); ++i)
    {
        KeyframeTpl<float>& key = curve.GetKey(i);
        key.time *= s;
        key.inSlope /= s;
        key.outSlope /= s;
    }
    curve.InvalidateCache();
}

// The template bodies live in this source file, so a new value type needs its own instantiations
// here to link elsewhere.
template struct KeyframeTpl<float>;
template struct KeyframeTpl<Vector3f>;
template struct KeyframeTpl<Quaternionf>;
template class AnimationCurveTpl<float>;
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;
