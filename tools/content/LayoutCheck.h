#pragma once
// A look at a built scene's interface before anything runs it: the tree of its objects with what
// each draws (a label and its text, a sprite, a picture) and whether a touch reaches it, and the
// faults a person would see on the screen: a button that shows no caption and no icon, two texts of
// one panel over each other, a button lying over a picture of its panel.
//
// Geometry is in the units of the tree's root: an object stands at its local position in its
// parent's scaled frame, and a widget is as large as its object's scale (the toolkit sizes a
// sprite or picture by its scale and a label's line height by it). A label's width is estimated
// from its text (kGlyphWidth of its height per character); an empty label, which the game fills,
// is taken as kEmptyLabelGlyphs characters wide.
//
// Objects that can show at the same time are compared; two that cannot are not. Two objects are
// taken as alternatives (never shown together) when, below their nearest common ancestor, both
// their branches begin with an object built switched off: the game shows one of such siblings at
// a time (a row's relation blocks, a medal or a plain rank). A branch built switched on shows
// whenever its parent does, so it is compared with everything else that may show there.
#include <map>
#include <set>
#include <string>
#include <vector>

class GameObject;
namespace builders
{
class FileBuild;
}

namespace content
{
namespace layout
{
constexpr float kGlyphWidth = 0.55f;
constexpr int kEmptyLabelGlyphs = 4;
// Overlaps smaller than this (in the root's units, each way) are a touching of edges, not a fault.
constexpr float kTouching = 2.0f;

enum class Draws
{
    Nothing,
    Label,
    Sprite,
    Picture,
};

// Where a label's or widget's position sits on it (the toolkit's pivots, in their order).
enum class Pivot
{
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

struct Node
{
    std::string name;
    bool active = true;
    float x = 0, y = 0;           // local position
    float scaleX = 1, scaleY = 1; // local scale
    Draws draws = Draws::Nothing;
    Pivot pivot = Pivot::Center;
    std::string text;       // a label's text as built
    bool localized = false; // the label shows its text's keys ("<@key>") as their texts (a static label)
    std::string sprite;     // a sprite's atlas entry
    bool tappable = false;  // a touch box with a click behaviour on the object
    float touchW = 0, touchH = 0;
    bool touchBehind = false; // the touch box lies behind the object (a row's tap under its buttons)
    std::vector<Node> children;
};

struct Fault
{
    std::string path; // the object's names from the root, "/"-separated
    std::string rule;
};

// The game's texts by key in the player's language (English), as the design data's text tables
// hold them.
using TextTable = std::map<std::string, std::string>;
// The texts of a text table document (rows carrying Text_ID and Text_Content_en).
TextTable TextsOf(const std::string& tableXml);

// Every button under `root` that shows neither a caption nor an icon (a picture, or a sprite other
// than the plain panel shapes). Any label counts as a caption, an empty one too: the game fills
// many a caption as it shows its button, through a behaviour's field or by finding the button's
// child label, which a look at the build cannot tell from one that stays empty. A row's touch area
// behind its buttons is no button.
std::vector<Fault> BlankButtons(const Node& root);
// Every pair of texts under `root` that may show together and lie over each other, every button
// under it lying over a picture or a text that is not its own, and every caption running out of
// the button it is written on (a label the game fills, still empty, is not measured; nor is one
// whose text is a key, whose length its table tells, see UntextedKeys).
std::vector<Fault> Overlaps(const Node& root);
// Every label under `root` whose text names a text key ("<@key>", which a static label prints as
// its key's text) that `texts` has no text for: the screen would print the key itself.
std::vector<Fault> UntextedKeys(const Node& root, const TextTable& texts);

// `root` with each static label's text keys ("<@key>") replaced by their texts in `texts`, as the
// labels print them, so that Overlaps measures a caption by its words (a key without a text stays).
Node PrintedAs(const Node& root, const TextTable& texts);
// Every label under `root` that shows words of its own: a text with letters outside its text keys
// ("<@key>") and its places for numbers ("{0}"), or a key on a label that prints its text as it
// stands (no static label). Such a caption never changes with the player's language; a label
// the game fills, a number, a format of numbers and signs ("{0}/{1}", "+", "/") pass.
std::vector<Fault> PlainCaptions(const Node& root);
// `text` on one line of a report: each line break written as "\n".
std::string OneLine(const std::string& text);

// The popups that open over a screen and must hide it: each names an object as LaidOutPanels'
// entries do. A box of a few lines may let the screen show around it; these carry a card, a
// list or a form that, mixed with the screen behind, cannot be read.
const std::vector<std::string>& ModalPopups();
// Every object under `root` that `popups` names with no backdrop over the whole screen (a sprite
// of its own tree at least `width` by `height` about the popup's centre); `found` (when given)
// counts the popups seen.
std::vector<Fault> UncoveredPopups(const Node& root, const std::vector<std::string>& popups, float width, float height,
                                   int* found = nullptr);

// The panels laid out as they show, held to Overlaps in every build: each names an object by its
// name, or by its parent's and its own ("Parent/Name"); a trailing "*" stands for any end of the
// name (the friend screen's ten rows).
const std::vector<std::string>& LaidOutPanels();
// Overlaps under every object of `root` that `panels` names; `found` (when given) counts them.
std::vector<Fault> OverlapsIn(const Node& root, const std::vector<std::string>& panels, int* found = nullptr);

// The caption of a button of a standard role, by the button's name: a close, confirm or cancel
// button ("BtnClose", "CloseBtn", "BtnOk", "BtnConfirm", "ConfirmBtn", "BtnCancel", "CancelBtn")
// is worded by a text key ("ms_ui_close", "ui_ch_button_confirm", "ui_ch_button_cancel"), whose
// English text sizes it; a page's or list's arrow ("PrevBtn", "LeftArrow", "NextBtn",
// "RightArrow") is "<" or ">" itself.
struct StandardCaption
{
    const char* button;
    const char* key; // null for an arrow
    const char* text;
};
// Null for a button of any other name.
const StandardCaption* StandardCaptionOf(const std::string& buttonName);
// Gives every button of a standard role in `build` that shows nothing (BlankButtons) its caption: a
// label "Label" at its middle (a worded one a text-id label, its key's text in the player's
// language), in the font of the build's other labels. A tree's close, confirm, cancel and arrow
// buttons are many and mostly left bare by the trees that place them; their captions are the same
// everywhere. A bare check box gets the empty square of the screens' atlas ("Box") under its check
// mark. Answers how many were captioned.
int CaptionStandardButtons(builders::FileBuild& build);

// The tree of a built object and everything under it.
Node NodeOf(GameObject& go);
// The roots of every object a build made (objects without a parent).
std::vector<GameObject*> RootsOf(const std::vector<GameObject*>& objects);
} // namespace layout
} // namespace content
