#pragma once
// The script face of the engine's animation: the legacy Animation component with its states
// (tracked references of the engine states), its state enumerator and its clips; the event record
// scripts make or are lent by the engine; the Animator with its name hashes and triggers; and the
// value types that describe animator states, transitions and humanoid bones.
//
// Members that need an engine object reach it through one internal call each (resolved on first
// use); the overloads with their defaults, the enumerator and the info structs' hash comparisons
// are script code here.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/Component.h" // SendMessageOptions
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/math/Vector.h"

namespace KestoEngine
{
class AnimationState;
class AnimationClip;
class RuntimeAnimatorController;

// How starting one state treats the others: those of its layer, or all of them.
enum class PlayMode : int32_t
{
    StopSameLayer = 0,
    StopAll = 4,
};

class Animation : public Behaviour
{
    BRASK_CLASS(Animation, Behaviour)
public:
    class Enumerator;

    bool get_isPlaying();
    bool IsPlaying(brask::String* name);
    // The default clip; false when there is none or it has no state.
    bool Play() { return PlayDefaultAnimation(PlayMode::StopSameLayer); }
    bool Play(PlayMode mode) { return PlayDefaultAnimation(mode); }
    bool PlayDefaultAnimation(PlayMode mode);
    // True even for a name without a state (the engine reports that one).
    bool Play(brask::String* name) { return Play(name, PlayMode::StopSameLayer); }
    bool Play(brask::String* name, PlayMode mode);
    // The default fade is 0.3 s, as a single-precision float.
    void CrossFade(brask::String* name) { CrossFade(name, 0.3F, PlayMode::StopSameLayer); }
    void CrossFade(brask::String* name, float fadeLength, PlayMode mode);
    void Stop();
    // Applies the current state times to the object at once.
    void Sample() { INTERNAL_CALL_Sample(this); }
    static void INTERNAL_CALL_Sample(Animation* self);
    int32_t GetStateCount();
    // Raises KestoEngine.KestoException "Animation State out of bounds!" for an index out of range.
    AnimationState* GetStateAtIndex(int32_t index);
    Enumerator* GetEnumerator();
};

// Walks an animation's states by index, reading the count anew on every step; no reset.
class Animation::Enumerator : public brask::Object
{
    BRASK_CLASS(Enumerator, brask::Object)
public:
    brask::Ref<Animation> m_Outer;
    int32_t m_CurrentIndex;

    static Enumerator* New(Animation* outer);
    brask::Object* get_Current();
    bool MoveNext();
};

// The script object of one engine animation state: m_Ptr is the state, cleared by the engine when
// the state goes away; every member then raises System.NullReferenceException "GetRef".
class AnimationState : public TrackedReference
{
    BRASK_CLASS(AnimationState, TrackedReference)
public:
    float get_time();
    void set_time(float value);
    float get_speed();
    void set_speed(float value);
    float get_length();
    void set_layer(int32_t value);
    AnimationClip* get_clip();
    brask::String* get_name();
};

// The base of clips.
class Motion : public Object
{
    BRASK_CLASS(Motion, Object)
};

class AnimationClip : public Motion
{
    BRASK_CLASS(AnimationClip, Motion)
public:
    float get_length();
};

class RuntimeAnimatorController : public Object
{
    BRASK_CLASS(RuntimeAnimatorController, Object)
};

// The script face of an animation event record: m_Ptr is the native record, m_OwnsData 1 when
// this object made the record and frees it, 0 when it borrows the engine's (firing an event lends
// the clip's record for the call and clears m_Ptr afterwards). Members of an object whose record
// is gone raise System.NullReferenceException "Animation Event is out of scope".
class AnimationEvent : public brask::Object
{
    BRASK_CLASS(AnimationEvent, brask::Object)
public:
    intptr_t m_Ptr;
    int32_t m_OwnsData;

    static AnimationEvent* New();
    void Ctor();
    void Finalize();
    void Create();
    void Destroy();

