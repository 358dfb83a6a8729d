/*
 * Runs the command buttons a player presses when one of their cards has to act in the match.
 * SetCommand and SetKickOffCommand store that card in m_ActionCard and choose which buttons
 * appear, passing each enabled one a text key and the name of a click method. The click methods
 * first ask AcceptClick, then hand the order to the card; most also set CommandClick, the lock
 * against a second press, and call HideCommand. The panel goes inactive in EndHideCommand, usually
 * once the attack button has slid out. Awake has to run first, since it finds the buttons and
 * records the resting place of the info box.
 */
#include "game/match/CommandPanelManager.h"

#include <cstdio>

#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/CBattleCommand.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h" // TutorialService
#include "game/skills/BattleSkillManager.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"

namespace game
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;

namespace
{
brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// A missing side counts as not the player's, so callers may pass an owner that is null.
bool IsPlayerSide(User* side)
{
    return side != nullptr && side->GetClass()->IsSubclassOf(Player::StaticClass());
}

// Answers null when the group, the named child or its component is missing, so a misnamed button
// shows up as an empty field after Awake rather than as an error there.
CBattleCommand* CommandOf(Transform* group, const char* name)
{
    Transform* child = group != nullptr ? group->Find(Str(name)) : nullptr;
    return child != nullptr ? child->get_gameObject()->GetComponent<CBattleCommand>() : nullptr;
}

GameObject* ObjectOf(CBattleCommand* command)
{
    return brask::Ref<CBattleCommand>(command)->get_gameObject();
}

// A shown button is active and slides in; a hidden one is inactive, so its slide-out leaves it be.
void Show(CBattleCommand* command)
{
    ObjectOf(command)->SetActive(true);
    command->ShowCommand();
}

void Hide(CBattleCommand* command)
{
    ObjectOf(command)->SetActive(false);
}

// A button without a SprAnimSkill child is simply left as it is.
void SetAnimSkill(CBattleCommand* command, bool active)
{
    if (Transform* anim = brask::Ref<Transform>(command->get_transform())->Find(Str("SprAnimSkill")))
        anim->get_gameObject()->SetActive(active);
}

BattlePlayManager* Engine()
{
    return brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance()).Get();
}

CardPanelManager* Panel()
{
    return brask::Ref<CardPanelManager>(CardPanelManager::get_Instance()).Get();
}

// The side holding the ball decides, not the side of the acting card. A ball nobody owns gives
// false, so SetCommand then takes its defending branch.
bool BallWithPlayerSide()
{
    BattleCard* owner = Engine()->get_BallOwnCard();
    return owner != nullptr && IsPlayerSide(owner->m_Owner.Get());
}

TutorialService& Tutorial()
{
    return TutorialService::Current();
}

bool AtStep(int32_t step)
{
    return Tutorial().IsNormalState(step);
}

// Shows the current tutorial step again without moving on to the next; does nothing when there is
// no current state.
void ShowTutorialState()
{
    if (TutorialService::CurrentState* state = Tutorial().GetCurState())
        state->ShowState(true);
}
} // namespace

void CommandPanelManager::ResetForTests()
{
    s_Instance = nullptr;
}

void CommandPanelManager::Awake()
{
    // The panel that woke last is the one get_Instance callers should find; OnDestroy undoes this
    // only for the same panel.
    s_Instance = this;
    m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndHideCommand"); // made with the panel and kept
    m_transform = get_transform();
    Transform* group = m_transform->Find(Str("Command"));
    CommandAttack = CommandOf(group, "CommandAttack");
    CommandPass = CommandOf(group, "CommandPass");
    CommandSkill = CommandOf(group, "CommandSkill");
    CommandShoot = CommandOf(group, "CommandShoot");
    CommandWait = CommandOf(group, "CommandWait");
    CommandLongPass = CommandOf(group, "CommandLongPass");
    if (LabelTime != nullptr)
    {
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d", 0, 0);
        LabelTime->set_text(Str(clock));
    }
    // The slide's original ends are kept because SetATKInfo writes new ones into the same tween.
    // Adding the card's height to the live values instead would push the box further away with
    // each turn.
    if (ParentATKInfo != nullptr)
        if (zunda::TweenPosition* slide = ParentATKInfo->get_gameObject()->GetComponent<zunda::TweenPosition>())
        {
            m_ATKInfoOriginFromPos = slide->from;
            m_ATKInfoOriginToPos = slide->to;
        }
}

