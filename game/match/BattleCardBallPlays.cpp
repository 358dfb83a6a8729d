// BattleCard: the ball's moves from the card's side. The pass a skill plays and the end of every
// pass, the kick-off pass, the keeper's long pass, the shot and the middle shot with their damage to
// the defending line and whether the keeper is beaten, the card moves that frame them, and the
// keeper's active guard.
#include <vector>

#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/CActiveGoalKeeperGuard.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/UIValues.h" // KeptName
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattleCard.h"
#include "game/match/BattleCardPlaySteps.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/User.h"
#include "game/match/states/BattleState_Intro.h"
#include "game/player/InvenCard.h"
#include "game/skills/BattleSkillManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenRotation.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonMessage.h"

namespace game
{
using namespace cardplay;

namespace
{
// The handler is found by its name as a string, so renaming a method such as EndBallPass means
// changing the string at the call too; the compiler does not tie the two together.
System::Action* ActionOf(BattleCard* view, const char* method)
{
    return view->KeptDelegate(method);
}

// Null is ruled out first: while no user player is set, a null side would otherwise compare equal
// to it and count as the player's.
bool IsUserSide(User* side)
{
    return side != nullptr && side == BattleInfo::get_Instance()->get_UserPlayer();
}

// The end every ball move shares: no action, the gauge revised and redrawn, a pending
// one-more-action consumed; a pass or a shot also drops the pass's attack bonus at the next rest.
void EndAction(BattleCard* view, bool dropPassBonus)
{
    Card* card = view->m_CardInfo.Get();
    if (dropPassBonus)
    {
        // The first flag only asks for the reset, so the bonus itself is not touched here. The
        // kick-off and the long pass send false and leave both flags as they are.
        card->MustInitIncATKByPass = true;
        card->IncATKBySkillPass = false;
    }
    card->ActionStatus = ACTIONSTATUS::NONE;
    card->RevisionATB();
    view->UpdateATB();
    view->BaseCommandClickEnd();
}

// A move of the view's object by (dx, dy) from where it stands.
zunda::TweenPosition* MoveBy(BattleCard* view, float duration, float dx, float dy)
{
    // The goal is worked out from the local position at the moment of the call. A call made while
    // an earlier move is still running therefore starts from a point midway and ends somewhere
    // else than planned.
    const KestoEngine::Vector3 at = view->get_transform()->get_localPosition();
    zunda::TweenPosition* move =
        zunda::TweenPosition::Begin(view->get_gameObject(), duration, KestoEngine::Vector3(at.x + dx, at.y + dy, at.z));
    move->method = zunda::UITweener::Method::EaseInOut;
    return move;
}

// Scale and angle are end values, not offsets as in MoveBy, so repeating a call gives the same
// result. The two tweens run side by side on one object over the same time.
void ScaleAndTurn(BattleCard* view, float duration, KestoEngine::Vector3 scale, float degrees)
{
    zunda::TweenScale* grow = zunda::TweenScale::Begin(view->get_gameObject(), duration, scale);
    grow->method = zunda::UITweener::Method::EaseInOut;
    zunda::TweenRotation* turn = zunda::TweenRotation::Begin(view->get_gameObject(), duration,
                                                             KestoEngine::Quaternion::Euler(0.0f, 0.0f, degrees));
    turn->method = zunda::UITweener::Method::EaseInOut;
}

// 0 for the player's side, 1 for the rival's.
int SideRow(BattleCard* view)
{
    // The result picks the row of the ar_LongPass tables. A view without an owner lands in row 1,
    // because IsUserSide answers false for null.
    return IsUserSide(view->m_Owner.Get()) ? 0 : 1;
}

// The side's formation keeper is down or blacked out.
bool KeeperDown(User* side)
{
    // A side with no keeper card in its formation gives false here; for a shot, that case alone
    // does not make the goal.
    Card* gk = brask::Ref<User>(side)->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0);
    return gk != nullptr && (gk->IsDie() || gk->IsBlackOut());
}
} // namespace

// ---- Passes

