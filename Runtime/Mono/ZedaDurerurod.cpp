/*
 * Ties a native behaviour to the instance of its script class: it binds the script, forwards
 * life-cycle events and the per-frame passes to script methods, and starts coroutines from what
 * some of them return. Binding ends in RebuildMonoInstance, which retains a shared method cache,
 * points m_Methods into it and creates or connects the instance. A script call can destroy the
 * behaviour, so code that goes on after one keeps the script object in a local and asks
 * InstanceAlive before touching members. Awake comes before OnEnable; Start runs once, from a
 * delayed call or just before the first update method.
 */
#include "Runtime/Mono/ZedaDurerurod.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScriptManager.h"
#include "Runtime/Mono/ZedaDurerurodPropertyBinding.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "scripting-api/bindings/ScriptingObjects.h"

IMPLEMENT_CLASS_HAS_INIT(ZedaDurerurod)

namespace
{
// Borrowed, not owned: the table must stay valid while installed. A null table or a null entry
// selects the built-in transfer.
const ZedaDurerurodTransferHooks* gTransferHooks = nullptr;

// Whether the script object still stands for a live engine object. A script call may destroy the
// behaviour that made it; the destruction clears the script object's pointer to it, so this test
// reads only the script object and never the (possibly freed) behaviour.
bool InstanceAlive(ScriptingObject* instance)
{
    if (instance == nullptr)
        return false;
    // Without installed hooks the link cannot be read, so a non-null script object counts as
    // alive.
    const ScriptingWrapperHooks* hooks = GetScriptingWrapperHooks();
    return hooks == nullptr || hooks->getCachedPtr(instance) != nullptr;
}

// Compares the declared return class exactly: a method declared to return a class that implements
// the enumerator interface does not count.
bool IsCoroutineMethod(ScriptingMethod method)
{
    if (method.method == nullptr)
        return false;
    ScriptingClass* enumerator = GetCommonScriptingClasses().iEnumerator;
    ScriptingType* returnType = scripting_method_get_returntype(method);
    ScriptingClass* returnClass = returnType != nullptr ? scripting_class_from_type(returnType) : nullptr;
    return returnClass != nullptr && returnClass == enumerator;
}

// The mode with which the animation system re-awakens an object after writing animated values.
const int kAnimationAwakeFromLoadMode = 16;

// Accepts whatever user data a pending call holds, so a cancel is decided by object and function
// alone.
bool CompareNothing(void*, void*)
{
    return true;
}

// The script reference is a separate parameter so that a read can fill a local copy while the
// other transfers work on the member.
template <class TransferFunction>
void TransferEngineData(ZedaDurerurod& behaviour, TransferFunction& transfer, PPtr<MonoScript>& script)
{
    behaviour.Behaviour::Transfer(transfer);
    transfer.Transfer(script, "m_Script", 0);
    // A remap is about references to objects; the name holds none.
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(behaviour.GetNameInternal(), "m_Name", 1);
    transfer.Align();
}
} // namespace

// Reports in the behaviour's name (its instance id as context).
void ZedaDurerurod::ReportWarning(const std::string& message, const Object* context) const
{
    DebugStringToFile(message, 0, "", __LINE__, kScriptingWarning, context->GetInstanceID());
}

void ZedaDurerurod::ReportError(const std::string& message, const Object* context) const
{
    DebugStringToFile(message, 0, "", __LINE__, kError, context->GetInstanceID());
}

void SetZedaDurerurodTransferHooks(const ZedaDurerurodTransferHooks* hooks)
{
    gTransferHooks = hooks;
}

const ZedaDurerurodTransferHooks* GetZedaDurerurodTransferHooks()
{
    return gTransferHooks;
}

ZedaDurerurod::ZedaDurerurod(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this), m_GUINode(this),
      m_OnRenderObjectNode(this)
{
}

ZedaDurerurod::~ZedaDurerurod()
{
    LockObjectCreation();
    ReleaseMonoInstance();
    StopAllCoroutines();
    UnlockObjectCreation();
    ThreadedCleanup();
    RemoveNodesFromLists();
    // Deleting the object does not pass through MainThreadCleanup: the audio filter goes here too,
    // so its unit leaves the chains it is in instead of calling back into a deleted behaviour.
    DeleteAudioCustomFilter();
}

void ZedaDurerurod::InitializeClass()
{
    GameObject::RegisterAllMessagesHandler(ClassID(ZedaDurerurod), &ZedaDurerurod::HandleNotifications,
                                           &ZedaDurerurod::CanHandleNotifications);
    InitializeZedaDurerurodAnimationBindingInterface();
}

void ZedaDurerurod::CleanupClass()
{
    CleanupZedaDurerurodAnimationBindingInterface();
}

void ZedaDurerurod::ReserveMemoryForPlay()
{
    // The label script components are made under (AddComponent, the copies of a clone).
    ReserveObjectMemory(sizeof(ZedaDurerurod), kMemBaseObject, kReservedForPlay);
}

// ---------------------------------------------------------------------------------------------
// Transfer: the serialization glue replaces the whole transfer when installed.

void ZedaDurerurod::VirtualRedirectTransfer(StreamedBinaryWrite<false>& transfer)
{
    if (gTransferHooks != nullptr && gTransferHooks->write != nullptr)
        return gTransferHooks->write(*this, transfer);
    TransferEngineData(*this, transfer, m_Script);
}

