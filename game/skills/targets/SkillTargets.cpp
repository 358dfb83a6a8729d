// The members of the target family, one class per eSKTARGET member of the same name, and the
// family's class table. Members 8, 9 and 16 reach no card by themselves: their skills receive
// their targets from the caller (the card picked by the player or the computer).
#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/skills/CardSkill.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/targets/SK_Tar_Base.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
// A member class: its name, and what it declares beyond the base.
#define SK_TARGET_CLASS(Cls, ...) SKILL_FAMILY_MEMBER(Cls, SK_Tar_Base, __VA_ARGS__)

// The override hides the base's three-parameter GetTargetList by C++ name lookup, and this macro
// adds no using declaration to bring it back. The members below reach the panel through helpers
// with other names.
#define SK_TARGET_OVERRIDES \
    void GetTargetList(CardSkill* CardSkillEffect, CardList* RetTarget) override; \
    User* GetTarget(CardSkill* CardSkillEffect) override;

// The members declared without overrides keep the base's answers: no card is added and GetTarget
// returns null. SK_Tar_All replaces only the list, so its GetTarget is null as well.
SK_TARGET_CLASS(SK_Tar_Me, SK_TARGET_OVERRIDES)
SK_TARGET_CLASS(SK_Tar_MyTeam, SK_TARGET_OVERRIDES)
SK_TARGET_CLASS(SK_Tar_YourTeam, SK_TARGET_OVERRIDES)
SK_TARGET_CLASS(SK_Tar_OurOne, SK_TARGET_OVERRIDES)
SK_TARGET_CLASS(SK_Tar_YourOne, SK_TARGET_OVERRIDES)
SK_TARGET_CLASS(SK_Tar_Owner, SK_TARGET_OVERRIDES)
SK_TARGET_CLASS(SK_Tar_Enemy, SK_TARGET_OVERRIDES)
SK_TARGET_CLASS(SK_Tar_EnemyTarget)
SK_TARGET_CLASS(SK_Tar_OwnerTarget)
SK_TARGET_CLASS(SK_Tar_TargetList, SK_TARGET_OVERRIDES)
SK_TARGET_CLASS(SK_Tar_AliveMyTeam, SK_TARGET_OVERRIDES)
SK_TARGET_CLASS(SK_Tar_AliveYourTeam, SK_TARGET_OVERRIDES)
SK_TARGET_CLASS(SK_Tar_AliveAllMyTeam, SK_TARGET_OVERRIDES)
SK_TARGET_CLASS(SK_Tar_AliveAllYourTeam, SK_TARGET_OVERRIDES)
SK_TARGET_CLASS(SK_Tar_All, void GetTargetList(CardSkill* CardSkillEffect, CardList* RetTarget) override;)
SK_TARGET_CLASS(SK_Tar_ActiveLongPass)
SK_TARGET_CLASS(SK_Tar_EnemyDetailPos, SK_TARGET_OVERRIDES)

// ---- The owner's side

User* SK_Tar_Me::GetTarget(CardSkill* s)
{
    return s->get_Owner();
}
// Adds the skill's own card without asking whether it is down; a skill without a card reaches
// nothing.
void SK_Tar_Me::GetTargetList(CardSkill* s, CardList* out)
{
    if (Card* card = s->get_CardInfo())
        out->Add(card);
}

User* SK_Tar_MyTeam::GetTarget(CardSkill* s)
{
    return s->get_Owner();
}
// A timing-check skill takes the line now on the panel, whatever line its own card belongs to.
// Other skills take the cards of the owner's side that share the card's eSkillEffPos, including
// those that are down. The card is checked first because the line helper reads its position
// unchecked.
void SK_Tar_MyTeam::GetTargetList(CardSkill* s, CardList* out)
{
    if (IsTimingCheckSkill(s))
        GetCurLineTargetList(s->get_Owner(), out);
    else if (s->get_CardInfo() != nullptr)
        GetSameLineTargetList(s->get_Owner(), s->get_CardInfo(), out);
}

User* SK_Tar_OurOne::GetTarget(CardSkill* s)
{
    return s->get_Owner();
}
// Draws anew on each call, so two calls for the same skill can name different cards. A caller that
// needs one steady target has to keep the list.
void SK_Tar_OurOne::GetTargetList(CardSkill* s, CardList* out)
{
    GetTargetListOne(s->get_Owner(), s, out);
}

User* SK_Tar_Owner::GetTarget(CardSkill* s)
{
    return s->get_Owner();
}
// Reaches the owner's whole side, whether or not a card is down or on the panel.
void SK_Tar_Owner::GetTargetList(CardSkill* s, CardList* out)
{
    GetAllTargetList(s->get_Owner(), s, out);
}

User* SK_Tar_AliveMyTeam::GetTarget(CardSkill* s)
{
    return s->get_Owner();
}
// Has no branch for timing-check skills, unlike SK_Tar_MyTeam: it goes by the line of the skill's
// card and drops the cards that are down.
void SK_Tar_AliveMyTeam::GetTargetList(CardSkill* s, CardList* out)
{
    if (s->get_CardInfo() != nullptr)
        GetSameLineAliveTargetList(s->get_Owner(), s->get_CardInfo(), out);
}

User* SK_Tar_AliveAllMyTeam::GetTarget(CardSkill* s)
{
    return s->get_Owner();
}
void SK_Tar_AliveAllMyTeam::GetTargetList(CardSkill* s, CardList* out)
{
    GetAliveAllTargetList(s->get_Owner(), s, out);
}

// ---- The other side

