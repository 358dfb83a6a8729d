#pragma once
// The engine side of the toolkit widget acceptance: in the running player's world, a panel with
// one-quad widgets of one material, its draw calls and their meshes, a widget box made for a
// button, and the interface root's active height on a resized screen. Neutral header: neither the
// shell's nor the engine's headers.
#include <string>
#include <vector>

namespace widgetaccept
{
// What a draw call shows: its mesh's vertex and index counts, the x of each
// quad's first vertex and the red of each quad's colour, and the draw call's triangle count.
struct ShownBatch
{
    int vertices = 0;
    unsigned indices = 0;
    std::vector<float> quadXs;
    std::vector<int> quadReds;
    int triangles = 0;
    const void* mesh = nullptr; // which of the draw call's meshes is shown
};

// A root with a panel and three one-quad widgets of the material "Atlas" with depths 2, 0 and 1
// at x 20, 0 and 10; false, with the reason in `error`, when a part could not be made.
bool BuildPanel(std::string& error);
// Adds a widget of another material, "Other", to the panel (its own batch).
bool AddOtherWidget(std::string& error);
// The draw calls alive, by the names of their objects.
std::vector<std::string> DrawCallNames();
// The panel's draw call of that material.
ShownBatch Batch(const std::string& material);
// The widgets' fill counts in the order they were made; and zeroing them.
std::vector<int> Fills();
void ResetFills();
// Sets the widget's colour to its current one, or to a new one.
void SetSameColour(int widget);
void SetColour(int widget, float r, float g, float b, float a);
// Moves the panel's root, with every object below it, onto `layer`, to (x, y) and scaled by `scale`.
void PlacePanel(int layer, float x, float y, float scale);
// Destroys the panel's root.
void RemovePanel();

// A widget box made by ZundaTools.AddWidgetCollider on a button whose child widget (pivot
// Center, depth 2) is scaled (100, 40, 1).
struct WidgetBox
{
    bool made = false, trigger = false, enabled = false;
    float size[3] = {0, 0, 0}, centre[3] = {0, 0, 0};
};
WidgetBox ButtonBox();

// A fresh interface root's active height with that scaling style ("FixedSize", "PixelPerfect") while
// the game view reports a screen of that height (no rendering size requested); -1 when the screen
// did not take that height. The view's information is restored afterwards.
int ActiveHeight(const std::string& style, int screenHeight);
} // namespace widgetaccept