void ZedaDurerurod::VirtualRedirectTransfer(StreamedBinaryRead<false>& transfer)
{
    if (gTransferHooks != nullptr && gTransferHooks->read != nullptr)
        return gTransferHooks->read(*this, transfer);
    // Read into a copy: SetScript rebinds only when the reference differs from m_Script, so
    // reading straight into the member would leave the new script without an instance.
    PPtr<MonoScript> script = m_Script;
    TransferEngineData(*this, transfer, script);
    SetScript(script, nullptr);
}

void ZedaDurerurod::VirtualRedirectTransfer(RemapPPtrTransfer& transfer)
{
    if (gTransferHooks != nullptr && gTransferHooks->remap != nullptr)
        return gTransferHooks->remap(*this, transfer);
    TransferEngineData(*this, transfer, m_Script);
}

void ZedaDurerurod::VirtualRedirectTransfer(ProxyTransfer& transfer)
{
    if (gTransferHooks != nullptr && gTransferHooks->proxy != nullptr)
        return gTransferHooks->proxy(*this, transfer);
    // The proxy gets a root entry around the fields, which the other transfers do without. Begin
    // and end must stay paired.
    transfer.BeginTransfer("Base", GetClassStringStatic(), nullptr, kNoTransferFlags);
    TransferEngineData(*this, transfer, m_Script);
    transfer.EndTransfer();
}

// ---------------------------------------------------------------------------------------------
// Names and methods

MonoScript* ZedaDurerurod::GetScriptAsset() const
{
    // The checked cast gives null when the id resolves to an object of another type, so callers
    // test the result.
    return dynamic_pptr_cast<MonoScript*>(PPtr<Object>::FromInstanceID(m_Script.GetInstanceID()).Resolve());
}

