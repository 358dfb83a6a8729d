#pragma once
// Classes of this area that are registered under their class ids but carry no behaviour or
// stored data yet. Each is replaced by its real implementation when its area is built; the
// class id, name, superclass and abstract flag below are part of the file format and stay.
#include "Runtime/BaseClasses/PlaceholderClasses.h"

class QualitySettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(QualitySettings, GlobalGameManager)

public:
    QualitySettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class PlayerSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(PlayerSettings, GlobalGameManager)

public:
    PlayerSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class BuildSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(BuildSettings, GlobalGameManager)

public:
    BuildSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_QualitySettings();
void RegisterClass_PlayerSettings();
void RegisterClass_BuildSettings();
void RegisterClass_AssetBundle();
void RegisterClass_ResourceManager();
void RegisterClass_PreloadData();
