#pragma once
// Engine side of the canvas acceptance: script rect transforms built and laid out in the running
// player. Neutral header: no engine or script headers.
#include <string>
#include <vector>

namespace canvasaccept
{
struct RectLayoutReport
{
    bool built = false;
    // The child's rectangle (x, y, width, height) and local position (x, y) under the parent's
    // (0, 0, 200, 100).
    std::vector<float> childRect, childLocalPosition;
    // "OnRectTransformDimensionsChange" as the receivers heard it, by game object name, when the
    // parent's size changed.
    std::vector<std::string> dimensionMessages;
    // SetInsetAndSizeFromParentEdge(Right, 10, 100): the anchored x that the engine stored.
    float insetAnchoredX = 0;
};

// Builds Parent/Child (and Fixed, anchored at a point) through the script interface: game
// objects with rect transforms and a receiver behaviour, then lays them out.
RectLayoutReport RunRectLayout();

// Adds a Canvas.willRenderCanvases listener that counts its calls; the count so far.
void AddWillRenderCounter();
int WillRenderCount();
// Renders the main camera (a new one when the scene has none) through the script interface.
bool RenderMainCamera();
// A script CanvasRenderer given `count` vertices in a list: the vertices the engine kept and the
// list's count afterwards.
struct VertexUpload
{
    int engineVertices = -1;
    int listCount = -1;
};
VertexUpload UploadVertices(int count);
// A script TextGenerator with the built-in font laying "HI" out at 20 pixels, upper left, pivot
// (0, 1), in a 200 × 50 box; then a second Populate of the same text and settings.
struct TextLayoutReport
{
    bool fontFound = false;
    bool populated = false;
    int vertexCount = -1, characterCount = -1, lineCount = -1;
    // The first character's cursor: the line's top-left corner.
    float firstCursorX = -1, firstCursorY = -1;
    // The top and bottom edge of the first glyph's quad ("H"), and the first line's height.
    float firstGlyphTop = 1, firstGlyphBottom = 1;
    int firstLineHeight = -1;
    // Native layouts run by the first and by the second Populate.
    int firstLayouts = -1, secondLayouts = -1;
};
TextLayoutReport RunTextLayout();
// The event of the loaded event-holder scene (CanvasFixtures.h) invoked twice by script.
struct SceneEventReport
{
    bool found = false;
    // The values "Fire" received, and how often "Never" ran.
    std::vector<int> fired;
    int neverCalls = -1;
    // Method lookups made by the first and by the second invocation.
    long long firstLookups = -1, secondLookups = -1;
};
SceneEventReport RunSceneEvent(const std::string& scenePath);
// Two more listeners after the counter; ForceUpdateCanvases; the order the three ran in.
std::vector<int> ForceUpdateOrder();
} // namespace canvasaccept
