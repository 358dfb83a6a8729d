#pragma once
// The engine side of the GUI acceptance, in the running player: a script behaviour whose OnGUI
// (C++) draws a label and a button with flat red, green and blue backgrounds; a GUI texture under
// a camera's GUI layer; a loaded scene's text mesh drawn with the built-in font's material; and
// what the tests read of them. Rectangles of the GUI are in pixels from the top-left corner.
// Neutral header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace guiaccept
{
struct Rect
{
    float x, y, width, height;
};

// The label "HI" (built-in font, 24 pixels, white) and the button, on a black screen.
constexpr Rect kLabelRect{40, 40, 200, 60};
constexpr Rect kButtonRect{320, 240, 160, 80};
constexpr int kLabelFontSize = 24;

// Makes the black pixel camera and the object with the GUI behaviour; false, with the reason in
// `error`, when something is missing.
bool BuildControls(std::string& error);
void RemoveControls();
// Times the button returned true.
int ButtonClicks();
// Events still waiting in the GUI's queue.
int QueuedGUIEvents();
// The mouse-used flag handed to every mouse-event step (step 17 of a pass) since the controls
// were built, in order.
std::vector<int> MouseUsedLog();

// A camera with a GUI layer over a black clear and a GUI texture (white, tinted red) at viewport
// (0.5, 0.5), scale 0, inset (-32, -32, 64, 64).
bool BuildGUITexture(std::string& error);
void RemoveGUITexture();
// Whether the camera's GUI layer answers the GUI texture at the screen point (pixels, origin
// bottom left); null answers false.
bool GUITextureHitAt(float x, float y);

// Loads the scene file, gives its "Text" object's renderer the built-in font's material and makes
// the black pixel camera that sees it; false, with the reason in `error`, when something is
// missing.
bool LoadTextMeshScene(const std::string& path, std::string& error);
void RemoveTextMeshScene();
// The text mesh's bounds projected onto the screen: x0, y0, x1, y1 in pixels from the top left.
std::vector<float> TextMeshScreenBounds();
// Asks the built-in font for many new glyphs until its texture is rebuilt; false when it never
// was.
bool RebuildBuiltinFontTexture();
// The text mesh's texture coordinates (u, v of each vertex), and whether they differ now from
// ones read before (the mesh was rebuilt for a new font texture).
std::vector<float> TextMeshUVs();
bool TextMeshUVsChangedSince(const std::vector<float>& uvs);
} // namespace guiaccept
