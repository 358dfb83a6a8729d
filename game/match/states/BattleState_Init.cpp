/*
 * Sets up the base controls in Awake and asks for the intro in Start, so the controls are ready
 * before the state changes.
 */
#include "game/match/states/BattleState_Init.h"

#include "game/match/states/BattleStateSteps.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
using namespace statesteps;

void BattleState_Init::Awake()
{
    LogState("BattleState_Init");
    brask::Ref<PopupPanelManager> popups = Popups();
    popups->SetGuideButton();
    // BattleState_InitBackGround hides the chat button at the end of its Awake; this call brings
    // it back.
    popups->ShowChatBtn(true);
    brask::Ref<BackBarPanelManager> bar = BackBar();
    bar->SetMenuBtns();
    Required(bar->m_BackPanel.Get())->get_gameObject()->SetActive(true);
}

void BattleState_Init::Start()
{
    Scene()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_INTRO);
}

void BattleState_Init::Register(brask::ClassBuilder<BattleState_Init>& c)
{
    c.Name("", "BattleState_Init").Method("Awake", &BattleState_Init::Awake).Method("Start", &BattleState_Init::Start);
}
} // namespace game
