#pragma once
// The world of the layout tests: the graphics world with the layout probes listed before the
// script manager starts, and helpers for rectangles, rows and the frame's layout stages.
#include "scripting-api/ui/layout/LayoutGroup.h"
#include "tests/scripting-api/ui/graphics/UIGraphicsWorld.h"
#include "tests/scripting-api/ui/layout/LayoutProbes.h"

namespace uilayout
{
class UILayoutWorld : public uigraphics::UIGraphicsWorld
{
protected:
    static void SetUpTestSuite();

    // A rectangle of the size under `parent`, its left edge anchored so x offsets read directly.
    static KestoEngine::RectTransform* NewRect(const char* name, KestoEngine::RectTransform* parent, float width,
                                               float height);
    static FixedSizes* Sizes(KestoEngine::RectTransform* rect)
    {
        return rect->get_gameObject()->AddComponent<FixedSizes>();
    }
    // The child's distance from the parent's left edge and its width, and the same vertically
    // from the top edge.
    static float LeftOf(KestoEngine::RectTransform* child);
    static float TopOf(KestoEngine::RectTransform* child);
    static float WidthOf(KestoEngine::RectTransform* child);
    static float HeightOf(KestoEngine::RectTransform* child);
    static int LayoutQueueCount();
};
} // namespace uilayout
