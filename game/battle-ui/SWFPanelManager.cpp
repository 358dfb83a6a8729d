/*
 * Runs the cut-in panel of a battle: it keeps the panel's state machine and switches the goal,
 * duel, kickoff and long pass effects on and off. Awake sets up the machine and the table from
 * state ids to class names, which ChangeSWFState then needs. PlayAttackDefense and
 * PlayCounterAttack work out the duel's outcome from the user's point of view and store it in
 * m_eAttackStatus, and ShowAttackStatus later turns that value into a sprite. References are
 * wrapped in Ref before use, so a part missing from the scene raises an error instead of being
 * skipped.
 */
#include "game/battle-ui/SWFPanelManager.h"

#include <string>

#include "game/battle-ui/BattleCompeteEffect.h"
#include "game/battle-ui/BattleCompeteGreat.h"
#include "game/battle-ui/BattleGoalEffect.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleKickoff.h"
#include "game/battle-ui/BattleLongPass.h"
#include "game/battle-ui/BattleSWFState.h"
#include "game/battle-ui/BattleSWFState_Fight.h"
#include "game/battle-ui/BattleSWFState_Goal.h"
#include "game/battle-ui/BattleSWFState_LongPass.h"
#include "game/battle-ui/BattleSWFState_Shoot.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/core/StateMachine.h"
#include "game/core/UIValues.h" // KeptName
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/User.h"
#include "game/resources/ResourceManager.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenScale.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// How far above the panel's own depth its cut-ins draw.
constexpr float kPanelDepthOffset = 48.0f;

// The position is the state id: entry 3, "BattleSWFState_Fight", is stored under id 3. The order
// therefore has to follow the values of eBATTLESWFSTATE.
constexpr const char* kStateClasses[] = {
    "BattleSWFState_Normal", "BattleSWFState_Shoot",    "BattleSWFState_Goal",
    "BattleSWFState_Fight",  "BattleSWFState_LongPass", "BattleSWFState_MiddleShoot",
};

// Indexed by the numeric value of eATTACKSTATUS, so a new status needs its sprite at the matching
// position.
constexpr const char* kStatusSprites[] = {
    "battle_txt_Successful", "battle_txt_Steal",         "battle_txt_Penetrated",
    "battle_txt_Stolen",     "battle_txt_Counterattack", "battle_txt_Counterattacked",
};

// Goes through a Ref so that a missing component raises the null-reference error, as in OwnerOf.
template <class T> KestoEngine::GameObject* ObjectOf(const brask::Ref<T>& component)
{
    return brask::Ref<T>(component)->get_gameObject();
}

template <class T> void SetActive(const brask::Ref<T>& component, bool active)
{
    brask::Ref<KestoEngine::GameObject>(ObjectOf(component))->SetActive(active);
}

// Play forward from the start: the tween runs forward, then goes back to its beginning.
void PlayFromStart(zunda::UITweener* tween)
{
    // A null tween raises an error here, unlike in helpers that test for null first.
    brask::Ref<zunda::UITweener> t = tween;
    t->Play(true);
    t->Reset();
}

// Compares object identity with the current user player. A null side counts as not the user's, and
// BattleInfo is not asked in that case.
bool IsUserSide(User* side)
{
    return side != nullptr && side == static_cast<User*>(BattleInfo::get_Instance()->get_UserPlayer());
}

// The owner of a card view (raises the null-reference error for a missing view).
User* OwnerOf(BattleCard* card)
{
    return brask::Ref<BattleCard>(card)->m_Owner.Get();
}
} // namespace

// Drops the two references that Awake sets, so that one test does not see the panel of another.
void SWFPanelManager::ResetForTests()
{
    s_Instance = nullptr;
    m_BattleSWFStateMachine = nullptr;
}

void SWFPanelManager::Awake()
{
    s_Instance = this;
    m_transform = get_transform();
    // The machine and the names from SetStateMachine both have to exist before the first
    // ChangeSWFState, which uses the two together.
    m_BattleSWFStateMachine = CStateMachine<BattleSWFState>::New(get_gameObject());
    EndOfFirstStatusEffect(); // made with the panel and kept
    SetStateMachine();
    ChangeSWFState(eBATTLESWFSTATE::SWF_NORMAL);
    // A panel at a local z of -10 gives 38. The value is taken once, so moving the panel later
    // does not change it.
    m_PanelDepthZ = brask::Ref<KestoEngine::Transform>(m_transform)->get_localPosition().z + kPanelDepthOffset;
}

