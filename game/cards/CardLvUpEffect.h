#pragma once
// CardLvUpEffect: the level-up burst over a card slot while the enchant result fills the base
// card's experience: the level-up sprite and the new level pop up, the card pulses, a background
// grows, lights fade in and turn, and after the lifetime everything plays back out. While it runs
// the slot's level text is hidden; at the end it comes back and the end action is called. A second
// start while one runs starts over: the first close and end action are dropped.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class TweenColor;
class TweenScale;
class UILabel;
class UISprite;
class UISpriteAnimation;
class UITweener;
} // namespace zunda

namespace game
{
class CardListUIContent;
class Tween360Rotation;
class TweenAlphaGroup;

class CardLvUpEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardLvUpEffect, KestoEngine::ZedaDurerurod)
public:
    using AnimationArray = brask::Array<brask::Ref<zunda::UISpriteAnimation>>;

    // ---- Scene references
    brask::Ref<zunda::TweenScale> m_TwScaleTxt;
    brask::Ref<TweenAlphaGroup> m_TwAlphaTxt;
    brask::Ref<zunda::UISprite> m_LevelUp;
    brask::Ref<zunda::UILabel> m_LvLabel;
    brask::Ref<zunda::TweenScale> m_TwScaleCard;
    brask::Ref<zunda::TweenScale> m_TwScaleBg;
    brask::Ref<KestoEngine::GameObject> m_LightsObj;
    float m_LifeTime;
    // ---- Cached at Init
    brask::Ref<zunda::UISpriteAnimation> m_LevelUpAni;
    brask::Ref<zunda::TweenColor> m_TwColorLvLabel;
    brask::Ref<TweenAlphaGroup> m_TwAlphaLights;
    brask::Ref<Tween360Rotation> m_TwRotLights;
    brask::Ref<AnimationArray> m_LightsAnis;
    // ---- State
    brask::Ref<CardListUIContent> m_CardContent;
    brask::Ref<System::Action> m_OnEndFunc;
    float m_TwScaleBgDelay;
    float m_TwAlphaTxtDuration;
    bool IsInit;

    void Ctor();
    void Init();
    void StartEffect(CardListUIContent* cardContent, int32_t lv, System::Action* onEndFunc);
    void Reset();
    void StartClose();

    void OnStartTwColorLvLabel(zunda::UITweener* tween);
    void OnStartTwAlphaLights(zunda::UITweener* tween);
    void OnStartTwRotLights(zunda::UITweener* tween);
    void OnEndTwAlphaTxt(zunda::UITweener* tween);
    void OnEndTwScaleBg(zunda::UITweener* tween);
    void OnEndTwAlphaLights(zunda::UITweener* tween);

private:
    void SetLightAnis(bool enabled, bool reset);
};
} // namespace game
