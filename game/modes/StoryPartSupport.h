#pragma once
// Helpers shared by the story player's loaders and parts: a row taken as its own class, and a
// part's prefab made under the player's "CurObjects".
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace game::storyparts
{
// The row when it is of class T; a row of another class counts as none.
template <class T> T* As(brask::Object* o)
{
    return o != nullptr && brask_class_is_subclass_of(o->GetClass(), brask::ClassOf<T>(), true) ? static_cast<T*>(o)
                                                                                                : nullptr;
}

// The prefab of a part, made under the story player's "CurObjects"; null (and said) when the
// resources lack it.
KestoEngine::GameObject* AddPart(const char* path);
} // namespace game::storyparts
