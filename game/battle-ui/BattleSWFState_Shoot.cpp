/*
 * Plays a shot on goal in two forms and settles it as a goal or a save. The outcome is read from
 * the engine's AttackSuccess and is not set here; it picks callbacks, sounds and effects. The
 * plain shot is a single ball flight, while the middle shot first hits the midfield cards, moves
 * the line and then meets the keeper. In both, SetShootState must run before Start, the hit cards
 * come from the target list of CardPanelManager, and the end of the last ball spin starts the
 * coroutine that hands over the goal or gives the ball to the defending side.
 */
#include "game/battle-ui/BattleSWFState_Shoot.h"

#include <string>

#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BackGroundPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/BattleSWFState_Goal.h"
#include "game/battle-ui/CBallShootEffect.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/battle-ui/SequenceSteps.h"
#include "game/core/CSoundManager.h"
#include "game/match/BattleAI.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/core/KeptDelegates.h" // KeptWait
#include "zunda/TweenPosition.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
using KestoEngine::Transform;
using KestoEngine::Vector3;

namespace
{
// The z value the ball's spin runs to. The lower one is for a saved plain shot; the middle shot
// uses 2000 for a goal and a save alike.
constexpr float kSpinTurn = 2000.0f;
constexpr float kFailSpinTurn = 1000.0f;

BattlePlayManager* Engine()
{
    return brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance()).Get();
}
CardPanelManager* Cards()
{
    return brask::Ref<CardPanelManager>(CardPanelManager::get_Instance()).Get();
}
BattlePanelManager* Panel()
{
    return brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance()).Get();
}
void PlayShotSound(const char* name)
{
    brask::Ref<CSoundManager>(CSoundManager::get_Instance())->PlaySound(brask::String::New(name), true);
}
void StopTrail()
{
    brask::Ref<CBallShootEffect>(Panel()->m_BallShootEffect)->StopBallShootEffect();
}
// Gives null for an empty slot and for an object without a BattleCard, so callers test the result.
// The index must lie below TargetCount.
BattleCard* TargetAt(int32_t i)
{
    KestoEngine::GameObject* object = Cards()->m_TargetObjectList->get_Item(i);
    return object != nullptr ? object->GetComponent<BattleCard>() : nullptr;
}
int32_t TargetCount()
{
    return Cards()->m_TargetObjectList->get_Count();
}
// Both callers run this after GiveBallAfterSave, so the action order is set with the new owner's
// gauge already filled. ReStartATB is the zoom-out's end callback, not a direct call.
void ZoomOutAfterSave()
{
    brask::Ref<BattleSceneManager> scene = BattleSceneManager::get_Instance();
    scene->NormalZoomOut(scene->KeptEnd("ReStartATB"));
    Cards()->SetActionOrderList();
}
// The new ball owner of a save takes a full gauge; with no card to take it the ball stays.
void GiveBallAfterSave(BattleCard* pick)
{
    if (pick == nullptr)
        return;
    Engine()->SetBallOwner(pick);
    // The gauge value is kept in the card's data, so the view is told to update after it has
    // changed.
    pick->m_CardInfo->set_ATB(BattlePanelManager::c_nFullATB);
    pick->UpdateATB();
}
// The back bar shakes on each call; the background joins in for the plain shot but not for the
// keeper's impact of a middle shot.
void Shakes(bool background)
{
    brask::Ref<BackBarPanelManager>(BackBarPanelManager::get_Instance())->SetCameraShake();
    if (background)
        brask::Ref<BackGroundPanelManager>(BackGroundPanelManager::get_Instance())->EnableCameraShake();
}
} // namespace

// ---- Shared steps

void shot::SpinBall(Transform* group, float turn, zunda::UITweener::Method method,
                    zunda::UITweener::OnFinished* EndRotate)
{
    // The group is the object that flies and its child "Ball" is the one that turns, so the spin
    // and the flight run on separate transforms.
    Transform* ball = steps::RequiredChild(group, "Ball");
    brask::Ref<Tween360Rotation> spin = ball->get_gameObject()->GetComponent<Tween360Rotation>();
    spin->to = Vector3(0.0f, 0.0f, 1.0f) * turn;
    spin->method = method;
    steps::PlayFromStart(spin.Get());
    // Assigned on each call, null included. A spin started with null thereby drops the callback of
    // an earlier spin, which would otherwise fire again and run a step twice.
    spin->onFinished = EndRotate;
}