int GetBehaviourExecutionOrder(Object& behaviour)
{
    // The cast is unchecked: the caller must pass a script behaviour.
    const MonoScript* script = static_cast<ZedaDurerurod&>(behaviour).GetScriptAsset();
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

const char* ZedaDurerurod::GetName() const
{
    // An attached component goes by its game object's name; m_Name counts for a behaviour without
    // one.
    if (GameObject* go = GetGameObjectPtr())
        return go->GetName();
    return m_Name.c_str();
}

void ZedaDurerurod::SetName(const char* name)
{
    // Renaming an attached component renames its game object and leaves m_Name as it was. Without
    // a game object, a null name is stored as the empty string.
    if (GameObject* go = GetGameObjectPtr())
        go->SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

std::string ZedaDurerurod::GetScriptClassName() const
{
    // The asset is asked first, so a name can be given even when no class is bound; a behaviour
    // made straight from a class has just the class to ask.
    if (MonoScript* script = GetScriptAsset())
        return script->GetScriptClassName();
    if (ScriptingClass* klass = GetClass())
        return scripting_class_get_name(klass);
    return std::string();
}

std::string ZedaDurerurod::GetScriptFullClassName() const
{
    if (MonoScript* script = GetScriptAsset())
        return script->GetScriptFullClassName();
    if (ScriptingClass* klass = GetClass())
    {
        const char* nameSpace = scripting_class_get_namespace(klass);
        // A class Door in namespace Game gives "Game.Door"; with an empty namespace it gives
        // "Door".
        if (nameSpace != nullptr && nameSpace[0] != '\0')
            return std::string(nameSpace) + "." + scripting_class_get_name(klass);
        return scripting_class_get_name(klass);
    }
    return std::string();
}

ScriptingMethod ZedaDurerurod::FindMethod(const char* name) const
{
    if (!InstanceExists())
        return ScriptingMethodBrask::Null;
    // Calls by name come every frame (SendMessage, Invoke): the class cache remembers each name.
    if (m_ScriptCache != nullptr && m_ScriptCache->klass == GetClass())
        return m_ScriptCache->FindMethodByName(name);
    // The slower search serves a behaviour without a cache, or one whose instance is of another
    // class than the cache was built for.
    return Scripting::GetMethodWithSearchOptions(GetClass(), name, 1);
}

// Runs the method whether or not the behaviour is enabled or active. An exception is logged, not
// passed on, and shows up as a false result.
bool ZedaDurerurod::CallMethodInactive(ScriptingMethod method)
{
    ScriptingObject* instance = GetInstance();
    ScriptingInvocation invocation(method);
    invocation.object = instance;
    const ScriptingWrapperHooks* hooks = GetScriptingWrapperHooks();
    invocation.logContext = hooks != nullptr && instance != nullptr ? hooks->getInstanceID(instance) : GetInstanceID();
    invocation.logException = true;
    invocation.AdjustArgumentsToMatchMethod();
    invocation.InvokeChecked();
    // Only the local is read here: the method may have destroyed this behaviour.
    return invocation.exception == nullptr;
}

bool ZedaDurerurod::CallMethodInactive(const char* name)
{
    ScriptingMethod method = Scripting::GetMethodWithSearchOptions(GetClass(), name, 4);
    if (method.method == nullptr)
        return false;
    // The result is dropped: true from this overload means that the method was found and called,
    // even if it threw.
    CallMethodInactive(method);
    return true;
}

void ZedaDurerurod::SmartReset()
{
    Super::SmartReset();
    // The script's Reset belongs to editing; while the world plays only the base class part runs.
    if (InstanceExists() && !IsWorldPlaying())
        CallMethodInactive("Reset");
}

ScriptingArray* ZedaDurerurod::RequiredComponentsOf(ScriptingClass* klass)
{
    ScriptingInvocation invocation(GetCommonScriptingClasses().getRequiredComponents);
    // Null comes back when the library helper was not found or no class was given, so callers must
    // expect it.
    if (invocation.method.method == nullptr || klass == nullptr)
        return nullptr;
    invocation.AddObject(scripting_class_get_object(klass));
    return scripting_cast_object_to_array(invocation.Invoke());
}

void ZedaDurerurod::ResetAndApplyDefaultReferencesOnNewZedaDurerurod(ZedaDurerurod& behaviour)
{
    behaviour.Reset();
    behaviour.SmartReset();
    // Awaking comes last, so the script's Awake sees the values that both resets left.
    behaviour.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// ---------------------------------------------------------------------------------------------
// Binding

void ZedaDurerurod::DoScriptRebuildWarning()
{
    // Missing means no cache yet or a cache without a class. A behaviour whose class is bound
    // passes silently.
    if ((m_ScriptCache == nullptr || m_ScriptCache->klass == nullptr) && IsWorldPlaying())
        ReportWarning("The referenced script on this Behaviour is missing!", this);
}

void ZedaDurerurod::SetScript(const PPtr<MonoScript>& script, ScriptingObject* instance)
{
    // An unchanged reference keeps the present instance with its field values; a passed instance
    // is not connected then.
    if (script == m_Script)
    {
        DoScriptRebuildWarning();
        return;
    }
    // Must be set before GetScriptAsset, which resolves it. An unresolved asset gives a null
    // class, and the rebuild still drops the old instance.
    m_Script = script;
    MonoScript* asset = GetScriptAsset();
    RebuildMonoInstanceFromScriptChange(asset != nullptr ? asset->GetClass() : nullptr, instance);
}

void ZedaDurerurod::SetClass(ScriptingClass* klass, ScriptingObject* instance)
{
    if (klass == nullptr)
    {
        DoScriptRebuildWarning();
        return;
    }
    ScriptingManager* manager = GetScriptingManager();
    // Binding through the asset is preferred, as m_Script then refers to it and can be serialized.
    MonoScript* script = manager != nullptr ? manager->GetMonoScriptManager().FindRuntimeScript(klass) : nullptr;
    if (script != nullptr)
    {
        if (IsValidScriptType(script->GetScriptType()))
        {
            if (script->GetClass() != nullptr)
            {
                SetScript(PPtr<MonoScript>(script), instance);
                return;
            }
            ErrorString(Format("Instance of %s couldn't be created. All script needs to successfully compile first!",
                               scripting_class_get_name(klass)));
        }
        else
        {
            ErrorString(Format("Instance of %s couldn't be created. The the script class needs to derive from "
                               "ScriptableObject.",
                               scripting_class_get_name(klass)));
        }
    }
    // Reached when no asset stands for the class, and after either error above; m_Script keeps its
    // value.
    RebuildMonoInstanceFromScriptChange(klass, instance);
}

void ZedaDurerurod::PrepareCloneOf(const Behaviour& source)
{
    SetScriptingDataFrom(static_cast<const ZedaDurerurod&>(source));
}

// Binds the same script but makes a fresh instance: the field values of the other behaviour are
// not copied here.
void ZedaDurerurod::SetScriptingDataFrom(const ZedaDurerurod& other)
{
    if (MonoScript* script = other.GetScriptAsset())
        SetScript(PPtr<MonoScript>(script), nullptr);
    else
        SetClass(other.GetClass(), nullptr);
}

void ZedaDurerurod::RebuildMonoInstanceFromScriptChange(ScriptingClass* klass, ScriptingObject* instance)
{
    // The old script must leave the managers while its methods and instance are still bound, since
    // RemoveFromManager calls its OnDisable. Joining again afterwards lists the nodes under the
    // new script's execution order.
    const bool added = IsAddedToManager();
    if (added)
        RemoveFromManager();
    RebuildMonoInstance(klass, instance, GetScriptAsset());
    if (added)
        AddToManager();
}

void ZedaDurerurod::ReleaseMonoInstance()
{
    if (GetCachedScriptingObject() != nullptr)
        SetCachedScriptingObject(nullptr);
    // m_Methods points into the cache's table, so it is cleared before the cache is released.
    SetMethods(nullptr, 0);
    if (m_ScriptCache != nullptr)
    {
        m_ScriptCache->Release();
        m_ScriptCache = nullptr;
    }
}

// SetMethods prepares table entry i as update call i, and CallUpdateMethod indexes with the
// cache's own constants, so the two numberings must agree.
static_assert(MonoScriptCache::kUpdate == 0 && MonoScriptCache::kLateUpdate == 1 && MonoScriptCache::kFixedUpdate == 2,
              "the prepared update calls are the cache's first three entries");

// Keeps the pointer without copying, so the table must outlive the binding. With a count of 1,
// entry 0 is prepared if set and the other update calls are cleared, so nothing of an earlier
// script stays behind.
void ZedaDurerurod::SetMethods(const ScriptingMethod* methods, size_t count)
{
    m_Methods = methods;
    m_MethodCount = count;
    for (int i = 0; i < kUpdateMethodCount; ++i)
    {
        if (methods != nullptr && static_cast<size_t>(i) < count && !methods[i].IsNull())
            m_UpdateCalls[i].Prepare(methods[i]);
        else
            m_UpdateCalls[i].Clear();
    }
}

void ZedaDurerurod::SetupScriptingCache(ScriptingClass* klass, MonoScript* script)
{
    // A cache already held is kept, so changing the class needs a release first, as
    // RebuildMonoInstance does.
    if (m_ScriptCache != nullptr)
        return;
    // An asset decides the class, even when its own class is null; klass counts only without an
    // asset.
    ScriptingClass* cacheClass = script != nullptr ? script->GetClass() : klass;
    // Found and retained under the registry's lock: a behaviour may be bound on the loading thread
    // while the main thread releases the last other user of the same cache.
    std::lock_guard<std::recursive_mutex> lock(GetMonoScriptCacheMutex());
    m_ScriptCache = FindOrCreateMonoScriptCache(cacheClass, kInitScriptingCacheDefault, this);
    // This reference belongs to the behaviour; ReleaseMonoInstance or MainThreadCleanup gives it
    // back.
    m_ScriptCache->Retain();
}

// After an invalid script type or a failed creation the cache stays held, but there is no instance
// and no method table. The life-cycle functions take the null instance as a sign to skip the
// script.
void ZedaDurerurod::RebuildMonoInstance(ScriptingClass* klass, ScriptingObject* instance, MonoScript* script)
{
    ReleaseMonoInstance();
    SetupScriptingCache(klass, script);
    const MonoScriptType type = m_ScriptCache->scriptType;
    if (!IsValidScriptType(type))
    {
        if (IsWorldPlaying())
            ReportWarning(FormatScriptTypeError(type, GetScriptFullClassName()), this);
        return;
    }
    SetMethods(m_ScriptCache->methods.data(), m_ScriptCache->methods.size());
    if (instance != nullptr)
    {
        // The caller's object is connected as it is; its constructor is not run here.
        Scripting::ConnectScriptingWrapperToObject(reinterpret_cast<BraskObject*>(instance), this);
        return;
    }
    ScriptingObject* created = scripting_object_new(m_ScriptCache->klass);
    if (created == nullptr)
    {
        // The table was set above in the hope of an instance. Clearing it makes the prepared
        // update calls null again.
        SetMethods(nullptr, 0);
        if (IsWorldPlaying())
            ReportWarning(
                Format("The script behaviour '%s' could not be instantiated!", GetScriptFullClassName().c_str()), this);
        return;
    }
    // Connected before the constructor runs, so constructor code that reaches for the engine
    // object finds it. The log below also takes its id from this link.
    Scripting::ConnectScriptingWrapperToObject(reinterpret_cast<BraskObject*>(created), this);
    ScriptingException* exception = nullptr;
    scripting_object_invoke_default_constructor(created, &exception);
    // A constructor that throws is logged, and the instance stays bound with whatever fields it
    // had set.
    if (exception != nullptr)
        Scripting::LogException(exception,
                                Scripting::GetInstanceIDFromScriptingWrapper(reinterpret_cast<BraskObject*>(created)));
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

bool ZedaDurerurod::IsScriptableObjectType() const
{
    // Both kinds live without a game object: AwakeFromLoad awakens them without asking for an
    // active one, and the destroy and unload paths call their OnDisable.
    const MonoScriptType type = GetScriptType();
    return type == kScriptTypeScriptableObjectDerived || type == kScriptTypeEditorScriptableObjectDerived;
}

bool ZedaDurerurod::GameObjectIsActive() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr && go->IsActive();
}

void ZedaDurerurod::CallAwake()
{
    // Set before the call, and also when the script has no Awake: activation that is entered again
    // from inside Awake must not run it twice.
    m_DidAwake = true;
    if (!HasMethod(MonoScriptCache::kAwake))
        return;
    ScriptingObject* instance = GetInstance();
    // An Awake that threw disables the behaviour, unless it also destroyed it; then no member may
    // be touched.
    if (!CallMethodInactive(GetMethod(MonoScriptCache::kAwake)) && InstanceAlive(instance))
        SetEnabled(false);
}

void ZedaDurerurod::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Which messages the object can take depends on the script's methods, so the game object has
    // to gather them again.
    if (GameObject* go = GetGameObjectPtr())
        go->SetSupportedMessagesDirty();
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr)
    {
        // Without an instance the engine's part of the awakening still has to run.
        Super::AwakeFromLoad(mode);
        return;
    }
    const bool active = GameObjectIsActive();
    // The mode is tested as a bit, so it may come combined with others. The callback needs an
    // active object but not an enabled behaviour.
    if ((mode & kAnimationAwakeFromLoadMode) != 0 && active &&
        HasMethod(MonoScriptCache::kOnDidApplyAnimationProperties))
    {
        CallMethodInactive(GetMethod(MonoScriptCache::kOnDidApplyAnimationProperties));
        if (!InstanceAlive(instance))
            return;
    }
    // The active state is asked again, since the callback above may have changed it. For an
    // enabled, active behaviour the call of Awake is left to AddToManager.
    if (GetEnabled() && GameObjectIsActive())
    {
        Super::AwakeFromLoad(mode);
        return;
    }
    // Here the behaviour is disabled or has no active game object. A disabled component on an
    // active object still gets Awake, but no OnEnable; on an inactive object it gets neither yet.
    if (!m_DidAwake && (GameObjectIsActive() || IsScriptableObjectType()))
    {
        CallAwake();
        if (!InstanceAlive(instance))
            return;
        // A scriptable object has no activation through a game object, so its OnEnable follows
        // Awake directly.
        if (IsScriptableObjectType() && HasMethod(MonoScriptCache::kOnEnable))
        {
            CallMethodInactive(GetMethod(MonoScriptCache::kOnEnable));
            if (!InstanceAlive(instance))
                return;
        }
    }
    Super::AwakeFromLoad(mode);
}

void ZedaDurerurod::AddToManager()
{
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    // Queued even if Start has already run: m_DidStart makes the later call return at once.
    // RemoveFromManager takes back a call still pending.
    if (HasMethod(MonoScriptCache::kCoroutineStart) || HasMethod(MonoScriptCache::kCoroutineMain))
        CallDelayed(&ZedaDurerurod::DelayedStartCall, this, -10.0F, nullptr, 0.0F, nullptr,
                    DelayedCallMode::FixedStep | DelayedCallMode::AfterUpdate | DelayedCallMode::FrameStart);
    // The nodes are listed before Awake and OnEnable run, so a removal triggered inside either
    // finds them in place to take out.
    AddBehaviourCallbacksToManagers();
    if (!m_DidAwake)
    {
        CallAwake();
        // Awake may have destroyed or disabled the behaviour, by its own doing or by throwing;
        // OnEnable must not follow then.
        if (!InstanceAlive(instance) || !GetEnabled())
            return;
    }
    if (HasMethod(MonoScriptCache::kOnEnable))
    {
        if (GameObjectIsActive())
        {
            ScriptingInvocationNoArgs invocation(GetMethod(MonoScriptCache::kOnEnable));
            invocation.object = instance;
            invocation.logContext = GetInstanceID();
            invocation.Invoke();
        }
        if (!InstanceAlive(instance) || !GetEnabled())
            return;
    }
    AddExternalDependencyCallbacksToManagers();
}

void ZedaDurerurod::AddBehaviourCallbacksToManagers()
{
    MonoScript* script = GetScriptAsset();
    const int order = script != nullptr ? script->GetExecutionOrder() : 0;
    // Idle states do not outlast a new activation: a behaviour that rested before is called again
    // until it is set idle anew.
    m_UpdateIdle = false;
    // The late node joins the pending list below, wherever it rested.
    m_LateResting = false;
    // Must follow the clearing of m_LateResting: otherwise it would wake the node through the
    // manager, and AddBehaviour below would then add it again.
    SetLateUpdateIdle(false);
    // The node joins a pass only if the script has the method, so scripts without it cost that
    // pass nothing.
    if (HasMethod(MonoScriptCache::kUpdate))
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (HasMethod(MonoScriptCache::kFixedUpdate))
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (HasMethod(MonoScriptCache::kLateUpdate))
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    const ZedaDurerurodServices& services = GetZedaDurerurodServices();
    if (HasMethod(MonoScriptCache::kRenderObject))
    {
        // The node leaves the list it may still be in before the service adds it, and leaves it
        // even when no service is installed.
        m_OnRenderObjectNode.RemoveFromList();
        if (services.addOnRenderObject != nullptr)
            services.addOnRenderObject(m_OnRenderObjectNode);
    }
    if (HasMethod(MonoScriptCache::kGUI) && services.addGUIScript != nullptr)
        services.addGUIScript(m_GUINode);
}

void ZedaDurerurod::RemoveNodesFromLists()
{
    // Cleared first, so that ending the idle state drops the wake watches without putting the node
    // back into the late pass.
    m_LateResting = false;
    SetLateUpdateIdle(false);
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    m_OnRenderObjectNode.RemoveFromList();
}

void ZedaDurerurod::RemoveFromManager()
{
    // Done before the instance test, so the nodes go even when no script is bound, and before
    // OnDisable, so the script is already out of the passes when that runs.
    RemoveNodesFromLists();
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    RemoveExternalDependencyCallbacksFromManagers();
    // A behaviour that was not awakened has nothing to undo, so it gets no OnDisable.
    if (m_DidAwake)
    {
        if (HasMethod(MonoScriptCache::kOnDisable))
            CallMethodInactive(GetMethod(MonoScriptCache::kOnDisable));
        // Follows OnDisable and still runs when that one threw; destruction of the behaviour stops
        // it.
        if (InstanceAlive(instance) && HasMethod(MonoScriptCache::kOnDisableINTERNAL))
            CallMethodInactive(GetMethod(MonoScriptCache::kOnDisableINTERNAL));
    }
    if (!InstanceAlive(instance))
        return;
    // Takes back a Start still pending. m_DidStart is left alone, so the next AddToManager queues
    // the call again.
    if (HasMethod(MonoScriptCache::kCoroutineStart) || HasMethod(MonoScriptCache::kCoroutineMain))
        GetDelayedCallManager().CancelCallDelayed(this, &ZedaDurerurod::DelayedStartCall, &CompareNothing, nullptr);
    if (!InstanceAlive(instance))
        return;
    SetByPassOnDSP(true);
}

void ZedaDurerurod::Deactivate(DeactivateOperation operation)
{
    StopAllCoroutines();
    Super::Deactivate(operation);
}

void ZedaDurerurod::WillDestroyComponent()
{
    // The methods called below may ask to destroy the same behaviour. The flag is set before they
    // run, so a second entry ends in this error and no method runs twice.
    if (m_IsDestroying)
    {
        ErrorString("DestroyImmediate should not be called on the same game object when destroying a ZedaDurerurod");
        return;
    }
    m_IsDestroying = true;
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr || !m_DidAwake)
        return;
    // A component gets its OnDisable from RemoveFromManager; a scriptable object gets it here,
    // before OnDestroy.
    if (IsScriptableObjectType())
    {
        if (HasMethod(MonoScriptCache::kOnDisable))
            CallMethodInactive(GetMethod(MonoScriptCache::kOnDisable));
        if (InstanceAlive(instance) && HasMethod(MonoScriptCache::kOnDisableINTERNAL))
            CallMethodInactive(GetMethod(MonoScriptCache::kOnDisableINTERNAL));
    }
    if (InstanceAlive(instance) && HasMethod(MonoScriptCache::kOnDestroy))
        CallMethodInactive(GetMethod(MonoScriptCache::kOnDestroy));
}

