// The match fixture's design rows: characters, skills and match row 10101.
#include <iterator>
#include <string>

#include "tools/content/MatchFixture.h"

#include "tools/content/CharacterChainRows.h"
#include "tools/content/CharacterRows.h"

namespace content::matchfixture
{
namespace
{
// Lines of the formation order and the character type of each card, so the match has speed
// cards for the passes and attackers for the shots.
constexpr int kPosition[kCardCount] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4};
constexpr int kType[kCardCount] = {6, 4, 6, 4, 2, 2, 1, 1, 1, 1, 1};
// A character's stats grow from 40 at level 1 to 120 at level 60.
constexpr int kMinStat = 40;
constexpr int kMaxStat = 120;

std::string Character(int id, int position, int type, int element, int mainSkill, int aceSkill, bool passives)
{
    std::string row = CharacterRowHead(id) + " Ch_Value=\"3\" Ch_Element=\"" + std::to_string(element) +
                      "\" Ch_Position=\"" + std::to_string(position) + "\" Ch_Type=\"" + std::to_string(type) +
                      "\" Ch_Cost=\"5\"";
    for (const char* stat : {"POW", "TEC", "PHY", "SPD"})
        row += std::string(" Ch_Min") + stat + "=\"" + std::to_string(kMinStat) + "\" Ch_Max" + stat + "=\"" +
               std::to_string(kMaxStat) + "\"";
    // Season 1: the first season's thumbnail atlas holds each card's own thumbnail ("<id>_CI"), so
    // the cards' thumbnails draw in the card screens.
    row += " Ch_Growtype=\"1\" Ch_Sorttype=\"1\" Ch_Season=\"1\"";
    // The chain's own character and its partners carry the chain ids the chain rows name them by.
    row += chainrows::ChainIdColumn(id);
    if (id == kHeldFirstId)
        row += " Ch_Sound_ID=\"" + std::to_string(kHeldFirstSoundId) + "\"";
    if (id == kHeldStoneSlotsId)
        row += " Ch_Suelectric_Element1=\"2\" Ch_Suelectric_Element2=\"3\"";
    if (mainSkill != 0)
        row += " Skill_Main_ID=\"" + std::to_string(mainSkill) + "\"";
    if (aceSkill != 0)
        row += " Skill_Ace_ID=\"" + std::to_string(aceSkill) + "\"";
    for (size_t slot = 0; passives && slot < std::size(kPassiveSkills); ++slot)
        row += " Skill_Talant_ID" + std::to_string(slot + 1) + "=\"" + std::to_string(kPassiveSkills[slot].id) + "\"";
    return row + "/>\n";
}
} // namespace

std::string CharacterRows()
{
    std::string rows;
    for (int i = 0; i < kCardCount; ++i)
        rows += Character(kHeldFirstId + i, kPosition[i], kType[i], 1,
                          i == 0 || i == kHeldCentreMidfield ? kActiveSkillId : 0, i == 0 ? kAceSkillId : 0, true);
    // The rival's slots run FW 3, MF 4, DF 3, GK 1.
    const int rivalPosition[kCardCount] = {1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4};
    for (int i = 0; i < kCardCount; ++i)
        rows += Character(kRivalFirstId + i, rivalPosition[i], kType[i], 2, 0, 0, false);
    return rows;
}

namespace
{
// The specialize slots' passive skills, five levels each.
std::string PassiveSkillRows()
{
    std::string rows;
    for (const PassiveSkill& skill : kPassiveSkills)
        rows += "  <Skill Sk_ID=\"" + std::to_string(skill.id) + "\" Sk_na_id=\"" + skill.nameId + "\" Sk_de_id=\"" +
                skill.descriptionId + "\" Sk_effect_type=\"\" Sk_icon=\"" + skill.icon +
                "\" Sk_Type=\"2\" Sk_Max_Level=\"5\" Sk_Target_Section=\"1\" Sk_Effect1=\"" +
                std::to_string(skill.effect) + "\" Sk_Effect_value1=\"" + std::to_string(skill.value) +
                "\" Sk_Level_Growth1=\"" + std::to_string(skill.growth) + "\"/>\n";
    return rows;
}
} // namespace