void BattleCard::AutoPlayPassBtnClick(BattleCard* ReceiveCard)
{
    // 1.
    Log("AutoPlayPassBtnClick");
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    brask::Ref<BattleCard> receiver = ReceiveCard;
    // ReceiveCard may be null, in which case the panel picks the target. From here on the receiver
    // is used without a check, so one of the two must yield a view.
    if (receiver == nullptr)
        receiver = panel->GetValidActivePassSkillTargetCard(m_Owner.Get(), this);
    // 2.
    Card* P = m_CardInfo.Get();
    P->ActionStatus = ACTIONSTATUS::PASS;
    brask::Ref<User> side = m_Owner.Get();
    // Each pass played through here raises the side's BattleVorns by the same fixed step, whoever
    // receives it; the kick-off pass does not.
    side->set_BattleVorns(side->get_BattleVorns() + BattlePlayManager::c_nIncVornsByPass);
    // 3.
    Fire(P, eSKCONDITION::SK_Con_Pass, true);
    // The pass condition also advances active effects that are limited by count, while the
    // at-action condition is fired without that, so one pass is not counted twice through this
    // pair of calls.
    Fire(P, eSKCONDITION::SK_Con_AtAction, false);
    // 4.
    brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->set_PassReceiveCard(receiver.Get());
    // The receiver has just been recorded on the engine because the two end handlers take no
    // receiver of their own: both read it back from there.
    Card* gets = receiver->m_CardInfo.Get();
    gets->IncATKBySkillPass = true;
    // 5, 6.
    panel->SetBallMove(this, receiver.Get(), KeptDelegate<zunda::UITweener::OnFinished>("EndBallMoveCardToCardByPass"),
                       ActionOf(this, "EndBallPass"));
    // EndBallPass hands this value to ShowPassEffect, so it has to be on the receiver's card
    // before the ball arrives.
    gets->IncATKByPass = PassBonusOf(P, gets);
    // 7, 8.
    P->set_Point(BattlePlayManager::GetPassPoint(P->get_PASS()));
    // The action closes at once, while the ball is still on its way; what the receiver gains waits
    // for EndBallPass. The passer's own pass bonus is marked for dropping, not the receiver's.
    EndAction(this, true);
}

// The passer recoils 20 units away from the receiver. With the passer at x = 100 and the receiver
// at x = 300, toTheRight is true and the offset is -20. Sides are compared in world positions, but
// the step is taken in local ones.
void BattleCard::BallPassMove(zunda::UITweener::OnFinished* EndBallPassMove, BattleCard* ReceiveCard)
{
    const bool toTheRight =
        brask::Ref<BattleCard>(ReceiveCard)->get_transform()->get_position().x > get_transform()->get_position().x;
    MoveBy(this, 0.1f, toTheRight ? -20.0f : 20.0f, 0.0f)->onFinished = EndBallPassMove;
}

// The receiver is pushed along the ball's flight. With the passer at x = 100 and this card at x =
// 300, fromTheRight is false and the card moves by +20, away from the passer.
void BattleCard::SetReceiveBall(BattleCard* PassCard, zunda::UITweener::OnFinished* EndReceiveCardBounce)
{
    const bool fromTheRight =
        brask::Ref<BattleCard>(PassCard)->get_transform()->get_position().x > get_transform()->get_position().x;
    MoveBy(this, 0.1f, fromTheRight ? -20.0f : 20.0f, 0.0f)->onFinished = EndReceiveCardBounce;
}

// The ball's owner stands for the passer here, so this has to run before EndBallPass, which gives
// the ball to the receiver and clears the recorded receiver that is read without a null check.
void BattleCard::EndBallMoveCardToCardByPass(zunda::UITweener* /*tween*/)
{
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    brask::Ref<BattleCard> receiver = engine->m_PassReceiveCard.Get();
    // The bounce's end handler is bound to the receiver's view, not to this one, as it is the
    // receiver that moves.
    receiver->SetReceiveBall(engine->get_BallOwnCard(),
                             receiver->KeptDelegate<zunda::UITweener::OnFinished>("EndReceiveCardBounce"));
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlaySound(uivalues::KeptName("snd_match_pass_part2"), true);
}

void BattleCard::EndReceiveCardBounce(zunda::UITweener* tween)
{
    // The view is taken from the object the tween ran on, so the depth is put back on the card
    // that bounced whichever view the handler is bound to.
    brask::Ref<BattleCard> view = brask::Ref<zunda::UITweener>(tween)->get_gameObject()->GetComponent<BattleCard>();
    view->BackToOriginActionDepthZ();
    brask::Ref<CardPanelManager>(CardPanelManager::get_Instance())->PlayBallMovePutGround();
}

