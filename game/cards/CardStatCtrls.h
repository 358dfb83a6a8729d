#pragma once
// CardStatCtrls: the four stats of a card shown as rows. Built so far: the card it was last asked
// to print, kept and each printing written as a line to Calls, until the card screens give it its
// rows.
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class InvenCard;

class CardStatCtrls : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardStatCtrls, KestoEngine::ZedaDurerurod)
public:
    // Recorded as "Print <card's character id>" ("Print none" without a card).
    void Print(InvenCard* card);
    static std::vector<std::string>& Calls();

    brask::Ref<InvenCard> m_Card;
};
} // namespace game
