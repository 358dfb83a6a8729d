#pragma once
// CBattleGKInfo: the goalkeeper information box, a small panel that slides in with the other
// side's goalkeeper (its element frame, HP number and bar, thumbnail) and slides out again.
#include "game/core/KeptDelegates.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class TweenPosition;
class UILabel;
class UISlider;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class Card;

class CBattleGKInfo : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattleGKInfo, KestoEngine::ZedaDurerurod)
public:
    void Ctor();
    // The closing slide's end, made with the object and kept: each use hands out the same ones.
    KeptDelegates<1> m_KeptDelegates;
    void SetGKInfo(Card* EnemyGKInfo);
    // Nothing while the panel is not shown.
    void CloseGKInfo();
    void EndCloseGKInfo(zunda::UITweener* tween);

    brask::Ref<zunda::UISprite> SprGKIcon;
    brask::Ref<zunda::UILabel> LabelHP;
    brask::Ref<zunda::UISlider> ProgressHP;
    brask::Ref<zunda::UISprite> SprGKCard;
    brask::Ref<zunda::TweenPosition> TwPosGKInfo;
};
} // namespace game
