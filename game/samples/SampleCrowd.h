#pragma once
// SampleCrowd: keeps every navigation agent of the scene walking to and fro across its field. An
// agent without a path, or nearer its goal than `turnDistance`, is sent to the other side: to x =
// centreX + halfWidth when it stands left of centreX, else to centreX - halfWidth, keeping its z.
// Agents starting on both sides so cross each other in the middle, where their avoidance shows.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class SampleCrowd : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SampleCrowd, KestoEngine::ZedaDurerurod)
public:
    float centreX;
    float halfWidth;
    float turnDistance;

    // The goal for an agent standing at x (see above).
    static float GoalX(float x, float centreX, float halfWidth)
    {
        return x < centreX ? centreX + halfWidth : centreX - halfWidth;
    }
    void Update();
};
} // namespace game
