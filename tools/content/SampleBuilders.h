#pragma once
// The builders of the sample scenes (SampleScenes.h), one per sample, each writing its first
// scene's objects into the build after what it holds already.
#include "tools/builders/BuilderRegistry.h"

namespace content
{
void BuildAnimationSample(builders::FileBuild& build);
} // namespace content
