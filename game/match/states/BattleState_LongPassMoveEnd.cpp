/*
 * Finishes a long pass in two steps joined by a callback. Awake finds the receiver, starts the
 * ball's landing and plays the sound; EndLongPassPutGround then pays out the gauge and the bonus,
 * hands over the ball and returns to the fight. Between the two the receiver is kept in the
 * engine's PassReceiveCard.
 */
#include "game/match/states/BattleState_LongPassMoveEnd.h"

#include "game/battle-ui/SequenceSteps.h"
#include "game/match/Card.h"
#include "game/match/states/BattleStateSteps.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
using namespace statesteps;

void BattleState_LongPassMoveEnd::Awake()
{
    brask::Ref<BattlePlayManager> engine = Engine();
    brask::Ref<CardPanelManager> cards = Cards();
    brask::Ref<BattleCard> receiver = cards->GetBattleCard(BallSide(), engine->LongPassReceiveCard.Get());
    // The landing callback has no argument for the receiver and reads it back from here.
    engine->set_PassReceiveCard(receiver.Get());
    receiver->m_CardInfo->IncATKBySkillPass = true;
    cards->SetPlayLongPassPutGround(receiver->get_transform()->get_localPosition(),
                                    steps::ActionOf(this, "EndLongPassPutGround"));
    receiver->SetLongPassReceiveBall();
    PlayOnce("snd_match_pass_part2");
    const eBATTLEPLAY_POSITION line = UserSide()->m_CurrentPosition;
    // The line did not change in this state, so the same line is passed as both the new and the
    // previous one.
    Panel()->ShowMiniMap(false, line, line);
}

void BattleState_LongPassMoveEnd::EndLongPassPutGround()
{
    brask::Ref<BattlePlayManager> engine = Engine();
    brask::Ref<BattleCard> receiver = engine->get_PassReceiveCard();
    brask::Ref<Card> card = receiver->m_CardInfo;
    const int32_t gauge = engine->GetIncAGByPass();
    card->AddATB(gauge);
    // The bonus is worked out from LongPassCard and the receiver's card, so it must come before
    // LongPassCard is cleared below.
    const int32_t bonus = BattleCard::PassBonusOf(brask::Ref<Card>(engine->LongPassCard).Get(), card.Get());
    card->IncATKByPass = bonus;
    // The effect shows the same two numbers that were just given to the card.
    receiver->ShowPassEffect(gauge, bonus);
    receiver->UpdateATB();

    engine->SetBallOwner(receiver.Get());
    // The pass is over, and these references are dropped only after their last use.
    engine->m_PassReceiveCard = nullptr;
    engine->LongPassCard = nullptr;
    engine->LongPassReceiveCard = nullptr;
    brask::Ref<BattleSceneManager> scene = Scene();
    scene->NormalZoomOut(scene->KeptEnd("ReStartATB"));

    // The order is rebuilt while the receiver counts one higher.
    brask::Ref<Card> holder = brask::Ref<BattleCard>(engine->get_BallOwnCard())->m_CardInfo;
    // The ball owner is already the receiver here. With a Priority of 5 it is sorted as 6 and then
    // set back to 5, so the raise affects this one rebuild and does not add up over several
    // passes.
    ++holder->Priority;
    Cards()->SetActionOrderList();
    --holder->Priority;
    scene->ChangeBattleState(eSTATE_BATTLESCENE::STATE_FIGHT);
}

void BattleState_LongPassMoveEnd::Register(brask::ClassBuilder<BattleState_LongPassMoveEnd>& c)
{
    c.Name("", "BattleState_LongPassMoveEnd")
        .Method("Awake", &BattleState_LongPassMoveEnd::Awake)
        .Method("EndLongPassPutGround", &BattleState_LongPassMoveEnd::EndLongPassPutGround);
}
} // namespace game
