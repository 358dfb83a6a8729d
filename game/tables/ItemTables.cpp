// The stone item row's derived texts: the rune word's sprite name and the rarity's text key.
#include <cstdio>

#include "game/tables/ItemsRows.gen.h"

namespace game
{
brask::String* Item::get_It_Icon_word_Name()
{
    if (m_It_Icon_word == 0)
        return nullptr;
    char name[32];
    std::snprintf(name, sizeof(name), "runic_%02d", m_It_Icon_word);
    return brask::String::New(name);
}

brask::String* Item::get_RarityTxtID()
{
    switch (m_It_rare)
    {
        case 1: return brask::String::New("vorn_rare_common");
        case 2: return brask::String::New("vorn_rare_rare");
        case 3: return brask::String::New("vorn_rare_unique");
        default: return nullptr;
    }
}
} // namespace game
