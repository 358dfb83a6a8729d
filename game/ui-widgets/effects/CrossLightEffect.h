#pragma once
// CrossLightEffect (least form, until the card screens' own): a light sweep turned and scaled as
// asked. Starting it shows it and plays its first position tween (found on it or its children);
// when that tween ends the sweep hides itself, so it can be started again.
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UITweener;
}

namespace game
{
class CrossLightEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CrossLightEffect, KestoEngine::ZedaDurerurod)
public:
    // Local rotation (0, 0, zRot) degrees, local scale (scale, scale, 1), shown, the sweep played.
    void StartCrossLight(float zRot, float scale);
    void OnSweepEnd(zunda::UITweener* tw);
    // How often it was started (the card screens' sweep draws nothing else here).
    int32_t m_Starts;
};
} // namespace game
