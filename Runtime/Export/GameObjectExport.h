#pragma once
// Creating game objects and adding components on behalf of scripts.
#include "stand-ins/brask/BraskApi.h"

class GameObject;

// A new active game object with a Transform, named "New Game Object" when name is null.
GameObject* MonoCreateGameObject(const char* name);
// Adds the component of that class name; its script handle, or null after logging the reason with
// the game object as context.
BraskObject* MonoAddComponent(GameObject& go, const char* className);
// Adds a component by script type: a class derived from the script behaviour base becomes a script
// component of that class (its script asset is made when the engine has none); any other class
// adds the engine class of the same name. Null for a type object without a class (silently), or
// after logging the refusal with the game object as context.
BraskObject* MonoAddComponentWithType(GameObject& go, BraskObject* systemType);
