#pragma once
// NumValCalculator: every numeric rule of a card, as static functions: the four basic stats of a
// character row at a level, the ten game stats derived from them, the experience curve and the
// level an amount of experience reaches, level caps, skill values and cool times, and the prices
// of selling and enchanting cards and of the Vorn-stone operations.
//
// All arithmetic is single precision in the order written (the build keeps the compiler from
// fusing or reordering it); "truncated" converts a float to a 32-bit integer toward zero.
//
// CardBasicStat: the four basic stats of a card (POW, TEC, PHY, SPD).
//
// The functions that read a card instance, a Vorn stone or the manager slots are defined with the
// player's state (game/player/NumValCalculatorCards.cpp); the rest here, beside the rows.
#include <cstdint>

#include "game/tables/CharactersRows.gen.h"
#include "game/tables/ItemsRows.gen.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class Skill;
class InvenCard;
class VornStone;

class CardBasicStat : public brask::Object
{
    BRASK_CLASS(CardBasicStat, brask::Object)
public:
    static CardBasicStat* New() { return brask::NewObject<CardBasicStat>(); }
    int32_t get_POW() const { return m_POW; }
    int32_t get_TEC() const { return m_TEC; }
    int32_t get_PHY() const { return m_PHY; }
    int32_t get_SPD() const { return m_SPD; }
    void set_POW(int32_t value) { m_POW = value; }
    void set_TEC(int32_t value) { m_TEC = value; }
    void set_PHY(int32_t value) { m_PHY = value; }
    void set_SPD(int32_t value) { m_SPD = value; }
    void SetData(int32_t pow, int32_t tec, int32_t phy, int32_t spd)
    {
        m_POW = pow;
        m_TEC = tec;
        m_PHY = phy;
        m_SPD = spd;
    }

    int32_t m_POW;
    int32_t m_TEC;
    int32_t m_PHY;
    int32_t m_SPD;
};

class NumValCalculator
{
public:
    NumValCalculator() = delete;

    // ---- Limits
    static int32_t get_MaxLimitBreakCnt() { return 5; }
    // The full scale of a basic-stat gauge on the card screens.
    static int32_t get_MaxBasicStatValue() { return 350; }
    static int32_t CalcAbsoluteMaxLv(Character* charInfo);
    // 1 for a special card that is no recall reward, otherwise value x 10.
    static uint16_t CalcMaxLv(int32_t value, bool isRecallReward, eChSortType sortType);

    // ---- Basic stats of a row at a level; the grade is Ch_Value + upgCnt.
    // 1 above grade 5, else 0.176 ^ ((6 - value) / 10).
    static float GetMinStatRate(int32_t value);
    static int32_t CalcPOW(int32_t curLv, Character* charInfo, int32_t upgCnt);
    static int32_t CalcTEC(int32_t curLv, Character* charInfo, int32_t upgCnt);
    static int32_t CalcPHY(int32_t curLv, Character* charInfo, int32_t upgCnt);
    static int32_t CalcSPD(int32_t curLv, Character* charInfo, int32_t upgCnt);
    // The same curve with (maxLv - 1) levels and the columns given.
    static int32_t CalcStat(int32_t curLv, int32_t maxLv, int32_t minStat, int32_t maxStat, float growRate,
                            int32_t value);

    // ---- Game stats derived from the basic stats
    static int32_t CalcAttack(CardBasicStat* stat);
    static int32_t CalcDefence(CardBasicStat* stat);
    static int32_t CalcHitPoint(CardBasicStat* stat, uint16_t lv);
    static float CalcMental(CardBasicStat* stat);
    static int32_t CalcOrganic(CardBasicStat* stat);
    static int32_t CalcActionSpeed(CardBasicStat* stat);
    static float CalcSwiftChance(CardBasicStat* stat);
    static float CalcCounterChance(CardBasicStat* stat, uint16_t lv);
    static int32_t CalcPass(CardBasicStat* stat);
    static int32_t CalcSteal(CardBasicStat* stat);

    // ---- Experience
    // The experience base of a grade (1-6); 0 for any other value.
    static int32_t GetExpTable(int32_t value);
    // The total experience at which a card of this row leaves level curLv.
    static int32_t CalcReqExp(int32_t curLv, Character* charInfo, int32_t upgCnt);
    // The level `exp` reaches from baseLv, at most maxLv (and never below baseLv).
    static uint16_t CalcLv(int32_t exp, Character* charInfo, int32_t upgCnt, uint16_t maxLv, uint16_t baseLv = 1);

    // ---- Skills
    // The value of effect `idx` of a skill for a card level and a skill level: 0 below skill
    // level 1, else Sk_Effect_Value + (cardLv - 1) x Sk_Card_Growth + (skLv - 1) x
    // Sk_Level_Growth, rounded half away from zero to four decimals. An index outside the effect
    // list raises IndexOutOfRangeException.
    static float CalcSkillEffectValue(Skill* skillInfo, int32_t idx, int32_t cardLv, int32_t skLv);
    // The whole part of Sk_Cool x (1 - (level - 1) x Sk_Cool_Growth).
    static int32_t CalcSkillCoolTime(Skill* skillInfo, int32_t level);

    // ---- Card prices (with bIncludeManagerSkill, the manager slots' talents enter)
    static int32_t CalcGoldPrice(int32_t curLv, Character* charInfo, int32_t totalValue, bool bIncludeManagerSkill);
    static int32_t CalcGpPrice(Character* charInfo);
    static int32_t CalcEnchantPrice(int32_t baseCurLv, Character* matCharInfo, bool bIncludeManagerSkill);
    static int32_t CalcEnchantExp(InvenCard* matCard, bool bSameElement, bool bIncludeManagerSkill);

    // ---- Vorn-stone prices
    static int32_t CalcVornStoneSalePrice(int32_t baseCurLv, Item* baseInfo);
    static int32_t CalcVornStoneUnequipPrice(VornStone* baseInfo);
    // Raises KeyNotFoundException when the stone's grade has no Enchant row.
    static int32_t CalcVornStoneEnchantPrice(VornStone* baseInfo);
    static int32_t CalcVornStoneEvolutionPrice(Item* baseInfo);
};
} // namespace game