// The card's damage has to be settled before this call, as the HP loss takes no amount. The broken
// flash is used for midfield cards hit by a middle shot; plain-shot targets and the keeper flash
// white.
void shot::HitByShot(BattleCard* card, bool broken)
{
    if (broken)
        card->SetFightBrokenFlash();
    else
        card->SetFightWhiteFlash();
    card->DecreaseHPByDamage();
}

// Records the goal in the engine, then switches the panel and the match to their goal states. A
// null shooter stands for the current ball owner, and a null scorer for the shooter's own card.
void shot::HandOverGoal(BattleCard* shooter, Card* scorer)
{
    BattleInfo::get_Instance()->DebugBattleRewardId();
    BattlePlayManager* engine = Engine();
    Panel()->HideShootBall(engine->AttackSuccess);
    brask::Ref<BattleCard> card = shooter != nullptr ? shooter : engine->get_BallOwnCard();
    User* side = card->m_Owner.Get();
    engine->set_LineWinner(side);
    engine->set_LineLoser(engine->GetEnemyUser(side));
    // These two read back the line winner and loser, so they must follow the two setters above.
    engine->GoalInUser = engine->get_LineWinner();
    engine->GoalKeepUser = engine->get_LineLoser();
    engine->GoalInCard = scorer != nullptr ? scorer : card->m_CardInfo.Get();
    // Starting at 0 means that SetGoal receives 0, 0, 0 when SetGoalReward leaves the values
    // alone.
    int32_t rarity = 0;
    uint8_t type = 0;
    int32_t id = 0;
    BattlePlayManager::SetGoalReward(side, rarity, type, id);
    brask::Ref<SWFPanelManager> cutIns = SWFPanelManager::get_Instance();
    // This replaces the shot state that led here, so the code after it works with locals and
    // singletons. GetCurState now returns the new goal state, which is what makes the cast valid,
    // and SetGoal follows in the same call so that the reward is in place before that state's
    // Start.
    cutIns->ChangeSWFState(eBATTLESWFSTATE::SWF_GOAL);
    brask::Ref<BattleSWFState_Goal>(static_cast<BattleSWFState_Goal*>(cutIns->GetCurState()))
        ->SetGoal(rarity, type, id);
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
        ->ChangeBattleState(eSTATE_BATTLESCENE::STATE_GOAL);
}

// ---- The shot

void BattleSWFState_Shoot::SetShootState(BattleCard* ShootCard, Vector3 BeforePos)
{
    m_ShootCard = ShootCard;
    m_ShootCardBeforePos = BeforePos;
}

void BattleSWFState_Shoot::Start()
{
    // The outcome is read once and chooses the end callback, so the flight and its ending agree. A
    // goal plays the second sound on top of the first.
    const bool success = Engine()->AttackSuccess;
    Panel()->SetShootBallMove(m_ShootCard.Get(), m_ShootCardBeforePos,
                              steps::FinishedOf(this, success ? "EndShootBallMoveSuccess" : "EndShootBallMoveFail"));
    PlayShotSound("snd_match_shoot");
    if (success)
        PlayShotSound("snd_match_shoot2");
}

// The impact of the plain shot: each target, keeper included, flashes and loses HP, and the
// shooter pays its own damage too.
void BattleSWFState_Shoot::ProcShootCollider()
{
    steps::LogClashCriticals(false);
    for (int32_t i = 0; i < TargetCount(); ++i)
        if (BattleCard* view = TargetAt(i))
            shot::HitByShot(view, false);
    brask::Ref<BattleCard>(m_ShootCard)->DecreaseHPByDamage();
    Shakes(true);
}

// Two things run from here side by side. The sprite animation ends in EndShootSprAnim, which adds
// an effect at most; the end of the ball's spin is what moves the match on.
void BattleSWFState_Shoot::EndFlight(zunda::UITweener* tween, bool success)
{
    ProcShootCollider();
    StopTrail();
    BattlePanelManager* panel = Panel();
    if (success)
        panel->ShowShootSuccess(steps::ActionOf(this, "EndShootSprAnim"));
    else
        panel->ShowShootFail(steps::ActionOf(this, "EndShootSprAnim"));
    // The finished flight tween sits on the ball's group, so its transform serves as the group to
    // spin. A goal turns to 2000 at an even speed, a save to 1000 and slows down.
    shot::SpinBall(brask::Ref<zunda::UITweener>(tween)->get_transform(), success ? kSpinTurn : kFailSpinTurn,
                   success ? zunda::UITweener::Method::Linear : zunda::UITweener::Method::EaseOut,
                   steps::FinishedOf(this, success ? "EndBallRotateSuccess" : "EndBallRotateFail"));
}

