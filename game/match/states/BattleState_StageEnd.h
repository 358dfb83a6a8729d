#pragma once
// BattleState_StageEnd: the battle state STATE_STAGEEND (14), the end of the match, reached by
// time or by the first goal. Awake decides the result (with the player-versus-player draw rule),
// the sides' match points and the MVP; Start stores the mode's result report (so that a lost send
// is repeated later), awaits its reply and sends it, and tidies the menus. The reply opens the
// result popup; the game server client's own handler of it clears the stored report. Without a
// reply the state waits and the report stays stored.
#include "game/match/states/BattleState.h"

namespace game
{
class SC_MatchComplete;
class SC_ColosseumComplete;
class SC_GalaxyMatchComplete;
class SC_ArenaMatchComplete;

class BattleState_StageEnd : public BattleState
{
    BRASK_CLASS(BattleState_StageEnd, BattleState)
public:
    static constexpr float c_fShowTime = 1.0f;

    void Awake();
    void Start();
    void OnRecv_SC_MatchComplete(SC_MatchComplete* msg);
    void OnRecv_SC_ColosseumComplete(SC_ColosseumComplete* msg);
    void OnRecv_SC_GalaxyMatchComplete(SC_GalaxyMatchComplete* msg);
    void OnRecv_SC_ArenaMatchComplete(SC_ArenaMatchComplete* msg);

private:
    void SendReport();
    // The reply has come: the state stops awaiting it and the result popup opens.
    void ShowResult(int32_t replyCommand);
};
} // namespace game
