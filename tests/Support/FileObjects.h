#pragma once
// Unloads every object that was read from a file (those have positive instance ids), so that a
// test reading files back leaves the object registry as the next test expects it.
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"

inline void UnloadObjectsReadFromFiles()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(Object), &objects);
    for (Object* object : objects)
        if (object->GetInstanceID() > 0)
            UnloadObject(object);
}
