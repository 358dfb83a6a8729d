// The active skill's use on the battle card: the confirmation, the cut-in's end, the target
// choice, the skill's end and the hand-over of the ball when the user was the line-push card.
#include <string>

#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/SkillPanelManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/UIValues.h" // KeptName
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattleCard.h"
#include "game/match/BattleCardPlaySteps.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/User.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/conditions/SK_Con_Base.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UIButtonMessage.h"

namespace game
{
using namespace cardplay;

namespace
{
// Binds the view's own method by name as a plain action, so the string must match the method's
// name exactly and a renamed handler needs its string changed here too.
System::Action* ActionOf(BattleCard* view, const char* method)
{
    return view->KeptDelegate(method);
}

// The same binding as ActionOf, typed for a tween's end; such handlers take a UITweener argument,
// which the ones in this code ignore.
zunda::UITweener::OnFinished* TweenEnd(BattleCard* view, const char* method)
{
    return view->KeptDelegate<zunda::UITweener::OnFinished>(method);
}

// The character's main skill row.
Skill* MainSkill(BattleCard* view)
{
    // Any missing link, be it the view, its card or the character row, gives null instead of a
    // fault.
    Card* card = view != nullptr ? view->get_m_CardInfo() : nullptr;
    Character* row = card != nullptr ? CharInfoOf(card->data) : nullptr;
    return row != nullptr ? TableHolders::GetSkill(row->get_Skill_Main_ID()) : nullptr;
}

User* UserSide()
{
    return BattleInfo::get_Instance()->get_UserPlayer();
}

User* RivalSide()
{
    return BattleInfo::get_Instance()->get_RivalPlayer();
}

// Compares by pointer with the user's player: that side gives the rival, and anything else, null
// included, gives the user's player.
User* OtherSide(User* side)
{
    return side == UserSide() ? RivalSide() : UserSide();
}

bool AutoPlayOn()
{
    BattleAutoAIManager* autoPlay = BattleAutoAIManager::get_Instance();
    // No manager counts as automatic play off.
    return autoPlay != nullptr && autoPlay->m_EnableAuto;
}

BattleSkillManager* SkillManager()
{
    return brask::Ref<BattleSkillManager>(BattleSkillManager::get_Instance()).Get();
}

// The tutorial steps whose next step is the skill's confirmation.
constexpr int32_t kSkillTutorialSteps[] = {12, 25, 57, 64};
} // namespace

// Everything that must happen once per use is done here: the priority and gauges reset, the cost
// paid, the cut-in or bar started. The rest runs in the callbacks handed to the skill panel, which
// differ by branch: a target choice, an action of the skill's own, or a plain effect.
void BattleCard::ActiveSkillOkBtnClick()
{
    // 1.
    Log("ActiveSkillOkBtnClick");
    Card* card = m_CardInfo.Get();
    card->InitPriority();
    brask::Ref<CommandPanelManager> commands = CommandPanelManager::get_Instance();
    commands->set_CommandClick(true);
    // 2.
    TutorialService& tutorial = TutorialService::Current();
    for (int32_t step : kSkillTutorialSteps)
        if (tutorial.IsNormalState(step))
        {
            // At most one step is advanced per press. Without the break, a new state that matched
            // a later entry of the table would be advanced again in the same press.
            tutorial.SetNextStep();
            break;
        }
    // 3.
    card->ActionStatus = ACTIONSTATUS::SKILL;
    // The gauge is spent here even for a skill that returns the turn; EndShowSkillEffect fills it
    // again for the acting card.
    card->InitATB();
    card->InitSkillATB();
    UpdateATB();
    // 4.
    commands->HideCommand();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    // Lowered until the cut-in has zoomed out, so a card clicked meanwhile is not taken as the
    // skill's target: TargetCardClick tests this flag, and TargetSkillEndZoomOutAction raises it.
    panel->SelectSkillTarget = false;
    panel->SkillTargetCard = nullptr;
    SetDisableBattleCardBtnMsg();
    // 5.
    brask::Ref<Skill> skill = MainSkill(this);
    // The cost is paid at the confirmation, before a target skill has its target.
    ConsumeSkillVorns(card, skill.Get());
    BattleSkillManager* skills = SkillManager();
    brask::Ref<SkillPanelManager> cut = SkillPanelManager::get_Instance();
    // A target skill is not created in this branch, since its target is still unknown;
    // SkillTargetSelectClick creates it once a card is chosen.
    if (BattleSkillManager::IsTargetActiveSkill(skill.Get()))
    {
        // 6.
        const bool autoPlay =
            skills->IsAutoPlayAfterActiveSkill(skill.Get(), panel->m_BattleActionCard.Get()) != nullptr;
        // The last argument decides how the turn ends: a skill that plays its own action has used
        // the turn up, while one that does not gets a full gauge and acts next.
        cut->SetShowSkillEffect(this, skill.Get(), TweenEnd(this, "TargetSkillEndZoomOutAction"),
                                ActionOf(this, autoPlay ? "EndShowAutoPlaySkillEffect" : "EndShowSkillEffect"));
    }
    else if (skills->IsHaveConditionSkill(skill.Get(), eSKCONDITION::SK_Con_ActiveLongPass))
    {
        // 7.
        cut->SetShowSkillEffectBar(this, skill.Get(), ActionOf(this, "ActionEndShowEffectBar"));
    }
    else
    {
        // 8.
        skills->CreateBattleActiveSkill(this, skill.Get(), m_Owner.Get());
        if (skills->IsAutoPlayAfterActiveSkill(skill.Get(), panel->m_BattleActionCard.Get()) != nullptr)
            cut->SetShowSkillEffectBar(this, skill.Get(), ActionOf(this, "ActionEndShowEffectBar"));
        else
            cut->SetShowSkillEffect(this, skill.Get(), TweenEnd(this, "NonTargetSkillEndZoomOutAction"),
                                    ActionOf(this, "EndShowSkillEffect"));
        User* enemy = OtherSide(m_Owner.Get());
        panel->SetDisableTargetEffect(enemy);
        // A missing target list counts as no targets.
        card->TargetCount = panel->m_TargetObjectList.Get() != nullptr ? panel->m_TargetObjectList->get_Count() : 0;
        // Counted for the user's side here; a target skill is counted in SkillTargetSelectClick
        // instead, for the side of the chosen card.
        if (skills->IsActiveIncHPSkill(skill.Get()))
            m_Owner->ActiveIncHPSkillCount += 1;
        if (skills->IsHaveConditionSkill(skill.Get(), eSKCONDITION::SK_Con_ActiveShoot))
            card->ActionStatus = ACTIONSTATUS::SKILL_SHOOT;
        // Called while the card still carries the status set above for a shooting skill; step 10
        // puts it back to NONE before the method returns.
        SetEnemyGKActiveGuard(enemy);
    }
    // 9.
    if (brask::Ref<brask::String>(skill->get_Sk_effect_text())->ToUTF8() != "0")
        if (BattleLogManager* log = BattleLogManager::get_Instance())
            log->CreateLog(card, m_Owner.Get(), eBATTLELOG::LOG_SkillActive, skill->get_Sk_ID(),
                           RawOf(card->data)->get_Lv(), card->GetSpecializeSkillLv(0));
    // 10.
    card->ActionStatus = ACTIONSTATUS::NONE;
    brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->set_UseSkill(true);
}

void BattleCard::TargetSkillEndZoomOutAction(zunda::UITweener* /*tween*/)
{
    // 1.
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    panel->SkillTargetCard = nullptr;
    panel->TargetListBackToOrigin();
    panel->MoveOutCardsBackToOrigin();
    brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())->EnableZoomEffect(false);
    brask::Ref<BackBarPanelManager>(BackBarPanelManager::get_Instance())->DisableAllCommandBG();
    // 2.
    panel->SelectSkillTarget = true;
    User* own = m_Owner.Get();
    User* enemy = OtherSide(own);
    // The player picks only for a card that is not the rival's and with automatic play off; in the
    // other cases the code looks for a target itself.
    const bool playerChooses = !AutoPlayOn() && own != RivalSide();
    // 3.
    brask::Ref<Skill> skill = MainSkill(this);
    const int32_t section = skill->get_Sk_Target_Section();
    BattleCard* target = nullptr;
    if (section == static_cast<int32_t>(eSKTARGET::SK_Tar_OwnerTarget))
    {
        if (playerChooses)
        {
            // The whole side is marked first and this card unmarked after it; in the reverse order
            // the user would be marked again and could be its own target.
            panel->SetEnableTargetStatusAllCard(own);
            SetDisableTarget();
            panel->SetEnableTargetEffect(own);
            panel->SetDisableTargetEffect(enemy);
            return;
        }
        // The automatic choice, for the rival or under automatic play; null falls through to the
        // no-target end below.
        target = panel->GetValidActivePassSkillTargetCard(own, this);
        if (target == nullptr)
            Log("Can't Find LongPass Reciever~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~");
    }
    else if (section == static_cast<int32_t>(eSKTARGET::SK_Tar_EnemyTarget))
    {
        if (playerChooses)
        {
            // Nothing is unmarked here, because the user stands on the other side and is not among
            // the marked cards.
            panel->SetEnableTargetStatusAllCard(enemy);
            panel->SetEnableTargetEffect(enemy);
            panel->SetDisableTargetEffect(own);
            return;
        }
        target = panel->GetValidActiveSkillEnemyTargetCard(enemy, this);
        if (target == nullptr)
            Log("Can't Find Enemy Target ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~");
    }
    else
    {
        return;
    }
    // 4.
    if (target != nullptr)
    {
        // The automatic choice takes the same path as a player's click: SelectSkillTarget is
        // already up, so TargetCardClick goes on to SkillTargetSelectClick. The target's own
        // object is passed because the BattleCard is read back from it.
        target->TargetCardClick(target->get_gameObject());
        return;
    }
    // No target to be had: the skill ends as one without a target, so the match goes on rather
    // than waiting for a choice nobody can make.
    if (SkillPanelManager* cut = SkillPanelManager::get_Instance())
        cut->EndSkillDirectionAction = nullptr;
    // Run directly, with the panel's end action cleared first: each run raises the acting card's
    // Priority by one and restarts the gauges, so it must happen once per skill.
    EndShowSkillEffect();
}

