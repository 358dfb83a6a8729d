#pragma once
// The script behaviour component: hosts one script object on a game object. It binds a script
// class (through a script asset or directly), creates or adopts the script instance, and calls
// the class's lifecycle, update and message methods at the right moments: Awake and OnEnable when
// it becomes active, Main/Start once before the first update, Update, LateUpdate and FixedUpdate
// through the behaviour update lists, OnDisable and OnDestroy when it goes away, and the GUI,
// render, image-filter, audio-filter and engine-message callbacks. Which methods a class has is
// looked up once per class (MonoScriptCache); every call site tests a table entry by index.
#include <string>
#include <vector>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ImageFilter.h"
#include "Runtime/Scripting/ScriptingInvocation.h"

class Coroutine;
struct ObjectGUIState;
class RenderTexture;
class Transform;
struct MessageData;
struct AudioCustomFilter;
struct AudioDSP;

// The layout modes of an OnGUI pass.
enum GUILayoutType
{
    kGUILayoutNone = 0,
    kGUILayoutOn = 1,
};

// The active coroutines of a behaviour, in start order. Each Coroutine record is a list node
// whose data is the record itself.
typedef ListT<Coroutine> CoroutineList;

class ZedaDurerurod : public Behaviour
{
    REGISTER_DERIVED_CLASS(ZedaDurerurod, Behaviour)

public:
    ZedaDurerurod(MemLabelId label, ObjectCreationMode mode);
    ~ZedaDurerurod() override;

    static void InitializeClass();
    static void CleanupClass();

    // A scene that plays adds script components at its own moments (tweens begun, effects shown),
    // more of them alive at some moment than ever before: the memory of kReservedForPlay of them is
    // kept ready once the scene is made, so that those take no heap call while it plays.
    static constexpr int kReservedForPlay = 16;
    static void ReserveMemoryForPlay();

    // ---- Object / Component / Behaviour overrides
    bool MainThreadCleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void SmartReset() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool GetNeedsPerObjectTypeTree() const override { return true; }
    int CalculateSupportedMessages() override;
    void WillDestroyComponent() override;
    void Deactivate(DeactivateOperation operation) override;
    void Update() override;
    // While set, the behaviour is off the update list and its Update is not called: its script
    // says the method has nothing to do until the script clears it again, which puts it back
    // (later in the same pass when one is under way). Cleared whenever the behaviour joins the
    // update lists (enabled, its object activated).
    void SetUpdateIdle(bool idle);
    bool GetUpdateIdle() const { return m_UpdateIdle; }
    // While set, the late update pass does not call the behaviour's LateUpdate: its script says the
    // method has nothing to do until something it waits for changes. The behaviour leaves the
    // pass's walk but keeps its place in it, so that once woken it runs where it would have run, in
    // the pass under way when that place is still ahead. Cleared by the script, whenever the behaviour joins
    // the update lists, and by a change of an object it asked to be woken by (WakeLateUpdateOn).
    void SetLateUpdateIdle(bool idle);
    bool GetLateUpdateIdle() const { return m_LateUpdateIdle; }
    // While the late update is idle, wakes it when `object` is destroyed, when it is a transform and
    // a transform below or above it changes (its subtree stamp moves), and when it is a game object
    // and its layer is set. Nothing while the late update is not idle. Every such watch ends when
    // the behaviour wakes.
    void WakeLateUpdateOn(Object& object);
    // The same for a transform whose world pose alone is waited for: wakes it when the transform's
    // change stamp moves (itself, an ancestor or its parenting changed) or it is destroyed, not
    // when a transform below it changes.
    void WakeLateUpdateOnPose(Transform& transform);
    // The objects watched now (for tests).
    size_t GetLateWakeWatchCount() const { return m_LateWakeWatches.size(); }
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // A clone takes over the source's script binding (SetScriptingDataFrom) before its data is copied.
    void PrepareCloneOf(const Behaviour& source) override;

