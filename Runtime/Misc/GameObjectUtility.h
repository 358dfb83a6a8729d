#pragma once
// Destroying objects at once: components with their dependency check, game objects with their
// whole hierarchy (told first, then deleted together in one batch), everything else directly.
#include <string>

class Object;
class Component;
class GameObject;

// Destroys the object now. forceDestroy skips the dependency check of components. Refusals are
// reported and leave the object alive.
void DestroyObjectHighLevel(Object* object, bool forceDestroy = false);
// Whether the component may be removed from its game object; the reason in error when not.
bool CanReplaceComponent(Component& component, std::string* error);
// The component's class name.
std::string GetComponentOrScriptName(Component& component);
// Destroys the game object, its components and all its descendants.
void DestroyGameObjectHierarchy(GameObject& gameObject);
