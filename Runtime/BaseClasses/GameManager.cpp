/*
 * Clears a destroyed manager out of the manager context, so that no slot still points to it, and
 * names managers after their class.
 */
#include "Runtime/BaseClasses/GameManager.h"

#include "Runtime/BaseClasses/ManagerContext.h"

IMPLEMENT_ABSTRACT_CLASS(GameManager)
IMPLEMENT_ABSTRACT_CLASS(GlobalGameManager)
IMPLEMENT_ABSTRACT_CLASS(LevelGameManager)

GameManager::~GameManager()
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        // A slot that already holds another manager is left alone.
        if (GetManagerPtrFromContext(slot) == this)
            SetManagerPtrInContext(slot, nullptr);
    }
}

const char* GlobalGameManager::GetName() const
{
    return Object::ClassIDToString(GetClassID()).c_str();
}

const char* LevelGameManager::GetName() const
{
    return Object::ClassIDToString(GetClassID()).c_str();
}
