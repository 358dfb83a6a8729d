#pragma once
// KestoEngine.UI.ComponentListPool: pooled List<Component> for the UI package's temporary component
// lists. Every Get is paired with one Release on each path that returns normally.
#include "scripting-api/gameobjects/Component.h"
#include "scripting-api/ui/layout/ListPool.h"

namespace KestoEngine::UI
{
template <> struct ListPoolNames<Component>
{
    static constexpr const char* kClass = "ComponentListPool";
    static constexpr const char* kField = "s_ComponentListPool";
    static constexpr const char* kClear = "<s_ComponentListPool>m__Clear";
};
using ComponentListPool = ListPool<Component>;
} // namespace KestoEngine::UI
