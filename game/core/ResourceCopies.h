#pragma once
// A copy of a prefab stored with the game's resources, for the popups that are made per event.
namespace KestoEngine
{
class GameObject;
}

namespace game
{
// A copy of the resource's game object, or null (after a log line) while the resource is not
// there: its users then make a plain one.
KestoEngine::GameObject* InstantiateResourceOrNull(const char* path);
} // namespace game
