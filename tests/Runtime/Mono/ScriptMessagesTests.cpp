// Messages by name to script behaviours, destruction from scripts, scriptable objects and the
// search for every object of a script type.
#include <algorithm>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Export/MonoICallRegistration.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "scripting-api/bindings/ICallString.h"
#include "scripting-api/bindings/ScriptingArrays.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/core/Object.h"
#include "tests/Runtime/Mono/MessagesTestSupport.h"

using MessageProbes::Events;
using Strings = std::vector<std::string>;

namespace
{
ScriptingClass* ProbeClass()
{
    return ScriptClassOf<MessageProbes::Probe>();
}

ScriptingObject* Text(const char* text)
{
    return reinterpret_cast<ScriptingObject*>(scripting_string_new(text));
}

// The instance ids behind the handles of a script array, in order.
std::vector<int> IDsIn(ScriptingArray* array)
{
    std::vector<int> ids;
    BraskArray* a = reinterpret_cast<BraskArray*>(array);
    for (int i = 0; i < GetScriptingArraySize(a); ++i)
    {
        BraskObject* element = *reinterpret_cast<BraskObject**>(scripting_array_element_ptr(a, i, sizeof(void*)));
        ids.push_back(Scripting::GetInstanceIDFromScriptingWrapper(element));
    }
    return ids;
}
} // namespace

using ScriptMessages = MessagesTest;

TEST_F(ScriptMessages, SendReachesEveryScriptOfTheObjectWithTheMethodEnabledOrNotButNotItsChildren)
{
    GameObject* root = NewGameObject("Root");
    AddScript(root, ProbeClass());
    AddScript(root, ScriptClassOf<MessageProbes::Silent>());
    AddScript(root, ScriptClassOf<MessageProbes::DerivedProbe>(), false);
    GameObject* child = NewGameObject("Child", true, root);
    AddScript(child, ProbeClass());
    Events().clear();

    EXPECT_TRUE(Scripting::SendScriptingMessage(*root, "Ping", nullptr));
    EXPECT_EQ((Strings{"Ping:Root", "Ping:Root"}), Events()) << "the disabled behaviour receives it too";

    Events().clear();
    LogCapture reports;
    EXPECT_FALSE(Scripting::SendScriptingMessage(*root, "NoSuchMethod", nullptr));
    EXPECT_FALSE(Scripting::SendScriptingMessage(*root, std::string("NoSuchMethod"), nullptr, 0))
        << "also with RequireReceiver (0)";
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(LogCapture::Lines().empty()) << "a message nobody receives is not reported";
}

TEST_F(ScriptMessages, TheArgumentGoesToAOneParameterMethodAndIsDroppedForAParameterlessOne)
{
    GameObject* go = NewGameObject("Target");
    AddScript(go, ProbeClass());
    Events().clear();

    EXPECT_TRUE(Scripting::SendScriptingMessage(*go, "OnMsg", Text("hi")));
    EXPECT_TRUE(Scripting::SendScriptingMessage(*go, "Ping", Text("ignored")));
    EXPECT_EQ((Strings{"OnMsg:Target:hi", "Ping:Target"}), Events());
}

TEST_F(ScriptMessages, AnInactiveObjectReceivesNothingAndABroadcastFromItStillWalksItsChildren)
{
    GameObject* root = NewGameObject("Root", false);
    GameObject* child = NewGameObject("Child", true, root);
    AddScript(root, ProbeClass());
    AddScript(child, ProbeClass());
    Events().clear();

    EXPECT_FALSE(Scripting::SendScriptingMessage(*root, "Ping", nullptr));
    EXPECT_FALSE(Scripting::BroadcastScriptingMessage(*root, "Ping", nullptr));
    EXPECT_TRUE(Events().empty());
}

TEST_F(ScriptMessages, BroadcastVisitsTheHierarchyDepthFirstInChildOrder)
{
    GameObject* root = NewGameObject("Root");
    GameObject* a = NewGameObject("A", true, root);
    GameObject* a1 = NewGameObject("A1", true, a);
    GameObject* b = NewGameObject("B", true, root);
    AddScript(root, ProbeClass());
    AddScript(a, ProbeClass());
    AddScript(a1, ProbeClass());
    AddScript(b, ProbeClass());
    Events().clear();

    EXPECT_TRUE(Scripting::BroadcastScriptingMessage(*root, std::string("Ping"), nullptr, 0));
    EXPECT_EQ((Strings{"Ping:Root", "Ping:A", "Ping:A1", "Ping:B"}), Events());
    // Only a child receives it: still true.
    Events().clear();
    GameObject* quiet = NewGameObject("Quiet");
    GameObject* loud = NewGameObject("Loud", true, quiet);
    AddScript(loud, ProbeClass());
    Events().clear();
    EXPECT_TRUE(Scripting::BroadcastScriptingMessage(*quiet, "Ping", nullptr));
    EXPECT_EQ((Strings{"Ping:Loud"}), Events());
}

