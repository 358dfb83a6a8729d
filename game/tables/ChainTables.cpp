// The chain-effect row's bonus arithmetic: a card keeps one EffectDB as the running sum of the
// chain bonuses that apply to it, clears it before each calculation and adds each applying row.
#include "game/tables/ChainsRows.gen.h"

namespace game
{
void EffectDB::ClearBonus()
{
    m_HP = 0;
    m_DEF = 0;
    m_SWIFT = 0;
    m_ATK = 0;
    m_COUNTER = 0;
    m_SPD = 0;
}

void EffectDB::CombineBonus(EffectDB* other)
{
    m_HP += other->m_HP;
    m_DEF += other->m_DEF;
    m_SWIFT += other->m_SWIFT;
    m_ATK += other->m_ATK;
    m_COUNTER += other->m_COUNTER;
    m_SPD += other->m_SPD;
}
} // namespace game