void SWFPanelManager::OnDestroy()
{
    // Another panel may already have taken over the instance in its own Awake; then the reference
    // is left alone.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
    m_BattleSWFStateMachine = nullptr;
}

void SWFPanelManager::SetStateMachine()
{
    // The states are made by class name: their classes are known before the first entry.
    BattleSWFState_Normal::StaticClass();
    // Asking for the class object is enough here; the returned value is not needed.
    BattleSWFState_Shoot::StaticClass();
    BattleSWFState_Goal::StaticClass();
    BattleSWFState_Fight::StaticClass();
    BattleSWFState_LongPass::StaticClass();
    BattleSWFState_MiddleShoot::StaticClass();
    // A fresh table on each call, so adding the ids from 0 to 5 cannot meet an existing key.
    m_dicFSM = StateNames::New();
    for (int32_t id = 0; id < static_cast<int32_t>(std::size(kStateClasses)); ++id)
        m_dicFSM->Add(static_cast<eBATTLESWFSTATE>(id), brask::String::New(kStateClasses[id]));
}

// Takes the state id, looks up its class name and has the machine enter that class. Asking for the
// current state again is not filtered out here; the request goes on to the machine.
void SWFPanelManager::ChangeSWFState(eBATTLESWFSTATE State)
{
    brask::Ref<StateNames> names = m_dicFSM;
    if (!names->ContainsKey(State))
    {
        // Only the six states have a class; any other id would enter nothing.
        KestoEngine::Debug::LogError(brask::String::New(
            "The cut-in panel has no state " + std::to_string(static_cast<int32_t>(State)) + "; the state stays"));
        // Returning here keeps both the machine and m_CurrentBattleSWFState on the old state, so
        // the two stay in step.
        return;
    }
    // The id is recorded after the machine has changed, so code that runs inside ChangeState still
    // reads the previous id from m_CurrentBattleSWFState.
    brask::Ref<CStateMachine<BattleSWFState>>(m_BattleSWFStateMachine.Get())->ChangeState(names->get_Item(State));
    m_CurrentBattleSWFState = State;
}

// Gives null while there is no machine, which is the case before Awake and after OnDestroy.
BattleSWFState* SWFPanelManager::GetCurState()
{
    CStateMachine<BattleSWFState>* machine = m_BattleSWFStateMachine.Get();
    return machine != nullptr ? machine->get_CurrentState() : nullptr;
}

// The long pass effect is the one part that gets set up through here.
void SWFPanelManager::Initialize()
{
    brask::Ref<BattleLongPass>(m_BattleLongPass)->Initialize();
}

void SWFPanelManager::EnableCameraShake()
{
    brask::Ref<CCameraShakeLocal> shake = m_CameraShake;
    // The component is switched on before it is told to shake.
    shake->set_enabled(true);
    shake->Shake(false);
}

void SWFPanelManager::PlayGoalEffect(int32_t rarity, uint8_t GoalRewardType, int32_t GoalRewardId,
                                     System::Action* EndAction)
{
    // The chat popup never covers a goal (the chat is closed before it plays).
    if (PopupPanelManager* popups = PopupPanelManager::get_Instance(); popups != nullptr && popups->IsChatOpen())
        popups->CloseChat();
    // The effect's object is active before it receives its data, the same order as in the other
    // play methods that switch an object on.
    SetActive(m_BattleGoalEffect, true);
    // The scoring card is not a parameter: it is read from BattlePlayManager at this moment, so
    // GoalInCard has to be set before the call.
    brask::Ref<BattleGoalEffect>(m_BattleGoalEffect)
        ->SetGoalReward(brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->GoalInCard.Get(), rarity,
                        GoalRewardType, GoalRewardId, EndAction);
}

void SWFPanelManager::StopGoalEffect()
{
    SetActive(m_BattleGoalEffect, false);
}

