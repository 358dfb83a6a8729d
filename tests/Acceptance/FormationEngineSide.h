#pragma once
// The engine side of the card-management acceptance: a lobby scene built by the content builders
// with the sub-scene manager, the message boxes and the lobby's card-management sub-menu; 20 held
// cards on five teams; the sub-menu's buttons, the "CardManage" level's tabs, card list, places
// and arrows tapped as the player taps them, and what they show. Neutral header: neither the
// shell's nor the engine's headers.
#include <string>
#include <vector>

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
// A cross-scene message waits for the screen.
void Queue(const char* message);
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
// The place of the shown team is tapped; its cost-over mark's text ("" while hidden).
void TapPlace(const char* place);
std::string CostOverText(const char* place);
long long PlaceHandle(int team, const char* place);
void TapRightArrow();
// The main-team button is tapped, with "DontShowSelectMainTeamPopup" set to `dontShow`; whether the
// main-team mark shows.
void TapMainTeam(int dontShow);
bool MainTeamMarkShown();
// Team 1's capacity as the formation computes it.
int TeamCapacity(int team);

// The held card's character gets an active skill and two passive ones in its first three skill
// slots (the fourth empty) at the slot levels; a level-10 card has 3 points.
bool GiveSpecializedSkills(long long handle, int lv0, int lv1, int lv2);
// The card detail's specialization popup (held beside the detail) opens for the held card; false
// without the popup or the card. Its points and whether it shows.
bool OpenSpecializePopup(long long handle);
int SpecializePoints();
bool SpecializePopupShown();
// As the player reaches the popup: the card detail opens for the held card; its skills tab is
// tapped, then its specialization button; false without the detail, the card or a shown button.
bool OpenCardDetail(long long handle);
bool TapDetailSpecializeButton();

// The popup's plus button of the slot, or its button of that name ("ConfirmBtn", "ResetBtn"), is
// tapped; the confirmation box's yes.
void TapSpecializePlus(int slot);
void TapSpecializeButton(const char* button);
void TapConfirmationYes();
// The card detail is shown (or hidden) as when it is open.
void ShowCardDetail(bool shown);
// The title the box manager's notice shows ("" while hidden), and the text of a key.
std::string NoticeTitle();
std::string KeyText(const char* key);
} // namespace formationaccept
