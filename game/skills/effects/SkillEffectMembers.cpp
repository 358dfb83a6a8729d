// The members of the effect family built here, and the family's class table: the absorbing
// members (Vorns, HP, HP rate, gauge rate, attack rate), the attack bonus against goalkeepers,
// the black-out, and the placeholders that do nothing. Each member with behaviour runs one frame:
// the row's value for the card and skill levels (rates / 100), per target the value raised by
// the target's passive-type rate and the entry under the stacking rules, the change when the
// entry allows it, then one log line.
#include <cmath>

#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/skills/CardSkill.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/SkillEffects.h"
#include "game/skills/effects/SK_Eff_Base.h"
#include "game/skills/targets/SK_Tar_Base.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/TableHolders.h"

namespace game
{
namespace
{
// The side a card plays for, as BattleInfo holds it.
User* SideOf(Card* card)
{
    BattleInfo* info = BattleInfo::get_Instance();
    return card->IsUserPlayerCard() ? static_cast<User*>(info->get_UserPlayer())
                                    : static_cast<User*>(info->get_RivalPlayer());
}
int32_t Trunc(float value)
{
    return static_cast<int32_t>(value);
}
// An entry made directly on the skill's own card, shown on its view.
void AddOwnEntry(CardSkill* skill, Card* own, eSKEFFECT kind, float value, int32_t level, User* side)
{
    SKCardEffect* entry = SKCardEffect::New();
    entry->SetSKCardEffect(skill, kind, value, level, own, side);
    entry->IsEffectShow = true;
    own->ListSKEffect->Add(entry);
}
} // namespace

// A member class with a worker for its list form.
#define SK_EFFECT_CLASS(Cls, Worker) \
    class Cls : public SK_Eff_Base \
    { \
        BRASK_CLASS(Cls, SK_Eff_Base) \
    public: \
        void ExecuteSkillEffect(CardSkill* _CardSkill, int32_t index, int32_t SkillLv) override \
        { \
            CardList* targets = CardList::New(); \
            if (_CardSkill->SkillTarget != nullptr) \
                _CardSkill->SkillTarget->GetTargetList(_CardSkill, targets); \
            ExecuteSkillEffect(_CardSkill, targets, index, SkillLv); \
        } \
        void ExecuteSkillEffect(CardSkill* _CardSkill, CardList* TargetList, int32_t index, int32_t SkillLv) override \
        { \
            Worker(_CardSkill, TargetList, index, SkillLv); \
        } \
        using SK_Eff_Base::ExecuteSkillEffect; \
        void Worker(CardSkill* _CardSkill, CardList* TargetList, int32_t index, int32_t SkillLv); \
    }; \
    void Cls::Register(brask::ClassBuilder<Cls>& c) \
    { \
        c.Name("", #Cls); \
    }
// A placeholder: the class overrides nothing.
#define SK_EFFECT_PLACEHOLDER(Cls) \
    class Cls : public SK_Eff_Base \
    { \
        BRASK_CLASS(Cls, SK_Eff_Base) \
    }; \
    void Cls::Register(brask::ClassBuilder<Cls>& c) \
    { \
        c.Name("", #Cls); \
    }

SK_EFFECT_CLASS(SK_Eff_AddIncRateATKToGK, ExeEffAddDamageToGK)
SK_EFFECT_PLACEHOLDER(SK_Eff_Temp36)
SK_EFFECT_PLACEHOLDER(SK_Eff_Temp37)
SK_EFFECT_PLACEHOLDER(SK_Eff_Temp38)
SK_EFFECT_PLACEHOLDER(SK_Eff_Temp40)
SK_EFFECT_CLASS(SK_Eff_BlackOut, ExeEffBlackOut)
SK_EFFECT_PLACEHOLDER(SK_Eff_Temp46)
SK_EFFECT_CLASS(SK_Eff_AbsorbVorns, ExeEffAbsorbVorns)
SK_EFFECT_CLASS(SK_Eff_AbsorbHP, ExeEffAbsorbHP)
SK_EFFECT_CLASS(SK_Eff_AbsorbRateHP, ExeEffAbsorbRateHP)
SK_EFFECT_CLASS(SK_Eff_AbsorbRateATB, ExeEffAbsorbRateATB)
SK_EFFECT_CLASS(SK_Eff_AbsorbRateATK, ExeEffAbsorbRateATK)
SK_EFFECT_PLACEHOLDER(SK_Eff_IncGainExp)

// The row and the value of the effect at `index` for the skill's card level and that level.
#define SK_EFFECT_FRAME \
    Skill* row = TableHolders::GetSkill(s->get_SkillId()); \
    if (row == nullptr) \
        return; \
    const float v = NumValCalculator::CalcSkillEffectValue(row, index, s->get_CardLevel(), level); \
    const float r = v / 100.0f;

void SK_Eff_AbsorbVorns::ExeEffAbsorbVorns(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    SK_EFFECT_FRAME
    int32_t sum = 0;
    for (Card* card : *targets)
    {
        const float e = GetEffectValueByPassiveTypeSkill(card, row->get_ePassiveType(), r);
        bool enabled = true;
        AddIncCardSkillEffect(enabled, s, card, row, eSKEFFECT::SK_Eff_AbsorbVorns, e, level);
        if (!enabled)
            continue;
        User* side = SideOf(card);
        const int32_t before = side->get_BattleVorns();
        side->set_BattleVorns(before - Trunc(e * 100.0f));
        sum += before - side->get_BattleVorns();
    }
    if (Card* own = s->get_CardInfo())
    {
        User* ownSide = SideOf(own);
        ownSide->set_BattleVorns(ownSide->get_BattleVorns() + sum);
        AddOwnEntry(s, own, eSKEFFECT::SK_Eff_AbsorbVorns, r, level, ownSide);
    }
    LogValue("SK_Eff_AbsorbVorns", r);
}

// HP taken from every enabled target (never below 1), the whole-number loss summed and given to
// the skill's own card. `rate`: the value is a share of the target's maximum HP.
template <class Loss>
void AbsorbHP(SK_Eff_Base* self, CardSkill* s, Skill* row, SK_Eff_Base::CardList* targets, eSKEFFECT kind,
              eSKEFFECT shown, float value, int32_t level, Loss loss)
{
    int32_t sum = 0;
    for (Card* card : *targets)
    {
        const float e = self->GetEffectValueByPassiveTypeSkill(card, row->get_ePassiveType(), value);
        bool enabled = true;
        SKCardEffect* entry = self->AddIncCardSkillEffect(enabled, s, card, row, kind, e, level);
        if (!enabled)
            continue;
        const float before = card->get_HP();
        const float after = before - loss(card, e);
        card->set_HP(after < 1.0f ? 1.0f : after);
        sum += Trunc(before) - Trunc(card->get_HP());
        if (BattleCard* view = SK_Eff_Base::ViewOf(card))
            view->ShowRecoverHPSkillEffect(shown, -e);
        if (entry != nullptr)
            entry->IsEffectShow = false;
    }
    if (Card* own = s->get_CardInfo())
    {
        own->set_HP(own->get_HP() + static_cast<float>(sum));
        if (BattleCard* view = SK_Eff_Base::ViewOf(own))
            view->ShowRecoverHPSkillEffect(eSKEFFECT::SK_Eff_IncHP, static_cast<float>(sum));
    }
}

void SK_Eff_AbsorbHP::ExeEffAbsorbHP(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    SK_EFFECT_FRAME(void) r;
    AbsorbHP(this, s, row, targets, eSKEFFECT::SK_Eff_AbsorbHP, eSKEFFECT::SK_Eff_DecHP, v, level,
             [](Card*, float e) { return e; });
    LogValue("SK_Eff_AbsorbHP", v);
}

void SK_Eff_AbsorbRateHP::ExeEffAbsorbRateHP(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    SK_EFFECT_FRAME
    AbsorbHP(this, s, row, targets, eSKEFFECT::SK_Eff_AbsorbRateHP, eSKEFFECT::SK_Eff_DecRateHP, r, level,
             [](Card* card, float e) { return static_cast<float>(Trunc(e * static_cast<float>(card->get_MaxHP()))); });
    LogValue("SK_Eff_AbsorbRateHP", r);
}

void SK_Eff_AbsorbRateATB::ExeEffAbsorbRateATB(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    SK_EFFECT_FRAME
    int32_t sum = 0;
    for (Card* card : *targets)
    {
        const float e = GetEffectValueByPassiveTypeSkill(card, row->get_ePassiveType(), r);
        bool enabled = true;
        AddIncCardSkillEffect(enabled, s, card, row, eSKEFFECT::SK_Eff_AbsorbRateATB, e, level);
        if (!enabled)
            continue;
        const int32_t before = card->get_ATB();
        card->set_ATB(before - Trunc(e * static_cast<float>(Card::c_nMaxATB)));
        sum += before - card->get_ATB();
        if (BattleCard* view = ViewOf(card))
            view->UpdateATB();
    }
    if (Card* own = s->get_CardInfo())
    {
        AddOwnEntry(s, own, eSKEFFECT::SK_Eff_AbsorbRateATB, r, level, SideOf(own));
        own->set_ATB(own->get_ATB() + sum);
        if (BattleCard* view = ViewOf(own))
            view->UpdateATB();
    }
    LogValue("SK_Eff_AbsorbRateATB", r);
}

void SK_Eff_AbsorbRateATK::ExeEffAbsorbRateATK(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    SK_EFFECT_FRAME
    int32_t sum = 0;
    for (Card* card : *targets)
    {
        const float e = GetEffectValueByPassiveTypeSkill(card, row->get_ePassiveType(), r);
        bool enabled = true;
        AddIncCardSkillEffect(enabled, s, card, row, eSKEFFECT::SK_Eff_AbsorbRateATK, e, level);
        if (!enabled)
            continue;
        const int32_t before = card->get_ATK();
        const int32_t a = Trunc(e * static_cast<float>(before));
        SKCardEffect* steal = SKCardEffect::New();
        steal->SetSKCardEffect(s, eSKEFFECT::SK_Eff_DecAtkSteal, static_cast<float>(-a), level, card, SideOf(card));
        card->ListSKEffect->Add(steal);
        sum += before - card->get_ATK();
    }
    if (Card* own = s->get_CardInfo())
        AddOwnEntry(s, own, eSKEFFECT::SK_Eff_IncAtkSteal, static_cast<float>(sum), level, s->get_Owner());
    LogValue("SK_Eff_AbsorbRateATK", r);
}

void SK_Eff_AddIncRateATKToGK::ExeEffAddDamageToGK(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    SK_EFFECT_FRAME
    for (Card* card : *targets)
    {
        const float e = GetEffectValueByPassiveTypeSkill(card, row->get_ePassiveType(), r);
        bool enabled = true;
        AddIncCardSkillEffect(enabled, s, card, row, eSKEFFECT::SK_Eff_AddIncRateATKToGK, e, level);
    }
    LogValue("SK_Eff_AddDamageToGK", r);
}

void SK_Eff_BlackOut::ExeEffBlackOut(CardSkill* s, CardList* targets, int32_t index, int32_t level)
{
    SK_EFFECT_FRAME(void) r;
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    const int32_t perMinute = engine != nullptr ? engine->IncRoundTick : BattlePlayManager::c_nIncRoundTick;
    for (Card* card : *targets)
    {
        if (card->IsGK)
            continue;
        const float e = GetEffectValueByPassiveTypeSkill(card, row->get_ePassiveType(), v);
        bool enabled = true;
        AddIncCardSkillEffect(enabled, s, card, row, eSKEFFECT::SK_Eff_BlackOut, e, level);
        if (!enabled)
            continue;
        card->set_BlackOutTick(card->get_BlackOutTick() + Trunc(e * static_cast<float>(perMinute)));
        if (BattleCard* view = ViewOf(card))
            view->UpdateStatus();
    }
    LogValue("SK_Eff_BlackOut", v);
}

const SkillClasses::ClassList& SkillClasses::EffectClasses()
{
    static const ClassList classes{
        &SK_Eff_Base::StaticClass,          &SK_Eff_AddIncRateATKToGK::StaticClass,
        &SK_Eff_Temp36::StaticClass,        &SK_Eff_Temp37::StaticClass,
        &SK_Eff_Temp38::StaticClass,        &SK_Eff_Temp40::StaticClass,
        &SK_Eff_BlackOut::StaticClass,      &SK_Eff_Temp46::StaticClass,
        &SK_Eff_AbsorbVorns::StaticClass,   &SK_Eff_AbsorbHP::StaticClass,
        &SK_Eff_AbsorbRateHP::StaticClass,  &SK_Eff_AbsorbRateATB::StaticClass,
        &SK_Eff_AbsorbRateATK::StaticClass, &SK_Eff_IncGainExp::StaticClass,
    };
    return classes;
}
} // namespace game
