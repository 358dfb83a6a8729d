// Native bodies of the animation classes' internal calls: they unwrap the handle, call the engine
// component, state, clip or event record and wrap what comes back.
#include <mutex>
#include <unordered_set>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Mono/ScriptMessages.h" // TrackedReferenceBaseToScriptingObjectImpl
#include "Runtime/torvel/crc32.h"
#include "scripting-api/animation/Animation.h"
#include "scripting-api/animation/AnimationHash.h"
#include "scripting-api/math/AnimationCurve.h" // Keyframe, AnimationCurve
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingExceptions.h"
#include "scripting-api/bindings/ScriptingObjects.h"

// Carries script calls into the engine's animation objects and manages the event records that
// scripts create. A typical body unwraps its handle through one of the small accessors, converts
// strings on the way in or out and wraps an object result. Names are hashed by this one function,
// so Animator::StringToHash and the trigger calls agree on every name. Event records sit in a
// mutex-guarded table that Create adds to and Destroy removes from. The call table ties each body
// to its script name; it is registered before the runtime starts, the script classes once it runs.
int32_t ScriptingStringToCRC32(BraskString* name)
{
    // Has to come before the string is read below. Trigger calls with a null name therefore go on
    // with hash 0.
    if (name == nullptr)
        return 0;
    const uint16_t* units = brask_string_chars(name);
    // Counts UTF-16 units, not characters: a character stored as a surrogate pair counts as two.
    const size_t count = static_cast<size_t>(brask_string_length(name));
    torvel::crc32 crc;
    // Each character is encoded as UTF-8 straight into the checksum, so nothing is allocated.
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t c = units[i];
        // Below 0x80 one unit is one UTF-8 byte of the same value, so it skips the converter; 'A'
        // goes in as 0x41.
        if (c < 0x80)
        {
            // The text ends at its first zero byte.
            if (c == 0)
                break;
            crc.process_byte(static_cast<uint8_t>(c));
            continue;
        }
        // Four bytes are enough: a surrogate pair gives four, a single unit at most three.
        char bytes[4];
        // A surrogate pair converts as one character, an unpaired surrogate as U+FFFD.
        const size_t pair =
            c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF ? 2 : 1;
        // The conversion is an argument, so bytes is filled before process_bytes reads it, and its
        // result limits the read to the bytes written. U+00E9 adds 0xC3 0xA9; the pair 0xD83D
        // 0xDE00 adds 0xF0 0x9F 0x98 0x80.
        crc.process_bytes(bytes, ConvertUTF16toUTF8(units + i, pair, bytes));
        // Skips the second half of a pair: with pair 2, i grows by one here and by one in the loop
        // header. With pair 1 nothing is added.
        i += pair - 1;
    }
    // Scripts see a signed hash, so values from 0x80000000 up turn negative: 0xE8B7BE43 becomes
    // -390611389. The bits stay the same, and hashes are only compared for equality by the info
    // structs.
    return static_cast<int32_t>(crc.checksum());
}

