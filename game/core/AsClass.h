#pragma once
// The script "as" form of a downcast: null for null or for an object of another class (where
// brask::Cast raises InvalidCastException).
#include "stand-ins/brask/Brask.h"

namespace game
{
template <class T> T* As(brask::Object* o)
{
    if (o == nullptr || !brask_class_is_subclass_of(o->GetClass(), brask::ClassOf<T>(), true))
        return nullptr;
    return static_cast<T*>(o);
}
} // namespace game
