#pragma once
// UIGrid: places the direct children of its object in cells of one fixed size, row by row
// (Horizontal) or column by column (Vertical), wrapping after maxPerLine cells. It lays out at
// start, when a layout is asked for (RequestReposition, checked in its update) and when Reposition
// is called; only
// the children's local x and y change. A draggable panel above it refreshes its scroll bars after
// each layout.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class UIGrid : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIGrid, KestoEngine::ZedaDurerurod)
public:
    enum class Arrangement : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };

    Arrangement arrangement;
    int32_t maxPerLine;
    float cellWidth;
    float cellHeight;
    // Set for a layout at the next update; set it through RequestReposition, which puts the grid's
    // Update back on the update pass (it stays off while no layout is asked for).
    bool repositionNow;
    bool sorted;
    bool hideInactive;
    bool mStarted;

    void Ctor();
    // The game's name order (case-blind first), as the game's own child sorting uses it.
    static int32_t SortByName(KestoEngine::Transform* a, KestoEngine::Transform* b);
    void Reposition();
    // Asks for a layout at the next update (this frame's when the update pass has not reached
    // the grid yet).
    void RequestReposition();
    void Start();
    void Update();

    // Layouts run since the last reset (a layout requested before start does not count).
    static int64_t LayoutsForTests() { return sLayouts; }
    static void ResetForTests() { sLayouts = 0; }

private:
    static int64_t sLayouts;
};
} // namespace zunda
BRASK_ENUM(zunda::UIGrid::Arrangement)
