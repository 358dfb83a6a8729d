// The members of the condition family, one class per eSKCONDITION member of the same name, and
// the family's class table. The members that mark a moment of play add no test of their own.
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/CActiveGoalKeeperGuard.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/skills/CardSkill.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/conditions/SK_Con_Base.h"
#include "game/skills/targets/SK_Tar_Base.h"
#include "game/tables/TableHolders.h"

namespace game
{
namespace
{
// Null for a null card; otherwise whatever CharInfoOf finds for the card's data, which the callers
// test for null before reading.
Character* CharacterOf(Card* card)
{
    return card != nullptr ? CharInfoOf(card->data) : nullptr;
}
bool ElementIs(Card* card, eChElement element)
{
    // A card without character data matches no element, so an element condition on it fails
    // instead of holding by default.
    Character* c = CharacterOf(card);
    return c != nullptr && c->get_Ch_Element() == element;
}
bool TypeIs(Card* card, eChType type)
{
    // Same rule as for elements: no character means no match, whichever type is asked for.
    Character* c = CharacterOf(card);
    return c != nullptr && c->get_Ch_Type() == type;
}
// HP / MaxHP in single precision; a card without maximum HP has none of it.
float HPShare(Card* card)
{
    // Dividing by a float keeps the fraction: 90 HP of 150 gives 0.6. The test on maxHP also keeps
    // a zero maximum out of the division; such a card reports 0.0, as if it had no HP left.
    const int32_t maxHP = card->get_MaxHP();
    return maxHP > 0 ? card->get_HP() / static_cast<float>(maxHP) : 0.0f;
}
BattleCard* BallHolder()
{
    // Null has two causes that callers cannot tell apart: there is no play manager, or the manager
    // names no card as the holder of the ball.
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    return engine != nullptr ? engine->get_BallOwnCard() : nullptr;
}
bool HoldsBall(Card* card)
{
    // Compares card objects by identity, so two cards with the same character data are still told
    // apart. Null on either side gives false; without that test a null card could match a view
    // that has no card.
    BattleCard* holder = BallHolder();
    return holder != nullptr && card != nullptr && holder->get_m_CardInfo() == card;
}
User* BallHolderSide()
{
    // Null when nobody holds the ball. The command conditions compare this with the view's owner,
    // so each has to settle what a null side means: for a steal it counts as "not ours", while the
    // shots and the long pass reject it outright.
    BattleCard* holder = BallHolder();
    return holder != nullptr ? holder->m_Owner.Get() : nullptr;
}
int32_t TargetCount()
{
    // A missing panel or a missing list counts as zero targets, which makes the steal and attack
    // commands unavailable.
    CardPanelManager* panel = CardPanelManager::get_Instance();
    return panel != nullptr && panel->m_TargetObjectList != nullptr ? panel->m_TargetObjectList->get_Count() : 0;
}
int32_t Standing(User* side)
{
    // Counts the side's live cards through the panel. Without a panel the answer is 0, so every
    // "at least" test built on it fails.
    CardPanelManager* panel = CardPanelManager::get_Instance();
    return panel != nullptr ? panel->LiveBattleCardCount(side) : 0;
}
bool HasPassTarget(BattleCard* card)
{
    // The card is tested before its owner is read for the call, so the order of the three operands
    // matters. True when the panel finds some card that the owner's side could pass to from this
    // one.
    CardPanelManager* panel = CardPanelManager::get_Instance();
    return panel != nullptr && card != nullptr &&
           panel->GetValidActivePassSkillTargetCard(card->m_Owner.Get(), card) != nullptr;
}
User* EnemyOf(User* side)
{
    // Null without a play manager; the trigger lists built on it then stay empty.
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    return engine != nullptr ? engine->GetEnemyUser(side) : nullptr;
}
// Rule B: a skill that is no ace skill always counts; an ace skill only while its card plays the
// named action.
bool ActionRule(SK_Con_Base* c, ACTIONSTATUS a, ACTIONSTATUS b)
{
    // A missing skill or table row is treated like a skill that is no ace: the condition holds and
    // places no limit.
    CardSkill* skill = c->OwnerSkill.Get();
    Skill* row = skill != nullptr ? TableHolders::GetSkill(skill->get_SkillId()) : nullptr;
    if (row == nullptr || row->get_Sk_Type() != eSkType::ace)
        return true;
    // Two actions are accepted so that a pass condition covers both PASS and LONGPASS; the
    // single-action conditions hand in the same value twice. An ace skill on a card that is
    // shooting therefore holds for SK_Con_Shoot and fails for SK_Con_Pass. An ace skill without a
    // target card fails.
    Card* card = c->Target.Get();
    return card != nullptr && (card->ActionStatus == a || card->ActionStatus == b);
}
void CurrentLine(User* side, SK_Con_Base::CardList* out)
{
    // A missing side adds nothing, which lets the trigger lists pass on the result of EnemyOf
    // untested.
    if (side == nullptr)
        return;
    // The line search belongs to the target family, so a plain base object of that family is made
    // just to run it; nothing is set on it first.
    SK_Tar_Base* helper = brask::NewObject<SK_Tar_Base>();
    helper->GetCurLineTargetList(side, out);
}
void EveryCard(User* side, SK_Con_Base::CardList* out)
{
    if (side == nullptr)
        return;
    // Takes the side's list as it is, with no test of whether a card stands, is on the field or is
    // the acting card. Cards are appended, so anything already in the list stays.
    for (Card* card : *side->m_CardList)
        out->Add(card);
}
} // namespace

// A member class: its name, and what it declares beyond the base.
#define SK_CONDITION_CLASS(Cls, ...) SKILL_FAMILY_MEMBER(Cls, SK_Con_Base, __VA_ARGS__)

// The expression is expanded inside the member function, so it can use this, Target and
// ConditionValue. It replaces only the entry's test; the other questions keep the answers of the
// base class.
#define SK_EFFECT_TEST(expr) \
    bool IsValidSkillEffect() override \
    { \
        return expr; \
    }
// The element is read from the card the entry lies on, not from the card that owns the skill. The
// type conditions below do the same.
#define SK_ELEMENT_CONDITION(Cls, element) SK_CONDITION_CLASS(Cls, SK_EFFECT_TEST(ElementIs(Target.Get(), element)))
#define SK_TYPE_CONDITION(Cls, type) SK_CONDITION_CLASS(Cls, SK_EFFECT_TEST(TypeIs(Target.Get(), type)))
// An active command skill: its availability rule and the action the card then plays by itself.
#define SK_COMMAND_OVERRIDES \
    bool IsValidActiveCondition(BattleCard* BattleSkillCard) override; \
    bool IsAutoPlayAfterActiveSkill() override \
    { \
        return true; \
    } \
    void ExecuteAutoPlayByActiveSkill(BattleCard* BattleSkillCard) override;
// The bodies of the two declared overrides stand further down. A new command condition needs both
// of them, or the program does not link.
#define SK_COMMAND_CONDITION(Cls) SK_CONDITION_CLASS(Cls, SK_COMMAND_OVERRIDES)
// The HP share conditions: the entry's test and the creation test.
#define SK_HP_OVERRIDES \
    bool IsValidSkillEffect() override; \
    bool IsValidCreatePassiveConditionValue(Card* SkillCard, int32_t conditionvalue) override;
// Used by members that answer with a list of cards instead of a yes or no; their
// IsValidSkillEffect stays the base's true.
#define SK_TRIGGER_OVERRIDES void GetTriggerCheckTargetList(Card* ActionCard, CardList* TargetList) override;

// Each line below declares one class. With no second argument a class keeps every base answer: the
// entry counts, the active skill may be used, the passive may be created, no action follows by
// itself, and no card is added to a trigger list. A new class also needs its line in
// ConditionClasses at the end, which is a separate list that the compiler does not compare with
// this one.
SK_CONDITION_CLASS(SK_Con_Act_Valid, bool IsValidActiveCondition(BattleCard* BattleSkillCard) override;)
SK_CONDITION_CLASS(SK_Con_Passive)
SK_CONDITION_CLASS(SK_Con_Ace_OverHP, SK_HP_OVERRIDES)
SK_CONDITION_CLASS(SK_Con_Ace_UnderHP, SK_HP_OVERRIDES)
SK_ELEMENT_CONDITION(SK_Con_Ace_Fire, eChElement::fire)
SK_ELEMENT_CONDITION(SK_Con_Ace_Electric, eChElement::electric)
SK_ELEMENT_CONDITION(SK_Con_Ace_Wind, eChElement::wind)
SK_ELEMENT_CONDITION(SK_Con_Ace_Light, eChElement::light)
SK_ELEMENT_CONDITION(SK_Con_Ace_Dark, eChElement::darkness)
SK_CONDITION_CLASS(SK_Con_Ace_AllElement)
SK_TYPE_CONDITION(SK_Con_Ace_TypePHY, eChType::PHY)
SK_TYPE_CONDITION(SK_Con_Ace_TypeABI, eChType::ABI)
SK_TYPE_CONDITION(SK_Con_Ace_TypeSPD, eChType::SPD)
SK_TYPE_CONDITION(SK_Con_Ace_TypeINT, eChType::INT)
SK_TYPE_CONDITION(SK_Con_Ace_TypeBAL, eChType::BAL)
SK_TYPE_CONDITION(SK_Con_Ace_TypeSUP, eChType::SUP)
SK_CONDITION_CLASS(SK_Con_Ace_TypeALL)
SK_CONDITION_CLASS(SK_Con_Ace_AllTypeElement)
SK_CONDITION_CLASS(SK_Con_CriticalAttack)
SK_CONDITION_CLASS(SK_Con_CounterAttack)
SK_CONDITION_CLASS(SK_Con_Steal, SK_EFFECT_TEST(ActionRule(this, ACTIONSTATUS::STEAL, ACTIONSTATUS::STEAL)))
SK_CONDITION_CLASS(SK_Con_Attack, SK_EFFECT_TEST(ActionRule(this, ACTIONSTATUS::ATTACK, ACTIONSTATUS::ATTACK)))
SK_CONDITION_CLASS(SK_Con_Shoot, SK_EFFECT_TEST(ActionRule(this, ACTIONSTATUS::SHOOT, ACTIONSTATUS::SHOOT)))
SK_CONDITION_CLASS(SK_Con_Pass, SK_EFFECT_TEST(ActionRule(this, ACTIONSTATUS::PASS, ACTIONSTATUS::LONGPASS)))
SK_CONDITION_CLASS(SK_Con_StartBonusATB)
SK_CONDITION_CLASS(SK_Con_FeedBack1)
SK_CONDITION_CLASS(SK_Con_FeedBack2)
SK_CONDITION_CLASS(SK_Con_EnableActiveSkill)
SK_CONDITION_CLASS(SK_Con_HaveDebuff)
SK_CONDITION_CLASS(SK_Con_AtAttackToMe)
SK_CONDITION_CLASS(SK_Con_AtAttackToYou)
SK_CONDITION_CLASS(SK_Con_AtAttackedToMe)
SK_CONDITION_CLASS(SK_Con_AtAttackedToYou)
SK_CONDITION_CLASS(SK_Con_AtYouDie)
SK_CONDITION_CLASS(SK_Con_SuccessAttack)
SK_ELEMENT_CONDITION(SK_Con_Temp36, eChElement::electric)
SK_ELEMENT_CONDITION(SK_Con_Temp37, eChElement::electric)
SK_ELEMENT_CONDITION(SK_Con_Temp38, eChElement::electric)
SK_ELEMENT_CONDITION(SK_Con_Temp39, eChElement::electric)
SK_ELEMENT_CONDITION(SK_Con_Temp40, eChElement::electric)
SK_COMMAND_CONDITION(SK_Con_ActiveSteal)
SK_COMMAND_CONDITION(SK_Con_ActiveAttack)
SK_COMMAND_CONDITION(SK_Con_ActiveShoot)
SK_COMMAND_CONDITION(SK_Con_ActivePass)
SK_COMMAND_CONDITION(SK_Con_ActiveLongPass)
SK_CONDITION_CLASS(SK_Con_BallOwnCard, SK_EFFECT_TEST(HoldsBall(Target.Get())))
SK_CONDITION_CLASS(SK_Con_ActiveKeeperGuard, bool IsValidActiveCondition(BattleCard* BattleSkillCard) override;)
SK_CONDITION_CLASS(SK_Con_ActiveCountMaintain)
SK_CONDITION_CLASS(SK_Con_AtAttack)
SK_CONDITION_CLASS(SK_Con_AtAttacked)
SK_CONDITION_CLASS(SK_Con_AttackedByAttack)
SK_CONDITION_CLASS(SK_Con_AttackedBySteal)
SK_CONDITION_CLASS(SK_Con_ActiveCountExecute)
SK_CONDITION_CLASS(SK_Con_AtBlock)
SK_CONDITION_CLASS(SK_Con_AtAction)
SK_COMMAND_CONDITION(SK_Con_ActiveMiddleShoot)
SK_CONDITION_CLASS(SK_Con_IncByTick)
SK_CONDITION_CLASS(SK_Con_AttackedByShoot)
SK_CONDITION_CLASS(SK_Con_Died)
SK_CONDITION_CLASS(SK_Con_ActionOpposite, SK_TRIGGER_OVERRIDES)
SK_CONDITION_CLASS(SK_Con_ActionEnemyLine, SK_TRIGGER_OVERRIDES)
SK_CONDITION_CLASS(SK_Con_ActionUserLine, SK_TRIGGER_OVERRIDES)
SK_CONDITION_CLASS(SK_Con_ActionEnemy, SK_TRIGGER_OVERRIDES)
SK_CONDITION_CLASS(SK_Con_ActionUser, SK_TRIGGER_OVERRIDES)
SK_CONDITION_CLASS(SK_Con_Revival)

// ---- HP shares: the entry's card against the entry's value, the creating card against the slot's

bool SK_Con_Ace_OverHP::IsValidSkillEffect()
{
    // ConditionValue is a whole percentage: 50 becomes 0.5, so 90 HP of 150 (0.6) holds and 60 of
    // 150 (0.4) does not. An entry whose skill, skill owner or target is missing fails before any
    // HP is read.
    return OwnerSkill != nullptr && OwnerSkill->get_Owner() != nullptr && Target != nullptr &&
           HPShare(Target.Get()) >= static_cast<float>(ConditionValue) * 0.01f;
}
bool SK_Con_Ace_OverHP::IsValidCreatePassiveConditionValue(Card* SkillCard, int32_t value)
{
    // The creation test judges the card and the value it is handed and reads no field, so it works
    // on an object that SetCondition has not filled. The entry's test, by contrast, depends on
    // those fields.
    return SkillCard != nullptr && HPShare(SkillCard) >= static_cast<float>(value) * 0.01f;
}
bool SK_Con_Ace_UnderHP::IsValidSkillEffect()
{
    // The mirror of the over-HP test. Both include the limit itself, so a card at exactly half its
    // HP with a value of 50 satisfies both. A card without maximum HP has a share of 0.0 and holds
    // here for any value of 0 or more.
    return OwnerSkill != nullptr && OwnerSkill->get_Owner() != nullptr && Target != nullptr &&
           HPShare(Target.Get()) <= static_cast<float>(ConditionValue) * 0.01f;
}
bool SK_Con_Ace_UnderHP::IsValidCreatePassiveConditionValue(Card* SkillCard, int32_t value)
{
    // The same comparison for the card that would create the passive, against the slot's own
    // value.
    return SkillCard != nullptr && HPShare(SkillCard) <= static_cast<float>(value) * 0.01f;
}

// ---- Active-skill availability

// Rule A: a card with an active skill; a picked own target needs two standing cards and a pass
// target, a picked rival target a standing rival card.
bool SK_Con_Act_Valid::IsValidActiveCondition(BattleCard* view)
{
    // Each step of the chain from view to card to data is tested before the next is read; a break
    // anywhere leaves active null and the answer false.
    Card* card = view != nullptr ? view->get_m_CardInfo() : nullptr;
    Skill* active = card != nullptr && card->data != nullptr ? RawOf(card->data)->get_ActiveSkill() : nullptr;
    if (active == nullptr)
        return false;
    // The section is stored as a plain number, so the enum members are cast for the comparison.
    const int32_t section = active->get_Sk_Target_Section();
    // A side with one standing card fails on the count, and the search for a pass target is then
    // not made.
    if (section == static_cast<int32_t>(eSKTARGET::SK_Tar_OwnerTarget))
        return Standing(view->m_Owner.Get()) >= 2 && HasPassTarget(view);
    // Without a play manager EnemyOf gives null, and that null goes to the panel's live count as
    // it is.
    if (section == static_cast<int32_t>(eSKTARGET::SK_Tar_EnemyTarget))
        return Standing(EnemyOf(view->m_Owner.Get())) >= 1;
    // Any other target section needs no picked card, so owning an active skill is enough.
    return true;
}

bool SK_Con_ActiveSteal::IsValidActiveCondition(BattleCard* view)
{
    // The ball must not be with the card's own side. When nobody holds it, the holder's side is
    // null and differs from the owner, so the steal stays available as long as there are targets.
    return TargetCount() > 0 && BallHolderSide() != view->m_Owner.Get();
}
bool SK_Con_ActiveAttack::IsValidActiveCondition(BattleCard* view)
{
    // The opposite of the steal: the holder must belong to the card's own side, though it need not
    // be this card. With no holder the sides differ and the attack is refused.
    return TargetCount() > 0 && BallHolderSide() == view->m_Owner.Get();
}
bool SK_Con_ActiveShoot::IsValidActiveCondition(BattleCard* view)
{
    // The null test comes first because the side's position is read at the end; it also keeps a
    // null holder side from matching a view without an owner.
    User* side = BallHolderSide();
    return side != nullptr && side == view->m_Owner.Get() && side->m_CurrentPosition == eBATTLEPLAY_POSITION::POS_FW;
}
bool SK_Con_ActiveMiddleShoot::IsValidActiveCondition(BattleCard* view)
{
    // Differs from the normal shot only in the position asked for: the side must be at POS_MF
    // instead of POS_FW, so for any one position at most one of the two shots is available.
    User* side = BallHolderSide();
    return side != nullptr && side == view->m_Owner.Get() && side->m_CurrentPosition == eBATTLEPLAY_POSITION::POS_MF;
}
bool SK_Con_ActivePass::IsValidActiveCondition(BattleCard* view)
{
    // The cheap comparisons come before the search for a target. This asks for the same two
    // standing cards and pass target as an own-target skill does, and adds that the ball is with
    // this side.
    return BallHolderSide() == view->m_Owner.Get() && Standing(view->m_Owner.Get()) >= 2 && HasPassTarget(view);
}
bool SK_Con_ActiveLongPass::IsValidActiveCondition(BattleCard* view)
{
    // Allowed from any position except POS_FW. Unlike the short pass it asks for neither a second
    // standing card nor a pass target.
    User* side = BallHolderSide();
    return side != nullptr && side->m_CurrentPosition != eBATTLEPLAY_POSITION::POS_FW && side == view->m_Owner.Get();
}

// Rule H, its early tests first.
bool SK_Con_ActiveKeeperGuard::IsValidActiveCondition(BattleCard* view)
{
    User* side = view->m_Owner.Get();
    // The guard answers a rival's shot, so no holder, or a holder on the keeper's own side, ends
    // the test at once.
    BattleCard* holder = BallHolder();
    if (holder == nullptr || holder->m_Owner.Get() == side)
        return false;
    // The side has to be at POS_DF, and a view whose goalkeeper guard is already set gets no
    // second one.
    if (side == nullptr || side->m_CurrentPosition != eBATTLEPLAY_POSITION::POS_DF || view->get_GoalKeeperGuard())
        return false;
    // The view's guard object must exist and report a valid state before the shot itself is looked
    // at.
    CActiveGoalKeeperGuard* guard = view->GetActiveGoalKeeperGuard();
    if (guard == nullptr || !guard->IsValidState())
        return false;
    // Only SKILL_SHOOT counts as the action to guard against; a holder in the plain SHOOT status
    // does not enable the guard. The view must also be the goalkeeper's and its card still alive.
    Card* holderCard = holder->get_m_CardInfo();
    return holderCard != nullptr && holderCard->ActionStatus == ACTIONSTATUS::SKILL_SHOOT && view->IsGK() &&
           !view->get_m_CardInfo()->IsDie();
}

// ---- The actions played after an active skill: each hides the panel's information, then the
// card plays the skill's steal, attack, shot, middle shot, pass (to the panel's chosen skill
// target, when there is one) or long pass.

void SK_Con_ActiveSteal::ExecuteAutoPlayByActiveSkill(BattleCard* view)
{
    // Naming the base class calls its version directly, where a plain call would come back to this
    // override. It runs before the view is tested, so the information is hidden even when there is
    // no card to act. The other commands follow the same order.
    SK_Con_Base::ExecuteAutoPlayByActiveSkill(view);
    if (view != nullptr)
        view->AutoPlayStealBtnClick();
}
void SK_Con_ActiveAttack::ExecuteAutoPlayByActiveSkill(BattleCard* view)
{
    SK_Con_Base::ExecuteAutoPlayByActiveSkill(view);
    if (view != nullptr)
        view->AutoPlayAttackBtnClick();
}
void SK_Con_ActiveShoot::ExecuteAutoPlayByActiveSkill(BattleCard* view)
{
    SK_Con_Base::ExecuteAutoPlayByActiveSkill(view);
    // The shot goes through the entry point meant for skills, PlayShootBtnClickBySkill, while the
    // other commands use an AutoPlay one.
    if (view != nullptr)
        view->PlayShootBtnClickBySkill();
}
void SK_Con_ActiveMiddleShoot::ExecuteAutoPlayByActiveSkill(BattleCard* view)
{
    SK_Con_Base::ExecuteAutoPlayByActiveSkill(view);
    if (view != nullptr)
        view->AutoPlayMiddleShootBtnClick();
}
void SK_Con_ActivePass::ExecuteAutoPlayByActiveSkill(BattleCard* view)
{
    SK_Con_Base::ExecuteAutoPlayByActiveSkill(view);
    // Returning here, after the information is hidden, keeps the panel lookup for a card that can
    // really pass.
    if (view == nullptr)
        return;
    CardPanelManager* panel = CardPanelManager::get_Instance();
    // A missing panel and a panel without a chosen card both end up as a null target, so
    // AutoPlayPassBtnClick receives null in either case.
    view->AutoPlayPassBtnClick(panel != nullptr ? panel->SkillTargetCard.Get() : nullptr);
}
void SK_Con_ActiveLongPass::ExecuteAutoPlayByActiveSkill(BattleCard* view)
{
    SK_Con_Base::ExecuteAutoPlayByActiveSkill(view);
    if (view != nullptr)
        view->AutoPlayLongPassBtnClick();
}

// ---- Trigger lists

// Rule I: the enemy's active views whose card stands at the acting card's detail position.
void SK_Con_ActionOpposite::GetTriggerCheckTargetList(Card* ActionCard, CardList* TargetList)
{
    // Both the panel and the enemy side are needed; without one of them the list is left as it
    // came in.
    CardPanelManager* panel = CardPanelManager::get_Instance();
    User* enemy = EnemyOf(ActionCard->get_player());
    if (panel == nullptr || enemy == nullptr)
        return;
    // Works on the views and not on the side's card list, so a rival card without an active view
    // is not considered. Each match is added and the loop goes on, so several rivals at the same
    // DetailPos would all be listed.
    CardViewList views;
    CardPanelManager::ActiveViews(panel->GetPlayerCardsParent(enemy), views);
    for (BattleCard* view : views)
        if (Card* card = view->get_m_CardInfo(); card != nullptr && card->DetailPos == ActionCard->DetailPos)
            TargetList->Add(card);
}

void SK_Con_ActionEnemyLine::GetTriggerCheckTargetList(Card* ActionCard, CardList* TargetList)
{
    // The rival side's current line, as the target family defines it; nothing is added when no
    // rival side is found.
    CurrentLine(EnemyOf(ActionCard->get_player()), TargetList);
}
void SK_Con_ActionUserLine::GetTriggerCheckTargetList(Card* ActionCard, CardList* TargetList)
{
    // Uses the acting card's own side, and nothing here takes the acting card itself out of the
    // list.
    CurrentLine(ActionCard->get_player(), TargetList);
}
void SK_Con_ActionEnemy::GetTriggerCheckTargetList(Card* ActionCard, CardList* TargetList)
{
    // Takes the whole rival side whatever its current line, unlike the line form above.
    EveryCard(EnemyOf(ActionCard->get_player()), TargetList);
}
void SK_Con_ActionUser::GetTriggerCheckTargetList(Card* ActionCard, CardList* TargetList)
{
    EveryCard(ActionCard->get_player(), TargetList);
}

const SkillClasses::ClassList& SkillClasses::ConditionClasses()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The base stands in the list as well, ahead of its members. A class declared
    // above but left out here would still compile, yet users of this list would not find it.
    static const ClassList classes{
        &SK_Con_Base::StaticClass,
        &SK_Con_Act_Valid::StaticClass,
        &SK_Con_Passive::StaticClass,
        &SK_Con_Ace_OverHP::StaticClass,
        &SK_Con_Ace_UnderHP::StaticClass,
        &SK_Con_Ace_Fire::StaticClass,
        &SK_Con_Ace_Electric::StaticClass,
        &SK_Con_Ace_Wind::StaticClass,
        &SK_Con_Ace_Light::StaticClass,
        &SK_Con_Ace_Dark::StaticClass,
        &SK_Con_Ace_AllElement::StaticClass,
        &SK_Con_Ace_TypePHY::StaticClass,
        &SK_Con_Ace_TypeABI::StaticClass,
        &SK_Con_Ace_TypeSPD::StaticClass,
        &SK_Con_Ace_TypeINT::StaticClass,
        &SK_Con_Ace_TypeBAL::StaticClass,
        &SK_Con_Ace_TypeSUP::StaticClass,
        &SK_Con_Ace_TypeALL::StaticClass,
        &SK_Con_Ace_AllTypeElement::StaticClass,
        &SK_Con_CriticalAttack::StaticClass,
        &SK_Con_CounterAttack::StaticClass,
        &SK_Con_Steal::StaticClass,
        &SK_Con_Attack::StaticClass,
        &SK_Con_Shoot::StaticClass,
        &SK_Con_Pass::StaticClass,
        &SK_Con_StartBonusATB::StaticClass,
        &SK_Con_FeedBack1::StaticClass,
        &SK_Con_FeedBack2::StaticClass,
        &SK_Con_EnableActiveSkill::StaticClass,
        &SK_Con_HaveDebuff::StaticClass,
        &SK_Con_AtAttackToMe::StaticClass,
        &SK_Con_AtAttackToYou::StaticClass,
        &SK_Con_AtAttackedToMe::StaticClass,
        &SK_Con_AtAttackedToYou::StaticClass,
        &SK_Con_AtYouDie::StaticClass,
        &SK_Con_SuccessAttack::StaticClass,
        &SK_Con_Temp36::StaticClass,
        &SK_Con_Temp37::StaticClass,
        &SK_Con_Temp38::StaticClass,
        &SK_Con_Temp39::StaticClass,
        &SK_Con_Temp40::StaticClass,
        &SK_Con_ActiveSteal::StaticClass,
        &SK_Con_ActiveAttack::StaticClass,
        &SK_Con_ActiveShoot::StaticClass,
        &SK_Con_ActivePass::StaticClass,
        &SK_Con_ActiveLongPass::StaticClass,
        &SK_Con_BallOwnCard::StaticClass,
        &SK_Con_ActiveKeeperGuard::StaticClass,
        &SK_Con_ActiveCountMaintain::StaticClass,
        &SK_Con_AtAttack::StaticClass,
        &SK_Con_AtAttacked::StaticClass,
        &SK_Con_AttackedByAttack::StaticClass,
        &SK_Con_AttackedBySteal::StaticClass,
        &SK_Con_ActiveCountExecute::StaticClass,
        &SK_Con_AtBlock::StaticClass,
        &SK_Con_AtAction::StaticClass,
        &SK_Con_ActiveMiddleShoot::StaticClass,
        &SK_Con_IncByTick::StaticClass,
        &SK_Con_AttackedByShoot::StaticClass,
        &SK_Con_Died::StaticClass,
        &SK_Con_ActionOpposite::StaticClass,
        &SK_Con_ActionEnemyLine::StaticClass,
        &SK_Con_ActionUserLine::StaticClass,
        &SK_Con_ActionEnemy::StaticClass,
        &SK_Con_ActionUser::StaticClass,
        &SK_Con_Revival::StaticClass,
    };
    return classes;
}
} // namespace game