// Tells whether the object is still there to unload: true when no script had to be asked or when
// it outlived OnDisable, false when OnDisable destroyed it. OnDestroy is not called on this path.
bool ZedaDurerurod::WillUnloadScriptableObject()
{
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr || GetScriptAsset() == nullptr)
        return true;
    if (IsScriptableObjectType())
    {
        if (HasMethod(MonoScriptCache::kOnDisable))
            CallMethodInactive(GetMethod(MonoScriptCache::kOnDisable));
        if (InstanceAlive(instance) && HasMethod(MonoScriptCache::kOnDisableINTERNAL))
            CallMethodInactive(GetMethod(MonoScriptCache::kOnDisableINTERNAL));
    }
    return InstanceAlive(instance);
}

bool ZedaDurerurod::MainThreadCleanup()
{
    RemoveNodesFromLists();
    DeleteAudioCustomFilter();
    // Gives back the reference taken in SetupScriptingCache. The null pointer keeps the
    // destructor's ReleaseMonoInstance from releasing it a second time.
    if (m_ScriptCache != nullptr)
    {
        m_ScriptCache->Release();
        m_ScriptCache = nullptr;
    }
    SetMethods(nullptr, 0);
    Super::MainThreadCleanup();
    return true;
}

void ZedaDurerurod::ThreadedCleanup()
{
    DeleteObjectGUIState();
}

