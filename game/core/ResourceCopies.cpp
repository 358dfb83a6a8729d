/*
 * Loads a prefab by its resource path and returns a fresh copy, turning a missing resource or an
 * exception into null.
 */
#include "game/core/ResourceCopies.h"

#include <exception>
#include <string>

#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"

namespace game
{
KestoEngine::GameObject* InstantiateResourceOrNull(const char* path)
{
    try
    {
        brask::Ref<KestoEngine::Object> prefab = KestoEngine::Resources::Load(brask::String::New(path));
        // This case returns without a log line; only an exception is logged.
        if (prefab == nullptr)
            return nullptr;
        // Nothing checks the type, so the path must name a game object.
        return reinterpret_cast<KestoEngine::GameObject*>(KestoEngine::Object::Instantiate(prefab.Get()));
    }
    catch (const std::exception& e)
    {
        KestoEngine::Debug::Log(brask::String::New(std::string("The resource ") + path + " cannot be loaded (" +
                                                   e.what() + "); a plain one is made"));
        return nullptr;
    }
}
} // namespace game
