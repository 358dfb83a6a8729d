/*
 * Moves the ball with three position tweens: a flight between two cards, then two hops down to the
 * ball spot. SetBallMove starts just the flight and gives its end to the caller's handler;
 * PlayPutGround then starts the hops from where the flight ended. SetPlayLongPassPutGround goes
 * straight to the hops from a given point. Both ways finish in EndPutGround2, which hides the ball
 * and calls the stored end action.
 */
#include "game/battle-ui/CBallMove.h"

#include "game/battle-ui/SequenceSteps.h"
#include "game/match/BattleCard.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"

namespace game
{
using KestoEngine::Vector3;

void CBallMove::Ctor()
{
    // Both rows are measured from the same starting point: the first hop goes to (50, -50) and the
    // whole drop to (70, -100). The second hop is therefore their difference, (20, -50).
    ar_RevisionPos[0][0] = 50.0f;
    ar_RevisionPos[0][1] = -50.0f;
    ar_RevisionPos[1][0] = c_fGoalPosX;
    ar_RevisionPos[1][1] = c_fGoalPosY;
}

void CBallMove::Awake()
{
    m_transform = get_transform();
    get_gameObject()->SetActive(false);
}

void CBallMove::SetBallMove(BattleCard* PassCard, BattleCard* ReceiveCard,
                            zunda::UITweener::OnFinished* EndMoveCardToCard, System::Action* ActionEndBallMove)
{
    get_gameObject()->SetActive(true);
    m_PassCard = PassCard;
    m_ReceiveCard = ReceiveCard;
    brask::Ref<zunda::TweenPosition> flight = TwPosCardToCard;
    flight->Initialize();
    // The ball leaves from the passing card's ball spot, where the hops would have put it, but
    // flies to the receiver's centre, since the hops make the rest of the way.
    flight->from =
        m_PassCard->get_transform()->get_localPosition() + Vector3(ar_RevisionPos[1][0], ar_RevisionPos[1][1], 0.0f);
    flight->to = m_ReceiveCard->get_transform()->get_localPosition();
    // The time grows with the distance, so the ball keeps one speed: a flight of 500 units takes
    // 500 / 1000 * 0.3 = 0.15 s.
    flight->duration = (flight->to - flight->from).magnitude() / c_fMoveDistance * c_fMoveTime;
    flight->Reset();
    flight->set_enabled(true);
    flight->onFinished = EndMoveCardToCard;
    // Hops left from an earlier pass are stopped and lose their handlers; otherwise one could move
    // the ball during the flight, or end in EndPutGround2 and hide it too early.
    for (zunda::TweenPosition* hop : {TwPosPutGround1.Get(), TwPosPutGround2.Get()})
    {
        hop->set_enabled(false);
        hop->onFinished = nullptr;
    }
    m_ActionEndBallMove = ActionEndBallMove;
}

void CBallMove::StartHops(Vector3 from)
{
    brask::Ref<zunda::TweenPosition> hop = TwPosPutGround1;
    hop->Initialize();
    hop->from = from;
    hop->to = from + Vector3(ar_RevisionPos[0][0], ar_RevisionPos[0][1], 0.0f);
    hop->Reset();
    hop->set_enabled(true);
    hop->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndPutGround1");
}

void CBallMove::PlayPutGround()
{
    // The start is the flight's target, not the ball's present position, so SetBallMove must have
    // set up the flight before this.
    StartHops(TwPosCardToCard->to);
}

void CBallMove::SetPlayLongPassPutGround(Vector3 BallStartPos, System::Action* ActionEndBallMove)
{
    get_gameObject()->SetActive(true);
    m_ActionEndBallMove = ActionEndBallMove;
    StartHops(BallStartPos);
}

void CBallMove::EndPutGround1(zunda::UITweener* tween)
{
    brask::Ref<zunda::UITweener> first = tween;
    first->set_enabled(false);
    first->onFinished = nullptr;
    brask::Ref<zunda::TweenPosition> hop = TwPosPutGround2;
    hop->Initialize();
    // The second hop starts at the first one's end point. With a start at (300, 200), the first
    // hop ends at (350, 150) and the second at (370, 100), which is 70 right of and 100 below the
    // start.
    hop->from = TwPosPutGround1->to;
    // The rest of the way to the ball spot.
    hop->to = hop->from +
              Vector3(ar_RevisionPos[1][0] - ar_RevisionPos[0][0], ar_RevisionPos[1][1] - ar_RevisionPos[0][1], 0.0f);
    hop->Reset();
    hop->set_enabled(true);
    hop->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndPutGround2");
}

void CBallMove::EndPutGround2(zunda::UITweener* /*tween*/)
{
    get_gameObject()->SetActive(false);
    // The action is moved to a local and the field cleared before the call, so a callback that
    // starts another move can store its own action without losing it afterwards.
    brask::Ref<System::Action> end = m_ActionEndBallMove;
    m_ActionEndBallMove = nullptr;
    steps::Invoke(end.Get());
}

void CBallMove::Register(brask::ClassBuilder<CBallMove>& c)
{
    using Self = CBallMove;
    c.Name("", "CBallMove")
        .Constructor(&Self::Ctor)
        .Field("m_transform", &Self::m_transform)
        .Field("TwPosCardToCard", &Self::TwPosCardToCard)
        .Field("TwPosPutGround1", &Self::TwPosPutGround1)
        .Field("TwPosPutGround2", &Self::TwPosPutGround2)
        .Field("m_PassCard", &Self::m_PassCard)
        .Field("m_ReceiveCard", &Self::m_ReceiveCard)
        .Field("m_ActionEndBallMove", &Self::m_ActionEndBallMove)
        .Method("Awake", &Self::Awake)
        .Method("SetBallMove", &Self::SetBallMove)
        .Method("PlayPutGround", &Self::PlayPutGround)
        .Method("SetPlayLongPassPutGround", &Self::SetPlayLongPassPutGround)
        .Method("EndPutGround1", &Self::EndPutGround1)
        .Method("EndPutGround2", &Self::EndPutGround2);
}
} // namespace game
