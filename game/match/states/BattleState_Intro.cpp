/*
 * Runs the kick-off as a chain of callbacks. Awake sends both line-ups in, while PlayKickOff
 * starts the cut-in on its own path. The end of the line-up's entry and the cut-in's pause each
 * raise a flag, and whichever arrives second calls ExeuteKickOffCard. That moves the command
 * backdrop in, and its end switches the command time on and gives the pass to the player or to the
 * computer. A ball owner must be set before this point, because several steps read the holder
 * without a null test.
 */
#include "game/match/states/BattleState_Intro.h"

#include <initializer_list>

#include "game/match/states/BattleStateSteps.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/SequenceSteps.h"
#include "game/core/CSoundManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/core/KeptDelegates.h" // KeptWait
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
using namespace statesteps;

void BattleState_Intro::Awake()
{
    brask::Ref<CardPanelManager> cards = Cards();
    // Only the user's line-up carries the end callback. The rival's gets nullptr, so
    // EndMoveAllCardEnter answers to one entry and not to two.
    cards->AllCardsEnterScene(UserSide().Get(), steps::FinishedOf(this, "EndMoveAllCardEnter"));
    cards->AllCardsEnterScene(RivalSide().Get(), nullptr);
    BackBar()->SetShowAceSkillInfo();
    // The command time stays off until EndMoveCommandBGByKickOff switches it on again.
    Commands()->SetEnableTime(false);
    // The battle log's lines are made with the battle's other objects, before the match plays.
    if (BattleLogManager* log = BattleLogManager::get_Instance())
        log->PrepareLines(UserSide().Get(), RivalSide().Get());
    // So are the names of the voices the sides' cards may play.
    if (CSoundManager* sounds = CSoundManager::get_Instance())
        for (User* side : std::initializer_list<User*>{UserSide().Get(), RivalSide().Get()})
            if (side != nullptr && side->m_CardList != nullptr)
                for (Card* card : *side->m_CardList)
                    if (InvenCard* held = card != nullptr ? RawOf(card->data) : nullptr)
                        sounds->PrepareBattleVoiceNames(held->get_SoundID());
    LogState("BattleState_Intro");
}

void BattleState_Intro::PlayKickOff()
{
    StartCoroutine(PlayKickOffCoroutine());
}

brask::Enumerator BattleState_Intro::PlayKickOffCoroutine()
{
    // KickOffWin and the cut-in manager are read after the wait, when the cut-in really starts.
    co_yield KeptWait(c_fKickOffCutInDelay);
    CutIns()->PlayBattleKickoff(Engine()->KickOffWin, steps::ActionOf(this, "LastFrameKickOff"),
                                steps::ActionOf(this, "PauseFrameKickOff"));
}

// One half of the meeting point with EndMoveAllCardEnter. If the cards are already in,
// m_CompleteCardMove is true and the kick-off card shows now; if not, m_CompleteMC stays true and
// EndMoveAllCardEnter finds it later.
void BattleState_Intro::PauseFrameKickOff()
{
    m_CompleteMC = true;
    if (m_CompleteCardMove)
    {
        m_CompleteMC = false;
        ExeuteKickOffCard();
    }
}

void BattleState_Intro::LastFrameKickOff()
{
    CutIns()->StopKickOff();
}

void BattleState_Intro::EndMoveAllCardEnter(zunda::UITweener* /*tween*/)
{
    m_CompleteCardMove = true;
    if (m_CompleteMC)
    {
        m_CompleteCardMove = false;
        ExeuteKickOffCard();
    }
    // The ace skill info goes as soon as the cards are in, whether or not the cut-in has reached
    // its pause.
    BackBar()->UnShowAceSkillInfo();
}

void BattleState_Intro::ExeuteKickOffCard()
{
    Cards()->ShowKickOffCard();
    brask::Ref<BattleCard> holder = Engine()->get_BallOwnCard();
    // The backdrop is enabled for the side that holds the ball and gets the holder's card data.
    // Its end callback carries the kick-off on.
    BackBar()->EnableCommandBG(holder->m_Owner.Get(), true, RawOf(brask::Ref<Card>(holder->m_CardInfo)->data),
                               steps::FinishedOf(this, "EndMoveCommandBGByKickOff"));
}

void BattleState_Intro::EndMoveCommandBGByKickOff(zunda::UITweener* /*tween*/)
{
    brask::Ref<BattleAutoAIManager> autoPlay = AutoPlay();
    autoPlay->SetEnableAutoAI();
    // Clearing this after SetEnableAutoAI means the test below rests on m_EnableAuto alone.
    autoPlay->AutoAIPlaying = false;
    brask::Ref<CommandPanelManager> commands = Commands();
    commands->SetEnableTime(true);
    brask::Ref<BattleCard> holder = Engine()->get_BallOwnCard();
    // Three cases follow: the user holds the ball with auto play on, and the pass is played after
    // a delay; the user holds it with auto play off, and the command is offered; the rival holds
    // it, and the pass is played after the same delay.
    if (IsUser(holder->m_Owner.Get()))
    {
        if (autoPlay->m_EnableAuto && !autoPlay->AutoAIPlaying)
            StartCoroutine(AIKickOffCoroutine());
        else
            commands->SetKickOffCommand(holder.Get());
    }
    else
        StartCoroutine(AIKickOffCoroutine());
    // The line-ups have done their part: only the field's views play on.
    brask::Ref<CardPanelManager> cards = Cards();
    // A side whose line-up parent is null is skipped. For the others the parent's game object
    // goes, and the line-up cards under it go too.
    for (User* side : {static_cast<User*>(UserSide().Get()), static_cast<User*>(RivalSide().Get())})
        if (KestoEngine::Transform* lineUp = cards->GetPlayerAllCardsParent(side))
            KestoEngine::Object::Destroy(lineUp->get_gameObject());
}

brask::Enumerator BattleState_Intro::AIKickOffCoroutine()
{
    co_yield KeptWait(c_fAIKickOffDelay);
    // The pass button's own handler is called, so a delayed kick-off runs the same code as a
    // click. The holder is looked up after the wait.
    brask::Ref<BattleCard>(Engine()->get_BallOwnCard())->KickOffPassBtnClick();
}

void BattleState_Intro::PlayPauseKickOff()
{
    CutIns()->PlayPauseKickOff();
}

// The callbacks above are handed over as strings that match the method names registered here, so
// renaming one means changing both places.
void BattleState_Intro::Register(brask::ClassBuilder<BattleState_Intro>& c)
{
    using Self = BattleState_Intro;
    c.Name("", "BattleState_Intro")
        .Field("m_CompleteMC", &Self::m_CompleteMC)
        .Field("m_CompleteCardMove", &Self::m_CompleteCardMove)
        .Method("Awake", &Self::Awake)
        .Method("PlayKickOff", &Self::PlayKickOff)
        .Method("PlayKickOffCoroutine", &Self::PlayKickOffCoroutine)
        .Method("PauseFrameKickOff", &Self::PauseFrameKickOff)
        .Method("LastFrameKickOff", &Self::LastFrameKickOff)
        .Method("EndMoveAllCardEnter", &Self::EndMoveAllCardEnter)
        .Method("ExeuteKickOffCard", &Self::ExeuteKickOffCard)
        .Method("EndMoveCommandBGByKickOff", &Self::EndMoveCommandBGByKickOff)
        .Method("AIKickOffCoroutine", &Self::AIKickOffCoroutine)
        .Method("PlayPauseKickOff", &Self::PlayPauseKickOff);
}
} // namespace game