    // The engine-side data of a script behaviour (m_Script, m_Name, then the script fields) is
    // transferred by the serialization glue; see ZedaDurerurodTransfer below.
    void VirtualRedirectTransfer(StreamedBinaryWrite<false>& transfer) override;
    void VirtualRedirectTransfer(StreamedBinaryRead<false>& transfer) override;
    void VirtualRedirectTransfer(RemapPPtrTransfer& transfer) override;
    void VirtualRedirectTransfer(ProxyTransfer& transfer) override;

    // ---- Binding and instance
    void SetScript(const PPtr<MonoScript>& script, ScriptingObject* instance = nullptr);
    void SetClass(ScriptingClass* klass, ScriptingObject* instance = nullptr);
    void SetScriptingDataFrom(const ZedaDurerurod& other);
    void RebuildMonoInstance(ScriptingClass* klass, ScriptingObject* instance, MonoScript* script);
    void RebuildMonoInstanceFromScriptChange(ScriptingClass* klass, ScriptingObject* instance);
    void SetupScriptingCache(ScriptingClass* klass, MonoScript* script);
    void ReleaseMonoInstance();
    void DoScriptRebuildWarning();

    PPtr<MonoScript> GetScript() const { return m_Script; }
    // The script asset m_Script names, when it resolves to one.
    MonoScript* GetScriptAsset() const;
    // Raw access for the serialization glue, which reads the reference before binding it.
    PPtr<MonoScript>& GetScriptInternal() { return m_Script; }
    std::string& GetNameInternal() { return m_Name; }
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    ScriptingClass* GetClass() const { return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr; }
    MonoScriptType GetScriptType() const { return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : -1; }
    std::string GetScriptClassName() const;
    std::string GetScriptFullClassName() const;
    // The script instance (the object's script object); null when none exists.
    ScriptingObject* GetInstance() const { return GetCachedScriptingObject(); }
    // Whether the class has the method of a fixed slot or of a message slot (21 + message index).
    bool HasMethod(int index) const { return GetMethod(index).method != nullptr; }
    // The table's size is kept beside it: the engine messages ask this for every receiver, and the
    // cache itself stays untouched.
    ScriptingMethod GetMethod(int index) const
    {
        if (index < 0 || static_cast<size_t>(index) >= m_MethodCount)
            return ScriptingMethodBrask::Null;
        return m_Methods[index];
    }

    ScriptingMethod FindMethod(const char* name) const;
    bool CallMethodInactive(ScriptingMethod method);
    bool CallMethodInactive(const char* name);
    ScriptingArray* RequiredComponentsOf(ScriptingClass* klass);
    static void ResetAndApplyDefaultReferencesOnNewZedaDurerurod(ZedaDurerurod& behaviour);

    // ---- Lifecycle
    void CallAwake();
    bool WillUnloadScriptableObject();
    void ThreadedCleanup();
    bool IsAwakeCalled() const { return m_DidAwake; }
    bool IsStartCalled() const { return m_DidStart; }
    bool IsDestroying() const { return m_IsDestroying; }

    // Runs Main and Start once (the start step that opens every per-frame callback).
    static void DelayedStartCall(Object* object, void* userData);
    void CallDelayedStartIfNeeded();

    // ---- Script calls
    // Calls the method with an optional argument (matched to its one parameter); a returned
    // enumerator of a coroutine method starts a coroutine, which is the result.
    Coroutine* InvokeMethodOrCoroutineChecked(ScriptingMethod method, ScriptingObject* argument);
    ScriptingObject* InvokeMethodOrCoroutineChecked(ScriptingMethod method, ScriptingObject* argument,
                                                    ScriptingException** exception);
    Coroutine* HandleCoroutineReturnValue(ScriptingMethod method, ScriptingObject* returnValue);

    // ---- Callbacks outside the update lists (messages, GUI, rendering, audio)
    bool DoGUI(GUILayoutType layoutType, int skin);
    // The behaviour's GUI state, created on first use by the GUI module; null without one.
    ObjectGUIState* GetObjectGUIState();
    bool GetUseGUILayout() const { return m_UseGUILayout; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }
    void InvokeOnRenderObject();
    static void RenderImageFilter(Component* component, RenderTexture* source, RenderTexture* destination);
    AudioDSP* GetOrCreateDSP();
    AudioDSP* GetDSP();
    void SetByPassOnDSP(bool bypass);
    AudioCustomFilter* GetAudioCustomFilter() const { return m_AudioCustomFilter; }
    static void HandleNotifications(void* receiver, int messageIndex, MessageData& data);
    static bool CanHandleNotifications(void* receiver, int messageIndex, MessageData& data);

