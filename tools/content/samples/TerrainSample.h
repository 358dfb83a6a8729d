#pragma once
// The terrain sample: 129 x 129 rolling hills over 256 x 40 x 256 units, painted by height in
// three splat layers (grass in the valleys, earth on the slopes, snow on the tops, each a speckled
// texture tiled every 8 units through a 128 x 128 alphamap), under a camera flying a loop around
// the hills once every twelve seconds and looking at their middle.
#include "tools/builders/BuilderRegistry.h"

namespace content
{
void BuildTerrainSample(builders::FileBuild& build);
} // namespace content
