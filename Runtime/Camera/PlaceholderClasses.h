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

class RenderSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(RenderSettings, LevelGameManager)

public:
    RenderSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    // Generates the built-in textures once the graphics device exists.
    static void PostInitializeClass();
};

class Flare : public NamedObject
{
    REGISTER_DERIVED_CLASS(Flare, NamedObject)

public:
    Flare(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

class HaloManager : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(HaloManager, LevelGameManager)

public:
    HaloManager(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
};

// One lightmap of a scene: the lightmap texture and, in dual mode, the indirect one.
struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
};

enum LightmapsMode
{
    kSingleLightmapsMode = 0,
    kDualLightmapsMode = 1,
    kDirectionalLightmapsMode = 2,
    kRNMMode = 3,
};

// "Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM"; "" for another value.
const char* GetLightmapsModeName(int mode);

class LightmapSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(LightmapSettings, LevelGameManager)

public:
    // Renderer indices 254 and 255 are reserved, so a scene holds at most 254 lightmaps.
    static constexpr int kMaxLightmaps = 254;

    LightmapSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    void SetLightmaps(const std::vector<LightmapData>& lightmaps);
    // Appends up to the limit; what does not fit is reported and left out.
    void AppendLightmaps(const std::vector<LightmapData>& lightmaps);
    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }

private:
    std::vector<LightmapData> m_Lightmaps;
    int m_LightmapsMode = kSingleLightmapsMode;
};

// The current scene's lightmap settings (a level manager), null when the scene has none.
LightmapSettings* GetLightmapSettingsPtr();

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

class Light : public Behaviour
{
    REGISTER_DERIVED_CLASS(Light, Behaviour)

public:
    Light(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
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
void RegisterClass_RenderSettings();
void RegisterClass_Flare();
void RegisterClass_HaloManager();
void RegisterClass_LightmapSettings();
void RegisterClass_OcclusionArea();
void RegisterClass_LightProbes();
void RegisterClass_LODGroup();
void RegisterClass_Skybox();
void RegisterClass_Light();
void RegisterClass_Projector();
void RegisterClass_Halo();
void RegisterClass_LensFlare();
void RegisterClass_FlareLayer();
void RegisterClass_HaloLayer();
void RegisterClass_LightProbeGroup();
