/*
 * Sets up and takes down the world in which the message-box tests run. SetUp clears the shared log
 * and the static services and managers, then makes the back-key manager, the box manager and the
 * caller; TearDown resets the same statics, so nothing carries over to the next test. Act wraps a
 * method of the caller in a script delegate, and what it runs can be read from Log.
 */
#include "tests/game/ui-widgets/boxes/BoxWorld.h"

#include "game/core/NeighbourServices.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/GameClassLists.h"

namespace boxtest
{
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

void Caller::Register(brask::ClassBuilder<Caller>& c)
{
    // Act looks the methods up by these names, so a method has to be listed here before an action
    // can call it.
    c.Name("", "BoxTestCaller").Method("A", &Caller::A).Method("B", &Caller::B).Method("C", &Caller::C);
}

void GachaDouble::Register(brask::ClassBuilder<GachaDouble>& c)
{
    c.Name("", "BoxTestGachaDouble");
}

GachaDouble* GachaDouble::Make()
{
    return KestoEngine::GameObject::New(brask::String::New("GachaScreen"))->AddComponent<GachaDouble>();
}

void SkinStoreDouble::Register(brask::ClassBuilder<SkinStoreDouble>& c)
{
    c.Name("", "BoxTestSkinStore");
}
void LineUpDouble::Register(brask::ClassBuilder<LineUpDouble>& c)
{
    c.Name("", "BoxTestLineUp");
}

LobbyDouble::LobbyDouble()
    : skinStore(KestoEngine::GameObject::New(brask::String::New("SkinStore"))->AddComponent<SkinStoreDouble>()),
      lineUp(KestoEngine::GameObject::New(brask::String::New("LineUp"))->AddComponent<LineUpDouble>())
{
}

void BoxWorld::SetUpTestSuite()
{
    ZundaWorld::SetUpTestSuite();
    // The game's classes, which the boxes add by name, as the player's start-up registers them.
    testsupport::RegisterGameClassLists();
}

void BoxWorld::SetUp()
{
    ZundaWorld::SetUp();
    // The log is a static that outlives the test, so entries of the test before must go first.
    Log().clear();
    game::services::ResetForTests();
    game::ResetScreenServicesForTests();
    game::ResetNeighbourScreensForTests();
    game::AppBackButtonManager::ResetForTests();
    game::MsgBoxManager::ResetForTests();
    game::SubScenes::set_Instance(nullptr);
    game::LoadSceneManager::ResetForTests();
    game::MsgOverScenesManager::ResetForTests();
    sounds = std::make_unique<testsupport::GameSounds>(
        std::vector<std::string>{"snd_button_open1", "snd_button_confirm", "snd_button_cancel"});
    back = KestoEngine::GameObject::New(Str("AppBackButtonManager"))->AddComponent<game::AppBackButtonManager>();
    back->Start();
    testsupport::RuntimeBoxMaker maker;
    manager = testsupport::NewMsgBoxManager(maker);
    caller = brask::GCHandle(brask::NewObject<Caller>());
}

void BoxWorld::TearDown()
{
    game::ResetScreenServicesForTests();
    game::ResetNeighbourScreensForTests();
    game::services::ResetForTests();
    game::services::SetTextLookup(nullptr);
    game::AppBackButtonManager::ResetForTests();
    game::MsgBoxManager::ResetForTests();
    game::SubScenes::set_Instance(nullptr);
    game::LoadSceneManager::ResetForTests();
    game::MsgOverScenesManager::ResetForTests();
    sounds->Stop();
    sounds.reset();
    // The handle keeps the caller from being collected; it is released while the script world
    // still stands.
    caller.Reset();
    ZundaWorld::TearDown();
}

System::Action* BoxWorld::Act(const char* method)
{
    // The 0 asks for the method without parameters, as a plain action needs.
    return static_cast<System::Action*>(
        System::MulticastDelegate::Create(System::Action::StaticClass(), caller.Target(),
                                          brask_class_get_method_from_name(Caller::StaticClass(), method, 0)));
}

int BoxWorld::Registrations(brask::Object* box)
{
    game::AppBackButtonManager::ObjectList* list = back->AliveList.Get();
    int count = 0;
    // A list not yet made counts as 0, and a box entered twice gives 2, so double registration
    // shows.
    for (int32_t i = 0; list != nullptr && i < list->get_Count(); ++i)
        count += list->get_Item(i).Get() == box ? 1 : 0;
    return count;
}
void BoxWorld::UsePhysicsCalls()
{
    // The static's initializer runs once, however many suites call this.
    static bool registered = [] {
        KestoEngine::RegisterPhysicsInternalCalls();
        KestoEngine::RegisterPhysicsScriptingClasses();
        return true;
    }();
    (void)registered;
}
} // namespace boxtest