TEST_F(ScriptMessages, AReceiverThatDestroysItsGameObjectEndsTheSend)
{
    GameObject* go = NewGameObject("Doomed");
    AddScript(go, ProbeClass());
    AddScript(go, ProbeClass());
    const int id = go->GetInstanceID();
    Events().clear();

    EXPECT_TRUE(Scripting::SendScriptingMessage(*go, "KillGameObject", nullptr));
    EXPECT_EQ(1u, Events().size()) << "the second behaviour receives nothing";
    EXPECT_FALSE(Exists(id));
}

TEST_F(ScriptMessages, DestroyOfAGameObjectDisablesItsAndItsDirectChildrensBehavioursAtOnce)
{
    GameObject* root = NewGameObject("Root");
    GameObject* child = NewGameObject("Child", true, root);
    GameObject* grandchild = NewGameObject("Grandchild", true, child);
    ZedaDurerurod* onRoot = AddScript(root, ProbeClass());
    ZedaDurerurod* onChild = AddScript(child, ProbeClass());
    ZedaDurerurod* onGrandchild = AddScript(grandchild, ProbeClass());
    Behaviour* camera = static_cast<Behaviour*>(AddComponentOfClass(child, ClassID(Camera)));
    const int rootID = root->GetInstanceID();

    Scripting::DestroyObjectFromScripting(PPtr<Object>(root), 0.0F);
    EXPECT_FALSE(onRoot->GetEnabled());
    EXPECT_FALSE(onChild->GetEnabled());
    EXPECT_FALSE(camera->GetEnabled()) << "every behaviour, not only scripts";
    EXPECT_TRUE(onGrandchild->GetEnabled()) << "grandchildren run until the destruction itself";
    EXPECT_TRUE(Exists(rootID)) << "destroyed by the next delayed-call pass, not at once";

    RunDelayedCalls(DelayedCallMode::AfterUpdate);
    EXPECT_FALSE(Exists(rootID));
}

TEST_F(ScriptMessages, DestroyOfABehaviourDisablesItAtOnceAndADelayKeepsItRunning)
{
    GameObject* go = NewGameObject("Holder");
    ZedaDurerurod* now = AddScript(go, ProbeClass());
    ZedaDurerurod* later = AddScript(go, ProbeClass());
    const int nowID = now->GetInstanceID();
    const int laterID = later->GetInstanceID();

    Scripting::DestroyObjectFromScripting(PPtr<Object>(now), 0.0F);
    Scripting::DestroyObjectFromScripting(PPtr<Object>(later), 2.0F);
    EXPECT_FALSE(now->GetEnabled());
    EXPECT_TRUE(later->GetEnabled());

    RunDelayedCalls(DelayedCallMode::AfterUpdate);
    EXPECT_FALSE(Exists(nowID));
    EXPECT_TRUE(Exists(laterID));
    RunDelayedCalls(DelayedCallMode::AfterUpdate, 2.5F);
    EXPECT_FALSE(Exists(laterID));

    // A handle of an object that is gone is ignored.
    Scripting::DestroyObjectFromScripting(PPtr<Object>::FromInstanceID(nowID), 0.0F);
}

