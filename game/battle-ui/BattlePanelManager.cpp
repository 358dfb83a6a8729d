/*
 * Runs the duel sequences of a battle and the effects drawn around them. A Show... call fixes the
 * two cards in the play manager, which then serves as the shared record: after the command
 * backdrop's slide, the cut-in and EndAttackMovieClip read the cards from there, not from the
 * panel's own fields. EndAttackMovieClip then hands on to a goal, a shot, a line move, a pass or a
 * plain zoom-out. The shot displays have an order of their own: SetShootBallMove computes the spot
 * where ShowShootSuccess or ShowShootFail later puts the result. Callbacks are kept delegates
 * looked up by method name, so those names must stay in step with the methods.
 */
#include "game/battle-ui/BattlePanelManager.h"

#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLinePushComponent.h"
#include "game/battle-ui/BattleSWFState_Fight.h"
#include "game/battle-ui/BattleSWFState_Goal.h"
#include "game/battle-ui/CBallShootEffect.h"
#include "game/battle-ui/CBattleActiveSkillInfo.h"
#include "game/battle-ui/CBattleGKInfo.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/battle-ui/SequenceSteps.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/skills/BattleSkillManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace game
{
using KestoEngine::Transform;
using KestoEngine::Vector3;
using steps::RequiredChild;
using steps::SetActive;

namespace
{
// The singletons are fetched anew on each call and not cached, so a manager replaced between two
// steps of a sequence is picked up by the next step.
BattlePlayManager* Engine()
{
    return brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance()).Get();
}
CardPanelManager* Cards()
{
    return brask::Ref<CardPanelManager>(CardPanelManager::get_Instance()).Get();
}
BattleSceneManager* Scene()
{
    return brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance()).Get();
}
SWFPanelManager* CutIns()
{
    return brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance()).Get();
}
BackBarPanelManager* Bar()
{
    return brask::Ref<BackBarPanelManager>(BackBarPanelManager::get_Instance()).Get();
}
User* OwnerOf(BattleCard* card)
{
    return brask::Ref<BattleCard>(card)->m_Owner.Get();
}
// The side that held the ball before the sequence (none while no card holds it).
User* BallOwnerSide(BattlePlayManager* engine)
{
    BattleCard* owner = engine->get_BallOwnCard();
    return owner != nullptr ? owner->m_Owner.Get() : nullptr;
}
Card* CardOf(BattleCard* card)
{
    return brask::Ref<BattleCard>(card)->m_CardInfo.Get();
}
BattleCard* ViewOf(KestoEngine::GameObject* object)
{
    return brask::Ref<KestoEngine::GameObject>(object)->GetComponent<BattleCard>();
}
// The common ending for an action that leaves the scene state as it is: a counter without a
// survivor, a duel with no further result, and a finished line-push pass. The kept end
// "ReStartATB" belongs to the scene manager, which gets it back as the callback of its own zoom.
void ZoomOutAndRestart()
{
    BattleSceneManager* scene = Scene();
    scene->NormalZoomOut(scene->KeptEnd("ReStartATB"));
}
// Looks the component up on the node's game object and returns the result unchecked. Most callers
// use it directly, so the node must carry that component.
template <class T> T* ComponentOn(Transform* node)
{
    return brask::Ref<Transform>(node)->get_gameObject()->GetComponent<T>();
}
} // namespace

// Sets the layout constants and makes the callbacks before a sequence can ask for them. The
// strings here are the same ones later passed to m_KeptDelegates.Of, so renaming a callback means
// changing it here, at its Of calls and in Register.
void BattlePanelManager::Ctor()
{
    m_fMinimapPosX = 485.0f;
    ar_MinimapPosY[0] = -70.0f;
    ar_MinimapPosY[1] = -150.0f;
    ar_MinimapPosY[2] = -230.0f;
    // The first index is the side's row from PlaceShootBall (0 the player's, 1 the rival's), the
    // second is x, then y. The x value is used as it stands, while the y value is added to the
    // shooter's own height.
    ar_ShootStartPos[0][0] = 70.0f;
    ar_ShootStartPos[0][1] = -100.0f;
    ar_ShootStartPos[1][0] = 60.0f;
    ar_ShootStartPos[1][1] = -80.0f;
    ar_BallScale[0] = 1.0f;
    ar_BallScale[1] = 0.8f;
    m_KeptDelegates.MakeNow<zunda::UITweener::OnFinished>(
        this, {"EndMoveCommandBGAttackDefense", "EndMoveCommandBGCounterAttack", "EndShootSuccessEffect", "EndShowMove",
               "EndUnShowMove"});
    m_KeptDelegates.MakeNow<System::Action>(
        this, {"EndAttackMovieClip", "EndActionLinePushCardPass", "BackSprAnimEndAction", "FrontSprAnimEndAction"});
}

// Initialize walks m_transform and the BG methods use m_BackBG, so Awake has to run before them.
void BattlePanelManager::Awake()
{
    s_Instance = this;
    m_transform = get_transform();
    m_BackBG = steps::Child(m_transform.Get(), "BG");
}

