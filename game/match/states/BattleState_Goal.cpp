/*
 * Clears the field after a goal. Awake stops the gauges and the clock, sends both sides' cards
 * off, shuts the popups and starts a coroutine that destroys the battle cards after a delay.
 * Nothing here changes the battle state.
 */
#include "game/match/states/BattleState_Goal.h"

#include "game/match/states/BattleStateSteps.h"
#include "game/core/KeptDelegates.h" // KeptWait
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
using namespace statesteps;

void BattleState_Goal::Awake()
{
    StopGaugesAndClock();
    brask::Ref<CardPanelManager> cards = Cards();
    cards->CardLeaveInScene(UserSide().Get(), nullptr);
    cards->CardLeaveInScene(RivalSide().Get(), nullptr);
    brask::Ref<PopupPanelManager> popups = Popups();
    // The menu's transform is looked at only when the popups report the menu as created; with
    // either test false, nothing is destroyed or cleared.
    if (popups->CreatedObjectMenu() && KestoEngine::Object::op_Implicit(popups->m_TransformMenu.Get()))
    {
        KestoEngine::Object::Destroy(brask::Ref<KestoEngine::Transform>(popups->m_TransformMenu)->get_gameObject());
        // Destroy takes the whole game object the transform belongs to, so the reference is
        // dropped with it.
        popups->set_TransformMenu(nullptr);
    }
    if (popups->get_IsShowBattleCardInfo())
        popups->ShowBattleCardInfoPopup(false);
    popups->ClosePresentSituationBtnClick();
    popups->ShowGuideBtn(false);
    popups->ShowTeamInfoBtn(false);
    StartCoroutine(DestroyAllCards());
}

brask::Enumerator BattleState_Goal::DestroyAllCards()
{
    // The wait separates the leave calls made in Awake from the destruction of the same sides'
    // cards.
    co_yield KeptWait(c_fDestroyCardsDelay);
    brask::Ref<CardPanelManager> cards = Cards();
    cards->DestoryAllBattleCard(UserSide().Get());
    cards->DestoryAllBattleCard(RivalSide().Get());
}

void BattleState_Goal::Register(brask::ClassBuilder<BattleState_Goal>& c)
{
    c.Name("", "BattleState_Goal")
        .Method("Awake", &BattleState_Goal::Awake)
        .Method("DestroyAllCards", &BattleState_Goal::DestroyAllCards);
}
} // namespace game
