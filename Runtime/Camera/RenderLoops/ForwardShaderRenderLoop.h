#pragma once
// The forward render loop: draws one object list (opaque or transparent) with the forward passes
// of the materials' shaders, a base pass per object carrying the main directional light, ambient
// and harmonics, and one additive pass per further pixel light under that light's scissor;
// objects whose shader has only vertex-lit passes draw with those and per-vertex lights. Draws are
// sorted to keep state changes few, equal consecutive states skip the pass set-up, and compatible
// draws are merged by the batch renderer.
#include "Runtime/Camera/RenderLoops/RenderLoop.h"

class Camera;
class Light;
class Matrix4x4f;
class RenderTexture;
class Texture;
struct ActiveLights;

void DoForwardShaderRenderLoop(RenderLoopContext& context, RenderObjectList& objects, bool opaque,
                               bool noCrossObjectBatching, RenderTexture* screenShadowTexture, ActiveLights* lights,
                               bool linear, bool clearPending);

// Whether a pass of this light-mode type and option bits draws for an object (its lightmap state,
// whether RGBM lightmaps are in use, whether it draws with vertex-lit passes and has additive
// lights) under the current render options.
bool IsPassSuitable(int renderOptions, int passOptions, int passType, bool lightmapped, bool useRGBM,
                    bool useVertexLitPasses, bool hasAdditiveLights);

// The built-in values a shadowed pass reads: "_World2Shadow", "_ShadowMapTexture", the point
// light's "_LightPositionRange", the fade values and the four half-texel "_ShadowOffsets".
void SetLightShadowProps(const Camera& camera, const Light& light, Texture* shadowMap, const Matrix4x4f& shadowMatrix,
                         bool dualLightmapsInForward);

// What screen-space shadow collection did so far: sorts whose buffer was on the stack or in
// temporary memory, and receivers drawn directly rather than batched (tests reset it).
struct ShadowCollectionStats
{
    int stackSorts = 0;
    int temporarySorts = 0;
    int directDraws = 0;
};
ShadowCollectionStats& GetShadowCollectionStats();

// Installs the forward loop into the render loop's forward slot (the engine's start-up does).
void InstallForwardShaderRenderLoop();
