// Script side of the animation classes: each engine member is one internal call, resolved on first
// use; the overloads, the enumerator and the event's finalizer are script code.
#include "scripting-api/animation/Animation.h"

#include "scripting-api/bindings/InternalCalls.h"

namespace KestoEngine
{
namespace
{
using Handle = brask::Object*;
using String = brask::String;

// Forwards script calls on animation objects to the engine and describes the same classes to the
// script runtime. A forwarding method fetches a function pointer from its slot with Get() and
// calls it, usually with this as the handle; the native body behind it is listed in
// AnimationBindings.cpp under the same name, so both spellings have to agree. Object results come
// back as plain handles and are cast to their script class here. The enumerator and the event's
// lifetime carry logic of their own on top of these calls. The Register functions at the end bind
// the names scripts see to the members.
#define KESTO_ANIMATION_ICALL(slot, type, signature) ICallSlot<type> slot{nullptr, "KestoEngine." signature};
// Adjacent literals join at compile time, so this slot holds
// "KestoEngine.Animation::get_isPlaying()"; the part before the parenthesis equals the name in the
// native call table. A function pointer type with several parameters still counts as one macro
// argument, because its commas sit inside parentheses. The macro supplies the closing semicolon,
// so these lines have none.
KESTO_ANIMATION_ICALL(s_GetIsPlaying, bool (*)(Handle), "Animation::get_isPlaying()")
KESTO_ANIMATION_ICALL(s_IsPlaying, bool (*)(Handle, String*), "Animation::IsPlaying(string)")
KESTO_ANIMATION_ICALL(s_PlayDefault, bool (*)(Handle, PlayMode),
                      "Animation::PlayDefaultAnimation(KestoEngine.PlayMode)")
KESTO_ANIMATION_ICALL(s_Play, bool (*)(Handle, String*, PlayMode), "Animation::Play(string,KestoEngine.PlayMode)")
KESTO_ANIMATION_ICALL(s_CrossFade, void (*)(Handle, String*, float, PlayMode),
                      "Animation::CrossFade(string,single,KestoEngine.PlayMode)")
KESTO_ANIMATION_ICALL(s_Stop, void (*)(Handle), "Animation::Stop()")
KESTO_ANIMATION_ICALL(s_Sample, void (*)(Handle), "Animation::INTERNAL_CALL_Sample(KestoEngine.Animation)")
KESTO_ANIMATION_ICALL(s_GetStateCount, int32_t (*)(Handle), "Animation::GetStateCount()")
KESTO_ANIMATION_ICALL(s_GetStateAtIndex, Handle (*)(Handle, int32_t), "Animation::GetStateAtIndex(int)")
KESTO_ANIMATION_ICALL(s_StateGetTime, float (*)(Handle), "AnimationState::get_time()")
KESTO_ANIMATION_ICALL(s_StateSetTime, void (*)(Handle, float), "AnimationState::set_time(single)")
KESTO_ANIMATION_ICALL(s_StateGetSpeed, float (*)(Handle), "AnimationState::get_speed()")
KESTO_ANIMATION_ICALL(s_StateSetSpeed, void (*)(Handle, float), "AnimationState::set_speed(single)")
KESTO_ANIMATION_ICALL(s_StateGetLength, float (*)(Handle), "AnimationState::get_length()")
KESTO_ANIMATION_ICALL(s_StateSetLayer, void (*)(Handle, int32_t), "AnimationState::set_layer(int)")
KESTO_ANIMATION_ICALL(s_StateGetClip, Handle (*)(Handle), "AnimationState::get_clip()")
KESTO_ANIMATION_ICALL(s_StateGetName, String* (*)(Handle), "AnimationState::get_name()")
KESTO_ANIMATION_ICALL(s_ClipGetLength, float (*)(Handle), "AnimationClip::get_length()")
KESTO_ANIMATION_ICALL(s_EventCreate, void (*)(Handle), "AnimationEvent::Create()")
KESTO_ANIMATION_ICALL(s_EventDestroy, void (*)(Handle), "AnimationEvent::Destroy()")
KESTO_ANIMATION_ICALL(s_EventGetData, String* (*)(Handle), "AnimationEvent::get_data()")
KESTO_ANIMATION_ICALL(s_EventSetData, void (*)(Handle, String*), "AnimationEvent::set_data(string)")
KESTO_ANIMATION_ICALL(s_EventGetString, String* (*)(Handle), "AnimationEvent::get_stringParameter()")
KESTO_ANIMATION_ICALL(s_EventSetString, void (*)(Handle, String*), "AnimationEvent::set_stringParameter(string)")
KESTO_ANIMATION_ICALL(s_EventGetFloat, float (*)(Handle), "AnimationEvent::get_floatParameter()")
KESTO_ANIMATION_ICALL(s_EventSetFloat, void (*)(Handle, float), "AnimationEvent::set_floatParameter(single)")
KESTO_ANIMATION_ICALL(s_EventGetInt, int32_t (*)(Handle), "AnimationEvent::get_intParameter()")
KESTO_ANIMATION_ICALL(s_EventSetInt, void (*)(Handle, int32_t), "AnimationEvent::set_intParameter(int)")
KESTO_ANIMATION_ICALL(s_EventGetObject, Handle (*)(Handle), "AnimationEvent::get_objectReferenceParameter()")
KESTO_ANIMATION_ICALL(s_EventSetObject, void (*)(Handle, Handle),
                      "AnimationEvent::set_objectReferenceParameter(KestoEngine.Object)")
KESTO_ANIMATION_ICALL(s_EventGetFunction, String* (*)(Handle), "AnimationEvent::get_functionName()")
KESTO_ANIMATION_ICALL(s_EventSetFunction, void (*)(Handle, String*), "AnimationEvent::set_functionName(string)")
KESTO_ANIMATION_ICALL(s_EventGetTime, float (*)(Handle), "AnimationEvent::get_time()")
KESTO_ANIMATION_ICALL(s_EventSetTime, void (*)(Handle, float), "AnimationEvent::set_time(single)")
KESTO_ANIMATION_ICALL(s_EventGetOptions, SendMessageOptions (*)(Handle), "AnimationEvent::get_messageOptions()")
KESTO_ANIMATION_ICALL(s_EventSetOptions, void (*)(Handle, SendMessageOptions),
                      "AnimationEvent::set_messageOptions(KestoEngine.SendMessageOptions)")
KESTO_ANIMATION_ICALL(s_EventGetState, Handle (*)(Handle), "AnimationEvent::get_animationState()")
KESTO_ANIMATION_ICALL(s_InfoClip, Handle (*)(int32_t), "AnimationInfo::ClipInstanceToScriptingObject(int)")
KESTO_ANIMATION_ICALL(s_GetController, Handle (*)(Handle), "Animator::get_runtimeAnimatorController()")
KESTO_ANIMATION_ICALL(s_StringToHash, int32_t (*)(String*), "Animator::StringToHash(string)")
KESTO_ANIMATION_ICALL(s_SetTrigger, void (*)(Handle, String*), "Animator::SetTriggerString(string)")
KESTO_ANIMATION_ICALL(s_ResetTrigger, void (*)(Handle, String*), "Animator::ResetTriggerString(string)")
#undef KESTO_ANIMATION_ICALL
} // namespace

// ---- Animation ----

bool Animation::get_isPlaying()
{
    // The call goes through Get() and not through a stored pointer, because the slot starts out
    // null and is resolved there.
    return s_GetIsPlaying.Get()(this);
}
bool Animation::IsPlaying(String* name)
{
    // The script string crosses as it is; the native body converts it to UTF-8 before asking the
    // engine.
    return s_IsPlaying.Get()(this, name);
}
// Target of the two Play overloads that take no name.
bool Animation::PlayDefaultAnimation(PlayMode mode)
{
    // PlayMode has int32_t as its underlying type and the native body takes an int32_t, so StopAll
    // arrives as 4.
    return s_PlayDefault.Get()(this, mode);
}
// The one Play overload with an internal call of its own; Play(name) arrives here with
// StopSameLayer.
bool Animation::Play(String* name, PlayMode mode)
{
    return s_Play.Get()(this, name, mode);
}
// CrossFade(name) arrives here with 0.3 and StopSameLayer. Neither this method nor its native body
// limits fadeLength.
void Animation::CrossFade(String* name, float fadeLength, PlayMode mode)
{
    s_CrossFade.Get()(this, name, fadeLength, mode);
}
void Animation::Stop()
{
    s_Stop.Get()(this);
}
// Static, with the component as an explicit argument that Sample() fills with this. The slot's
// signature therefore lists KestoEngine.Animation as a parameter, which the instance calls leave
// out; the native body receives a single handle either way.
void Animation::INTERNAL_CALL_Sample(Animation* self)
{
    s_Sample.Get()(self);
}
// Valid indices for GetStateAtIndex run from 0 to this count minus 1. The enumerator asks again on
// each step, so a full walk over three states makes four of these calls.
int32_t Animation::GetStateCount()
{
    return s_GetStateCount.Get()(this);
}
// The range check lies in the native body, which raises when the engine has no state at the index,
// so none is made here.
AnimationState* Animation::GetStateAtIndex(int32_t index)
{
    // The cast is unchecked; it rests on the native body wrapping the state with the
    // AnimationState class.
    return static_cast<AnimationState*>(s_GetStateAtIndex.Get()(this, index));
}
// Each call makes a new enumerator with its own index, so nested or repeated walks over one
// component do not disturb each other.
Animation::Enumerator* Animation::GetEnumerator()
{
    return Enumerator::New(this);
}

// Stands in for a constructor: the object is usable once both fields are set here.
Animation::Enumerator* Animation::Enumerator::New(Animation* outer)
{
    Enumerator* e = brask::NewObject<Enumerator>();
    // Stored without a check; a null outer shows up at the first MoveNext or get_Current, where it
    // is dereferenced.
    e->m_Outer = outer;
    // The position lies before the first state, because MoveNext steps first and compares
    // afterwards.
    e->m_CurrentIndex = -1;
    return e;
}
// Fetches the state anew on every read. Before the first MoveNext the index is -1, and after a
// MoveNext that returned false it is no longer below the count, so a read at either point ends in
// the out-of-bounds exception of GetStateAtIndex.
brask::Object* Animation::Enumerator::get_Current()
{
    // A null outer raises the runtime's null-reference exception.
    return (*m_Outer).GetStateAtIndex(m_CurrentIndex);
}
// With two states the index goes from -1 to 0, 1 and 2, and the results are true, true and false.
bool Animation::Enumerator::MoveNext()
{
    // The count is read before the step, so a state added meanwhile is still visited.
    const int32_t count = (*m_Outer).GetStateCount();
    // The index moves even when the walk is over: further calls take it to 3, 4 and so on.
    m_CurrentIndex++;
    return m_CurrentIndex < count;
}

// ---- AnimationState ----

float AnimationState::get_time()
{
    // A state is a tracked reference: the native side reaches the engine state through m_Ptr and
    // raises once the engine has cleared it.
    return s_StateGetTime.Get()(this);
}
// Setting the time and then calling Animation::Sample() applies it to the object at once.
void AnimationState::set_time(float value)
{
    s_StateSetTime.Get()(this, value);
}
float AnimationState::get_speed()
{
    return s_StateGetSpeed.Get()(this);
}
// Passed on without a range check here or in the native body, so zero and negative speeds reach
// the engine state as given.
void AnimationState::set_speed(float value)
{
    s_StateSetSpeed.Get()(this, value);
}
// Comes from the state's clip range, so it need not equal AnimationClip::get_length() of the same
// clip.
float AnimationState::get_length()
{
    return s_StateGetLength.Get()(this);
}
// The layer is what PlayMode::StopSameLayer goes by when another state is started.
void AnimationState::set_layer(int32_t value)
{
    s_StateSetLayer.Get()(this, value);
}
AnimationClip* AnimationState::get_clip()
{
    return static_cast<AnimationClip*>(s_StateGetClip.Get()(this));
}
// The script object keeps no copy of the name; every read has the native side call
// scripting_string_new.
String* AnimationState::get_name()
{
    return s_StateGetName.Get()(this);
}

// ---- AnimationClip ----

float AnimationClip::get_length()
{
    // A clip is an engine object and not a tracked reference, so the native side unwraps it by
    // type instead of through an m_Ptr field.
    return s_ClipGetLength.Get()(this);
}

// ---- AnimationEvent ----

AnimationEvent* AnimationEvent::New()
{
    // Allocation and construction are separate steps: Ctor() gives the object the native record
    // that the getters and setters need.
    AnimationEvent* e = brask::NewObject<AnimationEvent>();
    e->Ctor();
    return e;
}
// Also registered as the class's constructor, so New() and construction from script code set up
// the same state.
void AnimationEvent::Ctor()
{
    // Set before the record exists, so the object already counts as its owner when Create()
    // returns; Finalize() frees on this flag alone.
    m_OwnsData = 1;
    Create();
}
// Registered as the class's finalizer. If a script has already called Destroy(), m_Ptr is null and
// the second Destroy() returns without freeing anything.
void AnimationEvent::Finalize()
{
    // A borrowed record belongs to its clip.
    if (m_OwnsData != 0)
        Destroy();
}
// Makes the native record and puts its address in m_Ptr. It leaves m_OwnsData alone; Ctor() sets
// that.
void AnimationEvent::Create()
{
    s_EventCreate.Get()(this);
}
// Frees the record if the native table still lists it, then clears m_Ptr. From then on the getters
// and setters raise the out-of-scope exception.
void AnimationEvent::Destroy()
{
    s_EventDestroy.Get()(this);
}
// data and stringParameter are two names for one record field: after set_data("x"),
// get_stringParameter() gives "x" too.
String* AnimationEvent::get_data()
{
    return s_EventGetData.Get()(this);
}
void AnimationEvent::set_data(String* value)
{
    s_EventSetData.Get()(this, value);
}
String* AnimationEvent::get_stringParameter()
{
    return s_EventGetString.Get()(this);
}
// Overwrites what set_data() stored, because the native table maps both setters to one body.
void AnimationEvent::set_stringParameter(String* value)
{
    s_EventSetString.Get()(this, value);
}
// The float, int and object parameters are separate record fields, so setting one leaves the
// others as they were.
float AnimationEvent::get_floatParameter()
{
    return s_EventGetFloat.Get()(this);
}
void AnimationEvent::set_floatParameter(float value)
{
    s_EventSetFloat.Get()(this, value);
}
int32_t AnimationEvent::get_intParameter()
{
    return s_EventGetInt.Get()(this);
}
void AnimationEvent::set_intParameter(int32_t value)
{
    s_EventSetInt.Get()(this, value);
}
// The record holds an instance id, and the native side looks up the wrapper for it on each read.
KestoEngine::Object* AnimationEvent::get_objectReferenceParameter()
{
    return static_cast<KestoEngine::Object*>(s_EventGetObject.Get()(this));
}
// The native side takes the instance id out of the wrapper, so the record does not point at the
// script object.
void AnimationEvent::set_objectReferenceParameter(KestoEngine::Object* value)
{
    s_EventSetObject.Get()(this, value);
}
String* AnimationEvent::get_functionName()
{
    return s_EventGetFunction.Get()(this);
}
void AnimationEvent::set_functionName(String* value)
{
    s_EventSetFunction.Get()(this, value);
}
float AnimationEvent::get_time()
{
    return s_EventGetTime.Get()(this);
}
void AnimationEvent::set_time(float value)
{
    s_EventSetTime.Get()(this, value);
}
// The native body returns an int32_t; the slot's pointer type is what makes it a
// SendMessageOptions here.
SendMessageOptions AnimationEvent::get_messageOptions()
{
    return s_EventGetOptions.Get()(this);
}
void AnimationEvent::set_messageOptions(SendMessageOptions value)
{
    s_EventSetOptions.Get()(this, value);
}
// Wraps the record's sending state as a tracked reference. The class has no setter for it, so
// scripts can read the sender but not choose it.
AnimationState* AnimationEvent::get_animationState()
{
    return static_cast<AnimationState*>(s_EventGetState.Get()(this));
}

// ---- Animator and the info structs ----

RuntimeAnimatorController* Animator::get_runtimeAnimatorController()
{
    return static_cast<RuntimeAnimatorController*>(s_GetController.Get()(this));
}
// Static and without a handle, since the hash depends on the name alone. The info structs compare
// their stored hashes with this result, so their name tests are integer comparisons.
int32_t Animator::StringToHash(String* name)
{
    return s_StringToHash.Get()(name);
}
// Sends the name, not a hash; the native body hashes it with the function behind StringToHash, and
// a null name becomes hash 0.
void Animator::SetTriggerString(String* name)
{
    s_SetTrigger.Get()(this, name);
}
void Animator::ResetTriggerString(String* name)
{
    s_ResetTrigger.Get()(this, name);
}

// Id 0 is answered here without an internal call. Other ids are resolved natively on each call,
// and an id that belongs to some other kind of object gives null.
AnimationClip* AnimationInfo::get_clip() const
{
    return m_ClipInstanceID != 0 ? static_cast<AnimationClip*>(s_InfoClip.Get()(m_ClipInstanceID)) : nullptr;
}

// ---- Registration ----

void Animation::Register(brask::ClassBuilder<Animation>& c)
{
    using Self = Animation;
    // Play has four overloads and CrossFade two, so a plain member address would be ambiguous;
    // Overload<> selects one by its signature. The strings are the names scripts bind to and stay
    // fixed even if a C++ member is renamed.
    c.Name("KestoEngine", "Animation", brask::kEngineImage)
        .Method("get_isPlaying", &Self::get_isPlaying)
        .Method("IsPlaying", &Self::IsPlaying)
        .Method("Play", brask::Overload<bool()>(&Self::Play))
        .Method("Play", brask::Overload<bool(PlayMode)>(&Self::Play))
        .Method("Play", brask::Overload<bool(String*)>(&Self::Play))
        .Method("Play", brask::Overload<bool(String*, PlayMode)>(&Self::Play))
        .Method("PlayDefaultAnimation", &Self::PlayDefaultAnimation)
        .Method("CrossFade", brask::Overload<void(String*)>(&Self::CrossFade))
        .Method("CrossFade", brask::Overload<void(String*, float, PlayMode)>(&Self::CrossFade))
        .Method("Stop", &Self::Stop)
        .Method("Sample", &Self::Sample)
        .Method("INTERNAL_CALL_Sample", &Self::INTERNAL_CALL_Sample)
        .Method("GetStateCount", &Self::GetStateCount)
        .Method("GetStateAtIndex", &Self::GetStateAtIndex)
        .Method("GetEnumerator", &Self::GetEnumerator);
}

void Animation::Enumerator::Register(brask::ClassBuilder<Enumerator>& c)
{
    using Self = Enumerator;
    // The slash form names a class nested in Animation. With IEnumerator declared here, script
    // loops can drive the walk through get_Current and MoveNext.
    c.Name("KestoEngine", "Animation/Enumerator", brask::kEngineImage)
        .Implements(brask::ClassOf<System::Collections::IEnumerator>())
        .Field("m_Outer", &Self::m_Outer, BRASK_FIELD_PRIVATE)
        .Field("m_CurrentIndex", &Self::m_CurrentIndex, BRASK_FIELD_PRIVATE)
        .Method("get_Current", &Self::get_Current)
        .Method("MoveNext", &Self::MoveNext);
}

void AnimationState::Register(brask::ClassBuilder<AnimationState>& c)
{
    using Self = AnimationState;
    // No field is listed, because m_Ptr belongs to the TrackedReference base.
    c.Name("KestoEngine", "AnimationState", brask::kEngineImage)
        .Method("get_time", &Self::get_time)
        .Method("set_time", &Self::set_time)
        .Method("get_speed", &Self::get_speed)
        .Method("set_speed", &Self::set_speed)
        .Method("get_length", &Self::get_length)
        .Method("set_layer", &Self::set_layer)
        .Method("get_clip", &Self::get_clip)
        .Method("get_name", &Self::get_name);
}

void Motion::Register(brask::ClassBuilder<Motion>& c)
{
    // Has no members of its own; AnimationClip derives from it, and it is tied to an engine class
    // id in RegisterAnimationScriptingClasses.
    c.Name("KestoEngine", "Motion", brask::kEngineImage);
}

void AnimationClip::Register(brask::ClassBuilder<AnimationClip>& c)
{
    c.Name("KestoEngine", "AnimationClip", brask::kEngineImage).Method("get_length", &AnimationClip::get_length);
}

void RuntimeAnimatorController::Register(brask::ClassBuilder<RuntimeAnimatorController>& c)
{
    // Without members; it gives the result of Animator::get_runtimeAnimatorController() a type.
    c.Name("KestoEngine", "RuntimeAnimatorController", brask::kEngineImage);
}

void AnimationEvent::Register(brask::ClassBuilder<AnimationEvent>& c)
{
    using Self = AnimationEvent;
    // The finalizer entry matters: without it, an event that a script simply drops would leave its
    // record in the native table until the process exits.
    c.Name("KestoEngine", "AnimationEvent", brask::kEngineImage)
        .Field("m_Ptr", &Self::m_Ptr, BRASK_FIELD_PRIVATE)
        .Field("m_OwnsData", &Self::m_OwnsData, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Finalizer(&Self::Finalize)
        .Method("Create", &Self::Create)
        .Method("Destroy", &Self::Destroy)
        .Method("get_data", &Self::get_data)
        .Method("set_data", &Self::set_data)
        .Method("get_stringParameter", &Self::get_stringParameter)
        .Method("set_stringParameter", &Self::set_stringParameter)
        .Method("get_floatParameter", &Self::get_floatParameter)
        .Method("set_floatParameter", &Self::set_floatParameter)
        .Method("get_intParameter", &Self::get_intParameter)
        .Method("set_intParameter", &Self::set_intParameter)
        .Method("get_objectReferenceParameter", &Self::get_objectReferenceParameter)
        .Method("set_objectReferenceParameter", &Self::set_objectReferenceParameter)
        .Method("get_functionName", &Self::get_functionName)
        .Method("set_functionName", &Self::set_functionName)
        .Method("get_time", &Self::get_time)
        .Method("set_time", &Self::set_time)
        .Method("get_messageOptions", &Self::get_messageOptions)
        .Method("set_messageOptions", &Self::set_messageOptions)
        .Method("get_animationState", &Self::get_animationState);
}

void Animator::Register(brask::ClassBuilder<Animator>& c)
{
    using Self = Animator;
    // SetTrigger forwards inline and SetTriggerString makes the internal call; both are visible to
    // scripts, and the reset pair follows the same pattern.
    c.Name("KestoEngine", "Animator", brask::kEngineImage)
        .Method("get_runtimeAnimatorController", &Self::get_runtimeAnimatorController)
        .Method("StringToHash", &Self::StringToHash)
        .Method("SetTrigger", &Self::SetTrigger)
        .Method("ResetTrigger", &Self::ResetTrigger)
        .Method("SetTriggerString", &Self::SetTriggerString)
        .Method("ResetTriggerString", &Self::ResetTriggerString);
}

void AnimationInfo::Register(brask::ClassBuilder<AnimationInfo>& c)
{
    using Self = AnimationInfo;
    // Both fields are private to scripts, which go through get_clip and get_weight; the stored id
    // itself has no accessor.
    c.Name("KestoEngine", "AnimationInfo", brask::kEngineImage)
        .Field("m_ClipInstanceID", &Self::m_ClipInstanceID, BRASK_FIELD_PRIVATE)
        .Field("m_Weight", &Self::m_Weight, BRASK_FIELD_PRIVATE)
        .Method("get_clip", &Self::get_clip)
        .Method("get_weight", &Self::get_weight);
}

void AnimatorStateInfo::Register(brask::ClassBuilder<AnimatorStateInfo>& c)
{
    using Self = AnimatorStateInfo;
    // get_nameHash returns m_Path, while m_Name takes part only in IsName. m_Loop is an int32_t
    // that get_loop turns into a bool.
    c.Name("KestoEngine", "AnimatorStateInfo", brask::kEngineImage)
        .Field("m_Name", &Self::m_Name, BRASK_FIELD_PRIVATE)
        .Field("m_Path", &Self::m_Path, BRASK_FIELD_PRIVATE)
        .Field("m_NormalizedTime", &Self::m_NormalizedTime, BRASK_FIELD_PRIVATE)
        .Field("m_Length", &Self::m_Length, BRASK_FIELD_PRIVATE)
        .Field("m_Tag", &Self::m_Tag, BRASK_FIELD_PRIVATE)
        .Field("m_Loop", &Self::m_Loop, BRASK_FIELD_PRIVATE)
        .Method("IsName", &Self::IsName)
        .Method("get_nameHash", &Self::get_nameHash)
        .Method("get_normalizedTime", &Self::get_normalizedTime)
        .Method("get_length", &Self::get_length)
        .Method("get_tagHash", &Self::get_tagHash)
        .Method("IsTag", &Self::IsTag)
        .Method("get_loop", &Self::get_loop);
}

void AnimatorTransitionInfo::Register(brask::ClassBuilder<AnimatorTransitionInfo>& c)
{
    using Self = AnimatorTransitionInfo;
    // IsName compares with m_Name alone, whereas AnimatorStateInfo also accepts the full path; the
    // user name has its own hash and its own test.
    c.Name("KestoEngine", "AnimatorTransitionInfo", brask::kEngineImage)
        .Field("m_Name", &Self::m_Name, BRASK_FIELD_PRIVATE)
        .Field("m_UserName", &Self::m_UserName, BRASK_FIELD_PRIVATE)
        .Field("m_NormalizedTime", &Self::m_NormalizedTime, BRASK_FIELD_PRIVATE)
        .Method("IsName", &Self::IsName)
        .Method("IsUserName", &Self::IsUserName)
        .Method("get_nameHash", &Self::get_nameHash)
        .Method("get_userNameHash", &Self::get_userNameHash)
        .Method("get_normalizedTime", &Self::get_normalizedTime);
}

void SkeletonBone::Register(brask::ClassBuilder<SkeletonBone>& c)
{
    using Self = SkeletonBone;
    // These fields carry no private flag, so scripts read and write them directly and no accessors
    // are needed.
    c.Name("KestoEngine", "SkeletonBone", brask::kEngineImage)
        .Field("name", &Self::name)
        .Field("position", &Self::position)
        .Field("rotation", &Self::rotation)
        .Field("scale", &Self::scale)
        .Field("transformModified", &Self::transformModified);
}

void HumanLimit::Register(brask::ClassBuilder<HumanLimit>& c)
{
    using Self = HumanLimit;
    // All fields are private and no accessor is registered; the struct reaches scripts as the
    // limit field of HumanBone.
    c.Name("KestoEngine", "HumanLimit", brask::kEngineImage)
        .Field("m_Min", &Self::m_Min, BRASK_FIELD_PRIVATE)
        .Field("m_Max", &Self::m_Max, BRASK_FIELD_PRIVATE)
        .Field("m_Center", &Self::m_Center, BRASK_FIELD_PRIVATE)
        .Field("m_AxisLength", &Self::m_AxisLength, BRASK_FIELD_PRIVATE)
        .Field("m_UseDefaultValues", &Self::m_UseDefaultValues, BRASK_FIELD_PRIVATE);
}

void HumanBone::Register(brask::ClassBuilder<HumanBone>& c)
{
    using Self = HumanBone;
    // The two names sit behind accessors, while limit is a public field.
    c.Name("KestoEngine", "HumanBone", brask::kEngineImage)
        .Field("m_BoneName", &Self::m_BoneName, BRASK_FIELD_PRIVATE)
        .Field("m_HumanName", &Self::m_HumanName, BRASK_FIELD_PRIVATE)
        .Field("limit", &Self::limit)
        .Method("get_boneName", &Self::get_boneName)
        .Method("set_boneName", &Self::set_boneName)
        .Method("get_humanName", &Self::get_humanName)
        .Method("set_humanName", &Self::set_humanName);
}
} // namespace KestoEngine

BRASK_ENUM_REGISTER(KestoEngine::PlayMode)
{
    // The int32_t matches the enum's declared underlying type and the mode parameters of the
    // native bodies.
    c.Name("KestoEngine", "PlayMode", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
// The classes of this file, for the library's registration list.
void RegisterAnimationScriptClasses()
{
    // The results are dropped; the calls are there to name the classes. Animation::Enumerator and
    // PlayMode are touched in RegisterAnimationScriptingClasses instead.
    brask::ClassOf<Animation>();
    brask::ClassOf<AnimationState>();
    brask::ClassOf<Motion>();
    brask::ClassOf<AnimationClip>();
    brask::ClassOf<RuntimeAnimatorController>();
    brask::ClassOf<AnimationEvent>();
    brask::ClassOf<Animator>();
    brask::ClassOf<AnimationInfo>();
    brask::ClassOf<AnimatorStateInfo>();
    brask::ClassOf<AnimatorTransitionInfo>();
    brask::ClassOf<SkeletonBone>();
    brask::ClassOf<HumanLimit>();
    brask::ClassOf<HumanBone>();
}
} // namespace KestoEngine
