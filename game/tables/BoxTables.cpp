// The hand-written members of the box and drop tables: the card list a box can give in a season
// and a card drawn from a drop table.
#include <algorithm>
#include <vector>

#include "game/tables/TableHolders.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.Random

namespace game
{
System::Collections::Generic::List<brask::Ref<Character>>* Box::GetDropCharList(int32_t appearSeason)
{
    auto* list = System::Collections::Generic::List<brask::Ref<Character>>::New();
    std::vector<Character*> found;
    for (int32_t slot = 0; slot < BoxDropKindCnt; ++slot)
    {
        const int32_t dropId = (*m_Box_Drops)[slot];
        // The used slots come first: the first empty one ends the list.
        if (dropId == 0)
            break;
        // A slot naming a drop table that does not exist gives no cards.
        Drop* drop = TableHolders::GetDrop(dropId);
        if (drop == nullptr)
            continue;
        IntList* cards = drop->get_Drop_Cards();
        for (int32_t i = 0; i < cards->get_Count(); ++i)
        {
            Character* character = TableHolders::GetCharacter(cards->get_Item(i));
            if (character != nullptr && character->get_Ch_Appear() == appearSeason)
                found.push_back(character);
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](Character* a, Character* b) { return a->get_Ch_Value() > b->get_Ch_Value(); });
    for (Character* character : found)
        list->Add(character);
    return list;
}

int32_t Drop::GenCardID()
{
    const int32_t count = m_Drop_Cards->get_Count();
    // An empty drop table has no card to give; no draw is made.
    if (count == 0)
        return 0;
    return m_Drop_Cards->get_Item(KestoEngine::Random::Range(0, count));
}
} // namespace game
