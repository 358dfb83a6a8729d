#pragma once
// Keyframed curves of float, Vector3f or Quaternionf: cubic Hermite segments between keys, a wrap
// rule before the first and after the last key, and a per-curve cache holding the polynomial of the
// segment used last so that consecutive evaluations in one segment never search.
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <cstring> // memcpy of keys from a resource image
#include <utility>

template <class T> struct KeyframeTpl
{
    float time;
    T value;
    T inSlope;
    T outSlope;

    KeyframeTpl() {}
    KeyframeTpl(float t, const T& v);

    static const char* GetTypeString() { return "Keyframe"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
        transfer.Transfer(inSlope, "inSlope");
        transfer.Transfer(outSlope, "outSlope");
    }
};

enum AnimationCurveWrapMode
{
    kWrapPingPong = 0,
    kWrapRepeat = 1,
    kWrapClamp = 2
};

template <class T> class AnimationCurveTpl
{
public:
    typedef KeyframeTpl<T> Keyframe;
    typedef dynamic_array<Keyframe> KeyframeContainer;

    // The polynomial of one segment: answers for time <= t < timeEnd.
    struct Cache
    {
        int index;
        float time;
        float timeEnd;
        T coeff[4];

        Cache();
        void Invalidate();
    };

    AnimationCurveTpl() : m_PreInfinity(kWrapClamp), m_PostInfinity(kWrapClamp) {}

    // Value at t through the evaluation cache (float curves).
    T Evaluate(float t) const;
    // Value at t, clamped on both sides whatever the wrap modes, through the clamp cache. The
    // curve must hold at least one key.
    T EvaluateClamp(float t) const;
    // Value at t touching no cache.
    void EvaluateWithoutCache(float t, T& out) const;
    // t mapped into the key range by the wrap modes (at least one key).
    float WrapTime(float t) const;

    void FindIndexForSampling(const Cache& cache, float t, int& lhs, int& rhs) const;
    void CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const;
    void InvalidateCache();

    // (first key time, last key time), (+inf, -inf) without keys.
    std::pair<float, float> GetRange() const;

    // Inserts in time order; -1 when a key with that time exists.
    int AddKey(const Keyframe& key);

    int GetKeyCount() const { return (int)m_Curve.size(); }
    Keyframe& GetKey(int i) { return m_Curve[i]; }
    const Keyframe& GetKey(int i) const { return m_Curve[i]; }
    KeyframeContainer& GetKeys() { return m_Curve; }
    const KeyframeContainer& GetKeys() const { return m_Curve; }

    int GetPreInfinity() const { return m_PreInfinity; }
    int GetPostInfinity() const { return m_PostInfinity; }
    void SetPreInfinity(int mode)
    {
        m_PreInfinity = mode;
        InvalidateCache();
    }
    void SetPostInfinity(int mode)
    {
        m_PostInfinity = mode;
        InvalidateCache();
    }

    // For tests and diagnostics: the two caches.
    const Cache& GetEvaluationCache() const { return m_Cache; }
    const Cache& GetClampCache() const { return m_ClampCache; }

    static const char* GetTypeString() { return "AnimationCurve"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        if (!ReadKeysFromResourceImage(transfer))
            transfer.Transfer(m_Curve, "m_Curve");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
        if (transfer.IsReading())
            InvalidateCache();
    }

private:
    // The stream reader with a resource image active: the stream holds the key count and a byte
    // offset into the image instead of the keys. The keys are copied out (bounds-checked against the image, which
    // reports data that does not fit; the curve then has no keys): the image goes with its file,
    // while the curve may outlive it. The image is no longer active afterwards.
    template <class TransferFunction> bool ReadKeysFromResourceImage(TransferFunction& transfer)
    {
        if constexpr (requires { transfer.GetCachedReader(); })
        {
            if (transfer.GetCachedReader().GetActiveResourceImage() == nullptr)
                return false;
            ReadKeysFromImage(transfer.GetCachedReader());
            return true;
        }
        return false;
    }
    template <class Reader> void ReadKeysFromImage(Reader& reader)
    {
        uint32_t count = 0, offset = 0;
        reader.Read(count);
        reader.Read(offset);
        m_Curve.clear();
        const size_t byteCount = size_t(count) * sizeof(Keyframe);
        const uint8_t* keys = reader.FetchResourceImageData(offset, byteCount);
        reader.ClearActiveResourceImage();
        if (keys != nullptr && count != 0)
        {
            m_Curve.resize_uninitialized(count);
            std::memcpy(static_cast<void*>(m_Curve.data()), keys, byteCount);
        }
    }

    mutable Cache m_Cache;
    mutable Cache m_ClampCache;
    KeyframeContainer m_Curve;
    int m_PreInfinity;
    int m_PostInfinity;
};

// Evaluate, EvaluateWithoutCache and AddKey exist for float curves only.
template <> float AnimationCurveTpl<float>::Evaluate(float t) const;
template <> void AnimationCurveTpl<float>::EvaluateWithoutCache(float t, float& out) const;
template <> int AnimationCurveTpl<float>::AddKey(const KeyframeTpl<float>& key);

typedef AnimationCurveTpl<float> AnimationCurve;
typedef AnimationCurveTpl<Vector3f> AnimationCurveVec3;
typedef AnimationCurveTpl<Quaternionf> AnimationCurveQuat;

// Multiplies every key time by s and divides both slopes by s.
void ScaleCurveTime(AnimationCurveTpl<float>& curve, float s);

// Applies the step rule (a slope of +inf on either side of the segment) to a fresh cache.
void SetupStepped(Vector3f* coeff, const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs);
void SetupStepped(Quaternionf* coeff, const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs);
