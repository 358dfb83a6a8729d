#include "game/cards/CardListUIContentCopy.h"

#include "zunda/UISprite.h"

namespace game
{
void CardListUIContentCopy::set_IsFictional(bool value)
{
    m_IsFictional = value;
    if (brask::IsAlive(m_ImgSpr.Get()))
        m_ImgSpr->set_alpha(value ? 0.3f : 1.0f);
}

void CardListUIContentCopy::Register(brask::ClassBuilder<CardListUIContentCopy>& c)
{
    c.Name("", "CardListUIContentCopy");
}
BRASK_REGISTER_AT_STARTUP(CardListUIContentCopy)
} // namespace game
