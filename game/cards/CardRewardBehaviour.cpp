#include "game/cards/CardRewardBehaviour.h"

#include "game/cards/CardListUIContent.h"
#include "game/player/InvenCard.h"

namespace game
{
void CardRewardBehaviour::SetData(InvenCard* card)
{
    m_CardInfo = card;
    Redraw();
}

void CardRewardBehaviour::set_CardInfo(InvenCard* card)
{
    m_CardInfo = card;
    Redraw();
}

void CardRewardBehaviour::set_IsNew(bool value)
{
    m_IsNew = value;
    Redraw();
}

void CardRewardBehaviour::set_CardCnt(int32_t value)
{
    m_CardCnt = value;
    Redraw();
}

void CardRewardBehaviour::Redraw()
{
    if (m_CardContent != nullptr)
    {
        m_CardContent->set_CardInfo(m_CardInfo.Get());
        m_CardContent->set_IsNew(m_IsNew);
    }
}

void CardRewardBehaviour::Register(brask::ClassBuilder<CardRewardBehaviour>& c)
{
    using Self = CardRewardBehaviour;
    c.Name("", "CardRewardBehaviour")
        .Field("m_CardContent", &Self::m_CardContent)
        .Field("m_CardInfo", &Self::m_CardInfo)
        .Field("m_IsNew", &Self::m_IsNew)
        .Field("m_CardCnt", &Self::m_CardCnt)
        .Method("SetData", &Self::SetData)
        .Method("get_CardInfo", &Self::get_CardInfo)
        .Method("set_CardInfo", &Self::set_CardInfo)
        .Method("get_IsNew", &Self::get_IsNew)
        .Method("set_IsNew", &Self::set_IsNew)
        .Method("get_CardCnt", &Self::get_CardCnt)
        .Method("set_CardCnt", &Self::set_CardCnt);
}
BRASK_REGISTER_AT_STARTUP(CardRewardBehaviour)
} // namespace game