// ---------------------------------------------------------------------------------------------
// Start and the update methods

void ZedaDurerurod::DelayedStartCall(Object* object, void*)
{
    // AddToManager and RemoveFromManager must name this same function, or the cancel would not
    // match the queued call.
    static_cast<ZedaDurerurod*>(object)->CallDelayedStartIfNeeded();
}

void ZedaDurerurod::CallDelayedStartIfNeeded()
{
    if (m_DidStart)
        return;
    // Set before the calls, so a Start that leads back here does not run again, and one that
    // throws is not retried.
    m_DidStart = true;
    ScriptingObject* instance = GetInstance();
    if (HasMethod(MonoScriptCache::kCoroutineMain))
    {
        // Main goes before Start, and a Main that destroys the behaviour ends the sequence. A
        // result declared as an enumerator goes on as a coroutine.
        InvokeMethodOrCoroutineChecked(GetMethod(MonoScriptCache::kCoroutineMain), nullptr);
        if (!InstanceAlive(instance))
            return;
    }
    if (HasMethod(MonoScriptCache::kCoroutineStart))
        InvokeMethodOrCoroutineChecked(GetMethod(MonoScriptCache::kCoroutineStart), nullptr);
}

void ZedaDurerurod::CallUpdateMethod(int methodIndex)
{
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr)
        return;
    // A pass can reach the behaviour before its queued start call does; Start is then run here, so
    // it still precedes the first update method.
    if (!m_DidStart)
    {
        CallDelayedStartIfNeeded();
        if (!InstanceAlive(instance))
            return;
    }
    // The update methods' calls are prepared beside the behaviour's own fields when its methods are
    // set: the pass reads neither the cache's table nor the method's flags at each call.
    const ScriptingPreparedCall& call = m_UpdateCalls[methodIndex];
    // Tested after Start, which may have switched the game object off. The call is null when the
    // script lacks the method.
    if (call.IsNull() || !GameObjectIsActive())
        return;
    call.Invoke(instance, GetInstanceID());
}