void CommandPanelManager::OnDestroy()
{
    // If another panel has woken in the meantime, s_Instance already points to it and must not be
    // cleared.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

void CommandPanelManager::Initialize()
{
    // The buttons stay out of sight until SetCommand or SetKickOffCommand activates their parent
    // again.
    brask::Ref<Transform>(ParentCommand)->get_gameObject()->SetActive(false);
}

void CommandPanelManager::SetEnableTime(bool bActive)
{
    brask::Ref<Transform>(ParentTime)->get_gameObject()->SetActive(bActive);
}

// Opens the panel for a card's turn, with one set of buttons for attacking, one for defending
// against a ball owner in reach, and one for having nothing to defend against.
void CommandPanelManager::SetCommand(BattleCard* ActionCard)
{
    brask::Ref<BattleCard> acting = ActionCard;
    m_ActionCard = ActionCard;
    brask::Ref<Transform>(ParentCommand)->get_gameObject()->SetActive(true);
    // Releases the lock left by the previous turn's press; without this AcceptClick would refuse
    // every button.
    CommandClick = false;
    // These buttons may still be active from an earlier turn, so they are hidden first and the
    // branches below bring back the ones they need.
    Hide(CommandShoot.Get());
    Hide(CommandWait.Get());
    Hide(CommandLongPass.Get());
    Show(CommandPass.Get());

    CardPanelManager* panel = Panel();
    const bool noTargets = brask::Ref<CardPanelManager::GameObjectList>(panel->m_TargetObjectList)->get_Count() == 0;
    if (BallWithPlayerSide())
    {
        const bool onFW = acting->m_Owner->m_CurrentPosition == eBATTLEPLAY_POSITION::POS_FW;
        // Breaking through is disabled only for a forward-line card with no targets. On any other
        // line the button stays enabled even when the target list is empty.
        CommandAttack->SetEnable(!(onFW && noTargets), Str("ui_ch_match_breakthrough"), Str("AttackCommandClick"));
        Show(CommandAttack.Get());
        // With nobody to face and a valid middle-shoot skill, passing is not offered. The button
        // was already shown above, so it has to be hidden again here.
        if (noTargets && acting->IsValidMiddleShootSkill())
            Hide(CommandPass.Get());
        else
        {
            CommandPass->SetEnable(true, Str("ui_ch_match_pass"), Str("PassCommandClick"));
            Show(CommandPass.Get());
        }
        SetSkillCommand();
        // Shooting is offered from the forward line only, whether or not there are targets.
        if (onFW)
        {
            Show(CommandShoot.Get());
            CommandShoot->SetEnable(true, Str("ui_ch_match_shoot"), Str("ShootCommandClick"));
        }
    }
    else
    {
        // Defending makes sense only if the ball owner is among the targets, so the list is
        // searched for the owner's object. Without an owner the search is skipped and the wait
        // branch follows.
        BattleCard* owner = Engine()->get_BallOwnCard();
        bool ownerTargeted = false;
        if (owner != nullptr)
            for (GameObject* target : *panel->m_TargetObjectList)
                if (target == owner->get_gameObject())
                    ownerTargeted = true;
        if (ownerTargeted)
        {
            // The attack and pass buttons are reused for steal and block, which is why
            // StealCommandClick and BlockCommandClick check those two buttons.
            CommandAttack->SetEnable(true, Str("ui_ch_match_steal"), Str("StealCommandClick"));
            Show(CommandAttack.Get());
            CommandPass->SetEnable(true, Str("ui_ch_match_block"), Str("BlockCommandClick"));
            Show(CommandPass.Get());
            SetSkillCommand();
        }
        else
        {
            // Nothing to defend against: three disabled buttons and the wait.
            for (CBattleCommand* command : {CommandAttack.Get(), CommandPass.Get(), CommandSkill.Get()})
            {
                brask::Ref<CBattleCommand>(command)->SetEnable(false, Str("ui_ch_match_defense_impossible"), Str(""));
                Show(command);
            }
            // SetSkillCommand does not run on this path, so an animation left on from an earlier
            // turn has to be switched off here.
            SetAnimSkill(CommandSkill.Get(), false);
            CommandWait->SetEnable(true, Str("ui_ch_match_wait"), Str("WaitCommandClick"));
            Show(CommandWait.Get());
            acting->SetInvalidDEF(true);
        }
    }
    // Reads m_ActionCard, so it comes after the card has been stored.
    SetATKInfo();
    if (AtStep(STEP_MATCH11_4) || AtStep(STEP_MATCH11_8))
        ShowTutorialState();
}

void CommandPanelManager::SetSkillCommand()
{
    // Sets up the skill button from the stored card. The button is shown in every case; a card
    // without an active skill gets it disabled and with no animation.
    brask::Ref<BattleCard> acting = m_ActionCard;
    brask::Ref<CBattleCommand> skillButton = CommandSkill;
    InvenCard* held = RawOf(acting->m_CardInfo->data);
    Skill* skill = held != nullptr ? held->get_ActiveSkill() : nullptr;
    bool enabled = false;
    if (skill != nullptr)
    {
        // All three must hold: enough vorns, a valid skill ATB and the skill's own condition. The
        // condition is asked last, and only if the first two pass.
        enabled = acting->IsValidSkillVorns() && acting->m_CardInfo->IsValidSkillATB() &&
                  brask::Ref<BattleSkillManager>(BattleSkillManager::get_Instance())
                      ->IsValidActiveCondition(skill, acting.Get());
        skillButton->SetEnable(enabled, Str("ui_ch_active_skill"), Str("SkillCommandClick"));
        // Passes true whenever there is a skill, even if it cannot be used right now; only
        // SetEnable and the animation follow the enabled flag.
        skillButton->SetEnableSkillVorns(true, skill, acting.Get());
    }
    else
    {
        skillButton->SetEnable(false, Str("ui_ch_active_skill"), Str("SkillCommandClick"));
        skillButton->SetEnableSkillVorns(false, nullptr, acting.Get());
    }
    Show(skillButton.Get());
    SetAnimSkill(skillButton.Get(), enabled);
}

// At kick-off passing is the only enabled choice, and it leads to KickOffPassCommandClick instead
// of the normal pass. The skill button is set directly, not through SetSkillCommand, so it stays
// disabled even for a card whose skill is ready.
void CommandPanelManager::SetKickOffCommand(BattleCard* ActionCard)
{
    m_ActionCard = ActionCard;
    brask::Ref<Transform>(ParentCommand)->get_gameObject()->SetActive(true);
    Hide(CommandShoot.Get());
    Hide(CommandWait.Get());
    Hide(CommandLongPass.Get());
    CommandClick = false;
    CommandAttack->SetEnable(false, Str("ui_ch_match_breakthrough"), Str(""));
    Show(CommandAttack.Get());
    CommandPass->SetEnable(true, Str("ui_ch_match_pass"), Str("KickOffPassCommandClick"));
    Show(CommandPass.Get());
    CommandSkill->SetEnable(false, Str("ui_ch_active_skill"), Str(""));
    CommandSkill->SetEnableSkillVorns(false, nullptr, ActionCard);
    Show(CommandSkill.Get());
    SetAnimSkill(CommandSkill.Get(), false);
}

void CommandPanelManager::SetATKInfo()
{
    brask::Ref<Transform> box = ParentATKInfo;
    box->get_gameObject()->SetActive(true);
    brask::Ref<BattleCard> acting = m_ActionCard;
    Transform* card = acting->get_transform();
    // A card pushed into the next line is on its way there: the box follows it.
    float offset = 0.0f;
    if (acting->get_LinePush())
        if (zunda::TweenPosition* move = acting->get_gameObject()->GetComponent<zunda::TweenPosition>();
            move != nullptr && move->get_enabled())
            offset = move->to.y - move->from.y;
    // Lifts the box to the card's height. A card at y 100 whose push runs from 0 to 50 gives 150
    // plus the fixed c_fATKInfoPosY; without a running push the offset stays 0.
    const float lift = card->get_localPosition().y + c_fATKInfoPosY + offset;
    const Vector3 start = m_ATKInfoOriginFromPos + Vector3(0.0f, lift, 0.0f);
    const Vector3 end = m_ATKInfoOriginToPos + Vector3(0.0f, lift, 0.0f);

    brask::Ref<zunda::UILabel> text = LabelATKInfoText;
    brask::Ref<zunda::UILabel> value = LabelATKInfoValue;
    int32_t shown = 0;
    if (BallWithPlayerSide())
    {
        text->set_text(TableHolders::GetText(Str("ui_ch_stat_attack")));
        shown = acting->m_CardInfo->get_ATK();
    }
    else
    {
        text->set_text(TableHolders::GetText(Str("ui_ch_stat_steal")));
        shown = acting->m_CardInfo->get_STEAL();
    }
    Transform* textAt = text->get_transform();
    Transform* valueAt = value->get_transform();
    const Vector3 was = valueAt->get_localPosition();
    // Places the number just right of its caption: a relative width of 3 at scale 20, starting at
    // x 10, ends at 70, and c_fATKInfoSpace is added. The caption must be set before this, as its
    // width depends on the text.
    const float x =
        text->get_relativeSize().x * textAt->get_localScale().x + textAt->get_localPosition().x + c_fATKInfoSpace;
    valueAt->set_localPosition(Vector3(x, was.y, was.z));
    value->set_text(Str(std::to_string(shown).c_str()));

    brask::Ref<zunda::TweenPosition> slide = box->get_gameObject()->GetComponent<zunda::TweenPosition>();
    // The new ends go in before Reset, so the replay starts from this card's height and not from
    // the last card's.
    slide->from = start;
    slide->to = end;
    slide->Reset();
    slide->set_enabled(true);
    brask::Ref<zunda::TweenAlpha> fade = box->get_gameObject()->GetComponent<zunda::TweenAlpha>();
    fade->Reset();
    fade->set_enabled(true);
}

void CommandPanelManager::SetDisableATKInfo()
{
    brask::Ref<Transform>(ParentATKInfo)->get_gameObject()->SetActive(false);
}

// Gate for every click method. It refuses while a press is being carried out, and otherwise closes
// an open card info popup as a side effect. It does not set CommandClick; that is left to the
// caller.
bool CommandPanelManager::AcceptClick(CBattleCommand* guard)
{
    if (CommandClick)
        return false;
    BattleAutoAIManager* autoPlay = BattleAutoAIManager::get_Instance();
    // Automatic play skips the slide-in test below, since it may choose a command before the
    // buttons have settled. The CommandClick lock still applies to it.
    const bool computerPlays = autoPlay != nullptr && autoPlay->get_AutoAIPlaying();
    // A button still sliding in does not take the press yet.
    if (!computerPlays && guard != nullptr && guard->TwPos != nullptr && guard->TwPos->get_enabled())
        return false;
    ExecuteCommandClick();
    return true;
}

void CommandPanelManager::SetAttackAndTargetLeader()
{
    brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())
        ->SetAttackAndTargetLeader(m_ActionCard.Get(), Panel()->GetTargetListLeaderCard());
}

