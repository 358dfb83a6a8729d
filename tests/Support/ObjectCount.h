#pragma once
// The game objects alive, inactive ones too: what a refresh that should make nothing is checked by.
#include <cstddef>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"

namespace testsupport
{
inline size_t GameObjectCount()
{
    std::vector<::Object*> objects;
    ::Object::FindObjectsOfType(ClassID(GameObject), &objects, true);
    return objects.size();
}
} // namespace testsupport
