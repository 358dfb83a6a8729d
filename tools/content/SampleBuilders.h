#pragma once
// The builders of the sample scenes (SampleScenes.h), one per sample, each writing its first
// scene's objects into the build after what it holds already.
#include "tools/builders/BuilderRegistry.h"

namespace content
{
void BuildAnimationSample(builders::FileBuild& build);
void BuildAnimatorSample(builders::FileBuild& build);
void BuildSkinningSample(builders::FileBuild& build);
void BuildShadowsSample(builders::FileBuild& build);
void BuildDeferredSample(builders::FileBuild& build);
void BuildLODSample(builders::FileBuild& build);
void BuildOcclusionSample(builders::FileBuild& build);
void BuildSpritesSample(builders::FileBuild& build);
void BuildLinesSample(builders::FileBuild& build);
void BuildTextMeshSample(builders::FileBuild& build);
} // namespace content
