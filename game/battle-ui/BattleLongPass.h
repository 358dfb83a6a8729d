#pragma once
// BattleLongPass: the cut-in panel's long-pass ball. The ball rises from the passing card's
// ball-owner marker to its side's hang point while it spins and grows (0.25 s), hangs spinning
// (1.1 s) and falls to its landing point while it shrinks (0.2 s); 0.2 s after the start the
// match's long-pass-move state moves the new card lines in. The end action runs once, when the
// fall ends, after which the ball group hides. Index 0 of every side table is the player's side.
#include <cstdint>

#include "game/core/KeptDelegates.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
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
class UITweener;
} // namespace zunda

namespace game
{
class BattleCard;
class Tween360Rotation;

class BattleLongPass : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleLongPass, KestoEngine::ZedaDurerurod)
public:
    // The ball's rise and fall ends, made with the object and kept: each use hands out the same ones.
    KeptDelegates<2> m_KeptDelegates;
    static constexpr float c_fRevisionPos = -25.0f;
    static constexpr float c_fStartMoveTime = 0.25f;
    static constexpr float c_fBallWaitTime = 1.1f;
    static constexpr float c_fEndMoveTime = 0.2f;
    // The new lines move in this long after the pass starts.
    static constexpr float c_fMoveInCardDelay = 0.2f;
    // Six turns on the rise, three while the ball hangs (over 1 s).
    static constexpr float c_fRiseTurn = -2160.0f;
    static constexpr float c_fHangTurn = -1080.0f;
    static constexpr float c_fHangTurnTime = 1.0f;

    void Ctor();
    void Start();
    void Initialize();
    void ShowLongPassBall(bool bShow, BattleCard* LongPassCard);
    void SetBattleLongPass(BattleCard* LongPassCard, System::Action* EndActionLongPass);
    void HideLongPass();
    KestoEngine::Vector3 GetStartBallPos(BattleCard* LongPassCard);
    void EndMoveWait(zunda::UITweener* tween);
    void EndBallFall(zunda::UITweener* tween);
    brask::Enumerator MoveInCardCoroutine();
    brask::Enumerator WaitCoroutine();

    brask::Ref<KestoEngine::Transform> ParentBall;
    brask::Ref<zunda::TweenPosition> TwPosBall;
    brask::Ref<Tween360Rotation> TwRotBall;
    brask::Ref<zunda::TweenScale> TwScaleBall;
    KestoEngine::Vector3 BallStartPos;
    KestoEngine::Vector3 BallOwnPos;
    float arCardPanelScale[2];
    KestoEngine::Vector3 arWaitBallPos[2];
    KestoEngine::Vector3 arEndBallPos[2];
    int32_t LongPassIndex;
    brask::Ref<System::Action> m_ActionLongPass;

private:
    // The side index and the ball group's scale for the passing card.
    void SetSide(BattleCard* LongPassCard);
};
} // namespace game
