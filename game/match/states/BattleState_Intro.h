#pragma once
// BattleState_Intro: the battle state STATE_INTRO (2), the kick-off. Both line-ups slide in while
// the kick-off cut-in plays; the kick-off card shows once both have reached their marks (the
// line-up's entry and the cut-in's pause frame), in either order. The command backdrop then moves
// in, and the kick-off pass is offered to the player or played by the computer 0.6 s later; the
// pass resumes the cut-in and its zoom-out leads to STATE_START.
#include "game/match/states/BattleState.h"
#include "zunda/UITweener.h"

namespace game
{
class BattleState_Intro : public BattleState
{
    BRASK_CLASS(BattleState_Intro, BattleState)
public:
    static constexpr float c_fAIKickOffDelay = 0.6f;
    // The pause before the kick-off cut-in starts.
    static constexpr float c_fKickOffCutInDelay = 0.1f;

    void Awake();
    // The background's opening tween list has ended.
    void PlayKickOff();
    brask::Enumerator PlayKickOffCoroutine();
    // The kick-off cut-in's pause and end actions.
    void PauseFrameKickOff();
    void LastFrameKickOff();
    void EndMoveAllCardEnter(zunda::UITweener* tween);
    void ExeuteKickOffCard();
    void EndMoveCommandBGByKickOff(zunda::UITweener* tween);
    brask::Enumerator AIKickOffCoroutine();
    // The kick-off pass resumes the cut-in.
    void PlayPauseKickOff();

    bool m_CompleteMC;
    bool m_CompleteCardMove;
};
} // namespace game
