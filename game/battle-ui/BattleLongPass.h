#pragma once
// BattleLongPass: the long-pass cut-in. Least form: its operations are recorded ("Initialize",
// "ShowLongPassBall <shown>", "SetBattleLongPass", "HideLongPass") with the end action kept.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class BattleCard;

class BattleLongPass : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleLongPass, KestoEngine::ZedaDurerurod)
public:
    void Initialize();
    void ShowLongPassBall(bool bShow, BattleCard* LongPassCard);
    void SetBattleLongPass(BattleCard* LongPassCard, System::Action* EndAction);
    void HideLongPass();
};
} // namespace game
