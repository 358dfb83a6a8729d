/*
 * Keeps one card's match state and works out its stats from the held card's base values plus the
 * effect entries in ListSKEffect. Stat getters go through T, which sums the valid, live entries of
 * one kind on each read, so a change to the list shows at once. Setters clamp hit points and
 * gauges against those same stats, which makes the order of set-up steps matter. Init must run
 * with data already set, since most getters call through Base() with no null test. Death runs from
 * SetDead through repeated ProcRebirth calls to InitDeadTick, with m_nDeadTick as the shared
 * countdown.
 */
#include "game/match/Card.h"

#include <algorithm>
#include <cmath>

#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattlePlayManager.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "game/skills/BattleSkillManager.h"
#include "game/tables/TableHolders.h"

namespace game
{
namespace
{
// The cool time of a card popup, outside any match: ticks per round of the match clock.
constexpr int32_t kRoundTickWithoutMatch = 15;
// The rebirth countdown without a match engine.
constexpr int32_t kDeadTicksWithoutMatch = 30;

// Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2; a fractional penalty is therefore softened,
// not rounded up.
int32_t Trunc(float v)
{
    return static_cast<int32_t>(v);
}
} // namespace

Card* Card::New()
{
    Card* card = brask::NewObject<Card>();
    // -1 means no rebirth countdown is running; SetDead tests for exactly this value before it
    // fires the death triggers.
    card->m_nDeadTick = -1;
    card->AttackedCriticalList = BoolList::New();
    card->data = nullptr;
    card->position = CardPosition::grid;
    card->isAce = false;
    card->IsGK = false;
    card->ActionStatus = ACTIONSTATUS::NONE;
    card->set_Point(0);
    card->Priority = 0;
    // Lists exist from the start so that a card read before Init answers with no effects.
    card->ListSKEffect = EffectList::New();
    card->ListJobSkillList = IntList::New();
    card->ListActCountExeSkill = CountSkillList::New();
    return card;
}

// ---- Effect queries

float Card::GetTotalSKEffectValue(eSKEFFECT eEffect)
{
    float sum = 0.0f;
    for (SKCardEffect* e : *ListSKEffect)
        if (e->eSkillEffect == eEffect && e->IsValidConditionList() && e->IsLive())
            sum += e->EffectValue;
    return sum;
}

// The excluded type is compared with the type in the skill table row, not with the entry's own
// SkillType. An entry whose skill has no row cannot be excluded and still counts.
float Card::GetTotalSKEffectValue(eSKEFFECT eEffect, eSkType ExceptType)
{
    float sum = 0.0f;
    for (SKCardEffect* e : *ListSKEffect)
    {
        if (e->eSkillEffect != eEffect || !e->IsValidConditionList() || !e->IsLive())
            continue;
        Skill* row = TableHolders::GetSkill(e->SkillId);
        if (row != nullptr && row->get_Sk_Type() == ExceptType)
            continue;
        sum += e->EffectValue;
    }
    return sum;
}

// The search starts at 0, so a kind holding only negative values answers 0, the same as no entry
// at all.
float Card::GetHighestSKEffectValue(eSKEFFECT eEffect)
{
    float best = 0.0f;
    for (SKCardEffect* e : *ListSKEffect)
        if (e->eSkillEffect == eEffect && e->IsValidConditionList() && e->IsLive())
            best = std::max(best, e->EffectValue);
    return best;
}

// Mirror of the highest query: values -0.2, -0.5 and 0.3 give -0.5, and only positive values give
// 0. The steal and attack rates use it so that penalties of one kind do not add up.
float Card::GetLowestSKEffectValue(eSKEFFECT eEffect)
{
    float lowest = 0.0f;
    for (SKCardEffect* e : *ListSKEffect)
        if (e->eSkillEffect == eEffect && e->IsValidConditionList() && e->IsLive())
            lowest = std::min(lowest, e->EffectValue);
    return lowest;
}

bool Card::GetSKEffect(eSKEFFECT eEffect)
{
    for (SKCardEffect* e : *ListSKEffect)
        if (e->eSkillEffect == eEffect && e->IsValidConditionList() && e->IsLive())
            return true;
    return false;
}

// Returns the first entry of the kind even if its conditions fail or it is no longer alive, unlike
// GetSKEffect. A non-null result therefore does not mean that the effect counts in the stats.
SKCardEffect* Card::GetSKCardEffect(eSKEFFECT eEffect)
{
    for (SKCardEffect* e : *ListSKEffect)
        if (e->eSkillEffect == eEffect)
            return e;
    return nullptr;
}

// Here the entry's own SkillType decides, with no look at the skill table and no test of
// conditions or life.
SKCardEffect* Card::GetPassiveSKCardEffect(eSKEFFECT eEffect, int32_t SkillId)
{
    for (SKCardEffect* e : *ListSKEffect)
        if (e->eSkillEffect == eEffect && e->SkillId == SkillId && e->SkillType == eSkType::passive)
            return e;
    return nullptr;
}

SKCardEffect* Card::GetItemSKCardEffect(eSKEFFECT eEffect, int32_t SkillId)
{
    for (SKCardEffect* e : *ListSKEffect)
        if (e->eSkillEffect == eEffect && e->SkillId == SkillId && e->SkillType == eSkType::item)
            return e;
    return nullptr;
}

bool Card::get_IsEffectShow()
{
    for (SKCardEffect* e : *ListSKEffect)
        if (e->IsEffectShow)
            return true;
    return false;
}

void Card::RemoveSKEffect(eSKEFFECT eEffect)
{
    // The index stays put after a removal because the next entry moves into that place; advancing
    // would skip it. Entries go whether or not they are still alive.
    for (int32_t i = 0; i < ListSKEffect->get_Count();)
    {
        if (ListSKEffect->get_Item(i)->eSkillEffect == eEffect)
            ListSKEffect->RemoveAt(i);
        else
            ++i;
    }
}

// ---- Derived stats, each in the order of operations the stats are defined by.

int32_t Card::get_MaxHP()
{
    // The rate works on the base only, not on the flat bonus: base 1000, flat 50 and rate 0.25
    // give 1050 + 250 = 1300. The lower limit of 1 keeps the divisions by this value elsewhere
    // away from zero.
    const int32_t hp = Base()->get_HitPoint();
    const float flat = static_cast<float>(Trunc(T(62) + T(63)) + hp);
    const float value = flat + static_cast<float>(hp) * (T(30) + T(31));
    return Trunc(std::max(1.0f, value));
}
float Card::get_MaxHPBySkill()
{
    return T(62) + T(63);
}
float Card::get_RateMaxHPBySkill()
{
    return T(30) + T(31);
}
float Card::get_RateReceiveHP()
{
    return T(97) + T(98);
}
// Leaves out entries whose skill row is of the weather type, through the two-argument query.
float Card::get_RateReceiveHPExceptWeatherInfluence()
{
    return GetTotalSKEffectValue(eSKEFFECT::SK_Eff_IncRateReceiveHP, eSkType::weather) +
           GetTotalSKEffectValue(eSKEFFECT::SK_Eff_DecRateReceiveHP, eSkType::weather);
}
float Card::get_RateNeedVorns()
{
    return T(106);
}
int32_t Card::get_MaxOrganic()
{
    return Base()->get_Organic();
}
float Card::get_RateOrganicBySkill()
{
    return T(18) + T(19);
}

// Each part is cut to an integer on its own before adding, so merging the terms would change
// results. Attack 205 with a flat bonus of 10.6, a rate of 0.15 and a pass bonus of 30 gives 10 +
// 205 + 30 + 30 = 275.
int32_t Card::get_ATK()
{
    const int32_t attack = Base()->get_Attack();
    return std::max(0, Trunc(get_AtkBySkill()) + attack + IncATKByPass +
                           Trunc(static_cast<float>(attack) * get_RateAtkBySkill()) + get_PlusATK());
}
float Card::get_AtkBySkill()
{
    // The three "every" terms read speed, defence and maximum hit points, which are built from
    // base values and effect totals. If one of those getters read an "every" term in turn, the
    // calls would never end.
    return T(3) + T(5) + T(68) + T(69) + get_IncAtkStealEverySpd() + get_IncAtkStealEveryDef() +
           get_IncAtkStealEveryMaxHP();
}
float Card::get_RateAtkBySkill()
{
    return T(4) + T(6) + T(57) + GetLowestSKEffectValue(eSKEFFECT::SK_Eff_DecRateAtkSteal) +
           get_IncRateAtkStealEveryHPDec() + get_IncRateAtkStealEveryHP();
}
// Grows with the number of targets: attack 200, a total of 0.25 and TargetCount 2 give 100. With
// TargetCount 0 it adds nothing.
int32_t Card::get_PlusATK()
{
    return Trunc(static_cast<float>(Base()->get_Attack()) * (T(42) * static_cast<float>(TargetCount)));
}
float Card::get_Over2IncRateATK()
{
    return T(42);
}

// Built like get_ATK but on the base steal value. The pass bonus IncATKByPass and several effect
// kinds feed both stats, so a change to them moves both.
int32_t Card::get_STEAL()
{
    const int32_t steal = Base()->get_Steal();
    return std::max(0, Trunc(get_StealBySkill()) + steal + IncATKByPass +
                           Trunc(static_cast<float>(steal) * get_RateStealBySkill()) + get_PlusSTEAL());
}
float Card::get_StealBySkill()
{
    return T(66) + T(67) + T(68) + T(69) + get_IncAtkStealEverySpd() + get_IncAtkStealEveryDef() +
           get_IncAtkStealEveryMaxHP();
}
float Card::get_RateStealBySkill()
{
    return T(54) + T(55) + T(57) + GetLowestSKEffectValue(eSKEFFECT::SK_Eff_DecRateAtkSteal) +
           get_IncRateAtkStealEveryHPDec() + get_IncRateAtkStealEveryHP();
}
int32_t Card::get_PlusSTEAL()
{
    return Trunc(static_cast<float>(Base()->get_Steal()) * (T(42) * static_cast<float>(TargetCount)));
}

// The "every" kinds scale by a stat in whole steps (integer divisions) when positive.
float Card::get_IncAtkStealEverySpd()
{
    const float x = T(83);
    // One step per 3 points of speed: speed 100 makes 33 steps, so x = 2 adds 66. A negative x is
    // passed on once, without steps.
    return x > 0.0f ? x * static_cast<float>(get_ActionSpeed() / 3) : x;
}
float Card::get_IncAtkStealEveryDef()
{
    const float x = T(85);
    return x > 0.0f ? x * static_cast<float>(get_DEF() / 20) : x;
}
float Card::get_IncAtkStealEveryMaxHP()
{
    const float x = T(86);
    return x > 0.0f ? x * static_cast<float>(get_MaxHP() / 20) : x;
}
float Card::get_IncRateAtkStealEveryHPDec()
{
    const float x = T(81);
    if (x <= 0.0f)
        return x;
    // One step for each full 5 percent lost. With 675 of 1000 hit points the percentage is cut to
    // 67, and (100 - 67) / 5 gives 6 steps.
    const int32_t percent = Trunc(get_HP() / static_cast<float>(get_MaxHP()) * 100.0f);
    return x * static_cast<float>((100 - percent) / 5);
}
float Card::get_IncRateAtkStealEveryHP()
{
    const float x = T(82);
    if (x <= 0.0f)
        return x;
    // Counts the percent still held: 67 gives 13 steps. The two step counts need not add up to 20,
    // since each drops its own remainder.
    const int32_t percent = Trunc(get_HP() / static_cast<float>(get_MaxHP()) * 100.0f);
    return x * static_cast<float>(percent / 5);
}

// Base 200 with a flat bonus of 15.5 and a rate of -0.5 gives 15 + 200 - 100 = 115. Heavy
// penalties stop at 0.
int32_t Card::get_DEF()
{
    const int32_t def = Base()->get_Defence();
    return std::max(0, Trunc(T(7) + T(9)) + def + Trunc(static_cast<float>(def) * (T(8) + T(10))));
}
float Card::get_DefBySkill()
{
    return T(7) + T(9);
}
float Card::get_RateDefBySkill()
{
    return T(8) + T(10);
}
float Card::get_Mental()
{
    // Neither cut to an integer nor held above 0, unlike the integer stats around it.
    const float mental = Base()->get_Mental();
    return mental + mental * (T(16) + T(17));
}
float Card::get_RateMentalBySkill()
{
    return T(16) + T(17);
}
int32_t Card::get_ActionSpeed()
{
    const int32_t speed = Base()->get_ActionSpeed();
    // At 0 the action gauge stops filling, since IncATB adds a multiple of this value.
    return std::max(0, Trunc(T(60) + T(61)) + speed + Trunc(static_cast<float>(speed) * (T(20) + T(21))));
}
float Card::get_ActionSpeedBySkill()
{
    return T(60) + T(61);
}
float Card::get_RateActionSpeedBySkill()
{
    return T(20) + T(21);
}
float Card::get_CriticalChance()
{
    // Skill bonuses are added to the base chance as they are, so they work even when the base is
    // 0.
    return std::max(0.0f, Base()->get_SwiftChance() + get_CriticalChanceBySkill());
}
float Card::get_CriticalChanceBySkill()
{
    return T(22) + T(23) + get_IncRateCriticalEverySpd();
}
float Card::get_IncRateCriticalEverySpd()
{
    const float x = T(84);
    return x > 0.0f ? x * static_cast<float>(get_ActionSpeed() / 3) : x;
}
float Card::get_CounterChance()
{
    // Here the bonus is a share of the base: 0.5 with a rate of 0.5 gives 0.75, and a base of 0
    // cannot be raised.
    const float chance = Base()->get_CounterChance();
    return std::max(0.0f, chance + chance * (T(24) + T(25)));
}
float Card::get_RateCounterChanceBySkill()
{
    return T(24) + T(25);
}
int32_t Card::get_PASS()
{
    const int32_t pass = Base()->get_Pass();
    return std::max(0, Trunc(T(64) + T(65)) + pass + Trunc(static_cast<float>(pass) * (T(52) + T(53))));
}
float Card::get_PassBySkill()
{
    return T(64) + T(65);
}
float Card::get_RatePassBySkill()
{
    return T(52) + T(53);
}
int32_t Card::get_TEC()
{
    return Base()->get_TEC();
}
float Card::get_IncRateDamageToYou()
{
    return T(12);
}
float Card::get_RecoverHPByDamage()
{
    return T(13);
}
float Card::get_PlusCritical()
{
    return T(14);
}
float Card::get_RatePenetration()
{
    // Only the upper end is limited; a negative total passes through.
    return std::min(c_fMaxIncRatePenetration, T(32) + T(94));
}
float Card::get_RateCounterResist()
{
    return T(33) + T(95);
}
float Card::get_RateCriticalResist()
{
    return T(34) + T(96);
}
float Card::get_AddIncRateATKToGK()
{
    return T(35);
}
bool Card::get_OneMoreAction()
{
    return GetSKEffect(eSKEFFECT::SK_Eff_OneMoreAction);
}
float Card::get_Over2IncRateATB()
{
    return T(43);
}
float Card::get_PerPersonDecRateDamage()
{
    return T(70) * static_cast<float>(TargetCount);
}
float Card::get_IncATKByRateATKByPass()
{
    return T(44);
}
float Card::get_IncATKByRateTECByPass()
{
    return T(45);
}
float Card::get_RateByPassEffect()
{
    return T(56) + T(93);
}
float Card::get_MinRateATB()
{
    return T(59);
}
float Card::get_RateStrengthenType()
{
    return T(99) + T(100);
}
float Card::get_RateSupportType()
{
    return T(101) + T(102);
}
float Card::get_RateDebuffType()
{
    return T(103) + T(104);
}
float Card::get_RateAllAbility()
{
    return T(77) + T(78);
}
float Card::get_AllAbilityBySkill()
{
    return T(107) + T(108);
}
int32_t Card::get_MaxSkillATB()
{
    // An origin of 80 ticks with a total of -0.25 gives 60, so a negative rate means a shorter
    // fill.
    return std::max(0, m_nMaxSkillATBOrigin + Trunc(static_cast<float>(m_nMaxSkillATBOrigin) * (T(109) + T(110))));
}
float Card::get_RateMaxSkillATBBySkill()
{
    return T(109) + T(110);
}
int32_t Card::get_CoolTime()
{
    // Turns ticks back into whole rounds: 60 ticks at 15 per round give 4, and 74 ticks also give
    // 4.
    const int32_t full = get_MaxSkillATB();
    // RoundTick is 0 only for a card without an active skill; a gauge set by hand on such a card
    // has no cool time rather than a division by 0.
    if (full <= 0 || RoundTick <= 0)
        return 0;
    return full / RoundTick;
}
float Card::get_HPRate()
{
    return m_fHP / static_cast<float>(get_MaxHP());
}

// Call this after the all-ability effects change. The getters above do not add kinds 77, 78, 107
// and 108 themselves; those totals reach the card through the held card, which takes them before
// it recalculates.
void Card::CalcGameStats()
{
    InvenCard* card = Base();
    if (card == nullptr)
        return;
    card->SetAddAllAibility(T(107) + T(108));
    card->SetAddRateAllAibility(T(77) + T(78));
    card->CalcGameStats();
}

// ---- Hit points, ball keeping, points, side

void Card::set_HP(float value)
{
    float stored = value;
    if (stored < 0.0f)
        stored = 0.0f;
    // The limit is read at the moment of writing. If an effect that raised the maximum ends later,
    // the stored value stays above the new maximum until the next write.
    const int32_t maxHP = get_MaxHP();
    if (stored > static_cast<float>(maxHP))
        stored = static_cast<float>(maxHP);
    // Three decimals, halves to even, in double precision (the default rounding mode).
    m_fHP = static_cast<float>(std::nearbyint(static_cast<double>(stored) * 1000.0) / 1000.0);
}

// The bonus is added on reading and not stored: 100 with a rate of 0.25 reads as 125, which may
// exceed get_MaxOrganic. Writing a read value back would store the bonus too, up to the limit.
// Zero and negative values come back unchanged.
int32_t Card::get_Organic()
{
    if (m_nOrganic <= 0)
        return m_nOrganic;
    return m_nOrganic + Trunc(static_cast<float>(m_nOrganic) * (T(18) + T(19)));
}

void Card::set_Organic(int32_t value)
{
    m_nOrganic = std::min(value, get_MaxOrganic());
}

// The plain count may pass the match limit while the real one may not: with MaxMatchPoint 5, a
// value of 7 is kept as 7 and 5.
void Card::set_Point(int32_t value)
{
    m_nPoint = value;
    m_nRealPoint = std::min(value, MaxMatchPoint);
}

void Card::set_RealPoint(int32_t value)
{
    m_nRealPoint = std::min(value, MaxMatchPoint);
}

User* Card::get_player()
{
    // Callers must expect null when no BattleInfo exists.
    if (!BattleInfo::Exists())
        return nullptr;
    BattleInfo* info = BattleInfo::get_Instance();
    if (IsUserPlayerCard())
        return info->get_UserPlayer();
    return info->get_RivalPlayer();
}

bool Card::IsUserPlayerCard()
{
    // Compares class pointers exactly, so an owner class that was never set, or one derived from
    // Player, counts as the rival side.
    return m_TypeOwner == Player::StaticClass();
}

int32_t Card::GetSpecializeSkillLv(int32_t index)
{
    return Base()->GetSpecializeLv(index);
}

// ---- Action gauge

void Card::set_ATB(int32_t value)
{
    // The pass, block and add helpers in the header rely on this clamp to 0..3000: a gauge of 2900
    // plus 200 ends at 3000.
    m_nATB = value >= c_nMaxATB ? c_nMaxATB : (value < 0 ? 0 : value);
}

void Card::IncATB()
{
    // IsDie also covers a card whose hit points are gone but whose DIE flag is not yet set.
    if (IsDie() || IsBlackOut())
        return;
    // Speed 100 adds 200 per call, so an empty gauge is full after 15 calls.
    set_ATB(m_nATB + get_ActionSpeed() * 2);
    TickATB += 1;
}

void Card::InitATB()
{
    set_ATB(0);
    TickATB = 0;
    // A minimum rate of 0.5 starts the gauge at 1500. The one-more-action test comes last so that
    // its full gauge wins.
    set_ATB(Trunc((0.0f + T(59)) * static_cast<float>(c_nMaxATB)));
    if (GetSKEffect(eSKEFFECT::SK_Eff_OneMoreAction))
        set_ATB(c_nMaxATB);
}

void Card::RevisionATB()
{
    if (GetSKEffect(eSKEFFECT::SK_Eff_OneMoreAction) || StealCounterAtFWLine)
        return;
    // Values from 2701 up to a full 3000 drop to 2700, so a full card has to fill the last part
    // again; 2700 and below stay as they are.
    if (static_cast<float>(m_nATB) / static_cast<float>(c_nMaxATB) > 0.9f)
        set_ATB(2700);
}

// ---- Skill gauge

void Card::set_SkillATB(int32_t value)
{
    // Only the top is limited here. With a maximum of 0, an empty gauge already passes
    // IsValidSkillATB.
    const int32_t full = get_MaxSkillATB();
    m_nSkillATB = value >= full ? full : value;
}

// ---- Status

bool Card::IsValidAction()
{
    // A card pushed into the line may act without a full gauge, but not while dead or blacked out.
    if (Has(CARDSTATUS::DIE) || m_fHP <= 0.0f || IsBlackOut())
        return false;
    return Has(CARDSTATUS::LINEPUSH) || m_nATB >= c_nMaxATB;
}

void Card::InitActionStatus()
{
    ClearStatus(CARDSTATUS::ACTIONORDER);
    ClearStatus(CARDSTATUS::ACTIONEND);
}

void Card::RemoveOneMoreAction()
{
    // The entries go in any case; the re-initialisation flag is raised only if HaveOneMoreAction
    // was set.
    RemoveSKEffect(eSKEFFECT::SK_Eff_OneMoreAction);
    if (HaveOneMoreAction)
        NeedInitOneMoreAction = true;
}

// ---- Set-up

void Card::Init(BraskClass* OwnerType)
{
    set_Point(0);
    m_Status = static_cast<int32_t>(CARDSTATUS::NONE);
    m_TypeOwner = OwnerType;
    Priority = 0;
    // The fresh, empty effect list must come before the hit points and gauges below, which read
    // it: the card then starts at its base maximum and with an action gauge of 0, free of effects
    // from earlier use.
    ListSKEffect = EffectList::New();
    ListJobSkillList = IntList::New();
    InsertJobSkill(ListJobSkillList);
    ListActCountExeSkill = CountSkillList::New();
    set_HP(static_cast<float>(get_MaxHP()));
    set_Organic(get_MaxOrganic());
    set_CriticalAtk(0.0f);
    if (Skill* active = Base()->get_ActiveSkill())
    {
        // Tested before the match engine, so the tutorial wins even during a match. The maximum of
        // 0 makes the active skill ready at once.
        if (TutorialService::Current().IsProgressTutorial())
        {
            m_nMaxSkillATBOrigin = 0;
            RoundTick = kRoundTickWithoutMatch;
        }
        else if (BattlePlayManager* engine = BattlePlayManager::get_Instance())
        {
            m_nMaxSkillATBOrigin = active->get_Sk_Cool() * engine->IncRoundTick;
            RoundTick = engine->IncRoundTick;
        }
        else
        {
            // A cool value of 4 becomes 4 * 15 = 60 ticks, and get_CoolTime divides by the same
            // RoundTick to show 4 again. Both fields must therefore be set from the same round
            // length.
            m_nMaxSkillATBOrigin = active->get_Sk_Cool() * kRoundTickWithoutMatch;
            RoundTick = kRoundTickWithoutMatch;
        }
    }
    set_Point(0);
    BlockedCount = 0;
    InitATB();
    set_SkillATB(0);
}

void Card::InsertJobSkill(IntList* refJobSkillList)
{
    // Appends without clearing, so the caller passes a new list; a second call on the same list
    // would add the numbers twice. A missing character row adds nothing.
    Character* row = CharInfoOf(data);
    if (row == nullptr)
        return;
    switch (row->get_Ch_Type())
    {
        case eChType::PHY:
            refJobSkillList->Add(931);
            refJobSkillList->Add(932);
            break;
        case eChType::BAL:
            refJobSkillList->Add(911);
            refJobSkillList->Add(912);
            break;
        case eChType::INT:
            refJobSkillList->Add(941);
            refJobSkillList->Add(942);
            break;
        case eChType::SPD: refJobSkillList->Add(901); break;
        case eChType::ABI: refJobSkillList->Add(921); break;
        default: break;
    }
}

void Card::InitBeforBattleStart()
{
    // Refills to the maximum of this moment, which now includes effects gained since Init. The
    // effect list and the gauges are left alone.
    set_HP(static_cast<float>(get_MaxHP()));
    // Fixed here at 30 percent, 300 for a maximum of 1000; it does not follow later changes of the
    // maximum.
    GKRedFlashHP = static_cast<float>(get_MaxHP()) * c_fHPRedFlashRate;
    set_CriticalAtk(0.0f);
    set_Point(0);
}

void Card::InitCardInfo()
{
    // With both callbacks dropped, a later ProcRebirth revives the card without calling anyone.
    m_UpdateStatus = nullptr;
    m_ActionRebirth = nullptr;
}

// ---- Death and rebirth

void Card::FireDeathTriggers(eSKCONDITION condition)
{
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    if (skills == nullptr)
        return;
    // The passive is created only if the card has one for this condition, while the trigger action
    // is requested in either case. Without a skill manager neither happens.
    if (skills->IsHavePassiveSkill(this, condition))
        skills->CreateTimingPassiveSkill(this, condition);
    skills->CreateTriggerActionSkill(this, condition);
}

void Card::SetDead(System::Action* UpdateRebirth, System::Action* ActionRebirth)
{
    SetStatus(CARDSTATUS::DIE);
    m_UpdateStatus = UpdateRebirth;
    m_ActionRebirth = ActionRebirth;
    // A second call during the countdown swaps the callbacks but neither fires the triggers again
    // nor restarts the wait. The triggers run before the two clearing calls below, while the
    // effects are still listed.
    if (m_nDeadTick == -1)
        FireDeathTriggers(eSKCONDITION::SK_Con_Died);
    if (m_nDeadTick < 0)
    {
        BattlePlayManager* engine = BattlePlayManager::get_Instance();
        // Two rounds of ticks: a round of 15 gives 30.
        m_nDeadTick = engine != nullptr ? engine->IncRoundTick * 2 : kDeadTicksWithoutMatch;
    }
    ClearBuffSkill();
    ClearActiveEffectCountSkill();
}

void Card::ProcRebirth()
{
    // Meant to be called once per tick for a dead card. A countdown of 30 takes 30 calls to reach
    // 0, and the next call revives. A value of -1 does not wait either, so calling this on a
    // living card would run the rebirth.
    if (m_nDeadTick > 0)
    {
        m_nDeadTick -= 1;
        return;
    }
    ClearStatus(CARDSTATUS::DIE);
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    const int32_t respawn = engine != nullptr ? engine->GetRespawnHP(this) : Trunc(get_Mental() * 100.0f);
    // Added to the hit points still stored, with set_HP holding the sum to the maximum. Without an
    // engine a mental value of 5.5 restores 550.
    set_HP(m_fHP + static_cast<float>(respawn));
    // Each callback is single-use: taken before it runs, so a callback that sets the card dead
    // again hands over new ones.
    brask::Ref<System::Action> update = m_UpdateStatus;
    brask::Ref<System::Action> rebirth = m_ActionRebirth;
    m_UpdateStatus = nullptr;
    m_ActionRebirth = nullptr;
    if (update != nullptr)
        update->Invoke();
    if (rebirth != nullptr)
        rebirth->Invoke();
    // Runs last, so the callbacks still see the old countdown value and the revival triggers
    // follow them.
    InitDeadTick();
}

void Card::InitDeadTick()
{
    // A negative value means that no death was pending, so no revival trigger fires. Calling this
    // in the middle of a countdown ends the wait and does fire it.
    if (m_nDeadTick < 0)
    {
        m_nDeadTick = -1;
        return;
    }
    FireDeathTriggers(eSKCONDITION::SK_Con_Revival);
    m_nDeadTick = -1;
}

void Card::Register(brask::ClassBuilder<Card>& c)
{
    using Self = Card;
    // Members are registered under string names, so renaming one in the class does not change its
    // registered name.
    c.Name("", "Card")
        .Field("data", &Self::data)
        .Field("position", &Self::position)
        .Field("isAce", &Self::isAce)
        .Field("eHelpCard", &Self::eHelpCard)
        .Field("eSkillEffPos", &Self::eSkillEffPos)
        .Field("RoundTick", &Self::RoundTick, BRASK_FIELD_PRIVATE)
        .Field("ListSKEffect", &Self::ListSKEffect)
        .Field("ListJobSkillList", &Self::ListJobSkillList)
        .Field("ListActCountExeSkill", &Self::ListActCountExeSkill)
        .Field("Critical", &Self::Critical)
        .Field("StealCounterAtFWLine", &Self::StealCounterAtFWLine)
        .Field("m_nDeadTick", &Self::m_nDeadTick)
        .Field("NeedInitOneMoreAction", &Self::NeedInitOneMoreAction)
        .Field("HaveOneMoreAction", &Self::HaveOneMoreAction)
        .Field("m_Status", &Self::m_Status)
        .Field("Priority", &Self::Priority)
        .Field("m_UpdateStatus", &Self::m_UpdateStatus)
        .Field("m_ActionRebirth", &Self::m_ActionRebirth)
        .Field("AttackedCritical", &Self::AttackedCritical)
        .Field("AttackedCriticalList", &Self::AttackedCriticalList)
        .Field("m_nPoint", &Self::m_nPoint)
        .Field("m_nRealPoint", &Self::m_nRealPoint)
        .Field("m_fHP", &Self::m_fHP)
        .Field("m_fCriticalAtk", &Self::m_fCriticalAtk)
        .Field("m_nOrganic", &Self::m_nOrganic)
        .Field("m_nATB", &Self::m_nATB)
        .Field("m_nSkillATB", &Self::m_nSkillATB)
        .Field("m_nMaxSkillATBOrigin", &Self::m_nMaxSkillATBOrigin)
        .Field("m_nBlackOutTick", &Self::m_nBlackOutTick)
        .Field("m_nInflictDamage", &Self::m_nInflictDamage)
        .Method("get_MaxHP", &Self::get_MaxHP)
        .Method("get_ATK", &Self::get_ATK)
        .Method("get_HP", &Self::get_HP)
        .Method("set_HP", &Self::set_HP)
        .Method("IncATB", &Self::IncATB)
        .Method("ProcRebirth", &Self::ProcRebirth)
        .Method("UsedSKEffectClear", &Self::UsedSKEffectClear)
        .Method("CreatePassiveSkillByTick", &Self::CreatePassiveSkillByTick);
}
} // namespace game

// The integer type given in these registrations has to match the underlying type declared in the
// header. CARDSTATUS has no entry because its flags are stored in m_Status as a plain integer.
BRASK_ENUM_REGISTER(game::CardPosition)
{
    c.Name("", "CardPosition").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eHELPCARD)
{
    c.Name("", "eHELPCARD").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eSKILL_EFF_POS)
{
    c.Name("", "eSKILL_EFF_POS").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eDETAILPOS)
{
    c.Name("", "eDETAILPOS").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::ACTIONSTATUS)
{
    c.Name("", "ACTIONSTATUS").EnumOf<int32_t>();
}
