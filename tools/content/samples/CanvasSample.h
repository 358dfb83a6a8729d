#pragma once
// The canvas sample: an overlay canvas "Sample Canvas" at the screen's pixels (1136 by 640 on the
// player's device) on a slate panel: the title "Canvas UI" (white, DejaVu Sans 48), a row of five
// coloured tiles, an orange square "Spinner" turning once every four seconds about its centre,
// and a bar "Track" whose white "Knob" runs along it and back every three seconds (legacy clips on
// them move them).
#include "tools/builders/BuilderRegistry.h"

namespace content
{
void BuildCanvasSample(builders::FileBuild& build);
} // namespace content