// Runs on the chosen card, so "this" is the target and A is the skill's user. TargetObject has to
// be this view's own object: the skill takes its target from m_CardInfo, while SkillTargetCard
// comes from the object.
void BattleCard::SkillTargetSelectClick(KestoEngine::GameObject* TargetObject)
{
    // 1.
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    brask::Ref<BattleCard> A = panel->m_BattleActionCard.Get();
    brask::Ref<Skill> skill = MainSkill(A.Get());
    BattleSkillManager* skills = SkillManager();
    // 2.
    BattleSkillManager::CardList* targets = BattleSkillManager::CardList::New();
    targets->Add(m_CardInfo.Get());
    // Created in the name of the user's side, even when the target belongs to the other one.
    skills->CreateBattleActiveSkillTarget(A.Get(), skill.Get(), A->m_Owner.Get(), targets);
    // 3.
    brask::Ref<SkillPanelManager>(SkillPanelManager::get_Instance())->StartSkillEffect();
    // Both sides are cleared, as the choice may have been open on either.
    panel->SetDisableTargetEffect(UserSide());
    panel->SetDisableTargetEffect(RivalSide());
    // Set before step 4, so that an action started there finds the target in place.
    panel->SkillTargetCard = brask::Ref<KestoEngine::GameObject>(TargetObject)->GetComponent<BattleCard>();
    // 4.
    if (SK_Con_Base* action = skills->IsAutoPlayAfterActiveSkill(skill.Get(), A.Get()))
        action->ExecuteAutoPlayByActiveSkill(A.Get());
    // 5.
    if (skills->IsActiveIncHPSkill(skill.Get()))
        m_Owner->ActiveIncHPSkillCount += 1;
    // 6.
    brask::Ref<BattlePanelManager>(BattlePanelManager::get_Instance())->ShowActiveSkillInfo(false, m_CardInfo.Get());
}

