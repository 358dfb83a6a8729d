/*
 * Starts a star's scale, alpha and spin tweens together after a shared delay and ends them
 * together. SetEnableEffect starts them and keeps the caller's action; EndScale, called when the
 * scale tween finishes, stops all three, shows the spread and runs that action.
 */
#include "game/battle-ui/CStar.h"

#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"

namespace game
{
namespace
{
void Start(zunda::UITweener* tween, float delay)
{
    if (tween == nullptr)
        return;
    tween->delay = delay;
    tween->set_enabled(true);
    tween->Play(true);
    // Reset follows Play so that the tween is put at the start for the forward direction.
    tween->Reset();
}
} // namespace

float CStar::GetEffectDuration()
{
    // The delay isn't included: with a delay of 0.5 s and a duration of 0.3 s this gives 0.3,
    // though the star ends after 0.8 s.
    return TwScale != nullptr ? TwScale->duration : 0.0f;
}

void CStar::SetEnableEffect(float fDelay, System::Action* _EndAction)
{
    Start(TwScale.Get(), fDelay);
    // The scale tween alone reports its end, so its duration decides when the other two stop.
    if (TwScale != nullptr)
        TwScale->onFinished = zunda::UITweener::OnFinished::Create(this, "EndScale");
    Start(TwAlpha.Get(), fDelay);
    Start(Tw360Rot.Get(), fDelay);
    EndACtion = _EndAction;
}

void CStar::EndScale(zunda::UITweener* tween)
{
    // The alpha and spin tweens may still be running; they are cut off here.
    for (zunda::UITweener* t :
         {static_cast<zunda::UITweener*>(TwScale.Get()), static_cast<zunda::UITweener*>(TwAlpha.Get()),
          static_cast<zunda::UITweener*>(Tw360Rot.Get())})
        if (t != nullptr)
            t->set_enabled(false);
    // The spin can be stopped in mid-turn, so the rotation is put back to none.
    if (tween != nullptr)
        tween->get_transform()->set_localRotation(KestoEngine::Quaternion::identity());
    if (StarSpread != nullptr)
        StarSpread->SetActive(true);
    if (EndACtion != nullptr)
        brask::Ref<System::Action>(EndACtion)->Invoke();
}

void CStar::Register(brask::ClassBuilder<CStar>& c)
{
    using Self = CStar;
    c.Name("", "CStar")
        .Field("SprStar", &Self::SprStar)
        .Field("SprStarAnimEff", &Self::SprStarAnimEff)
        .Field("TwScale", &Self::TwScale)
        .Field("TwAlpha", &Self::TwAlpha)
        .Field("Tw360Rot", &Self::Tw360Rot)
        .Field("StarSpread", &Self::StarSpread)
        .Method("GetEffectDuration", &Self::GetEffectDuration)
        .Method("SetEnableEffect", &Self::SetEnableEffect)
        .Method("EndScale", &Self::EndScale);
}
} // namespace game
