#pragma once
// Tween360Rotation: a rotation tween that follows the Euler angles themselves (interpolated as
// vectors), so (0, 0, 0) to (0, 0, 360) turns one full circle at an even speed, where the toolkit's
// TweenRotation would take the short way between the two rotations.
#include "zunda/TweenRotation.h"

namespace game
{
class Tween360Rotation : public zunda::TweenRotation
{
    BRASK_CLASS(Tween360Rotation, zunda::TweenRotation)
public:
    void Ctor() { TweenRotation::Ctor(); }
    void OnUpdate(float factor, bool isFinished) override;
};
} // namespace game