// Object.Destroy from script code, through the destroy service start-up installs into the bindings:
// the object lives on through the rest of Update and is gone after the next delayed-call pass (a
// delay after that much more time).
TEST_F(ScriptMessages, ScriptDestroyWaitsForTheDelayedCallPass)
{
    RegisterAllStrippedInternalCalls(); // the bodies of the script-side Object.Destroy
    GameObject* go = NewGameObject("Holder");
    Component* now = AddComponentOfClass(go, ClassID(Camera));
    Component* later = AddComponentOfClass(go, ClassID(Camera));
    const int nowID = now->GetInstanceID(), laterID = later->GetInstanceID();
    auto* nowHandle = reinterpret_cast<KestoEngine::Object*>(Scripting::ScriptingWrapperFor(now));
    auto* laterHandle = reinterpret_cast<KestoEngine::Object*>(Scripting::ScriptingWrapperFor(later));
    ASSERT_NE(nullptr, nowHandle);
    ASSERT_NE(nullptr, laterHandle);

    KestoEngine::Object::Destroy(nowHandle);
    KestoEngine::Object::Destroy(laterHandle, 2.0F);
    EXPECT_TRUE(Exists(nowID)) << "Update goes on with the object";
    EXPECT_TRUE(KestoEngine::Object::op_Implicit(nowHandle));

    RunDelayedCalls(DelayedCallMode::AfterUpdate);
    EXPECT_FALSE(Exists(nowID));
    EXPECT_FALSE(KestoEngine::Object::op_Implicit(nowHandle)) << "LateUpdate sees null";
    EXPECT_TRUE(Exists(laterID));
    RunDelayedCalls(DelayedCallMode::AfterUpdate, 2.5F);
    EXPECT_FALSE(Exists(laterID));
}

TEST_F(ScriptMessages, FindObjectsOfTypeKeepsSceneObjectsInMode1AndEverythingInMode2)
{
    GameObject* active = NewGameObject("Active");
    GameObject* inactive = NewGameObject("Inactive", false);
    GameObject* hidden = NewGameObject("Hidden");
    GameObject* asset = NewGameObject("PrefabAsset", false);
    const int a = AddScript(active, ProbeClass())->GetInstanceID();
    const int b = AddScript(active, ScriptClassOf<MessageProbes::DerivedProbe>())->GetInstanceID();
    const int c = AddScript(inactive, ProbeClass())->GetInstanceID();
    ZedaDurerurod* dontSave = AddScript(hidden, ProbeClass());
    dontSave->SetHideFlags(kDontSave);
    ZedaDurerurod* prefab = AddScript(asset, ProbeClass());
    prefab->SetIsPersistent(true);
    AddScript(active, ScriptClassOf<MessageProbes::Silent>());

    ScriptingObject* type = TypeOf(ProbeClass());
    // Ascending instance ids (objects made at run time count down from -1).
    EXPECT_EQ((std::vector<int>{std::min(a, b), std::max(a, b)}),
              IDsIn(Scripting::FindObjectsOfType(type, Scripting::kFindActiveSceneObjects)));
    std::vector<int> all = {a, b, c, dontSave->GetInstanceID(), prefab->GetInstanceID()};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, IDsIn(Scripting::FindObjectsOfType(type, Scripting::kFindAssets)));
    prefab->SetIsPersistent(false);
}

TEST_F(ScriptMessages, FindObjectsOfTypeOfEngineTypesAndScriptableObjects)
{
    GameObject* active = NewGameObject("Active");
    NewGameObject("Inactive", false);
    ScriptingObject* scriptable =
        Scripting::CreateScriptableObjectWithType(TypeOf(ScriptClassOf<MessageProbes::Settings>()));
    ASSERT_NE(nullptr, scriptable);

    // Transforms: the one on the inactive game object is left out.
    EXPECT_EQ((std::vector<int>{active->GetTransformPtr()->GetInstanceID()}),
              IDsIn(Scripting::FindObjectsOfType(TypeOf(ScriptClassOf<KestoEngine::Transform>()),
                                                 Scripting::kFindActiveSceneObjects)));
    // A scriptable object has no game object and is still found.
    EXPECT_EQ(
        (std::vector<int>{Scripting::GetInstanceIDFromScriptingWrapper(reinterpret_cast<BraskObject*>(scriptable))}),
        IDsIn(Scripting::FindObjectsOfType(TypeOf(ScriptClassOf<KestoEngine::ScriptableObject>()),
                                           Scripting::kFindActiveSceneObjects)));
}

TEST_F(ScriptMessages, FindObjectsOfTypeRefusesTypesThatAreNoEngineObjects)
{
    LogCapture reports;
    EXPECT_EQ(nullptr, Scripting::FindObjectsOfType(nullptr, Scripting::kFindAssets));
    EXPECT_EQ(nullptr, Scripting::FindObjectsOfType(TypeOf(ScriptClassOf<KestoEngine::Collision>()),
                                                    Scripting::kFindActiveSceneObjects));
    ASSERT_EQ(2u, LogCapture::Lines().size());
    EXPECT_EQ(0u, LogCapture::Lines()[0].find("FindAllObjectsOfType: Invalid Type\n"));
    EXPECT_EQ(0u,
              LogCapture::Lines()[1].find(
                  "FindAllObjectsOfType: The type has to be derived from KestoEngine.Object. Type is Collision.\n"));
}