void BattleSWFState_Shoot::EndShootBallMoveSuccess(zunda::UITweener* tween)
{
    EndFlight(tween, true);
}

void BattleSWFState_Shoot::EndShootBallMoveFail(zunda::UITweener* tween)
{
    EndFlight(tween, false);
}

// Called after a goal and after a save; a save gets no further effect.
void BattleSWFState_Shoot::EndShootSprAnim()
{
    if (Engine()->AttackSuccess)
        Panel()->ShowSootSuccessEffect();
}

void BattleSWFState_Shoot::EndBallRotateSuccess(zunda::UITweener* /*tween*/)
{
    StartCoroutine(SetAfterShootSuccess());
}

void BattleSWFState_Shoot::EndBallRotateFail(zunda::UITweener* /*tween*/)
{
    StartCoroutine(SetAfterShootFail());
}

brask::Enumerator BattleSWFState_Shoot::SetAfterShootSuccess()
{
    co_yield KeptWait(shot::c_fAfterShootDelay);
    shot::HandOverGoal(m_ShootCard.Get(), nullptr);
}

// Settles a saved plain shot: the shooter and the targets go home, a defending card is picked for
// the ball, and the match zooms out.
brask::Enumerator BattleSWFState_Shoot::SetAfterShootFail()
{
    co_yield KeptWait(shot::c_fAfterShootDelay);
    BattlePlayManager* engine = Engine();
    CardPanelManager* cards = Cards();
    Panel()->HideShootBall(engine->AttackSuccess);
    brask::Ref<BattleCard> shooter = m_ShootCard;
    shooter->BackToOrigin();
    shooter->InitLinePushCard(false, brask::Ref<User>(shooter->m_Owner)->m_CurrentPosition, false);
    // The keeper among the targets takes the ball; else the first target still standing.
    AliveCard = nullptr;
    // The loop runs to the end even after a pick, because each target has to be sent home and have
    // its status updated.
    for (int32_t i = 0; i < TargetCount(); ++i)
    {
        BattleCard* view = TargetAt(i);
        if (view == nullptr)
            continue;
        view->BackToOrigin();
        view->UpdateStatus();
        Card* card = view->m_CardInfo.Get();
        // A keeper replaces an earlier pick and needs no living check, while a field card counts
        // only as long as nothing is picked. With a fallen defender, a standing one and the
        // keeper, AliveCard goes null, defender, keeper; without the keeper it stays at the
        // defender.
        if (view->m_bIsGK || (AliveCard == nullptr && card->IsAlive() && !card->IsBlackOut()))
            AliveCard = view;
    }
    if (AliveCard == nullptr)
    {
        // Else the last active living card view of the defending side.
        Transform* parent = cards->GetEnemyCardsParent(shooter->m_Owner.Get());
        // Views are looked up by name, so three children mean BattleCard0 to BattleCard2. There is
        // no break, hence a later match overwrites an earlier one.
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
        {
            Transform* child = steps::Child(parent, ("BattleCard" + std::to_string(i)).c_str());
            if (child == nullptr || !child->get_gameObject()->get_activeSelf())
                continue;
            BattleCard* view = child->get_gameObject()->GetComponent<BattleCard>();
            if (view != nullptr && view->m_CardInfo != nullptr && view->m_CardInfo->IsAlive())
                AliveCard = view;
        }
    }
    cards->MoveOutCardsBackToOrigin();
    // AliveCard may still be null here. The ball and the gauges are then left as they are, and the
    // zoom-out below still runs, so the match goes on.
    GiveBallAfterSave(AliveCard.Get());
    ZoomOutAfterSave();
}