// Plays the duel between two cards. AttackSuccess is read from BattlePlayManager, so the duel has
// to be decided before this is called.
void SWFPanelManager::PlayAttackDefense(BattleCard* AttackCard, BattleCard* TargetCard, System::Action* EndFunc)
{
    const bool success = brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->AttackSuccess;
    // The status depends on who attacks: a user's attack gives ATTACK when it succeeds and STEAL
    // when it fails, and a rival's gives ATTACKED or STOLEN.
    if (IsUserSide(OwnerOf(AttackCard)))
        m_eAttackStatus = success ? eATTACKSTATUS::ATTACK : eATTACKSTATUS::STEAL;
    else
        m_eAttackStatus = success ? eATTACKSTATUS::ATTACKED : eATTACKSTATUS::STOLEN;
    // The status is passed to the effect and also stays in the field, where ShowAttackStatus picks
    // it up.
    SetActive(m_BattleCompeteEffect, true);
    brask::Ref<BattleCompeteEffect>(m_BattleCompeteEffect)
        ->PlayStart(AttackCard, TargetCard, false, EndFunc, m_eAttackStatus);
}

void SWFPanelManager::PlayCounterAttack(BattleCard* AttackCard, BattleCard* TargetCard, System::Action* EndFunc)
{
    // Without a target card nothing is shown, the stored status is kept and EndFunc is not called
    // from here.
    if (TargetCard == nullptr)
        return;
    brask::Ref<BattlePlayManager> play = BattlePlayManager::get_Instance();
    // These two flags matter together: the previous ball owner counts only when the counter came
    // from a steal. A null previous owner is treated as the rival.
    const bool bySteal = play->CounterByAttackSteal;
    const bool prevUser = IsUserSide(play->PrevBallOwnUser.Get());
    // The side is that of the target card, not of the attacking one. For a user's target, a
    // counter without a steal gives COUNTERLOSE; with a steal it gives STOLEN if the user had the
    // ball before, else ATTACKED. For a rival's target the same cases give COUNTERWIN, ATTACK and
    // STEAL.
    if (IsUserSide(OwnerOf(TargetCard)))
        m_eAttackStatus =
            !bySteal ? eATTACKSTATUS::COUNTERLOSE : (prevUser ? eATTACKSTATUS::STOLEN : eATTACKSTATUS::ATTACKED);
    else
        m_eAttackStatus =
            !bySteal ? eATTACKSTATUS::COUNTERWIN : (prevUser ? eATTACKSTATUS::ATTACK : eATTACKSTATUS::STEAL);
    // The third argument of PlayStart is true here and false in PlayAttackDefense; it is what
    // marks a counterattack for the shared effect.
    SetActive(m_BattleCompeteEffect, true);
    brask::Ref<BattleCompeteEffect>(m_BattleCompeteEffect)
        ->PlayStart(AttackCard, TargetCard, true, EndFunc, m_eAttackStatus);
}

// Clears the status text and its two effect sprites; the object of the compete effect is not
// switched off here.
void SWFPanelManager::StopAttackDefense()
{
    HideAttackStatus();
    HideAttackStatusEffect();
}

// Does the same as StopAttackDefense, since both kinds of duel show their status through the same
// sprites.
void SWFPanelManager::StopCounterAttack()
{
    HideAttackStatus();
    HideAttackStatusEffect();
}

// Shows the result stored by the last PlayAttackDefense or PlayCounterAttack, so one of them has
// to come first.
void SWFPanelManager::ShowAttackStatus()
{
    brask::Ref<UILocalizeSprite> text = m_SprText;
    // The name is set before SetSpriteOriginScale, so that the call works on the new sprite and
    // not on the one shown last time.
    text->set_spriteName(GetSprNameByAttackStatus());
    SetActive(text, true);
    ResourceManager::get_Instance()->SetSpriteOriginScale(text.Get());
    PlayFromStart(m_TwScaleText.Get());
}

// Starts both effect sprites together. The first is hidden by its finish callback; the second gets
// none here and stays until HideAttackStatusEffect.
void SWFPanelManager::ShowAttackStatusEffect()
{
    brask::Ref<zunda::TweenScale> first = m_TwScaleEffect1;
    PlayFromStart(first.Get());
    // Set again on each showing, but with the one callback that Awake had made in advance.
    first->onFinished = EndOfFirstStatusEffect();
    SetActive(m_SprEffect1, true);
    PlayFromStart(m_TwScaleEffect2.Get());
    SetActive(m_SprEffect2, true);
}

