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

class GraphicsSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(GraphicsSettings, GlobalGameManager)

public:
    GraphicsSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    // The render manager lives from the class's initialisation to its clean-up, whether or not a
    // settings object loads.
    static void InitializeClass();
    static void CleanupClass();
};

class OcclusionPortal : public Component
{
    REGISTER_DERIVED_CLASS(OcclusionPortal, Component)

public:
    OcclusionPortal(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class Flare : public NamedObject
{
    REGISTER_DERIVED_CLASS(Flare, NamedObject)

public:
    Flare(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class OcclusionArea : public Component
{
    REGISTER_DERIVED_CLASS(OcclusionArea, Component)

public:
    OcclusionArea(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class LightProbes : public NamedObject
{
    REGISTER_DERIVED_CLASS(LightProbes, NamedObject)

public:
    LightProbes(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class LODGroup : public Component
{
    REGISTER_DERIVED_CLASS(LODGroup, Component)

public:
    LODGroup(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class Skybox : public Behaviour
{
    REGISTER_DERIVED_CLASS(Skybox, Behaviour)

public:
    Skybox(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class Projector : public Behaviour
{
    REGISTER_DERIVED_CLASS(Projector, Behaviour)

public:
    Projector(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class Halo : public Behaviour
{
    REGISTER_DERIVED_CLASS(Halo, Behaviour)

public:
    Halo(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class LensFlare : public Behaviour
{
    REGISTER_DERIVED_CLASS(LensFlare, Behaviour)

public:
    LensFlare(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class FlareLayer : public Behaviour
{
    REGISTER_DERIVED_CLASS(FlareLayer, Behaviour)

public:
    FlareLayer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class HaloLayer : public Behaviour
{
    REGISTER_DERIVED_CLASS(HaloLayer, Behaviour)

public:
    HaloLayer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class LightProbeGroup : public Behaviour
{
    REGISTER_DERIVED_CLASS(LightProbeGroup, Behaviour)

public:
    LightProbeGroup(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

void RegisterClass_SceneSettings();
void RegisterClass_GraphicsSettings();
void RegisterClass_OcclusionPortal();
void RegisterClass_Flare();
void RegisterClass_OcclusionArea();
void RegisterClass_LightProbes();
void RegisterClass_LODGroup();
void RegisterClass_Skybox();
void RegisterClass_Projector();
void RegisterClass_Halo();
void RegisterClass_LensFlare();
void RegisterClass_FlareLayer();
void RegisterClass_HaloLayer();
void RegisterClass_LightProbeGroup();
