#pragma once
// What lights, the light manager and the forward loop read from layers above this library: the
// current quality level's lighting values and the engine's built-in texture resources. The
// engine's start-up installs both (Runtime/Misc/EngineInitialization.cpp); without them the
// quality values are the defaults below and no built-in resource is found.
class BaseRenderer;
class Texture2D;
class Mesh;
class AABB;

// The quality level's values that lighting and shadows take.
struct LightingQuality
{
    int pixelLightCount = 0;
    int shadows = 0; // 0: no shadows
    float shadowDistance = 0.0F;
    int shadowResolution = 0;
    bool softVegetation = false;
    int shadowProjection = 1; // 0 close fit, 1 stable fit
    int shadowCascades = 1;
    bool softParticles = false;
};

struct LightingServices
{
    // The current quality level's values.
    LightingQuality (*currentQuality)() = nullptr;
    // The built-in 2D texture resource of that name, or null.
    Texture2D* (*builtinTexture2D)(const char* name) = nullptr;
    // The built-in mesh resource of that name (the deferred loop's light meshes), or null.
    Mesh* (*builtinMesh)(const char* name) = nullptr;
    // Whether the renderer is lit by the scene's light probes (a renderer component using them,
    // probes with cells); with probes, their blended coefficients at its probe position for these
    // world bounds are added to sh (27 floats, the harmonics' order). Null: no probe lighting.
    bool (*isProbeLit)(BaseRenderer& renderer) = nullptr;
    void (*addLightProbes)(BaseRenderer& renderer, const AABB& worldBounds, float sh[27]) = nullptr;
};

void SetLightingServices(const LightingServices& services);
const LightingServices& GetLightingServices();

// The installed quality values, or the defaults when nothing is installed.
LightingQuality GetCurrentLightingQuality();
