#pragma once
// The component on tree prefabs (class 193). Placed as an ordinary game object, the tree hands its
// mesh renderer the wind acting on the renderer's bounds, in the tree's own space, as "_Wind",
// each time a camera is about to render it. It stores nothing beyond the component's fields.
#include "Runtime/BaseClasses/GameObject.h"

class Tree : public Component
{
    REGISTER_DERIVED_CLASS(Tree, Component)

public:
    Tree(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    // Registers the handler of "OnWillRenderObject".
    static void InitializeClass();
    static void CleanupClass() {}

    // The supported-messages flag of "OnWillRenderObject".
    int CalculateSupportedMessages() override { return 16; }
    // Replaces the mesh renderer's property block by the local wind vector.
    void OnWillRenderObject();
};

void RegisterClass_Tree();