namespace
{
using Handle = BraskObject*;
namespace K = KestoEngine;

// Event records made by scripts. The script object lives in the collector's heap, which nothing of
// the process's own heap points into; this table owns the records from the native side until their
// script objects are finalized, and frees those left when the process exits.
struct OwnedEvents
{
    // Create inserts and Destroy erases under this lock, since the two can be called from
    // different threads.
    std::mutex mutex;
    // Holds exactly the records that are still to be freed; membership is what tells an owned
    // record from one lent by the engine.
    std::unordered_set<AnimationEvent*> records;
    ~OwnedEvents()
    {
        // Destroy erases a record before deleting it, so nothing in the set has been freed
        // already.
        for (AnimationEvent* record : records)
            delete record;
    }
};
OwnedEvents& Owned()
{
    // A function-local static is built on the first call, with thread-safe initialization, and
    // destroyed at normal process exit, which is when the leftover records go.
    static OwnedEvents s_Owned;
    return s_Owned;
}

::Animation& AnimationOf(Handle self)
{
    // The leading :: picks the engine's component; the script class of the same name is reached
    // through K.
    return ReadOnlyScriptingObjectOfType<::Animation>(self).GetReference();
}
::AnimationState& StateOf(Handle self)
{
    return ScriptingObjectWithIntPtrField<::AnimationState>(self).GetReference();
}
// Used by the event getters and setters, so a missing record ends in the same exception text for
// each of them. Create and Destroy do not use it, because a missing record is a normal case there.
AnimationEvent& EventOf(Handle self)
{
    return ScriptingObjectWithIntPtrField<AnimationEvent>(self).GetReference("Animation Event is out of scope");
}
Animator& AnimatorOf(Handle self)
{
    return ReadOnlyScriptingObjectOfType<Animator>(self).GetReference();
}
Handle WrapState(::AnimationState* state)
{
    // The wrapper is made as the script class K::AnimationState, which the unchecked cast on the
    // script side relies on. The reinterpret_casts only bridge the two names for the runtime's
    // class and object types.
    return reinterpret_cast<Handle>(Scripting::TrackedReferenceBaseToScriptingObjectImpl(
        state, reinterpret_cast<ScriptingClass*>(K::AnimationState::StaticClass())));
}

// ---- Animation ----

bool Animation_Get_Custom_PropIsPlaying(Handle self)
{
    return AnimationOf(self).IsPlaying();
}
bool Animation_CUSTOM_IsPlaying(Handle self, BraskString* name)
{
    // The temporary ICallString lives until the end of the full expression, so the converted text
    // outlasts the engine call. The other bodies that take a name use the same form.
    return AnimationOf(self).IsPlaying(ICallString(name).AsUTF8());
}
bool Animation_CUSTOM_PlayDefaultAnimation(Handle self, int32_t mode)
{
    // The mode arrives as the plain number of the script's PlayMode, 0 or 4, and is passed on
    // without a check.
    return AnimationOf(self).Play(mode);
}
bool Animation_CUSTOM_Play(Handle self, BraskString* name, int32_t mode)
{
    return AnimationOf(self).Play(ICallString(name).AsUTF8(), mode);
}
void Animation_CUSTOM_CrossFade(Handle self, BraskString* name, float fadeLength, int32_t mode)
{
    AnimationOf(self).CrossFade(ICallString(name).AsUTF8(), fadeLength, mode);
}
void Animation_CUSTOM_Stop(Handle self)
{
    AnimationOf(self).Stop();
}
void Animation_CUSTOM_INTERNAL_CALL_Sample(Handle self)
{
    AnimationOf(self).Sample();
}
int32_t Animation_CUSTOM_GetStateCount(Handle self)
{
    return AnimationOf(self).GetStateCount();
}
Handle Animation_CUSTOM_GetStateAtIndex(Handle self, int32_t index)
{
    ::Animation& animation = AnimationOf(self);
    ::AnimationState* state = animation.GetStateAtIndex(index);
    // The engine reports a bad index with null. Raising here keeps WrapState from being reached
    // without a state; an enumerator read before its first step ends here with index -1.
    if (state == nullptr)
        Scripting::RaiseMonoException("Animation State out of bounds!");
    return WrapState(state);
}

// ---- AnimationState ----

float AnimationState_Get_Custom_PropTime(Handle self)
{
    // The conversion gives the single-precision value that the script signature declares.
    return float(StateOf(self).GetTime());
}
void AnimationState_Set_Custom_PropTime(Handle self, float value)
{
    StateOf(self).SetTime(value);
}
float AnimationState_Get_Custom_PropSpeed(Handle self)
{
    return StateOf(self).GetSpeed();
}
void AnimationState_Set_Custom_PropSpeed(Handle self, float value)
{
    StateOf(self).SetSpeed(value);
}
float AnimationState_Get_Custom_PropLength(Handle self)
{
    // The end of the state's clip range.
    return StateOf(self).GetLength();
}
void AnimationState_Set_Custom_PropLayer(Handle self, int32_t value)
{
    StateOf(self).SetLayer(value);
}
Handle AnimationState_Get_Custom_PropClip(Handle self)
{
    // The clip comes back as an engine pointer and is turned into its script wrapper here.
    return Scripting::ScriptingWrapperFor(StateOf(self).GetClip());
}
BraskString* AnimationState_Get_Custom_PropName(Handle self)
{
    return scripting_string_new(StateOf(self).GetName());
}

// ---- AnimationClip ----

float AnimationClip_Get_Custom_PropLength(Handle self)
{
    return ReadOnlyScriptingObjectOfType<AnimationClip>(self).GetReference().GetLength();
}

// ---- AnimationEvent ----

void AnimationEvent_CUSTOM_Create(Handle self)
{
    // The record is entered in the table before its address goes into the script object, so a
    // record that scripts can reach through m_Ptr this way is already listed. The inner block
    // holds the lock for the insertion alone.
    auto* record = new AnimationEvent();
    {
        OwnedEvents& owned = Owned();
        std::lock_guard<std::mutex> lock(owned.mutex);
        owned.records.insert(record);
    }
    ScriptingObjectWithIntPtrField<AnimationEvent>(self).SetPtr(record);
}
// Called by scripts and by the event's finalizer, so it has to accept an event whose record is
// already gone.
void AnimationEvent_CUSTOM_Destroy(Handle self)
{
    ScriptingObjectWithIntPtrField<AnimationEvent> event(self);
    // GetPtr is used instead of EventOf, whose GetReference would raise on a null record.
    AnimationEvent* record = event.GetPtr();
    if (record == nullptr)
        return;
    {
        OwnedEvents& owned = Owned();
        std::lock_guard<std::mutex> lock(owned.mutex);
        // Only a record this table handed out is freed, and only once.
        if (owned.records.erase(record) == 0)
            return;
    }
    // Runs after the lock is released; the erase has already claimed the record, so no other call
    // can free it.
    delete record;
    // Later getters and setters then raise the out-of-scope exception, and a second Destroy
    // returns at the null test.
    event.SetPtr(nullptr);
}
BraskString* AnimationEvent_Get_Custom_PropData(Handle self)
{
    return scripting_string_new(EventOf(self).data);
}
void AnimationEvent_Set_Custom_PropData(Handle self, BraskString* value)
{
    // set_stringParameter ends up here too, so the last write through either name wins.
    EventOf(self).data = ICallString(value).AsUTF8();
}
float AnimationEvent_Get_Custom_PropFloatParameter(Handle self)
{
    return EventOf(self).floatParameter;
}
void AnimationEvent_Set_Custom_PropFloatParameter(Handle self, float value)
{
    EventOf(self).floatParameter = value;
}
int32_t AnimationEvent_Get_Custom_PropIntParameter(Handle self)
{
    return EventOf(self).intParameter;
}
void AnimationEvent_Set_Custom_PropIntParameter(Handle self, int32_t value)
{
    EventOf(self).intParameter = value;
}
Handle AnimationEvent_Get_Custom_PropObjectReferenceParameter(Handle self)
{
    // The reference is kept as an instance id, so the wrapper is looked up on each read.
    return reinterpret_cast<Handle>(
        Scripting::GetScriptingWrapperForInstanceID(EventOf(self).objectReferenceParameter.GetInstanceID()));
}
void AnimationEvent_Set_Custom_PropObjectReferenceParameter(Handle self, Handle value)
{
    // The record is fetched first, so an event without one raises before the value is looked at.
    AnimationEvent& event = EventOf(self);
    // A null or destroyed object stores no reference.
    Object* object = ReadOnlyScriptingObjectOfType<Object>(value).GetPtr();
    // Id 0 stands for no reference, the same value that AnimationInfo treats as no clip.
    event.objectReferenceParameter = PPtr<Object>::FromInstanceID(object != nullptr ? object->GetInstanceID() : 0);
}
BraskString* AnimationEvent_Get_Custom_PropFunctionName(Handle self)
{
    return scripting_string_new(EventOf(self).functionName);
}
void AnimationEvent_Set_Custom_PropFunctionName(Handle self, BraskString* value)
{
    EventOf(self).functionName = ICallString(value).AsUTF8();
}
float AnimationEvent_Get_Custom_PropTime(Handle self)
{
    return EventOf(self).time;
}
void AnimationEvent_Set_Custom_PropTime(Handle self, float value)
{
    EventOf(self).time = value;
}
int32_t AnimationEvent_Get_Custom_PropMessageOptions(Handle self)
{
    return EventOf(self).messageOptions;
}
void AnimationEvent_Set_Custom_PropMessageOptions(Handle self, int32_t value)
{
    EventOf(self).messageOptions = value;
}
Handle AnimationEvent_Get_Custom_PropAnimationState(Handle self)
{
    // Gives the sending state the same tracked wrapper as GetStateAtIndex does.
    return WrapState(EventOf(self).stateSender);
}

// ---- AnimationInfo and Animator ----

Handle AnimationInfo_CUSTOM_ClipInstanceToScriptingObject(int32_t instanceID)
{
    // dynamic_cast gives null both when nothing was resolved and when the id belongs to an object
    // that is not a clip, so one test covers both cases.
    auto* clip = dynamic_cast<AnimationClip*>(PPtr<Object>::FromInstanceID(instanceID).Resolve());
    return clip != nullptr ? Scripting::ScriptingWrapperFor(clip) : nullptr;
}
Handle Animator_Get_Custom_PropRuntimeAnimatorController(Handle self)
{
    return Scripting::ScriptingWrapperFor(AnimatorOf(self).GetRuntimeAnimatorController());
}
int32_t Animator_CUSTOM_StringToHash(BraskString* name)
{
    // Shares the hash with the two trigger bodies below, so a hash a script has stored stays
    // comparable with the names given to them.
    return ScriptingStringToCRC32(name);
}
void Animator_CUSTOM_SetTriggerString(Handle self, BraskString* name)
{
    // A name that is no trigger parameter is not reported to scripts.
    AnimatorOf(self).SetTrigger(ScriptingStringToCRC32(name));
}
void Animator_CUSTOM_ResetTriggerString(Handle self, BraskString* name)
{
    AnimatorOf(self).ResetTrigger(ScriptingStringToCRC32(name));
}

// One row of the call table: a script-side name and the function behind it.
struct Call
{
    const char* name;
    // Untyped, so the compiler cannot compare a body with its slot in Animation.cpp. A changed
    // parameter list has to be changed in both places by hand.
    const void* body;
};
// Joins the namespace prefix to the name, which must therefore be a string literal.
#define KESTO_CALL(name, body) \
    { \
        "KestoEngine." name, reinterpret_cast<const void*>(&body) \
    }
// Names carry no parameter list, while the slots spell theirs out; up to the parenthesis they
// match. Play needs just one row, because its other overloads are inline script code that
// forwards.
const Call kCalls[] = {
    KESTO_CALL("Animation::get_isPlaying", Animation_Get_Custom_PropIsPlaying),
    KESTO_CALL("Animation::IsPlaying", Animation_CUSTOM_IsPlaying),
    KESTO_CALL("Animation::PlayDefaultAnimation", Animation_CUSTOM_PlayDefaultAnimation),
    KESTO_CALL("Animation::Play", Animation_CUSTOM_Play),
    KESTO_CALL("Animation::CrossFade", Animation_CUSTOM_CrossFade),
    KESTO_CALL("Animation::Stop", Animation_CUSTOM_Stop),
    KESTO_CALL("Animation::INTERNAL_CALL_Sample", Animation_CUSTOM_INTERNAL_CALL_Sample),
    KESTO_CALL("Animation::GetStateCount", Animation_CUSTOM_GetStateCount),
    KESTO_CALL("Animation::GetStateAtIndex", Animation_CUSTOM_GetStateAtIndex),
    KESTO_CALL("AnimationState::get_time", AnimationState_Get_Custom_PropTime),
    KESTO_CALL("AnimationState::set_time", AnimationState_Set_Custom_PropTime),
    KESTO_CALL("AnimationState::get_speed", AnimationState_Get_Custom_PropSpeed),
    KESTO_CALL("AnimationState::set_speed", AnimationState_Set_Custom_PropSpeed),
    KESTO_CALL("AnimationState::get_length", AnimationState_Get_Custom_PropLength),
    KESTO_CALL("AnimationState::set_layer", AnimationState_Set_Custom_PropLayer),
    KESTO_CALL("AnimationState::get_clip", AnimationState_Get_Custom_PropClip),
    KESTO_CALL("AnimationState::get_name", AnimationState_Get_Custom_PropName),
    KESTO_CALL("AnimationClip::get_length", AnimationClip_Get_Custom_PropLength),
    KESTO_CALL("AnimationEvent::Create", AnimationEvent_CUSTOM_Create),
    KESTO_CALL("AnimationEvent::Destroy", AnimationEvent_CUSTOM_Destroy),
    KESTO_CALL("AnimationEvent::get_data", AnimationEvent_Get_Custom_PropData),
    KESTO_CALL("AnimationEvent::set_data", AnimationEvent_Set_Custom_PropData),
    // The string parameter under its second name: the same record field.
    KESTO_CALL("AnimationEvent::get_stringParameter", AnimationEvent_Get_Custom_PropData),
    KESTO_CALL("AnimationEvent::set_stringParameter", AnimationEvent_Set_Custom_PropData),
    KESTO_CALL("AnimationEvent::get_floatParameter", AnimationEvent_Get_Custom_PropFloatParameter),
    KESTO_CALL("AnimationEvent::set_floatParameter", AnimationEvent_Set_Custom_PropFloatParameter),
    KESTO_CALL("AnimationEvent::get_intParameter", AnimationEvent_Get_Custom_PropIntParameter),
    KESTO_CALL("AnimationEvent::set_intParameter", AnimationEvent_Set_Custom_PropIntParameter),
    KESTO_CALL("AnimationEvent::get_objectReferenceParameter", AnimationEvent_Get_Custom_PropObjectReferenceParameter),
    KESTO_CALL("AnimationEvent::set_objectReferenceParameter", AnimationEvent_Set_Custom_PropObjectReferenceParameter),
    KESTO_CALL("AnimationEvent::get_functionName", AnimationEvent_Get_Custom_PropFunctionName),
    KESTO_CALL("AnimationEvent::set_functionName", AnimationEvent_Set_Custom_PropFunctionName),
    KESTO_CALL("AnimationEvent::get_time", AnimationEvent_Get_Custom_PropTime),
    KESTO_CALL("AnimationEvent::set_time", AnimationEvent_Set_Custom_PropTime),
    KESTO_CALL("AnimationEvent::get_messageOptions", AnimationEvent_Get_Custom_PropMessageOptions),
    KESTO_CALL("AnimationEvent::set_messageOptions", AnimationEvent_Set_Custom_PropMessageOptions),
    KESTO_CALL("AnimationEvent::get_animationState", AnimationEvent_Get_Custom_PropAnimationState),
    KESTO_CALL("AnimationInfo::ClipInstanceToScriptingObject", AnimationInfo_CUSTOM_ClipInstanceToScriptingObject),
    KESTO_CALL("Animator::get_runtimeAnimatorController", Animator_Get_Custom_PropRuntimeAnimatorController),
    KESTO_CALL("Animator::StringToHash", Animator_CUSTOM_StringToHash),
    KESTO_CALL("Animator::SetTriggerString", Animator_CUSTOM_SetTriggerString),
    KESTO_CALL("Animator::ResetTriggerString", Animator_CUSTOM_ResetTriggerString),
};
#undef KESTO_CALL
} // namespace

