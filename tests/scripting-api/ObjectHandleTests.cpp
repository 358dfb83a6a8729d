// KestoEngine.Object handles over engine objects: null tests of destroyed and unconnected handles,
// identity, destruction, instantiation, lookup of all objects of a type, names and texts.
#include "tests/Support/ConsoleCapture.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/Export/MonoICallRegistration.h"
#include "ScriptTestSupport.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/services/Debug.h"
#include "Runtime/Utilities/LogAssert.h"

namespace KestoTests
{
// The handle class the tests give engine game objects.
class GameObjectHandle : public KestoEngine::Object
{
    BRASK_CLASS(GameObjectHandle, KestoEngine::Object)
public:
    int32_t m_Score; // a script field: script code reaches it whatever became of the engine object
};
void GameObjectHandle::Register(brask::ClassBuilder<GameObjectHandle>& c)
{
    c.Name("KestoTests", "GameObjectHandle", brask::kEngineImage).Field("m_Score", &GameObjectHandle::m_Score);
}
} // namespace KestoTests

namespace
{
// A fresh object registry per test.
void ResetObjectRegistry()
{
    ::Object::CleanupAllClasses();
    BaseObjectManager::StaticDestroy();
    SetPersistentManagerHooks(nullptr);
    SetScriptingWrapperHooks(nullptr);
    BaseObjectManager::StaticInitialize();
}

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetObjectRegistry(); }
    void TearDown() override
    {
        ::Object::InitializeAllClasses();
        std::vector<::Object*> live;
        ::Object::FindObjectsOfType(ClassID(Object), &live);
        for (::Object* o : live)
            delete_object_internal(o);
        ResetObjectRegistry();
    }
};

using KObject = KestoEngine::Object;
using Handle = brask::Ref<KestoEngine::Object>;

// Delayed destruction as the engine's delayed-call pass does it: queued, then run once per pass.
std::vector<std::pair<int, float>> gQueuedDestroys;
void QueueDestroy(int instanceID, float delay)
{
    gQueuedDestroys.push_back({instanceID, delay});
}
void RunDelayedDestroyPass()
{
    for (auto [id, delay] : gQueuedDestroys)
        if (::Object* o = ::Object::IDToPointer(id))
            DestroySingleObject(o);
    gQueuedDestroys.clear();
}
::Object* CloneGameObject(::Object& original)
{
    ::Object* copy = ::Object::Produce(original.GetClassID());
    copy->SetHideFlags(original.GetHideFlags());
    return copy;
}
std::vector<int> gInactive;
std::vector<int> gKept;
void KeepOnLoad(::Object& o)
{
    gKept.push_back(o.GetInstanceID());
}
bool IsActive(::Object& o)
{
    return std::find(gInactive.begin(), gInactive.end(), o.GetInstanceID()) == gInactive.end();
}

class ObjectHandles : public RegistryTest
{
protected:
    static void SetUpTestSuite() { StartScriptRuntimeOnce(); }
    void SetUp() override
    {
        RegistryTest::SetUp();
        GameObject::RegisterClass();
        Component::RegisterClass();
        ::Object::InitializeAllClasses();
        RegisterAllStrippedInternalCalls();
        KestoEngine::RegisterCoreScriptingClasses();
        KestoEngine::KestoException::StaticClass(); // the engine exception type bodies raise
        Scripting::RegisterScriptClassForClassID(ClassID(GameObject), KestoTests::GameObjectHandle::StaticClass());
        ScriptingEngineServices services{};
        services.destroyObjectFromScripting = &QueueDestroy;
        services.cloneObject = &CloneGameObject;
        services.isActiveForFind = &IsActive;
        services.dontDestroyOnLoad = &KeepOnLoad;
        SetScriptingEngineServices(&services);
        gQueuedDestroys.clear();
        gInactive.clear();
        gKept.clear();
    }
    void TearDown() override
    {
        SetScriptingEngineServices(nullptr);
        RegistryTest::TearDown();
    }
    static KObject* NewGameObjectHandle(::Object** engineObject = nullptr)
    {
        ::Object* go = ::Object::Produce(ClassID(GameObject));
        if (engineObject)
            *engineObject = go;
        return static_cast<KObject*>(Scripting::ScriptingWrapperFor(go));
    }
    static System::Type* TypeOf(BraskClass* klass)
    {
        return static_cast<System::Type*>(brask_type_get_object(brask_domain_get(), brask_class_get_type(klass)));
    }
};
} // namespace

