/*
 * Creates stats, names and describes them, and orders them for display. Both public comparisons go
 * through Compare, which turns each stat into one integer key and compares the keys; they differ
 * only in which identifier they put first and which second.
 */
#include "zunda/examples/InvStat.h"

#include <string>

BRASK_ENUM_REGISTER(zunda::InvStat::Identifier)
{
    c.Name("", "InvStat+Identifier").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(zunda::InvStat::Modifier)
{
    c.Name("", "InvStat+Modifier").EnumOf<int32_t>();
}

namespace zunda
{
namespace
{
// Indexed by the identifier's value, so the order must follow the enumerators.
const char* const kNames[] = {"Strength", "Constitution", "Agility", "Intelligence", "Damage",
                              "Crit",     "Armor",        "Health",  "Mana",         "Other"};

// The sort key of a stat with `first` and `second` as the identifiers listed first and second.
int32_t Key(InvStat* s, InvStat::Identifier first, InvStat::Identifier second)
{
    // The steps are far enough apart not to overlap for the known identifiers 0 to 9. With Armor
    // first, an added Armor bonus is 6 - 10000 = -9994, a percentage bonus -9894, an added penalty
    // -8994 and a percentage penalty -8894. An added Damage bonus in second place is -4996, and
    // Strength starts at 0.
    int32_t key = static_cast<int32_t>(s->id);
    if (s->id == first)
        key -= 10000;
    else if (s->id == second)
        key -= 5000;
    // A penalty weighs more than a percentage, so within a group both kinds of bonus come before
    // the penalties. Among the remaining stats both outweigh the identifier, which only decides
    // between otherwise equal ones.
    if (s->amount < 0)
        key += 1000;
    if (s->modifier == InvStat::Modifier::Percent)
        key += 100;
    return key;
}

// Stats that agree in identifier, modifier and sign compare equal, however large their amounts.
// Neither pointer may be null, since Key reads both.
int32_t Compare(InvStat* a, InvStat* b, InvStat::Identifier first, InvStat::Identifier second)
{
    const int32_t ka = Key(a, first, second), kb = Key(b, first, second);
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
}
} // namespace

InvStat* InvStat::New()
{
    InvStat* made = brask::NewObject<InvStat>();
    made->Ctor();
    return made;
}

InvStat* InvStat::New(Identifier id, int32_t amount, Modifier modifier)
{
    InvStat* s = New();
    s->id = id;
    s->amount = amount;
    s->modifier = modifier;
    return s;
}

brask::String* InvStat::GetName(Identifier i)
{
    const int32_t v = static_cast<int32_t>(i);
    // An unknown value is given as its number, so 12 becomes "12".
    if (v < 0 || v > 9)
        return brask::String::New(std::to_string(v).c_str());
    return brask::String::New(kNames[v]);
}

brask::String* InvStat::GetDescription(Identifier i)
{
    switch (i)
    {
        case Identifier::Strength: return brask::String::New("Strength increases melee damage");
        case Identifier::Constitution: return brask::String::New("Constitution increases health");
        case Identifier::Agility: return brask::String::New("Agility increases armor");
        case Identifier::Intelligence: return brask::String::New("Intelligence increases mana");
        case Identifier::Damage: return brask::String::New("Damage adds to the amount of damage done in combat");
        case Identifier::Crit: return brask::String::New("Crit increases the chance of landing a critical strike");
        case Identifier::Armor: return brask::String::New("Armor protects from damage");
        case Identifier::Health: return brask::String::New("Health prolongs life");
        case Identifier::Mana: return brask::String::New("Mana increases the number of spells that can be cast");
        default: return nullptr;
    }
}

int32_t InvStat::CompareArmor(InvStat* a, InvStat* b)
{
    return Compare(a, b, Identifier::Armor, Identifier::Damage);
}

// Here an added Damage bonus has the key -9996 and an added Armor bonus -4994.
int32_t InvStat::CompareWeapon(InvStat* a, InvStat* b)
{
    return Compare(a, b, Identifier::Damage, Identifier::Armor);
}

void InvStat::Register(brask::ClassBuilder<InvStat>& c)
{
    c.Name("", "InvStat")
        .Field("id", &InvStat::id)
        .Field("modifier", &InvStat::modifier)
        .Field("amount", &InvStat::amount)
        .Constructor(&InvStat::Ctor)
        .Method("GetName", &InvStat::GetName)
        .Method("GetDescription", &InvStat::GetDescription)
        .Method("CompareArmor", &InvStat::CompareArmor)
        .Method("CompareWeapon", &InvStat::CompareWeapon);
}
} // namespace zunda