TEST_F(ScriptMessages, ScriptableObjectsMadeFromTypesAndFromPlainConstructors)
{
    ScriptingObject* made = Scripting::CreateScriptableObjectWithType(TypeOf(ScriptClassOf<MessageProbes::Settings>()));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(ScriptClassOf<MessageProbes::Settings>(), scripting_object_get_class(made));
    Object* native = Scripting::GetCachedPtrFromScriptingWrapper(reinterpret_cast<BraskObject*>(made));
    ASSERT_NE(nullptr, native);
    EXPECT_EQ(ClassID(ZedaDurerurod), native->GetClassID());
    EXPECT_EQ(nullptr, Scripting::CreateScriptableObjectWithType(nullptr));

    const struct
    {
        ScriptingClass* klass;
        const char* warning;
    } cases[] = {
        {ScriptClassOf<MessageProbes::Settings>(), "Game.Settings must be instantiated using the "
                                                   "ScriptableObject.CreateInstance method instead of new Settings."},
        {ScriptClassOf<MessageProbes::Plain>(),
         "Plain must be instantiated using the ScriptableObject.CreateInstance method instead of new Plain."},
    };
    for (const auto& c : cases)
    {
        LogCapture reports;
        ScriptingObject* instance = scripting_object_new(c.klass);
        Scripting::CreateEngineScriptableObject(instance);
        ASSERT_EQ(1u, LogCapture::Lines().size());
        EXPECT_NE(std::string::npos, LogCapture::Lines()[0].find(c.warning)) << LogCapture::Lines()[0];
        const int id = Scripting::GetInstanceIDFromScriptingWrapper(reinterpret_cast<BraskObject*>(instance));
        EXPECT_NE(0, id) << "the instance now belongs to an engine object";
        Object* object = Object::IDToPointer(id);
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(reinterpret_cast<ScriptingObject*>(instance), object->GetCachedScriptingObject());
        // Already an engine object: nothing happens.
        Scripting::CreateEngineScriptableObject(instance);
        EXPECT_EQ(1u, LogCapture::Lines().size());
    }
}

TEST_F(ScriptMessages, CreateScriptableObjectByANameWithoutScriptIsRefused)
{
    LogCapture reports;
    EXPECT_EQ(nullptr, Scripting::CreateScriptableObject("NoSuchScript"));
    ASSERT_EQ(1u, LogCapture::Lines().size());
    EXPECT_EQ(0u, LogCapture::Lines()[0].find(
                      "Instance of NoSuchScript couldn't be created because there is no script with that name.\n"));
}

TEST_F(ScriptMessages, WrappersByInstanceIDAndTrackedReferences)
{
    GameObject* go = NewGameObject("Wrapped");
    ZedaDurerurod* behaviour = AddScript(go, ProbeClass());
    EXPECT_EQ(nullptr, Scripting::GetScriptingWrapperForInstanceID(0));
    EXPECT_EQ(behaviour->GetInstance(), Scripting::GetScriptingWrapperForInstanceID(behaviour->GetInstanceID()));
    ScriptingObject* transform = Scripting::GetScriptingWrapperForInstanceID(go->GetTransformPtr()->GetInstanceID());
    ASSERT_NE(nullptr, transform);
    EXPECT_EQ(ScriptClassOf<KestoEngine::Transform>(), scripting_object_get_class(transform));

    TrackedReferenceBase reference;
    EXPECT_EQ(nullptr, Scripting::TrackedReferenceBaseToScriptingObjectImpl(nullptr, ProbeClass()));
    ScriptingObject* first = Scripting::TrackedReferenceBaseToScriptingObjectImpl(&reference, ProbeClass());
    ASSERT_NE(nullptr, first);
    EXPECT_NE(0u, reference.m_MonoObjectReference);
    EXPECT_EQ(&reference,
              *reinterpret_cast<TrackedReferenceBase**>(reinterpret_cast<char*>(first) + kBraskObjectHeaderSize));
    EXPECT_EQ(first, Scripting::TrackedReferenceBaseToScriptingObjectImpl(&reference, ProbeClass()))
        << "one script object";
    scripting_gchandle_free(reference.m_MonoObjectReference);
}
