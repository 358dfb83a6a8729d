#pragma once
// Creating game objects and adding components on behalf of scripts.
#include "stand-ins/brask/BraskApi.h"

class GameObject;

// A new active game object with a Transform, named "New Game Object" when name is null.
GameObject* MonoCreateGameObject(const char* name);
// Adds the component of that class name; its script handle, or null after logging the reason with
// the game object as context.
BraskObject* MonoAddComponent(GameObject& go, const char* className);