// The End names are the strings given to FinishedOf and ActionOf and must match them. The
// coroutines and EndFlight are called directly and have no entry.
void BattleSWFState_Shoot::Register(brask::ClassBuilder<BattleSWFState_Shoot>& c)
{
    using Self = BattleSWFState_Shoot;
    c.Name("", "BattleSWFState_Shoot")
        .Field("m_ShootCard", &Self::m_ShootCard)
        .Field("m_ShootCardBeforePos", &Self::m_ShootCardBeforePos)
        .Field("Rarity", &Self::Rarity)
        .Field("RewardType", &Self::RewardType)
        .Field("RewardId", &Self::RewardId)
        .Field("AliveCard", &Self::AliveCard)
        .Method("SetShootState", &Self::SetShootState)
        .Method("Start", &Self::Start)
        .Method("EndShootBallMoveSuccess", &Self::EndShootBallMoveSuccess)
        .Method("EndShootBallMoveFail", &Self::EndShootBallMoveFail)
        .Method("EndShootSprAnim", &Self::EndShootSprAnim)
        .Method("EndBallRotateSuccess", &Self::EndBallRotateSuccess)
        .Method("EndBallRotateFail", &Self::EndBallRotateFail)
        .Method("ProcShootCollider", &Self::ProcShootCollider);
}

// ---- The middle shot

void BattleSWFState_MiddleShoot::SetShootState(BattleCard* ShootCard, Vector3 BeforePos)
{
    // The shooter must not be null, since its owner decides both sides. If the user shoots,
    // m_ShootPlayer and IDX_USER go together and the rival is the keeper's side; otherwise both
    // pairs swap. Later steps rely on the two sides being opposite.
    brask::Ref<BattleCard> shooter = ShootCard;
    m_ShootBattleCard = shooter;
    m_ShootCardInfo = shooter->m_CardInfo;
    m_ShootCardBeforePos = BeforePos;
    BattleInfo* info = BattleInfo::get_Instance();
    const bool user = steps::IsUserSide(shooter->m_Owner.Get());
    m_ShootPlayer = user ? static_cast<User*>(info->get_UserPlayer()) : static_cast<User*>(info->get_RivalPlayer());
    m_GKPlayer = user ? static_cast<User*>(info->get_RivalPlayer()) : static_cast<User*>(info->get_UserPlayer());
    m_ShootUserIndex = user ? eCARDPLAYERINDEX::IDX_USER : eCARDPLAYERINDEX::IDX_RIVAL;
    m_GKUserIndex = user ? eCARDPLAYERINDEX::IDX_RIVAL : eCARDPLAYERINDEX::IDX_USER;
}

// The outcome is not consulted yet: goal and save look the same until the keeper has entered.
void BattleSWFState_MiddleShoot::Start()
{
    BattlePanelManager* panel = Panel();
    panel->SetShootBallMove(m_ShootBattleCard.Get(), m_ShootCardBeforePos,
                            steps::FinishedOf(this, "EndMiddleShootMFLine"));
    m_nMFLineTargetCount = TargetCount();
    PlayShotSound("snd_match_shoot");
    m_BallMoveTween =
        brask::Ref<Transform>(panel->m_ParentBallShoot)->get_gameObject()->GetComponent<zunda::TweenPosition>();
    // No end callback: this spin is for show, and the end of the flight moves the sequence on.
    PlayBallTweenRotate(nullptr);
}

void BattleSWFState_MiddleShoot::PlayBallTweenRotate(zunda::UITweener::OnFinished* EndRotate)
{
    shot::SpinBall(Panel()->m_ParentBallShoot.Get(), kSpinTurn, zunda::UITweener::Method::Linear, EndRotate);
}

// Handles one of the two impacts. The shooter's own HP loss belongs to the midfield one, so it is
// paid once per shot, and the shake belongs to the keeper's.
void BattleSWFState_MiddleShoot::ProcMiddleShootCollider(bool MFLine)
{
    steps::LogClashCriticals(false);
    for (int32_t i = 0; i < TargetCount(); ++i)
    {
        BattleCard* view = TargetAt(i);
        // The midfield impact hits the field cards, the keeper's hits the keeper.
        if (view == nullptr || view->m_bIsGK == MFLine)
            continue;
        shot::HitByShot(view, MFLine);
    }
    if (MFLine)
        brask::Ref<BattleCard>(m_ShootBattleCard)->DecreaseHPByDamage();
    else
        Shakes(false);
}

void BattleSWFState_MiddleShoot::EndMiddleShootMFLine(zunda::UITweener* /*tween*/)
{
    ProcMiddleShootCollider(true);
    PlayBallTweenRotate(nullptr);
    StartCoroutine(MiddleShootGoDFLineCoroutine());
}