// The lock is set before the card is told, so a press arriving while the order is being carried
// out is refused.
void CommandPanelManager::AttackCommandClick()
{
    if (!AcceptClick(CommandAttack.Get()))
        return;
    CommandClick = true;
    SetAttackAndTargetLeader();
    brask::Ref<BattleCard> acting = m_ActionCard;
    acting->AttackBtnClick();
    // The tutorial reacts only when the acting card belongs to the player's side. At
    // STEP_EVENTMATCH6 it shows its current step again; the other two steps move on.
    if (IsPlayerSide(acting->m_Owner.Get()))
    {
        if (AtStep(STEP_EVENTMATCH6))
            ShowTutorialState();
        else if (AtStep(STEP_EVENTMATCH5_3) || AtStep(STEP_MATCH11_12))
            Tutorial().SetNextStep();
    }
    HideCommand();
}

void CommandPanelManager::PassCommandClick()
{
    if (!AcceptClick(CommandPass.Get()))
        return;
    // Tested before the card acts, so it sees the step as it stood at the press; the steps further
    // down are tested after the pass has been ordered.
    if (AtStep(STEP_EVENTMATCH6))
        ShowTutorialState();
    CommandClick = true;
    brask::Ref<BattleCard>(m_ActionCard)->PassBtnClick();
    if (AtStep(STEP_MATCH11_4) || AtStep(STEP_MATCH11_7))
        Tutorial().SetNextStep();
    HideCommand();
}

