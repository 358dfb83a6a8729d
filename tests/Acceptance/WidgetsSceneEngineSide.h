#pragma once
// The engine side of the widgets-scene acceptance: the content builders' scene of the list and
// panel widgets written to a file and loaded into the running player, where its pieces stand on
// the screen, what the endless list's rows hold and show, the page strip's snaps and the
// carousel's steps. Neutral header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace widgetaccept
{
// Writes the scene to `path` and loads it; false when the file could not be written.
bool LoadWidgetsScene(const std::string& path);
// The showcase has filled the list (its first update ran).
bool Ready();

// A point of the root's units (origin at the screen's centre) in screen pixels, origin bottom
// left, and the screen's height in pixels.
bool ScreenPixelOf(float rootX, float rootY, float& px, float& py, float& screenHeight);

struct Row
{
    std::string name;
    std::string data;  // the data object's text
    std::string label; // the text its label shows
    float rootY = 0;   // its centre in the root's units
};
// The list's rows, by the index they were last bound to (a row that left the band around the view
// is marked free but keeps its object until it is bound again).
std::vector<Row> Rows();
// The list content's local y.
float ContentY();
// Pixels of the last presented frame inside a row's back (around its centre) bright enough to be
// the label's white text.
int LabelInkAt(float rootY);

// The page the strip's last snap called back with ("" before any) and how many callbacks came.
std::string CurrentPage();
int PageCallbacks();
// The page strip's local x (a drag moves it) and whether its panel can move at all.
float PagesX();
bool PagesCanMove();
// Whether the page strip's spring still runs.
bool PagesSpringing();
// The last presented frame's colour at the screen's centre, 0..255 each; -1s without a frame.
void CentreColour(int& r, int& g, int& b);
// The last presented frame's colour at a point of the root's units.
void ColourAtRoot(float rootX, float rootY, int& r, int& g, int& b);
// The colour a page or a banner is drawn in, 0..255.
void PageColour(int page, int& r, int& g, int& b);
void BannerColour(int banner, int& r, int& g, int& b);
// The carousel window's centre in the root's units.
constexpr float kCarouselCentreX = -340.0f, kCarouselCentreY = 120.0f;

// The carousel: its current banner, whether its step runs, and a Play from `index`.
int CarouselIndex();
bool CarouselStepping();
void PlayCarousel(int index);
// The game clock.
float Now();

// The texts the showcase left in its text list's label, its log panel's label and the tooltip.
std::string TextListText();
std::string LogText();
std::string TooltipText();
} // namespace widgetaccept
