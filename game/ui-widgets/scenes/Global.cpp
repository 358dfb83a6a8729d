/*
 * Finds or creates the single Global on demand and keeps its object alive across scene loads. The
 * stored reference is filled by get_instance, not by Awake, and is dropped when the application
 * quits.
 */
#include "game/ui-widgets/scenes/Global.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
Global* Global::get_instance()
{
    if (_instance == nullptr)
    {
        // A component placed in a scene is looked for first, so that a second one is not made
        // beside it.
        _instance = static_cast<Global*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<Global>()));
        if (_instance == nullptr)
        {
            brask::Ref<KestoEngine::GameObject> owner = KestoEngine::GameObject::New(brask::String::New("Global"));
            _instance = owner->AddComponent<Global>();
        }
    }
    // Runs on every request, not just the first, so anything added to init must bear repeating.
    _instance->init();
    return _instance.Get();
}

void Global::Awake()
{
    KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(get_gameObject()));
}

void Global::OnApplicationQuit()
{
    _instance = nullptr;
}

void Global::Register(brask::ClassBuilder<Global>& c)
{
    c.Name("", "Global")
        .StaticField("_instance", &Global::_instance, BRASK_FIELD_PRIVATE | BRASK_FIELD_STATIC)
        .Method("get_instance", &Global::get_instance, BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC)
        .Method("init", &Global::init)
        .Method("Awake", &Global::Awake)
        .Method("OnApplicationQuit", &Global::OnApplicationQuit);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGlobalClasses()
{
    brask::ClassOf<Global>();
}
} // namespace game
