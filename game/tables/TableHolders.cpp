#include "game/tables/TableHolders.h"

namespace game::TableHolders
{
namespace
{
brask::GCHandle s_Characters;
brask::GCHandle s_Evolutions;
brask::GCHandle s_Skins;
brask::GCHandle s_Positions;

template <class Row> Row* Find(brask::GCHandle& holder, KeyOf<Row> key)
{
    auto* rows = static_cast<KeyedRows<Row>*>(holder.Target());
    if (rows == nullptr || !rows->ContainsKey(key))
        return nullptr;
    return rows->get_Item(key);
}
} // namespace

void SetCharacters(KeyedRows<Character>* rows)
{
    s_Characters = brask::GCHandle(rows);
}

void SetEvolutions(KeyedRows<Evolution>* rows)
{
    s_Evolutions = brask::GCHandle(rows);
}

void SetCharacterSkins(KeyedRows<CharacterSkin>* rows)
{
    s_Skins = brask::GCHandle(rows);
}

void SetPositions(KeyedRows<Position>* rows)
{
    s_Positions = brask::GCHandle(rows);
}

CharacterSkin* GetCharacterSkin(int32_t id)
{
    return Find<CharacterSkin>(s_Skins, id);
}

Position* GetPosition(eChExpertPosition position)
{
    return Find<Position>(s_Positions, position);
}

Character* GetCharacter(int32_t id)
{
    return Find<Character>(s_Characters, id);
}

Evolution* GetEvolution(int32_t id)
{
    return Find<Evolution>(s_Evolutions, id);
}

void Reset()
{
    s_Characters = brask::GCHandle();
    s_Evolutions = brask::GCHandle();
    s_Skins = brask::GCHandle();
    s_Positions = brask::GCHandle();
}
} // namespace game::TableHolders
