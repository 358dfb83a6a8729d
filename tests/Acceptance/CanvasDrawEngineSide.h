#pragma once
// Engine side of the canvas drawing acceptance: an overlay canvas of quads drawn by the running
// player over the black clear of a pixel camera. Neutral header: no engine or script headers.
#include <array>
#include <string>
#include <vector>

namespace canvasdraw
{
// A quad of the overlay in screen pixels from the bottom-left corner, x0 <= x < x1, with its
// colour and which of two materials it draws with (both "UI/Default").
struct Quad
{
    float x0, y0, x1, y1;
    std::array<unsigned char, 4> colour;
    int material; // 1 or 2, or 3: a copy of "UI/Default" that draws where the stencil holds 1
    bool mask = false;
    // The quad's element is a child of the one before it (else of the canvas).
    bool childOfPrevious = false;
    // The quad's object carries a nested canvas of its own.
    bool nestedCanvas = false;
};
// Builds the pixel camera and an overlay canvas holding one element per quad, in order (a later
// quad draws over an earlier one it overlaps); false, with the reason, when something is missing.
bool BuildOverlay(const std::vector<Quad>& quads, std::string& error);
// The same on the overlay canvas of a loaded scene (CanvasFixtures.h): its elements take the quads
// in order.
bool UseLoadedOverlay(const std::vector<Quad>& quads, std::string& error);
// Removes the canvas and the camera.
void RemoveOverlay();
// The slots of the canvas's batch outputs and the material (1 or 2, 0 for none) of the first.
int SlotCount();
int FirstSlotMaterial();
// The pixel of the last presented frame at (x, y) from the bottom-left corner, RGBA; all 0 when
// there is none.
std::array<unsigned char, 4> PixelAt(int x, int y);
// Writes the last presented frame as a PNG file (for looking at a failure).
bool SaveFrame(const std::string& path);
// A camera into its own 64 x 64 render texture, clearing to blue, and a camera canvas at plane
// distance 100 before it holding one red quad over the middle of its view (canvas pixels 16 to 48
// both ways); false, with the reason, when something is missing.
bool BuildCameraCanvas(std::string& error);
// Clears the camera's texture to blue.
void ClearCameraTexture();
// Renders the camera on request (Camera.Render()).
void RenderCanvasCamera();
// The camera texture's pixel at (x, y) from the bottom-left, RGBA; all 0 without one.
std::array<unsigned char, 4> TexturePixelAt(int x, int y);
// The presented frame's size.
int FrameWidth();
int FrameHeight();
} // namespace canvasdraw
