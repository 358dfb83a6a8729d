// The behaviour's callbacks outside the update lists: engine messages, OnGUI, OnRenderObject,
// OnRenderImage and OnAudioFilterRead. Each finds its script method in the class's method table,
// does nothing without a script instance and (except the messages) runs Main/Start first.
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "scripting-api/bindings/ScriptingObjects.h"

namespace
{
// One table shared by every behaviour. It starts zeroed, so each member is null until a module's
// operations are installed, which is why the code below tests a member before calling through it.
ZedaDurerurodServices gServices = {};

// Tells whether the engine object behind a script instance still exists. It asks the script object
// for its native pointer and never touches the behaviour, so it can be called after script code
// that may have destroyed that behaviour. Without wrapper hooks, a non-null instance counts as
// alive.
bool InstanceAlive(ScriptingObject* instance)
{
    if (instance == nullptr)
        return false;
    const ScriptingWrapperHooks* hooks = GetScriptingWrapperHooks();
    return hooks == nullptr || hooks->getCachedPtr(instance) != nullptr;
}

// Engine objects derive from Object alone, so an engine object's address is its Object's.
Object* AsObject(RenderTexture* texture)
{
    return reinterpret_cast<Object*>(texture);
}

// The camera component on the behaviour's game object (class id 20), or null.
Component* FindCamera(ZedaDurerurod& behaviour)
{
    GameObject* go = behaviour.GetGameObjectPtr();
    return go != nullptr ? go->QueryComponentImplementation(ClassID(Camera)) : nullptr;
}

// A null attribute class or an empty method gives false, so a filter flag simply stays off when
// either is unavailable.
bool MethodHasAttribute(ScriptingMethod method, ScriptingClass* attribute)
{
    return attribute != nullptr && method.method != nullptr && scripting_method_has_attribute(method, attribute);
}

const int kEventTypeUsed = 12;
} // namespace

// Replacing the table leaves existing audio filters and GUI states as they are. They are later
// used and deleted through whichever table is installed at that moment.
void SetZedaDurerurodServices(const ZedaDurerurodServices* services)
{
    gServices = services != nullptr ? *services : ZedaDurerurodServices{};
}

const ZedaDurerurodServices& GetZedaDurerurodServices()
{
    return gServices;
}

// ---------------------------------------------------------------------------------------------
// Camera image filter and audio filter: joined when the behaviour becomes active

void ZedaDurerurod::AddExternalDependencyCallbacksToManagers()
{
    if (HasMethod(MonoScriptCache::kRenderImageFilter) && gServices.addImageFilter != nullptr)
    {
        // With no camera on the game object the image filter is skipped silently, and the audio
        // step below still runs.
        if (Component* camera = FindCamera(*this))
        {
            const ScriptingMethod method = GetMethod(MonoScriptCache::kRenderImageFilter);
            const CommonScriptingClasses& common = GetCommonScriptingClasses();
            ImageFilter filter;
            // The component and function pair identifies this filter:
            // RemoveExternalDependencyCallbacksFromManagers passes the same two values, so a
            // change to either must be made in both places.
            filter.component = this;
            filter.function = &ZedaDurerurod::RenderImageFilter;
            // The two flags come from attributes on the script method itself and are independent.
            // A method that carries only the opaque attribute gives transformsToLDR false and
            // afterOpaque true.
            filter.transformsToLDR = MethodHasAttribute(method, common.imageEffectTransformsToLDR);
            filter.afterOpaque = MethodHasAttribute(method, common.imageEffectOpaque);
            gServices.addImageFilter(*camera, filter);
        }
    }
    // Besides clearing the bypass, this is what creates the audio filter on activation, because
    // SetByPassOnDSP goes through GetOrCreateDSP. For a class without an audio filter method it
    // does nothing.
    SetByPassOnDSP(false);
}

// The camera is looked up again here, since no pointer to it is kept from the time the filter was
// added. The audio filter is left alone.
void ZedaDurerurod::RemoveExternalDependencyCallbacksFromManagers()
{
    if (!HasMethod(MonoScriptCache::kRenderImageFilter) || gServices.removeImageFilter == nullptr)
        return;
    if (Component* camera = FindCamera(*this))
        gServices.removeImageFilter(*camera, this, &ZedaDurerurod::RenderImageFilter);
}

