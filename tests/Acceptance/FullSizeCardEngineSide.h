#pragma once
// The engine side of the full-size card acceptance: in the running player on the game's build, the
// full-size card prefab loaded from the game's resources ("Prefab/FullSizeCard") under a panel on
// the pixel camera's own layer, showing a 5-star card with 7 plus points whose picture bundle is
// stored in the persistent folder (a flat colour through an alpha map opaque on its left half);
// what the presented frame shows, the star row, the plus count, and the high-resolution
// download, whose recorded completion is run here. Neutral header.
#include <string>

namespace cardaccept
{
constexpr int kStars = 5;
constexpr int kPlus = 7;
// The picture's colour where its alpha map is opaque.
constexpr int kPictureColour[3] = {220, 120, 40};
// The high-resolution picture's one colour.
constexpr int kHighColour[3] = {40, 160, 220};

struct Pixel
{
    int r = -1, g = -1, b = -1;
};

// Stores the card's picture bundle, builds the camera and the card and gives it the card; false,
// with the reason in `error`, when something the scene needs is missing.
bool BuildCard(std::string& error);
// The low-resolution picture is on, with its bundle's material.
bool PictureShown();
// The shader of the low-resolution picture's material ("" without one).
std::string PictureShader();
// The presented frame at a point of the card (its own units, origin at its middle, y up).
Pixel PixelOfCard(float x, float y);
// The presented frame at the screen's top-left corner, far from the card.
Pixel Ground();
bool SavePresentedFrame(const std::string& path);

// '*' for each active star slot "0".."5", '.' for an inactive one.
std::string ShownStars();
float RowX();
float WidthPerStar();
std::string PlusText();
// The card's name, cost and plus labels that hold a text yet printed no glyph (no font, or
// nothing drawn), by name, comma-separated; empty when each printed its text.
std::string UnprintedLabels();

// Asks for the high-resolution picture through the card's button; true when a download was
// recorded.
bool StartDownload();
// Gives the high texture its picture, as the download does once it has the file, and runs the
// recorded download's completion action.
void CompleteDownload();
bool HighPictureEnabled();
bool LowPictureEnabled();

// Disables the camera and destroys the card.
void RemoveCard();
} // namespace cardaccept
