#include "tools/content/ContentDesignData.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "game/dbmanager/DBManagerTables.h"
#include "game/tables/CharacterTables.h" // eChPositionExt::IsManager
#include "tools/content/ContentBundles.h"
#include "tools/content/AchievementRows.h"
#include "tools/content/CharacterChainRows.h"
#include "tools/content/CharacterRows.h"
#include "tools/content/DailyRewardRows.h"
#include "tools/content/DailyPackageRows.h"
#include "tools/content/InvitationTierRows.h"
#include "tools/content/ContentTables.h"
#include "tools/content/MatchFixture.h" // the full match's rows
#include "tools/content/MatchRewardRows.h"
#include "tools/content/StoryChapterRows.h"
#include "tools/content/RankRows.h"
#include "tools/content/RivalSquadRows.h"
#include "tools/content/ClubFounding.h"
#include "tools/content/SponsorMissionRows.h"
#include "tools/content/StoneItemRows.h"

namespace content
{
namespace
{
using game::eDB;

// The text columns of a text row, all seven languages the same.
std::string TextColumns(const std::string& id, const std::string& text)
{
    std::string columns = "Text_ID=\"" + id + "\"";
    for (const char* language : {"Text_Content", "Text_Content_en", "Text_Content_fr", "Text_Content_de",
                                 "Text_Content_ja", "Text_Content_zh_CN", "Text_Content_zh_TW"})
        columns += std::string(" ") + language + "=\"" + text + "\"";
    return columns;
}

// A table document: the root named like the table around the rows.
std::string Table(const char* root, const std::string& rows)
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<") + root + ">\n" + rows + "</" + root + ">\n";
}

// `days` rows of a daily reward calendar, day 1 first (tools/content/DailyRewardRows.h).
std::string DailyRewardRows(const char* row, int days)
{
    std::string rows;
    for (int day = 1; day <= days; ++day)
    {
        const content::dailyrewards::DailyRewardRow reward = content::dailyrewards::RewardOf(day);
        rows += std::string("  <") + row + " Index=\"" + std::to_string(day) + "\" Content=\"" +
                std::string(reward.kind) + "\" Value=\"" + std::to_string(reward.value) + "\"/>\n";
    }
    return rows;
}

// A match of a full enemy line-up (a match is played by eleven a side): a rival club's eleven
// (tools/content/RivalSquadRows.h), the three forwards, four midfielders and three defenders at
// level 3 and the keeper at level 4, with `ace` its ace (match_player_ace) when the match names
// one, and then the ace's skill (match_player_ace_skill, the match fixture's rival ace skill): the
// rival's ace plays it, and the match's menu lists it under the rival's ace. Its score of 1000 (as
// the match fixture's) is the match's base points and the most a card's play counts: without it
// every card counts 0 and the result's time bonus, MVP and points read 0.
std::string MatchRow(const char* row, int id, int baseId, const std::string& extra = "", const std::string& notice = "",
                     rivals::Ace ace = rivals::Ace::None)
{
    const std::string aceColumn = ace == rivals::Ace::None
                                      ? ""
                                      : " match_player_ace=\"" + std::to_string(rivals::AceOf(id, ace)) +
                                            "\" match_player_ace_skill=\"" +
                                            std::to_string(matchfixture::kMatchAceSkillId) + "\"";
    return std::string("  <") + row + " match_id=\"" + std::to_string(id) + "\" match_base_id=\"" +
           std::to_string(baseId) + "\" match_na_id=\"tx_match_" + std::to_string(id) +
           "\" match_background=\"bg_field\" match_notice=\"" + notice +
           "\" match_type=\"1\" match_req_st=\"5\" match_gold=\"100\""
           " match_exp=\"20\" match_score=\"1000\"" +
           aceColumn + rivals::LineUpColumns(id, 3, 4) + " match_time_boost=\"1.5\"" + extra + "/>\n";
}

// A story match: its rival club's first forward is its ace, whom the match list's row and the match
// information picture as the club's face (the match fixture's match names its own).
std::string StoryMatchRow(int id, const std::string& extra = "")
{
    return MatchRow("Match", id, id, extra, "", rivals::Ace::Forward);
}

// The rival clubs' names (tools/content/RivalSquadRows.h).
std::string RivalNameRows()
{
    std::string rows;
    for (int squad = 0; squad < rivals::kSquadCount; ++squad)
        for (int slot = 0; slot < rivals::kSquadSize; ++slot)
            rows +=
                "  <TextCharacter " + TextColumns(rivals::NameKey(squad, slot), rivals::kNames[squad][slot]) + "/>\n";
    return rows;
}

// The story matches' names: each the name of the rival club it plays (tools/content/RivalSquadRows.h),
// the match fixture's its own rivals' club.
std::string StoryMatchNameRows()
{
    std::string rows;
    for (const storychapters::ChapterRow& chapter : storychapters::kChapters)
        for (int32_t match : chapter.matches)
            if (match != 0)
                rows += "  <Text " +
                        TextColumns("tx_match_" + std::to_string(match), match == matchfixture::kMatchId
                                                                             ? matchfixture::kRivalClubName
                                                                             : rivals::ClubNameOf(match)) +
                        "/>\n";
    return rows;
}

// The achievements' names (tools/content/AchievementRows.h).
std::string AchievementTexts()
{
    std::string rows;
    for (const achievements::AchievementRow& row : achievements::kAchievements)
        rows += "  <Text " + TextColumns(row.nameId, row.name) + "/>\n";
    return rows;
}

// The account levels (tools/content/RankRows.h), the ones the game server raises an account by.
std::string RankRows()
{
    std::string rows;
    for (int32_t level = 1; level <= kTopRank; ++level)
    {
        const RankRow rank = RankOf(level);
        rows += "  <Rank Pl_Rank=\"" + std::to_string(rank.level) + "\" Pl_Req_Exp=\"" +
                std::to_string(rank.requiredExp) + "\" Pl_Max_St=\"" + std::to_string(rank.maxStamina) +
                "\" Pl_Max_Sp=\"" + std::to_string(rank.maxBattlePoints) + "\" Pl_Max_Friend=\"" +
                std::to_string(rank.maxFriends) + "\" Pl_Max_Cost=\"" + std::to_string(rank.maxCost) + "\"/>\n";
    }
    return rows;
}

// The missions of the story matches other than the match fixture's (which has its own row).
std::string StoryMissionRows()
{
    std::string rows;
    for (const storychapters::ChapterRow& chapter : storychapters::kChapters)
        for (int32_t match : chapter.matches)
            if (match != 0 && match != matchfixture::kMatchId)
                rows += matchfixture::MissionRow(match, false);
    return rows;
}

std::string GachaCards(const char* row, int first)
{
    std::string rows;
    const int cards[] = {10101, 10102, 10201, 10301};
    for (int i = 0; i < 4; ++i)
        rows += std::string("  <") + row + " Gacha_ID=\"" + std::to_string(first + i) + "\" Gacha_CardID=\"" +
                std::to_string(cards[i]) + "\"/>\n";
    return rows;
}

// The texts of the title and login screens, the nickname box and the account platform's boxes. The
// buttons' "ui_button_confirm" and "ui_ch_button_cancel" and the title "error_network_1_title" come
// with the patch scene's built-in texts, which the design texts join: a key in both is refused.
const std::pair<const char*, const char*> kLoginTexts[] = {
    {"game_end_exit", "Quit the game"},
    {"login_orvane_smeld_error", "The account service reported an error ({0})."},
    {"G_ui_ios_dovra_error_title_1", "Account"},
    {"login_guest_not_available", "Guest play is not available. Please log in with your account."},
    {"login_guest_title", "Play as guest"},
    {"login_guest_info", "Play as a guest now, or log in with your account to keep your progress on every device."},
    {"login_orvane_dovra_title", "Log in"},
    {"ui_nickname_nickname_input", "Enter a nickname"},
    {"ui_nickname_recommender_input", "Recommender (optional)"},
    {"ui_nickname_enter", "Choose your nickname"},
    {"ui_nickname_error_title", "Nickname"},
    {"ui_nickname_error1", "This nickname cannot be used."},
    {"ui_nickname_error2", "This nickname is already taken."},
    {"ui_nickname_error3", "The recommender was not found."},
    {"ui_nickname_error4", "You cannot recommend yourself."},
    {"ui_nickname_error5", "The recommender cannot take more recommendations."},
    {"ui_nickname_error6", "The nickname could not be set. Try again."},
    {"ui_nickname_recommender_fail_title", "Recommender"},
    {"ui_nickname_recommender_fail", "Go on without a recommender?"},
    {"friend_invitation_main", "Play Kesto Football with me!"},
    {"friend_invitation_invite_send", "Your invitation was sent."},
    {"friend_invitation_chronostone", "Each friend who joins brings you {0} gold"},
    {"friend_invitation_success", "Friends who joined: {0}"},
    {"friend_invitation_result", "{0} friends"},
    {"friend_invitation_kakaotalk_error", "The invitation could not be sent."},
};

// A row of the tutorial tables: its step, task kind, delay and first four values.
struct TutorialLine
{
    int step;
    const char* type;
    int delay;
    const char* values[4];
};

// The tutorial's opening, the same in both lists: step 1 the choice of the starting character on
// its grey back; step 2 (saved) the event match's story, whose end moves on; step 3 (saved, so
// that a resume plays the event match anew) the event match, built and started by its step, the
// player's side given the kick-off.
const TutorialLine kTutorialOpening[] = {
    {1, "TT_BackGray", 0, {"", "", "", ""}},
    {2, "TT_Save", 0, {"", "", "", ""}},
    {3, "TT_Save", 0, {"", "", "", ""}},
    {3, "TT_KickOffWin", 0, {"1", "", "", ""}},
    // The player's side starts with all its Vorns (three units), enough for the two skills the
    // event match's steps 11 and 24 ask for.
    {3, "TT_Vorns", 0, {"3", "0", "", ""}},
};

// The event match inside the battle (steps 4 to 25): the coach's captions, each moved on by a touch
// anywhere, and the holes over the command the player is to use (the kick-off pass, the skill, the
// skill popup's OK, the attack), which the command itself moves on.
struct EventMatchStep
{
    int step;
    const char* text;      // the caption's text key, under the coach's title
    const char* opener;    // the task that lets the step's touch through
    const char* values[4]; // the opener's values (a hole's place and size)
};
const EventMatchStep kEventMatchSteps[] = {
    {4, "tutorial_desc_4", "TT_TouchScreen", {"", "", "", ""}},
    {5, "tutorial_desc_5", "TT_TouchScreen", {"", "", "", ""}},
    {6, "tutorial_desc_6", "TT_TouchScreen", {"", "", "", ""}},
    {7, "tutorial_desc_7", "TT_TouchScreen", {"", "", "", ""}},
    {8, "tutorial_desc_8", "TT_TouchScreen", {"", "", "", ""}},
    {9, "tutorial_desc_9", "TT_Command_Pass", {"", "", "", ""}},
    {10, "tutorial_desc_10", "TT_TouchScreen", {"", "", "", ""}},
    {11, "tutorial_desc_11", "TT_Command_Skill", {"", "", "", ""}},
    // The skill popup's OK button: its centre and a hole around it.
    {12, "tutorial_desc_12", "TT_Possible", {"60", "-100", "120", "120"}},
    {13, "tutorial_desc_13", "TT_TouchScreen", {"", "", "", ""}},
    {14, "tutorial_desc_14", "TT_TouchScreen", {"", "", "", ""}},
    {15, "tutorial_desc_15", "TT_TouchScreen", {"", "", "", ""}},
    {16, "tutorial_desc_16", "TT_Command_Atk", {"", "", "", ""}},
    {17, "tutorial_desc_17", "TT_TouchScreen", {"", "", "", ""}},
    {18, "tutorial_desc_18", "TT_TouchScreen", {"", "", "", ""}},
    {19, "tutorial_desc_19", "TT_TouchScreen", {"", "", "", ""}},
    {20, "tutorial_desc_20", "TT_TouchScreen", {"", "", "", ""}},
    {21, "tutorial_desc_21", "TT_TouchScreen", {"", "", "", ""}},
    {22, "tutorial_desc_22", "TT_TouchScreen", {"", "", "", ""}},
    {23, "tutorial_desc_23", "TT_TouchScreen", {"", "", "", ""}},
    {24, "tutorial_desc_24", "TT_Command_Skill", {"", "", "", ""}},
    {25, "tutorial_desc_12", "TT_Possible", {"60", "-100", "120", "120"}},
};

// The delay of step 26's save, in milliseconds.
constexpr int kStepSaveDelayMs = 500;

// After the match's last command: step 26 takes the coach's pieces away and opens the overlay's
// hole over the whole screen (the rest of the match is the player's), and is saved, so that a resume goes on past the
// event match once the player has played it; it waits for the lobby, whose start moves on to step 27.
const TutorialLine kTutorialAfterEventMatch[] = {
    {26, "TT_AllDestroy", 0, {"", "", "", ""}},
    // The hole opened over the whole screen: every touch reaches the match.
    {26, "TT_Possible", 0, {"0", "0", "1140", "640"}},
    // Saved half a second in: a course resumed at step 26 in the lobby moves on at once (to the
    // completion), before the save runs, so it sends only the step it moves to. A save at once would
    // still await its answer when the completion's save went out, and that one would be refused.
    {26, "TT_Save", kStepSaveDelayMs, {"", "", "", ""}},
};

// The course after the event match, step by step, as far as its rows go: the step change past the
// last row completes the tutorial. A step goes on in one of these ways:
enum class CourseWay
{
    Story,   // its story's end (the story takes its own touches: the step takes the coach's pieces away)
    Caption, // the coach's caption, and a touch anywhere
    Hole,    // a screen's own button: the coach's pieces go, and the hole opens over the screen (or over
             // the one place `values` give), so the button the caption before it named takes the touch
    Through, // the coach's caption, and the `opener` task's hole over the command (or button) that
             // moves on: the captions' touch catcher goes, so only that command takes the touch
};
struct CourseStep
{
    int step;
    CourseWay way;
    bool saved;
    const char* text = ""; // the caption's text key (Caption, Through)
    const char* opener = "TT_Possible";
    const char* values[4] = {"0", "0", "1140", "640"}; // the opener's values: a hole's place and size
    int saveDelayMs = 0;
};
// The skill popup's OK button, as in the event match: its centre and a hole around it.
#define KESTO_SKILL_OK \
    "TT_Possible", \
    { \
        "60", "-100", "120", "120" \
    }
const CourseStep kCourseSteps[] = {
    // The story of the tutorial's first match, then the formation (skipped by a line-up that holds a
    // midfielder): the lobby's card management, its formation, a card of the list into the free
    // midfield place, and back.
    {27, CourseWay::Story, true},
    {28, CourseWay::Caption, false, "tutorial_desc_28"},
    {29, CourseWay::Caption, false, "tutorial_desc_29"},
    {30, CourseWay::Caption, false, "tutorial_desc_30"},
    {31, CourseWay::Hole, false},
    {32, CourseWay::Caption, false, "tutorial_desc_32"},
    {33, CourseWay::Hole, false},
    {34, CourseWay::Caption, false, "tutorial_desc_34"},
    // The hole follows the card to place as the list moves (its size stays).
    {35, CourseWay::Hole, false, "", "TT_Possible", {"0", "0", "160", "200"}},
    {36, CourseWay::Caption, false, "tutorial_desc_36"},
    {37, CourseWay::Caption, false, "tutorial_desc_37"},
    {38, CourseWay::Caption, false, "tutorial_desc_38"},
    {39, CourseWay::Caption, false, "tutorial_desc_39"},
    {40, CourseWay::Caption, false, "tutorial_desc_40"},
    {41, CourseWay::Hole, false},
    {42, CourseWay::Hole, false},
    // The way to the tutorial's first match (saved, so that a resume starts it here): the battle
    // page, the story's content, its first chapter, the match (the chapter's second row, alone in
    // the hole: the first row is the story's own first match), its go button, a partner, the start.
    {43, CourseWay::Caption, true, "tutorial_desc_43"},
    {44, CourseWay::Hole, false},
    {45, CourseWay::Caption, false, "tutorial_desc_45"},
    {46, CourseWay::Hole, false},
    {47, CourseWay::Hole, false},
    {48, CourseWay::Hole, false, "", "TT_Possible", {"100", "60", "300", "90"}},
    {49, CourseWay::Hole, false},
    {50, CourseWay::Hole, false},
    {51, CourseWay::Hole, false},
    // The match: the coach's captions while the match stands still, and the holes over the kick-off
    // pass, the skill and its OK, two passes, the skill again, the attack and the shot.
    {52, CourseWay::Caption, false, "tutorial_desc_52"},
    {53, CourseWay::Caption, false, "tutorial_desc_53"},
    {54, CourseWay::Through, false, "tutorial_desc_54", "TT_Command_Pass"},
    {55, CourseWay::Caption, false, "tutorial_desc_55"},
    {56, CourseWay::Through, false, "tutorial_desc_56", "TT_Command_Skill"},
    {57, CourseWay::Through, false, "tutorial_desc_57", KESTO_SKILL_OK},
    {58, CourseWay::Caption, false, "tutorial_desc_58"},
    {59, CourseWay::Through, false, "tutorial_desc_59", "TT_Command_Pass"},
    {60, CourseWay::Caption, false, "tutorial_desc_60"},
    {61, CourseWay::Caption, false, "tutorial_desc_61"},
    {62, CourseWay::Through, false, "tutorial_desc_62", "TT_Command_Pass"},
    {63, CourseWay::Through, false, "tutorial_desc_63", "TT_Command_Skill"},
    {64, CourseWay::Through, false, "tutorial_desc_57", KESTO_SKILL_OK},
    {65, CourseWay::Caption, false, "tutorial_desc_65"},
    {66, CourseWay::Caption, false, "tutorial_desc_66"},
    {67, CourseWay::Through, false, "tutorial_desc_67", "TT_Command_Atk"},
    {68, CourseWay::Caption, false, "tutorial_desc_68"},
    {69, CourseWay::Through, false, "tutorial_desc_69", "TT_Command_Shoot"},
    // After the shot the rest of the match is the player's (saved, as step 26: a course resumed in
    // the lobby before the match was won goes back to step 43); the result's home button and the
    // partner's friend request move on; the coach's word over the result, which step 73 closes
    // itself; the last word in the lobby.
    {70, CourseWay::Hole, true, "", "TT_Possible", {"0", "0", "1140", "640"}, kStepSaveDelayMs},
    {71, CourseWay::Hole, false},
    {72, CourseWay::Caption, false, "tutorial_desc_72"},
    {73, CourseWay::Hole, false},
    {74, CourseWay::Caption, false, "tutorial_desc_74"},
    // The enchantment on the card management's enchant tab (saved, so that a resume starts it
    // here in the lobby): the lobby's card button, the sub-menu's enchant button, the base card of
    // the list and its popup's select button, a material card (the hole follows the first one not
    // picked or in use as the list moves), the enchant button, the coach's word once the enchant's
    // effect is over, the back button, a last word in the lobby.
    {75, CourseWay::Caption, true, "tutorial_desc_75"},
    {76, CourseWay::Hole, false},
    {77, CourseWay::Caption, false, "tutorial_desc_77"},
    {78, CourseWay::Hole, false},
    {79, CourseWay::Caption, false, "tutorial_desc_79"},
    // The hole over the card list (the screen's back button stays covered), then over the card
    // popup's select button.
    {80, CourseWay::Hole, false, "", "TT_Possible", {"260", "-30", "420", "360"}},
    {81, CourseWay::Caption, false, "tutorial_desc_81"},
    {82, CourseWay::Hole, false, "", "TT_Possible", {"120", "-110", "140", "80"}},
    {83, CourseWay::Caption, false, "tutorial_desc_83"},
    {84, CourseWay::Hole, false, "", "TT_Possible", {"0", "0", "160", "200"}},
    {85, CourseWay::Caption, false, "tutorial_desc_85"},
    {86, CourseWay::Hole, false},
    {87, CourseWay::Caption, false, "tutorial_desc_87"},
    // The hole over the screen's back button alone.
    {88, CourseWay::Hole, false, "", "TT_Possible", {"-420", "300", "140", "80"}},
    {89, CourseWay::Caption, false, "tutorial_desc_89"},
    // The story of the tutorial's second match (saved), then the gacha: the lobby's gacha button
    // (on the lobby's right page), the coach's words on the gacha screen, the draw button, a touch
    // on the draw's performance (saved half a second in, as step 26: a draw made is never made
    // again, a course resumed here goes to the closing words), the result popup completed, the
    // screen's back button; the closing words in the lobby (saved), after which the course
    // completes.
    {90, CourseWay::Story, true},
    {91, CourseWay::Hole, false},
    {92, CourseWay::Caption, false, "tutorial_desc_92"},
    {93, CourseWay::Caption, false, "tutorial_desc_93"},
    {94, CourseWay::Caption, false, "tutorial_desc_94"},
    {95, CourseWay::Caption, false, "tutorial_desc_95"},
    {96, CourseWay::Caption, false, "tutorial_desc_96"},
    {97, CourseWay::Hole, false},
    {98, CourseWay::Hole, true, "", "TT_Possible", {"0", "0", "1140", "640"}, kStepSaveDelayMs},
    {100, CourseWay::Hole, false},
    {101, CourseWay::Hole, false},
    {102, CourseWay::Caption, true, "tutorial_desc_102"},
    {103, CourseWay::Caption, false, "tutorial_desc_103"},
};
#undef KESTO_SKILL_OK

// The coach's captions after the event match.
const std::pair<const char*, const char*> kCourseTutorialTexts[] = {
    {"tutorial_desc_28", "Before the next match, let's make your team stronger."},
    {"tutorial_desc_29", "Your line-up has a free place in midfield."},
    {"tutorial_desc_30", "Touch Cards to manage your cards."},
    {"tutorial_desc_32", "Touch Formation to set your line-up."},
    {"tutorial_desc_34", "Choose the card you got at the start from the list."},
    {"tutorial_desc_36", "Good. A card plays best in its own position."},
    {"tutorial_desc_37", "Forwards shoot, midfielders pass, defenders steal."},
    {"tutorial_desc_38", "The ace of the team leads it with its skill."},
    {"tutorial_desc_39", "Now put the card into the line-up."},
    {"tutorial_desc_40", "Touch the free midfield place."},
    {"ui_tutorial_dumy_character", "Coach Jo"},
    {"tutorial_desc_43", "Now to a story match. Touch the arrow on the left for the battle page."},
    {"tutorial_desc_45", "Touch the story, then its first league, then the match the coach marks."},
    {"tutorial_desc_52", "This match is yours to lead. The coach stops it to explain."},
    {"tutorial_desc_53", "We have the kick-off again."},
    {"tutorial_desc_54", "Touch Pass."},
    {"tutorial_desc_55", "Your player's turn: his skill is ready."},
    {"tutorial_desc_56", "Touch Skill."},
    {"tutorial_desc_57", "Touch OK to use the skill."},
    {"tutorial_desc_58", "Watch out: a rival defender may steal the ball."},
    {"tutorial_desc_59", "Pass the ball out of his reach. Touch Pass."},
    {"tutorial_desc_60", "A pass keeps the ball out of a stealer's reach."},
    {"tutorial_desc_61", "One more pass brings us forward."},
    {"tutorial_desc_62", "Touch Pass."},
    {"tutorial_desc_63", "Now the skill again. Touch Skill."},
    {"tutorial_desc_65", "We stand before their defence."},
    {"tutorial_desc_66", "Break through it."},
    {"tutorial_desc_67", "Touch Attack."},
    {"tutorial_desc_68", "The goal is open in front of you."},
    {"tutorial_desc_69", "Touch Shoot!"},
    {"tutorial_desc_72", "Well played! A partner who helps you may become your friend."},
    {"tutorial_desc_74", "Back in the lobby. Next, let's make your cards stronger."},
    {"tutorial_desc_75", "Enchanting makes a card stronger: other cards are used up as its material."},
    {"tutorial_desc_77", "Touch Enchant."},
    {"tutorial_desc_79", "This is the enchant tab. First choose the card to make stronger."},
    {"tutorial_desc_81", "Touch Select: this card is the base."},
    {"tutorial_desc_83", "Now choose a card to use up as material."},
    {"tutorial_desc_85", "Touch Enchant to enchant the base card."},
    {"tutorial_desc_87", "The card grew stronger! Enchant your cards often."},
    {"tutorial_desc_89", "Well done. Your next match is waiting, and its story goes on."},
    {"tutorial_desc_92", "This is the gacha. Here you draw new players for your team."},
    {"tutorial_desc_93", "A rare draw brings players of high grades."},
    {"tutorial_desc_94", "Your first draw is on the club."},
    {"tutorial_desc_95", "The balls show the grades of the players you draw."},
    {"tutorial_desc_96", "Touch the draw button."},
    {"tutorial_desc_102", "That's all from me. From now on the club is yours!"},
    {"tutorial_desc_103", "Play the story, win matches and build your team. Good luck!"},
};

// The coach's captions of the event match.
const std::pair<const char*, const char*> kEventMatchTutorialTexts[] = {
    {"tutorial_title_coach", "Coach"},
    {"tutorial_desc_4", "Your first match! Your team plays from the left, the rival from the right."},
    {"tutorial_desc_5", "Every card fills its action gauge; a card with a full gauge takes its turn."},
    {"tutorial_desc_6", "The side with the ball attacks, the other defends."},
    {"tutorial_desc_7", "Vorns, at the top, pay for your players' skills."},
    {"tutorial_desc_8", "We have the kick-off. Start with a pass."},
    {"tutorial_desc_9", "Touch Pass to play the ball to a team mate."},
    {"tutorial_desc_10", "Your player's turn has come: choose what he does."},
    {"tutorial_desc_11", "Touch Skill to use your player's skill."},
    {"tutorial_desc_12", "Touch OK to use the skill."},
    {"tutorial_desc_13", "We are in front of their goal."},
    {"tutorial_desc_14", "Their defenders stand between you and the goal."},
    {"tutorial_desc_15", "Break through them to reach a shot."},
    {"tutorial_desc_16", "Touch Attack to break through."},
    {"tutorial_desc_17", "Well done! Attack, pass and skill are the commands of every turn."},
    {"tutorial_desc_18", "A pass moves the ball on safely."},
    {"tutorial_desc_19", "A breakthrough wins ground, but a defender may steal the ball."},
    {"tutorial_desc_20", "In front of the goal, a shot may score."},
    {"tutorial_desc_21", "When the rival has the ball, steal it or block him."},
    {"tutorial_desc_22", "A skill at the right moment can turn the match."},
    {"tutorial_desc_23", "From here the match is yours. Good luck!"},
    {"tutorial_desc_24", "Your player is ready for his skill again. Touch Skill."},
};

std::string TutorialRow(const std::string& row, const TutorialLine& l)
{
    std::string text = "  <" + row + " TT_Step=\"" + std::to_string(l.step) + "\" TT_Type=\"" + l.type +
                       "\" TT_Delay=\"" + std::to_string(l.delay) + "\"";
    for (int v = 0; v < 4; ++v)
        text += " TT_TValue" + std::to_string(v + 1) + "=\"" + l.values[v] + "\"";
    return text + " TT_TValue5=\"\"/>\n";
}

std::string TutorialRows(const std::string& row)
{
    std::string rows;
    for (const TutorialLine& l : kTutorialOpening)
        rows += TutorialRow(row, l);
    for (const EventMatchStep& e : kEventMatchSteps)
    {
        // A touch catcher outlives its step: a step that waits for a command removes the one of
        // the captions before it, which would otherwise take the command's touch and move on.
        if (std::string(e.opener) != "TT_TouchScreen")
            rows += TutorialRow(row, {e.step, "TT_Destroy", 0, {"TT_TouchScreen", "", "", ""}});
        rows += TutorialRow(row, {e.step, "TT_DescLeft", 0, {"tutorial_title_coach", e.text, "", ""}});
        rows += TutorialRow(row, {e.step, e.opener, 0, {e.values[0], e.values[1], e.values[2], e.values[3]}});
    }
    for (const TutorialLine& l : kTutorialAfterEventMatch)
        rows += TutorialRow(row, l);
    for (const CourseStep& c : kCourseSteps)
    {
        if (c.saved)
            rows += TutorialRow(row, {c.step, "TT_Save", c.saveDelayMs, {"", "", "", ""}});
        switch (c.way)
        {
            case CourseWay::Story: rows += TutorialRow(row, {c.step, "TT_AllDestroy", 0, {"", "", "", ""}}); break;
            case CourseWay::Caption:
                rows += TutorialRow(row, {c.step, "TT_DescLeft", 0, {"tutorial_title_coach", c.text, "", ""}});
                rows += TutorialRow(row, {c.step, "TT_TouchScreen", 0, {"", "", "", ""}});
                break;
            case CourseWay::Hole:
                rows += TutorialRow(row, {c.step, "TT_AllDestroy", 0, {"", "", "", ""}});
                rows += TutorialRow(row, {c.step, c.opener, 0, {c.values[0], c.values[1], c.values[2], c.values[3]}});
                break;
            case CourseWay::Through:
                rows += TutorialRow(row, {c.step, "TT_Destroy", 0, {"TT_TouchScreen", "", "", ""}});
                rows += TutorialRow(row, {c.step, "TT_DescLeft", 0, {"tutorial_title_coach", c.text, "", ""}});
                rows += TutorialRow(row, {c.step, c.opener, 0, {c.values[0], c.values[1], c.values[2], c.values[3]}});
                break;
        }
    }
    return rows;
}

// The feature tutorials' rows: each step shows the coach's caption and goes on at a touch; the
// steps a screen action also moves on (the lobby's arrow, the market button, a slot, a chain entry
// ...) go on by either. One caption per step, in step order, per tutorial (bit, step count).
struct TriggerCourse
{
    int bit;
    const char* name;
    std::vector<const char*> captions;
};
const TriggerCourse kTriggerCourses[] = {
    {1,
     "stone",
     {"You hold a Vorn stone! Stones make your cards stronger.", "Stones are managed from the card screen.",
      "Swipe to the next page of the lobby.", "Open the card management.", "Now open the Vorn stones.",
      "Choose a stone to enchant.", "Enchanting costs gold and raises the stone's level.",
      "Materials add experience to the stone.", "Enchant the stone.", "The stone grew stronger!",
      "Equip stones on a card from the card's stone slots.", "Options on a stone add extra effects.",
      "Stones can also be sold or combined.", "Go back to the lobby when you are done."}},
    {2,
     "manager",
     {"This is the management office.", "Managers lead your team with their skills.", "Touch a manager slot.",
      "Swipe the list to see every manager.", "Each manager has a skill of its own.",
      "A manager's skill works in every match.", "Choose the manager you want.",
      "Close the selection when you are done."}},
    {4,
     "chain",
     {"Your players can form chains!", "A chain links characters who know each other.", "Swipe the lobby.",
      "Open the collection.", "Characters you hold are shown in colour.", "Swipe the collection list.",
      "A card's story tells you more.", "Touch a character.", "Activate the character's story.", "Touch a chain entry.",
      "A chain's members give each other bonuses.", "Collect all members of a chain.",
      "Chains grow stronger with more members.", "Close the chain popup.", "Close the card's information."}},
    {8,
     "scout",
     {"You can scout new players at the transfer market!", "Scouting costs GP or gold.", "Open the transfer market.",
      "Choose the GP scout.", "The market shows the players on offer.",
      "Each offer shows a player's position and rank.", "Offers change over time.", "You can refresh the offers.",
      "Confirm the refresh.", "New offers are in!", "Scout a player you like.", "Scouted players join your cards.",
      "Go back to the lobby."}},
};

std::string TriggerTutorialKey(const TriggerCourse& course, size_t step)
{
    return std::string("tutorial_trigger_") + course.name + "_" + std::to_string(step);
}

std::string TriggerTutorialRows(const std::string& row)
{
    std::string rows;
    for (const TriggerCourse& course : kTriggerCourses)
        for (size_t i = 0; i < course.captions.size(); ++i)
        {
            const std::string head = "  <" + row + " TT_TriggerType=\"" + std::to_string(course.bit) + "\" TT_Step=\"" +
                                     std::to_string(i + 1) + "\" TT_Delay=\"0\"";
            rows += head + " TT_Type=\"TT_DescLeft\" TT_TValue1=\"tutorial_title_coach\" TT_TValue2=\"" +
                    TriggerTutorialKey(course, i + 1) + "\" TT_TValue3=\"\" TT_TValue4=\"\" TT_TValue5=\"\"/>\n";
            rows += head + " TT_Type=\"TT_TouchScreen\" TT_TValue1=\"\" TT_TValue2=\"\" TT_TValue3=\"\" "
                           "TT_TValue4=\"\" TT_TValue5=\"\"/>\n";
        }
    return rows;
}

std::string TriggerTutorialTexts()
{
    std::string rows;
    for (const TriggerCourse& course : kTriggerCourses)
        for (size_t i = 0; i < course.captions.size(); ++i)
            rows += "  <Text " + TextColumns(TriggerTutorialKey(course, i + 1).c_str(), course.captions[i]) + "/>\n";
    return rows;
}

// The character the event match lends the player, the forwards' extra player (a forward, so the
// forward line holds four), and the card of the partner the tutorial offers for its first match (a
// forward), with their names and the partner's.
constexpr int kEventMatchLentId = 10501;
constexpr int kTutorialPartnerCardId = 90108;
std::string ForwardCharacterRow(int id)
{
    return CharacterRowHead(id) + " Ch_Value=\"3\" Ch_Element=\"1\" Ch_Position=\"1\"/>\n";
}
std::string EventMatchCharacterRow()
{
    return ForwardCharacterRow(kEventMatchLentId) + ForwardCharacterRow(kTutorialPartnerCardId);
}
const std::pair<const char*, const char*> kEventMatchNames[] = {{"tx_ch_10501", "Yuto"}, {"tx_ch_90108", "Coach Jo"}};
// The special training guide's example characters: for each grade it shows, the card trained
// (the top and bottom thumbnails) and the cards given to it (the three between), first-season
// characters of the grade's rarity, each of its own element, so that each thumbnail shows its
// portrait.
const std::pair<const char*, const char*> kGuideExampleNames[] = {
    {"tx_ch_12109", "Rio"}, {"tx_ch_11218", "Nao"}, {"tx_ch_13116", "Ivo"}, {"tx_ch_14106", "Lea"},
    {"tx_ch_14212", "Oli"}, {"tx_ch_10103", "Ume"}, {"tx_ch_11201", "Kai"}, {"tx_ch_13123", "Eve"}};
std::string GuideExampleCharacterRows()
{
    std::string rows;
    for (size_t i = 0; i < std::size(kGuideExampleNames); ++i)
    {
        const int id = std::stoi(std::string(kGuideExampleNames[i].first).substr(6));
        const int grade = 2 + static_cast<int>(i) / 2;
        rows += CharacterRowHead(id) + " Ch_Value=\"" + std::to_string(grade) + "\" Ch_Element=\"" +
                std::to_string(1 + static_cast<int>(i) % 5) + "\" Ch_Position=\"" +
                std::to_string(1 + static_cast<int>(i) % 4) + "\" Ch_Season=\"1\" Ch_Appear=\"1\"/>\n";
    }
    return rows;
}
// The defender a story league brings (tools/content/StoryChapterRows.h), named in its reward line.
const std::pair<const char*, const char*> kLeagueRewardNames[] = {{"tx_ch_10301", "Dani"}};

// The select screen's two starting characters and their three partners each (the third with a
// skill), with their names.
const std::pair<int, const char*> kTutorialCharacters[] = {{10121, "Ryu"}, {10122, "Sato"}, {40181, "Mori"},
                                                           {10202, "Aya"}, {10226, "Emi"},  {40282, "Nana"}};
const std::pair<const char*, const char*> kTutorialNames[] = {
    {"tx_ch_10201", "Yuna"}, {"tx_ch_10121", "Ryu"}, {"tx_ch_10122", "Sato"}, {"tx_ch_40181", "Mori"},
    {"tx_ch_10202", "Aya"},  {"tx_ch_10226", "Emi"}, {"tx_ch_40282", "Nana"}};
// The names of the match fixture's cards: the player's eleven (forwards, midfielders, defenders,
// keeper) and the rival's, which the pitch and the result name.
const std::pair<const char*, const char*> kMatchFixtureNames[] = {
    {"tx_ch_20001", "Leo"},   {"tx_ch_20002", "Kai"},   {"tx_ch_20003", "Rin"},   {"tx_ch_20004", "Mika"},
    {"tx_ch_20005", "Hana"},  {"tx_ch_20006", "Sora"},  {"tx_ch_20007", "Jun"},   {"tx_ch_20008", "Taro"},
    {"tx_ch_20009", "Ken"},   {"tx_ch_20010", "Noa"},   {"tx_ch_20011", "Goro"},  {"tx_ch_30001", "Viktor"},
    {"tx_ch_30002", "Marco"}, {"tx_ch_30003", "Luis"},  {"tx_ch_30004", "Anton"}, {"tx_ch_30005", "Pavel"},
    {"tx_ch_30006", "Dario"}, {"tx_ch_30007", "Felix"}, {"tx_ch_30008", "Igor"},  {"tx_ch_30009", "Bruno"},
    {"tx_ch_30010", "Oskar"}, {"tx_ch_30011", "Stefan"}};
const std::pair<const char*, const char*> kTutorialTexts[] = {
    {"ui_tutorial_select_title", "Choose your first player"},
    {"ui_tutorial_starting_member", "Starting members"},
    {"ui_tutorial_start", "Start"},
    {"mc2_position_main", "Forward"},
    {"mc3_position_main", "Midfielder"},
    {"mc2_position_support1", "Winger"},
    {"mc2_position_support2", "Defender"},
    {"mc2_position_support3", "Keeper"},
    {"mc3_position_support1", "Winger"},
    {"mc3_position_support2", "Defender"},
    {"mc3_position_support3", "Keeper"},
    // The third partners' skills, which the select screen names and describes.
    {"tx_sk_77", "Quick feet"},
    {"tx_sk_de_77", "Raises the team's speed at the kick-off."},
    {"tx_sk_78", "Safe hands"},
    {"tx_sk_de_78", "Raises the keeper's defence in the last minutes."},
    // The trainers' talents, which the manager screens and the card detail name and describe.
    {"tx_sk_6011", "Thrifty coach"},
    {"tx_sk_de_6011", "Training costs 10% less gold, 2% less for each limit break."},
    {"tx_sk_6021", "Sharp eye"},
    {"tx_sk_de_6021", "Training brings 20% more experience, a quarter more at each level."},
};

// The VIP store's four categories, one of each kind: a choice from selection list 1, a box, a
// character and a buff item (delivered by mail), each with its price in dimension stones.
std::string VipStoreRows()
{
    struct Category
    {
        int id;
        int type;
        int list;
        int cost;
    };
    constexpr Category kCategories[] = {{1, 1, 1, 100}, {2, 2, 0, 200}, {3, 3, 0, 300}, {4, 4, 0, 50}};
    std::string rows;
    for (const Category& c : kCategories)
        rows += "  <Vipstore Vip_category=\"" + std::to_string(c.id) + "\" Vip_category_name=\"tx_vip_" +
                std::to_string(c.id) + "\" Vip_type=\"" + std::to_string(c.type) + "\" Vip_id=\"" +
                std::to_string(c.list) + "\" Vip_cost=\"" + std::to_string(c.cost) + "\"/>\n";
    return rows;
}

// Selection list 1, more than one page of the selection box: the four first-season characters of
// three elements and the three stone items (fire); list 2 holds one stone item.
std::string SelectRows()
{
    struct Good
    {
        int id;
        int list;
        int type; // 0 character, 1 item
        int goods;
        int element;
    };
    constexpr Good kGoods[] = {{1, 1, 0, 10101, 1}, {2, 2, 1, 903, 1}, {3, 1, 0, 10102, 1}, {4, 1, 0, 10201, 2},
                               {5, 1, 0, 10301, 3}, {6, 1, 1, 901, 1}, {7, 1, 1, 902, 1},   {8, 1, 1, 903, 1}};
    std::string rows;
    for (const Good& g : kGoods)
        rows += "  <Select Sl_id=\"" + std::to_string(g.id) + "\" Sl_category=\"" + std::to_string(g.list) +
                "\" Sl_category_type=\"" + std::to_string(g.type) + "\" Sl_goods_id=\"" + std::to_string(g.goods) +
                "\" Sl_sub_category=\"" + std::to_string(g.element) + "\"/>\n";
    return rows;
}

// The VIP store's and the selection box's texts: the categories' names, the entries' captions,
// the confirmation, the notices and the selection box's marks.
const std::pair<const char*, const char*> kVipStoreTexts[] = {
    {"tx_vip_1", "Chosen star"},
    {"tx_vip_2", "Mystery box"},
    {"tx_vip_3", "Star card"},
    {"tx_vip_4", "Boost pack"},
    {"ui_cashshop_vipstore_title", "VIP store"},
    {"ui_cashshop_vipstore_buy_number", "{0} left"},
    {"ui_cashshop_vipstore_sold_out", "Sold out"},
    {"ui_buy", "Buy"},
    {"ui_cashshop_vipsotre_buy_info", "Buy for {0} dimension stones?"},
    {"ui_cashshop_vipsotre_buy_info_mail", "The item is sent to your mailbox."},
    {"ui_cashshop_vipsotre_done_info", "Your purchase is in your mailbox."},
    {"ui_cashshop_vipsotre_error_info", "Not enough dimension stones."},
    {"ui_cashshop_vipsotre_unusual", "The purchase could not be completed."},
    {"ui_crystal_first_purchase_choice", "Choose {0}?"},
    {"ui_select", "Select"},
    {"ui_select_item_deploy", "In team"},
    {"ui_select_item_has_stone", "Stones"},
};

// The skin store's and the skin list box's titles, tabs and skin texts.
const std::pair<const char*, const char*> kSkinStoreTexts[] = {
    {"ui_ch_skin_market_title", "Skin store"},
    {"ui_ch_skin_info", "Buy for {0} crystals and {1} dimension stones?"},
    {"ui_ch_skin_addstat", "Stats +{0}"},
    {"ui_ch_skin_addluck", "Clovers +{0}"},
    {"ui_ch_skin_own", "Owned"},
    {"ui_ch_skin_none", "Not owned"},
    {"ch_skin_501", "Winter kit"},
};

// The package products of the monthly (10, 11), 30-day (13), daily (20 to 26, one a weekday, of
// products 13 and 14; a product's crystal row names the first package that holds it) and bonus (3:
// two products, the first its first-purchase offer) packages, as crystal rows (products 10 to 16)
// and package rows.
std::string PackageCrystalRows()
{
    struct Product
    {
        int product, package, type;
        const char* price;
    };
    const Product products[] = {{10, 10, 7, "9.99"}, {11, 11, 7, "9.99"}, {12, 13, 7, "9.99"}, {13, 20, 7, "9.99"},
                                {14, 21, 7, "9.99"}, {15, 3, 5, "4.99"},  {16, 3, 5, "14.99"}};
    std::string rows;
    for (const Product& p : products)
    {
        const std::string id = std::to_string(p.product);
        rows += "  <crystal crystal_id=\"" + id + "\" crystal_text_id=\"tx_hello\" crystal_package_id=\"" +
                std::to_string(p.package) + "\" crystal_product=\"p" + id + "\" crystal_product_dunel=\"d" + id +
                "\" crystal_type=\"" + std::to_string(p.type) +
                "\" crystal_price_text=\"tx_hello\" crystal_product_iOS=\"ios.p" + id + "\" crystal_price_iOS=\"" +
                p.price + "\"/>\n";
    }
    return rows;
}

// The daily packages (tools/content/DailyPackageRows.h): each its weekday and products.
std::string DailyPackageRows()
{
    std::string rows;
    for (const dailypackages::DailyPackageRow& p : dailypackages::kDailyPackages)
    {
        rows += "  <package package_id=\"" + std::to_string(p.package) + "\" package_day=\"" + std::to_string(p.day) +
                "\" package_loop_time=\"0\"";
        for (size_t i = 0; i < std::size(p.products); ++i)
            if (p.products[i] != 0)
                rows += " package_number" + std::to_string(i + 1) + "=\"" + std::to_string(p.products[i]) + "\"";
        rows += "/>\n";
    }
    return rows;
}

std::string PackageRows()
{
    return "  <package package_id=\"3\" package_day=\"30\" package_loop_time=\"0\" package_number1=\"15\" "
           "package_number2=\"16\"/>\n"
           "  <package package_id=\"10\" package_day=\"5\" package_loop_time=\"0\" package_number1=\"10\"/>\n"
           "  <package package_id=\"11\" package_day=\"5\" package_loop_time=\"0\" package_number1=\"11\"/>\n"
           "  <package package_id=\"13\" package_day=\"30\" package_loop_time=\"0\" package_number1=\"12\"/>\n" +
           DailyPackageRows();
}

// The event package box's product: crystal product 3, two above the highest crystal pack (1), so
// its picture is "EVENT_premium_popup02".
std::string EventPackageCrystalRow()
{
    return "  <crystal crystal_id=\"3\" crystal_text_id=\"tx_hello\" crystal_package_id=\"0\" crystal_product=\"p3\" "
           "crystal_product_dunel=\"d3\" crystal_type=\"2\" crystal_price_text=\"tx_hello\" "
           "crystal_product_iOS=\"ios.p3\" crystal_price_iOS=\"19.99\"/>\n";
}

// The one-year box's count of the cards its card box draws from, beside its card list's button.
std::string OneYearCardCountText()
{
    const size_t cards = matchrewards::BoxCardsOf(matchrewards::kOneYearCardBox).size();
    return "  <Text " +
           TextColumns("ui_crystal_1year_card_count",
                       "Player box: draws from " + std::to_string(cards) + (cards == 1 ? " card" : " cards")) +
           "/>\n";
}

// The package boxes' and the lobby's package notices' titles, times, stickers and buttons.
const std::pair<const char*, const char*> kPackageTexts[] = {
    // The crystal page's first product, named on its purchase question.
    {"tx_crystal_pack", "A pack of crystals"},
    {"ui_crystal_1year_title", "One-year package"},
    {"ui_crystal_1year_list", "Cards"},
    {"ui_crystal_1year_list_close", "Close"},
    // The card list of a package's card box: a block for the cards of each season, each line a
    // card's grade and name (and a mark when it evolves to seven stars).
    {"ui_crystal_500d_package_content1", "[FFD24A]Season 2 cards[-]"},
    {"ui_crystal_500d_package_content2", "[FFD24A]Season 1 cards[-]"},
    {"Gacha_info_grade", "{0}-star"},
    {"Gacha_info_Evol", " (evolves to 7 stars)"},
    {"ui_crystal_200m_content2", "Dimension stones: {0} + {1} bonus"},
    {"ui_crystal_litre_content_1", "{0} days left"},
    {"ui_crystal_litre_content_2", "{0} hours left"},
    {"ui_crystal_litre_content_3", "{0} min left"},
    {"ui_crystal_bonusp_title", "Bonus package"},
    {"ui_crystal_bonusp_first", "First purchase bonus"},
    {"ui_crystal_bonusp_content_1", "{0} days left"},
    {"ui_crystal_bonusp_content_2", "{0} hours left"},
    {"ui_crystal_bonusp_content_3", "{0} min left"},
    {"ui_crystal_month_package_title", "30-day pass"},
    {"ui_crystal_month_daily_total", "Daily gifts in all"},
    {"ui_crystal_month_package_content1", "30-day pass"},
    {"ui_crystal_month_package_content6", "{0} a day"},
    {"ui_crystal_month_package_content7", "{0} in all"},
    {"ui_crystal_month_package_content8", "Day {0}"},
    {"ui_crystal_month_package_get", "Collect"},
    {"ui_crystal_month_package_error_title", "30-day pass"},
    {"ui_crystal_month_package_error", "The payment could not be collected."},
    {"ui_crystal_daily_content1", "Today's packages"},
    {"ui_crystal_daily_content3", "Today's package"},
    {"ui_crystal_daily_day1", "Monday"},
    {"ui_crystal_daily_day2", "Tuesday"},
    {"ui_crystal_daily_day3", "Wednesday"},
    {"ui_crystal_daily_day4", "Thursday"},
    {"ui_crystal_daily_day5", "Friday"},
    {"ui_crystal_daily_day6", "Saturday"},
    {"ui_crystal_daily_day7", "Sunday"},
    {"ui_crystal_popup_daily", "Daily package"},
    {"ui_crystal_popup_content1", "Leave today's offer?"},
    {"ui_crystal_monthly_title", "Monthly package"},
    {"ui_crystal_icon_litre", "Superb"},
    {"ui_crystal_icon_legend", "Legend"},
    {"ui_crystal_icon_monthly", "Monthly"},
    {"ui_crystal_icon_bonus", "Bonus"},
    {"ui_crystal_icon_1year", "1 year"},
    {"ui_inapp_break_purchase", "The store cannot be reached now."},
    {"ui_inapp_block_purchase", "Purchases are restricted on this device."},
    {"ui_wifi_no", "No"},
    {"ui_event_premium_complete", "Thank you! The package is yours."},
};

// The recall box's titles, pages, notices and buttons.
const std::pair<const char*, const char*> kRecallTexts[] = {
    {"ui_ch_skin_notice", "Notice"},
    {"ui_ch_recall_info", "Hand in a card of this star for its recall card."},
    {"ui_ch_recall_result_info1", "Your card was recalled."},
    {"ui_ch_recall_target", "Recall offer"},
    {"ui_ch_recall_title", "Recall"},
    {"ui_ch_recall_target_select", "Choose a card"},
    {"ui_ch_recall_target_bt", "Your cards of this star"},
    {"ui_ch_recall_result_title", "Recall complete"},
    {"ui_ch_recall_notice_pass", "This recall offer has ended."},
    {"ui_ch_recall_error_none", "You have no card of this star."},
    {"ui_ch_recall_notice_cutout", "Take the card out of your teams first."},
    {"ui_ch_recall_error_item", "Take the card's stones off first."},
    {"ui_ch_recall_sticker", "How it works"},
    {"ui_ch_recall_select", "Choose a card"},
    {"ui_ch_recall_confirm", "Recall this card?"},
    {"ui_ch_recall_explain", "A recall turns one of your cards into the star's recall card, keeping its growth."},
};

// The lobby's question to a player whose tutorial was left on the way (go on, or start again), and
// its offer of the opening film at the course's end.
const std::pair<const char*, const char*> kTutorialCourseTexts[] = {
    {"ui_tutorial_continue_title", "Tutorial"},
    {"ui_tutorial_continue", "Go on with the tutorial where you left it?"},
    {"ui_ch_array_confirm", "OK"},
    {"ui_tutorial_restart", "Start again"},
    {"ui_opening_movie_title", "Opening film"},
    {"ui_opening_movie", "Watch the game's opening film?"},
};

std::string TutorialCharacterRows()
{
    std::string rows;
    int nth = 0;
    for (const auto& [id, name] : kTutorialCharacters)
    {
        const bool third = id / 10000 == 4;
        // What a card of the character sells for: 1000 gold and 1 GP, doubling from one character
        // to the next, so that the sell tab's sums tell the cards apart.
        const int price = 1 << nth++;
        rows += CharacterRowHead(id) + " Ch_Value=\"3\" Ch_Element=\"1\" Ch_Position=\"2\"" +
                (third ? std::string(" Skill_Main_ID=\"") + (id == 40181 ? "77" : "78") + "\"" : std::string()) +
                " Ch_Price=\"" + std::to_string(1000 * price) + "\" Ch_Base_Gp=\"" + std::to_string(price) + "\"/>\n";
    }
    return rows;
}

// Two trainers (manager position 6) of the first season, for the lobby's manager slots, each with its talent: the
// first's makes training cheaper (kTrainerTalents[0]), the second's richer in experience.
std::string ManagerCharacterRows()
{
    std::string rows;
    for (int i = 0; i < 2; ++i)
        rows += CharacterRowHead(kTrainers[i]) +
                " Ch_Value=\"3\" Ch_Element=\"1\" Ch_Position=\"6\" Ch_Season=\"1\" Ch_Appear=\"1\" " +
                "Skill_Talant_ID1=\"" + std::to_string(kTrainerTalents[i]) + "\"/>\n";
    // The chain sponsor's manager: a character of its own, so its card picture exists (without its
    // row the sponsor screen's card stood as an empty frame). Of no season and never drawn, it
    // joins no thumbnail atlas, gacha or shop.
    rows += CharacterRowHead(kChainSponsorManager) + " Ch_Value=\"3\" Ch_Element=\"1\" Ch_Position=\"6\"/>\n";
    return rows;
}

// The trainers' talent skills: 10 % off an enchant's gold and 2 more for each limit break (the talent's level is the
// card's limit breaks + 1); 20 % more experience and a quarter more at each card level above the first.
std::string TrainerTalentRows()
{
    return "  <Skill Sk_ID=\"" + std::to_string(kTrainerTalents[0]) +
           "\" Sk_na_id=\"tx_sk_6011\" Sk_de_id=\"tx_sk_de_6011\" " +
           "Sk_effect_type=\"\" Sk_icon=\"icon_77\" Sk_Effect1=\"1134\" Sk_Effect_value1=\"10\" "
           "Sk_Level_Growth1=\"2\"/>\n" +
           "  <Skill Sk_ID=\"" + std::to_string(kTrainerTalents[1]) +
           "\" Sk_na_id=\"tx_sk_6021\" Sk_de_id=\"tx_sk_de_6021\" " +
           "Sk_effect_type=\"\" Sk_icon=\"icon_78\" Sk_Effect1=\"1135\" Sk_Effect_value1=\"20\" "
           "Sk_Card_Growth1=\"0.25\"/>\n";
}

// A card that evolves (kEvolvingCharacter, rarity 3) by evolution kEvolutionId into its rarity-4
// form, taking one card each of two material characters and kEvolutionCost gold.
std::string EvolutionCharacterRows()
{
    std::string rows;
    for (int id : {kEvolvingCharacter, kEvolvedCharacter, kEvolutionMaterials[0], kEvolutionMaterials[1]})
    {
        rows += CharacterRowHead(id) + " Ch_Value=\"" + (id == kEvolvedCharacter ? "4" : "3") +
                "\" Ch_Element=\"1\" Ch_Position=\"2\"" +
                (id == kEvolvingCharacter ? " Ch_Evolution1=\"" + std::to_string(kEvolutionId) + "\"" : std::string()) +
                "/>\n";
    }
    return rows;
}

// The collection book's placeholder for a character not yet revealed: a first-season forward
// without a picture of its own (its thumbnail is the season's blank "0_CI").
std::string PlaceholderCharacterRow()
{
    const std::string n = std::to_string(kPlaceholderCharacter);
    return "  <Character Ch_ID=\"" + n + "\" Ch_Number=\"" + n + "\" Ch_Name_ID=\"tx_ch_" + n +
           "\" Ch_Value=\"1\" Ch_Element=\"1\" Ch_Position=\"1\" Ch_Season=\"1\" Ch_Appear=\"1\"/>\n";
}

// The five-star line and the recall reward cards of its steps 0 and 1 (special cards of five stars), each line's
// first form evolving into its second.
std::string RecallCharacterRows()
{
    std::string rows;
    for (const int* line : {kRecallLine, kRecallRewards})
    {
        const std::string kind = line == kRecallRewards ? " Ch_Sorttype=\"3\"" : "";
        const int evolution = line == kRecallLine ? kRecallLineEvolutions[0] : kRecallLineEvolutions[1];
        rows += CharacterRowHead(line[0]) +
                " Ch_Value=\"5\" Ch_Element=\"1\" Ch_Position=\"1\" Ch_Season=\"1\" Ch_Appear=\"1\"" + kind +
                " Ch_Evolution1=\"" + std::to_string(evolution) + "\"/>\n";
        rows += CharacterRowHead(line[1], line[0]) +
                " Ch_Value=\"5\" Ch_Element=\"1\" Ch_Position=\"1\" Ch_Season=\"1\" Ch_Appear=\"1\"" + kind + "/>\n";
    }
    return rows;
}

// The evolutions of the five-star line and of its recall cards (one card of the first evolution material each, and
// the common evolution's gold).
std::string RecallEvolutionRows()
{
    std::string rows;
    for (int i = 0; i < 2; ++i)
        rows += "  <Evolution Evol_ID=\"" + std::to_string(kRecallLineEvolutions[i]) + "\" Evol_Material1=\"" +
                std::to_string(kEvolutionMaterials[0]) + "\" Evol_Material_count1=\"1\" Evol_Result=\"" +
                std::to_string(i == 0 ? kRecallLine[1] : kRecallRewards[1]) + "\" Evol_Cost=\"" +
                std::to_string(kEvolutionCost) + "\"/>\n";
    return rows;
}

std::string EvolutionRow()
{
    return "  <Evolution Evol_ID=\"" + std::to_string(kEvolutionId) + "\" Evol_Material1=\"" +
           std::to_string(kEvolutionMaterials[0]) + "\" Evol_Material_count1=\"1\" Evol_Material2=\"" +
           std::to_string(kEvolutionMaterials[1]) + "\" Evol_Material_count2=\"1\" Evol_Result=\"" +
           std::to_string(kEvolvedCharacter) + "\" Evol_Cost=\"" + std::to_string(kEvolutionCost) + "\"/>\n";
}

// The card-management screen's tab captions and the enchant tab's two slot notices; the tabs'
// texts with a number place: the sale's gain lines (gold, then GP) and the upgrade's notice of the
// raised maximum level.
const std::pair<const char*, const char*> kCardGrowthTexts[] = {
    {"ui_ch_menu_formation", "Formation"},
    {"ui_ch_menu_enchant", "Training"},
    {"ui_guide_special_training_main", "Special training"},
    {"ui_ch_menu_sell", "Sell"},
    {"ui_guide_upg_1", "Choose a card to train"},
    {"ui_guide_upg_2", "Choose the cards to use"},
    {"dailyevent_reward4", "{0} Gold"},
    {"dailyevent_reward6", "{0} GP"},
    {"ui_guide_special_training_increase", "Maximum level raised to {0}"},
    {"ui_guide_special_training_advice_grade", "Grade {0}"},
};

// The card screens' texts the pages show: the training tab's expected levels, cost, experience
// and button, the sale tab's notice and clear button, the gacha's free-draw time and the rare
// banner's element bonus lines, the formation tab's automatic placing question.
const std::pair<const char*, const char*> kCardScreenTexts[] = {
    // The formation page's caption before the team's capacity.
    {"ui_formation_capacity", "Power"},
    // The notice over a line-up card waiting for the place it swaps with.
    {"ui_thumb_moving_notice", "Swap"},
    {"ui_ch_upg_expect", "Lv +{0}"},
    {"ui_ch_upg_gold", "Gold {0}"},
    {"ui_ch_upg_exp", "EXP {0}"},
    {"ui_ch_upg_run", "Train"},
    {"ui_ch_upg_run_fail", "No gold"},
    // The special training tab's button and the hint in its place while the base card is below
    // its maximum level.
    {"ui_ch_upgrade_run", "Upgrade"},
    {"ui_ch_upgrade_need_max_lv", "Level too low"},
    {"ui_guide_sell", "Choose the cards to sell"},
    {"ui_ch_sell_unselect", "Clear"},
    {"ui_pull_free_day", "Free in {0} days"},
    {"ui_pull_free_time", "Free in {0} h"},
    {"ui_pull_free_minute", "Free in {0} min"},
    // The free pull, once its time has come, and the stars its card may have on each tab.
    {"ui_pull_free_basic", "Free pull"},
    {"ui_pull_free_3_5", "3-5 stars"},
    {"ui_pull_free_2_5", "2-5 stars"},
    {"Gachaelementalc", "{0}: element bonus"},
    {"Gacha_info_Notice3", "Cards of this element come more often."},
    // The story tab's team line: a character of no team (0) and each team by its number.
    {"ui_ch_affiliation_0", "No club"},
    {"ui_ch_affiliation_1", "Tigers"},
    {"ui_ch_affiliation_2", "Champions"},
    {"ui_ch_affiliation_9", "Others"},
    {"ui_ch_affiliation_11", "Metro"},
    {"ui_ch_affiliation_12", "Minerva"},
    {"ui_ch_affiliation_21", "Cartina"},
    {"ui_ch_affiliation_22", "Nadir"},
    {"ui_ch_affiliation_31", "Heavens"},
    {"ui_ch_affiliation_32", "Yggdrasil"},
    {"ui_ch_affiliation_41", "Krusen"},
    {"ui_ch_affiliation_42", "Hellion"},
    // A character of no type (none of the type words) on the card detail's type line.
    {"ui_character_type_info_", "Player"},
    {"ui_character_type_info__spec", "All-round player"},
    // The formation tab's automatic placing: its question before the line-up is replaced.
    {"ui_ch_button_auto_warning_title", "Auto placing"},
    {"ui_ch_button_auto_warning", "Place your strongest cards in this line-up?"},
};

// The card detail's stone tab: the slot button's two captions, the removal box and the notice of a
// removal the gold does not cover.
const std::pair<const char*, const char*> kCardStoneTexts[] = {
    {"ui_item_select_bt_equip", "Equip"},
    {"ui_item_select_bt_empty", "Remove"},
    {"ui_item_select_empty_check", "Remove the stone"},
    {"ui_item_select_empty_caution", "Removing the stone costs {0} gold."},
    {"ui_item_none_gold", "Not enough gold"},
    {"ui_item_none_gold_enc_caution", "You do not have the gold for this."},
};

// The chat: the writer labels and system lines of the chat lines, the chat screen's captions and
// notice strip, its boxes and the info popups' boxes.
const std::pair<const char*, const char*> kChatTexts[] = {
    {"ch_chat_writer_user", "{0}:"},
    {"ch_chat_writer_club", "[Club] {0}:"},
    {"ch_chat_writer_system", "[System]"},
    // A card drawn in the gacha (the loopback world's gain path 12): the player, then the card.
    {"ch_chat_gain_12", "{0} drew {1} in the gacha!"},
    {"ch_chat_channel_enter", "You joined channel {0}."},
    {"ch_chat_channel_full_error", "Channel {0} is full."},
    {"ch_chat_club_channel_leave", "You left the club chat."},
    {"ch_chat_continuous_input_fail", "Slow down: wait a moment before the next line."},
    {"ch_chat_message_input", "Type a message"},
    {"ch_chat_notice_1st", "Notice"},
    {"ch_chat_club_title", "Club"},
    {"ch_chat_normal_channel_button", "Channel {0}"},
    {"ch_chat_club_channel_button", "Club chat"},
    {"ch_chat_block_button", "Block"},
    {"ch_chat_block_question", "Hide this player's lines in the chat?"},
    {"ch_chat_block_complete", "Blocked"},
    {"ch_chat_block_content", "You will not see this player's lines any more."},
    {"ch_chat_user_friend", "Friend request"},
    {"ch_chat_friend_apply_confirm", "Send this player a friend request?"},
    {"ch_chat_apply", "Send"},
    {"ch_chat_friend_apply_overlap", "You have already asked this player."},
    {"ch_chat_user_info_prohibit", "Profiles cannot be opened during a match."},
    {"ch_chat_user_club_prohibit", "Clubs cannot be opened during a match."},
    {"ui_club_chat_enter_success", "You joined the club chat."},
    {"ui_club_chat_enter_fail", "Join a club to use the club chat."},
    {"ui_club_chat_change_master", "The club has a new master."},
    {"ui_club_chat_change_notice", "The club notice was changed."},
    {"ch_chat_message_error", "The chat could not connect. Try again later."},
    {"ch_chat_server_error", "The chat server cannot be reached. Try again later."},
};

// The mailbox's row times and its take-all boxes.
const std::pair<const char*, const char*> kMailTexts[] = {
    {"ui_mail_remain_time_unlimited", "No limit"},
    {"ui_mail_remain_time_day", "{0} days"},
    {"ui_mail_remain_time_hour", "{0} h"},
    {"ui_mail_remain_time_min", "{0} min"},
    {"ui_mail_inventory_acquisition_title", "Mailbox"},
    {"ui_mail_inventory_receive_fail", "There is nothing to receive."},
    {"ui_mail_inventory_impossible_acquisition", "There is no room for these items."},
    {"ui_mail_inventory_part_acquisition", "Some items did not fit and wait in the mailbox."},
    {"ui_mail_get_complete", "Mailbox"},
    {"ui_mail_all_get_complete", "Every item was received."},
    {"ui_mail_delete_complete_title", "Mailbox"},
    {"ui_mail_delete_complete", "The mail was deleted."},
    {"ui_mail_all_delete_complete", "The mails were deleted."},
    {"ui_mail_remain_time_over_title", "Mailbox"},
    {"ui_mail_remain_time_over", "This mail has expired."},
    {"ui_mail_mail_send", "Send"},
    {"ui_mail_mail_delete", "Delete"},
    {"ui_mail_send_fail", "Write something to send first."},
    {"ui_mail_send_fail_filtering", "The mail holds words that cannot be sent."},
    {"ui_mail_send_complete_title", "Mail"},
    {"ui_mail_send_complete", "The mail was sent."},
    {"ui_mail_mail_send_error_title", "Mail"},
    {"ui_mail_mail_send_error", "The mail could not be sent."},
    {"ui_mail_mail_storage_error_title", "Mail"},
    {"ui_mail_mail_storage_error", "The player's mailbox is full."},
};

// The friend invitation's rows (tools/content/InvitationTierRows.h): gold for each invited player,
// crystals for 5 of them, a character for 10.
std::string InvitationTierRows()
{
    std::string rows;
    for (const invitations::InvitationTier& tier : invitations::kInvitationTiers)
        rows += "  <Vevent Index=\"" + std::to_string(tier.index) + "\" Content=\"" + game::EnumName(tier.reward) +
                "\" Value=\"" + std::to_string(tier.value) + "\" count=\"" + std::to_string(tier.count) + "\"/>\n";
    return rows;
}

// The transfer market's offers that the loopback game server puts in its line-up: two cards of
// the design data's characters (tools/servers/TransferMarketReplies.h).
std::string TransferMarketOfferRows()
{
    return "  <Transfer Trans_ID=\"62\" Trans_CardID=\"10101\" Trans_Price=\"1200\" Trans_Type=\"0\"/>\n"
           "  <Transfer Trans_ID=\"63\" Trans_CardID=\"10102\" Trans_Price=\"2500\" Trans_Type=\"0\"/>\n";
}

// The lobby's top bar (the name's level), the daily reward calendars' lines and rewards, and the
// recall button's notices.
const std::pair<const char*, const char*> kLobbyPeripheryTexts[] = {
    {"ui_friend_rank", "Lv.{0}"},
    {"dailyevent_reward0", "Day {0}: today's reward is yours"},
    {"dailyevent_reward_29", "Every reward of this calendar received"},
    {"dailyevent_reward_Gold", "{0} Gold"},
    {"dailyevent_reward_CRY", "{0} Cry"},
    {"dailyevent_reward_GP", "{0} GP"},
    {"dailyevent_reward_FP", "{0} FP"},
    {"dailyevent_reward_CARD", "{0}"},
    {"ui_returnuser_reward_give", "Welcome back: day {0}"},
    {"ui_ch_recall_notice_rest", "No recall is offered now"},
    {"ui_ch_recall_notice_done", "This recall was used"},
};

// The texts of the match lists and their popups: the league view's reward line and ranking
// button, the ranking popup, the colosseum panel with its reward table and boxes, the match
// result's titles, the opening effect's notices and review prompt, and the match shop entry.
const std::pair<const char*, const char*> kMatchListTexts[] = {
    {"league_reward_gold", "League reward: {0} gold"},
    {"league_reward_stone", "League reward: {0} stones"},
    {"league_reward_card", "League reward: {0}"},
    {"ui_match_ui_ranking_view", "Standings"},
    {"ui_match_state_won", "Won"},
    {"ui_match_state_drawn", "Drawn"},
    {"ui_match_state_lost", "Lost"},
    {"ui_match_state_locked", "Locked"},
    {"ui_match_ui_league", "League"},
    {"ui_match_ui_free", "Free play"},
    {"ui_event_premium_complete_title", "Premium"},
    {"ui_profile_pvp_arena_win", "x{0}"},
    // Days in the short unit the hours and minutes use: one text reads right for one day and for many.
    {"ma_ui_time_day", "{0} d left"},
    {"ma_ui_time_hour", "{0} h left"},
    {"ma_ui_time_min", "{0} min left"},
    {"tx_chapter_100", "Rookie cup"},
    {"tx_chapter_101", "Opening league"},
    {"tx_chapter_102", "Second league"},
    {"tx_chapter_103", "Third league"},
    {"tx_chapter_104", "The final"},
    {"tx_chapter_9002", "Quest"},
    {"tx_chapter_9003", "Boss match"},
    {"tx_chapter_9004", "Event"},
    // The special chapters' explanations, beside their match list.
    {"tx_chapter_explain_9002", "Rewards every day"},
    {"tx_chapter_explain_9003", "Beat the boss team"},
    {"tx_chapter_explain_9004", "This week's event"},
    // The special matches, as the story's, are named after the club each plays (the chapter names
    // the kind of match), so that the match's score box names its opponent.
    {"tx_match_5201", rivals::ClubNameOf(5201)},
    {"tx_match_notice_5201", "Today's quest: win it for its reward. Each day brings its plays anew."},
    {"tx_match_5301", rivals::ClubNameOf(5301)},
    {"tx_match_notice_5301", "Beat the boss team for its event points and its drops."},
    {"tx_match_5401", rivals::ClubNameOf(5401)},
    {"tx_match_notice_5401", "This week's event: a match of its own with its own rewards."},
    {"ui_match_ui_free_description", "Play any match of this chapter as often as you like."},
    {"ui_match_ui_point", "{0} pts"},
    {"ui_match_ui_win", "W {0}"},
    {"ui_match_ui_draw", "D {0}"},
    {"ui_match_ui_lose", "L {0}"},
    {"ui_match_ui_promotion_success", "Promoted!"},
    {"ui_match_ui_promotion_fail", "Not promoted. Try the league again."},
    {"ui_match_ui_challenge_open_title", "Challenge mode"},
    {"ui_match_ui_challenge_open", "The challenge mode is open."},
    {"ui_match_ui_hell_open_title", "Hell mode"},
    {"ui_match_ui_hell_open", "The hell mode is open."},
    {"ui_review_contents", "Enjoying the game? Leave a review."},
    {"ui_detail_tab_story_title", "Story"},
    {"ui_story_info", "Watch this match's story again?"},
    {"ui_profile_arena_title", "Colosseum"},
    {"ui_profile_pvp_arena_title", "Arena"},
    {"ui_pvp_main_title", "Arena"},
    {"ui_arena_order_game", "Round {0}"},
    {"ui_arena_next_challenge_champion_lv", "Champion Lv {0}"},
    {"ui_arena_season_number", "Season {0}"},
    {"ui_arena_season_end_time", "Ends in {0}d {1}h {2}m"},
    {"ui_arena_ranking", "#{0}"},
    {"ui_arena_reward_ranking", "#{0} -"},
    {"ui_arena_ranking_game", "Round {0}"},
    {"ui_arena_ranking_score", "{0} pts"},
    {"ui_arena_reward_gp", "{0} GP"},
    {"ui_arena_reward_title", "Season rewards"},
    {"ui_arena_reward_champion", "Champion's reward"},
    // The reward table's caption before a range of ranks ("Ranks 10%~ 20%").
    {"ui_arena_reward_ranks", "Ranks"},
    {"ui_arena_crystal_reward1", "{0} stones"},
    {"ui_arena_crystal_reward2", "{0} stones"},
    {"ui_arena_crystal_reward_vipstone", "{0} VIP stones"},
    {"ui_arena_reward_standby", "The season's rewards are being counted. Try again later."},
    {"ui_arena_reward_fail", "No season reward this time."},
    {"ui_arena_reset_popup_free", "Reset the colosseum for free?"},
    {"ui_arena_reset_popup_pay", "Reset the colosseum?"},
    {"ui_arena_reset_complete", "The colosseum was reset."},
    {"ui_arena_reset_fail", "The colosseum could not be reset."},
    {"ui_arena_start_fail_title", "Not enough Vorn"},
    {"ui_arena_start_fail", "Not enough Vorn to play. Go to the shop?"},
    {"ui_cashshop_quest_excess", "You cannot hold more than 99."},
    {"ui_cashshop_gold_buy", "Gold"},
    {"ui_cashshop_gold_fail", "Not enough crystals."},
    {"ui_ch_upg_run_fail_buy_title", "Not enough gold"},
    {"ui_ch_upg_run_fail_buy", "Not enough gold. Go to the gold shop?"},
};

// The PvP league's bracket, ranking, arena and result popups: the tiers' names, the rounds, the
// popups' lines.
const std::pair<const char*, const char*> kPvpPopupTexts[] = {
    {"ui_pvp_league_Rank_1", "Bronze"},
    {"ui_pvp_league_Rank_2", "Silver"},
    {"ui_pvp_league_Rank_3", "Gold"},
    {"ui_pvp_league_Rank_4", "Platinum"},
    {"ui_pvp_league_Rank_5", "Diamond"},
    {"ui_pvp_league_Rank_6", "Champions"},
    {"ui_pvp_league_Rank_7", "Galaxy"},
    {"ui_pvp_result_quarterfinal", "Round of {0}"},
    {"ui_pvp_result_semifinal", "Semi-final"},
    {"ui_pvp_result_final", "Final"},
    {"ui_pvp_result_victory", "Winner"},
    // The league result's points: those the league brought and those of its matches.
    {"ui_pvp_result_points", "Points won"},
    {"ui_pvp_result_match_points", "Match points"},
    // The league page's caption of the player's league score.
    {"ui_pvp_league_points", "League points"},
    {"ui_pvp_win_reward", "Your team won {0} matches while you were away"},
    {"ui_pvp_promotion_title", "Promotion"},
    {"ui_pvp_demotion_title", "Demotion"},
    {"ui_pvp_promotion", "Up from {0} to {1}"},
    {"ui_pvp_demotion", "Down from {0} to {1}"},
    {"ui_pvp_promotion_reward0", "Welcome to {0}"},
    {"ui_pvp_arena_successive_zero", "No wins in a row yet"},
    {"ui_pvp_arena_successive", "wins in a row"},
    {"ui_pvp_battleball_charge_cash", "Buy {1} globes for {0} crystals?"},
    {"ui_profile_pvp_arena_gp", "{0} GP"},
    {"ui_profile_pvp_arena_gold", "{0} Gold"},
    {"box_name_item_901", "Stone box"},
    {"box_name_character_1", "Player box"},
    {"box_name_character_2", "Star player box"},
    {"box_name_character_4", "Player box"},
    {"ui_pvp_reward_Rank_1", "Bronze"},
    {"ui_pvp_reward_Rank_2", "Silver"},
    {"ui_pvp_reward_Rank_3", "Gold"},
    {"ui_pvp_reward_Rank_4", "Platinum"},
    {"ui_pvp_reward_Rank_5", "Diamond"},
    {"ui_pvp_reward_Rank_6", "Champions"},
    {"ui_pvp_reward_Rank_7", "Galaxy"},
    {"ui_pvp_reward_day", "Season ends in {0} days"},
    {"ui_pvp_reward_hour", "Season ends in {0} hours"},
    {"ui_pvp_reward_min", "Season ends in {0} minutes"},
    {"ui_pvp_reward_day_open", "Opens in {0} days"},
    {"ui_pvp_reward_hour_open", "Opens in {0} hours"},
    {"ui_pvp_reward_min_open", "Opens in {0} minutes"},
};

// What a win of the PvP league pays at each of its seven tiers (the rewards popup's wins tab, from
// the PvpRewardLink rows' texts), the arena's win-streak bonuses (from the ArenaBonus rows), the
// team affection event's question and answers after a won match (from the TaEvent row) and the
// chain sponsor's mission of wins in a row (from its CMission row).
const std::pair<const char*, const char*> kPvpRewardTexts[] = {
    {"pvp_win_gp_1", "+10 GP"},
    {"pvp_win_gold_1", "100 gold"},
    {"pvp_win_item_1", "1 stone box"},
    {"pvp_win_gp_2", "+20 GP"},
    {"pvp_win_gold_2", "200 gold"},
    {"pvp_win_item_2", "1 stone box"},
    {"pvp_win_gp_3", "+30 GP"},
    {"pvp_win_gold_3", "300 gold"},
    {"pvp_win_item_3", "1 stone box"},
    {"pvp_win_gp_4", "+40 GP"},
    {"pvp_win_gold_4", "400 gold"},
    {"pvp_win_item_4", "2 stone boxes"},
    {"pvp_win_gp_5", "+50 GP"},
    {"pvp_win_gold_5", "500 gold"},
    {"pvp_win_item_5", "2 stone boxes"},
    {"pvp_win_gp_6", "+60 GP"},
    {"pvp_win_gold_6", "600 gold"},
    {"pvp_win_item_6", "3 stone boxes"},
    {"pvp_win_gp_7", "+70 GP"},
    {"pvp_win_gold_7", "700 gold"},
    {"pvp_win_item_7", "3 stone boxes"},
    {"pvp_arena_bonus_1", "A win: +5 GP and 50 gold"},
    {"pvp_arena_bonus_3", "3 wins in a row: +10 GP and 100 gold"},
    {"ta_event_q_1", "The team is in high spirits. What do you tell them?"},
    {"ta_event_a1_1", "Well played, everyone!"},
    {"ta_event_a2_1", "Let's train even harder."},
    {"ta_event_a3_1", "Take a good rest today."},
    {"cms_tt_31", "Winning streak"},
    {"cms_tt_32", "Winning run"},
};

// The special chapters' kinds (chapter_type) the design data has.
enum class SpecialKind
{
    Event = 1,
    Boss = 2,
    Quest = 7,
};

// A special chapter of one kind with its one match, open every day under a schedule kind (the
// calendar's row kind; 0, the plain special matches, is the calendar's "Special" row).
std::string SpecialChapterRow(int id, SpecialKind kind, int match, int scheduleKind)
{
    const std::string schedule = "\" chapter_List_num=\"" + std::to_string(scheduleKind) + "\" chapter_day=\"127";
    return "  <SChapter chapter_id=\"" + std::to_string(id) + "\" chapter_na_id=\"tx_chapter_" + std::to_string(id) +
           "\" chapter_type=\"" + std::to_string(static_cast<int>(kind)) + schedule +
           "\" chapter_explanation=\"tx_chapter_explain_" + std::to_string(id) + "\" chapter_1=\"" +
           std::to_string(match) + "\"/>\n";
}

// The mission rows' titles and descriptions of the missions the story matches have (the match
// information's mission list): a win, a clean sheet (the world's "NOLOSE": a win without a goal
// against), goals in the match and goals over the matches; and the daily sponsor's (its titles by
// sponsor and entry, "ma_tt_" with the sponsor's id times 100 plus the entry's place from 1); and
// the reward box's titles, which a claim's reward (and a mail's item) shows, and a finished
// league's reward.
const std::pair<const char*, const char*> kMissionTexts[] = {
    {"ui_rmatch_reward", "Reward"},
    // A mission row's caption before its progress ("Progress 3/10").
    {"ui_mission_progress", "Progress"},
    {"chapter_win_reward", "League reward"},
    {"mm_na_win", "Win"},
    {"mm_sc_win", "Win the match"},
    {"mm_na_nolose", "Clean sheet"},
    {"mm_sc_nolose", "Win without a goal against"},
    {"mm_na_goal", "Goal feast"},
    {"mm_sc_goal", "Score {0} goals in the match"},
    {"mm_na_goal2", "Goals"},
    {"mm_sc_goal2", "Score {0} goals"},
    {"ui_sp_match_information", "Mission complete"},
    // The notice that slides in over the lobby when a character's chain is completed or a card
    // awakens by its evolution: its headline, its title and the line under it.
    {"ui_chain_allclear_information", "Chain complete"},
    {"ui_chain_allclear_title", "Every link of the chain is done"},
    {"ui_chain_allclear_awakening", "The character awakens"},
    {"ui_ch_evol_awakening_information", "Awakening"},
    {"ui_ch_evol_awakening_title", "The card has evolved"},
    {"ui_ch_evol_awakening", "It awakens with new power"},
    // The chain screens' names of a link's effect, its description and its mission (the link's
    // target filled in), one of each for every effect a link has.
    {"Effect_AFF_Na", "Affection"},
    {"Effect_AFF_De", "A bond of affection with the link's partners"},
    {"mi_chain_sc_AFF", "Win {0} matches with the partners in the team"},
    {"Effect_FRI_Na", "Friendship"},
    {"Effect_FRI_De", "A friendship with the link's partners"},
    {"mi_chain_sc_FRI", "Win {0} matches with the partners in the team"},
    {"Effect_RIV_Na", "Rivalry"},
    {"Effect_RIV_De", "A rivalry with the link's partners"},
    {"mi_chain_sc_RIV", "Win {0} matches with the partners in the team"},
    {"Effect_FOE_Na", "Feud"},
    {"Effect_FOE_De", "A feud with the link's partners"},
    {"mi_chain_sc_FOE", "Win {0} matches with the partners in the team"},
    {"mm_na_getgd", "Gold"},
    {"mm_sc_getgd", "Earn {0} gold"},
    {"mm_na_ccheck", "Check-in"},
    {"mm_sc_ccheck", "Check in at your club"},
    {"ma_tt_2101", "The club's day"},
    {"ma_tt_2102", "Five wins"},
};
static_assert(std::size(kDailySponsorMissions) == 2 && kDailySponsorId == 21,
              "the daily sponsor's titles above name its two entries");

// The daily sponsor's row: its entries (tools/content/SponsorMissionRows.h), the others without a
// mission.
std::string DailySponsorRow()
{
    std::string row = "  <SMission mission_id=\"" + std::to_string(kDailySponsorId) + "\"";
    constexpr size_t kSponsorEntries = 18;
    for (size_t i = 0; i < kSponsorEntries; ++i)
    {
        const std::string n = std::to_string(i + 1);
        if (i >= std::size(kDailySponsorMissions))
        {
            row += " mission_type" + n + "=\"NONE\"";
            continue;
        }
        const SponsorMissionEntry& entry = kDailySponsorMissions[i];
        row += " mission_type" + n + "=\"" + game::EnumName(entry.type) + "\" mission_target" + n + "=\"" +
               std::to_string(entry.target) + "\" mission_reword" + n + "=\"" + game::EnumName(entry.reward) +
               "\" mission_rewordrate" + n + "=\"" + std::to_string(entry.amount) + "\"";
    }
    return row + "/>\n";
}

// The weathers' names, by the text ids of their skill rows.
const std::pair<const char*, const char*> kWeatherTexts[] = {
    {"tx_sk_weather_1", "Heat"}, {"tx_sk_weather_2", "Rain"},  {"tx_sk_weather_3", "Gravity"},
    {"tx_sk_weather_4", "Gale"}, {"tx_sk_weather_5", "Grave"},
};

// The weathers' skills: weather w (1..5) acts as skill 1000000 + w, a weather skill (type 5)
// whose first effect lowers speed by its value (rain: 15). No weather ("none", 1000000) has no
// row, so a match without weather looks nothing up.
std::string WeatherSkillRows()
{
    const char* const values[] = {"10", "15", "12.5", "10", "20"};
    std::string rows;
    for (int w = 1; w <= 5; ++w)
        rows += "  <Skill Sk_ID=\"" + std::to_string(1000000 + w) + "\" Sk_na_id=\"tx_sk_weather_" + std::to_string(w) +
                "\" Sk_effect_type=\"\" Sk_icon=\"weatherCon_" + std::to_string(w) +
                "\" Sk_Type=\"5\" Sk_Max_Level=\"1\" Sk_Target_Section=\"1\" Sk_Effect1=\"61\" Sk_Effect_value1=\"" +
                values[w - 1] + "\"/>\n";
    return rows;
}

// The texts of the card list, the card detail's level rows and stats page, its special and legend
// info and the card manage popup, and the weather names. The character types are named by the
// lower-case names of the type values (phy, bal, int, ...).
const std::pair<const char*, const char*> kCardTexts[] = {
    {"ui_ch_level", "Lv.{0}"},
    {"ui_ch_maxlevel", "Max Lv.{0}"},
    {"ui_ch_nextlevel", "Next {0} EXP"},
    {"ui_ch_title_use", "In use"},
    // The evolution popup: the card's grade beside its name, the gold line and the confirm
    // button's captions.
    {"ui_detail_stats_popup_grade", "Grade {0}"},
    {"ui_detail_stats_popup_consume", "{0} Gold"},
    {"ui_guide_evol_material_fail", "No material"},
    {"ui_lt_arousal_button", "Evolve"},
    {"ui_ch_button_info", "Info"},
    {"ui_ch_array", "Sort by"},
    {"ui_ch_array_good", "Locked"},
    {"ui_ch_array_get", "Newest"},
    {"ui_ch_array_attribute", "Element"},
    {"ui_ch_array_level", "Level"},
    {"ui_ch_array_pow", "POW"},
    {"ui_ch_array_tec", "TEC"},
    {"ui_ch_array_phy", "PHY"},
    {"ui_ch_array_spd", "SPD"},
    {"ui_ch_array_cost", "Cost"},
    {"ui_ch_clover_title", "Clover"},
    {"ui_ch_array_immunweather", "Weather"},
    {"ui_ch_title_info_hidden", "Hidden"},
    {"ui_ch_title_special_title", "Special card"},
    {"ui_ch_title_special_material", "Serves as a material only."},
    {"ui_ch_title_special_sell", "Sells for a good price."},
    {"ui_ch_title_legend_title", "Legend card"},
    {"ui_ch_title_legend_leading", "Leads the team."},
    {"ui_ch_title_legend_performance", "Plays above its stats."},
    {"ui_ch_title_legend_hard", "Hard to come by."},
    {"ui_method_ace_title", "Ace"},
    {"ui_character_type_info_phy", "Physical"},
    {"ui_character_type_info_phy_spec", "Strong in duels"},
    {"ui_character_type_info_bal", "Balanced"},
    {"ui_character_type_info_bal_spec", "Good at everything"},
    {"ui_character_type_info_int", "Tactician"},
    {"ui_character_type_info_int_spec", "Reads the game"},
    {"ui_character_type_info_spd", "Speed"},
    {"ui_character_type_info_spd_spec", "Fast on the ball"},
    {"ui_character_type_info_abi", "Technician"},
    {"ui_character_type_info_abi_spec", "Skilled on the ball"},
    {"ui_character_type_info_atk", "Attacker"},
    {"ui_character_type_info_atk_spec", "Scores goals"},
    {"ui_character_type_info_sup", "Supporter"},
    {"ui_character_type_info_sup_spec", "Sets up the others"},
    {"ui_character_type_info_her", "Heroine"},
    {"ui_character_type_info_her_spec", "Lifts the team"},
    // The names of the weathers a card is immune to, by the weather's number.
    {"sk_na_1100001", "Heat"},
    {"sk_na_1100002", "Rain"},
    {"sk_na_1100003", "Gravity"},
    {"sk_na_1100004", "Wind"},
    {"sk_na_1100005", "Grave"},
};

// The lobby's options popup: the switch titles, the links, the version line, the languages and
// servers by their value names, and the restart notice ("option_setup_server" is the patch
// scene's built-in text).
const std::pair<const char*, const char*> kOptionTexts[] = {
    {"option_bgm", "Music"},
    {"option_effect", "Sound effects"},
    {"option_voice", "Voice"},
    {"option_vibration", "Vibration"},
    {"option_speechbubble", "Speech bubbles"},
    {"option_community", "COMMUNITY"},
    {"option_provision", "TERMS"},
    {"option_version", "Version {0}"},
    {"option_current_server", "Current server"},
    {"option_server_live_ko", "Korea"},
    {"option_server_live_global", "Global"},
    {"option_server_dev_ko", "Korea (dev)"},
    {"option_server_dev_global", "Global (dev)"},
    {"option_server_review", "Review"},
    {"option_server_custom_1", "Custom"},
    {"option_lang_ko", "Korean"},
    {"option_lang_en", "English"},
    {"option_lang_fr", "French"},
    {"option_lang_de", "German"},
    {"option_lang_zh_CN", "Chinese (S)"},
    {"option_lang_zh_TW", "Chinese (T)"},
    {"option_setup_language", "Language"},
    {"option_setup_restart", "The game restarts to apply the change."},
};

// The sponsor screen's logo names.
// The special-match calendar: the renewal time, the kinds' headers and the time texts.
const std::pair<const char*, const char*> kSpecialScheduleTexts[] = {
    {"ui_calendar_renewal_time", "Renews daily at {0:D2}:{1:D2}"},
    {"ui_calendar_0", "Special"},
    {"ui_calendar_1", "Penguin"},
    {"ui_calendar_2", "Day of the week"},
    {"ui_calendar_3", "Rival"},
    {"ui_calendar_4", "Boss"},
    {"ui_calendar_5", "Special material"},
    {"ui_calendar_6", "Event"},
    {"ui_calendar_remain_time", "{0}h {1}m left"},
    // Days as the hours and minutes beside them: one text reads right for one day and for many.
    {"ui_calendar_remain_day", "{0}d left"},
    {"ui_calendar_appearance_hour", "Opens in {0}h {1}m"},
    {"ui_calendar_appearance_day", "Opens in {0}d"},
    {"ui_calendar_appearance_now", "Open now"},
    // The day cells' captions: today's, then the weekday's short name, Sunday first.
    {"ui_calendar_today", "Today"},
    {"ui_calendar_week_0", "Sun"},
    {"ui_calendar_week_1", "Mon"},
    {"ui_calendar_week_2", "Tue"},
    {"ui_calendar_week_3", "Wed"},
    {"ui_calendar_week_4", "Thu"},
    {"ui_calendar_week_5", "Fri"},
    {"ui_calendar_week_6", "Sat"},
};

const std::pair<const char*, const char*> kSponsorTexts[] = {
    {"ui_sp_continuity", "Chain"},
    {"ui_sp_oneday", "Daily"},
};

// The manager selection's captions, its change box and its refusal.
const std::pair<const char*, const char*> kManagerSelectionTexts[] = {
    {"ui_management_select_hint", "Choose a manager card"},
    {"ui_management_select_back", "Back"},
    {"ui_n_sc_select", "Select"},
    {"ui_n_sc_unselect", "Remove"},
    {"ui_n_sc_change", "Change manager"},
    {"ui_n_info_select", "Put this card in the manager slot?"},
    {"ui_n_info_unselect", "Take this card out of the manager slot?"},
    {"ui_ch_button_unselect", "Take out"},
    {"ui_management_equip_error_title", "Manager"},
    {"ui_management_equip_error", "This character already manages another slot."},
};

// Texts the lobby's screens name in code: the team's manager slots (title and kind by position),
// the remaining hold time of a friend's market card and the chain missions' consecutive wins (the
// mission popup's heading is among the mission texts).
const std::pair<const char*, const char*> kLobbyScreenTexts[] = {
    {"ui_management_sponsor_main", "Sponsor"},
    {"ui_management_sponsor_sub", "Second sponsor"},
    {"ui_management_trainer_main", "Trainer"},
    {"ui_management_trainer_sub", "Assistant trainer"},
    {"ui_management_scouter_main", "Scout"},
    {"ui_management_scouter_sub", "Assistant scout"},
    {"ui_management_main_sponsor", "Main"},
    {"ui_management_sub_sponsor", "Sub"},
    {"ui_management_main_trainer", "Main"},
    {"ui_management_sub_trainer", "Sub"},
    {"ui_management_main_scouter", "Main"},
    {"ui_management_sub_scouter", "Sub"},
    {"ui_transfer_hold_clear_day", "Held for {0} more days"},
    {"ui_transfer_hold_clear_hour", "Held for {0} more hours"},
    {"ui_transfer_hold_clear_min", "Held for {0} more min"},
    {"mm_sc_cwin", "Win matches in a row"},
};

// The match screens' texts: the command panel's commands and the acting card's stat, the score
// box's side names for a side without one, the cards' support notice and the match log's fixed
// lines, the fixture's skills, the result's titles, the clear screen's captions, the friend
// request box after a match and the pause menu's side titles.
const std::pair<const char*, const char*> kMatchScreenTexts[] = {
    {"ui_ch_match_breakthrough", "Dribble"},
    {"ui_ch_match_pass", "Pass"},
    {"ui_ch_match_shoot", "Shoot"},
    {"ui_ch_match_steal", "Tackle"},
    {"ui_ch_match_block", "Block"},
    {"ui_ch_match_wait", "Wait"},
    {"ui_ch_match_defense_impossible", "No move"},
    {"ui_battle_side_user", "You"},
    {"ui_battle_side_rival", "Rival"},
    {"ui_ch_active_skill", "Skill"},
    {"ui_ch_stat_attack", "ATK"},
    {"ui_ch_stat_steal", "Tackle"},
    {"ui_battle_supporteffect1", "Support play!"},
    {"ui_battle_supporteffect2", "Team play!"},
    {"log_text_cri", "Critical!"},
    {"log_text_cou", "Counter!"},
    {"log_text_bon", "Element bonus!"},
    {"log_text_sho", "Shot chance!"},
    {"log_text_dan", "Keeper down!"},
    {"tx_sk_7801", "Power drive"},
    {"tx_sk_de_7801", "Raises this player's attack for a while."},
    {"tx_sk_7802", "Captain's call"},
    {"tx_sk_de_7802", "The team's ace lifts the attack of the front line."},
    {"tx_sk_7803", "Rival's fury"},
    {"tx_sk_de_7803", "The rival's ace lifts the attack of its front line."},
    {"ui_result_time", "Time"},
    {"ui_result_mvp", "MVP"},
    {"ui_result_point", "Points"},
    {"ui_result_exp_next", "Next"},
    {"ui_result_gold", "Gold"},
    {"ui_friend_apply", "Send this player a friend request?"},
    {"ui_friend_yes", "Request"},
    {"ui_friend_no", "Not now"},
    {"ui_friend_friendship_gain", "+{0} FP"},
    {"ui_friend_friendship_now", "FP {0}/{1}"},
    {"ui_match_menu_ace_ally", "Your aces"},
    {"ui_match_menu_ace_enemy", "Rival's ace"},
};

// The lobby's small widgets: the buff icons' day count, the gift box with none left, the
// maintenance banner and the partner badge's two relations.
// The club members panel, its member popup and rows, the club history, the club board and the
// character forum.
const std::pair<const char*, const char*> kClubMemberTexts[] = {
    {"ui_club_history_title", "History"},
    {"ui_club_info_intro_title", "Introduction"},
    {"ui_club_info_member_title", "Members"},
    {"ui_club_update_popup_title", "Club"},
    {"ui_club_update_popup_content", "Your club has changed."},
    {"ui_club_create_rank", kClubFoundingLevelText},
    {"ui_club_grade1", "Rookie"},
    {"ui_club_member_point_today", "Today"},
    {"ui_club_member_point_total", "Total"},
    {"ui_club_write_button", "Write"},
    {"ui_club_grade2", "Regular"},
    {"ui_club_grade3", "Veteran"},
    {"ui_club_grade4", "Star"},
    {"ui_club_grade5", "Captain"},
    {"ui_club_grade6", "Legend"},
    {"ui_club_higrade0", "Master"},
    {"ui_club_higrade1", "1st"},
    {"ui_club_higrade2", "2nd"},
    {"ui_club_higrade3", "3rd"},
    {"ui_club_higrade4", "4th"},
    {"ui_club_higrade5", "5th"},
    {"ui_time_day", "{0} d ago"},
    {"ui_time_hour", "{0} h ago"},
    {"ui_time_min", "{0} min ago"},
    {"ui_club_history_join_notice", "{0} joined the club."},
    {"ui_club_history_ban_notice", "{0} was expelled."},
    {"ui_club_history_master_change", "{0} is the new master."},
    {"ui_club_history_out_notice", "{0} left the club."},
    {"ui_club_history_change_notice", "{0} changed the notice."},
    {"ui_club_withdraw_button", "Leave"},
    {"ui_club_dismantle_title", "Dissolve"},
    {"ui_club_noticeboard_title", "Club board"},
    {"ui_club_noticeboard_input", "Write to your club"},
    {"ui_forum_button_characterforum", "Forum"},
    {"ui_forum_input_opinion", "Your opinion"},
    {"ui_forum_list_see", "See more"},
    {"ui_forum_list_none", "No more posts"},
    {"ui_forum_popup_delete", "Delete this post?"},
    {"ui_forum_popup_complete", "Posted."},
    {"ui_forum_error_equal", "You posted this already."},
    {"ui_forum_popup_overlap", "You recommended this post already."},
    {"ui_forum_popup_impossible", "That text cannot be posted."},
    {"ui_forum_popup_recommend", "Recommended."},
    {"ui_forum_popup_blind_title", "Hidden post"},
    {"ui_forum_popup_blind_content", "This post was hidden. Show it?"},
    {"ui_forum_popup_blind_button", "Show"},
    {"ui_mail_close", "Close"},
};

// The club screen: its lists, search, join and cancel boxes, the founding gates, the my-club
// view's check-in and battle, and the buildings' names and skills.
const std::pair<const char*, const char*> kClubScreenTexts[] = {
    {"ui_club_list_title", "Clubs"},
    {"ui_club_create_content3", "No clubs to recommend yet."},
    {"ui_club_join_search_result", "Clubs named {0}"},
    {"ui_club_join_search_result_content", "No club found."},
    {"ui_club_information_popup_input", "Search a club"},
    {"ui_club_information_popup_name_input", "Club name"},
    {"ui_club_join_popup_title", "Join"},
    {"ui_club_join_popup_content", "Join this club?"},
    {"ui_club_join_popup_error", "The club could not be joined: "},
    {"ui_club_join_popup_error3", "You are in a club already, or the club is gone."},
    {"ui_club_join_popup_error4", "The club is full."},
    {"ui_club_join_complete_popup_title", "Welcome"},
    {"ui_club_join_complete_popup_content", "You joined the club."},
    {"ui_club_join_apply_complete_popup_title", "Applied"},
    {"ui_club_join_apply_complete_popup_content", "The club's master will answer your application."},
    {"ui_club_join_apply_fail_title", "Applications"},
    {"ui_club_join_apply_fail_content", "You have no applications."},
    {"ui_club_join_cancel_button", "Cancel"},
    {"ui_club_join_cancel_error", "The application could not be cancelled: "},
    {"ui_club_creation_popup_title", "Found a club"},
    {"ui_club_creation_popup_gold", kClubFoundingGoldText},
    {"ui_club_creation_popup_error2", "Not enough gold."},
    {"ui_club_creation_popup_error5", "Your level is too low to found a club."},
    {"ui_club_creation_popup_error3", "A club of this name exists already."},
    {"ui_club_creation_popup_error4", "You are in a club already."},
    {"ui_club_creation_popup_error6", "Give the club a name."},
    {"ui_club_withdraw_success_title", "Leave"},
    {"ui_club_withdraw_success_content", "You left the club."},
    {"ui_club_withdraw_fail_title", "Leave"},
    {"ui_club_withdraw_fail_mastercontent", "The master cannot leave the club."},
    {"ui_club_attendance_button", "Check in"},
    {"ui_club_war_button", "Club battle"},
    {"ui_club_war_dev_content", "Club battles are coming soon."},
    {"ui_club_build_conference_title", "Meeting room"},
    {"ui_club_build_exercise_title", "Stadium"},
    {"ui_club_build_lodging_title", "Lodging"},
    {"ui_club_build_shop_title", "Shop"},
    {"ui_club_build_restaurant_title", "Restaurant"},
};

// The club screen's tab and button captions, the building popup's captions and skills, and the
// boxes of the check-in, the investment and the buildings' reset.
const std::pair<const char*, const char*> kClubScreenCaptionTexts[] = {
    {"ui_club_jointype_free", "Anyone may join"},
    {"ui_club_jointype_invite", "By approval"},
    {"ui_club_myclub_title", "My club"},
    {"ui_club_chat_button", "Chat"},
    {"ui_club_list_refresh", "Refresh"},
    {"ui_club_create_invite", "You are in no club yet: found one, or join one from the list."},
    {"ui_club_notice_button", "Notice"},
    {"ui_club_invest_point", "Points"},
    {"ui_club_build_need_point", "Cost"},
    {"ui_club_build_levelup_button", "Invest"},
    {"ui_club_build_reset_button", "Reset"},
    {"ui_club_build_conference_function", "Members the club can hold"},
    {"ui_club_build_exercise_function", "Stamina of the club's members"},
    {"ui_club_build_lodging_function", "Experience bonus of the club's members"},
    {"ui_club_build_shop_function", "Discount in the shop"},
    {"ui_club_build_restaurant_function", "Points of the daily check-in"},
    {"ui_club_build_fail_title", "Investment"},
    {"ui_club_build_fail_content", "The club has too few points for this building."},
    {"ui_club_build_max_content", "This building is at its top level."},
    {"ui_club_build_reset_content", "Reset every building to level 1 for 300,000 gold?"},
    {"ui_club_build_reset_fail_title", "Reset"},
    {"ui_club_build_reset_fail_content", "No building is above level 1."},
    {"ui_ch_specialization_reset", "Reset"},
    {"ui_ch_specialization_reset_fail_title", "Reset"},
    {"ui_ch_specialization_reset_fail", "Not enough gold."},
    {"ui_ch_specialization_open", "Specialize"},
    {"ui_cardinfo_skill_lv", "Lv"},
    {"ui_ch_title_active", "Active skill"},
    {"ui_ch_title_passive", "Passive skill"},
    {"ui_talant_cooltime", "Cooldown {0} s"},
    {"ui_club_attendance_content", "You checked in: the club earned its points."},
    {"ui_club_attendance_fail_title", "Check in"},
    {"ui_club_attendance_fail_content", "You have already checked in today."},
    {"ui_forum_error_db_error", "The server could not do that now. Please try again."},
};

// The lobby notice bubble's reminders (the heroine's own words when she is Eve).
const std::pair<const char*, const char*> kNoticeBubbleTexts[] = {
    {"ui_notice_mail", "New mail is waiting for you."},
    {"ui_notice_mail_eve", "Manager, new mail has arrived!"},
    {"ui_notice_friend", "A friend request is waiting."},
    {"ui_notice_friend_eve", "Manager, someone wants to be your friend!"},
};
const std::pair<const char*, const char*> kLobbyBitsTexts[] = {
    {"ui_buffevent_day_title", "{0} Day"},
    {"ui_giftbox_title", "Buy more"},
    {"ui_server_check_schedule", "Maintenance in {0} min"},
    {"ui_friend_friend", "Friend"},
    {"ui_friend_adventurer", "Adventurer"},
    {"ui_friend_requestnotice2", "Friend request"},
    {"ui_friend_requestnotice3", "Your friend request was sent."},
    {"ui_friend_overlap_error", "You are friends already."},
    {"ui_friend_full_error", "Your friend list is full."},
    {"ui_friend_full_list_error", "The player's friend list is full."},
    {"ui_friend_full_apply_error", "The player has too many requests waiting."},
    {"ui_friend_server_error", "The server could not take the request."},
    {"ui_friend_searchnotice2", "Your nickname: {0}"},
    {"ui_friend_searchnotice4", "Search"},
    {"ui_friend_searchnotice5", "No player of this name."},
    {"Fail", "The request failed."},
};

// The content tiles' mode summaries and the all-star rooms: the locked story modes' notices, the
// special count, the colosseum's unranked line, the all-star match button and the room panel's
// titles, instructions, card buttons and join confirmation.
const std::pair<const char*, const char*> kAllStarTexts[] = {
    // The raids of the all-star rooms, one named match each.
    {"tx_match_7101", "All-star raid"},
    {"tx_match_7102", "Champions' raid"},
    {"tx_match_7103", "Legends' raid"},
    {"ui_profile_challenge_title", "Challenge mode"},
    {"ui_match_ui_challenge_shortage", "Reach league 30 of the normal mode to open the challenge mode."},
    {"ui_match_ui_hell_title", "Hell mode"},
    {"ui_match_ui_hell_shortage", "Pass league 75 of the challenge mode to open the hell mode."},
    {"ui_summary_numhole", "{0} open"},
    {"ui_main_ranking_0", "Unranked"},
    {"ui_rmatch_start", "Start"},
    {"ui_rmatch_teamform", "Make a team"},
    {"ui_rmatch_team_maker", "Make a room"},
    {"ui_rmatch_team_enter", "Join the room"},
    {"ui_rmatch_ace_deploy", "Place your ace."},
    {"ui_rmatch_position_deploy", "Choose a card for your position."},
    {"ui_ch_button_select", "Select"},
    {"ui_ch_button_auto_deploy", "Place"},
    {"ui_rmatch_player_select", "Join with this card"},
    {"ui_rmatch_confirm", "Join the room with this card?"},
};

// The lobby's shop: the purchase pages' titles, the crystal bonus, the gold sale and its countdown,
// the match shop's notice, the store's unavailable texts, the guest's purchase question and the
// transfer market menu's season times.
const std::pair<const char*, const char*> kShopMenuTexts[] = {
    {"ui_cashshop_chrono_title", "Crystals"},
    {"ui_cashshop_chrono_add_2", "+{0} bonus"},
    {"ui_cashshop_buy_button", "Buy"},
    {"ui_cashshop_gold_popup", "Buy {0} gold?"},
    {"ui_cashshop_gold_sale", "{0}% off"},
    {"ui_cashshop_gold_sale_period_d", "Sale: {0} days left"},
    {"ui_cashshop_gold_sale_period_h", "Sale: {0} hours left"},
    {"ui_cashshop_gold_sale_period_m", "Sale: {0} min left"},
    {"dailyevent_reward3", "{0} crystals"},
    {"ui_cashshop_quest_main_title", "Match shop"},
    {"ui_cashshop_quest_info_title", "Match shop"},
    {"ui_cashshop_quest_info", "Buy extra plays of a match."},
    {"ui_inapp_break_purchase_title", "Store unavailable"},
    {"ui_inapp_refused_purchase_title", "Purchase not completed"},
    {"ui_inapp_refused_purchase", "The store did not complete the purchase. Nothing was charged."},
    {"ui_inapp_block_purchase_title", "Purchases restricted"},
    {"ui_dovra_select_contents_title", "Guest account"},
    {"login_guest_purchase", "Purchases of a guest account are lost with the device."},
    {"ui_match_ui_continue", "Continue"},
    {"ma_ui_time_renewal_day", "Renews in {0} days"},
    {"ma_ui_time_renewal_hour", "Renews in {0} hours"},
    {"ma_ui_time_renewal_min", "Renews in {0} min"},
};

// The notices of the shop's, the market's, the missions' and the PvP answers: what a purchase or a
// claim did, and why one was refused.
const std::pair<const char*, const char*> kWorldReplyTexts[] = {
    {"ui_cashshop_st_title", "Stamina"},
    {"ui_cashshop_st_popup", "Refill your stamina for 10 crystals?"},
    {"ui_cashshop_st_complete", "Your stamina is full again."},
    {"ui_cashshop_st_fail", "Your stamina is already full."},
    {"ui_cashshop_lp_title", "Vorn"},
    {"ui_cashshop_lp_popup", "Refill your Vorn for 10 crystals?"},
    {"ui_cashshop_lp_complete", "Your Vorn is full again."},
    {"ui_cashshop_lp_fail", "Your Vorn is already full."},
    {"ui_cashshop_inn_title", "Card slots"},
    {"ui_cashshop_inn_popup", "Add 3 card slots for 10 crystals?"},
    {"ui_cashshop_inn_complete", "Card slots added."},
    {"ui_cashshop_inn_fail", "You hold the most card slots already."},
    {"ui_cashshop_inn_max", "At most {0} cards."},
    {"ui_cashshop_friend_title", "Friend slots"},
    {"ui_cashshop_friend_complete", "Friend slots added."},
    {"ui_cashshop_friend_fail", "You hold the most friend slots already."},
    {"ui_cashshop_chrono_shortage", "Not enough crystals. Go to the crystal shop?"},
    {"ui_cashshop_chrono_complete", "Gold bought."},
    {"ui_cashshop_gold_buy_error", "Not enough crystals for this gold."},
    {"ui_cashshop_quest_complete_title", "Match shop"},
    {"ui_cashshop_quest_complete", "Plays bought."},
    {"ui_cashshop_quest_reject", "This offer is not on sale."},
    {"ui_cashshop_quest_content_1", "Buy for {0} crystals?"},
    {"ui_cashshop_quest_content_2", "Buy for {0} gold?"},
    {"ui_pvp_battleball_charge_start", "Globes"},
    {"ui_pvp_battleball_complete", "Your globes are full again."},
    {"ui_pvp_battleball_existence_error", "You still hold globes."},
    {"ui_pvp_battleball_shortage_error", "No globe left to play."},
    {"ui_transfer_gp_shortage_title", "Not enough GP"},
    {"ui_transfer_gp_shortage", "Not enough GP for this player."},
    {"ui_transfer_recruit_fail_title", "Not signed"},
    {"ui_transfer_recruit_fail", "This player cannot be signed."},
    {"ui_transfer_player_recruit_title", "Sign player"},
    {"ui_transfer_player_recruit", "Sign this player for the GP shown?"},
    {"ui_transfer_stone_recruit_title", "Buy stone"},
    {"ui_transfer_stone_recruit", "Buy this stone for the GP shown?"},
    {"ui_transfer_add_slot_title", "More slots"},
    {"ui_transfer_add_slot", "Open one more market slot?"},
    {"ui_transfer_hold_title", "Hold"},
    {"ui_transfer_hold_info1", "Hold this player until the season ends for {0} stones?"},
    {"ui_transfer_hold_result", "Held for {0} stones."},
    {"ui_transfer_holdcancel_title", "Let go"},
    {"ui_transfer_hold_season_end", "The market's season has ended."},
    {"ui_transfer_chronostone_shortage_title", "Not enough stones"},
    {"ui_transfer_chronostone_shortage_slot", "Not enough stones."},
    {"ui_transfer_chronostone_shortage_reset_title", "Not enough gold"},
    {"ui_transfer_chronostone_shortage_reset", "Not enough gold for a refresh."},
    {"ui_transfer_event_shortage_title", "Not enough points"},
    {"ui_transfer_event_shortage", "Not enough event points for this player."},
    {"ui_transfer_event_season_end_title", "Event over"},
    {"ui_transfer_event_season_end", "The event has ended."},
    {"error_0001", "There is no such mission."},
    {"error_0002", "This reward cannot be taken now."},
    {"error_0003", "This mission is not complete yet."},
    {"error_0004", "This reward was taken already."},
    {"error_0007", "There is no such sponsor."},
    {"ui_pvp_reset_error", "The free reset was used today."},
    {"ui_pvp_reset_fail_title", "Not reset"},
    {"ui_pvp_reset_fail", "Not enough stones for a reset."},
};

// The profile popup: its title, level progress, memo, club and chain lines, the history section's
// titles and the play statistics' groups, titles and values.
// The stone management screen's tab captions and stone list sort keys, and the stone and card
// limit boxes.
const std::pair<const char*, const char*> kStoneManageTexts[] = {
    {"ui_item_select_bt_enchant", "Enchant"},
    {"ui_item_combine", "Combine"},
    {"ui_ch_array_enchant", "Enchant level"},
    {"ui_advice_vorn_grade_title", "Grade"},
    {"ui_ch_array_zodiac", "Zodiac"},
    {"ui_item_have_excess", "Too many stones"},
    {"ui_item_have_exc_caution", "Combine or sell stones to make room."},
    {"ui_error_limitover_now", "Now"},
    {"ui_error_limitover_title", "Too many cards"},
    {"ui_error_limitover_warning", "Add card slots, or enhance or sell cards."},
    {"ui_error_limitover_expansion", "Add slots"},
    {"ui_error_limitover_upgrade", "Enhance"},
    {"ui_error_limitover_sell", "Sell"},
    {"ui_error_limitover_max", "You hold the most card slots already."},
};

// The stone enchant popup's captions, lines, boxes and refusals, and the enchant tab's notices.
const std::pair<const char*, const char*> kStoneEnchantTexts[] = {
    {"ui_item_select_enc_cost", "Gold {0} / Cost {1}"},
    {"ui_item_enchant_fail_revision", "Success x{0}"},
    {"ui_item_justenc", "Sure enchant"},
    {"ui_item_select_3_enc_info", "The next enchant may evolve the stone."},
    {"ui_item_select_3_enc_info_unique", "The next enchant adds an option."},
    {"ui_item_select_equip_caution", "Put this stone into the slot?"},
    {"ui_item_select_change_check", "Change the stone"},
    {"ui_item_select_change_caution", "Taking the present stone off costs {0} gold."},
    {"ui_item_select_bt_change", "Change"},
    {"ui_item_select_equip_nope", "Cannot equip"},
    {"ui_main_equip_nope", "The card already carries a stone of this kind."},
    {"ui_main_equip_nope_unique", "A card carries one unique stone at most."},
    {"ui_main_equip_nope_unique_prism", "A unique stone cannot go into the extra slot."},
    {"ui_item_enchant_option_refresh_exception6", "The stone waits for its option choice."},
    {"ui_item_select_equip_info", "Pick a stone for the slot."},
    {"ui_item_select_enc_info", "Pick a stone to enchant."},
};

// The stone combine tab's count notice, notice lines, gold and guide rows, and its box.
// The card stone popup's texts.
const std::pair<const char*, const char*> kCardStonePopupTexts[] = {
    {"ui_item_main_empty", "Empty slot"},
    {"ui_item_select_equip", "Equip this stone"},
    {"ui_item_select_enchg", "Enchant or change"},
    {"ui_item_select_enchg_nope", "Another element: enchant only"},
    {"ui_item_select_sell_info", "Sells for {0} gold"},
    {"ui_item_select_sell_caution", "Sell the stone for {0} gold?"},
    {"ui_n_button_change", "Change"},
    {"ui_item_select_enc_check", "Enchant the slot's stone"},
    {"ui_item_select_enc_caution", "Enchant the slot's stone for its price?"},
    {"ui_item_select_evol_check", "Evolve the stone"},
    {"ui_item_select_evol_caution", "Evolve the stone for {0} gold?"},
    {"ui_item_main_bt_evol", "Evolve"},
    {"ui_main_enc_nope", "Cannot enchant"},
    {"ui_main_enc_nope_info", "The stone is at its top level."},
};

const std::pair<const char*, const char*> kStoneCombineTexts[] = {
    {"ui_item_combine_title", "Combine stones"},
    {"ui_item_combine_number", "Stones {0} / 5"},
    {"ui_item_combine_number_ready", "Stones {0} / 5: ready"},
    {"ui_item_combine_notice_basic", "Pick a main stone, then four stones of its value."},
    {"ui_item_combine_notice_encsum", "Raise the enchant sum for a [{2}]{0}[-] stone of grade {1}."},
    {"ui_item_combine_notice_encsum6", "Raise the enchant sum for a [{2}]{0}[-] unique stone."},
    {"ui_item_combine_notice_rare", "The combine yields a [{2}]{0}[-] stone of grade {1}."},
    {"ui_item_combine_notice_unique", "The combine yields a [{2}]{0}[-] unique stone."},
    {"ui_item_combine_info", "Combine the five stones for {0} gold?"},
    {"ui_item_combine_guide_info_enc1", "Grade {0}: enchant sum {1}"},
    {"ui_item_combine_guide_info_enc2", "Grade {0}: enchant sum {1}"},
    {"ui_item_combine_guide_info_rst1", "A stone of grade {0}"},
    {"ui_item_combine_guide_info_rst2", "A unique stone"},
    {"ui_item_enchant_option_refresh_exception2", "The stone waits for its option choice."},
    {"ui_ch_reg_red", "fire"},
    {"ui_ch_reg_lightning", "electric"},
    {"ui_ch_reg_green", "wind"},
    {"ui_ch_reg_shine", "light"},
    {"ui_ch_reg_darkness", "darkness"},
};

// The option re-grant and choice panels and the guaranteed-enchant popup of the stone enchant popup.
const std::pair<const char*, const char*> kStoneRegrantTexts[] = {
    {"ui_item_enchant_option_refresh_caution1",
     "New options cost {0} dimension stones. You then keep the old or the new set."},
    {"ui_item_enchant_option_refresh_return", "Keeping these returns {0} dimension stones."},
    {"ui_item_enchant_option_refresh_reurnmail", "{0} dimension stones come back by mail."},
    {"ui_cashshop_vipstone_lack_title", "Not enough dimension stones"},
    {"ui_cashshop_vipstone_lack_info", "You do not have the dimension stones for this."},
    {"ui_item_justenc_notenough", "Not enough cards"},
    {"ui_item_justenc_notenough_info", "The cards for the sure enchant are missing."},
    {"ui_item_justenc_level", "Lv {0}"},
};

const std::pair<const char*, const char*> kProfileTexts[] = {
    {"ui_profile_main", "Profile"},
    {"ui_profile_next_rank", "{0} EXP to the next level"},
    {"ui_profile_end_rank", "Highest level reached"},
    {"ui_profile_modify", "Edit"},
    {"ui_profile_memo_basic", "No greeting yet."},
    {"ui_club_profile_none", "No club"},
    {"ui_chain_profile_fail_title", "Chain"},
    {"ui_chain_profile_fail", "There is no chain mission under way."},
    {"history_main_title", "History"},
    {"history_card", "{0} {1} ({2}) joined"},
    {"history_raid", "{0} raid Lv {1} cleared"},
    {"history_smatch", "{0} cleared"},
    {"history_normal", "Normal"},
    {"history_arousal", "Awakened"},
    {"history_finality_arousal", "Final awakening"},
    {"card_rare5", "Rare"},
    {"card_rare6", "Super rare"},
    {"card_rare7", "Legend"},
    {"ui_profile_play_main_title", "Play record"},
    {"ui_profile_economy_main", "Economy"},
    {"ui_profile_normal_main", "General"},
    {"ui_profile_card_main", "Cards"},
    {"ui_profile_player_main", "Interaction"},
    {"ui_profile_gold_title", "Gold earned"},
    {"ui_profile_gold", "{0}"},
    {"ui_profile_honor_title", "GP earned"},
    {"ui_profile_honor", "{0}"},
    {"ui_profile_max_game_title", "Matches"},
    {"ui_profile_max_game", "{0}"},
    {"ui_profile_mission_title", "Missions"},
    {"ui_profile_mission", "{0}"},
    {"ui_profile_day_mission_title", "Daily missions"},
    {"ui_profile_day_mission", "{0}"},
    {"ui_profile_get_title", "Cards"},
    {"ui_profile_get", "{0}"},
    {"ui_profile_manager_title", "Managers"},
    {"ui_profile_manager", "{0}"},
    {"ui_profile_superrare_title", "Super rares"},
    {"ui_profile_superrare", "{0}"},
    {"ui_profile_arena_champion_title", "Champion level"},
    {"ui_profile_arena_champion", "Lv {0}"},
    {"ui_profile_arena_game_title", "Best round"},
    {"ui_profile_arena_game", "{0}"},
    {"ui_profile_arena_score_title", "Best score"},
    {"ui_profile_arena_score", "{0}"},
    {"ui_profile_ranking_title", "Ranking"},
    {"ui_profile_ranking", "#{0}"},
    {"ui_profile_best_grade_title", "Best score"},
    {"ui_profile_best_grade", "{0}"},
    {"ui_profile_tournament_title", "Tournaments"},
    {"ui_profile_tournament", "{0}"},
    {"ui_profile_best_league_title", "Best league"},
    {"ui_profile_pvp_arena_win_title", "Wins"},
    {"ui_profile_pvp_arena_successive_title", "Best streak"},
    {"ui_profile_pvp_arena_successive", "{0}"},
    {"ui_profile_pvp_arena_gold_get", "Gold won"},
    {"ui_profile_pvp_arena_gp_get", "GP won"},
    {"ui_profile_collection_title", "Collection"},
    {"ui_profile_collection", "{0}%"},
};

// The collection book's texts: the reward lines and the book's own collections' names and stories.
const std::pair<const char*, const char*> kCollectionTexts[] = {
    {"ui_collection_reward_gain", "Reward received"},
    {"ui_collection_achieve", "{0} complete: claim the reward"},
    {"ui_collection_advertisement", "Collect all of {0} for {1} crystals"},
    {"col_team_45", "Fire Starters"},
    {"col_story_45", "Two strikers who learned the game on the same street."},
    {"col_team_46", "The Whole Squad"},
    {"col_story_46", "Everyone who ever wore the club's shirt."},
    {"col_team_41", "Kim and Friends"},
    {"col_story_41", "The first names of the first season."},
    {"col_team_42", "Mystery Keepers"},
    {"col_story_42", "A keeper, and one nobody has met yet."},
    {"col_team_43", "Sparks"},
    {"col_story_43", "The electric midfield."},
};

// The captions the screens' builders place on their labels, by screen.
const std::pair<const char*, const char*> kScreenCaptionTexts[] = {
    // The colosseum panel: the ranking's tabs, the next battle's rival, the season's run and score
    // lines and its buttons.
    {"ui_arena_rank_top", "TOP"},
    {"ui_arena_rank_friends", "FRIENDS"},
    {"ui_arena_rank_global", "GLOBAL"},
    {"ui_arena_rival_team", "Rival team"},
    {"ui_arena_run", "Run"},
    {"ui_arena_best_run", "Best run"},
    {"ui_arena_score", "Score"},
    {"ui_arena_best_score", "Best score"},
    {"ui_arena_season_reset", "RESET"},
    {"ui_arena_season_last_reward", "LAST SEASON"},
    {"ui_arena_season_reward", "REWARDS"},
    {"ui_arena_back", "BACK"},
    // The mailbox's title, tabs and buttons; the options popup's title, tabs, switches and buttons.
    {"ui_mail_title", "MAIL"},
    {"ui_mail_tab_inbox", "INBOX"},
    {"ui_mail_tab_write", "WRITE"},
    {"ui_mail_get", "GET"},
    {"ui_mail_get_all", "GET ALL"},
    {"ui_mail_new", "NEW"},
    {"ui_mail_delete_all", "DELETE ALL"},
    {"ui_mail_btn_close", "CLOSE"},
    {"ui_option_title", "OPTIONS"},
    {"ui_option_tab_basic", "BASIC"},
    {"ui_option_tab_language", "LANGUAGE"},
    {"ui_option_tab_server", "SERVER"},
    {"ui_option_on", "ON"},
    {"ui_option_off", "OFF"},
    {"ui_option_close", "CLOSE"},
    {"ui_option_inquiry", "INQUIRY"},
    {"ui_option_account", "ACCOUNT"},
    {"ui_option_movie", "MOVIE"},
    // The collection book: its title, element tabs, a row's story button, evolution mark and reward
    // caption, the stone page's grid captions, the popups' close button.
    {"ui_collection_title", "COLLECTION"},
    {"ui_collection_tab_fire", "FIRE"},
    {"ui_collection_tab_electric", "ELEC"},
    {"ui_collection_tab_wind", "WIND"},
    {"ui_collection_tab_light", "LIGHT"},
    {"ui_collection_tab_dark", "DARK"},
    {"ui_collection_tab_special", "SPECIAL"},
    {"ui_collection_tab_stones", "STONES"},
    {"ui_collection_story", "STORY"},
    {"ui_collection_evolution", "EV"},
    {"ui_collection_get", "GET!"},
    {"ui_collection_common", "COMMON"},
    {"ui_collection_rare", "RARE"},
    {"ui_collection_unique", "UNIQUE"},
    {"ui_collection_close", "X"},
    // The chat: the windows' close buttons, the user popup's buttons and blocked mark, the channel
    // change button, the opacity slider's and the channel number's captions.
    {"ui_chat_close", "X"},
    {"ui_chat_opacity", "Opacity"},
    {"ui_chat_channel_caption", "Ch."},
    {"ui_chat_blocked_mark", "X"},
    {"ui_chat_block", "Block"},
    {"ui_chat_friend_request", "Friend"},
    {"ui_chat_profile", "Profile"},
    {"ui_chat_change_channel", "Change"},
    // The login screen: its two login buttons, the tap prompt, the recommender box's close button.
    {"ui_login_member", "Member login"},
    {"ui_login_guest", "Guest login"},
    {"ui_login_touch_screen", "Touch the screen"},
    {"ui_login_close", "X"},
    // The network retry box: its title and text, the line's three states, its two buttons.
    {"ui_network_retry_title", "Connection problem"},
    {"ui_network_retry_desc", "The game server does not answer. Retry, or restart from the login."},
    {"ui_network_state_bad", "Bad"},
    {"ui_network_state_unstable", "Unstable"},
    {"ui_network_state_good", "Good"},
    {"ui_network_retry", "Retry"},
    {"ui_network_restart", "Restart"},
    // The lobby's periphery: the recall button, the daily rewards' and the returning player's
    // calendars' titles, the full calendar's stamp; a mission row's claim button.
    {"ui_lobby_recall", "Recall"},
    {"ui_daily_title", "Daily rewards"},
    {"ui_daily_quiet_title", "Welcome back"},
    {"ui_daily_complete", "Complete"},
    {"ui_mission_claim", "Claim"},
    // The sponsor popup: its title, its receive-all, free crystals and close buttons.
    {"ui_sponsor_title", "SPONSOR"},
    {"ui_sponsor_receive_all", "ALL"},
    {"ui_sponsor_free_crystals", "FREE"},
    {"ui_sponsor_close", "CLOSE"},
    // The lobby: its menus' and card sub-menu's buttons, the home page's buttons, the pages'
    // titles, the all-star rooms' button and a room row's states, the chat-server-down marker.
    {"ui_lobby_menu_mail", "Mail"},
    {"ui_lobby_menu_shop", "Shop"},
    {"ui_lobby_menu_collection", "Collection"},
    {"ui_lobby_menu_options", "Options"},
    {"ui_lobby_menu_sponsor", "Sponsor"},
    {"ui_lobby_menu_cards", "Cards"},
    {"ui_lobby_menu_club", "Club"},
    {"ui_lobby_menu_friends", "Friends"},
    {"ui_lobby_menu_gacha", "Gacha"},
    {"ui_lobby_menu_chat", "Chat"},
    {"ui_lobby_menu_schedule", "Schedule"},
    {"ui_lobby_menu_market", "Market"},
    {"ui_lobby_cards_formation", "Formation"},
    {"ui_lobby_cards_enchant", "Enchant"},
    {"ui_lobby_cards_evolve", "Evolve"},
    {"ui_lobby_cards_sell", "Sell"},
    {"ui_lobby_cards_stones", "Stones"},
    {"ui_lobby_home_daily", "Daily"},
    {"ui_lobby_home_welcome", "Welcome"},
    {"ui_lobby_home_notices", "Notices"},
    {"ui_lobby_home_events", "Events"},
    {"ui_lobby_home_bind", "Bind"},
    {"ui_lobby_home_starter", "Starter"},
    {"ui_lobby_home_market", "Market"},
    {"ui_lobby_home_bp_market", "BP market"},
    {"ui_lobby_home_league", "League"},
    {"ui_lobby_page_battle", "Battle"},
    {"ui_lobby_page_main", "Main"},
    {"ui_lobby_page_club", "Club"},
    {"ui_lobby_allstar_rooms", "All-Star Rooms"},
    {"ui_lobby_chat_broken", "Chat"},
    {"ui_lobby_room_join", "Join"},
    {"ui_lobby_room_joined", "Joined"},
    {"ui_lobby_room_won", "Won"},
    {"ui_lobby_room_lost", "Lost"},
    {"ui_lobby_room_closed", "Closed"},
    // The lobby's content buttons: each content's name, the level a locked one opens at, and the
    // summaries' captions (the story's best score and missions cleared, the all-star rooms' raid).
    {"ui_menu_content_normal", "NORMAL"},
    {"ui_menu_content_special", "SPECIAL"},
    {"ui_menu_content_colosseum", "COLOSSEUM"},
    {"ui_menu_content_pvp", "PVP"},
    {"ui_menu_content_allstar", "ALLSTAR"},
    {"ui_menu_content_opens_at", "Opens at Lv."},
    {"ui_menu_summary_best", "Best"},
    {"ui_menu_summary_missions", "Missions"},
    {"ui_menu_summary_raid", "Raid!"},
    {"ui_menu_summary_rooms", "Rooms"},
    {"ui_menu_summary_leagues", "Leagues"},
    {"ui_menu_mode_normal", "Normal"},
    {"ui_menu_mode_challenge", "Challenge"},
    {"ui_menu_mode_hell", "Hell"},
    // The match info: each mode's title and each special kind's, the go and claim buttons, the
    // modes' value captions, the drops, the story and home buttons, the opponent's ace; the team
    // view's panels, toggles, capacity, card level and start and back buttons.
    {"ui_matchinfo_title_story", "Story"},
    {"ui_matchinfo_title_special", "Special"},
    {"ui_matchinfo_title_colosseum", "Colosseum"},
    {"ui_matchinfo_title_league", "League"},
    {"ui_matchinfo_title_arena", "Arena"},
    {"ui_matchinfo_title_hell", "Hell"},
    {"ui_matchinfo_special_daily", "Daily"},
    {"ui_matchinfo_special_event", "Event"},
    {"ui_matchinfo_special_boss", "Boss"},
    {"ui_matchinfo_special_rival", "Rival"},
    {"ui_matchinfo_special_limited", "Limited"},
    {"ui_matchinfo_special_training", "Training"},
    {"ui_matchinfo_special_special", "Special"},
    {"ui_matchinfo_special_quest", "Quest"},
    {"ui_matchinfo_battle", "Battle"},
    {"ui_matchinfo_claim_all", "Claim all"},
    {"ui_matchinfo_battle_points", "Battle points"},
    {"ui_matchinfo_points", "Points"},
    {"ui_matchinfo_globes", "Globes"},
    {"ui_matchinfo_win_streak", "Win streak"},
    {"ui_matchinfo_drops", "Drops"},
    {"ui_matchinfo_story", "Story"},
    {"ui_matchinfo_home", "Home"},
    {"ui_matchinfo_back", "Back"},
    {"ui_matchinfo_opponent_ace", "Opponent's ace"},
    {"ui_matchinfo_lv", "Lv."},
    {"ui_matchinfo_capacity", "Power"},
    {"ui_matchinfo_start", "Start"},
    {"ui_matchinfo_ace", "Ace"},
    {"ui_matchinfo_support", "Support"},
    {"ui_matchinfo_my_team", "My team"},
    {"ui_matchinfo_rival", "Rival"},
    // The arena and league screen: the reward popup's tabs, notice and collect button, a match
    // row's result, the versus mark, the ranking's tabs and the screen's and popups' buttons.
    {"ui_pvp_reward_tab_wins", "Wins"},
    {"ui_pvp_reward_tab_promotion", "Promotion"},
    {"ui_pvp_reward_tab_season", "Season"},
    {"ui_pvp_reward_not_preseason", "Not in the pre-season"},
    {"ui_pvp_reward_collect", "Collect"},
    {"ui_pvp_arena_win", "WIN"},
    {"ui_pvp_arena_lose", "LOSE"},
    {"ui_pvp_vs", "VS"},
    {"ui_pvp_rank_global", "Global"},
    {"ui_pvp_rank_top", "Top"},
    {"ui_pvp_again", "Again"},
    {"ui_pvp_battle", "Battle"},
    {"ui_pvp_ranking", "Ranking"},
    {"ui_pvp_rewards", "Rewards"},
    {"ui_pvp_refresh", "Refresh"},
    {"ui_pvp_streak", "Streak"},
    // The match's menu buttons, its pause popup's, the result's next button and the lost match's
    // box: its hint and its don't-show-again box.
    {"ui_battle_menu_guide", "Guide"},
    {"ui_battle_menu_team", "Team"},
    {"ui_battle_menu_chat", "Chat"},
    // The present-situation popup's rows: the cards to act next, the skills still charging.
    {"ui_battle_situation_next", "Next to act"},
    {"ui_battle_situation_cooltime", "Skills charging"},
    {"ui_battle_pause_resume", "Resume"},
    {"ui_battle_pause_give_up", "Give up"},
    {"ui_battle_result_next", "Next"},
    {"ui_battle_lose_dont_show", "Don't show again"},
    {"ui_battle_lose_hint", "Enchant and train your cards to grow stronger."},
    // The friend screen: a row's buttons and notes, the invitation page, the title, the tabs, the
    // friends' count, the partner choice and the search button.
    {"ui_friend_delete", "DELETE"},
    {"ui_friend_accept", "ACCEPT"},
    {"ui_friend_reject", "REJECT"},
    {"ui_friend_add", "ADD"},
    {"ui_friend_sent", "SENT"},
    {"ui_friend_select", "SELECT"},
    {"ui_friend_invite_got", "GOT"},
    {"ui_friend_invite_title", "INVITE FRIENDS"},
    {"ui_friend_invite_kakao", "INVITE BY KAKAOTALK"},
    {"ui_friend_invite", "INVITE"},
    {"ui_friend_title", "FRIENDS"},
    {"ui_friend_tab_friends", "FRIENDS"},
    {"ui_friend_tab_requests", "REQUESTS"},
    {"ui_friend_tab_search", "SEARCH"},
    {"ui_friend_tab_invite", "INVITE"},
    {"ui_friend_count", "FRIENDS"},
    {"ui_friend_choose_partner", "CHOOSE A PARTNER"},
    {"ui_friend_search", "SEARCH"},
    // The transfer market's rows: the level's caption, the time left, a locked, empty or sold-out
    // place and the event tab without an event.
    {"ui_market_lv", "Lv"},
    {"ui_market_left", "Left"},
    {"ui_market_locked", "Locked"},
    {"ui_market_empty", "Empty"},
    {"ui_market_sold_out", "Sold out"},
    {"ui_market_no_event", "No event is open"},
    // The clear screen: its home button, the team's experience and the gains' captions.
    {"ui_clear_home", "Home"},
    {"ui_clear_team_exp", "Team EXP"},
    {"ui_clear_exp_gained", "EXP gained"},
    {"ui_clear_lv", "Lv"},
    {"ui_clear_gold_gained", "Gold gained"},
    {"ui_clear_rewards", "Rewards"},
    // The rank-up popup over the clear screen: its title before the new level and its rows' limits.
    {"ui_rankup_title", "Level up!  Lv"},
    {"ui_rankup_stamina", "Max stamina"},
    {"ui_rankup_friend", "Max friends"},
    {"ui_rankup_cost", "Max cost"},
    {"ui_rankup_bp", "Max BP"},
    // The stone enchant popup: the kept and the new option sets, the refund notice, the choice's
    // question and the team cards' note.
    {"ui_vstone_enchant_kept_options", "Kept options"},
    {"ui_vstone_enchant_half_back", "Half the price comes back"},
    {"ui_vstone_enchant_new_options", "New options"},
    {"ui_vstone_enchant_which_options", "Which options does the stone keep?"},
    {"ui_vstone_enchant_team_cards", "Cards in a team are never used up."},
    // The formation page's caption before the team's cost.
    {"ui_formation_cost", "Cost"},
    // The gacha's card list and help buttons.
    {"ui_gacha_card_list", "Card list"},
    {"ui_gacha_help", "Help"},
    // A package box's sets and the buys left.
    {"ui_package_sets", "Sets"},
    {"ui_package_buys_left", "Buys left"},
    // A product card's captions: what its dimension-stone count counts and what its buff doubles
    // (by buff type: 1 experience, 2 gold); the monthly box's package under its picture.
    {"ui_package_dimension_stones", "stones"},
    {"ui_package_buff_1", "EXP"},
    {"ui_package_buff_2", "Gold"},
    {"ui_package_superb", "Superb package"},
    {"ui_package_legend", "Legend package"},
    // The stone management's sale notice and buttons and its combine button.
    {"ui_vstone_sell_notice", "Pick the stones to sell."},
    {"ui_vstone_sell_clear", "Clear"},
    {"ui_vstone_sell", "Sell"},
    {"ui_vstone_combine", "Combine"},
    // The stone popups' buttons: the option re-grant, its choice and confirmation, the kept set's pick.
    {"ui_vstone_regrant", "Re-grant"},
    {"ui_vstone_choose", "Choose"},
    {"ui_vstone_keep_these", "Keep these"},
    {"ui_vstone_confirm", "Confirm"},
    // The card popup's list, stat info and forum buttons.
    {"ui_cardinfo_list", "List"},
    {"ui_cardinfo_stat_info", "Stat info"},
    {"ui_cardinfo_forum", "Forum"},
    // The card detail's tabs, its stone page's buttons, its prism, voice, affection and skin buttons.
    {"ui_cardinfo_tab_stats", "Stats"},
    {"ui_cardinfo_tab_skills", "Skills"},
    {"ui_cardinfo_tab_stones", "Stones"},
    {"ui_cardinfo_tab_story", "Story"},
    {"ui_cardinfo_stone_collection", "Collection"},
    {"ui_cardinfo_stone_info", "Stone info"},
    {"ui_cardinfo_prism_info", "Prism info"},
    {"ui_cardinfo_voice", "Voice"},
    {"ui_cardinfo_affection", "Affection"},
    {"ui_cardinfo_skins", "Skins"},
    {"ui_cardinfo_no_ace", "No ace skill"},
    // The skin list when the card has no skin.
    {"ui_skin_none", "No skin"},
    {"ui_skin_tab_basic", "Skins"},
    {"ui_skin_tab_special", "Special skins"},
    // The character chain popup's start button, before the chain and while it is under way.
    {"ui_chain_start", "Start"},
    {"ui_chain_doing", "Under way"},
    // The lost match's title.
    {"ui_match_lost_title", "Match lost"},
    // A card's stats as the card popup, the card manage popup and the match's card info name them.
    {"ui_stat_pow", "POW"},
    {"ui_stat_tec", "TEC"},
    {"ui_stat_phy", "PHY"},
    {"ui_stat_spd", "SPD"},
    {"ui_stat_attack", "Attack"},
    {"ui_stat_steal", "Steal"},
    {"ui_stat_pass", "Pass"},
    {"ui_stat_speed", "Speed"},
    {"ui_stat_critical", "Critical"},
    {"ui_stat_crit_damage", "Crit. damage"},
    {"ui_stat_defence", "Defence"},
    {"ui_stat_hit_points", "Hit points"},
    {"ui_stat_hp", "HP"},
    {"ui_stat_reflexes", "Reflexes"},
    {"ui_stat_recovery", "Recovery"},
    {"ui_stat_counter_res", "Counter res."},
    {"ui_stat_counter_resist", "Counter resist"},
    {"ui_stat_crit_resist", "Crit. resist"},
    {"ui_stat_damage_cut", "Damage cut"},
    {"ui_stat_penetration", "Penetration"},
    {"ui_stat_armour_break", "Armour break"},
    // The match's card info: the caption of the count of effects acting on the card.
    {"ui_battle_buff_count", "Effects"},
    // The gacha page: its two tabs, the draw buttons' titles, a ball's GP, a new card's badge and
    // the tap prompt of the draw.
    {"ui_gacha_tab_rare", "RARE"},
    {"ui_gacha_tab_friend", "FRIEND"},
    {"ui_gacha_draw_1", "1 draw"},
    {"ui_gacha_draw_10", "10 draws"},
    {"ui_gacha_draw_ticket", "Ticket draw"},
    {"ui_gacha_draw_mileage", "Mileage draw"},
    {"ui_gacha_draw_friend", "Friend draw"},
    {"ui_gacha_gp_gain", "GP +6"},
    {"ui_gacha_new", "NEW"},
    {"ui_gacha_touch", "TOUCH"},
    // The lobby's match reward popup: each chapter kind's and story mode's label, a reward card's
    // new, manager and clover marks.
    {"ui_match_reward_kind_nothing", "NOTHING"},
    {"ui_match_reward_kind_free", "FREE"},
    {"ui_match_reward_kind_special", "SPECIAL"},
    {"ui_match_reward_kind_allstar", "ALLSTAR"},
    {"ui_match_reward_kind_colosseum", "COLOSSEUM"},
    {"ui_match_reward_kind_league", "LEAGUE"},
    {"ui_match_reward_kind_arena", "ARENA"},
    {"ui_match_reward_mode_normal", "NORMAL"},
    {"ui_match_reward_mode_challenge", "CHALLENGE"},
    {"ui_match_reward_mode_hell", "HELL"},
    {"ui_match_reward_new", "New"},
    {"ui_match_reward_manager", "Manager"},
    {"ui_match_reward_clover", "Clover"},
    // The match's HUD buttons and its result's words.
    {"ui_battle_hud_menu", "Menu"},
    {"ui_battle_hud_auto", "Auto"},
    {"ui_battle_hud_vorns", "Vorns"},
    {"ui_battle_cardinfo_cost", "Cost"},
    {"ui_battle_cardinfo_weather", "Weather"},
    {"ui_battle_result_win", "Win"},
    {"ui_battle_result_draw", "Draw"},
    {"ui_battle_result_lose", "Lose"},
    {"ui_battle_result_mvp", "MVP"},
    // The story's caption log's close button and its menu's buttons.
    {"ui_story_log_close", "Close"},
    {"ui_story_menu_log", "Log"},
    {"ui_story_menu_skip", "Skip"},
    {"ui_story_menu_next", "Next"},
    // The profile popup's close button, its chain missions' go button and the line before it.
    {"ui_profile_close", "X"},
    {"ui_profile_chain_go", "Go"},
    {"ui_profile_chain_title", "Chain mission"},
    {"ui_profile_chain_none", "No chain mission"},
    // The shop's sub-menu buttons and its pages' back button; the special calendar's back button.
    {"ui_shop_menu_stones", "Crystals"},
    {"ui_shop_menu_gold", "Gold"},
    {"ui_shop_menu_match", "Match"},
    {"ui_shop_menu_stamina", "Stamina"},
    {"ui_shop_menu_bp", "BP"},
    {"ui_shop_menu_cards", "Cards"},
    {"ui_shop_menu_vip", "VIP"},
    {"ui_shop_menu_skins", "Skins"},
    {"ui_shop_menu_friends", "Friends"},
    {"ui_shop_back", "Back"},
    {"ui_club_back", "Back"},
    {"ui_friend_back", "Back"},
    {"ui_collection_back", "Back"},
    {"ui_schedule_back", "Back"},
    // The transfer market's buttons and tabs, and its menu popup's boxes.
    {"ui_market_buy", "Buy"},
    {"ui_market_hold", "Hold"},
    {"ui_market_release", "Release"},
    {"ui_market_gp_scout", "GP scout"},
    {"ui_market_event_scout", "Event scout"},
    {"ui_market_close", "X"},
    {"ui_market_refresh", "Refresh"},
    {"ui_market_refresh_free", "Free"},
    {"ui_market_go", "Go"},
    // The lists' filter for every element, the formation page's commands, the stone management's
    // tabs and the stone popup's sort options.
    {"ui_filter_all", "All"},
    {"ui_formation_auto", "Auto"},
    {"ui_formation_ace", "Ace"},
    {"ui_formation_main_team", "Main team"},
    {"ui_vstone_tab_sell", "Sell"},
    {"ui_vstone_tab_combine", "Combine"},
    {"ui_vstone_sort_element", "Element"},
    {"ui_vstone_sort_grade", "Grade"},
    // The invitation page's friend box, a sponsor logo without a sponsor, the league ranking's
    // close button and the player's place on it, a reward box's new card, the league's entry
    // notice and its team button.
    {"ui_friend_invite_list", "FRIENDS TO INVITE"},
    {"ui_sponsor_none", "No sponsor"},
    {"ui_league_ranking_close", "X"},
    {"ui_league_ranking_place", "Your place"},
    {"ui_reward_new", "NEW"},
    // What a story chapter row's double-reward mark says after its badge.
    {"ui_chapter_double", "x2"},
    {"ui_pvp_enter_notice_desc", "The league needs a full team of 11 cards.\\nSet up your league team now?"},
    {"ui_pvp_enter_notice_team", "Team"},
};

// The book's fire collections: a small one with a crystal reward, led by a card with an evolved
// form, before the two above, and one of fifteen characters (two pages) without a reward after them.
std::string CollectionBookRows()
{
    std::string rows = "  <Collection Col_ID=\"45\" Col_order=\"0\" Col_Color=\"fire\" Col_Team_Id=\"col_team_45\" "
                       "Col_Team_Story=\"col_story_45\" Col_Reword=\"CRY\" Col_Rewordrate=\"50\" "
                       "Col_Player1_N=\"10101\" Col_Player1_E=\"10102\" Col_Player2_N=\"10201\" "
                       "Col_Player2_E=\"10201\"/>\n";
    std::string squad = "  <Collection Col_ID=\"46\" Col_order=\"4\" Col_Color=\"fire\" Col_Team_Id=\"col_team_46\" "
                        "Col_Team_Story=\"col_story_46\"";
    std::vector<int32_t> members = {10101, 10102, 10201, 10301};
    for (int32_t i = 0; i < matchfixture::kCardCount; ++i)
        members.push_back(matchfixture::kHeldFirstId + i);
    for (size_t i = 0; i < members.size(); ++i)
    {
        const std::string n = std::to_string(i + 1);
        const std::string id = std::to_string(members[i]);
        squad += " Col_Player" + n + "_N=\"" + id + "\" Col_Player" + n + "_E=\"" + id + "\"";
    }
    return rows + squad + "/>\n";
}

template <std::size_t N> std::string TextRows(const char* row, const std::pair<const char*, const char*> (&texts)[N])
{
    std::string rows;
    for (const auto& [id, text] : texts)
        rows += std::string("  <") + row + " " + TextColumns(id, text) + "/>\n";
    return rows;
}

// The names and descriptions of the held characters' passive skills (matchfixture::kPassiveSkills).
std::string PassiveSkillTexts()
{
    std::string rows;
    for (const matchfixture::PassiveSkill& skill : matchfixture::kPassiveSkills)
        rows += "  <Text " + TextColumns(skill.nameId, skill.name) + "/>\n  <Text " +
                TextColumns(skill.descriptionId, skill.description) + "/>\n";
    return rows;
}

// A name for a character the tables name no text for, made from its id, so every card of the
// design data shows a name: two syllables and a third for longer ids' variety.
std::string MadeCharacterName(int id)
{
    static const char* const kFirst[] = {"Ka", "Mi", "To", "Ren", "Sa", "Yu", "Ha", "No", "Ri", "Ta", "Ko", "Ai"};
    static const char* const kSecond[] = {"ri", "ko", "ta", "na", "ki", "to", "ya", "mi", "ra", "su", "ne", "o"};
    const unsigned n = static_cast<unsigned>(id);
    return std::string(kFirst[n % 12]) + kSecond[(n / 12) % 12] + ((n / 144) % 2 == 0 ? "" : "n");
}

// Every player's card shows what it costs in a team: a character row without a cost (a manager's
// has none to show) gets its rarity's, two above its stars.
void CostEveryPlayer(std::vector<DesignTable>& tables)
{
    const auto characters =
        std::find_if(tables.begin(), tables.end(), [](const DesignTable& t) { return t.table == eDB::CHARACTER; });
    if (characters == tables.end())
        return;
    std::string& rows = characters->xml;
    const auto column = [&rows](size_t from, size_t to, const std::string& name) {
        const size_t at = rows.find(" " + name + "=\"", from);
        if (at == std::string::npos || at > to)
            return std::optional<std::string>();
        const size_t value = at + name.size() + 3;
        return std::optional<std::string>(rows.substr(value, rows.find('"', value) - value));
    };
    const std::string head = "<Character ";
    for (size_t at = rows.find(head); at != std::string::npos; at = rows.find(head, at + head.size()))
    {
        const size_t end = rows.find("/>", at);
        if (end == std::string::npos)
            break;
        const std::optional<std::string> stars = column(at, end, "Ch_Value");
        const std::optional<std::string> position = column(at, end, "Ch_Position");
        if (column(at, end, "Ch_Cost") || !stars || stars->empty() ||
            stars->find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (position && !position->empty() && position->find_first_not_of("0123456789") == std::string::npos &&
            game::eChPositionExt::IsManager(static_cast<game::eChPosition>(std::stoi(*position))))
            continue;
        rows.insert(end, " Ch_Cost=\"" + std::to_string(std::stoi(*stars) + 2) + "\"");
    }
}

// Every character row gets a name and a story on its card detail: the character-name table gains
// a made name for each name id it lacks, and a row without a story id the id "tx_ch_story_<id>"
// with a line of its own.
void NameEveryCharacter(std::vector<DesignTable>& tables)
{
    auto find = [&tables](eDB table) {
        return std::find_if(tables.begin(), tables.end(), [table](const DesignTable& t) { return t.table == table; });
    };
    const auto characters = find(eDB::CHARACTER);
    const auto names = find(eDB::TEXTCHARACTER);
    if (characters == tables.end() || names == tables.end())
        return;
    const std::string prefix = "Ch_Name_ID=\"tx_ch_";
    std::string added;
    const auto has = [&](const std::string& key) {
        return names->xml.find("\"" + key + "\"") != std::string::npos ||
               added.find("\"" + key + "\"") != std::string::npos;
    };
    std::string& rows = characters->xml;
    for (size_t at = rows.find(prefix); at != std::string::npos; at = rows.find(prefix, at + prefix.size()))
    {
        const size_t digits = at + prefix.size();
        const size_t close = rows.find('"', digits);
        const std::string id = rows.substr(digits, close - digits);
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string name = "tx_ch_" + id;
        if (!has(name))
            added += "  <TextCharacter " + TextColumns(name, MadeCharacterName(std::stoi(id))) + "/>\n";
        const size_t rowEnd = rows.find("/>", at);
        if (rows.find("Ch_Story=", rows.rfind('<', at)) < rowEnd)
            continue;
        const std::string story = "tx_ch_story_" + id;
        rows.insert(close + 1, " Ch_Story=\"" + story + "\"");
        if (!has(story))
            added += "  <TextCharacter " + TextColumns(story, "Came up through the club's youth team.") + "/>\n";
    }
    names->xml.insert(names->xml.rfind("</TextCharacters>"), added);
}

std::vector<DesignTable> MakeTables()
{
    std::vector<DesignTable> t = {
        {eDB::PROHIBIT, Table("Prohibits", "  <Prohibit Prohibit_ID=\"1\" Prohibit_Word=\"foul\" Prohibit_sort=\"1\"/>\n"
                                           "  <Prohibit Prohibit_ID=\"2\" Prohibit_Word=\"cheat\" Prohibit_sort=\"2\"/>\n")},
        {eDB::POSITION,
         Table("Positions", "  <Position position=\"ST\" positionH=\"FW\" positionW=\"1\" ATK=\"0.5\"/>\n"
                            "  <Position position=\"CM\" positionH=\"MF\" positionW=\"2\" ATK=\"0.3\"/>\n")},
        // Rarity (Ch_Value) 5, 6, 4 and 3; two fire cards; all pictured in the first season's
        // thumbnail atlas; the six-star appeared in the second season (the one-year box's card
        // list names it there), the others in the first.
        {eDB::CHARACTER,
         Table("Characters",
               CharacterRowHead(10101) + " Ch_Value=\"5\" Ch_Element=\"1\" Ch_Position=\"1\" Ch_PositionM=\"ST\" Ch_Season=\"1\" Ch_Appear=\"1\"" +
                   chainrows::ChainIdColumn(10101) + "/>\n" +
                   CharacterRowHead(10102) + " Ch_Value=\"6\" Ch_Element=\"1\" Ch_Position=\"4\" Ch_Season=\"1\" Ch_Appear=\"2\"/>\n" +
                   CharacterRowHead(10201) + " Ch_Value=\"4\" Ch_Element=\"2\" Ch_Position=\"2\" Ch_PositionM=\"CM\" Ch_Season=\"1\" Ch_Appear=\"1\"" +
                   chainrows::ChainIdColumn(10201) + "/>\n" +
                   CharacterRowHead(10301) + " Ch_Value=\"3\" Ch_Element=\"3\" Ch_Position=\"3\" Ch_Season=\"1\" Ch_Appear=\"1\"/>\n" +
                   TutorialCharacterRows() + EventMatchCharacterRow() + matchfixture::CharacterRows() +
                   rivals::CharacterRows() + EvolutionCharacterRows() + ManagerCharacterRows() + RecallCharacterRows() +
                   GuideExampleCharacterRows() + PlaceholderCharacterRow())},
        {eDB::SKILL, Table("Skills", "  <Skill Sk_ID=\"77\" Sk_na_id=\"tx_sk_77\" Sk_de_id=\"tx_sk_de_77\" "
                                     "Sk_effect_type=\"\" Sk_icon=\"icon_77\"/>\n"
                                     "  <Skill Sk_ID=\"78\" Sk_na_id=\"tx_sk_78\" Sk_de_id=\"tx_sk_de_78\" "
                                     "Sk_effect_type=\"\" Sk_icon=\"icon_78\"/>\n" +
                                         matchfixture::SkillRows() + WeatherSkillRows() + TrainerTalentRows())},
        {eDB::TEXT, Table("Texts", "  <Text " + TextColumns("tx_hello", "hello") + "/>\n" +
                                       StoryMatchNameRows() + AchievementTexts() + TextRows("Text", kLoginTexts) +
                                       TextRows("Text", kTutorialTexts) + TextRows("Text", kTutorialCourseTexts) + TriggerTutorialTexts() +
                                       TextRows("Text", kEventMatchTutorialTexts) +
                                       TextRows("Text", kCourseTutorialTexts) +
                                       TextRows("Text", kCardGrowthTexts) + TextRows("Text", kCardScreenTexts) +
                                       TextRows("Text", kCardStoneTexts) +
                                       TextRows("Text", kMatchListTexts) + TextRows("Text", kMissionTexts) +
                                       TextRows("Text", kWeatherTexts) +
                                       TextRows("Text", kCardTexts) + TextRows("Text", kLobbyPeripheryTexts) +
                                       TextRows("Text", kOptionTexts) + TextRows("Text", kSponsorTexts) +
                                       TextRows("Text", kVipStoreTexts) + TextRows("Text", kRecallTexts) + TextRows("Text", kPackageTexts) + OneYearCardCountText() + TextRows("Text", kSkinStoreTexts) +
                                       TextRows("Text", kManagerSelectionTexts) + TextRows("Text", kLobbyScreenTexts) +
                                       TextRows("Text", kMatchScreenTexts) + PassiveSkillTexts() + TextRows("Text", kLobbyBitsTexts) + TextRows("Text", kNoticeBubbleTexts) +
                                       TextRows("Text", kPvpPopupTexts) + TextRows("Text", kPvpRewardTexts) + TextRows("Text", kChatTexts) +
                                       TextRows("Text", kMailTexts) + TextRows("Text", kSpecialScheduleTexts) +
                                       TextRows("Text", kProfileTexts) + TextRows("Text", kCollectionTexts) + TextRows("Text", kClubMemberTexts) + TextRows("Text", kClubScreenTexts) +
                                       TextRows("Text", kClubScreenCaptionTexts) +
                                       TextRows("Text", kAllStarTexts) + TextRows("Text", kShopMenuTexts) +
                                       TextRows("Text", kWorldReplyTexts) +
                                       TextRows("Text", kStoneManageTexts) +
                                       TextRows("Text", kStoneEnchantTexts) +
                                       TextRows("Text", kStoneCombineTexts) +
                                       TextRows("Text", kCardStonePopupTexts) +
                                       TextRows("Text", kStoneRegrantTexts) +
                                       TextRows("Text", kScreenCaptionTexts))},
        {eDB::TEXTCHARACTER, Table("TextCharacters", "  <TextCharacter " + TextColumns("tx_ch_10101", "Kim") + "/>\n" +
                                                          "  <TextCharacter " +
                                                          TextColumns("tx_ch_" + std::to_string(kPlaceholderCharacter), "???") +
                                                          "/>\n" +
                                                          "  <TextCharacter " +
                                                          TextColumns("tx_ch_" + std::to_string(kChainSponsorManager), "Marlow") +
                                                          "/>\n" +
                                                          TextRows("TextCharacter", kTutorialNames) +
                                                          TextRows("TextCharacter", kEventMatchNames) +
                                                          TextRows("TextCharacter", kLeagueRewardNames) +
                                                          TextRows("TextCharacter", kGuideExampleNames) +
                                                          TextRows("TextCharacter", kMatchFixtureNames) + RivalNameRows())},
        // The story's chapters (tools/content/StoryChapterRows.h).
        {eDB::CHAPTER, Table("Chapters", storychapters::ChapterXmlRows())},
        // Special chapters: a quest (9002), a boss (9003) and an event (9004) chapter of one match
        // each, listed when the server sends their matches, and the calendar's rows of their
        // kinds (the quest's the plain "Special" row), open every day: the first chapter of a row
        // is the one whose match and ace its days show.
        {eDB::SCHAPTER,
         Table("SChapters", SpecialChapterRow(9002, SpecialKind::Quest, 5201, 0) +
                                SpecialChapterRow(9003, SpecialKind::Boss, 5301, 4) +
                                SpecialChapterRow(9004, SpecialKind::Event, 5401, 6))},
        {eDB::HCHAPTER, Table("HChapters", "  <HChapter chapter_id=\"201\" chapter_explanation=\"\"/>\n")},
        {eDB::H2CHAPTER, Table("H2Chapters", "  <H2Chapter chapter_id=\"301\" chapter_explanation=\"\"/>\n")},
        {eDB::MATCH,
         Table("Matchs", StoryMatchRow(1100) + StoryMatchRow(1101, matchrewards::GoalRewardColumn(1101)) +
                             StoryMatchRow(1102) + StoryMatchRow(1103, matchrewards::GoalRewardColumn(1103)) +
                             StoryMatchRow(1104) + StoryMatchRow(1105) + StoryMatchRow(1106) +
                             StoryMatchRow(1107) + StoryMatchRow(1108) + StoryMatchRow(1109) +
                             StoryMatchRow(1110) + StoryMatchRow(1111) + StoryMatchRow(1113) +
                             matchfixture::MatchRow() +
                             // The tutorial's event match (its chapter, 1000, is no listed chapter).
                             MatchRow("Match", 10000, 10000) + StoryMatchRow(10102))},
        // The quest, the boss and the event matches name their ace (the calendar's pictures of
        // their days): a card of their line-up.
        {eDB::SMATCH, Table("SMatchs", MatchRow("SMatch", 5101, 5101) +
                                           MatchRow("SMatch", 5201, 5201,
                                                    " chapter_id=\"9002\"" + matchrewards::GoalRewardColumn(5201),
                                                    "tx_match_notice_5201", rivals::Ace::Forward) +
                                           MatchRow("SMatch", 5301, 5301,
                                                    " chapter_id=\"9003\"" + matchrewards::GoalRewardColumn(5301),
                                                    "tx_match_notice_5301", rivals::Ace::Midfielder) +
                                           MatchRow("SMatch", 5401, 5401, " chapter_id=\"9004\"", "tx_match_notice_5401",
                                                    rivals::Ace::Defender))},
        {eDB::HMATCH, Table("HMatchs", MatchRow("HMatch", 6101, 6101))},
        {eDB::H2MATCH, Table("H2Matchs", MatchRow("H2Match", 6201, 6201))},
        // The raids of the all-star rooms (the world's listed rooms play one each, an own room the
        // first): each with its hero and its supporter partner.
        {eDB::RMATCH, Table("RMatchs", MatchRow("RMatch", 7101, 7101, " match_hero=\"10102\" match_supporter=\"10201\"") +
                                           MatchRow("RMatch", 7102, 7102, " match_hero=\"10102\" match_supporter=\"10201\"") +
                                           MatchRow("RMatch", 7103, 7103, " match_hero=\"10102\" match_supporter=\"10201\""))},
        {eDB::BOX, Table("Boxs", matchrewards::BoxXmlRows())},
        {eDB::BOXITEM, Table("Boxitems", "  <Boxitem Box_id=\"1\"/>\n")},
        {eDB::DROP, Table("Drops", matchrewards::DropXmlRows())},
        {eDB::EVOLUTION,
         Table("Evolutions", "  <Evolution Evol_ID=\"1\"/>\n" + EvolutionRow() + RecallEvolutionRows())},
        {eDB::RANK, Table("Ranks", RankRows())},
        // Every story match has its missions: a won match of a league played again (its chapter's
        // free play) shows them on its match information, which without a mission row shows no
        // panel and no Battle button.
        {eDB::MISSION, Table("Missions", "  <Mission mission_id=\"11\"/>\n" + matchfixture::MissionRow() +
                                             StoryMissionRows())},
        {eDB::SMISSION, Table("SMissions", DailySponsorRow())},
        // The world's first two achievements (tools/servers/MissionWorld.h): a new account's first won
        // match, complete at once, and a run of three wins, open; each pays the 10 crystals the world
        // pays for it, which the sponsor's list shows beside its name.
        {eDB::CMISSION,
         Table("CMissions", "  <CMission cmission_id=\"31\" cmission_na_id1=\"cms_tt_31\" cmission_type1=\"CWIN\" "
                            "cmission_target1=\"1\" cmission_reword1=\"CRY\" cmission_rewordrate1=\"10\"/>\n"
                            "  <CMission cmission_id=\"32\" cmission_na_id1=\"cms_tt_32\" cmission_type1=\"CWIN\" "
                            "cmission_target1=\"3\" cmission_reword1=\"CRY\" cmission_rewordrate1=\"10\"/>\n" +
                                achievements::AchievementXmlRows())},
        {eDB::TUTORIAL_MAN, Table("Tutorials", TutorialRows("Tutorial"))},
        {eDB::TUTORIAL_WOMAN, Table("Tutorial2s", TutorialRows("Tutorial2"))},
        {eDB::TRIGGERTUTORIAL_MAN,
         Table("TriggerTutorials", TriggerTutorialRows("TriggerTutorial"))},
        {eDB::TRIGGERTUTORIAL_WOMAN,
         Table("TriggerTutorial2s", TriggerTutorialRows("TriggerTutorial2"))},
        {eDB::TRANSFER, Table("Transfers", "  <Transfer Trans_ID=\"61\"/>\n" + TransferMarketOfferRows())},
        {eDB::HEROIN_MAN, Table("Heroins", "  <Heroin hI_ID=\"1\" mc_illust_face=\"face_m\" snd_voice=\"v_m\"/>\n")},
        {eDB::HEROIN_WOMAN, Table("Heroin2s", "  <Heroin2 hI_ID=\"1\" mc_illust_face=\"face_w\" snd_voice=\"v_w\"/>\n")},
        {eDB::VEVENT, Table("Vevents", InvitationTierRows())},
        // Fire collections in reverse file order of their Col_order.
        {eDB::COLLECTION,
         Table("Collections", "  <Collection Col_ID=\"41\" Col_order=\"2\" Col_Color=\"fire\" Col_Team_Id=\"col_team_41\" "
                              "Col_Team_Story=\"col_story_41\" Col_Player1_N=\"10101\" Col_Player1_E=\"10102\"/>\n"
                              "  <Collection Col_ID=\"" +
                                  std::to_string(kPlaceholderCollection) +
                                  "\" Col_order=\"1\" Col_Color=\"fire\" Col_Team_Id=\"col_team_42\" "
                                  "Col_Team_Story=\"col_story_42\" Col_Player1_N=\"10102\" Col_Player2_N=\"" +
                                  std::to_string(kPlaceholderCharacter) + "\" Col_Player2_E=\"" +
                                  std::to_string(kPlaceholderCharacter) + "\"/>\n"
                              "  <Collection Col_ID=\"43\" Col_order=\"1\" Col_Color=\"electric\" Col_Team_Id=\"col_team_43\" "
                              "Col_Team_Story=\"col_story_43\" Col_Player1_N=\"10201\"/>\n"
                              "  <Collection Col_ID=\"44\" Col_order=\"1\" Col_Color=\"vornstone\"/>\n" +
                                  CollectionBookRows())},
        {eDB::CREWARD, Table("CRewards", "  <CReward creward_index=\"1\" creward_content=\"CRY\" creward_value=\"50\" "
                                         "creward_min=\"-1\" creward_max=\"1\"/>\n"
                                         "  <CReward creward_index=\"4\" creward_content=\"CRY\" creward_value=\"10\" "
                                         "creward_min=\"10\" creward_max=\"20\"/>\n")},
        {eDB::LTCHARACTER, Table("LtCharacters", "  <LtCharacter Lt_character_index=\"1\" Lt_character_id=\"10101\" "
                                                 "Lt_character_text_id=\"tx_hello\"/>\n")},
        {eDB::GOLD, Table("Golds", "  <Gold Gold_id=\"1\" Gold_number=\"1000\" Gold_price=\"10\"/>\n")},
        {eDB::CRYSTAL,
         Table("crystals", "  <crystal crystal_id=\"1\" crystal_text_id=\"tx_crystal_pack\" crystal_package_id=\"0\" "
                           "crystal_product=\"p1\" crystal_product_dunel=\"d1\" crystal_type=\"1\" "
                           "crystal_price_text=\"tx_hello\" crystal_product_iOS=\"ios.p1\" crystal_price_iOS=\"0.99\"/>\n"
                           "  <crystal crystal_id=\"2\" crystal_text_id=\"tx_hello\" crystal_package_id=\"12\" "
                           "crystal_product=\"p2\" crystal_product_dunel=\"d2\" crystal_type=\"7\" "
                           "crystal_price_text=\"tx_hello\" crystal_product_iOS=\"ios.p2\" crystal_price_iOS=\"99.99\"/>\n"
                           "  <crystal crystal_id=\"4\" crystal_text_id=\"tx_hello\" crystal_package_id=\"0\" "
                           "crystal_product=\"p4\" crystal_product_dunel=\"d4\" crystal_type=\"4\" "
                           "crystal_price_text=\"tx_hello\" crystal_product_iOS=\"ios.p4\" crystal_price_iOS=\"1.99\"/>\n" +
                               PackageCrystalRows() + EventPackageCrystalRow())},
        {eDB::PACKAGE, Table("packages", "  <package package_id=\"12\" package_start=\"20150301\" package_end=\"20160301\" "
                                         "package_start_time=\"24\" package_end_time=\"24\" package_day=\"365\" "
                                         "package_loop_time=\"1\" package_number1=\"2\"/>\n" +
                                         PackageRows())},
        {eDB::GACHA_EVENT,
         Table("GachaEvents", "  <GachaEvent Gacha_id=\"12\" Gacha_main_red=\"10101\" Gacha_main_blue=\"10201\" "
                              "Gacha_main_green=\"10301\" Gacha_main_yellow=\"10102\" Gacha_main_pupple=\"10101\" "
                              "Gacha_main_legend=\"10102\" Gacha_table=\"GRCs\" Gacha_table_5=\"tx_hello\" "
                              "Gacha_table_4=\"tx_hello\" Gacha_table_3=\"tx_hello\" Gacha_Bonus_Color=\"tx_hello\" "
                              "Gacha_Bonus_main=\"tx_hello\" Gacha_banner=\"banner_12\" Gacha_Color=\"fire\"/>\n")},
        {eDB::GERC, Table("GERCs", GachaCards("GERC", 1))},
        {eDB::GEGC, Table("GEGCs", GachaCards("GEGC", 11))},
        {eDB::GEBC, Table("GEBCs", GachaCards("GEBC", 21))},
        {eDB::GEYC, Table("GEYCs", GachaCards("GEYC", 31))},
        {eDB::GEPC, Table("GEPCs", GachaCards("GEPC", 41))},
        {eDB::GRC, Table("GRCs", GachaCards("GRC", 51))},
        {eDB::GGC, Table("GGCs", GachaCards("GGC", 61))},
        {eDB::GBC, Table("GBCs", GachaCards("GBC", 71))},
        {eDB::GYC, Table("GYCs", GachaCards("GYC", 81))},
        {eDB::GPC, Table("GPCs", GachaCards("GPC", 91))},
        // A common stone, a rare one evolving into the unique one.
        {eDB::ITEM, Table("Items", stoneitems::StoneItemXmlRows())},
        {eDB::PVPREWARD,
         [] {
             std::string rows;
             for (int i = 0; i < 7; ++i)
                 rows += "  <PvpRewardLink Pr_index=\"" + std::to_string(i + 1) + "\" Pr_require=\"" +
                         std::to_string(i * 100) + "\" Pr_Base_Score=\"" + std::to_string(10 + i) +
                         "\" Pr_Reward_GP_Text=\"pvp_win_gp_" + std::to_string(i + 1) +
                         "\" Pr_Reward_Gold_Text=\"pvp_win_gold_" + std::to_string(i + 1) +
                         "\" Pr_Reward_Item_Text=\"pvp_win_item_" + std::to_string(i + 1) + "\"/>\n";
             return Table("PvpRewardLinks", rows);
         }()},
        {eDB::STEVENT, Table("StEvents", "  <StEvent ST_Id=\"1\" ST_banner1=\"10101\" ST_text1=\"tx_hello\" "
                                         "ST_text2=\"tx_hello\" ST_text3=\"tx_hello\" ST_banner2=\"10201\" "
                                         "ST_text4=\"tx_hello\" ST_text5=\"tx_hello\" ST_text6=\"tx_hello\"/>\n")},
        // A full attendance calendar and a full returning-user one, their rewards of every kind.
        {eDB::DAILYEVENT_A, Table("DailyeventAs", DailyRewardRows("DailyeventA", content::dailyrewards::kCalendarDays))},
        {eDB::DAILYEVENT_B, Table("DailyeventBs", "  <DailyeventB Index=\"1\" Content=\"CRY\" Value=\"5\"/>\n")},
        {eDB::BUFFITEM, Table("BuffItems", "  <BuffItem buff_id=\"1\" buff_type=\"1\" buff_multiple=\"2\" "
                                           "buff_time=\"72\" buff_target=\"3\"/>\n"
                                           // The lobby's gold buff.
                                           "  <BuffItem buff_id=\"2\" buff_type=\"2\" buff_multiple=\"3\" "
                                           "buff_time=\"24\" buff_target=\"1\"/>\n")},
        {eDB::TEAM_AFFECTION,
         Table("TaEvents", "  <TaEvent Ta_Id=\"1\" Ta_Q_TextId=\"ta_event_q_1\" Ta_A1_Image=\"1\" "
                           "Ta_A1_TextId=\"ta_event_a1_1\" Ta_A2_Image=\"2\" Ta_A2_TextId=\"ta_event_a2_1\" "
                           "Ta_A3_Image=\"3\" Ta_A3_TextId=\"ta_event_a3_1\"/>\n")},
        {eDB::ARENABONUS, Table("ArenaBonuss", "  <ArenaBonus AB_chain=\"1\" AB_Bonus_GP=\"5\" AB_Bonus_Gold=\"50\" "
                                               "AB_Bonus_Buff=\"77\" AB_Bonus_Text=\"pvp_arena_bonus_1\"/>\n"
                                               "  <ArenaBonus AB_chain=\"3\" AB_Bonus_GP=\"10\" AB_Bonus_Gold=\"100\" "
                                               "AB_Bonus_Buff=\"78\" AB_Bonus_Text=\"pvp_arena_bonus_3\"/>\n")},
        {eDB::PVPSEASON,
         Table("Pvpseasons", "  <Pvpseason Pr_index=\"1\" Pr_start_day=\"1\" Pr_end_day=\"30\" Pr_season=\"1\" "
                             "Pr_prev_season=\"0\" Pr_cost1=\"1\" Pr_number1=\"1\" Pr_reward1=\"10301\" Pr_cost7=\"7\" "
                             "Pr_number7=\"1\" Pr_reward7=\"10102\"/>\n")},
        {eDB::ITEM_COLLECTION,
         Table("ItemCollections", "  <ItemCollection It_Col_Line=\"1\" It_Col_Line_cm1=\"901\" It_Col_Line_rr1=\"902\" "
                                  "It_Col_Line_uq1=\"903\"/>\n")},
        // Each heroine's base look (id 0), which the lobby draws, and a second look of each.
        {eDB::SELENA, Table("Selenas", "  <Selena Sn_Type=\"1\" Sn_id=\"0\" Sn_Image_am=\"sel_am\" Sn_Image_pm=\"sel_pm\" "
                                       "Sn_Face=\"sel_face\"/>\n"
                                       "  <Selena Sn_Type=\"2\" Sn_id=\"0\" Sn_Image_am=\"eve_am\" Sn_Image_pm=\"eve_pm\" "
                                       "Sn_Face=\"eve_face\"/>\n"
                                       "  <Selena Sn_Type=\"1\" Sn_id=\"1\" Sn_Image_am=\"sel_am\" Sn_Image_pm=\"sel_pm\" "
                                       "Sn_Face=\"sel_face\"/>\n"
                                       "  <Selena Sn_Type=\"2\" Sn_id=\"2\" Sn_Image_am=\"eve_am\" Sn_Image_pm=\"eve_pm\" "
                                       "Sn_Face=\"eve_face\"/>\n")},
        {eDB::ITEM_ADDOPTS,
         Table("ItemAddOpts", "  <ItemAddOpt Add_ID=\"1\" Add_Sk_ID=\"78\" Add_Sk_Tooltip=\"tip_1\"/>\n")},
        {eDB::ITEM_ENCHANT,
         [] {
             std::string rows;
             for (int rank = 1; rank <= stoneitems::kEnchantRanks; ++rank)
                 rows += "  <Enchant Sp_Rank=\"" + std::to_string(rank) + "\" Sp_Cost_Gold=\"" +
                         std::to_string(stoneitems::kEnchantGoldPerRank * rank) +
                         "\" Sp_enc_sum=\"10\" Sp_combine_cost=\"" + std::to_string(stoneitems::kCombineGold) +
                         "\" Sp_Fail_revision=\"10\" Sp_Option_refresh_cost=\"" +
                         std::to_string(stoneitems::kOptionRefreshCost) + "\"/>\n";
             return Table("Enchants", rows);
         }()},
        {eDB::EVENTBOX, Table("EventBoxs", "  <EventBox Eb_ID=\"1\" Eb_Category=\"5\" Eb_Type=\"1\" Eb_Value=\"1\" "
                                           "Eb_Name_Text=\"tx_hello\" Eb_Icon=\"icon_box\"/>\n")},
        // One guaranteed-enchant step per stone level below the top (keys 0-14), five steps each
        // taking cards of one character, more of them the higher the stone.
        {eDB::JUSTENCS,
         [] {
             const char* materials[] = {"10301", "10201", "10101"};
             std::string rows;
             for (int key = 0; key < 15; ++key)
                 rows += "  <Justenc Je_state_start=\"" + std::to_string(key) + "\" Je_element_id=\"" +
                         materials[key / 5] + "\" Je_material_number=\"" + std::to_string(2 + key / 5) +
                         "\" Je_state_result=\"" + std::to_string(key + 1) + "\"/>\n";
             return Table("Justencs", rows);
         }()},
        {eDB::RETURNUSER, Table("ReturnUsers", DailyRewardRows("ReturnUser", 14))},
        {eDB::VIP_STORE, Table("Vipstores", VipStoreRows())},
        {eDB::SELECT, Table("Selects", SelectRows())},
        {eDB::CHARACTER_CH,
         Table("CharacterChs", chainrows::CharacterChainXmlRows())},
        // The chain effects of the chain rows' links: where a partner must stand for the bonus
        // (Effect_Condition) and for a won match to count toward the link (Effect_Mission): 1 the
        // player's side or the friend card, 2 the rival's side.
        {eDB::EFFECT_DB, Table("EffectDBs", "  <EffectDB Effect_Type=\"AFF\" Effect_Condition=\"1\" Effect_Mission=\"1\"/>\n"
                                            "  <EffectDB Effect_Type=\"FRI\" Effect_Condition=\"1\" Effect_Mission=\"1\"/>\n"
                                            "  <EffectDB Effect_Type=\"FOE\" Effect_Condition=\"3\" Effect_Mission=\"3\"/>\n"
                                            "  <EffectDB Effect_Type=\"RIV\" Effect_Condition=\"3\" Effect_Mission=\"3\"/>\n")},
        {eDB::TEXTSTORY, Table("TextStorys", "  <TextStory " + TextColumns("st_n_start", "Kick off!") + "/>\n  <TextStory " +
                                                 TextColumns("st_n_win", "We won.") + "/>\n  <TextStory " +
                                                 TextColumns("st_k_start", "Here we go.") + "/>\n  <TextStory " +
                                                 TextColumns("st_c_league", "Champions!") + "/>\n  <TextStory " +
                                                 TextColumns("st_event_title", "The first match") + "/>\n  <TextStory " +
                                                 TextColumns("st_event_coach", "Today you play your first match.") +
                                                 "/>\n  <TextStory " +
                                                 TextColumns("st_tutorial_10101_title", "The opening league") +
                                                 "/>\n  <TextStory " +
                                                 TextColumns("st_tutorial_10101", "Your first league starts. Let's get ready.") +
                                                 "/>\n  <TextStory " +
                                                 TextColumns("st_tutorial_10102_title", "The second match") +
                                                 "/>\n  <TextStory " +
                                                 TextColumns("st_tutorial_10102", "One win! The next rival is stronger.") +
                                                 "/>\n  <TextStory " +
                                                 TextColumns("st_tutorial_10102_coach", "New players will help us. Let's find some.") +
                                                 "/>\n")},
        {eDB::CHARACTER_SKIN,
         Table("CharacterSkins", "  <CharacterSkin skin_id=\"501\" base_id=\"10101\" package_start_day=\"\" "
                                 "package_end_day=\"\" skinName_id=\"ch_skin_501\" Eb_Value1=\"300\" "
                                 "Eb_Value2=\"30\" Ch_status=\"5\" Ch_luck=\"2\"/>\n")},
        // Five club levels of twenty members, and the five buildings' skills by level.
        {eDB::CLUB_RANK,
         [] {
             std::string rows;
             const int exp[] = {0, 100, 300, 600, 1000};
             for (int lv = 1; lv <= 5; ++lv)
                 rows += "  <ClubRank Club_lv=\"" + std::to_string(lv) + "\" Club_exp=\"" + std::to_string(exp[lv - 1]) +
                         "\" Club_member=\"" + std::to_string(kClubLevelMembers) + "\"/>\n";
             return Table("ClubRanks", rows);
         }()},
        {eDB::CLUB_SKILL,
         [] {
             std::string rows;
             for (int build = 1; build <= 5; ++build)
             {
                 // Every building raises the one club skill the skill rows hold.
                 rows += "  <ClubSkill Club_build_id=\"" + std::to_string(build) + "\" Club_skill_id=\"77\"";
                 for (int lv = 1; lv <= 6; ++lv)
                     rows += " Club_skill_lv_" + std::to_string(lv) + "=\"" + std::to_string(lv) + ".5\" Club_speech_x_" +
                             std::to_string(lv) + "=\"0\" Club_speech_y_" + std::to_string(lv) + "=\"-22\"";
                 rows += "/>\n";
             }
             return Table("ClubSkills", rows);
         }()},
        {eDB::CLUB_USER,
         [] {
             std::string rows;
             const int points[] = {0, 100, 300, 600, 1000, 1500};
             for (int grade = 1; grade <= 6; ++grade)
                 rows += "  <ClubUser Club_user_grade=\"" + std::to_string(grade) + "\" Club_user_exp=\"" +
                         std::to_string(points[grade - 1]) + "\"/>\n";
             return Table("ClubUsers", rows);
         }()},
        // Each colosseum series: its first match opens the next (match_open), the last opens none,
        // so the season's first match stands open on the panel, its ace (a card of its line-up)
        // pictured as the rival.
        {eDB::CMATCH_A,
         Table("CMatchAs", MatchRow("CMatchA", 8101, 0,
                                    " match_number=\"1\" match_req_bp=\"2\" match_hero_lv=\"10\" match_hero=\"10102\" "
                                    "match_player_exp=\"30\" match_open=\"8102\"",
                                    "", rivals::Ace::Midfielder) +
                               MatchRow("CMatchA", 8102, 0,
                                        " match_number=\"2\" match_req_bp=\"2\" match_hero_lv=\"11\" "
                                        "match_hero=\"10102\" match_player_exp=\"35\"",
                                        "", rivals::Ace::Midfielder))},
        {eDB::CMATCH_B,
         Table("CMatchBs", MatchRow("CMatchB", 8201, 0,
                                    " match_number=\"1\" match_req_bp=\"3\" match_hero_lv=\"12\" match_hero=\"10101\" "
                                    "match_player_exp=\"40\" match_open=\"8202\"",
                                    "", rivals::Ace::Defender) +
                               MatchRow("CMatchB", 8202, 0,
                                        " match_number=\"2\" match_req_bp=\"3\" match_hero_lv=\"14\" "
                                        "match_hero=\"10101\" match_player_exp=\"45\"",
                                        "", rivals::Ace::Defender))},
    };
    NameEveryCharacter(t);
    CostEveryPlayer(t);
    std::sort(t.begin(), t.end(), [](const DesignTable& a, const DesignTable& b) { return a.table < b.table; });
    return t;
}

const char* kStoryN = R"(<?xml version="1.0" encoding="utf-8"?>
<Scenario ID="MainStoryN" Type="2">
  <ScenarioMatch ID="1101" EventTime="0">
    <Scene Order="1" EffScreen="0">
      <Title ID1="st_n_start" ID2="st_n_start"/>
      <Background TextureName="bg_field" Type="1"/>
      <SceneCard ID="10101" Position="1" Fx="1"/>
      <SceneCard ID="10201" Position="2" Reverse="1"/>
      <Caption TextID="st_n_start" CardID="10101"/>
      <BGM File="bgm_story" Fx="1"/>
    </Scene>
  </ScenarioMatch>
  <ScenarioMatch ID="1101" EventTime="2">
    <Scene Order="1"><Title ID1="st_n_win"/><Caption TextID="st_n_win" CardID="10201"/></Scene>
  </ScenarioMatch>
</Scenario>
)";
const char* kStoryK = R"(<?xml version="1.0" encoding="utf-8"?>
<Scenario ID="MainStoryK" Type="1">
  <ScenarioMatch ID="1101" EventTime="0">
    <Scene Order="1"><Title ID1="st_k_start"/><SceneCard ID="10102" Position="1"/></Scene>
  </ScenarioMatch>
</Scenario>
)";
const char* kStoryC = R"(<?xml version="1.0" encoding="utf-8"?>
<Scenario ID="MainStoryC" Type="3">
  <ScenarioMatch ID="10000" EventTime="0">
    <Scene Order="1">
      <Title ID1="st_event_title"/>
      <SceneCard ID="10121" Position="0"/>
      <SceneCard ID="10122" Position="1" Fx="5"/>
      <Caption TextID="st_event_coach" CardID="10121"/>
    </Scene>
  </ScenarioMatch>
  <ScenarioMatch ID="10101" EventTime="0">
    <Scene Order="1">
      <Title ID1="st_tutorial_10101_title"/>
      <SceneCard ID="10121" Position="0"/>
      <Caption TextID="st_tutorial_10101" CardID="10121"/>
    </Scene>
  </ScenarioMatch>
  <ScenarioMatch ID="10102" EventTime="0">
    <Scene Order="1">
      <Title ID1="st_tutorial_10102_title"/>
      <SceneCard ID="10121" Position="0"/>
      <Caption TextID="st_tutorial_10102" CardID="10121"/>
    </Scene>
    <Scene Order="2">
      <SceneCard ID="10122" Position="1"/>
      <Caption TextID="st_tutorial_10102_coach" CardID="10122"/>
    </Scene>
  </ScenarioMatch>
  <ScenarioMatch ID="1102" EventTime="1">
    <Scene Order="1"><Title ID1="st_c_league"/><Addition TextureName="fx_cup" Position="2" Fx="1"/></Scene>
  </ScenarioMatch>