// The skill was already created at the confirmation, so this only clears the zoom and moved cards
// and starts the effect; the turn is settled later by EndShowSkillEffect.
void BattleCard::NonTargetSkillEndZoomOutAction(zunda::UITweener* /*tween*/)
{
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    panel->TargetListBackToOrigin();
    panel->MoveOutCardsBackToOrigin();
    brask::Ref<BattlePanelManager> battle = BattlePanelManager::get_Instance();
    battle->EnableZoomEffect(false);
    brask::Ref<BackBarPanelManager>(BackBarPanelManager::get_Instance())->DisableAllCommandBG();
    brask::Ref<SkillPanelManager>(SkillPanelManager::get_Instance())->StartSkillEffect();
    battle->ShowActiveSkillInfo(false, nullptr);
}

void BattleCard::ActionEndShowEffectBar()
{
    brask::Ref<Skill> skill = MainSkill(this);
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    // The panel's acting card is used to find the action, but the action runs on this view.
    if (SK_Con_Base* action = SkillManager()->IsAutoPlayAfterActiveSkill(skill.Get(), panel->m_BattleActionCard.Get()))
        action->ExecuteAutoPlayByActiveSkill(this);
    m_CardInfo->InitSkillATB();
}

// The order matters: gauge and Priority are raised before the action order is rebuilt, and
// InitLinePushCard comes last because it ends the line-push state that step 4 still has to read.
void BattleCard::EndShowSkillEffect()
{
    // 1.
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    panel->SelectSkillTarget = false;
    // 2.
    brask::Ref<BattleCard> A = panel->m_BattleActionCard.Get();
    Card* acting = A->m_CardInfo.Get();
    acting->set_ATB(Card::c_nMaxATB);
    A->UpdateATB();
    acting->Priority += 1;
    panel->SetActionOrderList();
    // 3.
    panel->CardsUpdateSkillEffectIcon(UserSide());
    panel->CardsUpdateSkillEffectIcon(RivalSide());
    panel->DestroyActiveSkillEffect(UserSide());
    panel->DestroyActiveSkillEffect(RivalSide());
    // 4.
    if (A->get_LinePush())
    {
        // Takes back the raise from step 2, since a line-push user gives its turn to the receiver:
        // a Priority of 1 becomes 2 for the rebuilt order and is 1 again here.
        acting->Priority -= 1;
        brask::Ref<BattleCard> receiver = panel->GetHighestATBCard(A->m_Owner.Get(), A.Get());
        panel->SetBallMove(A.Get(), receiver.Get(), TweenEnd(this, "EndBallMoveCardToCardByLinePushCard"),
                           ActionOf(this, "EndBallPassByLinePush"));
        // Both callbacks of the ball's move find the receiver through m_BattleActionCard, so it
        // has to be switched before they run.
        panel->m_BattleActionCard = receiver.Get();
    }
    else
    {
        // Without a ball to hand over the gauges restart at once; after a line push this is left
        // to StartBattlePlay, started by EndBallPassByLinePush.
        panel->SetStartAllCardATB();
        BattlePlayManager* engine = brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance()).Get();
        engine->m_bEnableRoundTick = true;
        // The tick time starts from zero, so time counted before the skill does not carry over.
        engine->m_fATBTickTime = 0.0f;
    }
    // 5.
    InitLinePushCard(false, brask::Ref<User>(m_Owner.Get())->m_CurrentPosition, false);
}

