// The card's stat layers: the four basic stats with the card's own and outside bonuses, the ten
// derived stats before placement, and the same with the bonus of the field position and of the
// chain missions; the deploy priority of automatic team building.
#include "game/player/CharChainManager.h"
#include "game/player/CharSkinManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/TeamFormation.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextTables.h" // PositionExt

namespace game
{
// Asks the player's own managers about this card. No owner check is made here, so a friend's or
// rival's card goes through the same call.
int32_t InvenCard::ManagerBonus(eSKEFFECT effect)
{
    return PlayerState::Instance().managers.GetIncValueByManager(this, effect);
}

// Adds every bonus to one basic stat as floats and truncates once at the end. With base 200, 10
// plus counts, 2 limit breaks, 12 from skin and managers, a flat 3 and a rate of 0.25, the result
// is 50 + (10 + 240 + 15) = 315.
int32_t InvenCard::WithBonuses(int32_t base, uint16_t plusCnt, int32_t byManager)
{
    const float b = static_cast<float>(base);
    // The flat match bonus loses its fraction before it is added: 2.9 counts as 2.
    const int32_t outside = get_IncStatBySkin() + byManager + static_cast<int32_t>(m_AddAllAbility);
    const float own = static_cast<float>(plusCnt) + b * (1.0f + 0.1f * static_cast<float>(m_LimitBreakCnt));
    // The rate works on the bare base, not on the base already raised by limit breaks, so the two
    // bonuses add up and do not multiply each other.
    return static_cast<int32_t>(b * m_AddRateAllAbility + (own + static_cast<float>(outside)));
}

// Worked out afresh at each call, manager and skin lookups included, so a changed count or bonus
// shows at once. The derived stats do not follow until CalcGameStats runs again.
int32_t InvenCard::get_POW()
{
    return WithBonuses(m_Stat->get_POW(), m_POWPlusCnt, get_IncPOWByManager());
}

int32_t InvenCard::get_TEC()
{
    return WithBonuses(m_Stat->get_TEC(), m_TECPlusCnt, get_IncTECByManager());
}

int32_t InvenCard::get_PHY()
{
    return WithBonuses(m_Stat->get_PHY(), m_PHYPlusCnt, get_IncPHYByManager());
}

int32_t InvenCard::get_SPD()
{
    return WithBonuses(m_Stat->get_SPD(), m_SPDPlusCnt, get_IncSPDByManager());
}

// The same three flat terms that WithBonuses sums as its outside part. A new flat source has to be
// added in both places, or the shown increase and the real stat drift apart. The rate bonus is not
// included.
int32_t InvenCard::get_IncPOWByOutside()
{
    return get_IncPOWByManager() + get_IncStatBySkin() + static_cast<int32_t>(m_AddAllAbility);
}

int32_t InvenCard::get_IncTECByOutside()
{
    return get_IncTECByManager() + get_IncStatBySkin() + static_cast<int32_t>(m_AddAllAbility);
}

int32_t InvenCard::get_IncPHYByOutside()
{
    return get_IncPHYByManager() + get_IncStatBySkin() + static_cast<int32_t>(m_AddAllAbility);
}

int32_t InvenCard::get_IncSPDByOutside()
{
    return get_IncSPDByManager() + get_IncStatBySkin() + static_cast<int32_t>(m_AddAllAbility);
}

int32_t InvenCard::get_IncPOWByManager()
{
    return ManagerBonus(eSKEFFECT::SK_Eff_IncAllPow);
}

int32_t InvenCard::get_IncTECByManager()
{
    return ManagerBonus(eSKEFFECT::SK_Eff_IncAllTec);
}

int32_t InvenCard::get_IncPHYByManager()
{
    return ManagerBonus(eSKEFFECT::SK_Eff_IncAllPhy);
}

int32_t InvenCard::get_IncSPDByManager()
{
    return ManagerBonus(eSKEFFECT::SK_Eff_IncAllSpd);
}

int32_t InvenCard::get_IncStatBySkin()
{
    return CharSkinManager::get_Instance()->GetIncStatBySkin(this);
}

void InvenCard::InitAibility()
{
    // Zero is neutral for both values, because the rate is a share added to the stat and not a
    // factor. The stored derived stats keep the old bonuses until CalcGameStats runs.
    m_AddAllAbility = 0.0f;
    m_AddRateAllAbility = 0.0f;
}

// Takes a snapshot of the ten derived stats from the fully bonused basic stats. It has to run
// again after a change of level, counts, skin, managers or match bonuses; position and chain
// bonuses are applied later, in the getters.
void InvenCard::CalcGameStats()
{
    if (m_DummyStat == nullptr)
        m_DummyStat = CardBasicStat::New();
    // The shared record is overwritten by each card, so nothing may keep it after this call, and
    // two cards must not be calculated at the same time.
    CardBasicStat* stat = m_DummyStat;
    stat->SetData(get_POW(), get_TEC(), get_PHY(), get_SPD());
    m_AttackOrigin = NumValCalculator::CalcAttack(stat);
    m_DefenceOrigin = NumValCalculator::CalcDefence(stat);
    // Hit points and, further down, counter chance also depend on the level, so m_Lv must be
    // current before this runs.
    m_HitPointOrigin = NumValCalculator::CalcHitPoint(stat, m_Lv);
    m_MentalOrigin = NumValCalculator::CalcMental(stat);
    m_OrganicOrigin = NumValCalculator::CalcOrganic(stat);
    m_ActionSpeedOrigin = NumValCalculator::CalcActionSpeed(stat);
    m_SwiftChanceOrigin = NumValCalculator::CalcSwiftChance(stat);
    m_CounterChanceOrigin = NumValCalculator::CalcCounterChance(stat, m_Lv);
    m_PassOrigin = NumValCalculator::CalcPass(stat);
    m_StealOrigin = NumValCalculator::CalcSteal(stat);
}

// ---- Position bonus

void InvenCard::CheckPositionBonus(eChPosition pos, int32_t idx)
{
    // Cleared first, so a card moved to a place it has no expertise for does not keep the bonus of
    // its former place.
    m_PositionBonusInfo = nullptr;
    for (int32_t expert : *brask::Ref<Character>(m_CharInfo)->m_Positions)
    {
        // NONE ends the list; entries after it are not looked at.
        if (static_cast<eChExpertPosition>(expert) == eChExpertPosition::NONE)
            break;
        brask::Ref<Position> row = TableHolders::GetPosition(static_cast<eChExpertPosition>(expert));
        if (row->get_positionH() == pos && row->get_positionW() == idx)
        {
            m_PositionBonusInfo = row;
            return;
        }
    }
}

float InvenCard::CalcPostionBonusValue(float originVal, bool isCritical)
{
    // m_PositionBonusInfo is null when no expert position matched, hence the detour through
    // GetSafeInstance before the row is read.
    Position* row = PositionExt::GetSafeInstance(m_PositionBonusInfo);
    const float base = isCritical ? 0.0f : 1.0f;
    const bool main = row->get_position() == brask::Ref<Character>(m_CharInfo)->get_Ch_PositionM();
    return base + (main ? originVal + originVal : originVal * 1.5f);
}

namespace
{
Position* SafeRow(Position* row)
{
    return PositionExt::GetSafeInstance(row);
}
} // namespace

int32_t InvenCard::get_Attack()
{
    const float pv = CalcPostionBonusValue(SafeRow(m_PositionBonusInfo)->get_ATK(), false);
    return static_cast<int32_t>(static_cast<float>(m_AttackOrigin) * pv * (m_ChainEffBonusInfo->get_ATK() + 1.0f));
}

int32_t InvenCard::get_Defence()
{
    const float pv = CalcPostionBonusValue(SafeRow(m_PositionBonusInfo)->get_DEF(), false);
    return static_cast<int32_t>(static_cast<float>(m_DefenceOrigin) * pv * (m_ChainEffBonusInfo->get_DEF() + 1.0f));
}

int32_t InvenCard::get_HitPoint()
{
    const float pv = CalcPostionBonusValue(SafeRow(m_PositionBonusInfo)->get_HP(), false);
    return static_cast<int32_t>(static_cast<float>(m_HitPointOrigin) * pv * (m_ChainEffBonusInfo->get_HP() + 1.0f));
}

// Mental, organic, pass and steal take the position factor only; chain effects do not change them.
// Mental stays a float.
float InvenCard::get_Mental()
{
    return m_MentalOrigin * CalcPostionBonusValue(SafeRow(m_PositionBonusInfo)->get_MENTAL(), false);
}

int32_t InvenCard::get_Organic()
{
    const float pv = CalcPostionBonusValue(SafeRow(m_PositionBonusInfo)->get_ORG(), false);
    return static_cast<int32_t>(static_cast<float>(m_OrganicOrigin) * pv);
}

int32_t InvenCard::get_ActionSpeed()
{
    const float pv = CalcPostionBonusValue(SafeRow(m_PositionBonusInfo)->get_SPD(), false);
    return static_cast<int32_t>(static_cast<float>(m_ActionSpeedOrigin) * pv * (m_ChainEffBonusInfo->get_SPD() + 1.0f));
}

// Bonuses are added here, not multiplied, which is why the critical form with base 0 is used: a
// base of 1 would raise the chance by a whole 1. An origin of 0.05 with a row bonus of 0.02 on the
// main position and 0.03 from chains gives 0.12.
float InvenCard::get_SwiftChance()
{
    return (m_SwiftChanceOrigin + CalcPostionBonusValue(SafeRow(m_PositionBonusInfo)->get_SWIFT(), true)) +
           m_ChainEffBonusInfo->get_SWIFT();
}

// Unlike the swift chance, this one is scaled by both factors, so an origin of 0 stays 0 whatever
// the bonuses are.
float InvenCard::get_CounterChance()
{
    const float pv = CalcPostionBonusValue(SafeRow(m_PositionBonusInfo)->get_COUNTER(), false);
    return m_CounterChanceOrigin * pv * (m_ChainEffBonusInfo->get_COUNTER() + 1.0f);
}

int32_t InvenCard::get_Pass()
{
    const float pv = CalcPostionBonusValue(SafeRow(m_PositionBonusInfo)->get_PASS(), false);
    return static_cast<int32_t>(static_cast<float>(m_PassOrigin) * pv);
}

int32_t InvenCard::get_Steal()
{
    const float pv = CalcPostionBonusValue(SafeRow(m_PositionBonusInfo)->get_STEAL(), false);
    return static_cast<int32_t>(static_cast<float>(m_StealOrigin) * pv);
}

// ---- Chain effects

void InvenCard::ResetChainEff()
{
    // The sum and the list of its effects are emptied together. If only one were cleared,
    // AddChainEff would skip effects no longer in the sum or count them twice.
    m_ChainEffBonusInfo->ClearBonus();
    m_ChainEffList->Clear();
}

// The list check comes before the sum, so two missions with the same effect row raise the stats
// once.
void InvenCard::AddChainEff(eCnEffect eff)
{
    EffectDB* row = TableHolders::GetEffectDB(eff);
    if (row == nullptr || m_ChainEffList->Contains(row))
        return;
    m_ChainEffList->Add(row);
    m_ChainEffBonusInfo->CombineBonus(row);
}

// Rebuilds the chain bonus from nothing. The stat getters read that bonus directly, so no
// CalcGameStats is needed afterwards.
void InvenCard::CalcChainEff(TeamFormation* userTeam, InvenCard* friendCard, CardList* enemyCardList,
                             bool isThisCardOnUserTeam, bool bIncludePVP)
{
    // Done before the early returns, so a card that gets no chain effects also loses those of an
    // earlier call.
    ResetChainEff();
    // The team is asked only where the rule reaches it; a missing team then raises.
    auto team = [userTeam]() -> TeamFormation* {
        if (userTeam == nullptr)
            brask::RaiseNullReference();
        return userTeam;
    };
    // The flag spares the team lookup. With it set, a null team is accepted as long as no
    // completed mission has to search the team.
    if (!isThisCardOnUserTeam && !team()->HasCard(this))
        return;
    Character* row = brask::Ref<Character>(m_CharInfo);
    CharacterCh* chain = TableHolders::GetCharacterCh(row->get_Ch_Chain_Id());
    if (chain == nullptr)
        return;
    // Completion marks are found by Ch_Number, missions by Ch_Chain_Id. Both are read with the
    // same index, so their order must agree and the marks must cover every mission.
    brask::Array<bool>* done = CharChainManager::get_Instance()->GetData(row->get_Ch_Number());
    brask::Array<brask::Ref<CnMissionInfo>>* missions = chain->get_arCnMissionInfo();
    for (uintptr_t i = 0; i < missions->Length(); ++i)
    {
        CnMissionInfo* mission = (*missions)[i];
        if (!(*done)[i] || mission == nullptr || mission->get_Effect() == eCnEffect::NONE)
            continue;
        // A chain effect without its effect row (a gap in the design tables) counts nothing rather
        // than stopping the team view that asked for the card's stats.
        EffectDB* effect = TableHolders::GetEffectDB(mission->get_Effect());
        if (effect == nullptr)
            continue;
        // Bit 1 looks for a partner on the team or in the friend card, bit 2 among the opposing
        // cards. With 3 either side is enough, and with neither bit the mission never counts.
        const int32_t condition = effect->get_Effect_Condition();
        brask::Array<int32_t>* partners = mission->get_Characters();
        // Partners end at the first 0 entry or at the array's end.
        auto anyPartner = [&](auto&& present) {
            // One partner present is enough. For 12, 0, 34 only 12 is tried.
            for (int32_t chainId : *partners)
            {
                if (chainId == 0)
                    return false;
                if (present(chainId))
                    return true;
            }
            return false;
        };
        bool counted = false;
        if ((condition & 1) != 0)
            counted = anyPartner([&](int32_t chainId) {
                return team()->HasSameChainIDCard(chainId, bIncludePVP) ||
                       (friendCard != nullptr &&
                        brask::Ref<Character>(friendCard->get_CharInfo())->get_Ch_Chain_Id() == chainId);
            });
        // Searched only when the own side did not already satisfy the mission; a null opposing
        // list just skips this part.
        if (!counted && enemyCardList != nullptr && (condition & 2) != 0)
            counted = anyPartner([&](int32_t chainId) {
                for (int32_t e = 0; e < enemyCardList->get_Count(); ++e)
                    if (brask::Ref<Character>(enemyCardList->get_Item(e)->get_CharInfo())->get_Ch_Chain_Id() == chainId)
                        return true;
                return false;
            });
        if (counted)
            AddChainEff(mission->get_Effect());
    }
}

// Capacity per cost, raised by the character's value: a capacity of 1300 at cost 10 gives 130 with
// Ch_Value 0 and 260 with Ch_Value 13. The cost must not be 0. The capacity goes through all four
// bonused stats, so callers that compare often should keep the result.
float InvenCard::get_DeployPriority()
{
    Character* row = brask::Ref<Character>(m_CharInfo);
    const float k = static_cast<float>(get_Capacity());
    const float cost = static_cast<float>(row->get_Ch_Cost());
    return k / cost + k * (static_cast<float>(row->get_Ch_Value()) / 13.0f) / cost;
}
} // namespace game
