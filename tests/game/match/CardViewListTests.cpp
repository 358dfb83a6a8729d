// The match's short lists of card views and its kept names: a list of views keeps its order
// through the inline slots and past them on the heap, and removing from it keeps the rest in
// order; a kept name is one string per name, and a name it does not keep is a new string each
// time, never another name's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/UIValues.h"
#include "game/match/CardViewList.h"
#include "tests/game/match/MatchCoreWorld.h"

namespace
{
using game::BattleCard;
using game::CardViewList;
using matchcore_test::MatchCoreTest;

class KeptLists : public MatchCoreTest
{
};

// Distinct fake view addresses (never dereferenced).
BattleCard* View(int i)
{
    return reinterpret_cast<BattleCard*>(static_cast<uintptr_t>(0x1000 + 16 * i));
}

std::vector<BattleCard*> Contents(const CardViewList& list)
{
    return std::vector<BattleCard*>(list.begin(), list.end());
}

TEST_F(KeptLists, AListOfViewsKeepsItsOrderInlineAndPastItsInlineSlots)
{
    for (int count : {0, 1, 11, static_cast<int>(CardViewList::kInline), static_cast<int>(CardViewList::kInline) + 9})
    {
        SCOPED_TRACE(count);
        CardViewList list;
        std::vector<BattleCard*> expected;
        for (int i = 0; i < count; ++i)
        {
            list.push_back(View(i));
            expected.push_back(View(i));
        }
        EXPECT_EQ(list.size(), expected.size());
        EXPECT_EQ(list.empty(), count == 0);
        EXPECT_EQ(Contents(list), expected);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(list[static_cast<size_t>(i)], View(i));

        // Every other view removed: the rest keep their order.
        auto kept = std::remove_if(list.begin(), list.end(),
                                   [](BattleCard* v) { return (reinterpret_cast<uintptr_t>(v) / 16) % 2 == 1; });
        list.erase(kept, list.end());
        std::vector<BattleCard*> halves;
        for (int i = 0; i < count; i += 2)
            halves.push_back(View(i));
        EXPECT_EQ(Contents(list), halves);

        // Cleared and filled again (a list reused for the other side).
        list.clear();
        EXPECT_TRUE(list.empty());
        list.push_back(View(99));
        EXPECT_EQ(Contents(list), std::vector<BattleCard*>{View(99)});
    }
}

TEST_F(KeptLists, AKeptNameIsOneStringPerNameAndANameTooLongIsNewEachTime)
{
    const std::string longName(60, 'x');
    const struct
    {
        std::string name;
        bool kept;
    } cases[] = {{"PlayerCards", true}, {"BattleCard3", true}, {"", true}, {longName, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        brask::String* first = game::uivalues::KeptName(c.name);
        brask::String* again = game::uivalues::KeptName(std::string(c.name));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->ToUTF8(), c.name);
        EXPECT_EQ(again->ToUTF8(), c.name);
        EXPECT_EQ(first == again, c.kept);
    }
    // Names that share a beginning are kept apart.
    EXPECT_EQ(game::uivalues::KeptName("BattleCard1")->ToUTF8(), "BattleCard1");
    EXPECT_EQ(game::uivalues::KeptName("BattleCard10")->ToUTF8(), "BattleCard10");
    EXPECT_NE(game::uivalues::KeptName("BattleCard1"), game::uivalues::KeptName("BattleCard10"));
}

// The labels' numbers go through the kept texts: every number reads right and a number kept is
// one string, still the same after a thousand others (the table keeps room for the rest of the
// run, so the other tests of the program still find their names kept).
TEST_F(KeptLists, ShownNumbersAreKeptAsOneStringEachAndReadRight)
{
    std::vector<brask::Ref<brask::String>> firsts;
    for (int i = 0; i < 1000; ++i)
    {
        const std::string number = std::to_string(i);
        brask::String* text = game::uivalues::KeptName(number);
        ASSERT_EQ(text->ToUTF8(), number);
        ASSERT_EQ(game::uivalues::KeptName(number), text) << number;
        firsts.push_back(text);
    }
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(game::uivalues::KeptName(std::to_string(i)), firsts[size_t(i)].Get()) << i;
    EXPECT_NE(game::uivalues::KeptName("10"), game::uivalues::KeptName("100"));
}
} // namespace
