#pragma once
// PartnerInfoBehaviour: the badge of a partner row: a relation icon and one label that alternates,
// leg by leg of its fading ping-pong, between the relation ("Friend" or "Adventurer") and the
// friend points a match with that player brings.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class PartnerInfoBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PartnerInfoBehaviour, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UISprite> m_Icon;
    // Carries the TweenAlpha whose ping-pong the layout sets.
    brask::Ref<zunda::UILabel> m_Label;
    brask::Ref<brask::String> m_StateStr;
    brask::Ref<brask::String> m_FPStr;
    bool m_PingPongFlag;

    void SetInfo(bool isFriend);
    void OnPingPonged(zunda::UITweener* tween);
};
} // namespace game
