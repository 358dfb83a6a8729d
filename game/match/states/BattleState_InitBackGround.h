#pragma once
// BattleState_InitBackGround: the battle state STATE_INITBACKGROUND (0), which builds the match
// from BattleInfo while the pitch opens: it tells the server the match has loaded, initializes the
// panels, prepares both sides and their cards, creates every standing skill in its fixed order,
// places the cards, creates the computer players, draws the kick-off and sets the match length.
// The background's opening tween leaves it for STATE_INIT.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_InitBackGround : public BattleState
{
    BRASK_CLASS(BattleState_InitBackGround, BattleState)
public:
    void Awake();
    void Start() {}

private:
    void CreateSkills();
    void SetKickOff();
    void ShowAceSkillBars();
};
} // namespace game
