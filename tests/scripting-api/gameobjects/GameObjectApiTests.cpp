// KestoEngine.GameObject and KestoEngine.Component through script code: construction, adding and
// finding components by type and by name, activity and layers, messages, finding by path, and
// the failures the script side sees.
#include "Runtime/Export/GameObjectExport.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/ScriptableObject.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

namespace GameObjectApiProbes
{
// The script class of the engine's box collider, as the engine library declares it.
class BoxCollider : public KestoEngine::Component
{
    BRASK_CLASS(BoxCollider, KestoEngine::Component)
};
void BoxCollider::Register(brask::ClassBuilder<BoxCollider>& c)
{
    c.Name("KestoEngine", "BoxCollider", brask::kEngineImage);
}

std::vector<std::string> gReceived;

class Receiver : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Receiver, KestoEngine::ZedaDurerurod)
public:
    void Ping() { gReceived.push_back("Ping"); }
    void Hit(int32_t damage) { gReceived.push_back("Hit:" + std::to_string(damage)); }
    void Long() { gReceived.push_back("Long"); }
    void Longer() { gReceived.push_back("Longer"); }
    void Longest() { gReceived.push_back("Longest"); }
    void Greeting() { gReceived.push_back("Greeting"); }
};
// Message names about the length up to which a name converts without a heap call: 63 units, 64,
// and far past it; and one of letters that take two bytes each in UTF-8.
constexpr const char* kLongName = "UpdateEveryRemainingTimerOfTheRowAndTheBannerWhileTheLobbyShows";
constexpr const char* kLongerName = "UpdateEveryRemainingTimerOfTheRowAndTheBannerWhileTheLobbyShowsX";
constexpr const char* kLongestName =
    "NameLongerThanAnyBufferForNamesKeepsWorkingThroughTheStringThatHoldsItAndGoesOnAndOnUntilItIsLong";
constexpr const char* kGreetingName = "\u00c4\u00e4\u00d6\u00f6\u00dc\u00fc\u00dfGr\u00fc\u00dfe";
void Receiver::Register(brask::ClassBuilder<Receiver>& c)
{
    c.Name("Game", "Receiver")
        .Method("Ping", &Receiver::Ping)
        .Method("Hit", &Receiver::Hit)
        .Method(kLongName, &Receiver::Long)
        .Method(kLongerName, &Receiver::Longer)
        .Method(kLongestName, &Receiver::Longest)
        .Method(kGreetingName, &Receiver::Greeting);
}
// A behaviour whose script asset only the first add makes.
class Newcomer : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Newcomer, KestoEngine::ZedaDurerurod)
};
void Newcomer::Register(brask::ClassBuilder<Newcomer>& c)
{
    c.Name("Game", "Newcomer");
}

// A data container in the script namespace "Game".
class Settings : public KestoEngine::ScriptableObject
{
    BRASK_CLASS(Settings, KestoEngine::ScriptableObject)
public:
    int32_t m_Volume;
    void Ctor()
    {
        KestoEngine::ScriptableObject::Ctor();
        m_Volume = 3;
    }
};
void Settings::Register(brask::ClassBuilder<Settings>& c)
{
    c.Name("Game", "Settings").Field("m_Volume", &Settings::m_Volume).Constructor(&Settings::Ctor);
}
} // namespace GameObjectApiProbes

namespace
{
using namespace GameObjectApiProbes;
using KestoEngine::SendMessageOptions;
using KComponent = KestoEngine::Component;
using KGameObject = KestoEngine::GameObject;
using KTransform = KestoEngine::Transform;

class GameObjectApi : public ScriptApiTest
{
protected:
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        Scripting::RegisterScriptClassForClassID(ClassID(BoxCollider), BoxCollider::StaticClass());
        Receiver::StaticClass();
        Settings::StaticClass();
        CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(Receiver::StaticClass()));
        CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(Settings::StaticClass()));
        // The engine library's classes are all known when the script manager awakes; this one
        // joins later, so the manager's class tables are rebuilt.
        GetScriptingManager()->RebuildClassIDToScriptingClass();
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        gReceived.clear();
    }
    static GameObject& Engine(KGameObject* handle) { return *static_cast<GameObject*>(EngineObject(handle)); }
};