    brask::String* get_data();
    void set_data(brask::String* value);
    brask::String* get_stringParameter();
    void set_stringParameter(brask::String* value);
    float get_floatParameter();
    void set_floatParameter(float value);
    int32_t get_intParameter();
    void set_intParameter(int32_t value);
    KestoEngine::Object* get_objectReferenceParameter();
    void set_objectReferenceParameter(KestoEngine::Object* value);
    brask::String* get_functionName();
    void set_functionName(brask::String* value);
    float get_time();
    void set_time(float value);
    SendMessageOptions get_messageOptions();
    void set_messageOptions(SendMessageOptions value);
    AnimationState* get_animationState();
};

class Animator : public Behaviour
{
    BRASK_CLASS(Animator, Behaviour)
public:
    RuntimeAnimatorController* get_runtimeAnimatorController();
    // The CRC-32 of the name's UTF-8 bytes (up to a zero byte) as int32; 0 for null and "".
    static int32_t StringToHash(brask::String* name);
    // A name that is no trigger parameter changes nothing and reports nothing.
    void SetTrigger(brask::String* name) { SetTriggerString(name); }
    void ResetTrigger(brask::String* name) { ResetTriggerString(name); }
    void SetTriggerString(brask::String* name);
    void ResetTriggerString(brask::String* name);
};

// ---- Value types ----

struct AnimationInfo
{
    BRASK_STRUCT(AnimationInfo)
    int32_t m_ClipInstanceID;
    float m_Weight;

    // Null for instance id 0 and for an id that names no clip.
    AnimationClip* get_clip() const;
    float get_weight() const { return m_Weight; }
};

struct AnimatorStateInfo
{
    BRASK_STRUCT(AnimatorStateInfo)
    int32_t m_Name; // hash of the state's name
    int32_t m_Path; // hash of its full path
    float m_NormalizedTime;
    float m_Length;
    int32_t m_Tag;
    int32_t m_Loop;

    // The short name or the full path.
    bool IsName(brask::String* name) const
    {
        const int32_t hash = Animator::StringToHash(name);
        return hash == m_Name || hash == m_Path;
    }
    // The full-path hash.
    int32_t get_nameHash() const { return m_Path; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    float get_length() const { return m_Length; }
    int32_t get_tagHash() const { return m_Tag; }
    bool IsTag(brask::String* tag) const { return m_Tag == Animator::StringToHash(tag); }
    bool get_loop() const { return m_Loop != 0; }
};

struct AnimatorTransitionInfo
{
    BRASK_STRUCT(AnimatorTransitionInfo)
    int32_t m_Name;
    int32_t m_UserName;
    float m_NormalizedTime;

    bool IsName(brask::String* name) const { return m_Name == Animator::StringToHash(name); }
    bool IsUserName(brask::String* name) const { return m_UserName == Animator::StringToHash(name); }
    int32_t get_nameHash() const { return m_Name; }
    int32_t get_userNameHash() const { return m_UserName; }
    float get_normalizedTime() const { return m_NormalizedTime; }
};

struct SkeletonBone
{
    BRASK_STRUCT(SkeletonBone)
    brask::Ref<brask::String> name;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    int32_t transformModified;
};

struct HumanLimit
{
    BRASK_STRUCT(HumanLimit)
    Vector3 m_Min;
    Vector3 m_Max;
    Vector3 m_Center;
    float m_AxisLength;
    int32_t m_UseDefaultValues;
};

struct HumanBone
{
    BRASK_STRUCT(HumanBone)
    brask::Ref<brask::String> m_BoneName;
    brask::Ref<brask::String> m_HumanName;
    HumanLimit limit;

    brask::String* get_boneName() const { return m_BoneName.Get(); }
    void set_boneName(brask::String* value) { m_BoneName = value; }
    brask::String* get_humanName() const { return m_HumanName.Get(); }
    void set_humanName(brask::String* value) { m_HumanName = value; }
};

// The native bodies of the internal calls above (before the runtime starts), and the classes
// under their engine class ids (once it runs).
void RegisterAnimationInternalCalls();
void RegisterAnimationScriptingClasses();
} // namespace KestoEngine

BRASK_ENUM(KestoEngine::PlayMode)
