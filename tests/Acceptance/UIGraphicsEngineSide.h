#pragma once
// Engine side of the UI graphics acceptance: the loaded scene's canvas and graphics (sliced
// image, text, tinted images) in the running player, the pixel camera's black clear behind them,
// and what the text drew where. Neutral header: neither the shell's nor the engine's headers.
#include <array>
#include <string>
#include <vector>

#include "tests/Acceptance/LabelEngineSide.h" // ScreenRect

namespace uigraphicsaccept
{
// Finds the loaded scene's canvas and puts the pixel camera behind it; false, with the reason,
// when the canvas is missing.
bool UseLoadedCanvas(std::string& error);
// Destroys the loaded canvas and removes the camera.
void RemoveCanvas();
// The root canvas's scale factor.
void SetCanvasScale(float scale);
// The batch slots of the canvas.
int SlotCount();
// The pixel of the last presented frame at (x, y) from the bottom-left, RGB with alpha 255.
std::array<unsigned char, 4> PixelAt(int x, int y);
bool SaveFrame(const std::string& path);

// The sliced image's fillCenter; false without the image.
bool SetSlicedFillCenter(bool fill);

// The text's glyph quads on the screen (the vertices its renderer holds, through the canvas),
// from the top-left corner, and the same quads as its generator made them, in generator pixels;
// empty quads are left out.
std::vector<labelaccept::ScreenRect> TextQuadsOnScreen();
std::vector<labelaccept::ScreenRect> GeneratorQuads();
// The text element's rectangle in screen pixels from the top-left.
labelaccept::ScreenRect TextElementOnScreen();

// Sets every tinted image's colour to the colour it has; the graphics then queued for a rebuild.
int SetEveryTintToItself();
// The canvas's renderers waiting for their changes to reach the batch.
int DirtyRenderers();
// The graphics waiting in the registry for their rebuild.
int GraphicQueueLength();
} // namespace uigraphicsaccept