TEST_F(GameObjectApi, ConstructorsNameTheObjectAndGiveItATransform)
{
    const struct
    {
        const char* name; // null: the constructor without a name
        const char* expected;
    } cases[] = {{nullptr, "New Game Object"}, {"Hero", "Hero"}, {"", ""}};
    for (const auto& c : cases)
    {
        KGameObject* go = brask::NewObject<KGameObject>();
        if (c.name != nullptr)
            go->Ctor(Str(c.name));
        else
            go->Ctor();
        ASSERT_TRUE(brask::IsAlive(go)) << c.expected;
        EXPECT_EQ(Utf8(go->get_name()), c.expected);
        KTransform* t = go->get_transform();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->get_gameObject(), go) << "one handle per engine object";
        EXPECT_EQ(Engine(go).GetComponentCount(), 1);
        EXPECT_TRUE(go->get_activeSelf());
    }
    // A null name from script code is the unnamed form.
    EXPECT_EQ(Utf8(KGameObject::New(nullptr)->get_name()), "New Game Object");
}

TEST_F(GameObjectApi, ConstructorWithTypesAddsThemInOrderAndANullArrayRaisesAfterCreation)
{
    auto* types = brask::Array<brask::Ref<System::Type>>::New(1);
    (*types)[0] = TypeOf(BoxCollider::StaticClass());
    KGameObject* go = brask::NewObject<KGameObject>();
    go->Ctor(Str("Box"), types);
    ASSERT_EQ(Engine(go).GetComponentCount(), 2);
    EXPECT_EQ(Engine(go).GetComponentClassIDAtIndex(1), ClassID(BoxCollider));

    const int before = CountObjects(ClassID(GameObject));
    KGameObject* second = brask::NewObject<KGameObject>();
    EXPECT_EQ(CatchScriptException([&] { second->Ctor(Str("NoTypes"), nullptr); }).type,
              "System.NullReferenceException");
    EXPECT_EQ(CountObjects(ClassID(GameObject)), before + 1) << "the game object exists";
    EXPECT_TRUE(brask::IsAlive(second));
}

TEST_F(GameObjectApi, ConstructingAConnectedHandleAgainLeavesItsObjectBound)
{
    KGameObject* go = KGameObject::New(Str("First"));
    GameObject* first = &Engine(go);
    const int before = CountObjects(ClassID(GameObject));
    EXPECT_EQ(CatchScriptException([&] { go->Ctor(Str("Second")); }).type, "KestoEngine.KestoException");
    EXPECT_EQ(CountObjects(ClassID(GameObject)), before) << "nothing created";
    EXPECT_EQ(&Engine(go), first);
    EXPECT_EQ(Scripting::ScriptingWrapperFor(first), go);
    EXPECT_EQ(Utf8(go->get_name()), "First");
}

TEST_F(GameObjectApi, AddComponentByNameWithOrWithoutTheEnginePrefix)
{
    KGameObject* go = KGameObject::New(Str("Box"));
    for (const char* name : {"KestoEngine.BoxCollider", "BoxCollider"})
    {
        KComponent* added = go->AddComponent(Str(name));
        ASSERT_NE(added, nullptr) << name;
        EXPECT_EQ(added->GetClass(), BoxCollider::StaticClass()) << name;
    }
    EXPECT_EQ(Engine(go).CountDerivedComponents(ClassID(BoxCollider)), 2);

    LogCapture log;
    EXPECT_EQ(go->AddComponent(Str("NoSuchThing")), nullptr);
    EXPECT_EQ(log.Count("Can't add component because class 'NoSuchThing' doesn't exist!"), 1);
    EXPECT_NE(go->AddComponent(Str("Camera")), nullptr);
    EXPECT_EQ(go->AddComponent(Str("Camera")), nullptr) << "a second camera is refused";
    EXPECT_EQ(
        log.Count("Can't add component 'Camera' to Box because such a component is already added to the game object!"),
        1);
}

TEST_F(GameObjectApi, AddComponentByTypeAddsEngineClassesAndScriptComponents)
{
    KGameObject* go = KGameObject::New(Str("Hero"));
    const int scriptsBefore = CountObjects(ClassID(MonoScript));
    KComponent* box = go->AddComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(go->GetComponent<BoxCollider>(), box);

    ScriptingManager* manager = GetScriptingManager();
    ScriptingClass* newcomerClass = reinterpret_cast<ScriptingClass*>(Newcomer::StaticClass());
    ASSERT_EQ(manager->GetMonoScriptManager().FindRuntimeScript(newcomerClass), nullptr);
    Newcomer* first = go->AddComponent<Newcomer>();
    ASSERT_NE(first, nullptr);
    MonoScript* script = manager->GetMonoScriptManager().FindRuntimeScript(newcomerClass);
    ASSERT_NE(script, nullptr) << "the script asset is made for the class";
    Newcomer* second = go->AddComponent<Newcomer>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(manager->GetMonoScriptManager().FindRuntimeScript(newcomerClass), script) << "and reused";
    EXPECT_EQ(CountObjects(ClassID(MonoScript)), scriptsBefore + 1);
    EXPECT_EQ(go->GetComponent<Newcomer>(), first);
    EXPECT_EQ(go->GetComponent(Str("Newcomer")), first) << "by script name";
    EXPECT_EQ(go->AddComponent(static_cast<System::Type*>(nullptr)), nullptr) << "no type: null without a report";
}

