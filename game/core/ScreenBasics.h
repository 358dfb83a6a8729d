#pragma once
// The small helpers nearly every screen of the game uses on its objects: a script string made from a
// text, the game object of a component, and showing or hiding a game object that may be gone.
#include <string>

#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
inline brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

inline brask::String* S(const char* text)
{
    return brask::String::New(text);
}

// The component's game object; none for a component that is missing or destroyed.
inline KestoEngine::GameObject* ObjectOf(KestoEngine::Component* c)
{
    return brask::IsAlive(c) ? static_cast<KestoEngine::GameObject*>(c->get_gameObject()) : nullptr;
}

// Shows or hides the object; nothing for one that is missing or destroyed.
inline void SetActive(KestoEngine::GameObject* go, bool active)
{
    if (brask::IsAlive(go))
        go->SetActive(active);
}

// The same for a component's object.
inline void SetActive(KestoEngine::Component* c, bool active)
{
    if (brask::IsAlive(c))
        game::SetActive(c->get_gameObject(), active);
}

inline void SetShown(KestoEngine::GameObject* go, bool shown)
{
    game::SetActive(go, shown);
}
} // namespace game
