#pragma once
// The forward render loop: draws one object list (opaque or transparent) with the forward passes
// of the materials' shaders, a base pass per object carrying the main directional light, ambient
// and harmonics, and one additive pass per further pixel light under that light's scissor;
// objects whose shader has only vertex-lit passes draw with those and per-vertex lights. Draws are
// sorted to keep state changes few, equal consecutive states skip the pass set-up, and compatible
// draws are merged by the batch renderer.
#include "Runtime/Camera/RenderLoops/RenderLoop.h"

class RenderTexture;
struct ActiveLights;

void DoForwardShaderRenderLoop(RenderLoopContext& context, RenderObjectList& objects, bool opaque,
                               bool noCrossObjectBatching, RenderTexture* screenShadowTexture, ActiveLights* lights,
                               bool linear, bool clearPending);

// Whether a pass of this light-mode type and option bits draws for an object (its lightmap state,
// whether RGBM lightmaps are in use, whether it draws with vertex-lit passes and has additive
// lights) under the current render options.
bool IsPassSuitable(int renderOptions, int passOptions, int passType, bool lightmapped, bool useRGBM,
                    bool useVertexLitPasses, bool hasAdditiveLights);

// The shadow keywords as they are with no shadows drawn ("SHADOWS_OFF" on, the others off).
void SetNoShadowsKeywords();

// Installs the forward loop into the render loop's forward slot (the engine's start-up does).
void InstallForwardShaderRenderLoop();