// Takes the shot from midfield to the defence: old cards leave, the line moves, both sides get
// their cards for it, and the keeper's entrance leads on to EndEnterSceneGKCard.
brask::Enumerator BattleSWFState_MiddleShoot::MiddleShootGoDFLineCoroutine()
{
    CardPanelManager* cards = Cards();
    brask::Ref<BattleCard> shooter = m_ShootBattleCard;
    // Sends a line-push shooter home and sets it up again; for other shooters it does nothing. The
    // capture by reference holds across the yields because the lambda and shooter both live in the
    // coroutine's frame.
    const auto againLinePush = [&] {
        if (!shooter->m_LinePush)
            return;
        shooter->BackToOrigin();
        shooter->InitLinePushCard(false, brask::Ref<User>(shooter->m_Owner)->m_CurrentPosition, false);
    };
    // Two or more targets bring both waits and the walk-off of each side's cards. With one or none
    // the sequence goes straight on, without a pause.
    if (TargetCount() >= 2)
    {
        StopTrail();
        co_yield KeptWait(c_fGoDFLineDelay);
        cards->CardLeaveInSceneByMiddleShoot(m_ShootPlayer.Get(), m_ShootPlayer.Get());
        cards->CardLeaveInSceneByMiddleShoot(m_GKPlayer.Get(), m_ShootPlayer.Get());
        againLinePush();
        co_yield KeptWait(c_fCardEnterSceneDelay);
    }
    else
        againLinePush();
    PlayBallTweenRotate(nullptr);
    BattlePlayManager* engine = Engine();
    engine->set_LineWinner(m_ShootPlayer.Get());
    engine->set_LineLoser(m_GKPlayer.Get());
    BattleInfo* info = BattleInfo::get_Instance();
    // Has to be read before UpdatePlayerPosition, which changes the line; the mini map needs the
    // old and the new one.
    const eBATTLEPLAY_POSITION previous = brask::Ref<User>(info->get_UserPlayer())->m_CurrentPosition;
    engine->UpdatePlayerPosition();
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())->LineMoveByMiddleShoot(nullptr);
    cards->InitCardListPosition();
    Panel()->ShowMiniMap(true, brask::Ref<User>(info->get_UserPlayer())->m_CurrentPosition, previous);
    brask::Ref<CBallShootEffect>(Panel()->m_BallShootEffect)->PlayShootEffectMFtoDF();
    cards->SetPlayerCardObject(info->get_UserPlayer());
    cards->SetPlayerCardObject(info->get_RivalPlayer());
    // Comes after both sides' card objects have been set, so the AI is renewed for the new line's
    // cards.
    brask::Ref<BattleAIManager> ai = BattleAIManager::get_Instance();
    ai->RenewAI(static_cast<User*>(info->get_UserPlayer()), static_cast<User*>(info->get_RivalPlayer()));
    cards->CardEnterScene(m_ShootUserIndex);
    cards->GKCardEnterSceneByMiddleShoot(m_GKUserIndex, shooter.Get(), steps::FinishedOf(this, "EndEnterSceneGKCard"));
    co_yield nullptr;
}

void BattleSWFState_MiddleShoot::RemoveTempGKAndAddGKCard()
{
    CardPanelManager* cards = Cards();
    CardPanelManager::GameObjectList* targets = cards->m_TargetObjectList.Get();
    // Runs backwards because RemoveAt shifts the later items down. With a defender and two
    // keepers, indexes 2 and 1 are removed and 0 stays; a forward loop would step over the second
    // keeper. The side's real keeper is then added once.
    for (int32_t i = targets->get_Count() - 1; i >= 0; --i)
    {
        BattleCard* view = TargetAt(i);
        if (view != nullptr && view->m_bIsGK)
            targets->RemoveAt(i);
    }
    brask::Ref<BattleCard> keeper = cards->GetGKBattleCard(m_GKPlayer.Get());
    keeper->set_Damage(keeper->m_CardInfo->Damage);
    keeper->m_CardInfo->Damage = keeper->m_Damage;
    targets->Add(keeper->get_gameObject());
}

void BattleSWFState_MiddleShoot::EndEnterSceneGKCard(zunda::UITweener* /*tween*/)
{
    // Must come before the impact, which walks the target list and would otherwise hit the keeper
    // entries that are about to be replaced.
    RemoveTempGKAndAddGKCard();
    ProcMiddleShootCollider(false);
    StopTrail();
    BattlePanelManager* panel = Panel();
    if (Engine()->AttackSuccess)
    {
        PlayShotSound("snd_match_shoot2");
        panel->ShowShootSuccess(steps::ActionOf(this, "EndShootSprAnim"));
        // This spin, unlike the earlier ones, has an end callback, and that callback settles the
        // shot.
        PlayBallTweenRotate(steps::FinishedOf(this, "EndBallRotateSuccess"));
    }
    else
    {
        PlayShotSound("snd_match_shoot");
        panel->ShowShootFail(steps::ActionOf(this, "EndShootSprAnim"));
        PlayBallTweenRotate(steps::FinishedOf(this, "EndBallRotateFail"));
    }
}

