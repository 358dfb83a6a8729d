#pragma once
// BattleCompeteEffect: the duel cut-in of an attack, a steal or a counter-attack. The two cards'
// pictures enter from both sides (the player's always on the left), a ball flies in from the side
// that last held it, pauses at 545, strikes between them with a flash, both HP numbers count down
// by the action's damage, the voices play with their bubbles, the ball bounces 540 toward the
// loser and finally leaves 1200 toward the winner's side with the winner's picture. The effect
// also applies the visible side of the outcome: the card views' damage, the battle log's counter
// and critical entries and the ball owner's marker. Its caller's end action runs once, when the
// winner's exit ends. Timeline (each step on the event named in brackets):
//   PlayStart: sound 0; [ball entry 0 ends] the back burst; [left entrance's first tween ends] the
//   ball fades, the strikes, sound 1 and 0.125 s later the flash and sound 2; [left entrance list
//   ends] sound 4, the win voice, the great overlay, the status text 0.1 s later; [second strike
//   ends] the bounce, the shakes, the HP count-down, the damage, the log, 0.05 s later sound 3 and
//   the lose voice; [bounce ends] 0.5 s later the exit; [exit ends] the end action, rest.
// BattleCompeteGreat: the great overlay, which plays while its object is active.
#include <cstdint>

#include "game/battle-ui/SWFPanelManager.h"
#include "game/core/KeptDelegates.h"
#include "stand-ins/brask/Coroutine.h"
#include "zunda/UITweener.h"

namespace zunda
{
class UILabel;
class UISprite;
class UITexture;
} // namespace zunda

namespace game
{
class CListTween;
class CSwitchOnOff2;

class BattleCompeteEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleCompeteEffect, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fHPPosY = -65.0f;
    static constexpr float c_fBallStartPosX = 545.0f;
    static constexpr float c_fBallEndPosX = 540.0f;
    static constexpr float c_fOutPosX = 1200.0f;
    // The ball's entry starts this far beyond its pause.
    static constexpr float c_fBallEntryLead = 100.0f;
    static constexpr float c_fBallEntryTime = 0.15f;
    static constexpr float c_fBallToCentreTime = 0.3f;
    static constexpr float c_fBallFadeDelay = 0.096f;
    static constexpr float c_fBallFadeTime = 0.12f;
    static constexpr float c_fFlashDelay = 0.125f;
    static constexpr float c_fStatusDelay = 0.1f;
    static constexpr float c_fBounceTime = 0.27f;
    static constexpr float c_fLoserAlpha = 0.5f;
    static constexpr float c_fLoserFadeTime = 0.4f;
    static constexpr float c_fBallBackDelay = 0.06f;
    static constexpr float c_fBallBackTime = 0.15f;
    static constexpr float c_fHPCountTime = 0.5f;
    static constexpr float c_fHitSoundDelay = 0.05f;
    static constexpr float c_fOutDelay = 0.5f;
    static constexpr float c_fOutTime = 0.35f;
    static constexpr float c_fBallOutTime = 0.21f;

    void PlayStart(BattleCard* AttackBattleCard, BattleCard* TargetBattleCard, bool Counter,
                   System::Action* EndBattleCompeteEffect, eATTACKSTATUS eAttackStatus);
    void Initialize();
    KestoEngine::Transform* GetBattleResultCardTransform(bool bWin);
    void FixedUpdate();

    void BattleBallAlpha();
    void StartBattleBallMove();
    void EndMoveCardListTween(CListTween* listTween);
    void EndBattleBallHit2(CListTween* listTween);
    void EndFadeIn(zunda::UITweener* tween);
    void EndMoveBattleBall1(zunda::UITweener* tween);
    void EndBattleCompeteEffect(zunda::UITweener* tween);
    void WinnerSpeechBubble(brask::String* soundName);
    void LoserSpeechBubble(brask::String* soundName);
    brask::Enumerator FlashEffectCoroutine();
    brask::Enumerator OPFrameCoroutine();
    brask::Enumerator PlayHitSound();
    brask::Enumerator OutFrameCoroutine();

    // Scene references, in declaration order.
    brask::Ref<KestoEngine::Transform> ParentLeft;
    brask::Ref<zunda::UITexture> TexLeftCard;
    brask::Ref<zunda::UITexture> TexLeftCardFlash;
    brask::Ref<KestoEngine::Transform> ParentRight;
    brask::Ref<zunda::UITexture> TexRightCard;
    brask::Ref<zunda::UITexture> TexRightCardFlash;
    brask::Ref<zunda::UITexture> TexGrayCard;
    brask::Ref<zunda::UILabel> LabelLeftHP;
    brask::Ref<zunda::UILabel> LabelRightHP;
    brask::Ref<KestoEngine::GameObject> FlashEffectObject;
    brask::Ref<CSwitchOnOff2> FlashSwitchOnOff2;
    brask::Ref<KestoEngine::Transform> ParentBattleBall;
    brask::Ref<KestoEngine::Transform> BattleBall;
    brask::Ref<zunda::UISprite> SprBattleBall;
    brask::Ref<zunda::UISprite> SprBattleBallHit1;
    brask::Ref<zunda::UISprite> SprBattleBallHit2;
    brask::Ref<KestoEngine::Transform> ParentBackEffect;

private:
    // One side's picture, silhouette and HP label for a card view.
    void SetBattleCard(BattleCard* card, zunda::UITexture* picture, zunda::UITexture* flash, zunda::UILabel* label,
                       int32_t& shownHP, int32_t& damage);
    void SetAllBattleCard();
    // The ball's list entry i (a position tween) set from `from` to `to`.
    zunda::UITweener* SetBallEntry(int32_t i, KestoEngine::Vector3 from, KestoEngine::Vector3 to, float delay,
                                   float duration, zunda::UITweener::Method method);
    void FadeBall(float from, float to, float delay, float duration);
    bool WinnerIsUser();

    brask::Ref<BattleCard> m_AttackBattleCard;
    brask::Ref<BattleCard> m_TargetBattleCard;
    brask::Ref<User> m_StartBallOwnUser;
    brask::Ref<BattleCard> m_EndBallOwnCard;
    eATTACKSTATUS m_eAttackStatus;
    bool m_bCounterAttack;
    int32_t m_LeftHP;
    int32_t m_RightHP;
    int32_t m_LeftDamage;
    int32_t m_RightDamage;
    brask::Ref<System::Action> m_ActionEndBattleCompeteEffect;

private:
    // The delegates to this object's own methods it hands out, each made once.
    KeptDelegates<16> m_KeptDelegates;
    // The list the pictures' tweens are gathered into when they are stopped, made once.
    using Tweens = System::Collections::Generic::List<brask::Ref<zunda::UITweener>>;
    Tweens* FoundTweens();
    brask::Ref<Tweens> m_FoundTweens;
};
} // namespace game
