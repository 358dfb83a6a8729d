#pragma once
// CBallMove: the ball that flies between card views on a pass and drops to the receiving card's
// ball spot (70 right and 100 below its centre) in two short hops; also the drop after a long
// pass. A flight takes 0.3 s per 1000 units; the hops' times are authored on the ball object. The
// card panel owns one and calls it.
#include "game/core/KeptDelegates.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class TweenPosition;
}

namespace game
{
class BattleCard;

class CBallMove : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBallMove, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fGoalPosX = 70.0f;
    static constexpr float c_fGoalPosY = -100.0f;
    static constexpr float c_fMoveTime = 0.3f;
    static constexpr float c_fMoveDistance = 1000.0f;

    void Ctor();
    void Awake();
    void SetBallMove(BattleCard* PassCard, BattleCard* ReceiveCard, zunda::UITweener::OnFinished* EndMoveCardToCard,
                     System::Action* ActionEndBallMove);
    void PlayPutGround();
    void SetPlayLongPassPutGround(KestoEngine::Vector3 BallStartPos, System::Action* ActionEndBallMove);
    void EndPutGround1(zunda::UITweener* tween);
    void EndPutGround2(zunda::UITweener* tween);

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<zunda::TweenPosition> TwPosCardToCard;
    brask::Ref<zunda::TweenPosition> TwPosPutGround1;
    brask::Ref<zunda::TweenPosition> TwPosPutGround2;
    brask::Ref<BattleCard> m_PassCard;
    brask::Ref<BattleCard> m_ReceiveCard;
    // Row 0: the first hop's offset; row 1: the ball spot from a card's centre.
    float ar_RevisionPos[2][2];
    brask::Ref<System::Action> m_ActionEndBallMove;

private:
    // The first hop from `from`, then the second to the ball spot.
    void StartHops(KestoEngine::Vector3 from);

private:
    // The delegates to this object's own methods it hands out, each made once.
    KeptDelegates<16> m_KeptDelegates;
};
} // namespace game