AudioDSP* ZedaDurerurod::GetOrCreateDSP()
{
    if (gServices.createAudioCustomFilter == nullptr || gServices.getOrCreateDSPFromCustomFilter == nullptr)
        return nullptr;
    // The method and active checks guard only the first creation. Once a filter exists its DSP is
    // returned even while the game object is inactive.
    if (m_AudioCustomFilter == nullptr)
    {
        if (!HasMethod(MonoScriptCache::kAudioFilterRead) || !GameObjectIsActive())
            return nullptr;
        m_AudioCustomFilter = gServices.createAudioCustomFilter(*this);
        if (m_AudioCustomFilter == nullptr)
            return nullptr;
    }
    return gServices.getOrCreateDSPFromCustomFilter(m_AudioCustomFilter);
}

// Unlike GetOrCreateDSP this never creates a filter, so null can also mean that none has been
// needed yet.
AudioDSP* ZedaDurerurod::GetDSP()
{
    if (m_AudioCustomFilter == nullptr || gServices.getDSPFromCustomFilter == nullptr)
        return nullptr;
    return gServices.getDSPFromCustomFilter(m_AudioCustomFilter);
}

// Setting the bypass to true can create the filter as well, since both values take the creating
// path.
void ZedaDurerurod::SetByPassOnDSP(bool bypass)
{
    if (gServices.setBypassOnDSP == nullptr)
        return;
    if (AudioDSP* dsp = GetOrCreateDSP())
        gServices.setBypassOnDSP(dsp, bypass);
}

