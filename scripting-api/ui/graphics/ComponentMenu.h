#pragma once
// The component-menu attribute of the UI package's components.
#include <cstdint>

namespace KestoEngine
{
class AddComponentMenu;
}

namespace KestoEngine::UI
{
// A component-menu attribute of the path and order.
AddComponentMenu* MenuEntry(const char* path, int32_t order);
} // namespace KestoEngine::UI