void CommandPanelManager::KickOffPassCommandClick()
{
    if (!AcceptClick(CommandPass.Get()))
        return;
    // Set ahead of the card's call, so whatever runs inside KickOffPassBtnClick already sees it as
    // true.
    bPressKickOff = true;
    CommandClick = true;
    brask::Ref<BattleCard>(m_ActionCard)->KickOffPassBtnClick();
    if (AtStep(STEP_EVENTMATCH3_1) || AtStep(STEP_MATCH10_1))
        Tutorial().SetNextStep();
    HideCommand();
}

void CommandPanelManager::StealCommandClick()
{
    // Checks the attack button because SetCommand puts the steal command on it.
    if (!AcceptClick(CommandAttack.Get()))
        return;
    CommandClick = true;
    SetAttackAndTargetLeader();
    brask::Ref<BattleCard>(m_ActionCard)->StealBtnClick();
    HideCommand();
}

void CommandPanelManager::BlockCommandClick()
{
    // Block sits on the pass button, so that is the one whose slide-in must have ended.
    if (!AcceptClick(CommandPass.Get()))
        return;
    CommandClick = true;
    brask::Ref<BattleCard>(m_ActionCard)->BlockBtnClick();
    HideCommand();
}

void CommandPanelManager::SkillCommandClick()
{
    // Unlike the other click methods, this one neither sets CommandClick nor hides the panel.
    // Until the skill is confirmed the panel stays up and its other buttons still accept a press.
    if (!AcceptClick(CommandSkill.Get()))
        return;
    if (AtStep(STEP_EVENTMATCH6))
        ShowTutorialState();
    // The card locks and hides the panel once the skill is confirmed.
    brask::Ref<BattleCard>(m_ActionCard)->SkillBtnClick();
    if (AtStep(STEP_EVENTMATCH4_1) || AtStep(STEP_EVENTMATCH6_7) || AtStep(STEP_MATCH11_1) || AtStep(STEP_MATCH11_8))
        Tutorial().SetNextStep();
}

