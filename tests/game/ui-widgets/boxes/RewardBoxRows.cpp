// The design rows of the reward box tests: the cards 11, 12, 13 and 10901 and the stone 3004.
#include "game/data/RowLoader.h"
#include "game/tables/TableHolders.h"

namespace rewardtest
{
void SetRewardRows()
{
    game::TableHolders::SetCharacters(game::KeyRows<game::Character>(game::ReadXmlRows(
        game::Character::kRowClass,
        R"(<C><Character Ch_ID="11"/><Character Ch_ID="12"/><Character Ch_ID="13"/><Character Ch_ID="10901"/></C>)")));
    game::TableHolders::SetItems(
        game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, R"(<I><Item It_ID="3004"/></I>)")));
}

void ForgetRewardRows()
{
    game::TableHolders::Reset();
}
} // namespace rewardtest
