#pragma once
// The engine side of the card detail's popups acceptance: the skills tab's specialization button
// and the skin button of the open card detail, the popup and the skin list box they open. Neutral
// header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace detailpopupsaccept
{
// The stats page's Info button, then the stat explanation panel, tapped through the screen (false
// when the button or the panel does not show); whether that panel shows.
bool TapStatInfoButton();
bool TapStatInfoPanel();
bool StatInfoShown();
// The detail's skills tab is chosen; then its specialization button is tapped (false when the
// button does not show).
void ChooseSkillTab();
bool TapSpecializeButton();
// The skills tab's carousel entry in focus, as the presented frame shows it: "<its name>: <glyphs
// of the name inked>/<glyphs>", dark text on the page's pale plate; "no entry" without a focused
// entry, "no frame" before a frame was presented.
std::string FocusedSkillEntryInk();
// The skills page's ace skill as drawn: its name's text, its description's text, then one line per
// finding of the legibility check about a widget of the ace skill's texts ("<rule>: <detail>").
std::vector<std::string> AceSkillAsDrawn();
// "hidden", or "shown <the id of the card it shows>".
std::string SpecializePopup();
void CloseSpecializePopup();
// The detail's skin button is tapped; false without one.
bool TapSkinButton();
// The skin list box the detail made: "none", "hidden", or "shown" and then per entry "-" (hidden),
// "missing", "owned", "owned+" (owned and worn) or "for sale".
std::vector<std::string> SkinList();
// The skin list's special tab, as its tab button's change turns it.
void ShowSpecialSkins();
} // namespace detailpopupsaccept
