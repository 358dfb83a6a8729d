#pragma once
// BasicStatDisplayBehaviour (least form, until the card list and detail screens' own): one stat of
// a card with its plus count. Built so far: each display written as a line to Calls.
#include <cstdint>
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class Character;
class InvenCard;

// A stat's formula: (level, character row, upgraded-value count) → value.
using StatCalculator = int32_t (*)(int32_t curLv, Character* charInfo, int32_t upgCnt);

class BasicStatDisplayBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BasicStatDisplayBehaviour, KestoEngine::ZedaDurerurod)
public:
    // Recorded as "<object name> <value> +<plus> <character id>".
    void Display(int32_t curValue, int32_t plusValue, InvenCard* cardInfo, StatCalculator calculator,
                 int32_t incByOutside);
    static std::vector<std::string>& Calls();
};
} // namespace game