TEST_F(GameObjectApi, GetComponentByTypeAndByName)
{
    KGameObject* go = KGameObject::New(Str("Hero"));
    EXPECT_EQ(CatchScriptException([&] { go->GetComponent(static_cast<System::Type*>(nullptr)); }),
              (Raised{"System.ArgumentException", "Type cannot be null."}));
    KTransform* transform = go->get_transform();
    EXPECT_EQ(go->GetComponent(Str("Transform")), transform);
    EXPECT_EQ(go->GetComponent<KTransform>(), transform);
    EXPECT_EQ(go->GetComponent(Str("Nothing")), nullptr);
    EXPECT_EQ(go->GetComponent(Str("")), nullptr);
    EXPECT_EQ(transform->GetComponent<KTransform>(), transform) << "a sibling through the component";

    auto* list = KestoEngine::ComponentList::New();
    transform->GetComponents(TypeOf(KComponent::StaticClass()), list);
    EXPECT_EQ(list->get_Count(), 1);
    EXPECT_EQ(CatchScriptException([&] { transform->GetComponents(TypeOf(KComponent::StaticClass()), nullptr); }),
              (Raised{"System.ArgumentException", "The results list cannot be null"}));
}

TEST_F(GameObjectApi, UnattachedComponentHasNoGameObjectButRaisesWhereItNeedsOne)
{
    Component* loose = static_cast<Component*>(Object::Produce(ClassID(BoxCollider)));
    KComponent* handle = HandleOf<KComponent>(loose);
    EXPECT_EQ(handle->get_gameObject(), nullptr);
    const Raised notAttached{"KestoEngine.KestoException", "The component is not attached to any game object!"};
    EXPECT_EQ(CatchScriptException([&] { handle->get_transform(); }), notAttached);
    EXPECT_EQ(CatchScriptException([&] { handle->GetComponent<KTransform>(); }), notAttached);
    EXPECT_EQ(CatchScriptException([&] { handle->SendMessage(Str("Ping")); }), notAttached);
    EXPECT_EQ(CatchScriptException([&] { handle->GetComponentInChildren<KTransform>(); }).type,
              "System.NullReferenceException");
    DestroySingleObject(loose);
}

TEST_F(GameObjectApi, ComponentInChildrenSkipsInactiveGameObjects)
{
    KGameObject* parent = KGameObject::New(Str("Parent"));
    KGameObject* child = KGameObject::New(Str("Child"));
    child->get_transform()->SetParent(parent->get_transform());
    KComponent* box = child->AddComponent(Str("BoxCollider"));
    EXPECT_EQ(parent->GetComponentInChildren<BoxCollider>(), box);
    EXPECT_EQ(child->get_transform()->GetComponentInChildren<BoxCollider>(), box);

    // Upwards: the object, then its ancestors; into a caller's list.
    auto* transforms = System::Collections::Generic::List<brask::Ref<KTransform>>::New();
    child->GetComponentsInParent<KTransform>(false, transforms);
    ASSERT_EQ(transforms->get_Count(), 2);
    EXPECT_EQ(transforms->get_Item(0).Get(), child->get_transform());
    EXPECT_EQ(transforms->get_Item(1).Get(), parent->get_transform());
    EXPECT_EQ(parent->GetComponents<KComponent>()->Length(), 1u);

    parent->SetActive(false);
    EXPECT_FALSE(parent->get_activeSelf());
    EXPECT_TRUE(child->get_activeSelf());
    EXPECT_FALSE(child->get_activeInHierarchy());
    EXPECT_EQ(parent->GetComponentInChildren<BoxCollider>(), nullptr);
    EXPECT_EQ(parent->GetComponentsInChildren<BoxCollider>(false)->Length(), 0u);
    EXPECT_EQ(parent->GetComponentsInChildren<BoxCollider>(true)->Length(), 1u);
}

