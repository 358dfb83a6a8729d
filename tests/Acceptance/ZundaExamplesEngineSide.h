#pragma once
// The engine side of the toolkit examples' acceptance: the examples build's first scene in the
// running player, where its slots, equipment, cursor and drag-and-drop items stand on the screen
// and what they hold; texture downloaders added to the scene; and the text engine printing with a
// bitmap font and with the scene's dynamic font. Neutral header: neither the shell's nor the
// engine's headers.
#include <array>
#include <string>

namespace exampleaccept
{
// The scene's items are in the storage and every storage slot has started.
bool Ready();

// A point of the root's units (origin at the screen's centre) in screen pixels, origin bottom left,
// and the screen's height in pixels.
bool ScreenPixelOf(float rootX, float rootY, float& px, float& py, float& screenHeight);
// The last presented frame's colour at a point of the root's units, 0..255 each.
std::array<int, 3> ColourAtRoot(float rootX, float rootY);
// A colour of the engine (0..1 each) as 0..255.
std::array<int, 3> Bytes(float r, float g, float b);

// The storage slot `index`'s centre in the root's units, and the name of the item in that place
// ("" when empty); whether the slot's icon is shown.
void StorageSlotCentre(int index, float& x, float& y);
std::string StorageItem(int index);
bool StorageIconShown(int index);
// The equipped item's name for "Weapon" or "Shield" (""), its colour as drawn (its quality's), and
// the name of the model the slot's attachment point holds ("").
std::string Equipped(const std::string& slot);
std::array<int, 3> EquippedColour(const std::string& slot);
std::string AttachedModel(const std::string& slot);
// The item on the cursor (""), the cursor sprite's name and the cursor's place in the root's units.
std::string Carried();
std::string CursorSprite();
void CursorAt(float& x, float& y);
// The one-shots of the clip named so played since the last call of MarkSounds.
void MarkSounds();
int Played(const std::string& clip);

// A drag-and-drop item's parent's name and its centre in the root's units; its colour, 0..255.
std::string DragItemParent(int index);
void DragItemAt(int index, float& x, float& y);
std::array<int, 3> DragItemColour(int index);

// A texture widget with a downloader of `url` added beside the scene's downloader, 10 × 10 at a
// point of the root's units; whether its download brought a texture; its size, whether it shows
// the downloaded texture on a material of its own, and the player's web requests still open.
void AddDownloader(const std::string& name, const std::string& url, float rootX, float rootY);
bool DownloadEnded(const std::string& name);
void DownloaderSize(const std::string& name, float& width, float& height);
bool ShowsDownload(const std::string& name);
size_t OpenRequests();

// The text engine printing `text` with markup on, on a bitmap font made here (one 8 × 16 glyph
// per character): the vertices' count and colours, 0..255 with alpha.
struct PrintedColours
{
    int vertices = 0;
    std::array<std::array<int, 4>, 8> colours{};
};
PrintedColours PrintOnBitmapFont(const std::string& text);
// On the scene's dynamic font at font size 16 and pixel density 2: the final size, and whether the
// font held each of `text`'s characters at that size before the print and after it.
int PrintOnDynamicFont(const std::string& text, bool& heldBefore, bool& heldAfter);
} // namespace exampleaccept