</Scenario>
)";
} // namespace

const char* const kStoryFiles[3] = {"MainStoryK", "MainStoryN", "MainStoryC"};

const std::vector<DesignTable>& DesignTables()
{
    static const std::vector<DesignTable> tables = MakeTables();
    return tables;
}

const std::string& DesignTableXml(game::eDB table)
{
    for (const DesignTable& entry : DesignTables())
        if (entry.table == table)
            return entry.xml;
    throw std::out_of_range(std::string("no design table ") + game::eDBName(table));
}

std::string LongestCaptionText(const std::string& key)
{
    // Every language column of a row holds its one text (TextColumns).
    for (const auto& [id, text] : kScreenCaptionTexts)
        if (key == id)
            return text;
    return "";
}

const std::string& StoryScenarioXml(const std::string& name)
{
    static const std::map<std::string, std::string> files = {
        {"MainStoryK", kStoryK}, {"MainStoryN", kStoryN}, {"MainStoryC", kStoryC}};
    auto it = files.find(name);
    if (it == files.end())
        throw std::out_of_range("no story file " + name);
    return it->second;
}

Bytes BuildStoryBundle(const std::string& name)
{
    return BuildBundle({name, BundleAsset::Text, BundleContainer::Web, BundleFault::None, StoryScenarioXml(name)});
}

std::vector<game::eDB> AddDesignTables(ContentTree& tree, const std::string& version, const std::string& scratchFile)
{
    std::vector<game::eDB> added;
    for (const DesignTable& entry : DesignTables())
    {
        if (game::TableOf(entry.table).rowClass == nullptr)
            continue;
        AddTable(tree, version, entry.table, entry.xml, scratchFile);
        added.push_back(entry.table);
    }
    return added;
}

void AddStoryBundles(ContentTree& tree, const std::string& version)
{
    for (const char* story : kStoryFiles)
        tree.AddPatchFile({std::nullopt, version, "XML", story, std::nullopt}, FileKind::Bundle,
                          BuildStoryBundle(story));
}
} // namespace content
