#pragma once
// BattleGoalEffect: the goal cut-in. Each activation restarts it: the ball's list of flight steps
// plays (its third step's end shakes the net), then the ball shakes (the device vibrates with the
// option on), settles back to its scale and the goal popup shows with the scorer's picture and,
// in normal and special matches, the reward box a goal of the player's card earned. Starting it
// counts the goal on the scoring side's score; the scorer's voice follows 1.5 s later with a
// bubble. The end action runs once, 3.2 s after the ball has settled.
// BattleGoalEffectBall: the ball's return to its normal scale.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class TweenPosition;
class TweenScale;
class UISprite;
class UITexture;
} // namespace zunda

namespace game
{
class Card;
class CListTween;
class CShakePosition;
class CSwitchSprite;

class BattleGoalEffectBall : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleGoalEffectBall, KestoEngine::ZedaDurerurod)
public:
    void StartBallScaleOrigin();

    brask::Ref<zunda::TweenScale> TwScaleOrigin;
};

class BattleGoalEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleGoalEffect, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fPlayShootSoundDelay = 1.5f;
    // How long the popup stays before the end action.
    static constexpr float c_fEndDelay = 3.2f;
    static constexpr float c_fBallShakeStrength = 48.0f;
    // The ball list's step whose end shakes the net.
    static constexpr int32_t c_nShakeNetStep = 2;
    // The scorer's goal voice, and where its bubble stands above the panel.
    static constexpr int32_t c_nGoalVoice = 3;
    static constexpr float c_fBubbleY = 250.0f;
    static constexpr float c_fBubbleDepth = -22.0f;

    void OnEnable();
    void SetGoalReward(Card* GoalInCard, int32_t rarity, uint8_t GoalRewardType, int32_t GoalRewardId,
                       System::Action* EndActionGoalEffect);
    void EnableShakeNet();
    void EndBallListTween(CListTween* listTween);
    void EndBallShake();
    void GoalSpeechBubble(brask::String* soundName);
    brask::Enumerator BallShakeCoroutine();
    brask::Enumerator EndCoroutine();
    brask::Enumerator VoiceCoroutine();
    brask::Enumerator BubbleCoroutine(brask::String* soundName);

    brask::Ref<KestoEngine::Transform> ParentNet;
    brask::Ref<CSwitchSprite> ParentNetEffect;
    brask::Ref<KestoEngine::Transform> ParentEffect;
    brask::Ref<CListTween> BallListTween;
    brask::Ref<CShakePosition> BallShake;
    brask::Ref<BattleGoalEffectBall> GoalEffectBall;
    brask::Ref<KestoEngine::Transform> ParentPopupGoal;
    brask::Ref<zunda::UISprite> SprGoalReward;
    brask::Ref<zunda::TweenPosition> TwPosUser;
    brask::Ref<zunda::TweenPosition> TwPosRival;
    brask::Ref<zunda::UITexture> TexCardUser;
    brask::Ref<zunda::UITexture> TexCardRival;

    brask::Ref<Card> m_GoalInCard;
    int32_t m_nRewardRarity;
    uint8_t m_nRewardType;
    int32_t m_nRewardId;
    brask::Ref<System::Action> m_EndActionGoalEffect;
    bool m_bShowReward;

private:
    void ShowNet(bool shaking);
};
} // namespace game