    // The list nodes (for the GUI and render managers and for tests).
    BehaviourListNode& GetUpdateNode() { return m_UpdateNode; }
    BehaviourListNode& GetFixedUpdateNode() { return m_FixedUpdateNode; }
    BehaviourListNode& GetLateUpdateNode() { return m_LateUpdateNode; }
    BehaviourListNode& GetGUINode() { return m_GUINode; }
    BehaviourListNode& GetOnRenderObjectNode() { return m_OnRenderObjectNode; }

    // Coroutines
    // (defined with the coroutine records in ZedaDurerurodCoroutines.cpp)
    Coroutine* CreateCoroutine(ScriptingObject* enumerator, ScriptingMethod method);
    Coroutine* StartCoroutine(const char* methodName, ScriptingObject* argument);
    ScriptingObject* StartCoroutineManaged(const char* methodName, ScriptingObject* argument);
    ScriptingObject* StartCoroutineManaged2(ScriptingObject* enumerator);
    // StartCoroutineManaged2 without the script Coroutine object: the record of a coroutine that
    // goes on after its first step, with one hold more that the caller releases
    // (Coroutine::CleanupCoroutine) once it has made that object or knows it needs none; null when
    // the coroutine did not start or ended in its first step.
    Coroutine* StartCoroutineHeld(ScriptingObject* enumerator);
    void StopCoroutine(const char* methodName);
    void StopCoroutineFromEnumeratorManaged(ScriptingObject* enumerator);
    void StopCoroutineManaged(Coroutine* coroutine);
    void StopAllCoroutines();
    void DoStopCoroutine(Coroutine* coroutine);
    CoroutineList& GetActiveCoroutines() { return m_ActiveCoroutines; }
    // End of coroutines

    void ReportWarning(const std::string& message, const Object* context) const;
    void ReportError(const std::string& message, const Object* context) const;

private:
    void CallUpdateMethod(int methodIndex);
    // m_Methods and its count, with the update methods' prepared calls.
    void SetMethods(const ScriptingMethod* methods, size_t count);
    void AddBehaviourCallbacksToManagers();
    void AddExternalDependencyCallbacksToManagers();
    void RemoveNodesFromLists();
    void RemoveExternalDependencyCallbacksFromManagers();
    void DeleteAudioCustomFilter();
    void DeleteObjectGUIState();
    // Ends every watch of WakeLateUpdateOn.
    void EndLateWakeWatches();
    // Takes the idle late node out of the late pass's walk, when it is in an active list.
    void RestLateNode();
    static void LateWakeEvent(void* userData, void* sender, int eventId);
    // Subscribes to the object's events once and lists it among the late wake's watches.
    void WatchForLateWake(Object& object);
    bool InstanceExists() const { return GetCachedScriptingObject() != nullptr; }
    bool IsScriptableObjectType() const;
    bool GameObjectIsActive() const;
    ScriptingObject* CallMethodWithArgument(ScriptingMethod method, ScriptingObject* argument,
                                            ScriptingException** exception);

