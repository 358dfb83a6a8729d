#pragma once
// BattlePanelManager: the battle scene's second presentation component beside the cut-in panel.
// Sections:
//   - the action's cards: the acting and target cards the command panel chose;
//   - the four sequences of an attack or a steal (normal attack, attack or steal duel, counter-
//     attack, counter by steal): each freezes the match clock, fixes the cards in the match and
//     starts the fight state or, after the command backdrop's slide, the duel cut-in;
//   - the end of a duel (EndAttackMovieClip), which picks what follows: goal, shot, line move, the
//     pass to a line-push card, or the zoom-out after which the match runs on;
//   - the displays: the background behind a sequence, the fight and zoom effects, the active-skill
//     and keeper information boxes, the shot ball with its flight and result, the minimap of the
//     three lines and the time-over sign.
// Instance from Awake until OnDestroy.
#include <cstdint>

#include "game/core/KeptDelegates.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Transform;
} // namespace KestoEngine

namespace game
{
class BattleCard;
class CBallShootEffect;
class CBattleActiveSkillInfo;
class CBattleGKInfo;
class CSprAnimInstantEffect;
class Card;
enum class eBATTLEPLAY_POSITION : int32_t;
enum class eChElement : int32_t;

class BattlePanelManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattlePanelManager, KestoEngine::ZedaDurerurod)
public:
    using OnFinished = zunda::UITweener::OnFinished;

    static constexpr float c_fNormalShootScale = 2.0f;
    static constexpr float c_fKeeperGuardShootScale = 3.0f;
    // The minimap's frame moves between lines in this time.
    static constexpr float c_fMinimapMoveTime = 0.5f;
    // The shot result stands this far above the ball's end point.
    static constexpr float c_fShootResultLift = 20.0f;
    // A full action gauge: the card acts next.
    static constexpr int32_t c_nFullATB = 3000;

    static BattlePanelManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    void Ctor();
    void Awake();
    void OnDestroy();

    // ---- The action's cards and sequences
    void SetAttackAndTargetLeader(BattleCard* AttackCard, BattleCard* TargetLeaderCard);
    void SetAttackCardByShoot();
    void ShowNormalAttack(System::Action* ActionEndFight);
    void ShowSpecialAttackDefense(BattleCard* HPLowTargetCard);
    // Nothing unless the match's CounterAttack flag is set.
    void ShowSpecialCounterAttack(bool bAttackCounter);
    // Nothing unless the match's CounterByAttackSteal flag is set.
    void ShowSpeicalCounterByAttackSteal();
    void EndMoveCommandBGAttackDefense(zunda::UITweener* tween);
    void EndMoveCommandBGCounterAttack(zunda::UITweener* tween);
    void EndAttackMovieClip();
    void EndActionLinePushCardPass();
    void EndGreat();

    // ---- Displays
    void Initialize();
    void BGFadeOut();
    void BGFadeIn();
    void BGHide();
    void BGShow();
    void EnableZoomEffect(bool bEnable);
    void ShowActiveSkillInfo(bool bShow, Card* CardInfo);
    // The keeper information box, which the acting card's view opens, fills and closes.
    void ShowGKInfo();
    void SetGKInfo(Card* CardInfo);
    void CloseGKInfo();
    void ShowFightEffect();
    void BackSprAnimEndAction();
    void FrontSprAnimEndAction();
    // The wave effect of an element; "" outside fire..darkness.
    static brask::String* GetAttackEffectName(eChElement element);
    void ShowPrepareShootBall(BattleCard* ShootCard);
    void SetShootBallMove(BattleCard* ShootCard, KestoEngine::Vector3 ShootBeforePos, OnFinished* EndBallMove);
    void ShowShootSuccess(System::Action* EndSprAnim);
    void ShowShootFail(System::Action* EndSprAnim);
    void ShowSootSuccessEffect();
    void EndShootSuccessEffect(zunda::UITweener* tween);
    void HideShootBall(bool bGoal);
    void ShowMiniMap(bool bShow, eBATTLEPLAY_POSITION eUserCurPosition, eBATTLEPLAY_POSITION eUserPrevPosition);
    void EndShowMove(zunda::UITweener* tween);
    void MinimapPositionMove();
    void EndUnShowMove(zunda::UITweener* tween);
    void HideMinimap();
    void ShowTimeOver();

    // Fields in declaration order.
    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_BackBG;
    brask::Ref<KestoEngine::Transform> m_ActionList;
    brask::Ref<KestoEngine::Transform> m_TargetEffect;
    brask::Ref<KestoEngine::Transform> m_ZoomEffect;
    brask::Ref<CSprAnimInstantEffect> m_SprAnimInstant;
    brask::Ref<BattleCard> m_AttackCard;
    brask::Ref<BattleCard> m_TargetCard;
    brask::Ref<KestoEngine::Transform> m_ParentFightBackEffect;
    brask::Ref<KestoEngine::Transform> m_ParentFightFrontEffect;
    brask::Ref<KestoEngine::Transform> m_ParentMinimap;
    eBATTLEPLAY_POSITION m_UserPrevPosition;
    eBATTLEPLAY_POSITION m_UserMovePosition;
    float m_fMinimapPosX;
    float ar_MinimapPosY[3];
    brask::Ref<KestoEngine::Transform> m_ParentBallShoot;
    brask::Ref<KestoEngine::Transform> m_ParentBallShootBall;
    brask::Ref<KestoEngine::Transform> m_ParentShootSuccess;
    brask::Ref<KestoEngine::Transform> m_ParentShootSuccessEffect;
    brask::Ref<KestoEngine::Transform> m_ParentShootFail;
    brask::Ref<KestoEngine::Transform> m_ParentTimeOver;
    brask::Ref<CBattleGKInfo> m_BattleGKInfo;
    brask::Ref<CBallShootEffect> m_BallShootEffect;
    brask::Ref<CBattleActiveSkillInfo> m_ActiveSkillInfo;
    KestoEngine::Vector3 m_ShootEffectPos;
    float ar_ShootStartPos[2][2];
    float ar_BallScale[2];

private:
    // The tween ends and finished actions the panel hands out in the match (the special attack's
    // and counter-attack's moves and movie, the line push's pass, the shot's result and pop-up, the
    // minimap's slides): made with the panel and kept.
    KeptDelegates<12> m_KeptDelegates;

    // The match clock stops: every gauge, the round tick and the tick time.
    static void FreezeClock();
    // The ball at the shooter's side: returns the side's row (0 the player's, 1 the rival's).
    int32_t PlaceShootBall(BattleCard* ShootCard, float y);
    void ShowShootResult(KestoEngine::Transform* shown, KestoEngine::Transform* hidden, bool moveEffect,
                         System::Action* EndSprAnim);
    static inline brask::StaticRef<BattlePanelManager> s_Instance;
};
} // namespace game
