#pragma once
// The 2D physics sample, seen by an orthographic camera (half height 5) on the xy plane: a grey
// floor (an edge collider at y = -4.5 with its slab), a tower of eight crates and a row of balls
// dropping onto it, a bar turned by a motor hinge at (4, -1.5) that bats them about, a pendulum
// swinging from a hinge at (-5, 4), a box bouncing on a spring below (-2, 4), and a weight on a
// rope of 2 from (1, 4).
#include "tools/builders/BuilderRegistry.h"

namespace content
{
void BuildPhysics2DSample(builders::FileBuild& build);
} // namespace content
