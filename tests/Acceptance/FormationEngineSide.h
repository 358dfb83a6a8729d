#pragma once
// The engine side of the card-management acceptances: what the "CardManage" level's tabs, card
// list, formation places and the card detail's specialization popup show. Neutral header: neither
// the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace game
{
class SpecializePopupBehaviour;
}

namespace formationaccept
{
bool ScreenStarted();
// The checked tab buttons and the active pages, by object name.
std::vector<std::string> CheckedTabs();
std::vector<std::string> ActivePages();
bool FormationShown();
int ShownTeam();
bool CardPopupShown();
// The cost-over mark's text of the shown team's place ("" while hidden), and the card a team's
// place holds (0: none).
std::string CostOverText(const char* place);
long long PlaceHandle(int team, const char* place);
// Whether the main-team mark shows.
bool MainTeamMarkShown();
// Team 1's capacity as the formation computes it.
int TeamCapacity(int team);

// The card detail's specialization popup (held beside the detail), its points and whether it shows.
game::SpecializePopupBehaviour* SpecializePopup();
int SpecializePoints();
bool SpecializePopupShown();
// The title the box manager's notice shows ("" while hidden), and the text of a key.
std::string NoticeTitle();
std::string KeyText(const char* key);
} // namespace formationaccept
