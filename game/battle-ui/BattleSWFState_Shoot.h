#pragma once
// BattleSWFState_Shoot and BattleSWFState_MiddleShoot: the cut-in panel's two shot states.
//   - The shot: the ball flies from the shooter to the defending side's goal line, the targets in
//     its way take their damage, the result animation plays while the ball spins, and 0.3 s
//     later either the goal state follows or a defender takes the ball with a full gauge.
//   - The middle shot: the ball first crosses the defending midfield line (its field cards take
//     their damage), the lines change (the shooter's side moves up, the defending keeper comes
//     in), the ball reaches the keeper, who takes damage, and the shot ends as a goal or a save.
// Both apply the damage the match has already computed; the outcome is the match's AttackSuccess.
#include <cstdint>

#include "game/battle-ui/BattleSWFState.h"
#include "game/match/CardPanelManager.h" // eCARDPLAYERINDEX
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"
#include "zunda/UITweener.h"

namespace game
{
class Card;
class User;

// What both shots share: the ball's spin, the wait before the result and the goal's hand-over.
namespace shot
{
// The wait between the spin's end and the goal or the save.
constexpr float c_fAfterShootDelay = 0.3f;
// Spins the child "Ball" of the shot ball group about its depth axis to forward x `turn`.
void SpinBall(KestoEngine::Transform* group, float turn, zunda::UITweener::Method method,
              zunda::UITweener::OnFinished* EndRotate);
// The goal of a shot by `shooter` (the match's ball owner when it was lost), with `scorer` as the
// goal's card (the shooter's own card when null).
void HandOverGoal(BattleCard* shooter, Card* scorer);
// Takes a card's pending damage as its shot impact, flashing it white or broken.
void HitByShot(BattleCard* card, bool broken);
} // namespace shot

class BattleSWFState_Shoot : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_Shoot, BattleSWFState)
public:
    void SetShootState(BattleCard* ShootCard, KestoEngine::Vector3 BeforePos);
    void Start();
    void EndShootBallMoveSuccess(zunda::UITweener* tween);
    void EndShootBallMoveFail(zunda::UITweener* tween);
    void EndShootSprAnim();
    void EndBallRotateSuccess(zunda::UITweener* tween);
    void EndBallRotateFail(zunda::UITweener* tween);
    brask::Enumerator SetAfterShootSuccess();
    brask::Enumerator SetAfterShootFail();
    void ProcShootCollider();

    brask::Ref<BattleCard> m_ShootCard;
    KestoEngine::Vector3 m_ShootCardBeforePos;
    // The coroutines' locals.
    int32_t Rarity;
    uint8_t RewardType;
    int32_t RewardId;
    brask::Ref<BattleCard> AliveCard;

private:
    void EndFlight(zunda::UITweener* tween, bool success);
};

class BattleSWFState_MiddleShoot : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_MiddleShoot, BattleSWFState)
public:
    static constexpr float c_fGoDFLineDelay = 0.2f;
    static constexpr float c_fCardEnterSceneDelay = 0.15f;

    void SetShootState(BattleCard* ShootCard, KestoEngine::Vector3 BeforePos);
    void Start();
    void EndMiddleShootMFLine(zunda::UITweener* tween);
    void EndEnterSceneGKCard(zunda::UITweener* tween);
    void EndShootSprAnim();
    void EndBallRotateSuccess(zunda::UITweener* tween);
    void EndBallRotateFail(zunda::UITweener* tween);
    brask::Enumerator SetAfterShootSuccess();
    brask::Enumerator SetAfterShootFail();
    brask::Enumerator MiddleShootGoDFLineCoroutine();
    void ProcMiddleShootCollider(bool MFLine);
    void PlayBallTweenRotate(zunda::UITweener::OnFinished* EndRotate);
    void RemoveTempGKAndAddGKCard();

    brask::Ref<BattleCard> m_ShootBattleCard;
    brask::Ref<Card> m_ShootCardInfo;
    KestoEngine::Vector3 m_ShootCardBeforePos;
    brask::Ref<User> m_ShootPlayer;
    brask::Ref<User> m_GKPlayer;
    eCARDPLAYERINDEX m_ShootUserIndex;
    eCARDPLAYERINDEX m_GKUserIndex;
    int32_t m_nMFLineTargetCount;
    brask::Ref<zunda::UITweener> m_BallMoveTween;
    brask::Ref<BattleCard> GKBattleCard;
};
} // namespace game