void BattleCard::EndBallPass()
{
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    // 1. Without a recorded receiver, the view of the card the pass was for.
    brask::Ref<BattleCard> receiver = engine->m_PassReceiveCard.Get();
    if (receiver == nullptr)
        receiver = panel->FindBattleCard(engine->PassReceiveCardCheck.Get());
    // 2.
    Card* gets = receiver->m_CardInfo.Get();
    // One value is read once and used for both the gauge and the effect, so the number shown is
    // the number added. The gauge goes up before the action order is rebuilt below.
    const int32_t gauge = engine->GetIncAGByPass();
    gets->IncATBByPass(gauge);
    receiver->ShowPassEffect(gauge, gets->IncATKByPass);
    receiver->UpdateATB();
    // 3.
    engine->SetBallOwner(receiver.Get());
    // 4. The receiver goes first among equals in the new order.
    gets->Priority += 1;
    // The raise lasts only for this call. A card of priority 3 sorts as 4 and is 3 again on the
    // next line; without the restore, every pass received would lift the card for good.
    panel->SetActionOrderList();
    gets->Priority -= 1;
    // 5.
    engine->set_PassReceiveCard(nullptr);
    // The gauges start again last, when the owner, the order and the cleared receiver are settled.
    // Starting them sooner would let play go on with the passer still holding the ball.
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())->ReStartATB(nullptr);
}

void BattleCard::KickOffPassBtnClick()
{
    // 1.
    Log("KickOffPassBtnClick");
    BaseCommandClick();
    m_CardInfo->ActionStatus = ACTIONSTATUS::PASS;
    // 2.
    brask::Ref<BattleSceneManager> scene = BattleSceneManager::get_Instance();
    // The scene object may carry no intro state; the kick-off then goes on without the pause.
    if (BattleState_Intro* intro = scene->GetComponent<BattleState_Intro>())
        intro->PlayPauseKickOff();
    // 3.
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    // The holder and its side are read before SetBallOwnerByKickOffPass is called, since the
    // background and the hidden card below must concern the card that kicks off.
    brask::Ref<BattleCard> holder = engine->get_BallOwnCard();
    User* side = holder->m_Owner.Get();
    brask::Ref<BattleCard> center = panel->GetBattleCard(side, eDETAILPOS::CENTER);
    // The gauge gain goes to the centre card of the holder's side at once, without waiting for a
    // ball move. No pass skills are fired and no points are set on this path.
    center->m_CardInfo->IncATBByPass(engine->GetIncAGByPass());
    center->UpdateATB();
    // 4.
    brask::Ref<BackBarPanelManager>(BackBarPanelManager::get_Instance())
        ->EnableCommandBG(side, false, RawOf(holder->m_CardInfo->data),
                          KeptDelegate<zunda::UITweener::OnFinished>("EndKickOff"));
    panel->HideKickOffCard(holder.Get());
    engine->SetBallOwnerByKickOffPass();
    // 5.
    EndAction(this, false);
}

// The second link of the kick-off chain: the command background's tween ends here, the zoom out
// starts, and its end leads to EndKickOffZoomOut.
void BattleCard::EndKickOff(zunda::UITweener* /*tween*/)
{
    brask::Ref<BackBarPanelManager>(BackBarPanelManager::get_Instance())->HideCommandCardTexture();
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
        ->NormalZoomOut(KeptDelegate<zunda::UITweener::OnFinished>("EndKickOffZoomOut"));
}

// The battle enters STATE_START only from here, after the zoom has finished, so a chain broken at
// an earlier link would leave the kick-off unfinished.
void BattleCard::EndKickOffZoomOut(zunda::UITweener* /*tween*/)
{
    brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())->EnableZoomEffect(false);
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
        ->ChangeBattleState(eSTATE_BATTLESCENE::STATE_START);
}

// ---- Long pass

