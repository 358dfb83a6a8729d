#pragma once
// How the game-mode screens reach the children of their layout by name: a named child or none, a
// child shown or hidden (nothing without one), a component of a child or none, a child label's text.
#include <string>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game::screens
{
inline brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

inline KestoEngine::Transform* Child(KestoEngine::Transform* parent, const std::string& name)
{
    if (!brask::IsAlive(parent))
        return nullptr;
    KestoEngine::Transform* child = parent->Find(S(name));
    return brask::IsAlive(child) ? child : nullptr;
}

inline void SetActive(KestoEngine::Transform* t, bool flag)
{
    if (brask::IsAlive(t))
        brask::Ref<KestoEngine::GameObject>(t->get_gameObject())->SetActive(flag);
}

template <class T> T* On(KestoEngine::Transform* t)
{
    if (!brask::IsAlive(t))
        return nullptr;
    T* c = t->GetComponent<T>();
    return brask::IsAlive(c) ? c : nullptr;
}

// The text of the label at `path` (names split by '/') under `parent`; nothing without one.
inline void SetLabelAt(KestoEngine::Transform* parent, const std::string& path, brask::String* text)
{
    if (zunda::UILabel* label = On<zunda::UILabel>(Child(parent, path)))
        label->set_text(text);
}
} // namespace game::screens