void ZedaDurerurod::SetUpdateIdle(bool idle)
{
    if (m_UpdateIdle == idle)
        return;
    m_UpdateIdle = idle;
    // Going idle unlinks the node at once. Coming back lists it only while the behaviour is added,
    // has an Update and is not listed yet; otherwise a later AddToManager does it.
    if (idle)
        m_UpdateNode.RemoveFromList();
    else if (IsAddedToManager() && HasMethod(MonoScriptCache::kUpdate) && !m_UpdateNode.IsInList())
    {
        MonoScript* script = GetScriptAsset();
        GetBehaviourManager().ResumeBehaviour(m_UpdateNode, script != nullptr ? script->GetExecutionOrder() : 0);
    }
}

void ZedaDurerurod::Update()
{
    if (m_UpdateIdle)
        return;
    CallUpdateMethod(MonoScriptCache::kUpdate);
}

void ZedaDurerurod::LateUpdate()
{
    if (m_LateUpdateIdle)
    {
        // Idle since it joined the pending list: out of the walk from here on.
        RestLateNode();
        return;
    }
    CallUpdateMethod(MonoScriptCache::kLateUpdate);
}

void ZedaDurerurod::RestLateNode()
{
    // The manager's answer is kept: if it did not rest the node, the flag stays false and the next
    // LateUpdate tries again.
    if (!m_LateResting)
        m_LateResting = GetLateBehaviourManager().RestBehaviour(m_LateUpdateNode);
}

void ZedaDurerurod::SetLateUpdateIdle(bool idle)
{
    if (m_LateUpdateIdle == idle)
        return;
    // Changed before the steps below, so a call that comes back here with the same value during
    // them returns at once.
    m_LateUpdateIdle = idle;
    if (idle)
    {
        RestLateNode();
        return;
    }
    EndLateWakeWatches();
    // A node that did not come to rest is still in the late pass and needs no waking.
    if (m_LateResting)
    {
        m_LateResting = false;
        MonoScript* script = GetScriptAsset();
        GetLateBehaviourManager().WakeBehaviour(m_LateUpdateNode, script != nullptr ? script->GetExecutionOrder() : 0);
    }
}