void BattleSWFState_MiddleShoot::EndShootSprAnim()
{
    if (Engine()->AttackSuccess)
        Panel()->ShowSootSuccessEffect();
}

void BattleSWFState_MiddleShoot::EndBallRotateSuccess(zunda::UITweener* /*tween*/)
{
    // The coroutine waits before it does its work, so the mini map call below comes ahead of the
    // goal hand-over. The line has not changed, so it is passed as both old and new.
    StartCoroutine(SetAfterShootSuccess());
    const eBATTLEPLAY_POSITION line = brask::Ref<User>(BattleInfo::get_Instance()->get_UserPlayer())->m_CurrentPosition;
    Panel()->ShowMiniMap(false, line, line);
}

void BattleSWFState_MiddleShoot::EndBallRotateFail(zunda::UITweener* /*tween*/)
{
    StartCoroutine(SetAfterShootFail());
    const eBATTLEPLAY_POSITION line = brask::Ref<User>(BattleInfo::get_Instance()->get_UserPlayer())->m_CurrentPosition;
    Panel()->ShowMiniMap(false, line, line);
}

brask::Enumerator BattleSWFState_MiddleShoot::SetAfterShootSuccess()
{
    co_yield KeptWait(shot::c_fAfterShootDelay);
    // Passes the card stored by SetShootState, so the scorer does not depend on what the shooter's
    // view holds after the line change.
    shot::HandOverGoal(m_ShootBattleCard.Get(), m_ShootCardInfo.Get());
}

// A saved middle shot gives the ball to the defending side's keeper, with no search among the
// targets as in the plain shot.
brask::Enumerator BattleSWFState_MiddleShoot::SetAfterShootFail()
{
    co_yield KeptWait(shot::c_fAfterShootDelay);
    Panel()->HideShootBall(Engine()->AttackSuccess);
    CardPanelManager* cards = Cards();
    cards->CardEnterSceneDFByMiddleShoot(m_GKUserIndex);
    cards->InitMoveGKCardByMiddleShoot(m_GKUserIndex);
    GKBattleCard = cards->GetGKBattleCard(m_GKPlayer.Get());
    GiveBallAfterSave(GKBattleCard.Get());
    ZoomOutAfterSave();
}

// The callback names follow the same rule as in the plain shot; PlayBallTweenRotate and the
// coroutines are called directly and are not listed.
void BattleSWFState_MiddleShoot::Register(brask::ClassBuilder<BattleSWFState_MiddleShoot>& c)
{
    using Self = BattleSWFState_MiddleShoot;
    c.Name("", "BattleSWFState_MiddleShoot")
        .Field("m_ShootBattleCard", &Self::m_ShootBattleCard)
        .Field("m_ShootCardInfo", &Self::m_ShootCardInfo)
        .Field("m_ShootCardBeforePos", &Self::m_ShootCardBeforePos)
        .Field("m_ShootPlayer", &Self::m_ShootPlayer)
        .Field("m_GKPlayer", &Self::m_GKPlayer)
        .Field("m_ShootUserIndex", &Self::m_ShootUserIndex)
        .Field("m_GKUserIndex", &Self::m_GKUserIndex)
        .Field("m_nMFLineTargetCount", &Self::m_nMFLineTargetCount)
        .Field("m_BallMoveTween", &Self::m_BallMoveTween)
        .Field("GKBattleCard", &Self::GKBattleCard)
        .Method("SetShootState", &Self::SetShootState)
        .Method("Start", &Self::Start)
        .Method("EndMiddleShootMFLine", &Self::EndMiddleShootMFLine)
        .Method("EndEnterSceneGKCard", &Self::EndEnterSceneGKCard)
        .Method("EndShootSprAnim", &Self::EndShootSprAnim)
        .Method("EndBallRotateSuccess", &Self::EndBallRotateSuccess)
        .Method("EndBallRotateFail", &Self::EndBallRotateFail)
        .Method("ProcMiddleShootCollider", &Self::ProcMiddleShootCollider)
        .Method("RemoveTempGKAndAddGKCard", &Self::RemoveTempGKAndAddGKCard);
}
} // namespace game