void SWFPanelManager::EndTwScaleEffect1(zunda::UITweener* tween)
{
    SetActive(m_SprEffect1, false);
}

// The tween is disabled along with the sprite, so a half-finished scale does not carry on; the
// next ShowAttackStatus starts it afresh.
void SWFPanelManager::HideAttackStatus()
{
    SetActive(m_SprText, false);
    brask::Ref<zunda::TweenScale>(m_TwScaleText)->set_enabled(false);
}

// Also covers a stop before the first tween has ended, when EndTwScaleEffect1 has not yet hidden
// its sprite.
void SWFPanelManager::HideAttackStatusEffect()
{
    brask::Ref<zunda::TweenScale>(m_TwScaleEffect1)->set_enabled(false);
    SetActive(m_SprEffect1, false);
    brask::Ref<zunda::TweenScale>(m_TwScaleEffect2)->set_enabled(false);
    SetActive(m_SprEffect2, false);
}

brask::String* SWFPanelManager::GetSprNameByAttackStatus()
{
    const int32_t status = static_cast<int32_t>(m_eAttackStatus);
    // Values 0 to 5 have an entry; -1 or 6 is caught here and never reaches the array.
    if (status < 0 || status >= static_cast<int32_t>(std::size(kStatusSprites)))
        return uivalues::KeptName("");
    return uivalues::KeptName(kStatusSprites[status]);
}

// The text is held as a game object rather than a component, so it is switched directly and not
// through the SetActive helper.
void SWFPanelManager::ShowGreatTxt()
{
    brask::Ref<KestoEngine::GameObject>(m_GreatSprText)->SetActive(true);
    PlayFromStart(m_GreatTwScaleText.Get());
}

void SWFPanelManager::HideGreatTxt()
{
    brask::Ref<KestoEngine::GameObject>(m_GreatSprText)->SetActive(false);
    brask::Ref<zunda::TweenScale>(m_GreatTwScaleText)->set_enabled(false);
}

// Switches the kickoff object on and hands over both actions; StopKickOff is the counterpart that
// switches it off.
void SWFPanelManager::PlayBattleKickoff(bool bWin, System::Action* EndAction, System::Action* PauseAction)
{
    SetActive(m_BattleKickoff, true);
    brask::Ref<BattleKickoff>(m_BattleKickoff)->PlayBattleKickoff(bWin, EndAction, PauseAction);
}

void SWFPanelManager::StopKickOff()
{
    SetActive(m_BattleKickoff, false);
}

// Does not switch the object on, so it is meant to follow PlayBattleKickoff.
void SWFPanelManager::PlayPauseKickOff()
{
    brask::Ref<BattleKickoff>(m_BattleKickoff)->PlayPauseKickOff();
}

// Activating the object is all the panel does; no play method is called on it.
void SWFPanelManager::PlayBattleCompeteGreat()
{
    SetActive(m_BattleCompeteGreat, true);
}

void SWFPanelManager::StopBattleCompeteGreat()
{
    SetActive(m_BattleCompeteGreat, false);
}

// This and the two methods below leave the long pass object's visibility to BattleLongPass itself,
// unlike the effects above.
void SWFPanelManager::ShowLongPassBall(bool bShow, BattleCard* LongPassCard)
{
    brask::Ref<BattleLongPass>(m_BattleLongPass)->ShowLongPassBall(bShow, LongPassCard);
}

void SWFPanelManager::PlayBattleLongPass(BattleCard* LongPassCard, System::Action* EndAction)
{
    brask::Ref<BattleLongPass>(m_BattleLongPass)->SetBattleLongPass(LongPassCard, EndAction);
}

void SWFPanelManager::StopBattleLongPass()
{
    brask::Ref<BattleLongPass>(m_BattleLongPass)->HideLongPass();
}

