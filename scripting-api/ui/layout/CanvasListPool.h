#pragma once
// KestoEngine.UI.CanvasListPool: pooled List<Canvas> for the UI package's temporary canvas lists.
// Every Get is paired with one Release on each path that returns normally.
#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/ui/layout/ListPool.h"

namespace KestoEngine::UI
{
template <> struct ListPoolNames<Canvas>
{
    static constexpr const char* kClass = "CanvasListPool";
    static constexpr const char* kField = "s_CanvasListPool";
    static constexpr const char* kClear = "<s_CanvasListPool>m__Clear";
};
using CanvasListPool = ListPool<Canvas>;
} // namespace KestoEngine::UI