TEST_F(ObjectHandles, DestroyImmediateOrphansTheHandle)
{
    ::Object* go = nullptr;
    KObject* handle = NewGameObjectHandle(&go);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(brask_object_get_class(handle), KestoTests::GameObjectHandle::StaticClass());
    EXPECT_EQ(Scripting::ScriptingWrapperFor(go), handle) << "one handle per engine object";
    const int id = go->GetInstanceID();
    Handle ref = handle;
    EXPECT_TRUE(ref != nullptr);
    EXPECT_TRUE(KObject::op_Implicit(handle));
    EXPECT_EQ(handle->GetInstanceID(), id);
    EXPECT_EQ(handle->GetHashCode(), id);

    KObject::DestroyImmediate(handle);
    EXPECT_EQ(::Object::IDToPointer(id), nullptr);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(KObject::op_Equality(handle, nullptr));
    EXPECT_FALSE(KObject::op_Implicit(handle));
    EXPECT_EQ(handle->GetInstanceID(), id);
    EXPECT_EQ(handle->GetHashCode(), id);
    EXPECT_EQ(CatchScriptException([&] { handle->get_name(); }), (Raised{"System.NullReferenceException", ""}));
    EXPECT_EQ(CatchScriptException([&] { handle->set_name(brask::String::New("x")); }),
              (Raised{"System.NullReferenceException", ""}));
    EXPECT_EQ(CatchScriptException([&] { handle->set_hideFlags(KestoEngine::HideFlags::DontSave); }),
              (Raised{"System.NullReferenceException", ""}));
    // Through a script reference the same member raises from its body, as script code sees it.
    EXPECT_EQ(CatchScriptException([&] { ref->get_name(); }), (Raised{"System.NullReferenceException", ""}));
    EXPECT_EQ(Utf8(handle->ToString()), "null");
    // Destroying again, or destroying null, does nothing.
    KObject::DestroyImmediate(handle);
    KObject::DestroyImmediate(nullptr);
    KObject::Destroy(nullptr);
    KObject::DontDestroyOnLoad(nullptr);
}

TEST_F(ObjectHandles, EqualityFollowsInstanceIdsAndLiveness)
{
    ::Object* go = nullptr;
    KObject* live = NewGameObjectHandle(&go);
    KObject* other = NewGameObjectHandle();
    // A second script object for the same id (no cached pointer: it resolves through the registry).
    KObject* twin = brask::NewObject<KObject>();
    Scripting::SetInstanceIDOnScriptingWrapper(twin, go->GetInstanceID());
    KObject* unconnected = brask::NewObject<KObject>();

    EXPECT_TRUE(KObject::op_Equality(live, twin));
    EXPECT_TRUE(live->Equals(twin));
    EXPECT_FALSE(KObject::op_Equality(live, other));
    EXPECT_TRUE(KObject::op_Inequality(live, other));
    EXPECT_TRUE(KObject::op_Equality(unconnected, nullptr));
    EXPECT_TRUE(Handle(unconnected) == nullptr);
    EXPECT_TRUE(KObject::op_Equality(nullptr, nullptr));
    EXPECT_FALSE(KObject::op_Equality(live, nullptr));
    EXPECT_FALSE(KObject::op_Equality(nullptr, live));
    // Equals with something that is not an engine object counts it as null.
    EXPECT_FALSE(live->Equals(brask::String::New("x")));
    EXPECT_TRUE(unconnected->Equals(brask::String::New("x")));

    KObject::DestroyImmediate(live);
    EXPECT_TRUE(KObject::op_Equality(live, unconnected)) << "two null values are equal";
    EXPECT_TRUE(KObject::op_Equality(twin, nullptr));
    EXPECT_TRUE(live->Equals(brask::String::New("x")));
}

