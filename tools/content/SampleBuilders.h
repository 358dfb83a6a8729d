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

// The canvas sample: an overlay canvas "Sample Canvas" at the screen's pixels (1136 by 640 on the
// player's device) on a slate panel: the title "Canvas UI" (white, DejaVu Sans 48), a row of five
// coloured tiles, an orange bar "Spinner" turning once every four seconds about its centre,
// and a bar "Track" whose white "Knob" runs along it and back every three seconds (legacy clips on
// them move them).
void BuildCanvasSample(builders::FileBuild& build);

// The immediate-mode GUI sample: a camera cleared to dark teal and the object "GUI" with the
// SampleGui panel (game/samples/SampleGui.h), its slider swinging every four seconds and its
// window gliding with it.
void BuildGuiSample(builders::FileBuild& build);

// The 2D physics sample, seen by an orthographic camera (half height 5) on the xy plane: a grey
// floor (an edge collider at y = -4.5 with its slab), a tower of eight crates and a row of balls
// dropping onto it, a bar turned by a motor hinge at (4.5, -2) that bats them about, a pendulum
// swinging from a hinge at (-5, 4), a box bouncing on a spring below (-2, 4), and a weight on a
// rope of 2 from (1, 4).
void BuildPhysics2DSample(builders::FileBuild& build);

// The cloth sample: a flag of 16 x 16 vertices (2 m square, red and white stripes across it)
// hung by its top edge from three dark pegs on a pole 2.5 m up, falling from level into a hang and then
// billowing in a steady wind towards the camera with random gusts; a camera in front looks at it.
void BuildClothSample(builders::FileBuild& build);

// The terrain sample: 129 x 129 rolling hills over 256 x 40 x 256 units, painted by height in
// three splat layers (grass in the valleys, earth on the slopes, snow on the tops, each a speckled
// texture tiled every 8 units through a 128 x 128 alphamap), under a camera flying a loop around
// the hills once every twelve seconds and looking at their middle.
void BuildTerrainSample(builders::FileBuild& build);

// The navigation crowd sample: an open field of 12 x 12 tiles of 4 m, seen from above and in front,
// with two teams of thirty walkers (red on the left, blue on the right, each a navigation agent
// carrying a box), which the SampleCrowd walker (game/samples/SampleCrowd.h) keeps sending across
// the field and back, so they meet and weave past each other in the middle.
void BuildCrowdSample(builders::FileBuild& build);

// The spatial audio sample, seen from above: the listener "Ear" (a white block facing up the
// screen) in a concert hall's reverb zone, a ring of markers 4 m round it, and the orange
// "Emitter" going round the ring every four seconds, looping a two-second phrase of four plucked
// notes through a quarter-second echo: heard ahead, to the right, behind and to the left in turn.
void BuildAudioSample(builders::FileBuild& build);

// The multiplayer sample: two players of the multiplayer layer (game/samples/SamplePeers.h). The
// player running it serves and starts the second player, which joins it; the orange "Server Cube"
// (moved by the server, its transform sent over its network view) swings left and right, the blue
// "Client Cube" (moved by the second player, its place sent to the server by a remote call) bobs
// up and down once the second player has joined; the line above says who is connected.
void BuildMultiplayerSample(builders::FileBuild& build);
} // namespace content
