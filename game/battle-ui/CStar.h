#pragma once
// CStar: a result star of the clear screen. After its delay it grows, fades in and spins; when the
// growth ends the spin stops upright, the spread shows and the end action runs.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class TweenAlpha;
class TweenScale;
class UISprite;
class UISpriteAnimation;
class UITweener;
} // namespace zunda

namespace game
{
class Tween360Rotation;

class CStar : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CStar, KestoEngine::ZedaDurerurod)
public:
    float GetEffectDuration();
    void SetEnableEffect(float fDelay, System::Action* _EndAction);
    void EndScale(zunda::UITweener* tween);

    brask::Ref<zunda::UISprite> SprStar;
    brask::Ref<zunda::UISpriteAnimation> SprStarAnimEff;
    brask::Ref<zunda::TweenScale> TwScale;
    brask::Ref<zunda::TweenAlpha> TwAlpha;
    brask::Ref<Tween360Rotation> Tw360Rot;
    brask::Ref<KestoEngine::GameObject> StarSpread;
    brask::Ref<System::Action> EndACtion;
};
} // namespace game
