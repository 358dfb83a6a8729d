/*
 * Delivers a clip event to the scripts on a game object. FireEvent walks the components, looks up
 * the named method on each script behaviour, has AddEventArgument choose the argument from the
 * parameter's type, and invokes it. A method that takes the event itself receives a script object
 * that merely points at the native record, so SetEventPointer links the two before the call and
 * cuts the link after it.
 */
#include "Runtime/Animation/AnimationEvent.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "stand-ins/brask/BraskApi.h"

namespace
{
// The script event object's pointer to its native record.
void SetEventPointer(ScriptingObject* object, AnimationEvent* event, bool ownsData)
{
    // The fields are found by name in the object's class and written at their offsets from the
    // object's start. A field the class lacks is skipped.
    ScriptingClass* klass = scripting_object_get_class(object);
    ScriptingField* pointer = scripting_class_get_field_from_name(klass, "m_Ptr");
    ScriptingField* owns = scripting_class_get_field_from_name(klass, "m_OwnsData");
    char* base = reinterpret_cast<char*>(object);
    if (pointer != nullptr)
        *reinterpret_cast<AnimationEvent**>(base + scripting_field_get_offset(pointer)) = event;
    if (owns != nullptr)
        *reinterpret_cast<int32_t*>(base + scripting_field_get_offset(owns)) = ownsData ? 1 : 0;
}

// A script event object borrowing the record; null when the script class is not there.
ScriptingObject* NewBorrowingEventObject(AnimationEvent& event)
{
    ScriptingClass* klass = GetCommonScriptingClasses().animationEvent;
    if (klass == nullptr)
        return nullptr;
    ScriptingObject* object = scripting_object_new(klass);
    if (object != nullptr)
        SetEventPointer(object, &event, false);
    return object;
}

// Adds the argument the method's one parameter takes; false for a type events cannot pass.
bool AddEventArgument(ScriptingInvocation& invocation, ScriptingMethod method, AnimationEvent& event,
                      ScriptingObject*& eventObject)
{
    // The caller has made sure that there is exactly one parameter.
    ScriptingType* type = scripting_method_get_nth_argumenttype(method, 0);
    if (type == nullptr)
        return false;
    const int kind = scripting_type_get_type(type);
    ScriptingClass* klass = scripting_class_from_type(type);
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    // Basic types are told apart by kind, the rest by class. With a float parameter of 2.5 and an
    // int parameter of 3, a method taking a float gets 2.5, and one taking an int or an enum gets
    // 3; a bool matches no branch and is refused.
    if (kind == BRASK_TYPE_R4)
        invocation.AddFloat(event.floatParameter);
    else if (kind == BRASK_TYPE_I4)
        invocation.AddInt(event.intParameter);
    else if (kind == BRASK_TYPE_STRING)
        invocation.AddString(event.data);
    else if (klass != nullptr && klass == common.animationEvent)
    {
        // Handed back through the reference parameter so that FireEvent can cut the link after the
        // call. It stays null for the other argument types.
        eventObject = NewBorrowingEventObject(event);
        invocation.AddObject(eventObject);
    }
    else if (klass != nullptr && common.monoObject != nullptr &&
             (klass == common.monoObject || scripting_class_is_subclass_of(klass, common.monoObject)))
        invocation.AddObject(
            Scripting::GetScriptingWrapperForInstanceID(event.objectReferenceParameter.GetInstanceID()));
    else if (klass != nullptr && scripting_class_is_enum(klass))
        invocation.AddInt(event.intParameter);
    else
        return false;
    return true;
}
} // namespace

bool FireEvent(AnimationEvent& event, AnimationState* state, Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    // Checked once, before the loop: a handler that deactivates the object does not keep later
    // behaviours from being called.
    if (gameObject == nullptr || !gameObject->IsActive())
        return false;
    // The count is asked for anew on each pass, because a handler may add or remove components.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) != ClassID(ZedaDurerurod))
            continue;
        auto* behaviour = static_cast<ZedaDurerurod*>(gameObject->GetComponentPtrAtIndex(i));
        ScriptingObject* instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
        if (instance == nullptr)
            continue;
        ScriptingMethod method = behaviour->FindMethod(event.functionName.c_str());
        // Not an error: a behaviour without the method is passed over silently, and the answer is
        // still true even if no behaviour has it.
        if (method.IsNull())
            continue;

        ScriptingInvocation invocation(method);
        invocation.object = instance;
        invocation.logContext = behaviour->GetInstanceID();
        ScriptingObject* eventObject = nullptr;
        const int parameters = scripting_method_get_argument_count(method);
        // The argument is added as part of this test, and just for one parameter; a method without
        // parameters goes straight to the call. A refused signature is logged and the loop moves
        // on to the next behaviour.
        if (parameters > 1 || (parameters == 1 && !AddEventArgument(invocation, method, event, eventObject)))
        {
            DebugStringToFile(Format("Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 "
                                     "or 1 parameters and the parameter can only be: string, float, int, enum, "
                                     "Object and AnimationEvent.",
                                     scripting_method_get_name(method), behaviour->GetScriptClassName().c_str()),
                              0, __FILE__, __LINE__, kError, behaviour->GetInstanceID());
            continue;
        }

        // A handler that destroys the animated object must not free it under this loop.
        const bool disabledBefore = GetDisableImmediateDestruction();
        // The earlier setting is saved and put back instead of being cleared, so an event fired
        // from within another handler leaves the outer call's protection in place.
        SetDisableImmediateDestruction(true);
        event.stateSender = state;
        ScriptingObject* result = invocation.Invoke();
        SetDisableImmediateDestruction(disabledBefore);
        // A returned object may be a coroutine to be started. This comes before stateSender is
        // cleared, so script code run by it can still see the state.
        if (result != nullptr)
            behaviour->HandleCoroutineReturnValue(method, result);
        event.stateSender = nullptr;
        // A script that keeps the event object must not reach the clip's record.
        if (eventObject != nullptr)
            SetEventPointer(eventObject, nullptr, false);
    }
    return true;
}
