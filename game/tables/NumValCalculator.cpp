/*
 * Works out a card's numbers from its table row with plain arithmetic, storing nothing between
 * calls. A character row, a level and an upgrade count give each basic stat through one shared
 * curve; the caller gathers the four into a CardBasicStat, from which the battle figures are
 * derived. The same grade, row value plus upgrades, picks the experience base that CalcReqExp
 * scales and CalcLv climbs. Whole-number results drop their fraction, while chances and skill
 * values stay floats.
 */
#include "game/tables/NumValCalculator.h"

#include <cmath>
#include <cstdint>

#include "game/tables/SkillsRows.gen.h"

namespace game
{
namespace
{
// The curve of one basic stat: the grade's reduced minimum at level 1 growing to the maximum at
// the last level by the row's growth exponent.
int32_t CalcCurve(int32_t curLv, int32_t lastLv, int32_t minColumn, int32_t maxColumn, float growth, int32_t value)
{
    // The grade weakens only the start of the curve. With columns 100 and 200, grade 1 and growth
    // 1, the minimum becomes 41 (rate about 0.42); level 30 of 60 gives 41 + 29/59 x 159 = 119,
    // and level 60 gives the full 200.
    const float rate = NumValCalculator::GetMinStatRate(value);
    const int32_t min = static_cast<int32_t>(static_cast<float>(minColumn) * rate);
    // lastLv must be above 1, since lastLv - 1 is the divisor.
    const float progress = std::pow(static_cast<float>(curLv - 1) / static_cast<float>(lastLv - 1), growth);
    return static_cast<int32_t>(static_cast<float>(min) + progress * static_cast<float>(maxColumn - min));
}

int32_t Grade(Character* charInfo, int32_t upgCnt)
{
    // The sum is not capped here: past 6, GetMinStatRate stays at 1 and GetExpTable gives 0.
    return charInfo->get_Ch_Value() + upgCnt;
}
} // namespace

void CardBasicStat::Register(brask::ClassBuilder<CardBasicStat>& c)
{
    c.Name("", "CardBasicStat")
        .Field("m_POW", &CardBasicStat::m_POW, BRASK_FIELD_PRIVATE)
        .Field("m_TEC", &CardBasicStat::m_TEC, BRASK_FIELD_PRIVATE)
        .Field("m_PHY", &CardBasicStat::m_PHY, BRASK_FIELD_PRIVATE)
        .Field("m_SPD", &CardBasicStat::m_SPD, BRASK_FIELD_PRIVATE)
        .Method("SetData", &CardBasicStat::SetData);
}

int32_t NumValCalculator::CalcAbsoluteMaxLv(Character*)
{
    // The same for every row. The stat curves below spell out this 60 as well, and CalcReqExp
    // divides by 59, so the three change together.
    return 60;
}

uint16_t NumValCalculator::CalcMaxLv(int32_t value, bool isRecallReward, eChSortType sortType)
{
    if (sortType == eChSortType::SPECIAL_CARD && !isRecallReward)
        return 1;
    return static_cast<uint16_t>(value * 10);
}

float NumValCalculator::GetMinStatRate(int32_t value)
{
    // Without this branch, grade 7 would get the exponent -0.1 and a rate above 1, lifting the
    // minimum over its column.
    if (value > 5)
        return 1.0f;
    return std::pow(0.176f, static_cast<float>(6 - value) / 10.0f);
}

// The curve runs to level 60 whatever the card's own cap: a card capped at 30 by grade 3 ends
// 29/59 of the way along.
int32_t NumValCalculator::CalcPOW(int32_t curLv, Character* charInfo, int32_t upgCnt)
{
    return CalcCurve(curLv, 60, charInfo->get_Ch_MinPOW(), charInfo->get_Ch_MaxPOW(), charInfo->get_Ch_Growtype(),
                     Grade(charInfo, upgCnt));
}

int32_t NumValCalculator::CalcTEC(int32_t curLv, Character* charInfo, int32_t upgCnt)
{
    return CalcCurve(curLv, 60, charInfo->get_Ch_MinTEC(), charInfo->get_Ch_MaxTEC(), charInfo->get_Ch_Growtype(),
                     Grade(charInfo, upgCnt));
}

int32_t NumValCalculator::CalcPHY(int32_t curLv, Character* charInfo, int32_t upgCnt)
{
    return CalcCurve(curLv, 60, charInfo->get_Ch_MinPHY(), charInfo->get_Ch_MaxPHY(), charInfo->get_Ch_Growtype(),
                     Grade(charInfo, upgCnt));
}

int32_t NumValCalculator::CalcSPD(int32_t curLv, Character* charInfo, int32_t upgCnt)
{
    return CalcCurve(curLv, 60, charInfo->get_Ch_MinSPD(), charInfo->get_Ch_MaxSPD(), charInfo->get_Ch_Growtype(),
                     Grade(charInfo, upgCnt));
}

// Here `value` is already the grade; no upgrade count is added.
int32_t NumValCalculator::CalcStat(int32_t curLv, int32_t maxLv, int32_t minStat, int32_t maxStat, float growRate,
                                   int32_t value)
{
    return CalcCurve(curLv, maxLv, minStat, maxStat, growRate, value);
}

int32_t NumValCalculator::CalcAttack(CardBasicStat* stat)
{
    // POW 100 and SPD 50 give 105 + 10 = 115.
    return static_cast<int32_t>(static_cast<float>(stat->get_POW() + 5) + static_cast<float>(stat->get_SPD()) * 0.2f);
}

int32_t NumValCalculator::CalcDefence(CardBasicStat* stat)
{
    return static_cast<int32_t>(static_cast<float>(stat->get_PHY()) * 0.2f +
                                static_cast<float>(stat->get_TEC()) * 0.8f);
}

int32_t NumValCalculator::CalcHitPoint(CardBasicStat* stat, uint16_t lv)
{
    // PHY 100 at level 10 gives 28 + 180 = 208.
    return static_cast<int32_t>((static_cast<float>(lv) * 0.8f + 20.0f) + static_cast<float>(stat->get_PHY()) * 1.8f);
}

float NumValCalculator::CalcMental(CardBasicStat* stat)
{
    return (static_cast<float>(stat->get_POW()) * 0.002f + 0.03f) + static_cast<float>(stat->get_PHY()) * 0.002f;
}

int32_t NumValCalculator::CalcOrganic(CardBasicStat* stat)
{
    return static_cast<int32_t>(static_cast<float>(stat->get_TEC()) * 2.9f);
}

int32_t NumValCalculator::CalcActionSpeed(CardBasicStat* stat)
{
    return static_cast<int32_t>(static_cast<float>(stat->get_SPD()) * 0.1f + 30.0f);
}

float NumValCalculator::CalcSwiftChance(CardBasicStat* stat)
{
    // Stats of 100 each sum to 150, a chance of 0.15 + 0.05 = 0.2.
    const float sum = (static_cast<float>(stat->get_POW()) * 0.3f + static_cast<float>(stat->get_TEC()) * 0.8f) +
                      static_cast<float>(stat->get_SPD()) * 0.4f;
    return sum * 0.001f + 0.05f;
}

float NumValCalculator::CalcCounterChance(CardBasicStat* stat, uint16_t lv)
{
    // The chance falls as the level rises: TEC 95 and SPD 120 make 110, which gives 0.5 at level
    // 25. The added 30 keeps the divisor above zero even at level 0.
    const float sum = static_cast<float>(stat->get_TEC() + 5) + static_cast<float>(stat->get_SPD()) / 12.0f;
    return sum * 0.25f / static_cast<float>(lv + 30);
}

int32_t NumValCalculator::CalcPass(CardBasicStat* stat)
{
    return static_cast<int32_t>(static_cast<float>(stat->get_TEC()) * 0.8f + 3.0f);
}

int32_t NumValCalculator::CalcSteal(CardBasicStat* stat)
{
    return static_cast<int32_t>(static_cast<float>(stat->get_TEC() + 5) + static_cast<float>(stat->get_SPD()) * 0.2f);
}

int32_t NumValCalculator::GetExpTable(int32_t value)
{
    switch (value)
    {
        case 1:
        case 2: return 1500000;
        case 3: return 2300000;
        case 4: return 3000000;
        case 5: return 3500000;
        case 6: return 4200000;
        // A base of 0 makes every level's requirement 0, so CalcLv then climbs straight to maxLv
        // for any exp from 0 up.
        default: return 0;
    }
}

int32_t NumValCalculator::CalcReqExp(int32_t curLv, Character* charInfo, int32_t upgCnt)
{
    const float base = static_cast<float>(GetExpTable(Grade(charInfo, upgCnt)));
    // Scaled so that level 59 becomes 100, and 100 ^ 2.5 / 100000 is 1: the table's entry is the
    // total needed to reach level 60.
    const float level = static_cast<float>(curLv) * 100.0f / 59.0f;
    // A negative level makes pow return NaN; the negated comparison below catches that too, and
    // the result is 0.
    const float exp = base * std::pow(level, 2.5f) / 100000.0f;
    // A level far past any table's (a received card's level is any 16-bit number) needs more than
    // an int holds: it needs the most there is, never a wrapped conversion.
    if (!(exp < 2147483648.0f))
        return std::isnan(exp) ? 0 : INT32_MAX;
    return static_cast<int32_t>(exp);
}

uint16_t NumValCalculator::CalcLv(int32_t exp, Character* charInfo, int32_t upgCnt, uint16_t maxLv, uint16_t baseLv)
{
    uint16_t lv = baseLv;
    // exp is a running total, not what is left after the last level. Grade 1 needs 56 to leave
    // level 1 and 317 to leave level 2, so 100 stops at level 2.
    while (CalcReqExp(lv, charInfo, upgCnt) <= exp && lv < maxLv)
        ++lv;
    return lv;
}

float NumValCalculator::CalcSkillEffectValue(Skill* skillInfo, int32_t idx, int32_t cardLv, int32_t skLv)
{
    // Returns before skillInfo is read.
    if (skLv < 1)
        return 0.0f;
    // The cast turns a negative index into a huge one, so it falls outside the list as well.
    SkEffectInfo* effect = (*skillInfo->get_SkEffectInfoList())[static_cast<uintptr_t>(idx)];
    // Single precision as the device computes it; the scaling too, before the rounding.
    const float value = effect->get_Sk_Effect_Value() + (static_cast<float>(cardLv - 1) * effect->get_Sk_Card_Growth() +
                                                         static_cast<float>(skLv - 1) * effect->get_Sk_Level_Growth());
    const float scaled = value * 10000.0f;
    return static_cast<float>(std::round(static_cast<double>(scaled)) / 10000.0);
}

int32_t NumValCalculator::CalcSkillCoolTime(Skill* skillInfo, int32_t level)
{
    // Level 1 leaves the time unchanged; 30 with growth 0.125 at level 3 gives 30 x 0.75 = 22.5,
    // so 22.
    const float factor = 1.0f - static_cast<float>(level - 1) * skillInfo->get_Sk_Cool_Growth();
    return static_cast<int32_t>(static_cast<float>(skillInfo->get_Sk_Cool()) * factor);
}

int32_t NumValCalculator::CalcGpPrice(Character* charInfo)
{
    return charInfo->get_Ch_Base_Gp();
}

int32_t NumValCalculator::CalcVornStoneSalePrice(int32_t baseCurLv, Item* baseInfo)
{
    const int32_t price = baseInfo->get_It_Selling_Price();
    // Multiplies before halving, in integers: price 15 at level 3 gives 15 + 45 / 2 = 37, where
    // halving first would give 36.
    return price + baseCurLv * price / 2;
}

int32_t NumValCalculator::CalcVornStoneEvolutionPrice(Item* baseInfo)
{
    switch (baseInfo->get_It_Value())
    {
        case 1: return 1000;
        case 2: return 2000;
        case 3: return 4000;
        case 4: return 8000;
        case 5: return 16000;
        default: return 0;
    }
}
} // namespace game
