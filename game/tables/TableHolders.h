#pragma once
// The tables the characters' evolution walks read, held by key until the data-table manager
// owns them. Each holder is a rooted dictionary; Reset empties every one (tests' reset hook).
#include "game/data/RowLoader.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/EvolutionsRows.gen.h"
#include "game/tables/PositionsRows.gen.h"

namespace game::TableHolders
{
void SetCharacters(KeyedRows<Character>* rows);
void SetEvolutions(KeyedRows<Evolution>* rows);
void SetCharacterSkins(KeyedRows<CharacterSkin>* rows);
void SetPositions(KeyedRows<Position>* rows);
// The row with that key, or null.
Character* GetCharacter(int32_t id);
Evolution* GetEvolution(int32_t id);
CharacterSkin* GetCharacterSkin(int32_t id);
Position* GetPosition(eChExpertPosition position);
void Reset();
} // namespace game::TableHolders