void ZedaDurerurod::DeleteAudioCustomFilter()
{
    if (m_AudioCustomFilter == nullptr)
        return;
    if (gServices.deleteAudioCustomFilter != nullptr)
        gServices.deleteAudioCustomFilter(m_AudioCustomFilter);
    // Clearing the pointer makes a second call harmless and lets GetOrCreateDSP build a new filter
    // later.
    m_AudioCustomFilter = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Rendering

void ZedaDurerurod::InvokeOnRenderObject()
{
    // The instance is fetched before any script runs, so that the check after the start step has a
    // pointer to test without reading a member of a behaviour that may be gone.
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    CallDelayedStartIfNeeded();
    // Main or Start may have destroyed this behaviour. Members may be read again only after this
    // check passes.
    if (!InstanceAlive(instance))
        return;
    const ScriptingMethod method = GetMethod(MonoScriptCache::kRenderObject);
    // The active state is tested after the start step because Start itself may have deactivated
    // the game object.
    if (method.method == nullptr || !GameObjectIsActive())
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = instance;
    invocation.logContext = GetInstanceID();
    invocation.Invoke();
}

// Static so that its address can serve as the filter function. The cast holds because the
// component registered with it is the behaviour itself. As in InvokeOnRenderObject, the start step
// runs first and the instance is tested again after it.
void ZedaDurerurod::RenderImageFilter(Component* component, RenderTexture* source, RenderTexture* destination)
{
    ZedaDurerurod& self = *static_cast<ZedaDurerurod*>(component);
    ScriptingObject* instance = self.GetInstance();
    if (instance == nullptr)
        return;
    self.CallDelayedStartIfNeeded();
    if (!InstanceAlive(instance))
        return;
    const ScriptingMethod method = self.GetMethod(MonoScriptCache::kRenderImageFilter);
    if (method.method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.object = instance;
    invocation.logContext = self.GetInstanceID();
    // The order of the two calls fixes the script parameters: source first, then destination. A
    // null texture is still added, so the destination cannot slide into the first place.
    invocation.AddObject(
        reinterpret_cast<ScriptingObject*>(Scripting::ScriptingWrapperFor(source ? AsObject(source) : nullptr)));
    invocation.AddObject(reinterpret_cast<ScriptingObject*>(
        Scripting::ScriptingWrapperFor(destination ? AsObject(destination) : nullptr)));
    invocation.Invoke();
}

// ---------------------------------------------------------------------------------------------
// GUI

ObjectGUIState* ZedaDurerurod::GetObjectGUIState()
{
    if (m_GUIState == nullptr && gServices.createObjectGUIState != nullptr)
        m_GUIState = gServices.createObjectGUIState();
    return m_GUIState;
}

void ZedaDurerurod::DeleteObjectGUIState()
{
    if (m_GUIState == nullptr)
        return;
    if (gServices.deleteObjectGUIState != nullptr)
        gServices.deleteObjectGUIState(m_GUIState);
    // After this, GetObjectGUIState creates a fresh state the next time it is asked.
    m_GUIState = nullptr;
}

// Runs one OnGUI pass as nested pairs: engine begin, script begin, the OnGUI method, script end,
// engine end. The result is true only when the current event has the used type once the pass has
// ended, either normally or through an exception the GUI library accepted.
bool ZedaDurerurod::DoGUI(GUILayoutType layoutType, int skin)
{
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr || !HasMethod(MonoScriptCache::kGUI))
        return false;
    // Read before any script runs, because the exception path still needs the ID for logging when
    // OnGUI may already have destroyed the behaviour.
    const int instanceID = GetInstanceID();
    CallDelayedStartIfNeeded();
    if (!InstanceAlive(instance))
        return false;
    const ScriptingMethod onGUI = GetMethod(MonoScriptCache::kGUI);

    // Fetching the state reads and may set a member, so it has to follow the alive check.
    ObjectGUIState* state = GetObjectGUIState();
    if (state != nullptr && gServices.beginOnGUI != nullptr)
        gServices.beginOnGUI(*state);
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    if (common.beginGUI.method != nullptr)
    {
        ScriptingInvocation begin(common.beginGUI);
        begin.AddInt(skin);
        begin.AddInt(instanceID);
        begin.AddInt(layoutType);
        begin.Invoke();
    }

    ScriptingInvocationNoArgs invocation(onGUI);
    invocation.object = instance;
    invocation.logContext = instanceID;
    // Logging is held back because the exception may be just a way to leave the pass early. One
    // that the GUI library does not accept is logged at the end of this method.
    invocation.logException = false;
    ScriptingException* exception = nullptr;
    invocation.Invoke(&exception);

    // From here on only locals and the services are used, no members, since the script call may
    // have destroyed the behaviour.
    if (exception == nullptr)
    {
        if (common.endGUI.method != nullptr)
        {
            ScriptingInvocation end(common.endGUI);
            end.AddInt(layoutType);
            end.Invoke();
        }
        if (gServices.endOnGUI != nullptr)
            gServices.endOnGUI();
        return gServices.currentEventType != nullptr && gServices.currentEventType() == kEventTypeUsed;
    }

    // The GUI library may take the exception as its way of ending the pass (ExitGUI).
    bool handled = false;
    ScriptingInvocation fromException(kEngineAssemblyName, kEngineNameSpace, "GUIUtility", "EndGUIFromException");
    // If the library method is not found, handled stays false and the exception is logged like any
    // other.
    if (fromException.method.method != nullptr)
    {
        fromException.AddObject(reinterpret_cast<ScriptingObject*>(exception));
        handled = fromException.Invoke<bool>();
    }
    // Runs whether or not the exception was accepted, so that the engine's begin call is matched
    // on this path too.
    if (gServices.endOnGUIThroughException != nullptr)
        gServices.endOnGUIThroughException();
    if (handled)
        return gServices.currentEventType != nullptr && gServices.currentEventType() == kEventTypeUsed;
    Scripting::LogException(exception, instanceID, "");
    return false;
}

// ---------------------------------------------------------------------------------------------
// Engine messages

bool ZedaDurerurod::CanHandleNotifications(void* receiver, int messageIndex, MessageData&)
{
    ZedaDurerurod& self = *static_cast<ZedaDurerurod*>(receiver);
    // Message slots follow the 21 fixed ones, so message index 3 is looked up at entry 24. An
    // index past the table yields the null method and so false. The enabled state is not
    // considered here; HandleNotifications tests it.
    return self.GetInstance() != nullptr && self.HasMethod(MonoScriptCache::kMethodCount + messageIndex);
}

void ZedaDurerurod::HandleNotifications(void* receiver, int messageIndex, MessageData& data)
{
    ZedaDurerurod& self = *static_cast<ZedaDurerurod*>(receiver);
    ScriptingObject* instance = self.GetInstance();
    if (instance == nullptr)
        return;
    const ScriptingMethod method = self.GetMethod(MonoScriptCache::kMethodCount + messageIndex);
    if (method.method == nullptr)
        return;
    // Being disabled does not stop messages by itself. Only those whose identifier carries the
    // skip option are dropped, and the rest still reach the script.
    if (!self.GetEnabled())
    {
        const MessageIdentifier identifier = GameObject::GetMessageHandler().MessageIDToMessageIdentifier(messageIndex);
        if ((identifier.options & MessageIdentifier::kSkipDisabledBehaviours) != 0)
            return;
    }

    if (data.type == 0)
    {
        // A message without data (OnWillRenderObject, OnBecameVisible...) comes every frame: no
        // argument block to fill and nothing to trim. A method that takes parameters reads nulls from
        // the shared block, as it would from an empty one; the methods only read their arguments.
        static void* const kNoArguments[ScriptingArguments::kMaxArgs] = {};
        ScriptingInvocationNoArgs invocation(method);
        invocation.object = instance;
        invocation.logContext = self.GetInstanceID();
        ScriptingException* exception = nullptr;
        ScriptingObject* result = invocation.InvokeWith(const_cast<void**>(kNoArguments), &exception);
        // The alive test must come before self is used again, because the method may have
        // destroyed its own behaviour. A returned enumerator can then start a coroutine on it.
        if (exception == nullptr && result != nullptr && InstanceAlive(instance))
            self.HandleCoroutineReturnValue(method, result);
        return;
    }

    ScriptingInvocation invocation(method);
    invocation.object = instance;
    invocation.logContext = self.GetInstanceID();
    switch (data.type)
    {
        case ClassID_int: invocation.AddInt(data.GetData<int>()); break;
        // The flag is read as an int, so any nonzero value, such as 2, arrives as true.
        case ClassID_bool: invocation.AddBoolean(data.GetData<int>() != 0); break;
        case ClassID_float: invocation.AddFloat(data.GetData<float>()); break;
        case ClassID_MonoObject:
        {
            ScriptingObject* argument = data.scriptData;
            // The argument's class is compared with the first parameter before the call. The same
            // class or a subclass passes; a base class object sent to a method expecting a derived
            // class is reported and the method is not called. A null argument, or a method without
            // parameters, skips the comparison.
            if (argument != nullptr && scripting_method_get_argument_count(method) > 0)
            {
                ScriptingType* parameterType = scripting_method_get_nth_argumenttype(method, 0);
                ScriptingClass* parameterClass =
                    parameterType != nullptr ? scripting_class_from_type(parameterType) : nullptr;
                ScriptingClass* argumentClass = scripting_object_get_class(argument);
                if (parameterClass != nullptr && argumentClass != parameterClass &&
                    !scripting_class_is_subclass_of(argumentClass, parameterClass))
                {
                    self.ReportError(Format("%s couldn't be called because the expected parameter %s doesn't match %s.",
                                            scripting_method_get_name(method), scripting_class_get_name(parameterClass),
                                            scripting_class_get_name(argumentClass)),
                                     &self);
                    return;
                }
            }
            invocation.AddObject(argument);
            break;
        }
        // Without the physics module's converter a null is added, so the method is still called,
        // only without collision details.
        case ClassID_Collision:
            invocation.AddObject(gServices.convertCollisionToScripting != nullptr
                                     ? gServices.convertCollisionToScripting(data.GetData<void*>())
                                     : nullptr);
            break;
        case ClassID_Collision2D:
            invocation.AddObject(gServices.convertCollision2DToScripting != nullptr
                                     ? gServices.convertCollision2DToScripting(data.GetData<void*>())
                                     : nullptr);
            break;
        default:
            // An engine class id: the data is an engine object. Other value kinds (vectors, motions)
            // belong to messages that are never sent to scripts; they get no argument.
            if (data.type > 0 && data.type < ClassID_int)
                invocation.AddObject(
                    reinterpret_cast<ScriptingObject*>(Scripting::ScriptingWrapperFor(data.GetData<Object*>())));
            break;
    }
    // A message method may take no parameter although the message carries one.
    invocation.AdjustArgumentsToMatchMethod();
    ScriptingException* exception = nullptr;
    ScriptingObject* result = invocation.Invoke(&exception);
    if (exception == nullptr && result != nullptr && InstanceAlive(instance))
        self.HandleCoroutineReturnValue(method, result);
}

// Builds the mask from the methods the class has. Without an instance it is 0, so a value computed
// before the instance exists says nothing about the class.
int ZedaDurerurod::CalculateSupportedMessages()
{
    if (GetInstance() == nullptr || GameObject::GetMessageHandlerPtr() == nullptr)
        return 0;
    auto handles = [this](const MessageIdentifier& message) {
        // The sign test matters: an ID of -1 would give entry 20, a fixed slot, and could report a
        // message the class does not handle.
        return message.messageID >= 0 && HasMethod(MonoScriptCache::kMethodCount + message.messageID);
    };
    int mask = 0;
    // Enter and exit share one bit while stay has its own. A class with only the exit contact and
    // animator IK methods gets 2 | 128 = 130.
    if (handles(kEnterContact) || handles(kExitContact))
        mask |= 2;
    if (handles(kStayContact))
        mask |= 1;
    if (handles(kOnWillRenderObject))
        mask |= 16;
    if (handles(kAnimatorMove))
        mask |= 64;
    if (handles(kAnimatorIK))
        mask |= 128;
    // In 2D, enter, exit and stay all share a single bit, so the mask does not tell which of them
    // the class has.
    if (handles(kCollisionEnter2D) || handles(kCollisionExit2D) || handles(kCollisionStay2D))
        mask |= 256;
    return mask;
}
