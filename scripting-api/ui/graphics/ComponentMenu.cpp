#include "scripting-api/ui/graphics/ComponentMenu.h"

#include "scripting-api/gameobjects/Attributes.h"

namespace KestoEngine::UI
{
AddComponentMenu* MenuEntry(const char* path, int32_t order)
{
    AddComponentMenu* menu = brask::NewObject<AddComponentMenu>();
    menu->Ctor(brask::String::New(path), order);
    return menu;
}
} // namespace KestoEngine::UI
