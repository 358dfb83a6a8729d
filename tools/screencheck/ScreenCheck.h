#pragma once
// The legibility check of a screen as it is drawn this frame: from every visible widget of the
// toolkit's panels (a label's printed glyph quads, every widget's drawn quads, clipped by its
// panel's clip rectangle, and the order the cameras draw them in) it finds
//   "text-off-screen"      a text printed past the edge of the screen;
//   "text-outside-widget"  a text that runs out of the box it sits on (a button's touch box, the
//                          panel or bar under it), or fills it edge to edge: a text too long
//                          for its box;
//   "text-overlap"         two texts whose printed glyphs overlap, with nothing drawn between them;
//   "raw-key"              a text that is a key of the loaded text tables, or reads like one
//                          ("ui_ch_level", "tx_ch_10302");
//   "undefined"            a text that says "undefined";
//   "empty-caption"        a tappable button's caption label shown empty, with nothing else on it;
//   "blank-button"         a tappable button (a touch reaches its enabled collider, and it sends a
//                          message, or is a check box reporting its change) that shows no caption
//                          and no icon (only plain boxes: frames, bars, stretched cells, cells of
//                          one flat colour, or empty cells), a button shown disabled (its
//                          touch box off, its UIButton one that would send a message) that
//                          shows none either, or a button (also one shown disabled) whose
//                          caption is drawn in its face's own colour (a link's thin line drawn
//                          under a text's words makes those words its caption);
//   "covered-text"         a picture of the same panel drawn over a text whose depth puts it above,
//                          or one at the text's own depth under its glyphs (which of them is on
//                          top is then left to the order of the draw calls), or a tappable
//                          button of another panel drawn over part of its glyphs;
//   "number-without-caption" a text that is only a number ("+120", "3/5") with no caption and no
//                          icon beside it, nor on its line of the box it sits on, saying what it
//                          counts (a text with a figure of its own, "0 pts", is no caption, nor is
//                          another button's caption beside it or along the line, unless the
//                          number is a badge on that button; a name just after it,
//                          "Opening league, match 2", says whose it is);
//   "text-over-other-plate" a text printed on a plate (a box, a bar, a picture) of another panel
//                          than its own or one holding it (a page's title on the top bar), with
//                          no backdrop between them, or one whose glyphs run partly onto a
//                          tappable button of another panel drawn before it;
//   "blank-picture"        an opaque picture of one flat colour (or a sprite without its atlas
//                          frame) drawn over texts or pictures, with nothing on it: a blank plate
//                          where a person looks for what it hides;
//   "placeholder-picture"  a picture drawn from a placeholder where an image is expected: a cell of
//                          a pixel or two (a 1x1 sprite) stretched to a picture's size, or a flat
//                          white cell blown up far past its size, shown white (a sprite so drawn
//                          with texts or icons on it is their plate), or a flat white sprite of any
//                          size from a small mark's up laid on a picture with nothing on it (the
//                          empty stand-in of a badge or an icon on a thumbnail);
//   "hidden-picture"       a texture widget shown with its image that a person cannot see: drawn a
//                          pixel or two across, or under an opaque picture of one flat colour of its
//                          own panel (or of one holding it) that covers the whole of it (a sliced
//                          plate of its group whose centre is filled among them, a hollow frame
//                          not); a sprite
//                          under such a picture of another draw call the same; an image drawn
//                          from a clear cell of a pixel or two (the stand-in until its texture
//                          has loaded) at a picture's size;
//   "dark-picture"         a picture of a picture's size and shape (an image, a simple sprite)
//                          drawn from no texture or from a cell of one flat dark colour, with
//                          nothing on it and nothing under it that it shades: a dark box where an
//                          icon or a portrait belongs (a shade over a picture, a silhouette's
//                          shape on a clear cell are the design's own);
//   "sprite-past-widget"   a sliced sprite whose borders take more room than its widget's
//                          rectangle, drawn past that rectangle's sides over what stands beside
//                          it (what its panel's clip cuts away is not seen);
//   "bare-caption"         a tappable button whose caption stands on no plate (an opaque picture
//                          under it, its own or a slot no larger than a few of its touch boxes)
//                          where another button of its panel stands on one: it reads as a label,
//                          not a button (tabs may stand bare as a strip of texts, an underlined
//                          text is a link, a button showing an icon or a portrait of its own is
//                          that picture to tap, and a caption only of signs, "<", is an arrow);
//   "merged-plates"        two buttons whose plates (each one's largest opaque picture), of one
//                          colour, touch or overlap along a side: they read as one plate;
//   "plate-like-ground"    a button's plate, a box of one colour, of nearly the colour of the
//                          picture it stands on: only its caption tells there is a button;
//   "none-chosen"          a group of radio buttons (tabs, filters) shown with none of them chosen;
//   "no-backdrop"          a box of one panel (or a panel of small pictures that together take as
//                          much of the screen, a menu of buttons) drawn over the texts of another
//                          screen with nothing covering the whole screen between them (a popup
//                          without its backdrop);
//   "thin-backdrop"        a popup's backdrop (the shade over the whole screen between the popup
//                          and the screen behind it) so thin that a text of the screen behind,
//                          its colour against what lies under it both shaded as drawn, still
//                          stands out at a contrast of 7:1 or more: the screen behind reads
//                          through it (one shown dimmed, under a half black shade, stays below);
//   "over-backdrop"        a picture of the screen behind a popup (of neither the popup nor what
//                          holds it) drawn in front of the popup's backdrop, over the popup's texts
//                          or beside them, where a second popup's own backdrop does not cover it;
//                          or a picture of another root drawn in front of the opaque background
//                          of a page over the whole screen built on a root of its own (nothing
//                          of the screen behind drawn under it);
//   "tap-through"          a backdrop of a popup or a page over the whole screen (opaque, or a shade
//                          that dims the screen behind) that takes no touch: a tappable button of
//                          the screen behind (of nothing that holds what is drawn in front of the
//                          backdrop), drawn only under it, still answers a tap at its middle (a
//                          shade whose object is named "LiveShade" dims a screen left live under a
//                          menu that slides out over it, and takes no touch by design);
//   "missing-sprite"       a shown sprite naming a picture its atlas does not have (or naming one
//                          with no atlas at all): it draws nothing, or what it showed before;
//   "whole-atlas-flipbook" a shown sprite stepped by a flip-book without a name prefix on an
//                          atlas of more pictures than one: it shows every picture of the atlas in
//                          turn (a panel, an icon, a face) where one animation is expected;
//   "check-failed"         the scene could not be read (the finding names why).
// It reads only; the tour runs it once per screen, never every frame.
#include <string>
#include <vector>

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace screencheck
{
struct Finding
{
    std::string screen;
    std::string path; // of the object, from its root ("MsgBoxManager/MsgBoxYN/Title")
    std::string rule;
    std::string detail;
};

// Checks every active scene's visible UI as drawn this frame; `screen` names the screen for the findings.
std::vector<Finding> CheckScreen(const std::string& screen);

// What one check looked at: the drawn texts, the drawn widgets and the tappable buttons.
struct Seen
{
    int texts = 0;
    int widgets = 0;
    int buttons = 0;
};

// The check over the widgets at or under `root` only (all of them when null); the whole screen's
// widgets still count as what covers or lies under them. `seen` (may be null) gets the counts.
// A check takes from the check before the findings about each widget that neither changed since
// nor lies where a changed one stands or stood, and tests the rest; `whole` tests every widget
// anew (the same findings, for comparison).
std::vector<Finding> CheckUnder(const std::string& screen, KestoEngine::GameObject* root, Seen* seen,
                                bool whole = false);

// An object's path from its root, as a finding names it ("MsgBoxManager/MsgBoxYN/Title").
std::string PathOf(KestoEngine::Transform* t);

// One line for a finding: "screen: path: rule: detail".
std::string Describe(const Finding& finding);
} // namespace screencheck