void ZedaDurerurod::WatchForLateWake(Object& object)
{
    // One subscription an object: the event list lets a callback take away its own entry alone.
    if (object.HasEvent(&ZedaDurerurod::LateWakeEvent, this))
        return;
    // The subscription and the list entry are made together: EndLateWakeWatches finds what to take
    // back through the list alone.
    object.AddEvent(&ZedaDurerurod::LateWakeEvent, this);
    m_LateWakeWatches.push_back(&object);
}

void ZedaDurerurod::WakeLateUpdateOn(Object& object)
{
    // The behaviour must be set idle first. A watch made while awake would stay, since
    // SetLateUpdateIdle(false) returns before ending watches when nothing changes.
    if (!m_LateUpdateIdle)
        return;
    WatchForLateWake(object);
    // For a transform, changes in its subtree are to wake the behaviour too, so it is asked to
    // watch for them.
    if (Transform* transform = dynamic_pptr_cast<Transform*>(&object))
        transform->WatchSubtree();
}

void ZedaDurerurod::WakeLateUpdateOnPose(Transform& transform)
{
    // Needs the idle state first, like WakeLateUpdateOn, but asks the transform for pose changes
    // instead of subtree changes.
    if (!m_LateUpdateIdle)
        return;
    WatchForLateWake(transform);
    transform.WatchPose();
}

void ZedaDurerurod::EndLateWakeWatches()
{
    // A watched object that is destroyed tells its subscribers first: every object listed is alive.
    for (Object* object : m_LateWakeWatches)
        object->RemoveEvent(&ZedaDurerurod::LateWakeEvent, this);
    m_LateWakeWatches.clear();
}

void ZedaDurerurod::LateWakeEvent(void* userData, void*, int eventId)
{
    // The destruction of a watched object wakes the behaviour too: that ends the watches, so the
    // list keeps no pointer to it. Other events leave it idle.
    if (eventId == kWillDestroyEvent || eventId == kSubtreeChangedEvent || eventId == kLayerChangedEvent ||
        eventId == kPoseChangedEvent)
        static_cast<ZedaDurerurod*>(userData)->SetLateUpdateIdle(false);
}

void ZedaDurerurod::FixedUpdate()
{
    // Unlike the other two passes, this one has no idle state.
    CallUpdateMethod(MonoScriptCache::kFixedUpdate);
}

// ---------------------------------------------------------------------------------------------
// Calling a script method with an optional argument

namespace
{
// The argument's value converted for a primitive parameter, written into a 64-bit slot whose
// address is passed. False when the argument does not fit the parameter.
bool ConvertPrimitiveArgument(int parameterType, ScriptingObject* argument, uint64_t& slot)
{
    ScriptingClass* argumentClass = scripting_object_get_class(argument);
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    void* data = brask_object_unbox(reinterpret_cast<BraskObject*>(argument));
    if (data == nullptr || argumentClass == nullptr)
        return false;
    ScriptingType* argumentType = scripting_class_get_type(argumentClass);
    const int argumentKind = argumentType != nullptr ? scripting_type_get_type(argumentType) : 0;
    // Cleared first, so a value narrower than eight bytes leaves zeros in the rest of the slot.
    slot = 0;
    if (argumentKind == parameterType)
    {
        // The instance size counts the object header, so it is taken off: a boxed 32-bit integer
        // leaves 4 and a double 8. A size outside 1 to 8 falls back to 4 bytes.
        const int size = scripting_class_instance_size(argumentClass) - kBraskObjectHeaderSize;
        __builtin_memcpy(&slot, data, size > 0 && size <= 8 ? static_cast<size_t>(size) : 4);
        return true;
    }
    if (parameterType == BRASK_TYPE_R8 && (argumentClass == common.int_32 || argumentClass == common.floatSingle))
    {
        const double value = argumentClass == common.int_32 ? static_cast<double>(*static_cast<int32_t*>(data))
                                                            : static_cast<double>(*static_cast<float*>(data));
        __builtin_memcpy(&slot, &value, sizeof value);
        return true;
    }
    // Narrowing can round: the integer 16777217 arrives as 16777216, as a 32-bit float holds 24
    // significant bits.
    if (parameterType == BRASK_TYPE_R4 && (argumentClass == common.int_32 || argumentClass == common.floatDouble))
    {
        const float value = argumentClass == common.int_32 ? static_cast<float>(*static_cast<int32_t*>(data))
                                                           : static_cast<float>(*static_cast<double*>(data));
        __builtin_memcpy(&slot, &value, sizeof value);
        return true;
    }
    // The fraction is cut toward zero: 2.7 arrives as 2 and -2.7 as -2.
    if (parameterType == BRASK_TYPE_I4 && (argumentClass == common.floatSingle || argumentClass == common.floatDouble))
    {
        const int32_t value = argumentClass == common.floatSingle ? static_cast<int32_t>(*static_cast<float*>(data))
                                                                  : static_cast<int32_t>(*static_cast<double*>(data));
        __builtin_memcpy(&slot, &value, sizeof value);
        return true;
    }
    // Other pairs, such as a boolean for an integer parameter, are left to the caller's reflection
    // call.
    return false;
}
} // namespace

