#pragma once
// CrossLightEffect: a light sweep over a card picture. Started with a turn and a size, it shows
// itself turned and scaled, moves and grows each of its light images; when the first image's move
// ends, the whole effect shrinks away (its TweenScaleGroup) and hides. A new start while running
// restarts it from the beginning. The evolution and affection effects start it again and again at
// random angles and sizes.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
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
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    // The light images, each with a TweenPosition and a TweenScale.
    brask::Ref<ObjectList> m_lightImg;

    void Ctor();
    // Local rotation (0, 0, zRot) degrees, local scale (scale, scale, 1), shown, the images played.
    void StartCrossLight(float zRot, float scale);
    // Hidden, every tween back at its start.
    void ResetEffect();
    // The first image's move has ended: the closing shrink, then hidden.
    void HideEffect(zunda::UITweener* tw);
    // The closing shrink has ended.
    void OnShrunk(zunda::UITweener* tw);
};
} // namespace game
