// The round-tick family's members and its class table. Each adds the entry's signed value (cut
// toward zero) to one quantity; the HP and gauge members act only while the card panel exists
// and refresh every view of the card on either side, the Vorn members only in the match scene.
// The setters keep every quantity within its limits; the HP members do not keep a floor of their
// own.
#include <algorithm> // std::max

#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/player/ScreenServices.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/tick-effects/SK_RT_Eff_Base.h"

namespace game
{
#define SK_RT_EFFECT_CLASS(Cls) \
    SKILL_FAMILY_MEMBER(Cls, SK_RT_Eff_Base, void ExecuteEffect(Card* EffectCard, float effectValue) override;)

SK_RT_EFFECT_CLASS(SK_RT_Eff_IncHP)
SK_RT_EFFECT_CLASS(SK_RT_Eff_IncRateHP)
SK_RT_EFFECT_CLASS(SK_RT_Eff_IncATB)
SK_RT_EFFECT_CLASS(SK_RT_Eff_DecATB)
SK_RT_EFFECT_CLASS(SK_RT_Eff_OrganicDamage)
SK_RT_EFFECT_CLASS(SK_RT_Eff_OrganicRecovery)
SK_RT_EFFECT_CLASS(SK_RT_Eff_IncRateVorns)
SK_RT_EFFECT_CLASS(SK_RT_Eff_DecRateVorns)
SK_RT_EFFECT_CLASS(SK_RT_Eff_DecRateHP)

namespace
{
constexpr float kVornScale = 100.0f;

int32_t Trunc(float value)
{
    return static_cast<int32_t>(value);
}

// The views of the card on the player's side and on the rival's (each may be missing).
struct SideViews
{
    BattleCard* player = nullptr;
    BattleCard* rival = nullptr;
};
SideViews ViewsOf(CardPanelManager* panel, Card* card)
{
    SideViews views;
    if (!BattleInfo::Exists())
        return views;
    BattleInfo* info = BattleInfo::get_Instance();
    if (User* side = info->get_UserPlayer())
        views.player = panel->GetBattleCard(side, card);
    if (User* side = info->get_RivalPlayer())
        views.rival = panel->GetBattleCard(side, card);
    return views;
}

// HP changes by `amount` while the panel exists; the bars follow without a pop-up. The views are
// told the HP really lost, so a tick that empties the HP takes the card down on its view too.
void ChangeHP(Card* card, int32_t amount)
{
    CardPanelManager* panel = CardPanelManager::get_Instance();
    if (panel == nullptr || card == nullptr)
        return;
    const float before = card->get_HP();
    card->set_HP(before + static_cast<float>(amount));
    const int32_t lost = before > card->get_HP() ? std::max(1, Trunc(before - card->get_HP())) : 0;
    const SideViews views = ViewsOf(panel, card);
    for (BattleCard* view : {views.player, views.rival})
        if (view != nullptr)
            view->UpdateHP(lost, false, nullptr);
}

// The gauge changes by `amount` while the panel exists. When `linePush` is set and neither side
// has a view of the card, a line-push view showing it is refreshed instead.
void ChangeATB(Card* card, int32_t amount, bool linePush)
{
    CardPanelManager* panel = CardPanelManager::get_Instance();
    if (panel == nullptr || card == nullptr)
        return;
    card->set_ATB(card->get_ATB() + amount);
    const SideViews views = ViewsOf(panel, card);
    for (BattleCard* view : {views.player, views.rival})
        if (view != nullptr)
            view->UpdateATB();
    if (!linePush || views.player != nullptr || views.rival != nullptr || !BattleInfo::Exists())
        return;
    BattleInfo* info = BattleInfo::get_Instance();
    for (User* side : {static_cast<User*>(info->get_UserPlayer()), static_cast<User*>(info->get_RivalPlayer())})
    {
        BattleCard* push = side != nullptr ? panel->GetLinePushCard(side) : nullptr;
        if (push != nullptr && push->m_CardInfo.Get() == card)
            push->UpdateATB();
    }
}

// The side's Vorns change by the share of 100, in the match scene only.
void ChangeVorns(Card* card, float value)
{
    if (card == nullptr || !IsMatchSceneLoaded())
        return;
    if (User* side = card->get_player())
        side->set_BattleVorns(side->get_BattleVorns() + Trunc(value * kVornScale));
}

void ChangeOrganic(Card* card, float value)
{
    if (card != nullptr)
        card->set_Organic(card->get_Organic() + Trunc(value));
}
} // namespace

void SK_RT_Eff_IncHP::ExecuteEffect(Card* EffectCard, float effectValue)
{
    ChangeHP(EffectCard, Trunc(effectValue));
}

void SK_RT_Eff_IncRateHP::ExecuteEffect(Card* EffectCard, float effectValue)
{
    if (EffectCard != nullptr)
        ChangeHP(EffectCard, Trunc(static_cast<float>(EffectCard->get_MaxHP()) * effectValue));
}

void SK_RT_Eff_DecRateHP::ExecuteEffect(Card* EffectCard, float effectValue)
{
    if (EffectCard != nullptr)
        ChangeHP(EffectCard, Trunc(static_cast<float>(EffectCard->get_MaxHP()) * effectValue));
}

void SK_RT_Eff_IncATB::ExecuteEffect(Card* EffectCard, float effectValue)
{
    ChangeATB(EffectCard, Trunc(effectValue), true);
}

void SK_RT_Eff_DecATB::ExecuteEffect(Card* EffectCard, float effectValue)
{
    ChangeATB(EffectCard, Trunc(effectValue), false);
}

void SK_RT_Eff_OrganicDamage::ExecuteEffect(Card* EffectCard, float effectValue)
{
    ChangeOrganic(EffectCard, effectValue);
}

void SK_RT_Eff_OrganicRecovery::ExecuteEffect(Card* EffectCard, float effectValue)
{
    ChangeOrganic(EffectCard, effectValue);
}

void SK_RT_Eff_IncRateVorns::ExecuteEffect(Card* EffectCard, float effectValue)
{
    ChangeVorns(EffectCard, effectValue);
}

void SK_RT_Eff_DecRateVorns::ExecuteEffect(Card* EffectCard, float effectValue)
{
    ChangeVorns(EffectCard, effectValue);
}

const SkillClasses::ClassList& SkillClasses::RoundTickEffectClasses()
{
    static const ClassList classes{
        &SK_RT_Eff_Base::StaticClass,
        &SK_RT_Eff_IncHP::StaticClass,
        &SK_RT_Eff_IncRateHP::StaticClass,
        &SK_RT_Eff_IncATB::StaticClass,
        &SK_RT_Eff_DecATB::StaticClass,
        &SK_RT_Eff_OrganicDamage::StaticClass,
        &SK_RT_Eff_OrganicRecovery::StaticClass,
        &SK_RT_Eff_IncRateVorns::StaticClass,
        &SK_RT_Eff_DecRateVorns::StaticClass,
        &SK_RT_Eff_DecRateHP::StaticClass,
    };
    return classes;
}
} // namespace game
