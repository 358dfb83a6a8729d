#pragma once
// The cloth sample: a flag of 16 x 16 vertices (2 m square, red and white stripes across it)
// hung by its top edge from three dark pegs 2.5 m up, falling from level into a hang and then
// billowing in a steady wind towards the camera with random gusts; a camera in front looks at it.
#include "tools/builders/BuilderRegistry.h"

namespace content
{
void BuildClothSample(builders::FileBuild& build);
} // namespace content
