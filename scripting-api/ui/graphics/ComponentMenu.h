#pragma once
// The attribute objects the UI package's components are registered with: their component-menu
// entries and the former names of renamed serialized fields.
#include <cstdint>

namespace KestoEngine
{
class AddComponentMenu;
namespace Serialization
{
class FormerlySerializedAsAttribute;
}
} // namespace KestoEngine

namespace KestoEngine::UI
{
// A component-menu attribute of the path and order.
AddComponentMenu* MenuEntry(const char* path, int32_t order);
// A former-name attribute: scenes stored the field under `oldName`.
Serialization::FormerlySerializedAsAttribute* FormerName(const char* oldName);
} // namespace KestoEngine::UI
