#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"

class Tree : public Component
{
    REGISTER_DERIVED_CLASS(Tree, Component)

public:
    Tree(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_Tree();

struct ClassRegistrationContext;
// The Terrain module's class registration (per-class registration of its classes) and its
// internal calls for scripts (none yet).
void RegisterTerrainClasses(ClassRegistrationContext& context);
void RegisterTerrainICallModule();
// Appends the Terrain module to the module table.
void RegisterModule_Terrain();
