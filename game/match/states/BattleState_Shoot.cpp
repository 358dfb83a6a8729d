/*
 * Opens the shot after a short delay. Start only launches the coroutine, which puts the card lists
 * back in position, hides the panel's background, switches the cut-in to the shot and tells it who
 * shoots and from where.
 */
#include "game/match/states/BattleState_Shoot.h"

#include "game/battle-ui/BattleSWFState_Shoot.h"
#include "game/match/Card.h"
#include "game/match/states/BattleStateSteps.h"
#include "game/core/KeptDelegates.h" // KeptWait
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
using namespace statesteps;

void BattleState_Shoot::Start()
{
    StartCoroutine(SetShootState());
}

brask::Enumerator BattleState_Shoot::SetShootState()
{
    co_yield KeptWait(c_fShootDelay);
    Cards()->InitCardListPosition();
    Panel()->BGHide();
    brask::Ref<SWFPanelManager> cutIns = CutIns();
    // The switch comes before GetCurState, so that the state read below is the one the shooter is
    // meant for.
    cutIns->ChangeSWFState(eBATTLESWFSTATE::SWF_SHOOT);
    // A fresh shot cut-in knows no shooter: it shoots for the attacking card (else the ball holder)
    // from where that card stands.
    brask::Ref<BattlePlayManager> engine = Engine();
    BattleCard* shooter = engine->get_AttackCard() != nullptr ? engine->get_AttackCard() : engine->get_BallOwnCard();
    BattleSWFState* current = cutIns->GetCurState();
    // Without a current cut-in state or a shooter the step is skipped. The class test has to pass
    // before the static_cast, which checks nothing at run time.
    if (current != nullptr && shooter != nullptr &&
        current->GetClass()->IsSubclassOf(BattleSWFState_Shoot::StaticClass()))
        static_cast<BattleSWFState_Shoot*>(current)->SetShootState(shooter,
                                                                   shooter->get_transform()->get_localPosition());
}

void BattleState_Shoot::Register(brask::ClassBuilder<BattleState_Shoot>& c)
{
    c.Name("", "BattleState_Shoot")
        .Field("FWCard", &BattleState_Shoot::FWCard)
        .Method("Start", &BattleState_Shoot::Start)
        .Method("SetShootState", &BattleState_Shoot::SetShootState);
}
} // namespace game
