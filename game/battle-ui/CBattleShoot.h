#pragma once
// CBattleShoot: the shot card cut. It shows the shooter's element mark ("Element0".."Element4"),
// then moves the card down to the centre, moves the character and leaves to the top, one move
// after another, and calls its end action.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class TweenPosition;
class UITweener;
} // namespace zunda

namespace game
{
class Card;

class CBattleShoot : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattleShoot, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t kElementMarks = 5;

    void Awake();
    void SetShootInfo(Card* CardInfo, System::Action* EndShoot);
    void PlayBattleShoot();
    void InitTweenPosition();
    void SetCardMove();
    void EndDownToCenter(zunda::UITweener* tween);
    void EndCharacterMove(zunda::UITweener* tween);
    void EndCenterToTop(zunda::UITweener* tween);

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<zunda::TweenPosition> TwPosDownToCenter;
    brask::Ref<zunda::TweenPosition> TwPosCenterToTop;
    brask::Ref<zunda::TweenPosition> TwPosCharacterMove;
    float CardMoveTotalTime;
    brask::Ref<System::Action> m_EndBattleShoot;
};
} // namespace game
