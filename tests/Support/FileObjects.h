#pragma once
// Unloads every object that was read from a file (those have positive instance ids), so that a
// test reading files back leaves the object registry as the next test expects it.
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"

inline void UnloadObjectsReadFromFiles()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(Object), &objects);
    std::vector<int> ids;
    for (Object* object : objects)
        if (object->GetInstanceID() > 0)
            ids.push_back(object->GetInstanceID());
    // Unloading one object may destroy others it owns (a terrain its base map), so each is looked
    // up again first.
    for (int id : ids)
        if (Object* object = Object::IDToPointer(id))
            UnloadObject(object);
}
