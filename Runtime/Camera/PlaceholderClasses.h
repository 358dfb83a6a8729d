#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"
#include "Runtime/GameCode/PlaceholderClasses.h"

#include <cstdint>
#include <vector>

class Material;
class Texture2D;

class SceneSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(SceneSettings, LevelGameManager)

public:
    SceneSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    // The scene's renderer registry lives from the class's initialisation to its clean-up.
    static void InitializeClass();
    static void CleanupClass();
};

void RegisterClass_SceneSettings();
