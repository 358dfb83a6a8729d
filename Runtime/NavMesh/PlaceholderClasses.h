#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"

class NavMeshLayers : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(NavMeshLayers, GlobalGameManager)

public:
    NavMeshLayers(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class NavMesh : public NamedObject
{
    REGISTER_DERIVED_CLASS(NavMesh, NamedObject)

public:
    NavMesh(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class NavMeshSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(NavMeshSettings, LevelGameManager)

public:
    NavMeshSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class OffMeshLink : public Behaviour
{
    REGISTER_DERIVED_CLASS(OffMeshLink, Behaviour)

public:
    OffMeshLink(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class NavMeshAgent : public Behaviour
{
    REGISTER_DERIVED_CLASS(NavMeshAgent, Behaviour)

public:
    NavMeshAgent(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class NavMeshObstacle : public Behaviour
{
    REGISTER_DERIVED_CLASS(NavMeshObstacle, Behaviour)

public:
    NavMeshObstacle(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_NavMeshLayers();
void RegisterClass_NavMesh();
void RegisterClass_NavMeshSettings();
void RegisterClass_OffMeshLink();
void RegisterClass_NavMeshAgent();
void RegisterClass_NavMeshObstacle();

struct ClassRegistrationContext;
// The Navigation module's class registration (per-class registration of its classes) and its
// internal calls for scripts (none yet).
void RegisterNavMeshClasses(ClassRegistrationContext& context);
void RegisterNavmeshICallModule();
// Appends the Navigation module to the module table.
void RegisterModule_Navigation();
