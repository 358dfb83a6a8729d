#pragma once
// The engine side of the label acceptance: in the running player, an orthographic camera that sees
// one layer only, and under a root object a panel with a label printed by a toolkit font over a
// dynamic engine font (DejaVu Sans bytes) drawn with the built-in font shader; and where the
// label's glyph quads land on the screen. The pixel camera and the presented frame serve the other
// drawing acceptances too. Neutral header: neither the shell's nor the engine's headers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "stand-ins/uikit/EAGL.h"

namespace KestoEngine
{
class Camera;
class GameObject;
} // namespace KestoEngine
namespace zunda
{
class UIAtlas;
class UIFont;
class UILabel;
} // namespace zunda

namespace labelaccept
{
// The layer of the label's objects, the only one the label camera sees.
constexpr int kLabelLayer = 30;

// A rectangle of the screen in pixels from the top-left corner: x0 <= x < x1, y0 <= y < y1.
struct ScreenRect
{
    float x0, y0, x1, y1;
};

// An orthographic camera of one unit per screen pixel looking at the origin, drawn last over a
// black clear and seeing only `layer`; replaces the one made before.
KestoEngine::Camera* BuildPixelCamera(int layer);
// Disables the pixel camera.
void RemovePixelCamera();
// The frame the main display presented last; null without a main display.
const CAEAGLLayer::Frame* PresentedFrame();
// The pixel of the last presented frame at (x, y) from the bottom-left corner, RGBA; all 0 outside
// it or when there is none.
std::array<unsigned char, 4> PresentedPixel(int x, int y);
// The last presented frame's RGBA bytes; empty when there is none.
std::vector<uint8_t> PresentedPixels();
// How many pixels of the last presented frame's middle third differ in colour from `before`'s (the
// bytes of PresentedPixels); 0 when the sizes differ or there is no frame.
size_t ChangedMiddlePixels(const std::vector<uint8_t>& before);
// Writes the last presented frame as a PNG file; false when there is none or it cannot be written.
bool SavePresentedFrame(const std::string& path);
// Sends a generated atlas's pixels (written on the CPU) to the GPU once; false, with the reason in
// `error`, when there is no atlas or it has no texture.
bool UploadAtlasTexture(zunda::UIAtlas* atlas, std::string& error);

// A toolkit font over a dynamic engine font (family `family`) of the font file at `path`,
// `fontSize` pixels, drawn with the built-in font shader; null, with the reason in `error`, when
// something is missing.
zunda::UIFont* MakeDynamicFont(const char* path, const char* family, int fontSize, std::string& error);

// Builds the camera and the label showing `text` at `fontSize` pixels; false, with the reason in
// `error`, when something the scene needs is missing.
bool BuildLabel(const std::string& text, int fontSize, std::string& error);
// The label's glyph quads on the screen, in print order.
std::vector<ScreenRect> QuadRects();
// The label's root object, its panel's object and the label made by BuildLabel (null before).
KestoEngine::GameObject* LabelRoot();
KestoEngine::GameObject* LabelPanel();
zunda::UILabel* Label();
// How many pixels of the last presented frame have ink (red channel at or above `ink`) outside
// the glyph quads `quads` grown by one pixel; with `inkPerQuad`, the ink inside each quad itself.
// `firstStray` gets the first such pixel as "x, y".
int InkOutsideQuads(const std::vector<ScreenRect>& quads, int ink, std::vector<int>* inkPerQuad = nullptr,
                    std::string* firstStray = nullptr);
// Disables the camera and destroys the objects made here.
void RemoveLabel();

// The ink of a label's text in `frame`, drawn by a camera that shows two world units of height,
// centred (the game's interface root): for each of its glyph quads, the pixels inside it lighter
// than `behind` (RGB, the colour beside the text; null: the pixel just left of each quad) in every
// channel and by `margin` in all (`darker`: darker than it, for dark text on a pale box). A quad
// of no size (a space) counts as inked.
std::vector<int> GlyphInk(const CAEAGLLayer::Frame& frame, zunda::UILabel* label, const unsigned char* behind,
                          int margin, bool darker = false);
} // namespace labelaccept
