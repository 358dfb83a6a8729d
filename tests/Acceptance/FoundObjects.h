#pragma once
// Finding the loaded objects an acceptance test checks: the first live object of a class (or a
// derived class) with the given name.
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"

namespace accept
{
template <class T> T* FindNamed(int classID, const char* name)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(classID, &objects);
    for (Object* object : objects)
        if (std::string(object->GetName()) == name)
            return static_cast<T*>(object);
    return nullptr;
}
} // namespace accept
