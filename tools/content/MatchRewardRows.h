#pragma once
// The card boxes of the design data and the matches that name one as their drop box
// (match_goal_reward), in one place: the content build writes the Boxs and Drops rows and the
// matches' column from them, and the loopback game server gives a won match's cards by them, so
// the cards the match information lists as the match's drops are the cards a win brings (and the
// store gives the cards of a package's card boxes by them).
#include <cstdint>
#include <string>
#include <vector>

namespace content::matchrewards
{
constexpr int kBoxDrops = 10;
constexpr int kDropCards = 5;

struct DropRow
{
    int32_t id;                // Drop_id
    int32_t cards[kDropCards]; // Drop_Card001 ...; 0: none
};

struct BoxRow
{
    int32_t id;               // Box_id
    int32_t drops[kBoxDrops]; // Box_Drop1 ...; 0: none
};

struct MatchBox
{
    int32_t match; // match_id
    int32_t box;   // its match_goal_reward
};

inline constexpr DropRow kDrops[] = {{2, {10101}}, {3, {10201}}, {4, {10301}}, {5, {10102}}};
// Box 1 names the first character alone (gifts and packages show it); box 2 two drop tables; box 3
// three, a card of each line's character; box 4, the one-year package's, a card of each season its
// card list shows (the first character of the first season, the six-star of the second), the
// first season's first, which a purchase draws.
inline constexpr BoxRow kBoxes[] = {{1, {2}}, {2, {2, 3}}, {3, {2, 3, 4}}, {4, {2, 5}}};
// The one-year package's card box (its product's first card box), whose cards its box lists and
// counts.
constexpr int32_t kOneYearCardBox = 4;

// The story's first match drops box 1, its third match box 3, the special quest and boss
// chapters' matches box 2: a win of each brings its box's cards, the cards its information lists.
inline constexpr MatchBox kMatchBoxes[] = {{1101, 1}, {1103, 3}, {5201, 2}, {5301, 2}};

// The match_goal_reward attribute of `match`'s design row (with its leading space); empty for none.
inline std::string GoalRewardColumn(int32_t match)
{
    for (const MatchBox& m : kMatchBoxes)
        if (m.match == match)
            return " match_goal_reward=\"" + std::to_string(m.box) + "\"";
    return {};
}

// The cards card box `boxId` gives: the first card of each of its drop tables, in the box's order;
// none for a box the design data has not.
inline std::vector<int32_t> BoxCardsOf(int32_t boxId)
{
    std::vector<int32_t> cards;
    for (const BoxRow& box : kBoxes)
    {
        if (box.id != boxId)
            continue;
        for (int32_t dropId : box.drops)
            for (const DropRow& drop : kDrops)
                if (dropId != 0 && drop.id == dropId && drop.cards[0] != 0)
                    cards.push_back(drop.cards[0]);
    }
    return cards;
}

// The cards a win of `match` brings: the cards of its box (BoxCardsOf); none for a match without a
// box.
inline std::vector<int32_t> WonCardsOf(int32_t match)
{
    std::vector<int32_t> cards;
    for (const MatchBox& m : kMatchBoxes)
        if (m.match == match)
            for (int32_t card : BoxCardsOf(m.box))
                cards.push_back(card);
    return cards;
}

// The Boxs and Drops tables' rows, one element per row.
inline std::string BoxXmlRows()
{
    std::string rows;
    for (const BoxRow& box : kBoxes)
    {
        rows += "  <Box Box_id=\"" + std::to_string(box.id) + "\"";
        for (int i = 0; i < kBoxDrops; ++i)
            if (box.drops[i] != 0)
                rows += " Box_Drop" + std::to_string(i + 1) + "=\"" + std::to_string(box.drops[i]) + "\"";
        rows += "/>\n";
    }
    return rows;
}

inline std::string DropXmlRows()
{
    std::string rows;
    for (const DropRow& drop : kDrops)
    {
        rows += "  <Drop Drop_id=\"" + std::to_string(drop.id) + "\"";
        for (int i = 0; i < kDropCards; ++i)
            if (drop.cards[i] != 0)
            {
                const std::string n = std::to_string(i + 1);
                rows +=
                    " Drop_Card" + std::string(3 - n.size(), '0') + n + "=\"" + std::to_string(drop.cards[i]) + "\"";
            }
        rows += "/>\n";
    }
    return rows;
}
} // namespace content::matchrewards