bool BattleCard::VaildLongPass()
{
    BattleCard* holder = brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->get_BallOwnCard();
    // Without the owner check, a holder and a keeper that both lack an owner would compare equal
    // below and pass as the same side.
    if (holder == nullptr || m_Owner.Get() == nullptr)
        return false;
    // The holder need not be this keeper; it is enough that the ball is with the same side. The
    // side's current line must also be other than the forward one.
    return holder->m_Owner.Get() == m_Owner.Get() && m_bIsGK &&
           m_Owner->m_CurrentPosition != eBATTLEPLAY_POSITION::POS_FW;
}

void BattleCard::AutoPlayLongPassBtnClick()
{
    // 1.
    Log("AutoPlayLongPassBtnClick");
    // The command panel may not exist, and the pass goes on without it.
    if (CommandPanelManager* commands = CommandPanelManager::get_Instance())
        commands->HideCommand();
    Card* K = m_CardInfo.Get();
    K->ActionStatus = ACTIONSTATUS::LONGPASS;
    brask::Ref<BackBarPanelManager>(BackBarPanelManager::get_Instance())->DisableAllCommandBG();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    panel->InitAttackCardCriticalATK();
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    // SetLongPass comes before the skill step because that step reads the long pass's receiver
    // from the engine.
    engine->SetLongPass();
    // 2.
    brask::Ref<BattleSkillManager> skills = BattleSkillManager::get_Instance();
    Skill* skill = RawOf(K->data)->get_ActiveSkill();
    // A skill aimed at the long pass's receiver is given its one target by list; any other skill
    // goes through the general call with no list.
    if (BattleSkillManager::IsTargetSkill(skill, eSKTARGET::SK_Tar_ActiveLongPass))
    {
        // The receiver's card: its line is not on the field yet, so it has no view to go through.
        BattleSkillManager::CardList* list = BattleSkillManager::CardList::New();
        list->Add(engine->LongPassReceiveCard.Get());
        skills->CreateBattleActiveSkillTarget(this, skill, m_Owner.Get(), list);
    }
    else
        skills->CreateBattleActiveSkill(this, skill, m_Owner.Get());
    // 3.
    Fire(K, eSKCONDITION::SK_Con_Pass, true);
    Fire(K, eSKCONDITION::SK_Con_AtAction, false);
    // 4, 5.
    SetLongPassMove(panel->KeptEnd("EndLongPassMove"));
    // False keeps the keeper's pass bonus flags as they are. The action ends here although the
    // tweens have only begun; the rest hangs on the panel's EndLongPassMove.
    EndAction(this, false);
}

// Undoes SetLongPassMove by subtracting the same row's offsets. As MoveBy counts from the current
// position, the card returns to its place only if the outward move has run to its end.
void BattleCard::SetBackBeforeLongPass()
{
    const int s = SideRow(this);
    EnableBallOwnAnim(false);
    MoveBy(this, c_fBackBeforeLongPassTime, -ar_LongPassPos[s][0], -ar_LongPassPos[s][1]);
    ScaleAndTurn(this, c_fBackBeforeLongPassTime, m_OriginScale, 0.0f);
}

void BattleCard::SetLongPassMove(zunda::UITweener::OnFinished* EndLongPassMove)
{
    const int s = SideRow(this);
    zunda::TweenPosition* move = MoveBy(this, c_fLongPassTime, ar_LongPassPos[s][0], ar_LongPassPos[s][1]);
    // The delay is set outright, so the move starts at once whatever value the tween held before.
    move->delay = 0.0f;
    move->onFinished = EndLongPassMove;
    ScaleAndTurn(this, c_fLongPassTime, KestoEngine::Vector3(ar_LongPassScale[s], ar_LongPassScale[s], 1.0f),
                 ar_LongPassRot[s]);
    EnableBallOwnAnim(false);
    SetBounce(false);
    brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance())->ShowLongPassBall(true, this);
}

void BattleCard::SetLongPassReceiveBall()
{
    // The limited ping-pong style, with its count of 1, keeps the dip from swinging on without
    // end.
    zunda::TweenPosition* dip = MoveBy(this, 0.1f, 0.0f, c_fLongPassBounceY);
    dip->style = zunda::UITweener::Style::PingPongLimitedCount;
    dip->pingPongCount = 1;
}

// ---- Shots