void CommandPanelManager::ShootCommandClick()
{
    if (!AcceptClick(CommandShoot.Get()))
        return;
    CommandClick = true;
    // Attack, steal and shoot announce the acting card and the leading target before the card
    // acts; pass, block and wait do not.
    SetAttackAndTargetLeader();
    brask::Ref<BattleCard>(m_ActionCard)->ShootBtnClick();
    if (AtStep(STEP_MATCH11_15))
        Tutorial().SetNextStep();
    HideCommand();
}

void CommandPanelManager::WaitCommandClick()
{
    if (!AcceptClick(CommandWait.Get()))
        return;
    CommandClick = true;
    brask::Ref<BattleCard>(m_ActionCard)->WaitBtnClick(true, true);
    HideCommand();
}

// Closes the card info popup if it is open, so it does not cover the match once a command has been
// accepted.
void CommandPanelManager::ExecuteCommandClick()
{
    if (PopupPanelManager* popups = PopupPanelManager::get_Instance();
        popups != nullptr && popups->get_IsShowBattleCardInfo())
        popups->ShowBattleCardInfoPopup(false);
}

void CommandPanelManager::HideCommand()
{
    brask::Ref<CBattleCommand> attack = CommandAttack;
    // The panel hides when the attack button's slide-out ends; a button that is not on screen never
    // slides, so without one the panel hides at once rather than stay up.
    const bool attackSlides = attack->TwPos != nullptr && attack->TwPos->get_gameObject()->get_activeInHierarchy();
    attack->HideCommand(m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndHideCommand"));
    // The other buttons slide out without a callback, so the panel is closed once, by the attack
    // button's slide alone.
    for (CBattleCommand* command :
         {CommandPass.Get(), CommandSkill.Get(), CommandShoot.Get(), CommandWait.Get(), CommandLongPass.Get()})
        brask::Ref<CBattleCommand>(command)->HideCommand();
    SetDisableATKInfo();
    // Closes the panel directly, passing null because no tween has finished.
    if (!attackSlides)
        EndHideCommand(nullptr);
}

void CommandPanelManager::EndHideCommand(zunda::UITweener* tween)
{
    // The callback is taken off the tween, since the same tween may run again for the next
    // slide-in and would then hide the panel just opened. A direct call from HideCommand passes no
    // tween to clear.
    if (tween != nullptr)
        tween->onFinished = nullptr;
    brask::Ref<Transform>(ParentCommand)->get_gameObject()->SetActive(false);
}

bool CommandPanelManager::IsEnableCommand()
{
    // CommandClick is part of the test because the panel stays active while it slides out; during
    // that time it must already count as closed to input.
    return ParentCommand != nullptr && ParentCommand->get_gameObject()->get_activeSelf() && !CommandClick;
}

void CommandPanelManager::Register(brask::ClassBuilder<CommandPanelManager>& c)
{
    using Self = CommandPanelManager;
    // The click methods are registered under the same names that SetCommand and SetKickOffCommand
    // pass as text, and EndHideCommand under the name used for the kept delegate. Renaming a
    // method means changing both places.
    c.Name("", "CommandPanelManager")
        .Field("m_transform", &Self::m_transform)
        .Field("ParentCommand", &Self::ParentCommand)
        .Field("ParentTime", &Self::ParentTime)
        .Field("ParentATKInfo", &Self::ParentATKInfo)
        .Field("LabelTime", &Self::LabelTime)
        .Field("CommandAttack", &Self::CommandAttack)
        .Field("CommandPass", &Self::CommandPass)
        .Field("CommandSkill", &Self::CommandSkill)
        .Field("CommandShoot", &Self::CommandShoot)
        .Field("CommandWait", &Self::CommandWait)
        .Field("CommandLongPass", &Self::CommandLongPass)
        .Field("LabelATKInfoText", &Self::LabelATKInfoText)
        .Field("LabelATKInfoValue", &Self::LabelATKInfoValue)
        .Field("m_ATKInfoOriginFromPos", &Self::m_ATKInfoOriginFromPos)
        .Field("m_ATKInfoOriginToPos", &Self::m_ATKInfoOriginToPos)
        .Field("bPressKickOff", &Self::bPressKickOff)
        .Field("m_ActionCard", &Self::m_ActionCard)
        .Field("CommandClick", &Self::CommandClick)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Initialize", &Self::Initialize)
        .Method("SetEnableTime", &Self::SetEnableTime)
        .Method("SetCommand", &Self::SetCommand)
        .Method("SetKickOffCommand", &Self::SetKickOffCommand)
        .Method("SetSkillCommand", &Self::SetSkillCommand)
        .Method("SetATKInfo", &Self::SetATKInfo)
        .Method("SetDisableATKInfo", &Self::SetDisableATKInfo)
        .Method("AttackCommandClick", &Self::AttackCommandClick)
        .Method("PassCommandClick", &Self::PassCommandClick)
        .Method("KickOffPassCommandClick", &Self::KickOffPassCommandClick)
        .Method("StealCommandClick", &Self::StealCommandClick)
        .Method("BlockCommandClick", &Self::BlockCommandClick)
        .Method("SkillCommandClick", &Self::SkillCommandClick)
        .Method("ShootCommandClick", &Self::ShootCommandClick)
        .Method("WaitCommandClick", &Self::WaitCommandClick)
        .Method("ExecuteCommandClick", &Self::ExecuteCommandClick)
        .Method("HideCommand", &Self::HideCommand)
        .Method("EndHideCommand", &Self::EndHideCommand)
        .Method("IsEnableCommand", &Self::IsEnableCommand);
}
} // namespace game
