#pragma once
// The immediate-mode GUI sample: a camera cleared to dark teal and the object "GUI" with the
// SampleGui panel (game/samples/SampleGui.h), its slider swinging every four seconds and its
// window gliding with it.
#include "tools/builders/BuilderRegistry.h"

namespace content
{
void BuildGuiSample(builders::FileBuild& build);
} // namespace content