// Unlike EndShowSkillEffect, this refills no gauge, raises no Priority and does not restart the
// round tick itself.
void BattleCard::EndShowAutoPlaySkillEffect()
{
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    panel->SelectSkillTarget = false;
    brask::Ref<BattleCard> A = panel->m_BattleActionCard.Get();
    A->SetActionOrderEnd();
    A->BackToOrigin();
    panel->CardsUpdateSkillEffectIcon(UserSide());
    panel->CardsUpdateSkillEffectIcon(RivalSide());
    InitLinePushCard(false, brask::Ref<User>(m_Owner.Get())->m_CurrentPosition, false);
}

void BattleCard::EndBallMoveCardToCardByLinePushCard(zunda::UITweener* /*tween*/)
{
    brask::Ref<BattleCard> receiver =
        brask::Ref<CardPanelManager>(CardPanelManager::get_Instance())->m_BattleActionCard.Get();
    // The ball owner still names the passer here, because EndBallPassByLinePush is what changes
    // it. The bounce's end is bound to the receiver, not to this view.
    receiver->SetReceiveBall(brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->get_BallOwnCard(),
                             TweenEnd(receiver.Get(), "EndReceiveCardBounce"));
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlaySound(uivalues::KeptName("snd_match_pass_part2"), true);
}

void BattleCard::EndBallPassByLinePush()
{
    brask::Ref<BattleCard> receiver =
        brask::Ref<CardPanelManager>(CardPanelManager::get_Instance())->m_BattleActionCard.Get();
    brask::Ref<BattlePlayManager> engine = BattlePlayManager::get_Instance();
    engine->set_BallOwnCard(receiver.Get());
    engine->SetBallOwner(receiver.Get());
    // Started after the new owner is set, so play resumes with the ball already in the receiver's
    // hands.
    StartCoroutine(StartBattlePlay());
}

void BattleCard::TargetCardClick(KestoEngine::GameObject* CardObject)
{
    CardPanelManager* panel = CardPanelManager::get_Instance();
    // Outside a skill's target choice the click picks nothing and only makes the card unclickable.
    if (panel != nullptr && panel->SelectSkillTarget)
        SkillTargetSelectClick(CardObject);
    // Also reached after a choice, so the chosen card cannot be clicked a second time.
    SetDisableBattleCardBtnMsg();
}
} // namespace game
