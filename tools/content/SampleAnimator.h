#pragma once
// Animator content for the sample scenes: generic clips moving one transform's local position,
// and a controller of one state machine whose states each play one clip and hand over to the next
// state when their clip has played through (a transition on the exit time). Both are laid out in
// the objects' own blob allocators, the way their readers lay them out, so the engine's writers
// store them as any loaded clip or controller.
#include <vector>

#include "Runtime/Math/Vector3.h"

class AnimationClip;
class AnimatorController;

namespace content
{
// A generic clip of `seconds` moving the local position of the transform at `path` (relative to
// the animator's game object) along the straight line from `from` to `to`, sampled 30 times a
// second.
void BuildSampleMoveClip(AnimationClip& clip, const char* path, const Vector3f& from, const Vector3f& to,
                         float seconds);

// A controller of one layer and one state machine: state i, named after clips[i], plays that clip
// and goes to state i + 1 (the last to the first) as its clip ends, blending into it over the clip's
// last `blendSeconds`; the first state is the default.
void BuildSampleCycleController(AnimatorController& controller, const std::vector<AnimationClip*>& clips,
                                float blendSeconds);
} // namespace content
