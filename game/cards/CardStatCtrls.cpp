#include "game/cards/CardStatCtrls.h"

#include "game/player/InvenCard.h"

namespace game
{
std::vector<std::string>& CardStatCtrls::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void CardStatCtrls::Print(InvenCard* card)
{
    m_Card = card;
    Calls().push_back(card != nullptr ? "Print " + std::to_string(card->get_ID()) : std::string("Print none"));
}

void CardStatCtrls::Register(brask::ClassBuilder<CardStatCtrls>& c)
{
    c.Name("", "CardStatCtrls").Field("m_Card", &CardStatCtrls::m_Card).Method("Print", &CardStatCtrls::Print);
}
} // namespace game
