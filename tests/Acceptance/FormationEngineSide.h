#pragma once
// The engine side of the card-management acceptances: what the "CardManage" level's tabs, card
// list, formation places and the card detail's specialization popup show; for the sell tabs' own
// lobby scene (built by the content builders with the sub-scene manager, the message boxes and the
// lobby's card-management sub-menu) and its 20 held cards on five teams, the sub-menu's buttons, the
// tabs and the list's entries as their button messages call them. Neutral header: neither the
// shell's nor the engine's headers.
#include <string>
#include <vector>

namespace game
{
class SpecializePopupBehaviour;
}

namespace formationaccept
{
// Writes the lobby scene to `path` and loads it in place of the current scene.
bool LoadLobby(const std::string& path);
bool LobbyReady();
// 20 held cards (handles 1-20): card 1 costs 9, card 2 (team 1's ace on FW0) 4, card 3 (team 1's
// MF0) 3, the others 1, each of its own character; cost limit 10, so team 1 leaves 3; teams 1-5
// held, team 1 shown and the main team.
bool HoldTwentyCardsOnFiveTeams();
// The connected game client counts as logged in (activated), so saved teams are sent.
void Activate();
// The sub-menu's button of that name is tapped ("SellBtn", "FormationBtn" ...).
void TapSubMenu(const char* button);
bool ScreenStarted();
// The checked tab buttons and the active pages, by object name.
std::vector<std::string> CheckedTabs();
std::vector<std::string> ActivePages();
// The screen's tab button is tapped.
void TapTab(const char* button);
bool FormationShown();
int ShownTeam();
// The list entry of the card is tapped; false when the list shows no entry for it.
bool TapListCard(long long handle);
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
