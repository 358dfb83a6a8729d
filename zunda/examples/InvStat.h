#pragma once
// InvStat: one stat of an example inventory item: what it raises (or lowers), by an added amount
// or a percentage, and the orders the item tooltips list stats in.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace zunda
{
class InvStat : public brask::Object
{
    BRASK_CLASS(InvStat, brask::Object)
public:
    enum class Identifier : int32_t
    {
        Strength = 0,
        Constitution = 1,
        Agility = 2,
        Intelligence = 3,
        Damage = 4,
        Crit = 5,
        Armor = 6,
        Health = 7,
        Mana = 8,
        Other = 9,
    };
    enum class Modifier : int32_t
    {
        Added = 0,
        Percent = 1,
    };

    Identifier id;
    Modifier modifier;
    int32_t amount;

    void Ctor() {}
    static InvStat* New();
    static InvStat* New(Identifier id, int32_t amount, Modifier modifier);

    // The enumerator's name.
    static brask::String* GetName(Identifier i);
    // What the stat does; none for Other and unknown values.
    static brask::String* GetDescription(Identifier i);
    // Armor first, then Damage, then the other stats; within each, added bonuses, percentage
    // bonuses, added penalties, percentage penalties. -1, 0 or 1.
    static int32_t CompareArmor(InvStat* a, InvStat* b);
    // The same with Damage first and Armor second.
    static int32_t CompareWeapon(InvStat* a, InvStat* b);
};
} // namespace zunda
BRASK_ENUM(zunda::InvStat::Identifier)
BRASK_ENUM(zunda::InvStat::Modifier)
