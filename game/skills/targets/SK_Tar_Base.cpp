/*
 * Turns one side of a match into the cards that a skill reaches, drawing on two sources. The
 * active views of the card panel answer for the current line, a single random card and a detail
 * position, while the side's own card list answers for the whole side and for a given line. A
 * derived target class chooses the side, the owner's or the one from OtherSide, and passes it to
 * one of these helpers. The helpers append to the caller's list without clearing it or looking for
 * duplicates, so lookups can be chained.
 */
#include "game/skills/targets/SK_Tar_Base.h"

#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/CardSkill.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/application/TimeAndRandom.h"

namespace game
{
namespace
{
// The active views of a side on the card panel, in child order; none without a panel.
void ActiveViewsOf(User* player, CardViewList& views)
{
    // Cleared before the panel is looked up, so that a missing panel gives an empty result and not
    // the vector's old contents.
    views.clear();
    if (CardPanelManager* panel = CardPanelManager::get_Instance())
        CardPanelManager::ActiveViews(panel->GetPlayerCardsParent(player), views);
}

// Keeps the order of the side's card list. `keep` is asked only about cards that are not null, so
// the predicates may use the card unchecked; a null side adds nothing.
template <class Keep> void AppendCards(User* player, SK_Tar_Base::CardList* out, Keep keep)
{
    if (player == nullptr)
        return;
    for (Card* card : *player->m_CardList)
        if (card != nullptr && keep(card))
            out->Add(card);
}
} // namespace

void SK_Tar_Base::GetTargetList(CardSkill* /*CardSkillEffect*/, CardList* /*RetTarget*/) {}

void SK_Tar_Base::GetTargetListOne(CardSkill* /*CardSkillEffect*/, CardList* /*RetTarget*/) {}

User* SK_Tar_Base::GetTarget(CardSkill* /*CardSkillEffect*/)
{
    return nullptr;
}

void SK_Tar_Base::GetTargetListOne(User* player, CardSkill* /*CardSkillEffect*/, CardList* RetTarget)
{
    CardViewList views;
    ActiveViewsOf(player, views);
    // Leaves before the draw, because an empty vector has no valid index to pick and no random
    // number should be spent on it.
    if (views.empty())
        return;
    // The upper bound has to be exclusive, since `pick` indexes the vector unchecked: three views
    // give 0, 1 or 2.
    const int32_t pick = KestoEngine::Random::Range(0, static_cast<int32_t>(views.size()));
    // A picked view without a card adds nothing; there is no second draw, so the list can stay as
    // it was even though other views hold cards.
    if (Card* card = views[static_cast<size_t>(pick)]->get_m_CardInfo())
        RetTarget->Add(card);
}

void SK_Tar_Base::GetTargetList(User* player, CardSkill* /*CardSkillEffect*/, CardList* RetTarget)
{
    CardViewList views;
    ActiveViewsOf(player, views);
    for (BattleCard* view : views)
        if (view->get_m_CardInfo() != nullptr)
            RetTarget->Add(view->get_m_CardInfo());
}

// Reads the side's card list, not the panel, so cards that are down or have no active view are
// included.
void SK_Tar_Base::GetAllTargetList(User* player, CardSkill* /*CardSkillEffect*/, CardList* RetTarget)
{
    AppendCards(player, RetTarget, [](Card*) { return true; });
}

void SK_Tar_Base::GetAliveAllTargetList(User* player, CardSkill* /*CardSkillEffect*/, CardList* RetTarget)
{
    AppendCards(player, RetTarget, [](Card* card) { return !card->IsDie(); });
}

void SK_Tar_Base::GetSameLineTargetList(User* player, Card* SkillCard, CardList* RetTarget)
{
    GetLineTargetList(player, SkillCard->eSkillEffPos, RetTarget);
}

void SK_Tar_Base::GetSameLineAliveTargetList(User* player, Card* SkillCard, CardList* RetTarget)
{
    GetLineAliveTargetList(player, SkillCard->eSkillEffPos, RetTarget);
}

void SK_Tar_Base::GetLineTargetList(User* player, eSKILL_EFF_POS eSkillEffectPos, CardList* RetTarget)
{
    AppendCards(player, RetTarget, [eSkillEffectPos](Card* card) { return card->eSkillEffPos == eSkillEffectPos; });
}

void SK_Tar_Base::GetLineAliveTargetList(User* player, eSKILL_EFF_POS eSkillEffectPos, CardList* RetTarget)
{
    AppendCards(player, RetTarget,
                [eSkillEffectPos](Card* card) { return card->eSkillEffPos == eSkillEffectPos && !card->IsDie(); });
}

void SK_Tar_Base::GetCurLineTargetList(User* player, CardList* RetTarget)
{
    // The null skill is harmless because this overload ignores that parameter.
    GetTargetList(player, nullptr, RetTarget);
    CardPanelManager* panel = CardPanelManager::get_Instance();
    if (panel == nullptr)
        return;
    BattleCard* push = panel->GetLinePushCard(player);
    // The push card counts only while its view is flagged; a view returned without the flag is
    // left out.
    if (push != nullptr && push->get_LinePush() && push->get_m_CardInfo() != nullptr)
        RetTarget->Add(push->get_m_CardInfo());
}

void SK_Tar_Base::GetSameDetailPosTargetList(User* player, eDETAILPOS eDetailPos, CardList* RetTarget)
{
    CardViewList views;
    ActiveViewsOf(player, views);
    for (BattleCard* view : views)
        if (view->get_m_DetailPos() == eDetailPos && view->get_m_CardInfo() != nullptr)
            RetTarget->Add(view->get_m_CardInfo());
}

bool SK_Tar_Base::IsUserTargetSkill(CardSkill* _CardSkill, int32_t index)
{
    Skill* row = TableHolders::GetSkill(_CardSkill->get_SkillId());
    // The index is checked against the row's list before it is used, so an index out of range
    // answers false, as a missing row does.
    if (row == nullptr || index < 0 || static_cast<uintptr_t>(index) >= row->get_SkEffectInfoList()->Length())
        return false;
    SkEffectInfo* slot = (*row->get_SkEffectInfoList())[static_cast<uintptr_t>(index)];
    // An empty slot counts as effect 0, which matches neither of the two HP effects.
    const int32_t effect = slot != nullptr ? slot->get_Sk_Effect() : 0;
    return effect == static_cast<int32_t>(eSKEFFECT::SK_Eff_IncHP) ||
           effect == static_cast<int32_t>(eSKEFFECT::SK_Eff_IncRateHP);
}

User* SK_Tar_Base::OtherSide(CardSkill* skill)
{
    BattleInfo* info = BattleInfo::get_Instance();
    User* user = info->get_UserPlayer();
    // Any owner other than the user player, a null one included, gives the user player's side.
    return skill->get_Owner() == user ? static_cast<User*>(info->get_RivalPlayer()) : user;
}

bool SK_Tar_Base::IsTimingCheckSkill(CardSkill* skill)
{
    Skill* row = TableHolders::GetSkill(skill->get_SkillId());
    // A missing row counts as no timing check, so SK_Tar_MyTeam and SK_Tar_YourTeam then go by the
    // line of the skill's card.
    return row != nullptr && BattleSkillManager::IsTimingCheckConditionSkill(row);
}

eSKILL_EFF_POS SK_Tar_Base::MirroredLine(eSKILL_EFF_POS line)
{
    switch (line)
    {
        case eSKILL_EFF_POS::FW: return eSKILL_EFF_POS::DF;
        case eSKILL_EFF_POS::DF: return eSKILL_EFF_POS::FW;
        default: return line;
    }
}

void SK_Tar_Base::Register(brask::ClassBuilder<SK_Tar_Base>& c)
{
    using Self = SK_Tar_Base;
    // GetTargetList is overloaded, so the cast has to name the virtual form with two parameters; a
    // plain member pointer would be ambiguous.
    c.Name("", "SK_Tar_Base")
        .Method("GetTargetList", brask::Overload<void(CardSkill*, CardList*)>(&Self::GetTargetList))
        .Method("GetTarget", &Self::GetTarget)
        .Method("IsTargetUser", &Self::IsTargetUser)
        .Method("IsUserTargetSkill", &Self::IsUserTargetSkill);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterSKTarBaseClasses()
{
    brask::ClassOf<SK_Tar_Base>();
}
} // namespace game
