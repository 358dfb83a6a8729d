#pragma once
// What founding a club asks in the content's design data: the home level and the gold, the texts
// "ui_club_create_rank" and "ui_club_creation_popup_gold" that the club screen reads as decimal
// numbers before it opens the founding wizard. The content writes the texts from these, and the
// loopback game world refuses a founding below them, so the screen and the world agree.
//
// The figures are the game's own choice: a new player who has played the tutorial and the story's
// first match stands at level 6 or so, with the 20,000 gold a new account starts with less the
// tutorial's enchantments, plus the matches' and the mails' gold. Level 5 (where the special
// matches open) and 10,000 gold let such a player found a club in the first session, once past the
// first matches, and still spend the rest of the gold on the way.
#include <cstdint>

namespace content
{
constexpr const char* kClubFoundingLevelText = "5";
constexpr const char* kClubFoundingGoldText = "10000";

// A text of decimal digits as its number (as the club screen reads it).
constexpr int64_t DecimalOf(const char* text)
{
    int64_t number = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        number = number * 10 + (*text - '0');
    return number;
}

constexpr int kClubFoundingLevel = static_cast<int>(DecimalOf(kClubFoundingLevelText));
constexpr int64_t kClubFoundingGold = DecimalOf(kClubFoundingGoldText);

// The members a club of any level holds at most: the design data's club levels ("ClubRanks",
// "Club_member") and the loopback world's clubs, whose member counts the club screens show out of it.
constexpr int kClubLevelMembers = 20;
} // namespace content