void BattlePanelManager::OnDestroy()
{
    // The instance is cleared only if it is still this panel. If a newer panel has already run
    // Awake, destroying the old one must not take the new one's registration away.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

// ---- The action's cards and sequences

void BattlePanelManager::SetAttackAndTargetLeader(BattleCard* AttackCard, BattleCard* TargetLeaderCard)
{
    m_AttackCard = AttackCard;
    m_TargetCard = TargetLeaderCard;
}

// Passes the stored pair to the match without starting a sequence: no clock stop, no backdrop
// slide and no cut-in.
void BattlePanelManager::SetAttackCardByShoot()
{
    BattlePlayManager* engine = Engine();
    engine->set_AttackCard(m_AttackCard.Get());
    engine->set_TargetCard(m_TargetCard.Get());
}

// Used by the three special sequences before their backdrop moves, so that gauges and the round
// tick stand still while the cut-in plays. Nothing in this method's callers sets
// m_bEnableRoundTick back directly; the ending goes through the scene manager.
void BattlePanelManager::FreezeClock()
{
    Cards()->SetStopAllCardATB();
    BattlePlayManager* engine = Engine();
    engine->m_bEnableRoundTick = false;
    engine->m_fATBTickTime = 0.0f;
}

// Unlike the special sequences, this one goes straight to the fight state, without FreezeClock and
// without the backdrop slide. The caller's ActionEndFight is what reports the end, not
// EndAttackMovieClip.
void BattlePanelManager::ShowNormalAttack(System::Action* ActionEndFight)
{
    SWFPanelManager* cutIns = CutIns();
    // The state must be changed before GetCurState is read: the static_cast below checks nothing
    // and relies on the current state being the fight state.
    cutIns->ChangeSWFState(eBATTLESWFSTATE::SWF_FIGHT);
    // The state's Start runs before its first frame: it takes the cards now.
    brask::Ref<BattleSWFState_Fight> fight = static_cast<BattleSWFState_Fight*>(cutIns->GetCurState());
    fight->SetActionAndTargetLeader(m_AttackCard.Get(), m_TargetCard.Get());
    fight->SetActionEndFight(ActionEndFight);
    BattlePlayManager* engine = Engine();
    engine->set_AttackCard(m_AttackCard.Get());
    engine->set_TargetCard(m_TargetCard.Get());
}

// The target comes from the parameter, not from m_TargetCard, so the duel can be fought against
// another card than the stored leader. The method returns while the backdrop is still sliding;
// EndMoveCommandBGAttackDefense carries on from there.
void BattlePanelManager::ShowSpecialAttackDefense(BattleCard* HPLowTargetCard)
{
    FreezeClock();
    BattlePlayManager* engine = Engine();
    engine->set_AttackCard(m_AttackCard.Get());
    engine->set_TargetCard(HPLowTargetCard);
    engine->PrevBallOwnUser = BallOwnerSide(engine);
    Bar()->MoveBGBySpecialAttackDefense(
        m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndMoveCommandBGAttackDefense"));
}

// Settles the whole counter before anything is shown: skills, criticals, damage and ball ownership
// are fixed here, and the cut-in afterwards only plays it. With bAttackCounter true the stored
// target strikes and the stored attacker is hit; with false the stored roles stand.
void BattlePanelManager::ShowSpecialCounterAttack(bool bAttackCounter)
{
    BattlePlayManager* engine = Engine();
    if (!engine->get_CounterAttack())
        return;
    FreezeClock();
    if (bAttackCounter)
    {
        // The target strikes back at the attacker.
        engine->set_AttackCard(m_TargetCard.Get());
        engine->set_TargetCard(m_AttackCard.Get());
    }
    else
    {
        engine->set_AttackCard(m_AttackCard.Get());
        engine->set_TargetCard(m_TargetCard.Get());
    }
    // From here on A is the striking card and T the one struck, whichever way the roles were set
    // above, so the rest of the method needs no second case for the swap.
    brask::Ref<BattleCard> A = engine->get_AttackCard();
    brask::Ref<BattleCard> T = engine->get_TargetCard();
    engine->set_CounterAttack(true);
    // Must stay ahead of SetBallOwner below. Once A holds the ball, the side that had it before
    // can no longer be read from the match.
    engine->PrevBallOwnUser = BallOwnerSide(engine);

    BattleSkillManager* skills = brask::Ref<BattleSkillManager>(BattleSkillManager::get_Instance()).Get();
    Card* a = CardOf(A.Get());
    Card* t = CardOf(T.Get());
    // The striker's counter-attack skills are raised before the critical and damage calls, so
    // whatever they change is in place when those run.
    if (skills->IsHavePassiveSkill(a, eSKCONDITION::SK_Con_CounterAttack))
        skills->CreateTimingPassiveSkill(a, eSKCONDITION::SK_Con_CounterAttack);
    if (skills->IsHaveActiveEffectCountSkill(a, eSKCONDITION::SK_Con_CounterAttack))
        skills->ProcActiveSkillEffectCount(a, eSKCONDITION::SK_Con_CounterAttack);
    skills->CreateTriggerActionSkill(a, eSKCONDITION::SK_Con_CounterAttack);

    // Both cards' critical lists are emptied before the SetCritical calls, so entries from an
    // earlier duel do not mix with this one. A card without a list is skipped.
    for (Card* card : {t, a})
        if (Card::BoolList* list = card->AttackedCriticalList.Get())
            list->Clear();
    T->SetCritical(A.Get(), true);
    A->SetCritical(T.Get(), true);
    // Damage is worked out in both directions, with different rules: T through SetStealDamage, A
    // through SetAttackDamage. Both calls come after the criticals and before m_Damage is read
    // below.
    T->SetStealDamage(A.Get(), T.Get(), 1);
    A->SetAttackDamage(T.Get(), A.Get(), 1);
    // A striker that this exchange would bring down is kept on its feet by SetMinimumHPFromGreat
    // instead, and the cut-in panel is flagged. The flag has to be up before the backdrop's slide
    // ends, since that is when the cut-in is started.
    if (A->IsWillDie())
    {
        A->SetMinimumHPFromGreat();
        CutIns()->m_bGreat = true;
    }
    // Each total restarts at zero and takes the damage recorded on the opposite card. With T's
    // m_Damage at 120 and A's at 45, a ends with 120 inflicted and t with 45.
    a->set_InflictDamage(0);
    a->set_InflictDamage(a->get_InflictDamage() + T->m_Damage);
    t->set_InflictDamage(0);
    t->set_InflictDamage(t->get_InflictDamage() + A->m_Damage);
    // The successful-attack passive is raised only where the stored attacker is the one striking.
    // When the target strikes back, the attack did not succeed and the skill stays quiet.
    if (!bAttackCounter)
        skills->CreateTimingPassiveSkill(a, eSKCONDITION::SK_Con_SuccessAttack);
    Bar()->MoveBGBySpecialAttackDefense(
        m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndMoveCommandBGCounterAttack"));
    // The ball passes to the striker while the backdrop slides, with its ball-holder animation
    // off. The end of the slide switches the animation off again on whichever card holds the ball
    // by then.
    engine->SetBallOwner(A.Get());
    A->EnableBallOwnAnim(false);
    if (bAttackCounter)
        return;
    // A counter at the forward line: the card acts again at once.
    if (brask::Ref<User>(A->m_Owner)->m_CurrentPosition == eBATTLEPLAY_POSITION::POS_FW)
    {
        // The gauge goes to 3000, the view is refreshed, and the priority rises by one.
        // SetActionOrderList has to come last, because the order is rebuilt from these values.
        a->set_ATB(c_nFullATB);
        A->UpdateATB();
        a->StealCounterAtFWLine = true;
        a->Priority += 1;
        Cards()->SetActionOrderList();
    }
}

// The defending side's answer to an attack or steal: the chosen survivor becomes the attack card
// and the stored attacker its target. Unlike ShowSpecialCounterAttack, no skills, criticals or
// damage are worked out here. Both share the same slide callback and therefore the same cut-in.
void BattlePanelManager::ShowSpeicalCounterByAttackSteal()
{
    BattlePlayManager* engine = Engine();
    if (!engine->CounterByAttackSteal)
        return;
    FreezeClock();
    CardPanelManager* cards = Cards();
    // The counter comes from the last target that survives, a field card before a keeper.
    BattleCard* field = nullptr;
    // The loop runs to the end and overwrites its picks, so the last survivor wins. With a living
    // field card, a living keeper and a dying field card in that order, field holds the first and
    // any the keeper, and the first is picked. If the keeper alone survives, field stays null and
    // the keeper counters.
    BattleCard* any = nullptr;
    CardPanelManager::GameObjectList* targets = cards->m_TargetObjectList.Get();
    for (int32_t i = 0; i < targets->get_Count(); ++i)
    {
        BattleCard* view = ViewOf(targets->get_Item(i));
        if (view == nullptr || view->IsWillDie())
            continue;
        any = view;
        if (!view->m_bIsGK)
            field = view;
    }
    if (BattleCard* pick = field != nullptr ? field : any)
        m_TargetCard = pick;
    // The last duel cleared the target: with no survivor to counter there is no counter, and the
    // action ends as any other does.
    if (m_TargetCard == nullptr)
    {
        ZoomOutAndRestart();
        return;
    }
    // The roles are swapped only in the match; m_AttackCard keeps the card that began the action.
    engine->set_AttackCard(m_TargetCard.Get());
    engine->set_TargetCard(m_AttackCard.Get());
    // Read before SetBallOwner for the same reason as in the other counter: afterwards the former
    // side is lost.
    engine->PrevBallOwnUser = BallOwnerSide(engine);
    Bar()->MoveBGBySpecialAttackDefense(
        m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndMoveCommandBGCounterAttack"));
    engine->SetBallOwner(engine->get_AttackCard());
    brask::Ref<BattleCard>(engine->get_AttackCard())->EnableBallOwnAnim(false);
}

// Runs when the backdrop has finished its slide. The cut-in is started first, then the command
// card's picture is hidden and the cards return to their usual depth, so the field is restored
// behind the movie.
void BattlePanelManager::EndMoveCommandBGAttackDefense(zunda::UITweener* /*tween*/)
{
    BattlePlayManager* engine = Engine();
    CutIns()->PlayAttackDefense(engine->get_AttackCard(), engine->get_TargetCard(),
                                m_KeptDelegates.Of<System::Action>(this, "EndAttackMovieClip"));
    Bar()->HideCommandCardTexture();
    Cards()->SetOriginDepthZ();
    brask::Ref<BattleCard>(engine->get_BallOwnCard())->EnableBallOwnAnim(false);
}

void BattlePanelManager::EndMoveCommandBGCounterAttack(zunda::UITweener* /*tween*/)
{
    BattlePlayManager* engine = Engine();
    CutIns()->PlayCounterAttack(engine->get_AttackCard(), engine->get_TargetCard(),
                                m_KeptDelegates.Of<System::Action>(this, "EndAttackMovieClip"));
    Bar()->HideCommandCardTexture();
    Cards()->SetOriginDepthZ();
    brask::Ref<BattleCard>(engine->get_BallOwnCard())->EnableBallOwnAnim(false);
}

// The single ending of the special duels. The checks run in a fixed order and each match returns:
// goal first, then line move, then the pass to a line-push card, and last the plain return of the
// cards. A target that counts as a goal therefore never reaches the line-move check.
void BattlePanelManager::EndAttackMovieClip()
{
    BattlePlayManager* engine = Engine();
    CardPanelManager* cards = Cards();
    SWFPanelManager* cutIns = CutIns();
    // The cards are taken from the match because a counter may have swapped them; m_AttackCard may
    // by now be the side that was struck.
    brask::Ref<BattleCard> A = engine->get_AttackCard();
    brask::Ref<BattleCard> T = engine->get_TargetCard();
    Bar()->InitPosCommandBG();
    cards->UpdateTargetBySpecialAttack(T->get_gameObject(), A->get_gameObject());
    // After a counter by steal the match's attack card is the counterer, so the card that began
    // the action has to be sent back through m_BattleActionCard.
    if (engine->CounterByAttackSteal)
        brask::Ref<BattleCard>(cards->m_BattleActionCard)->BackToOrigin();
    if (engine->get_CounterAttack())
        cutIns->StopCounterAttack();
    if (engine->CounterByAttackSteal)
        cutIns->StopCounterAttack();
    // Success of either kind counts as won. It tells which cut-in has to be stopped and, further
    // down, whether a goal is already decided or still needs a shot.
    const bool won = engine->AttackSuccess || engine->DefenseSuccess;
    if (won)
        cutIns->StopAttackDefense();

    User* attacker = A->m_Owner.Get();
    if (engine->IsGoal(T.Get()))
    {
        engine->set_LineWinner(attacker);
        // After a won duel the loser is the attacker's opponent, asked from the match; otherwise
        // it is the owner of the target card. Winner and loser must be set first, as the two goal
        // users below are copied from them.
        engine->set_LineLoser(won ? engine->GetEnemyUser(attacker) : T->m_Owner.Get());
        engine->GoalInUser = engine->get_LineWinner();
        engine->GoalKeepUser = engine->get_LineLoser();
        engine->GoalInCard = A->m_CardInfo.Get();
        if (won)
        {
            int32_t rarity = 0;
            uint8_t type = 0;
            int32_t id = 0;
            BattlePlayManager::SetGoalReward(attacker, rarity, type, id);
            // The goal state must be current before GetCurState is cast, and it is given its
            // reward before the scene changes to the goal state.
            cutIns->ChangeSWFState(eBATTLESWFSTATE::SWF_GOAL);
            brask::Ref<BattleSWFState_Goal>(static_cast<BattleSWFState_Goal*>(cutIns->GetCurState()))
                ->SetGoal(rarity, type, id);
            Scene()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_GOAL);
        }
        else
            Scene()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_SHOOT);
        return;
    }
    if (engine->IsLineMove(T.Get()))
    {
        // After a counter, a target whose eSkillEffPos differs from the striker's is moved back
        // from its line push before the line move begins.
        if (engine->get_CounterAttack() && T->m_CardInfo->eSkillEffPos != A->m_CardInfo->eSkillEffPos)
            T->BackToOriginLinePush();
        engine->CounterByStealForLineMove = false;
        engine->set_LineWinner(attacker);
        engine->set_LineLoser(T->m_Owner.Get());
        cards->SetLinePushCard(A.Get());
        Scene()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_LINEMOVE);
        return;
    }
    brask::Ref<BattleCard> acting = cards->m_BattleActionCard;
    // A line-push card ends its action by passing the ball on, but not after a counter-attack. The
    // cards stay where they are during the flight; EndActionLinePushCardPass finishes the action,
    // so this branch must not zoom out itself.
    if (!engine->get_CounterAttack() && acting->get_gameObject()->GetComponent<BattleLinePushComponent>() != nullptr)
    {
        BattleCard* receiver = cards->GetBallPassLinePushCardAfterActionCard(acting.Get());
        engine->set_PassReceiveCard(receiver);
        cards->SetBallMove(acting.Get(), receiver,
                           acting->KeptDelegate<zunda::UITweener::OnFinished>("EndBallMoveCardToCardByPass"),
                           m_KeptDelegates.Of<System::Action>(this, "EndActionLinePushCardPass"));
        return;
    }
    acting->BackToOrigin();
    cards->TargetListBackToOrigin();
    cards->MoveOutCardsBackToOrigin();
    ZoomOutAndRestart();
}

// Does the same clean-up as the end of EndAttackMovieClip, delayed until the ball has arrived, and
// adds the change of ball owner.
void BattlePanelManager::EndActionLinePushCardPass()
{
    CardPanelManager* cards = Cards();
    brask::Ref<BattleCard>(cards->m_BattleActionCard)->BackToOrigin();
    cards->TargetListBackToOrigin();
    cards->MoveOutCardsBackToOrigin();
    BattlePlayManager* engine = Engine();
    // The receiver is read here and cleared on the next line; in the other order the ball would be
    // given to no card.
    engine->SetBallOwner(engine->get_PassReceiveCard());
    engine->set_PassReceiveCard(nullptr);
    ZoomOutAndRestart();
}

void BattlePanelManager::EndGreat()
{
    CutIns()->StopBattleCompeteGreat();
}

// ---- Displays

void BattlePanelManager::Initialize()
{
    for (int32_t i = 0; i < m_transform->get_childCount(); ++i)
        SetActive(m_transform->GetChild(i)->get_gameObject(), false);
    SetActive(RequiredChild(m_transform.Get(), "FightEffect"), true);
    SetActive(RequiredChild(m_transform.Get(), "ShootEffect"), true);
    // The finish handlers are attached once here. ShowFightEffect merely restarts the animations
    // and depends on these handlers to hide the groups again.
    ComponentOn<UISpriteAnimationInstant>(RequiredChild(m_ParentFightBackEffect.Get(), "SprAnimEffect"))
        ->set_OnFinished(m_KeptDelegates.Of<System::Action>(this, "BackSprAnimEndAction"));
    ComponentOn<UISpriteAnimationInstant>(RequiredChild(m_ParentFightFrontEffect.Get(), "SprAnimEffect"))
        ->set_OnFinished(m_KeptDelegates.Of<System::Action>(this, "FrontSprAnimEndAction"));
    SetActive(m_ActiveSkillInfo.Get(), true);
    m_ShootEffectPos = Vector3(0.0f, 0.0f, 0.0f);
}

void BattlePanelManager::BGFadeOut()
{
    SetActive(m_BackBG.Get(), true);
    ComponentOn<CFadeInOut>(m_BackBG.Get())->PlayFadeOut();
}

void BattlePanelManager::BGFadeIn()
{
    SetActive(m_BackBG.Get(), true);
    brask::Ref<CFadeInOut> fade = ComponentOn<CFadeInOut>(m_BackBG.Get());
    fade->PlayFadeIn();
    // Cleared after PlayFadeIn, so that a finish handler left on the tween, or set by that call,
    // does not fire when the fade ends.
    brask::Ref<zunda::TweenAlpha>(fade->FadeIn)->onFinished = nullptr;
}

void BattlePanelManager::BGHide()
{
    SetActive(m_BackBG.Get(), false);
}

void BattlePanelManager::BGShow()
{
    SetActive(m_BackBG.Get(), true);
    // A fade may have left the sprite partly or fully transparent, so showing the background at
    // once also needs its alpha put back to full.
    brask::Ref<zunda::UISprite>(ComponentOn<zunda::UISprite>(m_BackBG.Get()))->set_alpha(1.0f);
}

void BattlePanelManager::EnableZoomEffect(bool bEnable)
{
    SetActive(m_ZoomEffect.Get(), bEnable);
}

void BattlePanelManager::ShowActiveSkillInfo(bool bShow, Card* CardInfo)
{
    brask::Ref<CBattleActiveSkillInfo>(m_ActiveSkillInfo)->SetShow(bShow, CardInfo);
}

void BattlePanelManager::ShowGKInfo()
{
    SetActive(m_BattleGKInfo.Get(), true);
}

void BattlePanelManager::SetGKInfo(Card* CardInfo)
{
    brask::Ref<CBattleGKInfo>(m_BattleGKInfo)->SetGKInfo(CardInfo);
}

void BattlePanelManager::CloseGKInfo()
{
    brask::Ref<CBattleGKInfo>(m_BattleGKInfo)->CloseGKInfo();
}

// The back and front groups start together but end separately: each animation's own handler hides
// its own group, so they may differ in length.
void BattlePanelManager::ShowFightEffect()
{
    for (Transform* group : {m_ParentFightBackEffect.Get(), m_ParentFightFrontEffect.Get()})
    {
        SetActive(group, true);
        ComponentOn<UISpriteAnimationInstant>(RequiredChild(group, "SprAnimEffect"))->Reset();
    }
}

void BattlePanelManager::BackSprAnimEndAction()
{
    SetActive(m_ParentFightBackEffect.Get(), false);
}

void BattlePanelManager::FrontSprAnimEndAction()
{
    SetActive(m_ParentFightFrontEffect.Get(), false);
}

brask::String* BattlePanelManager::GetAttackEffectName(eChElement element)
{
    switch (element)
    {
        case eChElement::fire: return brask::String::New("EF_atk_wave_red");
        case eChElement::electric: return brask::String::New("EF_atk_wave_blue");
        case eChElement::wind: return brask::String::New("EF_atk_wave_green");
        case eChElement::light: return brask::String::New("EF_atk_wave_yellow");
        case eChElement::darkness: return brask::String::New("EF_atk_wave_violet");
        default: return brask::String::New("");
    }
}

// Puts the ball beside the shooter. For a player's card at y = -200 the position is (70, -300, 0);
// for a rival's at y = 150 it is (60, 70, 0). The alpha is set to full each time because
// HideShootBall ends a goal with an alpha tween on the ball.
int32_t BattlePanelManager::PlaceShootBall(BattleCard* ShootCard, float y)
{
    SetActive(m_ParentBallShootBall.Get(), true);
    ComponentOn<zunda::UISprite>(RequiredChild(m_ParentBallShootBall.Get(), "SprBall"))->set_alpha(1.0f);
    const int32_t row = steps::IsUserCard(ShootCard) ? 0 : 1;
    brask::Ref<Transform>(m_ParentBallShoot)
        ->set_localPosition(Vector3(ar_ShootStartPos[row][0], y + ar_ShootStartPos[row][1], 0.0f));
    return row;
}

void BattlePanelManager::ShowPrepareShootBall(BattleCard* ShootCard)
{
    PlaceShootBall(ShootCard, brask::Ref<BattleCard>(ShootCard)->get_transform()->get_localPosition().y);
}

// Two nodes move at once: the outer group flies to the goal while the ball inside it changes size.
// EndBallMove is tied to the flight, not to the scaling.
void BattlePanelManager::SetShootBallMove(BattleCard* ShootCard, Vector3 ShootBeforePos, OnFinished* EndBallMove)
{
    const int32_t row = PlaceShootBall(ShootCard, ShootBeforePos.y);
    BattlePlayManager* engine = Engine();
    User* shooter = OwnerOf(ShootCard);
    Transform* group = m_ParentBallShoot.Get();
    // Read after PlaceShootBall, which has just moved the group; read earlier, the flight would
    // start from where the last shot ended.
    const Vector3 from = group->get_localPosition();
    // The shot ends at x = 0, at the height the card manager gives for the opponent's side, and
    // keeps its depth.
    const Vector3 target(0.0f, Cards()->GetTargetPosY(engine->GetEnemyUser(shooter)), from.z);
    brask::Ref<zunda::TweenPosition> flight = ComponentOn<zunda::TweenPosition>(group);
    flight->from = from;
    flight->to = target;
    steps::PlayFromStart(flight.Get());
    flight->onFinished = EndBallMove;
    brask::Ref<zunda::TweenScale> scale = ComponentOn<zunda::TweenScale>(m_ParentBallShootBall.Get());
    // The player's shot goes away from the viewer (it shrinks), the rival's comes nearer.
    const float near = ar_BallScale[0];
    const float far = ar_BallScale[1];
    // With the scales set in Ctor, the player's ball goes from 1.0 to 0.8 and the rival's from 0.8
    // to 1.0.
    scale->from = row == 0 ? Vector3(near, near, 1.0f) : Vector3(far, far, 1.0f);
    scale->to = row == 0 ? Vector3(far, far, 1.0f) : Vector3(near, near, 1.0f);
    steps::PlayFromStart(scale.Get());
    // Stored for ShowShootResult, which runs after the flight. A ball ending at y = 250 gives a
    // result at y = 270. Until a shot has been started, Initialize's zero position applies.
    m_ShootEffectPos = target + Vector3(0.0f, c_fShootResultLift, 0.0f);
    brask::Ref<CBallShootEffect>(m_BallShootEffect)->PlayBallShootEffect(shooter);
}

// Shared by both outcomes, which differ in the node shown and in whether the pop-up effect is
// moved along. Hiding the other node clears what an earlier shot may have left on screen.
void BattlePanelManager::ShowShootResult(Transform* shown, Transform* hidden, bool moveEffect,
                                         System::Action* EndSprAnim)
{
    SetActive(shown, true);
    SetActive(hidden, false);
    shown->set_localPosition(m_ShootEffectPos);
    if (moveEffect)
        brask::Ref<Transform>(m_ParentShootSuccessEffect)->set_localPosition(m_ShootEffectPos);
    BattlePlayManager* engine = Engine();
    // The keeper is found as the opponent of the ball's present holder, so the shooter must still
    // own the ball when the result is shown. Without a keeper card the normal scale is used.
    BattleCard* keeper = Cards()->GetGKBattleCard(engine->GetEnemyUser(OwnerOf(engine->get_BallOwnCard())));
    float scale = c_fNormalShootScale;
    // An active keeper guard enlarges the result from 2 to 3. The flag is read before
    // InitGoalKeeperGuard is called on the keeper.
    if (keeper != nullptr && keeper->m_GoalKeeperGuard)
    {
        scale = c_fKeeperGuardShootScale;
        keeper->InitGoalKeeperGuard();
    }
    shown->set_localScale(Vector3(scale, scale, 1.0f));
    brask::Ref<UISpriteAnimationInstant> anim =
        ComponentOn<UISpriteAnimationInstant>(RequiredChild(shown, "SprAnimEffect"));
    anim->Reset();
    // Set on each showing, so this shot's action replaces the one from the shot before.
    anim->set_OnFinished(EndSprAnim);
}

void BattlePanelManager::ShowShootSuccess(System::Action* EndSprAnim)
{
    ShowShootResult(m_ParentShootSuccess.Get(), m_ParentShootFail.Get(), true, EndSprAnim);
}

void BattlePanelManager::ShowShootFail(System::Action* EndSprAnim)
{
    ShowShootResult(m_ParentShootFail.Get(), m_ParentShootSuccess.Get(), false, EndSprAnim);
}

// Does not place the effect itself: ShowShootSuccess has to run first, because it moves this node
// to the result's position.
void BattlePanelManager::ShowSootSuccessEffect()
{
    SetActive(m_ParentShootSuccessEffect.Get(), true);
    brask::Ref<zunda::TweenScale> pop = ComponentOn<zunda::TweenScale>(m_ParentShootSuccessEffect.Get());
    steps::PlayFromStart(pop.Get());
    pop->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndShootSuccessEffect");
}

void BattlePanelManager::EndShootSuccessEffect(zunda::UITweener* tween)
{
    SetActive(brask::Ref<zunda::UITweener>(tween)->get_gameObject(), false);
}

// After a goal the ball fades by its alpha tween and its node stays active; otherwise it vanishes
// at once. PlaceShootBall makes either state visible again.
void BattlePanelManager::HideShootBall(bool bGoal)
{
    if (bGoal)
        steps::PlayFromStart(ComponentOn<zunda::TweenAlpha>(m_ParentBallShootBall.Get()));
    else
        SetActive(m_ParentBallShootBall.Get(), false);
}

void BattlePanelManager::ShowMiniMap(bool bShow, eBATTLEPLAY_POSITION eUserCurPosition,
                                     eBATTLEPLAY_POSITION eUserPrevPosition)
{
    // Both positions are stored before the slide, because the move between lines is drawn later,
    // when EndShowMove calls MinimapPositionMove.
    m_UserPrevPosition = eUserPrevPosition;
    m_UserMovePosition = eUserCurPosition;
    brask::Ref<zunda::TweenPosition> slide = ComponentOn<zunda::TweenPosition>(m_ParentMinimap.Get());
    if (bShow)
    {
        SetActive(m_ParentMinimap.Get(), true);
        slide->Play(true);
        slide->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndShowMove");
        Transform* clip = RequiredChild(m_ParentMinimap.Get(), "ClipMap");
        // Both frames stay hidden while the map slides in; the right one is shown once the slide
        // is over.
        SetActive(RequiredChild(clip, "FrameUser"), false);
        SetActive(RequiredChild(clip, "FrameRival"), false);
    }
    else
    {
        // Hiding plays the same tween backwards, so its finish handler is exchanged as well. The
        // handler from the showing would otherwise start the line move again instead of switching
        // the map off.
        slide->Play(false);
        slide->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndUnShowMove");
    }
}

void BattlePanelManager::EndShowMove(zunda::UITweener* /*tween*/)
{
    MinimapPositionMove();
}

// Moves the visible section of the map and the winning side's frame together from the previous
// line to the new one. The line winner must be set in the match beforehand, as it decides which
// frame appears.
void BattlePanelManager::MinimapPositionMove()
{
    const auto line = [](eBATTLEPLAY_POSITION p) {
        const int32_t i = static_cast<int32_t>(p);
        // Positions 0 to 2 index the three heights; others raise an exception. Both lookups come
        // before the map is touched, so a bad position leaves the display as it was.
        if (i < 0 || i > 2)
            brask::RaiseByName("System", "IndexOutOfRangeException", "Index was outside the bounds of the array.");
        return static_cast<size_t>(i);
    };
    const float moveY = ar_MinimapPosY[line(m_UserMovePosition)];
    const float prevY = ar_MinimapPosY[line(m_UserPrevPosition)];
    Transform* clip = RequiredChild(m_ParentMinimap.Get(), "ClipMap");
    brask::Ref<zunda::UIPanel> panel = ComponentOn<zunda::UIPanel>(clip);
    const KestoEngine::Vector4 range = panel->get_clipRange();
    brask::Ref<CPanelClippingMove> clipMove = ComponentOn<CPanelClippingMove>(clip);
    clipMove->set_enabled(true);
    // Only the second value of the clip range changes, so the section moves vertically and keeps
    // its other three values.
    clipMove->SetPosition(KestoEngine::Vector4(range.x, moveY, range.z, range.w));
    Transform* user = RequiredChild(clip, "FrameUser");
    Transform* rival = RequiredChild(clip, "FrameRival");
    SetActive(user, false);
    SetActive(rival, false);
    Transform* frame = steps::IsUserSide(Engine()->get_LineWinner()) ? user : rival;
    SetActive(frame, true);
    // The frame is put on the old line first so that its slide starts there. Going from position 0
    // to 1, it starts at (485, -70) and reaches (485, -150) in half a second.
    frame->set_localPosition(Vector3(m_fMinimapPosX, prevY, 0.0f));
    zunda::TweenPosition::Begin(frame->get_gameObject(), c_fMinimapMoveTime, Vector3(m_fMinimapPosX, moveY, 0.0f));
}

void BattlePanelManager::EndUnShowMove(zunda::UITweener* /*tween*/)
{
    SetActive(m_ParentMinimap.Get(), false);
}

// Switches the map off at once, without the backward slide that ShowMiniMap(false, ...) plays.
void BattlePanelManager::HideMinimap()
{
    SetActive(m_ParentMinimap.Get(), false);
}

void BattlePanelManager::ShowTimeOver()
{
    SetActive(m_ParentTimeOver.Get(), true);
}

void BattlePanelManager::Register(brask::ClassBuilder<BattlePanelManager>& c)
{
    using Self = BattlePanelManager;
    // Binds names to members by string. The private helpers, the static GetAttackEffectName and
    // the ar_ arrays are not listed, so they cannot be found through these names. The callbacks
    // named in Ctor are all listed here under the same spelling.
    c.Name("", "BattlePanelManager")
        .Constructor(&Self::Ctor)
        .Field("m_transform", &Self::m_transform)
        .Field("m_BackBG", &Self::m_BackBG)
        .Field("m_ActionList", &Self::m_ActionList)
        .Field("m_TargetEffect", &Self::m_TargetEffect)
        .Field("m_ZoomEffect", &Self::m_ZoomEffect)
        .Field("m_SprAnimInstant", &Self::m_SprAnimInstant)
        .Field("m_AttackCard", &Self::m_AttackCard)
        .Field("m_TargetCard", &Self::m_TargetCard)
        .Field("m_ParentFightBackEffect", &Self::m_ParentFightBackEffect)
        .Field("m_ParentFightFrontEffect", &Self::m_ParentFightFrontEffect)
        .Field("m_ParentMinimap", &Self::m_ParentMinimap)
        .Field("m_UserPrevPosition", &Self::m_UserPrevPosition)
        .Field("m_UserMovePosition", &Self::m_UserMovePosition)
        .Field("m_fMinimapPosX", &Self::m_fMinimapPosX)
        .Field("m_ParentBallShoot", &Self::m_ParentBallShoot)
        .Field("m_ParentBallShootBall", &Self::m_ParentBallShootBall)
        .Field("m_ParentShootSuccess", &Self::m_ParentShootSuccess)
        .Field("m_ParentShootSuccessEffect", &Self::m_ParentShootSuccessEffect)
        .Field("m_ParentShootFail", &Self::m_ParentShootFail)
        .Field("m_ParentTimeOver", &Self::m_ParentTimeOver)
        .Field("m_BattleGKInfo", &Self::m_BattleGKInfo)
        .Field("m_BallShootEffect", &Self::m_BallShootEffect)
        .Field("m_ActiveSkillInfo", &Self::m_ActiveSkillInfo)
        .Field("m_ShootEffectPos", &Self::m_ShootEffectPos)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Initialize", &Self::Initialize)
        .Method("SetAttackAndTargetLeader", &Self::SetAttackAndTargetLeader)
        .Method("SetAttackCardByShoot", &Self::SetAttackCardByShoot)
        .Method("ShowNormalAttack", &Self::ShowNormalAttack)
        .Method("ShowSpecialAttackDefense", &Self::ShowSpecialAttackDefense)
        .Method("ShowSpecialCounterAttack", &Self::ShowSpecialCounterAttack)
        .Method("ShowSpeicalCounterByAttackSteal", &Self::ShowSpeicalCounterByAttackSteal)
        .Method("EndMoveCommandBGAttackDefense", &Self::EndMoveCommandBGAttackDefense)
        .Method("EndMoveCommandBGCounterAttack", &Self::EndMoveCommandBGCounterAttack)
        .Method("EndAttackMovieClip", &Self::EndAttackMovieClip)
        .Method("EndActionLinePushCardPass", &Self::EndActionLinePushCardPass)
        .Method("EndGreat", &Self::EndGreat)
        .Method("BGFadeOut", &Self::BGFadeOut)
        .Method("BGFadeIn", &Self::BGFadeIn)
        .Method("BGHide", &Self::BGHide)
        .Method("BGShow", &Self::BGShow)
        .Method("EnableZoomEffect", &Self::EnableZoomEffect)
        .Method("ShowActiveSkillInfo", &Self::ShowActiveSkillInfo)
        .Method("ShowGKInfo", &Self::ShowGKInfo)
        .Method("SetGKInfo", &Self::SetGKInfo)
        .Method("CloseGKInfo", &Self::CloseGKInfo)
        .Method("ShowFightEffect", &Self::ShowFightEffect)
        .Method("BackSprAnimEndAction", &Self::BackSprAnimEndAction)
        .Method("FrontSprAnimEndAction", &Self::FrontSprAnimEndAction)
        .Method("ShowPrepareShootBall", &Self::ShowPrepareShootBall)
        .Method("SetShootBallMove", &Self::SetShootBallMove)
        .Method("ShowShootSuccess", &Self::ShowShootSuccess)
        .Method("ShowShootFail", &Self::ShowShootFail)
        .Method("ShowSootSuccessEffect", &Self::ShowSootSuccessEffect)
        .Method("EndShootSuccessEffect", &Self::EndShootSuccessEffect)
        .Method("HideShootBall", &Self::HideShootBall)
        .Method("ShowMiniMap", &Self::ShowMiniMap)
        .Method("EndShowMove", &Self::EndShowMove)
        .Method("MinimapPositionMove", &Self::MinimapPositionMove)
        .Method("EndUnShowMove", &Self::EndUnShowMove)
        .Method("HideMinimap", &Self::HideMinimap)
        .Method("ShowTimeOver", &Self::ShowTimeOver);
}
} // namespace game