TEST_F(GameObjectApi, LayerAndShortcuts)
{
    KGameObject* go = KGameObject::New(Str("Hero"));
    go->set_layer(5);
    EXPECT_EQ(go->get_layer(), 5);
    EXPECT_EQ(go->get_collider(), nullptr);
    KComponent* box = go->AddComponent(Str("BoxCollider"));
    EXPECT_EQ(go->get_collider(), box) << "collider or derived";
    EXPECT_EQ(box->get_collider(), box);
    EXPECT_EQ(box->get_camera(), nullptr);
    EXPECT_EQ(go->get_gameObject(), go);
    go->set_isStatic(true); // accepted, no effect
}

TEST_F(GameObjectApi, ShortcutsFindTheirEngineClassesOnTheGameObject)
{
    KGameObject* go = KGameObject::New(Str("Lamp"));
    KTransform* transform = go->get_transform();
    auto add = [&](int classID) {
        Component* component = static_cast<Component*>(Object::Produce(classID));
        component->Reset();
        Engine(go).AddComponentInternal(component);
        return HandleOf<KComponent>(component);
    };
    KComponent* light = add(ClassID(Light));
    KComponent* renderer = add(ClassID(MeshRenderer)); // derived from Renderer
    KComponent* particles = add(ClassID(ParticleSystem));
    KComponent* camera = add(ClassID(Camera));
    const struct
    {
        const char* member;
        KComponent* found;
        KComponent* expected;
    } cases[] = {
        {"GameObject.light", go->get_light(), light},
        {"GameObject.renderer", go->get_renderer(), renderer},
        {"GameObject.particleSystem", go->get_particleSystem(), particles},
        {"Component.light", transform->get_light(), light},
        {"Component.renderer", transform->get_renderer(), renderer},
        {"Component.camera", transform->get_camera(), camera},
        {"Component.rigidbody", transform->get_rigidbody(), nullptr},
        {"Component.animation", transform->get_animation(), nullptr},
        {"Component.audio", transform->get_audio(), nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.found, c.expected) << c.member;

    // The array form through a component: every component, in the engine's order.
    auto* all = transform->GetComponentsWithCorrectReturnType(TypeOf(KComponent::StaticClass()));
    ASSERT_EQ(all->Length(), 5u);
    EXPECT_EQ((*all)[0].Get(), transform);
    EXPECT_EQ((*all)[4].Get(), camera);
}

TEST_F(GameObjectApi, MessagesReachScriptsAndAMissingReceiverIsSilent)
{
    KGameObject* go = KGameObject::New(Str("Hero"));
    go->AddComponent<Receiver>();
    LogCapture log;
    go->SendMessage(Str("Ping"), SendMessageOptions::RequireReceiver);
    const int32_t damage = 7;
    brask::Object* boxed = brask_value_box(brask::ClassOf<int32_t>(), &damage);
    go->get_transform()->SendMessage(Str("Hit"), boxed, SendMessageOptions::DontRequireReceiver);
    go->SendMessage(Str("Nobody"), SendMessageOptions::RequireReceiver);
    go->get_transform()->SendMessage(Str("Nobody"));
    go->get_transform()->BroadcastMessage(Str("Ping"), SendMessageOptions::RequireReceiver);
    EXPECT_EQ(gReceived, (std::vector<std::string>{"Ping", "Hit:7", "Ping"}));
    EXPECT_TRUE(LogCapture::Lines().empty()) << "no report for a message nobody receives";
}

TEST_F(GameObjectApi, MessagesOfLongAndWideNamesReachTheirReceiverOnly)
{
    KGameObject* parent = KGameObject::New(Str("Row"));
    KGameObject* go = KGameObject::New(Str("Banner"));
    go->get_transform()->SetParent(parent->get_transform());
    go->AddComponent<Receiver>();
    const std::string longName = kLongName, longestName = kLongestName;
    const struct
    {
        std::string name;
        std::vector<std::string> received; // by each of the three sends
    } cases[] = {
        {kLongName, {"Long", "Long", "Long"}},
        {kLongerName, {"Longer", "Longer", "Longer"}},
        {kLongestName, {"Longest", "Longest", "Longest"}},
        {kGreetingName, {"Greeting", "Greeting", "Greeting"}},
        // Cut one short, or one longer: no method of that name.
        {longName.substr(0, longName.size() - 1), {}},
        {longestName.substr(0, longestName.size() - 1), {}},
        {longestName + "X", {}},
    };
    LogCapture log;
    for (const auto& c : cases)
    {
        gReceived.clear();
        go->SendMessage(Str(c.name.c_str()), SendMessageOptions::DontRequireReceiver);
        go->get_transform()->SendMessage(Str(c.name.c_str()), nullptr, SendMessageOptions::DontRequireReceiver);
        parent->get_transform()->BroadcastMessage(Str(c.name.c_str()), SendMessageOptions::DontRequireReceiver);
        EXPECT_EQ(gReceived, c.received) << c.name;
    }
}

TEST_F(GameObjectApi, FindFollowsPathsToActiveObjectsOnly)
{
    KGameObject* root = KGameObject::New(Str("Root"));
    KGameObject* arm = KGameObject::New(Str("Arm"));
    KGameObject* hand = KGameObject::New(Str("Hand"));
    KGameObject* hidden = KGameObject::New(Str("Hidden"));
    arm->get_transform()->SetParent(root->get_transform());
    hand->get_transform()->SetParent(arm->get_transform());
    hidden->get_transform()->SetParent(root->get_transform());
    hidden->SetActive(false);

    const struct
    {
        const char* path;
        KGameObject* expected;
    } cases[] = {
        {"/Root", root},
        {"Root/Arm/Hand", hand},
        {"/Root/Arm/Hand/../..", root},
        {"/Arm", nullptr},
        {"Arm", arm},
        {"Root/Hidden", nullptr},
        {"Hidden", nullptr},
        {"Roo", nullptr},
        {"Ro", nullptr},
        {"", nullptr},
        {"/", nullptr},
        {"Root/Arm/Han", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KGameObject::Find(Str(c.path)), c.expected) << "'" << c.path << "'";
}

TEST_F(GameObjectApi, DestroyedGameObjectRaisesAnEmptyNullReference)
{
    KGameObject* go = KGameObject::New(Str("Gone"));
    DestroyAll();
    EXPECT_EQ(CatchScriptException([&] { go->get_layer(); }), (Raised{"System.NullReferenceException", ""}));
    EXPECT_EQ(CatchScriptException([&] { go->AddComponent(Str("BoxCollider")); }).type,
              "System.NullReferenceException");
}
TEST_F(GameObjectApi, ScriptableObjectsByNameByTypeAndByConstructor)
{
    using KestoEngine::ScriptableObject;
    LogCapture log;
    EXPECT_EQ(ScriptableObject::CreateInstance(Str("Nope")), nullptr);
    EXPECT_EQ(log.Count("Instance of Nope couldn't be created because there is no script with that name."), 1);
    EXPECT_EQ(ScriptableObject::CreateInstance(Str("Receiver")), nullptr);
    EXPECT_EQ(log.Count("Instance of Receiver couldn't be created. The the script class needs to derive from "
                        "ScriptableObject."),
              1);

    ScriptableObject* byName = ScriptableObject::CreateInstance(Str("Settings"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetClass(), Settings::StaticClass());
    EXPECT_NE(byName->GetInstanceID(), 0);
    EXPECT_EQ(static_cast<Settings*>(byName)->m_Volume, 3) << "the script constructor ran";
    Settings* generic = ScriptableObject::CreateInstance<Settings>();
    ASSERT_NE(generic, nullptr);
    EXPECT_NE(generic->GetInstanceID(), byName->GetInstanceID());
    // By type the class is not tested against ScriptableObject.
    ScriptableObject* behaviourByType = ScriptableObject::CreateInstance(TypeOf(Receiver::StaticClass()));
    EXPECT_NE(behaviourByType, nullptr);
    EXPECT_EQ(ScriptableObject::CreateInstance(static_cast<System::Type*>(nullptr)), nullptr);
    EXPECT_EQ(log.Count("must be instantiated using the ScriptableObject.CreateInstance method"), 0);

    Settings* made = brask::NewObject<Settings>();
    made->Ctor();
    EXPECT_EQ(
        log.Count("Game.Settings must be instantiated using the ScriptableObject.CreateInstance method instead of "
                  "new Settings."),
        1);
    EXPECT_NE(made->GetInstanceID(), 0);
    EXPECT_TRUE(KestoEngine::Object::op_Implicit(made));
    for (KestoEngine::Object* o :
         {static_cast<KestoEngine::Object*>(byName), static_cast<KestoEngine::Object*>(generic),
          static_cast<KestoEngine::Object*>(behaviourByType), static_cast<KestoEngine::Object*>(made)})
        DestroySingleObject(EngineObject(o));
}
} // namespace
