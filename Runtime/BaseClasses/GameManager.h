#pragma once
// Bases of the engine's managers. Global managers (settings and services of the whole run) are
// loaded from "mainData"; level managers belong to the loaded scene. Both are reached through the
// manager context (ManagerContext.h).
#include "Runtime/BaseClasses/EditorExtension.h"

class GameManager : public Object
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GameManager, Object)

public:
    GameManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    // Empties every context slot that holds this manager.
    ~GameManager() override;

    // The networking managers override these.
    virtual void NetworkOnApplicationQuit() {}
    virtual void NetworkUpdate() {}
};

class GlobalGameManager : public GameManager
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GlobalGameManager, GameManager)

public:
    GlobalGameManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    const char* GetName() const override;
};

class LevelGameManager : public GameManager
{
    REGISTER_DERIVED_ABSTRACT_CLASS(LevelGameManager, GameManager)

public:
    LevelGameManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    const char* GetName() const override;
};

void RegisterClass_GameManager();
void RegisterClass_GlobalGameManager();
void RegisterClass_LevelGameManager();
