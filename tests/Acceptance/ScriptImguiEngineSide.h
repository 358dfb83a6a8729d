#pragma once
// The engine side of the script immediate-mode GUI acceptance, in the running player: a behaviour
// whose OnGUI lays out a row of two skinned buttons, a box collider before a pixel camera with a
// behaviour recording the mouse messages it receives (and a GUI button that can cover it), and the
// user authorization dialog of a pending request beside a behaviour counting its OnGUI calls.
// Neutral header: plain values only.
#include <string>
#include <vector>

namespace imguiaccept
{
// A rectangle in GUI pixels from the top-left corner.
struct Box
{
    float x, y, width, height;
};

// The engine's common script methods of the GUI that the player's start-up resolves; the names of
// those that did not resolve.
std::vector<std::string> UnresolvedGUIMethods();

// -- The row -----------------------------------------------------------------------------------------
// BeginHorizontal(Width(400)), Button("A"), FlexibleSpace(), Button("B"), EndHorizontal().
bool BuildRow(std::string& error);
void RemoveRow();
// The laid-out rectangles of A, the flexible space and B, from the row's stored layout tree.
std::vector<Box> RowRects();
// The size of a button showing `text` in the current default skin (CalcSize).
Box ButtonSize(const char* text);
// The skin button's left margin (all four are the same in the default skin).
int ButtonMargin();
int ClicksOfB();

// -- Mouse messages ------------------------------------------------------------------------------------
// A 200 × 200 box collider at the screen's centre, seen by a pixel camera; its behaviour records
// the mouse messages by name and pass. The build uses mouse events.
bool BuildMouseTarget(std::string& error);
void RemoveMouseTarget();
struct Message
{
    int pass;
    std::string name;
};
std::vector<Message>& MouseMessages();
// A GUI button of the default skin over the screen's centre, or none.
void CoverWithButton(bool cover);

// -- The authorization dialog --------------------------------------------------------------------------
// A behaviour whose OnGUI only counts; its count.
bool BuildCounter(std::string& error);
int CounterCalls();
void RequestAuthorization(int modes);
bool DialogExists();
unsigned RequestedModes();
unsigned AuthorizedModes();
// How many skin objects live (the play data's default skin and those scripts made).
int LiveSkins();
// The dialog window's rectangle on the screen and its "Allow" button's (from the window's layout tree).
Box DialogWindow();
Box AllowButton();
} // namespace imguiaccept
