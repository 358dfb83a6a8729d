#pragma once
// The match fixture: one full match of the design data (its rows, the held cards the game server
// gives and a step that fills the match information as the pre-match view does, for tests that
// start the match without passing through the lobby's screens).
//   - Rows (MatchFixtureRows.cpp, no game code): eleven held characters (FW 3, MF 3, DF 4, GK 1,
//     the first forward with an active skill and the team's ace skill, the midfield's centre with
//     the same active skill), eleven rival characters
//     in the slots of match row 10101 (FW f1-f3, MF m1-m4, DF d1-d3, GK g; f4 and d4 empty, so
//     the rival plays f343) and their skill rows, as rows of the design tables.
//   - The held team (MatchFixture.cpp): the server records of the eleven held cards, handles 1-11
//     in formation order, and team 1's ten server slots over them (a line-up has three slots a
//     line and the keeper); the fourth defender, handle 10, is held beside the line-up.
//   - The step: fills BattleInfo as the pre-match view does before a normal free match (content
//     NORMAL, chapter type FREE): both sides with their formations from the line that holds four
//     cards, the match row with its own weather and background, no help friend, team 1, the
//     friend help kind and the ace; the rival's ace is its card of the row's match_player_ace,
//     as the pre-match view's rival line-up marks it.
#include <cstdint>
#include <string>
#include <vector>

namespace game
{
class InvenCard;
class Match;
struct BasicCard;
struct Team;
} // namespace game

namespace content::matchfixture
{
constexpr int32_t kMatchId = 10101;
constexpr int32_t kTeamIdx = 1;
// Held characters kHeldFirstId.. in formation order (FW, MF, DF, GK); rival ones kRivalFirstId..
// in slot order (f1-f3, m1-m4, d1-d3, g).
constexpr int32_t kHeldFirstId = 20001;
constexpr int32_t kRivalFirstId = 30001;
constexpr int32_t kCardCount = 11;
constexpr int32_t kHeldLevel = 10;
constexpr int32_t kRivalLevel = 8;
// The club of the rival characters: the match's name.
constexpr const char* kRivalClubName = "Hillcrest United";
constexpr int32_t kActiveSkillId = 7801;
// The held card in the middle of the midfield (formation order): it takes a kick-off's pass, so
// the first turn of a match the player kicks off is its own, and it holds the active skill too
// (the tutorial's event match asks for a skill at that turn).
constexpr int32_t kHeldCentreMidfield = 4;
constexpr int32_t kAceSkillId = 7802;
constexpr int32_t kMatchAceSkillId = 7803;
// The rival's ace (the row's match_player_ace): its first forward, f1.
constexpr int32_t kRivalAceId = kRivalFirstId;

// The passive skills of the held characters' specialize slots 1 to 3 (their Skill_Talant_ID1 to
// Skill_Talant_ID3; slot 0 is the main skill): each raises one of the card's values by its first
// effect, a base and a growth per skill level, while the slot is learnt (a new card's slots 1 to 3
// are not). Their names and descriptions ({0}: the value at a level) are texts of every language,
// their icons pictograms of the icon font in the skill icons' atlas.
struct PassiveSkill
{
    int32_t id;
    int32_t effect; // the skill effect's kind (its eSKEFFECT value)
    int32_t value;
    int32_t growth;
    char32_t glyph; // the icon font's code point
    const char* icon;
    const char* nameId;
    const char* name;
    const char* descriptionId;
    const char* description;
};
constexpr PassiveSkill kPassiveSkills[] = {
    {7811, 7, 4, 2, 0xf132, "icon_7811", "tx_sk_7811", "Iron wall", "tx_sk_de_7811",
     "Raises this player's defence by {0}."},
    {7812, 20, 3, 1, 0xf0e4, "icon_7812", "tx_sk_7812", "Quick feet", "tx_sk_de_7812",
     "Speeds up this player's actions by {0}%."},
    {7813, 22, 2, 1, 0xf06e, "icon_7813", "tx_sk_7813", "Sharp eye", "tx_sk_de_7813",
     "Raises this player's critical chance by {0}%."},
};

// The match's goals mission: its place among the three, its target and its gold.
constexpr int32_t kMissionGoalsIndex = 1;
constexpr int32_t kMissionGoalsTarget = 10;
constexpr int32_t kMissionGoalsGold = 500;
// The other story matches' third mission: this many goals in the match itself ("GOAL").
constexpr int32_t kMissionMatchGoalsIndex = 2;
constexpr int32_t kMissionMatchGoalsTarget = 2;

// The chain of the first held character (its Ch_Chain_Id; its row: CharacterChainRows.h).
constexpr int32_t kHeldChainId = 52;
// The sound id of the first held character: its voices are "snd_101_…".
constexpr int32_t kHeldFirstSoundId = 101;
// The second held character has two stone slots, of the electric and the wind element.
constexpr int32_t kHeldStoneSlotsId = kHeldFirstId + 1;

// The rows of the fixture for the design tables, one element per row.
std::string CharacterRows();
std::string SkillRows();
std::string MatchRow();
// The match's three missions (the Missions row keyed by the match): a win, kMissionGoalsTarget
// goals (index kMissionGoalsIndex, for kMissionGoalsGold gold) and a clean sheet ("NOLOSE": a win
// without a goal against).
std::string MissionRow();
// The three missions of the match `matchId`: with `goalsMission` MissionRow's; else a win, a clean
// sheet and kMissionMatchGoalsTarget goals in the match (index kMissionMatchGoalsIndex), each its
// own kind, so that the match information names three missions.
std::string MissionRow(int32_t matchId, bool goalsMission);

// The held cards' server records, in formation order, handles 1..11.
std::vector<game::BasicCard> HeldRecords();
// Team 1's server slots (FW 0-2, MF 3-5, DF 6-8, GK 9) as handles.
std::vector<int64_t> TeamSlotHandles();
// Team 1 as the server's line-up record: those slots, the first forward its ace.
game::Team HeldTeamRecord();

// Fills BattleInfo for the match: `held` are the team's eleven cards in formation order (FW 3,
// MF 3, DF 4, GK 1); the rival comes from the match row's slots. False (BattleInfo untouched)
// when a card is missing or the row's slots give no formation.
bool FillBattleInfo(const std::vector<game::InvenCard*>& held, game::Match* match);
} // namespace content::matchfixture