// What script code sees through a reference of each kind: (live, destroyed, never connected, twin
// wrapper, null) x (== null, == each other, Equals, GetInstanceID, GetHashCode, name, a script field,
// ToString). A member that needs no engine object answers for every handle; one that needs it
// raises from its body with an empty message; only a null reference raises the runtime's own.
TEST_F(ObjectHandles, ReferenceRulesTable)
{
    using KestoTests::GameObjectHandle;
    ::Object* go = nullptr;
    auto* live = static_cast<GameObjectHandle*>(NewGameObjectHandle(&go));
    live->set_name(brask::String::New("Keeper"));
    auto* destroyed = static_cast<GameObjectHandle*>(NewGameObjectHandle());
    const int destroyedID = destroyed->GetInstanceID();
    KObject::DestroyImmediate(destroyed);
    auto* twin = brask::NewObject<GameObjectHandle>(); // a re-created wrapper: same id, no cached pointer
    Scripting::SetInstanceIDOnScriptingWrapper(twin, go->GetInstanceID());
    const std::string id = std::to_string(go->GetInstanceID());
    const std::string runtimeNull =
        "System.NullReferenceException \"Object reference not set to an instance of an object.\"";
    const std::string bodyNull = "System.NullReferenceException \"\"";

    struct Row
    {
        const char* what;
        brask::Ref<GameObjectHandle> ref;
        bool null;
        int group; // rows of one group are equal
        std::string instanceID, name, text;
    };
    const Row rows[] = {
        {"live", live, false, 0, id, "Keeper", "Keeper (KestoEngine.GameObject)"},
        {"destroyed", destroyed, true, 1, std::to_string(destroyedID), bodyNull, "null"},
        {"never connected", brask::NewObject<GameObjectHandle>(), true, 1, "0", bodyNull, "null"},
        {"twin wrapper", twin, false, 0, id, "Keeper", "Keeper (KestoEngine.GameObject)"},
        {"null", nullptr, true, 1, runtimeNull, runtimeNull, runtimeNull},
    };
    // The answer of a member as text, or the script exception it raised.
    auto answer = [](auto&& member) {
        std::string out;
        const Raised r = CatchScriptException([&] { out = member(); });
        return r.type == "(none)" ? out : r.type + " \"" + r.message + "\"";
    };
    int score = 0;
    for (const Row& a : rows)
    {
        SCOPED_TRACE(a.what);
        EXPECT_EQ(a.ref == nullptr, a.null);
        EXPECT_EQ(static_cast<bool>(a.ref), !a.null);
        EXPECT_EQ(KObject::op_Equality(a.ref, nullptr), a.null);
        for (const Row& b : rows)
        {
            SCOPED_TRACE(std::string("against ") + b.what);
            EXPECT_EQ(a.ref == b.ref, a.group == b.group);
            EXPECT_EQ(a.ref != b.ref, a.group != b.group);
            EXPECT_EQ(KObject::op_Equality(a.ref, b.ref), a.group == b.group);
            if (a.ref.Get() != nullptr)
            {
                EXPECT_EQ(a.ref->Equals(b.ref), a.group == b.group);
            }
        }
        EXPECT_EQ(answer([&] { return std::to_string(a.ref->GetInstanceID()); }), a.instanceID);
        EXPECT_EQ(answer([&] { return std::to_string(a.ref->GetHashCode()); }), a.instanceID);
        EXPECT_EQ(answer([&] { return Utf8(a.ref->get_name()); }), a.name);
        ++score;
        const std::string written = std::to_string(score);
        EXPECT_EQ(answer([&] {
                      a.ref->m_Score = score;
                      return std::to_string(a.ref->m_Score);
                  }),
                  a.ref.Get() != nullptr ? written : runtimeNull);
        EXPECT_EQ(answer([&] { return Utf8(a.ref->ToString()); }), a.text);
    }
    // Each handle kept its own field; the twin's is not the live handle's.
    EXPECT_EQ(live->m_Score, 1);
    EXPECT_EQ(destroyed->m_Score, 2);
    EXPECT_EQ(twin->m_Score, 4);
}

// What the binding hands the engine's destroy service (the instance id and the delay); the wait for
// the delayed-call pass itself is checked through the installed service in ScriptMessagesTests.
TEST_F(ObjectHandles, DestroyHandsTheIdAndDelayToTheEngine)
{
    KObject* handle = NewGameObjectHandle();
    const int id = handle->GetInstanceID();
    // Update: the object stays live for the rest of the frame's Update.
    KObject::Destroy(handle);
    EXPECT_TRUE(KObject::op_Implicit(handle));
    EXPECT_FALSE(Handle(handle) == nullptr);
    ASSERT_EQ(gQueuedDestroys.size(), 1u);
    EXPECT_EQ(gQueuedDestroys[0], (std::pair<int, float>{id, 0.0f}));
    KObject::Destroy(handle, 2.5f);
    EXPECT_EQ(gQueuedDestroys[1], (std::pair<int, float>{id, 2.5f}));
    // The delayed-call pass after Update; LateUpdate then sees null.
    RunDelayedDestroyPass();
    EXPECT_TRUE(Handle(handle) == nullptr);
    // The id of a null handle is 0.
    KObject::Destroy(nullptr);
    EXPECT_EQ(gQueuedDestroys[0].first, 0);
}

