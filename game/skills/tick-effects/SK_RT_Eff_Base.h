#pragma once
// SK_RT_Eff_Base: the per-tick change of a round-tick entry, made by the name of its eRTSKEFFECT
// member; the base changes nothing. The nine members (RoundTickEffectMembers.cpp) add the entry's
// signed value to one quantity of the card or of its side: HP (flat or a share of the maximum),
// the gauge, the ball keeping, or the side's Vorns (a share of 100), and refresh what shows it.
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class Card;

class SK_RT_Eff_Base : public brask::Object
{
    BRASK_CLASS(SK_RT_Eff_Base, brask::Object)
public:
    virtual void ExecuteEffect(Card* /*EffectCard*/, float /*effectValue*/) {}
};
} // namespace game
