#pragma once
// The vertex-lit render loop: draws one object list (opaque or transparent) of a camera on the
// vertex-lit path with the materials' "ALWAYS", "VERTEX", "VERTEXLM" and "VERTEXLMRGBM" passes,
// every light reaching the object as a per-vertex light. No shadows, no additive passes. Draws are
// sorted to keep state changes few, equal consecutive states skip the pass set-up, and compatible
// draws are merged by the batch renderer.
#include "Runtime/Camera/RenderLoops/RenderLoop.h"

struct ActiveLights;

void DoForwardVertexRenderLoop(RenderLoopContext& context, RenderObjectList& objects, bool opaque, ActiveLights* lights,
                               bool linear, bool clearPending);

// Whether a vertex-lit pass of this light-mode type and option bits draws for an object of this
// lightmap state under the current render options.
bool IsVertexLitPassSuitable(int renderOptions, int passOptions, int passType, bool lightmapped, bool useRGBM);

// Installs the vertex-lit loop into the render loop's vertex-lit slot (the engine's start-up does).
void InstallForwardVertexRenderLoop();
