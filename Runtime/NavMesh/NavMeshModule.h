#pragma once
// The Navigation module's registration with the engine.
struct ClassRegistrationContext;

// Registers NavMeshLayers, NavMesh, NavMeshAgent, NavMeshSettings, OffMeshLink and
// NavMeshObstacle, in that order.
void RegisterNavMeshClasses(ClassRegistrationContext& context);
// The module's internal calls for scripts (none).
void RegisterNavmeshICallModule();
// Appends the Navigation module to the module table.
void RegisterModule_Navigation();