void BattleCard::PlayShootBtnClickBySkill()
{
    // 1.
    Log("PlayShootBtnClickBySkill");
    Card* S = m_CardInfo.Get();
    S->ActionStatus = ACTIONSTATUS::SHOOT;
    Fire(S, eSKCONDITION::SK_Con_Shoot, true);
    // 2. A shot is never countered.
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    // The defending side is worked out from the ball's holder rather than from this card's owner.
    User* enemy = engine->GetEnemyUser(brask::Ref<BattleCard>(engine->get_BallOwnCard())->m_Owner.Get());
    BattleCard* leader = panel->GetTargetListLeaderCard();
    // The counter is settled with the leader as found, possibly null; the keeper is put in its
    // place only afterwards and so takes no part in it.
    engine->SetCounter(this, leader, true);
    // 3. Without a defender in the way the shot goes at the keeper.
    if (leader == nullptr)
        leader = panel->GetGKBattleCard(enemy);
    // 4.
    ExecuteShootSuccess(leader);
    S->ActionStatus = ACTIONSTATUS::NONE;
}

namespace
{
// The shot's damage and outcome on S, shared by the shot and the middle shot: which member of the
// damage family, whose keeper decides and which move follows differ.
void Shoot(BattleCard* S, BattleCard* TargetLeaderCard, bool middle)
{
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    Card* shooter = S->m_CardInfo.Get();
    // 1.
    engine->ShootSuccess = true;
    shooter->ActionStatus = ACTIONSTATUS::SHOOT;
    shooter->RemoveOneMoreAction();
    if (middle)
    {
        // The position is stored before SetShootMove starts, while the card still stands where it
        // shoots from.
        brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
            ->set_MiddleShootCardPos(S->get_transform()->get_localPosition());
        // The keeper has to join the target list before Targets reads it, so that it takes damage
        // and counts in n. Two defenders and the keeper make n = 3, and a power of 900 becomes 300
        // for each.
        S->AddTempGKBattleCard(TargetLeaderCard);
    }
    // 2.
    Fire(shooter, eSKCONDITION::SK_Con_AtAction, false);
    // The passives run before any stat is read for damage, so what they change can still count in
    // this shot.
    S->CreateAboutAttackPassiveSkill();
    // 3. The shooter rolls against each target; no target rolls a counter.
    shooter->set_InflictDamage(0);
    // This must come before the damage loop, which reads the critical flag that the rolls leave on
    // each target's card.
    S->SetCreateCritical(false);
    // 4.
    TargetViews targets;
    Targets(targets);
    const int32_t n = static_cast<int32_t>(targets.size());
    int32_t total = 0;
    bool beaten = false;
    bool logged = false;
    const eChElement mine = ElementOf(shooter);
    for (const brask::Ref<BattleCard>& t : targets)
    {
        Fire(t->m_CardInfo.Get(), eSKCONDITION::SK_Con_AttackedByShoot, false);
        if (middle)
            t->SetMiddleShootDamage(S, t.Get(), n);
        else
            t->SetShootDamage(S, t.Get(), n);
        // The flag limits the element log to one entry per shot, however many targets the
        // shooter's element beats.
        if (!logged && engine->GetResultElement(mine, ElementOf(t->m_CardInfo.Get())) == eRESULT_ELEMENT::WIN)
        {
            brask::Ref<BattleLogManager>(BattleLogManager::get_Instance())
                ->CreateLog(nullptr, S->m_Owner.Get(), eBATTLELOG::LOG_ElementBonus, 0, 0, 0);
            logged = true;
        }
        // The sum starts from the zero set above: targets with 120 and 80 pending give 200.
        // EndActionDecrease later turns this figure into regained HP.
        shooter->set_InflictDamage(shooter->get_InflictDamage() + t->m_Damage);
        total += t->m_Damage;
        // Only a keeper among the targets decides the outcome. Defenders that would fall add to
        // the total but do not make it a goal.
        if (t->m_bIsGK)
            beaten = beaten || t->IsWillDie();
    }
    // 5. A keeper already down, or nobody in the way, cannot stop it.
    User* defending =
        middle ? engine->GetEnemyUser(S->m_Owner.Get()) : brask::Ref<BattleCard>(TargetLeaderCard)->m_Owner.Get();
    // With no targets the loop has not run and beaten is still false, so the open goal needs this
    // case of its own. It settles AttackSuccess and the kind of points alike.
    if (KeeperDown(defending) || n == 0)
        beaten = true;
    // 6, 7.
    engine->AttackSuccess = beaten;
    brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())->SetAttackCardByShoot();
    brask::Ref<BackBarPanelManager>(BackBarPanelManager::get_Instance())->DisableAllCommandBG();
    // 8.
    shooter->set_Point(beaten ? BattlePlayManager::GetGoalPoint(total) : BattlePlayManager::GetShootPoint(total));
    // 9.
    panel->InitAttackCardCriticalATK();
    // The end handler belongs to the panel and differs by kind of shot, so each name here has to
    // match a handler there.
    S->SetShootMove(panel->KeptEnd(middle ? "EndMiddleShootMove" : "EndShootMove"));
    // 10.
    EndAction(S, true);
}
} // namespace

