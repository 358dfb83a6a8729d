#pragma once
// The key-framed clip asset: rotation, position, scale, float and object-reference curves by
// transform path, timed events and, for clips the animator plays, the muscle-clip blob with the
// bindings of its curves. Rotation curves are held decompressed; the blob lives in the clip's
// own chained allocator and is dropped with it in one sweep.
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/BaseClasses/GameObject.h" // ListT
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/torvel/memory.h"

class CompressedAnimationCurve;
class MonoScript;
struct AnimationState;
namespace torvel
{
namespace animation
{
struct ClipMuscleConstant;
}
} // namespace torvel

struct PPtrKeyframe
{
    float time = 0;
    PPtr<Object> value;

    static const char* GetTypeString() { return "PPtrKeyframe"; }
    static constexpr bool MightContainPPtr() { return true; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
    }
};

// The bindings of the muscle clip's curves and the objects its object-reference curves name.
struct AnimationClipBindingConstant
{
    dynamic_array<GenericBinding> genericBindings{kMemDynamicArray};
    dynamic_array<PPtr<Object>> pptrCurveMapping{kMemDynamicArray};

    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
    static constexpr bool MightContainPPtr() { return true; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(genericBindings, "genericBindings");
        transfer.Transfer(pptrCurveMapping, "pptrCurveMapping");
    }
};

class AnimationClip : public Motion
{
    REGISTER_DERIVED_CLASS(AnimationClip, Motion)

public:
    struct QuaternionCurve
    {
        std::string path;
        AnimationCurveQuat curve;
        uint32_t hash = 0;
        static const char* GetTypeString() { return "QuaternionCurve"; }
        static constexpr bool MightContainPPtr() { return false; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer);
    };
    struct Vector3Curve
    {
        std::string path;
        AnimationCurveVec3 curve;
        uint32_t hash = 0;
        static const char* GetTypeString() { return "Vector3Curve"; }
        static constexpr bool MightContainPPtr() { return false; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer);
    };
    struct FloatCurve
    {
        std::string path;
        std::string attribute;
        int classID = 0;
        PPtr<MonoScript> script;
        AnimationCurve curve;
        uint32_t hash = 0;
        static const char* GetTypeString() { return "FloatCurve"; }
        static constexpr bool MightContainPPtr() { return true; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer);
    };
    struct PPtrCurve
    {
        std::string path;
        std::string attribute;
        int classID = 0;
        PPtr<MonoScript> script;
        dynamic_array<PPtrKeyframe> curve{kMemAnimation};
        static const char* GetTypeString() { return "PPtrCurve"; }
        static constexpr bool MightContainPPtr() { return true; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer);
    };

    typedef dynamic_array<QuaternionCurve, 16> QuaternionCurves;
    typedef dynamic_array<Vector3Curve, 16> Vector3Curves;
    typedef dynamic_array<FloatCurve, 16> FloatCurves;
    typedef dynamic_array<PPtrCurve, 16> PPtrCurves;
    typedef dynamic_array<AnimationEvent, 16> Events;
    typedef ListT<AnimationState> AnimationStateList;
    typedef void DidModifyClipCallback(AnimationClip* clip, AnimationStateList& states);

    AnimationClip(MemLabelId label, ObjectCreationMode mode);
    ~AnimationClip() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // A type other than 1, 2 or 3 becomes legacy without a muscle clip.
    void CheckConsistency() override;
    DECLARE_OBJECT_SERIALIZE()

    // True for the types the animator plays (2 and 3).
    virtual bool IsAnimatorMotion() const { return m_AnimationType == 2 || m_AnimationType == 3; }

    // (start, end) in seconds, cached until the next AwakeFromLoad; (0, 1) when nothing is keyed.
    std::pair<float, float> GetRange();
    float GetLength();
    bool HasAnimationEvents() const { return !m_Events.empty(); }
    // Fires the events crossed from lastTime to currentTime (wrapping when currentTime is smaller).
    void FireAnimationEvents(float lastTime, float currentTime, Component& target);
    // The muscle clip when it exists and its stored size is not 0.
    torvel::animation::ClipMuscleConstant* GetRuntimeAsset();

    static void SetDidModifyClipCallback(DidModifyClipCallback* callback) { s_DidModifyClipCallback = callback; }
    static DidModifyClipCallback* GetDidModifyClipCallback() { return s_DidModifyClipCallback; }
    // Tests that install a callback of their own put back the one the animation states install.
    static void ResetDidModifyClipCallbackForTests();

    void CompressCurves(std::vector<CompressedAnimationCurve>& out);
    void DecompressCurves(std::vector<CompressedAnimationCurve>& in);

    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    PPtrCurves& GetPPtrCurves() { return m_PPtrCurves; }
    Events& GetEvents() { return m_Events; }
    AnimationStateList& GetStateList() { return m_StateList; }
    AnimationClipBindingConstant& GetBindingConstant() { return m_ClipBindingConstant; }

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    bool GetCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    int GetAnimationType() const { return m_AnimationType; }
    void SetAnimationType(int type) { m_AnimationType = type; }
    const AABB& GetBounds() const { return m_Bounds; }
    void SetBounds(const AABB& bounds) { m_Bounds = bounds; }

    // For writers of clips: the blob allocator, the muscle clip built on it and its stored size.
    torvel::memory::ChainedAllocator& GetBlobAllocator() { return m_BlobAllocator; }
    torvel::animation::ClipMuscleConstant* GetMuscleClip() { return m_MuscleClip; }
    void SetMuscleClip(torvel::animation::ClipMuscleConstant* clip, uint32_t storedSize);
    uint32_t GetMuscleClipSize() const { return m_MuscleClipSize; }

private:
    // Drops the blob (every block freed) and the bindings built on it.
    void ClearMuscleClip();
    template <class TransferFunction> void TransferMuscleClip(TransferFunction& transfer);

    torvel::memory::ChainedAllocator m_BlobAllocator;
    AnimationStateList m_StateList;
    float m_SampleRate;
    bool m_Compressed;
    bool m_UseHighQualityCurve;
    int m_WrapMode;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    PPtrCurves m_PPtrCurves;
    Events m_Events;
    int m_AnimationType;
    torvel::animation::ClipMuscleConstant* m_MuscleClip;
    uint32_t m_MuscleClipSize;
    AnimationClipBindingConstant m_ClipBindingConstant;
    std::pair<float, float> m_CachedRange;
    AABB m_Bounds;

    static DidModifyClipCallback* s_DidModifyClipCallback;
};
