#pragma once
// The deferred lighting render loop. A base pass writes every object's normals and specular power
// into a screen-sized buffer and marks each pixel in the stencil buffer (deferred pixel, neither
// lightmapped nor probe-lit, beyond the shadow distance, and the stencil bit of its layer when
// some light excludes that layer); a lighting pass accumulates every visible light into a light
// buffer, each drawn as the cheapest geometry that covers it (a sphere, a pyramid or a screen
// quad) under stencil tests, with its shadow map; a final pass draws every object again,
// combining the light buffer with its material. Objects without a deferred sub-shader go back to
// the forward loop. The loop also makes the camera's depth and depth-normals textures.
#include <cstdint>

#include "Runtime/Camera/RenderLoops/RenderLoop.h"

struct ActiveLight;
struct ActiveLights;
class Mesh;

// The layers some light excludes: the first four get stencil bits 3, 2, 1 and 0; later ones none.
struct LightingLayers
{
    uint32_t layerMask = 0;
    int layerToStencilBit[32];
    int layerCount = 0;
};
// From the culling masks of the scene's lights (a mask of 0 counts as all layers).
LightingLayers MakeLightingLayers(const uint32_t* cullingMasks, int count);

void DoPrePassRenderLoop(RenderLoopContext& context, RenderObjectList& objects, RenderObjectList& leftovers,
                         RenderTexture*& depthTexture, RenderTexture*& depthNormalsTexture,
                         RenderTexture*& screenShadowTexture, ActiveLights* lights, bool linear,
                         bool* depthWasResolved);

// The geometry a light of the lighting pass is drawn as.
enum PrePassLightGeometry
{
    kLightGeometryQuad = 0,
    kLightGeometryIcosahedron = 1, // point lights up to a quarter of the viewport's height
    kLightGeometryIcosphere = 2,
    kLightGeometryPyramid = 3, // spot lights
};
PrePassLightGeometry ChooseLightGeometry(const ActiveLight& light);

// Installs the deferred loop into the render loop's deferred slot (the engine's start-up does).
void InstallPrePassRenderLoop();

// The built-in materials and meshes of the loop are found once and kept; tests forget them.
void ResetPrePassResourcesForTests();
// Light meshes for test processes that have no built-in resource file (null entries are looked up).
void SetPrePassLightMeshesForTests(Mesh* icosahedron, Mesh* icosphere, Mesh* pyramid);