ScriptingObject* ZedaDurerurod::CallMethodWithArgument(ScriptingMethod method, ScriptingObject* argument,
                                                       ScriptingException** exception)
{
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr || method.method == nullptr)
        return nullptr;
    const int parameterCount = scripting_method_get_argument_count(method);
    // A method without parameters is called even if an argument was given; the argument is
    // dropped.
    if (parameterCount == 0)
        return scripting_method_invoke(method, instance, nullptr, exception);

    const std::string methodName = scripting_method_get_name(method);
    // Null means that no argument was given, even for a method whose parameter could hold a null
    // reference.
    if (argument == nullptr)
    {
        ReportError(Format("Failed to call function %s of class %s\nCalling function %s with no parameters but "
                           "the function requires %d.",
                           methodName.c_str(), GetScriptClassName().c_str(), methodName.c_str(), parameterCount),
                    this);
        return nullptr;
    }
    if (parameterCount > 1)
    {
        ReportError(Format("Failed to call function %s of class %s\nCalling function %s with 1 parameter but the "
                           "function requires %d.",
                           methodName.c_str(), GetScriptClassName().c_str(), methodName.c_str(), parameterCount),
                    this);
        return nullptr;
    }

    ScriptingType* parameterType = scripting_method_get_nth_argumenttype(method, 0);
    const int kind = parameterType != nullptr ? scripting_type_get_type(parameterType) : 0;
    ScriptingClass* argumentClass = scripting_object_get_class(argument);
    ScriptingClass* parameterClass = parameterType != nullptr ? scripting_class_from_type(parameterType) : nullptr;
    // What the entry holds depends on the kind: the address of the value for primitives and value
    // types, the object itself for references. The slot must therefore live until the invoke.
    void* arguments[1] = {nullptr};
    uint64_t slot = 0;
    bool matched = false;
    // The range test relies on the primitive kinds being numbered without a gap from boolean to
    // R8.
    if (kind >= BRASK_TYPE_BOOLEAN && kind <= BRASK_TYPE_R8)
    {
        matched = ConvertPrimitiveArgument(kind, argument, slot);
        arguments[0] = &slot;
    }
    else if (kind == BRASK_TYPE_STRING)
    {
        matched = argumentClass == GetCommonScriptingClasses().string;
        arguments[0] = argument;
    }
    else if (kind == BRASK_TYPE_OBJECT)
    {
        // A parameter of type object takes whatever the argument is, boxed values included.
        matched = true;
        arguments[0] = argument;
    }
    else if (kind == BRASK_TYPE_VALUETYPE)
    {
        // The method reads the bytes in the parameter's own layout, so the classes must be the
        // same.
        matched = argumentClass == parameterClass;
        arguments[0] = brask_object_unbox(reinterpret_cast<BraskObject*>(argument));
    }
    else if (kind == BRASK_TYPE_CLASS || kind == BRASK_TYPE_SZARRAY || kind == BRASK_TYPE_GENERICINST)
    {
        // The same class or a subclass is passed directly; what this test turns down goes to the
        // reflection call.
        matched = argumentClass != nullptr && parameterClass != nullptr &&
                  (argumentClass == parameterClass || scripting_class_is_subclass_of(argumentClass, parameterClass));
        arguments[0] = argument;
    }
    if (matched)
        return scripting_method_invoke(method, instance, arguments, exception);

    // No direct conversion: let the script library's reflection call the member by name.
    ScriptingInvocation invocation(GetCommonScriptingClasses().invokeMember);
    if (invocation.method.method == nullptr)
        return nullptr;
    // Not logged here: the exception is handed to the caller, and the coroutine overload logs it.
    invocation.logException = false;
    invocation.AddObject(instance);
    invocation.AddString(methodName);
    invocation.AddObject(argument);
    ScriptingObject* result = invocation.Invoke(exception);
    return result;
}

ScriptingObject* ZedaDurerurod::InvokeMethodOrCoroutineChecked(ScriptingMethod method, ScriptingObject* argument,
                                                               ScriptingException** exception)
{
    ScriptingException* local = nullptr;
    ScriptingObject* result = CallMethodWithArgument(method, argument, &local);
    // Written on success too, so the caller's variable is reset to null. A null result alone does
    // not tell a failure from a method that returned nothing.
    if (exception != nullptr)
        *exception = local;
    return local != nullptr ? nullptr : result;
}

Coroutine* ZedaDurerurod::InvokeMethodOrCoroutineChecked(ScriptingMethod method, ScriptingObject* argument)
{
    // Taken before the call, as this behaviour may be gone after it; the log context and the alive
    // test then read the script object instead.
    ScriptingObject* instance = GetInstance();
    ScriptingException* exception = nullptr;
    // Passing the exception's address picks the overload that returns the script object, not this
    // one again.
    ScriptingObject* result = InvokeMethodOrCoroutineChecked(method, argument, &exception);
    if (exception != nullptr)
    {
        const ScriptingWrapperHooks* hooks = GetScriptingWrapperHooks();
        Scripting::LogException(exception,
                                hooks != nullptr && instance != nullptr ? hooks->getInstanceID(instance) : 0);
        return nullptr;
    }
    // A method that destroyed its behaviour must not start a coroutine on it.
    if (result == nullptr || !InstanceAlive(instance))
        return nullptr;
    return HandleCoroutineReturnValue(method, result);
}

Coroutine* ZedaDurerurod::HandleCoroutineReturnValue(ScriptingMethod method, ScriptingObject* returnValue)
{
    // The declared return type decides, not the value: a method declared to return object starts
    // no coroutine even if it hands back an enumerator.
    if (returnValue == nullptr || !IsCoroutineMethod(method))
        return nullptr;
    return CreateCoroutine(returnValue, method);
}
