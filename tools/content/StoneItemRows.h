#pragma once
// The stone items of the design data and the stone rules' numbers of its enchant table, in one
// place: the content build writes its Items and Enchants rows from them, and the loopback game
// server prices and evolves the account's stones by them, so both tell the same story.
#include <cstdint>
#include <string>

namespace content::stoneitems
{
struct StoneItemRow
{
    int32_t id;
    int32_t value;  // It_Value, the grade
    int32_t rare;   // It_rare: 1 common, 2 rare, 3 unique
    int32_t skill1; // It_Skill_id1 (0: none)
    int32_t skill2;
    int32_t iconWord;     // It_Icon_word, the rune
    int32_t evolution;    // It_Evolution, the item it evolves into (0: none)
    int32_t sellingPrice; // It_Selling_Price
};

// A common stone, a rare one evolving into the unique one; all of the fire element (1).
inline constexpr StoneItemRow kStoneItems[] = {
    {901, 1, 1, 77, 0, 0, 0, 150},
    {902, 3, 2, 77, 78, 3, 903, 0},
    {903, 7, 3, 78, 0, 12, 0, 0},
};
inline constexpr int32_t kStoneElement = 1;
inline constexpr int32_t kUniqueRare = 3;

// The enchant table's ranks 1 to 7 (the grade; a unique stone counts as rank 7): the gold of an
// enchant is kEnchantGoldPerRank times the rank, the combine costs kCombineGold, a re-grant of
// options kOptionRefreshCost dimension stones.
inline constexpr int32_t kEnchantRanks = 7;
inline constexpr int32_t kEnchantGoldPerRank = 100;
inline constexpr int32_t kCombineGold = 50;
inline constexpr int32_t kOptionRefreshCost = 15;

inline const StoneItemRow* FindStoneItem(int32_t id)
{
    for (const StoneItemRow& row : kStoneItems)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The Items table's rows.
inline std::string StoneItemXmlRows()
{
    std::string rows;
    for (const StoneItemRow& row : kStoneItems)
    {
        const std::string id = std::to_string(row.id);
        rows += "  <Item It_ID=\"" + id + "\" It_na_id=\"tx_hello\" It_Value=\"" + std::to_string(row.value) +
                "\" It_rare=\"" + std::to_string(row.rare) + "\" It_Element=\"" + std::to_string(kStoneElement) +
                "\" It_Skill_id1=\"" + std::to_string(row.skill1) + "\"";
        if (row.skill2 != 0)
            rows += " It_Skill_id2=\"" + std::to_string(row.skill2) + "\"";
        rows += " It_Icon_image=\"stone_" + id + "\" It_Icon_word=\"" + std::to_string(row.iconWord) +
                "\" It_Evolution=\"" + std::to_string(row.evolution) + "\"";
        if (row.sellingPrice != 0)
            rows += " It_Selling_Price=\"" + std::to_string(row.sellingPrice) + "\"";
        rows += "/>\n";
    }
    return rows;
}
} // namespace content::stoneitems