TEST_F(ObjectHandles, InstantiateChecksItsArgumentAndReturnsTheCopysHandle)
{
    EXPECT_EQ(CatchScriptException([] { KObject::Instantiate(nullptr); }),
              (Raised{"System.ArgumentException", "The thing you want to instantiate is null."}));
    EXPECT_EQ(CatchScriptException([] {
                  KObject::Instantiate(nullptr, KestoEngine::Vector3(0, 0, 0), KestoEngine::Quaternion::identity());
              }),
              (Raised{"System.ArgumentException", "The prefab you want to instantiate is null."}));

    KObject* original = NewGameObjectHandle();
    KObject* copy = KObject::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_TRUE(KObject::op_Implicit(copy));
    EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
    // Without an instantiate service the engine reports it as a KestoException.
    EXPECT_EQ(CatchScriptException([&] {
                  KObject::Instantiate(original, KestoEngine::Vector3(0, 0, 0), KestoEngine::Quaternion::identity());
              }).type,
              "KestoEngine.KestoException");
    // A destroyed original passes the argument check and fails in the body.
    KObject::DestroyImmediate(original);
    EXPECT_EQ(CatchScriptException([&] { KObject::Instantiate(original); }),
              (Raised{"System.NullReferenceException", ""}));
}

TEST_F(ObjectHandles, FindObjectsOfTypeSkipsDontSaveInactiveAndPersistentObjects)
{
    ::Object* a = nullptr;
    ::Object* b = nullptr;
    ::Object* c = nullptr;
    ::Object* d = nullptr;
    ::Object* e = nullptr;
    NewGameObjectHandle(&a);
    ::Object::Produce(ClassID(GameObject)); // no handle yet: one is made for the result
    b = ::Object::IDToPointer(a->GetInstanceID() - 2);
    NewGameObjectHandle(&c);
    NewGameObjectHandle(&d);
    NewGameObjectHandle(&e);
    c->SetHideFlags(kDontSave);
    gInactive.push_back(d->GetInstanceID());
    e->SetIsPersistent(true);

    brask::Array<brask::Ref<KObject>>* found =
        KObject::FindObjectsOfType(TypeOf(KestoTests::GameObjectHandle::StaticClass()));
    ASSERT_NE(found, nullptr);
    std::vector<int> ids;
    for (const brask::Ref<KObject>& h : *found)
        ids.push_back(h.Get()->GetInstanceID());
    std::vector<int> expected = {a->GetInstanceID(), b->GetInstanceID()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(brask_object_get_class(found), brask_array_class_get(KestoTests::GameObjectHandle::StaticClass(), 1));
    EXPECT_EQ(KObject::FindObjectOfType(TypeOf(KestoTests::GameObjectHandle::StaticClass()))->GetInstanceID(),
              expected[0]);
    e->SetIsPersistent(false);
}

TEST_F(ObjectHandles, FindObjectsOfTypeAnswersInInstanceIdOrderWhateverTheIdMapsOrder)
{
    // Enough objects that the id map's own order is not the ids' order, some of them skipped.
    std::vector<int> expected;
    for (int i = 0; i < 64; ++i)
    {
        ::Object* made = nullptr;
        NewGameObjectHandle(&made);
        if (i % 5 == 3)
            gInactive.push_back(made->GetInstanceID());
        else
            expected.push_back(made->GetInstanceID());
    }
    brask::Array<brask::Ref<KObject>>* found =
        KObject::FindObjectsOfType(TypeOf(KestoTests::GameObjectHandle::StaticClass()));
    ASSERT_NE(found, nullptr);
    std::vector<int> ids;
    for (const brask::Ref<KObject>& h : *found)
        ids.push_back(h.Get()->GetInstanceID());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
}

TEST_F(ObjectHandles, FindObjectsOfTypeRefusesTypesNotDerivedFromObject)
{
    ConsoleCapture console;
    EXPECT_EQ(KObject::FindObjectsOfType(TypeOf(brask::ClassOf<brask::String>())), nullptr);
    EXPECT_NE(console.Text().find(
                  "FindAllObjectsOfType: The type has to be derived from KestoEngine.Object. Type is String."),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(KObject::FindObjectsOfType(nullptr), nullptr);
    EXPECT_NE(console.Text().find("FindAllObjectsOfType: Invalid Type"), std::string::npos);
    EXPECT_EQ(CatchScriptException([&] { KObject::FindObjectOfType(TypeOf(brask::ClassOf<brask::String>())); }).type,
              "System.NullReferenceException");
}

TEST_F(ObjectHandles, NameHideFlagsAndText)
{
    ::Object* go = nullptr;
    KObject* handle = NewGameObjectHandle(&go);
    EXPECT_EQ(Utf8(handle->get_name()), std::string(go->GetName()));
    handle->set_hideFlags(KestoEngine::HideFlags::HideAndDontSave);
    EXPECT_EQ(go->GetHideFlags(), 13);
    EXPECT_EQ(Utf8(handle->ToString()), std::string(go->GetName()) + " (KestoEngine.GameObject)");
    EXPECT_EQ(KestoObjectToString(nullptr), "null");
}

TEST_F(ObjectHandles, GetPtrChecksTheClassOnlyWhenResolvingById)
{
    ::Object* go = nullptr;
    KObject* handle = NewGameObjectHandle(&go);
    EXPECT_EQ(ReadOnlyScriptingObjectOfType<GameObject>(handle).GetPtr(), go);
    KObject* byId = brask::NewObject<KObject>();
    Scripting::SetInstanceIDOnScriptingWrapper(byId, go->GetInstanceID());
    EXPECT_EQ(ReadOnlyScriptingObjectOfType<GameObject>(byId).GetPtr(), go);
    EXPECT_EQ(ReadOnlyScriptingObjectOfType<Component>(byId).GetPtr(), nullptr) << "a game object is not a component";
    EXPECT_EQ(ReadOnlyScriptingObjectOfType<GameObject>(nullptr).GetPtr(), nullptr);
    EXPECT_EQ(static_cast<PPtr<GameObject>>(ReadOnlyScriptingObjectOfType<GameObject>(byId)).GetInstanceID(),
              go->GetInstanceID());
    EXPECT_EQ(CatchScriptException([] { ReadOnlyScriptingObjectOfType<GameObject>(nullptr).GetReference(); }),
              (Raised{"System.NullReferenceException", ""}));
}

TEST_F(ObjectHandles, DontDestroyOnLoadMarksLiveObjectsOnly)
{
    KObject* handle = NewGameObjectHandle();
    KObject::DontDestroyOnLoad(handle);
    KObject::DontDestroyOnLoad(nullptr);
    EXPECT_EQ(gKept, std::vector<int>{handle->GetInstanceID()});
    KObject::DestroyImmediate(handle);
    KObject::DontDestroyOnLoad(handle);
    EXPECT_EQ(gKept.size(), 1u);
}

namespace
{
// A script object owning a plain native object through m_Ptr, its first field.
struct NativeCounter
{
    int count;
};
} // namespace
namespace KestoTests
{
class CounterOwner : public brask::Object
{
    BRASK_CLASS(CounterOwner, brask::Object)
public:
    intptr_t m_Ptr;
};
void CounterOwner::Register(brask::ClassBuilder<CounterOwner>& c)
{
    c.Name("KestoTests", "CounterOwner", brask::kEngineImage).Field("m_Ptr", &CounterOwner::m_Ptr);
}
} // namespace KestoTests

TEST_F(ObjectHandles, NativeOwningObjectsUnwrapThroughTheirPointerField)
{
    NativeCounter counter{5};
    KestoTests::CounterOwner* owner = brask::NewObject<KestoTests::CounterOwner>();
    ScriptingObjectWithIntPtrField<NativeCounter> wrapped(owner);
    EXPECT_EQ(wrapped.GetPtr(), nullptr);
    EXPECT_EQ(CatchScriptException([&] { wrapped.GetReference(); }),
              (Raised{"System.NullReferenceException", "GetRef"}));
    EXPECT_EQ(CatchScriptException([&] { wrapped.GetReference("WWW class has already been disposed."); }).message,
              "WWW class has already been disposed.");
    wrapped.SetPtr(&counter);
    EXPECT_EQ(owner->m_Ptr, reinterpret_cast<intptr_t>(&counter));
    EXPECT_EQ(wrapped.GetReference().count, 5);
    EXPECT_EQ(CatchScriptException([] { ScriptingObjectWithIntPtrField<NativeCounter>(nullptr).GetReference(); }).type,
              "System.NullReferenceException");
}
