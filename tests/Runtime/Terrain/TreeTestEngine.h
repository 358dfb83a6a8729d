#pragma once
// The engine's classes as every suite of the tree tests starts them (once per process), with a
// handler on transforms that records the terrain notices the asset's users hear. The handler is
// registered after the message ids are known and before the message tables are built, so the
// classes' own handlers stay in place.
#include <vector>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"

namespace treetest
{
inline std::vector<int>& Notices()
{
    static std::vector<int> notices;
    return notices;
}

inline void HearTerrainChanged(void*, int, MessageData& data)
{
    Notices().push_back(data.GetData<int>());
}

inline void StartEngine()
{
    static const bool started = [] {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        Object::CallInitializeClass();
        GameObject::RegisterMessageHandler(ClassID(Transform), kTerrainChanged, &HearTerrainChanged, ClassID_int);
        GameObject::InitializeMessageHandlers();
        return true;
    }();
    (void)started;
}
} // namespace treetest