// TargetLeaderCard must not be null, since the plain shot finds the defending side through its
// owner. PlayShootBtnClickBySkill puts the keeper in when there is no leader.
void BattleCard::ExecuteShootSuccess(BattleCard* TargetLeaderCard)
{
    Shoot(this, TargetLeaderCard, false);
}

void BattleCard::MiddleShootBtnClick()
{
    Log("MiddleShootBtnClick");
    BaseCommandClick();
    Card* S = m_CardInfo.Get();
    S->ActionStatus = ACTIONSTATUS::SHOOT;
    Fire(S, eSKCONDITION::SK_Con_Shoot, true);
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    User* enemy = engine->GetEnemyUser(brask::Ref<BattleCard>(engine->get_BallOwnCard())->m_Owner.Get());
    BattleCard* leader = panel->GetTargetListLeaderCard();
    brask::Ref<BattlePanelManager> battlePanel = BattlePanelManager::get_Instance();
    battlePanel->m_AttackCard = this;
    // The panel gets the leader as found, null when no defender is in the way; the fallback to the
    // keeper applies only to the call below.
    battlePanel->m_TargetCard = leader;
    ExecuteMiddleShootSuccess(leader != nullptr ? leader : panel->GetGKBattleCard(enemy));
}

void BattleCard::AutoPlayMiddleShootBtnClick()
{
    Log("AutoPlayMiddleShootBtnClick");
    MiddleShootBtnClick();
}

// Null is accepted here, unlike in the plain shot: the keeper's side and the defending side are
// then worked out from the shooter's owner.
void BattleCard::ExecuteMiddleShootSuccess(BattleCard* TargetLeaderCard)
{
    Shoot(this, TargetLeaderCard, true);
}

void BattleCard::AddTempGKBattleCard(BattleCard* GKTargetLeaderCard)
{
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    User* side = GKTargetLeaderCard == nullptr
                     ? brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->GetEnemyUser(m_Owner.Get())
                     : GKTargetLeaderCard->m_Owner.Get();
    brask::Ref<BattleCard> stand = panel->GetPlayerTempGKBattleCard(side);
    stand->SetCardInfo(brask::Ref<User>(side)->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0), side, false);
    // The keeper goes to the end of the list, behind the defenders, and is added on every call;
    // nothing here checks whether it is in already.
    panel->m_TargetObjectList->Add(stand->get_gameObject());
}

// Returns the tween's goal, so the caller knows where the card will come to rest without waiting
// for the move to end.
KestoEngine::Vector3 BattleCard::SetBackBeforeShoot()
{
    zunda::TweenPosition* back = MoveBy(this, c_fBackBeforeShootTime, -ar_fShootPos[0], -ar_fShootPos[1]);
    ScaleAndTurn(this, c_fBackBeforeShootTime, m_OriginScale, 0.0f);
    return back->to;
}

// One offset, scale and angle serve both sides here, whereas the long pass has a row for each.
// SetBackBeforeShoot takes off the same offset, so a change to one pair of values moves both.
void BattleCard::SetShootMove(zunda::UITweener::OnFinished* EndShootMove)
{
    brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())->ShowPrepareShootBall(this);
    MoveBy(this, c_fShootTime, ar_fShootPos[0], ar_fShootPos[1])->onFinished = EndShootMove;
    ScaleAndTurn(this, c_fShootTime, KestoEngine::Vector3(c_fShootScale, c_fShootScale, 1.0f), c_fShootRot);
    EnableBallOwnAnim(false);
    SetBounce(false);
}

// ---- Keeper guard

