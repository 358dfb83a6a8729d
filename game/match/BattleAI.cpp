#include "game/match/BattleAI.h"

#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/User.h"

namespace game
{
void BattleAI::Awake()
{
    m_AttackPercent = 80;
    m_AttackHPRate1 = 60;
    m_AttackHPRate2 = 20;
}

void BattleAI::CompleteAI()
{
    if (FuncComplete != nullptr)
        FuncComplete(this);
}

void BattleAI::SetParam(FuncCompleteDelegate Complete, User* _AIPlayer, User* _RivalPlayer)
{
    FuncComplete = Complete;
    AIPlayer = _AIPlayer;
    RivalAIPlayer = _RivalPlayer;
}

bool BattleAI::IsLowHPAllCards(BattleCard* _BattleCard)
{
    if (_BattleCard == nullptr || _BattleCard->m_Owner == nullptr || _BattleCard->m_Owner->m_CardList == nullptr)
        return false;
    User* side = _BattleCard->m_Owner.Get();
    const int32_t count = side->m_CardList->get_Count();
    if (count == 0)
        return false;
    float total = 0.0f;
    for (int32_t i = 0; i < count; ++i)
        if (Card* card = side->m_CardList->get_Item(i))
            total += card->get_HPRate();
    return total / static_cast<float>(count) * 100.0f < c_fLowHPAllCardsPercent;
}

bool BattleAI::IsMaxVorns(BattleCard* AICard)
{
    return AICard != nullptr && AICard->m_Owner != nullptr && AICard->m_Owner->get_BattleVorns() >= c_nMaxVorns;
}

void BattleAI::Register(brask::ClassBuilder<BattleAI>& c)
{
    using Self = BattleAI;
    c.Name("", "BattleAI")
        .Method("Awake", &Self::Awake)
        .Field("AIPlayer", &Self::AIPlayer)
        .Field("RivalAIPlayer", &Self::RivalAIPlayer)
        .Field("m_ActionCard", &Self::m_ActionCard)
        .Field("m_AttackPercent", &Self::m_AttackPercent)
        .Field("m_AttackHPRate1", &Self::m_AttackHPRate1)
        .Field("m_AttackHPRate2", &Self::m_AttackHPRate2);
}
} // namespace game