namespace KestoEngine
{
// Enters each row under its full name, such as "KestoEngine.Animation::Play". A slot whose name
// has no row here has no body from this table to resolve to.
void RegisterAnimationInternalCalls()
{
    for (const Call& call : kCalls)
        mono_add_internal_call(call.name, call.body);
}

// Ties five script classes to engine class ids, so wrappers for engine objects of those kinds get
// the right class. The loop at the end uses its list only for the calls inside it; the body
// discards the values.
void RegisterAnimationScriptingClasses()
{
    Scripting::RegisterScriptClassForClassID(ClassID(Animation), Animation::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(AnimationClip), AnimationClip::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Motion), Motion::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(RuntimeAnimatorController),
                                             RuntimeAnimatorController::StaticClass());
    Scripting::RegisterScriptClassForClassID(ClassID(Animator), Animator::StaticClass());
    // Classes without an engine class that the common script classes look up by name.
    for (BraskClass* klass :
         {AnimationState::StaticClass(), Animation::Enumerator::StaticClass(), AnimationEvent::StaticClass(),
          AnimationInfo::StaticClass(), AnimatorStateInfo::StaticClass(), AnimatorTransitionInfo::StaticClass(),
          SkeletonBone::StaticClass(), HumanLimit::StaticClass(), HumanBone::StaticClass(), brask::ClassOf<PlayMode>(),
          brask::ClassOf<Keyframe>(), AnimationCurve::StaticClass()})
        (void)klass;
}
} // namespace KestoEngine