bool BattleCard::IsValidActiveGoalKeeperGuard()
{
    // The checks stop at the first that fails, so the skill's own condition is asked only for a
    // living keeper with enough vorns and gauge.
    Card* card = m_CardInfo.Get();
    return IsValidSkillVorns() && card->IsValidSkillATB() && !card->IsDie() &&
           brask::Ref<BattleSkillManager>(BattleSkillManager::get_Instance())
               ->IsValidActiveCondition(RawOf(card->data)->get_ActiveSkill(), this);
}

void BattleCard::SetEnableActiveGoalKeeperGuard()
{
    // 1.
    m_GoalKeeperGuard = false;
    Card* card = m_CardInfo.Get();
    Skill* skill = RawOf(card->data)->get_ActiveSkill();
    brask::Ref<BattleSkillManager> skills = BattleSkillManager::get_Instance();
    // The guard flag is already false at this point, so leaving here or at the state check below
    // means no guard, not the one from an earlier shot.
    if (skill == nullptr || !skills->IsHaveConditionSkill(skill, eSKCONDITION::SK_Con_ActiveKeeperGuard))
        return;
    brask::Ref<CActiveGoalKeeperGuard> guard = m_ActiveGoalKeeperGuard.Get();
    if (!guard->IsValidState())
        return;
    BattleAutoAIManager* autoPlay = BattleAutoAIManager::get_Instance();
    // Without an auto-play manager, auto counts as off and the player's own keeper waits for a
    // tap.
    const bool autoOn = autoPlay != nullptr && autoPlay->m_EnableAuto;
    BattleInfo* info = BattleInfo::get_Instance();
    const bool own = m_Owner.Get() != nullptr && m_Owner.Get() == info->get_UserPlayer();
    // A view without an owner is neither own nor rival, so no branch below applies and the guard
    // stays down.
    const bool rival = m_Owner.Get() != nullptr && m_Owner.Get() == info->get_RivalPlayer();
    if (!autoOn && own)
    {
        // 2. The player may tap the keeper.
        brask::Ref<zunda::UIButtonMessage> button = m_BtnMsg.Get();
        button->set_enabled(true);
        // The button calls its handler by this name, so it must stay the same as the method's. The
        // guard flag is still false here and turns true only when GoalKeeperGuardClick runs.
        button->functionName = brask::String::New("GoalKeeperGuardClick");
        if (m_BtnMsgCollider.Get() != nullptr)
            m_BtnMsgCollider->set_enabled(true);
        guard->SetGuardReadyEffect();
    }
    else if ((autoOn && own) || rival)
    {
        // 3. The guard rises by chance.
        if (skills->VaildGoalKeeperGuardProbability(card, RawOf(card->data)->get_MainSkLv()))
        {
            // Only a won roll gets here; a lost one leaves the flag false and shows no effect.
            m_GoalKeeperGuard = true;
            CreateBattleActiveSkillGoalKeeperGuard();
            guard->SetAutoGuardEffect();
        }
    }
}

void BattleCard::GoalKeeperGuardClick()
{
    m_GoalKeeperGuard = true;
    CreateBattleActiveSkillGoalKeeperGuard();
    // The button is switched off once the skill is created, as it is meant for one tap per guard.
    SetDisableBattleCardBtnMsg();
    brask::Ref<CActiveGoalKeeperGuard>(m_ActiveGoalKeeperGuard.Get())->SetGuardStartEffect();
}

void BattleCard::InitGoalKeeperGuard()
{
    m_GoalKeeperGuard = false;
    SetDisableBattleCardBtnMsg();
    // A view built without the guard's markers has none to stop.
    if (m_ActiveGoalKeeperGuard.Get() != nullptr)
        m_ActiveGoalKeeperGuard->StopGoalKeeperGuard();
}

void BattleCard::SetEnemyGKActiveGuard(User* EnemyPlayer)
{
    BattleCard* gk = brask::Ref<CardPanelManager>(CardPanelManager::get_Instance())->GetGKBattleCard(EnemyPlayer);
    // A side without a keeper view is passed over. The validity check comes first because
    // SetEnableActiveGoalKeeperGuard does not test vorns, gauge or HP itself.
    if (gk != nullptr && gk->IsValidActiveGoalKeeperGuard())
        gk->SetEnableActiveGoalKeeperGuard();
}
} // namespace game