// Decides by class, where IsUserSide compares with the current user player: an owner derived from
// Player gets the user's bubble parent, and another owner or null gets the rival's.
KestoEngine::Transform* SWFPanelManager::GetBubbleParent(User* player)
{
    const bool own = player != nullptr && player->GetClass()->IsSubclassOf(Player::StaticClass());
    return own ? m_ParentBubbleUser.Get() : m_ParentBubbleRival.Get();
}

// The state machine reference is not among the listed fields; Awake makes it anew. The status
// fields are listed, as are the scene references used above.
void SWFPanelManager::Register(brask::ClassBuilder<SWFPanelManager>& c)
{
    using Self = SWFPanelManager;
    c.Name("", "SWFPanelManager")
        .Field("m_transform", &Self::m_transform)
        .Field("m_dicFSM", &Self::m_dicFSM)
        .Field("m_CurrentBattleSWFState", &Self::m_CurrentBattleSWFState)
        .Field("m_CameraShake", &Self::m_CameraShake)
        .Field("m_BattleGoalEffect", &Self::m_BattleGoalEffect)
        .Field("m_BattleKickoff", &Self::m_BattleKickoff)
        .Field("m_BattleCompeteEffect", &Self::m_BattleCompeteEffect)
        .Field("m_BattleCompeteGreat", &Self::m_BattleCompeteGreat)
        .Field("m_BattleLongPass", &Self::m_BattleLongPass)
        .Field("m_GreatTwScaleText", &Self::m_GreatTwScaleText)
        .Field("m_GreatSprText", &Self::m_GreatSprText)
        .Field("m_TwScaleText", &Self::m_TwScaleText)
        .Field("m_SprText", &Self::m_SprText)
        .Field("m_TwScaleEffect1", &Self::m_TwScaleEffect1)
        .Field("m_SprEffect1", &Self::m_SprEffect1)
        .Field("m_TwScaleEffect2", &Self::m_TwScaleEffect2)
        .Field("m_SprEffect2", &Self::m_SprEffect2)
        .Field("m_PanelDepthZ", &Self::m_PanelDepthZ)
        .Field("m_bGreat", &Self::m_bGreat)
        .Field("m_eAttackStatus", &Self::m_eAttackStatus)
        .Field("m_ParentBubbleUser", &Self::m_ParentBubbleUser)
        .Field("m_ParentBubbleRival", &Self::m_ParentBubbleRival)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("ChangeSWFState", &Self::ChangeSWFState)
        .Method("GetCurState", &Self::GetCurState)
        .Method("Initialize", &Self::Initialize)
        .Method("EnableCameraShake", &Self::EnableCameraShake)
        .Method("StopGoalEffect", &Self::StopGoalEffect)
        .Method("StopAttackDefense", &Self::StopAttackDefense)
        .Method("StopCounterAttack", &Self::StopCounterAttack)
        .Method("ShowAttackStatus", &Self::ShowAttackStatus)
        .Method("ShowAttackStatusEffect", &Self::ShowAttackStatusEffect)
        .Method("EndTwScaleEffect1", &Self::EndTwScaleEffect1)
        .Method("HideAttackStatus", &Self::HideAttackStatus)
        .Method("HideAttackStatusEffect", &Self::HideAttackStatusEffect)
        .Method("GetSprNameByAttackStatus", &Self::GetSprNameByAttackStatus)
        .Method("ShowGreatTxt", &Self::ShowGreatTxt)
        .Method("HideGreatTxt", &Self::HideGreatTxt)
        .Method("StopKickOff", &Self::StopKickOff)
        .Method("PlayPauseKickOff", &Self::PlayPauseKickOff)
        .Method("PlayBattleCompeteGreat", &Self::PlayBattleCompeteGreat)
        .Method("StopBattleCompeteGreat", &Self::StopBattleCompeteGreat)
        .Method("StopBattleLongPass", &Self::StopBattleLongPass);
}
} // namespace game

// Both enums are registered as 32-bit integers, the same type the panel casts them to when it
// indexes its name tables.
BRASK_ENUM_REGISTER(game::eBATTLESWFSTATE)
{
    c.Name("", "eBATTLESWFSTATE").EnumOf<int32_t>();
}

BRASK_ENUM_REGISTER(game::eATTACKSTATUS)
{
    c.Name("", "eATTACKSTATUS").EnumOf<int32_t>();
}