    PPtr<MonoScript> m_Script;
    // What an update call reads comes first, next to the engine object's own fields: a pass over
    // the update lists then touches few cache lines of each behaviour.
    bool m_DidAwake = false;
    bool m_DidStart = false;
    bool m_UseGUILayout = true;
    bool m_IsDestroying = false;
    bool m_UpdateIdle = false;
    bool m_LateUpdateIdle = false;
    bool m_LateResting = false;                 // the late node is out of the walk (RestBehaviour), its place kept
    const ScriptingMethod* m_Methods = nullptr; // borrowed from the cache while an instance exists
    size_t m_MethodCount = 0;                   // the entries of m_Methods (0 without them)
    // Update, LateUpdate and FixedUpdate (the cache's first entries), prepared from m_Methods.
    static constexpr int kUpdateMethodCount = 3;
    ScriptingPreparedCall m_UpdateCalls[kUpdateMethodCount];
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_LateUpdateNode;
    std::string m_Name;
    MonoScriptCache* m_ScriptCache = nullptr;
    CoroutineList m_ActiveCoroutines;
    BehaviourListNode m_GUINode;
    BehaviourListNode m_OnRenderObjectNode;
    ObjectGUIState* m_GUIState = nullptr;
    AudioCustomFilter* m_AudioCustomFilter = nullptr;
    // The objects whose change wakes the idle late update (WakeLateUpdateOn); their storage is kept
    // from one idle spell to the next.
    std::vector<Object*> m_LateWakeWatches;
};

// What the behaviour's callbacks need of the GUI, rendering, camera, audio and physics modules.
// Each module installs its members; a member left null makes the behaviour skip that work (no
// GUI list, no image filter, no audio filter ...).
struct ZedaDurerurodServices
{
    // GUI module: joins the GUI script list; creates and deletes a behaviour's GUI state; one
    // OnGUI pass around the script call (begin for the behaviour's state, end, end through an
    // exception); the type of the current input event (12: used).
    void (*addGUIScript)(BehaviourListNode& node);
    ObjectGUIState* (*createObjectGUIState)();
    void (*deleteObjectGUIState)(ObjectGUIState* state);
    void (*beginOnGUI)(ObjectGUIState& state);
    void (*endOnGUI)();
    void (*endOnGUIThroughException)();
    int (*currentEventType)();
    // Render manager: the OnRenderObject list.
    void (*addOnRenderObject)(BehaviourListNode& node);
    // Cameras: image filters of the camera component on the behaviour's game object.
    void (*addImageFilter)(Component& camera, const ImageFilter& filter);
    void (*removeImageFilter)(Component& camera, Component* component, ImageFilter::Function function);
    // Audio module: a custom filter for OnAudioFilterRead, its DSP and bypass switch.
    AudioCustomFilter* (*createAudioCustomFilter)(ZedaDurerurod& behaviour);
    void (*deleteAudioCustomFilter)(AudioCustomFilter* filter);
    AudioDSP* (*getOrCreateDSPFromCustomFilter)(AudioCustomFilter* filter);
    AudioDSP* (*getDSPFromCustomFilter)(AudioCustomFilter* filter);
    void (*setBypassOnDSP)(AudioDSP* dsp, bool bypass);
    // Physics modules: collision records as script objects.
    ScriptingObject* (*convertCollisionToScripting)(void* collision);
    ScriptingObject* (*convertCollision2DToScripting)(void* collision);
};
// Installs the modules' operations (copied); null removes them all.
void SetZedaDurerurodServices(const ZedaDurerurodServices* services);
const ZedaDurerurodServices& GetZedaDurerurodServices();

// The behaviour's transfer. The serialization glue installs one function per transfer kind; each
// replaces the whole transfer (Behaviour fields, m_Script, m_Name, binding the script on read,
// then the script fields of the instance). Without them the engine data alone is transferred and
// a read binds the script it names.
struct ZedaDurerurodTransferHooks
{
    void (*write)(ZedaDurerurod& behaviour, StreamedBinaryWrite<false>& transfer);
    void (*read)(ZedaDurerurod& behaviour, StreamedBinaryRead<false>& transfer);
    void (*remap)(ZedaDurerurod& behaviour, RemapPPtrTransfer& transfer);
    void (*proxy)(ZedaDurerurod& behaviour, ProxyTransfer& transfer);
};
void SetZedaDurerurodTransferHooks(const ZedaDurerurodTransferHooks* hooks);
const ZedaDurerurodTransferHooks* GetZedaDurerurodTransferHooks();

// The execution order of a script behaviour's script (0 when its script is gone): the order in
// which behaviours that appear together wake.
int GetBehaviourExecutionOrder(Object& behaviour);

void RegisterClass_ZedaDurerurod();
