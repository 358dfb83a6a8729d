// The design rows of the reward box tests: the cards 11, 12, 13 and 10901 and the stone 3004; and
// of the package box tests: the products and card boxes; of the manager boxes: the cards 20 (main
// skill 700) and 21 (none) and the skill 700.
#include <initializer_list>
#include <utility>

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

void SetManagerRows()
{
    game::TableHolders::SetCharacters(game::KeyRows<game::Character>(game::ReadXmlRows(
        game::Character::kRowClass, R"(<C><Character Ch_ID="20" Skill_Main_ID="700"/><Character Ch_ID="21"/></C>)")));
    game::TableHolders::SetSkills(
        game::KeyRows<game::Skill>(game::ReadXmlRows(game::Skill::kRowClass, R"(<S><Skill Sk_ID="700"/></S>)")));
}

void SetProducts(std::initializer_list<std::pair<int32_t, int32_t>> idsAndKinds)
{
    auto* products = game::KeyedRows<game::crystal>::New();
    for (auto [id, kind] : idsAndKinds)
    {
        game::crystal* row = game::crystal::New();
        row->set_crystal_id(id);
        row->set_crystal_type(kind);
        products->Add(id, row);
    }
    game::TableHolders::SetCrystals(products);
}

void SetCardBoxes(std::initializer_list<int32_t> ids)
{
    auto* boxes = game::KeyedRows<game::Box>::New();
    for (int32_t id : ids)
    {
        game::Box* row = game::Box::New();
        row->set_Box_id(id);
        boxes->Add(id, row);
    }
    game::TableHolders::SetBoxes(boxes);
}

int32_t ProductId(game::crystal* row)
{
    return row != nullptr ? row->get_crystal_id() : 0;
}

void ForgetRewardRows()
{
    game::TableHolders::Reset();
}
} // namespace rewardtest