User* SK_Tar_YourTeam::GetTarget(CardSkill* s)
{
    return OtherSide(s);
}
// In the timing-check case the other side's current line is taken as the panel shows it, with no
// mirroring. Otherwise the line is mirrored, so a skill on an FW card reaches the other side's DF
// cards, and one on an MF card reaches its MF cards.
void SK_Tar_YourTeam::GetTargetList(CardSkill* s, CardList* out)
{
    if (IsTimingCheckSkill(s))
        GetCurLineTargetList(OtherSide(s), out);
    else if (s->get_CardInfo() != nullptr)
        GetLineTargetList(OtherSide(s), MirroredLine(s->get_CardInfo()->eSkillEffPos), out);
}

User* SK_Tar_YourOne::GetTarget(CardSkill* s)
{
    return OtherSide(s);
}
void SK_Tar_YourOne::GetTargetList(CardSkill* s, CardList* out)
{
    GetTargetListOne(OtherSide(s), s, out);
}

User* SK_Tar_Enemy::GetTarget(CardSkill* s)
{
    return OtherSide(s);
}
void SK_Tar_Enemy::GetTargetList(CardSkill* s, CardList* out)
{
    GetAllTargetList(OtherSide(s), s, out);
}

User* SK_Tar_AliveYourTeam::GetTarget(CardSkill* s)
{
    return OtherSide(s);
}
// Mirrors the line like SK_Tar_YourTeam but leaves out cards that are down, and does so for
// timing-check skills too.
void SK_Tar_AliveYourTeam::GetTargetList(CardSkill* s, CardList* out)
{
    if (s->get_CardInfo() != nullptr)
        GetLineAliveTargetList(OtherSide(s), MirroredLine(s->get_CardInfo()->eSkillEffPos), out);
}

User* SK_Tar_AliveAllYourTeam::GetTarget(CardSkill* s)
{
    return OtherSide(s);
}
void SK_Tar_AliveAllYourTeam::GetTargetList(CardSkill* s, CardList* out)
{
    GetAliveAllTargetList(OtherSide(s), s, out);
}

User* SK_Tar_EnemyDetailPos::GetTarget(CardSkill* s)
{
    return OtherSide(s);
}
// Looks for the same DetailPos value on the other side, without the mirroring used for lines. Only
// active views are searched, so a card that is not on the panel is not found.
void SK_Tar_EnemyDetailPos::GetTargetList(CardSkill* s, CardList* out)
{
    if (s->get_CardInfo() != nullptr)
        GetSameDetailPosTargetList(OtherSide(s), s->get_CardInfo()->DetailPos, out);
}

// ---- The picked targets and both sides

User* SK_Tar_TargetList::GetTarget(CardSkill* /*s*/)
{
    CardPanelManager* panel = CardPanelManager::get_Instance();
    // An empty list has to end here, because item 0 is read next.
    if (panel == nullptr || panel->m_TargetObjectList == nullptr || panel->m_TargetObjectList->get_Count() == 0)
        return nullptr;
    KestoEngine::GameObject* first = panel->m_TargetObjectList->get_Item(0);
    BattleCard* view = first != nullptr ? first->GetComponent<BattleCard>() : nullptr;
    // The first picked object alone decides the side. If it is null or carries no BattleCard, the
    // answer is null even when later objects would have one.
    return view != nullptr ? view->m_Owner.Get() : nullptr;
}
// Ignores the skill and copies the panel's picks in their order. Picks that are null, have no
// BattleCard or hold no card are passed over one by one, so the result can be shorter than the
// panel's list.
void SK_Tar_TargetList::GetTargetList(CardSkill* /*s*/, CardList* out)
{
    CardPanelManager* panel = CardPanelManager::get_Instance();
    if (panel == nullptr || panel->m_TargetObjectList == nullptr)
        return;
    for (KestoEngine::GameObject* target : *panel->m_TargetObjectList)
        if (BattleCard* view = target != nullptr ? target->GetComponent<BattleCard>() : nullptr;
            view != nullptr && view->get_m_CardInfo() != nullptr)
            out->Add(view->get_m_CardInfo());
}

void SK_Tar_All::GetTargetList(CardSkill* s, CardList* out)
{
    BattleInfo* info = BattleInfo::get_Instance();
    // The user player's cards go in before the rival's, and effects that walk the list in order
    // handle them in that order. Both lists include cards that are down.
    GetAllTargetList(info->get_UserPlayer(), s, out);
    GetAllTargetList(info->get_RivalPlayer(), s, out);
}

// A new target class has to be declared above and added here. The members that override nothing
// are listed too, and so is the base, which takes position 0 and leaves SK_Tar_EnemyTarget,
// SK_Tar_OwnerTarget and SK_Tar_ActiveLongPass at 8, 9 and 16.
const SkillClasses::ClassList& SkillClasses::TargetClasses()
{
    static const ClassList classes{
        &SK_Tar_Base::StaticClass,
        &SK_Tar_Me::StaticClass,
        &SK_Tar_MyTeam::StaticClass,
        &SK_Tar_YourTeam::StaticClass,
        &SK_Tar_OurOne::StaticClass,
        &SK_Tar_YourOne::StaticClass,
        &SK_Tar_Owner::StaticClass,
        &SK_Tar_Enemy::StaticClass,
        &SK_Tar_EnemyTarget::StaticClass,
        &SK_Tar_OwnerTarget::StaticClass,
        &SK_Tar_TargetList::StaticClass,
        &SK_Tar_AliveMyTeam::StaticClass,
        &SK_Tar_AliveYourTeam::StaticClass,
        &SK_Tar_AliveAllMyTeam::StaticClass,
        &SK_Tar_AliveAllYourTeam::StaticClass,
        &SK_Tar_All::StaticClass,
        &SK_Tar_ActiveLongPass::StaticClass,
        &SK_Tar_EnemyDetailPos::StaticClass,
    };
    return classes;
}
} // namespace game
