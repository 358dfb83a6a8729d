#pragma once
// The achievements of the design data (the CMissions rows), in one place: the content build writes
// the rows from them, and the loopback game server gives every account these achievements and
// counts toward each what its goal names (cmission_type1), so both tell the same story.
#include <cstdint>
#include <string>

#include "game/tables/MissionsRows.gen.h" // eCMISSION_TYPE, eMissionRewardType

namespace content::achievements
{
struct AchievementRow
{
    int32_t id;                      // cmission_id
    const char* nameId;              // cmission_na_id1
    const char* name;                // its text
    const char* typeName;            // cmission_type1, as the row names it
    game::eCMISSION_TYPE type;       // the same goal as the world counts it
    int32_t target;                  // cmission_target1
    const char* rewardName;          // cmission_reword1, as the row names it
    game::eMissionRewardType reward; // the same kind as the world pays it
    int32_t amount;                  // cmission_rewordrate1
};

// Three steps of gold earned (GETGD): 100, 300 and 500 gold, each for crystals.
inline constexpr AchievementRow kAchievements[] = {
    {33, "tx_cm_gold_100", "Pocket money", "GETGD", game::eCMISSION_TYPE::GETGD, 100, "CRY",
     game::eMissionRewardType::CRY, 5},
    {34, "tx_cm_gold_300", "Savings", "GETGD", game::eCMISSION_TYPE::GETGD, 300, "CRY", game::eMissionRewardType::CRY,
     10},
    {35, "tx_cm_gold_500", "Treasury", "GETGD", game::eCMISSION_TYPE::GETGD, 500, "CRY", game::eMissionRewardType::CRY,
     20},
};

// The row of achievement `id`; null for none.
inline const AchievementRow* FindAchievement(int32_t id)
{
    for (const AchievementRow& row : kAchievements)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The CMissions table's rows of these achievements, one element per row.
inline std::string AchievementXmlRows()
{
    std::string rows;
    for (const AchievementRow& row : kAchievements)
        rows += "  <CMission cmission_id=\"" + std::to_string(row.id) + "\" cmission_na_id1=\"" + row.nameId +
                "\" cmission_type1=\"" + row.typeName + "\" cmission_target1=\"" + std::to_string(row.target) +
                "\" cmission_reword1=\"" + row.rewardName + "\" cmission_rewordrate1=\"" + std::to_string(row.amount) +
                "\"/>\n";
    return rows;
}
} // namespace content::achievements
