/*
 * Carries a long pass from the old lines to the new ones in two stages. Awake changes the line of
 * both sides, works out where the receiver will stand, sends the camera there and moves the old
 * cards out. SetMoveInCardByLongPass, called separately, then places the new cards and moves them
 * in.
 */
#include "game/match/states/BattleState_LongPassMove.h"

#include "game/battle-ui/SequenceSteps.h"
#include "game/match/Card.h"
#include "game/match/states/BattleStateSteps.h"

namespace game
{
using namespace statesteps;

void BattleState_LongPassMove::Awake()
{
    brask::Ref<BattlePlayManager> engine = Engine();
    brask::Ref<CardPanelManager> cards = Cards();
    brask::Ref<Player> user = UserSide();
    brask::Ref<Enemy> rival = RivalSide();
    brask::Ref<BattleCard> holder = engine->get_BallOwnCard();
    brask::Ref<User> side = holder->m_Owner;
    brask::Ref<User> enemy = engine->GetLongPassEnemy(side.Get());
    // Both sides change line before anything is measured or shown. The user may be either the
    // passing side or the enemy, so the mini map may read the user's line only after both
    // assignments.
    side->m_CurrentPosition = engine->eLongPassLine;
    enemy->m_CurrentPosition = engine->eLongPassEnemyLine;
    Panel()->ShowMiniMap(true, user->m_CurrentPosition, engine->eUserPrevPosition);

    // The receiver's place is calculated, since the new line's cards are placed only later. The
    // number of cards in the line gives the x of the first one, and LongPassFindIndex picks the
    // receiver's slot from there.
    const int32_t count = side->GetFormationCardCont(engine->eLongPassLine);
    const eCARDPLAYERINDEX index = IsUser(side.Get()) ? eCARDPLAYERINDEX::IDX_USER : eCARDPLAYERINDEX::IDX_RIVAL;
    const float firstX = cards->GetFirstPosX(index, count);
    const KestoEngine::Vector3 receiverAt = cards->GetCardEnterMovePos(
        index, engine->LongPassFindIndex, count, firstX, engine->eLongPassLine, engine->eLongPassDetailPos);
    // EndLongPassLineMove has an empty body, so the end of this zoom starts no further step.
    Scene()->LongPassReceiveCardPositionZoomIn(receiverAt, steps::FinishedOf(this, "EndLongPassLineMove"));

    cards->MoveOutByLongPass(user.Get());
    cards->MoveOutByLongPass(rival.Get());
    if (holder->m_LinePush)
    {
        // A line-push card that passes long is no line-push card any more.
        holder->set_LinePush(false);
        brask::Ref<Card> card = holder->m_CardInfo;
        card->ClearStatus(CARDSTATUS::LINEPUSH);
        // The order list holds Card objects and not battle cards, which is why the holder's
        // m_CardInfo is removed.
        brask::Ref<CardPanelManager::CardList>(cards->m_ActionOrderList)->Remove(card.Get());
        cards->MoveOutByLongPass(holder.Get());
    }
    PlayOnce("snd_match_pass_part1");
}

// The sides and the card lists are reset first, then the card objects are set for the current
// lines, and only then do the cards move in. The computer players are renewed last, on the
// finished line-up.
void BattleState_LongPassMove::SetMoveInCardByLongPass()
{
    brask::Ref<BattlePlayManager> engine = Engine();
    brask::Ref<CardPanelManager> cards = Cards();
    brask::Ref<Player> user = UserSide();
    brask::Ref<Enemy> rival = RivalSide();
    engine->UpdateInitPlayer();
    cards->InitCardListPosition();
    cards->SetPlayerCardObject(user.Get());
    cards->SetPlayerCardObject(rival.Get());
    user->AllCardsClearEffectShow();
    cards->MoveInByLongPass(user.Get());
    cards->MoveInByLongPass(rival.Get());
    brask::Ref<BattleAIManager> computer = Computer();
    computer->RenewAI(static_cast<User*>(user.Get()), static_cast<User*>(rival.Get()));
}

void BattleState_LongPassMove::Register(brask::ClassBuilder<BattleState_LongPassMove>& c)
{
    using Self = BattleState_LongPassMove;
    c.Name("", "BattleState_LongPassMove")
        .Method("Awake", &Self::Awake)
        .Method("EndLongPassLineMove", &Self::EndLongPassLineMove)
        .Method("SetMoveInCardByLongPass", &Self::SetMoveInCardByLongPass);
}
} // namespace game