std::string SkillRows()
{
    // An active attack raise (effect 3) on the acting card, the team's ace skill and the match
    // row's ace skill for the rival.
    return "  <Skill Sk_ID=\"" + std::to_string(kActiveSkillId) +
           "\" Sk_na_id=\"tx_sk_7801\" Sk_de_id=\"tx_sk_de_7801\" Sk_effect_type=\"\" Sk_icon=\"icon_7801\" "
           "Sk_Type=\"1\" Sk_Max_Level=\"1\""
           " Sk_Cool=\"30\" Sk_Target_Section=\"1\" Sk_condition_check=\"2\" Sk_sustainment_time=\"10\""
           " Sk_Effect1=\"3\" Sk_Effect_value1=\"50\"/>\n"
           "  <Skill Sk_ID=\"" +
           std::to_string(kAceSkillId) +
           "\" Sk_na_id=\"tx_sk_7802\" Sk_de_id=\"tx_sk_de_7802\" Sk_effect_type=\"\" Sk_icon=\"icon_7802\" "
           "Sk_Type=\"3\" Sk_Max_Level=\"1\""
           " Sk_Target_Section=\"1\" Sk_condition_check=\"2\" Sk_sustainment_time=\"10\""
           " Sk_Effect1=\"3\" Sk_Effect_value1=\"20\"/>\n"
           "  <Skill Sk_ID=\"" +
           std::to_string(kMatchAceSkillId) +
           "\" Sk_na_id=\"tx_sk_7803\" Sk_de_id=\"tx_sk_de_7803\" Sk_effect_type=\"\" Sk_icon=\"icon_7803\" "
           "Sk_Type=\"3\" Sk_Max_Level=\"1\""
           " Sk_Target_Section=\"1\" Sk_condition_check=\"2\" Sk_sustainment_time=\"10\""
           " Sk_Effect1=\"3\" Sk_Effect_value1=\"20\"/>\n" +
           PassiveSkillRows();
}

std::string MatchRow()
{
    const char* const slots[] = {"f1", "f2", "f3", "m1", "m2", "m3", "m4", "d1", "d2", "d3", "g"};
    std::string row = "  <Match match_id=\"" + std::to_string(kMatchId) + "\" match_base_id=\"" +
                      std::to_string(kMatchId) +
                      "\" match_na_id=\"tx_match_10101\" match_background=\"bg_field\" match_weather=\"0\""
                      " match_notice=\"\" match_type=\"2\" match_req_st=\"5\" match_gold=\"100\" match_exp=\"20\""
                      " match_score=\"1000\" match_player_ace=\"" +
                      std::to_string(kRivalAceId) + "\" match_player_ace_skill=\"" + std::to_string(kMatchAceSkillId) +
                      "\" match_skill_lv=\"1\"";
    for (int i = 0; i < kCardCount; ++i)
        row += std::string(" match_player_") + slots[i] + "_lv=\"" + std::to_string(kRivalLevel) + "\" match_player_" +
               slots[i] + "=\"" + std::to_string(kRivalFirstId + i) + "\"";
    return row + " match_time_boost=\"1.5\"/>\n";
}

std::string MissionRow(int32_t matchId, bool goalsMission)
{
    struct Goal
    {
        const char* type;
        int32_t target;
        const char* reward;
        int32_t rate;
    };
    Goal goals[3] = {{"WIN", 1, "GOLD", 200}, {"NOLOSE", 1, "CRY", 5}, {"NOLOSE", 1, "CRY", 5}};
    if (goalsMission)
        goals[kMissionGoalsIndex] = {"GOAL2", kMissionGoalsTarget, "GOLD", kMissionGoalsGold};
    else
        goals[kMissionMatchGoalsIndex] = {"GOAL", kMissionMatchGoalsTarget, "CRY", 5};
    std::string row = "  <Mission mission_id=\"" + std::to_string(matchId) + "\"";
    for (int i = 0; i < 3; ++i)
    {
        const std::string n = std::to_string(i + 1);
        row += " mission_type" + n + "=\"" + goals[i].type + "\" mission_target" + n + "=\"" +
               std::to_string(goals[i].target) + "\" mission_reword" + n + "=\"" + goals[i].reward +
               "\" mission_rewordrate" + n + "=\"" + std::to_string(goals[i].rate) + "\"";
    }
    return row + "/>\n";
}

std::string MissionRow()
{
    return MissionRow(kMatchId, true);
}
} // namespace content::matchfixture
