#pragma once
// CBattleSkill: the cut-in bar that crosses the screen when a card uses its active skill: the
// card's picture, its main skill's name in the element's colour and the element mark. Three moves
// (left to centre, centre, centre to right) with the character's own move beside the second; the
// bar hides itself after the last. The skill panel sets SkillIndex and SkillCard, plays it and
// waits CardMoveTotalTime.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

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

class CBattleSkill : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattleSkill, KestoEngine::ZedaDurerurod)
public:
    // Added to the three moves' times: the pause after the bar has left.
    static constexpr float c_fPlusDelay = 0.3f;

    // The total time of the three moves (delay and duration each) plus c_fPlusDelay.
    void Awake();
    void SetBattleSkillEffect();
    void EndTwPos0(zunda::UITweener* tween);
    void EndTwPos1(zunda::UITweener* tween);
    void EndTwPos2(zunda::UITweener* tween);
    void EndTwPosCharacterMove(zunda::UITweener* tween);

    brask::Ref<zunda::TweenPosition> TwPos0;
    brask::Ref<zunda::TweenPosition> TwPos1;
    brask::Ref<zunda::TweenPosition> TwPos2;
    brask::Ref<zunda::TweenPosition> TwPosCharacterMove;
    brask::Ref<Card> SkillCard;
    int32_t SkillIndex = 0;
    brask::Ref<KestoEngine::Transform> m_transform;
    float CardMoveTotalTime = 0.0f;
    brask::Ref<KestoEngine::Transform> m_BubbleParent;

private:
    void ResetTweens();
};
} // namespace game
